// The file dialog as the runner shows it, offscreen, with a name typed into its name field
// and Enter pressed: the runner gives the one file the name stands for in the folder shown,
// or the dialog stays open (a refusal with its message, another folder shown, a replace
// answered NO).
#include "FileDialogTyping.h"
#include "res/AfxMessageBox.h"
#include "res/CFileDialogRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome
{
    QStringList chosen; // what the runner returned
    bool bStayedOpen = false;
    QString strShownFolder; // the folder the dialog showed after the Enter
    QStringList messages;   // the boxes raised meanwhile
};

class FileDialogTypingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
        QFile old(Path(QStringLiteral("old.kzas")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        m_previousBox = SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_messages << strText;
            return m_nAnswer;
        });
    }
    void TearDown() override { SetMessageBoxHandler(std::move(m_previousBox)); }

    QString Path(const QString& strName) const { return QDir(m_dir.path()).filePath(strName); }

    FileDialogRequest Request(bool bOpen, const char* pszSuffix, bool bAlways = false) const
    {
        FileDialogRequest request;
        request.bOpen = bOpen;
        request.strFolder = m_dir.path();
        request.strFilter = QStringLiteral("Files (*)");
        request.strDefaultSuffix = QString::fromLatin1(pszSuffix);
        request.bAlwaysSuffix = bAlways;
        return request;
    }

    // Runs the runner's own dialog for the request and types the name into it.
    Outcome Type(const FileDialogRequest& request, const QString& strTyped)
    {
        m_messages.clear();
        Outcome outcome;
        const TypedNameOutcome typed = TypeName(
            strTyped, [&] { outcome.chosen = CFileDialogRunner::RunMany(request, nullptr); });
        EXPECT_TRUE(typed.bTyped);
        EXPECT_TRUE(typed.bButtonUsable) << strTyped.toStdString();
        outcome.bStayedOpen = typed.bStayedOpen;
        outcome.strShownFolder = typed.strShownFolder;
        outcome.messages = m_messages;
        return outcome;
    }

    QTemporaryDir m_dir;
    MessageBoxHandler m_previousBox;
    QStringList m_messages;
    int m_nAnswer = IDOK;
};

TEST_F(FileDialogTypingTest, ASaveDialogTakesTheTypedNameAsOneFileInTheFolderShown)
{
    static const std::string strLong(300, 'n'); // Qt's dialog greys its button for it
    const char* const kLongName = strLong.c_str();
    struct Row
    {
        const char* pszTyped;
        const char* pszSuffix;
        const char* pszChosen; // nullptr: the dialog stays open
        UINT nMessage;         // 0: none
    };
    const Row rows[] = {
        {R"(all; "x" ü.kzaa)", "kzaa", R"(all; "x" ü.kzaa)", 0},
        {R"("a" "b")", "kzas", R"("a" "b".kzas)", 0},
        {R"(a")", "kzas", R"(a".kzas)", 0},
        {"  spaced.kzas ", "kzas", "spaced.kzas", 0},
        {"c.txt", "kzas", "c.txt.kzas", 0},
        {"~x", "kzas", "~x.kzas", 0},
        {"sub/x", "kzas", nullptr, IDS_FILE_NAME_SLASH},
        {"~/x", "kzas", nullptr, IDS_FILE_NAME_SLASH},
        {"../x", "kzas", nullptr, IDS_FILE_NAME_SLASH},
        {"   ", "kzas", nullptr, IDS_FILE_NAME_BLANK},
        {kLongName, "kzas", nullptr, IDS_FILE_NAME_TOO_LONG},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszTyped);
        const Outcome outcome =
            Type(Request(false, row.pszSuffix, true), QString::fromUtf8(row.pszTyped));
        if (row.pszChosen != nullptr) {
            EXPECT_EQ(outcome.chosen, QStringList{Path(QString::fromUtf8(row.pszChosen))});
            EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join(u'|').toStdString();
        } else {
            EXPECT_TRUE(outcome.chosen.isEmpty());
            EXPECT_TRUE(outcome.bStayedOpen);
            EXPECT_EQ(outcome.strShownFolder, m_dir.path());
            EXPECT_EQ(outcome.messages, QStringList{CStringTable::Text(row.nMessage)});
        }
    }
    // Nothing was made anywhere by choosing.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("old.kzas"), QStringLiteral("sub")}));
}

TEST_F(FileDialogTypingTest, ReplacingAFileIsAskedAboutTheFileThatWouldBeWritten)
{
    for (const int nAnswer : {IDNO, IDYES}) {
        m_nAnswer = nAnswer;
        const Outcome outcome = Type(Request(false, "kzas", true), QStringLiteral("old"));
        EXPECT_EQ(
            outcome.messages,
            QStringList{CStringTable::Text(IDS_FILE_REPLACE).arg(QStringLiteral("old.kzas"))});
        if (nAnswer == IDYES) {
            EXPECT_EQ(outcome.chosen, QStringList{Path(QStringLiteral("old.kzas"))});
        } else {
            EXPECT_TRUE(outcome.bStayedOpen && outcome.chosen.isEmpty());
        }
    }
    // A new name asks nothing.
    EXPECT_TRUE(Type(Request(false, "kzas", true), QStringLiteral("new")).messages.isEmpty());
}

TEST_F(FileDialogTypingTest, AFolderNameShowsThatFolder)
{
    const Outcome outcome = Type(Request(false, "kzas", true), QStringLiteral("sub"));
    EXPECT_TRUE(outcome.bStayedOpen);
    EXPECT_TRUE(outcome.chosen.isEmpty());
    EXPECT_EQ(outcome.strShownFolder, Path(QStringLiteral("sub")));
    EXPECT_TRUE(outcome.messages.isEmpty());
}

// Qt's dialog greys its Open button for a name it does not find its own way; the name is
// read as it stands all the same, and one that is not there is told.
TEST_F(FileDialogTypingTest, AnOpenDialogFindsTheFileOrSaysItIsNotThere)
{
    for (const char* pszTyped : {"old", " old.kzas "}) {
        const Outcome outcome = Type(Request(true, "kzas"), QString::fromUtf8(pszTyped));
        EXPECT_EQ(outcome.chosen, QStringList{Path(QStringLiteral("old.kzas"))}) << pszTyped;
        EXPECT_TRUE(outcome.messages.isEmpty()) << pszTyped;
    }
    for (const char* pszTyped : {R"("old.kzas")", "none"}) {
        const Outcome outcome = Type(Request(true, "kzas"), QString::fromUtf8(pszTyped));
        EXPECT_TRUE(outcome.bStayedOpen && outcome.chosen.isEmpty()) << pszTyped;
        EXPECT_EQ(
            outcome.messages,
            QStringList{CStringTable::Text(IDS_FILE_NOT_FOUND).arg(QString::fromUtf8(pszTyped))});
    }
}

} // namespace
