// Program-wide state of the device links: which link is open, the USB link's flags and
// report buffers, the network receive buffer, and the firmware-upgrade flags that change
// how a link reacts to trouble.
//
// Flags that the interface thread, the worker and the reachability thread share are
// atomics. The report buffers and the receive buffer belong to the worker thread (the
// interface thread zeroes the input report only while the worker is stopped).
#pragma once

#include "platform/CEvent.h"
#include "platform/WinTypes.h"
#include "protocol/CSendData.h"

#include <atomic>
#include <cstdint>

// Value of g_nLinkType.
enum LinkType : int {
    LINK_NONE = 0,
    LINK_USB = 1,
    LINK_NETWORK = 2,
    LINK_SERIAL = 3, // nothing selects it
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

extern std::atomic<int> g_nLinkType; // LinkType of the open link
extern std::atomic<int> g_bUsbOpen;  // the worker may exchange (any link; the name is historic)
extern std::atomic<int> g_nReconnectCount; // reconnect attempts of the current connection
extern std::atomic<int>
    g_nUpgradeStepSent; // step code of the upgrade frame written last; 0 outside an upgrade
extern std::atomic<int> g_bUpgradeMode;         // the link was opened for a firmware upgrade
extern std::atomic<int> g_bUpgradeWaiting;      // the upgrade dialog waits for the device
extern std::atomic<int> g_bUpgradeFinished;     // the last upgrade step was answered
extern std::atomic<int> g_bUpgradeCancel;       // the upgrade dialog is cancelling
extern std::atomic<int> g_bDeviceNeedsFirmware; // the device answered a read with no data

// The worker's four manual-reset events (comm/CLinkWorker.h), by index. The firmware
// upgrade's steps set the suspend event from the worker itself.
enum WorkerEvent : int {
    WORKER_QUIT = 0,
    WORKER_SUSPEND = 1,
    WORKER_UPGRADE = 2, // firmware-upgrade exchanges
    WORKER_COMMAND = 3, // command exchanges
    WORKER_EVENT_COUNT = 4,
};
extern CEvent g_hWorkerEvents[WORKER_EVENT_COUNT];

// Performance counter (CTiming::PerfCounter) at the start of the exchange under way; the
// exchange limits are measured from it. Worker thread only.
extern std::int64_t g_liExchangeStart;

// HID reports in the 65-byte layout: byte 0 the report id 0, bytes 1..64 frame bytes.
extern BYTE g_HidOutReport[HID_REPORT_SIZE];
extern BYTE g_HidInReport[HID_REPORT_SIZE];

// What one network receive may bring; the command engine's network parser reads it.
constexpr int NET_RECV_BUFFER_SIZE = 400;
constexpr int NET_RECV_SHORT_SIZE = 16; // firmware-upgrade replies
extern char g_NetRecvBuffer[NET_RECV_BUFFER_SIZE];
