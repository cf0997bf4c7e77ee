// The end of the view's bulk transfers, and one music input sent as a whole block with the
// input switched off around it (the presets are sent and read in CVXM350ViewFiles.cpp, the
// output page's block sends are in CVXM350ViewOutput.cpp).
//
// Progress. A bulk operation numbers its frames from 0 (m_nSendCount): each counted frame
// carries its number and the progress flag, and the engine moves the transfer window's bar
// to it when it is answered. The last frame of a batch carries the batch-end mark; its
// answer ends the busy state (WM_TRANSFER_DONE, or the images' messages for reads). A
// second batch queued while one runs goes behind it, and the busy state, with the transfer
// window, lasts until the last batch end queued has been answered (EndTransferBatch).

#include "app/CVXM350View.h"
#include "comm/CDeviceSession.h"
#include "comm/CommGlobals.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CMusic_InData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <mutex>

// Appends a frame; the caller holds g_csSendQueue.
void CVXM350View::QueueFrame(std::unique_ptr<CSendData> pMessage)
{
    m_pSession->Command().AddMessage(std::move(pMessage));
}

void CVXM350View::EndTransferBatch()
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_pSession == nullptr || !m_pSession->Command().HasBatchEndQueued())
        g_bTransferBusy = 0;
}

// The input page's block send (the page is never created): muted, the input switched off
// around its block.
void CVXM350View::SendInputBlock(int nInput, int)
{
    if (!IsConnected() || m_pKTVData == nullptr)
        return;
    CMusic_InData* pInput = m_pKTVData->GetMusic(nInput);
    if (pInput == nullptr)
        return;
    std::scoped_lock lock(g_csSendQueue);
    MuteForTransfer(FALSE);
    const int nOn = pInput->GetOn();
    pInput->SetOn(0);
    pInput->SetMainChanged(0);
    QueueFrame(BuildFrame(pInput->WriteMainGroup(TRUE)));
    pInput->WriteAllToImage();
    QueueFrame(BuildBlockWriteFrame(0, CLASS_MUSIC, nInput, 1, 0));
    pInput->SetOn(nOn);
    pInput->SetMainChanged(0);
    QueueFrame(BuildFrame(pInput->WriteMainGroup(TRUE)));
    MuteForTransfer(TRUE);
}
