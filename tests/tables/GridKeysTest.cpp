// The grid's key table without a window: where each key moves the focus cell (rows wrap
// round to the first non-fixed row, columns do not), what a keyboard move marks, the page
// keys that scroll, Delete in its three cases, and keys the grid leaves to others.
#include "GridCoreFixture.h"

namespace {

struct KeyCase
{
    const char* pszName;
    CGridCellId from;
    UINT nKey;
    bool bShift;
    CGridCellId expected;
};

class GridKeysTest : public CGridCoreTest
{
protected:
    void RunKeyCases(const std::vector<KeyCase>& cases)
    {
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(c.pszName);
            Selection().SetFocusCell(c.from.row, c.from.col);
            EXPECT_TRUE(Input().OnKeyDown(c.nKey, c.bShift));
            EXPECT_EQ(Selection().GetFocusCell(), c.expected);
        }
    }
};

TEST_F(GridKeysTest, OnThePresetGridRowsWrapAndColumnsStop)
{
    Build({7, 2, 1, 1});
    RunKeyCases({
        {"Down on the last row", {6, 1}, VK_DOWN, false, {1, 1}},
        {"Down", {3, 1}, VK_DOWN, false, {4, 1}},
        {"Up on the first row", {1, 1}, VK_UP, false, {6, 1}},
        {"Up", {3, 1}, VK_UP, false, {2, 1}},
        {"Tab on the last cell", {6, 1}, VK_TAB, false, {1, 1}},
        {"Tab at the end of a row", {3, 1}, VK_TAB, false, {4, 1}},
        {"Shift+Tab back across a row", {3, 1}, VK_TAB, true, {2, 1}},
        {"Right on the last column", {3, 1}, VK_RIGHT, false, {3, 1}},
        {"Left on the first column", {3, 1}, VK_LEFT, false, {3, 1}},
        {"Home", {4, 1}, VK_HOME, false, {1, 1}},
        {"End", {2, 1}, VK_END, false, {6, 1}},
    });
}

TEST_F(GridKeysTest, WithThreeFixedRowsTheRowsWrapToTheFirstNonFixedRow)
{
    Build({8, 4, 3, 1});
    RunKeyCases({
        {"Down on the last row", {7, 2}, VK_DOWN, false, {3, 2}},
        {"Tab on the last cell", {7, 3}, VK_TAB, false, {3, 1}},
        {"Up on the first non-fixed row", {3, 2}, VK_UP, false, {7, 2}},
        {"Tab", {4, 1}, VK_TAB, false, {4, 2}},
        {"Shift+Tab", {4, 2}, VK_TAB, true, {4, 1}},
        {"Shift+Tab from the first column", {4, 1}, VK_TAB, true, {3, 3}},
        {"Right", {4, 1}, VK_RIGHT, false, {4, 2}},
        {"Left", {4, 2}, VK_LEFT, false, {4, 1}},
    });
}

TEST_F(GridKeysTest, AKeyboardMoveSelectsTheCellWithoutMarkingItFocused)
{
    Build({7, 3, 1, 1});
    Selection().SetFocusCell(2, 1);
    Selection().SetSelectedRange(2, 1, 3, 2);
    host.ClearRecords();
    ASSERT_TRUE(Input().OnKeyDown(VK_DOWN, false));
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(3, 1));
    EXPECT_EQ(Table().GetItemState(3, 1), GRID_STATE_SELECTED);
    EXPECT_EQ(Table().GetItemState(2, 1), 0u);
    EXPECT_EQ(Selection().GetSelectedCellRange(), CGridCellRange(3, 1, 3, 1));
    // The old cell loses the focus; the new one is not announced.
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].nCode, GRID_NOTIFY_FOCUS_LEAVING);
    EXPECT_EQ(Selection().GetMouseMode(), GRID_MOUSE_IDLE);

    // In row-list mode the keyboard selects the row.
    Selection().SetRowListMode(TRUE);
    ASSERT_TRUE(Input().OnKeyDown(VK_DOWN, false));
    EXPECT_EQ(Selection().GetSelectedCellRange(), CGridCellRange(4, 1, 4, 2));
    ExpectMapInStep();
}

TEST_F(GridKeysTest, KeysTheGridLeavesToOthers)
{
    Build({7, 2, 1, 1});
    // Without a focus cell the keyboard does nothing.
    EXPECT_FALSE(Input().OnKeyDown(VK_DOWN, false));
    Selection().SetFocusCell(1, 1);
    EXPECT_FALSE(Input().OnKeyDown('A', false));
    EXPECT_FALSE(Input().OnKeyDown(VK_TAB, true)); // Shift+Tab at the first cell
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(1, 1));

    // While a gesture is under way the focus does not move.
    Selection().SetMouseMode(GRID_MOUSE_PREPARE_EDIT);
    EXPECT_TRUE(Input().OnKeyDown(VK_DOWN, false));
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(1, 1));
    Selection().SetMouseMode(GRID_MOUSE_IDLE);
}

TEST_F(GridKeysTest, PageKeysMoveTheFocusByTheRowsScrolled)
{
    // 30 rows of 20 under a 20-pixel heading in 290 pixels: 14 rows show (the last cut).
    Build({30, 2, 1, 1, 20, 50, 390, 290});
    Selection().SetFocusCell(2, 1);
    ASSERT_TRUE(Input().OnKeyDown(VK_NEXT, false));
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 270);
    EXPECT_EQ(Geometry().GetTopLeftNonFixedCell().row, 15);
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(16, 1));

    ASSERT_TRUE(Input().OnKeyDown(VK_NEXT, false)); // to the last position, 310
    EXPECT_EQ(Geometry().GetTopLeftNonFixedCell().row, 17);
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(18, 1));
    ASSERT_TRUE(Input().OnKeyDown(VK_NEXT, false)); // the view cannot move: the last row
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(29, 1));

    ASSERT_TRUE(Input().OnKeyDown(VK_PRIOR, false));
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 40);
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(29 - 14, 1));
    ASSERT_TRUE(Input().OnKeyDown(VK_PRIOR, false));
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(13, 1));
    ASSERT_TRUE(Input().OnKeyDown(VK_PRIOR, false)); // at the top: the first row
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(1, 1));

    ASSERT_TRUE(Input().OnKeyDown(VK_END, false));
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(29, 1));
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), Geometry().GetScrollLimit(SB_VERT));
    ASSERT_TRUE(Input().OnKeyDown(VK_HOME, false));
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(1, 1));
    EXPECT_EQ(Geometry().GetScrollPos32(SB_VERT), 0);
}

TEST_F(GridKeysTest, MovingOutOfViewScrollsTheCellInAndOneStepMore)
{
    Build({30, 2, 1, 1, 20, 50, 390, 290});
    Selection().SetFocusCell(14, 1); // the last row shown, cut off
    ASSERT_TRUE(Input().OnKeyDown(VK_DOWN, false));
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(15, 1));
    EXPECT_TRUE(Geometry().IsCellVisible(15, 1));
    CRect rc;
    ASSERT_TRUE(Geometry().GetCellRect(15, 1, &rc));
    EXPECT_LE(rc.bottom, 290);
    EXPECT_GE(host.nRepaintAll, 1);

    // Up from the first row wraps to the last, which comes into view.
    Selection().SetFocusCell(1, 1);
    Geometry().OnVScroll(SB_TOP);
    ASSERT_TRUE(Input().OnKeyDown(VK_UP, false));
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(29, 1));
    EXPECT_TRUE(Geometry().IsCellVisible(29, 1));
}

// The step on in the key's direction must not carry the new focus cell out of view again:
// a move that wrapped round, or one from a cell the view had been scrolled away from,
// reaches the cell from the other side.
TEST_F(GridKeysTest, AfterAKeyTheFocusCellIsWhollyInView)
{
    // 30 rows of 20 and 12 columns of 50 in 390 x 290: 14 rows and 7 columns show.
    const GridShape shape{30, 12, 1, 1, 20, 50, 390, 290};
    constexpr int kFar = 100000; // any scroll position past the end: clamped to the last
    struct Case
    {
        const char* pszName;
        CGridCellId from;
        int nHPos; // the view when the key goes down
        int nVPos;
        UINT nKey;
        bool bShift;
        CGridCellId expected;
    };
    const Case cases[] = {
        {"Down on the last row wraps to the first", {29, 3}, 0, kFar, VK_DOWN, false, {1, 3}},
        {"Tab on the last cell wraps to the first", {29, 11}, kFar, kFar, VK_TAB, false, {1, 1}},
        {"Up on the first row wraps to the last", {1, 3}, 0, 0, VK_UP, false, {29, 3}},
        {"Down from a row scrolled away above", {3, 3}, 0, kFar, VK_DOWN, false, {4, 3}},
        {"Up from a row scrolled away below", {25, 3}, 0, 0, VK_UP, false, {24, 3}},
        {"Shift+Tab back to a row below the view", {20, 1}, 0, 0, VK_TAB, true, {19, 11}},
        {"Tab on to a row above the view", {3, 11}, kFar, kFar, VK_TAB, false, {4, 1}},
        {"Right from a column scrolled away", {5, 2}, kFar, 0, VK_RIGHT, false, {5, 3}},
        {"Left from a column scrolled away", {5, 10}, 0, 0, VK_LEFT, false, {5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Build(shape);
        Selection().SetFocusCell(c.from.row, c.from.col);
        Geometry().SetScrollPos32(SB_HORZ, c.nHPos);
        Geometry().SetScrollPos32(SB_VERT, c.nVPos);
        ASSERT_TRUE(Input().OnKeyDown(c.nKey, c.bShift));
        ASSERT_EQ(Selection().GetFocusCell(), c.expected);
        CRect rc;
        if (!Geometry().GetCellRect(c.expected, &rc)) {
            ADD_FAILURE() << "above or left of the view";
            continue;
        }
        EXPECT_LE(rc.bottom, shape.nClientHeight);
        EXPECT_LE(rc.right, shape.nClientWidth);
    }
}

TEST_F(GridKeysTest, DeleteEmptiesOnlyAnEditableCellAndAlwaysTellsTheOwner)
{
    struct Case
    {
        const char* pszName;
        BOOL bEditable;
        UINT nState;
        const char* pszTextAfter;
        BOOL bModified;
        bool bNotified;
    };
    const Case cases[] = {
        {"editable", TRUE, 0, "", TRUE, true},
        {"not editable: the owner decides", FALSE, 0, "3,1", FALSE, true},
        {"read-only", TRUE, GRID_STATE_READONLY, "3,1", FALSE, false},
        {"read-only, not editable", FALSE, GRID_STATE_READONLY, "3,1", FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Build({7, 2, 1, 1});
        Table().SetEditable(c.bEditable);
        Table().SetModified(FALSE);
        Selection().SetFocusCell(3, 1);
        Table().SetItemState(3, 1, Table().GetItemState(3, 1) | c.nState);
        host.ClearRecords();
        EXPECT_TRUE(Input().OnKeyDown(VK_DELETE, false));
        EXPECT_EQ(Table().GetItemText(3, 1), c.pszTextAfter);
        EXPECT_EQ(Table().GetModified(3, 1), c.bModified);
        EXPECT_EQ(Table().GetModified(), c.bModified);
        if (c.bNotified) {
            ASSERT_EQ(host.notices.size(), 1u);
            EXPECT_EQ(host.notices[0], (GridNotice{3, 1, GRID_NOTIFY_CELL_CLEARED, {3, 1}}));
        } else {
            EXPECT_TRUE(host.notices.empty());
        }
        EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(3, 1)); // Delete never moves it
        EXPECT_TRUE(Table().GetItemState(3, 1) &
                    (c.bEditable ? GRID_STATE_FOCUSED : GRID_STATE_SELECTED));
    }
}

TEST_F(GridKeysTest, CursorsByMouseMode)
{
    EXPECT_EQ(CGridInput::CursorForMode(GRID_MOUSE_OVER_ROW_BORDER), GridCursor::SizeRows);
    EXPECT_EQ(CGridInput::CursorForMode(GRID_MOUSE_OVER_COLUMN_BORDER), GridCursor::SizeColumns);
    EXPECT_EQ(CGridInput::CursorForMode(GRID_MOUSE_DRAGGING), GridCursor::Unchanged);
    for (int nMode : {GRID_MOUSE_IDLE, GRID_MOUSE_SELECT_CELLS, GRID_MOUSE_PREPARE_EDIT})
        EXPECT_EQ(CGridInput::CursorForMode(nMode), GridCursor::Arrow);
}

} // namespace
