#include "comm/LinkGlobals.h"

std::atomic<int> g_nLinkType{LINK_NONE};
std::atomic<int> g_bUsbOpen{0};
std::atomic<int> g_nReconnectCount{0};
std::atomic<int> g_nUpgradeStepSent{0};
std::atomic<int> g_bUpgradeMode{0};
std::atomic<int> g_bUpgradeWaiting{0};
std::atomic<int> g_bUpgradeFinished{0};
std::atomic<int> g_bUpgradeCancel{0};
std::atomic<int> g_bDeviceNeedsFirmware{0};
