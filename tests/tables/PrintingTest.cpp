// Printing into PDF files through the print dialog's hook: the print job's page loop and
// hooks, the list print job's layout rules and pages, and the grid's pages. The PDFs are read
// back with poppler's tools.
#include "ReportFiles.h"
#include "ScratchPaths.h"
#include "WaitFor.h"
#include "controls/lists/CListCtrl.h"
#include "res/CUiLanguage.h"
#include "tables/CGridCtrl.h"
#include "tables/CListCtrlPrint.h"
#include "tables/CPrinterJob.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QString Pdf(const scratch::CFolder& folder, const char* pszName)
{
    // The path of a file in the scratch folder, as a QString, which is the form the print-dialog
    // answer takes.
    return QString::fromStdString((folder / pszName).string());
}

// A job of a given length that counts its hooks and writes "PAGE-n" on page n.
class CCountingJob : public CPrinterJob
{
public:
    // m_nMaxPage may be CPrintInfo::kUnknownLength.
    explicit CCountingJob(UINT nMaxPage) : m_nMaxPage(nMaxPage) {}
    bool OnPreparePrinting(CPrintInfo& info, bool bPrintPreview) override
    {
        // The length is set before the base preparation runs, so the base sees the job's page
        // count.
        info.SetMaxPage(m_nMaxPage);
        return CPrinterJob::OnPreparePrinting(info, bPrintPreview);
    }
    void OnBeginPrinting(QPainter&, CPrintInfo&) override { ++nBegin; }
    void OnEndPrinting(QPainter&, CPrintInfo&) override { ++nEnd; }
    void PrintPage(QPainter& dc, CPrintInfo& info) override
    {
        // Page numbers are recorded in the order the loop calls this, and "PAGE-n" is drawn a
        // quarter of the way into the drawing rectangle so that each PDF page's text names its
        // page.
        pages.push_back(info.m_nCurPage);
        QFont font;
        font.setPointSize(20);
        dc.setFont(font);
        dc.drawText(QPoint(info.m_rectDraw.Width() / 4, info.m_rectDraw.Height() / 4),
                    QStringLiteral("PAGE-%1").arg(info.m_nCurPage));
    }
    UINT m_nMaxPage;
    int nBegin = 0;
    int nEnd = 0;
    std::vector<UINT> pages;
};

// Worked cases: 4..2 of 1..5 runs backwards as 4, 3, 2; 0..9 of 1..3 is clamped to 1..3; 9..0 of
// 2..4 is clamped to 4..2 and runs backwards; a job of unknown length yields page 1 only.
TEST(PrinterJob, PageOrderClampsReversesAndStopsAtUnknownLength)
{
    const struct
    {
        UINT nMin, nMax, nFrom, nTo;
        std::vector<UINT> pages;
    } cases[] = {
        {1, 3, 1, 3, {1, 2, 3}},
        {1, 5, 4, 2, {4, 3, 2}},
        {1, 3, 0, 9, {1, 2, 3}},
        {2, 4, 9, 0, {4, 3, 2}},
        {1, CPrintInfo::kUnknownLength, 1, CPrintInfo::kUnknownLength, {1}},
        {1, 1, 1, 1, {1}},
    };
    for (const auto& c : cases) {
        CPrintInfo info;
        info.m_nMinPage = c.nMin;
        info.m_nMaxPage = c.nMax;
        info.m_nFromPage = c.nFrom;
        info.m_nToPage = c.nTo;
        EXPECT_EQ(CPrinterJob::PageOrder(info), c.pages) << c.nFrom << ".." << c.nTo;
    }
}

TEST(PrinterJob, UnknownLengthPrintsOnePage)
{
    scratch::CFolder folder;
    CMessageRecord messages;
    CPrintDialogAnswer answer({Pdf(folder, "one.pdf")});
    CCountingJob job(CPrintInfo::kUnknownLength);
    job.OnFilePrint();
    EXPECT_EQ(job.pages, std::vector<UINT>{1});
    EXPECT_EQ(job.nBegin, 1);
    EXPECT_EQ(job.nEnd, 1);
    EXPECT_EQ(report_files::PdfPageCount(Pdf(folder, "one.pdf")), 1);
    EXPECT_TRUE(messages.texts.empty());
}

TEST(PrinterJob, ReversedRangePrintsBackwardsAndARangeIsClamped)
{
    scratch::CFolder folder;
    {
        // With this answer, a 5-page job prints 4, 3, 2, so the PDF's first page carries PAGE-4
        // and its third page carries PAGE-2.
        CPrintDialogAnswer answer({Pdf(folder, "back.pdf"), true, 2, 4, true});
        CCountingJob job(5);
        job.OnFilePrint();
        EXPECT_EQ(job.pages, (std::vector<UINT>{4, 3, 2}));
    }
    const QStringList pages = report_files::PdfPages(Pdf(folder, "back.pdf"));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("PAGE-4"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("PAGE-2"))) << pages[2].toStdString();

    // On a 3-page job, the range 2..9 is clamped to 2..3.
    CPrintDialogAnswer answer({Pdf(folder, "clamped.pdf"), true, 2, 9});
    CCountingJob job(3);
    job.OnFilePrint();
    EXPECT_EQ(job.pages, (std::vector<UINT>{2, 3}));
}

TEST(PrinterJob, CancelledDialogCallsNoHookAndSaysNothing)
{
    CMessageRecord messages;
    // The second field false answers the dialog as cancelled.
    CPrintDialogAnswer answer({QString(), false});
    CCountingJob job(3);
    job.OnFilePrint();
    EXPECT_EQ(answer.Shown(), 1);
    EXPECT_EQ(job.nBegin, 0);
    EXPECT_EQ(job.nEnd, 0);
    EXPECT_TRUE(job.pages.empty());
    EXPECT_TRUE(messages.texts.empty());
}

TEST(PrinterJob, DocumentThatCannotStartRunsBothHooksNoPageAndTellsTheUser)
{
    scratch::CFolder folder;
    CMessageRecord messages;
    // A folder that does not exist, so the document cannot start: both hooks still run, no page is
    // printed, and one message is shown whose text and value follow the UI language.
    CPrintDialogAnswer answer({Pdf(folder, "missing-folder/x.pdf")});
    CCountingJob job(3);
    job.OnFilePrint();
    EXPECT_EQ(job.nBegin, 1);
    EXPECT_EQ(job.nEnd, 1);
    EXPECT_TRUE(job.pages.empty());
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], CUiLanguage::IsChinese() ? QStringLiteral("打印失败!")
                                                          : QStringLiteral("Printing failed!"));
    EXPECT_EQ(messages.values[0], CUiLanguage::IsChinese() ? -2 : -3);
}

TEST(ListPrintLayout, ColumnsPagesAndThePageFormat)
{
    // Edges scale the widths to the page: 110 of 200 of 2000 gives 1100. Zero widths share the
    // page evenly, and with {1,1,1} over 100 the last edge is the full 100. Pages round up (25
    // rows at 10 gives 3), and zero rows per page still gives one page.
    EXPECT_EQ(CListCtrlPrint::ColumnEdges({110, 90}, 2000), (std::vector<int>{0, 1100, 2000}));
    EXPECT_EQ(CListCtrlPrint::ColumnEdges({0, 0}, 2000), (std::vector<int>{0, 1000, 2000}));
    EXPECT_EQ(CListCtrlPrint::ColumnEdges({1, 1, 1}, 100), (std::vector<int>{0, 33, 66, 100}));
    EXPECT_EQ(CListCtrlPrint::PageCount(25, 10), 3);
    EXPECT_EQ(CListCtrlPrint::PageCount(20, 10), 2);
    EXPECT_EQ(CListCtrlPrint::PageCount(1, 0), 1);
    EXPECT_EQ(CListCtrlPrint::RowsPerPage(1100, 99), 10); // 1100 / 100 - 1
    EXPECT_EQ(CListCtrlPrint::RowsPerPage(50, 99), 1);    // not even one row fits
    EXPECT_EQ(CListCtrlPrint::RowsPerPage(-20, 99), 1);
    EXPECT_EQ(CListCtrlPrint::FormatPageNumber(QStringLiteral("Page %d of %d"), 2, 3),
              QStringLiteral("Page 2 of 3"));
    // Only the first two %d are replaced and %% becomes %; %s, %n and a third %d stay as written.
    EXPECT_EQ(CListCtrlPrint::FormatPageNumber(QStringLiteral("%s %d/%d %n %d 100%%"), 2, 3),
              QStringLiteral("%s 2/3 %n %d 100%"));
}

void FillList(CListCtrl& list, int nRows)
{
    // Two columns with widths 110 and 90, and rows "item1".."itemN" with "v1".."vN" in the second
    // column.
    list.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 110);
    list.InsertColumn(1, QStringLiteral("Value"), LVCFMT_RIGHT, 90);
    for (int nRow = 0; nRow < nRows; ++nRow) {
        list.InsertItem(nRow, QStringLiteral("item%1").arg(nRow + 1));
        list.SetItemText(nRow, 1, QStringLiteral("v%1").arg(nRow + 1));
    }
}

TEST(ListPrint, EmptyListOrNoColumnsShowsNoDialog)
{
    // The path could never be written, so no job below may get as far as showing the dialog: none
    // of no columns, no rows or no list shows it.
    CPrintDialogAnswer answer({QStringLiteral("/nonexistent/never.pdf")});
    CListCtrl noColumns;
    CListCtrl noRows;
    FillList(noRows, 0);
    for (CListCtrl* pList : {&noColumns, &noRows}) {
        CListCtrlPrint job;
        job.m_pList = pList;
        job.OnFilePrint();
    }
    CListCtrlPrint noList;
    noList.OnFilePrint();
    EXPECT_EQ(answer.Shown(), 0);
}

TEST(ListPrint, PagesHoldTheRowsWithHeadingsAndFooterAndTheLastIsRuledToItsEnd)
{
    scratch::CFolder folder;
    CListCtrl list;
    FillList(list, 150);
    CListCtrlPrint job;
    job.m_pList = &list;
    // The title's "\r\n" splits it into two lines, and the second line must appear on every page.
    job.m_strTitle = QStringLiteral("Title line one\r\nTitle line two");
    job.m_strFooter = QStringLiteral("Footer text");
    job.m_strPageFormat = QStringLiteral("Page %d of %d");
    {
        CPrintDialogAnswer answer({Pdf(folder, "list.pdf")});
        job.OnFilePrint();
    }
    // Read after printing, once the job has laid out the page.
    const int nRowsPerPage = job.RowsPerPage();
    ASSERT_GT(nRowsPerPage, 10);
    const int nPages = CListCtrlPrint::PageCount(150, nRowsPerPage);
    ASSERT_GT(nPages, 1);
    const QStringList pages = report_files::PdfPages(Pdf(folder, "list.pdf"));
    ASSERT_EQ(pages.size(), nPages);
    for (int nPage = 1; nPage <= nPages; ++nPage) {
        const QString& strPage = pages[nPage - 1];
        EXPECT_TRUE(strPage.contains(QStringLiteral("Page %1 of %2").arg(nPage).arg(nPages)))
            << nPage;
        EXPECT_TRUE(strPage.contains(QStringLiteral("Title line two"))) << nPage;
        EXPECT_TRUE(strPage.contains(QStringLiteral("Name"))) << nPage;
        EXPECT_TRUE(strPage.contains(QStringLiteral("Footer text"))) << nPage;
        // The first row of page n is (n-1) x rows + 1; with 40 rows, page 2 starts at item41. The
        // space after the number stops "item4" from matching "item41".
        const int nFirst = (nPage - 1) * nRowsPerPage + 1;
        EXPECT_TRUE(strPage.contains(QStringLiteral("item%1 ").arg(nFirst))) << nPage;
    }
    EXPECT_TRUE(pages.back().contains(QStringLiteral("v150")));
    EXPECT_FALSE(pages.front().contains(QStringLiteral("v150")));
}

// A grid that tells the page count its printing computed.
class CPagedGrid : public CGridCtrl
{
public:
    void OnBeginPrinting(QPainter* pDC, CPrintInfo* pInfo) override
    {
        CGridCtrl::OnBeginPrinting(pDC, pInfo);
        // Read after the base call, which is where the page count is worked out.
        nPages = static_cast<int>(pInfo->GetMaxPage());
    }
    int nPages = 0;
};

TEST(GridPrint, PagesStartWhereTheNextRowWouldPassThePageEnd)
{
    const std::vector<int> heights(10, 20);
    // Rows of 20 on a 100 page: five fill it exactly, so page 2 starts at row 5. On a 99 page the
    // fifth row would reach 100, so only four fit: starts 0, 4, 8. A row taller than the page gets
    // a page of its own.
    EXPECT_EQ(CGridCtrl::PageStarts(heights, 100), (std::vector<int>{0, 5}));
    EXPECT_EQ(CGridCtrl::PageStarts(heights, 99), (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(CGridCtrl::PageStarts({150, 20}, 100), (std::vector<int>{0, 1})); // a tall row alone
    EXPECT_TRUE(CGridCtrl::PageStarts({}, 100).empty());
}

TEST(GridPrint, GridPrintsItsHeadingsOnEveryPageWithFootersAndAllRows)
{
    scratch::CFolder folder;
    CPagedGrid grid;
    // One heading row plus 60 body rows of 25, three columns of 150; the heading must repeat on
    // every page.
    grid.SetRowCount(61);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
    for (int nCol = 0; nCol < 3; ++nCol) {
        grid.SetColumnWidth(nCol, 150);
        grid.SetItemText(0, nCol, "Heading" + std::to_string(nCol));
    }
    for (int nRow = 1; nRow <= 60; ++nRow) {
        grid.SetRowHeight(nRow, 25);
        for (int nCol = 0; nCol < 3; ++nCol)
            grid.SetItemText(nRow, nCol, "r" + std::to_string(nRow) + "c" + std::to_string(nCol));
    }
    {
        CPrintDialogAnswer answer({Pdf(folder, "grid.pdf")});
        grid.Print();
        EXPECT_EQ(answer.Shown(), 1);
    }
    // More than one page, so that the heading and page-number checks test repetition.
    ASSERT_GT(grid.nPages, 1);
    const QStringList pages = report_files::PdfPages(Pdf(folder, "grid.pdf"));
    ASSERT_EQ(pages.size(), grid.nPages);
    for (int nPage = 1; nPage <= grid.nPages; ++nPage) {
        const QString& strPage = pages[nPage - 1];
        EXPECT_TRUE(strPage.contains(QStringLiteral("Heading1"))) << nPage;
        EXPECT_TRUE(strPage.contains(QStringLiteral("Page %1 of %2").arg(nPage).arg(grid.nPages)))
            << nPage;
    }
    EXPECT_TRUE(pages.front().contains(QStringLiteral("r1c0")));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("r60c2")));
    EXPECT_FALSE(pages.front().contains(QStringLiteral("r60c2")));

    // Without rows below the headings there is nothing to print and no dialog.
    CPrintDialogAnswer answer({Pdf(folder, "empty.pdf")});
    // With its only row fixed, the grid has nothing below its headings.
    CGridCtrl headingsOnly(1, 3, 1, 0);
    headingsOnly.Print();
    EXPECT_EQ(answer.Shown(), 0);
}

} // namespace
