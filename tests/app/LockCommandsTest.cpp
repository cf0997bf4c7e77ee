// The tuning lock against the in-process simulator: while locked, the header buttons that
// edit the tuning are hidden, their commands do nothing whoever sends them (a click, a
// menu, the command id), the settings menu greys the factory reset, and nothing reaches
// the device; the gain strip still sets its level. Unlocked, all of it is back. A device
// image that carries the lock closes an open delay window.
#include "ConnectedViewFixture.h"
#include "LockTyping.h"
#include "app/CUnEncryption.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/numeric/CNumSpin.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/output/CNewDelayDlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIds.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

constexpr double kSendMs = 10000;

// The commands that edit the tuning; the first four are header buttons the unlocked view
// shows, 2819 is hidden by the form, 32775 is on the settings menu.
struct EditCommand
{
    UINT nId;
    bool bShownButton;
};
constexpr EditCommand kEditCommands[] = {
    {IDC_MAIN_DELAY_PANEL, true}, {IDC_MAIN_LR_LINK, true},       {IDC_MAIN_RESET_MAP, true},
    {IDC_MAIN_MIX_PANEL, true},   {IDC_MAIN_OUTPUT_PANEL, false}, {ID_RESTORE_FACTORY, false},
};

class LockCommandsTest : public ConnectedViewFixture
{
protected:
    void TearDown() override
    {
        m_modalHook.reset();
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
        std::vector<PopupMenuItem> shown;
        CPopupMenuRunner::ScopedHook menuHook(
            [&](const std::vector<PopupMenuItem>& items, const QPoint&) {
                shown = items;
                return nChoose;
            });
        View().ControlOf<CXPButton>(IDC_MAIN_SETTINGS_MENU)->click();
        return shown;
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
};

TEST_F(LockCommandsTest, LockedTheEditingCommandsDoNothingAndReachNoDevice)
{
    Connect(false);
    std::size_t nFrom = Received().size();
    PressLock(QStringLiteral("123456"));
    ASSERT_EQ(g_bDeviceLocked, 1);
    ASSERT_TRUE(WaitFor([&] { return MarksSent(nFrom); }, kSendMs));
    KeepRunning(200); // the last name group answered

    nFrom = Received().size();
    const std::string strBefore = TuningState();
    for (const EditCommand& command : kEditCommands) {
        if (command.bShownButton) {
            auto* pButton = View().ControlOf<CBitButton>(command.nId);
            EXPECT_FALSE(pButton->isVisibleTo(&View())) << command.nId;
            pButton->click();
        }
        EXPECT_TRUE(View().OnCmdMsg(command.nId)) << command.nId;
    }
    // The settings menu greys the factory reset; chosen all the same, it does nothing.
    const std::vector<PopupMenuItem> settings = SettingsMenu(ID_RESTORE_FACTORY);
    EXPECT_FALSE(Enabled(settings, ID_RESTORE_FACTORY));
    for (UINT nId : {ID_LANGUAGE, ID_ADVANCED, ID_FIRMWARE_UPGRADE, ID_HELP_FILE, ID_ABOUT,
                     ID_BOOT_DEFAULT_SOURCE})
        EXPECT_TRUE(Enabled(settings, nId)) << nId;

    KeepRunning(500);
    EXPECT_EQ(m_modals, std::vector<std::string>{}) << "no window opened";
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(TuningState(), strBefore);
    EXPECT_EQ(FramesSince(nFrom), std::vector<SimFrame>{}) << "nothing reached the device";

    // The gain strip still sets the level of the input source.
    CGainDlg& gain = View().Inputs().GainStrip();
    const int nLevel = gain.GetSliderValue() == 40 ? 41 : 40;
    gain.ControlOf<CNumSpin>(CGainDlg::IDC_GAIN_SPIN)->SetPos(nLevel);
    gain.SendMessage(WM_COMMAND, CGainDlg::IDC_GAIN_SPIN, 0);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(2, 2 + g_byInputChannel) == nLevel; }, kSendMs));

    // Unlocked, the buttons show and the commands work again.
    PressLock(QStringLiteral("123456"));
    ASSERT_EQ(g_bDeviceLocked, 0);
    for (const EditCommand& command : kEditCommands) {
        if (command.bShownButton) {
            EXPECT_TRUE(View().ControlOf<CBitButton>(command.nId)->isVisibleTo(&View()))
                << command.nId;
        }
    }
    EXPECT_TRUE(Enabled(SettingsMenu(), ID_RESTORE_FACTORY));
    View().ControlOf<CBitButton>(IDC_MAIN_DELAY_PANEL)->click();
    View().OnCmdMsg(ID_RESTORE_FACTORY);
    EXPECT_EQ(m_modals, (std::vector<std::string>{"CNewDelayDlg", "CINIT"}));
}

TEST_F(LockCommandsTest, ALockedDeviceImageClosesTheDelayWindow)
{
    Connect(false);
    // Another program locked the processor with "987654".
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        m_sim.Device().WriteImage(0, ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, i) + 289,
                                  {'!'});
    m_sim.Device().WriteImage(0, ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 0) + 290,
                              {'9', '8', '7', '6', '5', '4'});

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

} // namespace
