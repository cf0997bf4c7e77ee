/*
 * Defines the single g_ModelState object and binds each program-wide name as a reference to one of
 * its members. A write through either name therefore changes the same storage, and
 * g_ModelState.Reset() resets what every name sees. The device address pair also has accessors
 * that share one mutex, and the reply-status bytes have a reset helper.
 */
#include "model/image/ModelGlobals.h"

#include "model/image/ProgramTexts.h"

#include "platform/CTiming.h"

#include <algorithm>
#include <mutex>

ModelState g_ModelState;

// Reset assigns a fresh ModelState into the same object, so these references stay bound
// afterwards.
std::string& g_strPresetName = g_ModelState.strPresetName;
std::string& g_strPresetNameSent = g_ModelState.strPresetNameSent;
std::string& g_strComPort = g_ModelState.strComPort;
std::string& g_strModelName = g_ModelState.strModelName;

int& g_nCurPage = g_ModelState.nCurPage;
int& g_nAppMode = g_ModelState.nAppMode;
int& g_nCurOutput = g_ModelState.nCurOutput;
int& g_nInputConfig = g_ModelState.nInputConfig;

int (&g_nDeviceStatus)[DEVICE_STATUS_SIZE] = g_ModelState.nDeviceStatus;
std::vector<int>& g_nStartupQuery = g_ModelState.nStartupQuery;
BYTE (&g_FrameHeader)[FRAME_HEADER_SIZE] = g_ModelState.FrameHeader;
int& g_nDeviceAddress = g_ModelState.nDeviceAddress;

int (&g_nLinkGroup)[OUTPUT_CHANNELS] = g_ModelState.nLinkGroup;
int& g_bLinkEnabled = g_ModelState.bLinkEnabled;
int (&g_nDelayLinkGroup)[OUTPUT_CHANNELS] = g_ModelState.nDelayLinkGroup;
int& g_bOutputMapLocked = g_ModelState.bOutputMapLocked;
int (&g_bShowCurve)[OUTPUT_CHANNELS] = g_ModelState.bShowCurve;

std::atomic<int>& g_bChineseUi = g_ModelState.bChineseUi;
std::atomic<int>& g_bDeviceSynced = g_ModelState.bDeviceSynced;
std::atomic<int>& g_bNetworkOpen = g_ModelState.bNetworkOpen;
std::atomic<int>& g_bUpdateSucceeded = g_ModelState.bUpdateSucceeded;
int& g_b96kMode = g_ModelState.b96kMode;
std::atomic<int>& g_bSendItem5 = g_ModelState.bSendItem5;
std::atomic<int>& g_bSendItem2 = g_ModelState.bSendItem2;
std::atomic<int>& g_bSendItem0 = g_ModelState.bSendItem0;
std::atomic<int>& g_bSendItem8 = g_ModelState.bSendItem8;
int& g_bModelChanged = g_ModelState.bModelChanged;
int& g_bDeviceLocked = g_ModelState.bDeviceLocked;
int& g_bUnlockPending = g_ModelState.bUnlockPending;

BYTE (&g_ReplyStatus)[REPLY_STATUS_SIZE] = g_ModelState.ReplyStatus;
int& g_HexParseState = g_ModelState.HexParseState;
char (&g_szFirmwareVersion)[12] = g_ModelState.szFirmwareVersion;

std::string& g_strDeviceIp = g_ModelState.strDeviceIp;
int& g_nDevicePort = g_ModelState.nDevicePort;

namespace {

// A function-local static is built on first use, with thread-safe initialisation, so the lock
// exists before any caller reaches it.
std::mutex& DeviceAddressLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

DeviceAddress GetDeviceAddress()
{
    // IP and port are copied under one lock, so the pair returned never mixes the values of two
    // different SetDeviceAddress calls.
    const std::scoped_lock lock(DeviceAddressLock());
    return {g_strDeviceIp, g_nDevicePort};
}

void SetDeviceAddress(std::string_view strIp, int nPort)
{
    const std::scoped_lock lock(DeviceAddressLock());
    g_strDeviceIp = strIp;
    g_nDevicePort = nPort;
}
std::string& g_strLanguage = g_ModelState.strLanguage;
std::string& g_strAllFilePath = g_ModelState.strAllFilePath;
std::string& g_strAllFileTemp = g_ModelState.strAllFileTemp;
std::string& g_strUsbDevicePath = g_ModelState.strUsbDevicePath;
std::string& g_strFirmwarePath = g_ModelState.strFirmwarePath;
std::string& g_strLockPassword = g_ModelState.strLockPassword;
std::string& g_strUnlockPassword = g_ModelState.strUnlockPassword;
std::string& g_strAdminPassword = g_ModelState.strAdminPassword;
std::vector<std::string>& g_UsbDevicePaths = g_ModelState.UsbDevicePaths;
std::vector<std::string>& g_FreeUsbDevices = g_ModelState.FreeUsbDevices;

// This is initialised dynamically at start-up, so code that runs during another file's static
// initialisation may read it as 0.
std::int64_t g_liPerfFreq = CTiming::PerfFrequency();

void ResetReplyStatus()
{
    // Zeroing every byte clears bytes 0, 1 and 5 along with the rest, so afterwards no reply is
    // pending, assembled or in error.
    std::fill(std::begin(g_ReplyStatus), std::end(g_ReplyStatus), BYTE{0});
}
