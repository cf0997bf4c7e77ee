/*
 * Defines the one LinkState object and binds each program-wide name to its member, so the names
 * and g_LinkState share storage. Reset() assigns start values into those same members, and every
 * name then reads them without being bound again.
 */
#include "comm/LinkGlobals.h"

LinkState g_LinkState;

std::atomic<int>& g_nLinkType = g_LinkState.nLinkType;
std::atomic<int>& g_bUsbOpen = g_LinkState.bUsbOpen;
std::atomic<int>& g_nReconnectCount = g_LinkState.nReconnectCount;
std::atomic<int>& g_nUpgradeStepSent = g_LinkState.nUpgradeStepSent;
std::atomic<int>& g_bUpgradeMode = g_LinkState.bUpgradeMode;
std::atomic<int>& g_bUpgradeWaiting = g_LinkState.bUpgradeWaiting;
std::atomic<int>& g_bUpgradeFinished = g_LinkState.bUpgradeFinished;
std::atomic<int>& g_bUpgradeCancel = g_LinkState.bUpgradeCancel;
std::atomic<int>& g_bDeviceNeedsFirmware = g_LinkState.bDeviceNeedsFirmware;
std::atomic<int>& g_bLinkTypeUnchanged = g_LinkState.bLinkTypeUnchanged;
std::atomic<int>& g_bNetReceiveEnabled = g_LinkState.bNetReceiveEnabled;
std::atomic<int>& g_bNetReplyFlag = g_LinkState.bNetReplyFlag;
