// The grid's printing: a print dialog for all pages, then page after page on the printer.
// The logical page is the grid's virtual width plus 8 character widths of the print font,
// its height in the paper's proportions; the painter's window and viewport map it onto the
// printable area, so the grid is drawn in its own units by DrawFixedCell and DrawCell (in
// their printing look) and scaled to the paper.
#include "controls/base/DrawText.h"
#include "res/CFont.h"
#include "res/CModalRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "tables/CGridCtrl.h"
#include "tables/CPrinterJob.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>
#include <ctime>

namespace {

constexpr int kPrintFontHeight = 9;
const char* const kCharSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";

QRect ToQRect(const CRect& rc)
{
    return QRect(rc.left, rc.top, rc.Width(), rc.Height());
}

// The painter's window origin: the logical point shown at the printable area's top left.
void SetWindowOrigin(QPainter* pDC, int x, int y, const CSize& sizeLogical, const CSize& sizePaper)
{
    // The window is always one whole logical page with (x, y) at its top left, mapped onto the
    // whole printable area. OnBeginPrinting gives the logical page the paper's proportions, so
    // both axes scale alike. A negative origin moves what is drawn at logical 0 right or down: x =
    // -4 character widths leaves a left margin of 4 character widths.
    pDC->setWindow(x, y, sizeLogical.cx, sizeLogical.cy);
    pDC->setViewport(0, 0, sizePaper.cx, sizePaper.cy);
}

} // namespace

// Splits rows into pages greedily and returns each page's first row index. A new page opens when
// adding a row would push the running height past nPageHeight, so a row taller than a page still
// gets a page of its own, and an empty list gives no pages. Example: heights {30, 30, 30} with a
// page height of 70 give {0, 2}: 30+30 = 60 fits, 60+30 = 90 does not, so row 2 starts page two
// with a running height of 30.
std::vector<int> CGridCtrl::PageStarts(const std::vector<int>& rowHeights, int nPageHeight)
{
    std::vector<int> starts;
    int nRunning = 0;
    for (std::size_t i = 0; i < rowHeights.size(); ++i) {
        if (starts.empty()) {
            starts.push_back(static_cast<int>(i));
            nRunning = rowHeights[i];
            continue;
        }
        nRunning += rowHeights[i];
        if (nRunning > nPageHeight) {
            starts.push_back(static_cast<int>(i));
            nRunning = rowHeights[i];
        }
    }
    return starts;
}

// Shows the print dialog, then runs OnBeginPrinting, OnPrint once per page and OnEndPrinting
// against one painter on the printer. A grid with no rows beyond the fixed ones prints nothing.
void CGridCtrl::Print()
{
    if (GetRowCount() <= GetFixedRowCount())
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // No dialog options are enabled, so the dialog offers no page range or selection and the range
    // stays at all pages.
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return;
    printer.setDocName(CStringTable::Text(IDS_APP_TITLE));

    CPrintInfo info;
    info.m_pPrinter = &printer;
    // The printable area in device pixels at the printer's resolution; OnBeginPrinting reads the
    // same area again for m_sizePaper.
    const QRect rcPrintable = printer.pageLayout().paintRectPixels(printer.resolution());
    info.m_rectDraw = CRect(0, 0, rcPrintable.width(), rcPrintable.height());
    QPainter dc;
    // If the painter does not begin, bPrintingOK stays false and no page is drawn, but
    // OnEndPrinting, abort and the failure report still follow.
    bool bPrintingOK = dc.begin(&printer);
    OnBeginPrinting(&dc, &info);
    // Pages run from GetMinPage to GetMaxPage as OnBeginPrinting set them. Every page after the
    // first needs newPage, and a failed newPage ends the job.
    for (UINT nPage = info.GetMinPage(); bPrintingOK && nPage <= info.GetMaxPage(); ++nPage) {
        if (nPage != info.GetMinPage() && !printer.newPage()) {
            bPrintingOK = false;
            break;
        }
        info.m_nCurPage = nPage;
        // save and restore undo OnPrint's window, viewport, font and pen, so each page starts from
        // the same painter state.
        dc.save();
        OnPrint(&dc, &info);
        dc.restore();
        bPrintingOK = printer.printerState() != QPrinter::Error;
    }
    // Runs even after a failure, so the print font is dropped before returning.
    OnEndPrinting(&dc, &info);
    if (!bPrintingOK)
        printer.abort();
    if (dc.isActive())
        dc.end();
    if (!bPrintingOK)
        ReportPrintingFailed();
}

// Sets up the state that OnPrint, PrintHeader and PrintFooter read: the print font, its average
// character size, the paper and logical page sizes, the height left for rows, and the page count.
// It must run before OnPrint, which does nothing while m_bPrinterFont is false.
void CGridCtrl::OnBeginPrinting(QPainter* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr || pInfo->m_pPrinter == nullptr ||
        GetRowCount() <= GetFixedRowCount())
        return;
    QPrinter& printer = *pInfo->m_pPrinter;
    m_PrinterFont = CFont::MakeFont(kPrintFontHeight, 400, "Times New Roman");
    m_bPrinterFont = true;
    // The metrics are taken on the printer, and both character sizes are kept at least 1, so the
    // margins and bands built from them never shrink to nothing.
    const QFontMetrics metrics(m_PrinterFont, &printer);
    const int nSample = metrics.horizontalAdvance(QString::fromLatin1(kCharSample, 52));
    m_sizeChar = CSize(std::max(1, nSample / 52), std::max(1, metrics.height()));

    const QRect rcPrintable = printer.pageLayout().paintRectPixels(printer.resolution());
    m_sizePaper = CSize(rcPrintable.width(), rcPrintable.height());
    // Example: a virtual width of 900, a character width of 10 and a 4000 by 6000 printable area
    // give a logical page of 980 by 1470. The max(1, ...) guards against a zero paper width.
    const int nWidth = GetVirtualWidth() + 8 * m_sizeChar.cx;
    m_sizeLogicalPage =
        CSize(nWidth, static_cast<int>(std::lround(static_cast<double>(nWidth) * m_sizePaper.cy /
                                                   std::max(1, m_sizePaper.cx))));
    // The height left for rows on each page: the logical height less the fixed rows and 6
    // character heights. The header band with its gap takes 3 of them and the footer band 2.
    m_nPageHeight = m_sizeLogicalPage.cy - GetFixedRowHeight() - 6 * m_sizeChar.cy;

    // Only the non-fixed rows are listed, so page starts are indices counted from the first
    // non-fixed row; OnPrint builds the same list.
    std::vector<int> heights;
    for (int nRow = GetFixedRowCount(); nRow < GetRowCount(); ++nRow)
        heights.push_back(GetRowHeight(nRow));
    // At least one page is reported, even when PageStarts returns no starts.
    pInfo->SetMaxPage(
        static_cast<UINT>(std::max<std::size_t>(1, PageStarts(heights, m_nPageHeight).size())));
    pInfo->m_nCurPage = 1;
}

// Draws the page m_nCurPage in logical units: the header band, the fixed rows, this page's rows
// and the footer. The window origin is moved before each part, so each part is drawn from logical
// y = 0.
void CGridCtrl::OnPrint(QPainter* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr || !m_bPrinterFont)
        return;
    // Shifts everything right by 4 character widths, so the grid's virtual width sits in the
    // middle of the logical page, which is 8 character widths wider.
    const int nMarginX = -4 * m_sizeChar.cx;
    pDC->setFont(m_PrinterFont);
    SetWindowOrigin(pDC, nMarginX, 0, m_sizeLogicalPage, m_sizePaper);

    // Header band, then a gap.
    pInfo->m_rectDraw = CRect(0, 0, m_sizeLogicalPage.cx - 8 * m_sizeChar.cx, 2 * m_sizeChar.cy);
    PrintHeader(pDC, pInfo);
    // Logical 0 now falls three character heights down the page: two for the header band and one
    // as a gap.
    int nOriginY = -3 * m_sizeChar.cy;
    SetWindowOrigin(pDC, nMarginX, nOriginY, m_sizeLogicalPage, m_sizePaper);

    // The fixed rows.
    pInfo->m_rectDraw.bottom = GetFixedRowHeight();
    PrintColumnHeadings(pDC, pInfo);
    // Moving the origin up by the fixed rows' height makes the data rows start at y = 0, just
    // under the headings.
    nOriginY -= GetFixedRowHeight();
    SetWindowOrigin(pDC, nMarginX, nOriginY, m_sizeLogicalPage, m_sizePaper);

    // The page's rows.
    std::vector<int> heights;
    for (int nRow = GetFixedRowCount(); nRow < GetRowCount(); ++nRow)
        heights.push_back(GetRowHeight(nRow));
    // Gives the same split as OnBeginPrinting as long as row heights and m_nPageHeight are
    // unchanged between the calls.
    const std::vector<int> starts = PageStarts(heights, m_nPageHeight);
    // m_nCurPage counts from 1. A page with no start prints only the header and the headings, with
    // no footer.
    const std::size_t nPage = pInfo->m_nCurPage - 1;
    if (nPage < starts.size()) {
        const int nFirst = GetFixedRowCount() + starts[nPage];
        // One past the page's last row: the next page's first row, or the end of the rows on the
        // last page. Example: starts {0, 2}, 1 fixed row and 3 data rows: page 1 prints rows 1 and
        // 2, page 2 prints row 3.
        const int nEnd =
            GetFixedRowCount() +
            (nPage + 1 < starts.size() ? starts[nPage + 1] : static_cast<int>(heights.size()));
        pDC->setPen(QPen(Qt::black, 0));
        int y = 0;
        for (int nRow = nFirst; nRow < nEnd; ++nRow) {
            const int nHeight = GetRowHeight(nRow);
            int x = 0;
            for (int nCol = 0; nCol < GetColumnCount(); ++nCol) {
                const int nWidth = GetColumnWidth(nCol);
                const CRect rc(x, y, x + nWidth - 1, y + nHeight - 1);
                DrawCell(pDC, nRow, nCol, rc, FALSE);
                // The pen is set again after each DrawCell, which sets it to the cell's text
                // colour.
                pDC->setPen(QPen(Qt::black, 0));
                if (m_nGridLines == GRID_LINES_HORZ || m_nGridLines == GRID_LINES_BOTH) {
                    // Each cell's bottom line reaches one pixel left so that it joins its
                    // neighbour's; a top line is drawn only for grid row 0.
                    pDC->drawLine(nCol == 0 ? rc.left : rc.left - 1, rc.bottom, rc.right,
                                  rc.bottom);
                    if (nRow == 0)
                        pDC->drawLine(rc.left, rc.top, rc.right, rc.top);
                }
                if (m_nGridLines == GRID_LINES_VERT || m_nGridLines == GRID_LINES_BOTH) {
                    // The right edge starts one pixel higher on every row but the page's first; a
                    // left edge is drawn only for column 0.
                    pDC->drawLine(rc.right, nRow == nFirst ? rc.top : rc.top - 1, rc.right,
                                  rc.bottom);
                    if (nCol == 0)
                        pDC->drawLine(rc.left, rc.top, rc.left, rc.bottom);
                }
                x += nWidth;
            }
            y += nHeight;
        }

        // Footer band: the last two character heights of the logical page.
        pInfo->m_rectDraw.top = 0;
        pInfo->m_rectDraw.bottom = 2 * m_sizeChar.cy;
        // The footer band is drawn from logical y 0 to 2 character heights, and this origin maps
        // it onto the logical page's last two character heights.
        SetWindowOrigin(pDC, nMarginX, 2 * m_sizeChar.cy - m_sizeLogicalPage.cy, m_sizeLogicalPage,
                        m_sizePaper);
        PrintFooter(pDC, pInfo);
    }
    // Puts the unshifted window back; Print's restore then returns the painter to its state from
    // before the page.
    SetWindowOrigin(pDC, 0, 0, m_sizeLogicalPage, m_sizePaper);
}

// Draws the fixed rows across every column from y = 0 with DrawFixedCell, which skips its
// background fill when printing, and rules the same lines as the data rows. The caller's origin
// places them under the header.
void CGridCtrl::PrintColumnHeadings(QPainter* pDC, CPrintInfo*)
{
    if (pDC == nullptr)
        return;
    pDC->setFont(m_PrinterFont);
    int y = 0;
    for (int nRow = 0; nRow < GetFixedRowCount(); ++nRow) {
        const int nHeight = GetRowHeight(nRow);
        int x = 0;
        for (int nCol = 0; nCol < GetColumnCount(); ++nCol) {
            const int nWidth = GetColumnWidth(nCol);
            const CRect rc(x, y, x + nWidth - 1, y + nHeight - 1);
            DrawFixedCell(pDC, nRow, nCol, rc, FALSE);
            pDC->setPen(QPen(Qt::black, 0));
            if (m_nGridLines == GRID_LINES_HORZ || m_nGridLines == GRID_LINES_BOTH) {
                pDC->drawLine(nCol == 0 ? rc.left : rc.left - 1, rc.bottom, rc.right, rc.bottom);
                if (nRow == 0)
                    pDC->drawLine(rc.left, rc.top, rc.right, rc.top);
            }
            if (m_nGridLines == GRID_LINES_VERT || m_nGridLines == GRID_LINES_BOTH) {
                pDC->drawLine(rc.right, nRow == 0 ? rc.top : rc.top - 1, rc.right, rc.bottom);
                if (nCol == 0)
                    pDC->drawLine(rc.left, rc.top, rc.left, rc.bottom);
            }
            x += nWidth;
        }
        y += nHeight;
    }
}

// Writes the application title at the right and the title of the nearest ancestor widget that has
// one in the centre, bold and vertically centred in m_rectDraw. It then rules a line along the
// band's bottom.
void CGridCtrl::PrintHeader(QPainter* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    pDC->save();
    QFont bold = m_PrinterFont;
    bold.setWeight(QFont::Bold);
    pDC->setFont(bold);
    pDC->setBackgroundMode(Qt::TransparentMode);
    pDC->setPen(QPen(Qt::black, 0));
    const QRect rc = ToQRect(pInfo->m_rectDraw);
    const int nFlags = Qt::AlignVCenter | Qt::TextSingleLine;
    pDC->drawText(rc, Qt::AlignRight | nFlags, CStringTable::Text(IDS_APP_TITLE));
    for (const QWidget* pParent = parentWidget(); pParent != nullptr;
         pParent = pParent->parentWidget()) {
        if (!pParent->windowTitle().isEmpty()) {
            pDC->drawText(rc, Qt::AlignHCenter | nFlags, pParent->windowTitle());
            break;
        }
    }
    // restore drops the bold font and the transparent background mode before the line is drawn
    // with its own pen.
    pDC->restore();
    pDC->setPen(QPen(Qt::black, 0));
    pDC->drawLine(pInfo->m_rectDraw.left, pInfo->m_rectDraw.bottom, pInfo->m_rectDraw.right,
                  pInfo->m_rectDraw.bottom);
}

// Rules a line along the top of m_rectDraw, then writes "Page n of m" at the left and the current
// local date and time at the right. The text is moved down half a character height and is not
// clipped to the band.
void CGridCtrl::PrintFooter(QPainter* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    pDC->setPen(QPen(Qt::black, 0));
    pDC->drawLine(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, pInfo->m_rectDraw.right,
                  pInfo->m_rectDraw.top);
    pDC->save();
    QFont bold = m_PrinterFont;
    bold.setWeight(QFont::Bold);
    pDC->setFont(bold);
    pDC->setBackgroundMode(Qt::TransparentMode);
    QRect rc = ToQRect(pInfo->m_rectDraw);
    rc.translate(0, m_sizeChar.cy / 2);
    const int nFlags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    pDC->drawText(rc, Qt::AlignLeft | nFlags,
                  QStringLiteral("Page %1 of %2").arg(pInfo->m_nCurPage).arg(pInfo->GetMaxPage()));
    char szDate[128] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    // %c formats date and time in the locale's way, and fromLocal8Bit reads the result in the
    // local 8-bit encoding.
    std::strftime(szDate, sizeof(szDate), "%c", &local);
    pDC->drawText(rc, Qt::AlignRight | nFlags, QString::fromLocal8Bit(szDate));
    pDC->restore();
}

// Drops the print font; OnPrint then does nothing until OnBeginPrinting runs again.
void CGridCtrl::OnEndPrinting(QPainter*, CPrintInfo*)
{
    m_PrinterFont = QFont();
    m_bPrinterFont = false;
}
