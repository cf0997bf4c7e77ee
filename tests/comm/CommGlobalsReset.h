// Puts the communication state shared by the engine, the worker and the upgrade back to its
// start: no handshake, no firmware request, no upgrade, no progress windows.
#pragma once

#include "comm/CommGlobals.h"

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
