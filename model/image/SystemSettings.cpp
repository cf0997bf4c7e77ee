/*
 * Holds the system settings as one 152-byte array and binds each named global to a fixed offset in
 * it. Because the references and spans are constinit, they are bound before any dynamic
 * initialisation in other files. SystemItemSlice returns the part of the array that a system item
 * number covers, so reading or writing an item's payload is a copy to or from that slice.
 * ResetSystemSettings writes defaults directly, while SetSetting makes single writes under
 * g_csSendQueue.
 */
#include "model/image/SystemSettings.h"

#include "model/image/SendQueueLock.h"

#include <algorithm>

namespace {
constexpr int OFS_DEVICE_VERSION = 0;
constexpr int OFS_MODE_TABLE = 12;
constexpr int OFS_CUR_PRESET = 110;
constexpr int OFS_ITEM2 = 111;
constexpr int OFS_ITEM5 = 119;
constexpr int OFS_ITEM6 = 127;
constexpr int OFS_ITEM7 = 135;
constexpr int OFS_OUTPUT_MAP_TAIL = 139;
constexpr int OFS_MACHINE_PRESET = 143;
constexpr int OFS_ITEM8 = 144;
// The eight bytes at OFS_ITEM8 must end exactly at the end of the array.
static_assert(OFS_ITEM8 + 8 == SYSTEM_SETTINGS_SIZE);
} // namespace

BYTE g_bySystemSettings[SYSTEM_SETTINGS_SIZE];

constinit const std::span<BYTE, 12> g_szDeviceVersion{g_bySystemSettings + OFS_DEVICE_VERSION, 12};
constinit const std::span<BYTE, 98> g_byModeTable{g_bySystemSettings + OFS_MODE_TABLE, 98};
constinit BYTE& g_byCurPreset = g_bySystemSettings[OFS_CUR_PRESET];
constinit BYTE& g_byInputChannel = g_bySystemSettings[OFS_ITEM2 + 0];
constinit BYTE& g_byInputConfig = g_bySystemSettings[OFS_ITEM2 + 1];
constinit const std::span<BYTE, 6> g_byChannelLevel{g_bySystemSettings + OFS_ITEM2 + 2, 6};
constinit CLeWordRef g_wMainVolume{g_bySystemSettings + OFS_ITEM5 + 0};
constinit BYTE& g_byAdvSetting1 = g_bySystemSettings[OFS_ITEM5 + 2];
constinit BYTE& g_byNoiseThreshold = g_bySystemSettings[OFS_ITEM5 + 3];
constinit BYTE& g_byInputEqDisabled = g_bySystemSettings[OFS_ITEM5 + 4];
constinit BYTE& g_byAdvSetting2 = g_bySystemSettings[OFS_ITEM5 + 5];
constinit BYTE& g_byVolumeOn = g_bySystemSettings[OFS_ITEM5 + 6];
constinit BYTE& g_byFormSwitch = g_bySystemSettings[OFS_ITEM5 + 7];
constinit const std::span<BYTE, 12> g_byOutputMap{g_bySystemSettings + OFS_ITEM6, 12};
constinit const std::span<BYTE, 4> g_byOutputMapTail{g_bySystemSettings + OFS_OUTPUT_MAP_TAIL, 4};
constinit BYTE& g_byMachinePreset = g_bySystemSettings[OFS_MACHINE_PRESET];
constinit const std::span<BYTE, 8> g_bySysItem8{g_bySystemSettings + OFS_ITEM8, 8};
constinit BYTE& g_byBootSource = g_bySystemSettings[OFS_ITEM8 + 1];
constinit CLeWordRef g_wInputSelectAB{g_bySystemSettings + OFS_ITEM8 + 2};
constinit BYTE& g_bySourceCode = g_bySystemSettings[OFS_ITEM8 + 4];
constinit BYTE& g_byAdvSetting3 = g_bySystemSettings[OFS_ITEM8 + 5];
constinit BYTE& g_byAdvLevel = g_bySystemSettings[OFS_ITEM8 + 6];
constinit BYTE& g_byAdvSetting4 = g_bySystemSettings[OFS_ITEM8 + 7];

std::span<BYTE> SystemItemSlice(int nItem)
{
    auto slice = [](int nOffset, int nLength) {
        return std::span<BYTE>(g_bySystemSettings + nOffset, static_cast<std::size_t>(nLength));
    };
    switch (nItem) {
    case 2:
        return slice(OFS_ITEM2, 8);
    case 4:
        // Item 4 covers 11 bytes, so the last of the 12 version bytes is not part of the item.
        return slice(OFS_DEVICE_VERSION, 11);
    case 5:
        return slice(OFS_ITEM5, 8);
    case 6:
        // Item 6 covers output-map bytes 0..7 (offsets 127..134). Item 7 starts at 135 and covers
        // output-map bytes 8..11, then the four tail bytes.
        return slice(OFS_ITEM6, 8);
    case 7:
        return slice(OFS_ITEM7, 8);
    case 8:
        return slice(OFS_ITEM8, 8);
    case 52:
        return slice(OFS_MACHINE_PRESET, 1);
    case 64:
        return slice(OFS_MODE_TABLE, 98);
    default:
        return {};
    }
}

// The device version, current preset, output map and its tail, machine preset, boot source and
// byte 0 of item 8 are not written here.
void ResetSystemSettings()
{
    std::fill(g_byModeTable.begin(), g_byModeTable.end(), BYTE{0});
    g_byInputChannel = 1;
    g_byAdvSetting1 = 0;
    g_wMainVolume = 60;
    g_byInputConfig = 0;
    g_byNoiseThreshold = 55;
    g_byFormSwitch = 0;
    g_wInputSelectAB = 0;
    std::fill(g_byChannelLevel.begin(), g_byChannelLevel.end(), BYTE{60});
    g_bySourceCode = 255;
    g_byAdvSetting3 = 0;
    g_byAdvLevel = 0;
    g_byAdvSetting4 = 2;
    g_byInputEqDisabled = 0;
    g_byAdvSetting2 = 0;
    g_byVolumeOn = 1;
}

void SetSetting(BYTE& bySetting, BYTE byValue)
{
    // The lock is recursive, so a caller that already holds g_csSendQueue can still call this.
    std::scoped_lock lock(g_csSendQueue);
    bySetting = byValue;
}

void SetSetting(CLeWordRef& wSetting, WORD wValue)
{
    std::scoped_lock lock(g_csSendQueue);
    wSetting = wValue;
}
