// What the network link asks of the machine: the IPv4 addresses of the local adapters and
// a one-shot ping. CSystemNetProbe asks the system; tests script both answers.
#pragma once

#include "platform/CEvent.h"

#include <string>
#include <vector>

// The first IPv4 address of one adapter and its subnet mask, as dotted text.
struct NetAdapter
{
    std::string strIp;
    std::string strMask;

    bool operator==(const NetAdapter&) const = default;
};

class INetProbe
{
public:
    virtual ~INetProbe() = default;

    // The local adapters in the system's order.
    virtual std::vector<NetAdapter> LocalAdapters() = 0;

    // Pings the address once (a validated dotted IPv4 address the loopback guard allows);
    // true when it answered. Returns early with false once pQuit is set.
    virtual bool Ping(const std::string& strAddress, const CEvent* pQuit) = 0;

    // An auto-reset event set whenever an IPv4 address of a local adapter may have come or
    // gone since; nullptr when this probe cannot tell (callers then look again by time).
    virtual CEvent* AdapterChanges() { return nullptr; }
};
