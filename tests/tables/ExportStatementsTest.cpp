// The spreadsheet export without a window: the driver lookup, the connection and statement
// texts, the column names made from titles, and the driver's table of accepted and refused
// connections and statements; a workbook it writes and one it must not write.
#include "tables/ExportStatements.h"
#include "ScratchPaths.h"
#include "tables/CSpreadsheetDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace export_sql;

TEST(ExportStatements, TextsOfTheTwoColumnExample)
{
    const std::vector<std::string> names = ColumnNames({"Args", "CH1"});
    EXPECT_EQ(CreateTableStatement("ZT300", names),
              "CREATE TABLE ZT300 (  Args TEXT,  CH1 TEXT ) ");
    EXPECT_EQ(InsertStatement("ZT300", names, {"a", "b"}),
              "INSERT INTO ZT300 ( Args ,  CH1 ) VALUES( 'a' ,  'b' )");
    EXPECT_EQ(ConnectionText("Excel Workbook Driver (*.xlsx)", "/home/u/ZT300.xlsx"),
              "DRIVER={Excel Workbook Driver (*.xlsx)};DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;"
              "CREATE_DB=\"/home/u/ZT300.xlsx\";DBQ=/home/u/ZT300.xlsx");
}

TEST(ExportStatements, ValuesAndNamesAreQuotedAsRuled)
{
    EXPECT_EQ(QuoteValue("it's"), "'it''s'");
    EXPECT_EQ(QuoteValue(""), "''");
    const struct
    {
        std::vector<std::string> titles;
        std::vector<std::string> names;
    } cases[] = {
        {{"参数", "CH1"}, {"[参数]", "CH1"}},
        {{"", "A", ""}, {"F1", "A", "F3"}},
        {{"A", "A", "A"}, {"A", "A_2", "A_3"}},
        {{"F2", ""}, {"F2", "F2_2"}},
        {{"EQ1 Type", "a]b", "1st", "_x9"}, {"[EQ1 Type]", "[a]]b]", "[1st]", "_x9"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnNames(c.titles), c.names) << c.titles.size() << " titles";
}

TEST(ExportStatements, DriverIsTheFirstWhoseNameContainsExcel)
{
    EXPECT_EQ(FindExcelDriver({}), "");
    EXPECT_EQ(FindExcelDriver({"SQL Server", "Text Driver"}), "");
    EXPECT_EQ(FindExcelDriver({"SQL Server", "Excel A", "Excel B"}), "Excel A");
    EXPECT_EQ(FindExcelDriver(CSpreadsheetDatabase::InstalledDrivers()),
              CSpreadsheetDatabase::kDriverName);
}

std::string Connect(const std::string& strFile)
{
    return ConnectionText(CSpreadsheetDatabase::kDriverName, strFile);
}

TEST(SpreadsheetDriver, ConnectionsAcceptedAndRefused)
{
    const std::string kDriver = CSpreadsheetDatabase::kDriverName;
    const struct
    {
        const char* pszName;
        std::string strConnect;
        const char* pszReason; // nullptr: accepted
    } cases[] = {
        {"the export's own", Connect("/tmp/x.xlsx"), nullptr},
        {"keys in any case, no names row",
         "driver={" + kDriver + "};create_db=\"/tmp/x.xlsx\";readonly=false;firstrowhasnames=0",
         nullptr},
        {"another driver", "DRIVER={Microsoft Excel Driver (*.xls)};READONLY=FALSE;CREATE_DB=a",
         "no driver"},
        {"no file", "DRIVER={" + kDriver + "};READONLY=FALSE", "no workbook"},
        {"DBQ elsewhere", "DRIVER={" + kDriver + "};READONLY=FALSE;CREATE_DB=a;DBQ=b", "DBQ"},
        {"read-only", "DRIVER={" + kDriver + "};READONLY=TRUE;CREATE_DB=a", "READONLY=FALSE"},
        {"unknown key", Connect("/tmp/x.xlsx") + ";UID=admin", "unknown key UID"},
        {"unclosed value", "DRIVER={" + kDriver, "not closed"},
        {"bad names flag", "DRIVER={" + kDriver + "};READONLY=FALSE;CREATE_DB=a;FIRSTROWHASNAMES=2",
         "FIRSTROWHASNAMES"},
    };
    for (const auto& c : cases) {
        CSpreadsheetDatabase database;
        const bool bOpen = database.Open(c.strConnect);
        EXPECT_EQ(bOpen, c.pszReason == nullptr) << c.pszName << ": " << database.LastError();
        if (c.pszReason != nullptr) {
            EXPECT_NE(database.LastError().find(c.pszReason), std::string::npos)
                << c.pszName << ": " << database.LastError();
        }
    }
}

TEST(SpreadsheetDriver, StatementsAcceptedAndRefusedWithTheirReasons)
{
    const struct
    {
        const char* pszStatement;
        const char* pszReason; // nullptr: accepted
    } cases[] = {
        {"CREATE TABLE ZT300 (  Args TEXT,  CH1 TEXT ) ", nullptr},
        {"create table [参数 表] ( [a]]b] text )", nullptr},
        {"INSERT INTO ZT300 ( Args ,  CH1 ) VALUES( 'a' ,  'it''s' )", nullptr},
        {"INSERT INTO ZT300 ( CH1 ) VALUES( 'only' )", nullptr},
        {"CREATE TABLE ZT300 ( X TEXT )", "exists already"},
        {"CREATE TABLE T2 ( X NUMBER )", "is not TEXT"},
        {"CREATE TABLE T3 ( X TEXT, X TEXT )", "named twice"},
        {"CREATE TABLE [a:b] ( X TEXT )", "cannot name a sheet"},
        {"CREATE TABLE [abcdefghijklmnopqrstuvwxyzabcdef] ( X TEXT )", "cannot name a sheet"},
        {"INSERT INTO Nowhere ( X ) VALUES( 'a' )", "no table Nowhere"},
        {"INSERT INTO ZT300 ( Nope ) VALUES( 'a' )", "no column Nope"},
        {"INSERT INTO ZT300 ( Args, CH1 ) VALUES( 'a' )", "2 columns but 1 values"},
        {"INSERT INTO ZT300 ( Args ) VALUES( 'a )", "not closed"},
        {"INSERT INTO ZT300 ( Args ) VALUES( 'a' ) ; DROP TABLE ZT300", "unexpected character"},
        {"INSERT INTO ZT300 ( Args ) VALUES( 1 )", "unexpected character '1'"},
        {"DROP TABLE ZT300", "only CREATE TABLE and INSERT INTO"},
    };
    CSpreadsheetDatabase database;
    ASSERT_TRUE(database.Open(Connect("/nonexistent/never-written.xlsx")));
    for (const auto& c : cases) {
        const std::size_t nRowsBefore =
            database.Sheets().empty() ? 0 : database.Sheets()[0].rows.size();
        const bool bDone = database.ExecuteSQL(c.pszStatement);
        EXPECT_EQ(bDone, c.pszReason == nullptr) << c.pszStatement << ": " << database.LastError();
        if (c.pszReason != nullptr) {
            EXPECT_NE(database.LastError().find(c.pszReason), std::string::npos)
                << c.pszStatement << ": " << database.LastError();
            ASSERT_FALSE(database.Sheets().empty());
            EXPECT_EQ(database.Sheets()[0].rows.size(), nRowsBefore) << c.pszStatement;
        }
    }
    ASSERT_EQ(database.Sheets().size(), 2u);
    EXPECT_EQ(database.Sheets()[1].strName, "参数 表");
    EXPECT_EQ(database.Sheets()[1].columns, std::vector<std::string>{"a]b"});
    const std::vector<std::vector<std::string>> rows = {{"a", "it's"}, {"", "only"}};
    EXPECT_EQ(database.Sheets()[0].rows, rows);
    // A refused statement leaves the workbook unwritten.
    EXPECT_FALSE(database.Close());
    EXPECT_NE(database.LastError().find("not written"), std::string::npos);
}

TEST(SpreadsheetDriver, WritesAWorkbookAndLeavesWhatIsNoFileAlone)
{
    scratch::CFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const std::string strFile = (folder / "out.xlsx").string();
    {
        CSpreadsheetDatabase database;
        ASSERT_TRUE(database.Open(Connect(strFile)));
        ASSERT_TRUE(database.ExecuteSQL("CREATE TABLE ZT300 ( A TEXT )"));
        ASSERT_TRUE(database.ExecuteSQL("INSERT INTO ZT300 ( A ) VALUES( 'x' )"));
        ASSERT_TRUE(database.Close()) << database.LastError();
    }
    const scratch::EntryState written = scratch::Entry(strFile);
    ASSERT_EQ(written.strType, "regular");
    EXPECT_EQ(written.strContent.substr(0, 2), "PK"); // a zip archive

    for (const scratch::HostileKind& kind : scratch::HostileKinds()) {
        std::string strWhy;
        const std::string strName =
            std::string("hostile-") + std::to_string(&kind - &scratch::HostileKinds()[0]);
        if (!kind.make(folder.Path(), strName, &strWhy))
            continue; // cannot be made by this user
        const scratch::FolderState before = scratch::Folder(folder.Path());
        CSpreadsheetDatabase database;
        ASSERT_TRUE(database.Open(Connect((folder / strName).string())));
        ASSERT_TRUE(database.ExecuteSQL("CREATE TABLE ZT300 ( A TEXT )"));
        EXPECT_FALSE(database.Close()) << kind.pszName;
        EXPECT_EQ(scratch::Folder(folder.Path()), before) << kind.pszName;
    }
}

} // namespace
