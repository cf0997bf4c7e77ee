// Scrolling the shown grid: the wheel's steps by the wheel-scroll lines, the bars' own
// actions as row steps, a thumb drag within a row, the page keys, and the bars' ranges.
#include "GridWidgetFixture.h"

#include <QWheelEvent>

namespace {

class GridScrollTest : public CGridWidgetFixture<>
{
protected:
    // A grid of 60 rows made with nLines wheel-scroll lines (below 1: rows a notch set on
    // the grid, -1 a page), scrolled to row 20; returns the top row.
    int BuildForWheel(int nLines)
    {
        const int nOldLines = QApplication::wheelScrollLines();
        QApplication::setWheelScrollLines(std::max(nLines, 1)); // read when the grid is made
        Build(60, 3);
        QApplication::setWheelScrollLines(nOldLines);
        if (nLines < 1)
            grid->SetRowsPerWheelNotch(nLines);
        grid->SetScrollPos32(SB_VERT, 20 * kCellHeight);
        return grid->GetTopLeftNonFixedCell().row;
    }
};

// Counts the paints of a widget.
class CPaintCount : public QObject
{
public:
    explicit CPaintCount(QWidget* pWidget) { pWidget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        nPaints += pEvent->type() == QEvent::Paint;
        return false;
    }
    int nPaints = 0;
};

void Wheel(QWidget* pViewport, int nDelta)
{
    const QPointF point(50, 50);
    QWheelEvent event(point, pViewport->mapToGlobal(point), QPoint(), QPoint(0, nDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pViewport, &event);
}

TEST_F(GridScrollTest, TheWheelStepsByTheWheelScrollLines)
{
    struct Case
    {
        const char* pszName;
        int nLines;
        int nDelta;
        int nRowsMoved; // of the top row
    };
    const Case cases[] = {
        {"a notch up at 3 lines", 3, 120, -3},      {"half a notch down at 3 lines", 3, -60, 1},
        {"a third of a notch at 1 line", 1, 40, 0}, {"two notches down at 1 line", 1, -240, 2},
        {"a page a notch", -1, -120, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const int nTop = BuildForWheel(c.nLines);
        Wheel(grid->viewport(), c.nDelta);
        // The steps are posted: nothing moved yet.
        EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, nTop);
        Settle();
        EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, nTop + c.nRowsMoved);
    }
}

// A touchpad or a fine wheel sends parts of a notch: they add up to steps in either
// direction, and a turn the other way drops what was left of the last one.
TEST_F(GridScrollTest, SmallWheelTurnsAddUpToSteps)
{
    struct Case
    {
        const char* pszName;
        int nLines;
        std::vector<int> deltas;
        int nRowsMoved; // of the top row, after all of them
    };
    const Case cases[] = {
        {"three thirds of a notch at 1 line", 1, {40, 40, 40}, -1},
        {"eight fifteenths up at 3 lines", 3, {15, 15, 15, 15, 15, 15, 15, 15}, -3},
        {"four quarters down at 3 lines", 3, {-30, -30, -30, -30}, 3},
        {"the rest of a half notch counts on", 3, {-60, -60}, 3},
        {"two halves of a page", -1, {-60, -60}, 14},
        {"a turn back drops the rest", 1, {80, -80}, 0},
        {"and counts afresh from there", 1, {80, -80, -80}, 1},
        {"a whole notch the other way counts alone", 1, {100, -120, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const int nTop = BuildForWheel(c.nLines);
        for (const int nDelta : c.deltas)
            Wheel(grid->viewport(), nDelta);
        Settle();
        EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, nTop + c.nRowsMoved);
    }
}

TEST_F(GridScrollTest, TheBarsActionsAreRowSteps)
{
    Build(60, 3);
    QScrollBar* pBar = grid->verticalScrollBar();
    EXPECT_EQ(pBar->maximum(), 59 * kCellHeight - (300 - kCellHeight));
    EXPECT_EQ(pBar->pageStep(), 300 - kCellHeight);
    EXPECT_FALSE(grid->horizontalScrollBar()->maximum() > 0); // all columns fit

    pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), kCellHeight);
    EXPECT_EQ(pBar->value(), kCellHeight);
    pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), kCellHeight + 280);
    pBar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), pBar->maximum());
    EXPECT_EQ(grid->GetVisibleNonFixedCellRange().GetMaxRow(), 59);
    pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // at the end: nothing
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), pBar->maximum());
    pBar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
    pBar->triggerAction(QAbstractSlider::SliderSingleStepSub); // at the start: nothing
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
}

TEST_F(GridScrollTest, AThumbMoveWithinTheTopRowRepaintsNothing)
{
    Build(60, 3);
    QScrollBar* pBar = grid->verticalScrollBar();
    pBar->setSliderPosition(5 * kCellHeight + 1); // the top row: the first starting at 101
    Settle();
    const int nTop = grid->GetTopLeftNonFixedCell().row;
    CPaintCount paints(grid->viewport());
    pBar->setSliderPosition(5 * kCellHeight + 15);
    Settle();
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 5 * kCellHeight + 15);
    EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, nTop);
    EXPECT_EQ(paints.nPaints, 0);

    pBar->setSliderPosition(9 * kCellHeight);
    ASSERT_TRUE(WaitFor([&] { return paints.nPaints > 0; }, 1000));
    EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, 10);
}

TEST_F(GridScrollTest, PageDownMovesTheFocusByTheRowsScrolled)
{
    Build(60, 3);
    Click(3, 1);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 280);
    EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, 15);
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(17, 1));
    EXPECT_TRUE(grid->GetItemState(17, 1) & GRID_STATE_SELECTED);
    Key(Qt::Key_End);
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(59, 1));
    Key(Qt::Key_Home);
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(1, 1));
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
}

TEST_F(GridScrollTest, AResizeResetsTheBarsAndAFittingGridHidesThem)
{
    Build(20, 10);
    ASSERT_TRUE(WaitFor([this] { return grid->verticalScrollBar()->isVisible(); }, 1000));
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
    grid->resize(900, 700);
    ASSERT_TRUE(WaitFor([this] { return !grid->verticalScrollBar()->isVisible(); }, 1000));
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
}

} // namespace
