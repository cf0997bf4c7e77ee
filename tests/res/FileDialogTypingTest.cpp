// The file dialog as the runner shows it, offscreen, with a name typed into its name field
// and Enter pressed: the runner gives the one file the name stands for in the folder shown,
// or the dialog stays open (a refusal with its message, another folder shown, a replace
// answered NO).
#include "FileDialogTyping.h"
#include "FileModesBind.h"
#include "ScopedHome.h"
#include "WaitFor.h"
#include "res/AfxMessageBox.h"
#include "res/CFileDialogRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsFiles.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Outcome
{
    QStringList chosen; // what the runner returned
    bool bStayedOpen = false;
    QString strShownFolder; // the folder the dialog showed after the Enter
    QString strField;       // what its name field held then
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
        outcome.strField = typed.strField;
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

// A path typed for one file, as the desktop's dialogs take it: absolute, from the folder
// shown, or from home. The file is the name in the folder the path leads to; a dialog that
// stays open (a refusal, a replace answered NO) shows that folder with the name in its field.
// A path into a folder that is not there is refused, naming the folder.
TEST_F(FileDialogTypingTest, APathNamesTheFileInTheFolderItLeadsTo)
{
    const QString strQuoted = QString::fromUtf8(R"(q "x"; ü)");
    for (const QString& strFolder : {QStringLiteral("home"), strQuoted})
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(strFolder));
    for (const QString& strFile : {QStringLiteral("sub/in.kzas"), QStringLiteral("home/h.kzas"),
                                   strQuoted + QStringLiteral("/in \"1\".kzas")}) {
        QFile file(Path(strFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const CScopedHome home(Path(QStringLiteral("home")));
    static const std::string strLong = "sub/" + std::string(300, 'n');
    static const std::string strLongTaken = std::string(300, 'n') + ".kzas";
    struct Row
    {
        bool bOpen;
        const char* pszTyped;  // "<dir>": the folder shown, "<name>": its name
        const char* pszChosen; // from the folder shown; nullptr: the dialog stays open
        UINT nMessage;         // 0: none
        const char* pszArg;    // the message's name or folder, from the folder shown
        const char* pszShown;  // the folder shown when it stays open
        const char* pszField;  // its name field then
    };
    const Row rows[] = {
        {false, "sub/x", "sub/x.kzas", 0, "", "", ""},
        {false, "<dir>/sub/x.kzas", "sub/x.kzas", 0, "", "", ""},
        {false, "../<name>/sub/x", "sub/x.kzas", 0, "", "", ""},
        {false, "~/car", "home/car.kzas", 0, "", "", ""},
        {false, R"( q "x"; ü/all; "x" ü)", R"(q "x"; ü/all; "x" ü.kzas)", 0, "", "", ""},
        {false, "sub/", nullptr, 0, "", "sub", ""},
        {false, "nosuch/x", nullptr, IDS_FILE_NO_FOLDER, "nosuch", "", "nosuch/x"},
        {false, "~/presets/car.kzas", nullptr, IDS_FILE_NO_FOLDER, "home/presets", "",
         "~/presets/car.kzas"},
        {false, R"(<dir>/q "y"; ü/x)", nullptr, IDS_FILE_NO_FOLDER, R"(q "y"; ü)", "",
         R"(<dir>/q "y"; ü/x)"},
        {false, strLong.c_str(), nullptr, IDS_FILE_NAME_TOO_LONG, "", "sub", strLongTaken.c_str()},
        {true, "sub/in", "sub/in.kzas", 0, "", "", ""},
        {true, "~/h.kzas", "home/h.kzas", 0, "", "", ""},
        {true, R"(<dir>/q "x"; ü/in "1")", R"(q "x"; ü/in "1".kzas)", 0, "", "", ""},
        {true, "sub/none", nullptr, IDS_FILE_NOT_FOUND, "none", "sub", "none"},
        {true, "nosuch/in.kzas", nullptr, IDS_FILE_NO_FOLDER, "nosuch", "", "nosuch/in.kzas"},
    };
    const auto text = [&](const char* psz) {
        return QString::fromUtf8(psz)
            .replace(QStringLiteral("<dir>"), m_dir.path())
            .replace(QStringLiteral("<name>"), QDir(m_dir.path()).dirName());
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pszTyped) + (row.bOpen ? " (open)" : " (save)"));
        const Outcome outcome = Type(Request(row.bOpen, "kzas", !row.bOpen), text(row.pszTyped));
        if (row.pszChosen != nullptr) {
            EXPECT_EQ(outcome.chosen, QStringList{Path(QString::fromUtf8(row.pszChosen))});
            EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join(u'|').toStdString();
            continue;
        }
        EXPECT_TRUE(outcome.chosen.isEmpty());
        EXPECT_TRUE(outcome.bStayedOpen);
        EXPECT_EQ(outcome.strShownFolder, QDir::cleanPath(Path(QString::fromUtf8(row.pszShown))));
        EXPECT_EQ(outcome.strField, text(row.pszField));
        QStringList expected;
        if (row.nMessage == IDS_FILE_NO_FOLDER)
            expected << CStringTable::Text(row.nMessage).arg(Path(QString::fromUtf8(row.pszArg)));
        else if (row.nMessage == IDS_FILE_NOT_FOUND)
            expected << CStringTable::Text(row.nMessage).arg(QString::fromUtf8(row.pszArg));
        else if (row.nMessage != 0)
            expected << CStringTable::Text(row.nMessage);
        EXPECT_EQ(outcome.messages, expected);
    }
    // Only the files made above are there: choosing makes nothing.
    EXPECT_EQ(QDir(Path(QStringLiteral("sub"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("in.kzas")});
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
    // Typed as a path from another folder, the question names the file, and a NO leaves
    // the dialog in the file's folder with its name.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("other")));
    m_nAnswer = IDNO;
    FileDialogRequest fromOther = Request(false, "kzas", true);
    fromOther.strFolder = Path(QStringLiteral("other"));
    const Outcome outcome = Type(fromOther, QStringLiteral("../old"));
    EXPECT_EQ(outcome.messages,
              QStringList{CStringTable::Text(IDS_FILE_REPLACE).arg(QStringLiteral("old.kzas"))});
    EXPECT_TRUE(outcome.bStayedOpen && outcome.chosen.isEmpty());
    EXPECT_EQ(outcome.strShownFolder, m_dir.path());
    EXPECT_EQ(outcome.strField, QStringLiteral("old.kzas"));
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

// A folder the user cannot read is never shown. A name or path typed into it is refused,
// naming it, and the dialog stays where it is (a file there is not "not found"); a dialog
// asked to start in one starts in the nearest readable folder above it; a move into one,
// through the list or the up button, is undone with the message. A readable folder inside
// one that cannot be listed is shown.
TEST_F(FileDialogTypingTest, AFolderTheUserCannotReadIsNeverShown)
{
    const QDir dir(m_dir.path());
    for (const char* pszFolder : {"shut", "unlisted/open", "unsearchable/deeper"})
        ASSERT_TRUE(dir.mkpath(QString::fromLatin1(pszFolder)));
    QFile inShut(Path(QStringLiteral("shut/in.kzas")));
    ASSERT_TRUE(inShut.open(QIODevice::WriteOnly));
    const CScopedMode shut(Path(QStringLiteral("shut")).toStdString(), 0);
    const CScopedMode unlisted(Path(QStringLiteral("unlisted")).toStdString(), 0311);
    const CScopedMode unsearchable(Path(QStringLiteral("unsearchable")).toStdString(), 0644);
    const CFileModesBind bind;
    if (!bind.Bound())
        GTEST_SKIP() << "file modes cannot bind this thread: " << bind.Why();
    const auto unreadable = [&](const char* pszFolder) {
        return QStringList{CStringTable::Text(IDS_FILE_FOLDER_UNREADABLE)
                               .arg(Path(QString::fromLatin1(pszFolder)))};
    };

    // Typed: refused, the dialog staying in its folder with the text as typed.
    struct Typed
    {
        bool bOpen;
        const char* pszTyped;
        const char* pszFolder; // the folder named
    };
    for (const Typed& row : {Typed{true, "shut/in.kzas", "shut"}, Typed{false, "shut/car", "shut"},
                             Typed{false, "unlisted", "unlisted"},
                             Typed{true, "unsearchable/deeper/in", "unsearchable/deeper"}}) {
        SCOPED_TRACE(std::string(row.pszTyped) + (row.bOpen ? " (open)" : " (save)"));
        const Outcome outcome =
            Type(Request(row.bOpen, "kzas", !row.bOpen), QString::fromLatin1(row.pszTyped));
        EXPECT_TRUE(outcome.bStayedOpen && outcome.chosen.isEmpty());
        EXPECT_EQ(outcome.strShownFolder, m_dir.path());
        EXPECT_EQ(outcome.strField, QString::fromLatin1(row.pszTyped));
        EXPECT_EQ(outcome.messages, unreadable(row.pszFolder));
    }

    // Asked to start in a folder: where it starts, and a name typed there is saved there.
    for (const auto& [pszAsked, pszStarts] :
         {std::pair{"shut", ""}, std::pair{"unsearchable/deeper", ""},
          std::pair{"unlisted/open", "unlisted/open"}}) {
        SCOPED_TRACE(pszAsked);
        FileDialogRequest request = Request(false, "kzas", true);
        request.strFolder = Path(QString::fromLatin1(pszAsked));
        request.strFileName = QStringLiteral("proposed.kzas");
        m_messages.clear();
        QStringList chosen;
        const TypedNameOutcome typed = TypeName(
            QStringLiteral("car"), [&] { chosen = CFileDialogRunner::RunMany(request, nullptr); });
        const QString strStarts = QDir::cleanPath(Path(QString::fromLatin1(pszStarts)));
        EXPECT_EQ(typed.strOpenedIn, strStarts);
        EXPECT_EQ(chosen, QStringList{QDir(strStarts).filePath(QStringLiteral("car.kzas"))});
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    }

    // Moved into: the dialog goes back, and says why.
    struct Move
    {
        const char* pszName;
        const char* pszStart;
        std::function<void(CFileNameDialog&)> move;
        const char* pszFolder; // the folder named
    };
    const Move moves[] = {
        {"a double click in the list", "",
         [&](CFileNameDialog& dialog) {
             const auto* pModel = dialog.findChild<QFileSystemModel*>();
             ASSERT_NE(pModel, nullptr);
             // The list of the folder's entries, in whichever of its two views shows.
             QAbstractItemView* pView = nullptr;
             for (const char* pszView : {"listView", "treeView"}) {
                 auto* pCandidate = dialog.findChild<QAbstractItemView*>(pszView);
                 if (pCandidate != nullptr && pCandidate->isVisible())
                     pView = pCandidate;
             }
             ASSERT_NE(pView, nullptr);
             const QString strShut = Path(QStringLiteral("shut"));
             ASSERT_TRUE(WaitFor(
                 [&] { return !pView->visualRect(pModel->index(strShut)).isEmpty(); }, 5000));
             // As a mouse does it: the first click of the two selects the entry.
             const QPoint ptShut = pView->visualRect(pModel->index(strShut)).center();
             QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, ptShut);
             QTest::mouseDClick(pView->viewport(), Qt::LeftButton, {}, ptShut);
         },
         "shut"},
        {"the up button", "unlisted/open",
         [](CFileNameDialog& dialog) {
             auto* pUp = dialog.findChild<QToolButton*>(QStringLiteral("toParentButton"));
             ASSERT_NE(pUp, nullptr);
             QTest::mouseClick(pUp, Qt::LeftButton);
         },
         "unlisted"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.pszName);
        FileDialogRequest request = Request(true, "kzas");
        request.strFolder = QDir::cleanPath(Path(QString::fromLatin1(move.pszStart)));
        m_messages.clear();
        QString strShown;
        ActInFileDialog(
            [&](CFileNameDialog& dialog) {
                move.move(dialog);
                ASSERT_TRUE(WaitFor([&] { return !m_messages.isEmpty(); }, 2000));
                strShown = dialog.directory().absolutePath();
            },
            [&] { EXPECT_TRUE(CFileDialogRunner::RunMany(request, nullptr).isEmpty()); });
        EXPECT_EQ(strShown, request.strFolder);
        EXPECT_EQ(m_messages, unreadable(move.pszFolder));
    }
}

// A folder the user may enter but not list (mode 311): a path typed to a file in it opens or
// saves that file (a replace asked first), the dialog never going there, so nothing says the
// folder cannot be read; a name that is not there is "not found" with the dialog where it
// was and the path in its field. Shown, the folder is refused as any unreadable one.
TEST_F(FileDialogTypingTest, APathToAFileInAFolderTheUserMayEnterButNotListIsTaken)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("unlisted")));
    QFile in(Path(QStringLiteral("unlisted/in.kzas")));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    const CScopedMode unlisted(Path(QStringLiteral("unlisted")).toStdString(), 0311);
    const CScopedHome home(Path(QStringLiteral("unlisted")));
    const CFileModesBind bind;
    if (!bind.Bound())
        GTEST_SKIP() << "file modes cannot bind this thread: " << bind.Why();
    m_nAnswer = IDYES;
    const QString strIn = Path(QStringLiteral("unlisted/in.kzas"));
    struct Row
    {
        bool bOpen;
        const char* pszTyped;  // "<dir>": the folder shown
        const char* pszChosen; // from the folder shown; nullptr: the dialog stays open
        QString strMessage;    // the one box raised, empty for none
    };
    const Row rows[] = {
        {true, "<dir>/unlisted/in.kzas", "unlisted/in.kzas", {}},
        {true, "unlisted/in", "unlisted/in.kzas", {}},
        {true, "~/in.kzas", "unlisted/in.kzas", {}},
        {false, "unlisted/car", "unlisted/car.kzas", {}},
        {false, "<dir>/unlisted/in.kzas", "unlisted/in.kzas",
         CStringTable::Text(IDS_FILE_REPLACE).arg(QStringLiteral("in.kzas"))},
        {true, "unlisted/none", nullptr,
         CStringTable::Text(IDS_FILE_NOT_FOUND).arg(QStringLiteral("none"))},
        {true, "unlisted/", nullptr,
         CStringTable::Text(IDS_FILE_FOLDER_UNREADABLE).arg(Path(QStringLiteral("unlisted")))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pszTyped) + (row.bOpen ? " (open)" : " (save)"));
        const QString strTyped =
            QString::fromUtf8(row.pszTyped).replace(QStringLiteral("<dir>"), m_dir.path());
        const Outcome outcome = Type(Request(row.bOpen, "kzas", !row.bOpen), strTyped);
        EXPECT_EQ(outcome.messages,
                  row.strMessage.isEmpty() ? QStringList() : QStringList{row.strMessage});
        if (row.pszChosen != nullptr) {
            EXPECT_EQ(outcome.chosen, QStringList{Path(QString::fromUtf8(row.pszChosen))});
            continue;
        }
        EXPECT_TRUE(outcome.bStayedOpen && outcome.chosen.isEmpty());
        EXPECT_EQ(outcome.strShownFolder, m_dir.path());
        EXPECT_EQ(outcome.strField, strTyped);
    }
}

} // namespace
