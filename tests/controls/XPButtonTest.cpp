/*
 * Tests the six-bitmap button. It checks which bitmap is chosen for each check, hover and press
 * state, how the selected and disabled ids override that choice, and what is drawn when a state
 * has no bitmap. It also covers the size used for drawing and the messages sent to the parent on
 * hover and while the button is held. The fixture gives each test a button with control id 1413
 * under a recording parent, sized to one face.
 */
#include "controls/buttons/CXPButton.h"
#include "platform/ProgramMessages.h"
#include "res/CSkinCatalogue.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Real faces (57 x 18 header faces), so that drawing them is observable.
constexpr UINT CN = 8741, CH = 8750, CP = 8752, N = 8751, H = 8740, P = 8742;

class XPButton : public ::testing::Test
{
protected:
    // The parent is declared first, so it exists before the button is built with it and outlives
    // it on destruction.
    XPButton() : m_button(&m_parent)
    {
        m_button.SetDlgCtrlID(1413);
        m_button.resize(CSkinCatalogue::Size(CN));
    }

    CRecordingParent m_parent;
    CXPButton m_button;
};

TEST_F(XPButton, BitmapOfEveryState)
{
    // The first triple is for the checked state (rest, hover, pressed) and the second for the
    // unchecked state.
    m_button.SetBitmaps(CN, CH, CP, N, H, P);
    m_button.SetSelectedBitmaps(1, 2);
    // The selected and disabled pairs are ordered checked then unchecked: disabled gives 3 when
    // checked and 4 when unchecked.
    m_button.SetDisabledBitmaps(3, 4);

    EXPECT_EQ(m_button.GetCheck(), 1) << "starts checked";
    struct Row
    {
        const char* name;
        int nCheck;
        bool bHover, bPress;
        UINT nBitmap;
    };
    const Row rows[] = {
        {"checked at rest", 1, false, false, CN}, {"checked hover", 1, true, false, CH},
        {"checked pressed", 1, true, true, CP},   {"unchecked at rest", 0, false, false, N},
        {"unchecked hover", 0, true, false, H},   {"unchecked pressed", 0, true, true, P},
    };
    for (const Row& row : rows) {
        // A fresh button for each row keeps the hover and press of one row from carrying into the
        // next.
        CXPButton button(&m_parent);
        button.resize(57, 18);
        button.SetBitmaps(CN, CH, CP, N, H, P);
        button.SetCheck(row.nCheck);
        if (row.bHover)
            MoveTo(&button, {3, 3});
        if (row.bPress)
            LeftDown(&button, {3, 3});
        // ChooseBitmap is the id picked for the current state, and ShownBitmap is the one last
        // drawn; here the two must agree.
        EXPECT_EQ(button.ChooseBitmap(), row.nBitmap) << row.name;
        EXPECT_EQ(button.ShownBitmap(), row.nBitmap) << row.name;
    }

    m_button.SetSelected(TRUE);
    // The selected id is used whether or not the pointer is over the button.
    EXPECT_EQ(m_button.ChooseBitmap(), 1u) << "the selected id replaces the choice";
    MoveTo(&m_button, {3, 3});
    EXPECT_EQ(m_button.ChooseBitmap(), 1u);
    m_button.SetDisabled(TRUE);
    EXPECT_EQ(m_button.ChooseBitmap(), 3u) << "the disabled look overrides";
    EXPECT_FALSE(m_button.isEnabled());
    m_button.SetCheck(0);
    EXPECT_EQ(m_button.ChooseBitmap(), 4u);
}

TEST_F(XPButton, AStateWithoutABitmapKeepsTheImageOnShow)
{
    // The connection indicator gives only the checked triple.
    m_button.SetBitmaps(CN, CH, CH, 0, 0, 0);
    EXPECT_EQ(m_button.ShownBitmap(), CN);
    m_button.SetCheck(0);
    // The unchecked state has id 0, so the choice is 0 and the earlier image stays shown.
    EXPECT_EQ(m_button.ChooseBitmap(), 0u);
    EXPECT_EQ(m_button.ShownBitmap(), CN) << "nothing new is drawn";

    // Without a hover bitmap the pointer changes nothing and the pressed one never shows.
    CXPButton noHover(&m_parent);
    noHover.resize(57, 18);
    noHover.SetBitmaps(CN, 0, CP, N, 0, P);
    MoveTo(&noHover, {3, 3});
    LeftDown(&noHover, {3, 3});
    // With no hover id, the pointer leaves the button at rest, so the pressed face is never
    // reached either.
    EXPECT_EQ(noHover.ShownBitmap(), CN);
}

TEST_F(XPButton, PressWhileOverItThenRelease)
{
    m_button.SetBitmaps(CN, CH, CP, N, H, P);
    MoveTo(&m_button, {3, 3});
    LeftDown(&m_button, {3, 3});
    // The pressed face shows while the button is held, the hover face after release, and the rest
    // face after the pointer leaves.
    EXPECT_EQ(m_button.ShownBitmap(), CP);
    LeftUp(&m_button, {3, 3});
    EXPECT_EQ(m_button.ShownBitmap(), CH);
    Leave(&m_button);
    EXPECT_EQ(m_button.ShownBitmap(), CN);
}

TEST_F(XPButton, FirstDrawStretchesToTheTemplateSizeThenTheButtonTakesTheBitmapSize)
{
    m_button.resize(80, 30);
    m_button.SetBitmaps(CN, CH, CP, N, H, P);
    // SetBitmaps resizes the button to its bitmap, but the first draw still uses the earlier 80 x
    // 30 size.
    EXPECT_EQ(m_button.size(), CSkinCatalogue::Size(CN));
    EXPECT_EQ(m_button.DrawSize(), QSize(80, 30));
    m_button.grab();
    EXPECT_EQ(m_button.DrawSize(), CSkinCatalogue::Size(CN))
        << "later draws copy at the bitmap's size";
    m_button.SetCheck(0);
    // The draw size follows whichever bitmap the new state picks.
    EXPECT_EQ(m_button.DrawSize(), CSkinCatalogue::Size(N));
}

TEST_F(XPButton, HoverNotificationOncePerEntry)
{
    m_button.EnableHoverNotify(TRUE);
    MoveTo(&m_button, {3, 3});
    MoveTo(&m_button, {4, 3});
    MoveTo(&m_button, {5, 4});
    ASSERT_EQ(m_parent.Of(WM_CONTROL_HOVER).size(), 1u);
    // The message carries wParam 0 and the control id as lParam.
    EXPECT_EQ(m_parent.Of(WM_CONTROL_HOVER)[0], (Received{WM_CONTROL_HOVER, 0, 1413}));
    Leave(&m_button);
    MoveTo(&m_button, {9, 9});
    // Leaving and entering again sends a second notification.
    EXPECT_EQ(m_parent.Of(WM_CONTROL_HOVER).size(), 2u);
}

TEST_F(XPButton, HeldButtonRepeatsWithACount)
{
    m_button.EnableRepeat(TRUE);
    auto counts = [&] {
        std::vector<LPARAM> result;
        for (const Received& msg : m_parent.Of(WM_SHOW_PAGE_2)) {
            EXPECT_EQ(msg.wParam, 1413u);
            result.push_back(msg.lParam);
        }
        return result;
    };
    LeftDown(&m_button, {3, 3});
    // WaitFor allows up to 240 ms for three repeats, and their counts must run 1, 2, 3 and on.
    ASSERT_TRUE(WaitFor([&] { return counts().size() >= 3; }, 3 * 80));
    const std::vector<LPARAM> held = counts();
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i], static_cast<LPARAM>(i + 1));
    LeftUp(&m_button, {3, 3});
    // Release resets the count and stops the repeat timer.
    EXPECT_EQ(m_button.GetRepeatCount(), 0);
    EXPECT_FALSE(m_button.IsTimerSet(CXPButton::kRepeatTimer));

    // The messages are cleared, so only those of the new press are read.
    m_parent.Clear();
    LeftDown(&m_button, {3, 3});
    ASSERT_TRUE(WaitFor([&] { return !counts().empty(); }, 80));
    EXPECT_EQ(counts().front(), 1) << "a new press counts from 1";
    LeftUp(&m_button, {3, 3});
}

TEST_F(XPButton, EntrySoundOnlyWhenSetWithoutAName)
{
    m_button.SetSoundEnabled(TRUE);
    MoveTo(&m_button, {3, 3});
    EXPECT_EQ(m_button.EntrySoundCount(), 0) << "no sound configured";
    Leave(&m_button);
    m_button.SetSound(TRUE, QString());
    MoveTo(&m_button, {3, 3});
    MoveTo(&m_button, {4, 3});
    EXPECT_EQ(m_button.EntrySoundCount(), 1) << "once per entry";
    Leave(&m_button);
    m_button.SetSound(TRUE, QStringLiteral("chime"));
    MoveTo(&m_button, {3, 3});
    // A named sound plays nothing, so the count stays at 1.
    EXPECT_EQ(m_button.EntrySoundCount(), 1) << "the program carries no sound resource";
}

} // namespace
