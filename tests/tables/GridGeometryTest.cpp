// Where the cells lie and how the grid scrolls, without a window: hit tests on the pixel
// boundaries, the heading border zones, the scroll maxima, origins of cells scrolled
// off, visible against wholly visible ranges, the scroll steps, scrolling a cell into
// view, and sizing the columns to the window.
#include "GridCoreFixture.h"

namespace {

using GridGeometryTest = CGridCoreTest;

// 30 rows of 20 pixels and 20 columns of 50, one fixed row and column, in 390 x 290.
constexpr GridShape kLarge{30, 20, 1, 1, 20, 50, 390, 290};

TEST_F(GridGeometryTest, HitTestsFallOnTheCellsWhoseLastPixelTheyReach)
{
    Build({10, 6, 1, 1, 20, 50, 400, 300});
    struct Case
    {
        const char* pszName;
        CPoint point;
        BOOL bAllowFixed;
        CGridCellId expected;
    };
    const Case cases[] = {
        {"last pixel of row 0", {60, 19}, TRUE, {0, 1}},
        {"first pixel of row 1", {60, 20}, TRUE, {1, 1}},
        {"last pixel of row 1 and column 1", {99, 39}, TRUE, {1, 1}},
        {"first pixel of row 2 and column 2", {100, 40}, TRUE, {2, 2}},
        {"the corner heading", {10, 10}, TRUE, {0, 0}},
        {"the corner, fixed cells not allowed", {10, 10}, FALSE, {-1, -1}},
        {"a row heading, fixed cells not allowed", {10, 30}, FALSE, {1, -1}},
        {"a column heading, fixed cells not allowed", {60, 10}, FALSE, {-1, 1}},
        {"last pixel of the last column", {299, 50}, TRUE, {2, 5}},
        {"past the last column", {300, 50}, TRUE, {2, -1}},
        {"below the last row", {60, 200}, TRUE, {-1, 1}},
        {"left of the window", {-1, 50}, TRUE, {2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Geometry().GetCellFromPt(c.point, c.bAllowFixed), c.expected);
    }

    // Scrolled: the scrolled part starts at the top-left cell, the headings stay.
    Build(kLarge);
    Geometry().SetScrollPos32(SB_VERT, 40);
    Geometry().SetScrollPos32(SB_HORZ, 100);
    EXPECT_EQ(Geometry().GetTopLeftNonFixedCell(), CGridCellId(3, 3));
    EXPECT_EQ(Geometry().GetCellFromPt({50, 20}), CGridCellId(3, 3));
    EXPECT_EQ(Geometry().GetCellFromPt({49, 19}), CGridCellId(0, 0));
    EXPECT_EQ(Geometry().GetCellFromPt({120, 45}), CGridCellId(4, 4));
}

TEST_F(GridGeometryTest, BorderZonesLieInTheHeadingsThreePixelsFromABorder)
{
    Build({10, 6, 1, 1, 20, 50, 400, 300});
    struct Case
    {
        const char* pszName;
        CPoint point;
        BOOL bRowZone;
        BOOL bColumnZone;
    };
    const Case cases[] = {
        {"3 above the next row", {10, 57}, TRUE, FALSE},
        {"4 above the next row", {10, 56}, FALSE, FALSE},
        {"3 below a row's top", {10, 43}, TRUE, FALSE},
        {"the top of row 0 is never a border", {10, 1}, FALSE, FALSE},
        {"the bottom of row 0", {30, 18}, TRUE, FALSE},
        {"a row border outside the row headings", {60, 57}, FALSE, FALSE},
        {"3 left of the next column", {97, 10}, FALSE, TRUE},
        {"4 left of the next column", {96, 10}, FALSE, FALSE},
        {"the left of column 0 is never a border", {1, 5}, FALSE, FALSE},
        {"a column border outside the column headings", {97, 30}, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Geometry().MouseOverRowResizeArea(c.point), c.bRowZone);
        EXPECT_EQ(Geometry().MouseOverColumnResizeArea(c.point), c.bColumnZone);
    }
}

TEST_F(GridGeometryTest, ScrollMaximaAreTheExtentLessOneWhenItDoesNotFit)
{
    // 9 non-fixed rows of 20: an extent of 180 below a 20-pixel heading.
    struct Case
    {
        const char* pszName;
        int nClientHeight;
        int nExpectMax;
        int nExpectPage;
        int nExpectLimit;
    };
    const Case cases[] = {
        {"all fits", 300, 0, 280, 0},
        {"fits exactly", 200, 0, 180, 0},
        {"one pixel over", 199, 179, 179, 1},
        {"half shown", 110, 179, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Build({10, 2, 1, 1, 20, 50, 400, c.nClientHeight});
        EXPECT_EQ(Geometry().GetScrollMax(SB_VERT), c.nExpectMax);
        EXPECT_EQ(Geometry().GetScrollPage(SB_VERT), c.nExpectPage);
        EXPECT_EQ(Geometry().GetScrollLimit(SB_VERT), c.nExpectLimit);
        EXPECT_EQ(Geometry().GetScrollMax(SB_HORZ), 0);
        Geometry().SetScrollPos32(SB_VERT, 1000);
        EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), c.nExpectLimit);
    }

    // Without non-fixed rows the bars stay as they were.
    Build({10, 2, 1, 1, 20, 50, 400, 110});
    Table().SetFixedRowCount(10);
    host.ClearRecords();
    Geometry().ResetScrollBars();
    EXPECT_EQ(Geometry().GetScrollMax(SB_VERT), 179);
    EXPECT_EQ(host.nBarChanges, 0);
    EXPECT_FALSE(Table().IsValid(Geometry().GetUnobstructedNonFixedCellRange()));
}

TEST_F(GridGeometryTest, OriginsOfCellsScrolledOffFail)
{
    Build(kLarge);
    Geometry().SetScrollPos32(SB_HORZ, 100); // columns 1 and 2 scrolled off
    Geometry().SetScrollPos32(SB_VERT, 40);  // rows 1 and 2
    struct Case
    {
        const char* pszName;
        CGridCellId cell;
        BOOL bOk;
        CPoint origin;
    };
    const Case cases[] = {
        {"the corner", {0, 0}, TRUE, {0, 0}},
        {"a column heading shown", {0, 3}, TRUE, {50, 0}},
        {"a column heading scrolled off", {0, 2}, FALSE, {}},
        {"a row heading shown", {4, 0}, TRUE, {0, 40}},
        {"a row heading scrolled off", {2, 0}, FALSE, {}},
        {"a cell scrolled off to the left", {5, 2}, FALSE, {}},
        {"a cell scrolled off above", {1, 5}, FALSE, {}},
        {"the top-left cell", {3, 3}, TRUE, {50, 20}},
        {"a cell beyond the window", {29, 19}, TRUE, {50 + 16 * 50, 20 + 26 * 20}},
        {"outside the grid", {30, 1}, FALSE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CPoint origin;
        EXPECT_EQ(Geometry().GetCellOrigin(c.cell, &origin), c.bOk);
        if (c.bOk) {
            EXPECT_EQ(origin, c.origin);
        }
    }
    CRect rc;
    ASSERT_TRUE(Geometry().GetCellRect(3, 3, &rc));
    EXPECT_EQ(rc, CRect(50, 20, 99, 39)); // inclusive: right and bottom on the last pixel
    ASSERT_TRUE(Geometry().GetCellRangeRect({3, 3, 4, 5}, &rc));
    EXPECT_EQ(rc, CRect(50, 20, 199, 59));
    EXPECT_FALSE(Geometry().GetCellRangeRect({2, 3, 4, 5}, &rc));
    EXPECT_FALSE(Geometry().IsCellVisible(5, 2));
    EXPECT_TRUE(Geometry().IsCellVisible(3, 9)); // cut off at the right: still shown
    EXPECT_FALSE(Geometry().IsCellVisible(3, 10));
}

TEST_F(GridGeometryTest, VisibleRangesCountCellsCutOffUnobstructedOnlyWholeOnes)
{
    struct Case
    {
        const char* pszName;
        int nWidth;
        int nHeight;
        CGridCellRange visible;
        CGridCellRange unobstructed;
        CRect rcVisible;
    };
    const Case cases[] = {
        {"cut off", 390, 290, {1, 1, 14, 7}, {1, 1, 13, 6}, {0, 0, 390, 290}},
        {"ending on the edges", 400, 300, {1, 1, 14, 7}, {1, 1, 14, 7}, {0, 0, 400, 300}},
        {"wider than the grid", 2000, 300, {1, 1, 14, 19}, {1, 1, 14, 19}, {0, 0, 1000, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Build({30, 20, 1, 1, 20, 50, c.nWidth, c.nHeight});
        CRect rc;
        EXPECT_EQ(Geometry().GetVisibleNonFixedCellRange(&rc), c.visible);
        EXPECT_EQ(rc, c.rcVisible);
        EXPECT_EQ(Geometry().GetUnobstructedNonFixedCellRange(), c.unobstructed);
    }
}

TEST_F(GridGeometryTest, LineStepsMoveThePixelsAndRepaintTheStrip)
{
    Build(kLarge);
    Geometry().OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 20);
    EXPECT_EQ(Geometry().GetTopLeftNonFixedCell().row, 2);
    EXPECT_EQ(host.nScrollStarts, 1);
    ASSERT_EQ(host.scrolls.size(), 1u);
    EXPECT_EQ(host.scrolls[0].dy, -20);
    EXPECT_EQ(host.scrolls[0].rcArea, CRect(0, 20, 390, 290));
    ASSERT_EQ(host.areas.size(), 1u);
    EXPECT_EQ(host.areas[0], CRect(0, 270, 390, 290));

    host.ClearRecords();
    Geometry().OnHScroll(SB_LINELEFT); // at the left already
    EXPECT_TRUE(host.scrolls.empty());
    Geometry().OnHScroll(SB_LINERIGHT);
    Geometry().OnHScroll(SB_LINELEFT);
    ASSERT_EQ(host.scrolls.size(), 2u);
    EXPECT_EQ(host.scrolls[1].dx, 50);
    EXPECT_EQ(host.areas.back(), CRect(50, 0, 100, 290));
    EXPECT_EQ(host.nScrollStarts, 3); // every request takes the focus first

    // Page steps repaint the scrolled part; top and bottom everything.
    host.ClearRecords();
    Geometry().OnVScroll(SB_PAGEDOWN);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 20 + 270);
    EXPECT_EQ(host.areas.back(), CRect(0, 20, 390, 290));
    Geometry().OnVScroll(SB_BOTTOM);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), Geometry().GetScrollLimit(SB_VERT));
    EXPECT_EQ(host.nRepaintAll, 1);
    Geometry().OnVScroll(SB_TOP);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 0);
    EXPECT_EQ(host.nRepaintAll, 2);
}

TEST_F(GridGeometryTest, ScrollStepsThatCannotMoveDoNothing)
{
    Build(kLarge);
    // A line down at the last position: the bar keeps it, the pixels stay.
    Geometry().SetScrollPos32(SB_VERT, Geometry().GetScrollLimit(SB_VERT));
    host.ClearRecords();
    Geometry().OnVScroll(SB_LINEDOWN);
    EXPECT_TRUE(host.scrolls.empty());
    EXPECT_TRUE(host.areas.empty());

    // A thumb move within one row keeps the top-left cell and repaints nothing.
    Geometry().SetScrollPos32(SB_VERT, 21);
    const CGridCellId topLeft = Geometry().GetTopLeftNonFixedCell();
    host.ClearRecords();
    Geometry().SetTrackPos(SB_VERT, 35);
    Geometry().OnVScroll(SB_THUMBTRACK);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 35);
    EXPECT_EQ(Geometry().GetTopLeftNonFixedCell(), topLeft);
    EXPECT_TRUE(host.areas.empty());
    Geometry().SetTrackPos(SB_VERT, 45);
    Geometry().OnVScroll(SB_THUMBPOSITION);
    EXPECT_EQ(host.areas.size(), 1u);

    // A line up with the first non-fixed row on top does nothing, though the position is
    // above 0: the rows below a tall first one went, and a range that no row shows whole
    // leaves the bars as they were.
    Build(kLarge);
    Geometry().SetScrollPos32(SB_VERT, 100);
    Geometry().SetRowHeight(1, 1000);
    Table().SetRowCount(2);
    ASSERT_EQ(Geometry().GetScrollPos32(SB_VERT), 100);
    ASSERT_EQ(Geometry().GetTopLeftNonFixedCell().row, 1);
    host.ClearRecords();
    Geometry().OnVScroll(SB_LINEUP);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 100);
    EXPECT_TRUE(host.scrolls.empty());
}

TEST_F(GridGeometryTest, EnsureVisibleStepsToTheCellAndOneMoreWhenItIsCutOff)
{
    Build(kLarge);
    ASSERT_EQ(Geometry().GetVisibleNonFixedCellRange().GetMaxCol(), 7);
    // Five columns right of the view: five line steps leave column 12 cut off at the right
    // edge, so a sixth follows.
    Geometry().EnsureVisible(3, 12);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_HORZ), 6 * 50);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 0);
    EXPECT_TRUE(Geometry().IsCellVisible(3, 12));
    CRect rc;
    ASSERT_TRUE(Geometry().GetCellRect(3, 12, &rc));
    EXPECT_LT(rc.right, 390);
    EXPECT_EQ(host.nScrollStarts, 1);
    EXPECT_EQ(host.nRepaintAll, 1);

    // Far down and back to a fixed cell's column, which scrolls towards the start.
    Geometry().EnsureVisible(29, 1);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_HORZ), 0);
    EXPECT_EQ(Geometry().GetVisibleNonFixedCellRange().GetMaxRow(), 29);
    EXPECT_TRUE(Geometry().IsCellVisible(29, 1));
    Geometry().EnsureVisible(1, 0);
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 0);

    // A cell in view scrolls nothing.
    host.ClearRecords();
    Geometry().EnsureVisible(2, 2);
    EXPECT_EQ(host.nScrollStarts, 0);
}

TEST_F(GridGeometryTest, ExpandColumnsToFitSpreadsTheDifferenceAndStopsAtZero)
{
    struct Case
    {
        const char* pszName;
        std::vector<int> widths;
        int nClientWidth;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"grow", {30, 30, 30}, 100, {34, 33, 33}},
        {"shrink", {10, 10, 10}, 20, {6, 7, 7}},
        {"shrink below zero", {2, 40, 40}, 20, {0, 19, 20}},
        {"already fits", {25, 25}, 50, {25, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Build({2, static_cast<int>(c.widths.size()), 0, 0, 20, 10, c.nClientWidth, 100});
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            Geometry().SetColumnWidth(static_cast<int>(i), c.widths[i]);
        Geometry().ExpandColumnsToFit();
        std::vector<int> widths;
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            widths.push_back(Geometry().GetColumnWidth(static_cast<int>(i)));
        EXPECT_EQ(widths, c.expected);
    }
    Build({3, 2, 0, 0, 20, 10, 100, 100});
    Geometry().ExpandRowsToFit();
    EXPECT_EQ(Geometry().GetRowHeight(0), 34);
    EXPECT_EQ(Geometry().GetVirtualHeight(), 100);
}

TEST_F(GridGeometryTest, AutoSizeTakesTheLargestExtents)
{
    Build({3, 3, 1, 1});
    const auto extent = [](int nRow, int nCol) { return CSize(10 * (nRow + 1) + nCol, 5 + nCol); };
    ASSERT_TRUE(Geometry().AutoSizeColumn(1, extent));
    EXPECT_EQ(Geometry().GetColumnWidth(1), 31);
    ASSERT_TRUE(Geometry().AutoSizeRow(2, extent));
    EXPECT_EQ(Geometry().GetRowHeight(2), 7);
    EXPECT_FALSE(Geometry().AutoSizeColumn(3, extent));
    Geometry().AutoSize(extent);
    EXPECT_EQ(Geometry().GetColumnWidth(0), 30);
    EXPECT_EQ(Geometry().GetColumnWidth(2), 32);
    EXPECT_EQ(Geometry().GetRowHeight(0), 7);
}

TEST_F(GridGeometryTest, RepaintRequestsKeepTheirResults)
{
    Build(kLarge);
    EXPECT_TRUE(Geometry().RedrawCell(2, 2));
    EXPECT_FALSE(Geometry().RedrawCell(29, 2)); // below the window
    EXPECT_FALSE(Geometry().RedrawCell(30, 2)); // outside the grid
    EXPECT_TRUE(Geometry().InvalidateCellRect(CGridCellId(1, 1)));
    EXPECT_TRUE(Geometry().InvalidateCellRect(CGridCellRange(1, 1, 40, 40)));
    EXPECT_EQ(host.areas.back(), CRect(50, 20, 400, 300)); // rows 1-14, columns 1-7
    Geometry().SetRedraw(FALSE);
    host.ClearRecords();
    EXPECT_FALSE(Geometry().RedrawCell(2, 2));
    EXPECT_FALSE(Geometry().InvalidateCellRect(CGridCellId(1, 1)));
    EXPECT_FALSE(Geometry().RedrawRow(1));
    Table().SetRowCount(40); // counts change, nothing is drawn
    EXPECT_EQ(host.nRepaintAll, 0);
    EXPECT_EQ(host.nBarChanges, 0);
    Geometry().SetRedraw(TRUE, TRUE);
    EXPECT_EQ(host.nRepaintAll, 1);
    EXPECT_EQ(Geometry().GetScrollMax(SB_VERT), 39 * 20 - 1);
    EXPECT_FALSE(Geometry().RedrawRow(2));    // columns beyond the window are not drawn
    EXPECT_FALSE(Geometry().RedrawColumn(0)); // nor rows below it
}

} // namespace
