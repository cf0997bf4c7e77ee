// The system settings: the values that the class-9 system items carry, kept as one
// contiguous byte array so that the payload of every item is a slice of it. The frame
// builder sends exactly these bytes and the reply handler stores exactly these bytes.
//
//  offset  bytes  global                 system item, bytes
//       0     12  g_szDeviceVersion      item 4 reply, 11 bytes (index 7 = major digit)
//      12     98  g_byModeTable          item 64 (4 rows of 12 WORDs, then 2 bytes)
//     110      1  g_byCurPreset          -
//     111      1  g_byInputChannel       item 2 byte 0
//     112      1  g_byInputConfig        item 2 byte 1
//     113      6  g_byChannelLevel       item 2 bytes 2-7
//     119      2  g_wMainVolume          item 5 bytes 0-1
//     121      1  g_byAdvSetting1        item 5 byte 2
//     122      1  g_byNoiseThreshold     item 5 byte 3
//     123      1  g_byInputEqDisabled    item 5 byte 4
//     124      1  g_byAdvSetting2        item 5 byte 5
//     125      1  g_byVolumeOn           item 5 byte 6
//     126      1  g_byFormSwitch         item 5 byte 7
//     127     12  g_byOutputMap          item 6 bytes 0-7 (outputs 1-8), item 7 bytes 0-3
//     139      4  g_byOutputMapTail      item 7 bytes 4-7, kept as the device sent them
//     143      1  g_byMachinePreset      item 52
//     144      8  g_bySysItem8           item 8: byte 0 the device's own, then
//     145      1  g_byBootSource           byte 1
//     146      2  g_wInputSelectAB         bytes 2-3
//     148      1  g_bySourceCode           byte 4 (0..5, 255 = off)
//     149      1  g_byAdvSetting3          byte 5
//     150      1  g_byAdvLevel             byte 6
//     151      1  g_byAdvSetting4          byte 7
//
// Every field is also a global of its own name that reads and writes its bytes of the
// array. Like the image, the settings are guarded by g_csSendQueue.
#pragma once

#include "model/image/CLeWordRef.h"
#include "platform/WinTypes.h"

#include <span>

constexpr int SYSTEM_SETTINGS_SIZE = 152;

extern BYTE g_bySystemSettings[SYSTEM_SETTINGS_SIZE];

extern const std::span<BYTE, 12> g_szDeviceVersion;
extern const std::span<BYTE, 98> g_byModeTable;
extern BYTE& g_byCurPreset;
extern BYTE& g_byInputChannel;
extern BYTE& g_byInputConfig;
extern const std::span<BYTE, 6> g_byChannelLevel;
extern CLeWordRef g_wMainVolume;
extern BYTE& g_byAdvSetting1;
extern BYTE& g_byNoiseThreshold;
extern BYTE& g_byInputEqDisabled;
extern BYTE& g_byAdvSetting2;
extern BYTE& g_byVolumeOn;
extern BYTE& g_byFormSwitch;
extern const std::span<BYTE, 12> g_byOutputMap;
extern const std::span<BYTE, 4> g_byOutputMapTail;
extern BYTE& g_byMachinePreset;
extern const std::span<BYTE, 8> g_bySysItem8;
extern BYTE& g_byBootSource;
extern CLeWordRef g_wInputSelectAB;
extern BYTE& g_bySourceCode;
extern BYTE& g_byAdvSetting3;
extern BYTE& g_byAdvLevel;
extern BYTE& g_byAdvSetting4;

// The bytes of the system settings that system item nItem carries (2, 4, 5, 6, 7, 8, 52,
// 64); empty for every other item (the name, item 0, lives in the image; items 65 and 96
// carry zeros).
std::span<BYTE> SystemItemSlice(int nItem);

// Sets every system setting to its default (the bytes not named stay as they are).
void ResetSystemSettings();

// Stores one setting under g_csSendQueue: the interface thread's way to change a setting,
// since the worker builds its frames from these bytes and stores the device's replies in
// them under the same lock.
void SetSetting(BYTE& bySetting, BYTE byValue);
void SetSetting(CLeWordRef& wSetting, WORD wValue);
