// The texts of the parameter table's spreadsheet export: the driver chosen from the
// installed ones, the connection text, the column names made from the list's titles and
// the statements that create the table and insert its rows.
//
//     CREATE TABLE ZT300 (  Args TEXT,  CH1 TEXT )
//     INSERT INTO ZT300 ( Args ,  CH1 ) VALUES( 'a' ,  'b' )
//
// A title that is not a plain identifier (ASCII letters, digits and "_", not starting with
// a digit) goes in brackets, a "]" in it doubled ("参数" -> "[参数]"); an empty title
// becomes "F" and its 1-based column number; a title that repeats an earlier one exactly
// gets "_2", "_3" ... Values go between apostrophes with every apostrophe doubled.
//
// The connection text names the file twice, CREATE_DB="file";DBQ=file; a file name holding
// ";", a brace, a double quote or an apostrophe goes in braces in both places instead,
// with every "}" doubled: CREATE_DB={a;b}}.xlsx};DBQ={a;b}}.xlsx}.
#pragma once

#include <string>
#include <vector>

namespace export_sql {

// The first driver whose name contains "Excel"; empty when none does.
std::string FindExcelDriver(const std::vector<std::string>& drivers);

std::string ConnectionText(const std::string& strDriver, const std::string& strFile);

bool IsPlainIdentifier(const std::string& str);
std::string QuoteIdentifier(const std::string& str); // plain as it stands, else bracketed
std::string QuoteValue(const std::string& str);      // 'text' with '' for '

// The column names for the titles, in order, each as it goes into a statement.
std::vector<std::string> ColumnNames(const std::vector<std::string>& titles);

std::string CreateTableStatement(const std::string& strTable,
                                 const std::vector<std::string>& names);
std::string InsertStatement(const std::string& strTable, const std::vector<std::string>& names,
                            const std::vector<std::string>& values);

} // namespace export_sql
