// The grid's painting: the background fills, the headings raised (sunken in the focus
// cell's row and column), the cells with their focus frame, selection and drop mark, the
// grid lines, and the measuring of cell contents. The painters take any QPainter: the
// widget's (through an off-screen CMemoryDC) or a printer's.
#include "controls/base/CMemoryDC.h"
#include "controls/base/DrawText.h"
#include "tables/CGridCtrl.h"
#include "tables/GridSysColors.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The part of the painter's device being painted, in the painter's coordinates.
QRect ClipBoxOf(const QPainter* pDC)
{
    const QPaintDevice* pDevice = pDC->device();
    QRect rect = pDC->combinedTransform().inverted().mapRect(
        QRect(0, 0, pDevice->width(), pDevice->height()));
    if (const QPaintEngine* pEngine = pDC->paintEngine();
        pEngine != nullptr && !pEngine->systemClip().isEmpty())
        rect &= pDC->deviceTransform().inverted().mapRect(pEngine->systemClip().boundingRect());
    if (pDC->hasClipping())
        rect &= pDC->clipBoundingRect().toAlignedRect();
    return rect;
}

// A rectangle with the window system's edges (right and bottom outside), as Qt's.
QRect GdiRect(int nLeft, int nTop, int nRight, int nBottom)
{
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

void Fill(QPainter* pDC, int nLeft, int nTop, int nRight, int nBottom, COLORREF cr)
{
    if (nRight > nLeft && nBottom > nTop)
        pDC->fillRect(GdiRect(nLeft, nTop, nRight, nBottom), GridQColor(cr));
}

// A one-pixel outline of (left, top, right, bottom), right and bottom outside.
void Frame(QPainter* pDC, const CRect& rc, COLORREF cr)
{
    Fill(pDC, rc.left, rc.top, rc.right, rc.top + 1, cr);
    Fill(pDC, rc.left, rc.bottom - 1, rc.right, rc.bottom, cr);
    Fill(pDC, rc.left, rc.top, rc.left + 1, rc.bottom, cr);
    Fill(pDC, rc.right - 1, rc.top, rc.right, rc.bottom, cr);
}

} // namespace

void CGridCtrl::paintEvent(QPaintEvent*)
{
    QPainter dc(viewport());
    if (m_bDoubleBuffer) {
        CMemoryDC memDC(&dc);
        OnDraw(memDC.Painter());
    } else {
        OnDraw(&dc);
    }
}

void CGridCtrl::OnDraw(QPainter* pDC)
{
    const QRect clip = ClipBoxOf(pDC);
    if (clip.isEmpty())
        return;
    // The clip box with the window system's edges: right and bottom outside.
    const int nClipLeft = clip.left();
    const int nClipTop = clip.top();
    const int nClipRight = clip.left() + clip.width();
    const int nClipBottom = clip.top() + clip.height();
    FillBackground(pDC);

    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();
    const int nFixedRows = GetFixedRowCount();
    const int nFixedCols = GetFixedColumnCount();
    const CGridCellId topLeft = GetTopLeftNonFixedCell();
    CRect visRect;
    const CGridCellRange visible = GetVisibleNonFixedCellRange(&visRect);
    const int nMaxVisibleRow = visible.GetMaxRow();
    const int nMaxVisibleCol = visible.GetMaxCol();

    // Bands of inclusive rectangles: each starts one pixel after the one before.
    CRect rect;
    rect.bottom = -1;
    for (int nRow = 0; nRow < nFixedRows; ++nRow) {
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + GetRowHeight(nRow) - 1;
        rect.right = -1;
        for (int nCol = 0; nCol < nFixedCols; ++nCol) {
            rect.left = rect.right + 1;
            rect.right = rect.left + GetColumnWidth(nCol) - 1;
            DrawFixedCell(pDC, nRow, nCol, rect);
        }
    }

    // The fixed columns of the visible rows, the fixed rows above the visible columns and
    // the visible cells: bands outside the clip box are skipped.
    const auto drawBand = [&](int nFirstRow, int nLastRow, int nTop, int nFirstCol, int nLastCol,
                              int nLeft, bool bFixed) {
        CRect cell;
        cell.bottom = nTop - 1;
        for (int nRow = nFirstRow; nRow <= nLastRow; ++nRow) {
            cell.top = cell.bottom + 1;
            cell.bottom = cell.top + GetRowHeight(nRow) - 1;
            if (cell.top > nClipBottom)
                break;
            if (cell.bottom < nClipTop)
                continue;
            cell.right = nLeft - 1;
            for (int nCol = nFirstCol; nCol <= nLastCol; ++nCol) {
                cell.left = cell.right + 1;
                cell.right = cell.left + GetColumnWidth(nCol) - 1;
                if (cell.left > nClipRight)
                    break;
                if (cell.right < nClipLeft)
                    continue;
                if (bFixed)
                    DrawFixedCell(pDC, nRow, nCol, cell);
                else
                    DrawCell(pDC, nRow, nCol, cell);
            }
        }
    };
    drawBand(topLeft.row, nMaxVisibleRow, nFixedRowHeight, 0, nFixedCols - 1, 0, true);
    drawBand(0, nFixedRows - 1, 0, topLeft.col, nMaxVisibleCol, nFixedColWidth, true);
    drawBand(topLeft.row, nMaxVisibleRow, nFixedRowHeight, topLeft.col, nMaxVisibleCol,
             nFixedColWidth, false);

    // The grid lines, over the visible non-fixed area only (headings have their borders).
    if (m_nGridLines == GRID_LINES_BOTH || m_nGridLines == GRID_LINES_VERT) {
        int x = nFixedColWidth;
        for (int nCol = topLeft.col; nCol <= nMaxVisibleCol; ++nCol) {
            x += GetColumnWidth(nCol);
            Fill(pDC, x - 1, nFixedRowHeight, x, visRect.bottom, m_crGridLineColour);
        }
    }
    if (m_nGridLines == GRID_LINES_BOTH || m_nGridLines == GRID_LINES_HORZ) {
        int y = nFixedRowHeight;
        for (int nRow = topLeft.row; nRow <= nMaxVisibleRow; ++nRow) {
            y += GetRowHeight(nRow);
            Fill(pDC, nFixedColWidth, y - 1, visRect.right, y, m_crGridLineColour);
        }
    }
}

void CGridCtrl::FillBackground(QPainter* pDC)
{
    const QRect clip = ClipBoxOf(pDC);
    if (clip.isEmpty())
        return;
    const CRect c(clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height());
    CRect v;
    GetVisibleNonFixedCellRange(&v);
    const int w = GetFixedColumnWidth();
    const int h = GetFixedRowHeight();

    if (c.left < w && c.top < v.bottom)
        Fill(pDC, c.left, c.top, w, v.bottom, m_crFixedBkColour);
    if (c.top < h && c.right > w && c.left < v.right)
        Fill(pDC, w - 1, c.top, v.right, h, m_crFixedBkColour);
    const CRect r(std::max(v.left, c.left), std::max(v.top, c.top), std::min(v.right, c.right),
                  std::min(v.bottom, c.bottom));
    if (!r.IsRectEmpty())
        Fill(pDC, std::max(w, r.left), std::max(h, r.top), r.right, r.bottom, m_crTextBkColour);
    if (v.right < c.right)
        Fill(pDC, v.right, c.top, c.right, c.bottom, m_crBkColour);
    if (v.bottom < c.bottom && c.left < v.right)
        Fill(pDC, c.left, v.bottom, v.right, c.bottom, m_crBkColour);
}

// The margins, the image and the text of a cell in what is left of its rectangle (window
// system's edges from here on).
void CGridCtrl::DrawCellText(QPainter* pDC, int, int, CRect rect, UINT nFormat,
                             const std::string& strText, int nImage)
{
    const int nMargin = m_core.Geometry().GetMargin();
    rect.left += nMargin;
    rect.right -= nMargin;
    if (m_pImageList != nullptr && nImage >= 0 && nImage < static_cast<int>(m_pImageList->size())) {
        const QPixmap& image = (*m_pImageList)[static_cast<std::size_t>(nImage)];
        pDC->drawPixmap(rect.left, rect.top, image);
        rect.left += image.width() + nMargin;
    }
    if (!strText.empty())
        DrawText(*pDC, QString::fromStdString(strText),
                 GdiRect(rect.left, rect.top, rect.right, rect.bottom), nFormat);
}

BOOL CGridCtrl::DrawFixedCell(QPainter* pDC, int nRow, int nCol, CRect rect, BOOL)
{
    if (!m_core.Geometry().IsDrawAllowed())
        return FALSE;
    GRID_ITEM item;
    item.row = nRow;
    item.col = nCol;
    item.mask =
        GRID_ITEM_TEXT | GRID_ITEM_IMAGE | GRID_ITEM_BKCLR | GRID_ITEM_FGCLR | GRID_ITEM_FORMAT;
    if (!GetItem(&item))
        return FALSE;
    const GridHeadingLook look =
        LookOfHeading(nRow, nCol, item.crBkClr, item.crFgClr, m_crFixedBkColour,
                      m_crFixedTextColour, GetFocusCell());

    // The background always, but its last column and row belong to the border.
    if (!CMemoryDC::IsPrinting(pDC))
        Fill(pDC, rect.left, rect.top, rect.right, rect.bottom, look.crFill);
    pDC->setFont(FontOf(*GetItemFont(nRow, nCol)));

    if (look.bSunken) {
        // Pressed in: dark on the top and left, light on the right and bottom, over the
        // rectangle grown to take in its last column and row.
        const COLORREF crDark = GetSysColor(COLOR_3DDKSHADOW);
        const COLORREF crLight = GetSysColor(COLOR_3DLIGHT);
        Fill(pDC, rect.left, rect.top, rect.right + 1, rect.top + 1, crDark);
        Fill(pDC, rect.left, rect.top, rect.left + 1, rect.bottom + 1, crDark);
        Fill(pDC, rect.right, rect.top, rect.right + 1, rect.bottom + 1, crLight);
        Fill(pDC, rect.left, rect.bottom, rect.right + 1, rect.bottom + 1, crLight);
        rect = CRect(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
    } else {
        // Raised: light along the top and down the left, dark down the right and along the
        // bottom (the top-right corner dark, the bottom-left one left as it was).
        const COLORREF crLight = GetSysColor(COLOR_3DHIGHLIGHT);
        const COLORREF crDark = GetSysColor(COLOR_3DDKSHADOW);
        Fill(pDC, rect.left + 1, rect.top, rect.right + 1, rect.top + 1, crLight);
        Fill(pDC, rect.left, rect.top, rect.left + 1, rect.bottom, crLight);
        Fill(pDC, rect.right, rect.top, rect.right + 1, rect.bottom, crDark);
        Fill(pDC, rect.left + 1, rect.bottom, rect.right + 1, rect.bottom + 1, crDark);
        rect = CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    }
    pDC->setPen(GridQColor(look.crText));
    DrawCellText(pDC, nRow, nCol, rect, item.nFormat, item.strText, item.iImage);
    return TRUE;
}

BOOL CGridCtrl::DrawCell(QPainter* pDC, int nRow, int nCol, CRect rect, BOOL)
{
    if (!m_core.Geometry().IsDrawAllowed())
        return FALSE;
    GRID_ITEM item;
    item.row = nRow;
    item.col = nCol;
    item.mask = GRID_ITEM_TEXT | GRID_ITEM_IMAGE | GRID_ITEM_STATE | GRID_ITEM_BKCLR |
                GRID_ITEM_FGCLR | GRID_ITEM_FORMAT;
    if (!GetItem(&item))
        return FALSE;
    const GridCellColours colours{m_crTextBkColour, m_crTextColour, GetSysColor(COLOR_HIGHLIGHT),
                                  GetSysColor(COLOR_HIGHLIGHTTEXT)};
    const GridCellLook look =
        LookOfCell(item.nState, item.crBkClr, item.crFgClr, colours, CMemoryDC::IsPrinting(pDC));

    // The whole cell, its last column and row included (the grid lines come over them).
    Fill(pDC, rect.left, rect.top, rect.right + 1, rect.bottom + 1, look.crFill);
    if (look.bFocusFrame) {
        Frame(pDC, rect, RGB(0, 0, 0)); // just inside the right and bottom grid lines
        rect = CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    }
    if (look.bDropFrame)
        Frame(pDC, rect, RGB(0, 0, 0));
    pDC->setFont(FontOf(*GetItemFont(nRow, nCol)));
    pDC->setPen(GridQColor(look.crText));
    DrawCellText(pDC, nRow, nCol, rect, item.nFormat, item.strText, item.iImage);
    return TRUE;
}

CSize CGridCtrl::GetCellExtent(int nRow, int nCol, QPainter*)
{
    LOGFONT logFont = *GetItemFont(nRow, nCol);
    if (nRow < GetFixedRowCount() || nCol < GetFixedColumnCount())
        logFont.lfWeight = 600;
    const QFontMetrics metrics(FontOf(logFont));
    const int nMargin = m_core.Geometry().GetMargin();
    const CSize text(metrics.horizontalAdvance(QString::fromStdString(GetItemText(nRow, nCol))) +
                         4 * nMargin,
                     metrics.height() + 2 * nMargin);
    CSize image;
    const int nImage = GetItemImage(nRow, nCol);
    if (m_pImageList != nullptr && nImage >= 0 && nImage < static_cast<int>(m_pImageList->size())) {
        const QPixmap& pixmap = (*m_pImageList)[static_cast<std::size_t>(nImage)];
        image = CSize(pixmap.width(), pixmap.height());
    }
    return {text.cx + image.cx, std::max(text.cy, image.cy)};
}

CSize CGridCtrl::GetTextExtent(const std::string& strText) const
{
    const QFontMetrics metrics(m_Font);
    const int nMargin = m_core.Geometry().GetMargin();
    return {metrics.horizontalAdvance(QString::fromStdString(strText)) + 2 * nMargin,
            metrics.height() + 2 * nMargin};
}
