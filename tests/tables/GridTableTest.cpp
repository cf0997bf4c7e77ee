// The grid's cell table without a window: counts growing and shrinking under the fixed
// counts, insertion and deletion, the item accessors and their refusals, the selected-
// cell map in step with the cells, the modified flag and sorting.
#include "GridCoreFixture.h"

#include <string>

namespace {

class GridTableTest : public CGridCoreTest
{
protected:
    // Returns the texts of a column's non-fixed rows from top to bottom; the sort tests compare
    // these lists.
    std::vector<std::string> Column(int nCol)
    {
        std::vector<std::string> texts;
        for (int nRow = Table().GetFixedRowCount(); nRow < Table().GetRowCount(); ++nRow)
            texts.push_back(Table().GetItemText(nRow, nCol));
        return texts;
    }
};

TEST_F(GridTableTest, CountChangesKeepTheFixedCountsAtMostTheCounts)
{
    struct Case
    {
        const char* pszName;
        int nRows; // the new count: rows and columns alike
        int nExpectFixed;
    };
    const Case cases[] = {
        {"grow", 9, 2},
        {"same", 5, 2},
        {"shrink above the fixed", 3, 2},
        {"shrink to the fixed", 2, 2},
        {"shrink below the fixed", 1, 1},
        {"empty", 0, 0},
    };
    // Every case starts from 5 by 5 with 2 fixed, so a fixed count is cut down only when the new
    // count falls below it: 1 gives 1 fixed and 0 gives none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Build({5, 5, 2, 2});
        ASSERT_TRUE(Table().SetRowCount(c.nRows));
        ASSERT_TRUE(Table().SetColumnCount(c.nRows));
        EXPECT_EQ(Table().GetRowCount(), c.nRows);
        EXPECT_EQ(Table().GetColumnCount(), c.nRows);
        EXPECT_EQ(Table().GetFixedRowCount(), c.nExpectFixed);
        EXPECT_EQ(Table().GetFixedColumnCount(), c.nExpectFixed);
        // The row height and column width lists grow and shrink with the counts.
        EXPECT_EQ(Table().RowHeights().Count(), c.nRows);
        EXPECT_EQ(Table().ColumnWidths().Count(), c.nRows);
        for (int nRow = 0; nRow < c.nRows; ++nRow)
            for (int nCol = 0; nCol < c.nRows; ++nCol)
                ASSERT_NE(Table().GetCell(nRow, nCol), nullptr);
        // The first row past the count has no cell; in the empty case that is (0,0).
        EXPECT_EQ(Table().GetCell(c.nRows, 0), nullptr);
    }
}

TEST_F(GridTableTest, NegativeCountsAreRefused)
{
    Build({5, 5, 1, 1});
    EXPECT_FALSE(Table().SetRowCount(-1));
    EXPECT_FALSE(Table().SetColumnCount(-2));
    EXPECT_FALSE(Table().SetFixedRowCount(-1));
    EXPECT_FALSE(Table().SetFixedColumnCount(-1));
    // A refused count leaves every count as it was.
    EXPECT_EQ(Table().GetRowCount(), 5);
    EXPECT_EQ(Table().GetColumnCount(), 5);
    EXPECT_EQ(Table().GetFixedRowCount(), 1);
}

TEST_F(GridTableTest, AFocusCellInARemovedRowIsClearedAndTheOwnerHears)
{
    Build({7, 3, 1, 1});
    Selection().SetFocusCell(5, 2);
    // The focus (5,2) lies inside the selection of rows 4 to 6.
    Selection().SetSelectedRange(4, 1, 6, 2);
    host.ClearRecords();

    // Cutting the count from 7 to 5 removes rows 5 and 6, which hold the focus and two rows of the
    // selection.
    ASSERT_TRUE(Table().SetRowCount(5));
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(-1, -1));
    ASSERT_EQ(host.notices.size(), 1u);
    // The leaving notice names the removed cell and gives (-1,-1) as the new focus.
    EXPECT_EQ(host.notices[0], (GridNotice{5, 2, GRID_NOTIFY_FOCUS_LEAVING, {-1, -1}}));
    ExpectMapInStep();
    // Only row 4 of the selection remains, so the range shrinks to (4,1)-(4,2).
    EXPECT_EQ(Selection().GetSelectedCellRange(), CGridCellRange(4, 1, 4, 2));

    // A focus cell that stays is not touched.
    Selection().SetFocusCell(2, 1);
    host.ClearRecords();
    // Going from 3 columns to 2 removes column 2, which does not hold the focus (2,1).
    Table().SetColumnCount(2);
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(2, 1));
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(GridTableTest, NewCellsCopyTheFormatAboveAndTheGridFont)
{
    Build({2, 2, 0, 0});
    Table().SetItemFormat(1, 0, 0x25);
    Table().SetItemFormat(1, 1, 0x8025);
    LOGFONT font;
    font.lfHeight = 22;
    Table().SetLogFont(font);
    // Rows 2 and 3 are new, and both copy row 1's formats and get the grid font of height 22.
    Table().SetRowCount(4);
    EXPECT_EQ(Table().GetItemFormat(0, 0), 0u); // the first row of a grid: format 0
    EXPECT_EQ(Table().GetItemFormat(3, 0), 0x25u);
    EXPECT_EQ(Table().GetItemFormat(3, 1), 0x8025u);
    EXPECT_EQ(Table().GetItemFont(3, 1)->lfHeight, 22);
    EXPECT_EQ(Table().GetItemFont(1, 1)->lfHeight, 0); // made before the font changed
}

TEST_F(GridTableTest, InsertColumnOnAnEmptyGridMakesRowZeroForItsHeading)
{
    // No Build is called, so this grid starts with no rows or columns.
    Table().SetDefCellSize(40, 18);
    // The arguments are the heading text, its format, the place (-1 for after the last column) and
    // the width; the index of the new column is returned.
    EXPECT_EQ(Table().InsertColumn("x", 0x1, -1, 33), 0);
    EXPECT_EQ(Table().GetRowCount(), 1);
    EXPECT_EQ(Table().GetColumnCount(), 1);
    EXPECT_EQ(Table().GetItemText(0, 0), "x");
    EXPECT_EQ(Table().GetItemFormat(0, 0), 0x1u);
    EXPECT_EQ(Geometry().GetColumnWidth(0), 33);

    // Inserting at 0 moves "x" and its width of 33 to column 1.
    EXPECT_EQ(Table().InsertColumn("first", 0x2, 0, 20), 0);
    EXPECT_EQ(Table().GetItemText(0, 0), "first");
    EXPECT_EQ(Table().GetItemText(0, 1), "x");
    EXPECT_EQ(Geometry().GetColumnWidth(1), 33);
    // With two columns, place 2 is past the last one and the call returns -1.
    EXPECT_EQ(Table().InsertColumn("past", 0, 2, 20), -1);
}

TEST_F(GridTableTest, InsertRowTakesTheFormatsAboveAndItsHeadingsHeight)
{
    // The fifth value gives the rows their height of 20, which is what row 4 still has after the
    // insertion.
    Build({6, 3, 1, 1, 20});
    Table().SetItemFormat(2, 1, 0x5);
    Table().SetItemFormat(2, 2, 0x6);
    Selection().SetFocusCell(4, 1);
    host.ClearRecords();

    // InsertRow takes the heading text, the place and the height, and returns the new row's index;
    // the heading text goes to column 0.
    EXPECT_EQ(Table().InsertRow("new", 3, 27), 3);
    EXPECT_EQ(Table().GetRowCount(), 7);
    EXPECT_EQ(Table().GetItemText(3, 0), "new");
    // The new row 3 copies the formats of row 2 above it.
    EXPECT_EQ(Table().GetItemFormat(3, 1), 0x5u);
    EXPECT_EQ(Table().GetItemFormat(3, 2), 0x6u);
    EXPECT_EQ(Geometry().GetRowHeight(3), 27);
    // The fixture fills each cell with "row,col", so "3,1" in row 4 is the old row 3.
    EXPECT_EQ(Table().GetItemText(4, 1), "3,1"); // the rows below moved down
    EXPECT_EQ(Geometry().GetRowHeight(4), 20);
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(-1, -1)); // insertion resets the focus
    // The row count is now 7: place 7 is refused, while -1 appends at index 7.
    EXPECT_EQ(Table().InsertRow("past", 7, 20), -1);
    EXPECT_EQ(Table().InsertRow("end", -1, 20), 7);
}

TEST_F(GridTableTest, SetFixedRowCountBeyondTheRowsGrowsTheGrid)
{
    Build({3, 2, 0, 0});
    // A fixed row count of 5 on 3 rows adds two rows so that every row is fixed.
    ASSERT_TRUE(Table().SetFixedRowCount(5));
    EXPECT_EQ(Table().GetRowCount(), 5);
    EXPECT_EQ(Table().GetFixedRowCount(), 5);
    ASSERT_TRUE(Table().SetFixedColumnCount(4));
    EXPECT_EQ(Table().GetColumnCount(), 4);
}

TEST_F(GridTableTest, DeletionsLowerTheFixedCountsAndKeepTheMapInStep)
{
    Build({6, 5, 2, 2});
    // Every cell is selected, including the fixed ones.
    Selection().SetSelectedRange(0, 0, 5, 4);
    ASSERT_TRUE(Table().DeleteRow(1)); // a fixed row
    EXPECT_EQ(Table().GetRowCount(), 5);
    EXPECT_EQ(Table().GetFixedRowCount(), 1);
    EXPECT_TRUE(Table().SelectedCells().empty()); // deletion resets the selection
    ExpectMapInStep();

    // Row 4 is one of the non-fixed rows 1 to 4, so the single fixed row stays fixed.
    ASSERT_TRUE(Table().DeleteRow(4)); // a non-fixed row
    EXPECT_EQ(Table().GetFixedRowCount(), 1);
    ASSERT_TRUE(Table().DeleteColumn(0));
    EXPECT_EQ(Table().GetFixedColumnCount(), 1);
    ASSERT_TRUE(Table().DeleteColumn(3));
    EXPECT_EQ(Table().GetColumnCount(), 3);
    EXPECT_EQ(Table().GetFixedColumnCount(), 1);
    // After row 1 and column 0 are removed, cell (1,0) holds what was cell (2,1).
    EXPECT_EQ(Table().GetItemText(1, 0), "2,1");
    // Two rows have been removed, leaving rows 0 to 3, so row 4 no longer exists.
    EXPECT_FALSE(Table().DeleteRow(4));
    EXPECT_FALSE(Table().DeleteColumn(-1));
}

TEST_F(GridTableTest, DeleteNonFixedRowsAndDeleteAllItems)
{
    Build({6, 3, 2, 1});
    Selection().SetFocusCell(3, 1);
    // Only the 2 fixed rows remain, and the focus in row 3 is cleared with them.
    ASSERT_TRUE(Table().DeleteNonFixedRows());
    EXPECT_EQ(Table().GetRowCount(), 2);
    EXPECT_EQ(Table().GetFixedRowCount(), 2);
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(-1, -1));

    // DeleteAllItems leaves no rows, columns, fixed counts or heights, and a virtual width of 0.
    ASSERT_TRUE(Table().DeleteAllItems());
    EXPECT_EQ(Table().GetRowCount(), 0);
    EXPECT_EQ(Table().GetColumnCount(), 0);
    EXPECT_EQ(Table().GetFixedRowCount(), 0);
    EXPECT_EQ(Table().GetFixedColumnCount(), 0);
    EXPECT_EQ(Table().RowHeights().Count(), 0);
    EXPECT_EQ(Geometry().GetVirtualWidth(), 0);
    ExpectMapInStep();
}

TEST_F(GridTableTest, SetCellReplacesAndEmptiesTheCellItTakesThePlaceOf)
{
    Build({3, 3, 1, 1});
    Selection().SetSelectedRange(1, 1, 1, 1);
    auto* pCell = new CGridCell;
    pCell->m_strText = "new";
    // Cell (1,1) was selected; once the new cell takes its place, the map holds nothing.
    ASSERT_TRUE(Table().SetCell(1, 1, pCell));
    EXPECT_EQ(Table().GetItemText(1, 1), "new");
    EXPECT_TRUE(Table().SelectedCells().empty()); // the old cell left the selection
    // Passing the cell that is already in place returns TRUE and changes nothing.
    EXPECT_TRUE(Table().SetCell(1, 1, pCell));    // the same cell: nothing happens
    EXPECT_EQ(Table().GetItemText(1, 1), "new");
    CGridCell outside;
    // Row 3 is past the last row of 0 to 2, so the cell is refused.
    EXPECT_FALSE(Table().SetCell(3, 1, &outside));
}

TEST_F(GridTableTest, EveryAccessorRefusesACellOutsideTheGrid)
{
    Build({3, 3, 1, 1});
    GRID_ITEM item;
    item.mask = GRID_ITEM_TEXT;
    // One cell lies past each edge: a negative row, a negative column, a row equal to the count
    // and a column equal to the count.
    const CGridCellId outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}};
    for (const CGridCellId& cell : outside) {
        SCOPED_TRACE(std::to_string(cell.row) + "," + std::to_string(cell.col));
        const int r = cell.row;
        const int c = cell.col;
        EXPECT_EQ(Table().GetCell(r, c), nullptr);
        EXPECT_FALSE(Table().SetItemText(r, c, "x"));
        // Each getter answers with a fixed value: "" for texts, 0 for data, state, format and
        // colours, -1 for the image and the grid font for the font.
        EXPECT_EQ(Table().GetItemText(r, c), "");
        EXPECT_FALSE(Table().SetItemText2(r, c, "x"));
        EXPECT_EQ(Table().GetItemText2(r, c), "");
        EXPECT_FALSE(Table().SetItemData(r, c, 5));
        EXPECT_EQ(Table().GetItemData(r, c), 0);
        EXPECT_FALSE(Table().SetItemImage(r, c, 1));
        EXPECT_EQ(Table().GetItemImage(r, c), -1);
        EXPECT_FALSE(Table().SetItemState(r, c, GRID_STATE_SELECTED));
        EXPECT_EQ(Table().GetItemState(r, c), 0u);
        EXPECT_FALSE(Table().SetItemFormat(r, c, 1));
        EXPECT_EQ(Table().GetItemFormat(r, c), 0u);
        EXPECT_FALSE(Table().SetItemBkColour(r, c, 1));
        EXPECT_EQ(Table().GetItemBkColour(r, c), 0u);
        EXPECT_FALSE(Table().SetItemFgColour(r, c, 1));
        EXPECT_EQ(Table().GetItemFgColour(r, c), 0u);
        LOGFONT font;
        EXPECT_FALSE(Table().SetItemFont(r, c, &font));
        // Compared by address, the font outside the grid is the grid's own font.
        EXPECT_EQ(Table().GetItemFont(r, c), &Table().GetLogFont());
        item.row = r;
        item.col = c;
        EXPECT_FALSE(Table().SetItem(&item));
        EXPECT_FALSE(Table().GetItem(&item));
        EXPECT_FALSE(Table().IsValid(r, c));
    }
    for (int nIndex : {-1, 3}) {
        EXPECT_EQ(Geometry().GetRowHeight(nIndex), -1);
        EXPECT_EQ(Geometry().GetColumnWidth(nIndex), -1);
        EXPECT_FALSE(Geometry().SetRowHeight(nIndex, 10));
        EXPECT_FALSE(Geometry().SetColumnWidth(nIndex, 10));
    }
    // A negative height is refused and row 1 keeps the 20 it was built with.
    EXPECT_FALSE(Geometry().SetRowHeight(1, -1));
    EXPECT_EQ(Geometry().GetRowHeight(1), 20);
    // A cell inside the grid whose background was never set reports CLR_GRID_DEFAULT.
    EXPECT_EQ(Table().GetItemBkColour(1, 1), CLR_GRID_DEFAULT);
}

TEST_F(GridTableTest, SetItemStoresTheStateBesideTheMapSetItemStateKeepsItInStep)
{
    Build({4, 4, 1, 1});
    GRID_ITEM item;
    item.row = 2;
    item.col = 2;
    // The mask picks the state, the first text and the background colour, and leaves the second
    // text and the other fields unwritten.
    item.mask = GRID_ITEM_STATE | GRID_ITEM_TEXT | GRID_ITEM_BKCLR;
    item.nState = GRID_STATE_SELECTED | GRID_STATE_READONLY;
    item.strText = "set";
    item.crBkClr = RGB(1, 2, 3);
    ASSERT_TRUE(Table().SetItem(&item));
    EXPECT_EQ(Table().GetItemState(2, 2), GRID_STATE_SELECTED | GRID_STATE_READONLY);
    // SetItem writes the selected bit into the cell but does not add the cell to the selected-cell
    // map.
    EXPECT_TRUE(Table().SelectedCells().empty());
    EXPECT_EQ(Table().GetItemText(2, 2), "set");
    EXPECT_EQ(Table().GetItemText2(2, 2), "2,2"); // SetItem writes the first text only
    EXPECT_EQ(Table().GetItemBkColour(2, 2), RGB(1, 2, 3));

    ASSERT_TRUE(Table().SetItemState(1, 3, GRID_STATE_SELECTED));
    EXPECT_EQ(Table().SelectedCells().size(), 1u);
    // Replacing the state with read-only alone takes the cell out of the map again.
    ASSERT_TRUE(Table().SetItemState(1, 3, GRID_STATE_READONLY));
    EXPECT_TRUE(Table().SelectedCells().empty());

    GRID_ITEM read;
    read.row = 2;
    read.col = 2;
    read.mask = 0xFF;
    ASSERT_TRUE(Table().GetItem(&read));
    EXPECT_EQ(read.strText, "set");
    EXPECT_EQ(read.nState, item.nState);
    // The foreground colour and image were never set, so they read as CLR_GRID_DEFAULT and -1.
    EXPECT_EQ(read.crFgClr, CLR_GRID_DEFAULT);
    EXPECT_EQ(read.iImage, -1);
}

TEST_F(GridTableTest, ModifiedFlagCases)
{
    struct Case
    {
        const char* pszName;
        BOOL bGridBefore;
        BOOL bModified;
        int nRow;
        int nCol;
        BOOL bGridAfter;
        BOOL bCell22After; // cell (2,2) was modified before the call
        BOOL bCell33After; // so was (3,3)
    };
    const Case cases[] = {
        {"TRUE at a cell", FALSE, TRUE, 1, 1, TRUE, TRUE, TRUE},
        {"TRUE in row 0 marks only the grid", TRUE, TRUE, 0, 2, TRUE, TRUE, TRUE},
        {"FALSE for the grid clears every cell", TRUE, FALSE, -1, -1, FALSE, FALSE, FALSE},
        {"FALSE at a cell of a modified grid", TRUE, FALSE, 2, 2, TRUE, FALSE, TRUE},
        {"FALSE at a cell of an unmodified grid", FALSE, FALSE, 2, 2, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Build({5, 5, 1, 1});
        // Each case starts with cells (2,2) and (3,3) modified and so with the grid modified too.
        Table().SetModified(TRUE, 2, 2);
        Table().SetModified(TRUE, 3, 3);
        if (!c.bGridBefore) {
            // An unmodified grid whose cells still carry the bit (set behind its back).
            Table().SetModified(FALSE, -1, -1);
            Table().SetItemState(2, 2, GRID_STATE_MODIFIED);
            Table().SetItemState(3, 3, GRID_STATE_MODIFIED);
        }
        // A cell reads as modified only while the grid is modified as well: in the last case (3,3)
        // keeps its bit but reads FALSE, and in the first case marking (1,1) marks the grid and
        // (3,3) reads TRUE.
        Table().SetModified(c.bModified, c.nRow, c.nCol);
        EXPECT_EQ(Table().GetModified(), c.bGridAfter);
        EXPECT_EQ(Table().GetModified(2, 2), c.bCell22After);
        EXPECT_EQ(Table().GetModified(3, 3), c.bCell33After);
        EXPECT_EQ(Table().GetModified(0, 3), c.bGridAfter); // row 0: the grid's flag
    }
}

TEST_F(GridTableTest, SortTextItemsAscendingThenDescendingWithTheHeights)
{
    Build({4, 2, 1, 1});
    Table().SetItemText(1, 1, "b");
    Table().SetItemText(2, 1, "a");
    Table().SetItemText(3, 1, "b");
    // The row height travels with its row, so 33 follows "a" to row 1 and then to row 3.
    Geometry().SetRowHeight(2, 33); // the row of "a"
    Selection().SetFocusCell(1, 1);
    // The focus and the selection are set before sorting so that the test can check how the sort
    // leaves them.
    Selection().SetSelectedRange(1, 1, 3, 1);

    // TRUE sorts the column in ascending order: "a" from row 2 comes first, and its row's heading
    // "2,0" moves with it.
    ASSERT_TRUE(Table().SortTextItems(1, TRUE));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(Geometry().GetRowHeight(1), 33);
    EXPECT_EQ(Table().GetItemText(1, 0), "2,0"); // whole rows move
    EXPECT_EQ(Selection().GetFocusCell(), CGridCellId(-1, -1));
    ExpectMapInStep();

    ASSERT_TRUE(Table().SortTextItems(1, FALSE));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"b", "b", "a"}));
    EXPECT_EQ(Geometry().GetRowHeight(3), 33);
    EXPECT_EQ(Table().GetItemText(0, 1), "0,1"); // the heading stays

    // A range of one row, and a column past the last, change nothing.
    EXPECT_FALSE(Table().SortTextItems(1, TRUE, 3, 3));
    EXPECT_FALSE(Table().SortTextItems(2, TRUE));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"b", "b", "a"}));
}

TEST_F(GridTableTest, SortTextItemsOrdersManyRowsByCharacterCode)
{
    // The mix covers the empty text, case, digits in sequence and a text that is not ASCII.
    const std::vector<std::string> texts = {"pear", "Apple", "apple", "",    "b", "中",
                                            "Zed",  "b",     "a1",    "a10", "a2"};
    Build({static_cast<int>(texts.size()) + 1, 2, 1, 1});
    for (std::size_t i = 0; i < texts.size(); ++i)
        Table().SetItemText(static_cast<int>(i) + 1, 1, texts[i]);
    ASSERT_TRUE(Table().SortTextItems(1, TRUE));
    std::vector<std::string> expected = texts;
    // std::sort on std::string compares character codes, so "Apple" and "Zed" come before "apple"
    // and "a10" before "a2".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Column(1), expected);
    ASSERT_TRUE(Table().SortTextItems(1, FALSE));
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(Column(1), expected);
}

int CompareData(LPARAM a, LPARAM b, LPARAM lParamSort)
{
    // The sign of the difference gives the order, and lParamSort scales it, so -1 turns the order
    // round.
    return static_cast<int>((a - b) * lParamSort);
}

TEST_F(GridTableTest, SortItemsUsesTheComparisonOnTheItemData)
{
    Build({5, 2, 1, 1});
    const LPARAM data[] = {30, 10, 40, 20};
    for (int i = 0; i < 4; ++i)
        Table().SetItemData(i + 1, 1, data[i]);
    // The arguments are the comparison, column 1, TRUE for ascending and 1 as the value passed to
    // the comparison.
    ASSERT_TRUE(Table().SortItems(&CompareData, 1, TRUE, 1));
    for (int nRow = 1; nRow <= 4; ++nRow)
        EXPECT_EQ(Table().GetItemData(nRow, 1), nRow * 10);
    // Row 2 held the smallest value, 10, so its heading "2,0" is now in row 1.
    EXPECT_EQ(Table().GetItemText(1, 0), "2,0");
    // The caller's value reaches the comparison: -1 turns it round.
    ASSERT_TRUE(Table().SortItems(&CompareData, 1, TRUE, -1));
    EXPECT_EQ(Table().GetItemData(1, 1), 40);
    // A range of the single row 2 is refused, as with SortTextItems.
    EXPECT_FALSE(Table().SortItems(&CompareData, 1, TRUE, 1, 2, 2));
}

} // namespace
