// The spreadsheet export of a report list: one sheet named after the table, the column
// titles in its first row, then one row per list row, written by the spreadsheet driver
// (CSpreadsheetDatabase) through the statements of ExportStatements.h.
//
// The user chooses the file in a save dialog that proposes g_szBasePath + "/MusicFile/ZT300"
// (built afresh each time; g_szBasePath is not changed) with the filter "Excel(*.xlsx)";
// ".xlsx" is added to a name without a suffix, and a name with one ("x.xls") is written as
// chosen; any name the dialog allows works (";", quotes and braces too). The workbook
// replaces an old file only when it was written whole; what is not a regular file is never
// written. A failure is told ("Export failed: ..." with the driver's reason), the user's
// cancel is not; an empty list does nothing.
#pragma once

#include "platform/WinTypes.h"

#include <QString>

class CListCtrl;
class QWidget;

void ExportListToExcel(const CListCtrl& list, const QString& strTable, QWidget* pOwner = nullptr);

// The first installed spreadsheet driver whose name contains "Excel"; empty when none does.
QString GetExcelDriver();

// Asks for the file; FALSE when the user cancelled.
BOOL GetExportFileName(QString& strFileName, QWidget* pOwner = nullptr);

// The file the export proposes.
QString ProposedExportFile();

// Creates the folders along a path (and the whole path when it does not name a file);
// TRUE when the path exists afterwards.
BOOL MakeFolders(const QString& strPath, BOOL bIsFile);
