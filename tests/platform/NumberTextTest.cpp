/*
 * Checks that CNumberText's AtoF and AtoI read a leading number the way atof does, ignoring the
 * user's LC_NUMERIC locale, with AtoI clamping to the int range. Format builds printf-style text
 * without cutting long results.
 */
#include "platform/CNumberText.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(NumberTextTest, ParsesLeadingNumbersLikeAtof)
{
    // d is AtoF's result and n is AtoI's; they differ where AtoI stops early, e.g. "1e3" gives
    // 1000 as a double but 1, and "1e-999" underflows to 0 while AtoI still reads 1.
    struct Case
    {
        const char* psz;
        double d;
        int n;
    } cases[] = {
        {"20000Hz", 20000, 20000},
        {"  -3.5dB", -3.5, -3},
        {"+12", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"1.414", 1.414, 1},
        {"0.5ms", 0.5, 0},
        {"99999999999", 99999999999.0, INT_MAX},
        {"-99999999999999999999", -99999999999999999999.0, INT_MIN},
        {"\t\n+7.25x", 7.25, 7},
        {"+-3", 0, 0},
        {"++3", 0, 0},
        {"- 3", 0, 0},
        {".5", 0.5, 0},
        {"1e3", 1000, 1},
        {"1e-999", 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CNumberText::AtoF(c.psz), c.d) << c.psz;
        EXPECT_EQ(CNumberText::AtoI(c.psz), c.n) << c.psz;
    }
    EXPECT_EQ(CNumberText::AtoI(nullptr), 0);
    // Overflow gives plus or minus HUGE_VAL, as strtod does.
    EXPECT_EQ(CNumberText::AtoF("1e999"), HUGE_VAL);
    EXPECT_EQ(CNumberText::AtoF("-1e999"), -HUGE_VAL);
}

TEST(NumberTextTest, IgnoresTheUserLocale)
{
    // A locale with a decimal comma, if the machine has one; the results must not change.
    const char* pszOld = std::setlocale(LC_NUMERIC, nullptr);
    const std::string strOld = pszOld ? pszOld : "C";
    // If the machine lacks this locale, the call fails and the old locale stays, so the checks
    // still pass without testing anything extra.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(CNumberText::Format("%.1f", 2.5), "2.5");
    EXPECT_DOUBLE_EQ(CNumberText::AtoF("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, strOld.c_str());
}

TEST(NumberTextTest, FormatsLongTexts)
{
    // A 300-character argument checks that the formatted result is not truncated.
    const std::string strLong(300, 'x');
    EXPECT_EQ(CNumberText::Format("%s%d", strLong.c_str(), 7), strLong + "7");
    EXPECT_EQ(CNumberText::Format("%3.0f %%", 42.0), " 42 %");
}

} // namespace
