/*
 * Joins the command engine, the USB and TCP links, the worker, the firmware upgrade and the
 * optional idle source into one object, and passes the view's link operations on to them. Global
 * link flags are set only after an open succeeds, and CloseLink resets them. The flush pair keeps
 * the start time and the worker's loss count. GetFlushState later compares against them to decide
 * whether writing can still finish.
 */
#include "comm/CDeviceSession.h"

#include "comm/CFirmwareUpgrade.h"
#include "comm/CKTVCommand.h"
#include "comm/CLinkWorker.h"
#include "comm/CModelIdleSource.h"
#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "comm/LinkGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "platform/CTiming.h"

#include <mutex>

// The unique_ptr fields are built in declaration order, so the worker and the upgrade receive
// references to an engine and links that already exist. Putting the worker's field before the
// links in the header would hand it references to objects not yet built.
CDeviceSession::CDeviceSession(const Parts& parts)
    : m_pCommand(std::make_unique<CKTVCommand>()),
      m_pUsb(std::make_unique<CUsbLink>(parts.hidBackend, parts.settings, parts.usbHost)),
      m_pNet(std::make_unique<CNet_Socket>(parts.target, parts.netProbe)),
      m_pWorker(std::make_unique<CLinkWorker>(*m_pCommand, *m_pUsb, *m_pNet, parts.target)),
      m_pUpgrade(std::make_unique<CFirmwareUpgrade>(*m_pCommand, *m_pUsb, *m_pNet, *m_pWorker,
                                                    parts.target))
{
    m_pCommand->SetOwner(&parts.target);
    m_pCommand->SetModel(parts.pModel);
    m_pWorker->SetUpgradeExchanges(m_pUpgrade.get());
    // Without a model m_pIdleSource stays null and the worker gets no idle source.
    if (parts.pModel != nullptr) {
        m_pIdleSource = std::make_unique<CModelIdleSource>(*parts.pModel);
        m_pWorker->SetIdleFrameSource(m_pIdleSource.get());
    }
}

CDeviceSession::~CDeviceSession()
{
    // Fields are destroyed in reverse declaration order, so the idle source and the upgrade go
    // before the worker. The worker is stopped and detached from both first, so it holds no
    // pointer to freed objects.
    m_pWorker->StopWorker(0);
    m_pWorker->SetUpgradeExchanges(nullptr);
    m_pWorker->SetIdleFrameSource(nullptr);
    m_pNet->StopPing(false);
    m_pUsb->Monitor().Stop();
    m_pCommand->SetOwner(nullptr);
    m_pCommand->SetModel(nullptr);
}

int CDeviceSession::StartWorker()
{
    return m_pWorker->StartWorker(1);
}

int CDeviceSession::StopWorker(int bWait)
{
    return m_pWorker->StopWorker(bWait);
}

void CDeviceSession::SuspendWorker()
{
    m_pWorker->SuspendWorker();
}

void CDeviceSession::ResumeWorker()
{
    m_pWorker->ResumeWorker();
}

int CDeviceSession::CreateWorker()
{
    return m_pWorker->CreateWorker();
}

bool CDeviceSession::IsConnected() const
{
    return m_pWorker->m_bConnected != 0;
}

void CDeviceSession::SetConnected(bool bConnected)
{
    m_pWorker->m_bConnected = bConnected ? 1 : 0;
}

void CDeviceSession::SetProgress(IProgressCtrl* pProgress)
{
    g_pProgress = pProgress;
}

bool CDeviceSession::OpenUsbPath(const std::string& strPath)
{
    // OpenUsbDevice takes the path from the global. g_nLinkType changes only on success, so a
    // failed open leaves the previous link type in place.
    g_strUsbDevicePath = strPath;
    if (!m_pUsb->OpenUsbDevice())
        return false;
    g_nLinkType = LINK_USB;
    return true;
}

bool CDeviceSession::OpenNetwork(const CEvent* pQuit)
{
    // On failure neither g_nLinkType nor g_bNetworkOpen is touched.
    if (!m_pNet->Connect(pQuit))
        return false;
    g_nLinkType = LINK_NETWORK;
    g_bNetworkOpen = 1;
    return true;
}

void CDeviceSession::QueueHandshakeReads()
{
    ::QueueHandshakeReads(*m_pCommand);
}

void CDeviceSession::QueueConnectReads(bool bReread)
{
    ::QueueConnectReads(*m_pCommand, bReread);
}

void CDeviceSession::QueueDeviceRereads()
{
    ::QueueDeviceRereads(*m_pCommand);
}

void CDeviceSession::CloseLink()
{
    // The worker is stopped before the queue is emptied under g_csSendQueue, the same lock the
    // upgrade code takes around the queue head.
    m_pWorker->StopWorker(1);
    {
        std::scoped_lock lock(g_csSendQueue);
        m_pCommand->ClearQueue();
    }
    switch (g_nLinkType) {
    case LINK_USB:
        m_pUsb->CloseUsb();
        break;
    case LINK_NETWORK:
        g_bNetworkOpen = 0;
        m_pNet->Close();
        break;
    // Any other link type closes nothing, but LINK_NONE is still set below.
    default:
        break;
    }
    g_nLinkType = LINK_NONE;
}

void CDeviceSession::BeginFlush()
{
    m_nFlushStart = CTiming::PerfCounter();
    // The loss count is kept so that GetFlushState can notice a loss in between, for example 2
    // here and 3 later gives Left.
    m_nLossesAtFlush = m_pWorker->LinkLosses();
    m_bFlushing = true;
    // Nobody will see what a read of the device still reads: the writes behind those reads
    // (the name written back) go at once. A recall's reads load the preset: they stay.
    m_pCommand->DropShownReads();
    m_pWorker->BeginFlush();
}

CDeviceSession::FlushState CDeviceSession::GetFlushState() const
{
    // Done takes precedence: with nothing pending it is returned even when the link is down.
    if (!m_pCommand->Pending().Any() || g_bUpgradeMode)
        return FlushState::Done;
    // The worker has given the link up since (the loss is the flush's to tell, not the
    // view's: it handles no loss while the program ends).
    const bool bLinkDown = !IsConnected() || (g_nLinkType == LINK_NETWORK && !g_bNetworkOpen) ||
                           m_pWorker->LinkLosses() != m_nLossesAtFlush;
    // Left also covers a call before BeginFlush. Because the test is >=, a connected device is
    // still Writing at 2999 ms and Left at 3000 ms.
    if (!m_bFlushing || bLinkDown || DeviceTakesNoWrites() ||
        CTiming::ElapsedNominalMs(m_nFlushStart) >= FLUSH_BOUND_MS)
        return FlushState::Left;
    return FlushState::Writing;
}

bool CDeviceSession::DeviceTakesNoWrites() const
{
    return !m_pCommand->Return().CanTakeWrites();
}
