/*
 * Tests of the skinned button, each run on buttons built by MakeButton under a CRecordingParent
 * that records the messages the buttons send. They cover the clip region taken from a mask image,
 * the face chosen in each mouse and enable state, and radio groups that learn of a new check only
 * through a posted message, so a Pump is needed before the group is checked. They also cover check
 * boxes that toggle on Space and not on click, the repeat timer of a held button, and the hover
 * and pressed flags.
 */
#include "controls/buttons/CxSkinButton.h"
#include "controls/buttons/SkinButtonStyle.h"
#include "platform/ProgramMessages.h"
#include "res/WinResTypes.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The style goes in through the "ctrlStyle" property. The 60 by 24 size is why the tests treat (5,
// 5) as over the button and (200, 5) as off it.
CxSkinButton* MakeButton(QWidget* pParent, DWORD dwStyle, UINT nId)
{
    auto* pButton = new CxSkinButton(pParent);
    pButton->setProperty("ctrlStyle", static_cast<uint>(dwStyle));
    pButton->SetDlgCtrlID(nId);
    pButton->resize(60, 24);
    return pButton;
}

TEST(SkinButton, RegionOfAMaskIsItsNonWhiteRuns)
{
    // W = white (cut away), B = black (kept).
    const char* rows[] = {
        "WBBW",
        "BBBB",
        "BWWB",
    };
    // The expected region is each row's runs of non-white pixels; for example, row 0 "WBBW" gives
    // the single run at x = 1, width 2, height 1.
    QImage mask(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            mask.setPixel(x, y, rows[y][x] == 'W' ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QRegion expected =
        QRegion(1, 0, 2, 1) + QRegion(0, 1, 4, 1) + QRegion(0, 2, 1, 1) + QRegion(3, 2, 1, 1);
    EXPECT_EQ(CxSkinButton::CreateRgnFromBitmap(mask, qRgb(255, 255, 255)), expected);
    // A null image gives an empty region rather than a failure.
    EXPECT_TRUE(CxSkinButton::CreateRgnFromBitmap(QImage(), qRgb(255, 255, 255)).isEmpty());
}

TEST(SkinButton, FaceOfEveryState)
{
    CRecordingParent parent;
    CxSkinButton* pButton = MakeButton(&parent, BS_PUSHBUTTON, 1781);
    EXPECT_EQ(pButton->ChooseFace(), CxSkinButton::FACE_FILL) << "without a skin";

    // Any catalogue faces do as skins: normal, pressed, hover, no disabled, focus.
    pButton->SetSkin(1011, 1010, 1012, 0, 1016, 0, 1, 0, 2);
    EXPECT_EQ(pButton->ChooseFace(), CxSkinButton::FACE_NORMAL);
    MoveTo(pButton, {5, 5});
    EXPECT_EQ(pButton->ChooseFace(), CxSkinButton::FACE_HOVER);
    LeftDown(pButton, {5, 5});
    EXPECT_EQ(pButton->ChooseFace(), CxSkinButton::FACE_PRESSED);
    // With the left button still held, x = 200 lies past the 60-pixel width, so the button shows
    // as released while the press is kept.
    MoveTo(pButton, {200, 5}, Qt::LeftButton);
    EXPECT_EQ(pButton->ChooseFace(), CxSkinButton::FACE_NORMAL) << "dragged off: released look";
    MoveTo(pButton, {6, 5}, Qt::LeftButton);
    EXPECT_EQ(pButton->ChooseFace(), CxSkinButton::FACE_PRESSED) << "pushed again on return";
    LeftUp(pButton, {6, 5});
    pButton->setEnabled(false);
    EXPECT_EQ(pButton->ChooseFace(), CxSkinButton::FACE_DISABLED) << "the normal skin stands in";
}

TEST(SkinButton, RadioReleaseChecksOnlyOverItAndUnchecksItsGroup)
{
    CRecordingParent parent;
    const DWORD radio = WS_CHILD | BS_AUTORADIOBUTTON;
    CxSkinButton* pFirst = MakeButton(&parent, radio | WS_GROUP_STYLE, 1);
    CxSkinButton* pSecond = MakeButton(&parent, radio, 2);
    CxSkinButton* pThird = MakeButton(&parent, radio, 3);
    CxSkinButton* pOtherGroup = MakeButton(&parent, radio | WS_GROUP_STYLE, 4);
    pFirst->SetCheck(TRUE);
    pOtherGroup->SetCheck(TRUE);
    Pump();

    LeftDown(pSecond, {5, 5});
    // The press started on the button, but the release falls outside it, so no check happens.
    LeftUp(pSecond, {200, 5});
    EXPECT_FALSE(pSecond->GetCheck()) << "released outside";

    LeftDown(pSecond, {5, 5});
    LeftUp(pSecond, {5, 5});
    EXPECT_TRUE(pSecond->GetCheck());
    EXPECT_TRUE(pFirst->GetCheck()) << "the others hear of it by a posted message";
    // Once the posted message is delivered, the buttons from the first WS_GROUP_STYLE button up to
    // the next one are unchecked. pOtherGroup starts a group of its own and keeps its check.
    Pump();
    EXPECT_FALSE(pFirst->GetCheck());
    EXPECT_FALSE(pThird->GetCheck());
    EXPECT_TRUE(pSecond->GetCheck());
    EXPECT_TRUE(pOtherGroup->GetCheck()) << "another group";
}

TEST(SkinButton, CheckBoxTogglesOnSpaceNotOnClickAndPushButtonsCannotBeChecked)
{
    CRecordingParent parent;
    CxSkinButton* pCheck = MakeButton(&parent, BS_AUTOCHECKBOX, 5);
    Click(pCheck, {5, 5});
    // The click still reports one WM_COMMAND to the parent even though the check is unchanged.
    EXPECT_EQ(parent.Of(WM_COMMAND).size(), 1u);
    EXPECT_FALSE(pCheck->GetCheck());
    Key(pCheck, Qt::Key_Space);
    EXPECT_TRUE(pCheck->GetCheck());
    Key(pCheck, Qt::Key_Space);
    EXPECT_FALSE(pCheck->GetCheck());

    CxSkinButton* pPush = MakeButton(&parent, BS_PUSHBUTTON, 6);
    pPush->SetCheck(TRUE);
    EXPECT_FALSE(pPush->GetCheck());
}

TEST(SkinButton, HeldButtonRepeatsItsValue)
{
    CRecordingParent parent;
    CxSkinButton* pButton = MakeButton(&parent, BS_PUSHBUTTON, 1837);
    pButton->SetRepeat(42);
    LeftDown(pButton, {5, 5});
    // Waits up to twice 200 ms for at least two repeats. Each repeat carries the button's id and
    // the value given to SetRepeat.
    ASSERT_TRUE(WaitFor([&] { return parent.Of(WM_COMMAND_RESULT).size() >= 2; }, 2 * 200));
    EXPECT_EQ(parent.Of(WM_COMMAND_RESULT)[0], (Received{WM_COMMAND_RESULT, 1837, 42}));
    LeftUp(pButton, {5, 5});
    // Releasing the button kills the repeat timer, so no further results follow.
    EXPECT_FALSE(pButton->IsTimerSet(CxSkinButton::kRepeatTimer));
}

TEST(SkinButton, OverAndPressedFlags)
{
    CRecordingParent parent;
    CxSkinButton* pButton = MakeButton(&parent, BS_PUSHBUTTON, 7);
    MoveTo(pButton, {5, 5});
    EXPECT_TRUE(pButton->IsOver());
    LeftDown(pButton, {5, 5});
    EXPECT_FALSE(pButton->IsOver()) << "a press ends the hover look";
    EXPECT_TRUE(pButton->IsPressed());
    LeftUp(pButton, {5, 5});
    EXPECT_FALSE(pButton->IsPressed());
    MoveTo(pButton, {5, 6});
    Leave(pButton);
    EXPECT_FALSE(pButton->IsOver());
}

} // namespace
