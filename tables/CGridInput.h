// The grid's keys and mouse modes without a window: the key table that moves the focus
// cell (rows wrap around, columns do not), Delete, the page keys that scroll, and which
// cursor each mouse mode shows.
#pragma once

#include "tables/GridDefs.h"

class CGridCore;

// The cursor the window shows over the grid in a mouse mode.
enum class GridCursor {
    Arrow,
    SizeRows,    // north-south sizing
    SizeColumns, // east-west sizing
    Unchanged,   // a drag shows its own
};

class CGridInput
{
public:
    explicit CGridInput(CGridCore& grid);

    // A key went down (a VK_ code; Shift+Tab is VK_TAB with bShift; the Ctrl commands are
    // the window's). Moves the focus cell and selects it, scrolling it into view. False
    // when the grid leaves the key to others: no focus cell, a key the table does not
    // know, Shift+Tab at the first cell.
    bool OnKeyDown(UINT nChar, bool bShift);

    static GridCursor CursorForMode(int nMouseMode);

private:
    // Where the key moves the focus cell from cell; bLineChange when a Tab crossed rows.
    // False for a key the table leaves to others.
    bool NextCell(UINT nChar, bool bShift, CGridCellId& next, bool& bLineChange);
    void DeleteFocusCell(const CGridCellId& cell);
    int PageTarget(UINT nSBCode, int nRow);
    void ScrollAfterMove(UINT nChar, bool bShift, bool bLineChange);

    CGridCore& m_grid;
};
