// How a cell looks, from its state, its colours and the grid's: the fill, the text colour
// and the frames. Pure functions, so the painters and their tests read the same rules.
#pragma once

#include "tables/GridDefs.h"

// A non-fixed cell. A focused cell shows its background with a black frame (even when
// selected); a selected one the highlight colours; a drop-highlighted one a black frame
// (inside the focus frame when both). While printing every cell is drawn plain.
struct GridCellLook
{
    COLORREF crFill = 0;
    COLORREF crText = 0;
    bool bFocusFrame = false;
    bool bDropFrame = false;
    bool operator==(const GridCellLook&) const = default;
};

// The grid's colours a cell look is chosen from.
struct GridCellColours
{
    COLORREF crTextBk;    // the grid's background of non-fixed cells
    COLORREF crText;      // and their text
    COLORREF crHighlight; // the system's selection colours
    COLORREF crHighlightText;
};

GridCellLook LookOfCell(UINT nState, COLORREF crCellBk, COLORREF crCellFg,
                        const GridCellColours& colours, bool bPrinting);

// A fixed cell: its background and text colour (the grid's fixed colours where the cell
// has CLR_GRID_DEFAULT), sunken when the focus cell shares its row or column.
struct GridHeadingLook
{
    COLORREF crFill = 0;
    COLORREF crText = 0;
    bool bSunken = false;
    bool operator==(const GridHeadingLook&) const = default;
};

GridHeadingLook LookOfHeading(int nRow, int nCol, COLORREF crCellBk, COLORREF crCellFg,
                              COLORREF crFixedBk, COLORREF crFixedText, const CGridCellId& focus);
