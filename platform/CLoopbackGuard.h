// Safety net for tests and the demo: while VXM350_LOOPBACK_ONLY=1 is in the
// environment (or the guard is switched on in code), every network operation of the
// program refuses any address outside 127.0.0.0/8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CLoopbackGuard
{
public:
    static bool IsEnabled();
    // Overrides the environment; tests switch the guard on for themselves.
    static void SetEnabled(bool bEnabled);

    // True when traffic to this dotted IPv4 address is allowed. On refusal, *pstrError
    // (when given) says why.
    static bool IsAllowed(std::string_view strAddress, std::string* pstrError = nullptr);
    // The same for an address in host byte order.
    static bool IsAllowed(std::uint32_t nHostOrderAddress, std::string* pstrError = nullptr);

    // Parses a strict dotted IPv4 address (four decimal parts 0..255, no leading zeros), as
    // inet_pton does. Host byte order.
    static bool ParseIPv4(std::string_view strAddress, std::uint32_t& nHostOrderAddress);
};
