#include "comm/CFirmwareUpgrade.h"

#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace {

// Nominal slice of the report waits, so that the quit event and a cleared g_bUsbOpen are
// seen promptly.
constexpr double USB_READ_SLICE_MS = 50;

using Report = std::array<BYTE, HID_REPORT_SIZE>;

// Report id 0, then 64 bytes of the enter pattern 43 11 43 11 ...
Report EnterPatternReport()
{
    Report report{};
    for (std::size_t i = 1; i < report.size(); ++i)
        report[i] = (i % 2 == 1) ? 0x43 : 0x11;
    return report;
}

// Report id 0, the frame's bytes (an upgrade frame is at most 64), zeros after them.
Report FrameReport(const std::vector<BYTE>& frame)
{
    Report report{};
    std::copy_n(frame.begin(), std::min<std::size_t>(frame.size(), HID_REPORT_PAYLOAD),
                report.begin() + 1);
    return report;
}

// Sets the network link's receive time-out for one read step and puts the previous one
// back afterwards, so that the command exchanges of a later connection keep theirs.
class RecvTimeoutScope
{
public:
    RecvTimeoutScope(CNet_Socket& net, double dMs) : m_net(net), m_nSaved(net.m_nRecvTimeout)
    {
        m_net.SetRecvTimeout(static_cast<int>(dMs));
    }
    ~RecvTimeoutScope()
    {
        if (!m_net.SetRecvTimeout(m_nSaved))
            m_net.m_nRecvTimeout = m_nSaved;
    }
    RecvTimeoutScope(const RecvTimeoutScope&) = delete;
    RecvTimeoutScope& operator=(const RecvTimeoutScope&) = delete;

private:
    CNet_Socket& m_net;
    int m_nSaved;
};

} // namespace

double CFirmwareUpgrade::UsbReplyLimitMs(int nStep)
{
    switch (nStep) {
    case HEXApply:
        return 3000;
    case HEXStart:
        return 8000;
    case HEXData:
    case HEXEnd:
        return 2000;
    case IAP_DSP_REQUEST_INFO:
        return 40000;
    case IAP_DSP_DATA:
        return 10000;
    case IAP_DSP_END_INF:
        return 20000;
    default:
        return 0;
    }
}

double CFirmwareUpgrade::NetReplyLimitMs(int nStep)
{
    switch (nStep) {
    case HEXApply:
    case IAP_DSP_DATA:
        return 10000;
    case HEXStart:
    case IAP_DSP_END_INF:
        return 8000;
    case HEXData:
    case HEXEnd:
        return 2000;
    case IAP_DSP_REQUEST_INFO:
        return 50000;
    default:
        return 0;
    }
}

CFirmwareUpgrade::CFirmwareUpgrade(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net,
                                   CLinkWorker& worker, IMessageTarget& target)
    : m_command(command), m_usb(usb), m_net(net), m_worker(worker), m_target(target)
{
}

// ---- the file

CFirmwareFile::Result CFirmwareUpgrade::LoadFirmwareFile(const std::string& strPath)
{
    const CFirmwareFile::Result eResult = m_file.Load(strPath);
    ResetSteps();
    return eResult;
}

CFirmwareFile::Result CFirmwareUpgrade::LoadFirmwareBytes(std::span<const BYTE> file)
{
    const CFirmwareFile::Result eResult = m_file.Parse(file);
    ResetSteps();
    return eResult;
}

void CFirmwareUpgrade::ResetSteps()
{
    ResetFirmwareInfo();
    const bool bLoaded = m_file.HasDspImage() || m_file.HasMcuImage();
    m_bDspImageLoaded = m_file.HasDspImage();
    g_bMcuImageLoaded = m_file.HasMcuImage() ? 1 : 0;
    m_nDspNext = 0;
    m_nMcuNext = 0;
    m_nDspUpgradePhase = 0;
    // After a DSP part the MCU part needs no step 54 of its own.
    m_nMcuUpgradePhase = m_bDspImageLoaded ? 1 : 0;
    m_nDspAddress = 0;
    m_byMcuCheck = m_file.McuCheck();
    m_nSequence = 0;
    m_nUpgradeStep = 0;
    m_bEndRefused = false;
    // A refused file sends nothing, not even the enter pattern.
    m_bUpgradeEnterPending = bLoaded;
    g_bUpgradeFinished = 0;
    if (bLoaded)
        g_nFirmwareBlockCount = m_file.BlockCount() + 6;
}

// ---- queueing

void CFirmwareUpgrade::QueueStep(int nStep, std::span<const BYTE> payload)
{
    std::unique_ptr<CSendData> pMessage = BuildUpgradeFrame(nStep, payload);
    if (pMessage == nullptr)
        return;
    // The engine moves no progress for sequence 0: every step but the enter pattern counts.
    pMessage->SetSequence(nStep == UPGRADE_ENTER ? 0 : ++m_nSequence);
    m_command.AddMessage(std::move(pMessage));
}

void CFirmwareUpgrade::QueueNextUpgradeMessages()
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_bUpgradeEnterPending) {
        BuildUpgradeEnterMessage();
        m_bUpgradeEnterPending = false;
    } else if (m_nDspNext < m_file.DspImage().size()) {
        BuildDspUpgradeMessages();
    } else if (m_nMcuNext < m_file.McuImage().size()) {
        BuildMcuUpgradeMessages();
    }
}

void CFirmwareUpgrade::BuildUpgradeEnterMessage()
{
    std::array<BYTE, ENTER_PAYLOAD> pattern{};
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = (i % 2 == 0) ? 0x43 : 0x11;
    QueueStep(UPGRADE_ENTER, pattern);
}

void CFirmwareUpgrade::BuildDspUpgradeMessages()
{
    const std::vector<BYTE>& image = m_file.DspImage();
    const std::array<BYTE, ZERO_STEP_PAYLOAD> zeros{};
    if (m_nDspUpgradePhase == 0) {
        QueueStep(HEXApply, zeros);
        QueueStep(IAP_DSP_REQUEST_INFO, zeros);
        m_nDspUpgradePhase = 1;
    }
    if (m_nDspUpgradePhase == 1 && m_nDspNext < image.size()) {
        std::array<BYTE, 4 + DSP_FRAME_BYTES> payload{};
        const auto nAddress = static_cast<std::uint32_t>(m_nDspAddress);
        for (int i = 0; i < 4; ++i)
            payload[i] = static_cast<BYTE>(nAddress >> (8 * i));
        const std::size_t nLeft = image.size() - m_nDspNext;
        const std::size_t nTake = std::min(nLeft, DSP_FRAME_BYTES);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(m_nDspNext), nTake,
                    payload.begin() + 4);
        m_nDspNext += nTake;
        if (nLeft > DSP_FRAME_BYTES)
            m_nDspAddress += static_cast<int>(DSP_FRAME_BYTES);
        else
            m_nDspUpgradePhase = m_file.HasMcuImage() ? 3 : 2;
        QueueStep(IAP_DSP_DATA, payload);
    }
    if (m_nDspUpgradePhase == 2) {
        const BYTE byCheck = m_byMcuCheck;
        QueueStep(HEXEnd, std::span<const BYTE>(&byCheck, 1));
        m_nDspUpgradePhase = 4;
    }
}

void CFirmwareUpgrade::BuildMcuUpgradeMessages()
{
    const std::vector<BYTE>& image = m_file.McuImage();
    if (m_nMcuUpgradePhase == 0) {
        const std::array<BYTE, ZERO_STEP_PAYLOAD> zeros{};
        QueueStep(HEXApply, zeros);
        m_nMcuUpgradePhase = 1;
    }
    if (m_nMcuUpgradePhase == 1) {
        // The file check keeps an image of at least five bytes.
        const std::size_t nTake = std::min(image.size(), CFirmwareFile::MCU_START_BYTES);
        QueueStep(HEXStart, std::span<const BYTE>(image.data(), nTake));
        m_nMcuNext = nTake;
        m_nMcuUpgradePhase = 2;
    }
    if (m_nMcuUpgradePhase == 2 && m_nMcuNext < image.size()) {
        std::array<BYTE, MCU_FRAME_BYTES> payload{};
        payload.fill(0xFF);
        const std::size_t nLeft = image.size() - m_nMcuNext;
        const std::size_t nTake = std::min(nLeft, MCU_FRAME_BYTES);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(m_nMcuNext), nTake,
                    payload.begin());
        m_nMcuNext += nTake;
        if (nLeft <= MCU_FRAME_BYTES)
            m_nMcuUpgradePhase = 3;
        QueueStep(HEXData, payload);
    }
    if (m_nMcuUpgradePhase == 3) {
        const BYTE byCheck = m_byMcuCheck;
        QueueStep(HEXEnd, std::span<const BYTE>(&byCheck, 1));
        m_nMcuUpgradePhase = 4;
    }
}

// ---- common parts of the exchanges

bool CFirmwareUpgrade::Pause(double dNominalMs) const
{
    return CTiming::Sleep(dNominalMs, &m_worker.m_hWorkerEvents[WORKER_QUIT]);
}

bool CFirmwareUpgrade::Quitting() const
{
    return m_worker.m_hWorkerEvents[WORKER_QUIT].IsSet();
}

void CFirmwareUpgrade::ShowStatus(UpgradeStatus eStatus) const
{
    // A cancelling dialog is left alone.
    if (g_bUpgradeCancel)
        return;
    if (IStatusText* pStatus = g_pUpgradeStatus.load())
        pStatus->ShowUpgradeStatus(eStatus);
}

void CFirmwareUpgrade::PostLinkLost()
{
    m_target.PostMessage(WM_LINK_LOST, 0, 0);
}

void CFirmwareUpgrade::FailStep()
{
    // Parked, so that the step is neither written again nor reported again while the
    // view's link-lost handler comes to stop the worker.
    m_worker.SuspendWorker();
    PostLinkLost();
}

bool CFirmwareUpgrade::HeadRefused() const
{
    std::scoped_lock lock(g_csSendQueue);
    const CSendData* pHead = m_command.GetHead();
    return pHead != nullptr && pHead->GetResendFlag() != 0;
}

int CFirmwareUpgrade::TakeHeadForWrite(std::vector<BYTE>& frame)
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_command.GetCount() == 0)
        QueueNextUpgradeMessages();
    CSendData* pHead = m_command.GetHead();
    // Only upgrade steps go out while the link is open for an upgrade.
    while (pHead != nullptr && pHead->GetCommand() == 0) {
        m_command.RemoveHead();
        pHead = m_command.GetHead();
    }
    if (pHead == nullptr)
        return 0;
    const int nStep = pHead->GetCommand();
    m_nUpgradeStep = nStep;
    g_nUpgradeStepSent = nStep;
    const bool bUsb = g_nLinkType == LINK_USB;
    const int nMax = (bUsb && nStep == IAP_DSP_REQUEST_INFO) ? MAX_ERASE_WRITES : MAX_WRITES;
    const int nAttempt = pHead->GetRetryCount() + 1;
    pHead->SetRetryCount(nAttempt);
    if (nAttempt > nMax) {
        if (nAttempt == nMax + 1)
            FailStep();
        else
            m_worker.SuspendWorker();
        return -1;
    }
    pHead->Rewind();
    // The refusal flag speaks of this attempt only.
    pHead->SetResendFlag(0);
    frame.assign(pHead->Frame().begin(), pHead->Frame().end());
    return nStep;
}

// ---- USB

int CFirmwareUpgrade::ExchangeUsbUpgrade()
{
    m_liExchangeStart = CTiming::PerfCounter();
    return WriteUsbUpgrade() == 1 ? ReadUsbUpgrade() : 0;
}

int CFirmwareUpgrade::WriteUsbUpgrade()
{
    if (!m_usb.IsDeviceOpen() || !g_bUsbOpen) {
        Pause(EMPTY_QUEUE_PAUSE_MS);
        return 0;
    }
    std::vector<BYTE> frame;
    const int nStep = TakeHeadForWrite(frame);
    if (nStep == 0)
        Pause(EMPTY_QUEUE_PAUSE_MS);
    if (nStep <= 0)
        return 0;
    if (nStep == UPGRADE_ENTER)
        return WriteUsbEnterPattern();
    const Report report = FrameReport(frame);
    if (m_usb.WriteReport(report.data()) != HID_REPORT_SIZE) {
        if (g_bUsbOpen && !Quitting())
            FailStep();
        return 0;
    }
    return 1;
}

int CFirmwareUpgrade::WriteUsbEnterPattern()
{
    const Report report = EnterPatternReport();
    ShowStatus(UpgradeStatus::ConnectedUsb);
    // Unanswered: written for a second, then the message is done. The device may leave its
    // application meanwhile (its removal passes, CUsbLink::OnDeviceChange).
    while (CTiming::ElapsedNominalMs(m_liExchangeStart) <= USB_ENTER_MS) {
        m_usb.WriteReport(report.data());
        if (!Pause(USB_ENTER_PAUSE_MS))
            return 0;
    }
    std::scoped_lock lock(g_csSendQueue);
    const CSendData* pHead = m_command.GetHead();
    if (pHead != nullptr && pHead->GetCommand() == UPGRADE_ENTER)
        m_command.RemoveHead();
    return 0;
}

int CFirmwareUpgrade::ReadUsbReport(double dLimitMs)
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
        if (n != 0)
            return n > 0 ? n : READ_FAILED;
    }
}

int CFirmwareUpgrade::ReadUsbUpgrade()
{
    const int nStep = m_nUpgradeStep;
    const double dLimitMs = UsbReplyLimitMs(nStep);
    if (nStep == IAP_DSP_REQUEST_INFO)
        ShowStatus(UpgradeStatus::Erasing);
    // Bounded by the step's limit: every round either ends the step or takes a report.
    while (true) {
        const int n = ReadUsbReport(dLimitMs);
        if (n == READ_STOPPED)
            return 0; // the device left: its removal is handled by the view
        if (n <= 0) {
            // No report within the limit, or the handle failed.
            g_bUsbOpen = 0;
            FailStep();
            return 0;
        }
        if (g_bUpgradeCancel)
            return 1;
        const std::span<BYTE> report(m_usb.m_HidInReport.data(), HID_REPORT_SIZE);
        // Reports of another step (a late answer) are not this step's reply.
        if (report[1 + FRAME_OFS_ITEM] == static_cast<BYTE>(nStep)) {
            if (m_command.OnUsbData(report) == 1)
                return nStep == HEXApply ? RestartAfterApply() : 1;
            if (HeadRefused()) {
                if (nStep != IAP_DSP_REQUEST_INFO)
                    FailStep();
                return 0; // a refused erase is written again by the next exchange
            }
        }
        if (CTiming::ElapsedNominalMs(m_liExchangeStart) > dLimitMs) {
            if (Pause(USB_LOST_PAUSE_MS))
                FailStep();
            return 0;
        }
    }
}

int CFirmwareUpgrade::RestartAfterApply()
{
    // The device leaves its application for the loader and enumerates again, possibly
    // under another path.
    if (!Pause(RESTART_WAIT_MS))
        return 0;
    m_usb.ReleaseUsbPath();
    if (!m_usb.ReopenUsb())
        FailStep();
    return 1;
}

// ---- network

int CFirmwareUpgrade::ExchangeNetworkUpgrade()
{
    if (!m_net.m_bReachable) {
        Pause(NOT_REACHABLE_PAUSE_MS);
        return 0;
    }
    m_liExchangeStart = CTiming::PerfCounter();
    return WriteNetworkUpgrade() == 1 ? ReadNetworkUpgrade() : 0;
}

int CFirmwareUpgrade::WriteNetworkUpgrade()
{
    if (!m_net.m_bReachable)
        return 0;
    std::vector<BYTE> frame;
    const int nStep = TakeHeadForWrite(frame);
    if (nStep == 0)
        Pause(EMPTY_QUEUE_PAUSE_MS);
    if (nStep <= 0)
        return 0;
    if (nStep == UPGRADE_ENTER)
        return SendNetworkEnterPattern();
    return SendNetworkFrame(frame);
}

int CFirmwareUpgrade::SendNetworkEnterPattern()
{
    const Report report = EnterPatternReport();
    ShowStatus(UpgradeStatus::ConnectedNetwork);
    while (CTiming::ElapsedNominalMs(m_liExchangeStart) <= NET_ENTER_MS) {
        if (Quitting())
            return 0;
        if (!m_net.Send(reinterpret_cast<const char*>(report.data()), HID_REPORT_SIZE)) {
            m_net.Close();
            if (!Pause(NET_ENTER_RETRY_PAUSE_MS))
                return 0;
            m_net.Connect(&m_worker.m_hWorkerEvents[WORKER_QUIT]);
            m_command.ResetParser();
        }
    }
    std::scoped_lock lock(g_csSendQueue);
    const CSendData* pHead = m_command.GetHead();
    if (pHead != nullptr && pHead->GetCommand() == UPGRADE_ENTER)
        m_command.RemoveHead();
    return 0;
}

int CFirmwareUpgrade::SendNetworkFrame(const std::vector<BYTE>& frame)
{
    // As over USB: report id 0, the frame, zeros to 65 bytes.
    const Report report = FrameReport(frame);
    for (int nRenewals = 0;; ++nRenewals) {
        if (m_net.Send(reinterpret_cast<const char*>(report.data()), HID_REPORT_SIZE))
            return 1;
        if (Quitting())
            return 0;
        m_net.Close();
        if (!Pause(NET_SEND_RETRY_PAUSE_MS))
            return 0;
        if (nRenewals >= NET_SEND_RENEWALS || !RenewConnection()) {
            FailStep();
            return 0;
        }
    }
}

bool CFirmwareUpgrade::RenewConnection()
{
    m_net.Close();
    const bool bOpen =
        m_net.m_bReachable != 0 && m_net.Connect(&m_worker.m_hWorkerEvents[WORKER_QUIT]);
    m_command.ResetParser();
    return bOpen;
}

int CFirmwareUpgrade::ReadNetworkUpgrade()
{
    const int nStep = m_nUpgradeStep;
    const double dLimitMs = NetReplyLimitMs(nStep);
    if (nStep == IAP_DSP_REQUEST_INFO)
        ShowStatus(UpgradeStatus::Erasing);
    const RecvTimeoutScope timeout(m_net, dLimitMs);
    // Bounded: every receive waits at most the step's time-out, and bytes that keep coming
    // without an answer end at the same limit from the exchange start.
    while (true) {
        int nCount = 0;
        const int nResult = m_net.ReceiveShort(&nCount, &m_worker.m_hWorkerEvents[WORKER_QUIT]);
        if (nResult == CNet_Socket::NET_INTERRUPTED || Quitting())
            return 0;
        nCount = std::clamp(nCount, 0, NET_RECV_SHORT_SIZE);
        if (nCount > 0) {
            const std::span<BYTE> bytes(reinterpret_cast<BYTE*>(m_net.m_NetRecvBuffer.data()),
                                        static_cast<std::size_t>(nCount));
            if (m_command.OnNetworkData(bytes) == 1 || g_bUpgradeCancel)
                return 1;
            if (nStep == HEXEnd && HeadRefused()) {
                // Never success: written again by the next exchange (at most twice).
                m_bEndRefused = true;
                return 0;
            }
            if (CTiming::ElapsedNominalMs(m_liExchangeStart) <= dLimitMs)
                continue; // a refusal or a part of a reply: read on
        } else if (nStep == HEXEnd) {
            // Silence or a closed connection after the last step: the network module may
            // restart without answering. Success, unless it refused the step before.
            if (m_bEndRefused)
                return 0;
            m_command.FinishUpgrade();
            return 1;
        }
        if (nCount > 0 || nResult == CNet_Socket::NET_TIMEDOUT) {
            // Nothing (more) within the time-out: a new connection, and the next exchange
            // writes the step again.
            if (!RenewConnection())
                FailStep();
            return 0;
        }
        // Reset or closed by the device.
        if (!Pause(NET_RESET_PAUSE_MS))
            return 0;
        if (!RenewConnection())
            FailStep();
        return 1;
    }
}

// ---- opening the link

void CFirmwareUpgrade::StartUpgradeWorker()
{
    {
        std::scoped_lock lock(g_csSendQueue);
        m_command.ClearQueue();
    }
    g_bUpgradeMode = 1;
    m_worker.StartWorker(1);
}

bool CFirmwareUpgrade::OpenUsbForUpgrade(const std::string& strPath)
{
    if (!m_usb.IsUsbPathFree(strPath))
        return false;
    g_strUsbDevicePath = strPath;
    if (!m_usb.OpenUsbDevice())
        return false;
    g_nLinkType = LINK_USB;
    StartUpgradeWorker();
    return true;
}

bool CFirmwareUpgrade::OpenNetworkForUpgrade()
{
    if (m_net.m_bReachable == 0 || !m_net.Connect())
        return false;
    g_nLinkType = LINK_NETWORK;
    g_bNetworkOpen = 1;
    StartUpgradeWorker();
    return true;
}

bool CFirmwareUpgrade::ProbeUpgradeLink(bool bRetry, const CEvent* pQuit)
{
    const bool bUsb = g_nLinkType == LINK_USB;
    bool bOpened = false;
    if (bUsb)
        bOpened = m_usb.OpenUsb();
    else if (g_nLinkType == LINK_NETWORK)
        bOpened = m_net.m_bReachable != 0 && m_net.Connect(pQuit);
    if (bOpened || !bRetry)
        return bOpened;
    if (bUsb) {
        ShowStatus(UpgradeStatus::ConnectedUsb);
        m_usb.ReleaseUsbPath();
    } else {
        ShowStatus(UpgradeStatus::ConnectedNetwork);
    }
    return false;
}

void CFirmwareUpgrade::FinishProbe(bool bOpened)
{
    if (bOpened) {
        if (g_nLinkType == LINK_NETWORK)
            g_bNetworkOpen = 1;
        StartUpgradeWorker();
        return;
    }
    g_bUpgradeMode = 0;
    {
        std::scoped_lock lock(g_csSendQueue);
        m_command.ClearQueue();
    }
    if (g_nLinkType == LINK_NETWORK) {
        ShowStatus(UpgradeStatus::Failed);
        m_target.PostMessage(WM_UPGRADE_LINK_FAILED, 0, 0);
    }
}
