// How a cell and a heading look, by state, colours and printing: a table of cases.
#include "tables/GridCellLook.h"

#include <gtest/gtest.h>

namespace {

// In the cases below, the four colours serve in order as plain background, plain text, selected
// background and selected text.
constexpr GridCellColours kColours{RGB(250, 250, 250), RGB(10, 10, 10), RGB(0, 0, 200),
                                   RGB(255, 255, 255)};

TEST(GridCellLook, ByStateColoursAndPrinting)
{
    struct Case
    {
        const char* pszName;
        UINT nState;
        COLORREF crBk;
        COLORREF crFg;
        bool bPrinting;
        // GridCellLook holds background, text, whether a focus frame is drawn, and whether the
        // drop mark shows, in that order.
        GridCellLook expected;
    };
    // CLR_GRID_DEFAULT asks for the kColours value. Any other value, black included, is taken as
    // given.
    const COLORREF def = CLR_GRID_DEFAULT;
    // Selection replaces the cell's own background with the selection colours. Focus keeps the
    // cell's colours and adds the frame, which wins over selection. The drop mark adds to either.
    // Printing ignores every state flag.
    const Case cases[] = {
        {"plain", 0, def, def, false, {RGB(250, 250, 250), RGB(10, 10, 10), false, false}},
        {"own colours",
         0,
         RGB(1, 2, 3),
         RGB(4, 5, 6),
         false,
         {RGB(1, 2, 3), RGB(4, 5, 6), false, false}},
        {"black is a colour, not the default",
         0,
         RGB(0, 0, 0),
         def,
         false,
         {RGB(0, 0, 0), RGB(10, 10, 10), false, false}},
        {"selected",
         GRID_STATE_SELECTED,
         RGB(1, 2, 3),
         def,
         false,
         {RGB(0, 0, 200), RGB(255, 255, 255), false, false}},
        {"focused: its background and a frame",
         GRID_STATE_FOCUSED,
         RGB(1, 2, 3),
         def,
         false,
         {RGB(1, 2, 3), RGB(10, 10, 10), true, false}},
        {"focused and selected: still the frame",
         GRID_STATE_FOCUSED | GRID_STATE_SELECTED,
         def,
         def,
         false,
         {RGB(250, 250, 250), RGB(10, 10, 10), true, false}},
        {"drop mark",
         GRID_STATE_DROPHILITED,
         def,
         def,
         false,
         {RGB(250, 250, 250), RGB(10, 10, 10), false, true}},
        {"selected with a drop mark",
         GRID_STATE_SELECTED | GRID_STATE_DROPHILITED,
         def,
         def,
         false,
         {RGB(0, 0, 200), RGB(255, 255, 255), false, true}},
        {"printing: plain",
         GRID_STATE_FOCUSED | GRID_STATE_SELECTED | GRID_STATE_DROPHILITED,
         RGB(1, 2, 3),
         def,
         true,
         {RGB(1, 2, 3), RGB(10, 10, 10), false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(LookOfCell(c.nState, c.crBk, c.crFg, kColours, c.bPrinting), c.expected);
    }
}

TEST(GridCellLook, HeadingsSinkInTheFocusCellsRowAndColumn)
{
    const COLORREF def = CLR_GRID_DEFAULT;
    const COLORREF face = RGB(200, 200, 200);
    const COLORREF text = RGB(0, 0, 0);
    // A heading sinks when it is in row 0 at the focus column or in column 0 at the focus row.
    // With focus (3, 2), (0, 2) and (3, 0) sink and (0, 1) does not.
    EXPECT_TRUE(LookOfHeading(0, 2, def, def, face, text, {3, 2}).bSunken);
    EXPECT_TRUE(LookOfHeading(3, 0, def, def, face, text, {3, 2}).bSunken);
    EXPECT_FALSE(LookOfHeading(0, 1, def, def, face, text, {3, 2}).bSunken);
    EXPECT_FALSE(LookOfHeading(0, 2, def, def, face, text, {-1, -1}).bSunken);
    // Default colours fall back to the face and text passed in; own colours replace both.
    EXPECT_EQ(LookOfHeading(0, 1, def, def, face, text, {}), (GridHeadingLook{face, text, false}));
    EXPECT_EQ(LookOfHeading(0, 1, RGB(9, 9, 9), RGB(8, 8, 8), face, text, {}),
              (GridHeadingLook{RGB(9, 9, 9), RGB(8, 8, 8), false}));
}

} // namespace
