/*
 * Runs the list export. It finds a driver whose name holds "Excel", asks for the file, opens
 * CSpreadsheetDatabase on the connection text, issues one CREATE TABLE and then one INSERT per
 * list row, and closes, which writes the workbook. The column names from ColumnNames are made once
 * and reused in every statement, so each insert matches the created columns. The first refused
 * statement ends the loop, and every failure goes to one message box.
 */
#include "tables/ExportListToExcel.h"

#include "controls/lists/CListCtrl.h"
#include "res/AfxMessageBox.h"
#include "res/CFileDialogRunner.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIdsTables.h"
#include "tables/BasePath.h"
#include "tables/CSpreadsheetDatabase.h"
#include "tables/ExportStatements.h"

#include <QDir>
#include <QFileInfo>

namespace {

void ReportExportFailed(const std::string& strReason)
{
    AfxMessageBox(CStringTable::Text(IDS_EXPORT_FAILED).arg(QString::fromStdString(strReason)),
                  MB_OK, CUiLanguage::IsChinese() ? -2 : -3);
}

} // namespace

QString GetExcelDriver()
{
    return QString::fromStdString(
        export_sql::FindExcelDriver(CSpreadsheetDatabase::InstalledDrivers()));
}

QString ProposedExportFile()
{
    return QString::fromStdString(g_szBasePath) + QStringLiteral("/MusicFile/ZT300");
}

BOOL MakeFolders(const QString& strPath, BOOL bIsFile)
{
    const QFileInfo info(strPath);
    // For a file, the folders made are those of its parent path. The result of mkpath is not used;
    // only whether the path exists afterwards counts.
    const QString strFolder = bIsFile ? info.path() : strPath;
    if (!strFolder.isEmpty())
        QDir().mkpath(strFolder);
    // A symbolic link counts as existing even when its target does not, since exists follows the
    // link and isSymLink does not.
    return QFileInfo::exists(strPath) || QFileInfo(strPath).isSymLink() ? TRUE : FALSE;
}

BOOL GetExportFileName(QString& strFileName, QWidget* pOwner)
{
    const QFileInfo proposed(ProposedExportFile());
    FileDialogRequest request;
    request.bOpen = false;
    request.strTitle = CStringTable::Text(IDS_EXPORT_TITLE);
    request.strFolder = proposed.path();
    request.strFileName = proposed.fileName();
    request.strFilter = QStringLiteral("Excel(*.xlsx)");
    request.strDefaultSuffix = QStringLiteral("xlsx");
    QString strChosen = CFileDialogRunner::Run(request, pOwner);
    if (strChosen.isEmpty())
        return FALSE;
    // The filter shows workbooks and names the type written; its suffix goes to a name that
    // has none, as the dialog adds it. A name with a suffix of its own is the file the
    // dialog asked about (before replacing it) and is written as it stands.
    if (!QFileInfo(strChosen).fileName().contains(QLatin1Char('.')))
        strChosen += QStringLiteral(".xlsx");
    strFileName = strChosen;
    // The result is ignored: the file usually does not exist yet, which makes MakeFolders give
    // FALSE.
    MakeFolders(strFileName, TRUE);
    return TRUE;
}

void ExportListToExcel(const CListCtrl& list, const QString& strTable, QWidget* pOwner)
{
    if (list.GetItemCount() <= 0)
        return;
    const QString strDriver = GetExcelDriver();
    if (strDriver.isEmpty()) {
        ReportExportFailed("no spreadsheet driver is installed");
        return;
    }
    QString strFile;
    if (!GetExportFileName(strFile, pOwner))
        return;

    CSpreadsheetDatabase database;
    if (!database.Open(
            export_sql::ConnectionText(strDriver.toStdString(), strFile.toStdString()))) {
        ReportExportFailed(database.LastError());
        return;
    }
    std::vector<std::string> titles;
    for (int nCol = 0; nCol < list.GetColumnCount(); ++nCol)
        titles.push_back(list.GetColumnHeading(nCol).toStdString());
    const std::vector<std::string> names = export_sql::ColumnNames(titles);
    const std::string strName = strTable.toStdString();
    bool bDone = database.ExecuteSQL(export_sql::CreateTableStatement(strName, names));
    // The column count is read again for each row, and the headings give the titles in column
    // order.
    for (int nRow = 0; bDone && nRow < list.GetItemCount(); ++nRow) {
        std::vector<std::string> values;
        for (int nCol = 0; nCol < list.GetColumnCount(); ++nCol)
            values.push_back(list.GetItemText(nRow, nCol).toStdString());
        bDone = database.ExecuteSQL(export_sql::InsertStatement(strName, names, values));
    }
    if (!bDone) {
        // The reason is copied first because Close after a refusal fails with a reason of its own,
        // which would replace this one.
        const std::string strReason = database.LastError();
        database.Close(); // writes nothing after a refused statement
        ReportExportFailed(strReason);
        return;
    }
    if (!database.Close())
        ReportExportFailed(database.LastError());
}
