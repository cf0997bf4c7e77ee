/*
 * Builds the read frames of the connect sequence and queues them on a CKTVCommand. Each function
 * holds g_csSendQueue for its whole set, so no other holder of that lock sees the set half queued.
 * The last g_nStartupQuery entry goes out with the handshake read. DeviceReads builds the rest,
 * shared by the numbered connect batch and the unnumbered rereads.
 */
#include "comm/ConnectReads.h"

#include "comm/CommGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/SendQueueLock.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <mutex>
#include <vector>

void QueueHandshakeReads(CKTVCommand& engine)
{
    std::scoped_lock lock(g_csSendQueue);
    // Set under the same lock as the two adds, so the flag is already up when another holder of
    // the lock can first see the handshake frames.
    g_bHandshakePending = 1;
    engine.AddMessage(BuildSystemReadFrame(ITEM_HANDSHAKE, 0));
    engine.AddMessage(BuildSystemReadFrame(g_nStartupQuery.back(), 0));
}

void HoldForHandshake(CKTVCommand& engine)
{
    std::scoped_lock lock(g_csSendQueue);
    engine.HoldForHandshake(BuildSystemReadFrame(ITEM_HANDSHAKE, 0),
                            BuildSystemReadFrame(g_nStartupQuery.back(), 0));
}

namespace {

// The reads after the handshake, in their order: the stored presets' names, the start-up
// items, the options, the music and output blocks of the live settings.
std::vector<std::unique_ptr<CSendData>> DeviceReads()
{
    std::vector<std::unique_ptr<CSendData>> reads;
    for (int p = 1; p <= 6; ++p)
        reads.push_back(BuildSystemReadFrame(ITEM_PRESET_NAME, p));
    // Stops one short of the end because the last entry is the read sent with the handshake.
    for (std::size_t i = 0; i + 1 < g_nStartupQuery.size(); ++i)
        reads.push_back(BuildSystemReadFrame(g_nStartupQuery[i], 0));
    reads.push_back(BuildSystemReadFrame(ITEM_OPTIONS, 0));
    for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
        reads.push_back(BuildReadFrame(0, CLASS_MUSIC, i, 1, 1));
    for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
        reads.push_back(BuildReadFrame(0, CLASS_OUTPUT, i, 1, 1));
    return reads;
}

} // namespace

void QueueConnectReads(CKTVCommand& engine, bool bReread)
{
    std::scoped_lock lock(g_csSendQueue);
    std::vector<std::unique_ptr<CSendData>> reads = DeviceReads();
    // Sequences count from 0 in queue order, so with 29 reads they run 0 to 28 and only read 28
    // gets the batch end.
    for (std::size_t i = 0; i < reads.size(); ++i) {
        reads[i]->SetRereadFlag(bReread ? 1 : 0);
        reads[i]->SetProgressFlag(1);
        reads[i]->SetSequence(static_cast<int>(i));
        if (i + 1 == reads.size())
            reads[i]->SetReadBatchEnd(1);
        engine.AddMessage(std::move(reads[i]));
    }
}

void QueueDeviceRereads(CKTVCommand& engine)
{
    std::scoped_lock lock(g_csSendQueue);
    for (std::unique_ptr<CSendData>& pRead : DeviceReads()) {
        pRead->SetRereadFlag(1);
        engine.AddMessage(std::move(pRead));
    }
}
