// The name typed into a file dialog's name field, read as the one entry it names in the
// folder shown: quotes, semicolons and letters of any script are part of the name, a slash
// is refused, blanks at the ends go unless the name is there with them, a folder's name or
// path shows that folder, and the suffix rules of open and save dialogs.
#include "res/CTypedFileName.h"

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
};

class TypedFileNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QDir dir(m_dir.path());
        ASSERT_TRUE(dir.mkdir(QStringLiteral("sub")));
        for (const char* pszName : {"old.kzas", " blank.kzas", "plain", "fw.bin"}) {
            QFile file(dir.filePath(QString::fromUtf8(pszName)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")),
                                dir.filePath(QStringLiteral("dangling.kzas"))));
    }

    QString Path(const QString& strName) const { return QDir(m_dir.path()).filePath(strName); }

    void Check(const Row& row, const CTypedFileName::Rules& rules) const
    {
        SCOPED_TRACE(row.pszTyped);
        const CTypedFileName name =
            CTypedFileName::Read(m_dir.path(), QString::fromUtf8(row.pszTyped), rules);
        EXPECT_EQ(name.eKind, row.eKind);
        EXPECT_EQ(name.strName, QString::fromUtf8(row.pszName));
        EXPECT_EQ(name.eRefusal, row.eRefusal);
        if (row.eKind == Kind::File) {
            EXPECT_EQ(name.strPath, Path(QString::fromUtf8(row.pszName)));
            EXPECT_EQ(name.bExists, row.bExists);
        } else {
            EXPECT_TRUE(name.strPath.isEmpty());
            EXPECT_FALSE(name.RefusalText().isEmpty());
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
        {"sub/x", Kind::Refused, "sub/x", false, Refusal::Slash},
        {"~/x", Kind::Refused, "~/x", false, Refusal::Slash},
        {"/tmp/x", Kind::Refused, "/tmp/x", false, Refusal::Slash},
        {"sub/x.kzas", Kind::Refused, "sub/x.kzas", false, Refusal::Slash},
        {" \t ", Kind::Refused, " \t ", false, Refusal::Blank},
    };
    for (const Row& row : rows)
        Check(row, rules);
}

TEST_F(TypedFileNameTest, FolderNamesShowTheFolder)
{
    const QString strParent = QDir::cleanPath(m_dir.path() + QStringLiteral("/.."));
    for (const bool bOpen : {true, false}) {
        const CTypedFileName::Rules rules{bOpen, QStringLiteral("kzas"), !bOpen};
        for (const auto& [pszTyped, strFolder] :
             {std::pair{"sub", Path(QStringLiteral("sub"))}, std::pair{" sub ", Path("sub")},
              std::pair{"..", strParent}, std::pair{".", QDir::cleanPath(m_dir.path())},
              std::pair{"sub/", Path("sub")}, std::pair{"sub/../sub", Path("sub")},
              std::pair{"/", QStringLiteral("/")}}) {
            SCOPED_TRACE(std::string(pszTyped) + (bOpen ? " open" : " save"));
            const CTypedFileName name =
                CTypedFileName::Read(m_dir.path(), QString::fromUtf8(pszTyped), rules);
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
        {"sub/fw.bin", Kind::Refused, "sub/fw.bin", false, Refusal::Slash},
    };
    for (const Row& row : rows)
        Check(row, rules);
    // The refusal names what was looked for.
    EXPECT_TRUE(CTypedFileName::Read(m_dir.path(), QStringLiteral("none"), rules)
                    .RefusalText()
                    .startsWith(QStringLiteral("none\n")));
}

} // namespace
