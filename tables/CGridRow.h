// The grid's row table: CGridRowArray holds one CGridRow per row, a CGridRow one cell per
// column. Both own what they hold; the grid empties a cell (EmptyCell) before it lets one
// go, so no selection entry outlives its cell.
#pragma once

#include "tables/CGridCell.h"

#include <memory>
#include <vector>

class CGridRow
{
public:
    CGridRow();
    virtual ~CGridRow();
    CGridRow(const CGridRow&) = delete;
    CGridRow& operator=(const CGridRow&) = delete;

    int GetSize() const { return static_cast<int>(m_cells.size()); }
    CGridCell* GetAt(int nCol) const { return m_cells[static_cast<std::size_t>(nCol)].get(); }
    // Puts pCell at nCol and returns the cell that was there.
    std::unique_ptr<CGridCell> SetAt(int nCol, std::unique_ptr<CGridCell> pCell);
    void SetSize(int nSize);
    void InsertAt(int nCol, std::unique_ptr<CGridCell> pCell);
    std::unique_ptr<CGridCell> RemoveAt(int nCol);

private:
    std::vector<std::unique_ptr<CGridCell>> m_cells;
};

class CGridRowArray
{
public:
    CGridRowArray();
    ~CGridRowArray();
    CGridRowArray(const CGridRowArray&) = delete;
    CGridRowArray& operator=(const CGridRowArray&) = delete;

    int GetSize() const { return static_cast<int>(m_rows.size()); }
    CGridRow* GetAt(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)].get(); }
    void SetSize(int nSize);
    void InsertAt(int nRow, std::unique_ptr<CGridRow> pRow);
    std::unique_ptr<CGridRow> RemoveAt(int nRow);
    void SetAt(int nRow, std::unique_ptr<CGridRow> pRow);
    void Swap(int nRow1, int nRow2);
    void RemoveAll() { m_rows.clear(); }

private:
    std::vector<std::unique_ptr<CGridRow>> m_rows;
};
