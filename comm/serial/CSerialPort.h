// The serial link to the processor (link type 3): a port at 57600 baud, 8 data bits, no
// parity, 1 stop bit, RTS on, driven by a comm thread of its own that writes the frame the
// worker hands over and assembles the reply through the command engine's serial parser
// (CKTVCommand::OnSerialByte). Nothing in the program selects this link; the main view owns
// one port and closes it for link type 3.
//
// The port (QSerialPort) lives on the comm thread, which opens it, uses it with blocking
// waits (no event loop) and closes it: the thread runs from Open to Close, so with no port
// open nothing of the serial link is awake. Waits are nominal (CTiming) and end when the
// port is closed.
//
// One pass of the comm thread, once the worker has handed a frame over (SendFrame sets the
// frame, the write event and the resume event):
//   - the write event writes the frame (the port's buffers purged first); after a step-54
//     frame (the processor leaves for its loader) the thread then waits 4 s, else 10 ms;
//   - bytes that arrive while a reply is due go one by one to the engine's serial parser;
//     a whole reply resets the resume event, sets the reply event and ends the pass; a
//     reply that fails its check is written again while the frame has gone out fewer than
//     4 times, else the link is lost; 50 empty polls of POLL_SLICE_MS each in the middle of
//     a reply count as silence and write the frame again (fewer than 4 writes) or lose the
//     link;
//   - no byte within the reply wait (5 s during a firmware upgrade, 2 s for the last frame
//     of a batch, else 500 ms): the frame is written again, and after 3 writes the link is
//     lost.
// A lost link posts WM_LINK_LOST (0, 3) to the owner; the thread then idles until Close.
//
// This header names the engine and the frame only by declaration, so that the interface,
// which sees no frames, can own a port.
#pragma once

#include "platform/CEvent.h"
#include "platform/IMessageTarget.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CKTVCommand;
class CSendData;
class QSerialPort;
class QThread;

// The communication events Open takes (its event mask), as the serial driver names them.
constexpr DWORD EV_RXCHAR = 0x0001;
constexpr DWORD EV_CTS = 0x0008;
constexpr DWORD EV_DSR = 0x0010;

class CSerialPort
{
public:
    static constexpr int DEFAULT_BAUD = 57600;
    static constexpr int DEFAULT_WRITE_BUFFER = 512;
    // Nominal waits (ms).
    static constexpr double UPGRADE_REPLY_WAIT_MS = 5000;
    static constexpr double BATCH_REPLY_WAIT_MS = 2000;
    static constexpr double REPLY_WAIT_MS = 500;
    static constexpr double APPLY_WAIT_MS = 4000; // after a step-54 frame
    static constexpr double WRITE_PAUSE_MS = 10;
    static constexpr double RECEIVE_PAUSE_MS = 5;
    static constexpr double POLL_SLICE_MS = 10;
    static constexpr double WRITE_LIMIT_MS = 1000;
    static constexpr int MAX_SILENT_WRITES = 3;
    static constexpr int MAX_WRITES = 4;
    static constexpr int EMPTY_POLLS = 50;

    // Tells the user which call failed and why ("Application Error"); by default a log line.
    using ErrorReporter = std::function<void(const std::string& strText)>;

    explicit CSerialPort(CKTVCommand& command);
    // Closes the port (its thread ends).
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    void SetErrorReporter(ErrorReporter reporter);

    // Opens the port at the path with the settings given, on a new comm thread that owns
    // it (a thread of an earlier open is ended first). False when the path cannot be opened;
    // a setting the port refuses (a path that is no terminal, an unsupported speed) is
    // reported through the error reporter, and the open fails as well.
    bool Open(IMessageTarget* pOwner, const std::string& strPort, int nBaud = DEFAULT_BAUD,
              char cParity = 'N', int nDataBits = 8, int nStopBits = 1,
              DWORD dwEvents = EV_RXCHAR | EV_CTS, int nWriteBufferSize = DEFAULT_WRITE_BUFFER);
    // Ends the comm thread (at once, whatever it waits for) and closes the port. Returns 1.
    int Close();
    // Lets the comm thread begin its passes. False without an open port.
    bool StartThread();

    bool IsOpen() const { return m_bOpen.load(); }
    // The comm thread runs its passes (between StartThread and Close or a lost link).
    bool IsThreadAlive() const { return m_bThreadAlive.load(); }

    // The worker's side: the frame in flight (its bytes, step code and batch-end flags) is
    // handed over, then the write and the resume events are set.
    void SendFrame(const CSendData& frame);
    // Set when the reply to the frame in flight has been assembled.
    CEvent& ReplyEvent() { return m_hReplyEvent; }
    // Writes of the frame in flight so far.
    int Tries() const { return m_nTries.load(); }

private:
    enum class Wake { Kill, Write, Data, Timeout };

    void CommThread(QSerialPort& port);
    bool OpenOnThread(QSerialPort& port);
    Wake WaitForEvent(QSerialPort& port, double dLimitMs);
    void WriteMessage(QSerialPort& port);
    void ReceiveBytes(QSerialPort& port);
    void OnLinkLost();
    void ReportError(const std::string& strCall, const std::string& strWhy);
    bool Pause(double dNominalMs) const;
    bool HasFrame();

    CKTVCommand& m_command;
    ErrorReporter m_reporter;

    // From Open.
    IMessageTarget* m_pOwner = nullptr;
    std::string m_strPort;
    int m_nBaud = DEFAULT_BAUD;
    char m_cParity = 'N';
    int m_nDataBits = 8;
    int m_nStopBits = 1;
    DWORD m_dwEvents = 0;
    std::vector<BYTE> m_writeBuffer;

    // The comm thread and what it tells Open.
    std::unique_ptr<QThread> m_pThread;
    std::atomic<bool> m_bOpen{false};
    std::atomic<bool> m_bThreadAlive{false};
    std::atomic<bool> m_bKill{false};
    CEvent m_hOpened;           // the thread has tried to open the port
    std::string m_strOpenError; // why a setting was refused (empty: none)
    std::string m_strOpenCall;

    // Manual-reset events: kill (Close), write, resume, start (StartThread), reply.
    CEvent m_hKillEvent;
    CEvent m_hWriteEvent;
    CEvent m_hResumeEvent;
    CEvent m_hStartEvent;
    CEvent m_hReplyEvent;

    // The frame in flight.
    std::mutex m_frameMutex;
    std::vector<BYTE> m_frame;
    int m_nCommand = 0;
    bool m_bBatchEnd = false;
    bool m_bHasFrame = false;
    std::atomic<int> m_nTries{0};
    bool m_bReplyPending = false; // comm thread only
};
