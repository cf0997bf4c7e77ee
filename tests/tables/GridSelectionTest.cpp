// The grid's focus cell and selection without a window: the notifications and their order,
// what the focus does to a cell's bits, the Ctrl merge, ranges that take in fixed cells,
// the bounding range, the search by state and a grid whose selection is off.
#include "GridCoreFixture.h"

namespace {

using GridSelectionTest = CGridCoreTest;

TEST_F(GridSelectionTest, MovingTheFocusTellsTheOwnerLeavingThenChanged)
{
    // The four values are the row count, the column count, the fixed rows and the fixed columns,
    // so row 0 and column 0 are the headings here.
    Build({7, 6, 1, 1});
    Selection().SetFocusCell(2, 3);
    // Clearing the records after the first focus leaves only the notices and repaints of the move
    // under test.
    host.ClearRecords();

    // SetFocusCell returns the focus cell it replaced.
    EXPECT_EQ(Selection().SetFocusCell(2, 4), CGridCellId(2, 3));
    ASSERT_EQ(host.notices.size(), 2u);
    // During -100 the new cell is already the focus cell.
    EXPECT_EQ(host.notices[0], (GridNotice{2, 3, GRID_NOTIFY_FOCUS_LEAVING, {2, 4}}));
    EXPECT_EQ(host.notices[1], (GridNotice{2, 4, GRID_NOTIFY_FOCUS_CHANGED, {2, 4}}));
    // The column headings of both cells are repainted, the row's heading is not.
    EXPECT_TRUE(host.WasRepainted(2, 3));
    EXPECT_TRUE(host.WasRepainted(2, 4));
    // Row 0 is the fixed heading row, so (0,3) and (0,4) are the headings of the old and new
    // columns.
    EXPECT_TRUE(host.WasRepainted(0, 3));
    EXPECT_TRUE(host.WasRepainted(0, 4));
    // Both cells lie in row 2, so that row's heading (2,0) has nothing to show differently.
    EXPECT_FALSE(host.WasRepainted(2, 0));
    // The focused bit moves with the focus: the old cell loses it and the new cell holds exactly
    // that bit.
    EXPECT_EQ(Table().GetItemState(2, 3) & GRID_STATE_FOCUSED, 0u);
    EXPECT_EQ(Table().GetItemState(2, 4), GRID_STATE_FOCUSED);

    // A move to another row repaints both row headings; to none only says -100.
    host.ClearRecords();
    // From (2,4) to (3,4) the row changes and the column does not, so the row headings are
    // repainted and the column heading is not.
    Selection().SetFocusCell(3, 4);
    EXPECT_TRUE(host.WasRepainted(2, 0));
    EXPECT_TRUE(host.WasRepainted(3, 0));
    EXPECT_FALSE(host.WasRepainted(0, 4));
    host.ClearRecords();
    // (-1,-1) leaves no focus cell, so only the leaving notice is sent.
    Selection().SetFocusCell(-1, -1);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].nCode, GRID_NOTIFY_FOCUS_LEAVING);

    // The same cell again renews its marking and says nothing.
    Selection().SetFocusCell(3, 4);
    host.ClearRecords();
    // Clearing the state behind the selection's back shows that a repeated SetFocusCell writes the
    // focused bit again even though it sends no notice.
    Table().SetItemState(3, 4, 0);
    Selection().SetFocusCell(3, 4);
    EXPECT_TRUE(host.notices.empty());
    EXPECT_EQ(Table().GetItemState(3, 4), GRID_STATE_FOCUSED);
}

// When the grid is not editable the focus cell is marked selected instead of focused, and its
// read-only and modified bits survive.
TEST_F(GridSelectionTest, AFocusCellOfAGridNotEditableIsSelectedAndKeepsItsOtherBits)
{
    Build({7, 2, 1, 1});
    Table().SetEditable(FALSE);
    Table().SetItemState(2, 1, GRID_STATE_READONLY | GRID_STATE_MODIFIED);
    Selection().SetFocusCell(2, 1);
    EXPECT_EQ(Table().GetItemState(2, 1),
              GRID_STATE_READONLY | GRID_STATE_MODIFIED | GRID_STATE_SELECTED);
    ExpectMapInStep();
    // The old focus cell stays selected when the focus moves on.
    Selection().SetFocusCell(3, 1);
    EXPECT_TRUE(Table().GetItemState(2, 1) & GRID_STATE_SELECTED);
    EXPECT_TRUE(Table().GetItemState(2, 1) & GRID_STATE_READONLY);

    // Turning editing on marks the focus cell as focused; off again, as selected only.
    Table().SetEditable(TRUE);
    EXPECT_TRUE(Table().GetItemState(3, 1) & GRID_STATE_FOCUSED);
    Table().SetEditable(FALSE);
    // Cell (3,1) had no other bits, so after editing is turned off only the selected bit is left.
    EXPECT_EQ(Table().GetItemState(3, 1), GRID_STATE_SELECTED);
}

TEST_F(GridSelectionTest, TheCtrlMergeKeepsTheEarlierBlockUnlessSingleSelection)
{
    for (BOOL bSingle : {FALSE, TRUE}) {
        SCOPED_TRACE(bSingle ? "single selection" : "several");
        Build({8, 5, 1, 1});
        // The loop runs the same two blocks in both modes: 2 by 2 at (1,1) and then 2 by 2 at
        // (5,3).
        Selection().SetSingleSelection(bSingle);
        Selection().SetSelectedRange(1, 1, 2, 2);
        // The button went down with Ctrl: the selection then is kept aside.
        Selection().PrevSelectedCells() = Table().SelectedCells();
        Selection().SetSelectedRange(5, 3, 6, 4);
        const CGridCellRange range = Selection().GetSelectedCellRange();
        // With several cells allowed, the result is the bounding range of both blocks, but only
        // their 4 + 4 = 8 cells are selected and not the 24 cells of that bound.
        EXPECT_EQ(range, bSingle ? CGridCellRange(5, 3, 6, 4) : CGridCellRange(1, 1, 6, 4));
        EXPECT_EQ(Table().SelectedCells().size(), bSingle ? 4u : 8u);
        ExpectMapInStep();
        // Emptying the kept selection stops the next round from merging with this one.
        Selection().PrevSelectedCells().clear();
    }
    Selection().SetSingleSelection(FALSE);
}

TEST_F(GridSelectionTest, ARangeTakesInFixedCellsAndRepaintsOnlyWhatChanged)
{
    Build({7, 2, 1, 1});
    // Column 0 is fixed, yet (1,0) is selected and counts in the bounding range.
    Selection().SetSelectedRange(1, 0, 1, 1);
    EXPECT_TRUE(Table().GetItemState(1, 0) & GRID_STATE_SELECTED);
    EXPECT_TRUE(Table().GetItemState(1, 1) & GRID_STATE_SELECTED);
    EXPECT_EQ(Selection().GetSelectedCellRange(), CGridCellRange(1, 0, 1, 1));

    host.ClearRecords();
    // From (1,0)-(1,1) to (1,1)-(2,1), cell (1,1) stays selected; (1,0) leaves and (2,1) joins,
    // and the test checks both of those repaints.
    Selection().SetSelectedRange(1, 1, 2, 1);
    EXPECT_FALSE(Table().GetItemState(1, 0) & GRID_STATE_SELECTED);
    EXPECT_TRUE(host.WasRepainted(1, 0)); // left the selection
    EXPECT_TRUE(host.WasRepainted(2, 1)); // joined it
    ExpectMapInStep();

    // Ranges outside the grid select nothing.
    for (const CGridCellRange& bad :
         {CGridCellRange(-1, -1, -1, -1), CGridCellRange(1, 1, 7, 1), CGridCellRange(3, 1, 2, 1)}) {
        // The three ranges are all -1, a bottom row of 7 in a grid of rows 0 to 6, and a top row
        // below the bottom row; each one leaves the selection empty, including the earlier one.
        Selection().SetSelectedRange(bad);
        EXPECT_TRUE(Table().SelectedCells().empty());
    }
}

TEST_F(GridSelectionTest, NothingSelectedGivesAnInvalidRange)
{
    Build({7, 2, 1, 1});
    const CGridCellRange range = Selection().GetSelectedCellRange();
    // With nothing found, the top-left corner is left at the row and column counts (7,2) and the
    // bottom-right at -1, so the top row is past the bottom row.
    EXPECT_EQ(range, CGridCellRange(7, 2, -1, -1));
    EXPECT_FALSE(range.IsValid());
    EXPECT_FALSE(Table().IsValid(range));
}

TEST_F(GridSelectionTest, TheGesturesSelectAllColumnsRowsOrABlockFromTheAnchor)
{
    struct Case
    {
        const char* pszName;
        int nMode;
        BOOL bRowList;
        BOOL bSingle;
        CGridCellId current;
        CGridCellRange expected; // invalid: nothing selected
    };
    // With 2 fixed rows and 2 fixed columns, the non-fixed cells are (2,2)-(9,5) and the anchor
    // (4,3) is one of them; each expected range runs from the anchor to the current cell along the
    // gesture's axis and spans the whole non-fixed extent of the other axis.
    const Case cases[] = {
        {"all", GRID_MOUSE_SELECT_ALL, FALSE, FALSE, {0, 0}, {2, 2, 9, 5}},
        {"columns", GRID_MOUSE_SELECT_COLUMNS, FALSE, FALSE, {0, 5}, {2, 3, 9, 5}},
        {"columns from a fixed column", GRID_MOUSE_SELECT_COLUMNS, FALSE, FALSE, {4, 1}, {}},
        {"rows", GRID_MOUSE_SELECT_ROWS, FALSE, FALSE, {6, 0}, {4, 2, 6, 5}},
        {"rows above the anchor", GRID_MOUSE_SELECT_ROWS, FALSE, FALSE, {2, 0}, {2, 2, 4, 5}},
        {"one row in a single row list", GRID_MOUSE_SELECT_ROWS, TRUE, TRUE, {7, 3}, {7, 2, 7, 5}},
        {"rows from a fixed row", GRID_MOUSE_SELECT_ROWS, FALSE, FALSE, {1, 3}, {}},
        {"cells", GRID_MOUSE_SELECT_CELLS, FALSE, FALSE, {2, 5}, {2, 3, 4, 5}},
        {"cells from a heading", GRID_MOUSE_SELECT_CELLS, FALSE, FALSE, {2, 1}, {}},
        {"idle", GRID_MOUSE_IDLE, FALSE, FALSE, {6, 5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case rebuilds the grid, and the modes are set again before the gesture.
        Build({10, 6, 2, 2});
        Selection().SetRowListMode(c.bRowList);
        Selection().SetSingleSelection(c.bSingle);
        Selection().SetSelectionStart({4, 3});
        Selection().SetMouseMode(c.nMode);
        // OnSelecting takes the cell under the pointer, so a cell in a fixed row picks columns and
        // a cell in a fixed column picks rows.
        Selection().OnSelecting(c.current);
        if (c.expected.IsValid()) {
            EXPECT_EQ(Selection().GetSelectedCellRange(), c.expected);
        } else {
            EXPECT_TRUE(Table().SelectedCells().empty());
        }
        ExpectMapInStep();
    }
    // The modes are set back so that no later test inherits a row list, single selection or a
    // mouse mode.
    Selection().SetRowListMode(FALSE);
    Selection().SetSingleSelection(FALSE);
    Selection().SetMouseMode(GRID_MOUSE_IDLE);
}

TEST_F(GridSelectionTest, GetNextItemSearchesByStateInEachDirection)
{
    Build({6, 5, 1, 1});
    // (0,1) and (2,0) are selected fixed cells, and the cases show that every search passes over
    // them; the non-fixed selected cells are (2,3), (4,1) and (4,3).
    for (const CGridCellId& cell : {CGridCellId(0, 1), CGridCellId(2, 3), CGridCellId(4, 1),
                                    CGridCellId(4, 3), CGridCellId(2, 0)})
        Table().SetItemState(cell.row, cell.col, GRID_STATE_SELECTED);
    Table().SetItemState(3, 2, GRID_STATE_READONLY);
    struct Case
    {
        const char* pszName;
        CGridCellId from;
        int nFlags;
        CGridCellId expected;
    };
    const int nSel = GRID_STATE_SELECTED;
    // The search is row by row after the start cell, so (2,4) finds nothing more in row 2 and goes
    // on to (4,1); from (3,3) the area search finds neither (4,3) in its own column nor (4,1) on
    // its left.
    const Case cases[] = {
        {"all from none", {-1, -1}, GRID_NEXT_ALL | nSel, {2, 3}},
        {"all onwards", {2, 3}, GRID_NEXT_ALL | nSel, {4, 1}},
        {"all, later rows from the first non-fixed column", {2, 4}, GRID_NEXT_ALL | nSel, {4, 1}},
        {"all from (0,0) starts at column 1", {0, 0}, GRID_NEXT_ALL | nSel, {2, 3}},
        {"area stays right of the column", {1, 2}, GRID_NEXT_AREA | nSel, {2, 3}},
        {"area skips columns left of it", {3, 3}, GRID_NEXT_AREA | nSel, {-1, -1}},
        {"below in the column", {1, 3}, GRID_NEXT_BELOW | nSel, {2, 3}},
        {"above stops at the fixed rows", {4, 1}, GRID_NEXT_ABOVE | nSel, {-1, -1}},
        {"above", {5, 3}, GRID_NEXT_ABOVE | nSel, {4, 3}},
        {"to the left", {2, 4}, GRID_NEXT_TOLEFT | nSel, {2, 3}},
        {"to the left stops at the fixed columns", {2, 2}, GRID_NEXT_TOLEFT | nSel, {-1, -1}},
        {"to the right", {4, 1}, GRID_NEXT_TORIGHT | nSel, {4, 3}},
        {"another bit", {-1, -1}, GRID_NEXT_ALL | GRID_STATE_READONLY, {3, 2}},
        {"either bit", {2, 3}, GRID_NEXT_ALL | nSel | GRID_STATE_READONLY, {3, 2}},
        {"the unused bit 0x10 finds nothing", {-1, -1}, GRID_NEXT_ALL | 0x10, {-1, -1}},
        {"no direction", {1, 1}, nSel, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Selection().GetNextItem(c.from, c.nFlags), c.expected);
    }
}

TEST_F(GridSelectionTest, WithSelectionOffNothingIsSelectedButTheFocusStillClears)
{
    Build({7, 3, 1, 1});
    // The focus cell is set before selection is turned off, so the final check shows that
    // ResetSelectedRange still clears it.
    Selection().SetFocusCell(2, 2);
    Selection().EnableSelection(FALSE);
    Selection().SetSelectedRange(1, 1, 3, 2);
    Selection().SelectAllCells();
    Selection().SetSelectionStart({1, 1});
    Selection().SetMouseMode(GRID_MOUSE_SELECT_CELLS);
    Selection().OnSelecting({3, 2});
    Selection().SetMouseMode(GRID_MOUSE_IDLE);
    // The range, select-all and the drag from (1,1) to (3,2) all leave no selected cell.
    EXPECT_TRUE(Table().SelectedCells().empty());
    Selection().ResetSelectedRange();
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(-1, -1));
    // Selection is turned back on so that later tests start with it enabled.
    Selection().EnableSelection(TRUE);
}

} // namespace
