/*
 * Tests CBitmapSlider, whose position runs from 0 to a maximum and maps linearly onto the
 * thumb-centre pixel along one axis. Around that mapping sit value modes that convert owner values
 * (inverted, offset, frequency indices) to positions, and mouse, key and wheel input that moves
 * the thumb and reports through the parent. Dragging and stepping report WM_SLIDER_MOVING from a
 * timer, so tests wait with WaitFor, while releases, keys and the wheel post WM_SLIDER_MOVED,
 * which appears after Pump. Most pixel numbers below follow from the StripFader geometry worked
 * out in its comment.
 */
#include "controls/buttons/CBitmapSlider.h"
#include "controls/numeric/CNumEdit.h"
#include "model/image/Conversions.h"
#include "model/image/FreqTables.h"
#include "platform/ProgramMessages.h"
#include "res/CSkinCatalogue.h"

#include "ControlTestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records every SetHighlight argument in order, so tests can check that focus turns the edit's
// highlight on and then off.
class FakeEdit : public ILinkedEdit
{
public:
    void SetHighlight(BOOL bHighlight) override { m_calls.push_back(bHighlight); }
    std::vector<BOOL> m_calls;
};

// The output strip's gain fader: channel 281 (36 x 98), thumbs 358 and 280 (22 x 12),
// margins 11, 4, 1, 4, range 0..600. Its track is 98 - 4 - 4 - 12 = 78 pixels and the
// thumb centre runs from pixel 10 to 88.
class StripFader : public ::testing::Test
{
protected:
    // The channel bitmap sets the size (36 x 98) and the margins place the thumb. Position p has
    // its centre at pixel 10 + p * 78 / 600, so 0 -> 10, 300 -> 49 and 600 -> 88.
    StripFader() : m_slider(&m_parent)
    {
        m_slider.SetDlgCtrlID(2826);
        m_slider.SetBitmapChannel(281, 281, FALSE, CLR_DEFAULT, 0, 0);
        m_slider.SetBitmapThumb(358, 280, FALSE, CLR_DEFAULT, 0, 0);
        m_slider.SetRange(0, 600);
        m_slider.SetMargins(11, 4, 1, 4);
    }

    // x = 20 falls inside the 36-pixel width; only y matters on this vertical fader.
    QPoint AtPixel(int y) const { return {20, y}; }
    std::vector<Received> Moving() const { return m_parent.Of(WM_SLIDER_MOVING); }
    std::vector<Received> Moved() const { return m_parent.Of(WM_SLIDER_MOVED); }

    CRecordingParent m_parent;
    CBitmapSlider m_slider;
};

// A 20-pixel thumb on a 240-pixel axis leaves a 220-pixel track with the centre running from 10 to
// 230. Position 121 gives 10 + 121 * 220 / 240 = 120.9, which truncates to 120, the same pixel as
// position 120; going back, pixel 120 gives (120 - 10) * 240 / 220 = 120.
TEST(BitmapSliderGeometry, PositionsAndPixelsBothWays)
{
    // Max 240, no margins, a 240-pixel axis and a 20-pixel thumb (the 20 x 15 face 4946
    // on a horizontal slider without a channel).
    CBitmapSlider slider;
    slider.resize(240, 15);
    slider.SetVertical(FALSE);
    ASSERT_TRUE(slider.SetBitmapThumb(4946, 0));
    slider.SetRange(0, 240);
    struct Row
    {
        int nPos, nPixel;
    };
    for (const Row& row : {Row{0, 10}, Row{240, 230}, Row{121, 120}, Row{120, 120}})
        EXPECT_EQ(slider.Pos2Pixel(row.nPos), row.nPixel) << "position " << row.nPos;
    for (const Row& row : {Row{0, 10}, Row{240, 230}, Row{120, 120}})
        EXPECT_EQ(slider.Pixel2Pos(row.nPixel), row.nPos) << "pixel " << row.nPixel;
    // At position 240 the centre is at 230, so the thumb's top-left is 230 - 10 = 220.
    slider.SetPos(240);
    EXPECT_EQ(slider.ThumbTopLeft(), QPoint(220, 0));
}

// With no position given, ThumbTopLeft at 0 is the left and top margins (11, 4).
TEST_F(StripFader, SizedByItsChannelAndPlacedByItsMargins)
{
    EXPECT_EQ(m_slider.size(), CSkinCatalogue::Size(281));
    EXPECT_EQ(m_slider.Pos2Pixel(0), 10);
    EXPECT_EQ(m_slider.Pos2Pixel(600), 88);
    m_slider.SetPos(0);
    EXPECT_EQ(m_slider.ThumbTopLeft(), QPoint(11, 4));
}

// A thumb taller than the axis leaves no track. Pos2Pixel then returns half the thumb height, 6,
// for any position, and Pixel2Pos and dragging give 0 even after the range grows, instead of
// dividing by the zero-length track.
TEST(BitmapSliderGeometry, EmptyRangeAndNoTrackDoNotDivideByZero)
{
    CBitmapSlider slider;
    slider.resize(20, 10);
    ASSERT_TRUE(slider.SetBitmapThumb(358, 0)); // 12 tall on a 10-pixel axis: no track
    slider.SetRange(0, 0);
    EXPECT_EQ(slider.Pos2Pixel(0), 6);
    EXPECT_EQ(slider.Pos2Pixel(50), 6);
    EXPECT_EQ(slider.Pixel2Pos(9), 0);
    slider.SetRange(0, 100);
    EXPECT_EQ(slider.Pixel2Pos(9), 0);
    LeftDown(&slider, {5, 9});
    MoveTo(&slider, {5, 2}, Qt::LeftButton);
    LeftUp(&slider, {5, 2});
    EXPECT_EQ(slider.GetPos(), 0);
}

// The minimum is fixed at 0 whatever SetRange or SetRangeMin is given, and SetPos clamps into
// 0..max. SetPageSize returns the previous page, 13, the step PageUp and PageDown take in
// KeysStepAndAlwaysReport. SetInvertedPos stores max minus its argument with no clamp: 100 - 130 =
// -30.
TEST(BitmapSliderRange, TheMinimumIsAlwaysZero)
{
    CBitmapSlider slider;
    slider.SetRange(5, 100);
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 100);
    slider.SetRangeMin(30);
    EXPECT_EQ(slider.GetRangeMin(), 0);
    slider.SetPos(-4);
    EXPECT_EQ(slider.GetPos(), 0);
    slider.SetPos(101);
    EXPECT_EQ(slider.GetPos(), 100);
    EXPECT_EQ(slider.SetPageSize(20), 13);
    slider.SetInvertedPos(130); // not clamped
    EXPECT_EQ(slider.GetPos(), -30);
    EXPECT_EQ(slider.GetInvertedPos(), 130);
}

// Each row is traced through SetValue and back through GetValue. Inverted: pos = max - value (600
// - 450 = 150). Inverted + 80: pos = max + 80 - value (240 + 80 - 200 = 120), unclamped, so 50
// gives 270. Direct: pos = value. Minus 20: pos = value - 20. Mode 7 and SVM_FREQ both fall back
// to inverted here: 240 - 40 = 200.
TEST(BitmapSliderValues, ValueModesBothWays)
{
    struct Row
    {
        const char* name;
        int nMode, nMax, nValue, nPos;
    };
    const Row rows[] = {
        {"inverted", SVM_INVERTED, 600, 600, 0},
        {"inverted, mid", SVM_INVERTED, 600, 450, 150},
        {"inverted + 80, EQ 0 dB", SVM_INVERTED_80, 240, 200, 120},
        {"inverted + 80, +12 dB", SVM_INVERTED_80, 240, 320, 0},
        {"inverted + 80, below the track", SVM_INVERTED_80, 240, 50, 270},
        {"direct", SVM_DIRECT, 100, 33, 33},
        {"minus 20", SVM_MINUS_20, 180, 20, 0},
        {"minus 20, top", SVM_MINUS_20, 19980, 20000, 19980},
        {"unknown mode acts inverted", 7, 100, 30, 70},
        {"frequency mode acts inverted here", SVM_FREQ, 240, 40, 200},
    };
    for (const Row& row : rows) {
        CBitmapSlider slider;
        slider.SetRange(0, row.nMax);
        slider.SetValueMode(row.nMode);
        slider.SetValue(row.nValue);
        EXPECT_EQ(slider.GetPos(), row.nPos) << row.name;
        EXPECT_EQ(slider.GetValue(), row.nValue) << row.name;
    }
}

// SetFreqValue moves the thumb only in a frequency mode. In SVM_FREQ the position is 240 minus the
// axis index and GetFreqValue reads g_dFreqAxis48k at max - pos, truncated to int; setting
// position 136 leaves 135, index 105. SVM_FREQ_SHIFTED adds 192: 20000 Hz, index 240, gives 48 -
// 240 + 192 = 0, and 20 Hz gives a result past the range that clamps to 48.
TEST(BitmapSliderValues, FrequencyModes)
{
    CBitmapSlider slider;
    slider.SetRange(0, 240);
    slider.SetPos(17);
    slider.SetFreqValue(1000);
    EXPECT_EQ(slider.GetPos(), 17) << "other modes only redraw";

    slider.SetValueMode(SVM_FREQ);
    slider.SetFreqValue(1000);
    EXPECT_EQ(slider.GetPos(), 240 - FreqToAxisIndex(1000));
    EXPECT_EQ(slider.GetFreqValue(), static_cast<int>(g_dFreqAxis48k[FreqToAxisIndex(1000)]));

    slider.SetPos(136);
    EXPECT_EQ(slider.GetFreqValue(), static_cast<int>(g_dFreqAxis48k[240 - 135]));
    EXPECT_EQ(slider.GetPos(), 135) << "136 is lowered to 135";

    slider.SetValueMode(SVM_FREQ_SHIFTED);
    slider.SetRange(0, 48);
    slider.SetFreqValue(20000); // index 240: 48 - 240 + 192 = 0
    EXPECT_EQ(slider.GetPos(), 0);
    EXPECT_EQ(slider.GetFreqValue(), 20000);
    slider.SetFreqValue(20); // far below the range: clamped to max
    EXPECT_EQ(slider.GetPos(), 48);
}

// GetFreqValue clamps the computed index to the table, 0 through 240, so positions set outside the
// range by SetInvertedPos still read the first or last entry.
TEST(BitmapSliderValues, AFrequencyFromAPositionOutsideTheAxisIsClamped)
{
    CBitmapSlider slider;
    slider.SetRange(0, 240);
    slider.SetValueMode(SVM_FREQ);
    slider.SetInvertedPos(-500); // position 740: index -500
    EXPECT_EQ(slider.GetFreqValue(), static_cast<int>(g_dFreqAxis48k[0]));
    slider.SetValueMode(SVM_FREQ_SHIFTED);
    slider.SetInvertedPos(900); // index 900 + 192
    EXPECT_EQ(slider.GetFreqValue(), static_cast<int>(g_dFreqAxis48k[240]));
}

// Pressing at pixel 79, away from the thumb centre at 49, steps one position towards the pointer
// and starts no drag, so later moves do nothing. The step is reported once as MOVING through the
// timer, and as MOVED only at the release.
TEST_F(StripFader, AClickBesideTheThumbStepsOnce)
{
    m_slider.SetPos(300); // thumb centre at pixel 49
    ASSERT_EQ(m_slider.Pos2Pixel(300), 49);
    LeftDown(&m_slider, AtPixel(79));
    EXPECT_EQ(m_slider.GetPos(), 301);
    EXPECT_FALSE(m_slider.IsDragging()) << "a step ends the drag";
    MoveTo(&m_slider, AtPixel(90), Qt::LeftButton);
    EXPECT_EQ(m_slider.GetPos(), 301) << "no drag after a step";

    ASSERT_TRUE(WaitFor([&] { return !Moving().empty(); }, 50));
    // Further timer ticks must not repeat the report for an unchanged position.
    KeepRunning(1000); // more ticks: nothing new is pending
    ASSERT_EQ(Moving().size(), 1u);
    EXPECT_EQ(Moving()[0], (Received{WM_SLIDER_MOVING, 2826, 301}));
    EXPECT_TRUE(Moved().empty());

    LeftUp(&m_slider, AtPixel(90));
    Pump();
    ASSERT_EQ(Moved().size(), 1u);
    EXPECT_EQ(Moved()[0], (Received{WM_SLIDER_MOVED, 2826, 301}));
    EXPECT_FALSE(m_slider.IsTimerSet(CBitmapSlider::kDragTimer));

    // Pixel 20 is above the centre, so the step goes back one, from 301 to 300.
    LeftDown(&m_slider, AtPixel(20));
    EXPECT_EQ(m_slider.GetPos(), 300) << "above the thumb: one step back";
    LeftUp(&m_slider, AtPixel(20));
}

// Grabbing 3 pixels below the centre keeps that offset: moving to 62 puts the centre at 59. Moving
// past the track's end clamps to 600, which the last MOVING and the MOVED report.
TEST_F(StripFader, ADragKeepsWhereTheThumbWasGrabbed)
{
    m_slider.SetPos(300);
    LeftDown(&m_slider, AtPixel(52)); // 3 pixels below the centre
    EXPECT_TRUE(m_slider.IsDragging());
    EXPECT_EQ(m_slider.GetPos(), 300) << "grabbing does not move it";
    MoveTo(&m_slider, AtPixel(62), Qt::LeftButton);
    EXPECT_EQ(m_slider.GetPos(), m_slider.Pixel2Pos(59));
    MoveTo(&m_slider, AtPixel(400), Qt::LeftButton);
    EXPECT_EQ(m_slider.GetPos(), 600) << "clamped to the track";
    ASSERT_TRUE(WaitFor([&] { return !Moving().empty(); }, 50));
    EXPECT_EQ(Moving().back().lParam, 600);
    LeftUp(&m_slider, AtPixel(400));
    Pump();
    EXPECT_EQ(Moved().back(), (Received{WM_SLIDER_MOVED, 2826, 600}));
}

// PageUp and PageDown step by 13, arrows by 1 (Up and Left lower the position), Home and End jump
// to 0 and 600, and results clamp (5 - 13 gives 0). Every handled key posts exactly one MOVED,
// even when the position does not change; an unhandled key posts none.
TEST_F(StripFader, KeysStepAndAlwaysReport)
{
    struct Row
    {
        int nKey, nFrom, nTo;
    };
    const Row rows[] = {
        {Qt::Key_PageUp, 300, 287}, {Qt::Key_PageDown, 300, 313}, {Qt::Key_Home, 300, 0},
        {Qt::Key_End, 300, 600},    {Qt::Key_Up, 300, 299},       {Qt::Key_Left, 300, 299},
        {Qt::Key_Down, 300, 301},   {Qt::Key_Right, 300, 301},    {Qt::Key_Home, 0, 0},
        {Qt::Key_PageUp, 5, 0},     {Qt::Key_End, 600, 600},
    };
    for (const Row& row : rows) {
        m_parent.Clear();
        m_slider.SetPos(row.nFrom);
        Key(&m_slider, row.nKey);
        EXPECT_EQ(m_slider.GetPos(), row.nTo) << "key " << row.nKey << " from " << row.nFrom;
        Pump();
        ASSERT_EQ(Moved().size(), 1u) << "key " << row.nKey;
        EXPECT_EQ(Moved()[0].lParam, row.nTo);
    }
    m_parent.Clear();
    Key(&m_slider, Qt::Key_A);
    Pump();
    EXPECT_TRUE(Moved().empty());
}

// Only a delta of exactly 120 steps: -120 moves down one, 120 up one, while 240 and -60 leave 300.
// Every wheel event still posts one MOVED.
TEST_F(StripFader, WheelStepsOnlyOnWholeNotches)
{
    struct Row
    {
        int nDelta, nTo;
    };
    for (const Row& row : {Row{-120, 301}, Row{120, 299}, Row{240, 300}, Row{-60, 300}}) {
        m_parent.Clear();
        m_slider.SetPos(300);
        Wheel(&m_slider, row.nDelta);
        EXPECT_EQ(m_slider.GetPos(), row.nTo) << "delta " << row.nDelta;
        Pump();
        ASSERT_EQ(Moved().size(), 1u) << "delta " << row.nDelta;
        EXPECT_EQ(Moved()[0].lParam, row.nTo);
    }
}

// A disabled slider ignores mouse, keys and wheel and shows no thumb, but still sends hover
// reports: wParam 0 (no keys held) and lParam the id 2826.
TEST_F(StripFader, DisabledInputTakesNoMouseKeyOrWheel)
{
    m_slider.SetPos(300);
    m_slider.Enable(FALSE);
    LeftDown(&m_slider, AtPixel(80));
    LeftUp(&m_slider, AtPixel(80));
    Key(&m_slider, Qt::Key_Home);
    Wheel(&m_slider, -120);
    Pump();
    EXPECT_EQ(m_slider.GetPos(), 300);
    EXPECT_TRUE(Moved().empty());
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_NONE);

    // The hover notification still works.
    m_slider.EnableHoverNotify(TRUE);
    MoveTo(&m_slider, {5, 5});
    ASSERT_EQ(m_parent.Of(WM_CONTROL_HOVER).size(), 1u);
    EXPECT_EQ(m_parent.Of(WM_CONTROL_HOVER)[0], (Received{WM_CONTROL_HOVER, 0, 2826}));
}

// Enable(FALSE) ends a drag at once and kills the drag timer, so no later tick can move or report.
TEST_F(StripFader, DisablingDuringADragEndsIt)
{
    m_slider.SetPos(300);
    LeftDown(&m_slider, AtPixel(49));
    ASSERT_TRUE(m_slider.IsDragging());
    m_slider.Enable(FALSE);
    EXPECT_FALSE(m_slider.IsDragging());
    EXPECT_FALSE(m_slider.IsTimerSet(CBitmapSlider::kDragTimer));
}

// The thumb follows the pointer only from the press to the release. When the release
// cannot arrive, the drag ends as a release would (the owner hears the final place), and
// later moves, with or without a button, leave the thumb where it is.
TEST_F(StripFader, ADragEndsWhenItsReleaseCannotCome)
{
    // The parent is shown first so that focus, deactivation and hiding act on a visible widget;
    // WaitFor allows up to a second for it to appear.
    m_parent.show();
    ASSERT_TRUE(WaitFor([&] { return m_slider.isVisible(); }, 1000));
    struct Ending
    {
        const char* pszName;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"a move without the button", [&] { MoveTo(&m_slider, AtPixel(70)); }},
        {"focus lost",
         [&] {
             QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QApplication::sendEvent(&m_slider, &focusOut);
         }},
        {"window deactivated",
         [&] {
             QEvent deactivate(QEvent::WindowDeactivate);
             QApplication::sendEvent(&m_slider, &deactivate);
         }},
        {"hidden", [&] { m_slider.hide(); }},
    };
    // Each ending starts a fresh drag from 300 to pixel 60. After the ending exactly one MOVED
    // must carry the dragged position, and later moves, with the button held or not, must leave it
    // there.
    for (const Ending& ending : endings) {
        m_slider.show();
        m_slider.SetPos(300);
        LeftDown(&m_slider, AtPixel(49));
        MoveTo(&m_slider, AtPixel(60), Qt::LeftButton);
        const int nDragged = m_slider.GetPos();
        ASSERT_NE(nDragged, 300) << ending.pszName;
        m_parent.Clear();
        ending.end();
        EXPECT_FALSE(m_slider.IsDragging()) << ending.pszName;
        Pump();
        ASSERT_EQ(Moved().size(), 1u) << ending.pszName;
        EXPECT_EQ(Moved()[0].lParam, nDragged) << ending.pszName;
        MoveTo(&m_slider, AtPixel(80));
        MoveTo(&m_slider, AtPixel(20), Qt::LeftButton);
        EXPECT_EQ(m_slider.GetPos(), nDragged) << ending.pszName;
    }
}

// Two distinct points give two reports (the repeated point is skipped), while moves during a drag
// add none.
TEST_F(StripFader, HoverNotificationOnlyBetweenDrags)
{
    m_slider.EnableHoverNotify(TRUE);
    MoveTo(&m_slider, {5, 5});
    MoveTo(&m_slider, {5, 5});
    MoveTo(&m_slider, {6, 5});
    EXPECT_EQ(m_parent.Of(WM_CONTROL_HOVER).size(), 2u);
    m_slider.SetPos(300);
    LeftDown(&m_slider, AtPixel(49));
    MoveTo(&m_slider, AtPixel(55), Qt::LeftButton);
    EXPECT_EQ(m_parent.Of(WM_CONTROL_HOVER).size(), 2u);
    LeftUp(&m_slider, AtPixel(55));
}

// The active thumb shows while the focus rectangle is on or a drag is under way. ChannelSplit is
// true only when the channel has an active bitmap; passing 0 for it turns the split off.
TEST_F(StripFader, ThumbAndChannelLooks)
{
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_NORMAL);
    m_slider.SetFocusRect(TRUE);
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_ACTIVE) << "focus look";
    m_slider.SetFocusRect(FALSE);
    m_slider.SetPos(300);
    LeftDown(&m_slider, AtPixel(49));
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_ACTIVE) << "dragging";
    LeftUp(&m_slider, AtPixel(49));
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_NORMAL);

    EXPECT_TRUE(m_slider.ChannelSplit()) << "281 is given as its own active channel";
    m_slider.SetBitmapChannel(281, 0);
    EXPECT_FALSE(m_slider.ChannelSplit());

    // The same thumb id again changes nothing, whatever the other arguments say.
    EXPECT_TRUE(m_slider.SetBitmapThumb(358, 0));
    m_slider.SetFocusRect(TRUE);
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_ACTIVE);

    // No thumb and input off: the disabled-thumb image when one is given.
    m_slider.SetBitmapThumb(0, 0);
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_NONE);
    m_slider.SetBitmapThumbMask(612);
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_DISABLED);
}

// A missing channel id, or a missing active id with a valid channel, returns FALSE, drops the
// channel and keeps the size. A missing thumb leaves no thumb. Ids of 0 mean no bitmap and return
// TRUE.
TEST(BitmapSliderBitmaps, MissingBitmapsAreReported)
{
    CBitmapSlider slider;
    slider.resize(30, 60);
    EXPECT_FALSE(slider.SetBitmapChannel(424242, 0));
    EXPECT_FALSE(slider.SetBitmapChannel(281, 424242)) << "a missing active bitmap drops both";
    EXPECT_FALSE(slider.ChannelSplit());
    EXPECT_EQ(slider.size(), QSize(30, 60));
    EXPECT_FALSE(slider.SetBitmapThumb(424242, 0));
    EXPECT_EQ(slider.ChooseThumb(), CBitmapSlider::THUMB_NONE);
    EXPECT_TRUE(slider.SetBitmapChannel(0, 0));
}

// The key colour lets the parent's drawing show: the out-of-band EQ thumb (612) has
// magenta corners, its key being its top-left pixel.
TEST(BitmapSliderBitmaps, KeyColourIsTransparent)
{
    // The parent paints solid green, so any pixel of it showing at the thumb corner would differ
    // from the channel bitmap.
    CColourParent parent(QColor(10, 200, 30));
    parent.resize(60, 140);
    CBitmapSlider slider(&parent);
    slider.SetBitmapChannel(615, 0, FALSE);
    slider.SetBitmapThumb(612, 0, TRUE, CLR_DEFAULT, 0, 0);
    slider.SetRange(0, 240);
    slider.SetMargins(4, 1, 1, 1);
    slider.SetPos(0);
    const QImage image = slider.grab().toImage();
    const QPoint corner = slider.ThumbTopLeft();
    // The corner must neither keep the key colour nor show the parent: the channel image 615 drawn
    // underneath shows through it.
    EXPECT_NE(image.pixelColor(corner), QColor(255, 0, 255));
    EXPECT_EQ(image.pixelColor(corner), CSkinCatalogue::Image(615).pixelColor(corner))
        << "the channel shows through";
}

// Taking the focus highlights the linked edit once, turns on the focus look and reports the
// current position 250 as MOVING; losing it removes the highlight and the look.
TEST_F(StripFader, FocusLightsTheLinkedEditAndReports)
{
    FakeEdit edit;
    m_slider.SetLinkedEdit(&edit);
    QWidget other(&m_parent);
    other.setFocusPolicy(Qt::StrongFocus);
    ASSERT_TRUE(ShowActive(&m_parent));
    other.setFocus();
    Pump();
    // Drops the calls and messages caused by setting up the starting focus, so the checks below
    // see only the slider's own focus changes.
    edit.m_calls.clear();
    m_parent.Clear();

    m_slider.SetPos(250);
    m_slider.setFocus();
    Pump();
    EXPECT_EQ(edit.m_calls, std::vector<BOOL>{TRUE});
    EXPECT_TRUE(m_slider.HasFocusLook());
    ASSERT_EQ(Moving().size(), 1u);
    EXPECT_EQ(Moving()[0], (Received{WM_SLIDER_MOVING, 2826, 250}));

    other.setFocus();
    Pump();
    EXPECT_EQ(edit.m_calls, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_FALSE(m_slider.HasFocusLook());

    // WM_SLIDER_FOCUS: the slider takes the focus itself.
    EXPECT_EQ(CQtMessageTarget::Send(&m_slider, WM_SLIDER_FOCUS, 0, 0), 0);
    Pump();
    EXPECT_TRUE(m_slider.hasFocus());
    EXPECT_TRUE(m_slider.HasFocusLook());

    // The edit's own focus shows on the thumb.
    other.setFocus();
    Pump();
    m_slider.SetFocusRect(TRUE);
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_ACTIVE);
}

// The strip's gain fader with its numeric edit, linked both ways as the strip links them:
// each one's focus shows on the other.
TEST_F(StripFader, LinkedWithItsNumericEdit)
{
    // Linking both ways means the slider highlights the edit on focus, and the edit's focus turns
    // on the slider's focus look and active thumb.
    CNumEdit edit(&m_parent);
    edit.setGeometry(60, 10, 50, 16);
    edit.SetRange(0, 600);
    m_slider.SetLinkedEdit(&edit);
    edit.SetLinkedSlider(&m_slider);
    QWidget other(&m_parent);
    other.setFocusPolicy(Qt::StrongFocus);
    ASSERT_TRUE(ShowActive(&m_parent));
    other.setFocus();
    Pump();

    m_slider.setFocus();
    Pump();
    EXPECT_TRUE(edit.IsHighlighted()) << "the slider lights its edit";
    other.setFocus();
    Pump();
    EXPECT_FALSE(edit.IsHighlighted());

    edit.setFocus();
    Pump();
    EXPECT_TRUE(m_slider.HasFocusLook()) << "the edit's focus shows on the thumb";
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_ACTIVE);
    other.setFocus();
    Pump();
    EXPECT_FALSE(m_slider.HasFocusLook());
    EXPECT_EQ(m_slider.ChooseThumb(), CBitmapSlider::THUMB_NORMAL);
}

} // namespace
