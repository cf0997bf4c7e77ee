/*
 * Stores rows and cells as vectors of unique_ptr slots. Whatever a slot holds is destroyed when
 * the slot is overwritten, erased or cut off by a resize, unless the call hands it back. Indexes
 * are used as given, so callers keep them in range.
 */
#include "tables/CGridRow.h"

#include <utility>

CGridRow::CGridRow() = default;
CGridRow::~CGridRow() = default;

std::unique_ptr<CGridCell> CGridRow::SetAt(int nCol, std::unique_ptr<CGridCell> pCell)
{
    // The swap leaves the old cell in pCell and returns it, so the caller owns it; discarding the
    // result destroys the old cell.
    std::swap(m_cells[static_cast<std::size_t>(nCol)], pCell);
    return pCell;
}

void CGridRow::SetSize(int nSize)
{
    // Growing adds null slots, and shrinking destroys the cells past the new end.
    m_cells.resize(static_cast<std::size_t>(nSize));
}

void CGridRow::InsertAt(int nCol, std::unique_ptr<CGridCell> pCell)
{
    m_cells.insert(m_cells.begin() + nCol, std::move(pCell));
}

std::unique_ptr<CGridCell> CGridRow::RemoveAt(int nCol)
{
    // The cell is moved out first, so the erase drops only an empty slot.
    std::unique_ptr<CGridCell> pCell = std::move(m_cells[static_cast<std::size_t>(nCol)]);
    m_cells.erase(m_cells.begin() + nCol);
    return pCell;
}

CGridRowArray::CGridRowArray() = default;
CGridRowArray::~CGridRowArray() = default;

void CGridRowArray::SetSize(int nSize)
{
    m_rows.resize(static_cast<std::size_t>(nSize));
}

void CGridRowArray::InsertAt(int nRow, std::unique_ptr<CGridRow> pRow)
{
    m_rows.insert(m_rows.begin() + nRow, std::move(pRow));
}

std::unique_ptr<CGridRow> CGridRowArray::RemoveAt(int nRow)
{
    std::unique_ptr<CGridRow> pRow = std::move(m_rows[static_cast<std::size_t>(nRow)]);
    m_rows.erase(m_rows.begin() + nRow);
    return pRow;
}

void CGridRowArray::SetAt(int nRow, std::unique_ptr<CGridRow> pRow)
{
    m_rows[static_cast<std::size_t>(nRow)] = std::move(pRow);
}

void CGridRowArray::Swap(int nRow1, int nRow2)
{
    std::swap(m_rows[static_cast<std::size_t>(nRow1)], m_rows[static_cast<std::size_t>(nRow2)]);
}
