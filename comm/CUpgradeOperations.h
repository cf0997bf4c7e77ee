// The firmware upgrade's operations as the interface calls them, on the device session's
// upgrade (CFirmwareUpgrade), without showing the interface the engine's or the protocol's
// types: the file loaded, the link opened or probed for the upgrade, what follows a probe.
// Built on the session for each use; see comm/CFirmwareUpgrade.h for what each one does.
#pragma once

#include "comm/CFirmwareFile.h"

#include <string>

class CDeviceSession;
class CEvent;

class CUpgradeOperations
{
public:
    explicit CUpgradeOperations(CDeviceSession& session) : m_session(session) {}

    // Interface thread, no worker running.
    CFirmwareFile::Result LoadFirmwareFile(const std::string& strPath);
    // The loaded file's block count (the view's bar range).
    int BlockCount() const;
    bool OpenUsbForUpgrade(const std::string& strPath);
    bool OpenNetworkForUpgrade();
    // The probe thread.
    bool ProbeUpgradeLink(bool bRetry, const CEvent* pQuit);
    // Interface thread, after a probe's result.
    void FinishProbe(bool bOpened);

private:
    CDeviceSession& m_session;
};
