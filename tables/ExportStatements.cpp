/*
 * Builds the texts the export hands to the spreadsheet driver. ColumnNames turns the titles into
 * unique, quoted names that both statement builders take as they are. QuoteIdentifier and
 * QuoteValue escape by doubling the closing character, and ConnectionText chooses between quoting
 * the file name and bracing it.
 */
#include "tables/ExportStatements.h"

#include <set>

namespace export_sql {

std::string FindExcelDriver(const std::vector<std::string>& drivers)
{
    for (const std::string& strDriver : drivers) {
        // The match is case-sensitive, and the first driver in the given order wins.
        if (strDriver.find("Excel") != std::string::npos)
            return strDriver;
    }
    return {};
}

std::string ConnectionText(const std::string& strDriver, const std::string& strFile)
{
    const std::string strStart =
        "DRIVER={" + strDriver + "};DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;CREATE_DB=";
    // Both quote characters force braces because a quoted value cannot hold either. In the plain
    // case, "C:/a.xlsx" gives CREATE_DB="C:/a.xlsx";DBQ=C:/a.xlsx.
    if (strFile.find_first_of(";{}\"'") == std::string::npos)
        return strStart + "\"" + strFile + "\";DBQ=" + strFile;
    // A name that could end the value or open a quoted one goes in braces, "}" doubled.
    std::string strBraced = "{";
    for (const char ch : strFile) {
        strBraced += ch;
        if (ch == '}')
            strBraced += '}';
    }
    strBraced += '}';
    return strStart + strBraced + ";DBQ=" + strBraced;
}

bool IsPlainIdentifier(const std::string& str)
{
    if (str.empty() || (str[0] >= '0' && str[0] <= '9'))
        return false;
    for (const char ch : str) {
        const bool bLetter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        // Bytes are tested one by one, so each byte of a UTF-8 character fails and any non-ASCII
        // title is bracketed.
        if (!bLetter && !(ch >= '0' && ch <= '9') && ch != '_')
            return false;
    }
    return true;
}

std::string QuoteIdentifier(const std::string& str)
{
    if (IsPlainIdentifier(str))
        return str;
    std::string strQuoted = "[";
    for (const char ch : str) {
        strQuoted += ch;
        // For example, a]b becomes [a]]b].
        if (ch == ']')
            strQuoted += ']';
    }
    return strQuoted + "]";
}

std::string QuoteValue(const std::string& str)
{
    std::string strQuoted = "'";
    for (const char ch : str) {
        strQuoted += ch;
        if (ch == '\'')
            strQuoted += '\'';
    }
    return strQuoted + "'";
}

std::vector<std::string> ColumnNames(const std::vector<std::string>& titles)
{
    std::vector<std::string> names;
    std::set<std::string> used;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Numbers are appended, not added to a text before them: GCC 12 at -O3 warns (falsely)
        // of an overlapping copy in "text" + a temporary string.
        std::string strName = titles[i];
        if (strName.empty())
            strName.append("F").append(std::to_string(i + 1));
        // Taken names include generated ones and the test is exact. So "A", "A", "A_2" give A, A_2
        // and A_2_2, while "a" and "A" both stand as they are.
        if (used.count(strName) != 0) {
            int nSuffix = 2;
            while (used.count(strName + "_" + std::to_string(nSuffix)) != 0)
                ++nSuffix;
            strName.append("_").append(std::to_string(nSuffix));
        }
        used.insert(strName);
        // Uniqueness is decided on the unquoted text; quoting comes last.
        names.push_back(QuoteIdentifier(strName));
    }
    return names;
}

std::string CreateTableStatement(const std::string& strTable, const std::vector<std::string>& names)
{
    std::string strColumns;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            strColumns += ", ";
        // The double spaces around names are as in the header's example. An empty list still
        // yields "CREATE TABLE t (  ) ".
        strColumns += " " + names[i] + " TEXT";
    }
    return "CREATE TABLE " + strTable + " ( " + strColumns + " ) ";
}

std::string InsertStatement(const std::string& strTable, const std::vector<std::string>& names,
                            const std::vector<std::string>& values)
{
    std::string strNames;
    // Names and values pair by position, so callers pass one value per name.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            strNames += ", ";
        strNames += " " + names[i] + " ";
    }
    std::string strValues;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            strValues += ", ";
        strValues.append(" ").append(QuoteValue(values[i])).append(" ");
    }
    return "INSERT INTO " + strTable + " (" + strNames + ")" + " VALUES(" + strValues + ")";
}

} // namespace export_sql
