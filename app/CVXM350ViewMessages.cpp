// The main view's dispatch: its message map (program messages) and its command table
// (the form's buttons and the items of its menus, both arriving as WM_COMMAND).
#include "app/CVXM350View.h"
#include "platform/ProgramMessages.h"
#include "res/ResourceIds.h"

namespace {

struct CommandEntry
{
    UINT nId;
    void (CVXM350View::*pfnHandler)();
};

constexpr CommandEntry kCommands[] = {
    {ID_ADVANCED, &CVXM350View::OnAdvanced},
    {ID_LANGUAGE, &CVXM350View::OnLanguage},
    {ID_HELP_FILE, &CVXM350View::OnHelp},
    {ID_ABOUT, &CVXM350View::OnAbout},
    {1413, &CVXM350View::OnConnectButton},
    {8802, &CVXM350View::OnConnectMenuButton},
    {ID_CONNECT_USB, &CVXM350View::OnMenuConnectUsb},
    {ID_CONNECT_NETWORK, &CVXM350View::OnMenuConnectNetwork},
    {8801, &CVXM350View::OnPresetMenuButton},
    {8803, &CVXM350View::OnSystemButton},
    {ID_LOAD_MACHINE_PRESET, &CVXM350View::OnLoadMachinePreset},
    {ID_FIRMWARE_UPGRADE, &CVXM350View::OnFirmwareUpgrade},
    {ID_SAVE_MACHINE_PRESET, &CVXM350View::OnSaveMachinePreset},
    {ID_DELETE_MACHINE_PRESET, &CVXM350View::OnDeleteMachinePreset},
    {ID_LOAD_PRESET_FILE, &CVXM350View::OnLoadPresetFile},
    {ID_LOAD_ALL_PRESETS_FILE, &CVXM350View::OnLoadAllPresetsFile},
    {ID_SAVE_PRESET_FILE, &CVXM350View::OnSavePresetFile},
    {ID_SAVE_ALL_PRESETS_FILE, &CVXM350View::OnSaveAllPresetsFile},
    {ID_RESTORE_FACTORY, &CVXM350View::OnRestoreFactory},
    {ID_BOOT_DEFAULT_SOURCE, &CVXM350View::OnBootDefaultSource},
    {2066, &CVXM350View::OnPreset1},
    {2067, &CVXM350View::OnPreset2},
    {2068, &CVXM350View::OnPreset3},
    {2069, &CVXM350View::OnPreset4},
    {2561, &CVXM350View::OnToggleSwitch},
    {2562, &CVXM350View::OnPageButton0},
    {2563, &CVXM350View::OnPageButton2},
    {2772, &CVXM350View::OnMinimize},
    {2773, &CVXM350View::OnExit},
    {2819, &CVXM350View::OnShowOutputPanel},
    {1415, &CVXM350View::OnLockButton},
    {2855, &CVXM350View::OnMixPanelButton},
    {1417, &CVXM350View::OnLeftRightLinkButton},
    {2821, &CVXM350View::OnResetOutputMap},
    {2823, &CVXM350View::OnDelayPanel},
};

constexpr UINT kUsbDeviceMenuFirst = 6600;
constexpr UINT kUsbDeviceMenuLast = 6700;

} // namespace

bool CVXM350View::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // After the window's destruction nothing reaches a handler: the session is gone and
    // the document may be too.
    if (m_bDestroyed) {
        lResult = 0;
        return true;
    }
    using V = CVXM350View;
    static constexpr MessageMapEntry<V> kMap[] = {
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
        {WM_BITBUTTON_REPEAT, &V::OnMixSource12Switch}, // source 12 shares this number
        {WM_STRIP_MIX13_TOGGLED, &V::OnMixSource13Switch},
        {WM_STRIP_MIX14_TOGGLED, &V::OnMixSource14Switch},
        {WM_STRIP_MIX15_TOGGLED, &V::OnMixSource15Switch},
        {WM_STRIP_MIX16_TOGGLED, &V::OnMixSource16Switch},
        {WM_GAIN_CHANGED, &V::OnSourceGainChanged},
        {WM_SHOW_MIX_PANEL, &V::ShowMixPanel},
        {WM_MIX_SOURCE_SWITCH_FWD, &V::OnStripMixSwitch},
        {WM_MIX_SELECT_CHANNEL_FWD, &V::OnSelectChannelMsg},
        {WM_DROPLIST_SELECTED, &V::OnDropListSelected},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CVXM350View::OnCommand(WPARAM wParam, LPARAM)
{
    OnCmdMsg(static_cast<UINT>(wParam & 0xFFFF));
    return 0;
}

namespace {

std::function<void(UINT)>& DispatchObserver()
{
    static std::function<void(UINT)> observer;
    return observer;
}

} // namespace

void CVXM350View::SetDispatchObserver(std::function<void(UINT nId)> observer)
{
    DispatchObserver() = std::move(observer);
}

bool CVXM350View::OnCmdMsg(UINT nId)
{
    if (m_bDestroyed)
        return false;
    if (DispatchObserver())
        DispatchObserver()(nId);
    for (const CommandEntry& entry : kCommands) {
        if (entry.nId == nId) {
            (this->*entry.pfnHandler)();
            return true;
        }
    }
    if (nId >= kUsbDeviceMenuFirst && nId <= kUsbDeviceMenuLast) {
        OnUsbDeviceMenu(nId);
        return true;
    }
    return false;
}

LRESULT CVXM350View::OnMixSource1Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(1, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource2Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(2, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource3Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(3, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource4Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(4, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource5Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(5, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource6Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(6, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource7Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(7, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource8Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(8, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource9Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(9, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource10Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(10, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource11Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(11, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource12Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(12, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource13Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(13, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource14Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(14, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource15Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(15, wParam, lParam);
}
LRESULT CVXM350View::OnMixSource16Switch(WPARAM wParam, LPARAM lParam)
{
    return OnMixSourceSwitch(16, wParam, lParam);
}
