#include "comm/CLinkWorker.h"

#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "comm/LinkGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SendQueueLock.h"
#include "platform/CThreadLatency.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Nominal slice of the report waits, so that the quit event and a cleared g_bUsbOpen are
// seen promptly.
constexpr double USB_READ_SLICE_MS = 50;
// Reports drained when a report wait ran out (in place of purging the device's I/O).
constexpr int USB_PURGE_REPORTS = 64;

} // namespace

CLinkWorker::CLinkWorker(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net,
                         IMessageTarget& view)
    : m_command(command), m_usb(usb), m_net(net), m_view(view)
{
}

CLinkWorker::~CLinkWorker()
{
    StopWorker(0);
}

void CLinkWorker::SetIdleFrameSource(IIdleFrameSource* pSource)
{
    m_pIdleSource = pSource;
}

void CLinkWorker::SetUpgradeExchanges(IUpgradeExchanges* pUpgrade)
{
    m_pUpgrade = pUpgrade;
}

// ---- control (interface thread)

int CLinkWorker::StartWorker(int)
{
    g_bDeviceNeedsFirmware = 0;
    // Before the thread runs, so that its first exchange sees the link usable.
    g_bUsbOpen = 1;
    m_bConnected = 1;
    if (m_pWorkerThread == nullptr)
        CreateWorker();
    return 1;
}

int CLinkWorker::CreateWorker()
{
    for (CEvent& event : m_hWorkerEvents)
        event.Reset();
    m_resume.Reset();
    m_bFlushing = false;
    m_bWorkerAlive = 1;
    m_bWorkerRunning = 0;
    // Created suspended: the thread parks before its first wait.
    m_bParked = true;
    m_pWorkerThread = std::make_unique<std::thread>([this] { m_nExitCode = WorkerThreadProc(); });
    m_hWorkerEvents[g_bUpgradeMode ? WORKER_UPGRADE : WORKER_COMMAND].Set();
    ResumeWorker();
    return 1;
}

int CLinkWorker::StopWorker(int bWait)
{
    if (m_pWorkerThread != nullptr) {
        m_hWorkerEvents[WORKER_QUIT].Set();
        ResumeWorker();
        m_pWorkerThread->join();
        m_pWorkerThread.reset();
    }
    if (!bWait)
        return 0;
    for (CEvent& event : m_hWorkerEvents)
        event.Reset();
    g_bUsbOpen = 0;
    m_bConnected = 0;
    // The upgrade has ended with the worker: its step code must not change how a later
    // unplugging is handled.
    g_nUpgradeStepSent = 0;
    m_net.StartPing();
    return 1;
}

void CLinkWorker::ResumeWorker()
{
    if (m_bParked.exchange(false))
        m_resume.Set();
}

void CLinkWorker::SuspendWorker()
{
    m_hWorkerEvents[WORKER_SUSPEND].Set();
}

void CLinkWorker::BeginFlush()
{
    m_bFlushing = true;
}

// ---- the thread

void CLinkWorker::Park()
{
    m_bParked = true;
    // Bounded slices; the resume or the quit event ends the wait.
    while (CEvent::WaitAny({&m_resume, &m_hWorkerEvents[WORKER_QUIT]}, EVENT_WAIT_MS) < 0) {
    }
    m_bParked = false;
}

int CLinkWorker::WorkerThreadProc()
{
    // The worker sleeps between exchanges and must run as soon as a pause ends, however busy
    // the machine: an edit waits for the end of the pause, and so does every frame.
    CThreadLatency::RequestShortSlices();
    // Created suspended: CreateWorker's ResumeWorker releases this first wait, whether it
    // comes before or after it.
    Park();
    while (true) {
        m_bWorkerAlive = 1;
        m_bWorkerRunning = 1;
        const int nEvent =
            CEvent::WaitAny({&m_hWorkerEvents[WORKER_QUIT], &m_hWorkerEvents[WORKER_SUSPEND],
                             &m_hWorkerEvents[WORKER_UPGRADE], &m_hWorkerEvents[WORKER_COMMAND]},
                            EVENT_WAIT_MS);
        switch (nEvent) {
        case WORKER_QUIT:
            m_bWorkerAlive = 0;
            return WORKER_EXIT_CODE;
        case WORKER_SUSPEND:
            m_bWorkerRunning = 0;
            Park();
            break;
        case WORKER_UPGRADE:
            RunUpgradeExchange();
            break;
        case WORKER_COMMAND:
            RunCommandExchange();
            break;
        default:
            break;
        }
    }
}

void CLinkWorker::RunUpgradeExchange()
{
    if (g_bUpgradeFinished) {
        m_hWorkerEvents[WORKER_UPGRADE].Reset();
        return;
    }
    IUpgradeExchanges* pUpgrade = m_pUpgrade.load();
    const int nLink = g_nLinkType;
    if (pUpgrade != nullptr && nLink == LINK_USB && g_bUsbOpen)
        pUpgrade->ExchangeUsbUpgrade();
    else if (pUpgrade != nullptr && nLink == LINK_NETWORK && g_bNetworkOpen)
        pUpgrade->ExchangeNetworkUpgrade();
    else
        Pause(LINK_DOWN_PAUSE_MS); // nothing to exchange on: do not spin
}

void CLinkWorker::RunCommandExchange()
{
    if (g_bUpgradeCancel || g_bDeviceNeedsFirmware) {
        m_hWorkerEvents[WORKER_COMMAND].Reset();
        return;
    }
    ++m_nExchanges;
    switch (g_nLinkType) {
    case LINK_USB:
        ExchangeUsb();
        break;
    case LINK_NETWORK:
        if (g_bNetworkOpen)
            ExchangeNetwork();
        else
            Pause(LINK_DOWN_PAUSE_MS);
        break;
    default:
        break;
    }
    Pause(EXCHANGE_PAUSE_MS);
}

bool CLinkWorker::QueueIdleFrame()
{
    std::scoped_lock lock(g_csSendQueue);
    // The writes that waited for a device back to be read go first, before its reads still
    // to come and before any change put first after them.
    m_command.PutReleasedWritesFirst();
    // No change of the model leaves while the device is away, nor until the device back has
    // been read whole: then it is merged with what the device holds.
    IIdleFrameSource* pSource = m_command.Return().MayAddChanges() ? m_pIdleSource.load() : nullptr;
    if (m_command.GetCount() != 0) {
        // The user's edits go before the remaining reads of a read again.
        const CSendData* pHead = m_command.GetHead();
        if (pHead->IsReread() && pSource != nullptr)
            m_command.AddFirst(pSource->NextChange());
        return true;
    }
    // Nothing this round: the connect reads come next, or the frames held for the version.
    if (g_bConnectPending || m_command.IsHolding())
        return false;
    m_command.AddMessage(IdleFrame(pSource));
    return m_command.GetCount() != 0;
}

std::unique_ptr<CSendData> CLinkWorker::IdleFrame(IIdleFrameSource* pSource) const
{
    if (m_bFlushing)
        return pSource != nullptr ? pSource->NextChange() : nullptr;
    return pSource != nullptr ? pSource->SendNextChange() : BuildGroupWriteFrame(CLASS_POLL, 0, 0);
}

bool CLinkWorker::Pause(double dNominalMs) const
{
    return CTiming::Sleep(dNominalMs, &m_hWorkerEvents[WORKER_QUIT]);
}

bool CLinkWorker::Quitting() const
{
    return m_hWorkerEvents[WORKER_QUIT].IsSet();
}

void CLinkWorker::PostLinkLost(LPARAM lParam)
{
    ++m_nLinkLosses;
    m_view.PostMessage(WM_LINK_LOST, 0, lParam);
}

// ---- USB

int CLinkWorker::ExchangeUsb()
{
    m_liExchangeStart = CTiming::PerfCounter();
    return WriteUsb() == 1 ? ReadUsb() : 0;
}

int CLinkWorker::WriteUsb()
{
    if (!m_usb.IsDeviceOpen()) {
        // The handle was closed under the link: whatever answers on it now may have restarted.
        m_command.Return().LinkEnded();
        if (m_usb.OpenUsbDevice()) {
            m_command.RewindHead();
            LinkReopened();
        } else {
            PostLinkLost(0);
        }
        return 0;
    }
    if (!g_bUsbOpen)
        return 0;
    if (!QueueIdleFrame())
        return 0;
    // Every exchange writes the head from its first byte: an earlier write may have been
    // cut short, or answered by a reply that the engine dropped.
    m_command.RewindHead();
    int nReports = 0;
    while (m_command.NextHeadReport(m_usb.m_HidOutReport)) {
        if (!g_bUsbOpen || Quitting())
            return 0;
        if (m_usb.WriteReport(m_usb.m_HidOutReport.data()) != HID_REPORT_SIZE) {
            // A handle closed meanwhile is opened again by the next write.
            if (g_bUsbOpen && !Quitting() && m_usb.IsDeviceOpen())
                PostLinkLost(0);
            return 0;
        }
        ++nReports;
    }
    // Nothing written: the queue was cleared meanwhile.
    return nReports > 0 ? 1 : 0;
}

int CLinkWorker::ReadUsbReport(double dLimitMs)
{
    const std::int64_t nStart = CTiming::PerfCounter();
    while (true) {
        if (Quitting() || !g_bUsbOpen)
            return READ_STOPPED;
        const double dLeft = dLimitMs - CTiming::ElapsedNominalMs(nStart);
        if (dLeft <= 0)
            return READ_TIMEOUT;
        const int n =
            m_usb.ReadReport(m_usb.m_HidInReport.data(), std::min(USB_READ_SLICE_MS, dLeft));
        // A handle closed meanwhile is no failure of the device: the next write opens it again.
        if (n < 0 && !m_usb.IsDeviceOpen())
            return READ_STOPPED;
        if (n != 0)
            return n > 0 ? n : READ_FAILED;
    }
}

void CLinkWorker::PurgeUsbInput()
{
    BYTE report[HID_REPORT_SIZE];
    for (int i = 0; i < USB_PURGE_REPORTS && m_usb.ReadReport(report, 0) > 0; ++i) {
    }
}

int CLinkWorker::ReadUsb()
{
    bool bNotify = false;
    {
        std::scoped_lock lock(g_csSendQueue);
        const CSendData* pHead = m_command.GetHead();
        bNotify = pHead != nullptr && pHead->GetNotifyResult() != 0;
    }
    const double dReportMs = bNotify ? NOTIFY_RESULT_LIMIT_MS : USB_REPORT_WAIT_MS;
    const double dLimitMs = bNotify ? NOTIFY_RESULT_LIMIT_MS : USB_EXCHANGE_LIMIT_MS;
    bool bAnyByte = false;
    // Bounded by the exchange limit: every round either ends the step or takes a report.
    while (true) {
        const int n = ReadUsbReport(dReportMs);
        if (n == READ_STOPPED || !g_bUsbOpen)
            return 0;
        if (n == READ_TIMEOUT) {
            PurgeUsbInput();
            if (g_bUsbOpen)
                PostLinkLost(0);
            return 0;
        }
        if (n == READ_FAILED) {
            PostLinkLost(0);
            return 0;
        }
        if (!bAnyByte) {
            bAnyByte = std::any_of(m_usb.m_HidInReport.begin() + 1, m_usb.m_HidInReport.end(),
                                   [](BYTE by) { return by != 0; });
            if (!bAnyByte && !Pause(USB_EMPTY_REPORT_PAUSE_MS))
                return 0;
        }
        if (OnUsbReport(HID_REPORT_SIZE) == 1)
            return 1;
        if (CTiming::ElapsedNominalMs(m_liExchangeStart) > dLimitMs) {
            if (!Pause(USB_LOST_PAUSE_MS))
                return 0;
            PostLinkLost(0);
            return 0;
        }
    }
}

int CLinkWorker::OnUsbReport(int n)
{
    if (n <= 0 || !m_usb.IsDeviceOpen())
        return 1;
    return m_command.OnUsbData(std::span<BYTE>(
        m_usb.m_HidInReport.data(), static_cast<std::size_t>(std::min(n, HID_REPORT_SIZE))));
}

// ---- network

int CLinkWorker::ExchangeNetwork()
{
    m_liExchangeStart = CTiming::PerfCounter();
    return WriteNetwork() == 1 ? ReadNetwork() : 0;
}

int CLinkWorker::WriteNetwork()
{
    std::vector<BYTE> frame;
    bool bNotify = false;
    {
        std::scoped_lock lock(g_csSendQueue);
        if (!QueueIdleFrame())
            return 0;
        CSendData* pHead = m_command.GetHead();
        // Upgrade steps go out through the upgrade exchange only.
        if (pHead->GetCommand() != 0)
            return 0;
        const int nAttempt = pHead->GetRetryCount() + 1;
        pHead->SetRetryCount(nAttempt);
        if (nAttempt == NET_MAX_WRITES + 1) {
            g_bNetworkOpen = 0;
            PostLinkLost(0);
            return 0;
        }
        if (nAttempt > NET_MAX_WRITES)
            return 0;
        pHead->Rewind();
        frame.assign(pHead->Frame().begin(), pHead->Frame().end());
        bNotify = pHead->GetNotifyResult() != 0;
    }
    if (m_bLateAnswerPossible) {
        // One frame out, one reply in: a late answer to the refused write would be taken for
        // the answer to this one.
        m_net.DiscardReceived();
        m_command.ResetParser();
        m_bLateAnswerPossible = false;
    }
    if (!m_net.Send(reinterpret_cast<const char*>(frame.data()), static_cast<int>(frame.size()))) {
        m_command.Return().LinkEnded(); // the connection is gone: the device closed or reset it
        ReconnectNetwork();
        return 0;
    }
    if (!bNotify)
        return 1;
    // The Wi-Fi reset: the module restarts instead of answering. Written once, reported
    // once: the head is removed so that it is not written again.
    if (!Pause(NOTIFY_RESULT_BUSY_MS))
        return 0;
    g_bTransferBusy = 0;
    if (!Pause(NOTIFY_RESULT_REPORT_MS))
        return 0;
    {
        std::scoped_lock lock(g_csSendQueue);
        const CSendData* pHead = m_command.GetHead();
        if (pHead != nullptr && pHead->GetNotifyResult() != 0)
            m_command.RemoveHead();
    }
    m_view.PostMessage(WM_COMMAND_RESULT, 0, 0);
    return 0;
}

void CLinkWorker::ReconnectNetwork()
{
    m_net.Close();
    if (!Pause(NET_RECONNECT_PAUSE_MS))
        return;
    const bool bOpen = m_net.Connect(&m_hWorkerEvents[WORKER_QUIT]);
    m_command.ResetParser();
    if (bOpen)
        LinkReopened();
    else if (!Quitting())
        m_command.Return().DeviceGone();
}

void CLinkWorker::LinkReopened()
{
    // The device went away, or ended the link itself, and is back: it may have restarted.
    CDeviceReturn::Reopen eReopen = CDeviceReturn::Reopen::Kept;
    {
        std::scoped_lock lock(g_csSendQueue);
        const bool bCheck = !g_bUpgradeMode;
        eReopen = m_command.Return().Reopened(bCheck, m_command.Device());
        if (bCheck) {
            // Back after it went away: what was written to it before counts no more, so the
            // failed writes of the outage cannot make a loss of the link it is back on.
            if (eReopen == CDeviceReturn::Reopen::WentAway)
                m_command.ForgetWrites();
            // Read whole before anything is written to it.
            if (eReopen != CDeviceReturn::Reopen::Kept)
                m_command.HoldWritesForRead();
            HoldForHandshake(m_command);
        }
    }
    m_view.PostMessage(WM_LINK_REOPENED, eReopen != CDeviceReturn::Reopen::Kept ? 1 : 0, 0);
}

int CLinkWorker::ReadNetwork()
{
    const long long nRefusals = m_command.Refusals();
    // Bounded by the exchange limit: every round either ends the step or takes bytes.
    while (true) {
        int nCount = 0;
        const int nResult = m_net.Receive(&nCount, &m_hWorkerEvents[WORKER_QUIT]);
        if (nResult == CNet_Socket::NET_INTERRUPTED || Quitting())
            return 0;
        // Never a byte count from an error, and never more than the buffer.
        nCount = std::clamp(nCount, 0, NET_RECV_BUFFER_SIZE);
        if (nCount == 0 && nResult == CNet_Socket::NET_TIMEDOUT &&
            m_command.Refusals() != nRefusals) {
            // Refused, and no answer after it: the device is there and the connection
            // works; the head, rewound, goes again in the next exchange.
            m_bLateAnswerPossible = true;
            return 0;
        }
        if (nCount == 0) {
            // Time-out, or the device reset or closed the connection (it restarts, or is
            // switched off; a reply lost or damaged leaves the connection open).
            if (nResult != CNet_Socket::NET_TIMEDOUT)
                m_command.Return().LinkEnded();
            if (m_net.IsDeviceOnLan()) {
                ReconnectNetwork();
                return 0;
            }
            g_bNetworkOpen = 0;
            PostLinkLost(0);
            return 1;
        }
        const std::span<BYTE> bytes(reinterpret_cast<BYTE*>(m_net.m_NetRecvBuffer.data()),
                                    static_cast<std::size_t>(nCount));
        if (m_command.OnNetworkData(bytes) == 1)
            return 1;
        if (!m_bConnected)
            return 0;
        if (CTiming::ElapsedNominalMs(m_liExchangeStart) >= NET_EXCHANGE_LIMIT_MS) {
            if (m_net.IsDeviceOnLan()) {
                ReconnectNetwork();
            } else {
                g_bNetworkOpen = 0;
                PostLinkLost(2);
            }
            return 0;
        }
    }
}
