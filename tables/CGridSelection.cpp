/*
 * Keeps the focus cell, the selection anchor, the selection saved for a Ctrl gesture and the mouse
 * mode, and acts on the table's cell state bits, redrawing through the geometry. Every selection
 * change ends in SetSelectedRange, which deselects everything, puts back the saved cells unless
 * single selection is on, and then selects the new range. SelectAllCells, SelectColumns,
 * SelectRows and SelectCells only work out that range from the anchor set by SetSelectionStart and
 * the current cell; OnSelecting picks one of them by the mouse mode. The focus moves through
 * SetFocusCellId, which unmarks the old cell, marks the new one and notifies the owner.
 */
#include "tables/CGridSelection.h"

#include "tables/CGridCore.h"

#include <algorithm>
#include <vector>

CGridSelection::CGridSelection(CGridCore& grid) : m_grid(grid) {}

// The focus cell of an editable grid gets the focused bit; that of a grid that is not
// editable is shown as selected (and not focused). The cell's other bits stay, so a
// read-only or modified cell stays so.
void CGridSelection::MarkFocus(const CGridCellId& cell)
{
    CGridTable& table = m_grid.Table();
    const UINT nState = table.GetItemState(cell.row, cell.col);
    table.SetItemState(cell.row, cell.col,
                       table.IsEditable() ? nState | GRID_STATE_FOCUSED
                                          : (nState & ~GRID_STATE_FOCUSED) | GRID_STATE_SELECTED);
}

// Heading cells are the fixed rows above a column and the fixed columns beside a row; they are
// redrawn when the focus enters or leaves that column or row.
void CGridSelection::RedrawHeadingsOfColumn(int nCol)
{
    for (int nRow = 0; nRow < m_grid.Table().GetFixedRowCount(); ++nRow)
        m_grid.Geometry().RedrawCell(nRow, nCol);
}

void CGridSelection::RedrawHeadingsOfRow(int nRow)
{
    for (int nCol = 0; nCol < m_grid.Table().GetFixedColumnCount(); ++nCol)
        m_grid.Geometry().RedrawCell(nRow, nCol);
}

CGridCellId CGridSelection::SetFocusCellId(CGridCellId cell)
{
    CGridTable& table = m_grid.Table();
    CGridGeometry& geometry = m_grid.Geometry();
    // Setting the focus to the cell that already has it only re-marks and redraws it, with no
    // notification; SetEditable relies on this to apply the new focus look.
    if (cell == m_idFocusCell) {
        if (table.IsValid(m_idFocusCell)) {
            MarkFocus(m_idFocusCell);
            geometry.RedrawCell(m_idFocusCell);
            RedrawHeadingsOfColumn(m_idFocusCell.col);
            RedrawHeadingsOfRow(m_idFocusCell.row);
        }
        return m_idFocusCell;
    }

    const CGridCellId idPrev = m_idFocusCell;
    m_idFocusCell = cell;
    // An invalid previous focus, such as (-1, -1), gets no notification and no redraw.
    if (table.IsValid(idPrev)) {
        // The owner hears of it while the new cell is stored but not yet marked.
        m_grid.SendMessageToParent(idPrev.row, idPrev.col, GRID_NOTIFY_FOCUS_LEAVING);
        // Only the focused bit is cleared; a selected bit that MarkFocus set on a grid that is not
        // editable stays.
        table.SetItemState(idPrev.row, idPrev.col,
                           table.GetItemState(idPrev.row, idPrev.col) & ~GRID_STATE_FOCUSED);
        geometry.RedrawCell(idPrev);
        // The headings of a column or row that the focus stays in are not redrawn, neither here
        // nor below.
        if (idPrev.col != cell.col)
            RedrawHeadingsOfColumn(idPrev.col);
        if (idPrev.row != cell.row)
            RedrawHeadingsOfRow(idPrev.row);
    }
    if (table.IsValid(cell)) {
        MarkFocus(cell);
        geometry.RedrawCell(cell);
        if (idPrev.col != cell.col)
            RedrawHeadingsOfColumn(cell.col);
        if (idPrev.row != cell.row)
            RedrawHeadingsOfRow(cell.row);
        // This is sent only for a valid new cell, so moving the focus to (-1, -1) produces only
        // the leaving message.
        m_grid.SendMessageToParent(cell.row, cell.col, GRID_NOTIFY_FOCUS_CHANGED);
    }
    return idPrev;
}

CGridCellId CGridSelection::SetFocusCell(int nRow, int nCol)
{
    return SetFocusCellId(CGridCellId(nRow, nCol));
}

void CGridSelection::RepaintCell(const CGridCellId& cell, BOOL bForceRepaint)
{
    // A forced repaint draws the cell now; otherwise its rectangle is only invalidated for the
    // next paint.
    if (bForceRepaint)
        m_grid.Geometry().RedrawCell(cell);
    else
        m_grid.Geometry().InvalidateCellRect(cell);
}

void CGridSelection::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol,
                                      BOOL bForceRepaint)
{
    // With selection disabled nothing changes, not even the deselection.
    if (!m_bEnableSelection)
        return;
    CGridTable& table = m_grid.Table();
    const CGridCellRange range(nMinRow, nMinCol, nMaxRow, nMaxCol);

    // Deselect every selected cell; those outside the new range are repainted now, those
    // inside it when they are selected again below.
    std::vector<CGridCellId> selected;
    // The ids are copied first because SetItemState erases entries from the selected-cell map
    // while this loop clears their bits.
    selected.reserve(table.SelectedCells().size());
    for (const auto& [nKey, cell] : table.SelectedCells())
        selected.push_back(cell);
    for (const CGridCellId& cell : selected) {
        if (!table.IsValid(cell))
            continue;
        table.SetItemState(cell.row, cell.col,
                           table.GetItemState(cell.row, cell.col) & ~GRID_STATE_SELECTED);
        if (!range.InRange(cell))
            RepaintCell(cell, bForceRepaint);
    }

    // A Ctrl gesture keeps the selection that stood when the button went down.
    if (!m_bSingleSelection) {
        for (const auto& [nKey, cell] : m_PrevSelectedCellMap) {
            if (!table.IsValid(cell))
                continue;
            table.SetItemState(cell.row, cell.col,
                               table.GetItemState(cell.row, cell.col) | GRID_STATE_SELECTED);
            if (!range.InRange(cell))
                RepaintCell(cell, bForceRepaint);
        }
    }

    // Only a range inside the table gets selected. Any other range, such as (-1, -1, -1, -1) from
    // ResetSelectedRange, leaves the selection cleared apart from the saved Ctrl cells.
    if (nMinRow >= 0 && nMinCol >= 0 && nMaxRow >= 0 && nMaxCol >= 0 &&
        nMaxRow < table.GetRowCount() && nMaxCol < table.GetColumnCount() && nMinRow <= nMaxRow &&
        nMinCol <= nMaxCol) {
        for (int nRow = nMinRow; nRow <= nMaxRow; ++nRow) {
            for (int nCol = nMinCol; nCol <= nMaxCol; ++nCol) {
                const UINT nState = table.GetItemState(nRow, nCol);
                // Cells that the saved Ctrl set has already selected again are skipped, so no cell
                // is repainted twice.
                if (nState & GRID_STATE_SELECTED)
                    continue;
                table.SetItemState(nRow, nCol, nState | GRID_STATE_SELECTED);
                RepaintCell(CGridCellId(nRow, nCol), bForceRepaint);
            }
        }
    }
}

void CGridSelection::SetSelectedRange(const CGridCellRange& range, BOOL bForceRepaint)
{
    SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(),
                     bForceRepaint);
}

void CGridSelection::ResetSelectedRange()
{
    // The -1 range fails the range check, so this call only deselects; the focus is then dropped
    // with the usual leaving message.
    SetSelectedRange(-1, -1, -1, -1, FALSE);
    SetFocusCell(-1, -1);
}

CGridCellRange CGridSelection::GetSelectedCellRange() const
{
    const CGridTable& table = m_grid.Table();
    // The minimum starts at the table's size and the maximum at -1, so with nothing selected the
    // range stays inverted. Example: selected cells (2, 3) and (4, 1) give rows 2 to 4 and columns
    // 1 to 3.
    CGridCellRange range(table.GetRowCount(), table.GetColumnCount(), -1, -1);
    for (const auto& [nKey, cell] : table.SelectedCells()) {
        range.SetMinRow(std::min(range.GetMinRow(), cell.row));
        range.SetMinCol(std::min(range.GetMinCol(), cell.col));
        range.SetMaxRow(std::max(range.GetMaxRow(), cell.row));
        range.SetMaxCol(std::max(range.GetMaxCol(), cell.col));
    }
    return range;
}

void CGridSelection::SelectAllCells()
{
    if (!m_bEnableSelection)
        return;
    const CGridTable& table = m_grid.Table();
    // Selects the whole non-fixed block, from the first non-fixed row and column to the last row
    // and column.
    SetSelectedRange(table.GetFixedRowCount(), table.GetFixedColumnCount(), table.GetRowCount() - 1,
                     table.GetColumnCount() - 1, FALSE);
}

void CGridSelection::SelectColumns(CGridCellId currentCell)
{
    const CGridTable& table = m_grid.Table();
    // A current cell in a fixed column, or outside the table, does nothing. Example: with the
    // anchor in column 2, the current cell in column 5, one fixed row and ten rows, columns 2 to 5
    // are selected over rows 1 to 9.
    if (!m_bEnableSelection || currentCell.col < table.GetFixedColumnCount() ||
        !table.IsValid(currentCell))
        return;
    SetSelectedRange(table.GetFixedRowCount(), std::min(m_idSelectionStart.col, currentCell.col),
                     table.GetRowCount() - 1, std::max(m_idSelectionStart.col, currentCell.col),
                     FALSE);
}

void CGridSelection::SelectRows(CGridCellId currentCell)
{
    const CGridTable& table = m_grid.Table();
    if (!m_bEnableSelection || currentCell.row < table.GetFixedRowCount() ||
        !table.IsValid(currentCell))
        return;
    // In single-selection row-list mode only the current row is selected, whatever the anchor;
    // otherwise every row between the anchor and the current cell is selected.
    if (m_bRowListMode && m_bSingleSelection)
        SetSelectedRange(currentCell.row, table.GetFixedColumnCount(), currentCell.row,
                         table.GetColumnCount() - 1, FALSE);
    else
        SetSelectedRange(
            std::min(m_idSelectionStart.row, currentCell.row), table.GetFixedColumnCount(),
            std::max(m_idSelectionStart.row, currentCell.row), table.GetColumnCount() - 1, FALSE);
}

void CGridSelection::SelectCells(CGridCellId currentCell)
{
    const CGridTable& table = m_grid.Table();
    if (!m_bEnableSelection || currentCell.row < table.GetFixedRowCount() ||
        currentCell.col < table.GetFixedColumnCount() || !table.IsValid(currentCell))
        return;
    // Selects the block spanned by the anchor and the current cell, in either direction: anchor
    // (5, 4) and current cell (2, 6) give rows 2 to 5 and columns 4 to 6.
    SetSelectedRange(std::min(m_idSelectionStart.row, currentCell.row),
                     std::min(m_idSelectionStart.col, currentCell.col),
                     std::max(m_idSelectionStart.row, currentCell.row),
                     std::max(m_idSelectionStart.col, currentCell.col), FALSE);
}

void CGridSelection::OnSelecting(const CGridCellId& currentCell)
{
    if (!m_bEnableSelection)
        return;
    // Any other mode, idle included, selects nothing, so CGridInput::OnKeyDown switches to a
    // select mode around its call.
    switch (m_nMouseMode) {
    case GRID_MOUSE_SELECT_ALL:
        SelectAllCells();
        break;
    case GRID_MOUSE_SELECT_COLUMNS:
        SelectColumns(currentCell);
        break;
    case GRID_MOUSE_SELECT_ROWS:
        SelectRows(currentCell);
        break;
    case GRID_MOUSE_SELECT_CELLS:
        SelectCells(currentCell);
        break;
    default:
        break;
    }
}

CGridCellId CGridSelection::GetNextItem(const CGridCellId& cell, int nFlags) const
{
    const CGridTable& table = m_grid.Table();
    // Only the state bits of nFlags are tested against the cells; the GRID_NEXT_ bits choose the
    // direction.
    const UINT nWanted = static_cast<UINT>(nFlags) &
                         (GRID_STATE_DROPHILITED | GRID_STATE_FOCUSED | GRID_STATE_SELECTED |
                          GRID_STATE_READONLY | GRID_STATE_MODIFIED);
    const auto matches = [&](int nRow, int nCol) {
        return (table.GetItemState(nRow, nCol) & nWanted) != 0;
    };
    const int nRows = table.GetRowCount();
    const int nCols = table.GetColumnCount();
    const int nFixedRows = table.GetFixedRowCount();
    const int nFixedCols = table.GetFixedColumnCount();
    // A row of 0 or less starts at the first non-fixed row, and a column of -1 or less at the
    // first non-fixed column, so (-1, -1) searches from the top-left non-fixed cell. Otherwise the
    // search begins just after cell, in cell's own row.
    const int nStartRow = cell.row <= 0 ? nFixedRows : cell.row;
    const int nStartCol = cell.col + 1 <= 0 ? nFixedCols : cell.col + 1;

    // The whole-grid and area searches need all of their direction bits, while the line searches
    // below need any one of theirs. The tests run in this order, so the first one that matches
    // decides.
    if ((nFlags & GRID_NEXT_ALL) == GRID_NEXT_ALL) {
        // Onwards through the whole grid: each later row from the first non-fixed column.
        int nCol = nStartCol;
        // Example on a 10 by 10 grid with one fixed row and one fixed column, starting from (3,
        // 4): cells (3, 5) to (3, 9) are tested, then (4, 1) onwards.
        for (int nRow = nStartRow; nRow < nRows; ++nRow, nCol = nFixedCols) {
            for (; nCol < nCols; ++nCol) {
                if (matches(nRow, nCol))
                    return {nRow, nCol};
            }
        }
    } else if ((nFlags & GRID_NEXT_AREA) == GRID_NEXT_AREA) {
        // Every row from the start row is searched, but only from the start column on, which is
        // the area below and to the right of cell.
        for (int nRow = nStartRow; nRow < nRows; ++nRow) {
            for (int nCol = nStartCol; nCol < nCols; ++nCol) {
                if (matches(nRow, nCol))
                    return {nRow, nCol};
            }
        }
    } else if (nFlags & GRID_NEXT_ABOVE) {
        // The line searches begin next to cell and stop at the fixed rows or columns going up or
        // left, or at the table's end going down or right; cell itself is never tested.
        for (int nRow = cell.row - 1; nRow >= nFixedRows; --nRow) {
            if (matches(nRow, cell.col))
                return {nRow, cell.col};
        }
    } else if (nFlags & GRID_NEXT_BELOW) {
        for (int nRow = cell.row + 1; nRow < nRows; ++nRow) {
            if (matches(nRow, cell.col))
                return {nRow, cell.col};
        }
    } else if (nFlags & GRID_NEXT_TOLEFT) {
        for (int nCol = cell.col - 1; nCol >= nFixedCols; --nCol) {
            if (matches(cell.row, nCol))
                return {cell.row, nCol};
        }
    } else if (nFlags & GRID_NEXT_TORIGHT) {
        for (int nCol = cell.col + 1; nCol < nCols; ++nCol) {
            if (matches(cell.row, nCol))
                return {cell.row, nCol};
        }
    }
    // Returned when no cell matches, or when no direction bit was given.
    return {-1, -1};
}
