#include "comm/CNet_Socket.h"

#include "comm/LinkGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/CLoopbackGuard.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Nominal slice of the socket waits, so that a quit event is seen promptly.
constexpr double SLICE_MS = 50;
// Waits of the reachability tick.
constexpr double TICK_PAUSE_MS = 1000;
constexpr double AFTER_UPGRADE_MS = 5000;
constexpr UINT PING_PERIOD_MS = 500;

timeval RealTimeval(double dNominalMs)
{
    const auto real =
        std::chrono::duration_cast<std::chrono::microseconds>(CTiming::Scaled(dNominalMs));
    const long long nUs = std::max<long long>(real.count(), 1000);
    return timeval{static_cast<time_t>(nUs / 1000000), static_cast<suseconds_t>(nUs % 1000000)};
}

int RealPollMs(double dNominalMs)
{
    const auto real = std::chrono::ceil<std::chrono::milliseconds>(CTiming::Scaled(dNominalMs));
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(real.count(), 1, 1000));
}

} // namespace

CNet_Socket::CNet_Socket(IMessageTarget& view, INetProbe& probe)
    : m_view(view), m_probe(probe),
      m_pPingThread(std::make_unique<CPing_Net_Thread>(
          [this](const std::atomic<BYTE>* pbRunning, const CEvent* pStop) {
              CheckLink(pbRunning, pStop);
          }))
{
}

CNet_Socket::~CNet_Socket()
{
    StopPing(false);
    Close();
}

bool CNet_Socket::WaitReady(int nSocket, short nEvents, double dLimitMs, const CEvent* pQuit,
                            bool* pbInterrupted)
{
    const std::int64_t nStart = CTiming::PerfCounter();
    *pbInterrupted = false;
    while (true) {
        if (pQuit != nullptr && pQuit->IsSet()) {
            *pbInterrupted = true;
            return false;
        }
        const double dLeft = dLimitMs - CTiming::ElapsedNominalMs(nStart);
        if (dLeft <= 0)
            return false;
        pollfd fd = {nSocket, nEvents, 0};
        const int nReady = ::poll(&fd, 1, RealPollMs(std::min(SLICE_MS, dLeft)));
        if (nReady > 0)
            return true;
        if (nReady < 0 && errno != EINTR)
            return true; // let the following call report the error
    }
}

bool CNet_Socket::Connect(const CEvent* pQuit)
{
    if (m_bReachable == 0 || !PingDevice(pQuit))
        return false;
    const DeviceAddress device = GetDeviceAddress();
    const std::string& strAddress = device.strIp;
    std::uint32_t nAddress = 0;
    if (!CLoopbackGuard::ParseIPv4(strAddress, nAddress) || !CLoopbackGuard::IsAllowed(nAddress))
        return false;
    Close();

    const int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (nSocket < 0)
        return false;
    const timeval sendTimeout = RealTimeval(m_nSendTimeout);
    const timeval recvTimeout = RealTimeval(m_nRecvTimeout);
    ::setsockopt(nSocket, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    if (::setsockopt(nSocket, SOL_SOCKET, SO_RCVTIMEO, &recvTimeout, sizeof recvTimeout) != 0) {
        ::close(nSocket);
        return false;
    }

    // Connect without blocking, so that the send time-out and the quit event limit it.
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(device.nPort));
    peer.sin_addr.s_addr = htonl(nAddress);
    const int nFlags = ::fcntl(nSocket, F_GETFL, 0);
    ::fcntl(nSocket, F_SETFL, nFlags | O_NONBLOCK);
    bool bConnected =
        ::connect(nSocket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
    if (!bConnected && errno == EINPROGRESS) {
        bool bInterrupted = false;
        if (WaitReady(nSocket, POLLOUT, m_nSendTimeout, pQuit, &bInterrupted)) {
            int nError = 0;
            socklen_t nLength = sizeof nError;
            bConnected =
                ::getsockopt(nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLength) == 0 && nError == 0;
        }
    }
    if (!bConnected) {
        ::close(nSocket);
        return false;
    }
    ::fcntl(nSocket, F_SETFL, nFlags);
    m_hSocket = nSocket;
    return true;
}

int CNet_Socket::Close()
{
    const int nSocket = m_hSocket.exchange(-1);
    if (nSocket >= 0)
        ::close(nSocket);
    return 1;
}

bool CNet_Socket::Send(const char* pData, int nLength, int nFlags)
{
    const int nSocket = m_hSocket.load();
    if (nSocket < 0 || pData == nullptr || nLength < 0)
        return false;
    int nSent = 0;
    while (nSent < nLength) {
        const ssize_t n = ::send(nSocket, pData + nSent, static_cast<std::size_t>(nLength - nSent),
                                 nFlags | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        nSent += static_cast<int>(n);
    }
    return true;
}

int CNet_Socket::ReceiveInto(int nMax, int* pnCount, const CEvent* pQuit)
{
    *pnCount = 0;
    const int nSocket = m_hSocket.load();
    if (nSocket < 0)
        return NET_CONNABORTED;
    bool bInterrupted = false;
    if (!WaitReady(nSocket, POLLIN, m_nRecvTimeout, pQuit, &bInterrupted))
        return bInterrupted ? NET_INTERRUPTED : NET_TIMEDOUT;
    ssize_t n = 0;
    do {
        n = ::recv(nSocket, m_NetRecvBuffer.data(), static_cast<std::size_t>(nMax), MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        *pnCount = static_cast<int>(std::min<ssize_t>(n, nMax));
        return *pnCount;
    }
    if (n == 0)
        return NET_DISCONNECTED;
    switch (errno) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
        return NET_TIMEDOUT;
    case ECONNRESET:
        return NET_CONNRESET;
    default:
        return NET_CONNABORTED;
    }
}

void CNet_Socket::DiscardReceived()
{
    const int nSocket = m_hSocket.load();
    if (nSocket < 0)
        return;
    // Bounded: a peer that keeps sending is left to the next receive.
    std::array<char, NET_RECV_BUFFER_SIZE> scrap{};
    for (int i = 0; i < 64; ++i) {
        const ssize_t n = ::recv(nSocket, scrap.data(), scrap.size(), MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
    }
}

int CNet_Socket::Receive(int* pnCount, const CEvent* pQuit)
{
    return ReceiveInto(NET_RECV_BUFFER_SIZE, pnCount, pQuit);
}

int CNet_Socket::ReceiveShort(int* pnCount, const CEvent* pQuit)
{
    return ReceiveInto(NET_RECV_SHORT_SIZE, pnCount, pQuit);
}

bool CNet_Socket::SetRecvTimeout(int nMs)
{
    const int nSocket = m_hSocket.load();
    if (nSocket < 0)
        return false;
    const timeval timeout = RealTimeval(nMs);
    if (::setsockopt(nSocket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0) {
        Close();
        return false;
    }
    m_nRecvTimeout = nMs;
    return true;
}

bool CNet_Socket::IsDeviceOnLan()
{
    return FindDeviceAdapter();
}

bool CNet_Socket::FindDeviceAdapter()
{
    const std::string strDevice = GetDeviceAddress().strIp;
    for (const NetAdapter& adapter : m_probe.LocalAdapters())
        if (IsSameSubnet(adapter.strIp, adapter.strMask, strDevice))
            return true;
    return false;
}

bool CNet_Socket::IsSameSubnet(const std::string& strLocalIp, const std::string& strLocalMask,
                               const std::string& strDeviceIp)
{
    std::uint32_t nLocal = 0;
    std::uint32_t nMask = 0;
    std::uint32_t nDevice = 0;
    if (!CLoopbackGuard::ParseIPv4(strLocalIp, nLocal) ||
        !CLoopbackGuard::ParseIPv4(strLocalMask, nMask) ||
        !CLoopbackGuard::ParseIPv4(strDeviceIp, nDevice))
        return false;
    int nFull = 0;
    int nEqual = 0;
    for (int nShift = 24; nShift >= 0; nShift -= 8) {
        if (((nMask >> nShift) & 0xFF) != 0xFF)
            continue;
        ++nFull;
        if (((nLocal >> nShift) & 0xFF) == ((nDevice >> nShift) & 0xFF))
            ++nEqual;
    }
    return nFull > 0 && nEqual == nFull;
}

bool CNet_Socket::PingDevice(const CEvent* pQuit)
{
    const std::string strAddress = GetDeviceAddress().strIp;
    std::uint32_t nAddress = 0;
    if (strAddress.empty() || !CLoopbackGuard::ParseIPv4(strAddress, nAddress) ||
        !CLoopbackGuard::IsAllowed(nAddress))
        return false;
    return m_probe.Ping(strAddress, pQuit);
}

// One tick: while the device is on a local subnet and not yet known to answer, ping it;
// when it starts answering, tell the view (after an upgrade only once the device has had
// 5 s to settle). Each tick then pauses 1 s. While it answers only the subnet is checked;
// leaving the subnet makes it unknown again. Off every local subnet there is nothing to
// ping, and each tick would find the same until an adapter's address changes: the tick
// waits for that (or for probing to start again) instead. A stopped timer ends the tick
// early.
bool CNet_Socket::CheckLink(const std::atomic<BYTE>* pbRunning, const CEvent* pStop)
{
    auto pause = [&](double dMs) { return CTiming::Sleep(dMs, pStop); };
    // Changes from here on count: the adapters are read below.
    CEvent* pChanges = m_probe.AdapterChanges();
    if (pChanges != nullptr)
        pChanges->Reset();
    m_recheck.Reset();
    if (IsDeviceOnLan() && *pbRunning != 0) {
        int bPingResult = m_bReachable;
        if (bPingResult == 0) {
            bPingResult = PingDevice(pStop) ? 1 : 0;
            if (bPingResult != 0) {
                if (g_bUpgradeFinished != 0 && !pause(AFTER_UPGRADE_MS))
                    return false;
                g_bUpgradeFinished = 0;
                if (*pbRunning == 0)
                    return false;
                // Reachable before the view hears of it: its connect requires the flag.
                m_bReachable = 1;
                m_view.PostMessage(WM_DEVICE_REACHABLE, 0, 0);
            }
        }
        if (*pbRunning == 0)
            return false;
        m_bReachable = bPingResult;
        m_pPingThread->HoldTick(TICK_PAUSE_MS, pStop);
        return m_bReachable != 0;
    }
    if (*pbRunning != 0) {
        m_bReachable = 0;
        if (pause(TICK_PAUSE_MS))
            WaitForAdapterChange(pChanges, pStop);
    }
    return false;
}

void CNet_Socket::WaitForAdapterChange(CEvent* pChanges, const CEvent* pStop)
{
    // Without a way to end the wait (a caller of its own) or to hear of changes, the tick
    // ends after its pause as before.
    if (pChanges == nullptr || pStop == nullptr)
        return;
    CEvent::WaitAny({pStop, pChanges, &m_recheck}, -1);
}

void CNet_Socket::StartPing()
{
    m_recheck.Set();
    m_pPingThread->StartTimer(PING_PERIOD_MS);
}

void CNet_Socket::StopPing(bool bKeepThread)
{
    m_pPingThread->StopTimer();
    if (!bKeepThread)
        m_pPingThread->Quit();
}
