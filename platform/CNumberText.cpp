#include "platform/CNumberText.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {
locale_t CLocale()
{
    static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return s_locale;
}
} // namespace

std::string CNumberText::Format(const char* pszFormat, ...)
{
    const locale_t previous = uselocale(CLocale());
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    va_copy(copy, args);
    char buffer[128];
    const int nLength = std::vsnprintf(buffer, sizeof(buffer), pszFormat, args);
    va_end(args);
    std::string out;
    if (nLength >= 0 && static_cast<std::size_t>(nLength) < sizeof(buffer)) {
        out.assign(buffer, static_cast<std::size_t>(nLength));
    } else if (nLength > 0) {
        out.resize(static_cast<std::size_t>(nLength) + 1);
        std::vsnprintf(out.data(), out.size(), pszFormat, copy);
        out.resize(static_cast<std::size_t>(nLength));
    }
    va_end(copy);
    uselocale(previous);
    return out;
}

double CNumberText::AtoF(const char* psz)
{
    if (psz == nullptr)
        return 0.0;
    return strtod_l(psz, nullptr, CLocale());
}

int CNumberText::AtoI(const char* psz)
{
    if (psz == nullptr)
        return 0;
    errno = 0;
    const long long n = strtoll_l(psz, nullptr, 10, CLocale());
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}
