// The grid's cell table: the rows of cells, the row and column counts and their fixed
// (heading) parts, the row heights and column widths, the item accessors, the selected-
// cell map that follows the cells' selected bits, the modified flag and sorting.
//
// Rows r and columns c run from 0; the first m_nFixedRows rows and m_nFixedCols columns
// are headings that never scroll. Every accessor refuses a cell outside the table by its
// result (FALSE, nullptr, -1, 0, an empty text or the grid's own font).
#pragma once

#include "tables/CGridAxis.h"
#include "tables/CGridRow.h"
#include "tables/GridDefs.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class CGridCore;

// The selected cells, keyed by (row, column).
using CGridCellMap = std::unordered_map<std::uint64_t, CGridCellId>;
inline std::uint64_t GridCellKey(int nRow, int nCol)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nCol)) << 32) |
           static_cast<std::uint32_t>(nRow);
}

// The comparison of SortItems: the item data of two cells and the caller's value;
// negative, zero or positive.
using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

class CGridTable
{
public:
    explicit CGridTable(CGridCore& grid);
    ~CGridTable();
    CGridTable(const CGridTable&) = delete;
    CGridTable& operator=(const CGridTable&) = delete;

    // Counts.
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    BOOL SetRowCount(int nRows);
    BOOL SetColumnCount(int nCols);
    BOOL SetFixedRowCount(int nFixedRows);
    BOOL SetFixedColumnCount(int nFixedCols);

    // Insertion and deletion. The new column's width (row's height) is the measured
    // extent of its heading in the grid's font, which the window passes in.
    int InsertColumn(const std::string& strHeading, UINT nFormat, int nColumn, int nWidth);
    int InsertRow(const std::string& strHeading, int nRow, int nHeight);
    BOOL DeleteColumn(int nColumn);
    BOOL DeleteRow(int nRow);
    BOOL DeleteNonFixedRows();
    BOOL DeleteAllItems();

    // Cells. CreateCell and EmptyCell are the grid's own; the table calls the host's.
    CGridCell* GetCell(int nRow, int nCol) const;
    // Puts pCell (taken over) at the cell; the cell it replaces is emptied and deleted.
    BOOL SetCell(int nRow, int nCol, CGridCell* pCell);
    CGridCell* CreateCell(int nRow, int nCol);
    void EmptyCell(CGridCell* pCell, int nRow, int nCol);

    // Items.
    BOOL SetItem(const GRID_ITEM* pItem);
    BOOL GetItem(GRID_ITEM* pItem) const;
    BOOL SetItemText(int nRow, int nCol, const std::string& strText);
    std::string GetItemText(int nRow, int nCol) const;
    BOOL SetItemText2(int nRow, int nCol, const std::string& strText);
    std::string GetItemText2(int nRow, int nCol) const;
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
    LPARAM GetItemData(int nRow, int nCol) const;
    BOOL SetItemImage(int nRow, int nCol, int nImage);
    int GetItemImage(int nRow, int nCol) const;
    // Keeps the selected-cell map in step with the selected bit.
    BOOL SetItemState(int nRow, int nCol, UINT nState);
    UINT GetItemState(int nRow, int nCol) const;
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    UINT GetItemFormat(int nRow, int nCol) const;
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr);
    COLORREF GetItemBkColour(int nRow, int nCol) const;
    BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr);
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    BOOL SetItemFont(int nRow, int nCol, const LOGFONT* pLogFont);
    const LOGFONT* GetItemFont(int nRow, int nCol) const;

    // The grid's font description, which new cells copy.
    const LOGFONT& GetLogFont() const { return m_LogFont; }
    void SetLogFont(const LOGFONT& logFont) { m_LogFont = logFont; }

    // The size of new rows and columns.
    int GetDefCellWidth() const { return m_nDefCellWidth; }
    int GetDefCellHeight() const { return m_nDefCellHeight; }
    void SetDefCellSize(int nWidth, int nHeight);

    // Validity and kinds of cells.
    BOOL IsValid(int nRow, int nCol) const;
    BOOL IsValid(const CGridCellId& cell) const { return IsValid(cell.row, cell.col); }
    BOOL IsValid(const CGridCellRange& range) const;
    BOOL IsCellFixed(int nRow, int nCol) const;
    BOOL IsCellEditable(int nRow, int nCol) const;
    BOOL IsCellEditable(const CGridCellId& cell) const
    {
        return IsCellEditable(cell.row, cell.col);
    }
    CGridCellRange GetCellRange() const;

    // Editing in place; changing it marks the focus cell anew.
    void SetEditable(BOOL bEditable);
    BOOL IsEditable() const { return m_bEditable; }

    // The modified flag: a row or column <= 0 stands for the whole grid.
    void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);
    BOOL GetModified(int nRow = -1, int nCol = -1) const;

    // Sorting whole rows (the heights travel with them), by text or by item data. The
    // entry forms clear the selection and the focus first and sort the non-fixed rows.
    BOOL SortTextItems(int nCol, BOOL bAscending);
    BOOL SortTextItems(int nCol, BOOL bAscending, int nLow, int nHigh);
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM lParamSort);
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM lParamSort, int nLow,
                   int nHigh);

    // The selected cells.
    const CGridCellMap& SelectedCells() const { return m_SelectedCellMap; }

    // The row heights and the column widths.
    CGridAxis& RowHeights() { return m_arRowHeights; }
    const CGridAxis& RowHeights() const { return m_arRowHeights; }
    CGridAxis& ColumnWidths() { return m_arColWidths; }
    const CGridAxis& ColumnWidths() const { return m_arColWidths; }

private:
    void DeleteCellsOfRow(int nRow);
    void SwapRows(int nRow1, int nRow2);
    void ScrollBarsAndRepaint();
    template <class TOrder>
    void QuickSortRows(int nLow, int nHigh, const TOrder& order);

    CGridCore& m_grid;
    CGridRowArray m_RowData;
    CGridAxis m_arRowHeights;
    CGridAxis m_arColWidths;
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    int m_nDefCellWidth = 30;
    int m_nDefCellHeight = 10;
    LOGFONT m_LogFont;
    BOOL m_bEditable = TRUE;
    BOOL m_bModified = FALSE;
    CGridCellMap m_SelectedCellMap;
};
