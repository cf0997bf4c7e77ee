/*
 * Exercises CBitButton against a CRecordingParent, which keeps every message the button sends so
 * each test reads them back with m_parent.Of(message). FaceFor is checked as a pure choice of
 * bitmap id, text colour and font from five state flags, and CurrentFace as the same choice driven
 * by real mouse events. Other tests cover the WM_COMMAND and WM_CONTROL_HOVER notifications,
 * partner buttons that mirror its hover, the delayed repeat reports of a button carrying
 * kRepeatButtonId, and the draw mode taken from a template style.
 */
#include "controls/buttons/CBitButton.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/WinResTypes.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Ids the faces are told apart by (the choice does not need the images).
constexpr UINT N = 1, P = 2, H = 3, CN = 4, CP = 5, CH = 6, D = 7, DC = 8, SEL = 9, CSEL = 10;

// m_parent is declared before m_button, so it is already built when m_button(&m_parent) takes its
// address; swapping the two members would hand the button an unconstructed parent.
class BitButton : public ::testing::Test
{
protected:
    // The tests compare against 2855: it is the wParam of WM_COMMAND and the lParam of
    // WM_CONTROL_HOVER.
    BitButton() : m_button(&m_parent) { m_button.SetDlgCtrlID(2855); }

    CRecordingParent m_parent;
    CBitButton m_button;
};

// The rows show the precedence FaceFor applies: disabled beats everything (D or DC, colour 17);
// pressed counts only together with hover, so a press with the pointer away gives the resting
// face; hover beats selected; selected changes only the resting face.
TEST_F(BitButton, FaceOfEveryState)
{
    m_button.SetBitmaps(N, P, H, CN, CP, CH);
    m_button.SetDisabledBitmaps(D, DC);
    m_button.SetSelectedBitmaps(SEL, CSEL);
    m_button.SetTextColors(11, 12, 13, 14, 15, 16);
    m_button.SetDisabledTextColor(17);

    struct Row
    {
        const char* name;
        bool bDisabled, bChecked, bSelected, bHover, bPressed;
        UINT nBitmap;
        COLORREF crText;
    };
    const Row rows[] = {
        {"at rest", false, false, false, false, false, N, 11},
        {"hover", false, false, false, true, false, H, 12},
        {"pressed over it", false, false, false, true, true, P, 13},
        {"pressed, pointer away", false, false, false, false, true, N, 11},
        {"selected at rest", false, false, true, false, false, SEL, 11},
        {"selected under the mouse", false, false, true, true, false, H, 12},
        {"checked at rest", false, true, false, false, false, CN, 14},
        {"checked hover", false, true, false, true, false, CH, 15},
        {"checked pressed", false, true, false, true, true, CP, 16},
        {"checked selected", false, true, true, false, false, CSEL, 14},
        {"disabled", true, false, false, true, true, D, 17},
        {"disabled checked", true, true, true, false, false, DC, 17},
    };
    // FaceFor takes the flags directly, so no mouse events are needed to reach each state.
    for (const Row& row : rows) {
        const CBitButton::Face face =
            m_button.FaceFor(row.bDisabled, row.bChecked, row.bSelected, row.bHover, row.bPressed);
        EXPECT_EQ(face.nBitmap, row.nBitmap) << row.name;
        EXPECT_EQ(face.crText, row.crText) << row.name;
    }
}

// With the three checked ids set to 0, each checked state borrows the matching unchecked bitmap.
// Once a single checked bitmap is given, it is used for checked rest, hover and press alike.
TEST_F(BitButton, CheckedFacesDefaultToTheUncheckedOnes)
{
    m_button.SetBitmaps(N, P, H, 0, 0, 0);
    EXPECT_EQ(m_button.FaceFor(false, true, false, false, false).nBitmap, N);
    EXPECT_EQ(m_button.FaceFor(false, true, false, true, false).nBitmap, H);
    EXPECT_EQ(m_button.FaceFor(false, true, false, true, true).nBitmap, P);

    m_button.SetCheckedBitmap(CN);
    for (bool bHover : {false, true})
        for (bool bPressed : {false, true})
            EXPECT_EQ(m_button.FaceFor(false, true, false, bHover, bPressed).nBitmap, CN);

    CFont normal, hover, checkedHover;
    // Fonts fall back differently from bitmaps: checked at rest gets the normal font, checked
    // hover its own font, and checked pressed stays null because no font was supplied for it.
    m_button.SetStateFonts(&normal, &hover, nullptr, nullptr, &checkedHover, nullptr);
    EXPECT_EQ(m_button.FaceFor(false, true, false, false, false).pFont, &normal);
    EXPECT_EQ(m_button.FaceFor(false, true, false, true, false).pFont, &checkedHover);
    EXPECT_EQ(m_button.FaceFor(false, true, false, true, true).pFont, nullptr);
}

// Drives CurrentFace with events: the pressed face needs both the held button and the pointer
// inside, so dragging to x = 60, outside the 40-pixel width, shows N, not H.
TEST_F(BitButton, PressedFaceOnlyWhileThePointerIsOverIt)
{
    m_button.SetBitmaps(N, P, H, CN, CP, CH);
    m_button.resize(40, 20);
    MoveTo(&m_button, {5, 5});
    EXPECT_EQ(m_button.CurrentFace().nBitmap, H);
    LeftDown(&m_button, {5, 5});
    EXPECT_EQ(m_button.CurrentFace().nBitmap, P);
    MoveTo(&m_button, {60, 5}, Qt::LeftButton);
    EXPECT_EQ(m_button.CurrentFace().nBitmap, N) << "dragged off";
    MoveTo(&m_button, {6, 5}, Qt::LeftButton);
    EXPECT_EQ(m_button.CurrentFace().nBitmap, P) << "back over it";
    LeftUp(&m_button, {6, 5});
    EXPECT_EQ(m_button.CurrentFace().nBitmap, H);
    Leave(&m_button);
    EXPECT_EQ(m_button.CurrentFace().nBitmap, N);

    // The disabled face appears even though its bitmaps are set after disabling, so the face is
    // worked out when it is asked for, not stored at the moment of the state change.
    m_button.setEnabled(false);
    m_button.SetDisabledBitmaps(D, DC);
    EXPECT_EQ(m_button.CurrentFace().nBitmap, D);
}

// WM_COMMAND carries the control id in wParam and the button pointer in lParam. The check state is
// left exactly as it was both times, so the owner must toggle it itself.
TEST_F(BitButton, AClickReportsButNeverToggles)
{
    m_button.SetBitmaps(1011, 1010, 1012, 0, 0, 0);
    Click(&m_button, {3, 3});
    // The command is sent: the parent has it when the click returns.
    ASSERT_EQ(m_parent.Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(m_parent.Of(WM_COMMAND)[0],
              (Received{WM_COMMAND, 2855, reinterpret_cast<LPARAM>(&m_button)}));
    EXPECT_EQ(m_button.GetCheck(), FALSE);
    m_button.SetCheck(TRUE);
    Click(&m_button, {3, 3});
    EXPECT_EQ(m_parent.Of(WM_COMMAND).size(), 2u);
    EXPECT_EQ(m_button.GetCheck(), TRUE);
}

// The size tracks whichever bitmap is showing: the normal one after SetBitmaps, the hover one once
// the pointer is over it, while the top-left stays at (7, 9).
TEST_F(BitButton, TakesTheSizeOfTheBitmapItShows)
{
    // 818 is a 68 x 15 channel-select face, 1012 a 57 x 18 header face.
    m_button.resize(100, 40);
    m_button.move(7, 9);
    m_button.SetBitmaps(818, 817, 1012, 0, 0, 0);
    EXPECT_EQ(m_button.size(), CSkinCatalogue::Size(818));
    MoveTo(&m_button, {2, 2});
    EXPECT_EQ(m_button.size(), CSkinCatalogue::Size(1012));
    EXPECT_EQ(m_button.pos(), QPoint(7, 9));

    // An id the catalogue does not know paints the button face and keeps the size.
    CBitButton plain(&m_parent);
    plain.resize(50, 16);
    plain.SetBitmaps(999999, 0, 0, 0, 0, 0);
    EXPECT_EQ(plain.size(), QSize(50, 16));
    EXPECT_EQ(plain.grab().toImage().pixelColor(25, 8), plain.palette().button().color());
}

// Partners copy the hover of an unchecked button on enter and leave. Checking does not touch them
// and a checked button does not drive them, but unchecking clears their hover.
TEST_F(BitButton, PartnersFollowItsHoverWhileUnchecked)
{
    CBitButton first(&m_parent), second(&m_parent);
    m_button.resize(40, 20);
    m_button.SetPartners(&first, &second);

    MoveTo(&m_button, {4, 4});
    EXPECT_TRUE(first.IsHover());
    EXPECT_TRUE(second.IsHover());
    Leave(&m_button);
    EXPECT_FALSE(first.IsHover());

    first.SetHover(TRUE);
    m_button.SetCheck(TRUE);
    EXPECT_TRUE(first.IsHover()) << "checking leaves the partners alone";
    MoveTo(&m_button, {4, 4});
    Leave(&m_button);
    EXPECT_TRUE(first.IsHover()) << "a checked button does not touch them";
    m_button.SetCheck(FALSE);
    EXPECT_FALSE(first.IsHover()) << "unchecking clears their hover";

    // Hiding drops the partner links for good: after showing it again, hovering no longer reaches
    // first.
    m_button.ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_button.isVisibleTo(&m_parent));
    m_button.ShowWindow(SW_SHOW);
    MoveTo(&m_button, {4, 4});
    EXPECT_FALSE(first.IsHover()) << "hiding forgot the partners for good";
}

// Hover reports are off until EnableHoverNotify. wParam holds the key-state flags (Shift, then the
// left button) and lParam the control id. A second move to the same point sends nothing, and the
// report arrives synchronously.
TEST_F(BitButton, HoverNotificationIsSentForEachNewPoint)
{
    m_button.resize(40, 20);
    MoveTo(&m_button, {4, 4});
    EXPECT_TRUE(m_parent.Of(WM_CONTROL_HOVER).empty()) << "off unless the owner asks";

    m_button.EnableHoverNotify(TRUE);
    SendMouse(&m_button, QEvent::MouseMove, {5, 4}, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    // Sent, not posted: the parent has it before any event is processed.
    ASSERT_EQ(m_parent.Of(WM_CONTROL_HOVER).size(), 1u);
    EXPECT_EQ(m_parent.Of(WM_CONTROL_HOVER)[0], (Received{WM_CONTROL_HOVER, kKeyShift, 2855}));
    MoveTo(&m_button, {5, 4});
    EXPECT_EQ(m_parent.Of(WM_CONTROL_HOVER).size(), 1u) << "resting on one point";
    MoveTo(&m_button, {6, 4}, Qt::LeftButton);
    ASSERT_EQ(m_parent.Of(WM_CONTROL_HOVER).size(), 2u);
    EXPECT_EQ(m_parent.Of(WM_CONTROL_HOVER)[1].wParam, kKeyLeftButton);
}

// Gives the button kRepeatButtonId, the id that turns on repeat reporting; Repeats collects what
// reaches the parent as WM_BITBUTTON_REPEAT.
class RepeatButton : public BitButton
{
protected:
    RepeatButton()
    {
        m_button.SetDlgCtrlID(CBitButton::kRepeatButtonId);
        m_button.resize(30, 15);
    }
    std::vector<Received> Repeats() const { return m_parent.Of(WM_BITBUTTON_REPEAT); }
};

// A single click is reported only when the repeat timer fires, with WM_LBUTTONDOWN in wParam, and
// the timer is cleared afterwards. WaitFor allows up to 210 ms for it.
TEST_F(RepeatButton, SingleClickReportsOnceAfterTheTimer)
{
    Click(&m_button, {3, 3});
    // What the click posted arrives, but no timer runs (a loaded machine may take longer
    // than the scaled period to pump the events).
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Repeats().empty()) << "not before the timer";
    ASSERT_TRUE(WaitFor([&] { return !Repeats().empty(); }, 210));
    Pump();
    ASSERT_EQ(Repeats().size(), 1u);
    EXPECT_EQ(Repeats()[0], (Received{WM_BITBUTTON_REPEAT, WM_LBUTTONDOWN, 0}));
    EXPECT_FALSE(m_button.IsTimerSet(CBitButton::kRepeatTimer));
}

// A double click within the timer period replaces the pending single-click report, so exactly one
// report, WM_LBUTTONDBLCLK, reaches the parent and no timer is left set.
TEST_F(RepeatButton, DoubleClickReportsOnlyTheDoubleClick)
{
    Click(&m_button, {3, 3});
    LeftDoubleClick(&m_button, {3, 3});
    LeftUp(&m_button, {3, 3});
    Pump();
    ASSERT_EQ(Repeats().size(), 1u);
    EXPECT_EQ(Repeats()[0].wParam, WM_LBUTTONDBLCLK);
    EXPECT_FALSE(m_button.IsTimerSet(CBitButton::kRepeatTimer));
}

// A right press needs no timer: it is posted at once and appears after Pump. After the id changes
// to any other value, clicks and right presses start no timer and post nothing.
TEST_F(RepeatButton, RightClickReportsAtOnceAndOtherIdsNever)
{
    RightDown(&m_button, {3, 3});
    EXPECT_TRUE(Repeats().empty()) << "posted, not sent";
    Pump();
    ASSERT_EQ(Repeats().size(), 1u);
    EXPECT_EQ(Repeats()[0].wParam, WM_RBUTTONDOWN);

    m_parent.Clear();
    m_button.SetDlgCtrlID(2831);
    Click(&m_button, {3, 3});
    RightDown(&m_button, {3, 3});
    EXPECT_FALSE(m_button.IsTimerSet(CBitButton::kRepeatTimer));
    Pump();
    EXPECT_TRUE(Repeats().empty());
}

// PreSubclassWindow maps the template style to a draw mode: push, default push and owner-draw give
// 0; auto check box and group box give 2; auto radio gives 4. The control is checkable exactly
// when the mode is not 0, and the 0x300 bits in the last row leave the mode at 2.
TEST(BitButtonStyle, TemplateStyleChoosesTheDrawing)
{
    struct Row
    {
        DWORD dwStyle;
        int nDrawMode;
    };
    const Row rows[] = {
        {BS_PUSHBUTTON, 0},           {BS_DEFPUSHBUTTON, 0}, {BS_OWNERDRAW, 0},
        {BS_AUTOCHECKBOX, 2},         {BS_GROUPBOX, 2},      {BS_AUTORADIOBUTTON, 4},
        {0x300 | BS_AUTOCHECKBOX, 2},
    };
    for (const Row& row : rows) {
        CBitButton button;
        button.PreSubclassWindow(row.dwStyle);
        EXPECT_EQ(button.GetDrawMode(), row.nDrawMode) << "style " << row.dwStyle;
        EXPECT_EQ(button.isCheckable(), row.nDrawMode != 0);
    }
}

// The builder hands each bound widget its own template row, so the style picks the draw mode and
// the row's id becomes the control id and the accessible name.
TEST(BitButtonStyle, TheDialogBuilderSubclassesItWithItsRow)
{
    static constexpr DlgControlDef kControls[] = {
        {2855, DlgClass::Button, 0, 0, 38, 12, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, "Check"},
        {2856, DlgClass::Button, 0, 20, 38, 12, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, ""},
    };
    static constexpr DlgTemplateDef kTemplate{9999, 100, 60,      WS_CHILD, "Arial",
                                              8,    0,   nullptr, kControls};
    QWidget dialog;
    CBitButton check, own;
    CDialogBuilder builder(kTemplate);
    builder.Bind(2855, &check);
    builder.Bind(2856, &own);
    builder.Build(&dialog);
    EXPECT_EQ(check.GetDrawMode(), 2);
    EXPECT_EQ(own.GetDrawMode(), 0);
    EXPECT_EQ(own.GetDlgCtrlID(), 2856u);
    EXPECT_EQ(own.accessibleName(), QStringLiteral("Bitmap button 2856"));
}

} // namespace
