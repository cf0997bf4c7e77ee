// Program-wide state of the parameter model that lives beside the image: the current
// page and channels, the connect-time query list, the frame preamble template, the link
// groups, and the flags that the interface thread and the worker share.
//
// Flags read by one thread and written by another are atomics; everything else is
// guarded by g_csSendQueue like the image, or belongs to the interface thread.
#pragma once

#include "platform/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

constexpr int OUTPUT_CHANNELS = 12;

extern std::string g_strPresetName;     // name of the current preset ("Custom")
extern std::string g_strPresetNameSent; // last preset name sent to the device
extern std::string g_strComPort;        // serial port name ("NULL")
extern std::string g_strModelName;      // product name; caption of the lock boxes

extern int g_nCurPage;      // current page of the main view
extern int g_nAppMode;      // view mode of the start page, 1 (initial) or 2; the response
                            // graph draws and follows the mouse only in these two
extern int g_nCurOutput;    // current output channel 0..11
extern int g_nInputChannel; // the input page's copy of the input channel (6 = none)
extern int g_nInputConfig;  // the input page's copy of the input configuration

constexpr int DEVICE_STATUS_SIZE = 35;
extern int g_nDeviceStatus[DEVICE_STATUS_SIZE]; // one int per byte of the status reply

// System items read by the connect sequence: the first six after the version check, in
// this order; the last (4) is the version read of the handshake.
extern std::vector<int> g_nStartupQuery;

// Header template of the frame builders: bytes 0-3 are the preamble 82 82 82 EE.
constexpr int FRAME_HEADER_SIZE = 14;
extern BYTE g_FrameHeader[FRAME_HEADER_SIZE];
extern int g_nDeviceAddress; // device address byte of every frame

// Link groups of the outputs: outputs with equal ids are changed together. Output i starts
// with id i; every member of a group carries the index of the group's lowest-numbered
// member, and an output that leaves its group takes its own index back.
extern int g_nLinkGroup[OUTPUT_CHANNELS];
extern int g_bLinkEnabled;                // link-group editing is on
extern int g_bOutputMapLocked;            // the output map is locked
extern int g_bShowCurve[OUTPUT_CHANNELS]; // curve of output i shown in the response graph

extern std::atomic<int> g_bChineseUi;       // 1 while the interface is Chinese
extern std::atomic<int> g_bDeviceSynced;    // the model is in step with a connected device
extern std::atomic<int> g_bNetworkOpen;     // the network link is usable by the worker
extern std::atomic<int> g_bUpdateSucceeded; // a firmware update has ended successfully
extern int g_b96kMode;                      // 96 kHz mode; nothing sets it

// System items the synchronisation step sends next, in this order of priority: 5 (volume
// settings), 2 (input settings), 0 (preset name, which also clears the machine preset), 8
// (option bytes). The interface thread sets them; the worker clears each as it sends it.
extern std::atomic<int> g_bSendItem5;
extern std::atomic<int> g_bSendItem2;
extern std::atomic<int> g_bSendItem0;
extern std::atomic<int> g_bSendItem8;

// A change has been sent from the PC since the last file operation, whole transfer or full
// read: set by the synchronisation step and by whole-block writes from the live image.
extern int g_bModelChanged;
// Tuning lock: the tuning is locked; an unlock has been made that the device has not yet
// received. Whole writes of output 0 from the live image carry the marks they call for.
extern int g_bDeviceLocked;
extern int g_bUnlockPending;

// Reply state of the command engine: byte 0 reply pending, 1 frame assembled, 5 error.
constexpr int REPLY_STATUS_SIZE = 14;
extern BYTE g_ReplyStatus[REPLY_STATUS_SIZE];
// Clears all 14 bytes of g_ReplyStatus.
void ResetReplyStatus();

// Firmware-file state: how far the file check got, and the file's 11-byte version text.
extern int g_HexParseState;
extern char g_szFirmwareVersion[12];

// Performance-counter frequency, counts per second (read at start-up).
extern std::int64_t g_liPerfFreq;
