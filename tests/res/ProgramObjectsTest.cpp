/*
 * Checks the program-wide objects: the nine fonts CreateProgramFonts makes in a fixed order, fonts
 * given in points, the dialog background brush, the main menu, colour conversions, resource images
 * and cursor shapes. DestroyProgramObjects releases fonts, brush and menu alike, which the tests
 * check after using them. The font test expects the fonts to be uncreated when it starts.
 */
#include "res/ProgramObjects.h"
#include "res/CCursors.h"
#include "res/ProgramColors.h"
#include "res/ResourceIds.h"

#include "QtPrinters.h"
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The nine program fonts: a positive height is the character cell, so the em (Qt's
// pixel size) is height x 2048 / 2288 for Arial's metrics.
TEST(ProgramObjects, NineFontsWithTheirCellHeightAndWeight)
{
    struct Case
    {
        const CFont* pFont;
        int nHeight;
        int nWeight;
        int nPixelSize;
        int nQtWeight;
    };
    // Pixel sizes are rounded: 16 x 2048 / 2288 = 14.3 gives 14, and 108 gives 96.7, rounded to
    // 97. The heavy font keeps its requested 1200 in Weight(), but its QFont gets 1000, Qt's
    // highest weight.
    const Case cases[] = {
        {&g_fontText16, 16, 400, 14, 400},    {&g_fontHuge108, 108, 400, 97, 400},
        {&g_fontText14, 14, 400, 13, 400},    {&g_fontText12, 12, 400, 11, 400},
        {&g_fontText15, 15, 400, 13, 400},    {&g_fontBold16, 16, 700, 14, 700},
        {&g_fontBold24, 24, 700, 21, 700},    {&g_fontList16, 16, 400, 14, 400},
        {&g_fontHeavy16, 16, 1200, 14, 1000},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.pFont->IsCreated());
    CreateProgramFonts();
    ASSERT_EQ(ProgramFonts().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // ProgramFonts lists the fonts in the order of the cases above.
        EXPECT_EQ(ProgramFonts()[i].pFont, c.pFont) << "creation order, font " << i;
        ASSERT_TRUE(c.pFont->IsCreated()) << i;
        EXPECT_EQ(c.pFont->Height(), c.nHeight) << i;
        EXPECT_EQ(c.pFont->Weight(), c.nWeight) << i;
        EXPECT_EQ(c.pFont->Font().pixelSize(), c.nPixelSize) << i;
        EXPECT_EQ(c.pFont->Font().weight(), c.nQtWeight) << i;
        // QFontInfo reports the family the system actually matched, not the one requested.
        EXPECT_EQ(QFontInfo(c.pFont->Font()).family(), QStringLiteral("Liberation Sans")) << i;
    }
    DestroyProgramObjects();
    EXPECT_FALSE(g_fontText16.IsCreated());
}

TEST(ProgramObjects, PointFontsAreEmHeightsAtNinetySixDpi)
{
    // Points x 96 / 72, rounded: 7 gives 9.33, so 9; 8 gives 10.67, so 11.
    const int expected[][2] = {{7, 9}, {8, 11}, {9, 12}, {10, 13}, {12, 16}};
    for (const auto& row : expected) {
        EXPECT_EQ(CFont::PointsToPixels(row[0]), row[1]);
        CFont font;
        font.CreatePointFont(row[0], 400);
        EXPECT_EQ(font.Font().pixelSize(), row[1]);
    }
}

TEST(ProgramObjects, BrushMenuAndColours)
{
    CreateDialogBackBrush();
    EXPECT_EQ(g_brDialogBack.Color(), QColor(227, 228, 238));
    // COLORREF packs 0x00BBGGRR, so 238, 228, 227 become 0xEE, 0xE4, 0xE3.
    EXPECT_EQ(g_brDialogBack.GetColorRef(), 0xEEE4E3u);

    EXPECT_TRUE(LoadMainMenu(IDR_SPEAKER_MENU_CN));
    ASSERT_NE(g_hMainMenu.GetSubMenu(0), nullptr);
    EXPECT_EQ(g_hMainMenu.GetMenuId(), IDR_SPEAKER_MENU_CN);
    DestroyProgramObjects();
    EXPECT_FALSE(g_hMainMenu.IsLoaded());
    EXPECT_FALSE(g_brDialogBack.IsCreated());

    // ARGB: alpha in the top byte; COLORREF: red in the low byte.
    EXPECT_EQ(ArgbToQColor(g_clrEffect), QColor(0xFF, 0x00, 0x00, 0xDC));
    EXPECT_EQ(ArgbToQColor(g_clrOutput11), QColor(0x32, 0x00, 0xFF, 0x96));
    EXPECT_EQ(ArgbToQColor(g_clrOutput12), QColor(0x00, 0x32, 0xFF, 0x64));
    EXPECT_EQ(ArgbToQColor(g_clrGraphLine).rgba(), 0xFF3A82FFu);
    EXPECT_EQ(ColorRefToQColor(g_clrDialogBack), QColor(227, 228, 238));
}

TEST(ProgramObjects, ResourceImagesAndCursors)
{
    QImage image;
    EXPECT_TRUE(LoadResourceImage(285, "BITMAP", &image));
    EXPECT_EQ(image.size(), QSize(1278, 728));
    EXPECT_FALSE(LoadResourceImage(9999, "BITMAP", &image));
    // The type string must match the resource's own type; the same id under another type does not
    // load.
    EXPECT_FALSE(LoadResourceImage(285, "PNG", &image));
    EXPECT_FALSE(LoadResourceImage(285, "WAVE", &image));
    // With no image to fill, the call fails.
    EXPECT_FALSE(LoadResourceImage(285, "BITMAP", nullptr));

    EXPECT_EQ(CCursors::Load(IDC_HAND).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(CCursors::Shape(IDC_SIZEWE), Qt::SizeHorCursor);
    // An unknown cursor id falls back to the arrow.
    EXPECT_EQ(CCursors::Shape(12345), Qt::ArrowCursor);
}

} // namespace
