// Status-line texts of the firmware upgrade, in both languages: the interface chooses the
// text of the status the command engine reports (IStatusText::ShowUpgradeStatus).
#pragma once

#include "comm/IStatusText.h"
#include "model/image/ProgramTexts.h"

#include <string_view>

inline constexpr std::string_view g_strUpgradeBeginsCn = "固件更新开始 请勿中断";
inline constexpr std::string_view g_strUpgradeBeginsEn = "Firmware update begins Do not interrupt";
inline constexpr std::string_view g_strUpgradeProgrammingCn = "数据传输中 请勿中断";
inline constexpr std::string_view g_strUpgradeProgrammingEn = "Programming Do not interrupt";
inline constexpr std::string_view g_strUpgradeDoneCn = "更新完成";
inline constexpr std::string_view g_strUpgradeDoneEn = "Update successfully";
inline constexpr std::string_view g_strUpgradeUsbCn = "连接Usb";
inline constexpr std::string_view g_strUpgradeUsbEn = "Connected Usb";
inline constexpr std::string_view g_strUpgradeNetworkCn = "连接网络";
inline constexpr std::string_view g_strUpgradeNetworkEn = "Connected NetWork";
inline constexpr std::string_view g_strUpgradeErasingCn = "擦除中......";
inline constexpr std::string_view g_strUpgradeErasingEn = "Erasing......";
inline constexpr std::string_view g_strUpgradeFailedStatusCn = "固件更新失败";
inline constexpr std::string_view g_strUpgradeFailedStatusEn = "The firmware update failed";

// The text of a status in the interface's language (UiText).
inline std::string_view UpgradeStatusText(UpgradeStatus eStatus)
{
    switch (eStatus) {
    case UpgradeStatus::Begins:
        return UiText(g_strUpgradeBeginsCn, g_strUpgradeBeginsEn);
    case UpgradeStatus::Programming:
        return UiText(g_strUpgradeProgrammingCn, g_strUpgradeProgrammingEn);
    case UpgradeStatus::Done:
        return UiText(g_strUpgradeDoneCn, g_strUpgradeDoneEn);
    case UpgradeStatus::ConnectedUsb:
        return UiText(g_strUpgradeUsbCn, g_strUpgradeUsbEn);
    case UpgradeStatus::ConnectedNetwork:
        return UiText(g_strUpgradeNetworkCn, g_strUpgradeNetworkEn);
    case UpgradeStatus::Erasing:
        return UiText(g_strUpgradeErasingCn, g_strUpgradeErasingEn);
    case UpgradeStatus::Failed:
        return UiText(g_strUpgradeFailedStatusCn, g_strUpgradeFailedStatusEn);
    }
    return {};
}
