/*
 * Tests the conversion between fixed-size byte fields and text. Reading a field stops at its first
 * NUL and trims blanks, tabs and line breaks. Writing checks the text's byte length against the
 * field. It then either stores the text zero- or blank-padded, or leaves the field as it was and
 * reports one message through the notifier. RecordingNotifier collects those messages, and
 * g_bChineseUi selects the language they are written in.
 */
#include "model/image/TextFields.h"
#include "HexText.h"
#include "RecordingNotifier.h"
#include "model/image/ModelGlobals.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFieldsTest, FieldsToText)
{
    struct Case
    {
        const char* pszName;
        const char* pszBytes;
        std::string strBytesToText; // first size - 1 bytes
        std::string strFieldToText; // all bytes
    } cases[] = {
        {"blank preset name", "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 00", "", ""},
        {"name with blanks around", "20 4C 69 76 65 20 20 00 00 00 00 00 00 00 00 00", "Live",
         "Live"},
        {"all zero", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "", ""},
        {"last byte not NUL", "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50", "ABCDEFGHIJKLMNO",
         "ABCDEFGHIJKLMNOP"},
        {"text ends at the first NUL", "41 00 42 43 00 00 00 00 00 00 00 00 00 00 00 00", "A", "A"},
        {"GBK bytes", "D6 D0 CE C4 00 00 00 00 00 00 00 00 00 00 00 00", "中文", "中文"},
        {"tab and line feed trimmed", "09 41 0A 00 00 00 00 00 00 00 00 00 00 00 00 00", "A", "A"},
    };
    // BytesToText reads size - 1 bytes and FieldToText reads all of them. They differ only when
    // byte 15 is not NUL, as "last byte not NUL" shows with the P dropped.
    for (const Case& c : cases) {
        const std::vector<BYTE> bytes = HexBytes(c.pszBytes);
        EXPECT_EQ(BytesToText(bytes.data(), 16), c.strBytesToText) << c.pszName;
        EXPECT_EQ(FieldToText(bytes.data(), 16), c.strFieldToText) << c.pszName;
    }
    const std::vector<BYTE> channel = HexBytes("4F 55 54 31 20 20 20 20");
    EXPECT_EQ(FieldToText(channel.data(), 8), "OUT1");
    // A size of 0 or a null pointer gives an empty text.
    EXPECT_EQ(BytesToText(channel.data(), 0), "");
    EXPECT_EQ(FieldToText(nullptr, 8), "");
}

TEST(TextFieldsTest, TextToFieldStoresWhatFitsAndRefusesTheRest)
{
    RecordingNotifier notifier;
    g_bChineseUi = 0;
    BYTE field[16];
    // The 0xCC fill shows exactly which bytes each call writes.
    std::fill(std::begin(field), std::end(field), BYTE{0xCC});

    // Fifteen characters plus the terminator fill the 16 bytes exactly. Sixteen leave no room for
    // the terminator, so that call fails, writes nothing and sends one message.
    EXPECT_TRUE(TextToField(field, 16, "ABCDEFGHIJKLMNO"));
    EXPECT_EQ(HexText(field, 16), "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 00");
    EXPECT_TRUE(notifier.m_messages.empty());

    EXPECT_FALSE(TextToField(field, 16, "Sixteen chars!!!"));
    EXPECT_EQ(HexText(field, 16), "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 00")
        << "left as it was";
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0], "Char len error!");

    EXPECT_TRUE(TextToField(field, 16, "Hi"));
    EXPECT_EQ(HexText(field, 16), "48 69 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
        << "zeros to the end";

    // Chinese characters count two field bytes each: seven fit a 16-byte field, eight do not.
    g_bChineseUi = 1;
    // Seven characters take 14 bytes plus the terminator. Eight take 16 and are refused, with the
    // message in the Chinese text.
    EXPECT_TRUE(TextToField(field, 16, "一二三四五六七"));
    EXPECT_EQ(BytesToText(field, 16), "一二三四五六七");
    EXPECT_FALSE(TextToField(field, 16, "一二三四五六七八"));
    ASSERT_EQ(notifier.m_messages.size(), 2u);
    EXPECT_EQ(notifier.m_messages[1], "字符长度错误!");
    g_bChineseUi = 0;

    BYTE channel[8] = {};
    EXPECT_TRUE(CopyTextToField(channel, "OUT12", 8));
    EXPECT_EQ(HexText(channel, 8), "4F 55 54 31 32 00 00 00");
    EXPECT_FALSE(TextToField(nullptr, 8, "x"));
    // A null field or a size of 0 is refused, even for empty text.
    EXPECT_FALSE(TextToField(channel, 0, ""));
}

TEST(TextFieldsTest, FullFieldsPadWithBlanksOrZeros)
{
    RecordingNotifier notifier;
    BYTE field[8] = {};
    // The full form uses every byte and writes no terminator. Its last argument picks blank
    // padding (1) or zero padding (0). Nine bytes into eight fail and leave the field as it was.
    EXPECT_TRUE(TextToFieldFull(field, 8, "ABCDEFGH", 1));
    EXPECT_EQ(HexText(field, 8), "41 42 43 44 45 46 47 48") << "no terminator reserved";
    EXPECT_TRUE(TextToFieldFull(field, 8, "AB", 1));
    EXPECT_EQ(HexText(field, 8), "41 42 20 20 20 20 20 20");
    EXPECT_TRUE(TextToFieldFull(field, 8, "AB", 0));
    EXPECT_EQ(HexText(field, 8), "41 42 00 00 00 00 00 00");
    EXPECT_FALSE(TextToFieldFull(field, 8, "ABCDEFGHI", 0));
    EXPECT_EQ(HexText(field, 8), "41 42 00 00 00 00 00 00");
    EXPECT_EQ(notifier.m_messages.size(), 1u);
}

TEST(TextFieldsTest, BlankTexts)
{
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText("   \t "));
    EXPECT_FALSE(IsBlankText(" a "));
    EXPECT_EQ(TrimText("  a b \r\n"), "a b");
}

TEST(TextFieldsTest, CutTextToBytesKeepsWholeCharacters)
{
    const struct
    {
        const char* pszText;
        int nMax;
        const char* pszCut;
    } cases[] = {
        {"Custom", 15, "Custom"},
        {"ABCDEFGHIJKLMNOPQ", 15, "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJ", 8, "ABCDEFGH"},
        {"中文中文中文中文", 15, "中文中文中文中"},   // 16 bytes: the eighth character does not fit
        {"A中文中文中文中文", 15, "A中文中文中文中"}, // the cut falls on a character boundary
        {"abc", 0, ""},
        {"abc", -1, ""},
    };
    // Each cut stays within nMax bytes and whole characters: "A" plus seven Chinese characters is
    // exactly 15 bytes. A limit of 0 or less gives an empty text.
    for (const auto& c : cases)
        EXPECT_EQ(CutTextToBytes(c.pszText, c.nMax), c.pszCut) << c.pszText << " / " << c.nMax;
}

} // namespace
