// Program-wide state of the device links: which link is open, the USB link's flags and the
// firmware-upgrade flags that change how a link reacts to trouble. The worker's events, the
// HID report buffers and the network receive buffer are members of their owners
// (CLinkWorker, CUsbLink, CNet_Socket).
//
// Flags that the interface thread, the worker and the reachability thread share are
// atomics.
#pragma once

#include "platform/SharedValue.h"
#include "platform/WinTypes.h"

#include <atomic>

// Value of g_nLinkType.
enum LinkType : int {
    LINK_NONE = 0,
    LINK_USB = 1,
    LINK_NETWORK = 2,
    LINK_SERIAL = 3, // only the link chooser, which nothing opens, would select it
};

// Step codes of the firmware-upgrade frames (frame byte 8 of a class-9 write).
enum UpgradeStep : int {
    HEXApply = 54, // leave the application for the loader; over USB the device re-enumerates
    HEXStart = 55,
    HEXData = 56,
    HEXEnd = 57,
    IAP_DSP_REQUEST_INFO = 58,
    IAP_DSP_DATA = 59,
    IAP_DSP_END_INF = 60,
    UPGRADE_ENTER = 255, // the enter pattern; not answered
};

// The processor's identity on USB: all three must match.
constexpr WORD g_nHidVendorId = 0x0483;
constexpr WORD g_nHidProductId = 0x5750;
constexpr WORD g_nHidVersion = 0x0200;

// Settings section of the USB device claims: one value per claimed device path.
inline constexpr const char* g_pszUsbRegKey = "Software\\RKV 20417 B-AV1.00_GB2312.exe\\USB";

// The link state: every value below lives in g_LinkState, and each legacy program-wide
// name is a reference into it; g_LinkState.Reset() puts all of it back to the start.
struct LinkState
{
    SharedValue<int> nLinkType{LINK_NONE};
    SharedValue<int> bUsbOpen{0};
    SharedValue<int> nReconnectCount{0};
    SharedValue<int> nUpgradeStepSent{0};
    SharedValue<int> bUpgradeMode{0};
    SharedValue<int> bUpgradeWaiting{0};
    SharedValue<int> bUpgradeFinished{0};
    SharedValue<int> bUpgradeCancel{0};
    SharedValue<int> bDeviceNeedsFirmware{0};
    SharedValue<int> bLinkTypeUnchanged{0};
    SharedValue<int> bNetReceiveEnabled{1};
    SharedValue<int> bNetReplyFlag{0};

    // Only while the worker is stopped.
    void Reset() { *this = LinkState{}; }
    friend bool operator==(const LinkState&, const LinkState&) = default;
};
extern LinkState g_LinkState;

extern std::atomic<int>& g_nLinkType; // LinkType of the open link
extern std::atomic<int>& g_bUsbOpen;  // the worker may exchange (any link; the name is historic)
extern std::atomic<int>& g_nReconnectCount; // reconnect attempts of the current connection
// Step code of the upgrade frame written last; 0 outside an upgrade.
extern std::atomic<int>& g_nUpgradeStepSent;
extern std::atomic<int>& g_bUpgradeMode;         // the link was opened for a firmware upgrade
extern std::atomic<int>& g_bUpgradeWaiting;      // the upgrade dialog waits for the device
extern std::atomic<int>& g_bUpgradeFinished;     // the last upgrade step was answered
extern std::atomic<int>& g_bUpgradeCancel;       // the upgrade dialog is cancelling
extern std::atomic<int>& g_bDeviceNeedsFirmware; // the device answered a read with no data
// The link chooser's choice equals the link type it found (cleared when an upgrade starts).
extern std::atomic<int>& g_bLinkTypeUnchanged;
// The socket listener hands what it receives to the engine (1; nothing clears it).
extern std::atomic<int>& g_bNetReceiveEnabled;
// The socket listener completed a reply (read by nothing).
extern std::atomic<int>& g_bNetReplyFlag;

// The worker's four manual-reset events (CLinkWorker::m_hWorkerEvents), by index. The
// firmware upgrade's steps set the suspend event from the worker itself.
enum WorkerEvent : int {
    WORKER_QUIT = 0,
    WORKER_SUSPEND = 1,
    WORKER_UPGRADE = 2, // firmware-upgrade exchanges
    WORKER_COMMAND = 3, // command exchanges
    WORKER_EVENT_COUNT = 4,
};

// What one network receive may bring (CNet_Socket::m_NetRecvBuffer).
constexpr int NET_RECV_BUFFER_SIZE = 400;
constexpr int NET_RECV_SHORT_SIZE = 16; // firmware-upgrade replies
