// The tuning lock over a recording host, the password dialog answered through its
// widgets: what locking writes and sends, the unlock by password and by reset, and the
// lock taken again from a file or a device image.
#include "DataTestSupport.h"
#include "LockTyping.h"
#include "PresetFileFakeHost.h"

#include "app/CPresetFileCommands.h"
#include "app/CTuningLock.h"
#include "app/CUnEncryption.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ProgramTexts.h"
#include "model/image/TextFields.h"
#include "protocol/FrameBuilders.h"
#include "res/AfxMessageBox.h"
#include "res/CFileDialogRunner.h"
#include "res/CModalRunner.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Calls = std::vector<std::string>;

// Offset of output 0's block in the parameter image, and the size of each output block. For
// example, OutputByte(2, 289) = 1448 + 296 × 2 + 289 = 2329.
constexpr int OUT_BLOCK = 1448;
constexpr int OUT_SIZE = 296;

int OutputByte(int nOutput, int nByte)
{
    return OUT_BLOCK + OUT_SIZE * nOutput + nByte;
}

// Fixture over the fake host. It loads the live data from the global image, records message boxes,
// and holds one modal hook that answers password dialogs.
class LockTest : public DataTestBase
{
protected:
    void SetUp() override
    {
        DataTestBase::SetUp();
        m_previousBox = SetMessageBoxHandler([this](const QString& strText, UINT, int nValue) {
            m_boxes.emplace_back(strText.toStdString(), nValue);
            return IDOK;
        });
        // Loads the data model from g_ParamImage so it starts in step with the image the tests
        // inspect.
        m_host.m_doc.m_KTVData.LoadFromImage(g_ParamImage, CKTV_Data::KIND_LIVE);
    }
    void TearDown() override
    {
        // The hook is dropped first so no pending answer outlives the test.
        m_modalHook.reset();
        SetMessageBoxHandler(std::move(m_previousBox));
        DataTestBase::TearDown();
    }

    // Answers the next password dialog: types the text and presses OK, or button 3.
    void Answer(const QString& strTyped, bool bButton3 = false)
    {
        // emplace replaces any hook still set. The hook stays until it is replaced, so it answers
        // every dialog opened in the meantime.
        m_modalHook.emplace([strTyped, bButton3](QDialog& dialog) {
            // The cast throws std::bad_cast if any other dialog runs under this hook.
            auto& password = dynamic_cast<CUnEncryption&>(dialog);
            LockTypeText(password.m_editPassword, strTyped);
            QTest::mouseClick(bButton3 ? password.m_btnReset : password.m_btnOk, Qt::LeftButton);
            return dialog.result();
        });
    }

    // Locks with the given password through the dialog, then clears the host's recorded calls so
    // each test checks only its own.
    void Lock(const QString& strPassword)
    {
        Answer(strPassword);
        CTuningLock(m_host).OnLockButton(FALSE);
        m_host.ClearCalls();
    }

    CKTV_Data& Data() { return m_host.m_doc.m_KTVData; }

    CPresetFileFakeHost m_host;
    MessageBoxHandler m_previousBox;
    std::vector<std::pair<std::string, int>> m_boxes;
    std::optional<CModalRunner::ScopedHook> m_modalHook;
};

TEST_F(LockTest, LockingWritesThePasswordAndTheMarksAndTheNameGroupsCarryThem)
{
    // Cancelled: nothing changes.
    const ParamImage before = g_ParamImage;
    // Button 3 in set mode only cancels: no lock, the image is unchanged byte for byte, and there
    // are no host calls.
    Answer(QStringLiteral("123456"), true);
    CTuningLock(m_host).OnLockButton(FALSE);
    EXPECT_EQ(g_bDeviceLocked, 0);
    EXPECT_TRUE(std::equal(before.Data(), before.Data() + ParamImage::SIZE, g_ParamImage.Data()));
    EXPECT_EQ(m_host.Calls(), Calls{});

    // The pending-unlock flag is set first to show that locking clears it.
    g_bUnlockPending = 1;
    Answer(QStringLiteral("123456"));
    CTuningLock(m_host).OnLockButton(FALSE);
    EXPECT_EQ(m_host.Calls(), Calls{"ShowLockState(1)"});
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_bUnlockPending, 0);
    EXPECT_EQ(g_strLockPassword, "123456");

    // Exactly the password bytes of output 0 and the mark of every output changed.
    std::vector<int> changed;
    for (int i = 0; i < ParamImage::SIZE; ++i)
        if (before[i] != g_ParamImage[i])
            changed.push_back(i);
    // Expected changes: byte 289 of each output becomes '!' unless it already is, and bytes
    // 290–295 of output 0 take the password's characters only where they differ.
    std::vector<int> expected;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        if (before[OutputByte(i, 289)] != '!')
            expected.push_back(OutputByte(i, 289));
        if (i == 0)
            for (int b = 290; b < 296; ++b)
                if (before[OutputByte(0, b)] != "123456"[b - 290])
                    expected.push_back(OutputByte(0, b));
    }
    EXPECT_EQ(changed, expected);

    // The next synchronisation steps send the name group (36) of every output, marks and
    // password included.
    EXPECT_EQ(FieldToText(g_ParamImage.Output(0) + 290, 6), "123456");
    std::vector<std::string> names;
    std::vector<std::string> expectedNames;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        expectedNames.push_back("4/" + std::to_string(i) +
                                "/36: " + HexText(g_ParamImage.Output(i) + 288, 8));
    // Steps are capped at 40. Each SendNextChange frame is rendered as text, and only name-group
    // frames ("/36: ") are kept. Each is expected to carry the 8 bytes from offset 288 of its own
    // output.
    for (int nStep = 0; nStep < 40 && names.size() < expectedNames.size(); ++nStep) {
        const std::string strFrame = FrameText(Data().SendNextChange());
        if (strFrame.find("/36: ") != std::string::npos)
            names.push_back(strFrame);
    }
    EXPECT_EQ(names, expectedNames);
}

TEST_F(LockTest, UnlockNeedsTheSamePasswordAndLeavesTheDeviceMarkerBlank)
{
    Lock(QStringLiteral("123456"));

    // A wrong password shows one mismatch box with value 2000. There are no host calls, the device
    // stays locked and the marks stay in place, as checked on output 5.
    Answer(QStringLiteral("654321"));
    CTuningLock(m_host).OnLockButton(TRUE);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].first, g_strPasswordMismatchEn);
    EXPECT_EQ(m_boxes[0].second, 2000);
    EXPECT_EQ(m_host.Calls(), Calls{}) << "everything stays hidden";
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_ParamImage[OutputByte(5, 289)], '!');

    Answer(QStringLiteral("123456"));
    CTuningLock(m_host).OnLockButton(TRUE);
    // The right password refreshes the panels, shows the lock as off and sets the unlock as
    // pending. Every output's mark becomes a blank and its name is flagged as changed so it is
    // sent again.
    EXPECT_EQ(m_host.Calls(), (Calls{"RefreshAllPanels", "ShowLockState(0)"}));
    EXPECT_EQ(g_bDeviceLocked, 0);
    EXPECT_EQ(g_bUnlockPending, 1);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        EXPECT_EQ(g_ParamImage[OutputByte(i, 289)], ' ') << i;
        EXPECT_TRUE(Data().GetOutput(i)->IsNameChanged()) << i;
    }
    // A whole write of output 0 now carries the blank device marker.
    const std::unique_ptr<CSendData> pBlock = BuildBlockWriteFrame(0, 4, 0, 1, 0);
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(pBlock->Frame()[14 + 288], ' ');
}

TEST_F(LockTest, ResetPutsTheFactoryOutputsBackSendsTheWholePresetAndUnlocks)
{
    // The factory outputs as the reset leaves them: after the tweeter repair.
    const ParamImage saved = g_ParamImage;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        std::copy(g_DefaultOutputBlocks[i].begin(), g_DefaultOutputBlocks[i].end(),
                  g_ParamImage.Output(i));
    FixTweeterCrossovers();
    const ParamImage factory = g_ParamImage;
    g_ParamImage = saved;

    // The gain of output 3 is changed and stored, so the reset has something to undo.
    Data().GetOutput(3)->SetGain(20);
    Data().StoreToImage();
    // Three Chinese characters make six code-page bytes, so they are taken as a password.
    Lock(QStringLiteral("密码锁"));
    EXPECT_EQ(g_strLockPassword, "密码锁");

    // An empty entry with button 3, in unlock mode while locked, performs the reset: no password
    // is needed and no box is shown.
    Answer(QString(), true);
    CTuningLock(m_host).OnLockButton(TRUE);
    EXPECT_EQ(m_host.Calls(), (Calls{"ClearLinks [locked]", "SendPreset(0,1) [locked]",
                                     "RefreshAllPanels", "ShowLockState(0)"}));
    EXPECT_EQ(g_bDeviceLocked, 0);
    EXPECT_EQ(g_bUnlockPending, 0);
    // Compares only from OUT_BLOCK to the end, so all output blocks must equal the factory ones.
    EXPECT_TRUE(std::equal(factory.Data() + OUT_BLOCK, factory.Data() + ParamImage::SIZE,
                           g_ParamImage.Data() + OUT_BLOCK));
    // Bytes 288–295 of output 0 read back as empty text.
    EXPECT_EQ(FieldToText(g_ParamImage.Output(0) + 288, 8), "") << "no mark, no password";
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(LockTest, AFileOrADeviceImageWithTheMarksLocksAgainWithItsPassword)
{
    // The device's image: '!' only in the last output, the password in output 0.
    g_ParamImage[OutputByte(11, 289)] = '!';
    std::copy_n("abc123", 6, g_ParamImage.Output(0) + 290);
    CTuningLock::LoadLockPassword();
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_strLockPassword, "abc123");
    g_ParamImage[OutputByte(11, 289)] = ' ';
    CTuningLock::LoadLockPassword();
    EXPECT_EQ(g_bDeviceLocked, 0);

    // A one-preset file saved locked loads locked, with the same password.
    Lock(QStringLiteral("Pa55wd"));
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("locked.kzas"));
    // The file-dialog hook answers with the temporary path, so the save asks no user.
    CFileDialogRunner::ScopedHook fileHook([strPath](const FileDialogRequest&) { return strPath; });
    ASSERT_EQ(CPresetFileCommands(m_host).SavePresetFile(), 1);
    Answer(QStringLiteral("Pa55wd"));
    CTuningLock(m_host).OnLockButton(TRUE);
    ASSERT_EQ(g_bDeviceLocked, 0);
    // Overwritten so the later check shows that the password comes from the file.
    g_strLockPassword = "other1";

    // Reading the locked file sets the lock flag. OnLockDataReceived then takes the password from
    // the image, shows the lock, and refreshes the panels in that order.
    ASSERT_EQ(CPresetFileCommands(m_host).ReadPresetFile(), 1);
    EXPECT_EQ(g_bDeviceLocked, 1);
    m_host.ClearCalls();
    CTuningLock(m_host).OnLockDataReceived();
    EXPECT_EQ(g_strLockPassword, "Pa55wd");
    EXPECT_EQ(m_host.Calls(), (Calls{"ShowLockState(1)", "RefreshAllPanels"}));
    Answer(QStringLiteral("Pa55wd"));
    CTuningLock(m_host).OnLockButton(TRUE);
    EXPECT_EQ(g_bDeviceLocked, 0);

    // An unmarked file shows the panels again.
    m_host.ClearCalls();
    // After the unlock, the same call shows the lock as off and then refreshes the panels.
    CTuningLock(m_host).OnLockDataReceived();
    EXPECT_EQ(m_host.Calls(), (Calls{"ShowLockState(0)", "RefreshAllPanels"}));
}

// Locked, the loads of one and all presets ask for no file and touch nothing; the save
// still writes its file.
TEST_F(LockTest, LockedTheFileLoadsDoNothingAndTheSaveStillWrites)
{
    Lock(QStringLiteral("123456"));
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("kept.kzas"));
    int nDialogs = 0;
    // Counts file dialogs to show that the locked loads never ask for a path.
    CFileDialogRunner::ScopedHook fileHook([&](const FileDialogRequest&) {
        ++nDialogs;
        return strPath;
    });
    ASSERT_EQ(CPresetFileCommands(m_host).SavePresetFile(), 1);
    EXPECT_EQ(nDialogs, 1);
    m_host.ClearCalls();
    const ParamImage before = g_ParamImage;

    // While locked, both loads return 0, make no host calls and leave the image unchanged.
    EXPECT_EQ(CPresetFileCommands(m_host).ReadPresetFile(), 0);
    EXPECT_EQ(CPresetFileCommands(m_host).ReadAllPresetsFile(), 0);
    EXPECT_EQ(nDialogs, 1) << "no file asked for";
    EXPECT_EQ(m_host.Calls(), Calls{});
    EXPECT_TRUE(g_ParamImage == before);
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_TRUE(m_boxes.empty());
}

} // namespace
