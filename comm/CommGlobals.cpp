#include "comm/CommGlobals.h"

std::atomic<int> g_bHandshakePending{0};
std::atomic<int> g_bTransferBusy{0};
std::atomic<int> g_bMcuImageLoaded{0};
std::atomic<IProgressCtrl*> g_pProgress{nullptr};
std::atomic<IProgressCtrl*> g_pUpgradeProgress{nullptr};
std::atomic<IStatusText*> g_pUpgradeStatus{nullptr};
