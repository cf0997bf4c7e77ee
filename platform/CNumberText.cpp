/*
 * Formats and parses numbers without depending on the process locale. Format switches the calling
 * thread to a cached C locale around vsnprintf. AtoF and AtoI copy atof/atoi leading-number
 * parsing on top of from_chars, which ignores the locale, and turn overflow into saturated values.
 */
#include "platform/CNumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string_view>

namespace {
locale_t CLocale()
{
    // The locale is created once and kept for the whole process; uselocale changes only the
    // calling thread's locale, so other threads are unaffected.
    static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return s_locale;
}

// atof's lead-in: white space, then one optional '+' (from_chars takes only a '-').
const char* SkipLeadIn(const char* psz)
{
    while (*psz == ' ' || (*psz >= '\t' && *psz <= '\r'))
        ++psz;
    // The '+' is kept when another sign follows it, so "+-5" and "++5" make from_chars fail and
    // both read 0, as atof gives.
    if (*psz == '+' && psz[1] != '-' && psz[1] != '+')
        ++psz;
    return psz;
}

} // namespace

std::string CNumberText::Format(const char* pszFormat, ...)
{
    const locale_t previous = uselocale(CLocale());
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    // vsnprintf uses up args, so a copy is kept for a second pass when the text does not fit in
    // the 128-byte buffer.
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
    const char* pFirst = SkipLeadIn(psz);
    const char* pLast = pFirst + std::strlen(pFirst);
    double d = 0.0;
    const auto [pEnd, ec] = std::from_chars(pFirst, pLast, d, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small a zero, both with the text's sign.
        const std::string_view strNumber(pFirst, static_cast<std::size_t>(pEnd - pFirst));
        const std::size_t nExponent = strNumber.find_first_of("eE");
        // A '-' right after the exponent means the number underflowed: "1e-999" gives 0.0, while
        // "-1e999" gives -HUGE_VAL.
        const bool bTiny = nExponent != std::string_view::npos &&
                           nExponent + 1 < strNumber.size() && strNumber[nExponent + 1] == '-';
        const double dMagnitude = bTiny ? 0.0 : HUGE_VAL;
        return *pFirst == '-' ? -dMagnitude : dMagnitude;
    }
    return ec == std::errc() ? d : 0.0;
}

int CNumberText::AtoI(const char* psz)
{
    if (psz == nullptr)
        return 0;
    const char* pFirst = SkipLeadIn(psz);
    const char* pLast = pFirst + std::strlen(pFirst);
    long long n = 0;
    const auto [pEnd, ec] = std::from_chars(pFirst, pLast, n, 10);
    // Past the long long range, "-99999999999999999999" gives INT_MIN.
    if (ec == std::errc::result_out_of_range)
        return *pFirst == '-' ? INT_MIN : INT_MAX;
    if (ec != std::errc())
        return 0;
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}
