// The gradient progress bar: range and position, the band layout as a pure function,
// the percentage text, what it paints, and positions set from another thread.
#include "QtPrinters.h"
#include "WaitFor.h"
#include "WidgetState.h"
#include "controls/labels/CGradientProgressCtrl.h"

#include <QApplication>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

// The done extent and full extent are both 400, so the whole bar is gradient and no background is
// left, which is reported as -1.
TEST(GradientBands, DefaultColoursGive255BandsFromRedTowardsBlue)
{
    const GradientLayout full =
        CGradientProgressCtrl::LayoutBands(400, 400, RGB(255, 0, 0), RGB(0, 0, 255));
    ASSERT_EQ(full.bands.size(), 255u);
    EXPECT_EQ(full.nBackFrom, -1);
    EXPECT_EQ(full.bands.front(), (GradientBand{0, 1, RGB(255, 0, 0)}));
    // Each band is 400 / 255 ≈ 1.57 pixels wide, and its edges are truncated: band 1 runs from 1
    // to 3.14, giving 3; each step moves red down 1 and blue up 1.
    EXPECT_EQ(full.bands[1], (GradientBand{1, 3, RGB(254, 0, 1)}));
    // The last band runs from 254 * 1.57 ≈ 398 to 400, in the colour one step before pure blue.
    EXPECT_EQ(full.bands.back(), (GradientBand{398, 400, RGB(1, 0, 254)}));
    // The bands must tile the bar with no gap or overlap.
    for (std::size_t i = 1; i < full.bands.size(); ++i)
        ASSERT_EQ(full.bands[i].nFrom, full.bands[i - 1].nTo) << "band " << i;
}

// For each done extent, the last band may end past it, but by no more than the whole band width of
// 1 plus one pixel, and the background starts exactly where that band ends.
TEST(GradientBands, TheDonePartEndsOnTheFirstBandEdgeAtOrPastTheExtent)
{
    const double dBand = 400.0 / 255.0;
    for (int nDone : {1, 2, 57, 100, 199, 250, 398, 399}) {
        SCOPED_TRACE(nDone);
        const GradientLayout layout =
            CGradientProgressCtrl::LayoutBands(nDone, 400, RGB(255, 0, 0), RGB(0, 0, 255));
        ASSERT_FALSE(layout.bands.empty());
        const int nEnd = layout.bands.back().nTo;
        EXPECT_GT(nEnd, nDone);
        // 400 / 255 truncates to 1, so the overshoot allowed is 2.
        EXPECT_LE(nEnd - nDone, static_cast<int>(dBand) + 1);
        EXPECT_EQ(layout.nBackFrom, nEnd);
    }
}

// Equal end colours give a single band over the whole done part, 0 to 120, and the background
// starts at 120.
TEST(GradientBands, EqualColoursDrawOneBand)
{
    const GradientLayout layout =
        CGradientProgressCtrl::LayoutBands(120, 400, RGB(9, 9, 9), RGB(9, 9, 9));
    ASSERT_EQ(layout.bands.size(), 1u);
    EXPECT_EQ(layout.bands[0], (GradientBand{0, 120, RGB(9, 9, 9)}));
    EXPECT_EQ(layout.nBackFrom, 120);
}

TEST(GradientProgress, ExtentEmptinessAndPercentText)
{
    EXPECT_EQ(CGradientProgressCtrl::DoneExtent(50, 100, 400), 200);
    // 1 * 400 / 3 = 133.33, which is truncated to 133.
    EXPECT_EQ(CGradientProgressCtrl::DoneExtent(1, 3, 400), 133); // truncated
    EXPECT_EQ(CGradientProgressCtrl::DoneExtent(60, 110, 100),
              54); // relative to 0, not the lower bound
    EXPECT_EQ(CGradientProgressCtrl::DoneExtent(5, 0, 100),
              0); // an upper bound of 0 divides by nothing

    struct Case
    {
        int nPos, nLower, nUpper;
        bool bEmpty;
        const char* pszPercent;
    };
    // The percentage is (pos - lower) / (upper - lower) * 100 with two decimals, except that a
    // full bar reads "100 %". The bar counts as empty at or below the lower bound and above the
    // upper bound: 55 in 10 to 110 gives 45 / 100 = "45.00 %".
    const Case cases[] = {
        {0, 0, 100, true, "0.00 %"}, {-5, 0, 100, true, "-5.00 %"}, {101, 0, 100, true, "101.00 %"},
        {1, 0, 3, false, "33.33 %"}, {100, 0, 100, false, "100 %"}, {55, 10, 110, false, "45.00 %"},
        {7, 0, 8, false, "87.50 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPos);
        EXPECT_EQ(CGradientProgressCtrl::IsEmptyBar(c.nPos, c.nLower, c.nUpper), c.bEmpty);
        EXPECT_EQ(CGradientProgressCtrl::PercentText(c.nPos, c.nLower, c.nUpper),
                  QString::fromLatin1(c.pszPercent));
    }
}

TEST(GradientProgress, RangeAndPosition)
{
    CGradientProgressCtrl bar;
    EXPECT_EQ(bar.GetRangeMax(), 100);
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_FALSE(bar.GetShowPercent());
    EXPECT_FALSE(bar.accessibleName().isEmpty());

    bar.SetRange(0, 110);
    EXPECT_EQ(bar.GetRangeMax(), 110);
    EXPECT_EQ(bar.SetPos(40), 0);
    EXPECT_EQ(bar.GetPos(), 40);
    // SetPos returns the previous position, and a value above the range is clamped to the upper
    // bound.
    EXPECT_EQ(bar.SetPos(500), 40); // above the range: the upper bound
    EXPECT_EQ(bar.GetPos(), 110);
    bar.SetPos(-7); // no lower clamp
    EXPECT_EQ(bar.GetPos(), -7);
    bar.SetRange(5, 50);
    // The new range moves the earlier -7 up to its lower bound of 5.
    EXPECT_EQ(bar.GetPos(), 5);

    // The underlying bar follows on the interface thread, when the posted update arrives.
    bar.SetPos(30);
    // The base bar's value changes only when the posted update is handled, so it still differs
    // until the events are processed.
    EXPECT_NE(bar.value(), 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.value(), 30);
}

TEST(GradientProgress, PaintsBackgroundBandsAndPercentText)
{
    CGradientProgressCtrl bar;
    bar.resize(400, 20);
    bar.SetBkColor(RGB(128, 128, 128));
    bar.SetRange(0, 100);
    // Sets the position, lets the posted update arrive, then grabs what the bar paints.
    auto paint = [&bar](int nPos) {
        bar.SetPos(nPos);
        QCoreApplication::processEvents();
        return bar.grab().toImage();
    };
    const QColor grey(128, 128, 128);

    // Position 0 is the lower bound, so the bar counts as empty and only the background is
    // painted.
    QImage image = paint(0); // at the lower bound: background only
    EXPECT_EQ(image.pixelColor(0, 10), grey);
    EXPECT_EQ(image.pixelColor(399, 10), grey);

    // 50 of 100 over 400 pixels gives 200; the last band ends within two pixels past that, so 199
    // is coloured and 203 is background.
    image = paint(50);
    EXPECT_EQ(image.pixelColor(0, 10), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 19), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(199, 10), grey);
    EXPECT_EQ(image.pixelColor(203, 10), grey);

    image = paint(100);
    // At 100 the last pixel has the final band's colour, RGB(1, 0, 254).
    EXPECT_EQ(image.pixelColor(399, 10), QColor(1, 0, 254));

    // The percentage text is drawn in black over the bar once switched on.
    auto darkPixels = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 150; x < 250; ++x)
                n += img.pixelColor(x, y).value() < 40 ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(darkPixels(paint(50)), 0);
    bar.SetShowPercent(true);
    EXPECT_GT(darkPixels(paint(50)), 10);
}

TEST(GradientProgress, VerticalBarFillsFromTheTop)
{
    CGradientProgressCtrl bar;
    bar.setOrientation(Qt::Vertical);
    bar.resize(20, 255);
    bar.SetBkColor(RGB(128, 128, 128));
    // With the default range 0 to 100, position 50 fills half of the 255 rows, starting from the
    // top row.
    bar.SetPos(50);
    QCoreApplication::processEvents();
    const QImage image = bar.grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 254), QColor(128, 128, 128));
}

// The worker moves the bar for every reply while the interface paints it.
TEST(GradientProgress, PositionsFromAnotherThreadReachTheInterfaceThread)
{
    CGradientProgressCtrl bar;
    bar.resize(300, 16);
    bar.SetRange(0, 10000);
    bar.SetShowPercent(true);
    bar.show();
    ASSERT_TRUE(WaitFor([&] { return IsExposed(&bar); }, 2000));

    // The worker waits until the interface loop has painted at least once, so that positions are
    // set while painting goes on.
    std::atomic<bool> bPainting{false};
    std::atomic<bool> bDone{false};
    std::thread worker([&] {
        while (!bPainting)
            std::this_thread::yield();
        for (int i = 1; i <= 10000; ++i) {
            bar.SetPos(i);
            // Yields every 64 positions so the two threads interleave.
            if (i % 64 == 0)
                std::this_thread::yield();
        }
        bDone = true;
    });
    int nPaints = 0;
    // Handles posted updates and repaints until the worker reports that it is done.
    do {
        QCoreApplication::processEvents();
        bar.repaint();
        ++nPaints;
        bPainting = true;
    } while (!bDone);
    worker.join();
    // Delivers the updates still queued after the join, which the value check below needs.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.GetPos(), 10000);
    EXPECT_EQ(bar.value(), 10000);
    const QImage image = bar.grab().toImage();
    // Column 0 is the start of the gradient, so the full bar begins in red.
    EXPECT_EQ(image.pixelColor(0, 8), QColor(255, 0, 0));
}
