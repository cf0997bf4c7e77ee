// One print job on a printer the user chooses: the print dialog, then page after page
// through overridable hooks. A derived job sets the page range in OnPreparePrinting before
// it calls the base (which shows the dialog), sets itself up in OnBeginPrinting and draws a
// page in PrintPage.
//
// The hooks draw on a QPainter on the printer (the job's device context), in device pixels;
// OnBeginPrinting runs before the document starts, so it measures through the printer
// (CPrintInfo::m_pPrinter), not the painter. The dialog's print-to-file writes PDF through
// its own file choice. A document that cannot start, or a page that fails, shows "Printing
// failed!" after the hooks have run; a cancelled dialog stays silent.
#pragma once

#include "platform/CRect.h"
#include "platform/WinTypes.h"

#include <QString>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

// The print-information record: the page range, the page being printed and the drawing
// rectangle (the printable area in device pixels).
struct CPrintInfo
{
    static constexpr UINT kUnknownLength = 0xFFFF; // as maximum page: the job prints one page

    UINT m_nMinPage = 1;
    UINT m_nMaxPage = kUnknownLength;
    UINT m_nFromPage = 1;            // the first page chosen
    UINT m_nToPage = kUnknownLength; // the last page chosen (below the first: backwards)
    UINT m_nCurPage = 1;
    BOOL m_bContinuePrinting = TRUE;
    CRect m_rectDraw;
    QPrinter* m_pPrinter = nullptr;

    void SetMinPage(UINT nPage) { m_nMinPage = nPage; }
    void SetMaxPage(UINT nPage) { m_nMaxPage = nPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage; }
    UINT GetToPage() const { return m_nToPage; }
};

class CPrinterJob
{
public:
    explicit CPrinterJob(QWidget* pParent = nullptr);
    virtual ~CPrinterJob();
    CPrinterJob(const CPrinterJob&) = delete;
    CPrinterJob& operator=(const CPrinterJob&) = delete;

    virtual void OnFilePrint();
    virtual void PrintPage(QPainter& dc, CPrintInfo& info);
    virtual void OnEndPrinting(QPainter& dc, CPrintInfo& info);
    virtual void OnBeginPrinting(QPainter& dc, CPrintInfo& info);
    virtual bool OnPreparePrinting(CPrintInfo& info, bool bPrintPreview = false);

    bool DoPreparePrinting(CPrintInfo& info);
    void OnPrepareDC(QPainter& dc, CPrintInfo& info);

    // The pages in the order they print: from the first chosen page to the last, each
    // clamped into [minimum, maximum]; backwards when the last is below the first; one page
    // when the length is unknown.
    static std::vector<UINT> PageOrder(const CPrintInfo& info);

    QString m_strDocName;

protected:
    QWidget* m_pParent;

private:
    bool PrintPages(QPainter& dc, CPrintInfo& info);
};

// Tells the user that printing failed (caption by the interface language).
void ReportPrintingFailed();
