/*
 * Answers the network link's questions from the machine itself: local IPv4 adapters from
 * getifaddrs, reachability by a one-shot ping child process or, for 127.x.x.x, a non-blocking TCP
 * connect, and adapter changes signalled through an event. The watch starts lazily. The first
 * AdapterChanges call opens a netlink socket and a wake pipe under m_watchMutex, then starts a
 * thread that sets m_adapterChanges after each burst of notifications. The destructor writes to
 * the pipe so the thread's poll returns, joins the thread, and only then closes the descriptors it
 * polls.
 */
#include "comm/CSystemNetProbe.h"

#include "model/image/ProgramTexts.h"
#include "platform/CChildProcess.h"
#include "platform/CLoopbackGuard.h"
#include "platform/CTiming.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Formats an IPv4 socket address as dotted text. The caller must pass an AF_INET address (a
// netmask from getifaddrs counts), and a failed conversion yields an empty string.
std::string AddressText(const sockaddr* pAddress)
{
    char szText[INET_ADDRSTRLEN] = {};
    const auto* pIn = reinterpret_cast<const sockaddr_in*>(pAddress);
    return ::inet_ntop(AF_INET, &pIn->sin_addr, szText, sizeof szText) != nullptr ? szText : "";
}

} // namespace

CSystemNetProbe::~CSystemNetProbe()
{
    // Uses the same mutex as AdapterChanges, so starting and stopping the watch do not overlap.
    std::scoped_lock lock(m_watchMutex);
    // The pipe exists only once the watch has started; one byte makes the thread's poll report the
    // wake end, and the thread returns.
    if (m_wakePipe[1] >= 0) {
        const char byWake = 1;
        [[maybe_unused]] const auto n = ::write(m_wakePipe[1], &byWake, 1);
    }
    // Joined before the closes below, so the thread never polls or reads a closed descriptor.
    if (m_watchThread.joinable())
        m_watchThread.join();
    // Each descriptor is closed at most once and reset to -1. With no watch started, all three are
    // still -1 and nothing is closed.
    for (int* pFd : {&m_nNetlink, &m_wakePipe[0], &m_wakePipe[1]}) {
        if (*pFd >= 0)
            ::close(*pFd);
        *pFd = -1;
    }
}

CEvent* CSystemNetProbe::AdapterChanges()
{
    {
        std::scoped_lock lock(m_watchMutex);
        // m_bWatchTried makes the start a single attempt: after a failure, every later call
        // returns null at once without retrying.
        if (!m_bWatchTried) {
            m_bWatchTried = true;
            m_bWatching = StartAdapterWatch();
        }
    }
    // Null tells the caller there is no watch and it must look again by time. m_bWatching also
    // turns false later if the thread's socket fails.
    return m_bWatching ? &m_adapterChanges : nullptr;
}

bool CSystemNetProbe::StartAdapterWatch()
{
    // A NETLINK_ROUTE socket bound to the IPv4 address group gets a message whenever an IPv4
    // address is added to or removed from any adapter.
    const int nNetlink = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (nNetlink < 0)
        return false;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_IPV4_IFADDR;
    // If bind or pipe2 fails, the socket is closed and nothing is kept.
    if (::bind(nNetlink, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        ::close(nNetlink);
        return false;
    }
    m_nNetlink = nNetlink;
    // The thread starts only after both descriptors are stored, since its first line reads them.
    m_watchThread = std::thread([this] { WatchAdapters(); });
    ::pthread_setname_np(m_watchThread.native_handle(), "net-adapters");
    return true;
}

void CSystemNetProbe::WatchAdapters()
{
    // Entry 0 waits for kernel notifications, entry 1 for the destructor's wake byte.
    pollfd fds[2] = {{m_nNetlink, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
    char buffer[8192];
    for (;;) {
        // No timeout: the thread sleeps until a notification or the wake byte arrives. An
        // interrupting signal polls again; any other poll error ends the watch.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // The wake end is checked first, so stopping wins over pending notifications.
        if (fds[1].revents != 0)
            return;
        // Readiness without POLLIN on the socket means an error or hang-up there, which ends the
        // watch.
        if ((fds[0].revents & POLLIN) == 0)
            break;
        // What the notifications say does not matter: the adapters are read again. A
        // receive queue that overflowed (ENOBUFS) lost some, which is a change as well.
        // At most a bounded batch per wake; what is left wakes the poll again.
        for (int nReads = 0; nReads < 256; ++nReads) {
            // Non-blocking reads drain the queue. A read of 0, or any error but ENOBUFS, stops the
            // batch; this includes EAGAIN once the queue is empty.
            const ssize_t nRead = ::recv(m_nNetlink, buffer, sizeof buffer, MSG_DONTWAIT);
            if (nRead <= 0 && !(nRead < 0 && errno == ENOBUFS))
                break;
        }
        // One Set per wake, however many messages were drained.
        m_adapterChanges.Set();
    }
    // The socket failed: from now on the callers look again by time.
    m_bWatching = false;
    // A final Set wakes any waiter, so it finds m_bWatching false and falls back to looking by
    // time.
    m_adapterChanges.Set();
}

std::vector<NetAdapter> CSystemNetProbe::LocalAdapters()
{
    // Adapters come in getifaddrs order, each non-loopback adapter once with its first IPv4
    // address. The loopback entry is always last, even when getifaddrs fails.
    std::vector<NetAdapter> adapters;
    std::vector<std::string> names;
    ifaddrs* pList = nullptr;
    if (::getifaddrs(&pList) == 0) {
        for (const ifaddrs* p = pList; p != nullptr; p = p->ifa_next) {
            // Entries without an address or netmask, and non-IPv4 ones, are skipped; AddressText
            // relies on this filter.
            if (p->ifa_addr == nullptr || p->ifa_netmask == nullptr ||
                p->ifa_addr->sa_family != AF_INET)
                continue;
            if ((p->ifa_flags & IFF_LOOPBACK) != 0)
                continue; // stands below as 127.0.0.1/8
            // The first IPv4 address of each adapter.
            const std::string strName = p->ifa_name != nullptr ? p->ifa_name : "";
            if (std::find(names.begin(), names.end(), strName) != names.end())
                continue;
            names.push_back(strName);
            adapters.push_back({AddressText(p->ifa_addr), AddressText(p->ifa_netmask)});
        }
        ::freeifaddrs(pList);
    }
    adapters.push_back({"127.0.0.1", "255.0.0.0"});
    return adapters;
}

bool CSystemNetProbe::IsPingAnswer(std::string_view strOutput)
{
    // The pattern is lower case and only the output's characters are lowered, so "TTL=" and "Ttl="
    // match too.
    static constexpr std::string_view kMark = "ttl=";
    auto it = std::search(
        strOutput.begin(), strOutput.end(), kMark.begin(), kMark.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it != strOutput.end();
}

std::vector<std::string> CSystemNetProbe::PingCommand(const std::string& strAddress)
{
    // -n skips name lookups, -c 1 sends a single echo request, and -W 1 waits one second for its
    // reply.
    return {"ping", "-n", "-c", "1", "-W", "1", strAddress};
}

bool CSystemNetProbe::Ping(const std::string& strAddress, const CEvent* pQuit)
{
    std::uint32_t nAddress = 0;
    // Only addresses that parse as IPv4 and that CLoopbackGuard allows are probed. Anything else
    // counts as no answer without running anything.
    if (!CLoopbackGuard::ParseIPv4(strAddress, nAddress) || !CLoopbackGuard::IsAllowed(nAddress))
        return false;
    if ((nAddress >> 24) == 127)
        return ProbeLoopbackPort(nAddress, GetDeviceAddress().nPort, pQuit);
    const CChildProcess::Result result =
        CChildProcess::Run(PingCommand(strAddress), PING_LIMIT_MS, pQuit);
    // A ping that timed out, was ended by pQuit or did not run fails here. An exited ping still
    // needs a reply mark in its output, since the exit status is not checked.
    return result.eOutcome == CChildProcess::Outcome::Exited && IsPingAnswer(result.strOutput);
}

bool CSystemNetProbe::ProbeLoopbackPort(std::uint32_t nAddress, int nPort, const CEvent* pQuit)
{
    // An out-of-range port, a non-loopback address or an already set quit event gives false before
    // any socket is made.
    if (nPort < 1 || nPort > 65535 || (nAddress >> 24) != 127 ||
        (pQuit != nullptr && pQuit->IsSet()))
        return false;
    const int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (nSocket < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(nPort));
    address.sin_addr.s_addr = htonl(nAddress);
    bool bAccepted = false;
    // An immediate success is possible on loopback. Otherwise EINPROGRESS means the connect goes
    // on in the background, and any other error, such as ECONNREFUSED with nothing listening, is a
    // refusal.
    if (::connect(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        bAccepted = true;
    } else if (errno == EINPROGRESS) {
        // Waits in short slices, so that the reachability thread's stop ends it early.
        const auto deadline =
            std::chrono::steady_clock::now() + CTiming::Scaled(LOOPBACK_CONNECT_MS);
        while (std::chrono::steady_clock::now() < deadline) {
            if (pQuit != nullptr && pQuit->IsSet())
                break;
            pollfd fd{nSocket, POLLOUT, 0};
            // Each poll waits up to 20 ms, so a quit is noticed about that soon. Writability ends
            // the wait either way, and SO_ERROR tells a completed connect from a failed one.
            if (::poll(&fd, 1, 20) > 0) {
                int nError = 0;
                socklen_t nLength = sizeof nError;
                ::getsockopt(nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLength);
                bAccepted = nError == 0;
                break;
            }
        }
    }
    ::close(nSocket);
    // The socket is closed without sending anything; a connect not finished by the deadline counts
    // as no answer.
    return bAccepted;
}
