/*
 * Decides whether an IPv4 address may be reached. An override set in code wins; otherwise the
 * environment flag must be exactly "1". While the guard is on, only addresses whose top octet is
 * 127 pass, and text that does not parse as a dotted address is refused.
 */
#include "platform/CLoopbackGuard.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
// -1: follow the environment; 0 or 1: set in code.
std::atomic<int> g_nOverride{-1};
} // namespace

bool CLoopbackGuard::IsEnabled()
{
    const int nOverride = g_nOverride.load();
    // Any value other than -1 comes from SetEnabled, which stores only 0 or 1.
    if (nOverride >= 0)
        return nOverride != 0;
    const char* pszFlag = std::getenv("VXM350_LOOPBACK_ONLY");
    // Only the exact text "1" turns the guard on; "true", "yes" or " 1" leave it off.
    return pszFlag != nullptr && std::strcmp(pszFlag, "1") == 0;
}

void CLoopbackGuard::SetEnabled(bool bEnabled)
{
    g_nOverride.store(bEnabled ? 1 : 0);
}

bool CLoopbackGuard::ParseIPv4(std::string_view strAddress, std::uint32_t& nHostOrderAddress)
{
    // inet_pton reads a C string: the longest dotted address is 15 characters, and an
    // embedded NUL must not cut a longer text short.
    if (strAddress.size() > 15 || strAddress.find('\0') != std::string_view::npos)
        return false;
    const std::string strText(strAddress);
    in_addr address{};
    if (inet_pton(AF_INET, strText.c_str(), &address) != 1)
        return false;
    nHostOrderAddress = ntohl(address.s_addr);
    return true;
}

bool CLoopbackGuard::IsAllowed(std::uint32_t nHostOrderAddress, std::string* pstrError)
{
    if (!IsEnabled() || (nHostOrderAddress >> 24) == 127)
        return true;
    if (pstrError != nullptr) {
        *pstrError = "network access refused: only 127.0.0.0/8 is allowed while "
                     "VXM350_LOOPBACK_ONLY=1 (address " +
                     std::to_string(nHostOrderAddress >> 24) + "." +
                     std::to_string((nHostOrderAddress >> 16) & 0xFF) + "." +
                     std::to_string((nHostOrderAddress >> 8) & 0xFF) + "." +
                     std::to_string(nHostOrderAddress & 0xFF) + ")";
    }
    return false;
}

bool CLoopbackGuard::IsAllowed(std::string_view strAddress, std::string* pstrError)
{
    std::uint32_t nAddress = 0;
    if (!ParseIPv4(strAddress, nAddress)) {
        // With the guard off, text that is not a dotted address, such as a host name, passes
        // unchecked.
        if (!IsEnabled())
            return true;
        if (pstrError != nullptr)
            *pstrError = "network access refused: \"" + std::string(strAddress) +
                         "\" is not a dotted IPv4 address and VXM350_LOOPBACK_ONLY=1";
        return false;
    }
    return IsAllowed(nAddress, pstrError);
}
