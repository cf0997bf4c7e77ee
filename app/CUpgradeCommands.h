// The main view's firmware-upgrade commands: menu 727 runs the upgrade dialog, whose host
// this is (the file picker and loader, the link opened or probed for the upgrade, the
// abort), and the endings the view's messages lead to (success, a failed probe, a removed
// device). The upgrade itself runs in the device session (comm/CFirmwareUpgrade.h); this
// class only joins it to the windows: message boxes, the status line, the view's link.
//
// Built on the view for each use, like the view's other command helpers (the open dialog is
// reached through g_pUpgradeStatus). The one that runs the dialog is its host for as long
// as it is open and remembers whether the dialog took the link: an upgrade that took it and
// did not succeed ends as a lost link does, so the program connects again by itself once
// the device answers (ReconnectAsAfterLoss).
#pragma once

#include "app/IUpgradeHost.h"
#include "platform/WinTypes.h"

class CDeviceSession;
class CTypedFileName;
class CVXM350View;

class CUpgradeCommands : public IUpgradeHost
{
public:
    explicit CUpgradeCommands(CVXM350View& view);

    // Menu 727: runs the dialog; afterwards no upgrade state is left set.
    void OnFirmwareUpgrade();
    // WM_UPGRADE_DONE (0, step): for step 57 the success ending.
    LRESULT OnUpgradeDone(WPARAM wParam, LPARAM lParam);
    // WM_UPGRADE_LINK_FAILED: the network probe gave up.
    LRESULT OnUpgradeLinkFailed(WPARAM wParam, LPARAM lParam);
    // The open USB device was unplugged: a failure during an upgrade, the processor
    // restarting once the last step was answered.
    void HandleDeviceRemoval();
    // The status line, while the dialog is open: "The firmware update failed".
    static void ShowFailedStatus();

    // IUpgradeHost
    BOOL BrowseFirmwareFile() override;
    BOOL LoadFirmwareFile(BOOL bUnused) override;
    void Disconnect() override;
    void EnumHidDevices() override;
    bool IsNetworkReachable() override;
    BOOL OpenUsbForUpgrade(const std::string& strPath) override;
    BOOL OpenNetworkForUpgrade() override;
    BOOL ProbeUpgradeLink(BOOL bRetry, const CEvent& quit) override;
    void FinishProbe(BOOL bOpened) override;
    void CloseProbedLink() override;
    void AbortUpgrade() override;

private:
    CDeviceSession& Session();
    // The file the dialog's path field (g_strFirmwarePath) names, read as a name typed into
    // a file dialog: absolute, from home with "~/", else from the firmware folder (where
    // Browse starts), ".bin" going to a name without a dot that is not there as it stands;
    // refused for a folder that is not there or cannot be read, a file that is not there,
    // or a blank field.
    CTypedFileName ReadFirmwareField();
    // The worker stopped, the link closed, "Update successfully", g_bUpdateSucceeded.
    void EndWithSuccess(bool bClearMode);
    // The hand-over to the connection's automatic connect after a lost link; the one place
    // the upgrade calls it.
    void ReconnectAsAfterLoss();

    CVXM350View& m_view;
    // The dialog closed the connected link or opened (or tried) one for an upgrade.
    bool m_bLinkTaken = false;
};
