/*
 * Prints a list control as a ruled table. OnPreparePrinting copies the list's counts, column
 * widths, formats and titles, and returns false without a dialog when there are no items or no
 * columns. OnBeginPrinting builds the fonts, turns the stored widths into page-wide column edges,
 * measures the heading and footer, and sets rows per page and the page count. PrintPage then draws
 * one page from that state. m_pnColumnX holds widths from OnPreparePrinting until OnBeginPrinting,
 * and edges after it, so those two must run in that order for each job. m_pDevice is valid only
 * from OnBeginPrinting to OnEndPrinting.
 */
#include "tables/CListCtrlPrint.h"

#include "controls/lists/CListCtrl.h"
#include "res/CFont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

QFont PrinterFont(const QString& strFace, int nPoints)
{
    QFont font;
    font.setFamilies(CFont::FamiliesForFace(strFace.toUtf8().constData()));
    font.setPointSizeF(nPoints);
    return font;
}

// "\r\n" and a lone "\r" break lines as "\n" does.
QString Lines(const QString& str)
{
    // "\r\n" is replaced first; replacing the lone "\r" first would turn "a\r\nb" into two breaks,
    // "a\n\nb".
    QString strLines = str;
    strLines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    strLines.replace(QChar('\r'), QChar('\n'));
    return strLines;
}

} // namespace

CListCtrlPrint::CListCtrlPrint(QWidget* pParent) : CPrinterJob(pParent) {}

CListCtrlPrint::~CListCtrlPrint() = default;

std::vector<int> CListCtrlPrint::ColumnEdges(const std::vector<int>& widths, int nPageWidth)
{
    // Negative widths count as 0. When every width is 0 each column counts as 1, giving equal
    // columns. The total is summed in long long.
    std::vector<int> edges(widths.size() + 1, 0);
    long long nTotal = 0;
    for (const int nWidth : widths)
        nTotal += std::max(nWidth, 0);
    for (std::size_t i = 0; i < widths.size(); ++i)
        edges[i + 1] = edges[i] + (nTotal > 0 ? std::max(widths[i], 0) : 1);
    // An empty widths vector leaves a single edge 0 and a factor of 0, so the result is {0}.
    const double dFactor = edges.back() > 0 ? static_cast<double>(nPageWidth) / edges.back() : 0.0;
    for (int& nEdge : edges)
        nEdge = static_cast<int>(nEdge * dFactor);
    return edges;
}

int CListCtrlPrint::RowsPerPage(int nHeightLeft, int nRowHeight)
{
    // Each row takes its height plus a 1 px rule, matching the y step in PrintPage. Worked
    // example: 1000 px left with 20 px rows gives 1000 / 21 = 47, less 1 is 46. A tiny or negative
    // height still gives 1.
    return std::max(1, nHeightLeft / (std::max(nRowHeight, 0) + 1) - 1);
}

int CListCtrlPrint::PageCount(int nItems, int nRowsPerPage)
{
    nRowsPerPage = std::max(nRowsPerPage, 1);
    // This is a ceiling division: 100 items at 46 per page give (100 + 45) / 46 = 3 pages; 0 items
    // give 0 pages, which OnBeginPrinting raises to 1.
    return std::max(0, (nItems + nRowsPerPage - 1) / nRowsPerPage);
}

QString CListCtrlPrint::FormatPageNumber(const QString& strFormat, int nPage, int nPages)
{
    QString strText;
    int nField = 0;
    for (qsizetype i = 0; i < strFormat.size(); ++i) {
        // Only the first two "%d" are filled: "Page %d of %d" for page 2 of 5 gives "Page 2 of 5".
        // A third "%d", any other "%x" and a trailing lone "%" are copied as they stand.
        if (strFormat[i] == QChar('%') && i + 1 < strFormat.size()) {
            const QChar ch = strFormat[i + 1];
            if (ch == QChar('%')) {
                strText += QChar('%');
                ++i;
                continue;
            }
            if (ch == QChar('d') && nField < 2) {
                strText += QString::number(nField++ == 0 ? nPage : nPages);
                ++i;
                continue;
            }
        }
        strText += strFormat[i];
    }
    return strText;
}

bool CListCtrlPrint::OnPreparePrinting(CPrintInfo& info, bool bPrintPreview)
{
    // The minimum page is set before the early returns; a false return shows no dialog and prints
    // nothing.
    info.SetMinPage(1);
    if (m_pList == nullptr)
        return false;
    m_nItemCount = m_pList->GetItemCount();
    if (m_nItemCount <= 0)
        return false;
    m_nColumns = m_pList->GetColumnCount();
    if (m_nColumns <= 0)
        return false;
    m_pnColumnX.assign(static_cast<std::size_t>(m_nColumns) + 1, 0);
    m_pnColumnFormat.assign(static_cast<std::size_t>(m_nColumns), 0);
    m_ppszColumnTitle.assign(static_cast<std::size_t>(m_nColumns), QString());
    for (int i = 0; i < m_nColumns; ++i) {
        // Widths are stored from index 1, with index 0 left at 0, so OnBeginPrinting can slice
        // them out and replace the vector with edges.
        m_pnColumnX[static_cast<std::size_t>(i) + 1] = m_pList->GetColumnWidth(i);
        m_pnColumnFormat[static_cast<std::size_t>(i)] = m_pList->GetColumnFormat(i);
        m_ppszColumnTitle[static_cast<std::size_t>(i)] = m_pList->GetColumnHeading(i);
    }
    // The base shows the print dialog; the maximum page is only set later, in OnBeginPrinting.
    return CPrinterJob::OnPreparePrinting(info, bPrintPreview);
}

void CListCtrlPrint::DeflateByMargins(const QPaintDevice& device, CRect& rc) const
{
    // Millimetres become device pixels as mm × dpi / 25.4, truncated: 10 mm at 600 dpi is 6000 /
    // 25.4 = 236.
    const auto toDevice = [&](int nMm, int nDpi) { return static_cast<int>(nMm * nDpi / 25.4); };
    rc.left += toDevice(m_rcMargins.left, device.logicalDpiX());
    rc.top += toDevice(m_rcMargins.top, device.logicalDpiY());
    rc.right -= toDevice(m_rcMargins.right, device.logicalDpiX());
    rc.bottom -= toDevice(m_rcMargins.bottom, device.logicalDpiY());
}

void CListCtrlPrint::OnBeginPrinting(QPainter&, CPrintInfo& info)
{
    // The painter has not begun on the printer yet, so all measuring goes through the printer kept
    // here.
    m_pDevice = info.m_pPrinter;
    m_fontRows = PrinterFont(m_strRowFont, m_nRowPoints);
    m_fontHeading = PrinterFont(m_strHeadingFont, m_nHeadingPoints);
    m_fontFooter = PrinterFont(m_strFooterFont, m_nFooterPoints);
    const QFontMetrics metrics(m_fontRows, m_pDevice);
    // The row height is the row font's line height plus 4; the width of "X" is stored alongside
    // it.
    m_sizeRowChar = QSize(metrics.horizontalAdvance(QChar('X')), metrics.height() + 4);

    CRect rc = info.m_rectDraw;
    DeflateByMargins(*m_pDevice, rc);
    std::vector<int> widths(m_pnColumnX.begin() + 1, m_pnColumnX.end());
    m_pnColumnX = ColumnEdges(widths, rc.Width());

    // With a null painter these calls only measure: the column-title row and the heading move
    // rc.top down, and the footer moves rc.bottom up, so rc then bounds the rows alone.
    PrintColumnHeadings(nullptr, rc, true);
    PrintHeading(nullptr, rc, 0, 0, true);
    const QSize sizeFooter = PrintFooter(nullptr, rc, true);
    // The footer block is the footer's height plus 2; PrintPage places it at the bottom of the
    // margins.
    m_sizeFooterBlock = QSize(0, sizeFooter.height() + 2);
    m_nRowsPerPage = RowsPerPage(rc.Height(), m_sizeRowChar.height());
    info.SetMaxPage(static_cast<UINT>(std::max(1, PageCount(m_nItemCount, m_nRowsPerPage))));
}

void CListCtrlPrint::OnEndPrinting(QPainter&, CPrintInfo&)
{
    m_pDevice = nullptr;
}

int CListCtrlPrint::TextFlags(int nColumn) const
{
    // A column outside the range is aligned left; centre is checked before right when both bits
    // are set.
    const int nFormat = nColumn >= 0 && nColumn < m_nColumns
                            ? m_pnColumnFormat[static_cast<std::size_t>(nColumn)]
                            : LVCFMT_LEFT;
    int nAlign = Qt::AlignLeft;
    if ((nFormat & LVCFMT_CENTER) != 0)
        nAlign = Qt::AlignHCenter;
    else if ((nFormat & LVCFMT_RIGHT) != 0)
        nAlign = Qt::AlignRight;
    return nAlign | Qt::AlignVCenter | Qt::TextSingleLine;
}

QSize CListCtrlPrint::PrintHeading(QPainter* pDc, CRect& rc, int nPage, int nPages,
                                   bool bMeasure) const
{
    const QFontMetrics metrics(m_fontHeading, m_pDevice);
    QSize size(0, 0);
    if (pDc != nullptr)
        pDc->setFont(m_fontHeading);
    if (!m_strPageFormat.isEmpty()) {
        const QString strPage = FormatPageNumber(m_strPageFormat, nPage, nPages);
        // The height is kept at least 1 so boundingRect has a band to wrap in.
        const QRect rcBand(rc.left, rc.top, rc.Width(), std::max(rc.Height(), 1));
        QRect rcText = metrics.boundingRect(rcBand, Qt::AlignRight | Qt::TextWordWrap, strPage);
        // The measured text is moved so its right edge meets the band's right edge, which
        // right-aligns the page number.
        rcText.moveRight(rcBand.right());
        if (!bMeasure && pDc != nullptr)
            pDc->drawText(rcText, Qt::AlignRight | Qt::TextWordWrap, strPage);
        size = rcText.size();
    }
    if (!m_strTitle.isEmpty()) {
        const QString strTitle = Lines(m_strTitle);
        // The title wraps in the width left beside the page number, and the heading's height is
        // the taller of the two; with neither text the size is 0 and rc is unchanged.
        const QRect rcBand(rc.left, rc.top, std::max(rc.Width() - size.width(), 1),
                           std::max(rc.Height(), 1));
        const QRect rcText =
            metrics.boundingRect(rcBand, Qt::AlignLeft | Qt::TextWordWrap, strTitle);
        if (!bMeasure && pDc != nullptr)
            pDc->drawText(rcText, Qt::AlignLeft | Qt::TextWordWrap, strTitle);
        size.setHeight(std::max(size.height(), rcText.height()));
    }
    rc.top += size.height();
    return size;
}

QSize CListCtrlPrint::PrintColumnHeadings(QPainter* pDc, CRect& rc, bool bMeasure) const
{
    const int nH = m_sizeRowChar.height();
    if (!bMeasure && pDc != nullptr) {
        pDc->setFont(m_fontRows);
        // The outer frame is drawn first, then each cell's box and title in its column's
        // alignment. In measure mode only rc.top advances by one row.
        pDc->drawRect(QRect(rc.left, rc.top, rc.Width(), nH));
        for (int i = 0; i < m_nColumns; ++i) {
            const int nLeft = rc.left + m_pnColumnX[static_cast<std::size_t>(i)];
            const int nRight = rc.left + m_pnColumnX[static_cast<std::size_t>(i) + 1];
            const QRect rcCell(nLeft, rc.top, nRight - nLeft, nH);
            pDc->drawRect(rcCell);
            pDc->drawText(rcCell, TextFlags(i), m_ppszColumnTitle[static_cast<std::size_t>(i)]);
        }
    }
    rc.top += nH;
    return QSize(0, nH);
}

QSize CListCtrlPrint::PrintFooter(QPainter* pDc, CRect& rc, bool bMeasure) const
{
    int nHeight = 0;
    if (!m_strFooter.isEmpty()) {
        const QFontMetrics metrics(m_fontFooter, m_pDevice);
        const QString strFooter = Lines(m_strFooter);
        const QRect rcBand(rc.left, rc.top, rc.Width(), std::max(rc.Height(), 1));
        const QRect rcText =
            metrics.boundingRect(rcBand, Qt::AlignLeft | Qt::TextWordWrap, strFooter);
        if (!bMeasure && pDc != nullptr) {
            pDc->setFont(m_fontFooter);
            pDc->drawText(rcText, Qt::AlignLeft | Qt::TextWordWrap, strFooter);
        }
        nHeight = rcText.height();
    }
    // The footer's height is taken off the bottom of rc, which is how OnBeginPrinting reserves it.
    rc.bottom -= nHeight;
    return QSize(0, nHeight);
}

void CListCtrlPrint::PrintPage(QPainter& dc, CPrintInfo& info)
{
    CRect rc = info.m_rectDraw;
    DeflateByMargins(*m_pDevice, rc);
    dc.setBackgroundMode(Qt::TransparentMode);
    // A pen of width 0 is Qt's cosmetic pen, one device pixel wide at any resolution.
    dc.setPen(QPen(Qt::black, 0));
    dc.setBrush(Qt::NoBrush);
    PrintHeading(&dc, rc, static_cast<int>(info.m_nCurPage), static_cast<int>(info.m_nMaxPage),
                 false);
    PrintColumnHeadings(&dc, rc, false);

    const int nH = m_sizeRowChar.height();
    // Worked example: page 3 with 46 rows per page starts at row (3 - 1) × 46 = 92 and ends at row
    // 137.
    const int nFirst = (static_cast<int>(info.m_nCurPage) - 1) * m_nRowsPerPage;
    dc.setFont(m_fontRows);
    int y = rc.top;
    for (int nRow = nFirst; nRow < nFirst + m_nRowsPerPage; ++nRow) {
        for (int j = 0; j < m_nColumns; ++j) {
            const int nLeft = rc.left + m_pnColumnX[static_cast<std::size_t>(j)];
            const int nRight = rc.left + m_pnColumnX[static_cast<std::size_t>(j) + 1];
            // Every page draws m_nRowsPerPage rows; rows past the item count are ruled but get no
            // text.
            if (nRow < m_nItemCount)
                dc.drawText(QRect(nLeft, y, nRight - nLeft, nH), TextFlags(j),
                            m_pList->GetItemText(nRow, j));
            dc.drawLine(nLeft, y + nH, nLeft, y);
            dc.drawLine(nLeft, y, nRight, y);
        }
        dc.drawLine(rc.left + m_pnColumnX.back(), y, rc.left + m_pnColumnX.back(), y + nH);
        // The step is the row height plus the 1 px rule, the same pitch RowsPerPage divides by.
        y += nH + 1;
    }
    dc.drawLine(rc.left, y, rc.right, y);

    // The footer rectangle comes from a fresh drawing rectangle, because rc was moved by the
    // heading and the rows, and it is pinned to the bottom margin.
    CRect rcFooter = info.m_rectDraw;
    DeflateByMargins(*m_pDevice, rcFooter);
    rcFooter.top = rcFooter.bottom - m_sizeFooterBlock.height();
    PrintFooter(&dc, rcFooter, false);
}
