// One input channel, shown alike everywhere: the program connected to the tuned simulator,
// the input EQ page and the level and delay page built on the view as their owners build
// them, and the channel changed to each of 0..5 in turn by one way a channel comes in: a
// device read (a connect), a status reply, an all-presets file, a button of the input EQ
// page, a connector of its selector strip, an input button of the level and delay page.
// After each change the simulator holds the channel, and the model, both pages (their
// buttons, the strip's connector, the shown input), the view's input-kind list and the gain
// strip (the level the simulator holds for that channel) show it.
#include "ConnectedViewFixture.h"
#include "controls/ControlTestSupport.h"
#include "controls/lists/CComBoxBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CPresetFiles.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/input/CInMode_Dlg.h"
#include "pages/input/CInPutDlg.h"
#include "pages/input/CLevel_Delay_Dlg.h"
#include "platform/CArchive.h"
#include "res/CFileDialogRunner.h"
#include "res/ResourceIds.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <memory>
#include <optional>
#include <ostream>

namespace {

constexpr double kSendMs = 5000; // nominal: a few idle steps
constexpr int kChannels = 6;
constexpr int kStartChannel = 3;
// The simulator's level of each channel, all different, so that the gain strip showing
// another channel's level is seen.
constexpr BYTE kLevels[kChannels] = {10, 19, 28, 37, 46, 55};
// The input-kind list's entry of channels 0..3 (4 and 5 have none).
constexpr int kKindEntry[4] = {2, 0, 3, 1};

enum class Way { DeviceRead, StatusReply, PresetsFile, InputPage, SelectorStrip, LevelPage };

struct WayCase
{
    Way eWay;
    const char* pszName;
};

void PrintTo(const WayCase& way, std::ostream* pOut)
{
    *pOut << way.pszName;
}

class InputChannelEndToEnd : public ConnectedViewFixture,
                             public testing::WithParamInterface<WayCase>
{
protected:
    void TearDown() override
    {
        m_pInputPage.reset(); // before the model goes
        m_pLevelPage.reset();
        m_fileHook.reset();
        ConnectedViewFixture::TearDown();
    }

    // The simulator in configuration 0 (every channel exists) on channel 3 with a level of
    // its own for each channel; connected; both pages built on the view.
    void ConnectAndBuild()
    {
        std::vector<BYTE> item2 = {kStartChannel, 0};
        item2.insert(item2.end(), std::begin(kLevels), std::end(kLevels));
        m_sim.Device().SetSystemItem(2, item2);
        Connect(false);
        ASSERT_EQ(g_byInputChannel, kStartChannel);

        m_pInputPage = std::make_unique<CInPutDlg>(View().Inputs(), nullptr);
        m_pInputPage->Create(nullptr);
        m_pInputPage->SetData(View().Model());
        m_pInputPage->ApplyLanguage();
        m_pInputPage->Refresh(0);
        m_pLevelPage = std::make_unique<CLevel_Delay_Dlg>(View().Inputs(), View().Model());
        m_pLevelPage->Create(nullptr);
        m_pLevelPage->ApplyLanguage();
        m_pLevelPage->RefreshAll();
        m_pLevelPage->RefreshInputButtons();
        ASSERT_TRUE(ShowActive(m_pLevelPage.get()));
        ASSERT_TRUE(ShowActive(m_pInputPage.get()));
    }

    void Click(QWidget* pControl)
    {
        ASSERT_NE(pControl, nullptr);
        QTest::mouseClick(pControl, Qt::LeftButton, Qt::NoModifier, pControl->rect().center());
        QCoreApplication::processEvents();
    }

    // The simulator's channel byte, for the next device read or status reply.
    void SetDeviceChannel(int nChannel)
    {
        std::vector<BYTE> item2 = m_sim.Device().SystemItem(2);
        item2[0] = static_cast<BYTE>(nChannel);
        m_sim.Device().SetSystemItem(2, item2);
    }

    // Closed, the simulator's channel changed, connected again: the connect reads it.
    void ReadFromDevice(int nChannel)
    {
        View().ToggleConnection();
        ASSERT_TRUE(WaitFor([&] { return !View().IsConnected(); }, kSendMs));
        SetDeviceChannel(nChannel);
        ASSERT_TRUE(View().ToggleConnection());
        ASSERT_TRUE(WaitFor(
            [&] { return g_bDeviceSynced == 1 && g_bTransferBusy == 0 && ViewTakesInput(); },
            kConnectedMs));
    }

    // The tuning as an all-presets file whose channel (both copies) is nChannel, loaded
    // through the menu; the load sends it to the simulator with everything else.
    void LoadPresetsFile(int nChannel)
    {
        std::vector<BYTE> bytes;
        CArchive archive(bytes);
        CPresetFiles files(*View().Model());
        ASSERT_EQ(files.SerializeAllPresets(archive), 1);
        const std::size_t nSettings =
            CPresetFiles::FileSize(PresetFileKind::AllPresets) - CPresetFiles::SETTINGS_BYTES;
        ASSERT_EQ(bytes.size(), CPresetFiles::FileSize(PresetFileKind::AllPresets));
        bytes[nSettings] = static_cast<BYTE>(nChannel);
        bytes[nSettings + 6] = static_cast<BYTE>(nChannel);
        const QString strPath = m_dir.filePath(QStringLiteral("channel%1.kzaa").arg(nChannel));
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
        file.close();
        m_fileHook.emplace([strPath](const FileDialogRequest&) { return strPath; });
        ASSERT_TRUE(View().OnCmdMsg(ID_LOAD_ALL_PRESETS_FILE));
    }

    void ChangeTo(int nChannel)
    {
        switch (GetParam().eWay) {
        case Way::DeviceRead:
            ReadFromDevice(nChannel);
            break;
        case Way::StatusReply:
            SetDeviceChannel(nChannel);
            ASSERT_TRUE(WaitFor([&] { return g_byInputChannel == nChannel; }, kSendMs));
            break;
        case Way::PresetsFile:
            LoadPresetsFile(nChannel);
            break;
        case Way::InputPage:
            Click(m_pInputPage->ControlOf(IDC_IN_CHANNEL_FIRST + static_cast<UINT>(nChannel)));
            break;
        case Way::SelectorStrip:
            Click(m_pInputPage->Strip()->Button(CInMode_Dlg::ButtonOf(nChannel, 0)));
            break;
        case Way::LevelPage:
            Click(m_pLevelPage->ControlOf(IDC_LD_INPUT_BUTTON + static_cast<UINT>(nChannel)));
            break;
        }
    }

    // What the simulator holds and what every window shows.
    void ExpectShown(int nChannel)
    {
        ASSERT_TRUE(WaitFor([&] { return SystemByte(2, 0) == nChannel; }, kSendMs));
        ASSERT_TRUE(WaitFor([&] { return g_byInputChannel == nChannel; }, kSendMs));
        Pump();
        for (int i = 0; i < kChannels; ++i) {
            const UINT n = static_cast<UINT>(i);
            EXPECT_EQ(m_pInputPage->Button(IDC_IN_CHANNEL_FIRST + n).GetCheck() != 0, i == nChannel)
                << "input EQ page, button of channel " << i;
            EXPECT_EQ(m_pLevelPage->Button(IDC_LD_INPUT_BUTTON + n).GetCheck() != 0, i == nChannel)
                << "level and delay page, button of channel " << i;
        }
        const CBtnPng* pConnector =
            m_pInputPage->Strip()->Button(CInMode_Dlg::ButtonOf(nChannel, 0));
        ASSERT_NE(pConnector, nullptr);
        EXPECT_TRUE(pConnector->GetCheck()) << "the selector strip's connector";
        EXPECT_EQ(m_pInputPage->ShownInput(),
                  nChannel < 4 ? View().Model()->GetMusic(nChannel) : nullptr);
        EXPECT_EQ(View().Inputs().GainStrip().GetSliderValue(), SystemByte(2, 2 + nChannel))
            << "the gain strip shows the channel's level";
        EXPECT_EQ(SystemByte(2, 2 + nChannel), kLevels[nChannel]);
        if (nChannel < 4) {
            EXPECT_EQ(View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND)->GetCurSel(),
                      kKindEntry[nChannel])
                << "the view's input-kind list";
        }
    }

    std::unique_ptr<CInPutDlg> m_pInputPage;
    std::unique_ptr<CLevel_Delay_Dlg> m_pLevelPage;
    std::optional<CFileDialogRunner::ScopedHook> m_fileHook;
};

TEST_P(InputChannelEndToEnd, EveryWindowShowsTheChannelTheDeviceHolds)
{
    ConnectAndBuild();
    ExpectShown(kStartChannel);
    for (int nChannel = 0; nChannel < kChannels; ++nChannel) {
        SCOPED_TRACE(testing::Message() << GetParam().pszName << ", channel " << nChannel);
        ChangeTo(nChannel);
        ExpectShown(nChannel);
        if (HasFatalFailure())
            return;
    }
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0].strText.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, InputChannelEndToEnd,
                         testing::Values(WayCase{Way::DeviceRead, "DeviceRead"},
                                         WayCase{Way::StatusReply, "StatusReply"},
                                         WayCase{Way::PresetsFile, "PresetsFile"},
                                         WayCase{Way::InputPage, "InputPage"},
                                         WayCase{Way::SelectorStrip, "SelectorStrip"},
                                         WayCase{Way::LevelPage, "LevelPage"}),
                         [](const testing::TestParamInfo<WayCase>& info) {
                             return std::string(info.param.pszName);
                         });

} // namespace
