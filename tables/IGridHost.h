// What the grid's core asks of the window that shows it: notifications to the owner,
// repaint requests, the scroll bars and the pixels of a scroll step, and the grid's
// overridable cell operations (its text getter and setter, creating and emptying a
// cell). The core calls the last four wherever the grid's own operations go "through the
// virtual", so a derived grid's setter takes effect there too.
#pragma once

#include "platform/CRect.h"
#include "tables/GridDefs.h"

#include <string>

class CGridCell;

class IGridHost
{
public:
    virtual ~IGridHost() = default;

    // WM_NOTIFY to the owner with a GRID_NMHDR for the cell, sent: the owner's handler
    // runs before this returns. The owner's result, 0 when there is none.
    virtual LRESULT SendMessageToParent(int nRow, int nCol, int nMessage) = 0;

    // Repaint requests. A cell's rectangle is the grid's inclusive one (right and bottom
    // on its last pixel, where its grid lines fall) and is repainted grown by one pixel to
    // the right and bottom; an area has the window system's edges (right and bottom
    // outside). The core has checked that drawing is on and the cells are shown.
    virtual void RepaintCell(int nRow, int nCol, const CRect& rcCell) = 0;
    virtual void RepaintArea(const CRect& rcArea) = 0;
    virtual void RepaintAll() = 0;

    // Scrolling: a scroll request arrived (the window takes the keyboard focus, which ends
    // an in-place edit, and hides the title tip); the pixels of rcArea move by (dx, dy);
    // the scroll ranges or positions changed and the bars should show them.
    virtual void ScrollStarting() = 0;
    virtual void ScrollContent(int dx, int dy, const CRect& rcArea) = 0;
    virtual void ScrollBarsChanged() = 0;

    // The grid's overridable operations.
    virtual std::string GetItemText(int nRow, int nCol) const = 0;
    virtual BOOL SetItemText(int nRow, int nCol, const std::string& strText) = 0;
    // A new cell for (nRow, nCol); the grid takes it over.
    virtual CGridCell* CreateCell(int nRow, int nCol) = 0;
    virtual void EmptyCell(CGridCell* pCell, int nRow, int nCol) = 0;
};
