// The machine's own answers for the network link: the adapters from getifaddrs, and the
// system's ping (iputils) run once as a child process.
//
// Loopback always counts as a local adapter whose subnet is 127.0.0.0/8, so that a device
// (or the simulator) at a 127.x.x.x address is found on the local network.
//
// The kernel answers pings on every 127.0.0.0/8 address whether anything listens there or
// not, so a device address in 127.0.0.0/8 counts as answering when a TCP connection to
// g_nDevicePort is accepted within the ping's second; the connection is closed at once
// and no byte is sent. Other addresses get the system's ping.
//
// Address changes come from the kernel's routing socket (IPv4 address notifications), read
// by a thread of their own that sleeps until one arrives; it starts with the first call of
// AdapterChanges.
#pragma once

#include "comm/INetProbe.h"
#include "platform/CEvent.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>

class CSystemNetProbe : public INetProbe
{
public:
    CSystemNetProbe() = default;
    ~CSystemNetProbe() override;
    CSystemNetProbe(const CSystemNetProbe&) = delete;
    CSystemNetProbe& operator=(const CSystemNetProbe&) = delete;

    // Nominal limit of one ping run; a ping still running then counts as no answer.
    static constexpr double PING_LIMIT_MS = 3000;
    // Nominal limit of the loopback probe's connect.
    static constexpr double LOOPBACK_CONNECT_MS = 1000;

    std::vector<NetAdapter> LocalAdapters() override;
    bool Ping(const std::string& strAddress, const CEvent* pQuit) override;
    CEvent* AdapterChanges() override;

    // The command line of one ping; the address is an argument of its own (no shell).
    static std::vector<std::string> PingCommand(const std::string& strAddress);
    // A ping's output holds an answer: "ttl=" in any letter case, whatever the language.
    static bool IsPingAnswer(std::string_view strOutput);
    // The loopback probe: a TCP connection to the port accepted within the limit.
    static bool ProbeLoopbackPort(std::uint32_t nAddress, int nPort, const CEvent* pQuit);

private:
    bool StartAdapterWatch();
    void WatchAdapters();

    std::mutex m_watchMutex; // starting and stopping the watch
    bool m_bWatchTried = false;
    std::atomic<bool> m_bWatching{false};
    int m_nNetlink = -1;
    int m_wakePipe[2] = {-1, -1}; // ends the watch
    std::thread m_watchThread;
    CEvent m_adapterChanges{false};
};
