// Status-line texts of the firmware upgrade, in both languages: the interface chooses the
// text of the status the command engine reports (IStatusText::ShowUpgradeStatus). Also the
// reasons a firmware file is refused, shown below "Update file error!".
#pragma once

#include "comm/CFirmwareFile.h"
#include "comm/IStatusText.h"
#include "model/image/ProgramTexts.h"

#include <string_view>

// Each status has a Chinese and an English constant; being inline constexpr, each has one
// definition shared by every file that includes the header.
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
    // Each UpgradeStatus value named here returns its own pair through UiText; the English or
    // Chinese choice is made there, not in this switch.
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
    // A status value outside the listed cases falls through to an empty view rather than any of
    // the texts.
    return {};
}

// The constants have static storage, so a view of one of them stays valid after the function that
// picked it has returned.
inline constexpr std::string_view g_strFirmwareMissingCn = "文件不存在。";
inline constexpr std::string_view g_strFirmwareMissingEn = "There is no such file.";
inline constexpr std::string_view g_strFirmwareFolderCn = "这是文件夹，不是文件。";
inline constexpr std::string_view g_strFirmwareFolderEn = "It is a folder, not a file.";
inline constexpr std::string_view g_strFirmwareUnreadableCn = "无法读取文件。";
inline constexpr std::string_view g_strFirmwareUnreadableEn = "The file cannot be read.";
inline constexpr std::string_view g_strFirmwareEmptyCn = "文件是空的。";
inline constexpr std::string_view g_strFirmwareEmptyEn = "The file is empty.";
// The size in this reason is fixed text; nothing here ties it to the limit the file check uses.
inline constexpr std::string_view g_strFirmwareTooLargeCn = "文件太大(超过16 MB)。";
inline constexpr std::string_view g_strFirmwareTooLargeEn = "The file is too large (over 16 MB).";
inline constexpr std::string_view g_strFirmwareNoImageCn = "这不是固件文件。";
inline constexpr std::string_view g_strFirmwareNoImageEn = "It is not a firmware file.";

// Why a firmware file was refused, in the interface's language; empty for a loaded one.
inline std::string_view FirmwareRefusalText(CFirmwareFile::Result eResult)
{
    // Each refusal result maps to one pair of reason texts, chosen by the interface language
    // through UiText.
    switch (eResult) {
    case CFirmwareFile::Result::Loaded:
        // Loaded breaks out of the switch to the empty return, so a loaded file has no reason; a
        // caller appending the result after a line break would show only the heading.
        break;
    case CFirmwareFile::Result::Missing:
        return UiText(g_strFirmwareMissingCn, g_strFirmwareMissingEn);
    case CFirmwareFile::Result::Folder:
        return UiText(g_strFirmwareFolderCn, g_strFirmwareFolderEn);
    case CFirmwareFile::Result::Unreadable:
        return UiText(g_strFirmwareUnreadableCn, g_strFirmwareUnreadableEn);
    case CFirmwareFile::Result::Empty:
        return UiText(g_strFirmwareEmptyCn, g_strFirmwareEmptyEn);
    case CFirmwareFile::Result::TooLarge:
        return UiText(g_strFirmwareTooLargeCn, g_strFirmwareTooLargeEn);
    case CFirmwareFile::Result::NoImage:
        return UiText(g_strFirmwareNoImageCn, g_strFirmwareNoImageEn);
    }
    // A result outside the listed cases also yields an empty view.
    return {};
}
