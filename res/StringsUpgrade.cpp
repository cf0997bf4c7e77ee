// String table of the firmware-upgrade dialog and the link chooser. UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIdsUpgrade.h"

namespace {

// Each entry pairs an id with its Chinese text and then its English text; the file filter is the
// same in both languages, and the question warns that leaving before the update ends can damage
// the device.
constexpr StringEntry kStrings[] = {
    // The upgrade dialog.
    {IDS_UPGRADE_CAPTION, "设备固件更新", "Device Firmware Update"},
    {IDS_UPGRADE_FILE_GROUP, "Hex文件", "Update File"},
    {IDS_UPGRADE_FILE_LABEL, "Hex文件", "Hex File"},
    {IDS_UPGRADE_LINK_GROUP, "通信接口", "Communication interface"},
    {IDS_UPGRADE_UPDATE, "更新", "Update"},
    {IDS_UPGRADE_BROWSE, "浏览文件", "Browse file"},
    {IDS_UPGRADE_QUIT, "退出", "Quit"},
    {IDS_UPGRADE_QUESTION, "更新未完成，强行退出会损坏设备，是否退出?",
     "Update is not completed, will be forced to exit the damaged equipment, whether to exit?"},
    {IDS_UPGRADE_FILE_ERROR, "更新文件错误!", "Update file error!"},
    {IDS_UPGRADE_ABORTED, "固件更新失败!", "The firmware update failed!"},
    {IDS_UPGRADE_FILE_FILTER, ".bin (*.bin)", ".bin (*.bin)"},

    // The link chooser.
    {IDS_LINK_CAPTION, "联机", "Link"},
    {IDS_LINK_USB, "使用USB连接到设备", "Use the USB connect to the device"},
    {IDS_LINK_WIFI, "使用WIFI无线连接到设备", "Use the WIFI connect to the device"},
    {IDS_LINK_COM, "使用COM连接到设备", "Use the COM connect to the device"},
};

} // namespace

// The span is built from the array, so it takes the array's size and covers every entry above
// without a separate count.
const std::span<const StringEntry> g_StringsUpgrade{kStrings};
