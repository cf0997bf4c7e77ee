// The socket listener: a TCP client that would hand the device's replies to the command
// engine as they arrive. The main view owns one and closes it with the network link; nothing
// in the program connects it (the live network link is CNet_Socket). Kept working and tested
// so that it can be switched on: connected, each readable moment (PollReceive) runs
// OnReceive, which takes at most NET_RECV_BUFFER_SIZE bytes into its own buffer, waits
// 10 ms for the rest of the reply to arrive, feeds the engine's network parser and sets
// g_bNetReplyFlag when that completed a reply.
//
// Addresses are checked as CNet_Socket checks them (dotted IPv4, the loopback guard).
// OnMessagePending cancels nothing: there is no blocking call to time here. SendBuffer
// returns at once (the upgrade's write steps call it; the data goes through CNet_Socket).
#pragma once

#include "comm/LinkGlobals.h"
#include "platform/WinTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

class CKTVCommand;

class CClientSocket
{
public:
    static constexpr double RECEIVE_SETTLE_MS = 10;

    explicit CClientSocket(CKTVCommand* pCommand = nullptr);
    ~CClientSocket();
    CClientSocket(const CClientSocket&) = delete;
    CClientSocket& operator=(const CClientSocket&) = delete;

    void SetCommand(CKTVCommand* pCommand) { m_pCommand = pCommand; }

    // A TCP connection to the dotted IPv4 address and port; false when refused or not allowed.
    bool Connect(const std::string& strAddress, int nPort);
    // Harmless when never connected.
    void Close();
    bool IsOpen() const { return m_hSocket.load() >= 0; }

    // Waits up to the time (nominal ms) for data and then runs OnReceive; false when none
    // came.
    bool PollReceive(double dNominalMs);
    // The asynchronous receive notification.
    void OnReceive(int nErrorCode);
    // The blocking-call hook of the classic socket class: nothing to cancel.
    BOOL OnMessagePending();
    void SendBuffer(const char* pData, int nLength);

    // Bytes of the last receive (0: none, or the connection ended).
    int LastReceived() const { return m_nLastReceived; }

private:
    CKTVCommand* m_pCommand = nullptr;
    std::atomic<int> m_hSocket{-1};
    UINT m_nTimerId = 0;
    BOOL m_bTiming = FALSE;
    std::int64_t m_timeStart = 0;
    std::int64_t m_spanElapsed = 0;
    int m_nLastReceived = 0;
    std::array<BYTE, NET_RECV_BUFFER_SIZE> m_recvBuffer{};
};
