// The grid's text files: comma-separated lines, a field in double quotes when it holds ",",
// a double quote, CR or LF (inner quotes doubled), so every cell text loads back as it was.
// The file is written whole through CFileSave (never into what is not a regular file) and
// read only when it is a regular file (a named pipe or a device is never opened).
#include "controls/base/DrawText.h"
#include "platform/CFileSave.h"
#include "res/AfxMessageBox.h"
#include "tables/CGridCtrl.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// True for a field that holds a comma, a double quote, CR or LF. FileText must quote such a field
// so that ParseFileText reads it back whole.
bool NeedsQuotes(const std::string& strField)
{
    return strField.find_first_of(",\"\r\n") != std::string::npos;
}

void ReportFileError(const std::string& strFileName, const std::string& strCause)
{
    AfxMessageBox(QString::fromStdString(strFileName + ": " + strCause),
                  MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// Joins each row's fields with commas and ends every row with LF. Only fields that need it are
// quoted, and quotes inside them are doubled: the field say "hi" becomes "say ""hi""", and a,b
// becomes "a,b".
std::string CGridCtrl::FileText(const std::vector<std::vector<std::string>>& rows)
{
    std::string strText;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                strText += ',';
            if (!NeedsQuotes(row[i])) {
                strText += row[i];
                continue;
            }
            strText += '"';
            for (const char ch : row[i]) {
                strText += ch;
                if (ch == '"')
                    strText += '"';
            }
            strText += '"';
        }
        strText += '\n';
    }
    return strText;
}

// Reads back what FileText writes. It skips a leading UTF-8 byte order mark, splits fields on
// commas outside quotes and lines on LF or CRLF, and reads a doubled quote inside quotes as one
// quote. CR and LF inside quotes stay in the field. Empty text gives no rows.
std::vector<std::vector<std::string>> CGridCtrl::ParseFileText(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string strField;
    bool bQuoted = false;
    bool bLineOpen = false; // a line has begun and not yet ended
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Any character, even an opening quote, marks the line as begun; only a line end clears
        // the flag. A last line with no line end is therefore still kept.
        bLineOpen = true;
        if (bQuoted) {
            if (ch != '"') {
                strField += ch;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                strField += '"';
                ++i;
            } else {
                bQuoted = false;
            }
            continue;
        }
        if (ch == '"') {
            bQuoted = true;
        } else if (ch == ',') {
            row.push_back(std::move(strField));
            strField.clear();
        } else if (ch == '\n' || (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (ch == '\r')
                ++i;
            row.push_back(std::move(strField));
            strField.clear();
            rows.push_back(std::move(row));
            row.clear();
            bLineOpen = false;
        } else {
            strField += ch;
        }
    }
    if (bLineOpen) {
        row.push_back(std::move(strField));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Writes every row, fixed rows included, as one line holding every column's text, in a single
// CFileSave::Write call. A failure is reported with CFileSave's error text.
BOOL CGridCtrl::Save(const std::string& strFileName)
{
    std::vector<std::vector<std::string>> rows;
    for (int nRow = 0; nRow < GetRowCount(); ++nRow) {
        std::vector<std::string> row;
        for (int nCol = 0; nCol < GetColumnCount(); ++nCol)
            row.push_back(GetItemText(nRow, nCol));
        rows.push_back(std::move(row));
    }
    const CFileSave::Result result = CFileSave::Write(strFileName, FileText(rows));
    if (!result.bSaved) {
        ReportFileError(strFileName, result.strError);
        return FALSE;
    }
    return TRUE;
}

// Replaces the grid with the file: the first line gives the columns, with centred headings, and
// each later line a row made by InsertRow from its first field, with the other fields set as cell
// texts from column 1. A missing or refused target is reported, and the grid is left as it was.
BOOL CGridCtrl::Load(const std::string& strFileName)
{
    const CFileSave::Target target = CFileSave::Examine(strFileName);
    if (target.eKind == CFileSave::Target::Kind::Missing) {
        ReportFileError(strFileName, std::strerror(ENOENT));
        return FALSE;
    }
    if (target.eKind == CFileSave::Target::Kind::Refused) {
        ReportFileError(strFileName, target.strReason);
        return FALSE;
    }
    // Opened in binary mode, so CR bytes reach ParseFileText unchanged.
    std::ifstream in(target.file, std::ios::binary);
    if (!in) {
        ReportFileError(strFileName, std::strerror(errno));
        return FALSE;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // After a read failure, the grid is still replaced with what was read, and FALSE is returned
    // with no message.
    const bool bRead = !in.bad();

    // The grid is emptied and its fixed row and column counts are set to 0 before anything is
    // inserted.
    DeleteAllItems();
    SetFixedRowCount(0);
    SetFixedColumnCount(0);
    const std::vector<std::vector<std::string>> rows = ParseFileText(bytes.str());
    for (std::size_t nLine = 0; nLine < rows.size(); ++nLine) {
        const std::vector<std::string>& fields = rows[nLine];
        if (nLine == 0) {
            for (const std::string& strField : fields)
                InsertColumn(strField, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            continue;
        }
        const int nRow = InsertRow(fields.empty() ? std::string() : fields[0]);
        for (std::size_t i = 1; i < fields.size(); ++i)
            SetItemText(nRow, static_cast<int>(i), fields[i]);
    }
    AutoSizeColumns();
    return bRead ? TRUE : FALSE;
}
