// Where the grid's cells lie in its window, and how it scrolls.
//
// Coordinates are client pixels. The fixed rows lie at the top from y = 0 and the fixed
// columns at the left from x = 0; they never scroll. A row's height and a column's width
// include the grid line on its bottom or right edge, so a cell's rectangle is inclusive:
// from its origin to origin + width - 1 and origin + height - 1, its right and bottom on
// its last pixel.
//
// Scroll positions are pixels into the scrollable part. Each bar ranges over 0 to its
// maximum (m_nHScrollMax, m_nVScrollMax: the scrollable extent - 1 when it does not fit,
// else 0) with a page of the visible size, and, as the window system's bars do, its
// position stops at maximum - page + 1, where the last pixel of the extent reaches the
// window's edge. The view begins on a cell boundary: the first non-fixed row shown is the
// first whose start reaches the vertical position (columns likewise).
//
// The client size and the positions are numbers the window hands in (SetClientSize, and
// the bars' positions through SetScrollPos32 and SetTrackPos); the rest is computed from
// the table's sizes.
#pragma once

#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "tables/GridDefs.h"

#include <functional>

class CGridCore;

class CGridGeometry
{
public:
    // The size a cell's content needs, measured by the window in the cell's font.
    using CellExtentFn = std::function<CSize(int nRow, int nCol)>;

    explicit CGridGeometry(CGridCore& grid);

    // The client area (the window less its scroll bars).
    void SetClientSize(int nWidth, int nHeight);
    CRect GetClientRect() const { return {0, 0, m_nClientWidth, m_nClientHeight}; }

    // Sizes: -1 (FALSE) for an index out of range; a negative size is refused.
    int GetRowHeight(int nRow) const;
    int GetColumnWidth(int nCol) const;
    BOOL SetRowHeight(int nRow, int nHeight);
    BOOL SetColumnWidth(int nCol, int nWidth);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    int GetVirtualHeight() const;
    int GetVirtualWidth() const;

    // The inner margin of a cell's text (the width of a space in the grid font).
    int GetMargin() const { return m_nMargin; }
    void SetMargin(int nMargin) { m_nMargin = nMargin; }

    // Cells and pixels.
    CGridCellId GetTopLeftNonFixedCell() const;
    CGridCellRange GetVisibleNonFixedCellRange(CRect* pRect = nullptr) const;
    CGridCellRange GetUnobstructedNonFixedCellRange() const;
    BOOL GetCellOrigin(int nRow, int nCol, CPoint* p) const;
    BOOL GetCellOrigin(const CGridCellId& cell, CPoint* p) const;
    BOOL GetCellRect(int nRow, int nCol, CRect* pRect) const;
    BOOL GetCellRect(const CGridCellId& cell, CRect* pRect) const;
    BOOL GetCellRangeRect(const CGridCellRange& range, CRect* pRect) const;
    CGridCellId GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck = TRUE) const;
    BOOL IsCellVisible(int nRow, int nCol) const;
    BOOL IsCellVisible(const CGridCellId& cell) const { return IsCellVisible(cell.row, cell.col); }

    // The border zones of the headings, where a row or column border could be grabbed.
    BOOL MouseOverRowResizeArea(CPoint point) const;
    BOOL MouseOverColumnResizeArea(CPoint point) const;
    void SetRowResize(BOOL bResize) { m_bAllowRowResize = bResize; }
    void SetColumnResize(BOOL bResize) { m_bAllowColumnResize = bResize; }
    BOOL GetRowResize() const { return m_bAllowRowResize; }
    BOOL GetColumnResize() const { return m_bAllowColumnResize; }
    int GetResizeCaptureRange() const { return m_nResizeCaptureRange; }

    // Scroll bars: SB_HORZ or SB_VERT.
    int GetScrollPos32(int nBar, BOOL bGetTrackPos = FALSE) const;
    BOOL SetScrollPos32(int nBar, int nPos, BOOL bRedraw = TRUE);
    // The thumb being dragged stands at nPos (read by GetScrollPos32(nBar, TRUE)).
    void SetTrackPos(int nBar, int nPos);
    int GetScrollMax(int nBar) const { return nBar == SB_HORZ ? m_nHScrollMax : m_nVScrollMax; }
    int GetScrollPage(int nBar) const { return m_nPage[Bar(nBar)]; }
    // The largest position the bar takes: maximum - page + 1, at least 0.
    int GetScrollLimit(int nBar) const;
    void ResetScrollBars();

    // The scroll handlers: one request of WM_HSCROLL or WM_VSCROLL (an SB_ code).
    void OnHScroll(UINT nSBCode);
    void OnVScroll(UINT nSBCode);

    // Scrolls the cell into view by line steps to the right, left, down and up, as many as
    // the cell lies beyond the visible range, and one more when the cell still reaches
    // past the right or bottom edge; the view jumps to where those steps lead.
    void EnsureVisible(int nRow, int nCol);
    void EnsureVisible(const CGridCellId& cell) { EnsureVisible(cell.row, cell.col); }

    // The redraw switch, and repaint requests that keep the grid's results: FALSE while
    // drawing is off, for a cell not shown and for one without a rectangle.
    void SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars = FALSE);
    BOOL IsDrawAllowed() const { return m_bAllowDraw; }
    BOOL RedrawCell(int nRow, int nCol);
    BOOL RedrawCell(const CGridCellId& cell) { return RedrawCell(cell.row, cell.col); }
    BOOL RedrawRow(int nRow);
    BOOL RedrawColumn(int nCol);
    BOOL InvalidateCellRect(const CGridCellId& cell);
    BOOL InvalidateCellRect(const CGridCellRange& range);

    // Sizing to the contents and to the window.
    BOOL AutoSizeColumn(int nCol, const CellExtentFn& extent);
    BOOL AutoSizeRow(int nRow, const CellExtentFn& extent);
    void AutoSizeColumns(const CellExtentFn& extent);
    void AutoSizeRows(const CellExtentFn& extent);
    void AutoSize(const CellExtentFn& extent);
    void ExpandColumnsToFit();
    void ExpandRowsToFit();
    void ExpandToFit();

private:
    static int Bar(int nBar) { return nBar == SB_HORZ ? 0 : 1; }
    void OnScroll(int nBar, UINT nSBCode);
    // Where one line step from nPos leads (nPos when the step does nothing).
    int LineStep(int nBar, bool bForward, int nPos) const;
    void ClampPositions();

    CGridCore& m_grid;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    int m_nMargin = 0;
    int m_nResizeCaptureRange = 3;
    BOOL m_bAllowRowResize = TRUE;
    BOOL m_bAllowColumnResize = TRUE;
    BOOL m_bAllowDraw = TRUE;
    int m_nHScrollMax = 0;
    int m_nVScrollMax = 0;
    int m_nPos[2] = {0, 0};
    int m_nTrackPos[2] = {0, 0};
    int m_nPage[2] = {0, 0};
};
