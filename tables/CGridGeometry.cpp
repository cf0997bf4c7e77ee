/*
 * Turns the table's row heights and column widths, the client size and the stored scroll positions
 * into cell positions, visible ranges and scroll-bar values. The anonymous helpers FirstShown and
 * LastShown convert a pixel scroll position into the first and last entries shown. Nearly every
 * query rests on GetTopLeftNonFixedCell. SetScrollPos32 and SetTrackPos clamp each position to
 * GetScrollLimit, which ResetScrollBars derives from the sizes, so ResetScrollBars has to run
 * after sizes or the client size change. Scrolling, sizing and redraw requests reach the window
 * only through the IGridHost calls ScrollStarting, ScrollContent, RepaintArea, RepaintCell,
 * RepaintAll and ScrollBarsChanged.
 */
#include "tables/CGridGeometry.h"

#include "tables/CGridCore.h"
#include "tables/IGridHost.h"

#include <algorithm>
#include <limits>

namespace {

// Axis sums are 64-bit; a total beyond int saturates instead of wrapping, e.g. 3000000000 becomes
// 2147483647.
int ToInt(std::int64_t n)
{
    return static_cast<int>(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The first non-fixed entry shown at scroll position nPos: walking from the first
// non-fixed entry while the sum so far is below the position, never past the last entry.
int FirstShown(const CGridAxis& axis, int nFixed, int nPos)
{
    // When the fixed entries cover all but at most one entry, the first non-fixed index is the
    // answer; with no non-fixed entries at all it is Count(), one past the end.
    const int nLast = axis.Count() - 1;
    if (nFixed >= nLast)
        return nFixed;
    // The position counts from the end of the fixed entries, so Start(nFixed) turns it into an
    // offset along the whole axis. Example: one fixed row of 20 and rows of 25 start at 20, 45,
    // 70, 95; position 50 searches for 70 and gives row 3, while 51 gives row 4.
    const int nFound = axis.FirstStartingAtOrAfter(nFixed, nLast, axis.Start(nFixed) + nPos);
    return std::min(nFound, nLast);
}

// The last entry at least partly shown from nFirst on, when the scrolled part begins at
// nOrigin and the client ends at nEdge; nEnd receives the end of that entry (at most
// nEdge when bClamp). Runs out at the last entry.
int LastShown(const CGridAxis& axis, int nFirst, int nOrigin, int nEdge, bool bClamp, int& nEnd)
{
    const int nLast = axis.Count() - 1;
    // Subtracting nBase turns an axis offset into a client coordinate: entry i begins at Start(i)
    // - nBase in the client.
    const std::int64_t nBase = axis.Start(nFirst) - nOrigin;
    // The first entry whose end, nOrigin + Start(i + 1) - Start(nFirst), reaches nEdge.
    const int nFound = axis.FirstEndingAfter(nFirst, nLast, nBase + nEdge - 1);
    if (nFound <= nLast) {
        // Example: origin 20, first row 3 starting at 70, so nBase 50; with rows of 25 and client
        // height 100, row 6 ends at client 120 and is the first to reach 100, so nEnd is 100 when
        // clamped and 120 otherwise.
        nEnd = bClamp ? nEdge : ToInt(axis.Start(nFound + 1) - nBase);
        return nFound;
    }
    // No entry reaches the edge, so nEnd is the end of the last entry. When nFirst is already past
    // the last entry, max() uses Start(nFirst) instead, which gives nEnd = nOrigin.
    nEnd = ToInt(axis.Start(std::max(nFirst, nLast + 1)) - nBase);
    return nLast;
}

} // namespace

CGridGeometry::CGridGeometry(CGridCore& grid) : m_grid(grid) {}

void CGridGeometry::SetClientSize(int nWidth, int nHeight)
{
    // A negative size is stored as 0, so later edge tests never see a negative client.
    m_nClientWidth = std::max(0, nWidth);
    m_nClientHeight = std::max(0, nHeight);
}

int CGridGeometry::GetRowHeight(int nRow) const
{
    const CGridAxis& rows = m_grid.Table().RowHeights();
    return nRow >= 0 && nRow < rows.Count() ? rows.Size(nRow) : -1;
}

int CGridGeometry::GetColumnWidth(int nCol) const
{
    const CGridAxis& cols = m_grid.Table().ColumnWidths();
    return nCol >= 0 && nCol < cols.Count() ? cols.Size(nCol) : -1;
}

BOOL CGridGeometry::SetRowHeight(int nRow, int nHeight)
{
    CGridAxis& rows = m_grid.Table().RowHeights();
    if (nRow < 0 || nRow >= rows.Count() || nHeight < 0)
        return FALSE;
    rows.SetSize(nRow, nHeight);
    return TRUE;
}

BOOL CGridGeometry::SetColumnWidth(int nCol, int nWidth)
{
    CGridAxis& cols = m_grid.Table().ColumnWidths();
    if (nCol < 0 || nCol >= cols.Count() || nWidth < 0)
        return FALSE;
    cols.SetSize(nCol, nWidth);
    return TRUE;
}

int CGridGeometry::GetFixedRowHeight() const
{
    const CGridAxis& rows = m_grid.Table().RowHeights();
    // The fixed count is capped at the row count, so a fixed count larger than the table measures
    // only the existing rows.
    return ToInt(rows.Start(std::min(m_grid.Table().GetFixedRowCount(), rows.Count())));
}

int CGridGeometry::GetFixedColumnWidth() const
{
    const CGridAxis& cols = m_grid.Table().ColumnWidths();
    return ToInt(cols.Start(std::min(m_grid.Table().GetFixedColumnCount(), cols.Count())));
}

int CGridGeometry::GetVirtualHeight() const
{
    const CGridAxis& rows = m_grid.Table().RowHeights();
    return ToInt(rows.Start(rows.Count()));
}

int CGridGeometry::GetVirtualWidth() const
{
    const CGridAxis& cols = m_grid.Table().ColumnWidths();
    return ToInt(cols.Start(cols.Count()));
}

CGridCellId CGridGeometry::GetTopLeftNonFixedCell() const
{
    const CGridTable& table = m_grid.Table();
    // Rows follow the vertical bar's position and columns the horizontal one.
    return {FirstShown(table.RowHeights(), table.GetFixedRowCount(), GetScrollPos32(SB_VERT)),
            FirstShown(table.ColumnWidths(), table.GetFixedColumnCount(), GetScrollPos32(SB_HORZ))};
}

CGridCellRange CGridGeometry::GetVisibleNonFixedCellRange(CRect* pRect) const
{
    const CGridTable& table = m_grid.Table();
    const CGridCellId topLeft = GetTopLeftNonFixedCell();
    int nBottom = 0;
    int nRight = 0;
    const int nLastRow = LastShown(table.RowHeights(), topLeft.row, GetFixedRowHeight(),
                                   m_nClientHeight, true, nBottom);
    const int nLastCol = LastShown(table.ColumnWidths(), topLeft.col, GetFixedColumnWidth(),
                                   m_nClientWidth, true, nRight);
    // The rectangle starts at the client origin, so it includes the headings; its right and bottom
    // stop at the client edge.
    if (pRect != nullptr)
        *pRect = CRect(0, 0, nRight, nBottom);
    return {topLeft.row, topLeft.col, nLastRow, nLastCol};
}

CGridCellRange CGridGeometry::GetUnobstructedNonFixedCellRange() const
{
    const CGridTable& table = m_grid.Table();
    const CGridCellId topLeft = GetTopLeftNonFixedCell();
    int nBottom = 0;
    int nRight = 0;
    int nLastRow = LastShown(table.RowHeights(), topLeft.row, GetFixedRowHeight(), m_nClientHeight,
                             false, nBottom);
    int nLastCol = LastShown(table.ColumnWidths(), topLeft.col, GetFixedColumnWidth(),
                             m_nClientWidth, false, nRight);
    // Only rows and columns shown whole count; one ending exactly on the edge is whole.
    if (nLastRow > 0 && nBottom > m_nClientHeight)
        --nLastRow;
    if (nLastCol > 0 && nRight > m_nClientWidth)
        --nLastCol;
    return {topLeft.row, topLeft.col, nLastRow, nLastCol};
}

BOOL CGridGeometry::GetCellOrigin(int nRow, int nCol, CPoint* p) const
{
    const CGridTable& table = m_grid.Table();
    if (!table.IsValid(nRow, nCol) || p == nullptr)
        return FALSE;
    const int nFixedRows = table.GetFixedRowCount();
    const int nFixedCols = table.GetFixedColumnCount();
    CGridCellId topLeft;
    // The top-left cell is needed, and computed, only when at least one index is non-fixed.
    if (nRow >= nFixedRows || nCol >= nFixedCols) {
        topLeft = GetTopLeftNonFixedCell();
        // Non-fixed cells scrolled above or left of the view have no origin. Cells beyond the
        // bottom or right edge still get one, lying outside the client.
        if (nRow >= nFixedRows && nRow < topLeft.row)
            return FALSE;
        if (nCol >= nFixedCols && nCol < topLeft.col)
            return FALSE;
    }
    const CGridAxis& cols = table.ColumnWidths();
    const CGridAxis& rows = table.RowHeights();
    p->x = nCol < nFixedCols ? ToInt(cols.Start(nCol))
                             : GetFixedColumnWidth() + ToInt(cols.Sum(topLeft.col, nCol));
    p->y = nRow < nFixedRows ? ToInt(rows.Start(nRow))
                             : GetFixedRowHeight() + ToInt(rows.Sum(topLeft.row, nRow));
    return TRUE;
}

BOOL CGridGeometry::GetCellOrigin(const CGridCellId& cell, CPoint* p) const
{
    return GetCellOrigin(cell.row, cell.col, p);
}

BOOL CGridGeometry::GetCellRect(int nRow, int nCol, CRect* pRect) const
{
    CPoint origin;
    if (pRect == nullptr || !GetCellOrigin(nRow, nCol, &origin))
        return FALSE;
    *pRect = CRect(origin.x, origin.y, origin.x + GetColumnWidth(nCol) - 1,
                   origin.y + GetRowHeight(nRow) - 1);
    return TRUE;
}

BOOL CGridGeometry::GetCellRect(const CGridCellId& cell, CRect* pRect) const
{
    return GetCellRect(cell.row, cell.col, pRect);
}

BOOL CGridGeometry::GetCellRangeRect(const CGridCellRange& range, CRect* pRect) const
{
    CPoint minOrigin;
    CPoint maxOrigin;
    // Both corners need an origin, so a range whose top-left corner is scrolled out of view gives
    // FALSE.
    if (pRect == nullptr || !GetCellOrigin(range.GetMinRow(), range.GetMinCol(), &minOrigin) ||
        !GetCellOrigin(range.GetMaxRow(), range.GetMaxCol(), &maxOrigin))
        return FALSE;
    *pRect = CRect(minOrigin.x, minOrigin.y, maxOrigin.x + GetColumnWidth(range.GetMaxCol()) - 1,
                   maxOrigin.y + GetRowHeight(range.GetMaxRow()) - 1);
    return TRUE;
}

CGridCellId CGridGeometry::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck) const
{
    const CGridTable& table = m_grid.Table();
    const CGridCellId topLeft = GetTopLeftNonFixedCell();

    // Per axis: outside, in the headings, or in the scrolled part from the top-left cell.
    const auto hit = [bAllowFixedCellCheck](const CGridAxis& axis, int nFixed, int nFixedSize,
                                            int nFirst, int nAt) {
        // A negative coordinate, or a point in the headings when fixed cells are not wanted, gives
        // -1.
        if (nAt < 0 || (!bAllowFixedCellCheck && nAt < nFixedSize))
            return -1;
        if (nAt < nFixedSize)
            return axis.FirstEndingAfter(0, nFixed - 1, nAt);
        const int nFound =
            axis.FirstEndingAfter(nFirst, axis.Count() - 1, nAt - nFixedSize + axis.Start(nFirst));
        return nFound < axis.Count() ? nFound : -1;
    };
    return {hit(table.RowHeights(), table.GetFixedRowCount(), GetFixedRowHeight(), topLeft.row,
                point.y),
            hit(table.ColumnWidths(), table.GetFixedColumnCount(), GetFixedColumnWidth(),
                topLeft.col, point.x)};
}

BOOL CGridGeometry::IsCellVisible(int nRow, int nCol) const
{
    // Its left and top edges lie inside the client area: a cell cut off at the right or
    // bottom counts as shown.
    CPoint origin;
    if (!m_grid.IsWindow() || !GetCellOrigin(nRow, nCol, &origin))
        return FALSE;
    return origin.x < m_nClientWidth && origin.y < m_nClientHeight;
}

BOOL CGridGeometry::MouseOverRowResizeArea(CPoint point) const
{
    // Only points over the fixed columns, the row headings, can grab a row border.
    if (point.x >= GetFixedColumnWidth())
        return FALSE;
    const CGridCellId cell = GetCellFromPt(point, TRUE);
    CPoint start;
    // A point with no cell origin, such as one below the last row, has no resize zone.
    if (!GetCellOrigin(cell, &start))
        return FALSE;
    const int nEndY = start.y + GetRowHeight(cell.row);
    // Example with a range of 3: for a row at y 45 and height 25 (end 70), y 48 and y 67 both hit.
    // The top zone is skipped for row 0, which has no row above it.
    return (point.y - start.y <= m_nResizeCaptureRange && cell.row != 0) ||
           nEndY - point.y <= m_nResizeCaptureRange;
}

BOOL CGridGeometry::MouseOverColumnResizeArea(CPoint point) const
{
    if (point.y >= GetFixedRowHeight())
        return FALSE;
    const CGridCellId cell = GetCellFromPt(point, TRUE);
    CPoint start;
    if (!GetCellOrigin(cell, &start))
        return FALSE;
    const int nEndX = start.x + GetColumnWidth(cell.col);
    return (point.x - start.x <= m_nResizeCaptureRange && cell.col != 0) ||
           nEndX - point.x <= m_nResizeCaptureRange;
}

int CGridGeometry::GetScrollPos32(int nBar, BOOL bGetTrackPos) const
{
    return bGetTrackPos ? m_nTrackPos[Bar(nBar)] : m_nPos[Bar(nBar)];
}

int CGridGeometry::GetScrollLimit(int nBar) const
{
    // Example: maximum 499 and page 100 give 400; a page of 0 leaves the maximum itself.
    return std::max(0, GetScrollMax(nBar) - std::max(GetScrollPage(nBar) - 1, 0));
}

BOOL CGridGeometry::SetScrollPos32(int nBar, int nPos, BOOL bRedraw)
{
    // Position and track position are both set, so a later thumb read starts from the new place;
    // the host is always told, even when the value did not change.
    const int nClamped = std::clamp(nPos, 0, GetScrollLimit(nBar));
    m_nPos[Bar(nBar)] = nClamped;
    m_nTrackPos[Bar(nBar)] = nClamped;
    m_grid.Host().ScrollBarsChanged();
    return TRUE;
}

void CGridGeometry::SetTrackPos(int nBar, int nPos)
{
    m_nTrackPos[Bar(nBar)] = std::clamp(nPos, 0, GetScrollLimit(nBar));
}

void CGridGeometry::ClampPositions()
{
    for (int nBar : {SB_HORZ, SB_VERT}) {
        // Needed after a maximum or page change: a position that was valid before may now lie past
        // the new limit.
        const int nPos = std::clamp(m_nPos[Bar(nBar)], 0, GetScrollLimit(nBar));
        m_nPos[Bar(nBar)] = nPos;
        m_nTrackPos[Bar(nBar)] = nPos;
    }
}

void CGridGeometry::ResetScrollBars()
{
    // When drawing is off, the window does not exist, the headings fill the client, or the
    // unobstructed range is invalid, the bars keep their old values.
    if (!m_bAllowDraw || !m_grid.IsWindow())
        return;
    const int nFixedWidth = GetFixedColumnWidth();
    const int nFixedHeight = GetFixedRowHeight();
    const int nVisibleWidth = m_nClientWidth - nFixedWidth;
    const int nVisibleHeight = m_nClientHeight - nFixedHeight;
    if (nVisibleWidth <= 0 || nVisibleHeight <= 0)
        return;
    if (!m_grid.Table().IsValid(GetUnobstructedNonFixedCellRange()))
        return;
    const int nVirtualWidth = GetVirtualWidth() - nFixedWidth;
    const int nVirtualHeight = GetVirtualHeight() - nFixedHeight;
    m_nPage[Bar(SB_HORZ)] = nVisibleWidth;
    m_nPage[Bar(SB_VERT)] = nVisibleHeight;
    // Example: visible height 300 and scrollable height 800 give maximum 799, page 300 and limit
    // 500, where the last of the 800 pixels reaches the bottom edge.
    m_nVScrollMax = nVisibleHeight < nVirtualHeight ? nVirtualHeight - 1 : 0;
    m_nHScrollMax = nVisibleWidth < nVirtualWidth ? nVirtualWidth - 1 : 0;
    ClampPositions();
    m_grid.Host().ScrollBarsChanged();
}

int CGridGeometry::LineStep(int nBar, bool bForward, int nPos) const
{
    const CGridTable& table = m_grid.Table();
    const bool bHorz = nBar == SB_HORZ;
    const CGridAxis& axis = bHorz ? table.ColumnWidths() : table.RowHeights();
    const int nFixed = bHorz ? table.GetFixedColumnCount() : table.GetFixedRowCount();
    // A forward step moves by the size of the first entry shown, a backward step by the entry
    // before it; both are clamped to the limit. Example: rows of 25 at position 50 step to 75 or
    // 25.
    const int nFirst = FirstShown(axis, nFixed, nPos);
    if (bForward) {
        if (nPos >= GetScrollMax(nBar) || nFirst >= axis.Count())
            return nPos;
        return std::clamp(nPos + axis.Size(nFirst), 0, GetScrollLimit(nBar));
    }
    if (nPos <= 0 || nFirst <= nFixed)
        return nPos;
    return std::clamp(nPos - axis.Size(nFirst - 1), 0, GetScrollLimit(nBar));
}

void CGridGeometry::OnHScroll(UINT nSBCode)
{
    OnScroll(SB_HORZ, nSBCode);
}

void CGridGeometry::OnVScroll(UINT nSBCode)
{
    OnScroll(SB_VERT, nSBCode);
}

// One scroll request, by whole rows (columns): a line step moves the pixels of the
// scrolled part and repaints the uncovered strip; page steps and thumb moves repaint the
// scrolled part; the top and the bottom repaint everything.
void CGridGeometry::OnScroll(int nBar, UINT nSBCode)
{
    IGridHost& host = m_grid.Host();
    // The host is told before any position changes.
    host.ScrollStarting();
    const bool bHorz = nBar == SB_HORZ;
    const int nPos = GetScrollPos32(nBar);
    const CGridCellId topLeft = GetTopLeftNonFixedCell();
    const CRect rc = GetClientRect();
    const int nFixed = bHorz ? GetFixedColumnWidth() : GetFixedRowHeight();
    const int nEnd = bHorz ? rc.right : rc.bottom;
    // The client area from nFrom to nTo along the bar's axis.
    const auto band = [&](int nFrom, int nTo) {
        return bHorz ? CRect(nFrom, rc.top, nTo, rc.bottom) : CRect(rc.left, nFrom, rc.right, nTo);
    };
    const auto scrollBy = [&](int nDelta) {
        host.ScrollContent(bHorz ? nDelta : 0, bHorz ? 0 : nDelta, band(nFixed, nEnd));
    };

    switch (nSBCode) {
    case SB_LINEDOWN: { // SB_LINERIGHT
        if (nPos >= GetScrollMax(nBar))
            break;
        SetScrollPos32(nBar, LineStep(nBar, true, nPos));
        const int nDelta = GetScrollPos32(nBar) - nPos;
        if (nDelta == 0)
            break;
        // The content moves by the size of the entry that was at the top or left, and a strip of
        // that size at the far edge is repainted.
        const int nSize = bHorz ? GetColumnWidth(topLeft.col) : GetRowHeight(topLeft.row);
        scrollBy(-nSize);
        host.RepaintArea(band(nEnd - nSize, nEnd));
        break;
    }
    case SB_LINEUP: { // SB_LINELEFT
        const int nFirst = bHorz ? topLeft.col : topLeft.row;
        const int nFixedCount =
            bHorz ? m_grid.Table().GetFixedColumnCount() : m_grid.Table().GetFixedRowCount();
        // Nothing happens at position 0 or when the first shown entry is the first non-fixed one.
        if (nPos <= 0 || nFirst <= nFixedCount)
            break;
        const int nSize = bHorz ? GetColumnWidth(nFirst - 1) : GetRowHeight(nFirst - 1);
        SetScrollPos32(nBar, std::max(0, nPos - nSize));
        scrollBy(nSize);
        host.RepaintArea(band(nFixed, nFixed + nSize));
        break;
    }
    case SB_PAGEDOWN: // SB_PAGERIGHT
        if (nPos < GetScrollMax(nBar)) {
            // A page is the visible extent beyond the headings; SetScrollPos32 then clamps the
            // result to the limit.
            SetScrollPos32(nBar, std::min(GetScrollMax(nBar), nPos + (nEnd - nFixed)));
            host.RepaintArea(band(nFixed, nEnd));
        }
        break;
    case SB_PAGEUP: // SB_PAGELEFT
        if (nPos > 0) {
            SetScrollPos32(nBar, std::max(0, nPos - (nEnd - nFixed)));
            host.RepaintArea(band(nFixed, nEnd));
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos32(nBar, GetScrollPos32(nBar, TRUE));
        // The view sits on cell boundaries, so a thumb move that leaves the same top-left cell
        // changes nothing on screen and is not repainted.
        if (!(GetTopLeftNonFixedCell() == topLeft))
            host.RepaintArea(band(nFixed, nEnd));
        break;
    case SB_TOP: // SB_LEFT
        if (nPos > 0) {
            SetScrollPos32(nBar, 0);
            host.RepaintAll();
        }
        break;
    case SB_BOTTOM: // SB_RIGHT
        if (nPos < GetScrollMax(nBar)) {
            // SetScrollPos32 clamps the maximum down to the limit.
            SetScrollPos32(nBar, GetScrollMax(nBar));
            host.RepaintAll();
        }
        break;
    default:
        break;
    }
}

void CGridGeometry::EnsureVisible(int nRow, int nCol)
{
    if (!m_grid.IsWindow())
        return;
    const CGridCellRange visible = GetVisibleNonFixedCellRange();
    // Only positive distances run their loops below, so a cell inside the range takes no steps.
    // nSteps counts steps asked for, even ones LineStep leaves unchanged.
    const int nRight = nCol - visible.GetMaxCol();
    const int nLeft = visible.GetMinCol() - nCol;
    const int nDown = nRow - visible.GetMaxRow();
    const int nUp = visible.GetMinRow() - nRow;

    // Where the line steps lead, each from where the one before left the view.
    int nSteps = 0;
    int nHPos = m_nPos[Bar(SB_HORZ)];
    int nVPos = m_nPos[Bar(SB_VERT)];
    for (int i = 0; i < nRight; ++i, ++nSteps)
        nHPos = LineStep(SB_HORZ, true, nHPos);
    for (int i = 0; i < nLeft; ++i, ++nSteps)
        nHPos = LineStep(SB_HORZ, false, nHPos);
    for (int i = 0; i < nDown; ++i, ++nSteps)
        nVPos = LineStep(SB_VERT, true, nVPos);
    for (int i = 0; i < nUp; ++i, ++nSteps)
        nVPos = LineStep(SB_VERT, false, nVPos);

    // One more step when the cell, seen from there, still reaches past the right or the
    // bottom edge.
    const int nOldHPos = m_nPos[Bar(SB_HORZ)];
    const int nOldVPos = m_nPos[Bar(SB_VERT)];
    // The positions are set for a moment so GetCellRect measures the cell in the view the steps
    // lead to. They are restored before SetScrollPos32 makes the real move, because SetScrollPos32
    // also notifies the host.
    m_nPos[Bar(SB_HORZ)] = nHPos;
    m_nPos[Bar(SB_VERT)] = nVPos;
    CRect rcCell;
    if (GetCellRect(nRow, nCol, &rcCell)) {
        if (rcCell.right > m_nClientWidth) {
            nHPos = LineStep(SB_HORZ, true, nHPos);
            ++nSteps;
        }
        if (rcCell.bottom > m_nClientHeight) {
            nVPos = LineStep(SB_VERT, true, nVPos);
            ++nSteps;
        }
    }
    m_nPos[Bar(SB_HORZ)] = nOldHPos;
    m_nPos[Bar(SB_VERT)] = nOldVPos;
    if (nSteps == 0)
        return;

    m_grid.Host().ScrollStarting();
    SetScrollPos32(SB_HORZ, nHPos);
    SetScrollPos32(SB_VERT, nVPos);
    // The repaint happens only when a position actually moved.
    if (nHPos != nOldHPos || nVPos != nOldVPos)
        m_grid.Host().RepaintAll();
}

void CGridGeometry::SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars)
{
    // Turning drawing back on repaints everything once, for the changes made while it was off.
    if (bAllowDraw && !m_bAllowDraw && m_grid.IsWindow())
        m_grid.Host().RepaintAll();
    m_bAllowDraw = bAllowDraw;
    if (bResetScrollBars)
        ResetScrollBars();
}

BOOL CGridGeometry::RedrawCell(int nRow, int nCol)
{
    CRect rc;
    if (!m_bAllowDraw || !IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, &rc))
        return FALSE;
    m_grid.Host().RepaintCell(nRow, nCol, rc);
    return TRUE;
}

BOOL CGridGeometry::RedrawRow(int nRow)
{
    BOOL bResult = TRUE;
    for (int nCol = 0; nCol < m_grid.Table().GetColumnCount(); ++nCol)
        bResult = RedrawCell(nRow, nCol) && bResult;
    return bResult;
}

BOOL CGridGeometry::RedrawColumn(int nCol)
{
    BOOL bResult = TRUE;
    for (int nRow = 0; nRow < m_grid.Table().GetRowCount(); ++nRow)
        bResult = RedrawCell(nRow, nCol) && bResult;
    return bResult;
}

BOOL CGridGeometry::InvalidateCellRect(const CGridCellId& cell)
{
    CRect rc;
    if (!m_grid.IsWindow() || !m_bAllowDraw || !IsCellVisible(cell) || !GetCellRect(cell, &rc))
        return FALSE;
    m_grid.Host().RepaintCell(cell.row, cell.col, rc);
    return TRUE;
}

BOOL CGridGeometry::InvalidateCellRect(const CGridCellRange& range)
{
    if (!m_grid.IsWindow() || !m_bAllowDraw)
        return FALSE;
    // Only the part inside the visible non-fixed range is repainted; fixed cells in the range are
    // left out.
    const CGridCellRange visible = range.Intersect(GetVisibleNonFixedCellRange());
    CRect rc;
    if (!GetCellRangeRect(visible, &rc))
        return FALSE;
    // The rectangle is inclusive, so one pixel is added on the right and bottom to cover its last
    // column and row.
    m_grid.Host().RepaintArea(CRect(rc.left, rc.top, rc.right + 1, rc.bottom + 1));
    return TRUE;
}

BOOL CGridGeometry::AutoSizeColumn(int nCol, const CellExtentFn& extent)
{
    CGridTable& table = m_grid.Table();
    if (nCol < 0 || nCol >= table.GetColumnCount())
        return FALSE;
    int nWidth = 0;
    for (int nRow = 0; nRow < table.GetRowCount(); ++nRow)
        nWidth = std::max(nWidth, extent(nRow, nCol).cx);
    table.ColumnWidths().SetSize(nCol, nWidth);
    // The bars are reset after each column, so AutoSizeColumns resets them once per column.
    ResetScrollBars();
    return TRUE;
}

BOOL CGridGeometry::AutoSizeRow(int nRow, const CellExtentFn& extent)
{
    CGridTable& table = m_grid.Table();
    if (nRow < 0 || nRow >= table.GetRowCount())
        return FALSE;
    int nHeight = 0;
    for (int nCol = 0; nCol < table.GetColumnCount(); ++nCol)
        nHeight = std::max(nHeight, extent(nRow, nCol).cy);
    table.RowHeights().SetSize(nRow, nHeight);
    ResetScrollBars();
    return TRUE;
}

void CGridGeometry::AutoSizeColumns(const CellExtentFn& extent)
{
    for (int nCol = 0; nCol < m_grid.Table().GetColumnCount(); ++nCol)
        AutoSizeColumn(nCol, extent);
}

void CGridGeometry::AutoSizeRows(const CellExtentFn& extent)
{
    for (int nRow = 0; nRow < m_grid.Table().GetRowCount(); ++nRow)
        AutoSizeRow(nRow, extent);
}

void CGridGeometry::AutoSize(const CellExtentFn& extent)
{
    CGridTable& table = m_grid.Table();
    CGridAxis& cols = table.ColumnWidths();
    CGridAxis& rows = table.RowHeights();
    // All sizes are zeroed first so they can shrink, then each cell can only raise its column's
    // width and its row's height.
    for (int nCol = 0; nCol < cols.Count(); ++nCol)
        cols.SetSize(nCol, 0);
    for (int nRow = 0; nRow < rows.Count(); ++nRow)
        rows.SetSize(nRow, 0);
    for (int nCol = 0; nCol < table.GetColumnCount(); ++nCol) {
        for (int nRow = 0; nRow < table.GetRowCount(); ++nRow) {
            const CSize size = extent(nRow, nCol);
            cols.SetSize(nCol, std::max(cols.Size(nCol), size.cx));
            rows.SetSize(nRow, std::max(rows.Size(nRow), size.cy));
        }
    }
    ResetScrollBars();
    if (m_bAllowDraw && m_grid.IsWindow())
        m_grid.Host().RepaintAll();
}

namespace {

// Spreads nDifference over the entries: each by the quotient, the first (remainder) by one
// more pixel, so that they fill the space exactly; no entry goes below 0.
void Spread(CGridAxis& axis, int nDifference)
{
    const int nCount = axis.Count();
    if (nCount == 0)
        return;
    // Example: 10 over 3 entries gives 3 each and one extra, so the sizes change by +4, +3, +3.
    // Division truncates toward zero, so -10 gives -4, -3, -3.
    const int nEach = nDifference / nCount;
    const int nExtra = (nDifference > 0 ? nDifference : -nDifference) % nCount;
    for (int i = 0; i < nCount; ++i) {
        int nSize = axis.Size(i) + nEach;
        if (i < nExtra)
            nSize += nDifference > 0 ? 1 : -1;
        axis.SetSize(i, std::max(0, nSize));
    }
}

} // namespace

void CGridGeometry::ExpandColumnsToFit()
{
    if (m_grid.Table().GetColumnCount() <= 0)
        return;
    // The difference uses the whole width, fixed columns included, so headings are widened too,
    // and narrowed when the content is wider than the client.
    Spread(m_grid.Table().ColumnWidths(), m_nClientWidth - GetVirtualWidth());
    if (m_bAllowDraw && m_grid.IsWindow())
        m_grid.Host().RepaintAll();
}

void CGridGeometry::ExpandRowsToFit()
{
    if (m_grid.Table().GetRowCount() <= 0)
        return;
    Spread(m_grid.Table().RowHeights(), m_nClientHeight - GetVirtualHeight());
    if (m_bAllowDraw && m_grid.IsWindow())
        m_grid.Host().RepaintAll();
}

void CGridGeometry::ExpandToFit()
{
    ExpandColumnsToFit();
    ExpandRowsToFit();
    // With the client size unchanged in between, the second column pass changes something only
    // when the first one stopped some widths at 0 and left the total above the client width.
    ExpandColumnsToFit();
}
