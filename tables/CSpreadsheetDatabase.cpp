/*
 * Collects spreadsheet tables from a connection string and a small subset of SQL, then writes them
 * as one xlsx workbook through libxlsxwriter. The calls go in order: Open parses the connection
 * string, then any number of ExecuteSQL calls each hold either a CREATE TABLE, which adds a sheet
 * to m_sheets, or an INSERT INTO, which adds a row to one. Close writes the workbook to a
 * temporary file, reads its bytes back and hands them to CFileSave::Write. Each failure records
 * its reason in m_strError through Fail; one refused statement sets m_bRefused, and then Close
 * writes nothing.
 */
#include "tables/CSpreadsheetDatabase.h"

#include "platform/CFileSave.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

// Upper-cases byte by byte through std::toupper, with each byte cast to unsigned char first so a
// byte above 0x7F never reaches it as a negative value. Keywords and connection keys are compared
// through it, so "create" and "CREATE" match.
std::string Upper(std::string str)
{
    std::transform(str.begin(), str.end(), str.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return str;
}

bool IsIdentStart(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
}

bool IsIdentChar(char ch)
{
    return IsIdentStart(ch) || (ch >= '0' && ch <= '9');
}

// Excel's rule for sheet names: 1 to 31 characters, with none of the characters in the set below.
bool IsValidSheetName(const std::string& str)
{
    // Excel counts characters, not bytes: count UTF-8 lead bytes.
    std::size_t nChars = 0;
    for (const char ch : str) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "Öl" is three bytes
        // (C3 96 6C), but 96 is a continuation byte, so it counts as 2 characters.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
            ++nChars;
    }
    return nChars > 0 && nChars <= 31 && str.find_first_of("[]:*?/\\") == std::string::npos;
}

} // namespace

// The statement as tokens: words (plain identifiers and keywords), bracketed identifiers,
// strings, and the punctuation "(", ")" and ",".
class CSqlTokens
{
public:
    // Word and Name both serve as identifiers, but only a Word can match a keyword. A bracketed
    // name may hold spaces or reserved words.
    enum class Kind { Word, Name, String, Punct, End, Bad };
    struct Token
    {
        Kind eKind = Kind::End;
        std::string strText;
    };

    explicit CSqlTokens(const std::string& str) : m_str(str) {}

    // Returns End again on every call once the statement is used up.
    Token Next()
    {
        while (m_nPos < m_str.size() && std::isspace(static_cast<unsigned char>(m_str[m_nPos])))
            ++m_nPos;
        if (m_nPos >= m_str.size())
            return {Kind::End, {}};
        const char ch = m_str[m_nPos];
        if (ch == '(' || ch == ')' || ch == ',') {
            ++m_nPos;
            return {Kind::Punct, std::string(1, ch)};
        }
        // An identifier cannot start with a digit: "1a" yields Bad with "unexpected character
        // '1'".
        if (IsIdentStart(ch)) {
            const std::size_t nStart = m_nPos;
            while (m_nPos < m_str.size() && IsIdentChar(m_str[m_nPos]))
                ++m_nPos;
            return {Kind::Word, m_str.substr(nStart, m_nPos - nStart)};
        }
        if (ch == '[')
            return Quoted(']', Kind::Name, "an identifier in brackets is not closed");
        if (ch == '\'')
            return Quoted('\'', Kind::String, "a string is not closed");
        return {Kind::Bad, "unexpected character '" + std::string(1, ch) + "'"};
    }

    // An identifier (plain or bracketed); empty with the reason in strError when the next
    // token is none.
    bool Identifier(std::string& strName, std::string& strError, const char* pszWhat)
    {
        const Token token = Next();
        if (token.eKind == Kind::Word || token.eKind == Kind::Name) {
            strName = token.strText;
            return true;
        }
        strError = Expected(pszWhat, token);
        return false;
    }

    // A bracketed [TABLE] is a Name, not a Word, so it never passes as the keyword.
    bool Keyword(const char* pszWord, std::string& strError)
    {
        const Token token = Next();
        if (token.eKind == Kind::Word && Upper(token.strText) == pszWord)
            return true;
        strError = Expected(pszWord, token);
        return false;
    }

    bool Punct(char ch, std::string& strError)
    {
        const Token token = Next();
        // Reading strText[0] is sound here because every Punct token holds exactly one character.
        if (token.eKind == Kind::Punct && token.strText[0] == ch)
            return true;
        strError = Expected(std::string("\"") + ch + "\"", token);
        return false;
    }

    // A Bad token already carries its own reason in strText, so that reason is returned unchanged.
    static std::string Expected(const std::string& strWhat, const Token& token)
    {
        if (token.eKind == Kind::Bad)
            return token.strText;
        if (token.eKind == Kind::End)
            return strWhat + " expected at the end of the statement";
        return strWhat + " expected before \"" + token.strText + "\"";
    }

private:
    // Entered with m_nPos on the opening character. A doubled closing character stands for one:
    // 'it''s' yields it's, and [a]]b] yields a]b.
    Token Quoted(char chClose, Kind eKind, const char* pszUnclosed)
    {
        std::string strText;
        for (++m_nPos; m_nPos < m_str.size(); ++m_nPos) {
            if (m_str[m_nPos] == chClose) {
                if (m_nPos + 1 < m_str.size() && m_str[m_nPos + 1] == chClose) {
                    strText += chClose;
                    ++m_nPos;
                    continue;
                }
                ++m_nPos;
                return {eKind, strText};
            }
            strText += m_str[m_nPos];
        }
        // m_nPos is left at the end, so the next Next returns End.
        return {Kind::Bad, pszUnclosed};
    }

    // Only a reference: the tokens must not outlive the statement string, and in ExecuteSQL they
    // do not.
    const std::string& m_str;
    std::size_t m_nPos = 0;
};

std::vector<std::string> CSpreadsheetDatabase::InstalledDrivers()
{
    return {kDriverName};
}

CSpreadsheetDatabase::CSpreadsheetDatabase() = default;
CSpreadsheetDatabase::~CSpreadsheetDatabase() = default;

// Returns false so that callers can end with "return Fail(...)". Only the last reason is kept.
bool CSpreadsheetDatabase::Fail(const std::string& strReason)
{
    m_strError = strReason;
    return false;
}

// Parses KEY=value pairs separated by ';'. Keys are upper-cased. A value is in braces (where "}}"
// stands for "}"), in quotes, or bare up to the next ';'. For example, CREATE_DB={a}}b.xlsx} gives
// the file a}b.xlsx.
bool CSpreadsheetDatabase::Open(const std::string& strConnect)
{
    if (m_bOpen)
        return Fail("the connection is open already");
    std::map<std::string, std::string> values;
    std::size_t nPos = 0;
    while (nPos < strConnect.size()) {
        const std::size_t nEqual = strConnect.find('=', nPos);
        if (nEqual == std::string::npos) {
            // Named rather than added as a temporary: GCC 12 at -O3 warns (falsely) of an
            // overlapping copy in "text" + a temporary string.
            const std::string strRest = strConnect.substr(nPos);
            return Fail("\"" + strRest + "\" has no value");
        }
        const std::string strKey = Upper(strConnect.substr(nPos, nEqual - nPos));
        nPos = nEqual + 1;
        std::string strValue;
        // A '=' at the very end makes chOpen ';', so the bare branch takes an empty value.
        const char chOpen = nPos < strConnect.size() ? strConnect[nPos] : ';';
        const char chClose = chOpen == '{' ? '}' : chOpen;
        if (chOpen == '{' || chOpen == '"' || chOpen == '\'') {
            // In braces "}}" stands for "}"; a quoted value ends at the next quote.
            bool bClosed = false;
            for (++nPos; nPos < strConnect.size(); ++nPos) {
                if (strConnect[nPos] == chClose) {
                    if (chOpen == '{' && nPos + 1 < strConnect.size() &&
                        strConnect[nPos + 1] == '}') {
                        strValue += '}';
                        ++nPos;
                        continue;
                    }
                    bClosed = true;
                    break;
                }
                strValue += strConnect[nPos];
            }
            if (!bClosed)
                return Fail("the value of " + strKey + " is not closed");
            ++nPos; // the closing character
            // After a closing brace or quote, only ';' or the end of the string may follow.
            if (nPos < strConnect.size() && strConnect[nPos] != ';')
                return Fail("\";\" expected after the value of " + strKey);
        } else {
            const std::size_t nEnd = std::min(strConnect.find(';', nPos), strConnect.size());
            strValue = strConnect.substr(nPos, nEnd - nPos);
            nPos = nEnd;
        }
        if (nPos < strConnect.size())
            ++nPos; // the ";"
        // Duplicates are found after upper-casing, so "dsn=a;DSN=b" fails.
        if (values.count(strKey) != 0)
            return Fail(strKey + " is given twice");
        values[strKey] = strValue;
    }

    // Keys are checked only after the whole string is parsed, so a syntax error is reported before
    // an unknown key. The map is sorted, so the first unknown key in alphabetical order is the one
    // named.
    for (const auto& [strKey, strValue] : values) {
        if (strKey != "DRIVER" && strKey != "DSN" && strKey != "FIRSTROWHASNAMES" &&
            strKey != "READONLY" && strKey != "CREATE_DB" && strKey != "DBQ")
            return Fail("unknown key " + strKey);
    }
    // operator[] inserts an empty value for a missing key, which is harmless now that the key
    // check is done. A missing DRIVER compares as empty.
    if (values["DRIVER"] != kDriverName)
        return Fail("no driver \"" + values["DRIVER"] + "\"");
    if (values["CREATE_DB"].empty())
        return Fail("no workbook to create (CREATE_DB)");
    // DBQ may be left out, but when it is given it must name the same file as CREATE_DB.
    if (values.count("DBQ") != 0 && values["DBQ"] != values["CREATE_DB"])
        return Fail("DBQ names another file than CREATE_DB");
    // READONLY is required, and its value must be FALSE in any case.
    if (values.count("READONLY") == 0 || Upper(values["READONLY"]) != "FALSE")
        return Fail("a new workbook needs READONLY=FALSE");
    // Without FIRSTROWHASNAMES, the column names form the first row.
    const std::string strNames =
        values.count("FIRSTROWHASNAMES") != 0 ? values["FIRSTROWHASNAMES"] : "1";
    if (strNames != "0" && strNames != "1")
        return Fail("FIRSTROWHASNAMES is 0 or 1, not " + strNames);

    // State is reset only on success, so a failed Open leaves the object closed and m_sheets
    // untouched.
    m_bNamesRow = strNames == "1";
    m_strFile = values["CREATE_DB"];
    m_sheets.clear();
    m_bRefused = false;
    m_strError.clear();
    m_bOpen = true;
    return true;
}

// Any refused statement sets m_bRefused, which lasts until the next successful Open. Later
// statements still run, but Close writes nothing.
bool CSpreadsheetDatabase::ExecuteSQL(const std::string& strStatement)
{
    if (!m_bOpen)
        return Fail("the connection is not open");
    CSqlTokens tokens(strStatement);
    const CSqlTokens::Token first = tokens.Next();
    const std::string strVerb = first.eKind == CSqlTokens::Kind::Word ? Upper(first.strText) : "";
    bool bDone = false;
    if (strVerb == "CREATE")
        bDone = CreateTable(tokens);
    else if (strVerb == "INSERT")
        bDone = InsertInto(tokens);
    else
        Fail("only CREATE TABLE and INSERT INTO are understood");
    if (!bDone)
        m_bRefused = true;
    return bDone;
}

// Accepts only "TABLE name ( col TEXT, ... )" with at least one column. The sheet is added only
// after the whole statement is parsed, so a refused statement adds nothing.
bool CSpreadsheetDatabase::CreateTable(CSqlTokens& tokens)
{
    std::string strError;
    Sheet sheet;
    if (!tokens.Keyword("TABLE", strError) ||
        !tokens.Identifier(sheet.strName, strError, "a table name") || !tokens.Punct('(', strError))
        return Fail(strError);
    if (!IsValidSheetName(sheet.strName))
        return Fail("\"" + sheet.strName +
                    "\" cannot name a sheet (1 to 31 characters, none of []:*?/\\)");
    // Table names are compared exactly, so "Data" and "data" are two different sheets here.
    for (const Sheet& other : m_sheets) {
        if (other.strName == sheet.strName)
            return Fail("table " + sheet.strName + " exists already");
    }
    for (;;) {
        std::string strColumn;
        std::string strType;
        if (!tokens.Identifier(strColumn, strError, "a column name") ||
            !tokens.Identifier(strType, strError, "a column type"))
            return Fail(strError);
        if (Upper(strType) != "TEXT")
            return Fail("column " + strColumn + ": type " + strType + " is not TEXT");
        if (std::find(sheet.columns.begin(), sheet.columns.end(), strColumn) != sheet.columns.end())
            return Fail("column " + strColumn + " is named twice");
        sheet.columns.push_back(strColumn);
        const CSqlTokens::Token token = tokens.Next();
        if (token.eKind == CSqlTokens::Kind::Punct && token.strText == ")")
            break;
        if (token.eKind != CSqlTokens::Kind::Punct || token.strText != ",")
            return Fail(CSqlTokens::Expected("\",\" or \")\"", token));
    }
    const CSqlTokens::Token end = tokens.Next();
    if (end.eKind != CSqlTokens::Kind::End)
        return Fail(CSqlTokens::Expected("the end of the statement", end));
    m_sheets.push_back(std::move(sheet));
    return true;
}

// Accepts "INTO table ( cols ) VALUES ( 'strings' )". The listed columns may be any subset, in any
// order.
bool CSpreadsheetDatabase::InsertInto(CSqlTokens& tokens)
{
    std::string strError;
    std::string strTable;
    if (!tokens.Keyword("INTO", strError) ||
        !tokens.Identifier(strTable, strError, "a table name") || !tokens.Punct('(', strError))
        return Fail(strError);
    auto it = std::find_if(m_sheets.begin(), m_sheets.end(),
                           [&](const Sheet& sheet) { return sheet.strName == strTable; });
    if (it == m_sheets.end())
        return Fail("no table " + strTable);

    // Holds the positions of the listed columns in the sheet. A column listed twice takes its last
    // value in the loop below.
    std::vector<std::size_t> columns;
    for (;;) {
        std::string strColumn;
        if (!tokens.Identifier(strColumn, strError, "a column name"))
            return Fail(strError);
        const auto itColumn = std::find(it->columns.begin(), it->columns.end(), strColumn);
        if (itColumn == it->columns.end())
            return Fail("table " + strTable + " has no column " + strColumn);
        columns.push_back(static_cast<std::size_t>(itColumn - it->columns.begin()));
        const CSqlTokens::Token token = tokens.Next();
        if (token.eKind == CSqlTokens::Kind::Punct && token.strText == ")")
            break;
        if (token.eKind != CSqlTokens::Kind::Punct || token.strText != ",")
            return Fail(CSqlTokens::Expected("\",\" or \")\"", token));
    }
    if (!tokens.Keyword("VALUES", strError) || !tokens.Punct('(', strError))
        return Fail(strError);
    std::vector<std::string> values;
    for (;;) {
        const CSqlTokens::Token value = tokens.Next();
        if (value.eKind != CSqlTokens::Kind::String)
            return Fail(CSqlTokens::Expected("a string", value));
        values.push_back(value.strText);
        const CSqlTokens::Token token = tokens.Next();
        if (token.eKind == CSqlTokens::Kind::Punct && token.strText == ")")
            break;
        if (token.eKind != CSqlTokens::Kind::Punct || token.strText != ",")
            return Fail(CSqlTokens::Expected("\",\" or \")\"", token));
    }
    const CSqlTokens::Token end = tokens.Next();
    if (end.eKind != CSqlTokens::Kind::End)
        return Fail(CSqlTokens::Expected("the end of the statement", end));
    // The counts are checked only after the whole statement has parsed, so syntax errors are
    // reported first.
    if (values.size() != columns.size())
        return Fail(std::to_string(columns.size()) + " columns but " +
                    std::to_string(values.size()) + " values");

    // Unlisted columns stay empty. For columns (a,b,c), "INSERT INTO t (c,a) VALUES ('1','2')"
    // gives the row {"2","","1"}.
    std::vector<std::string> row(it->columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        row[columns[i]] = values[i];
    it->rows.push_back(std::move(row));
    return true;
}

// m_bOpen is cleared first, so the connection is closed even when nothing is written.
bool CSpreadsheetDatabase::Close()
{
    if (!m_bOpen)
        return Fail("the connection is not open");
    m_bOpen = false;
    if (m_bRefused)
        return Fail("not written: a statement was refused (" + m_strError + ")");

    const std::filesystem::path folder = TempFolder(m_strFile);
    // mkstemp replaces the XXXXXX and creates the file. The descriptor is closed because the
    // library opens the file again by its path.
    std::string strTemp = (folder / ".vxm350-workbook-XXXXXX").string();
    const int fd = ::mkstemp(strTemp.data());
    if (fd < 0)
        return Fail("no temporary file for the workbook in " + folder.string() + ": " +
                    std::strerror(errno));
    ::close(fd);
    bool bWritten = WriteWorkbook(strTemp, folder.string());
    std::string strBytes;
    if (bWritten) {
        std::ifstream in(strTemp, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        strBytes = bytes.str();
        // If the temporary file failed to open, the stream is neither good nor at eof, so this
        // counts as a failure.
        bWritten = in.good() || in.eof();
        if (!bWritten)
            Fail("the workbook could not be read back from its temporary file");
    }
    // The temporary file is removed whether or not it was read back.
    std::remove(strTemp.c_str());
    if (!bWritten)
        return false;
    const CFileSave::Result result = CFileSave::Write(m_strFile, strBytes);
    if (!result.bSaved)
        return Fail(m_strFile + ": " + result.strError);
    return true;
}

// Uses TMPDIR when it is set, non-empty and an existing directory. Otherwise it uses the target's
// folder, and "." when the target has none: "out.xlsx" gives ".".
std::filesystem::path CSpreadsheetDatabase::TempFolder(const std::string& strTarget)
{
    // The error_code overload means a failed check falls back to the next choice instead of
    // throwing.
    if (const char* pszTmpDir = std::getenv("TMPDIR"); pszTmpDir != nullptr && *pszTmpDir != 0) {
        std::error_code error;
        if (std::filesystem::is_directory(pszTmpDir, error))
            return pszTmpDir;
    }
    const std::filesystem::path folder = std::filesystem::path(strTarget).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Sheets are written in the order they were created. With m_bNamesRow, row 0 holds the column
// names and data starts on row 1.
bool CSpreadsheetDatabase::WriteWorkbook(const std::string& strPath, const std::string& strTempDir)
{
    // The library's own temporary files (one per part of the workbook) go with ours.
    std::string strLibraryTemp = strTempDir;
    lxw_workbook_options options = {};
    // tmpdir points into strLibraryTemp, which lives until this method returns, past
    // workbook_close.
    options.tmpdir = strLibraryTemp.data();
    lxw_workbook* pWorkbook = workbook_new_opt(strPath.c_str(), &options);
    if (pWorkbook == nullptr)
        return Fail("the workbook could not be created");
    for (const Sheet& sheet : m_sheets) {
        lxw_worksheet* pSheet = workbook_add_worksheet(pWorkbook, sheet.strName.c_str());
        if (pSheet == nullptr) {
            // Closing the workbook releases it before the failure is reported.
            workbook_close(pWorkbook);
            return Fail("sheet " + sheet.strName + " could not be added");
        }
        lxw_row_t nRow = 0;
        if (m_bNamesRow) {
            for (std::size_t nCol = 0; nCol < sheet.columns.size(); ++nCol)
                worksheet_write_string(pSheet, nRow, static_cast<lxw_col_t>(nCol),
                                       sheet.columns[nCol].c_str(), nullptr);
            ++nRow;
        }
        for (const std::vector<std::string>& row : sheet.rows) {
            for (std::size_t nCol = 0; nCol < row.size(); ++nCol) {
                // Empty values are not written, so their cells stay blank rather than holding
                // empty strings.
                if (!row[nCol].empty())
                    worksheet_write_string(pSheet, nRow, static_cast<lxw_col_t>(nCol),
                                           row[nCol].c_str(), nullptr);
            }
            ++nRow;
        }
    }
    // workbook_close is where the file is actually written, so its error is the write's result.
    const lxw_error error = workbook_close(pWorkbook);
    if (error != LXW_NO_ERROR)
        return Fail(std::string("the workbook could not be written: ") + lxw_strerror(error));
    return true;
}
