/*
 * Checks the skin catalogue and the control gallery. Bitmap ids must be unique across the shell
 * and control tables, and each control bitmap and png must come out at its declared size and be
 * mostly opaque. The png images must also have a clear corner and a solid centre. Finally, the
 * gallery must list its expected sections and render pages of a fixed width in either language.
 */
#include "ImagePixels.h"
#include "controls/gallery/CGallery.h"
#include "model/image/ModelGlobals.h"
#include "res/CSkinCatalogue.h"

#include "QtPrinters.h"

#include <QImage>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(ControlSkins, EveryRowDrawsAnImageOfItsSizeUnderAnIdOfItsOwn)
{
    // A repeated id makes insert report false in .second, so each duplicate fails once with its
    // id.
    std::set<UINT> bitmaps;
    for (std::span<const SkinDef> table : {g_SkinsShell, g_SkinsControls})
        for (const SkinDef& skin : table)
            EXPECT_TRUE(bitmaps.insert(skin.nId).second) << "bitmap id used twice: " << skin.nId;

    for (SkinType type : {SkinType::Bitmap, SkinType::Png}) {
        for (const SkinDef& skin : type == SkinType::Bitmap ? g_SkinsControls : g_PngsControls) {
            const QImage image = CSkinCatalogue::Image(skin.nId, type);
            ASSERT_EQ(image.size(), QSize(skin.cx, skin.cy)) << skin.nId;
            // More than a third of the pixels must be opaque; a 30 x 30 image, for example, needs
            // more than 300.
            EXPECT_GT(OpaquePixels(image), image.width() * image.height() / 3) << skin.nId;
        }
    }
}

TEST(ControlSkins, SpeakerImagesAreRoundWithTransparentCorners)
{
    for (const SkinDef& skin : g_PngsControls) {
        const QImage image = CSkinCatalogue::Image(skin.nId, SkinType::Png);
        // The corner pixel must be fully transparent and the centre pixel fully opaque.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << skin.nId;
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255) << skin.nId;
    }
}

TEST(ControlGallery, RendersEverySectionInBothLanguagesAndRestoresTheLanguage)
{
    std::set<int> orders;
    for (const GallerySection& section : CGallery::Sections())
        orders.insert(section.nOrder);
    for (int nOrder : {100, 110, 120, 130, 140, 150, 160})
        EXPECT_TRUE(orders.count(nOrder)) << "section " << nOrder;

    // The flag is set to 0 first, so the check after rendering shows that the render leaves it as
    // it found it.
    g_bChineseUi.store(0);
    const QImage page = CGallery::RenderPage(true);
    EXPECT_EQ(g_bChineseUi.load(), 0);
    EXPECT_EQ(page.width(), CGallery::kPageWidth);
    EXPECT_GT(page.height(), 1000);

    const QImage both = CGallery::Render();
    // The two pages sit side by side with one pixel between them, so only their top 60-pixel bands
    // are compared.
    EXPECT_EQ(both.width(), 2 * CGallery::kPageWidth + 1);
    EXPECT_NE(both.copy(0, 0, CGallery::kPageWidth, 60),
              both.copy(CGallery::kPageWidth + 1, 0, CGallery::kPageWidth, 60))
        << "the two headings differ by language";
}

} // namespace
