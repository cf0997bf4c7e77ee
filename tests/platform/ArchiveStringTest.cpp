// String records of the archive in every count form, narrow and wide, as files written by
// other programs carry them.
#include "HexText.h"
#include "platform/CArchive.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Writes each UTF-16 unit low byte first, with no byte order mark, so u"Map" gives 4D 00 61 00 70
// 00 as the wide records here carry it.
std::vector<BYTE> Utf16Le(const std::u16string& str)
{
    std::vector<BYTE> bytes;
    for (const char16_t c : str) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return bytes;
}

// Takes a by value so a braced prefix such as {0x03} can be passed straight in; b is appended
// after it.
std::vector<BYTE> Concat(std::vector<BYTE> a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One read case: the bytes the archive gets, whether ReadString must succeed, and the narrow
// string it must then yield.
struct ReadRow
{
    const char* pszName;
    std::vector<BYTE> bytes;
    bool bRead;
    std::string strExpected; // code page 936 bytes
};

TEST(ArchiveStringTest, ReadsEveryCountFormNarrowAndWide)
{
    const std::vector<BYTE> magic = {'M', 'a', 'p'};
    const std::vector<BYTE> wideMagic = Utf16Le(u"Map");
    // A byte below 0xFF is the count itself; FF escapes to a 16-bit count and FF FF FF to a 32-bit
    // one. FF FE FF marks a wide record whose count, in the same three forms, counts UTF-16 units.
    // The failing rows break that layout: a second marker, too few units, a lone trailing byte, a
    // huge count, or a count or marker cut off.
    const std::vector<ReadRow> rows = {
        {"one-byte count", Concat({0x03}, magic), true, "Map"},
        {"16-bit count", Concat({0xFF, 0x03, 0x00}, magic), true, "Map"},
        {"32-bit count", Concat({0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}, magic), true, "Map"},
        {"wide, one-byte count", Concat({0xFF, 0xFE, 0xFF, 0x03}, wideMagic), true, "Map"},
        {"wide, 16-bit count", Concat({0xFF, 0xFE, 0xFF, 0xFF, 0x03, 0x00}, wideMagic), true,
         "Map"},
        {"wide, 32-bit count",
         Concat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}, wideMagic), true,
         "Map"},
        {"wide Chinese becomes code page 936", Concat({0xFF, 0xFE, 0xFF, 0x02}, Utf16Le(u"提示")),
         true, "\xCC\xE1\xCA\xBE"},
        {"wide character outside the code page",
         Concat({0xFF, 0xFE, 0xFF, 0x02}, Utf16Le(u"a\u0E01")), true, "a?"},
        {"wide half surrogate pair", Concat({0xFF, 0xFE, 0xFF, 0x02}, Utf16Le(u"\xD800x")), true,
         "?x"},
        {"wide empty", {0xFF, 0xFE, 0xFF, 0x00}, true, ""},
        {"wide marker twice", Concat({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x03}, wideMagic), false,
         ""},
        {"wide units past the end", Concat({0xFF, 0xFE, 0xFF, 0x04}, wideMagic), false, ""},
        {"wide odd byte at the end", {0xFF, 0xFE, 0xFF, 0x01, 'a'}, false, ""},
        {"wide 32-bit count beyond any file",
         Concat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, wideMagic), false,
         ""},
        {"count cut short", {0xFF, 0x03}, false, ""},
        {"marker cut short", {0xFF, 0xFE, 0xFF}, false, ""},
    };
    // str starts as "kept" so a failed read can be seen to leave it alone; a good read must also
    // use up every byte.
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.pszName);
        CArchive load{std::span<const BYTE>(row.bytes)};
        std::string str = "kept";
        EXPECT_EQ(load.ReadString(str), row.bRead);
        EXPECT_EQ(load.IsFailed(), !row.bRead);
        if (row.bRead) {
            // Compared as hex text so that a wrong code page 936 byte shows up readably in the
            // failure message.
            EXPECT_EQ(HexText(std::vector<BYTE>(str.begin(), str.end())),
                      HexText(std::vector<BYTE>(row.strExpected.begin(), row.strExpected.end())));
            EXPECT_EQ(load.GetRemaining(), 0u);
        } else {
            EXPECT_EQ(str, "kept");
        }
    }
}

TEST(ArchiveStringTest, CountFormsAtTheirBoundariesReadBack)
{
    // 0xFFFE itself would read as the wide marker, so it takes the 32-bit form.
    const std::vector<std::pair<std::size_t, std::string>> rows = {
        {254, "FE"},
        {255, "FF FF 00"},
        {0xFFFD, "FF FD FF"},
        {0xFFFE, "FF FF FF FE FF 00 00"},
        {0xFFFF, "FF FF FF FF FF 00 00"},
    };
    // Each 'k' is one byte, so the prefix is the bytes written minus nLength. For example, 255
    // gives FF then the 16-bit count FF 00, because a single FF is the escape.
    for (const auto& [nLength, strPrefix] : rows) {
        SCOPED_TRACE(nLength);
        const std::string str(nLength, 'k');
        std::vector<BYTE> bytes;
        CArchive store(bytes);
        ASSERT_TRUE(store.WriteString(str));
        const std::size_t nPrefix = bytes.size() - nLength;
        EXPECT_EQ(HexText(std::vector<BYTE>(bytes.begin(), bytes.begin() + nPrefix)), strPrefix);

        CArchive load{std::span<const BYTE>(bytes)};
        std::string strRead;
        EXPECT_TRUE(load.ReadString(strRead));
        EXPECT_EQ(strRead, str);
        EXPECT_EQ(load.GetRemaining(), 0u);
    }
}

// Five bytes: a count of 2, "ok", then 7 and 8. The read uses three, leaving 2.
TEST(ArchiveStringTest, RemainingCountsTheUnreadBytes)
{
    const std::vector<BYTE> bytes = {2, 'o', 'k', 7, 8};
    CArchive load{std::span<const BYTE>(bytes)};
    EXPECT_EQ(load.GetRemaining(), 5u);
    std::string str;
    ASSERT_TRUE(load.ReadString(str));
    EXPECT_EQ(load.GetRemaining(), 2u);

    std::vector<BYTE> out;
    CArchive store(out);
    store << std::uint8_t{1};
    EXPECT_EQ(store.GetRemaining(), 0u) << "a storing archive has nothing to read";
}

} // namespace
