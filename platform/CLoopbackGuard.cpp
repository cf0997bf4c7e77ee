#include "platform/CLoopbackGuard.h"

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
    if (nOverride >= 0)
        return nOverride != 0;
    const char* pszFlag = std::getenv("VXM350_LOOPBACK_ONLY");
    return pszFlag != nullptr && std::strcmp(pszFlag, "1") == 0;
}

void CLoopbackGuard::SetEnabled(bool bEnabled)
{
    g_nOverride.store(bEnabled ? 1 : 0);
}

bool CLoopbackGuard::ParseIPv4(std::string_view strAddress, std::uint32_t& nHostOrderAddress)
{
    std::uint32_t nAddress = 0;
    int nParts = 0;
    std::size_t i = 0;
    while (nParts < 4) {
        if (i >= strAddress.size() || strAddress[i] < '0' || strAddress[i] > '9')
            return false;
        unsigned nPart = 0;
        int nDigits = 0;
        while (i < strAddress.size() && strAddress[i] >= '0' && strAddress[i] <= '9') {
            nPart = nPart * 10 + static_cast<unsigned>(strAddress[i] - '0');
            if (++nDigits > 3 || nPart > 255)
                return false;
            ++i;
        }
        nAddress = (nAddress << 8) | nPart;
        ++nParts;
        if (nParts < 4) {
            if (i >= strAddress.size() || strAddress[i] != '.')
                return false;
            ++i;
        }
    }
    if (i != strAddress.size())
        return false;
    nHostOrderAddress = nAddress;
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
        if (!IsEnabled())
            return true;
        if (pstrError != nullptr)
            *pstrError = "network access refused: \"" + std::string(strAddress) +
                         "\" is not a dotted IPv4 address and VXM350_LOOPBACK_ONLY=1";
        return false;
    }
    return IsAllowed(nAddress, pstrError);
}
