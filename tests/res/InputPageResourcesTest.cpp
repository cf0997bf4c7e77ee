// The input EQ page's resources: its skins and the strip's PNGs are rows of their own (no id
// defined twice, the ids the output page drew reused as they are) and draw at their sizes in
// both languages; the strip's buttons fit the strip without covering one another; the
// source menu and the templates' sizes.
#include "ImagePixels.h"
#include "res/CDialogBuilder.h"
#include "res/CMenu.h"
#include "res/CSkinCatalogue.h"
#include "res/ResourceIdsInput.h"
#include "res/ResourceIdsOutput.h"
#include "res/WinResTypes.h"

#include "QtPrinters.h"
#include <QImage>
#include <QMenu>

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(InputPageResources, EveryImageIsItsOwnRowAndDrawsAtItsSize)
{
    const struct
    {
        std::span<const SkinDef> table;
        SkinType type;
    } tables[] = {{g_SkinsInputPage, SkinType::Bitmap}, {g_PngsInputPage, SkinType::Png}};
    for (const auto& t : tables) {
        std::set<UINT> ids;
        for (const SkinDef& skin : t.table) {
            EXPECT_TRUE(ids.insert(skin.nId).second) << "duplicate id " << skin.nId;
            EXPECT_EQ(CSkinCatalogue::Find(skin.nId, t.type), &skin)
                << skin.nId << " has a row elsewhere";
            for (bool bChinese : {false, true}) {
                const QImage image = CSkinCatalogue::Pixmap(skin.nId, t.type, bChinese).toImage();
                ASSERT_EQ(image.size(), QSize(skin.cx, skin.cy)) << skin.nId;
                EXPECT_GT(OpaquePixels(image), 0) << skin.nId;
            }
        }
    }
    // The faces the output page drew with the same words are reused; the crossover lists'
    // faces moved off 7010 and 7011, which are the input page's.
    for (UINT nId : {8820u, 8823u, 7000u, 7005u, 740u, 747u, 359u, 360u, 8830u, 8833u, 610u})
        EXPECT_TRUE(CSkinCatalogue::Exists(nId)) << nId;
    EXPECT_NE(IDB_XOVER_LIST_FACE, 7010u);
    EXPECT_NE(IDB_XOVER_LIST_FACE_HOVER, 7011u);
    EXPECT_TRUE(CSkinCatalogue::Exists(IDB_XOVER_LIST_FACE));
    // Words follow the row's language.
    EXPECT_NE(CSkinCatalogue::Image(IDB_INPUT_BACK_EN), CSkinCatalogue::Image(IDB_INPUT_BACK_CN));
    EXPECT_NE(CSkinCatalogue::Image(673, SkinType::Png),
              CSkinCatalogue::Image(4448, SkinType::Png));
    // The EQ commands' disabled looks have the size of their other faces.
    for (const auto& [nFace, nDisabled] : {std::pair{8820u, 7020u},
                                           {7000u, 7010u},
                                           {359u, 7022u},
                                           {7004u, 7012u},
                                           {740u, 749u},
                                           {744u, 753u}})
        EXPECT_EQ(CSkinCatalogue::Size(nDisabled), CSkinCatalogue::Size(nFace)) << nDisabled;
}

// The strip's buttons at their template places and their images' sizes: inside the strip
// (the Bluetooth button's picture ends inside it), none over another of the same
// configuration.
TEST(InputPageResources, TheStripsButtonsFitTheStrip)
{
    const CDialogBuilder strip(IDD_INMODE_DLG);
    ASSERT_TRUE(strip.IsValid());
    struct Button
    {
        UINT nId, nImage;
        int nPicture; // width of the drawn picture
    };
    const Button buttons[] = {
        {IDC_INMODE_SPDIF, 673, 116},     {IDC_INMODE_HILEVEL, 676, 194},
        {IDC_INMODE_BLUETOOTH, 688, 108}, {IDC_INMODE_AUX1, 655, 114},
        {IDC_INMODE_AUX2, 658, 114},      {IDC_INMODE_AUX3, 661, 114},
        {IDC_INMODE_AUX12, 667, 228},     {IDC_INMODE_AUX_PAIR3, 700, 114},
        {IDC_INMODE_AUX_ALL, 670, 343},
    };
    const QRect rcStrip(QPoint(0, 0), CSkinCatalogue::Size(IDP_INMODE_BACK, SkinType::Png));
    for (const Button& b : buttons) {
        const QRect rc(strip.ControlRect(b.nId).topLeft(), QSize(b.nPicture, 100));
        EXPECT_TRUE(rcStrip.contains(rc)) << b.nId << " at " << ::testing::PrintToString(rc);
        // Transparent beyond the picture.
        const QImage image = CSkinCatalogue::Image(b.nImage, SkinType::Png);
        for (int x = b.nPicture; x < image.width(); ++x)
            EXPECT_EQ(qAlpha(image.pixel(x, image.height() / 2)), 0) << b.nId << " x " << x;
    }
    const std::vector<UINT> configs[] = {
        {IDC_INMODE_HILEVEL, IDC_INMODE_AUX1, IDC_INMODE_AUX2, IDC_INMODE_AUX3, IDC_INMODE_SPDIF,
         IDC_INMODE_BLUETOOTH},
        {IDC_INMODE_HILEVEL, IDC_INMODE_AUX12, IDC_INMODE_AUX_PAIR3, IDC_INMODE_SPDIF,
         IDC_INMODE_BLUETOOTH},
        {IDC_INMODE_HILEVEL, IDC_INMODE_AUX_ALL, IDC_INMODE_SPDIF, IDC_INMODE_BLUETOOTH},
    };
    for (const std::vector<UINT>& shown : configs) {
        std::vector<QRect> placed;
        for (UINT nId : shown) {
            const Button& b = *std::find_if(std::begin(buttons), std::end(buttons),
                                            [nId](const Button& x) { return x.nId == nId; });
            const QRect rc(strip.ControlRect(nId).topLeft(),
                           CSkinCatalogue::Size(b.nImage, SkinType::Png));
            for (const QRect& other : placed)
                EXPECT_FALSE(rc.intersects(other)) << nId;
            placed.push_back(rc);
        }
    }
}

TEST(InputPageResources, TheSourceMenuAndTheTemplates)
{
    for (bool bChinese : {false, true}) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_SOURCE_MENU, bChinese));
        const QMenu* pPopup = menu.GetSubMenu(0);
        ASSERT_NE(pPopup, nullptr);
        ASSERT_EQ(pPopup->actions().size(), 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(CMenu::CommandId(pPopup->actions()[i]),
                      ID_SOURCE_FIRST + static_cast<UINT>(i));
        EXPECT_EQ(pPopup->actions()[0]->text(),
                  bChinese ? QString::fromUtf8("数字") : QStringLiteral("S/PDIF"));
        EXPECT_EQ(pPopup->actions()[6]->text(),
                  bChinese ? QString::fromUtf8("关闭") : QStringLiteral("OFF"));
    }
    // Template 382: 1024 x 431 units of Arial 7; the page grows to its background.
    const CDialogBuilder page(IDD_INPUT_DLG);
    EXPECT_EQ(page.BaseUnits(), QSize(5, 10));
    EXPECT_EQ(page.ClientSize(), QSize(1280, 539));
    EXPECT_EQ(CSkinCatalogue::Size(IDB_INPUT_BACK_EN), QSize(1248, 652));
    const CDialogBuilder strip(IDD_INMODE_DLG);
    EXPECT_EQ(strip.BaseUnits(), QSize(6, 12));
    EXPECT_EQ(strip.ControlRect(IDC_INMODE_BLUETOOTH).topLeft(), QPoint(752, 47));
}

} // namespace
