/*
 * Runs a whole print job on a printer. OnFilePrint makes a high-resolution printer, calls
 * OnPreparePrinting (the base shows the dialog unless it is a preview), sets the drawing
 * rectangle, calls OnBeginPrinting before the painter begins, then begins the painter and hands it
 * to PrintPages. PrintPages walks PageOrder, checks OnPrepareDC, starts each new page after the
 * first, and calls PrintPage between save and restore. On any failure the job is aborted,
 * OnEndPrinting still runs, and the user is told.
 */
#include "tables/CPrinterJob.h"

#include "res/AfxMessageBox.h"
#include "res/CModalRunner.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIdsTables.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace {

CRect PrintableRect(const QPrinter& printer)
{
    // Only the printable area's size is kept, moved to the origin.
    const QRect rc = printer.pageLayout().paintRectPixels(printer.resolution());
    return CRect(0, 0, rc.width(), rc.height());
}

} // namespace

void ReportPrintingFailed()
{
    // The caption argument passed to the message box is chosen by the interface language.
    AfxMessageBox(CStringTable::Text(IDS_PRINT_FAILED), MB_OK, CUiLanguage::IsChinese() ? -2 : -3);
}

CPrinterJob::CPrinterJob(QWidget* pParent)
    : m_strDocName(QStringLiteral("senza nome")), m_pParent(pParent)
{
}

CPrinterJob::~CPrinterJob() = default;

// The default hooks do nothing; a derived job overrides the ones it needs.
void CPrinterJob::PrintPage(QPainter&, CPrintInfo&) {}
void CPrinterJob::OnEndPrinting(QPainter&, CPrintInfo&) {}
void CPrinterJob::OnBeginPrinting(QPainter&, CPrintInfo&) {}

bool CPrinterJob::OnPreparePrinting(CPrintInfo& info, bool bPrintPreview)
{
    // A preview skips the dialog and always proceeds.
    if (bPrintPreview)
        return true;
    return DoPreparePrinting(info);
}

bool CPrinterJob::DoPreparePrinting(CPrintInfo& info)
{
    // A maximum below the minimum is raised to it, and the chosen range defaults to the whole
    // document.
    if (info.m_nMaxPage < info.m_nMinPage)
        info.m_nMaxPage = info.m_nMinPage;
    info.m_nFromPage = info.m_nMinPage;
    info.m_nToPage = info.m_nMaxPage;

    QPrinter& printer = *info.m_pPrinter;
    QPrintDialog dialog(&printer, m_pParent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setMinMax(static_cast<int>(info.m_nMinPage), static_cast<int>(info.m_nMaxPage));
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return false;
    if (!printer.isValid())
        return false;
    // Qt reports fromPage 0 when no range was chosen, so only a real range replaces the default.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        info.m_nFromPage = static_cast<UINT>(printer.fromPage());
        info.m_nToPage = static_cast<UINT>(printer.toPage());
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::swap(info.m_nFromPage, info.m_nToPage);
    return true;
}

void CPrinterJob::OnPrepareDC(QPainter&, CPrintInfo& info)
{
    // With a known length every page continues; with an unknown length only page 1 prints.
    if (info.m_nMaxPage != CPrintInfo::kUnknownLength)
        info.m_bContinuePrinting = TRUE;
    else
        info.m_bContinuePrinting = info.m_nCurPage == 1;
}

std::vector<UINT> CPrinterJob::PageOrder(const CPrintInfo& info)
{
    const auto clamp = [&](UINT nPage) {
        // Worked example: with min 1 and max 3, from 2 to 9 becomes 2 to 3. The upper bound is
        // never below min, so clamp keeps its precondition.
        return std::clamp(nPage, info.m_nMinPage, std::max(info.m_nMinPage, info.m_nMaxPage));
    };
    const UINT nFirst = clamp(info.m_nFromPage);
    const UINT nLast = clamp(info.m_nToPage);
    if (info.m_nMaxPage == CPrintInfo::kUnknownLength)
        return {nFirst};
    std::vector<UINT> pages;
    const int nStep = nLast >= nFirst ? 1 : -1;
    // Both ends lie in the clamped range and the step is ±1, so the loop always reaches nLast.
    for (int nPage = static_cast<int>(nFirst);; nPage += nStep) {
        pages.push_back(static_cast<UINT>(nPage));
        if (nPage == static_cast<int>(nLast))
            break;
    }
    return pages;
}

void CPrinterJob::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_strDocName);
    CPrintInfo info;
    info.m_pPrinter = &printer;
    if (!OnPreparePrinting(info, false))
        return;

    QPainter dc;
    info.m_rectDraw = PrintableRect(printer);
    // This hook runs before the painter begins, so it must measure through info.m_pPrinter.
    OnBeginPrinting(dc, info);
    if (!dc.begin(&printer)) {
        // When the document cannot start, OnEndPrinting still runs so the hook can release its
        // setup.
        OnEndPrinting(dc, info);
        ReportPrintingFailed();
        return;
    }
    const bool bPrinted = PrintPages(dc, info);
    if (!bPrinted)
        printer.abort();
    dc.end();
    OnEndPrinting(dc, info);
    if (!bPrinted)
        ReportPrintingFailed();
}

bool CPrinterJob::PrintPages(QPainter& dc, CPrintInfo& info)
{
    bool bFirst = true;
    for (const UINT nPage : PageOrder(info)) {
        info.m_nCurPage = nPage;
        OnPrepareDC(dc, info);
        if (!info.m_bContinuePrinting)
            break;
        info.m_rectDraw = PrintableRect(*info.m_pPrinter);
        // A new page is only started before the second and later pages; a refused new page fails
        // the job.
        if (!bFirst && !info.m_pPrinter->newPage())
            return false;
        bFirst = false;
        OnPrepareDC(dc, info);
        dc.save();
        PrintPage(dc, info);
        dc.restore();
        // Let the windows handle their input between pages.
        QCoreApplication::processEvents();
        // A printer in the error state after a page ends the job as failed.
        if (info.m_pPrinter->printerState() == QPrinter::Error)
            return false;
    }
    return true;
}
