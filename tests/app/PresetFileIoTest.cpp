// The PC files on disk: loads through the document's routines from the whole file, saves
// that never leave a cut file behind, and the outside-check tool vxm350-file.
#include "PresetFileTestFiles.h"
#include "ScratchPaths.h"
#include "app/CPresetFileIo.h"
#include "app/CVXM350Doc.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/TextFields.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets a new document built after the model's shared globals are reset, and a temporary
// folder that QTemporaryDir removes when the fixture is destroyed.
class PresetFileIoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        m_pDoc = std::make_unique<CVXM350Doc>();
    }
    void TearDown() override
    {
        // The document is destroyed before the reset, so its own teardown runs while the model
        // state it was built over still exists.
        m_pDoc.reset();
        ResetModelState();
    }

    std::unique_ptr<CVXM350Doc> m_pDoc;
    QTemporaryDir m_dir;
};

// Load answers 1 for a file it took and 0 for a refusal, and a refusal must leave the name and
// lock from the earlier good load untouched.
TEST_F(PresetFileIoTest, DocumentRoutinesLoadWholeFilesAndRefuseOthers)
{
    ASSERT_EQ(CPresetFileIo::Load(*m_pDoc, PresetFileKind::Preset, Golden("preset-locked.kzas")),
              1);
    // The first 16 bytes of the parameter image are the preset name.
    EXPECT_EQ(BytesToText(g_ParamImage.Data(), 16), "Golden tune");
    EXPECT_EQ(g_bDeviceLocked, 1);

    // What the program cannot take as a file is refused before anything is read.
    const QString strBig = m_dir.filePath(QStringLiteral("big.kzas"));
    QByteArray big = FileBytes(Golden("preset-unlocked.kzas"));
    // The limit plus one byte is the smallest size that must be refused; the extra byte's contents
    // do not matter.
    big.resize(static_cast<qsizetype>(CPresetFiles::MaxFileSize(PresetFileKind::Preset)) + 1);
    WriteFile(strBig, big);
    const QString strFifo = m_dir.filePath(QStringLiteral("pipe.kzas"));
    // The assertion makes the test fail on a platform where a named pipe cannot be made, rather
    // than quietly dropping that case.
    ASSERT_EQ(mkfifo(strFifo.toLocal8Bit().constData(), 0600), 0);
    const QString strShort = m_dir.filePath(QStringLiteral("short.kzas"));
    // 5016 bytes is one short of the 5017 bytes a preset save writes.
    WriteFile(strShort, FileBytes(Golden("preset-unlocked.kzas")).left(5016));
    // Five refusals: too large, a pipe, too short, a folder, and a path that does not exist.
    for (const QString& strPath :
         {strBig, strFifo, strShort, m_dir.path(), m_dir.filePath(QStringLiteral("none.kzas"))}) {
        SCOPED_TRACE(strPath.toStdString());
        std::vector<BYTE> bytes;
        // ReadBytes is not asserted for the short file; only Load has to refuse it.
        if (strPath != strShort) {
            EXPECT_FALSE(CPresetFileIo::ReadBytes(strPath, PresetFileKind::Preset, bytes));
        }
        EXPECT_EQ(CPresetFileIo::Load(*m_pDoc, PresetFileKind::Preset, strPath), 0);
        // The lock is still 1 from the locked golden file loaded above.
        EXPECT_EQ(g_bDeviceLocked, 1) << "nothing changed";
        EXPECT_EQ(BytesToText(g_ParamImage.Data(), 16), "Golden tune");
    }

    // Each routine of the document answers for its own kind only.
    const std::pair<PresetFileKind, const char*> rows[] = {
        {PresetFileKind::AllPresets, "all-presets.kzaa"},
        {PresetFileKind::OutputMap, "output-map.jnvc"},
        {PresetFileKind::Mode, "mode-file"},
    };
    // Each golden file of another kind is refused as a preset, then accepted under its own kind.
    // These accepted loads are what change the lock checked after the loop.
    for (const auto& [eKind, pszFile] : rows) {
        SCOPED_TRACE(pszFile);
        EXPECT_EQ(CPresetFileIo::Load(*m_pDoc, PresetFileKind::Preset, Golden(pszFile)), 0);
        EXPECT_EQ(CPresetFileIo::Load(*m_pDoc, eKind, Golden(pszFile)), 1);
    }
    EXPECT_EQ(g_bDeviceLocked, 0) << "the all-presets file was saved unlocked";
}

TEST_F(PresetFileIoTest, SaveWritesTheWholeFileOrLeavesTheOldOne)
{
    const QString strPath = m_dir.filePath(QStringLiteral("tune.kzas"));
    ASSERT_EQ(CPresetFileIo::Save(*m_pDoc, PresetFileKind::Preset, strPath), 1);
    const QByteArray first = FileBytes(strPath);
    // 5017 bytes is the whole preset file.
    ASSERT_EQ(first.size(), 5017);

    // A write that fails part-way (the file-size limit stops it after 1000 bytes, which
    // holds for every user) leaves the old file and no stray temporary file.
    TextToField(g_ParamImage.Name().data(), 16, "Second");
    // SaveCutShort answers -1 when the limit cannot be set, so the expected 0 also fails the test
    // in that case.
    const int nSaved =
        SaveCutShort([&] { return CPresetFileIo::Save(*m_pDoc, PresetFileKind::Preset, strPath); });
    EXPECT_EQ(nSaved, 0);
    EXPECT_EQ(FileBytes(strPath), first);
    // Only the target may remain in the folder; a leftover temporary would show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tune.kzas")});

    // A folder that does not exist, and a folder that cannot be written (unless root).
    EXPECT_EQ(CPresetFileIo::Save(*m_pDoc, PresetFileKind::Preset,
                                  m_dir.filePath(QStringLiteral("no/a.kzas"))),
              0);
    // Root gets past permission checks, so the read-only folder case can only be tested for other
    // users.
    if (geteuid() != 0) {
        // 0500 keeps read and search but takes away write, so nothing can be created in the
        // folder.
        ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0500), 0);
        EXPECT_EQ(CPresetFileIo::Save(*m_pDoc, PresetFileKind::Preset, strPath), 0);
        // Write permission is restored before the old file is read and before the temporary folder
        // is cleaned up.
        chmod(m_dir.path().toLocal8Bit().constData(), 0700);
        EXPECT_EQ(FileBytes(strPath), first);
    }

    ASSERT_EQ(CPresetFileIo::Save(*m_pDoc, PresetFileKind::Preset, strPath), 1);
    // The image starts at file byte 17, so the name stored at image offset 0 is at file bytes 17
    // to 22.
    EXPECT_EQ(FileBytes(strPath).mid(17, 6), QByteArray("Second"));
}

// A save onto what is not a regular file is refused before anything is written: the
// target and everything beside it stay as they were.
TEST_F(PresetFileIoTest, SaveOntoWhatIsNotARegularFileIsRefusedAndChangesNothing)
{
    // When a kind cannot be made here, make gives the reason, and the case is reported on stdout
    // and left out instead of failing.
    for (const scratch::HostileKind& kind : scratch::HostileKinds()) {
        SCOPED_TRACE(kind.pszName);
        scratch::CFolder folder;
        ASSERT_TRUE(folder.IsValid());
        std::string strWhy;
        if (!kind.make(folder.Path(), "tune.kzas", &strWhy)) {
            std::cout << "[  SKIPPED ] " << kind.pszName << ": " << strWhy << "\n";
            continue;
        }
        // A snapshot of the whole folder, so a stray temporary or a changed target counts as a
        // change.
        const scratch::FolderState before = scratch::Folder(folder.Path());
        const QString strPath = QString::fromStdString((folder / "tune.kzas").string());
        EXPECT_EQ(CPresetFileIo::Save(*m_pDoc, PresetFileKind::Preset, strPath), 0);
        EXPECT_EQ(scratch::Folder(folder.Path()), before);
    }
}

// A link to a regular file is written through: the file it names gets the new bytes and
// keeps its permissions, the link stays a link, and no temporary is left behind. A file
// its user may not write is not replaced (root may write any).
TEST_F(PresetFileIoTest, SaveThroughALinkWritesTheFileItNamesAndKeepsTheLink)
{
    scratch::CFolder folder;
    ASSERT_TRUE(folder.IsValid());
    std::filesystem::create_directory(folder / "real");
    const auto file = folder / "real" / "tune.kzas";
    WriteFile(QString::fromStdString(file.string()), QByteArray("old"));
    // An unusual mode, so the test can check that the written file keeps it.
    std::filesystem::permissions(file, static_cast<std::filesystem::perms>(0640));
    std::filesystem::create_symlink("real/tune.kzas", folder / "tune.kzas");
    const QString strLink = QString::fromStdString((folder / "tune.kzas").string());

    ASSERT_EQ(CPresetFileIo::Save(*m_pDoc, PresetFileKind::Preset, strLink), 1);
    // The link is still a link with the same target; its content and mode fields are expected to
    // be zero.
    EXPECT_EQ(scratch::Entry(folder / "tune.kzas"),
              (scratch::EntryState{"link", "real/tune.kzas", 0, 0, 0}));
    const scratch::EntryState written = scratch::Entry(file);
    EXPECT_EQ(written.strType, "regular");
    EXPECT_EQ(written.strContent.size(), 5017u);
    EXPECT_EQ(written.nMode, 0640u);
    EXPECT_EQ(scratch::Folder(folder / "real").size(), 1u) << "no temporary left";

    if (geteuid() != 0) {
        // The folder stays writable, so the expected refusal rests on the file's own read-only
        // mode.
        std::filesystem::permissions(file, static_cast<std::filesystem::perms>(0444));
        const scratch::FolderState before = scratch::Folder(folder / "real");
        EXPECT_EQ(CPresetFileIo::Save(*m_pDoc, PresetFileKind::Preset, strLink), 0);
        EXPECT_EQ(scratch::Folder(folder / "real"), before);
    }
}

// nExit stays -1 when the tool does not finish.
struct ToolRun
{
    int nExit = -1;
    QString strOut;
};

// Runs the tool built for the tests, whose path is a compile-time macro. Only standard output is
// kept, trimmed, so the message rows compare without a trailing newline.
ToolRun RunTool(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(VXM350_FILE_TOOL), args);
    ToolRun run;
    // If the tool never started or did not finish within 30 s, the result stays at exit -1 with no
    // output.
    if (!process.waitForFinished(30000))
        return run;
    run.nExit = process.exitCode();
    run.strOut = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return run;
}

// Exit 0 means done, 1 means a read or save error with its message, and 2 means a usage error
// whose output is not compared.
TEST(PresetFileToolTest, ChecksAndWritesFilesAsTheProgramWould)
{
    QTemporaryDir dir;
    const QString strBad = dir.filePath(QStringLiteral("bad.kzaa"));
    // Preset bytes under the all-presets extension: the kind is taken from the name, so the check
    // fails with the all-presets message.
    WriteFile(strBad, FileBytes(Golden("preset-locked.kzas")));
    struct Row
    {
        QStringList args;
        int nExit;
        const char* pszOut;
    };
    const Row rows[] = {
        {{"check", Golden("preset-locked.kzas")}, 0, "one preset, name \"Golden tune\", locked"},
        {{"check", Golden("all-presets.kzaa")}, 0, "all presets, name \"Golden tune\", unlocked"},
        {{"check", Golden("output-map.jnvc")}, 0, "output map, name \"\", unlocked"},
        {{"check", strBad}, 1, "Read all presets file error!"},
        {{"check", dir.filePath(QStringLiteral("missing.jnvc"))}, 1, "Read output map error!"},
        {{"check", Golden("mode-file")}, 2, ""},
        {{"check"}, 2, ""},
        {{"save", "presets", dir.filePath(QStringLiteral("x"))}, 2, ""},
        {{"save", "preset", dir.filePath(QStringLiteral("no/x.kzas"))},
         1,
         "Save presets file error!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = RunTool(row.args);
        EXPECT_EQ(run.nExit, row.nExit);
        if (row.nExit != 2) {
            EXPECT_EQ(run.strOut.toStdString(), row.pszOut);
        }
    }

    // The file size each kind of save must produce.
    const std::pair<const char*, int> saves[] = {
        {"preset", 5017}, {"all-presets", 35048}, {"output-map", 120}, {"mode", 35}};
    for (const auto& [pszKind, nSize] : saves) {
        SCOPED_TRACE(pszKind);
        const QString strOut = dir.filePath(QString::fromLatin1(pszKind));
        EXPECT_EQ(RunTool({QStringLiteral("save"), QString::fromLatin1(pszKind), strOut}).nExit, 0);
        EXPECT_EQ(FileBytes(strOut).size(), nSize);
    }
    // Onto what is not a regular file: refused with the save message, nothing changed. A
    // link to a regular file is written through.
    for (const char* pszKind : {"named pipe", "link to a character device", "link to a folder"}) {
        SCOPED_TRACE(pszKind);
        // The same hostile entries as the document-level test, picked by name. The assertion
        // catches a renamed entry.
        const auto kind =
            std::find_if(scratch::HostileKinds().begin(), scratch::HostileKinds().end(),
                         [&](const auto& k) { return std::string(k.pszName) == pszKind; });
        ASSERT_NE(kind, scratch::HostileKinds().end());
        scratch::CFolder folder;
        std::string strWhy;
        if (!kind->make(folder.Path(), "out.kzas", &strWhy)) {
            std::cout << "[  SKIPPED ] " << pszKind << ": " << strWhy << "\n";
            continue;
        }
        const scratch::FolderState before = scratch::Folder(folder.Path());
        const ToolRun run = RunTool({QStringLiteral("save"), QStringLiteral("preset"),
                                     QString::fromStdString((folder / "out.kzas").string())});
        EXPECT_EQ(run.nExit, 1);
        EXPECT_EQ(run.strOut.toStdString(), "Save presets file error!");
        EXPECT_EQ(scratch::Folder(folder.Path()), before);
    }
    {
        // A link to a regular file: the save goes through the link, and the link is kept.
        scratch::CFolder folder;
        WriteFile(QString::fromStdString((folder / "real.kzas").string()), QByteArray("old"));
        std::filesystem::create_symlink("real.kzas", folder / "out.kzas");
        EXPECT_EQ(RunTool({QStringLiteral("save"), QStringLiteral("preset"),
                           QString::fromStdString((folder / "out.kzas").string())})
                      .nExit,
                  0);
        EXPECT_EQ(scratch::Entry(folder / "out.kzas").strType, "link");
        EXPECT_EQ(scratch::Entry(folder / "real.kzas").strContent.size(), 5017u);
    }

    // The start-up state saved and checked again.
    QFile::rename(dir.filePath(QStringLiteral("preset")),
                  dir.filePath(QStringLiteral("start.kzas")));
    const ToolRun run =
        RunTool({QStringLiteral("check"), dir.filePath(QStringLiteral("start.kzas"))});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(run.strOut.toStdString(), "one preset, name \"\", unlocked");
}

} // namespace
