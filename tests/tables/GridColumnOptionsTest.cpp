// The option columns without a window: a column's options decide which texts its cells
// take, fixed rows take any text, a refused item changes nothing, and a second list for a
// column replaces the first.
#include "GridCoreFixture.h"
#include "tables/CGridColumnOptions.h"

namespace {

class GridColumnOptionsTest : public CGridCoreTest
{
protected:
    void SetUp() override
    {
        // Five rows and three columns with one fixed row and one fixed column, so row 0 and column
        // 0 are fixed; every cell starts with the text "r,c".
        Build({5, 3, 1, 1});
        // Column 1 takes only "A" and "B" from here on; each test relies on this list being in
        // place.
        ASSERT_TRUE(options.SetColumnOptions(host.core, 1, {"A", "B"}));
    }
    CGridColumnOptions options;
};

TEST_F(GridColumnOptionsTest, AnOptionColumnTakesOnlyItsOptionsExceptInAFixedRow)
{
    struct Case
    {
        const char* pszName;
        int nRow;
        int nCol;
        const char* pszText;
        BOOL bTaken;
    };
    // Row 0 is the fixed row, so it takes "heading" though column 1 has options; column 2 has no
    // list and takes any text.
    const Case cases[] = {
        {"an option", 2, 1, "A", TRUE},
        {"the other option", 3, 1, "B", TRUE},
        {"letter case counts", 2, 1, "a", FALSE},
        {"not an option", 2, 1, "C", FALSE},
        {"empty", 2, 1, "", FALSE},
        {"a fixed row takes any text", 0, 1, "heading", TRUE},
        {"a column without options", 2, 2, "anything", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Kept so that a refused text can be checked to leave the cell as it was.
        const std::string strBefore = Table().GetItemText(c.nRow, c.nCol);
        EXPECT_EQ(options.SetItemText(host.core, c.nRow, c.nCol, c.pszText), c.bTaken);
        EXPECT_EQ(Table().GetItemText(c.nRow, c.nCol), c.bTaken ? c.pszText : strBefore);
    }
    // Row 9 lies past the five rows.
    EXPECT_FALSE(options.SetItemText(host.core, 9, 1, "A")); // outside the grid
}

TEST_F(GridColumnOptionsTest, ARefusedItemAppliesNoneOfItsFields)
{
    GRID_ITEM item;
    item.row = 2;
    item.col = 1;
    // Text, background and format in one item: a refused text must stop the other two fields as
    // well.
    item.mask = GRID_ITEM_TEXT | GRID_ITEM_BKCLR | GRID_ITEM_FORMAT;
    item.strText = "C";
    item.crBkClr = RGB(200, 0, 0);
    item.nFormat = 0x25;
    EXPECT_FALSE(options.SetItem(host.core, &item));
    // "2,1" is the text Build gave the cell, so the refused "C" wrote nothing.
    EXPECT_EQ(Table().GetItemText(2, 1), "2,1");
    EXPECT_EQ(Table().GetItemBkColour(2, 1), CLR_GRID_DEFAULT);
    EXPECT_EQ(Table().GetItemFormat(2, 1), 0u);

    item.strText = "B";
    EXPECT_TRUE(options.SetItem(host.core, &item));
    EXPECT_EQ(Table().GetItemText(2, 1), "B");
    EXPECT_EQ(Table().GetItemText2(2, 1), "2,1"); // the first text only
    EXPECT_EQ(Table().GetItemBkColour(2, 1), RGB(200, 0, 0));

    // Without the text bit the option list has nothing to check, so the colour is taken.
    item.mask = GRID_ITEM_BKCLR; // no text: nothing to check
    item.crBkClr = RGB(0, 9, 0);
    EXPECT_TRUE(options.SetItem(host.core, &item));
    EXPECT_EQ(Table().GetItemBkColour(2, 1), RGB(0, 9, 0));
    EXPECT_FALSE(options.SetItem(host.core, nullptr));
    // Row 7 is past the five rows, so the item is refused though its fields are valid.
    item.row = 7;
    EXPECT_FALSE(options.SetItem(host.core, &item));
}

TEST_F(GridColumnOptionsTest, ASecondListReplacesTheFirstAndFixedColumnsTakeNone)
{
    ASSERT_TRUE(options.SetColumnOptions(host.core, 1, {"X"}));
    // Index 0 shows that the second list took the first one's place rather than being added after
    // it.
    EXPECT_EQ(options.FindColumnOptions(1), 0);
    ASSERT_NE(options.GetOptions(1), nullptr);
    EXPECT_EQ(*options.GetOptions(1), std::vector<std::string>{"X"});
    EXPECT_TRUE(options.SetItemText(host.core, 2, 1, "X"));
    EXPECT_FALSE(options.SetItemText(host.core, 2, 1, "A"));

    EXPECT_FALSE(options.SetColumnOptions(host.core, 0, {"Y"})); // a fixed column
    EXPECT_EQ(options.FindColumnOptions(0), -1);
    EXPECT_EQ(options.FindColumnOptions(2), -1);
    EXPECT_EQ(options.GetOptions(2), nullptr);
}

} // namespace
