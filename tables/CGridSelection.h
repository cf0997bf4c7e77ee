// The grid's focus cell and selection: at most one focus cell, which keys and in-place
// edits act on, and a set of selected cells (the cells' selected bits, mirrored in the
// table's selected-cell map). Moving the focus notifies the owner: -100 for the cell that
// loses it, while the new cell is already the focus cell but not yet marked, then -101
// for the new cell once it is marked. The gestures that grow a selection (all cells,
// whole columns, whole rows, a block) follow the mouse mode under way.
#pragma once

#include "tables/CGridTable.h"
#include "tables/GridDefs.h"

class CGridCore;

class CGridSelection
{
public:
    explicit CGridSelection(CGridCore& grid);

    // The focus cell before the call.
    CGridCellId SetFocusCellId(CGridCellId cell);
    CGridCellId SetFocusCell(int nRow, int nCol);
    CGridCellId GetFocusCell() const { return m_idFocusCell; }
    // Makes the cell the focus cell without marking it or telling anyone (the keyboard's
    // move and the double-click do this).
    void StoreFocusCell(const CGridCellId& cell) { m_idFocusCell = cell; }

    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol,
                          BOOL bForceRepaint = FALSE);
    void SetSelectedRange(const CGridCellRange& range, BOOL bForceRepaint = FALSE);
    // No selection (but the cells kept for a Ctrl gesture, unless single selection) and
    // no focus cell.
    void ResetSelectedRange();
    // The bounding box of the selected cells; not valid when nothing is selected.
    CGridCellRange GetSelectedCellRange() const;

    void SelectAllCells();
    void SelectColumns(CGridCellId currentCell);
    void SelectRows(CGridCellId currentCell);
    void SelectCells(CGridCellId currentCell);
    void OnSelecting(const CGridCellId& currentCell);

    // The first cell after cell, in the direction asked for, whose state has one of the
    // state bits of nFlags; (-1, -1) when none.
    CGridCellId GetNextItem(const CGridCellId& cell, int nFlags) const;

    // The anchor of a mouse or keyboard selection.
    CGridCellId GetSelectionStart() const { return m_idSelectionStart; }
    void SetSelectionStart(const CGridCellId& cell) { m_idSelectionStart = cell; }
    // The selection as it stood when the left button went down with Ctrl held.
    CGridCellMap& PrevSelectedCells() { return m_PrevSelectedCellMap; }

    // The gesture under way (GRID_MOUSE_).
    int GetMouseMode() const { return m_nMouseMode; }
    void SetMouseMode(int nMode) { m_nMouseMode = nMode; }

    void EnableSelection(BOOL bEnable) { m_bEnableSelection = bEnable; }
    BOOL IsSelectable() const { return m_bEnableSelection; }
    void SetSingleSelection(BOOL bSingle) { m_bSingleSelection = bSingle; }
    BOOL GetSingleSelection() const { return m_bSingleSelection; }
    void SetRowListMode(BOOL bRowList) { m_bRowListMode = bRowList; }
    BOOL GetRowListMode() const { return m_bRowListMode; }

private:
    void MarkFocus(const CGridCellId& cell);
    void RedrawHeadingsOfColumn(int nCol);
    void RedrawHeadingsOfRow(int nRow);
    void RepaintCell(const CGridCellId& cell, BOOL bForceRepaint);

    CGridCore& m_grid;
    CGridCellId m_idFocusCell;
    CGridCellId m_idSelectionStart;
    CGridCellMap m_PrevSelectedCellMap;
    int m_nMouseMode = GRID_MOUSE_IDLE;
    BOOL m_bEnableSelection = TRUE;
    BOOL m_bSingleSelection = FALSE;
    BOOL m_bRowListMode = FALSE;
};
