/*
 * Owns the grid's rows of cells, the row and column counts and their fixed parts, the row heights
 * and column widths, the default cell size and font, and the map of selected cells. Cells are made
 * and emptied through the host, and each cell is emptied before the table lets it go. SetItemState
 * is the setter that keeps the selected-cell map in step with each cell's selected bit. Inserts,
 * deletes and the sorts over all rows clear the selection first, and most structural changes reset
 * the scroll bars through the geometry; sorting reorders whole rows in place.
 */
#include "tables/CGridTable.h"

#include "tables/CGridCore.h"
#include "tables/IGridHost.h"

#include <utility>

CGridTable::CGridTable(CGridCore& grid) : m_grid(grid) {}

CGridTable::~CGridTable() = default;

void CGridTable::ScrollBarsAndRepaint()
{
    // The scroll bars and the full repaint happen only with a live window that allows drawing;
    // otherwise the counts change without any drawing.
    if (m_grid.IsWindow() && m_grid.Geometry().IsDrawAllowed()) {
        m_grid.Geometry().ResetScrollBars();
        m_grid.Host().RepaintAll();
    }
}

// Every cell of the row is emptied (so it leaves the selection) before it goes.
void CGridTable::DeleteCellsOfRow(int nRow)
{
    CGridRow* pRow = m_RowData.GetAt(nRow);
    // A row slot can be null when the row array grew without being filled, so it is checked.
    if (pRow == nullptr)
        return;
    for (int nCol = 0; nCol < pRow->GetSize(); ++nCol) {
        if (CGridCell* pCell = pRow->GetAt(nCol))
            m_grid.Host().EmptyCell(pCell, nRow, nCol);
    }
}

BOOL CGridTable::SetRowCount(int nRows)
{
    // A negative count is refused, and an unchanged count returns at once without a repaint.
    if (nRows < 0)
        return FALSE;
    if (nRows == m_nRows)
        return TRUE;
    // The fixed rows are cut back so they do not exceed the new row count.
    if (nRows < m_nFixedRows)
        m_nFixedRows = nRows;
    // A focus cell in a row that is going away is dropped first, with its leaving message, while
    // that cell still exists.
    if (m_grid.Selection().GetFocusCell().row >= nRows)
        m_grid.Selection().SetFocusCell(-1, -1);

    const int nOldRows = m_nRows;
    // The rows that go are emptied before the resize destroys them, so they leave the
    // selected-cell map. Example: going from 5 rows to 3 empties rows 3 and 4.
    for (int nRow = nRows; nRow < nOldRows; ++nRow)
        DeleteCellsOfRow(nRow);

    m_nRows = nRows;
    m_RowData.SetSize(nRows);
    m_arRowHeights.Resize(nRows, m_nDefCellHeight);

    // Each new row gets one host-made cell per current column: going from 3 rows to 5 creates rows
    // 3 and 4, each with m_nCols cells.
    for (int nRow = nOldRows; nRow < nRows; ++nRow) {
        m_RowData.SetAt(nRow, std::make_unique<CGridRow>());
        CGridRow* pRow = m_RowData.GetAt(nRow);
        pRow->SetSize(m_nCols);
        for (int nCol = 0; nCol < m_nCols; ++nCol)
            pRow->SetAt(nCol, std::unique_ptr<CGridCell>(m_grid.Host().CreateCell(nRow, nCol)));
    }
    ScrollBarsAndRepaint();
    return TRUE;
}

BOOL CGridTable::SetColumnCount(int nCols)
{
    if (nCols < 0)
        return FALSE;
    if (nCols == m_nCols)
        return TRUE;
    if (nCols < m_nFixedCols)
        m_nFixedCols = nCols;
    // This follows the same order as SetRowCount: drop a focus beyond the new column count, empty
    // the cells that go in every row, then resize the rows and fill them.
    if (m_grid.Selection().GetFocusCell().col >= nCols)
        m_grid.Selection().SetFocusCell(-1, -1);

    const int nOldCols = m_nCols;
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        for (int nCol = nCols; nCol < nOldCols; ++nCol) {
            if (CGridCell* pCell = GetCell(nRow, nCol))
                m_grid.Host().EmptyCell(pCell, nRow, nCol);
        }
    }

    m_nCols = nCols;
    m_arColWidths.Resize(nCols, m_nDefCellWidth);
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        if (CGridRow* pRow = m_RowData.GetAt(nRow))
            pRow->SetSize(nCols);
    }
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        CGridRow* pRow = m_RowData.GetAt(nRow);
        // New columns get a host-made cell in every row; null rows are skipped.
        for (int nCol = nOldCols; pRow != nullptr && nCol < nCols; ++nCol)
            pRow->SetAt(nCol, std::unique_ptr<CGridCell>(m_grid.Host().CreateCell(nRow, nCol)));
    }
    ScrollBarsAndRepaint();
    return TRUE;
}

BOOL CGridTable::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows < 0)
        return FALSE;
    // Raising the fixed rows above the row count adds rows first; if that fails, nothing changes.
    if (nFixedRows > m_nRows && !SetRowCount(nFixedRows))
        return FALSE;
    // A focus cell in what becomes the fixed area is dropped. The (-1, -1) focus also passes this
    // test, but setting it again does nothing.
    if (m_grid.Selection().GetFocusCell().row < nFixedRows)
        m_grid.Selection().SetFocusCell(-1, -1);
    m_nFixedRows = nFixedRows;
    if (m_grid.IsWindow() && m_grid.Geometry().IsDrawAllowed())
        m_grid.Host().RepaintAll();
    return TRUE;
}

BOOL CGridTable::SetFixedColumnCount(int nFixedCols)
{
    if (nFixedCols < 0)
        return FALSE;
    if (nFixedCols > m_nCols && !SetColumnCount(nFixedCols))
        return FALSE;
    if (m_grid.Selection().GetFocusCell().col < nFixedCols)
        m_grid.Selection().SetFocusCell(-1, -1);
    m_nFixedCols = nFixedCols;
    if (m_grid.IsWindow() && m_grid.Geometry().IsDrawAllowed())
        m_grid.Host().RepaintAll();
    return TRUE;
}

int CGridTable::InsertColumn(const std::string& strHeading, UINT nFormat, int nColumn, int nWidth)
{
    // A non-negative column must already exist, and the new column goes before it; a negative
    // column appends at the end.
    if (nColumn >= 0 && nColumn >= m_nCols)
        return -1;
    m_grid.Selection().ResetSelectedRange();
    // An empty table gets one row first, so there is a row 0 to hold the heading.
    if (m_nRows == 0)
        SetRowCount(1);

    if (nColumn < 0)
        nColumn = m_nCols;
    m_arColWidths.Insert(nColumn, m_nDefCellWidth);
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        CGridRow* pRow = m_RowData.GetAt(nRow);
        if (pRow == nullptr)
            return -1;
        pRow->InsertAt(nColumn,
                       std::unique_ptr<CGridCell>(m_grid.Host().CreateCell(nRow, nColumn)));
    }
    ++m_nCols;

    // The heading is the text of row 0, set through the host, and the format goes to every row,
    // the heading row included.
    m_grid.Host().SetItemText(0, nColumn, strHeading);
    for (int nRow = 0; nRow < m_nRows; ++nRow)
        SetItemFormat(nRow, nColumn, nFormat);
    m_arColWidths.SetSize(nColumn, nWidth);
    m_grid.Geometry().ResetScrollBars();
    return nColumn;
}

int CGridTable::InsertRow(const std::string& strHeading, int nRow, int nHeight)
{
    // A non-negative row must already exist, and the new row goes before it; a negative row
    // appends at the end.
    if (nRow >= 0 && nRow >= m_nRows)
        return -1;
    m_grid.Selection().ResetSelectedRange();
    // An empty table gets one column first, so the heading has a cell in column 0.
    if (m_nCols == 0)
        SetColumnCount(1);

    if (nRow < 0)
        nRow = m_nRows;
    m_arRowHeights.Insert(nRow, m_nDefCellHeight);
    m_RowData.InsertAt(nRow, std::make_unique<CGridRow>());
    ++m_nRows;

    CGridRow* pRow = m_RowData.GetAt(nRow);
    pRow->SetSize(m_nCols);
    for (int nCol = 0; nCol < m_nCols; ++nCol)
        pRow->SetAt(nCol, std::unique_ptr<CGridCell>(m_grid.Host().CreateCell(nRow, nCol)));

    m_grid.Host().SetItemText(nRow, 0, strHeading);
    m_arRowHeights.SetSize(nRow, nHeight);
    m_grid.Geometry().ResetScrollBars();
    return nRow;
}

BOOL CGridTable::DeleteColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= m_nCols)
        return FALSE;
    // Selection and focus are cleared while every cell still stands; then each row's cell in the
    // column is emptied and removed.
    m_grid.Selection().ResetSelectedRange();
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        CGridRow* pRow = m_RowData.GetAt(nRow);
        if (pRow == nullptr)
            return FALSE;
        if (CGridCell* pCell = pRow->GetAt(nColumn))
            m_grid.Host().EmptyCell(pCell, nRow, nColumn);
        pRow->RemoveAt(nColumn);
    }
    m_arColWidths.Remove(nColumn);
    --m_nCols;
    // Deleting a fixed column shrinks the fixed area by one column; DeleteRow does the same for
    // rows.
    if (nColumn < m_nFixedCols)
        --m_nFixedCols;
    m_grid.Geometry().ResetScrollBars();
    return TRUE;
}

BOOL CGridTable::DeleteRow(int nRow)
{
    // A row whose slot is null is refused.
    if (nRow < 0 || nRow >= m_nRows || m_RowData.GetAt(nRow) == nullptr)
        return FALSE;
    m_grid.Selection().ResetSelectedRange();
    DeleteCellsOfRow(nRow);
    m_RowData.RemoveAt(nRow);
    m_arRowHeights.Remove(nRow);
    --m_nRows;
    if (nRow < m_nFixedRows)
        --m_nFixedRows;
    m_grid.Geometry().ResetScrollBars();
    return TRUE;
}

BOOL CGridTable::DeleteNonFixedRows()
{
    // From one past the last row (which does nothing) down to the first non-fixed one.
    for (int nRow = m_nRows; nRow >= m_nFixedRows; --nRow)
        DeleteRow(nRow);
    return TRUE;
}

BOOL CGridTable::DeleteAllItems()
{
    // The reset runs first, so its focus message still finds the cells; the later StoreFocusCell
    // sets (-1, -1) again without sending any message.
    m_grid.Selection().ResetSelectedRange();
    m_arRowHeights.Clear();
    m_arColWidths.Clear();
    for (int nRow = 0; nRow < m_nRows; ++nRow)
        DeleteCellsOfRow(nRow);
    m_RowData.RemoveAll();
    m_grid.Selection().StoreFocusCell(CGridCellId(-1, -1));
    // Every count, fixed ones included, goes to zero, while the default sizes and font stay.
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    m_grid.Geometry().ResetScrollBars();
    return TRUE;
}

CGridCell* CGridTable::GetCell(int nRow, int nCol) const
{
    // Out of range, or a null row slot, gives null; each getter below turns null into its own
    // default.
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols)
        return nullptr;
    const CGridRow* pRow = m_RowData.GetAt(nRow);
    return pRow != nullptr ? pRow->GetAt(nCol) : nullptr;
}

BOOL CGridTable::SetCell(int nRow, int nCol, CGridCell* pCell)
{
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols)
        return FALSE;
    CGridRow* pRow = m_RowData.GetAt(nRow);
    if (pRow == nullptr)
        return FALSE;
    CGridCell* pOld = pRow->GetAt(nCol);
    // Setting the cell that is already there does nothing.
    if (pOld == pCell)
        return TRUE;
    if (pOld != nullptr)
        m_grid.Host().EmptyCell(pOld, nRow, nCol); // leaves the selection before it goes
    // The table takes ownership of pCell; SetAt hands back the old cell, and since it is not kept,
    // it is destroyed here.
    pRow->SetAt(nCol, std::unique_ptr<CGridCell>(pCell));
    return TRUE;
}

CGridCell* CGridTable::CreateCell(int nRow, int nCol)
{
    auto* pCell = new CGridCell;
    // A cell below row 0 starts with the format of the cell above it, while row 0 cells and
    // columns past the current count keep the cell's default format. Every new cell takes the
    // grid's font.
    if (nRow > 0 && nCol >= 0 && nCol < m_nCols)
        pCell->m_nFormat = GetItemFormat(nRow - 1, nCol);
    pCell->m_lfFont = m_LogFont;
    return pCell;
}

void CGridTable::EmptyCell(CGridCell* pCell, int nRow, int nCol)
{
    // Setting state 0 through SetItemState removes a selected cell from the map, and the text is
    // cleared too; the cell's other fields stay.
    SetItemState(nRow, nCol, 0);
    pCell->m_strText.clear();
}

BOOL CGridTable::SetItem(const GRID_ITEM* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    CGridCell* pCell = GetCell(pItem->row, pItem->col);
    if (pCell == nullptr)
        return FALSE;
    if (pItem->mask & GRID_ITEM_TEXT)
        pCell->m_strText = pItem->strText;
    if (pItem->mask & GRID_ITEM_PARAM)
        pCell->m_lParam = pItem->lParam;
    if (pItem->mask & GRID_ITEM_IMAGE)
        pCell->m_nImage = pItem->iImage;
    if (pItem->mask & GRID_ITEM_STATE)
        pCell->m_nState = pItem->nState; // the selected-cell map is not told
    if (pItem->mask & GRID_ITEM_FORMAT)
        pCell->m_nFormat = pItem->nFormat;
    if (pItem->mask & GRID_ITEM_BKCLR)
        pCell->m_crBkColour = pItem->crBkClr;
    if (pItem->mask & GRID_ITEM_FGCLR)
        pCell->m_crFgColour = pItem->crFgClr;
    if (pItem->mask & GRID_ITEM_FONT)
        pCell->m_lfFont = pItem->lfFont;
    return TRUE;
}

BOOL CGridTable::GetItem(GRID_ITEM* pItem) const
{
    if (pItem == nullptr)
        return FALSE;
    const CGridCell* pCell = GetCell(pItem->row, pItem->col);
    if (pCell == nullptr)
        return FALSE;
    if (pItem->mask & GRID_ITEM_TEXT)
        pItem->strText = m_grid.Host().GetItemText(pItem->row, pItem->col);
    if (pItem->mask & GRID_ITEM_PARAM)
        pItem->lParam = pCell->m_lParam;
    if (pItem->mask & GRID_ITEM_IMAGE)
        pItem->iImage = pCell->m_nImage;
    if (pItem->mask & GRID_ITEM_STATE)
        pItem->nState = pCell->m_nState;
    if (pItem->mask & GRID_ITEM_FORMAT)
        pItem->nFormat = pCell->m_nFormat;
    if (pItem->mask & GRID_ITEM_BKCLR)
        pItem->crBkClr = pCell->m_crBkColour;
    if (pItem->mask & GRID_ITEM_FGCLR)
        pItem->crFgClr = pCell->m_crFgColour;
    if (pItem->mask & GRID_ITEM_FONT)
        pItem->lfFont = pCell->m_lfFont;
    return TRUE;
}

BOOL CGridTable::SetItemText(int nRow, int nCol, const std::string& strText)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    // Both texts take the new value and a live window is repainted in full; SetItemText2 changes
    // only the second text and repaints nothing.
    pCell->m_strText = strText;
    pCell->m_strText2 = strText;
    if (m_grid.IsWindow())
        m_grid.Host().RepaintAll();
    return TRUE;
}

std::string CGridTable::GetItemText(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell != nullptr ? pCell->m_strText : std::string();
}

BOOL CGridTable::SetItemText2(int nRow, int nCol, const std::string& strText)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    pCell->m_strText2 = strText;
    return TRUE;
}

std::string CGridTable::GetItemText2(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell != nullptr ? pCell->m_strText2 : std::string();
}

BOOL CGridTable::SetItemData(int nRow, int nCol, LPARAM lParam)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    pCell->m_lParam = lParam;
    return TRUE;
}

LPARAM CGridTable::GetItemData(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell != nullptr ? pCell->m_lParam : 0;
}

BOOL CGridTable::SetItemImage(int nRow, int nCol, int nImage)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    pCell->m_nImage = nImage;
    return TRUE;
}

int CGridTable::GetItemImage(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell != nullptr ? pCell->m_nImage : -1;
}

BOOL CGridTable::SetItemState(int nRow, int nCol, UINT nState)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    // The selected-cell map follows the selected bit: the cell is added when the bit turns on and
    // erased when it turns off, and other bits leave the map alone. Example: going from SELECTED |
    // FOCUSED to FOCUSED erases the cell's key.
    const bool bWasSelected = (pCell->m_nState & GRID_STATE_SELECTED) != 0;
    const bool bSelected = (nState & GRID_STATE_SELECTED) != 0;
    if (bWasSelected && !bSelected)
        m_SelectedCellMap.erase(GridCellKey(nRow, nCol));
    else if (!bWasSelected && bSelected)
        m_SelectedCellMap[GridCellKey(nRow, nCol)] = CGridCellId(nRow, nCol);
    pCell->m_nState = nState;
    return TRUE;
}

UINT CGridTable::GetItemState(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell != nullptr ? pCell->m_nState : 0;
}

BOOL CGridTable::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    pCell->m_nFormat = nFormat;
    return TRUE;
}

UINT CGridTable::GetItemFormat(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell != nullptr ? pCell->m_nFormat : 0;
}

BOOL CGridTable::SetItemBkColour(int nRow, int nCol, COLORREF cr)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    pCell->m_crBkColour = cr;
    return TRUE;
}

COLORREF CGridTable::GetItemBkColour(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell != nullptr ? pCell->m_crBkColour : 0;
}

BOOL CGridTable::SetItemFgColour(int nRow, int nCol, COLORREF cr)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr)
        return FALSE;
    pCell->m_crFgColour = cr;
    return TRUE;
}

COLORREF CGridTable::GetItemFgColour(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    return pCell != nullptr ? pCell->m_crFgColour : 0;
}

BOOL CGridTable::SetItemFont(int nRow, int nCol, const LOGFONT* pLogFont)
{
    CGridCell* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr || pLogFont == nullptr)
        return FALSE;
    pCell->m_lfFont = *pLogFont;
    return TRUE;
}

const LOGFONT* CGridTable::GetItemFont(int nRow, int nCol) const
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    // Outside the table the grid's default font is returned, so the result is not null.
    return pCell != nullptr ? &pCell->m_lfFont : &m_LogFont;
}

void CGridTable::SetDefCellSize(int nWidth, int nHeight)
{
    m_nDefCellWidth = nWidth;
    m_nDefCellHeight = nHeight;
}

BOOL CGridTable::IsValid(int nRow, int nCol) const
{
    return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols;
}

BOOL CGridTable::IsValid(const CGridCellRange& range) const
{
    return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= 0 &&
           range.GetMaxCol() >= 0 && range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols &&
           range.GetMinRow() <= range.GetMaxRow() && range.GetMinCol() <= range.GetMaxCol();
}

BOOL CGridTable::IsCellFixed(int nRow, int nCol) const
{
    // Out-of-range cells go through the same test, so a negative row or column counts as fixed.
    return nRow < m_nFixedRows || nCol < m_nFixedCols;
}

BOOL CGridTable::IsCellEditable(int nRow, int nCol) const
{
    return m_bEditable && (GetItemState(nRow, nCol) & GRID_STATE_READONLY) == 0;
}

CGridCellRange CGridTable::GetCellRange() const
{
    // An empty table gives (0, 0, -1, -1), which IsValid rejects.
    return {0, 0, m_nRows - 1, m_nCols - 1};
}

void CGridTable::SetEditable(BOOL bEditable)
{
    m_bEditable = bEditable;
    // Setting the focus to itself re-marks the focus cell under the new editable rule and redraws
    // it.
    m_grid.Selection().SetFocusCellId(m_grid.Selection().GetFocusCell());
}

void CGridTable::SetModified(BOOL bModified, int nRow, int nCol)
{
    // Row 0 or column 0, or anything below, addresses the grid's flag. A cell from (1, 1) on
    // addresses that cell, and marking such a cell modified also marks the grid.
    if (nRow > 0 && nCol > 0) {
        if (CGridCell* pCell = GetCell(nRow, nCol)) {
            if (bModified) {
                pCell->m_nState |= GRID_STATE_MODIFIED;
                m_bModified = TRUE;
            } else {
                pCell->m_nState &= ~GRID_STATE_MODIFIED;
            }
        }
    } else {
        m_bModified = bModified;
    }
    // Whenever the grid flag ends up false, every cell's modified bit is cleared.
    // SetModified(FALSE, 0, 0) resets everything, and SetModified(FALSE, 3, 2) clears that cell
    // and, with the grid flag already false, all the others too.
    if (!m_bModified) {
        for (int nRowAt = 0; nRowAt < m_nRows; ++nRowAt) {
            for (int nColAt = 0; nColAt < m_nCols; ++nColAt) {
                if (CGridCell* pCell = GetCell(nRowAt, nColAt))
                    pCell->m_nState &= ~GRID_STATE_MODIFIED;
            }
        }
    }
}

BOOL CGridTable::GetModified(int nRow, int nCol) const
{
    // Uses the same addressing as SetModified: a row or column of 0 or less reads the grid's flag.
    if (nRow <= 0 || nCol <= 0)
        return m_bModified;
    return (GetItemState(nRow, nCol) & GRID_STATE_MODIFIED) != 0;
}

void CGridTable::SwapRows(int nRow1, int nRow2)
{
    // Row data and heights move together. The selected-cell map is keyed by position and is not
    // touched, so the sorts over all rows clear the selection first.
    m_RowData.Swap(nRow1, nRow2);
    m_arRowHeights.Swap(nRow1, nRow2);
}

// The rows' quicksort: the pivot is the key of the middle row, taken once; rows whose
// keys compare equal are never swapped, so the order is not stable. order.Compare(key,
// pivot) is negative, zero or positive; descending turns it round.
template <class TOrder>
void CGridTable::QuickSortRows(int nLow, int nHigh, const TOrder& order)
{
    int nLo = nLow;
    int nHi = nHigh;
    const auto pivot = order.Key((nLow + nHigh) / 2);
    // Whether a row's key belongs before (after) the pivot in the order asked for.
    const auto before = [&](int nRow) {
        const int nOrder = order.Compare(order.Key(nRow), pivot);
        return order.bAscending ? nOrder < 0 : nOrder > 0;
    };
    const auto after = [&](int nRow) {
        const int nOrder = order.Compare(order.Key(nRow), pivot);
        return order.bAscending ? nOrder > 0 : nOrder < 0;
    };
    // nLo skips rows that belong before the pivot and nHi skips rows that belong after it, each
    // kept inside the range; the pair they stop on is exchanged, then both indexes step on.
    while (nLo <= nHi) {
        while (nLo < nHigh && before(nLo))
            ++nLo;
        while (nHi > nLow && after(nHi))
            --nHi;
        if (nLo <= nHi) {
            if (order.Compare(order.Key(nLo), order.Key(nHi)) != 0)
                SwapRows(nLo, nHi);
            ++nLo;
            --nHi;
        }
    }
    // Each side that still spans at least two rows is then sorted in turn.
    if (nLow < nHi)
        QuickSortRows(nLow, nHi, order);
    if (nLo < nHigh)
        QuickSortRows(nLo, nHigh, order);
}

namespace {

// Texts through the grid's virtual getter, compared byte by byte: case-sensitive, and
// characters in the order of their codes.
struct TextOrder
{
    const IGridHost& host;
    int nCol;
    bool bAscending;

    // The key is a copy of the text, so the pivot keeps its value while rows move.
    std::string Key(int nRow) const { return host.GetItemText(nRow, nCol); }
    static int Compare(const std::string& a, const std::string& b) { return a.compare(b); }
};

// The item data of the column through the caller's comparison.
struct DataOrder
{
    const CGridTable& table;
    PFNLVCOMPARE pfnCompare;
    LPARAM lParamSort;
    int nCol;
    bool bAscending;

    LPARAM Key(int nRow) const { return table.GetItemData(nRow, nCol); }
    // The caller's function gets the two item data values and lParamSort, and the sign of its
    // result decides the order.
    int Compare(LPARAM a, LPARAM b) const { return pfnCompare(a, b, lParamSort); }
};

} // namespace

BOOL CGridTable::SortTextItems(int nCol, BOOL bAscending)
{
    // Selection and focus are cleared before any row moves, and the sort covers the non-fixed
    // rows.
    m_grid.Selection().ResetSelectedRange();
    m_grid.Selection().SetFocusCell(-1, -1);
    return SortTextItems(nCol, bAscending, m_nFixedRows, -1);
}

BOOL CGridTable::SortTextItems(int nCol, BOOL bAscending, int nLow, int nHigh)
{
    if (nCol >= m_nCols)
        return FALSE;
    // An nHigh of -1 means the last row.
    if (nHigh == -1)
        nHigh = m_nRows - 1;
    // A range of fewer than two rows is refused. With 4 rows and 1 fixed row, (1, -1) sorts rows 1
    // to 3, while (3, -1) returns FALSE.
    if (nLow >= nHigh)
        return FALSE;
    QuickSortRows(nLow, nHigh, TextOrder{m_grid.Host(), nCol, bAscending != FALSE});
    return TRUE;
}

BOOL CGridTable::SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM lParamSort)
{
    m_grid.Selection().ResetSelectedRange();
    m_grid.Selection().SetFocusCell(-1, -1);
    return SortItems(pfnCompare, nCol, bAscending, lParamSort, m_nFixedRows, -1);
}

BOOL CGridTable::SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM lParamSort,
                           int nLow, int nHigh)
{
    // A null comparison function, or a column past the end, is refused.
    if (pfnCompare == nullptr || nCol >= m_nCols)
        return FALSE;
    if (nHigh == -1)
        nHigh = m_nRows - 1;
    if (nLow >= nHigh)
        return FALSE;
    QuickSortRows(nLow, nHigh, DataOrder{*this, pfnCompare, lParamSort, nCol, bAscending != FALSE});
    return TRUE;
}
