// Puts the communication state shared by the engine, the worker and the upgrade back to its
// start: no handshake, no firmware request, no upgrade, no progress windows.
#pragma once

#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/ProgramTexts.h"

inline void ResetCommGlobals()
{
    g_bHandshakePending = 0;
    g_bDeviceNeedsFirmware = 0;
    g_bUpgradeFinished = 0;
    g_bUpgradeCancel = 0;
    g_bMcuImageLoaded = 0;
    g_pProgress = nullptr;
    g_pUpgradeProgress = nullptr;
    g_pUpgradeStatus = nullptr;
}

// The links' state: no link open, no device chosen, no upgrade under way.
inline void ResetLinkGlobals()
{
    g_strUsbDevicePath.clear();
    g_UsbDevicePaths.clear();
    g_nLinkType = LINK_NONE;
    g_bUsbOpen = 0;
    g_nReconnectCount = 0;
    g_bUpgradeMode = 0;
    g_bUpgradeWaiting = 0;
    g_nUpgradeStepSent = 0;
}
