/*
 * Picks between the two language texts by g_bChineseUi at each call, and formats numbers: a
 * performance-counter difference as seconds, and an int in any radix from 2 to 36.
 */
#include "model/image/ProgramTexts.h"

#include "model/image/ModelGlobals.h"
#include "platform/CNumberText.h"

#include <algorithm>

std::string_view UiText(std::string_view strCn, std::string_view strEn)
{
    return g_bChineseUi ? strCn : strEn;
}

std::string ElapsedTimeText(std::int64_t nDelta)
{
    // A counter frequency of zero or below gives 0 seconds instead of a division by zero.
    const double dSeconds =
        g_liPerfFreq > 0 ? static_cast<double>(nDelta) / static_cast<double>(g_liPerfFreq) : 0.0;
    return CNumberText::Format("延时(秒)=%f ", dSeconds);
}

std::string FormatRadixText(int nValue, int nRadix)
{
    if (nRadix < 2 || nRadix > 36)
        return {};
    const bool bNegative = nRadix == 10 && nValue < 0;
    // Radix 10 negatives are negated in 64 bits, so INT_MIN becomes 2147483648 without overflow.
    // Other radixes read the 32-bit pattern, so -1 in radix 16 is FFFFFFFF.
    std::uint64_t nRest = bNegative ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(nValue))
                                    : static_cast<std::uint32_t>(nValue);
    std::string strDigits;
    do {
        const int nDigit = static_cast<int>(nRest % static_cast<std::uint64_t>(nRadix));
        strDigits += static_cast<char>(nDigit < 10 ? '0' + nDigit : 'A' + nDigit - 10);
        nRest /= static_cast<std::uint64_t>(nRadix);
    } while (nRest != 0);
    // Digits are built least significant first, so the padding zeros and the sign appended here
    // end up in front after the reverse. For example, 255 in radix 16 is FF, padded to FF00,
    // reversed to 00FF.
    if (nRadix == 16)
        while (strDigits.size() < 4)
            strDigits += '0';
    if (bNegative)
        strDigits += '-';
    std::reverse(strDigits.begin(), strDigits.end());
    return strDigits;
}
