#include "comm/ConnectReads.h"

#include "comm/CommGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/SendQueueLock.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <mutex>

void QueueHandshakeReads(CKTVCommand& engine)
{
    std::scoped_lock lock(g_csSendQueue);
    g_bHandshakePending = 1;
    engine.AddMessage(BuildSystemReadFrame(ITEM_HANDSHAKE, 0));
    engine.AddMessage(BuildSystemReadFrame(g_nStartupQuery.back(), 0));
}

void QueueConnectReads(CKTVCommand& engine)
{
    std::scoped_lock lock(g_csSendQueue);
    int nSendCount = 0;
    auto add = [&](std::unique_ptr<CSendData> pMessage, bool bLast = false) {
        pMessage->SetProgressFlag(1);
        pMessage->SetSequence(nSendCount);
        if (bLast)
            pMessage->SetReadBatchEnd(1);
        else
            ++nSendCount;
        engine.AddMessage(std::move(pMessage));
    };
    for (int p = 1; p <= 6; ++p)
        add(BuildSystemReadFrame(ITEM_PRESET_NAME, p));
    for (std::size_t i = 0; i + 1 < g_nStartupQuery.size(); ++i)
        add(BuildSystemReadFrame(g_nStartupQuery[i], 0));
    add(BuildSystemReadFrame(ITEM_OPTIONS, 0));
    for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
        add(BuildReadFrame(0, CLASS_MUSIC, i, 1, 1));
    for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
        add(BuildReadFrame(0, CLASS_OUTPUT, i, 1, 1), i == ParamImage::OUTPUT_COUNT - 1);
}
