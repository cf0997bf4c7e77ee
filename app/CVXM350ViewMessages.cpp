// The main view's dispatch: its message map (program messages) and its command table
// (the form's buttons and the items of its menus, both arriving as WM_COMMAND).
#include "app/AppGlobals.h"
#include "app/CAddSet_Dlg.h"
#include "app/CVXM350View.h"
#include "model/image/ModelGlobals.h"
#include "pages/output/COutputDlg.h"
#include "platform/ProgramMessages.h"
#include "res/ResourceIds.h"

namespace {

// One row of the command table pairs a WM_COMMAND id with a member handler that takes no
// arguments.
struct CommandEntry
{
    UINT nId;
    void (CVXM350View::*pfnHandler)();
};

using V = CVXM350View;

// OnCmdMsg scans these rows from top to bottom and stops at the first match, so a repeated id
// would leave its later row unreachable. The four preset buttons are the consecutive ids
// IDC_MAIN_PRESET_FIRST through +3.
constexpr CommandEntry kCommands[] = {
    {ID_ADVANCED, &V::OnAdvanced},
    {ID_LANGUAGE, &V::OnLanguage},
    {ID_HELP_FILE, &V::OnHelp},
    {ID_ABOUT, &V::OnAbout},
    {IDC_MAIN_CONNECT, &V::OnConnectButton},
    {IDC_MAIN_SETTINGS_MENU, &V::OnConnectMenuButton},
    {ID_CONNECT_USB, &V::OnMenuConnectUsb},
    {ID_CONNECT_NETWORK, &V::OnMenuConnectNetwork},
    {IDC_MAIN_PRESET_MENU, &V::OnPresetMenuButton},
    {IDC_MAIN_SYSTEM, &V::OnSystemButton},
    {ID_LOAD_MACHINE_PRESET, &V::OnLoadMachinePreset},
    {ID_FIRMWARE_UPGRADE, &V::OnFirmwareUpgrade},
    {ID_SAVE_MACHINE_PRESET, &V::OnSaveMachinePreset},
    {ID_DELETE_MACHINE_PRESET, &V::OnDeleteMachinePreset},
    {ID_LOAD_PRESET_FILE, &V::OnLoadPresetFile},
    {ID_LOAD_ALL_PRESETS_FILE, &V::OnLoadAllPresetsFile},
    {ID_SAVE_PRESET_FILE, &V::OnSavePresetFile},
    {ID_SAVE_ALL_PRESETS_FILE, &V::OnSaveAllPresetsFile},
    {ID_RESTORE_FACTORY, &V::OnRestoreFactory},
    {ID_BOOT_DEFAULT_SOURCE, &V::OnBootDefaultSource},
    {IDC_MAIN_PRESET_FIRST, &V::OnPreset1},
    {IDC_MAIN_PRESET_FIRST + 1, &V::OnPreset2},
    {IDC_MAIN_PRESET_FIRST + 2, &V::OnPreset3},
    {IDC_MAIN_PRESET_FIRST + 3, &V::OnPreset4},
    {IDC_MAIN_SWITCH, &V::OnToggleSwitch},
    {IDC_MAIN_PAGE_0, &V::OnPageButton0},
    {IDC_MAIN_PAGE_2, &V::OnPageButton2},
    {IDC_MAIN_MINIMIZE, &V::OnMinimize},
    {IDC_MAIN_EXIT, &V::OnExit},
    {IDC_MAIN_OUTPUT_PANEL, &V::OnShowOutputPanel},
    {IDC_MAIN_LOCK, &V::OnLockButton},
    {IDC_MAIN_MIX_PANEL, &V::OnMixPanelButton},
    {IDC_MAIN_LR_LINK, &V::OnLeftRightLinkButton},
    {IDC_MAIN_RESET_MAP, &V::OnResetOutputMap},
    {IDC_MAIN_DELAY_PANEL, &V::OnDelayPanel},
};

// WM_PRESET_FILE_LOADED is routed to OnLockDataReceived, not to a file handler. Each of the
// sixteen strip mix toggles has its own row and handler.
constexpr MessageMapEntry<V> kMessageMap[] = {
    {WM_COMMAND, &V::OnCommand},
    {WM_TIMER, &V::OnTimer},
    {WM_DEVICECHANGE, &V::OnDeviceChange},
    {WM_DEVICE_NAME_CHANGED, &V::OnShowCustomName},
    {WM_AUTO_CONNECT, &V::OnStartConnect},
    {WM_DEVICE_VERSION_RECEIVED, &V::OnDeviceVersion},
    {WM_DEVICE_IMAGE_RECEIVED, &V::OnDeviceImage},
    {WM_PRESET_IMAGES_RECEIVED, &V::OnPresetImages},
    {WM_SYSTEM_DATA_RECEIVED, &V::OnSystemDataReceived},
    {WM_LEVEL_DATA_RECEIVED, &V::OnLevelData},
    {WM_TRANSFER_DONE, &V::OnTransferDone},
    {WM_UPGRADE_DONE, &V::OnUpgradeDone},
    {WM_UPGRADE_LINK_FAILED, &V::OnUpgradeLinkFailed},
    {WM_DEVICE_NEEDS_FIRMWARE, &V::OnDeviceNeedsFirmware},
    {WM_NETWORK_RECONNECT, &V::OnNetworkReconnect},
    {WM_LINK_LOST, &V::OnLinkLost},
    {WM_LINK_REOPENED, &V::OnLinkReopened},
    {WM_USB_REOPEN, &V::OnUsbReopen},
    {WM_STOP_PING, &V::OnStopPing},
    {WM_DEVICE_REACHABLE, &V::OnDeviceReachable},
    {WM_COMMAND_RESULT, &V::OnNetworkResult},
    {WM_SHOW_PAGE_2, &V::OnShowPage2},
    {WM_VIEW_NOTIFY, &V::OnNetworkNotify},
    {WM_PRESET_FILE_LOADED, &V::OnLockDataReceived},
    {WM_SELECT_OUTPUT_CHANNEL, &V::OnSelectChannel},
    {WM_SET_OUTPUT_TYPE, &V::OnSpeakerTypeChanged},
    {WM_STRIP_DELAY_CHANGED, &V::OnStripDelay},
    {WM_STRIP_GAIN_CHANGED, &V::OnStripGain},
    {WM_STRIP_POLARITY_CHANGED, &V::OnStripPolarity},
    {WM_STRIP_MUTE_CHANGED, &V::OnStripMute},
    {WM_STRIP_PHASE_CHANGED, &V::OnStripPhase},
    {WM_SET_DEFAULT_MIX, &V::OnSetDefaultMix},
    {WM_GAIN_CHANGED, &V::OnSourceGainChanged},
    {WM_SHOW_MIX_PANEL, &V::ShowMixPanel},
    {WM_STRIP_MIX1_TOGGLED, &V::OnMixSource1Switch},
    {WM_STRIP_MIX2_TOGGLED, &V::OnMixSource2Switch},
    {WM_STRIP_MIX3_TOGGLED, &V::OnMixSource3Switch},
    {WM_STRIP_MIX4_TOGGLED, &V::OnMixSource4Switch},
    {WM_STRIP_MIX5_TOGGLED, &V::OnMixSource5Switch},
    {WM_STRIP_MIX6_TOGGLED, &V::OnMixSource6Switch},
    {WM_STRIP_MIX7_TOGGLED, &V::OnMixSource7Switch},
    {WM_STRIP_MIX8_TOGGLED, &V::OnMixSource8Switch},
    {WM_STRIP_MIX9_TOGGLED, &V::OnMixSource9Switch},
    {WM_STRIP_MIX10_TOGGLED, &V::OnMixSource10Switch},
    {WM_STRIP_MIX11_TOGGLED, &V::OnMixSource11Switch},
    {WM_STRIP_MIX12_TOGGLED, &V::OnMixSource12Switch},
    {WM_STRIP_MIX13_TOGGLED, &V::OnMixSource13Switch},
    {WM_STRIP_MIX14_TOGGLED, &V::OnMixSource14Switch},
    {WM_STRIP_MIX15_TOGGLED, &V::OnMixSource15Switch},
    {WM_STRIP_MIX16_TOGGLED, &V::OnMixSource16Switch},
    {WM_MIX_SOURCE_SWITCH_FWD, &V::OnStripMixSwitch},
    {WM_MIX_SELECT_CHANNEL_FWD, &V::OnSelectChannelMsg},
    {WM_DROPLIST_SELECTED, &V::OnDropListSelected},
};

// As a function-local static, this is one observer for the whole program, shared by every view and
// created on first use. It stays empty until SetDispatchObserver assigns it.
std::function<void(UINT)>& DispatchObserver()
{
    static std::function<void(UINT)> observer;
    return observer;
}

} // namespace

// After the window's destruction nothing reaches a handler: the session is gone and the
// document may be too. Once the program's end has begun nothing changes the link.
bool CVXM350View::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // Both after destruction and for a message that m_end refuses, returning true with lResult 0
    // marks the message as handled, so no handler runs.
    if (m_bDestroyed || m_end.Refuses(nMsg)) {
        lResult = 0;
        return true;
    }
    return DispatchMessageMap(this, kMessageMap, nMsg, wParam, lParam, lResult);
}

LRESULT CVXM350View::OnCommand(WPARAM wParam, LPARAM)
{
    // Only the low word is the command id; the high word is dropped. For example, wParam
    // 0x00010457 dispatches id 0x0457.
    OnCmdMsg(static_cast<UINT>(wParam & 0xFFFF));
    return 0;
}

void CVXM350View::SetDispatchObserver(std::function<void(UINT nId)> observer)
{
    // A new observer replaces the old one. An empty function turns observing off, because OnCmdMsg
    // tests the observer before calling it.
    DispatchObserver() = std::move(observer);
}

bool CVXM350View::OnCmdMsg(UINT nId)
{
    // Returning false after destruction reports the command as not handled.
    if (m_bDestroyed)
        return false;
    // The observer sees every id that reaches this point, including those the lock swallows and
    // those no row matches.
    if (DispatchObserver())
        DispatchObserver()(nId);
    // While the tuning is locked its editing commands do nothing, whoever sends them.
    if (g_bDeviceLocked && CTuningLock::EditsTuning(nId))
        return true;
    for (const CommandEntry& entry : kCommands) {
        if (entry.nId == nId) {
            (this->*entry.pfnHandler)();
            return true;
        }
    }
    // Only ids inside the USB device range, both ends included, reach OnUsbDeviceMenu with the id
    // itself. Any other unmatched id returns false.
    if (nId < ID_USB_DEVICE_FIRST || nId > ID_USB_DEVICE_LAST)
        return false;
    OnUsbDeviceMenu(nId);
    return true;
}

LRESULT CVXM350View::OnTimer(WPARAM wParam, LPARAM)
{
    // Only the hold timer's id is acted on; any other timer id is ignored and returns 0.
    if (wParam == kHoldTimerId)
        m_pInputs->OnHoldTimer();
    return 0;
}

// --- the lost link

LRESULT CVXM350View::OnLinkLost(WPARAM wParam, LPARAM lParam)
{
    // The add-set dialog receives the same wParam and lParam by post, so it handles them later.
    // The view's own result comes at once from m_pConnection.
    if (g_pAddSetDlg != nullptr)
        g_pAddSetDlg->PostMessage(WM_LINK_LOST, wParam, lParam);
    return m_pConnection->OnLinkLost();
}
