// The connection caption: its steady and blinking colours, the phases of the blink on
// the program's scaled clock, and what it paints.
#include "QtPrinters.h"
#include "WaitFor.h"
#include "controls/labels/CShow_Link.h"
#include "platform/CTiming.h"

#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kNearWhite = RGB(250, 250, 250);
constexpr COLORREF kRed = RGB(255, 0, 0);

} // namespace

TEST(ShowLink, BlinkPhasesTurnOnTheTicks)
{
    CShow_Link caption;
    caption.SetText(QStringLiteral("Not connected devices"));
    EXPECT_EQ(caption.TextColor(), kNearWhite);

    caption.StartBlink();
    EXPECT_TRUE(caption.IsBlinking());
    EXPECT_FALSE(caption.BlinkPhase());
    EXPECT_EQ(caption.TextColor(), kNearWhite); // no change before the first tick
    caption.OnTimer(CShow_Link::kBlinkTimerId);
    EXPECT_EQ(caption.TextColor(), kRed);
    caption.OnTimer(999); // another timer: no effect
    EXPECT_EQ(caption.TextColor(), kRed);
    caption.OnTimer(CShow_Link::kBlinkTimerId);
    EXPECT_EQ(caption.TextColor(), kNearWhite);
    caption.OnTimer(CShow_Link::kBlinkTimerId);

    // A new text while blinking keeps the phase's colour.
    caption.SetText(QStringLiteral("Connected device"));
    EXPECT_EQ(caption.TextColor(), kRed);

    // Stopping while red: near-white at once; starting again restarts in the off phase.
    caption.StopBlink();
    EXPECT_FALSE(caption.IsBlinking());
    EXPECT_EQ(caption.TextColor(), kNearWhite);
    caption.StartBlink();
    caption.OnTimer(CShow_Link::kBlinkTimerId);
    caption.StartBlink();
    EXPECT_FALSE(caption.BlinkPhase());
}

TEST(ShowLink, BlinkRunsOnTheScaledClock)
{
    CShow_Link caption;
    using std::chrono::milliseconds;
    const auto period =
        std::chrono::duration_cast<milliseconds>(CTiming::Scaled(CShow_Link::kBlinkPeriodMs));
    QElapsedTimer elapsed;
    elapsed.start();
    caption.StartBlink();
    ASSERT_TRUE(WaitFor([&] { return caption.BlinkPhase(); }, 2 * CShow_Link::kBlinkPeriodMs));
    EXPECT_GE(elapsed.elapsed(), period.count() - 1); // not before one period
    ASSERT_TRUE(WaitFor([&] { return !caption.BlinkPhase(); }, 2 * CShow_Link::kBlinkPeriodMs));
    EXPECT_GE(elapsed.elapsed(), 2 * period.count() - 2);
    caption.StopBlink();
    KeepRunning(3 * CShow_Link::kBlinkPeriodMs);
    EXPECT_FALSE(caption.BlinkPhase());
}

// A hidden caption keeps blinking in its state but its timer rests; shown again it ticks.
TEST(ShowLink, BlinkTimerRestsWhileHidden)
{
    QWidget window;
    auto* pCaption = new CShow_Link(&window);
    pCaption->StartBlink();
    EXPECT_TRUE(pCaption->IsBlinkTimerRunning());
    pCaption->hide();
    EXPECT_TRUE(pCaption->IsBlinking());
    EXPECT_FALSE(pCaption->IsBlinkTimerRunning());
    pCaption->StartBlink(); // the view restarts it when the link state changes
    EXPECT_FALSE(pCaption->IsBlinkTimerRunning());
    pCaption->show();
    EXPECT_TRUE(pCaption->IsBlinkTimerRunning());
    window.show();
    ASSERT_TRUE(WaitFor([&] { return pCaption->BlinkPhase(); }, 2 * CShow_Link::kBlinkPeriodMs));
    pCaption->StopBlink();
    pCaption->hide();
    pCaption->show();
    EXPECT_FALSE(pCaption->IsBlinkTimerRunning());
}

TEST(ShowLink, PaintsTheTextCentredLeftOfTheRightInset)
{
    CShow_Link caption;
    caption.resize(200, 24);
    caption.SetText(QStringLiteral("MMMM"));
    const QImage image = caption.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(76, 76, 76));
    EXPECT_EQ(image.pixelColor(199, 23), QColor(76, 76, 76));
    // The text's ink is centred in a rectangle 19 pixels short of the right edge.
    int nLeft = image.width();
    int nRight = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).red() > 200) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
        }
    }
    ASSERT_GE(nRight, nLeft);
    EXPECT_NEAR((nLeft + nRight) / 2.0, (200 - 19) / 2.0, 2.0);
}

TEST(ShowLink, DrawModeFollowsTheTemplateStyle)
{
    CShow_Link caption;
    caption.PreSubclassWindow(0x0);
    EXPECT_EQ(caption.GetDrawMode(), 0);
    caption.PreSubclassWindow(0x3);
    EXPECT_EQ(caption.GetDrawMode(), 2);
    caption.PreSubclassWindow(0x9);
    EXPECT_EQ(caption.GetDrawMode(), 4);
    caption.PreSubclassWindow(0xB);
    EXPECT_EQ(caption.GetDrawMode(), 2); // owner-drawn has both bits of 3
}
