#include "platform/CTextBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBytesTest, ChineseRoundTripsThroughGbk)
{
    const std::string strUtf8 = "恢复WIFI出厂设置成功";
    const std::string strGbk = CTextBytes::Utf8ToGbk(strUtf8);
    EXPECT_EQ(strGbk.size(), 4u + 8u * 2u);
    EXPECT_EQ(CTextBytes::GbkToUtf8(strGbk), strUtf8);
    EXPECT_EQ(CTextBytes::GbkLength("提示"), 4u);
    EXPECT_EQ(CTextBytes::GbkLength("Prompting"), 9u);
    // "中" is D6 D0 in code page 936.
    EXPECT_EQ(CTextBytes::Utf8ToGbk("中"), "\xD6\xD0");
    EXPECT_TRUE(CTextBytes::IsGbkLeadByte(0xD6));
    EXPECT_FALSE(CTextBytes::IsGbkLeadByte('A'));
}

TEST(TextBytesTest, UnconvertibleAndInvalidInputNeverBreaksTheRest)
{
    // An emoji has no GBK form: one '?' in its place, the text around it kept.
    EXPECT_EQ(CTextBytes::Utf8ToGbk("a\xF0\x9F\x98\x80"
                                    "b"),
              "a?b");
    // Invalid UTF-8.
    EXPECT_EQ(CTextBytes::Utf8ToGbk("a\xFF"
                                    "b"),
              "a?b");
    // A lone GBK lead byte at the end.
    EXPECT_EQ(CTextBytes::GbkToUtf8("ab\xD6"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(CTextBytes::Utf8ToGbk(""), "");
}

} // namespace
