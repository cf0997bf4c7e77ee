// The tuning lock against the in-process simulator: while locked, the header buttons that
// edit the tuning are hidden, their commands do nothing whoever sends them (a click, a
// menu, the command id), the settings menu greys the factory reset, the preset menu greys
// the machine-preset load, save and delete and the loads of both PC files (the saves stay),
// and nothing reaches the device; the gain strip still sets its level. Unlocked, all of it
// is back. A device image that carries the lock closes an open delay window or
// machine-preset dialog, and neither the dialog nor a file dialog open at that moment then
// loads or writes anything. In every state of the window, locked however it came or not, the
// keys as the window system delivers them reach only controls that show: locked, Tab leaves
// the focus on the view and no key reaches the device.
#include "ConnectedViewFixture.h"
#include "LockTyping.h"
#include "app/CPresetFileIo.h"
#include "app/CUnEncryption.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/numeric/CNumSpin.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/output/CNewDelayDlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CFileDialogRunner.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsOutput.h"
#include "res/ResourceIdsStrip.h"
#include "tables/CProgramDlg.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

constexpr double kSendMs = 10000;

// The commands that edit the tuning, load another tuning over it or write the presets
// stored on the device, and where the unlocked view offers them: a header button, the
// preset menu (button 8801), the settings menu, or nowhere (2819 is hidden by the form).
enum class Offered { HeaderButton, PresetMenu, SettingsMenu, Nowhere };
struct EditCommand
{
    UINT nId;
    Offered eWhere;
};
constexpr EditCommand kEditCommands[] = {
    {IDC_MAIN_DELAY_PANEL, Offered::HeaderButton},   {IDC_MAIN_LR_LINK, Offered::HeaderButton},
    {IDC_MAIN_RESET_MAP, Offered::HeaderButton},     {IDC_MAIN_MIX_PANEL, Offered::HeaderButton},
    {IDC_MAIN_OUTPUT_PANEL, Offered::Nowhere},       {ID_RESTORE_FACTORY, Offered::SettingsMenu},
    {ID_LOAD_MACHINE_PRESET, Offered::PresetMenu},   {ID_SAVE_MACHINE_PRESET, Offered::PresetMenu},
    {ID_DELETE_MACHINE_PRESET, Offered::PresetMenu}, {ID_LOAD_PRESET_FILE, Offered::PresetMenu},
    {ID_LOAD_ALL_PRESETS_FILE, Offered::PresetMenu},
};

class LockCommandsTest : public ConnectedViewFixture
{
protected:
    void TearDown() override
    {
        m_modalHook.reset();
        m_fileHook.reset();
        ConnectedViewFixture::TearDown();
    }

    // Every modal run is recorded and answered by answer (cancelled when none is given).
    void AnswerModals(std::function<int(QDialog&)> answer = {})
    {
        m_modalHook.emplace([this, answer](QDialog& dialog) {
            m_modals.push_back(dialog.metaObject()->className());
            return answer ? answer(dialog) : static_cast<int>(IDCANCEL);
        });
    }

    // The lock button, its password dialog answered with the text and OK.
    void PressLock(const QString& strPassword)
    {
        AnswerModals([strPassword](QDialog& dialog) {
            auto& password = dynamic_cast<CUnEncryption&>(dialog);
            LockTypeText(password.m_editPassword, strPassword);
            QTest::mouseClick(password.m_btnOk, Qt::LeftButton);
            return dialog.result();
        });
        QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_LOCK), Qt::LeftButton);
        m_modals.clear();
        AnswerModals();
    }

    // The settings popup as its button shows it; nChoose is the item then chosen.
    std::vector<PopupMenuItem> SettingsMenu(UINT nChoose = 0)
    {
        return Popup(IDC_MAIN_SETTINGS_MENU, nChoose);
    }

    // The preset and file popup as its button shows it; nChoose is the item then chosen.
    std::vector<PopupMenuItem> PresetMenu(UINT nChoose = 0)
    {
        return Popup(IDC_MAIN_PRESET_MENU, nChoose);
    }

    std::vector<PopupMenuItem> Popup(UINT nButton, UINT nChoose)
    {
        std::vector<PopupMenuItem> shown;
        CPopupMenuRunner::ScopedHook menuHook(
            [&](const std::vector<PopupMenuItem>& items, const QPoint&) {
                shown = items;
                return nChoose;
            });
        View().ControlOf<CXPButton>(nButton)->click();
        return shown;
    }

    // Every file dialog is counted and answered with the file of its kind, or cancelled.
    void AnswerFiles(const QString& strPreset = {}, const QString& strAllPresets = {})
    {
        m_fileHook.emplace([this, strPreset, strAllPresets](const FileDialogRequest& request) {
            ++m_nFileDialogs;
            return request.strDefaultSuffix == QLatin1String("kzaa") ? strAllPresets : strPreset;
        });
    }

    // PC files of the tuning as it stands (unlocked): loaded, each would unlock the window.
    void SaveUnlockedFiles()
    {
        m_strPresetFile = m_dir.filePath(QStringLiteral("unlocked.kzas"));
        m_strAllPresetsFile = m_dir.filePath(QStringLiteral("unlocked.kzaa"));
        ASSERT_EQ(g_bDeviceLocked, 0);
        ASSERT_EQ(
            CPresetFileIo::Save(*View().GetDocument(), PresetFileKind::Preset, m_strPresetFile), 1);
        ASSERT_EQ(CPresetFileIo::Save(*View().GetDocument(), PresetFileKind::AllPresets,
                                      m_strAllPresetsFile),
                  1);
    }

    // The window shows the tuning locked: the lock button checked, the pages hidden.
    bool ShowsLocked() const
    {
        return g_bDeviceLocked == 1 && View().ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck() &&
               !View().ControlOf<CEnTabCtrl>(IDC_MAIN_TAB)->isVisibleTo(&View());
    }

    // Another program locks the processor with "987654": the marks in every output, the
    // password in output 0.
    void LockOnTheDevice()
    {
        for (int i = 0; i < OUTPUT_CHANNELS; ++i)
            m_sim.Device().WriteImage(0, ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, i) + 289,
                                      {'!'});
        m_sim.Device().WriteImage(0, ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 0) + 290,
                                  {'9', '8', '7', '6', '5', '4'});
    }

    // ... and the device is read again.
    void LockOnTheDeviceAndRead()
    {
        LockOnTheDevice();
        View().Operations().ReadDeviceAfterVersion();
    }

    static bool Enabled(const std::vector<PopupMenuItem>& items, UINT nId)
    {
        const auto it = std::find_if(items.begin(), items.end(),
                                     [nId](const PopupMenuItem& item) { return item.nId == nId; });
        return it != items.end() && it->bEnabled;
    }

    // Whether output i's name group (36, with the lock mark) has reached the simulator
    // since nFrom frames, for all twelve outputs.
    bool MarksSent(std::size_t nFrom) const
    {
        const std::vector<SimFrame> frames = FramesSince(nFrom);
        for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
            if (std::find(frames.begin(), frames.end(), Write(4, i, 0, 36)) == frames.end())
                return false;
        }
        return true;
    }

    // What the editing commands could change: the outputs' delays and types, the link and
    // mix-panel buttons' checks, the pages shown.
    std::string TuningState() const
    {
        std::string str;
        for (int i = 0; i < OUTPUT_CHANNELS; ++i)
            str += std::to_string(View().Model()->GetOutput(i)->GetDelay()) + "/" +
                   std::to_string(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i]) + " ";
        for (UINT nId : {IDC_MAIN_LR_LINK, IDC_MAIN_MIX_PANEL, IDC_MAIN_OUTPUT_PANEL})
            str += View().ControlOf<CBitButton>(nId)->GetCheck() ? "1" : "0";
        str += View().Outputs().Page().isHidden() ? " output hidden" : " output shown";
        return str;
    }

    std::vector<std::string> m_modals;
    std::optional<CModalRunner::ScopedHook> m_modalHook;
    int m_nFileDialogs = 0;
    std::optional<CFileDialogRunner::ScopedHook> m_fileHook;
    QString m_strPresetFile;
    QString m_strAllPresetsFile;
};

TEST_F(LockCommandsTest, LockedTheEditingCommandsDoNothingAndReachNoDevice)
{
    Connect(false);
    SaveUnlockedFiles();
    std::size_t nFrom = Received().size();
    PressLock(QStringLiteral("123456"));
    ASSERT_EQ(g_bDeviceLocked, 1);
    ASSERT_TRUE(WaitFor([&] { return MarksSent(nFrom); }, kSendMs));
    KeepRunning(200); // the last name group answered

    // Answered as a user would: a machine-preset dialog acts on preset 1, a file dialog
    // takes the unlocked file of its kind.
    AnswerModals([](QDialog& dialog) {
        if (auto* pPresets = dynamic_cast<CProgramDlg*>(&dialog))
            pPresets->ActionButton().click();
        return static_cast<int>(IDCANCEL);
    });
    AnswerFiles(m_strPresetFile, m_strAllPresetsFile);
    nFrom = Received().size();
    const std::string strBefore = TuningState();
    for (const EditCommand& command : kEditCommands) {
        SCOPED_TRACE(command.nId);
        switch (command.eWhere) {
        case Offered::HeaderButton: {
            auto* pButton = View().ControlOf<CBitButton>(command.nId);
            EXPECT_FALSE(pButton->isVisibleTo(&View()));
            pButton->click();
            break;
        }
        case Offered::PresetMenu:
            // Greyed; chosen all the same, it does nothing.
            EXPECT_FALSE(Enabled(PresetMenu(command.nId), command.nId));
            break;
        case Offered::SettingsMenu:
            EXPECT_FALSE(Enabled(SettingsMenu(command.nId), command.nId));
            break;
        case Offered::Nowhere:
            break;
        }
        EXPECT_TRUE(View().OnCmdMsg(command.nId));
    }
    const std::vector<PopupMenuItem> settings = SettingsMenu();
    for (UINT nId : {ID_LANGUAGE, ID_ADVANCED, ID_FIRMWARE_UPGRADE, ID_HELP_FILE, ID_ABOUT,
                     ID_BOOT_DEFAULT_SOURCE})
        EXPECT_TRUE(Enabled(settings, nId)) << nId;
    // The saves stay: they leave the live tuning as it is.
    const std::vector<PopupMenuItem> presets = PresetMenu();
    for (UINT nId : {ID_SAVE_PRESET_FILE, ID_SAVE_ALL_PRESETS_FILE})
        EXPECT_TRUE(Enabled(presets, nId)) << nId;

    KeepRunning(500);
    EXPECT_EQ(m_modals, std::vector<std::string>{}) << "no window opened";
    EXPECT_EQ(m_nFileDialogs, 0) << "no file asked for";
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(TuningState(), strBefore);
    EXPECT_EQ(FramesSince(nFrom), std::vector<SimFrame>{}) << "nothing reached the device";
    EXPECT_TRUE(ShowsLocked());
    EXPECT_EQ(g_strLockPassword, "123456");

    // A one-preset file saved while locked is written, and its title does not rename the
    // device's live preset: nothing reaches the device.
    const QString strSaved = m_dir.filePath(QStringLiteral("renamed.kzas"));
    AnswerFiles(strSaved);
    nFrom = Received().size();
    EXPECT_TRUE(View().OnCmdMsg(ID_SAVE_PRESET_FILE));
    EXPECT_TRUE(QFileInfo(strSaved).isFile());
    KeepRunning(500);
    EXPECT_EQ(FramesSince(nFrom), std::vector<SimFrame>{})
        << "the save renamed the device's preset";
    m_nFileDialogs = 0;

    // The gain strip still sets the level of the input source.
    CGainDlg& gain = View().Inputs().GainStrip();
    const int nLevel = gain.GetSliderValue() == 40 ? 41 : 40;
    gain.ControlOf<CNumSpin>(CGainDlg::IDC_GAIN_SPIN)->SetPos(nLevel);
    gain.SendMessage(WM_COMMAND, CGainDlg::IDC_GAIN_SPIN, 0);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(2, 2 + g_byInputChannel) == nLevel; }, kSendMs));

    // Unlocked, the buttons show, the menus offer the commands and they work again.
    PressLock(QStringLiteral("123456"));
    ASSERT_EQ(g_bDeviceLocked, 0);
    AnswerFiles();
    const std::vector<PopupMenuItem> unlockedPresets = PresetMenu();
    for (const EditCommand& command : kEditCommands) {
        SCOPED_TRACE(command.nId);
        if (command.eWhere == Offered::HeaderButton) {
            EXPECT_TRUE(View().ControlOf<CBitButton>(command.nId)->isVisibleTo(&View()));
        }
        if (command.eWhere == Offered::PresetMenu) {
            EXPECT_TRUE(Enabled(unlockedPresets, command.nId));
        }
    }
    EXPECT_TRUE(Enabled(SettingsMenu(), ID_RESTORE_FACTORY));
    View().ControlOf<CBitButton>(IDC_MAIN_DELAY_PANEL)->click();
    View().OnCmdMsg(ID_RESTORE_FACTORY);
    for (UINT nId : {ID_LOAD_MACHINE_PRESET, ID_SAVE_MACHINE_PRESET, ID_DELETE_MACHINE_PRESET,
                     ID_LOAD_PRESET_FILE, ID_LOAD_ALL_PRESETS_FILE})
        View().OnCmdMsg(nId);
    EXPECT_EQ(m_modals, (std::vector<std::string>{"CNewDelayDlg", "CINIT", "CProgramDlg",
                                                  "CProgramDlg", "CProgramDlg"}));
    EXPECT_EQ(m_nFileDialogs, 2) << "both loads ask for their file";
}

TEST_F(LockCommandsTest, ALockedDeviceImageClosesTheDelayWindow)
{
    Connect(false);
    LockOnTheDevice();

    bool bClosed = false;
    AnswerModals([&](QDialog& dialog) {
        // The device is read again while the window is open.
        View().Operations().ReadDeviceAfterVersion();
        bClosed = WaitFor([&] { return !dialog.isVisible(); }, 60000);
        return dialog.result();
    });
    View().ControlOf<CBitButton>(IDC_MAIN_DELAY_PANEL)->click();
    EXPECT_EQ(m_modals, std::vector<std::string>{"CNewDelayDlg"});
    EXPECT_TRUE(bClosed);
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_strLockPassword, "987654");
    EXPECT_FALSE(View().ControlOf<CBitButton>(IDC_MAIN_DELAY_PANEL)->isVisibleTo(&View()));
}

TEST_F(LockCommandsTest, ALockedDeviceImageClosesTheMachinePresetDialogWhichThenActsNoMore)
{
    Connect(false);
    bool bClosed = false;
    std::size_t nFrom = 0;
    AnswerModals([&](QDialog& dialog) {
        LockOnTheDeviceAndRead();
        bClosed = WaitFor([&] { return !dialog.isVisible(); }, 60000);
        EXPECT_TRUE(WaitFor([] { return g_bTransferBusy == 0; }, kSendMs));
        KeepRunning(200);
        // Requests still under way: the action button (load preset 1), and a load, a save
        // and a delete as the grid's own requests call them.
        nFrom = Received().size();
        auto& presets = dynamic_cast<CProgramDlg&>(dialog);
        presets.ActionButton().click();
        presets.SetPreset(2);
        presets.LoadPreset();
        presets.SetName("Stolen");
        presets.SavePreset();
        presets.DeletePreset();
        return dialog.result();
    });
    View().OnCmdMsg(ID_LOAD_MACHINE_PRESET);
    EXPECT_EQ(m_modals, std::vector<std::string>{"CProgramDlg"});
    EXPECT_TRUE(bClosed);
    EXPECT_EQ(g_pProgramDlg, nullptr);
    KeepRunning(500);
    EXPECT_EQ(FramesSince(nFrom), std::vector<SimFrame>{}) << "nothing loaded or written";
    EXPECT_TRUE(ShowsLocked());
    EXPECT_EQ(g_strLockPassword, "987654");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(LockCommandsTest, ATuningThatLocksWhileTheFileIsChosenIsNotReplacedByIt)
{
    Connect(false);
    SaveUnlockedFiles();
    for (const UINT nId : {ID_LOAD_PRESET_FILE, ID_LOAD_ALL_PRESETS_FILE}) {
        SCOPED_TRACE(nId);
        // The tuning unlocked again (the device too) before each load.
        if (g_bDeviceLocked) {
            AnswerModals([](QDialog& dialog) {
                auto& password = dynamic_cast<CUnEncryption&>(dialog);
                LockTypeText(password.m_editPassword, QStringLiteral("987654"));
                QTest::mouseClick(password.m_btnOk, Qt::LeftButton);
                return dialog.result();
            });
            View().OnCmdMsg(IDC_MAIN_LOCK);
            ASSERT_EQ(g_bDeviceLocked, 0);
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                return m_sim.Device().Image(
                           0)[ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 0) + 289] == ' ';
            },
            kSendMs));
        KeepRunning(200);
        std::size_t nFrom = 0;
        m_fileHook.emplace([&](const FileDialogRequest& request) {
            LockOnTheDeviceAndRead();
            EXPECT_TRUE(
                WaitFor([] { return g_bDeviceLocked == 1 && g_bTransferBusy == 0; }, kSendMs));
            KeepRunning(200);
            nFrom = Received().size();
            return request.strDefaultSuffix == QLatin1String("kzaa") ? m_strAllPresetsFile
                                                                     : m_strPresetFile;
        });
        View().OnCmdMsg(nId);
        QApplication::processEvents();
        KeepRunning(500);
        EXPECT_EQ(FramesSince(nFrom), std::vector<SimFrame>{}) << "the file was not loaded";
        EXPECT_TRUE(ShowsLocked());
        EXPECT_EQ(g_strLockPassword, "987654");
    }
    EXPECT_TRUE(m_boxes.empty());
}

// ---- the keyboard in every state of the window

// The states of the window the keyboard is tried in, and how the window came there.
enum class KeyState {
    OutputPage,         // unlocked, the output page shows
    MixPanel,           // unlocked, the mix panel shows; the focus was on the output page
    LockedByButton,     // locked through the lock button with the focus on the output page
    LockedOverMixPanel, // locked through the button while the mix panel showed, the focus
                        // on a strip
    LockedByFile,       // a locked one-preset file loaded with the focus on the output page
    StartedLocked,      // the program started against a locked device
    DelayWindowClosed,  // unlocked, the delay window opened, a field of it focused, closed
};

struct KeyStateRow
{
    const char* pszName;
    KeyState eState;
    bool bLocked;
    // Where the focus rests after Tab, Tab, Tab, Shift+Tab, Shift+Tab.
    std::vector<std::string> focusStops;
    // The arrows, page keys, space, a typed number and Enter then change the tuning.
    bool bKeysEdit;
};

void PrintTo(const KeyStateRow& row, std::ostream* pOut)
{
    *pOut << row.pszName;
}

// Tab walks the page's frequency fields; Shift+Tab leaves the focus where it is.
const std::vector<std::string> kPageWalk = {"output page 5200", "output page 5201",
                                            "output page 5202", "output page 5202",
                                            "output page 5202"};
const std::vector<std::string> kOnTheView(5, "view");

const KeyStateRow kKeyStates[] = {
    {"OutputPage", KeyState::OutputPage, false, kPageWalk, true},
    {"MixPanel", KeyState::MixPanel, false, kOnTheView, false},
    {"LockedByButton", KeyState::LockedByButton, true, kOnTheView, false},
    {"LockedOverMixPanel", KeyState::LockedOverMixPanel, true, kOnTheView, false},
    {"LockedByFile", KeyState::LockedByFile, true, kOnTheView, false},
    {"StartedLocked", KeyState::StartedLocked, true, kOnTheView, false},
    {"DelayWindowClosed", KeyState::DelayWindowClosed, false, kPageWalk, true},
};

class LockKeysTest : public LockCommandsTest, public ::testing::WithParamInterface<KeyStateRow>
{
protected:
    // The device's writes have drained: a nominal second passes with nothing but polls.
    bool Settled() const
    {
        for (int i = 0; i < 20; ++i) {
            const std::size_t nFrames = FramesSince(0).size();
            KeepRunning(1000);
            if (FramesSince(0).size() == nFrames)
                return true;
        }
        return false;
    }

    void FocusPageEdit()
    {
        View().Outputs().Page().ControlOf(IDC_BAND_GAIN + 7)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    void ChooseMixPanel()
    {
        QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(View().Inputs().MixPanel().isVisible());
    }

    // Brings the connected window into the state, as a user would.
    void Enter(KeyState eState)
    {
        View().setFocus(Qt::OtherFocusReason);
        switch (eState) {
        case KeyState::OutputPage:
        case KeyState::StartedLocked:
            break;
        case KeyState::MixPanel:
            FocusPageEdit();
            ChooseMixPanel();
            break;
        case KeyState::LockedByButton:
            FocusPageEdit();
            PressLock(QStringLiteral("123456"));
            break;
        case KeyState::LockedOverMixPanel:
            ChooseMixPanel();
            View()
                .Outputs()
                .Strip(0)
                .ControlOf<QWidget>(IDC_STRIP_GAIN)
                ->setFocus(Qt::MouseFocusReason);
            PressLock(QStringLiteral("123456"));
            break;
        case KeyState::LockedByFile: {
            // A file saved locked, the window unlocked again, then the file loaded.
            const QString strFile = m_dir.filePath(QStringLiteral("locked.kzas"));
            PressLock(QStringLiteral("123456"));
            ASSERT_EQ(CPresetFileIo::Save(*View().GetDocument(), PresetFileKind::Preset, strFile),
                      1);
            PressLock(QStringLiteral("123456"));
            ASSERT_EQ(g_bDeviceLocked, 0);
            FocusPageEdit();
            AnswerFiles(strFile);
            PresetMenu(ID_LOAD_PRESET_FILE);
            QApplication::processEvents();
            break;
        }
        case KeyState::DelayWindowClosed:
            AnswerModals([](QDialog& dialog) {
                QApplication::setActiveWindow(&dialog);
                for (QWidget* pChild : dialog.findChildren<QWidget*>()) {
                    if (pChild->focusPolicy() & Qt::TabFocus) {
                        pChild->setFocus(Qt::MouseFocusReason);
                        break;
                    }
                }
                return static_cast<int>(IDCANCEL);
            });
            QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_DELAY_PANEL), Qt::LeftButton);
            ASSERT_EQ(m_modals, std::vector<std::string>{"CNewDelayDlg"});
            break;
        }
        QApplication::processEvents();
    }

    // The main window's focus, which the window system's keys reach (the window itself
    // when none).
    static const QWidget* WindowFocus()
    {
        QWidget* pWindow = g_pView->window();
        return pWindow->focusWidget() != nullptr ? pWindow->focusWidget() : pWindow;
    }

    // Where the window's focus rests: the view, or a control of a panel with its id.
    std::string FocusPlace() const
    {
        const QWidget* pFocus = WindowFocus();
        if (pFocus == View().window())
            return "window";
        if (pFocus == &View())
            return "view";
        const std::string strId = std::to_string(CDialogBuilder::GetDlgCtrlId(pFocus));
        const std::pair<const QWidget*, const char*> panels[] = {
            {&View().Outputs().Page(), "output page "},
            {&View().Inputs().MixPanel(), "mix panel "},
            {&View().Inputs().GainStrip(), "gain strip "},
        };
        for (const auto& [pPanel, pszName] : panels) {
            if (pPanel->isAncestorOf(pFocus))
                return pszName + strId;
        }
        for (int i = 0; i < CVXM350View::kOutputs; ++i) {
            if (View().Outputs().Strip(i).isAncestorOf(pFocus))
                return "strip " + std::to_string(i) + " " + strId;
        }
        return std::string(pFocus->metaObject()->className()) + " " + strId;
    }

    // A key as the window system delivers it: to the main window, which hands it on to the
    // control that holds its focus.
    static void Press(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(g_pView->window()->windowHandle(), static_cast<Qt::Key>(nKey), modifiers);
        QApplication::processEvents(); // the page's walk is posted
        QApplication::processEvents();
    }
};

TEST_P(LockKeysTest, TheKeyboardReachesOnlyWhatShows)
{
    const KeyStateRow& row = GetParam();
    if (row.eState == KeyState::StartedLocked)
        LockOnTheDevice();
    Connect(false);
    QWidget* pWindow = View().window();
    QApplication::setActiveWindow(pWindow);
    ASSERT_TRUE(WaitFor([pWindow] { return pWindow->isActiveWindow(); }, 2000));
    Enter(row.eState);
    if (row.bLocked) {
        ASSERT_TRUE(WaitFor([&] { return ShowsLocked(); }, kSendMs));
    }
    ASSERT_TRUE(Settled());
    const std::size_t nFrom = Received().size();

    std::vector<std::string> stops;
    for (const auto& [nKey, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier},
                                          {Qt::Key_Tab, Qt::NoModifier},
                                          {Qt::Key_Tab, Qt::NoModifier},
                                          {Qt::Key_Backtab, Qt::ShiftModifier},
                                          {Qt::Key_Backtab, Qt::ShiftModifier}}) {
        Press(nKey, modifiers);
        stops.push_back(FocusPlace());
        EXPECT_TRUE(WindowFocus()->isVisibleTo(View().window())) << stops.back();
    }
    EXPECT_EQ(stops, row.focusStops);
    for (const int nKey :
         {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
          Qt::Key_PageDown, Qt::Key_Space, Qt::Key_7, Qt::Key_2, Qt::Key_Return})
        Press(nKey);
    KeepRunning(500);
    const std::vector<SimFrame> writes = FramesSince(nFrom);
    if (row.bKeysEdit) {
        EXPECT_TRUE(WaitFor([&] { return !FramesSince(nFrom).empty(); }, kSendMs))
            << "the keys reach the output page";
    } else {
        EXPECT_EQ(writes, std::vector<SimFrame>{}) << "no key reached the device";
    }
    EXPECT_EQ(ShowsLocked(), row.bLocked);
}

INSTANTIATE_TEST_SUITE_P(States, LockKeysTest, ::testing::ValuesIn(kKeyStates),
                         [](const ::testing::TestParamInfo<KeyStateRow>& info) {
                             return std::string(info.param.pszName);
                         });

} // namespace
