/*
 * Runs exchanges between the program's command engine and the simulator for tests, without the
 * worker thread. Each link writes the queue's head (TCP as one buffer, HID as fixed-size reports)
 * and feeds reply bytes to the engine; a zero-byte read becomes READ_TIMEOUT and a negative one
 * READ_CLOSED. CEngineClient writes the head, then reads until the engine returns 1, and reopens
 * the link and resets the parser when it fails. RunConnect queues the handshake reads, and the
 * version message then queues the rest through HandleViewMessages.
 */
#include "EngineClient.h"

#include "comm/ConnectReads.h"

#include "comm/CommGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "sim/CFakeHidBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <vector>

CTcpEngineLink::CTcpEngineLink(std::uint16_t nPort)
    : m_nPort(nPort), m_pLink(std::make_unique<raw::TcpLink>(nPort))
{
}

bool CTcpEngineLink::WriteHead(CKTVCommand& engine)
{
    // The head's bytes are copied under the lock so the send runs outside it; an empty queue
    // leaves the frame empty and the write returns false.
    std::vector<BYTE> frame;
    {
        std::scoped_lock lock(g_csSendQueue);
        if (const CSendData* pHead = engine.GetHead())
            frame.assign(pHead->Frame().begin(), pHead->Frame().end());
    }
    return !frame.empty() && m_pLink->Send(frame);
}

int CTcpEngineLink::Read(CKTVCommand& engine, double dNominalMs)
{
    std::vector<BYTE> chunk;
    const int n = m_pLink->Receive(chunk, dNominalMs);
    if (n == 0)
        return READ_TIMEOUT;
    if (n < 0)
        return READ_CLOSED;
    // The engine's result goes back to Exchange: 0 while a reply is still incomplete, 1 once it
    // completes.
    return engine.OnNetworkData(chunk);
}

bool CTcpEngineLink::Reopen()
{
    m_pLink = std::make_unique<raw::TcpLink>(m_nPort);
    return m_pLink->IsOpen();
}

CHidEngineLink::CHidEngineLink(CFakeHidBackend& backend, std::string strPath)
    : m_backend(backend), m_strPath(std::move(strPath)), m_pDevice(backend.Open(m_strPath))
{
}

bool CHidEngineLink::WriteHead(CKTVCommand& engine)
{
    if (!m_pDevice)
        return false;
    // Rewinds the head's report cursor so the reports start from the beginning even if this head
    // was written before.
    engine.RewindHead();
    std::array<BYTE, HID_REPORT_SIZE> report{};
    int nReports = 0;
    while (engine.NextHeadReport(report)) {
        if (m_pDevice->WriteReport(report.data(), HID_REPORT_SIZE) != HID_REPORT_SIZE)
            return false;
        ++nReports;
    }
    // A short report write, or a head that yields no report, counts as a failed write.
    return nReports > 0;
}

int CHidEngineLink::Read(CKTVCommand& engine, double dNominalMs)
{
    if (!m_pDevice)
        return READ_CLOSED;
    std::array<BYTE, HID_REPORT_SIZE> report{};
    const int n = m_pDevice->ReadReport(report.data(), HID_REPORT_SIZE, dNominalMs);
    if (n == 0)
        return READ_TIMEOUT;
    if (n < 0)
        return READ_CLOSED;
    return engine.OnUsbData(report);
}

bool CHidEngineLink::Reopen()
{
    // While the path is unplugged this returns null, so later writes and reads fail at once.
    m_pDevice = m_backend.Open(m_strPath);
    return m_pDevice != nullptr;
}

CEngineClient::CEngineClient(IEngineLink& link) : m_link(link)
{
    // Messages the engine posts are recorded in m_view for HandleViewMessages.
    m_engine.SetOwner(&m_view);
}

CEngineClient::~CEngineClient()
{
    m_engine.SetOwner(nullptr);
}

void CEngineClient::Exchange()
{
    {
        std::scoped_lock lock(g_csSendQueue);
        CSendData* pHead = m_engine.GetHead();
        if (pHead == nullptr)
            return;
        pHead->SetResendFlag(0); // so that a refusal of this write shows
    }
    // A failed write counts no write and leaves the head queued for the next exchange.
    if (!m_link.WriteHead(m_engine)) {
        ++m_nReopens;
        m_link.Reopen();
        m_engine.ResetParser();
        return;
    }
    ++m_nWrites;
    bool bRefused = false;
    // Bounded: the longest reply split into single bytes is a few hundred pieces.
    for (int nRound = 0; nRound < 2000; ++nRound) {
        const int nResult = m_link.Read(m_engine, bRefused ? AFTER_REFUSAL_WAIT_MS : REPLY_WAIT_MS);
        if (nResult == 1)
            return;
        if (nResult == IEngineLink::READ_TIMEOUT) {
            // Silence after a refusal is not counted as a timeout.
            m_nTimeouts += bRefused ? 0 : 1;
            return;
        }
        if (nResult == IEngineLink::READ_CLOSED) {
            ++m_nReopens;
            m_link.Reopen();
            m_engine.ResetParser();
            return;
        }
        std::scoped_lock lock(g_csSendQueue);
        const CSendData* pHead = m_engine.GetHead();
        // Only the first refusal in an exchange is counted, and it switches to the shorter wait.
        if (!bRefused && pHead != nullptr && pHead->GetResendFlag()) {
            bRefused = true;
            ++m_nRefusals;
        }
    }
    ADD_FAILURE() << "an exchange that never ended";
}

bool CEngineClient::RunConnect(int nMaxExchanges)
{
    QueueHandshakeReads(m_engine);
    // Each pass handles the messages it produced, so reads queued on the version reply run in
    // later passes.
    for (int n = 0; n < nMaxExchanges && m_engine.GetCount() > 0; ++n) {
        Exchange();
        HandleViewMessages();
        if (g_bDeviceNeedsFirmware || m_bVersionRefused)
            break;
    }
    return m_bImageReceived && m_engine.GetCount() == 0;
}

void CEngineClient::HandleViewMessages()
{
    const std::vector<RecordedMessage> messages = m_view.Messages();
    // m_nHandled persists across calls, so each recorded message is acted on once.
    for (; m_nHandled < messages.size(); ++m_nHandled) {
        const RecordedMessage& m = messages[m_nHandled];
        if (m.nMsg == WM_DEVICE_VERSION_RECEIVED) {
            // The firmware family and major version the program works with: "RDKZ-DV1...".
            const std::string strVersion(g_szDeviceVersion.begin(), g_szDeviceVersion.begin() + 8);
            if (strVersion == "RDKZ-DV1")
                QueueConnectReads(m_engine);
            else
                m_bVersionRefused = true;
        } else if (m.nMsg == WM_DEVICE_IMAGE_RECEIVED && m.wParam == 0) {
            // Only wParam 0 marks the image as received.
            m_bImageReceived = true;
        } else if (m.nMsg == WM_LEVEL_DATA_RECEIVED) {
            m_engine.LevelDataHandled();
        }
    }
}
