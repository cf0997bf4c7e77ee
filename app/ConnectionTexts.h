// Texts of the connection's and the upgrade's message boxes, in both languages (UiText
// picks one).
#pragma once

#include <string_view>

inline constexpr std::string_view g_strNoConnectionCn = "没有连接可以打开";
inline constexpr std::string_view g_strNoConnectionEn = "No connection can be opened";
inline constexpr std::string_view g_strUpgradeFailedCn = "固件更新失败";
inline constexpr std::string_view g_strUpgradeFailedEn = "The firmware update failed";
inline constexpr std::string_view g_strNeedsFirmwareCn = "设备异常 请更新固件!";
inline constexpr std::string_view g_strNeedsFirmwareEn = "Please Update the Firmware!";

// The compatibility message: the device's major version below the software's (1) ...
inline constexpr std::string_view g_strOlderDeviceCn =
    "设备版本比PC软件版本号低，只有版本号为“RDZE-MV%1.01到RDZE-MV%1.99”之间的设备才能和该版本的"
    "PC软件连接。";
inline constexpr std::string_view g_strOlderDeviceEn =
    " If device version is lower than the software version, only the device at version, "
    "RDZE-MV%1.01 to RDZE-MV%1.99, can be connected with this software.";
// ... and above it (%1: the device's major-version character).
inline constexpr std::string_view g_strNewerDeviceCn =
    "PC软件版本比设备版本号低，只有版本号为“MNZE-MV%1.01到MNZE-MV%1.99”之间的PC软件才能和该版本的"
    "设备连接。";
inline constexpr std::string_view g_strNewerDeviceEn =
    " If software version is lower than the device version, only the software at version, "
    "MNZE-MV%1.01 to MNZE-MV%1.99, can be connected with this device.";
