/*
 * Stores one option list per column in a vector searched linearly. The grid's setters call Accepts
 * before they write: a text must match an option exactly unless its column has no list or its row
 * is fixed.
 */
#include "tables/CGridColumnOptions.h"

#include "tables/CGridCore.h"

#include <algorithm>

BOOL CGridColumnOptions::SetColumnOptions(const CGridCore& grid, int nCol,
                                          const std::vector<std::string>& options)
{
    // A fixed column can never take a list.
    if (nCol < grid.Table().GetFixedColumnCount())
        return FALSE;
    const int nIndex = FindColumnOptions(nCol);
    // An existing entry is overwritten, so a column never has two lists.
    if (nIndex >= 0)
        m_arColumnOptions[static_cast<std::size_t>(nIndex)].options = options;
    else
        m_arColumnOptions.push_back({nCol, options});
    return TRUE;
}

int CGridColumnOptions::FindColumnOptions(int nCol) const
{
    for (std::size_t i = 0; i < m_arColumnOptions.size(); ++i) {
        if (m_arColumnOptions[i].nColumn == nCol)
            return static_cast<int>(i);
    }
    return -1;
}

const std::vector<std::string>* CGridColumnOptions::GetOptions(int nCol) const
{
    const int nIndex = FindColumnOptions(nCol);
    return nIndex >= 0 ? &m_arColumnOptions[static_cast<std::size_t>(nIndex)].options : nullptr;
}

bool CGridColumnOptions::Accepts(const CGridCore& grid, int nRow, int nCol,
                                 const std::string& strText) const
{
    const std::vector<std::string>* pOptions = GetOptions(nCol);
    // No list, or a fixed row such as a heading, means any text is taken.
    if (pOptions == nullptr || nRow < grid.Table().GetFixedRowCount())
        return true;
    // Exact comparison: "On" does not match "on", and an empty list refuses every text.
    return std::find(pOptions->begin(), pOptions->end(), strText) != pOptions->end();
}

BOOL CGridColumnOptions::SetItemText(CGridCore& grid, int nRow, int nCol,
                                     const std::string& strText) const
{
    if (!Accepts(grid, nRow, nCol, strText))
        return FALSE;
    return grid.Table().SetItemText(nRow, nCol, strText);
}

BOOL CGridColumnOptions::SetItem(CGridCore& grid, const GRID_ITEM* pItem) const
{
    // A null item, or a cell that does not exist, fails before the text is checked.
    if (pItem == nullptr || grid.Table().GetCell(pItem->row, pItem->col) == nullptr)
        return FALSE;
    // The text is checked only when the mask sets it; other fields pass unchecked.
    if ((pItem->mask & GRID_ITEM_TEXT) && !Accepts(grid, pItem->row, pItem->col, pItem->strText))
        return FALSE;
    return grid.Table().SetItem(pItem);
}
