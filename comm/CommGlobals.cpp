/*
 * Defines the one EngineState instance and binds each legacy global name to its member, so
 * resetting the instance resets every name at once.
 */
#include "comm/CommGlobals.h"

EngineState g_EngineState;

std::atomic<int>& g_bHandshakePending = g_EngineState.bHandshakePending;
std::atomic<int>& g_bConnectPending = g_EngineState.bConnectPending;
std::atomic<int>& g_bTransferBusy = g_EngineState.bTransferBusy;
std::atomic<int>& g_bMcuImageLoaded = g_EngineState.bMcuImageLoaded;
std::atomic<int>& g_nFirmwareBlockCount = g_EngineState.nFirmwareBlockCount;
std::atomic<IProgressCtrl*>& g_pProgress = g_EngineState.pProgress;
std::atomic<IProgressCtrl*>& g_pUpgradeProgress = g_EngineState.pUpgradeProgress;
std::atomic<IStatusText*>& g_pUpgradeStatus = g_EngineState.pUpgradeStatus;

void ResetCommState()
{
    // Engine state first, then g_LinkState; each is replaced by a freshly constructed value.
    g_EngineState.Reset();
    g_LinkState.Reset();
}
