// The level lamp: what a status byte lights, when it draws, and the pixels it draws.
#include "controls/labels/CSLamp.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace {

// The lit cells as a string of '1' and '0', cell 0 first.
std::string LitCells(const CSLamp& lamp)
{
    std::string str;
    for (int i = 0; i < CSLamp::kCells; ++i)
        str += lamp.IsLit(i) ? '1' : '0';
    return str;
}

QRgb Rgb(COLORREF cr)
{
    return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

} // namespace

TEST(LevelLamp, StatusBytesLightTheCells)
{
    struct Case
    {
        const char* pszName;
        BYTE byBefore;
        BYTE byStatus;
        const char* pszLit;
    };
    const Case kCases[] = {
        {"nine bar cells, indicators dark", 0x00, 0x09, "111111111000"},
        {"no bar value keeps the bar, every indicator", 0x03, 0x7F, "111000000111"},
        {"level 0 darkens the bar", 0x09, 0x00, "000000000000"},
        {"yellow alone", 0x00, 0x40, "000000000100"},
        {"orange alone", 0x00, 0x20, "000000000010"},
        {"red alone, bit 0x80 ignored", 0x00, 0x90, "000000000001"},
        {"ten is no bar value either", 0x05, 0x0A, "111110000000"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CSLamp lamp;
        lamp.resize(130, 10);
        lamp.CalcLayout();
        lamp.SetLevel(c.byBefore);
        lamp.SetLevel(c.byStatus);
        EXPECT_EQ(LitCells(lamp), c.pszLit);
    }
}

TEST(LevelLamp, DrawsOnlyWhenSomethingChanged)
{
    CSLamp lamp;
    lamp.resize(130, 10);
    lamp.CalcLayout();
    EXPECT_EQ(LitCells(lamp), "111111111111"); // a new lamp shows every cell lit

    lamp.SetLevel(0x09);
    EXPECT_EQ(lamp.DrawCount(), 1);
    lamp.SetLevel(0x09);
    EXPECT_EQ(lamp.DrawCount(), 1); // the same status again: no draw
    lamp.SetLevel(0x19);
    EXPECT_EQ(lamp.DrawCount(), 2);

    // Reset draws, and leaves a redraw due: the next level draws even when it matches.
    lamp.Reset();
    EXPECT_EQ(LitCells(lamp), "000000000000");
    EXPECT_EQ(lamp.DrawCount(), 3);
    lamp.SetLevel(0x00);
    EXPECT_EQ(lamp.DrawCount(), 4);
    lamp.SetLevel(0x00);
    EXPECT_EQ(lamp.DrawCount(), 4);
}

TEST(LevelLamp, PaintsCellsWithGapsOverTheBackground)
{
    CSLamp lamp;
    lamp.resize(260, 8); // cells of 20 x 8, each followed by a gap: 12 x 21 pixels
    lamp.CalcLayout();
    EXPECT_EQ(lamp.CellSize(), QSize(20, 8));
    lamp.SetLevel(0x42); // two bar cells and the yellow indicator
    const QImage image = lamp.grab().toImage();

    EXPECT_EQ(image.pixel(0, 0), Rgb(CSLamp::kBackColor)); // the top row
    EXPECT_EQ(image.pixel(0, 1), Rgb(CSLamp::kBarColor));
    EXPECT_EQ(image.pixel(19, 7), Rgb(CSLamp::kBarColor));
    EXPECT_EQ(image.pixel(20, 4), Rgb(CSLamp::kBackColor));  // the gap after cell 0
    EXPECT_EQ(image.pixel(21, 4), Rgb(CSLamp::kBarColor));   // cell 1
    EXPECT_EQ(image.pixel(42, 4), Rgb(CSLamp::kUnlitColor)); // cell 2
    EXPECT_EQ(image.pixel(9 * 21 + 5, 4), Rgb(CSLamp::kYellowColor));
    EXPECT_EQ(image.pixel(10 * 21 + 5, 4), Rgb(CSLamp::kUnlitColor));
    EXPECT_EQ(image.pixel(11 * 21 + 5, 4), Rgb(CSLamp::kUnlitColor));
    EXPECT_EQ(image.pixel(12 * 21, 4), Rgb(CSLamp::kBackColor)); // right of the twelfth cell
    EXPECT_EQ(image.pixel(259, 4), Rgb(CSLamp::kBackColor));
}

TEST(LevelLamp, NarrowerThanThirteenPixelsShowsOnlyTheBackground)
{
    CSLamp lamp;
    lamp.resize(12, 8);
    lamp.CalcLayout();
    lamp.SetLevel(0x79);
    EXPECT_EQ(lamp.CellSize().width(), 0);
    const QImage image = lamp.grab().toImage();
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(image.pixel(x, y), Rgb(CSLamp::kBackColor)) << x << "," << y;
    }
}
