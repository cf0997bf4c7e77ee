// What the firmware-upgrade dialog asks of the main view: the file, the link and the probe.
// The view's upgrade commands (CUpgradeCommands) implement it; a test may give its own.
#pragma once

#include "platform/WinTypes.h"

#include <string>

class CEvent;

class IUpgradeHost
{
public:
    virtual ~IUpgradeHost() = default;

    // The file picker: g_strFirmwarePath is the chosen ".bin" file when TRUE.
    virtual BOOL BrowseFirmwareFile() = 0;
    // Loads the file g_strFirmwarePath names, as typed into the dialog's path field (read as
    // a name typed into a file dialog); afterwards it holds the file's path. A refused file
    // is reported to the user and gives FALSE.
    virtual BOOL LoadFirmwareFile(BOOL bUnused) = 0;
    // Stops the worker and closes the link when one is connected.
    virtual void Disconnect() = 0;
    // Lists the matching USB devices in g_UsbDevicePaths.
    virtual void EnumHidDevices() = 0;
    // The device answers on the network (the reachability thread has found it).
    virtual bool IsNetworkReachable() = 0;
    // Open the link for the upgrade now; TRUE when the worker runs the upgrade.
    virtual BOOL OpenUsbForUpgrade(const std::string& strPath) = 0;
    virtual BOOL OpenNetworkForUpgrade() = 0;
    // The probe's blocking part, on the probe thread: TRUE when the link of g_nLinkType opened.
    virtual BOOL ProbeUpgradeLink(BOOL bRetry, const CEvent& quit) = 0;
    // What follows a posted probe result, on the interface thread: the upgrade starts on the
    // opened link, or the final failure is reported.
    virtual void FinishProbe(BOOL bOpened) = 0;
    // A probe opened the link after the dialog began to close: closed again.
    virtual void CloseProbedLink() = 0;
    // Ends a running upgrade: worker stopped, link closed, "The firmware update failed!".
    virtual void AbortUpgrade() = 0;
};
