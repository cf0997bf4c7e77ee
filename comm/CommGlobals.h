// State of the command engine that the connect sequence, the firmware upgrade and the
// interface share with it: the handshake gate, the loaded firmware's parts and the progress
// windows the engine moves. The firmware request (g_bDeviceNeedsFirmware) and the upgrade's
// finished and cancel flags are the links' (comm/LinkGlobals.h). Flags are atomics; the
// pointers are set by the interface thread (null while the window they stand for does not
// exist) and read by the worker.
#pragma once

#include "comm/IProgressCtrl.h"
#include "comm/IStatusText.h"
#include "comm/LinkGlobals.h"
#include "platform/SharedValue.h"

#include <atomic>

// The engine state: every value below lives in g_EngineState, and each legacy
// program-wide name is a reference into it; g_EngineState.Reset() puts all of it back to
// the start.
struct EngineState
{
    SharedValue<int> bHandshakePending{0};
    SharedValue<int> bConnectPending{0};
    SharedValue<int> bTransferBusy{0};
    SharedValue<int> bMcuImageLoaded{0};
    SharedValue<int> nFirmwareBlockCount{0};
    SharedValue<IProgressCtrl*> pProgress{nullptr};
    SharedValue<IProgressCtrl*> pUpgradeProgress{nullptr};
    SharedValue<IStatusText*> pUpgradeStatus{nullptr};

    // Only while the worker is stopped.
    void Reset() { *this = EngineState{}; }
    friend bool operator==(const EngineState&, const EngineState&) = default;
};
extern EngineState g_EngineState;

// The connect handshake is under way: the engine accepts no data reply but the handshake's
// (system item CC, one byte 0). Set when the handshake reads are queued.
extern std::atomic<int>& g_bHandshakePending;
// A connect is under way: the handshake has been queued and the view has not yet queued
// the name write that follows the connect reads. Meanwhile the worker's idle step queues
// nothing (no poll, no change), so the device gets the connect's frames in their order
// whenever the view handles the replies. Set by the view with the handshake reads, cleared
// with the name write, after a refused version and by every close.
extern std::atomic<int>& g_bConnectPending;
// A bulk transfer or a long command is under way: set by the view when it queues one,
// cleared when its last frame is answered (WM_TRANSFER_DONE) and by the worker after a
// Wi-Fi reset has had its time.
extern std::atomic<int>& g_bTransferBusy;
// The loaded firmware file holds an MCU image.
extern std::atomic<int>& g_bMcuImageLoaded;
// Blocks of the loaded firmware file, plus 6: the range of the upgrade dialog's bar.
extern std::atomic<int>& g_nFirmwareBlockCount;

// The transfer window's progress bar, moved as counted frames are answered.
extern std::atomic<IProgressCtrl*>& g_pProgress;
// The upgrade dialog's progress bar and status line while the dialog is open.
extern std::atomic<IProgressCtrl*>& g_pUpgradeProgress;
extern std::atomic<IStatusText*>& g_pUpgradeStatus;

// The comm layer's program state back to the start (engine and link state). Only while the
// worker is stopped.
void ResetCommState();
