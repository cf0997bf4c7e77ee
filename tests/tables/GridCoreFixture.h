// The grid's core with a recording host: what the owner was told (and which cell was the
// focus cell at that moment), which cells and areas were asked to repaint, how often the
// whole window was, and the scroll steps' pixel moves. The host's overridable operations
// are the grid's own, as the plain grid window has them.
#pragma once

#include "platform/CRect.h"
#include "tables/CGridCore.h"
#include "tables/IGridHost.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct GridNotice
{
    int nRow;
    int nCol;
    int nCode;
    CGridCellId focusThen; // GetFocusCell() while the owner handled it
    bool operator==(const GridNotice&) const = default;
};

inline void PrintTo(const GridNotice& notice, std::ostream* pOut)
{
    *pOut << "{" << notice.nCode << " (" << notice.nRow << "," << notice.nCol << ") focus ("
          << notice.focusThen.row << "," << notice.focusThen.col << ")}";
}

inline void PrintTo(const CGridCellId& cell, std::ostream* pOut)
{
    *pOut << "(" << cell.row << "," << cell.col << ")";
}

inline void PrintTo(const CGridCellRange& range, std::ostream* pOut)
{
    *pOut << "(" << range.GetMinRow() << "," << range.GetMinCol() << ")-(" << range.GetMaxRow()
          << "," << range.GetMaxCol() << ")";
}

struct GridScroll
{
    int dx;
    int dy;
    CRect rcArea;
};

class CRecordingGridHost : public IGridHost
{
public:
    CRecordingGridHost() { core.SetWindow(TRUE); }

    LRESULT SendMessageToParent(int nRow, int nCol, int nMessage) override
    {
        notices.push_back({nRow, nCol, nMessage, core.Selection().GetFocusCell()});
        return 0;
    }
    void RepaintCell(int nRow, int nCol, const CRect&) override
    {
        repainted.push_back({nRow, nCol});
    }
    void RepaintArea(const CRect& rcArea) override { areas.push_back(rcArea); }
    void RepaintAll() override { ++nRepaintAll; }
    void ScrollStarting() override { ++nScrollStarts; }
    void ScrollContent(int dx, int dy, const CRect& rcArea) override
    {
        scrolls.push_back({dx, dy, rcArea});
    }
    void ScrollBarsChanged() override { ++nBarChanges; }
    std::string GetItemText(int nRow, int nCol) const override
    {
        return core.Table().GetItemText(nRow, nCol);
    }
    BOOL SetItemText(int nRow, int nCol, const std::string& strText) override
    {
        return core.Table().SetItemText(nRow, nCol, strText);
    }
    CGridCell* CreateCell(int nRow, int nCol) override
    {
        return core.Table().CreateCell(nRow, nCol);
    }
    void EmptyCell(CGridCell* pCell, int nRow, int nCol) override
    {
        core.Table().EmptyCell(pCell, nRow, nCol);
    }

    void ClearRecords()
    {
        notices.clear();
        repainted.clear();
        areas.clear();
        scrolls.clear();
        nRepaintAll = nScrollStarts = nBarChanges = 0;
    }
    bool WasRepainted(int nRow, int nCol) const
    {
        return std::find(repainted.begin(), repainted.end(), CGridCellId(nRow, nCol)) !=
               repainted.end();
    }

    CGridCore core{*this};
    std::vector<GridNotice> notices;
    std::vector<CGridCellId> repainted;
    std::vector<CRect> areas;
    std::vector<GridScroll> scrolls;
    int nRepaintAll = 0;
    int nScrollStarts = 0;
    int nBarChanges = 0;
};

// A grid of uniform cells in a client area: rows of nRowHeight and columns of nColWidth
// pixels (grid lines included), every cell's text "r,c".
struct GridShape
{
    int nRows = 7;
    int nCols = 2;
    int nFixedRows = 1;
    int nFixedCols = 1;
    int nRowHeight = 20;
    int nColWidth = 50;
    int nClientWidth = 400;
    int nClientHeight = 300;
};

class CGridCoreTest : public ::testing::Test
{
protected:
    // Builds the grid afresh: no cells, selection or scroll position survive.
    void Build(const GridShape& shape)
    {
        CGridTable& table = Table();
        table.DeleteAllItems();
        Geometry().SetScrollPos32(SB_HORZ, 0);
        Geometry().SetScrollPos32(SB_VERT, 0);
        table.SetDefCellSize(shape.nColWidth, shape.nRowHeight);
        Geometry().SetClientSize(shape.nClientWidth, shape.nClientHeight);
        table.SetRowCount(shape.nRows);
        table.SetColumnCount(shape.nCols);
        table.SetFixedRowCount(shape.nFixedRows);
        table.SetFixedColumnCount(shape.nFixedCols);
        for (int nRow = 0; nRow < shape.nRows; ++nRow)
            for (int nCol = 0; nCol < shape.nCols; ++nCol)
                table.SetItemText(nRow, nCol, std::to_string(nRow) + "," + std::to_string(nCol));
        Geometry().ResetScrollBars();
        host.ClearRecords();
    }

    // Every entry of the selected-cell map names an existing cell that is selected, and
    // every selected cell is in the map (nothing set the bit behind the map's back).
    void ExpectMapInStep() const
    {
        const CGridTable& table = host.core.Table();
        int nSelected = 0;
        for (int nRow = 0; nRow < table.GetRowCount(); ++nRow)
            for (int nCol = 0; nCol < table.GetColumnCount(); ++nCol)
                nSelected += (table.GetItemState(nRow, nCol) & GRID_STATE_SELECTED) != 0;
        EXPECT_EQ(static_cast<int>(table.SelectedCells().size()), nSelected);
        for (const auto& [nKey, cell] : table.SelectedCells()) {
            EXPECT_TRUE(table.IsValid(cell)) << cell.row << "," << cell.col;
            EXPECT_TRUE(table.GetItemState(cell.row, cell.col) & GRID_STATE_SELECTED);
        }
    }

    CGridTable& Table() { return host.core.Table(); }
    CGridGeometry& Geometry() { return host.core.Geometry(); }
    CGridSelection& Selection() { return host.core.Selection(); }
    CGridInput& Input() { return host.core.Input(); }

    CRecordingGridHost host;
};
