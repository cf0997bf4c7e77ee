// The name typed into a file dialog's name field, read as the one entry it names in the
// folder shown: quotes, semicolons and letters of any script are part of the name, blanks at
// the ends go unless the name is there with them, a folder's name or path shows that folder,
// and the suffix rules of open and save dialogs. A path (absolute, from the folder shown,
// or from home with "~/") names the entry in its folder by the same rules; a path into a
// folder that is not there, or that the user cannot read, is refused, naming that folder.
#include "FileModesBind.h"
#include "ScopedHome.h"
#include "res/CStringTable.h"
#include "res/CTypedFileName.h"
#include "res/ResourceIdsFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = CTypedFileName::Kind;
using Refusal = CTypedFileName::Refusal;

struct Row
{
    const char* pszTyped;
    Kind eKind;
    const char* pszName; // the name taken, also in a refusal
    bool bExists = false;
    Refusal eRefusal = Refusal::None;
    const char* pszFolder = ""; // the folder it is read in, from the test's folder
};

class TypedFileNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QDir dir(m_dir.path());
        for (const char* pszFolder : {"sub", "home", R"(q "x"; ü)"})
            ASSERT_TRUE(dir.mkdir(QString::fromUtf8(pszFolder)));
        for (const char* pszName : {"old.kzas", " blank.kzas", "plain", "fw.bin", "sub/in.kzas",
                                    "home/h.kzas", R"(q "x"; ü/in "1".kzas)"}) {
            QFile file(dir.filePath(QString::fromUtf8(pszName)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")),
                                dir.filePath(QStringLiteral("dangling.kzas"))));
    }

    QString Path(const QString& strName) const { return QDir(m_dir.path()).filePath(strName); }

    // "<dir>" in a typed text stands for the test's folder, "<name>" for its name.
    void Check(const Row& row, const CTypedFileName::Rules& rules) const
    {
        const QString strTyped =
            QString::fromUtf8(row.pszTyped)
                .replace(QStringLiteral("<dir>"), m_dir.path())
                .replace(QStringLiteral("<name>"), QDir(m_dir.path()).dirName());
        SCOPED_TRACE(strTyped.toStdString() + (rules.bOpen ? " (open)" : " (save)"));
        const CTypedFileName name = CTypedFileName::Read(m_dir.path(), strTyped, rules);
        const QString strFolder = QDir::cleanPath(Path(QString::fromUtf8(row.pszFolder)));
        EXPECT_EQ(name.eKind, row.eKind);
        EXPECT_EQ(name.strName, QString::fromUtf8(row.pszName));
        EXPECT_EQ(name.eRefusal, row.eRefusal);
        EXPECT_EQ(name.strFolder, strFolder);
        if (row.eKind == Kind::File) {
            EXPECT_EQ(name.strPath, QDir(strFolder).filePath(QString::fromUtf8(row.pszName)));
            EXPECT_EQ(name.bExists, row.bExists);
        } else {
            EXPECT_TRUE(name.strPath.isEmpty());
            EXPECT_FALSE(name.RefusalText().isEmpty());
        }
        if (row.eRefusal == Refusal::NoFolder) {
            EXPECT_EQ(name.RefusalText(), CStringTable::Text(IDS_FILE_NO_FOLDER).arg(strFolder));
        }
        if (row.eRefusal == Refusal::Unreadable) {
            EXPECT_EQ(name.RefusalText(),
                      CStringTable::Text(IDS_FILE_FOLDER_UNREADABLE).arg(strFolder));
        }
    }

    QTemporaryDir m_dir;
};

TEST_F(TypedFileNameTest, SaveTakesTheWholeNameInTheFolderShown)
{
    const CTypedFileName::Rules rules{false, QStringLiteral("kzas"), true};
    const Row rows[] = {
        {R"(all; "x" ü.kzas)", Kind::File, R"(all; "x" ü.kzas)"},
        {R"("a" "b")", Kind::File, R"("a" "b".kzas)"},
        {R"(a")", Kind::File, R"(a".kzas)"},
        {"x.txt", Kind::File, "x.txt.kzas"},
        {"x.KZAS", Kind::File, "x.KZAS.kzas"},
        {"  name \t", Kind::File, "name.kzas"},
        {" blank.kzas", Kind::File, " blank.kzas", true}, // there with its blank: picked
        {"old", Kind::File, "old.kzas", true},
        {"old.kzas", Kind::File, "old.kzas", true},
        {"dangling.kzas", Kind::File, "dangling.kzas", true}, // a link to nothing is there
        {"~x", Kind::File, "~x.kzas"},
        {R"(back\slash)", Kind::File, R"(back\slash.kzas)"},
        {" \t ", Kind::Refused, " \t ", false, Refusal::Blank},
    };
    for (const Row& row : rows)
        Check(row, rules);
}

// A path typed in a save or an open dialog: the name after the last slash is read in the
// folder the path leads to, by the rules of a name typed there.
TEST_F(TypedFileNameTest, APathNamesTheEntryInItsFolder)
{
    const CScopedHome home(Path(QStringLiteral("home")));
    const CTypedFileName::Rules save{false, QStringLiteral("kzas"), true};
    const Row saveRows[] = {
        {"<dir>/sub/x", Kind::File, "x.kzas", false, Refusal::None, "sub"},
        {"sub/x.kzas", Kind::File, "x.kzas", false, Refusal::None, "sub"},
        {"sub/in", Kind::File, "in.kzas", true, Refusal::None, "sub"},
        {"./sub/../x", Kind::File, "x.kzas", false, Refusal::None, ""},
        {"../<name>/sub/x", Kind::File, "x.kzas", false, Refusal::None, "sub"},
        {"~/car.kzas", Kind::File, "car.kzas", false, Refusal::None, "home"},
        {" ~/car ", Kind::File, "car.kzas", false, Refusal::None, "home"},
        {"  sub/ y.txt ", Kind::File, "y.txt.kzas", false, Refusal::None, "sub"},
        {R"(q "x"; ü/all; "x" ü)", Kind::File, R"(all; "x" ü.kzas)", false, Refusal::None,
         R"(q "x"; ü)"},
        {R"(<dir>/q "x"; ü/"a" "b")", Kind::File, R"("a" "b".kzas)", false, Refusal::None,
         R"(q "x"; ü)"},
        {"nosuch/x", Kind::Refused, "x", false, Refusal::NoFolder, "nosuch"},
        {"<dir>/nosuch/deeper/x.kzas", Kind::Refused, "x.kzas", false, Refusal::NoFolder,
         "nosuch/deeper"},
        {"~/presets/car.kzas", Kind::Refused, "car.kzas", false, Refusal::NoFolder, "home/presets"},
        {"old.kzas/x", Kind::Refused, "x", false, Refusal::NoFolder, "old.kzas"}, // a file
        {R"(q "y"; ü/x)", Kind::Refused, "x", false, Refusal::NoFolder, R"(q "y"; ü)"},
        {"sub/~x", Kind::File, "~x.kzas", false, Refusal::None, "sub"},
    };
    for (const Row& row : saveRows)
        Check(row, save);
    // The name's own limit holds in the folder of the path.
    const CTypedFileName tooLong =
        CTypedFileName::Read(m_dir.path(), "sub/" + QString(300, QLatin1Char('n')), save);
    EXPECT_EQ(tooLong.eRefusal, Refusal::TooLong);
    EXPECT_EQ(tooLong.strFolder, Path(QStringLiteral("sub")));

    const CTypedFileName::Rules open{true, QStringLiteral("kzas"), false};
    const Row openRows[] = {
        {"sub/in", Kind::File, "in.kzas", true, Refusal::None, "sub"},
        {"<dir>/sub/in.kzas", Kind::File, "in.kzas", true, Refusal::None, "sub"},
        {"~/h", Kind::File, "h.kzas", true, Refusal::None, "home"},
        {R"(<dir>/q "x"; ü/in "1".kzas)", Kind::File, R"(in "1".kzas)", true, Refusal::None,
         R"(q "x"; ü)"},
        {"../<name>/old", Kind::File, "old.kzas", true, Refusal::None, ""},
        {"sub/none", Kind::Refused, "none", false, Refusal::NotFound, "sub"},
        {"sub/old.kzas", Kind::Refused, "old.kzas", false, Refusal::NotFound, "sub"},
        {"nosuch/in.kzas", Kind::Refused, "in.kzas", false, Refusal::NoFolder, "nosuch"},
    };
    for (const Row& row : openRows)
        Check(row, open);
    // A file not found in the folder of the path names the file, as in the folder shown.
    EXPECT_TRUE(CTypedFileName::Read(m_dir.path(), QStringLiteral("sub/none"), open)
                    .RefusalText()
                    .startsWith(QStringLiteral("none\n")));
}

// A folder the user cannot read (without read or without search permission, or behind one
// that may not be searched) is refused, named, wherever a name would be read in it or shown:
// a file there is not "not found", a file to save there is not taken, and the folder's name
// or path does not show it. A folder that is not there stays "no such folder". A folder the
// user may enter but not list is refused only where it would be shown.
TEST_F(TypedFileNameTest, AFolderTheUserCannotReadIsRefusedNamed)
{
    const QDir dir(m_dir.path());
    for (const char* pszFolder : {"shut", "unlisted", "unsearchable", "unsearchable/deeper"})
        ASSERT_TRUE(dir.mkpath(QString::fromLatin1(pszFolder)));
    for (const char* pszName : {"shut/in.kzas", "unlisted/in.kzas", "unsearchable/in.kzas"}) {
        QFile file(dir.filePath(QString::fromLatin1(pszName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const CScopedMode shut(Path(QStringLiteral("shut")).toStdString(), 0);
    const CScopedMode unlisted(Path(QStringLiteral("unlisted")).toStdString(), 0311);
    const CScopedMode unsearchable(Path(QStringLiteral("unsearchable")).toStdString(), 0644);
    const CScopedHome home(Path(QStringLiteral("shut")));
    const CFileModesBind bind;
    if (!bind.Bound())
        GTEST_SKIP() << "file modes cannot bind this thread: " << bind.Why();

    const CTypedFileName::Rules save{false, QStringLiteral("kzas"), true};
    const Row saveRows[] = {
        {"shut/car", Kind::Refused, "car", false, Refusal::Unreadable, "shut"},
        {"unsearchable/in", Kind::Refused, "in", false, Refusal::Unreadable, "unsearchable"},
        {"unsearchable/deeper/car", Kind::Refused, "car", false, Refusal::Unreadable,
         "unsearchable/deeper"},
        {"~/car", Kind::Refused, "car", false, Refusal::Unreadable, "shut"},
        {"shut", Kind::Refused, "shut", false, Refusal::Unreadable, "shut"},
        {"unlisted/", Kind::Refused, "", false, Refusal::Unreadable, "unlisted"},
        {"nosuch/car", Kind::Refused, "car", false, Refusal::NoFolder, "nosuch"},
    };
    for (const Row& row : saveRows)
        Check(row, save);
    const CTypedFileName::Rules open{true, QStringLiteral("kzas"), false};
    const Row openRows[] = {
        {"shut/in.kzas", Kind::Refused, "in.kzas", false, Refusal::Unreadable, "shut"},
        {"~/in.kzas", Kind::Refused, "in.kzas", false, Refusal::Unreadable, "shut"},
        {"unsearchable", Kind::Refused, "unsearchable", false, Refusal::Unreadable, "unsearchable"},
        {"unlisted", Kind::Refused, "unlisted", false, Refusal::Unreadable, "unlisted"},
    };
    for (const Row& row : openRows)
        Check(row, open);
    // A name read in a folder shown that cannot be passed through names that folder.
    const CTypedFileName inShown =
        CTypedFileName::Read(Path(QStringLiteral("shut")), QStringLiteral("in.kzas"), open);
    EXPECT_EQ(inShown.eRefusal, Refusal::Unreadable);
    EXPECT_EQ(inShown.strFolder, Path(QStringLiteral("shut")));
}

// A folder the user may enter but not list (mode 311): a path to a file in it names that
// file, to open when it is there and to save whether it is there or not, as in any folder;
// what the user may not have is the folder shown, by its name or a path ending in it. A
// readable folder inside it is shown.
TEST_F(TypedFileNameTest, AFolderTheUserMayEnterButNotListTakesAPathToAFileInIt)
{
    const QDir dir(m_dir.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("unlisted/open")));
    for (const char* pszName : {"unlisted/in.kzas", "unlisted/locked.kzas"}) {
        QFile file(dir.filePath(QString::fromLatin1(pszName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const CScopedMode locked(Path(QStringLiteral("unlisted/locked.kzas")).toStdString(), 0);
    const CScopedMode unlisted(Path(QStringLiteral("unlisted")).toStdString(), 0311);
    const CScopedHome home(Path(QStringLiteral("unlisted")));
    const CFileModesBind bind;
    if (!bind.Bound())
        GTEST_SKIP() << "file modes cannot bind this thread: " << bind.Why();

    const CTypedFileName::Rules open{true, QStringLiteral("kzas"), false};
    const Row openRows[] = {
        {"<dir>/unlisted/in.kzas", Kind::File, "in.kzas", true, Refusal::None, "unlisted"},
        {"unlisted/in", Kind::File, "in.kzas", true, Refusal::None, "unlisted"},
        {"~/in.kzas", Kind::File, "in.kzas", true, Refusal::None, "unlisted"},
        // Taken here; the open itself refuses a file the user may not read.
        {"unlisted/locked.kzas", Kind::File, "locked.kzas", true, Refusal::None, "unlisted"},
        {"unlisted/none", Kind::Refused, "none", false, Refusal::NotFound, "unlisted"},
        {"unlisted/", Kind::Refused, "", false, Refusal::Unreadable, "unlisted"},
        {"~/", Kind::Refused, "", false, Refusal::Unreadable, "unlisted"},
        {"unlisted/open/..", Kind::Refused, "..", false, Refusal::Unreadable, "unlisted"},
    };
    for (const Row& row : openRows)
        Check(row, open);
    const CTypedFileName::Rules save{false, QStringLiteral("kzas"), true};
    const Row saveRows[] = {
        {"<dir>/unlisted/car", Kind::File, "car.kzas", false, Refusal::None, "unlisted"},
        {"unlisted/in.kzas", Kind::File, "in.kzas", true, Refusal::None, "unlisted"},
        {"unlisted", Kind::Refused, "unlisted", false, Refusal::Unreadable, "unlisted"},
    };
    for (const Row& row : saveRows)
        Check(row, save);
    // A name read in it, as the firmware field reads one in its folder, names the file too.
    const CTypedFileName inFolder =
        CTypedFileName::Read(Path(QStringLiteral("unlisted")), QStringLiteral("in"), open);
    EXPECT_EQ(inFolder.eKind, Kind::File);
    EXPECT_EQ(inFolder.strPath, Path(QStringLiteral("unlisted/in.kzas")));
    const CTypedFileName inside =
        CTypedFileName::Read(m_dir.path(), QStringLiteral("unlisted/open"), open);
    EXPECT_EQ(inside.eKind, Kind::Folder);
    EXPECT_EQ(inside.strPath, Path(QStringLiteral("unlisted/open")));
}

TEST_F(TypedFileNameTest, FolderNamesShowTheFolder)
{
    const CScopedHome home(Path(QStringLiteral("home")));
    const QString strParent = QDir::cleanPath(m_dir.path() + QStringLiteral("/.."));
    const QString strQuoted = Path(QString::fromUtf8(R"(q "x"; ü)"));
    const std::pair<QString, QString> cases[] = {
        {"sub", Path("sub")},
        {" sub ", Path("sub")},
        {"..", strParent},
        {".", QDir::cleanPath(m_dir.path())},
        {"sub/", Path("sub")},
        {"sub/  ", Path("sub")},
        {"sub/../sub", Path("sub")},
        {"/", "/"},
        {"~/", Path("home")},
        {"~/..", QDir::cleanPath(m_dir.path())},
        {strQuoted + "/", strQuoted},
        {Path("sub"), Path("sub")},
    };
    for (const bool bOpen : {true, false}) {
        const CTypedFileName::Rules rules{bOpen, QStringLiteral("kzas"), !bOpen};
        for (const auto& [strTyped, strFolder] : cases) {
            SCOPED_TRACE(strTyped.toStdString() + (bOpen ? " open" : " save"));
            const CTypedFileName name = CTypedFileName::Read(m_dir.path(), strTyped, rules);
            EXPECT_EQ(name.eKind, Kind::Folder);
            EXPECT_EQ(name.strPath, strFolder);
        }
    }
}

TEST_F(TypedFileNameTest, SuffixOnlyWithoutADotUnlessAlwaysAsked)
{
    const CTypedFileName::Rules rules{false, QStringLiteral("xlsx"), false};
    for (const auto& [pszTyped, pszName] :
         {std::pair{"report", "report.xlsx"}, std::pair{"my.report", "my.report"},
          std::pair{R"("r" s)", R"("r" s.xlsx)"}}) {
        const CTypedFileName name = CTypedFileName::Read(m_dir.path(), pszTyped, rules);
        EXPECT_EQ(name.eKind, Kind::File) << pszTyped;
        EXPECT_EQ(name.strName, QString::fromUtf8(pszName)) << pszTyped;
    }
}

TEST_F(TypedFileNameTest, ANameOverTheFileSystemsLimitIsRefused)
{
    const CTypedFileName::Rules rules{false, QStringLiteral("kzas"), true};
    // 250 bytes and the suffix fit; 126 two-byte letters and the suffix are 257 bytes.
    const QString strFits(250, QLatin1Char('a'));
    EXPECT_EQ(CTypedFileName::Read(m_dir.path(), strFits, rules).eKind, Kind::File);
    const CTypedFileName tooLong =
        CTypedFileName::Read(m_dir.path(), QString(126, QChar(0x00FC)), rules);
    EXPECT_EQ(tooLong.eKind, Kind::Refused);
    EXPECT_EQ(tooLong.eRefusal, Refusal::TooLong);
}

TEST_F(TypedFileNameTest, OpenFindsTheNameAsItStandsOrWithTheSuffix)
{
    const CTypedFileName::Rules rules{true, QStringLiteral("bin"), false};
    const Row rows[] = {
        {"fw.bin", Kind::File, "fw.bin", true},
        {"fw", Kind::File, "fw.bin", true},
        {" fw.bin ", Kind::File, "fw.bin", true},
        {"plain", Kind::File, "plain", true}, // there without a suffix: as it stands
        {R"("fw.bin")", Kind::Refused, R"("fw.bin")", false, Refusal::NotFound},
        {"none", Kind::Refused, "none", false, Refusal::NotFound},
        {"fw.BIN", Kind::Refused, "fw.BIN", false, Refusal::NotFound},
    };
    for (const Row& row : rows)
        Check(row, rules);
    // The refusal names what was looked for.
    EXPECT_TRUE(CTypedFileName::Read(m_dir.path(), QStringLiteral("none"), rules)
                    .RefusalText()
                    .startsWith(QStringLiteral("none\n")));
}

} // namespace
