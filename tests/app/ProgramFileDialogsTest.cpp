// Every file dialog of the program through the dialog the runner really shows (offscreen,
// the name typed into its name field): the one preset, all presets and output-map files
// saved and opened again, and the export's file, each under a name with double quotes and
// other characters a file name may hold. The name is the file written, in the folder shown,
// and nothing else is made there.
#include "FileDialogTyping.h"
#include "FileModesBind.h"
#include "PresetFileFakeHost.h"
#include "ScopedHome.h"

#include "app/CPresetFileCommands.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ProgramTexts.h"
#include "res/AfxMessageBox.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsFiles.h"
#include "tables/BasePath.h"
#include "tables/ExportListToExcel.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProgramFileDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        ASSERT_TRUE(m_dir.isValid());
        m_previousBox = SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_messages << strText;
            return IDOK;
        });
        for (const int nKind : {1, 2, 3})
            m_host.m_folders[nKind] = m_dir.path().toStdString();
    }
    void TearDown() override
    {
        SetMessageBoxHandler(std::move(m_previousBox));
        ResetModelState();
    }

    QString Path(const QString& strName) const { return QDir(m_dir.path()).filePath(strName); }
    QStringList Entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Runs a command whose dialog gets the name typed.
    int Typed(const char* pszName, const std::function<int()>& command)
    {
        int nResult = -1;
        const TypedNameOutcome outcome =
            TypeName(QString::fromUtf8(pszName), [&] { nResult = command(); });
        EXPECT_TRUE(outcome.bTyped) << pszName;
        EXPECT_FALSE(outcome.bStayedOpen) << pszName;
        return nResult;
    }

    CPresetFileFakeHost m_host;
    QTemporaryDir m_dir;
    MessageBoxHandler m_previousBox;
    QStringList m_messages;
};

TEST_F(ProgramFileDialogsTest, PresetFilesAreSavedAndOpenedUnderTheTypedName)
{
    CPresetFileCommands commands(m_host);
    struct Row
    {
        const char* pszTyped; // saving
        const char* pszFile;  // the file written, typed again to open it
        std::function<int()> save;
        std::function<int()> open;
        qint64 nSize;
    };
    const Row rows[] = {
        {R"("p" q)", R"("p" q.kzas)", [&] { return commands.SavePresetFile(); },
         [&] { return commands.ReadPresetFile(); }, 5017},
        {R"(all; "x" ü.kzaa)", R"(all; "x" ü.kzaa)",
         [&] { return commands.ChooseAllPresetsFile() && commands.SaveAllPresetsFile(); },
         [&] { return commands.ReadAllPresetsFile(); }, 35048},
        {R"(map "1".txt)", R"(map "1".txt.jnvc)", [&] { return commands.SaveOutputMapFile(); },
         [&] { return commands.ReadOutputMapFile(); }, 120},
    };
    QStringList written;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszTyped);
        EXPECT_EQ(Typed(row.pszTyped, row.save), 1);
        EXPECT_EQ(QFileInfo(Path(QString::fromUtf8(row.pszFile))).size(), row.nSize);
        written << QString::fromUtf8(row.pszFile);
        EXPECT_EQ(Typed(row.pszFile, row.open), 1);
    }
    written.sort();
    EXPECT_EQ(Entries(), written);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    EXPECT_EQ(m_host.m_folders[1], m_dir.path().toStdString());
}

// A path typed into a file dialog saves in the folder it leads to, which the next dialog of
// that kind then shows: the file opens again by its name alone.
TEST_F(ProgramFileDialogsTest, APathTypedSavesInItsFolderWhichTheNextDialogShows)
{
    CPresetFileCommands commands(m_host);
    const QString strQuoted = QString::fromUtf8(R"(cars; "a" ü)");
    for (const QString& strFolder :
         {QStringLiteral("home"), QStringLiteral("home/presets"), QStringLiteral("usb"), strQuoted})
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(strFolder));
    const CScopedHome home(Path(QStringLiteral("home")));
    struct Row
    {
        QString strTyped; // saving
        QString strFolder;
        const char* pszName; // the file written, typed alone to open it
        std::function<int()> save;
        std::function<int()> open;
    };
    const Row rows[] = {
        {"~/presets/car.kzas", "home/presets", "car.kzas",
         [&] { return commands.SavePresetFile(); }, [&] { return commands.ReadPresetFile(); }},
        {Path("usb") + "/all", "usb", "all.kzaa",
         [&] { return commands.ChooseAllPresetsFile() && commands.SaveAllPresetsFile(); },
         [&] { return commands.ReadAllPresetsFile(); }},
        {strQuoted + R"(/map "1")", strQuoted, R"(map "1".jnvc)",
         [&] { return commands.SaveOutputMapFile(); },
         [&] { return commands.ReadOutputMapFile(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.strTyped.toStdString());
        m_host.m_folders = {{1, m_dir.path().toStdString()},
                            {2, m_dir.path().toStdString()},
                            {3, m_dir.path().toStdString()}};
        int nResult = -1;
        EXPECT_FALSE(TypeName(row.strTyped, [&] { nResult = row.save(); }).bStayedOpen);
        EXPECT_EQ(nResult, 1);
        const QString strFile = QDir(Path(row.strFolder)).filePath(QString::fromUtf8(row.pszName));
        EXPECT_TRUE(QFileInfo(strFile).isFile());
        EXPECT_EQ(Typed(row.pszName, row.open), 1);
    }
    // Nothing but the folders made above in the folder the dialogs started in.
    EXPECT_EQ(Entries(), (QStringList{strQuoted, QStringLiteral("home"), QStringLiteral("usb")}));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
}

// A folder the user cannot read, in either language: saving into it and loading a file that
// is there are refused in the dialog, which says that the folder cannot be read and stays
// open (not "no such file", nor only the save error once the dialog is gone); nothing is
// written and the remembered folder is still the last readable one, where the next dialog
// opens. One remembered from last time that has become unreadable is not opened: the dialog
// starts in the nearest readable folder above it.
TEST_F(ProgramFileDialogsTest, AFolderTheUserCannotReadIsToldAndNeverRemembered)
{
    CPresetFileCommands commands(m_host);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("shut")));
    const QString strShut = Path(QStringLiteral("shut"));
    ASSERT_EQ(Typed("shut/car", [&] { return commands.SavePresetFile(); }), 1);
    const CScopedMode shut(strShut.toStdString(), 0);
    QStringList saved{QStringLiteral("shut")};
    {
        const CFileModesBind bind;
        if (!bind.Bound())
            GTEST_SKIP() << "file modes cannot bind this thread: " << bind.Why();
        for (const bool bChinese : {false, true}) {
            SCOPED_TRACE(bChinese ? "Chinese" : "English");
            g_bChineseUi = bChinese ? 1 : 0;
            const QStringList told{CStringTable::Text(IDS_FILE_FOLDER_UNREADABLE).arg(strShut)};
            m_host.m_folders[1] = m_dir.path().toStdString();
            const std::pair<const char*, std::function<int()>> commandRows[] = {
                {"shut/new", [&] { return commands.SavePresetFile(); }},
                {"shut/car.kzas", [&] { return commands.ReadPresetFile(); }},
            };
            for (const auto& [pszTyped, command] : commandRows) {
                SCOPED_TRACE(pszTyped);
                m_messages.clear();
                int nResult = -1;
                const TypedNameOutcome outcome =
                    TypeName(QString::fromLatin1(pszTyped), [&] { nResult = command(); });
                EXPECT_TRUE(outcome.bStayedOpen);
                EXPECT_EQ(outcome.strShownFolder, m_dir.path());
                EXPECT_EQ(nResult, 0);
                EXPECT_EQ(m_messages, told);
                EXPECT_EQ(m_host.m_folders[1], m_dir.path().toStdString());
            }
            // The next dialog opens in the last readable folder; one remembered in the folder
            // that cannot be read opens above it.
            for (const QString& strRemembered : {m_dir.path(), strShut}) {
                m_host.m_folders[1] = strRemembered.toStdString();
                m_messages.clear();
                saved << QStringLiteral("next %1.kzas").arg(saved.size());
                int nResult = -1;
                const TypedNameOutcome outcome =
                    TypeName(saved.back(), [&] { nResult = commands.SavePresetFile(); });
                EXPECT_EQ(outcome.strOpenedIn, m_dir.path());
                EXPECT_EQ(nResult, 1);
                EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
                EXPECT_EQ(m_host.m_folders[1], m_dir.path().toStdString());
            }
        }
        g_bChineseUi = 0;
    }
    // Looked at with the test's own rights again: only what was there before is in the
    // folder, and the files saved are in the readable one.
    saved.sort();
    EXPECT_EQ(Entries(), saved);
    EXPECT_EQ(QDir(strShut).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("car.kzas")});
}

// A folder the user may enter but not list (mode 311): each kind of PC file saved by a path
// typed into it is written there and opens again by that path, nothing telling the user the
// folder cannot be read; a file there the user may not read is refused by the open itself,
// with the kind's read message.
TEST_F(ProgramFileDialogsTest, AFolderTheUserMayEnterButNotListTakesTypedPaths)
{
    CPresetFileCommands commands(m_host);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("drop")));
    const QString strDrop = Path(QStringLiteral("drop"));
    QFile locked(QDir(strDrop).filePath(QStringLiteral("locked.kzas")));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.close();
    const CScopedMode lockedMode(locked.fileName().toStdString(), 0200);
    const CScopedMode drop(strDrop.toStdString(), 0311);
    {
        const CFileModesBind bind;
        if (!bind.Bound())
            GTEST_SKIP() << "file modes cannot bind this thread: " << bind.Why();
        struct Row
        {
            const char* pszFile;
            std::function<int()> save;
            std::function<int()> open;
            qint64 nSize;
        };
        const Row rows[] = {
            {"car.kzas", [&] { return commands.SavePresetFile(); },
             [&] { return commands.ReadPresetFile(); }, 5017},
            {"all.kzaa",
             [&] { return commands.ChooseAllPresetsFile() && commands.SaveAllPresetsFile(); },
             [&] { return commands.ReadAllPresetsFile(); }, 35048},
            {"map.jnvc", [&] { return commands.SaveOutputMapFile(); },
             [&] { return commands.ReadOutputMapFile(); }, 120},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.pszFile);
            const QString strFile = QDir(strDrop).filePath(QString::fromLatin1(row.pszFile));
            m_messages.clear();
            EXPECT_EQ(Typed(strFile.toUtf8().constData(), row.save), 1);
            EXPECT_EQ(QFileInfo(strFile).size(), row.nSize);
            EXPECT_EQ(Typed(strFile.toUtf8().constData(), row.open), 1);
            EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
        }
        EXPECT_EQ(m_host.m_folders[1], strDrop.toStdString());
        m_messages.clear();
        EXPECT_EQ(Typed(locked.fileName().toUtf8().constData(),
                        [&] { return commands.ReadPresetFile(); }),
                  0);
        EXPECT_EQ(m_messages, QStringList{QString::fromUtf8(g_strReadPresetFileErrEn.data(),
                                                            g_strReadPresetFileErrEn.size())});
    }
    EXPECT_EQ(QDir(strDrop).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("all.kzaa"), QStringLiteral("car.kzas"),
                           QStringLiteral("locked.kzas"), QStringLiteral("map.jnvc")}));
}

TEST_F(ProgramFileDialogsTest, TheExportTakesTheTypedNameInItsFolder)
{
    const std::string strBasePath = g_szBasePath;
    g_szBasePath = m_dir.path().toStdString();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("MusicFile")));
    QString strFile;
    EXPECT_EQ(Typed(R"("r" s)", [&] { return GetExportFileName(strFile); }), TRUE);
    EXPECT_EQ(strFile, Path(QStringLiteral(R"(MusicFile/"r" s.xlsx)")));
    // A path names the file in its folder; one into a folder that is not there is refused
    // and the dialog stays: no file is chosen.
    EXPECT_EQ(Typed("../r", [&] { return GetExportFileName(strFile); }), TRUE);
    EXPECT_EQ(strFile, Path(QStringLiteral("r.xlsx")));
    const TypedNameOutcome outcome = TypeName(
        QStringLiteral("../nosuch/r"), [&] { EXPECT_EQ(GetExportFileName(strFile), FALSE); });
    EXPECT_TRUE(outcome.bStayedOpen);
    EXPECT_EQ(m_messages, QStringList{CStringTable::Text(IDS_FILE_NO_FOLDER).arg(Path("nosuch"))});
    g_szBasePath = strBasePath;
}

} // namespace
