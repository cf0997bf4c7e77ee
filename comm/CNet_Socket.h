// The network link to the processor's Wi-Fi module: a blocking TCP client to
// g_strDeviceIp:g_nDevicePort that the worker's network steps use, the check that the
// device address lies on the subnet of a local adapter, the one-shot ping, and the
// reachability thread that repeats both every half second and posts WM_DEVICE_REACHABLE to
// the view when the device starts answering. The main view owns one (m_NetSocket).
//
// Every connect and every ping first checks that the device address is a dotted IPv4
// address and that the loopback guard allows it. Waits take nominal milliseconds (CTiming)
// and end early when the caller's quit event is set.
#pragma once

#include "comm/CPing_Net_Thread.h"
#include "comm/INetProbe.h"
#include "comm/LinkGlobals.h"
#include "platform/CEvent.h"
#include "platform/IMessageTarget.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

class CNet_Socket
{
public:
    // Results of Receive besides a byte count, numbered as the socket errors that the
    // network read step tells apart.
    enum NetResult : int {
        NET_INTERRUPTED = 10004, // the caller's quit event was set
        NET_WOULDBLOCK = 10035,
        NET_CONNABORTED = 10053, // aborted, broken pipe, no socket, any other failure
        NET_CONNRESET = 10054,
        NET_TIMEDOUT = 10060,     // nothing within the receive time-out
        NET_DISCONNECTED = 10101, // the device closed the connection
    };

    // Starts the reachability thread, idle.
    CNet_Socket(IMessageTarget& view, INetProbe& probe);
    ~CNet_Socket();
    CNet_Socket(const CNet_Socket&) = delete;
    CNet_Socket& operator=(const CNet_Socket&) = delete;

    // Connects when the device is known to answer and answers a fresh ping now: a new TCP
    // connection, send and receive time-outs m_nSendTimeout and m_nRecvTimeout, the
    // connect itself waiting at most the send time-out.
    bool Connect(const CEvent* pQuit = nullptr);
    int Close();
    bool IsOpen() const { return m_hSocket.load() >= 0; }
    // Sends the whole buffer; false when the connection failed or the send timed out.
    bool Send(const char* pData, int nLength, int nFlags = 0);
    // One receive of at most NET_RECV_BUFFER_SIZE (ReceiveShort: NET_RECV_SHORT_SIZE) bytes
    // into m_NetRecvBuffer, waiting at most m_nRecvTimeout. Returns the byte count (> 0),
    // also stored in *pnCount, or a NetResult with *pnCount = 0: never a negative count.
    [[nodiscard]] int Receive(int* pnCount, const CEvent* pQuit = nullptr);
    [[nodiscard]] int ReceiveShort(int* pnCount, const CEvent* pQuit = nullptr);
    // Reads and drops what has arrived and not been read yet, without waiting.
    void DiscardReceived();
    bool SetRecvTimeout(int nMs);

    // The device address lies on the subnet of a local adapter.
    bool IsDeviceOnLan();
    bool FindDeviceAdapter();
    // Compares the address octets where the mask octet is 255; at least one must be. False
    // when any text is not a dotted IPv4 address.
    static bool IsSameSubnet(const std::string& strLocalIp, const std::string& strLocalMask,
                             const std::string& strDeviceIp);

    // Pings the device address once (only a dotted IPv4 address the loopback guard allows).
    bool PingDevice(const CEvent* pQuit = nullptr);

    // One reachability tick (see the .cpp); pbRunning is the thread's timer flag, pStop
    // interrupts its waits.
    bool CheckLink(const std::atomic<BYTE>* pbRunning, const CEvent* pStop = nullptr);
    // Arms the reachability thread's timer, 500 ms; a tick waiting for an adapter change
    // looks again at once.
    void StartPing();
    // Disarms it (waiting for a running tick); without bKeepThread the thread also ends.
    void StopPing(bool bKeepThread);

    // The device answered a ping and its address is still on a local adapter's subnet.
    std::atomic<int> m_bReachable{0};
    int m_nSendTimeout = 1000;
    std::atomic<int> m_nRecvTimeout{1000};
    // What the last receive brought; the worker hands it to the command engine's network
    // parser. Worker thread only.
    std::array<char, NET_RECV_BUFFER_SIZE> m_NetRecvBuffer{};

    CPing_Net_Thread& PingThread() { return *m_pPingThread; }

private:
    [[nodiscard]] int ReceiveInto(int nMax, int* pnCount, const CEvent* pQuit);
    bool WaitReady(int nSocket, short nEvents, double dLimitMs, const CEvent* pQuit,
                   bool* pbInterrupted);
    void WaitForAdapterChange(CEvent* pChanges, const CEvent* pStop);

    IMessageTarget& m_view;
    INetProbe& m_probe;
    std::atomic<int> m_hSocket{-1};
    CEvent m_recheck{false}; // StartPing: a waiting tick looks again
    std::unique_ptr<CPing_Net_Thread> m_pPingThread;
};
