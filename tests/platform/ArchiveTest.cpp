/*
 * Checks the archive's binary encoding in both directions. Values are stored little-endian into a
 * byte vector and loaded back from a span over it. A short read, or a read or write in the wrong
 * direction, leaves the archive failed and keeps it that way. String records carry a count prefix.
 * CRect leaves its right and bottom edges outside.
 */
#include "HexText.h"
#include "platform/CArchive.h"
#include "platform/CRect.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// 1000 is 0x3E8, so E8 03 00 00, and -2 is FE FF FF FF. The double -2.5 has the bit pattern
// 0xC004000000000000, written low byte first, for 16 bytes in all.
TEST(ArchiveTest, StoresLittleEndianAndLoadsBack)
{
    std::vector<BYTE> bytes;
    CArchive store(bytes);
    EXPECT_TRUE(store.IsStoring());
    store << std::int32_t{1000} << std::int32_t{-2} << -2.5;
    EXPECT_EQ(HexText(bytes), "E8 03 00 00 FE FF FF FF 00 00 00 00 00 00 04 C0");
    EXPECT_EQ(store.GetPosition(), 16u);

    CArchive load{std::span<const BYTE>(bytes)};
    EXPECT_TRUE(load.IsLoading());
    std::int32_t a = 0, b = 0;
    double d = 0;
    load >> a >> b >> d;
    EXPECT_EQ(a, 1000);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(d, -2.5);
    EXPECT_FALSE(load.IsFailed());
}

// The six bytes hold one whole int32 and two bytes of a second. b gets 0 and the archive fails. c
// then reads 0 as well, because the failure sticks.
TEST(ArchiveTest, ReadingPastTheEndFailsAndStaysFailed)
{
    const std::vector<BYTE> bytes = {1, 0, 0, 0, 2, 0};
    CArchive load{std::span<const BYTE>(bytes)};
    std::int32_t a = 0, b = 7, c = 7;
    load >> a >> b;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "a short value reads as 0";
    EXPECT_TRUE(load.IsFailed());
    load >> c;
    EXPECT_EQ(c, 0);
    EXPECT_TRUE(load.IsFailed());

    std::vector<BYTE> out;
    CArchive store(out);
    BYTE by = 0;
    EXPECT_FALSE(store.Read(&by, 1)) << "a storing archive does not read";

    // Nor does a loading archive write: the writers say so and the archive fails.
    const std::vector<BYTE> some = {1, 2};
    // Tries both write routes, WriteString and Write, on a fresh loading archive each time.
    for (const bool bString : {false, true}) {
        CArchive loading{std::span<const BYTE>(some)};
        EXPECT_FALSE(bString ? loading.WriteString("x") : loading.Write(&by, 1));
        EXPECT_TRUE(loading.IsFailed());
    }
}

// Layout: AB, then 34 12, then 02 'F' 'L', then 00 for the empty string. The 300-byte string needs
// FF followed by 2C 01 (300 is 0x12C). That gives the 3+3+1+3+300 bytes counted below.
TEST(ArchiveTest, BytesWordsAndStringRecords)
{
    const std::string strLong(300, 'x');
    std::vector<BYTE> bytes;
    CArchive store(bytes);
    store << std::uint8_t{0xAB} << std::uint16_t{0x1234};
    EXPECT_TRUE(store.WriteString("FL"));
    EXPECT_TRUE(store.WriteString(""));
    EXPECT_TRUE(store.WriteString(strLong));
    EXPECT_EQ(HexText(std::vector<BYTE>(bytes.begin(), bytes.begin() + 9)),
              "AB 34 12 02 46 4C 00 FF 2C");
    EXPECT_EQ(bytes.size(), 3u + 3u + 1u + 3u + 300u);

    CArchive load{std::span<const BYTE>(bytes)};
    std::uint8_t by = 0;
    std::uint16_t w = 0;
    std::string a, b, c;
    load >> by >> w;
    EXPECT_TRUE(load.ReadString(a));
    EXPECT_TRUE(load.ReadString(b));
    EXPECT_TRUE(load.ReadString(c));
    EXPECT_EQ(by, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(a, "FL");
    EXPECT_EQ(b, "");
    EXPECT_EQ(c, strLong);
    EXPECT_FALSE(load.IsFailed());

    // A count that promises more bytes than remain fails and leaves the string alone.
    const std::vector<BYTE> shortRecord = {0x05, 'a', 'b'};
    CArchive bad{std::span<const BYTE>(shortRecord)};
    std::string strKept = "kept";
    EXPECT_FALSE(bad.ReadString(strKept));
    EXPECT_EQ(strKept, "kept");
    EXPECT_TRUE(bad.IsFailed());
}

// The edges are 10..26 and 20..36, so the width and height are 16 and the center is (10+26)/2,
// (20+36)/2. In the last line, (-5+0)/2 is -2.5 and becomes -2.
TEST(RectTest, RightAndBottomEdgesAreOutside)
{
    const CRect rc(10, 20, 26, 36);
    EXPECT_EQ(rc.Width(), 16);
    EXPECT_EQ(rc.Height(), 16);
    EXPECT_EQ(rc.CenterPoint(), CPoint(18, 28));
    EXPECT_TRUE(rc.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(rc.PtInRect(CPoint(25, 35)));
    EXPECT_FALSE(rc.PtInRect(CPoint(26, 20)));
    EXPECT_FALSE(rc.PtInRect(CPoint(10, 36)));
    EXPECT_EQ(CRect(-5, -5, 0, 0).CenterPoint(), CPoint(-2, -2)) << "rounded toward zero";
}

} // namespace
