// The main view's commands through its widgets, connected to the simulator: every item of
// the preset and settings menus chosen on the popups of their buttons (none of them ever
// showing a check), the buttons of the
// form (hidden ones through their command ids), the input lists, the confirmation dialogs
// answered inside the modal hook, the Wi-Fi reset result, messages with arguments out of
// range, and the close path.
#include "ConnectedViewFixture.h"
#include "DropListChoice.h"
#include "app/CDefSourceDlg.h"
#include "app/CINIT.h"
#include "app/CProgramEnd.h"
#include "app/CReMap_Dlg.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/graph/CFStatic.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/lists/CDropListBox.h"
#include "controls/lists/CDropWnd.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/input/MixSourceSwitch.h"
#include "pages/output/CNewDelayDlg.h"
#include "pages/output/COutputDlg.h"
#include "platform/ProgramMessages.h"
#include "res/CFileDialogRunner.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIds.h"
#include "tables/CProgramDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr double kConnectMs = 60000;

class CommandTest : public ConnectedViewFixture
{
protected:
    void TearDown() override
    {
        m_modalHook.reset();
        CDropWnd::SetCursorPosSource({});
        CVXM350View::SetDispatchObserver({});
        // Before the view goes: a test that stopped at a failed assertion leaves no
        // observer behind, for this teardown or for the next test.
        CProgramEnd::SetCloseObserver({});
        ConnectedViewFixture::TearDown();
    }

    void Connect()
    {
        ConnectedViewFixture::Connect(false);
        CVXM350View::SetDispatchObserver([this](UINT nId) { m_dispatched.push_back(nId); });
    }

    // A system write of the item arrived at the simulator since nFrom frames.
    bool Arrives(int nItem, std::size_t nFrom)
    {
        return WaitFor(
            [&] {
                const std::vector<SimFrame> frames = Received();
                for (std::size_t i = nFrom; i < frames.size(); ++i) {
                    if (frames[i] == Write(9, nItem))
                        return true;
                }
                return false;
            },
            10000);
    }
    int Writes(int nItem, std::size_t nFrom) const
    {
        const std::vector<SimFrame> frames = Received();
        int n = 0;
        for (std::size_t i = nFrom; i < frames.size(); ++i)
            n += frames[i] == Write(9, nItem) ? 1 : 0;
        return n;
    }

    // Clicks the button and chooses the item on the popup it opens. The item of a loaded
    // menu is triggered as a click on it triggers it; no item of the popup shows a check.
    void ChooseOnPopup(QWidget* pButton, UINT nId, const CMenu* pMenu = nullptr)
    {
        std::vector<PopupMenuItem> shown;
        {
            CPopupMenuRunner::ScopedHook menuHook(
                [&](const std::vector<PopupMenuItem>& items, const QPoint&) {
                    shown = items;
                    if (QAction* pItem = pMenu != nullptr ? pMenu->FindItem(nId) : nullptr)
                        pItem->trigger();
                    return nId;
                });
            static_cast<QAbstractButton*>(pButton)->click();
        }
        const bool bListed = std::any_of(shown.begin(), shown.end(), [nId](const auto& item) {
            return item.nId == nId && item.bEnabled;
        });
        EXPECT_TRUE(bListed) << nId;
        for (const PopupMenuItem& item : shown)
            EXPECT_FALSE(item.bChecked) << "item " << item.nId << " on the popup of " << nId;
    }

    // Modal runs answered by the answer given, their classes recorded.
    void AnswerModals(std::function<int(QDialog&)> answer)
    {
        m_modalHook.emplace([this, answer](QDialog& dialog) {
            m_modals.push_back(dialog.metaObject()->className());
            return answer(dialog);
        });
    }

    std::vector<UINT> m_dispatched;
    std::vector<std::string> m_modals;
    std::vector<std::string> m_closeSteps; // what the close observer saw
    std::optional<CModalRunner::ScopedHook> m_modalHook;
};

TEST_F(CommandTest, EveryMenuItemReachesItsCommand)
{
    Connect();
    struct Row
    {
        UINT nButton, nItem;
        const char* pszModal; // the dialog run, nullptr: none
    };
    const Row rows[] = {
        // The machine-preset dialog, in mode 0, 1 and 2.
        {IDC_MAIN_PRESET_MENU, ID_LOAD_MACHINE_PRESET, "CProgramDlg"},
        {IDC_MAIN_PRESET_MENU, ID_SAVE_MACHINE_PRESET, "CProgramDlg"},
        {IDC_MAIN_PRESET_MENU, ID_DELETE_MACHINE_PRESET, "CProgramDlg"},
        {IDC_MAIN_PRESET_MENU, ID_LOAD_PRESET_FILE, nullptr},
        {IDC_MAIN_PRESET_MENU, ID_SAVE_PRESET_FILE, nullptr},
        {IDC_MAIN_PRESET_MENU, ID_LOAD_ALL_PRESETS_FILE, nullptr},
        {IDC_MAIN_PRESET_MENU, ID_SAVE_ALL_PRESETS_FILE, nullptr},
        {IDC_MAIN_SETTINGS_MENU, ID_ADVANCED, "CInputNoiseDlg"},
        {IDC_MAIN_SETTINGS_MENU, ID_FIRMWARE_UPGRADE, "CUpgradeDlg"},
        {IDC_MAIN_SETTINGS_MENU, ID_HELP_FILE,
         nullptr}, // no help file where the test runs: the box says so
        {IDC_MAIN_SETTINGS_MENU, ID_ABOUT, "CVersionDlg"},
        {IDC_MAIN_SETTINGS_MENU, ID_RESTORE_FACTORY, "CINIT"},
        {IDC_MAIN_SETTINGS_MENU, ID_BOOT_DEFAULT_SOURCE, "CDefSourceDlg"},
    };
    int nFileDialogs = 0;
    CFileDialogRunner::ScopedHook fileHook([&](const FileDialogRequest&) {
        ++nFileDialogs;
        return QString();
    });
    std::vector<std::pair<int, BOOL>> presetDialogs; // mode and connection state
    AnswerModals([&](QDialog& dialog) {
        if (auto* pPresets = dynamic_cast<CProgramDlg*>(&dialog))
            presetDialogs.emplace_back(pPresets->m_nMode, pPresets->m_bConnected);
        return static_cast<int>(IDCANCEL);
    });
    QWidget* pPresetButton = View().ControlOf<CXPButton>(IDC_MAIN_PRESET_MENU);
    QWidget* pSettingsButton = View().ControlOf<CXPButton>(IDC_MAIN_SETTINGS_MENU);
    for (const Row& row : rows) {
        m_dispatched.clear();
        m_modals.clear();
        m_boxes.clear();
        const bool bPresets = row.nButton == IDC_MAIN_PRESET_MENU;
        ChooseOnPopup(bPresets ? pPresetButton : pSettingsButton, row.nItem,
                      bPresets ? &View().Presets().PresetMenu()
                               : &View().Connection().SettingsMenu());
        if (row.nItem == ID_HELP_FILE) {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].strText, "Not find help file!");
        }
        EXPECT_NE(std::find(m_dispatched.begin(), m_dispatched.end(), row.nItem),
                  m_dispatched.end())
            << row.nItem;
        if (row.pszModal != nullptr) {
            ASSERT_EQ(m_modals.size(), 1u) << row.nItem;
            EXPECT_EQ(m_modals[0], row.pszModal) << row.nItem;
        }
        if (row.nItem <= ID_DELETE_MACHINE_PRESET) {
            EXPECT_EQ(g_pProgramDlg, nullptr) << row.nItem;
        }
    }
    const std::vector<std::pair<int, BOOL>> expected{{0, TRUE}, {1, TRUE}, {2, TRUE}};
    EXPECT_EQ(presetDialogs, expected);
    // The four file items asked for a file; cancelled, the all-presets save queued nothing.
    EXPECT_EQ(nFileDialogs, 4);
    EXPECT_EQ(g_bTransferBusy, 0);
}

TEST_F(CommandTest, FactoryResetAndBootSourceAtTheDevice)
{
    Connect();
    // Cancel: nothing sent, nothing shown.
    std::size_t nFrom = Received().size();
    AnswerModals([](QDialog&) { return static_cast<int>(IDCANCEL); });
    View().OnCmdMsg(ID_RESTORE_FACTORY);
    KeepRunning(200);
    EXPECT_EQ(Writes(96, nFrom), 0);
    EXPECT_TRUE(m_boxes.empty());

    // OK: item 96, and the processor is back in its factory state.
    m_sim.Device().WriteImage(0, ParamImage::OUTPUT_OFFSET + 7, {0x5A});
    const int nResets = m_sim.Device().FactoryResets();
    AnswerModals([](QDialog& dialog) {
        QTest::mouseClick(&dynamic_cast<CINIT&>(dialog).m_btnOk, Qt::LeftButton);
        return dialog.result();
    });
    View().OnCmdMsg(ID_RESTORE_FACTORY);
    ASSERT_TRUE(Arrives(96, nFrom));
    EXPECT_EQ(m_sim.Device().FactoryResets(), nResets + 1);
    EXPECT_EQ(m_sim.Device().Image(0), CSimDevice::FactoryImage());
    // The device is read again once it has accepted the reset. Its boot source, taken from
    // that read, would replace the one set below if it came while the dialog is open.
    ASSERT_TRUE(WaitFor([&] { return !View().Operations().IsRereading(); }, kConnectMs));

    // The boot source: AUX shown, AUX again sends nothing, S/PDIF stores 0 and sends item 8.
    g_byBootSource = 3;
    nFrom = Received().size();
    AnswerModals([&](QDialog& dialog) {
        auto& boot = dynamic_cast<CDefSourceDlg&>(dialog);
        EXPECT_EQ(boot.m_cbSource.text(), QStringLiteral("AUX"));
        ChooseInDropList(boot.m_cbSource, 1);
        ChooseInDropList(boot.m_cbSource, 2);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    View().OnCmdMsg(ID_BOOT_DEFAULT_SOURCE);
    EXPECT_EQ(g_byBootSource, 0);
    ASSERT_TRUE(Arrives(8, nFrom));
    KeepRunning(200);
    EXPECT_EQ(Writes(8, nFrom), 1);
    EXPECT_EQ(m_sim.Device().SystemItem(8).at(1), 0);
}

TEST_F(CommandTest, UnconnectedFactoryResetAndBootSourceSendNothing)
{
    ASSERT_TRUE(Start());
    AnswerModals([](QDialog& dialog) {
        if (auto* pInit = qobject_cast<CINIT*>(&dialog))
            QTest::mouseClick(&pInit->m_btnOk, Qt::LeftButton);
        if (auto* pBoot = qobject_cast<CDefSourceDlg*>(&dialog))
            pBoot->SendMessage(WM_DROPLIST_SELECTED, 36941, 2);
        return dialog.result();
    });
    View().OnCmdMsg(ID_RESTORE_FACTORY);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("No connection can be opened"));
    EXPECT_EQ(m_boxes[0].nTimeoutMs, 2000);
    g_byBootSource = 3;
    View().OnCmdMsg(ID_BOOT_DEFAULT_SOURCE);
    EXPECT_EQ(g_byBootSource, 0);
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(View().Session().Command().GetCount(), 0);
}

TEST_F(CommandTest, ButtonsOfTheForm)
{
    Connect();
    std::size_t nFrom = Received().size();
    // The switch flips g_byFormSwitch and sends item 5.
    const BYTE bySwitch = g_byFormSwitch;
    View().ControlOf<CBitButton>(IDC_MAIN_SWITCH)->click();
    EXPECT_EQ(g_byFormSwitch, bySwitch ? 0 : 1);
    EXPECT_TRUE(Arrives(5, nFrom));

    // Preset buttons (hidden): the current one sends nothing, another item 64.
    g_byCurPreset = 0;
    nFrom = Received().size();
    View().OnCmdMsg(IDC_MAIN_PRESET_FIRST);
    KeepRunning(200);
    EXPECT_EQ(Writes(64, nFrom), 0);
    View().OnCmdMsg(IDC_MAIN_PRESET_FIRST + 2);
    EXPECT_EQ(g_byCurPreset, 2);
    EXPECT_TRUE(Arrives(64, nFrom));

    // The mix panel and the output page swap, by IDC_MAIN_MIX_PANEL and by the hidden 2819.
    View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL)->click();
    EXPECT_TRUE(View().Outputs().Page().isHidden());
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL)->GetCheck());
    View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL)->click();
    EXPECT_FALSE(View().Outputs().Page().isHidden());
    View().OnCmdMsg(IDC_MAIN_OUTPUT_PANEL);
    EXPECT_TRUE(View().Outputs().Page().isHidden());
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_OUTPUT_PANEL)->GetCheck());
    View().OnCmdMsg(IDC_MAIN_OUTPUT_PANEL);
    EXPECT_FALSE(View().Outputs().Page().isHidden());

    // The map reset asks; Cancel leaves the map. The delay window is given the view and the
    // model and runs through the runner.
    std::vector<BYTE> map(std::begin(g_bySpeakerMap), std::end(g_bySpeakerMap));
    AnswerModals([&](QDialog& dialog) {
        if (auto* pRemap = qobject_cast<CReMap_Dlg*>(&dialog))
            QTest::mouseClick(&pRemap->m_btnCancel, Qt::LeftButton);
        return dialog.result();
    });
    View().ControlOf<CBitButton>(IDC_MAIN_RESET_MAP)->click();
    EXPECT_EQ(std::vector<BYTE>(std::begin(g_bySpeakerMap), std::end(g_bySpeakerMap)), map);
    EXPECT_EQ(m_modals, std::vector<std::string>{"CReMap_Dlg"});
    View().ControlOf<CBitButton>(IDC_MAIN_DELAY_PANEL)->click();
    EXPECT_EQ(m_modals, (std::vector<std::string>{"CReMap_Dlg", "CNewDelayDlg"}));
    const auto* pDelay = dynamic_cast<const CNewDelayDlg*>(View().Outputs().DelayWindow());
    ASSERT_NE(pDelay, nullptr);
    EXPECT_EQ(pDelay->Model(), View().Model());
    EXPECT_EQ(pDelay->Host(), static_cast<IOutputHost*>(&View().Outputs()));

    // Page buttons: the current page does nothing; 2 by the hidden button and the message.
    g_nCurPage = 0;
    View().OnCmdMsg(IDC_MAIN_PAGE_2);
    EXPECT_EQ(g_nCurPage, 2);
    View().OnCmdMsg(IDC_MAIN_PAGE_0);
    EXPECT_EQ(g_nCurPage, 0);
    View().SendMessage(WM_SHOW_PAGE_2, 0, 0);
    EXPECT_EQ(g_nCurPage, 2);

    // Minimise: once the event loop has run.
    View().window()->show();
    View().ControlOf<CBitButton>(IDC_MAIN_MINIMIZE)->click();
    EXPECT_TRUE(WaitFor([&] { return View().window()->isMinimized(); }, 2000));
}

TEST_F(CommandTest, InputListsChooseTheKindAndTheSource)
{
    Connect();
    std::size_t nFrom = Received().size();
    // Source list entry 4 "OFF": 255, item 8 with byte 4 = FF.
    ChooseInDropList(*View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_SOURCE), 4);
    EXPECT_EQ(g_bySourceCode, 255);
    ASSERT_TRUE(Arrives(8, nFrom));
    EXPECT_TRUE(WaitFor([&] { return m_sim.Device().SystemItem(8).at(4) == 0xFF; }, 5000));
    EXPECT_FALSE(View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_SOURCE)->IsHover());

    // Kind list entry 0 "Hi.Level": kind 1, item 2 with it.
    g_byInputChannel = 3;
    nFrom = Received().size();
    ChooseInDropList(*View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND), 0);
    EXPECT_EQ(g_byInputChannel, 1);
    ASSERT_TRUE(Arrives(2, nFrom));
    EXPECT_TRUE(WaitFor([&] { return m_sim.Device().SystemItem(2).at(0) == 1; }, 5000));
}

TEST_F(CommandTest, MessagesWithArgumentsOutOfRangeChangeNothing)
{
    Connect();
    CKTV_Data& model = *View().Model();
    const ParamImage before = g_ParamImage;
    const int nCurrent = g_nCurOutput;
    std::vector<BYTE> map(std::begin(g_bySpeakerMap), std::end(g_bySpeakerMap));
    const struct
    {
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
    } messages[] = {
        {WM_SELECT_OUTPUT_CHANNEL, 12, 0},
        {WM_SELECT_OUTPUT_CHANNEL, WPARAM(-1), 0},
        {WM_SET_OUTPUT_TYPE, 12, 3},
        {WM_SET_OUTPUT_TYPE, 2, 31},
        {WM_SET_OUTPUT_TYPE, 2, -1},
        {WM_STRIP_GAIN_CHANGED, 12, 300},
        {WM_STRIP_MUTE_CHANGED, 12, 0},
        {WM_STRIP_POLARITY_CHANGED, 40, 1},
        {WM_STRIP_DELAY_CHANGED, 12, 10},
        {WM_STRIP_PHASE_CHANGED, 99, 10},
        {WM_STRIP_MIX9_TOGGLED, 12, 1},
        {WM_STRIP_MIX1_TOGGLED, WPARAM(-3), 1},
        {WM_SET_DEFAULT_MIX, 12, 3},
        {WM_MIX_SELECT_CHANNEL_FWD, 13, 0},
        {WM_MIX_SOURCE_SWITCH_FWD, PackMixSourceSwitch({3, 17}), 1},
        {WM_MIX_SOURCE_SWITCH_FWD, PackMixSourceSwitch({12, 1}), 1},
    };
    for (const auto& m : messages)
        View().SendMessage(m.nMsg, m.wParam, m.lParam);
    EXPECT_EQ(g_nCurOutput, nCurrent);
    EXPECT_EQ(std::vector<BYTE>(std::begin(g_bySpeakerMap), std::end(g_bySpeakerMap)), map);
    EXPECT_EQ(g_ParamImage.m_byData, before.m_byData);
    for (int o = 0; o < 12; ++o)
        EXPECT_EQ(model.GetOutput(o)->IsMainChanged(), 0) << o;
}

TEST_F(CommandTest, WifiResetResultByLinkType)
{
    Connect();
    // Over USB: not busy, and the result shown.
    g_nLinkType = LINK_USB;
    for (auto [nResult, pszText] : {std::pair{1, "Load WIFI factory default success"},
                                    std::pair{0, "Load WIFI factory default failure"}}) {
        m_boxes.clear();
        g_bTransferBusy = 1;
        View().SendMessage(WM_COMMAND_RESULT, 0, nResult);
        EXPECT_EQ(g_bTransferBusy, 0);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].strText, QString::fromUtf8(pszText));
    }
    // Over the network: the start-up address again, the link closed, the failure text, and
    // a connection again once the device answers.
    g_nLinkType = LINK_NETWORK;
    const std::string strPort = std::to_string(m_pServer->Port());
    g_strDeviceIp = "127.0.0.2";
    g_nDevicePort = 1;
    m_boxes.clear();
    View().SendMessage(WM_COMMAND_RESULT, 0, 0);
    EXPECT_EQ(g_strDeviceIp, "127.0.0.1");
    EXPECT_EQ(std::to_string(g_nDevicePort), strPort);
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back().strText, QStringLiteral("Connection failure!"));
    EXPECT_TRUE(WaitFor([&] { return View().IsConnected() && g_bDeviceSynced == 1; }, kConnectMs));
}

TEST_F(CommandTest, ConnectButtonsDevicePopupConnectsTheChosenDevice)
{
    ASSERT_TRUE(Start());
    KeepRunning(300); // the start's own connect attempt finds nothing
    ASSERT_FALSE(View().IsConnected());
    m_logs.push_back(std::make_unique<CSimLog>());
    m_strLog = m_dir.filePath(QStringLiteral("usb%1.log").arg(m_logs.size())).toStdString();
    ASSERT_TRUE(m_logs.back()->Open(m_strLog));
    m_sim.SetLog(m_logs.back().get());
    m_hid.Plug(m_sim);
    const std::string strSecond = m_hid.Plug(m_sim);
    m_dispatched.clear();
    CVXM350View::SetDispatchObserver([this](UINT nId) { m_dispatched.push_back(nId); });
    ChooseOnPopup(View().ControlOf<CXPButton>(IDC_MAIN_CONNECT), 6601); // "USB2"
    EXPECT_EQ(m_dispatched, (std::vector<UINT>{IDC_MAIN_CONNECT, ID_USB_DEVICE_FIRST + 1}));
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1; }, kConnectMs));
    EXPECT_EQ(g_nLinkType, LINK_USB);
    EXPECT_EQ(g_strUsbDevicePath, strSecond);
}

TEST_F(CommandTest, LeftRightLinkButtonFollowsTheOutputPagesAnswerAndLockIsDispatched)
{
    Connect();
    // A link on: the page ends it, and the button goes off with it.
    g_bLinkEnabled = 1;
    View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->SetCheck(TRUE);
    View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->click();
    EXPECT_FALSE(View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->GetCheck());
    EXPECT_EQ(g_bLinkEnabled, 0);

    // The lock (its window comes with the lock's own work): the view dispatches the id.
    AnswerModals([](QDialog&) { return static_cast<int>(IDCANCEL); });
    m_dispatched.clear();
    View().OnCmdMsg(IDC_MAIN_LOCK);
    EXPECT_EQ(m_dispatched, std::vector<UINT>{IDC_MAIN_LOCK});
}

// The tuned device has left/right pairs, so the page asks the copy direction first (the
// question runs through the modal runner); without a pair it refuses with a box.
TEST_F(CommandTest, LeftRightLinkRefusedOrCancelledChangesNothing)
{
    Connect();
    AnswerModals([](QDialog&) { return static_cast<int>(IDCANCEL); });
    ASSERT_TRUE(FindPartnerPairs());
    const std::array<int, 12> groups = std::to_array(g_nLinkGroup);
    const int bLocked = g_bOutputMapLocked;
    auto expectNothingChanged = [&](const char* pszCase, std::size_t nFrom) {
        SCOPED_TRACE(pszCase);
        EXPECT_FALSE(View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->GetCheck());
        EXPECT_EQ(g_bLinkEnabled, 0);
        EXPECT_EQ(g_bOutputMapLocked, bLocked);
        EXPECT_EQ(std::to_array(g_nLinkGroup), groups);
        KeepRunning(200);
        const std::vector<SimFrame> frames = Received();
        EXPECT_TRUE(
            std::all_of(frames.begin() + static_cast<std::ptrdiff_t>(nFrom), frames.end(), IsPoll))
            << "a frame other than the status poll was sent";
    };

    // The direction question cancelled.
    std::size_t nFrom = Received().size();
    View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->click();
    EXPECT_EQ(m_modals, std::vector<std::string>{"CAll_Link_Dlg"});
    EXPECT_TRUE(m_boxes.empty());
    expectNothingChanged("cancelled", nFrom);

    // No output has a type with a partner: the refusal, in the interface's language.
    ClearSpeakerMap();
    for (int o = 0; o < 12; ++o)
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = 0;
    RecalcSpeakerMap();
    ASSERT_FALSE(FindPartnerPairs());
    const struct
    {
        int bChinese;
        const char* pszText;
    } refusals[] = {{0, "No link L&R output !"}, {1, "没有可联动的左右输出!"}};
    for (const auto& refusal : refusals) {
        if (g_bChineseUi != refusal.bChinese)
            View().SetLanguage(true);
        m_modals.clear();
        m_boxes.clear();
        nFrom = Received().size();
        View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->click();
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].strText, QString::fromUtf8(refusal.pszText));
        EXPECT_TRUE(m_modals.empty());
        expectNothingChanged(refusal.pszText, nFrom);
    }
}

TEST_F(CommandTest, ExitStopsEverythingOnce)
{
    CProgramEnd::SetCloseObserver(
        [this](const char* pszStep) { m_closeSteps.emplace_back(pszStep); });
    ConnectedViewFixture::Connect(true);
    ASSERT_TRUE(View().IsConnected());
    ASSERT_EQ(g_nLinkType, LINK_USB);
    ASSERT_EQ(m_settings.GetKeys(g_pszUsbRegKey).size(), 1u);
    View().ControlOf<CBitButton>(IDC_MAIN_EXIT)->click();
    const std::vector<std::string> once = {"worker", "usb", "ping"};
    EXPECT_EQ(m_closeSteps, once);
    EXPECT_TRUE(View().HasFinished());
    EXPECT_FALSE(View().IsConnected());
    EXPECT_TRUE(m_settings.GetKeys(g_pszUsbRegKey).empty());
    EXPECT_FALSE(View().window()->isVisible());
    // The destruction that follows leaves the stopped session alone.
    View().OnDestroy();
    EXPECT_EQ(m_closeSteps, once);
    EXPECT_EQ(g_pView, nullptr);
}

TEST_F(CommandTest, DragOnTheBackgroundMovesTheMainWindowByTheMouseTravel)
{
    Connect();
    QWidget* pMain = theApp.GetMainWnd();
    ASSERT_NE(pMain, nullptr);
    pMain->show();
    pMain->move(100, 80);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pMain));
    const QPoint start = pMain->pos();
    // A background point of the view: no child control under it.
    QPoint ptPress;
    for (int y = 2; y < View().height() && ptPress.isNull(); y += 7) {
        for (int x = 2; x < View().width(); x += 7) {
            if (View().childAt(x, y) == nullptr) {
                ptPress = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_FALSE(ptPress.isNull());
    QTest::mousePress(&View(), Qt::LeftButton, {}, ptPress);
    QMouseEvent move(QEvent::MouseMove, QPointF(ptPress + QPoint(30, 20)),
                     QPointF(View().mapToGlobal(ptPress) + QPoint(30, 20)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&View(), &move);
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, ptPress + QPoint(30, 20));
    EXPECT_EQ(pMain->pos(), start + QPoint(30, 20));

    // A press on a child control drags nothing, whether the control keeps the press (a
    // button) or passes it on to its parents (the graph's plot between its markers).
    auto* pGraph = View().findChild<CFStatic*>();
    ASSERT_NE(pGraph, nullptr);
    ASSERT_TRUE(pGraph->isVisible());
    const QPoint moved = pMain->pos();
    for (QWidget* pChild : {static_cast<QWidget*>(View().ControlOf<CBitButton>(IDC_MAIN_SWITCH)),
                            static_cast<QWidget*>(pGraph)}) {
        const QPoint ptAt(pChild->width() / 2, pChild->height() / 2);
        QTest::mousePress(pChild, Qt::LeftButton, {}, ptAt);
        QMouseEvent childMove(QEvent::MouseMove, QPointF(ptAt + QPoint(40, 40)),
                              QPointF(pChild->mapToGlobal(ptAt + QPoint(40, 40))), Qt::NoButton,
                              Qt::LeftButton, {});
        QApplication::sendEvent(pChild, &childMove);
        QTest::mouseRelease(pChild, Qt::LeftButton, {}, ptAt + QPoint(40, 40));
        EXPECT_EQ(pMain->pos(), moved) << pChild->metaObject()->className();
    }

    // A drag whose release went elsewhere ends with the next move without a button.
    QTest::mousePress(&View(), Qt::LeftButton, {}, ptPress);
    QMouseEvent lateMove(QEvent::MouseMove, QPointF(ptPress + QPoint(50, 50)),
                         QPointF(View().mapToGlobal(ptPress) + QPoint(50, 50)), Qt::NoButton,
                         Qt::NoButton, {});
    QApplication::sendEvent(&View(), &lateMove);
    EXPECT_EQ(pMain->pos(), moved);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr)
        << (QWidget::mouseGrabber() ? QWidget::mouseGrabber()->metaObject()->className() : "");
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, ptPress + QPoint(50, 50));
    EXPECT_EQ(pMain->pos(), moved);
}

} // namespace
