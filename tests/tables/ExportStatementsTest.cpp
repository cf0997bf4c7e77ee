// The spreadsheet export without a window: the driver lookup, the connection and statement
// texts, the column names made from titles, and the driver's table of accepted and refused
// connections and statements; a workbook it writes and one it must not write.
#include "tables/ExportStatements.h"
#include "ScratchPaths.h"
#include "tables/CSpreadsheetDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace export_sql;

// The expected strings are compared character for character, so their spacing is part of what is
// checked: two spaces before each column after the opening parenthesis or comma, and a trailing
// space after the CREATE's closing parenthesis. A change to the builders' spacing must change
// these strings too.
TEST(ExportStatements, TextsOfTheTwoColumnExample)
{
    // Both titles need no brackets, so ColumnNames returns them unchanged and the statements below
    // use them as they are.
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
    // A single quote inside a value is doubled, and the whole value is wrapped in single quotes.
    // An empty value still gives the two quotes.
    EXPECT_EQ(QuoteValue("it's"), "'it''s'");
    EXPECT_EQ(QuoteValue(""), "''");
    // Each case maps titles to expected column names. A title with non-ASCII text, a space, a ']'
    // or a leading digit is bracketed, and each ']' is doubled. An empty title becomes F plus its
    // 1-based position. A repeated name gets _2, _3 and so on by occurrence, including a made-up
    // name that meets a real one ("F2", "" gives "F2", "F2_2"). "_x9" stays bare.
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
    // The title count is streamed so a failure shows which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(ColumnNames(c.titles), c.names) << c.titles.size() << " titles";
}

TEST(ExportStatements, DriverIsTheFirstWhoseNameContainsExcel)
{
    // An empty list and a list without a match both give the empty string. With several matches,
    // the first in list order wins ("Excel A", not "Excel B").
    EXPECT_EQ(FindExcelDriver({}), "");
    EXPECT_EQ(FindExcelDriver({"SQL Server", "Text Driver"}), "");
    EXPECT_EQ(FindExcelDriver({"SQL Server", "Excel A", "Excel B"}), "Excel A");
    // The list CSpreadsheetDatabase reports as installed must lead back to its own kDriverName, so
    // the export's lookup always picks this driver.
    EXPECT_EQ(FindExcelDriver(CSpreadsheetDatabase::InstalledDrivers()),
              CSpreadsheetDatabase::kDriverName);
}

std::string Connect(const std::string& strFile)
{
    // Builds the connection text the export itself makes for a file, naming the driver these tests
    // open.
    return ConnectionText(CSpreadsheetDatabase::kDriverName, strFile);
}

TEST(SpreadsheetDriver, ConnectionsAcceptedAndRefused)
{
    const std::string kDriver = CSpreadsheetDatabase::kDriverName;
    const struct
    {
        const char* pszName;
        std::string strConnect;
        // The reason is a substring that LastError must contain, so messages may carry more detail
        // without breaking the test.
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
        {"a key without a value", Connect("/tmp/x.xlsx") + ";READONLY",
         "\"READONLY\" has no value"},
        {"unclosed value", "DRIVER={" + kDriver, "not closed"},
        {"a doubled brace closes nothing", "DRIVER={" + kDriver + "}}", "not closed"},
        {"braces hold what would end a value",
         "DRIVER={" + kDriver + "};READONLY=FALSE;CREATE_DB={a;b=\"c'}}};DBQ={a;b=\"c'}}}",
         nullptr},
        {"bad names flag", "DRIVER={" + kDriver + "};READONLY=FALSE;CREATE_DB=a;FIRSTROWHASNAMES=2",
         "FIRSTROWHASNAMES"},
    };
    // A fresh database per case keeps one case's open or failure from affecting the next. The
    // accepted cases show the rules: keys in any case; FIRSTROWHASNAMES only 0 or 1; DBQ, when
    // present, equal to CREATE_DB; "}}" inside braces a literal '}' rather than the close; braces
    // shielding ';', '=' and quotes.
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

// The cases share one database and run in order. The first CREATE makes sheet 0 (ZT300) and the
// second makes sheet 1, and later cases depend on that. "exists already" needs ZT300 to exist, and
// the inserts append to sheet 0. Keywords are case-insensitive and a bracketed name loses its
// brackets with "]]" read as ']'. The 32-character name and the ':' are refused as sheet names.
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
    // Open succeeds even though the folder does not exist, so opening does not touch the file.
    ASSERT_TRUE(database.Open(Connect("/nonexistent/never-written.xlsx")));
    for (const auto& c : cases) {
        // Before the first CREATE there is no sheet, so the count starts at 0. It is kept so a
        // refused statement can be shown to add no row.
        const std::size_t nRowsBefore =
            database.Sheets().empty() ? 0 : database.Sheets()[0].rows.size();
        const bool bDone = database.ExecuteSQL(c.pszStatement);
        EXPECT_EQ(bDone, c.pszReason == nullptr) << c.pszStatement << ": " << database.LastError();
        if (c.pszReason != nullptr) {
            EXPECT_NE(database.LastError().find(c.pszReason), std::string::npos)
                << c.pszStatement << ": " << database.LastError();
            // Every refused case comes after the first CREATE, so sheet 0 exists here.
            ASSERT_FALSE(database.Sheets().empty());
            EXPECT_EQ(database.Sheets()[0].rows.size(), nRowsBefore) << c.pszStatement;
        }
    }
    // Only the two accepted CREATEs made sheets; none of the refused ones added a sheet.
    ASSERT_EQ(database.Sheets().size(), 2u);
    EXPECT_EQ(database.Sheets()[1].strName, "参数 表");
    EXPECT_EQ(database.Sheets()[1].columns, std::vector<std::string>{"a]b"});
    const std::vector<std::vector<std::string>> rows = {{"a", "it's"}, {"", "only"}};
    // An insert naming only CH1 leaves Args empty in its row, and rows stay in insertion order.
    EXPECT_EQ(database.Sheets()[0].rows, rows);
    // A refused statement leaves the workbook unwritten.
    EXPECT_FALSE(database.Close());
    EXPECT_NE(database.LastError().find("not written"), std::string::npos);
}

// Any name a file may have reaches the driver whole and is written: the connection text
// braces a name that holds what would end or open a value.
TEST(SpreadsheetDriver, AnyFileNameIsWrittenAsGiven)
{
    EXPECT_EQ(Connect("/d/a;b}.xlsx"), std::string("DRIVER={") + CSpreadsheetDatabase::kDriverName +
                                           "};DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;"
                                           "CREATE_DB={/d/a;b}}.xlsx};DBQ={/d/a;b}}.xlsx}");
    scratch::CFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // The names mix ';', quotes, braces, '=' and spaces at both ends with non-ASCII text, an .xls
    // extension, and one name with no extension. Each must open, take a table and a row, and be
    // written by Close.
    const char* const names[] = {
        "a;b.xlsx",     "say \"hi\".xlsx", "it's.xlsx", "'x'.xlsx", "{x}.xlsx",
        "}.xlsx",       "x}}.xlsx",        "\"x.xlsx",  "=;'{\"}",  " lead and trail .xlsx",
        "参数;表.xlsx", "x.xls",
    };
    for (const char* pszName : names) {
        SCOPED_TRACE(pszName);
        const std::string strFile = (folder / pszName).string();
        CSpreadsheetDatabase database;
        ASSERT_TRUE(database.Open(Connect(strFile))) << database.LastError();
        ASSERT_TRUE(database.ExecuteSQL("CREATE TABLE ZT300 ( A TEXT )"));
        ASSERT_TRUE(database.ExecuteSQL("INSERT INTO ZT300 ( A ) VALUES( 'x' )"));
        ASSERT_TRUE(database.Close()) << database.LastError();
        const scratch::EntryState written = scratch::Entry(strFile);
        ASSERT_EQ(written.strType, "regular");
        // "PK" is the zip signature that starts an xlsx workbook.
        EXPECT_EQ(written.strContent.substr(0, 2), "PK");
    }
    // Nothing else is left in the folder.
    EXPECT_EQ(scratch::Folder(folder.Path()).size(), std::size(names));
}

// The names created in a folder while it is watched.
class CCreatedNames
{
public:
    // The queue is non-blocking so Take can drain it without waiting, and only creations in the
    // folder itself are watched. If either step fails, m_fd ends as -1 and IsValid reports false.
    explicit CCreatedNames(const std::filesystem::path& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, folder.c_str(), IN_CREATE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~CCreatedNames()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is deleted because two copies would close the same descriptor twice.
    CCreatedNames(const CCreatedNames&) = delete;
    CCreatedNames& operator=(const CCreatedNames&) = delete;

    bool IsValid() const { return m_fd >= 0; }
    // The names created since the last call (the events are queued as the files are made).
    std::vector<std::string> Take()
    {
        std::vector<std::string> names;
        // The buffer is aligned for inotify_event so the casts below read aligned headers. Each
        // read takes up to 16384 bytes of queued events.
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            // With IN_NONBLOCK an empty queue makes read return -1 instead of waiting, which ends
            // the loop once every queued event has been taken.
            const ssize_t nRead = ::read(m_fd, buffer, sizeof(buffer));
            if (nRead <= 0)
                break;
            // Events vary in length: a header followed by len bytes of NUL-padded name. The offset
            // therefore advances by both, and an event with len 0 adds no name.
            for (ssize_t nAt = 0; nAt < nRead;) {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + nAt);
                if (pEvent->len > 0)
                    names.emplace_back(pEvent->name);
                nAt += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
            }
        }
        return names;
    }

private:
    int m_fd;
};

// Sets TMPDIR for a test and puts the old value back.
class CTmpDirGuard
{
public:
    // An unset TMPDIR is kept as nullopt, distinct from one set to the empty string, so the
    // destructor can restore either exactly.
    CTmpDirGuard()
    {
        if (const char* psz = std::getenv("TMPDIR"))
            m_strOld = psz;
    }
    ~CTmpDirGuard() { Set(m_strOld); }
    // nullopt removes the variable. Any string, empty included, sets it, overwriting the current
    // value.
    static void Set(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv("TMPDIR", value->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> m_strOld;
};

bool IsWorkbookTemporary(const std::string& strName)
{
    // Temporary files from the driver are recognised by this fragment of their names.
    return strName.find("vxm350-workbook-") != std::string::npos;
}

// The temporary files of a workbook (the driver's and the library's) go to the folder
// TMPDIR names, else beside the workbook; never to /tmp behind TMPDIR's back.
TEST(SpreadsheetDriver, TheTemporaryFilesGoToTmpdirOrBesideTheWorkbook)
{
    scratch::CFolder tmpdir;
    scratch::CFolder target;
    ASSERT_TRUE(tmpdir.IsValid() && target.IsValid());
    const std::string strFile = (target / "out.xlsx").string();
    // The guard is made before any case changes TMPDIR, so the old value returns even when an
    // ASSERT ends the test early.
    CTmpDirGuard guard;
    const struct
    {
        const char* pszName;
        std::optional<std::string> tmpDirValue;
        bool bInTmpDir;
    } cases[] = {
        {"TMPDIR names a folder", tmpdir.Path().string(), true},
        {"TMPDIR is not set", std::nullopt, false},
        {"TMPDIR is empty", std::string(), false},
        {"TMPDIR names nothing", (tmpdir / "missing").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTmpDirGuard::Set(c.tmpDirValue);
        // Only an existing folder named by TMPDIR is used. Unset, empty or missing all fall back
        // to the workbook's folder.
        EXPECT_EQ(CSpreadsheetDatabase::TempFolder(strFile),
                  c.bInTmpDir ? tmpdir.Path() : target.Path());
        // The watchers start after TMPDIR is set and before Open, so they see only this case's
        // creations. Dropping them at the end of each pass closes their queues.
        CCreatedNames inTmpDir(tmpdir.Path());
        CCreatedNames inTarget(target.Path());
        CCreatedNames inSystemTemp("/tmp");
        ASSERT_TRUE(inTmpDir.IsValid() && inTarget.IsValid() && inSystemTemp.IsValid());
        CSpreadsheetDatabase database;
        ASSERT_TRUE(database.Open(Connect(strFile)));
        ASSERT_TRUE(database.ExecuteSQL("CREATE TABLE ZT300 ( A TEXT )"));
        ASSERT_TRUE(database.Close()) << database.LastError();

        const std::vector<std::string> tmpNames = inTmpDir.Take();
        const std::vector<std::string> targetNames = inTarget.Take();
        // The list comes from whichever folder this case expects the temporaries in.
        const std::vector<std::string>& used = c.bInTmpDir ? tmpNames : targetNames;
        EXPECT_TRUE(std::any_of(used.begin(), used.end(), IsWorkbookTemporary));
        // The library's own temporary files come along: names beside the driver's one that
        // are neither the workbook nor its save's temporary.
        EXPECT_GT(std::count_if(used.begin(), used.end(),
                                [](const std::string& str) {
                                    // rfind(…, 0) != 0 means the name does not start with
                                    // "out.xlsx". This excludes the workbook and any name built
                                    // from it.
                                    return str.rfind("out.xlsx", 0) != 0 &&
                                           !IsWorkbookTemporary(str);
                                }),
                  0);
        if (c.bInTmpDir) {
            EXPECT_FALSE(std::any_of(targetNames.begin(), targetNames.end(), IsWorkbookTemporary));
        }
        const std::vector<std::string> systemNames = inSystemTemp.Take();
        EXPECT_FALSE(std::any_of(systemNames.begin(), systemNames.end(), IsWorkbookTemporary));
        // None is left behind.
        EXPECT_TRUE(scratch::Folder(tmpdir.Path()).empty());
        // Only out.xlsx remains in the target folder; every temporary was removed.
        EXPECT_EQ(scratch::Folder(target.Path()).size(), 1u);
    }
    CTmpDirGuard::Set(std::nullopt);
    // With TMPDIR unset, a bare file name has no folder part, so TempFolder falls back to ".".
    EXPECT_EQ(CSpreadsheetDatabase::TempFolder("out.xlsx"), std::filesystem::path("."));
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

    // A kind this user cannot make is skipped. Each kind that can be made gets its own entry,
    // named after its position in the list.
    for (const scratch::HostileKind& kind : scratch::HostileKinds()) {
        std::string strWhy;
        const std::string strName =
            std::string("hostile-") + std::to_string(&kind - &scratch::HostileKinds()[0]);
        if (!kind.make(folder.Path(), strName, &strWhy))
            continue; // cannot be made by this user
        const scratch::FolderState before = scratch::Folder(folder.Path());
        CSpreadsheetDatabase database;
        // Open and CREATE still succeed on the hostile entry; the refusal comes only at Close,
        // when writing.
        ASSERT_TRUE(database.Open(Connect((folder / strName).string())));
        ASSERT_TRUE(database.ExecuteSQL("CREATE TABLE ZT300 ( A TEXT )"));
        EXPECT_FALSE(database.Close()) << kind.pszName;
        // The whole folder state is compared, so a refused Close must neither replace the entry
        // nor leave temporaries.
        EXPECT_EQ(scratch::Folder(folder.Path()), before) << kind.pszName;
    }
}

} // namespace
