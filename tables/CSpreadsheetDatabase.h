// The spreadsheet driver of the parameter table's export: a database connection that takes
// the export's connection text and statements and writes a real .xlsx workbook.
//
// Connection text: KEY=value pairs separated by ";" (keys in any case; a value may be in
// braces, with "}}" for "}", or in double quotes or apostrophes, which it cannot hold):
// DRIVER names this driver, CREATE_DB the workbook to create and DBQ the same file,
// READONLY=FALSE opens it for writing, FIRSTROWHASNAMES=1 puts the column names in the
// first row of every sheet (0: no name row); DSN is ignored and any other key is an error.
//
// Statements:
//   CREATE TABLE t ( c TEXT, ... )                 a sheet t (at most 31 characters, none
//                                                  of []:*?/\) with its columns in order
//   INSERT INTO t ( c, ... ) VALUES( 'v', ... )    the next row of sheet t, each value
//                                                  under the column of its name
// Identifiers are plain (ASCII letters, digits, "_", not starting with a digit) or in
// brackets with "]]" for "]"; keywords in any case; strings in apostrophes with "''" for
// "'". Every cell is a string. A refused statement changes nothing; its reason is kept.
//
// The workbook is written at Close, and only when no statement was refused since Open: to
// a temporary file, then as a whole to the target through CFileSave, so an old file at the
// name stays as it was unless the new one is complete, and what is not a regular file (a
// folder, a pipe, a device) is never written. The temporary files (ours and the library's)
// go to the folder TMPDIR names, or beside the target when TMPDIR names none.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class CSpreadsheetDatabase
{
public:
    static constexpr const char* kDriverName = "Excel Workbook Driver (*.xlsx)";

    // The installed drivers: this one.
    static std::vector<std::string> InstalledDrivers();
    // The folder of the temporary files for a workbook written to strTarget.
    static std::filesystem::path TempFolder(const std::string& strTarget);

    CSpreadsheetDatabase();
    ~CSpreadsheetDatabase();
    CSpreadsheetDatabase(const CSpreadsheetDatabase&) = delete;
    CSpreadsheetDatabase& operator=(const CSpreadsheetDatabase&) = delete;

    bool Open(const std::string& strConnect);
    bool IsOpen() const { return m_bOpen; }
    bool ExecuteSQL(const std::string& strStatement);
    // Writes the workbook and closes; false (with the reason) when it was not written.
    bool Close();

    const std::string& LastError() const { return m_strError; }

    struct Sheet
    {
        std::string strName;
        std::vector<std::string> columns;
        std::vector<std::vector<std::string>> rows; // one text per column
    };
    const std::vector<Sheet>& Sheets() const { return m_sheets; }

private:
    bool Fail(const std::string& strReason);
    bool CreateTable(class CSqlTokens& tokens);
    bool InsertInto(class CSqlTokens& tokens);
    bool WriteWorkbook(const std::string& strPath, const std::string& strTempDir);

    bool m_bOpen = false;
    bool m_bRefused = false;
    bool m_bNamesRow = true;
    std::string m_strFile;
    std::string m_strError;
    std::vector<Sheet> m_sheets;
};
