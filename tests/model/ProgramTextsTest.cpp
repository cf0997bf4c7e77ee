/*
 * Checks the program's fixed texts and values. Each Chinese and English message pair must exist
 * and differ, and UiText must pick by g_bChineseUi. It also checks the form of the start network
 * values and passwords, and the results of the radix, elapsed-time, reply-status and colour
 * helpers.
 */
#include "model/image/ProgramTexts.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ProgramColors.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramTextsTest, EveryPairHasBothLanguages)
{
    const std::string_view pairs[][2] = {
        {g_strUsbConnFailCn, g_strUsbConnFailEn},
        {g_strWifiConnFailCn, g_strWifiConnFailEn},
        {g_strRestoreAllEqCn, g_strRestoreAllEqEn},
        {g_strBypassAllEqCn, g_strBypassAllEqEn},
        {g_strResetAllEqCn, g_strResetAllEqEn},
        {g_strPeqToGeqCn, g_strPeqToGeqEn},
        {g_strGeqToPeqCn, g_strGeqToPeqEn},
        {g_strNotConnectedCn, g_strNotConnectedEn},
        {g_strConnectedCn, g_strConnectedEn},
        {g_strPromptCn, g_strPromptEn},
        {g_strWarningCn, g_strWarningEn},
        {g_strWifiResetOkCn, g_strWifiResetOkEn},
        {g_strWifiResetFailCn, g_strWifiResetFailEn},
        {g_strSoftwareVersionCn, g_strSoftwareVersionEn},
    };
    for (const auto& pair : pairs) {
        EXPECT_FALSE(pair[0].empty()) << pair[1];
        EXPECT_FALSE(pair[1].empty()) << pair[0];
        // The two languages of a pair must differ. For the two connection failures the English
        // texts agree while the Chinese ones do not.
        EXPECT_NE(pair[0], pair[1]);
    }
    g_bChineseUi = 0;
    EXPECT_EQ(UiText(g_strUsbConnFailCn, g_strUsbConnFailEn), "Connection failure!");
    EXPECT_EQ(UiText(g_strWifiConnFailCn, g_strWifiConnFailEn), "Connection failure!");
    g_bChineseUi = 1;
    EXPECT_EQ(UiText(g_strPromptCn, g_strPromptEn), "提示");
    EXPECT_NE(UiText(g_strUsbConnFailCn, g_strUsbConnFailEn),
              UiText(g_strWifiConnFailCn, g_strWifiConnFailEn));
    // Restores g_bChineseUi and the rest of the state for later tests.
    ResetModelState();
}

TEST(ProgramTextsTest, ChosenValuesHaveTheirForm)
{
    EXPECT_EQ(g_strDeviceIp, "10.10.100.254");
    EXPECT_EQ(g_nDevicePort, 8899);
    ASSERT_EQ(g_strUnlockPassword.size(), 6u);
    for (char ch : g_strUnlockPassword)
        EXPECT_TRUE(ch >= '0' && ch <= '9');
    ASSERT_EQ(g_strAdminPassword.size(), 6u);
    for (char ch : g_strAdminPassword)
        EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z'));
}

TEST(ProgramTextsTest, RadixTexts)
{
    struct Case
    {
        int nValue, nRadix;
        const char* pszText;
    } cases[] = {{10, 16, "000A"}, {4096, 16, "1000"}, {65536, 16, "10000"}, {10, 10, "10"},
                 {0, 16, "0000"},  {-5, 10, "-5"},     {-1, 16, "FFFFFFFF"}, {5, 2, "101"},
                 {35, 36, "Z"},    {7, 1, ""},         {7, 37, ""}};
    // Hex pads to at least four digits (10 gives 000A, while 65536 keeps five), and other radixes
    // do not pad. Negatives get a minus sign in decimal but are shown as 32-bit two's complement
    // in hex. A radix outside 2 to 36 gives an empty text.
    for (const Case& c : cases)
        EXPECT_EQ(FormatRadixText(c.nValue, c.nRadix), c.pszText)
            << c.nValue << " radix " << c.nRadix;
}

TEST(ProgramTextsTest, ElapsedTimeInSeconds)
{
    // Ticks are divided by g_liPerfFreq, so half the frequency gives 0.5 s, printed with six
    // decimals and a trailing space.
    EXPECT_EQ(ElapsedTimeText(g_liPerfFreq / 2), "延时(秒)=0.500000 ");
    EXPECT_EQ(ElapsedTimeText(g_liPerfFreq * 3), "延时(秒)=3.000000 ");
}

TEST(ProgramTextsTest, ReplyStatusIsCleared)
{
    g_ReplyStatus[0] = 1;
    g_ReplyStatus[13] = 5;
    ResetReplyStatus();
    for (BYTE by : g_ReplyStatus)
        EXPECT_EQ(by, 0);
}

TEST(ProgramColorsTest, ChannelsOfTheColours)
{
    EXPECT_EQ(g_clrDialogBack, RGB(227, 228, 238));
    // GetRValue reads back the 227 given to RGB, which is 0xE3.
    EXPECT_EQ(GetRValue(g_clrDialogBack), 0xE3);
    // The Argb helpers read the alpha, red, green and blue bytes of the ARGB colour constants.
    EXPECT_EQ(ArgbAlpha(g_clrOutput11), 0x96);
    EXPECT_EQ(ArgbRed(g_clrGraphLine), 0x3A);
    EXPECT_EQ(ArgbGreen(g_clrGraphLine), 0x82);
    EXPECT_EQ(ArgbBlue(g_clrGraphLine), 0xFF);
}

} // namespace
