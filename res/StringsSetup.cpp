// String table of the version dialog and help, the about dialog, the setup dialog and its
// administrator password. UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIdsSetup.h"

// Collected by the table of its kind.
extern const std::span<const StringEntry> g_StringsSetup;

namespace {

constexpr StringEntry kStrings[] = {
    // Version dialog: the caption, the two buttons (whose words do not match their roles:
    // "Help" does nothing, "Quit" closes), the device version's lead and a notice line.
    {IDS_VERSION_CAPTION, "关于", "About"},
    {IDS_VERSION_HELP, "帮助", "Help"},
    {IDS_VERSION_QUIT, "退出", "Quit"},
    {IDS_VERSION_DEVICE, "设备版本 ", "Device version "},
    {IDS_VERSION_NOTICE, "车载音频调音软件", "Car audio tuning software"},

    // About dialog.
    {IDS_ABOUT_CAPTION, "帮助", "About"},
    {IDS_ABOUT_NOTICE, "车载音频调音软件", "Car audio tuning software"},

    // Help command.
    {IDS_HELP_MISSING, "没有发现帮助文件!", "Not find help file!"},
    {IDS_HELP_CAPTION, "帮助", "Help"},

    // Setup dialog and administrator password.
    {IDS_ADMIN_PASSWORD_ERROR, "密码错误!", "Password error!"},
    {IDS_SETUP_CONNECT_FAILED, "连接失败  请检查USB线缆是否插好或重启计算机和设备后再尝试连接!",
     "Connection failure!"},
    {IDS_ADMIN_PROMPT, "请输入管理员密码", "Administrator password"},
    {IDS_SETUP_PRESETS, "机器预置场景", "Machine presets"},

    // Words on the setup faces.
    {IDS_SKIN_SETUP_CONNECT, "连接", "Connect"},
    {IDS_SKIN_SETUP_ADMIN, "管理员", "Administrator"},
    {IDS_SKIN_SETUP_PAGE1, "预置场景", "Presets"},
    {IDS_SKIN_SETUP_PAGE0, "返回", "Back"},
    // The language button names the language it switches to.
    {IDS_SKIN_SETUP_LANGUAGE, "English", "中文"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 0, "1", "1"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 1, "2", "2"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 2, "3", "3"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 3, "4", "4"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 4, "5", "5"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 5, "6", "6"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 6, "7", "7"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 7, "8", "8"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 8, "9", "9"},
    {IDS_SKIN_SETUP_PRESET_FIRST + 9, "10", "10"},
    {IDS_SKIN_ADMIN_OK, "确定", "OK"},
};

} // namespace

const std::span<const StringEntry> g_StringsSetup{kStrings};
