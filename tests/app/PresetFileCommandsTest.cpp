// The view's PC-file commands over a recording host: the file dialogs' extension rule and
// remembered folder, a loaded file applied and sent under the send-queue lock and announced
// with the lock free, refused files shown with their kind's message and nothing changed,
// a failed save that keeps the old file and skips what follows a save, and saves onto what
// is not a regular file refused.
#include "PresetFileFakeHost.h"
#include "PresetFileState.h"
#include "PresetFileTestFiles.h"
#include "ScratchPaths.h"

#include "app/CPresetFileCommands.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "res/AfxMessageBox.h"
#include "res/CFileDialogRunner.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using Kind = PresetFileKind;
using Calls = std::vector<std::string>;

// One message box as the handler saw it: its text, the int passed third to the handler, and
// whether the send-queue lock was held at the moment the box was shown.
struct Box
{
    std::string strText;
    int nValue = 0;
    bool bQueueHeld = false;
};

// Sends message boxes and file dialogs to recorders for each test, and puts the earlier handler
// back afterwards so no test leaks its hooks.
class PresetFileCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The model globals are cleared before and after each test, because the commands read and
        // write them directly.
        ResetState();
        // SendQueueHeld() is sampled inside the handler, so a box records whether it appeared
        // under the lock. Every box is answered with IDOK. The handler that was there before is
        // kept for TearDown.
        m_previousBox = SetMessageBoxHandler([this](const QString& strText, UINT, int nValue) {
            m_boxes.push_back({strText.toStdString(), nValue, SendQueueHeld()});
            return IDOK;
        });
        // Each dialog request is recorded, and the dialog answers whatever m_strAnswer holds at
        // that moment; an empty answer is how the tests cancel.
        m_fileHook.emplace([this](const FileDialogRequest& request) {
            m_requests.push_back(request);
            return m_strAnswer;
        });
        // Key 1 is the preset folder, 2 the all-presets folder and 3 the output-map folder, as the
        // checks on m_folders below read them back.
        m_host.m_folders = {{1, "/start/one"}, {2, "/start/all"}, {3, "/start/map"}};
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the dialog hook is ended first, then the saved message handler
        // is restored.
        m_fileHook.reset();
        SetMessageBoxHandler(std::move(m_previousBox));
        ResetState();
    }
    static void ResetState() { ResetModelState(); }

    // Runs the kind's load command on the path.
    int Load(Kind eKind, const QString& strPath)
    {
        // The dialog hook hands this path back, so the command reads it as if the user had picked
        // it.
        m_strAnswer = strPath;
        CPresetFileCommands commands(m_host);
        switch (eKind) {
        case Kind::Preset:
            return commands.ReadPresetFile();
        case Kind::AllPresets:
            return commands.ReadAllPresetsFile();
        case Kind::OutputMap:
            return commands.ReadOutputMapFile();
        case Kind::Mode:
            // Mode has no load command here; -1 matches neither expected result, so a test that
            // used it would fail.
            break;
        }
        return -1;
    }

    // Records each host call, marking those made under the send-queue lock with " [locked]", and
    // holds the remembered dialog folders.
    CPresetFileFakeHost m_host;
    MessageBoxHandler m_previousBox;
    std::vector<Box> m_boxes;
    std::vector<FileDialogRequest> m_requests;
    QString m_strAnswer;
    // Scratch folder for the files the saves write; it is removed together with the fixture.
    QTemporaryDir m_dir;
    // Optional, so the hook can be installed in SetUp and ended in TearDown rather than living for
    // the fixture's whole life.
    std::optional<CFileDialogRunner::ScopedHook> m_fileHook;
};

TEST_F(PresetFileCommandsTest, SaveDialogsApplyTheExtensionRuleAndRememberTheFolderAfterOk)
{
    // A cancelled dialog changes nothing: no file, no folder, no name, the flag kept.
    g_bModelChanged = 1;
    m_strAnswer.clear();
    // The save dialog still opens once, in the remembered preset folder with the .kzas filter, but
    // the command returns 0.
    EXPECT_EQ(CPresetFileCommands(m_host).SavePresetFile(), 0);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_FALSE(m_requests[0].bOpen);
    EXPECT_EQ(m_requests[0].strFolder.toStdString(), "/start/one");
    EXPECT_EQ(m_requests[0].strFilter.toStdString(), ".kzas (*.kzas)");
    EXPECT_EQ(m_requests[0].strDefaultSuffix.toStdString(), "kzas");
    EXPECT_EQ(m_host.m_folders[1], "/start/one");
    EXPECT_TRUE(m_host.m_calls.empty());
    EXPECT_EQ(g_bModelChanged, 1);

    struct Row
    {
        const char* pszChosen;
        const char* pszWritten;
        const char* pszTitle;
    };
    // The suffix is added unless the name already ends in lowercase ".kzas", so "d.KZAS" becomes
    // "d.KZAS.kzas". The preset title is the name before its first dot: "c.txt" gives "c".
    const Row rows[] = {
        {"a", "a.kzas", "a"},
        {"b.kzas", "b.kzas", "b"},
        {"c.txt", "c.txt.kzas", "c"},
        {"d.KZAS", "d.KZAS.kzas", "d"},
    };
    // Every row writes into the scratch folder, so the folder remembered after each save can be
    // compared with its path.
    const QDir dir(m_dir.path());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszChosen);
        m_host.ClearCalls();
        g_bModelChanged = 1;
        m_strAnswer = dir.filePath(QString::fromLatin1(row.pszChosen));
        EXPECT_EQ(CPresetFileCommands(m_host).SavePresetFile(), 1);
        // A preset file is 5017 bytes whatever name it is saved under.
        EXPECT_EQ(FileBytes(dir.filePath(QString::fromLatin1(row.pszWritten))).size(), 5017);
        EXPECT_EQ(m_host.Calls(),
                  Calls{"SetPresetNameFromFile(" + std::string(row.pszTitle) + ")"});
        // A completed save clears the changed flag, and the only host call is the title taken as
        // the preset name.
        EXPECT_EQ(g_bModelChanged, 0);
        EXPECT_EQ(m_host.m_folders[1], m_dir.path().toStdString());
    }
    // Four files means no row's name collided with another's.
    EXPECT_EQ(dir.entryList(QDir::Files).size(), 4);

    // The all-presets file is only chosen here; the output map is written at once.
    m_strAnswer = dir.filePath(QStringLiteral("all.txt"));
    // Choosing only stores the suffixed path in g_strAllFilePath. SaveAllPresetsFile then writes
    // there with no dialog of its own.
    EXPECT_EQ(CPresetFileCommands(m_host).ChooseAllPresetsFile(), 1);
    EXPECT_EQ(g_strAllFilePath, dir.filePath(QStringLiteral("all.txt.kzaa")).toStdString());
    EXPECT_EQ(m_requests.back().strFilter.toStdString(), ".kzaa (*.kzaa)");
    EXPECT_EQ(m_host.m_folders[2], m_dir.path().toStdString());
    EXPECT_EQ(CPresetFileCommands(m_host).SaveAllPresetsFile(), 1);
    EXPECT_EQ(FileBytes(QString::fromStdString(g_strAllFilePath)).size(), 35048);

    m_strAnswer = dir.filePath(QStringLiteral("map.JNVC"));
    EXPECT_EQ(CPresetFileCommands(m_host).SaveOutputMapFile(), 1);
    // The map suffix is also matched case-sensitively: "map.JNVC" gets ".jnvc" appended, and the
    // file is 120 bytes.
    EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("map.JNVC.jnvc"))).size(), 120);
    EXPECT_EQ(m_host.m_folders[3], m_dir.path().toStdString());
}

TEST_F(PresetFileCommandsTest, OnePresetLoadAppliesAndSendsUnderTheLockThenAnnouncesWithItFree)
{
    g_bModelChanged = 1;
    EXPECT_EQ(Load(Kind::Preset, Golden("preset-locked.kzas")), 1);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_TRUE(m_requests[0].bOpen);
    // The links are cleared, the name is set and the preset is sent while the lock is held. The
    // output-map check and the loaded notice come after the lock is released.
    EXPECT_EQ(m_host.Calls(),
              (Calls{"ClearLinks [locked]", "SetPresetNameFromFile(preset-locked) [locked]",
                     "SendPreset(0,0) [locked]", "CheckOutputMapLock", "PostPresetFileLoaded"}));
    EXPECT_EQ(m_host.m_folders[1], QStringLiteral(VXM_PRESET_FILES_DIR).toStdString());
    // The loaded name sits in the first 16 bytes of the parameter image.
    EXPECT_EQ(BytesToText(g_ParamImage.Data(), 16), "Golden tune");
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_bModelChanged, 0);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_FALSE(SendQueueHeld());
}

TEST_F(PresetFileCommandsTest, AllPresetsLoadSelectsTheFilesSourceAndSendsEverything)
{
    g_bChineseUi = 1;
    EXPECT_EQ(Load(Kind::AllPresets, Golden("all-presets.kzaa")), 1);
    // Built from g_byInputChannel after the load, so the expected call follows whatever channel
    // the file set.
    const std::string strChannel = std::to_string(g_byInputChannel);
    EXPECT_EQ(m_host.Calls(),
              (Calls{"SelectInputSource(" + strChannel + ",0) [locked]", "ClearLinks [locked]",
                     "RefreshOutputMap(0) [locked]", "SendAllPresets [locked]", "RefreshAllPanels",
                     "CheckOutputMapLock", "ShowPresetNameButton(Golden tune,1)",
                     "PostPresetFileLoaded"}));
    // The input config and the current source index are both derived from values the all-presets
    // file loaded.
    EXPECT_EQ(g_nInputConfig, g_byInputConfig);
    EXPECT_EQ(g_SourceSelect.m_nCurSource, SourceCodeToIndex(g_bySourceCode));
    EXPECT_EQ(g_bSendItem0, 1);
    EXPECT_EQ(g_bSendItem8, 1) << "the file's item 8 reaches the device";
    // The file is unlocked, so the lock flag ends cleared even though nothing set it before.
    EXPECT_EQ(g_bDeviceLocked, 0);
    EXPECT_EQ(m_host.m_folders[2], QStringLiteral(VXM_PRESET_FILES_DIR).toStdString());

    // The start-up name is shown in the interface language; an empty one unchecks.
    m_host.ClearCalls();
    // The same name is shown translated under the Chinese interface and as stored under English. A
    // name of spaces only counts as empty, and the button is unchecked.
    TextToField(g_ParamImage.Name().data(), 16, "Custom");
    CPresetFileCommands(m_host).ShowPresetNameFromImage();
    g_bChineseUi = 0;
    CPresetFileCommands(m_host).ShowPresetNameFromImage();
    TextToField(g_ParamImage.Name().data(), 16, "  ");
    CPresetFileCommands(m_host).ShowPresetNameFromImage();
    EXPECT_EQ(m_host.Calls(),
              (Calls{"ShowPresetNameButton(自定义,1)", "ShowPresetNameButton(Custom,1)",
                     "ShowPresetNameButton(,0)"}));
}

TEST_F(PresetFileCommandsTest, RefusedFilesShowTheirKindsMessageAndChangeNothing)
{
    struct KindRow
    {
        Kind eKind;
        const char* pszGolden;
        const char* pszOther; // a file of another kind
        std::string_view strMessage;
    };
    const KindRow kinds[] = {
        {Kind::Preset, "preset-unlocked.kzas", "output-map.jnvc", g_strReadPresetFileErrEn},
        {Kind::AllPresets, "all-presets.kzaa", "preset-unlocked.kzas",
         g_strReadAllPresetsFileErrEn},
        {Kind::OutputMap, "output-map.jnvc", "mode-file", g_strReadOutputMapErrEn},
    };
    // A state that differs from every golden file, so a load would show: another name and
    // lock password, an unlock pending. (Unlocked: a locked tuning asks for no file at all.)
    TextToField(g_ParamImage.Name().data(), 16, "Before");
    g_bUnlockPending = 1;
    g_strLockPassword = "654321";
    g_bModelChanged = 1;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        g_nLinkGroup[i] = i / 2;
    // The state is snapshotted once; Diff returns an empty string only if a later snapshot matches
    // it.
    const PresetFileState before = PresetFileState::Take(&m_host.m_doc.m_KTVData);

    for (const KindRow& kind : kinds) {
        const QByteArray good = FileBytes(Golden(kind.pszGolden));
        ASSERT_FALSE(good.isEmpty());
        QByteArray badCase = good;
        // Lowers only byte 2 of an otherwise valid file, so a refusal here shows that the header
        // check is case-sensitive.
        badCase[2] = static_cast<char>(std::tolower(static_cast<unsigned char>(good[2])));
        // Each file is refused: the exact size is required, so one byte short, one byte long and 1
        // MiB extra all fail, as do an empty file and a file of another kind.
        const std::pair<const char*, QByteArray> files[] = {
            {"empty", QByteArray()},
            {"one byte short", good.left(good.size() - 1)},
            {"one byte long", good + QByteArray(1, '\0')},
            {"1 MiB", good + QByteArray(1 << 20, '\0')},
            {"magic in another case", badCase},
            {"another kind", FileBytes(Golden(kind.pszOther))},
        };
        for (const auto& [pszCase, bytes] : files) {
            SCOPED_TRACE(std::string(kind.pszGolden) + ": " + pszCase);
            // One path is rewritten for every case, so each load sees only that case's bytes.
            const QString strPath = m_dir.filePath(QStringLiteral("bad"));
            WriteFile(strPath, bytes);
            m_boxes.clear();
            m_host.ClearCalls();
            EXPECT_EQ(Load(kind.eKind, strPath), 0);
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].strText, kind.strMessage);
            EXPECT_EQ(m_boxes[0].nValue, -3) << "prompt caption, no time-out";
            EXPECT_FALSE(m_boxes[0].bQueueHeld);
            // No host call at all, not even ClearLinks, so a refused file is rejected before
            // anything is applied.
            EXPECT_EQ(m_host.Calls(), Calls{});
            EXPECT_EQ(before.Diff(PresetFileState::Take(&m_host.m_doc.m_KTVData)), "");
            EXPECT_FALSE(SendQueueHeld());
        }
    }

    // A file that is gone, in the Chinese interface.
    g_bChineseUi = 1;
    m_boxes.clear();
    // A missing file gets the Chinese message, and its third value is -2 rather than the -3 seen
    // in English.
    EXPECT_EQ(Load(Kind::Preset, m_dir.filePath(QStringLiteral("gone.kzas"))), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, g_strReadPresetFileErrCn);
    EXPECT_EQ(m_boxes[0].nValue, -2);
    EXPECT_EQ(before.Diff(PresetFileState::Take(&m_host.m_doc.m_KTVData)), "");
}

TEST_F(PresetFileCommandsTest, FailedSaveKeepsTheOldFileAndSkipsWhatFollowsASave)
{
    const QString strPath = m_dir.filePath(QStringLiteral("tune.kzas"));
    m_strAnswer = strPath;
    // The first save must succeed, because its bytes are the baseline the failed save is compared
    // with.
    ASSERT_EQ(CPresetFileCommands(m_host).SavePresetFile(), 1);
    const QByteArray first = FileBytes(strPath);
    m_host.ClearCalls();

    // The file-size limit cuts the write after 1000 bytes (for every user, root included).
    TextToField(g_ParamImage.Name().data(), 16, "Second");
    g_bModelChanged = 1;
    const int nSaved =
        SaveCutShort([this] { return CPresetFileCommands(m_host).SavePresetFile(); });

    EXPECT_EQ(nSaved, 0);
    // The file is byte-for-byte the first save, so a write that stops early never replaces the old
    // contents.
    EXPECT_EQ(FileBytes(strPath), first);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, g_strSavePresetFileErrEn);
    EXPECT_EQ(m_host.Calls(), Calls{}) << "no preset name from the title";
    // The failed save leaves the changed flag set and takes no name from the title.
    EXPECT_EQ(g_bModelChanged, 1);

    // The other kinds' messages, into a folder that does not exist.
    m_boxes.clear();
    // The "no" subfolder is never created, so these writes cannot open their target.
    g_strAllFilePath = m_dir.filePath(QStringLiteral("no/all.kzaa")).toStdString();
    EXPECT_EQ(CPresetFileCommands(m_host).SaveAllPresetsFile(), 0);
    m_strAnswer = m_dir.filePath(QStringLiteral("no/map"));
    EXPECT_EQ(CPresetFileCommands(m_host).SaveOutputMapFile(), 0);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].strText, g_strSaveAllPresetsFileErrEn);
    EXPECT_EQ(m_boxes[1].strText, g_strSaveOutputMapErrEn);
}

// The program's saves onto a named pipe, a device node, a folder or a link to one of them
// are refused with the kind's save message; the target and all beside it stay as they were.
TEST_F(PresetFileCommandsTest, SavesOntoWhatIsNotARegularFileShowTheSaveMessageAndChangeNothing)
{
    // Each entry points its command at the target: via the dialog answer for presets and maps, and
    // via g_strAllFilePath for all presets.
    struct Save
    {
        const char* pszFile;
        std::function<int(CPresetFileCommands&, const std::string&)> run;
        std::string_view strMessage;
    };
    const Save saves[] = {
        {"t.kzas",
         [this](CPresetFileCommands& commands, const std::string& strPath) {
             m_strAnswer = QString::fromStdString(strPath);
             return commands.SavePresetFile();
         },
         g_strSavePresetFileErrEn},
        {"t.kzaa",
         [](CPresetFileCommands& commands, const std::string& strPath) {
             g_strAllFilePath = strPath;
             return commands.SaveAllPresetsFile();
         },
         g_strSaveAllPresetsFileErrEn},
        {"t.jnvc",
         [this](CPresetFileCommands& commands, const std::string& strPath) {
             m_strAnswer = QString::fromStdString(strPath);
             // Cast so the lambda fits the int-returning std::function.
             return static_cast<int>(commands.SaveOutputMapFile());
         },
         g_strSaveOutputMapErrEn},
    };
    // Every kind of non-regular target is tried with every save, each pair in a fresh scratch
    // folder.
    for (const scratch::HostileKind& kind : scratch::HostileKinds()) {
        for (const Save& save : saves) {
            SCOPED_TRACE(std::string(kind.pszName) + ", " + save.pszFile);
            scratch::CFolder folder;
            ASSERT_TRUE(folder.IsValid());
            std::string strWhy;
            // If this host cannot create the kind, the reason is printed and the rest of the saves
            // for that kind are skipped.
            if (!kind.make(folder.Path(), save.pszFile, &strWhy)) {
                std::cout << "[  SKIPPED ] " << kind.pszName << ": " << strWhy << "\n";
                break;
            }
            // The whole folder is snapshotted, so a leftover file beside the target would also
            // show up as a difference.
            const scratch::FolderState before = scratch::Folder(folder.Path());
            m_boxes.clear();
            m_host.ClearCalls();
            g_bModelChanged = 1;
            CPresetFileCommands commands(m_host);
            EXPECT_EQ(save.run(commands, (folder / save.pszFile).string()), 0);
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].strText, save.strMessage);
            EXPECT_EQ(m_host.Calls(), Calls{});
            // The refused save keeps the changed flag and makes no host call.
            EXPECT_EQ(g_bModelChanged, 1);
            EXPECT_EQ(scratch::Folder(folder.Path()), before);
        }
    }
}

} // namespace
