// Program-wide state of the parameter model that lives beside the image: the current
// page and channels, the connect-time query list, the frame preamble template, the link
// groups, the flags that the interface thread and the worker share, and the program-wide
// strings. All of it is one object, g_ModelState, with one Reset().
//
// Flags read by one thread and written by another are atomics; everything else is
// guarded by g_csSendQueue like the image, or belongs to the interface thread.
#pragma once

#include "platform/SharedValue.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

constexpr int OUTPUT_CHANNELS = 12;
constexpr int DEVICE_STATUS_SIZE = 35; // bytes of the status reply
constexpr int FRAME_HEADER_SIZE = 14;  // frame bytes before the payload
constexpr int REPLY_STATUS_SIZE = 14;

// The model's program state: every value below lives in g_ModelState, and each legacy
// program-wide name is a reference into it. g_ModelState.Reset() puts all of it back to
// the start values written here (ResetModelState in model/image/ParamDefaults.h also
// resets the image, the settings and the selections around them).
struct ModelState
{
    std::string strPresetName = "Custom";     // name of the current preset
    std::string strPresetNameSent;            // last preset name sent to the device
    std::string strComPort = "NULL";          // serial port name
    std::string strModelName = "RKV 20417 B"; // product name; caption of the lock boxes

    int nCurPage = 1;
    int nAppMode = 1;
    int nCurOutput = 0;
    int nInputConfig = 0;
    int nDeviceStatus[DEVICE_STATUS_SIZE] = {};
    std::vector<int> nStartupQuery = {0, 52, 2, 5, 6, 7, 4};
    BYTE FrameHeader[FRAME_HEADER_SIZE] = {0x82, 0x82, 0x82, 0xEE};
    int nDeviceAddress = 1;

    int nLinkGroup[OUTPUT_CHANNELS] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    int bLinkEnabled = 0;
    int nDelayLinkGroup[OUTPUT_CHANNELS] = {};
    int bOutputMapLocked = 0;
    int bShowCurve[OUTPUT_CHANNELS] = {};

    SharedValue<int> bChineseUi{0};
    SharedValue<int> bDeviceSynced{0};
    SharedValue<int> bNetworkOpen{0};
    SharedValue<int> bUpdateSucceeded{0};
    int b96kMode = 0;
    SharedValue<int> bSendItem5{0};
    SharedValue<int> bSendItem2{0};
    SharedValue<int> bSendItem0{0};
    SharedValue<int> bSendItem8{0};
    int bModelChanged = 0;
    int bDeviceLocked = 0;
    int bUnlockPending = 0;

    BYTE ReplyStatus[REPLY_STATUS_SIZE] = {};
    int HexParseState = 0;
    char szFirmwareVersion[12] = {};

    // The program-wide strings of model/image/ProgramTexts.h.
    std::string strDeviceIp = "10.10.100.254";
    int nDevicePort = 8899;
    std::string strLanguage;
    std::string strAllFilePath;
    std::string strAllFileTemp;
    std::string strUsbDevicePath;
    std::string strFirmwarePath;
    std::string strLockPassword;
    std::string strUnlockPassword = "482916";
    std::string strAdminPassword = "vq7k3m";
    std::vector<std::string> UsbDevicePaths;
    std::vector<std::string> FreeUsbDevices;

    // Every value back to its start value. Only while the worker and the reachability
    // thread are stopped.
    void Reset() { *this = ModelState{}; }
    friend bool operator==(const ModelState&, const ModelState&) = default;
};
extern ModelState g_ModelState;

extern std::string& g_strPresetName;     // name of the current preset ("Custom")
extern std::string& g_strPresetNameSent; // last preset name sent to the device
extern std::string& g_strComPort;        // serial port name ("NULL")
extern std::string& g_strModelName;      // product name; caption of the lock boxes

extern int& g_nCurPage;     // current page of the main view
extern int& g_nAppMode;     // view mode of the start page, 1 (initial) or 2; the response
                            // graph draws and follows the mouse only in these two
extern int& g_nCurOutput;   // current output channel 0..11
extern int& g_nInputConfig; // the input page's copy of the input configuration

extern int (&g_nDeviceStatus)[DEVICE_STATUS_SIZE]; // one int per byte of the status reply

// System items read by the connect sequence: the first six after the version check, in
// this order; the last (4) is the version read of the handshake.
extern std::vector<int>& g_nStartupQuery;

// Header template of the frame builders: bytes 0-3 are the preamble 82 82 82 EE.
extern BYTE (&g_FrameHeader)[FRAME_HEADER_SIZE];
extern int& g_nDeviceAddress; // device address byte of every frame

// Link groups of the outputs: outputs with equal ids are changed together. Output i starts
// with id i; the members of a group carry one member's index (the strips' masks give the
// lowest member's, the left/right copy the source's), and an output that leaves its group
// takes its own index back. Readers compare ids for equality only.
extern int (&g_nLinkGroup)[OUTPUT_CHANNELS];
extern int& g_bLinkEnabled; // link-group editing is on
// Delay link groups of the delay window: 0 none, 1..6; members' delays move together. Kept
// for the whole run, never stored nor sent.
extern int (&g_nDelayLinkGroup)[OUTPUT_CHANNELS];
extern int& g_bOutputMapLocked;              // the output map is locked
extern int (&g_bShowCurve)[OUTPUT_CHANNELS]; // curve of output i shown in the response graph

extern std::atomic<int>& g_bChineseUi;       // 1 while the interface is Chinese
extern std::atomic<int>& g_bDeviceSynced;    // the model is in step with a connected device
extern std::atomic<int>& g_bNetworkOpen;     // the network link is usable by the worker
extern std::atomic<int>& g_bUpdateSucceeded; // a firmware update has ended successfully
extern int& g_b96kMode;                      // 96 kHz mode; nothing sets it

// System items the synchronisation step sends next, in this order of priority: 5 (volume
// settings), 2 (input settings), 0 (preset name, which also clears the machine preset), 8
// (option bytes). The interface thread sets them; the worker clears each as it sends it.
extern std::atomic<int>& g_bSendItem5;
extern std::atomic<int>& g_bSendItem2;
extern std::atomic<int>& g_bSendItem0;
extern std::atomic<int>& g_bSendItem8;

// A change has been sent from the PC since the last file operation, whole transfer or full
// read: set by the synchronisation step and by whole-block writes from the live image.
extern int& g_bModelChanged;
// Tuning lock: the tuning is locked; an unlock has been made that the device has not yet
// received. Whole writes of output 0 from the live image carry the marks they call for.
extern int& g_bDeviceLocked;
extern int& g_bUnlockPending;

// Reply state of the command engine: byte 0 reply pending, 1 frame assembled, 5 error.
extern BYTE (&g_ReplyStatus)[REPLY_STATUS_SIZE];
// Clears all 14 bytes of g_ReplyStatus.
void ResetReplyStatus();

// Firmware-file state: how far the file check got, and the file's 11-byte version text.
extern int& g_HexParseState;
extern char (&g_szFirmwareVersion)[12];

// Performance-counter frequency, counts per second (read at start-up).
extern std::int64_t g_liPerfFreq;
