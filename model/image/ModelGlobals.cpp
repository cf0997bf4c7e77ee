#include "model/image/ModelGlobals.h"

#include "platform/CTiming.h"

#include <algorithm>

std::string g_strPresetName = "Custom";
std::string g_strPresetNameSent;
std::string g_strComPort = "NULL";
std::string g_strModelName = "RKV 20417 B";

int g_nCurPage = 1;
int g_nAppMode = 1;
int g_nCurOutput = 0;
int g_nInputChannel = 0;
int g_nInputConfig = 0;

int g_nDeviceStatus[DEVICE_STATUS_SIZE];
std::vector<int> g_nStartupQuery;
BYTE g_FrameHeader[FRAME_HEADER_SIZE];
int g_nDeviceAddress = 1;

int g_nLinkGroup[OUTPUT_CHANNELS] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
int g_bLinkEnabled = 0;
int g_bOutputMapLocked = 0;
int g_bShowCurve[OUTPUT_CHANNELS];

std::atomic<int> g_bChineseUi{0};
std::atomic<int> g_bDeviceSynced{0};
std::atomic<int> g_bNetworkOpen{0};
std::atomic<int> g_bUpdateSucceeded{0};
int g_b96kMode = 0;
std::atomic<int> g_bSendItem5{0};
std::atomic<int> g_bSendItem2{0};
std::atomic<int> g_bSendItem0{0};
std::atomic<int> g_bSendItem8{0};
int g_bModelChanged = 0;
int g_bDeviceLocked = 0;
int g_bUnlockPending = 0;

BYTE g_ReplyStatus[REPLY_STATUS_SIZE];
int g_HexParseState = 0;
char g_szFirmwareVersion[12];

std::int64_t g_liPerfFreq = CTiming::PerfFrequency();

void ResetReplyStatus()
{
    std::fill(std::begin(g_ReplyStatus), std::end(g_ReplyStatus), BYTE{0});
}
