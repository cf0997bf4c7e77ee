// The option lists of an option-column grid: a non-fixed column may carry a list of
// options, and a cell of such a column takes only a text that equals one of them byte for
// byte (letter case counts), except in a fixed row, which takes any text. Columns without
// options take any text.
#pragma once

#include "platform/WinTypes.h"
#include "tables/GridDefs.h"

#include <string>
#include <vector>

class CGridCore;

class CGridColumnOptions
{
public:
    // FALSE, with nothing changed, for a fixed column. A later call for the same column
    // replaces its options.
    BOOL SetColumnOptions(const CGridCore& grid, int nCol, const std::vector<std::string>& options);
    // The index of the column's entry; -1 when the column has no options.
    int FindColumnOptions(int nCol) const;
    // The column's options; nullptr when it has none.
    const std::vector<std::string>* GetOptions(int nCol) const;

    // Whether the cell takes the text.
    bool Accepts(const CGridCore& grid, int nRow, int nCol, const std::string& strText) const;

    // The option-column grid's setters: an unacceptable text is refused with FALSE and the
    // cell keeps everything (a refused SetItem applies none of its fields). strText goes
    // through the grid's own setter (both texts, repaint); SetItem repaints nothing.
    BOOL SetItemText(CGridCore& grid, int nRow, int nCol, const std::string& strText) const;
    BOOL SetItem(CGridCore& grid, const GRID_ITEM* pItem) const;

private:
    struct COLUMN_OPTIONS
    {
        int nColumn;
        std::vector<std::string> options;
    };
    std::vector<COLUMN_OPTIONS> m_arColumnOptions;
};
