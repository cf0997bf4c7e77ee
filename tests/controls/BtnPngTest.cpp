/*
 * Tests CBtnPng, a button whose faces are PNG images kept in slots for each state, with separate
 * normal, checked and Chinese-language sets chosen through g_bChineseUi. ChooseSlot picks the slot
 * from the disabled, checked, hover and pressed states; CurrentImage then draws that slot's image
 * from CSkinCatalogue only when it is first asked for, falling back to the normal image. Further
 * tests cover its size, partner buttons mirroring its hover, WM_CONTROL_HOVER reports and
 * compositing over the parent's present drawing.
 */
#include "controls/buttons/CBtnPng.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "platform/ProgramMessages.h"
#include "res/CSkinCatalogue.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

class BtnPng : public ::testing::Test
{
protected:
    BtnPng() : m_button(&m_parent)
    {
        m_button.SetDlgCtrlID(4603);
        m_button.SetPngImages(7106, 7107, 7108);
        m_button.SetPngCheckedImages(7108, 7108, 7108);
    }
    // Rows change g_bChineseUi, so ResetModelState runs after each test to keep that global from
    // leaking into the next one.
    ~BtnPng() override { ResetModelState(); } // the rows choose the language

    CRecordingParent m_parent;
    CBtnPng m_button;
};

// The size is taken from the normal image; an id the catalogue lacks leaves the size set before.
TEST_F(BtnPng, TakesTheSizeOfItsFirstNormalImage)
{
    EXPECT_EQ(m_button.size(), CSkinCatalogue::Size(7106, SkinType::Png));
    CBtnPng missing(&m_parent);
    missing.resize(11, 12);
    missing.SetPngImages(424242, 7107, 7108);
    EXPECT_EQ(missing.size(), QSize(11, 12)) << "a missing normal image keeps the size";
}

// A face is drawn the first time it is shown: a hidden button draws none, one at rest only
// its normal face, whatever faces it was given.
TEST_F(BtnPng, DrawsOnlyTheFacesItShows)
{
    // Clearing the cache makes DrawCount rise for each face drawn. Setting images draws nothing,
    // the first CurrentImage draws one face, and hovering draws one more.
    CSkinCatalogue::ClearCache();
    const int nDrawnBefore = CSkinCatalogue::DrawCount();
    CBtnPng button(&m_parent);
    button.SetPngImages(7100, 7101, 7102);
    button.SetPngCheckedImages(7102, 7102, 7102);
    button.SetPngImagePair(7103, 7104);
    EXPECT_EQ(button.size(), CSkinCatalogue::Size(7103, SkinType::Png));
    EXPECT_EQ(CSkinCatalogue::DrawCount(), nDrawnBefore);
    ASSERT_NE(button.CurrentImage(), nullptr);
    EXPECT_EQ(CSkinCatalogue::DrawCount(), nDrawnBefore + 1);
    button.SetHover(1);
    EXPECT_EQ(*button.CurrentImage(), CSkinCatalogue::Image(7101, SkinType::Png));
    EXPECT_EQ(CSkinCatalogue::DrawCount(), nDrawnBefore + 2);
}

// The rows show the precedence: disabled beats everything, giving DISABLED or CHECKED_DISABLED,
// which has no Chinese form. Pressed counts only with hover, and the Chinese set replaces the
// normal and checked slots when g_bChineseUi is set.
TEST_F(BtnPng, FaceOfEveryState)
{
    m_button.SetPngImagePair(7100, 7101);
    m_button.SetAllPngImages(7110, 7111, 7112, 7113, 7114, 7115);
    struct Row
    {
        const char* name;
        bool bDisabled, bChecked, bHover, bPressed, bChinese;
        CBtnPng::Slot slot;
    };
    const Row rows[] = {
        {"at rest", false, false, false, false, false, CBtnPng::NORMAL},
        {"hover", false, false, true, false, false, CBtnPng::HOVER},
        {"pressed", false, false, true, true, false, CBtnPng::DOWN},
        {"pressed, pointer away", false, false, false, true, false, CBtnPng::NORMAL},
        {"checked", false, true, false, false, false, CBtnPng::CHECKED_NORMAL},
        {"checked hover", false, true, true, false, false, CBtnPng::CHECKED_HOVER},
        {"checked pressed", false, true, true, true, false, CBtnPng::CHECKED_DOWN},
        {"Chinese at rest", false, false, false, false, true, CBtnPng::CN_NORMAL},
        {"Chinese checked hover", false, true, true, false, true, CBtnPng::CN_CHECKED_HOVER},
        {"disabled", true, false, true, false, false, CBtnPng::DISABLED},
        {"disabled checked, Chinese", true, true, false, false, true, CBtnPng::CHECKED_DISABLED},
    };
    for (const Row& row : rows) {
        g_bChineseUi = row.bChinese ? 1 : 0;
        m_button.setEnabled(!row.bDisabled);
        m_button.SetCheck(row.bChecked ? 1 : 0);
        m_button.SetHover(row.bHover ? 1 : 0);
        if (row.bPressed)
            LeftDown(&m_button, {-5, -5});
        EXPECT_EQ(m_button.ChooseSlot(), row.slot) << row.name;
        if (row.bPressed)
            LeftUp(&m_button, {-5, -5});
    }
}

// Slots whose image is missing return the very same normal image pointer rather than a copy or
// null.
TEST_F(BtnPng, AFaceWithoutAnImageShowsTheNormalOne)
{
    CBtnPng button(&m_parent);
    button.SetPngImages(7106, 424242, 424242); // no hover or pressed image
    const QImage* pNormal = button.CurrentImage();
    ASSERT_NE(pNormal, nullptr);
    button.SetHover(1);
    EXPECT_EQ(button.CurrentImage(), pNormal);
    button.SetCheck(1); // no checked set at all
    EXPECT_EQ(button.CurrentImage(), pNormal);
}

// SetCheck(0) on an already unchecked button changes nothing, so it does not clear the partners.
// The real uncheck clears them, and hiding drops the partner links for good.
TEST_F(BtnPng, PartnersLightWithAnUncheckedButton)
{
    CBtnPng left(&m_parent), right(&m_parent);
    m_button.SetPartners(&left, &right);
    MoveTo(&m_button, {4, 4});
    EXPECT_EQ(left.IsHover(), 1);
    EXPECT_EQ(right.IsHover(), 1);
    Leave(&m_button);
    EXPECT_EQ(left.IsHover(), 0);

    left.SetHover(1);
    m_button.SetCheck(0);
    EXPECT_EQ(left.IsHover(), 1) << "the same state changes nothing";
    m_button.SetCheck(1);
    MoveTo(&m_button, {4, 4});
    Leave(&m_button);
    EXPECT_EQ(left.IsHover(), 1) << "a checked button leaves its partners alone";
    m_button.SetCheck(0);
    EXPECT_EQ(left.IsHover(), 0) << "unchecking clears their hover";

    m_button.ShowWindow(SW_HIDE);
    m_button.ShowWindow(SW_SHOW);
    MoveTo(&m_button, {4, 4});
    EXPECT_EQ(left.IsHover(), 0) << "hiding forgot them";
}

// The repeated point is skipped; wParam carries the held button flags and lParam the control id
// 4603.
TEST_F(BtnPng, HoverNotificationOnEveryNewPoint)
{
    m_button.EnableHoverNotify(TRUE);
    MoveTo(&m_button, {3, 3});
    MoveTo(&m_button, {3, 3});
    MoveTo(&m_button, {3, 4}, Qt::LeftButton);
    const std::vector<Received> hovers = m_parent.Of(WM_CONTROL_HOVER);
    ASSERT_EQ(hovers.size(), 2u);
    EXPECT_EQ(hovers[0], (Received{WM_CONTROL_HOVER, 0, 4603}));
    EXPECT_EQ(hovers[1], (Received{WM_CONTROL_HOVER, kKeyLeftButton, 4603}));
}

// The image is composed over whatever the parent paints at the time, so a skin that
// changes (another language) shows around it at once.
TEST(BtnPngCompositing, BlendsOverTheParentsPresentBackground)
{
    // The parent's colour is changed after the button is placed, and the transparent corner at
    // (11, 11) shows the new colour on the next grab, while the opaque centre does not.
    CColourParent parent(Qt::red);
    parent.resize(80, 80);
    CBtnPng button(&parent);
    button.SetPngImages(7106, 7107, 7108);
    button.move(10, 10);
    const QPoint corner(11, 11); // outside the round speaker: fully transparent
    EXPECT_EQ(parent.grab().toImage().pixelColor(corner), QColor(Qt::red));
    parent.m_colour = Qt::blue;
    EXPECT_EQ(parent.grab().toImage().pixelColor(corner), QColor(Qt::blue));
    EXPECT_NE(parent.grab().toImage().pixelColor(button.geometry().center()), QColor(Qt::blue));
}

} // namespace
