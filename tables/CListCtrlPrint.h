// Prints a report list as a ruled table stretched to the printable width: the title (left)
// and the page number (right) at the top of every page, a row of column titles, the rows in
// ruled cells (past the list's end the rows of the last page are ruled and empty, so every
// page shows the same grid), and the footer at the bottom.
//
// Layout: margins in millimetres; the row height is the height of "X" in the row font + 4;
// the column edges are the list's widths scaled to the page (equal columns when the widths
// sum to 0); rows per page = the height left for rows / (row height + 1) - 1, at least 1.
// The page format receives the page and the page count for its first two "%d" ("%%" is a
// percent sign); any other text of it is shown as it stands. "\r\n" in the title and the
// footer break lines. An empty list or one without columns prints nothing and shows no
// dialog.
#pragma once

#include "tables/CPrinterJob.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <vector>

class CListCtrl;

class CListCtrlPrint : public CPrinterJob
{
public:
    explicit CListCtrlPrint(QWidget* pParent = nullptr);
    ~CListCtrlPrint() override;

    void PrintPage(QPainter& dc, CPrintInfo& info) override;
    void OnEndPrinting(QPainter& dc, CPrintInfo& info) override;
    void OnBeginPrinting(QPainter& dc, CPrintInfo& info) override;
    bool OnPreparePrinting(CPrintInfo& info, bool bPrintPreview = false) override;

    // Layout rules, also used by the tests.
    static std::vector<int> ColumnEdges(const std::vector<int>& widths, int nPageWidth);
    static int RowsPerPage(int nHeightLeft, int nRowHeight);
    static int PageCount(int nItems, int nRowsPerPage);
    static QString FormatPageNumber(const QString& strFormat, int nPage, int nPages);

    CRect m_rcMargins{10, 10, 10, 10}; // mm: left, top, right, bottom
    const CListCtrl* m_pList = nullptr;
    QString m_strTitle;
    QString m_strFooter;
    QString m_strPageFormat;
    QString m_strHeadingFont = QStringLiteral("Arial");
    QString m_strFooterFont = QStringLiteral("Times New Roman");
    QString m_strRowFont = QStringLiteral("Arial");
    int m_nHeadingPoints = 12;
    int m_nFooterPoints = 6;
    int m_nRowPoints = 8;

    int RowsPerPage() const { return m_nRowsPerPage; }
    const std::vector<int>& ColumnX() const { return m_pnColumnX; }

private:
    void DeflateByMargins(const QPaintDevice& device, CRect& rc) const;
    QSize PrintHeading(QPainter* pDc, CRect& rc, int nPage, int nPages, bool bMeasure) const;
    QSize PrintColumnHeadings(QPainter* pDc, CRect& rc, bool bMeasure) const;
    QSize PrintFooter(QPainter* pDc, CRect& rc, bool bMeasure) const;
    int TextFlags(int nColumn) const;

    QFont m_fontRows;
    QFont m_fontHeading;
    QFont m_fontFooter;
    QSize m_sizeRowChar;
    std::vector<int> m_pnColumnX;
    std::vector<int> m_pnColumnFormat;
    std::vector<QString> m_ppszColumnTitle;
    int m_nRowsPerPage = 1;
    int m_nColumns = 0;
    int m_nItemCount = 0;
    QSize m_sizeFooterBlock;
    QPaintDevice* m_pDevice = nullptr; // the printer, for measuring
};
