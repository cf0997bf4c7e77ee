// Status-line texts of the firmware upgrade, in both languages (UiText picks one).
#pragma once

#include <string_view>

inline constexpr std::string_view g_strUpgradeBeginsCn = "固件更新开始 请勿中断";
inline constexpr std::string_view g_strUpgradeBeginsEn = "Firmware update begins Do not interrupt";
inline constexpr std::string_view g_strUpgradeProgrammingCn = "数据传输中 请勿中断";
inline constexpr std::string_view g_strUpgradeProgrammingEn = "Programming Do not interrupt";
inline constexpr std::string_view g_strUpgradeDoneCn = "更新完成";
inline constexpr std::string_view g_strUpgradeDoneEn = "Update successfully";
