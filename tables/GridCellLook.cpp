/*
 * Works out the colours and frames used to draw a grid cell or heading, with CLR_GRID_DEFAULT
 * standing for the grid's own colours.
 */
#include "tables/GridCellLook.h"

GridCellLook LookOfCell(UINT nState, COLORREF crCellBk, COLORREF crCellFg,
                        const GridCellColours& colours, bool bPrinting)
{
    GridCellLook look;
    const COLORREF crBk = crCellBk == CLR_GRID_DEFAULT ? colours.crTextBk : crCellBk;
    const COLORREF crFg = crCellFg == CLR_GRID_DEFAULT ? colours.crText : crCellFg;
    look.crFill = crBk;
    look.crText = crFg;
    // A printed cell keeps its colours and gets no focus, selection or drop marks.
    if (bPrinting)
        return look;
    // Focus outranks selection: a focused, selected cell keeps its normal colours and gets only
    // the frame.
    if (nState & GRID_STATE_FOCUSED) {
        look.bFocusFrame = true;
    } else if (nState & GRID_STATE_SELECTED) {
        look.crFill = colours.crHighlight;
        look.crText = colours.crHighlightText;
    }
    look.bDropFrame = (nState & GRID_STATE_DROPHILITED) != 0;
    return look;
}

GridHeadingLook LookOfHeading(int nRow, int nCol, COLORREF crCellBk, COLORREF crCellFg,
                              COLORREF crFixedBk, COLORREF crFixedText, const CGridCellId& focus)
{
    GridHeadingLook look;
    look.crFill = crCellBk == CLR_GRID_DEFAULT ? crFixedBk : crCellBk;
    look.crText = crCellFg == CLR_GRID_DEFAULT ? crFixedText : crCellFg;
    // A heading sinks when the focused cell shares its row or column.
    look.bSunken = focus.IsValid() && (focus.row == nRow || focus.col == nCol);
    return look;
}
