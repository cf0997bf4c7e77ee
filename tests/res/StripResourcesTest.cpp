// The output strips' resources: their template fits the strip's 91 x 210 pixels with
// the faces the buttons take, and every face of theirs draws in both languages.
#include "ImagePixels.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"
#include "res/WinResTypes.h"

#include "QtPrinters.h"
#include <QImage>

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(StripResources, EveryFaceDrawsAtItsSizeInBothLanguages)
{
    std::set<UINT> ids;
    for (const SkinDef& skin : g_SkinsStrip) {
        EXPECT_TRUE(ids.insert(skin.nId).second) << "duplicate id " << skin.nId;
        EXPECT_EQ(CSkinCatalogue::Find(skin.nId), &skin) << skin.nId << " is defined twice";
        for (bool bChinese : {false, true}) {
            const QImage image =
                CSkinCatalogue::Pixmap(skin.nId, SkinType::Bitmap, bChinese).toImage();
            ASSERT_EQ(image.size(), QSize(skin.cx, skin.cy)) << skin.nId;
            EXPECT_GT(OpaquePixels(image), 0) << skin.nId;
        }
    }
    // Words follow the row's language: the polarity faces and the backgrounds.
    EXPECT_NE(CSkinCatalogue::Image(4370), CSkinCatalogue::Image(4380));
    EXPECT_NE(CSkinCatalogue::Image(1151), CSkinCatalogue::Image(1152));
}

// Each shown control of the strip, at the size it takes (a button takes its face's), lies
// inside the strip as the view places it, and no two of them overlap.
TEST(StripResources, TheStripsShownControlsFitItsSizeWithoutOverlapping)
{
    struct Case
    {
        UINT nId;
        UINT nFace; // 0: the control keeps its template size
    };
    const Case cases[] = {
        {IDC_STRIP_SELECT, 818}, {IDC_STRIP_TYPE, 594}, {IDC_STRIP_FADER, 281},
        {IDC_STRIP_GAIN, 0},     {IDC_STRIP_PHASE, 0},  {IDC_STRIP_POLARITY, 4370},
        {IDC_STRIP_MUTE, 526},   {IDC_STRIP_DELAY, 0},
    };
    const CDialogBuilder builder(IDD_OUTROUTE_DLG);
    ASSERT_TRUE(builder.IsValid());
    const QRect strip(0, 0, 91, 210);
    std::vector<QRect> placed;
    for (const Case& c : cases) {
        QRect rect = builder.ControlRect(c.nId);
        if (c.nFace != 0)
            rect.setSize(CSkinCatalogue::Size(c.nFace));
        EXPECT_TRUE(strip.contains(rect)) << c.nId << " at " << ::testing::PrintToString(rect);
        for (const QRect& other : placed)
            EXPECT_FALSE(rect.intersects(other))
                << c.nId << " at " << ::testing::PrintToString(rect) << " overlaps "
                << ::testing::PrintToString(other);
        placed.push_back(rect);
    }
}

TEST(StripResources, DialogsOfTheOutputMap)
{
    // The left/right link dialog and the reset question: 183 x 78 units of Arial 9.
    for (UINT nId : {IDD_ALL_LINK_DLG, IDD_REMAP_DLG}) {
        const CDialogBuilder builder(nId);
        ASSERT_TRUE(builder.IsValid()) << nId;
        EXPECT_EQ(builder.ClientSize(), QSize(320, 137)) << nId;
        for (const DlgControlDef& control : builder.Template()->controls)
            EXPECT_TRUE(QRect(QPoint(0, 0), builder.ClientSize())
                            .contains(builder.ControlRect(control.nId)))
                << nId << " control " << control.nId;
    }
}

} // namespace
