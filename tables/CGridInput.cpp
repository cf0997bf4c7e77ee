#include "tables/CGridInput.h"

#include "tables/CGridCore.h"
#include "tables/IGridHost.h"

#include <algorithm>

CGridInput::CGridInput(CGridCore& grid) : m_grid(grid) {}

GridCursor CGridInput::CursorForMode(int nMouseMode)
{
    switch (nMouseMode) {
    case GRID_MOUSE_OVER_ROW_BORDER:
        return GridCursor::SizeRows;
    case GRID_MOUSE_OVER_COLUMN_BORDER:
        return GridCursor::SizeColumns;
    case GRID_MOUSE_DRAGGING:
        return GridCursor::Unchanged;
    default:
        return GridCursor::Arrow;
    }
}

// Delete empties the focus cell of an editable grid and marks it modified; a grid that is
// not editable keeps its text and leaves it to the owner, which hears of the key either
// way. A read-only cell takes no Delete at all.
void CGridInput::DeleteFocusCell(const CGridCellId& cell)
{
    CGridTable& table = m_grid.Table();
    if (table.GetItemState(cell.row, cell.col) & GRID_STATE_READONLY)
        return;
    if (table.IsEditable()) {
        m_grid.Host().SetItemText(cell.row, cell.col, std::string());
        table.SetModified(TRUE, cell.row, cell.col);
    }
    m_grid.SendMessageToParent(cell.row, cell.col, GRID_NOTIFY_CELL_CLEARED);
    m_grid.Geometry().RedrawCell(cell);
}

// Page Down (Up): the focus moves by the rows the view scrolled, or to the last (first
// non-fixed) row when the view did not move.
int CGridInput::PageTarget(UINT nSBCode, int nRow)
{
    const CGridTable& table = m_grid.Table();
    CGridGeometry& geometry = m_grid.Geometry();
    const int nTopBefore = geometry.GetTopLeftNonFixedCell().row;
    geometry.OnVScroll(nSBCode);
    const int nMoved = geometry.GetTopLeftNonFixedCell().row - nTopBefore;
    if (nSBCode == SB_PAGEDOWN)
        return nMoved != 0 ? std::min(nRow + nMoved, table.GetRowCount() - 1)
                           : table.GetRowCount() - 1;
    return nMoved != 0 ? std::max(nRow + nMoved, table.GetFixedRowCount())
                       : table.GetFixedRowCount();
}

bool CGridInput::NextCell(UINT nChar, bool bShift, CGridCellId& next, bool& bLineChange)
{
    const CGridTable& table = m_grid.Table();
    const int nRows = table.GetRowCount();
    const int nCols = table.GetColumnCount();
    const int nFixedRows = table.GetFixedRowCount();
    const int nFixedCols = table.GetFixedColumnCount();
    switch (nChar) {
    case VK_DELETE:
        DeleteFocusCell(next);
        return true;
    case VK_TAB:
        if (bShift) {
            if (next.col > nFixedCols) {
                --next.col;
            } else if (next.col == nFixedCols && next.row > nFixedRows) {
                --next.row;
                next.col = nCols - 1;
                bLineChange = true;
            } else {
                return false;
            }
        } else if (next.col < nCols - 1) {
            ++next.col;
        } else {
            // On from the last column: the next row, from the last row round to the
            // first non-fixed one.
            next.row = next.col == nCols - 1 && next.row < nRows - 1 ? next.row + 1 : nFixedRows;
            next.col = nFixedCols;
            bLineChange = true;
        }
        return true;
    case VK_DOWN:
        next.row = next.row < nRows - 1 ? next.row + 1 : nFixedRows;
        return true;
    case VK_UP:
        next.row = next.row > nFixedRows ? next.row - 1 : nRows - 1;
        return true;
    case VK_RIGHT:
        if (next.col < nCols - 1)
            ++next.col;
        return true;
    case VK_LEFT:
        if (next.col > nFixedCols)
            --next.col;
        return true;
    case VK_NEXT:
        next.row = PageTarget(SB_PAGEDOWN, next.row);
        return true;
    case VK_PRIOR:
        next.row = PageTarget(SB_PAGEUP, next.row);
        return true;
    case VK_HOME:
        m_grid.Geometry().OnVScroll(SB_TOP);
        next.row = nFixedRows;
        return true;
    case VK_END:
        m_grid.Geometry().OnVScroll(SB_BOTTOM);
        next.row = nRows - 1;
        return true;
    default:
        return false;
    }
}

// The cell was scrolled into view; one more step in the key's direction, then all of the
// window is repainted.
void CGridInput::ScrollAfterMove(UINT nChar, bool bShift, bool bLineChange)
{
    CGridGeometry& geometry = m_grid.Geometry();
    switch (nChar) {
    case VK_TAB:
        if (bShift && bLineChange) {
            geometry.OnVScroll(SB_LINEUP);
            geometry.SetScrollPos32(SB_HORZ, geometry.GetScrollMax(SB_HORZ), TRUE);
        } else if (bShift) {
            geometry.OnHScroll(SB_LINELEFT);
        } else if (bLineChange) {
            geometry.OnVScroll(SB_LINEDOWN);
            geometry.SetScrollPos32(SB_HORZ, 0, TRUE);
        } else {
            geometry.OnHScroll(SB_LINERIGHT);
        }
        break;
    case VK_LEFT:
        geometry.OnHScroll(SB_LINELEFT);
        break;
    case VK_UP:
        geometry.OnVScroll(SB_LINEUP);
        break;
    case VK_RIGHT:
        geometry.OnHScroll(SB_LINERIGHT);
        break;
    case VK_DOWN:
        geometry.OnVScroll(SB_LINEDOWN);
        break;
    default:
        break;
    }
    if (m_grid.IsWindow())
        m_grid.Host().RepaintAll();
}

bool CGridInput::OnKeyDown(UINT nChar, bool bShift)
{
    CGridSelection& selection = m_grid.Selection();
    const CGridCellId focus = selection.GetFocusCell();
    if (!m_grid.Table().IsValid(focus))
        return false; // without a focus cell the keyboard does nothing

    CGridCellId next = focus;
    bool bLineChange = false;
    if (!NextCell(nChar, bShift, next, bLineChange))
        return false;
    if (next == focus)
        return true;

    // A keyboard move selects the new cell (or its row) without marking it as focused.
    if (selection.GetMouseMode() == GRID_MOUSE_IDLE) {
        selection.PrevSelectedCells().clear();
        selection.SetMouseMode(selection.GetRowListMode() ? GRID_MOUSE_SELECT_ROWS
                                                          : GRID_MOUSE_SELECT_CELLS);
        selection.SetSelectionStart(next);
        selection.SetFocusCell(-1, -1);
        selection.StoreFocusCell(next);
        selection.OnSelecting(next);
        selection.SetMouseMode(GRID_MOUSE_IDLE);
    }

    if (m_grid.Geometry().IsCellVisible(next))
        return true;
    m_grid.Geometry().EnsureVisible(next);
    ScrollAfterMove(nChar, bShift, bLineChange);
    // The step on leads the way the key points; a cell reached from the other side (the
    // move wrapped round, or the view had been scrolled away from the old cell) would
    // leave the view again by it, and is brought back.
    m_grid.Geometry().EnsureVisible(next);
    return true;
}
