// What the report tests read back: a PDF's page count and text per page (poppler's pdfinfo
// and pdftotext), and an .xlsx workbook's sheets as rows of texts (its workbook, shared
// strings and sheet XML unzipped and read with QXmlStreamReader). Also the guards that put
// the print dialog's and the message box's old handlers back after a test.
#pragma once

#include "res/AfxMessageBox.h"
#include "res/CModalRunner.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>
#include <vector>

namespace report_files {

// Runs a tool to its end (bounded) and returns its standard output.
inline QByteArray Run(const QString& strProgram, const QStringList& args)
{
    QProcess process;
    process.start(strProgram, args);
    if (!process.waitForFinished(30000))
        return {};
    return process.readAllStandardOutput();
}

inline int PdfPageCount(const QString& strPdf)
{
    const QString strInfo = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {strPdf}));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(strInfo);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of every page, in page order.
inline QStringList PdfPages(const QString& strPdf)
{
    QString strText = QString::fromUtf8(
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), strPdf, QStringLiteral("-")}));
    QStringList pages = strText.split(QChar('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// An unzipped part of a workbook.
inline QByteArray Part(const QString& strXlsx, const QString& strPart)
{
    return Run(QStringLiteral("unzip"), {QStringLiteral("-p"), strXlsx, strPart});
}

// The texts of a <si> list (shared strings), each the concatenation of its <t> elements.
inline std::vector<QString> SharedStrings(const QByteArray& xml)
{
    std::vector<QString> strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QStringLiteral("si"))
            strings.emplace_back();
        else if (reader.isStartElement() && reader.name() == QStringLiteral("t") &&
                 !strings.empty())
            strings.back() += reader.readElementText();
    }
    return strings;
}

// Column index of a cell reference ("C7" -> 2).
inline int ColumnOf(const QString& strRef)
{
    int nCol = 0;
    for (const QChar ch : strRef) {
        if (!ch.isLetter())
            break;
        nCol = nCol * 26 + (ch.toLatin1() - 'A' + 1);
    }
    return nCol - 1;
}

struct Workbook
{
    QStringList sheetNames;
    std::vector<std::vector<QString>> rows; // the first sheet, rows by number, cells by column
};

inline Workbook ReadWorkbook(const QString& strXlsx)
{
    Workbook book;
    QXmlStreamReader names(Part(strXlsx, QStringLiteral("xl/workbook.xml")));
    while (!names.atEnd()) {
        names.readNext();
        if (names.isStartElement() && names.name() == QStringLiteral("sheet"))
            book.sheetNames.push_back(names.attributes().value(QStringLiteral("name")).toString());
    }
    const std::vector<QString> strings =
        SharedStrings(Part(strXlsx, QStringLiteral("xl/sharedStrings.xml")));
    QXmlStreamReader sheet(Part(strXlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    int nRow = -1;
    int nCol = -1;
    QString strType;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QStringLiteral("row")) {
            nRow = sheet.attributes().value(QStringLiteral("r")).toInt() - 1;
            if (nRow >= static_cast<int>(book.rows.size()))
                book.rows.resize(static_cast<std::size_t>(nRow) + 1);
        } else if (sheet.name() == QStringLiteral("c")) {
            nCol = ColumnOf(sheet.attributes().value(QStringLiteral("r")).toString());
            strType = sheet.attributes().value(QStringLiteral("t")).toString();
        } else if ((sheet.name() == QStringLiteral("v") || sheet.name() == QStringLiteral("t")) &&
                   nRow >= 0 && nCol >= 0) {
            const QString strValue = sheet.readElementText();
            std::vector<QString>& row = book.rows[static_cast<std::size_t>(nRow)];
            if (nCol >= static_cast<int>(row.size()))
                row.resize(static_cast<std::size_t>(nCol) + 1);
            const int nIndex = strValue.toInt();
            row[static_cast<std::size_t>(nCol)] = strType == QStringLiteral("s") && nIndex >= 0 &&
                                                          nIndex < static_cast<int>(strings.size())
                                                      ? strings[static_cast<std::size_t>(nIndex)]
                                                      : strValue;
        }
    }
    return book;
}

} // namespace report_files

// Answers every print dialog for a scope: PDF into a file, optionally a page range and the
// last page first; or cancels. Counts the dialogs shown.
class CPrintDialogAnswer
{
public:
    struct Answer
    {
        QString strPdf;
        bool bAccept = true;
        int nFrom = 0; // 0: all pages
        int nTo = 0;
        bool bLastPageFirst = false;
    };
    explicit CPrintDialogAnswer(Answer answer)
        : m_hook([this, answer](QDialog& dialog) {
              ++m_nShown;
              auto* pPrintDialog = dynamic_cast<QPrintDialog*>(&dialog);
              if (pPrintDialog == nullptr || !answer.bAccept)
                  return static_cast<int>(QDialog::Rejected);
              QPrinter* pPrinter = pPrintDialog->printer();
              pPrinter->setOutputFormat(QPrinter::PdfFormat);
              pPrinter->setOutputFileName(answer.strPdf);
              if (answer.nFrom > 0) {
                  pPrinter->setPrintRange(QPrinter::PageRange);
                  pPrinter->setFromTo(answer.nFrom, answer.nTo);
              }
              if (answer.bLastPageFirst)
                  pPrinter->setPageOrder(QPrinter::LastPageFirst);
              return static_cast<int>(QDialog::Accepted);
          })
    {
    }
    int Shown() const { return m_nShown; }

private:
    int m_nShown = 0;
    CModalRunner::ScopedHook m_hook;
};

// Records the message boxes of a scope and answers OK.
class CMessageRecord
{
public:
    CMessageRecord()
        : m_old(SetMessageBoxHandler([this](const QString& strText, UINT, int nValue) {
              texts.push_back(strText);
              values.push_back(nValue);
              return IDOK;
          }))
    {
    }
    ~CMessageRecord() { SetMessageBoxHandler(m_old); }
    CMessageRecord(const CMessageRecord&) = delete;
    CMessageRecord& operator=(const CMessageRecord&) = delete;
    std::vector<QString> texts;
    std::vector<int> values;

private:
    MessageBoxHandler m_old;
};
