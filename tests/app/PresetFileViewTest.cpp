// PC files and the tuning lock end to end: the program connected to the simulator over TCP
// loopback, the menus and the lock button driven through the view, the answers given by the
// file-dialog and modal hooks, and the assertions made on what the simulator received and
// now holds.
#include "LockTyping.h"
#include "PresetFileTestFiles.h"
#include "ViewConnectFixture.h"

#include "app/CUnEncryption.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "res/CFileDialogRunner.h"
#include "res/CModalRunner.h"
#include "res/ResourceIds.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

constexpr double kConnectMs = 60000;
constexpr double kSendMs = 30000;
constexpr int kOutputSize = 296;

class PresetFileViewTest : public ViewConnectFixture
{
protected:
    void TearDown() override
    {
        m_fileHook.reset();
        m_modalHook.reset();
        ViewConnectFixture::TearDown();
    }

    // Started and connected: the connect sequence, then polls.
    void Connect()
    {
        StartServer();
        ASSERT_TRUE(Start());
        std::string strWhy;
        ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(1, &strWhy); }, kConnectMs)) << strWhy;
        ASSERT_TRUE(WaitFor([] { return g_bDeviceSynced == 1; }, kConnectMs));
        Settle();
    }

    // Waits until the synchronisation step has sent the pending preset name and the worker
    // polls again, then marks where the next frames begin.
    void Settle()
    {
        ASSERT_TRUE(WaitFor([] { return g_bSendItem0 == 0; }, kSendMs));
        const int nPolls = m_sim.Device().StatusPolls();
        ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= nPolls + 2; }, kSendMs));
        m_nMark = Received().size();
    }

    // The frames received since the mark, polls left out, a frame written again in a row
    // counted once (a busy machine can exceed the receive wait, and the worker then writes
    // the head again, as it should).
    std::vector<SimFrame> Since() const { return Collapsed(FramesSince(m_nMark)); }

    static std::vector<SimFrame> Collapsed(std::vector<SimFrame> frames)
    {
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        return frames;
    }

    void AnswerFile(const QString& strPath)
    {
        m_fileHook.emplace([strPath](const FileDialogRequest&) { return strPath; });
    }

    void AnswerPassword(const QString& strPassword, bool bButton3 = false)
    {
        m_modalHook.emplace([strPassword, bButton3](QDialog& dialog) {
            auto& password = dynamic_cast<CUnEncryption&>(dialog);
            LockTypeText(password.m_editPassword, strPassword);
            QTest::mouseClick(bButton3 ? password.m_btnReset : password.m_btnOk, Qt::LeftButton);
            return dialog.result();
        });
    }

    std::vector<BYTE> DeviceOutput(int nOutput, int nPreset = 0) const
    {
        const std::vector<BYTE> image = m_sim.Device().Image(nPreset);
        const auto begin = image.begin() + ParamImage::OUTPUT_OFFSET + kOutputSize * nOutput;
        return {begin, begin + kOutputSize};
    }

    std::size_t m_nMark = 0;
    std::optional<CFileDialogRunner::ScopedHook> m_fileHook;
    std::optional<CModalRunner::ScopedHook> m_modalHook;
};

// The frames of a live-preset send: muted, the name, four music and twelve output blocks,
// the volume back.
std::vector<SimFrame> LivePresetFrames()
{
    std::vector<SimFrame> frames = {Write(9, 5), Write(9, 0)};
    for (int i = 0; i < 4; ++i)
        frames.push_back(Write(3, i));
    for (int i = 0; i < 12; ++i)
        frames.push_back(Write(4, i));
    frames.push_back(Write(9, 5));
    return frames;
}

TEST_F(PresetFileViewTest, SavedPresetFileLoadedWhileConnectedReachesTheDevice)
{
    Connect();
    const QString strPath = m_dir.filePath(QStringLiteral("tune.kzas"));
    AnswerFile(strPath);
    ASSERT_TRUE(View().OnCmdMsg(ID_SAVE_PRESET_FILE));
    const QByteArray file = FileBytes(strPath);
    ASSERT_EQ(file.size(), 5017);

    // Another tuning on the device, then the file loaded: its 19 frames in order.
    std::vector<BYTE> other(kOutputSize, 0);
    for (int i = 0; i < 12; ++i)
        m_sim.Device().WriteImage(0, ParamImage::OUTPUT_OFFSET + kOutputSize * i, other);
    // Loaded under a title of sixteen letters: the name stores and shows twelve.
    const QString strTitled = m_dir.filePath(QStringLiteral("ABCDEFGHIJKLMNOP.kzas"));
    WriteFile(strTitled, file);
    AnswerFile(strTitled);
    Settle(); // the saved file's title went out as the preset name
    ASSERT_TRUE(View().OnCmdMsg(ID_LOAD_PRESET_FILE));
    const std::vector<SimFrame> expected = LivePresetFrames();
    // 17 counted frames numbered 0..16; the last output's keeps 16, the progress range.
    EXPECT_EQ(View().Operations().SendCount(), 16);
    EXPECT_EQ(View().ControlOf<CGradientProgressCtrl>(IDC_MAIN_TRANSFER_BAR)->GetRangeMax(), 16);
    ASSERT_TRUE(WaitFor([&] { return Since().size() >= expected.size(); }, kSendMs));
    std::vector<SimFrame> sent = Since();
    sent.resize(expected.size());
    EXPECT_EQ(sent, expected);
    ASSERT_TRUE(WaitFor([] { return g_bTransferBusy == 0; }, kSendMs));

    // The device holds the file's music and output blocks (no lock: marker blank), and
    // the name of the title.
    const std::vector<BYTE> device = m_sim.Device().Image(0);
    EXPECT_EQ(BytesToText(device.data(), 16), "ABCDEFGHIJKL");
    EXPECT_EQ(BytesToText(g_ParamImage.Name().data(), 16), "ABCDEFGHIJKL");
    const int nMusic = ParamImage::MUSIC_OFFSET;
    EXPECT_TRUE(std::equal(device.begin() + nMusic, device.end(),
                           reinterpret_cast<const BYTE*>(file.constData()) + 17 + nMusic));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(PresetFileViewTest, ARefusedFileSendsNothingAndTheWorkerKeepsPolling)
{
    Connect();
    const QString strPath = m_dir.filePath(QStringLiteral("short.kzas"));
    WriteFile(strPath, FileBytes(Golden("preset-locked.kzas")).left(5016));
    AnswerFile(strPath);
    const int nPolls = m_sim.Device().StatusPolls();
    ASSERT_TRUE(View().OnCmdMsg(ID_LOAD_PRESET_FILE));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText.toStdString(), g_strReadPresetFileErrEn);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= nPolls + 3; }, kSendMs));
    EXPECT_EQ(Since(), std::vector<SimFrame>{});
    EXPECT_EQ(g_bDeviceLocked, 0);
}

TEST_F(PresetFileViewTest, LockReachesTheDeviceAndAFileSavedLockedLoadsLocked)
{
    Connect();
    const std::vector<BYTE> output1Band = DeviceOutput(1);

    AnswerPassword(QStringLiteral("123456"));
    ASSERT_TRUE(View().OnCmdMsg(IDC_MAIN_LOCK));
    auto marked = [&](BYTE byMark) {
        for (int i = 0; i < 12; ++i)
            if (DeviceOutput(i)[289] != byMark)
                return false;
        return true;
    };
    ASSERT_TRUE(WaitFor([&] { return marked('!'); }, kSendMs));
    const std::vector<BYTE> output0 = DeviceOutput(0);
    EXPECT_EQ(std::string(output0.begin() + 290, output0.begin() + 296), "123456");
    const std::vector<BYTE> output1 = DeviceOutput(1);
    EXPECT_TRUE(std::equal(output1.begin(), output1.begin() + 8, output1Band.begin()))
        << "output 1's first band record is unchanged";

    // Saved locked, unlocked, loaded again: locked with its password, and the device's
    // output 0 gets the lock marker in the whole-block write.
    const QString strPath = m_dir.filePath(QStringLiteral("locked.kzas"));
    AnswerFile(strPath);
    ASSERT_TRUE(View().OnCmdMsg(ID_SAVE_PRESET_FILE));
    AnswerPassword(QStringLiteral("123456"));
    ASSERT_TRUE(View().OnCmdMsg(IDC_MAIN_LOCK));
    ASSERT_EQ(g_bDeviceLocked, 0);
    ASSERT_TRUE(WaitFor([&] { return marked(' '); }, kSendMs));

    ASSERT_TRUE(View().OnCmdMsg(ID_LOAD_PRESET_FILE));
    QApplication::processEvents();
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_strLockPassword, "123456");
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    ASSERT_TRUE(WaitFor([&] { return DeviceOutput(0)[288] == '!'; }, kSendMs));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(PresetFileViewTest, ResetInUnlockModeSendsTheFactoryOutputsAndUnlocks)
{
    Connect();
    AnswerPassword(QStringLiteral("123456"));
    ASSERT_TRUE(View().OnCmdMsg(IDC_MAIN_LOCK));
    ASSERT_EQ(g_bDeviceLocked, 1);
    m_nMark = Received().size();

    AnswerPassword(QString(), true);
    ASSERT_TRUE(View().OnCmdMsg(IDC_MAIN_LOCK));
    EXPECT_EQ(View().Operations().SendCount(), 18) << "19 counted frames";
    EXPECT_EQ(g_bDeviceLocked, 0);
    EXPECT_FALSE(View().ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    // The name of preset 0 twice (the second one collapses into the first), item 52, the
    // blocks; the name groups the lock left to the synchronisation step are left out.
    std::vector<SimFrame> expected = {Write(9, 0), Write(9, 52)};
    for (int i = 0; i < 4; ++i)
        expected.push_back(Write(3, i));
    for (int i = 0; i < 12; ++i)
        expected.push_back(Write(4, i));
    auto sendsOf = [&] {
        std::vector<SimFrame> frames;
        for (const SimFrame& f : Since())
            if (!(f.nClass == 4 && f.nGroup == 36))
                frames.push_back(f);
        return Collapsed(frames);
    };
    ASSERT_TRUE(WaitFor([&] { return sendsOf().size() >= expected.size(); }, kSendMs));
    std::vector<SimFrame> sent = sendsOf();
    sent.resize(expected.size());
    EXPECT_EQ(sent, expected);
    ASSERT_TRUE(WaitFor([] { return g_bTransferBusy == 0; }, kSendMs));
    for (int i = 0; i < 12; ++i) {
        const std::vector<BYTE> device = DeviceOutput(i);
        EXPECT_TRUE(std::equal(device.begin(), device.end(), g_ParamImage.Output(i))) << i;
    }
}

// Presets 1..6 of the simulator made distinct: a name and a gain byte of every output.
void MakePresetsDistinct(CSimulator& sim)
{
    for (int p = 1; p <= 6; ++p) {
        std::vector<BYTE> name(16, 0);
        const std::string strName = "Preset " + std::to_string(p);
        std::copy(strName.begin(), strName.end(), name.begin());
        sim.Device().WriteImage(p, 0, name);
        for (int i = 0; i < 12; ++i)
            sim.Device().WriteImage(p, ParamImage::OUTPUT_OFFSET + kOutputSize * i + 250,
                                    {static_cast<BYTE>(10 * p + i)});
    }
}

bool SameRange(const std::vector<BYTE>& device, const BYTE* pFile, int nFrom, int nTo)
{
    return std::equal(device.begin() + nFrom, device.begin() + nTo, pFile + nFrom);
}

// The simulator's presets 1..6 hold the names and the blocks of the all-presets file.
void ExpectPresetsAsFile(const CSimulator& sim, const BYTE* pFile)
{
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        const std::vector<BYTE> device = sim.Device().Image(p);
        const BYTE* pPreset = pFile + 20 + 5000 * (p - 1);
        EXPECT_TRUE(SameRange(device, pPreset, 0, 16)) << "name";
        EXPECT_TRUE(SameRange(device, pPreset, ParamImage::MUSIC_OFFSET, ParamImage::SIZE));
    }
}

TEST_F(PresetFileViewTest, AllPresetsFileHoldsTheDevicesPresetsAndLoadsThemBackInOrder)
{
    MakePresetsDistinct(m_sim);
    Connect();

    // Menu 726 cancelled in the file dialog reads nothing.
    AnswerFile(QString());
    ASSERT_TRUE(View().OnCmdMsg(ID_SAVE_ALL_PRESETS_FILE));
    EXPECT_EQ(g_bTransferBusy, 0);
    const int nPolls = m_sim.Device().StatusPolls();
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= nPolls + 2; }, kSendMs));
    EXPECT_EQ(Since(), std::vector<SimFrame>{}) << "polls only";

    // Menu 726: the file is chosen, the six presets are read (96 block reads), then written.
    const QString strPath = m_dir.filePath(QStringLiteral("all"));
    AnswerFile(strPath);
    ASSERT_TRUE(View().OnCmdMsg(ID_SAVE_ALL_PRESETS_FILE));
    EXPECT_EQ(View().Operations().SendCount(), 96);
    const QString strFile = strPath + QStringLiteral(".kzaa");
    ASSERT_TRUE(WaitFor([&] { return FileBytes(strFile).size() == 35048; }, kSendMs));
    std::size_t nReads = 0;
    for (const SimFrame& f : Since())
        nReads += f.nOpcode == 0xA2 && f.nGroup == 0x77 && f.nPreset >= 1 ? 1 : 0;
    EXPECT_EQ(nReads, 96u);
    const QByteArray file = FileBytes(strFile);
    const auto* pFile = reinterpret_cast<const BYTE*>(file.constData());
    ExpectPresetsAsFile(m_sim, pFile);

    // The presets on the device cleared, then the file loaded (menu 724): 123 frames in
    // order; after them the synchronisation step sends the name (item 0) and item 8.
    const std::vector<BYTE> cleared(ParamImage::SIZE - ParamImage::MUSIC_OFFSET, 0);
    for (int p = 1; p <= 6; ++p)
        m_sim.Device().WriteImage(p, ParamImage::MUSIC_OFFSET, cleared);
    Settle();
    AnswerFile(strFile);
    ASSERT_TRUE(View().OnCmdMsg(ID_LOAD_ALL_PRESETS_FILE));
    EXPECT_EQ(View().Operations().SendCount(), 118) << "118 counted frames, numbered 0..117";
    EXPECT_EQ(View().ControlOf<CGradientProgressCtrl>(IDC_MAIN_TRANSFER_BAR)->GetRangeMax(), 118);
    std::vector<SimFrame> expected = {Write(9, 5), Write(9, 6), Write(9, 7)};
    for (int p = 0; p <= 6; ++p) {
        if (p > 0)
            expected.push_back(Write(9, 0, p));
        for (int i = 0; i < 4; ++i)
            expected.push_back(Write(3, i, p));
        for (int i = 0; i < 12; ++i)
            expected.push_back(Write(4, i, p));
    }
    for (int nItem : {2, 5})
        expected.push_back(Write(9, nItem));
    ASSERT_EQ(expected.size(), 123u);
    ASSERT_TRUE(WaitFor([&] { return Since().size() >= expected.size(); }, kSendMs));
    std::vector<SimFrame> sent = Since();
    sent.resize(expected.size());
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::vector<SimFrame> after = Since();
            return std::find(after.begin() + 123, after.end(), Write(9, 8)) != after.end();
        },
        kSendMs));
    ExpectPresetsAsFile(m_sim, pFile);
    EXPECT_TRUE(m_boxes.empty());
}

// An all-presets file saved while locked holds the marks at byte 289 of its outputs and,
// saved just after the lock, a blank at output 0's marker. Loaded while unlocked (another
// lock password in memory), it locks the window with the file's password, and the device
// gets the marks and that password: window and device agree, and a new start of the
// program reads the same lock from the device.
TEST_F(PresetFileViewTest, AllPresetsFileSavedLockedLeavesWindowAndDeviceLockedAlike)
{
    Connect();
    auto marked = [&](BYTE byMark) {
        for (int i = 0; i < 12; ++i)
            if (DeviceOutput(i)[289] != byMark)
                return false;
        return true;
    };
    auto pressLock = [&](const char* pszPassword) {
        AnswerPassword(QString::fromLatin1(pszPassword));
        ASSERT_TRUE(View().OnCmdMsg(IDC_MAIN_LOCK));
        ASSERT_TRUE(WaitFor([&] { return marked(g_bDeviceLocked ? '!' : ' '); }, kSendMs));
    };
    pressLock("111111");
    ASSERT_EQ(g_bDeviceLocked, 1);

    const QString strFile = m_dir.filePath(QStringLiteral("locked.kzaa"));
    AnswerFile(strFile);
    ASSERT_TRUE(View().OnCmdMsg(ID_SAVE_ALL_PRESETS_FILE));
    ASSERT_TRUE(WaitFor([&] { return FileBytes(strFile).size() == 35048; }, kSendMs));
    ASSERT_TRUE(WaitFor([] { return g_bTransferBusy == 0; }, kSendMs));
    const QByteArray file = FileBytes(strFile);
    EXPECT_EQ(file[31756], ' ') << "output 0's marker as the device had it before the lock";
    EXPECT_EQ(file[31757], '!');

    pressLock("111111");
    ASSERT_EQ(g_bDeviceLocked, 0);
    pressLock("222222");
    pressLock("222222");
    ASSERT_EQ(g_bDeviceLocked, 0);
    ASSERT_EQ(g_strLockPassword, "222222");

    Settle();
    AnswerFile(strFile);
    ASSERT_TRUE(View().OnCmdMsg(ID_LOAD_ALL_PRESETS_FILE));
    QApplication::processEvents(); // WM_PRESET_FILE_LOADED
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_strLockPassword, "111111");
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    EXPECT_FALSE(View().ControlOf<CEnTabCtrl>(IDC_MAIN_TAB)->isVisibleTo(&View()));
    ASSERT_TRUE(WaitFor([] { return g_bTransferBusy == 0; }, kSendMs));
    EXPECT_TRUE(marked('!'));
    const std::vector<BYTE> output0 = DeviceOutput(0);
    EXPECT_EQ(output0[288], '!');
    EXPECT_EQ(std::string(output0.begin() + 290, output0.begin() + 296), "111111");

    // A new start of the program reads the device: locked with the file's password, which
    // unlocks it.
    Stop();
    StopServer();
    StartServer();
    ASSERT_TRUE(Start());
    std::string strWhy;
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(1, &strWhy); }, kConnectMs)) << strWhy;
    ASSERT_TRUE(WaitFor([] { return g_bDeviceSynced == 1; }, kConnectMs));
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_strLockPassword, "111111");
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    pressLock("111111");
    EXPECT_EQ(g_bDeviceLocked, 0);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(PresetFileViewTest, ADeviceImageWithTheMarkLocksTheProgramWithItsPassword)
{
    // '!' only in the last output, the password in output 0.
    m_sim.Device().WriteImage(0, ParamImage::OUTPUT_OFFSET + kOutputSize * 11 + 289, {'!'});
    m_sim.Device().WriteImage(0, ParamImage::OUTPUT_OFFSET + 290, {'6', '5', '4', '3', '2', '1'});
    Connect();
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_strLockPassword, "654321");
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    EXPECT_FALSE(View().ControlOf<CEnTabCtrl>(IDC_MAIN_TAB)->isVisibleTo(&View()));

    AnswerPassword(QStringLiteral("654321"));
    ASSERT_TRUE(View().OnCmdMsg(IDC_MAIN_LOCK));
    EXPECT_EQ(g_bDeviceLocked, 0);
    EXPECT_FALSE(View().ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    EXPECT_TRUE(View().ControlOf<CEnTabCtrl>(IDC_MAIN_TAB)->isVisibleTo(&View()));
    EXPECT_TRUE(m_boxes.empty());
}

} // namespace
