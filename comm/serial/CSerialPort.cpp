/*
 * Runs a serial link on its own QThread, which opens, uses and closes the QSerialPort, while
 * callers only hand over frames and set events. Open starts the thread and blocks until it reports
 * the open result, and StartThread releases its pass loop. SendFrame stores one frame under
 * m_frameMutex. The thread writes that frame and feeds each reply byte to
 * CKTVCommand::OnSerialByte. It writes the frame again after silence, a reply cut off midway or a
 * failed check, and past the try limits it posts WM_LINK_LOST. Close wakes the thread and joins
 * it.
 */
#include "comm/serial/CSerialPort.h"

#include "comm/CKTVCommand.h"
#include "comm/LinkGlobals.h"
#include "platform/CLog.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/CSendData.h"

#include <QSerialPort>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A nominal wait as the real milliseconds QSerialPort's waits take, at least 1.
int RealMs(double dNominalMs)
{
    // Rounds up to whole milliseconds and clamps to 1..60000, so a scaled 2.1 ms waits 3 ms and a
    // zero or negative wait still waits 1 ms.
    const auto real = std::chrono::ceil<std::chrono::milliseconds>(CTiming::Scaled(dNominalMs));
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(real.count(), 1, 60000));
}

// Either letter case is accepted; any other character, 'N' included, gives no parity.
QSerialPort::Parity ToParity(char cParity)
{
    switch (cParity) {
    case 'E':
    case 'e':
        return QSerialPort::EvenParity;
    case 'O':
    case 'o':
        return QSerialPort::OddParity;
    case 'M':
    case 'm':
        return QSerialPort::MarkParity;
    case 'S':
    case 's':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

} // namespace

CSerialPort::CSerialPort(CKTVCommand& command) : m_command(command) {}

CSerialPort::~CSerialPort()
{
    Close();
}

void CSerialPort::SetErrorReporter(ErrorReporter reporter)
{
    m_reporter = std::move(reporter);
}

void CSerialPort::ReportError(const std::string& strCall, const std::string& strWhy)
{
    const std::string strText = "The serial port " + m_strPort + ": " + strCall + " failed.\n" +
                                (strWhy.empty() ? "Unknown error." : strWhy);
    if (m_reporter)
        m_reporter(strText);
    else
        CLog::Line(strText);
}

bool CSerialPort::Open(IMessageTarget* pOwner, const std::string& strPort, int nBaud, char cParity,
                       int nDataBits, int nStopBits, DWORD dwEvents, int nWriteBufferSize)
{
    // Stops any thread still running from an earlier Open before the settings and events are
    // replaced.
    Close();
    m_pOwner = pOwner;
    m_strPort = strPort;
    m_nBaud = nBaud;
    m_cParity = cParity;
    m_nDataBits = nDataBits;
    m_nStopBits = nStopBits;
    m_dwEvents = dwEvents;
    m_writeBuffer.assign(static_cast<std::size_t>(std::max(0, nWriteBufferSize)), 0);
    for (CEvent* pEvent : {&m_hKillEvent, &m_hWriteEvent, &m_hResumeEvent, &m_hStartEvent,
                           &m_hReplyEvent, &m_hOpened})
        pEvent->Reset();
    m_bKill = false;
    m_strOpenCall.clear();
    m_strOpenError.clear();
    {
        std::scoped_lock lock(m_frameMutex);
        m_bHasFrame = false;
        m_frame.clear();
    }

    // The port belongs to the thread that uses it: opened, used and closed there.
    m_pThread.reset(QThread::create([this] {
        // m_bOpen is set before m_hOpened so the blocked Open reads the result. Both paths set
        // m_hOpened, so Open never waits forever on a failed open.
        QSerialPort port;
        if (OpenOnThread(port)) {
            m_bOpen = true;
            m_hOpened.Set();
            CommThread(port);
            port.close();
        } else {
            m_hOpened.Set();
        }
        m_bOpen = false;
        m_bThreadAlive = false;
    }));
    m_pThread->setObjectName(QStringLiteral("serial-comm"));
    m_pThread->start();
    m_hOpened.Wait(-1);
    // Failure joins the thread first. Only a failure that recorded a call name is reported, so a
    // path that cannot be opened at all fails quietly.
    if (!m_bOpen) {
        m_pThread->wait();
        m_pThread.reset();
        if (!m_strOpenCall.empty())
            ReportError(m_strOpenCall, m_strOpenError);
        return false;
    }
    return true;
}

bool CSerialPort::OpenOnThread(QSerialPort& port)
{
    // A path that cannot be opened fails quietly; one that opens but is no terminal has
    // no port settings to read, which is reported.
    const int nFile = ::open(m_strPort.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (nFile < 0)
        return false;
    const bool bTerminal = ::isatty(nFile) != 0;
    // errno is taken right after isatty, which sets it when the file is no terminal, before close
    // can change it.
    const int nError = errno;
    ::close(nFile);
    if (!bTerminal) {
        m_strOpenCall = "GetCommState()";
        m_strOpenError = std::strerror(nError);
        return false;
    }
    port.setPortName(QString::fromStdString(m_strPort));
    if (!port.open(QIODevice::ReadWrite))
        return false;
    // Records the failing call with Qt's error text and closes the port, so the thread exits
    // without entering CommThread.
    const auto refuse = [&](const char* pszCall) {
        m_strOpenCall = pszCall;
        m_strOpenError = port.errorString().toStdString();
        port.close();
        return false;
    };
    if (!port.setBaudRate(m_nBaud) || !port.setParity(ToParity(m_cParity)) ||
        !port.setDataBits(static_cast<QSerialPort::DataBits>(m_nDataBits)) ||
        !port.setStopBits(m_nStopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) ||
        !port.setFlowControl(QSerialPort::NoFlowControl))
        return refuse("SetCommState()");
    // RTS on. A line without modem control lines (a pseudo-terminal) has none to raise,
    // which is no reason to refuse it.
    port.setRequestToSend(true);
    if (!port.clear())
        return refuse("PurgeComm()");
    return true;
}

int CSerialPort::Close()
{
    // Sets the kill flag and every event the thread may block on (start, resume, kill, and Pause's
    // kill event), so it wakes wherever it waits before the join. With no thread it only clears
    // the flags.
    if (m_pThread != nullptr) {
        m_bKill = true;
        m_hKillEvent.Set();
        m_hResumeEvent.Set();
        m_hStartEvent.Set();
        m_pThread->wait();
        m_pThread.reset();
    }
    m_bOpen = false;
    m_bThreadAlive = false;
    return 1;
}

bool CSerialPort::StartThread()
{
    if (!m_bOpen)
        return false;
    m_hStartEvent.Set();
    return true;
}

void CSerialPort::SendFrame(const CSendData& frame)
{
    {
        std::scoped_lock lock(m_frameMutex);
        // Each new frame restarts the try count. Resetting the reply event before the write event
        // keeps an earlier reply from being taken as this frame's.
        m_frame.assign(frame.Frame().begin(), frame.Frame().end());
        m_nCommand = frame.GetCommand();
        m_bBatchEnd = frame.IsReadBatchEnd() || frame.IsWriteBatchEnd();
        m_bHasFrame = true;
        m_nTries = 0;
    }
    m_hReplyEvent.Reset();
    m_hWriteEvent.Set();
    m_hResumeEvent.Set();
}

bool CSerialPort::HasFrame()
{
    std::scoped_lock lock(m_frameMutex);
    return m_bHasFrame;
}

bool CSerialPort::Pause(double dNominalMs) const
{
    return CTiming::Sleep(dNominalMs, &m_hKillEvent);
}

void CSerialPort::OnLinkLost()
{
    m_bKill = true;
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(WM_LINK_LOST, 0, LINK_SERIAL);
}

// Checks kill, then write, then received data, in that order of priority. It waits in
// POLL_SLICE_MS slices because waitForReadyRead wakes only on data, so events set meanwhile are
// noticed within one slice.
CSerialPort::Wake CSerialPort::WaitForEvent(QSerialPort& port, double dLimitMs)
{
    const std::int64_t nStart = CTiming::PerfCounter();
    while (true) {
        if (m_hKillEvent.IsSet() || m_bKill)
            return Wake::Kill;
        if (m_hWriteEvent.IsSet())
            return Wake::Write;
        if (port.bytesAvailable() > 0)
            return Wake::Data;
        const double dLeft = dLimitMs - CTiming::ElapsedNominalMs(nStart);
        if (dLeft <= 0)
            return Wake::Timeout;
        port.waitForReadyRead(RealMs(std::min(POLL_SLICE_MS, dLeft)));
    }
}

void CSerialPort::CommThread(QSerialPort& port)
{
    // Opened: the passes begin with StartThread.
    CEvent::WaitAny({&m_hStartEvent, &m_hKillEvent}, -1);
    m_bThreadAlive = true;
    port.clear();
    while (!m_hKillEvent.IsSet()) {
        if (m_bKill || !HasFrame()) {
            // A lost link idles until Close; without a frame the worker's resume starts the
            // next pass.
            if (m_bKill)
                m_hKillEvent.Wait(-1);
            else
                CEvent::WaitAny({&m_hResumeEvent, &m_hKillEvent}, -1);
            if (!m_bKill)
                m_hResumeEvent.Reset();
            continue;
        }
        bool bBatchEnd = false;
        {
            std::scoped_lock lock(m_frameMutex);
            bBatchEnd = m_bBatchEnd;
        }
        // Upgrade mode takes precedence over the batch-end wait.
        const double dWaitMs = g_bUpgradeMode ? UPGRADE_REPLY_WAIT_MS
                               : bBatchEnd    ? BATCH_REPLY_WAIT_MS
                                              : REPLY_WAIT_MS;
        switch (WaitForEvent(port, dWaitMs)) {
        case Wake::Kill:
            break;
        case Wake::Write:
            WriteMessage(port);
            break;
        case Wake::Data:
            if (m_bReplyPending) {
                ReceiveBytes(port);
                Pause(RECEIVE_PAUSE_MS);
            } else {
                // Bytes arriving with no write outstanding are dropped so they cannot begin a
                // parsed reply.
                port.readAll(); // nothing was asked: not a reply
            }
            break;
        case Wake::Timeout:
            // With nothing outstanding, only a frame never written goes out. Otherwise the wait
            // repeats until a resume or kill.
            if (!m_bReplyPending) {
                if (m_nTries == 0)
                    WriteMessage(port);
            } else if (m_nTries >= MAX_SILENT_WRITES) {
                OnLinkLost();
            } else {
                // The parser is reset so bytes half parsed during the silent try do not run into
                // the next reply. Since m_nTries counts writes, the frame goes out at most
                // MAX_SILENT_WRITES times before silence ends the link.
                m_command.ResetParser();
                WriteMessage(port);
            }
            break;
        }
    }
    m_bThreadAlive = false;
}

void CSerialPort::WriteMessage(QSerialPort& port)
{
    // Reset before the frame is read, so a SendFrame arriving during the write sets it again and
    // is written next.
    m_hWriteEvent.Reset();
    std::vector<BYTE> frame;
    int nCommand = 0;
    {
        std::scoped_lock lock(m_frameMutex);
        frame = m_frame;
        nCommand = m_nCommand;
    }
    // Drops stale input and unsent output so old bytes are not parsed as this frame's reply.
    port.clear();
    const qint64 nWritten =
        port.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    bool bSent = nWritten == static_cast<qint64>(frame.size());
    while (bSent && port.bytesToWrite() > 0)
        bSent = port.waitForBytesWritten(RealMs(WRITE_LIMIT_MS));
    // A short write, or a drain that fails, ends the link rather than retrying.
    if (!bSent) {
        OnLinkLost();
        return;
    }
    ++m_nTries;
    m_bReplyPending = true;
    // HEXApply gets its own longer pause, and Pause returns early once the kill event is set.
    Pause(nCommand == HEXApply ? APPLY_WAIT_MS : WRITE_PAUSE_MS);
}

void CSerialPort::ReceiveBytes(QSerialPort& port)
{
    int nEmpty = 0;
    while (!m_hKillEvent.IsSet()) {
        // Counts consecutive empty poll slices. A failed single-byte read is skipped without
        // counting as empty.
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(RealMs(POLL_SLICE_MS))) {
            if (++nEmpty < EMPTY_POLLS)
                continue;
            // The reply stopped in its middle: written again, or the link is lost.
            if (m_nTries < MAX_WRITES)
                m_hWriteEvent.Set();
            else
                OnLinkLost();
            return;
        }
        char ch = 0;
        if (port.read(&ch, 1) != 1)
            continue;
        nEmpty = 0;
        const int nResult = m_command.OnSerialByte(static_cast<BYTE>(ch));
        // A complete reply clears the frame and the resume event so the loop idles until the next
        // SendFrame, and the reply event tells the waiter.
        if (nResult == 1) {
            m_bReplyPending = false;
            {
                std::scoped_lock lock(m_frameMutex);
                m_bHasFrame = false;
            }
            m_hResumeEvent.Reset();
            m_hReplyEvent.Set();
            return;
        }
        if (nResult < 0) {
            // A whole frame that failed its check.
            m_command.ResetParser();
            // This shares m_nTries with the silent path but is bounded by MAX_WRITES instead.
            if (m_nTries < MAX_WRITES)
                m_hWriteEvent.Set();
            else
                OnLinkLost();
            return;
        }
    }
}
