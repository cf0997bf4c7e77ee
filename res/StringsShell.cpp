// String table of the application shell: the program's own entries (the menus of the
// main view) and the texts of the shell's dialogs, menus and skins. UTF-8; "&" marks a
// menu mnemonic and "&&" shows one "&". The speaker types (6200 + t, 6300 + t) and the
// application title (57344) are the model's texts; CStringTable adds them.
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

namespace {

constexpr StringEntry kStrings[] = {
    {IDS_SOCKET_INIT_FAILED, "网络通信组件无法启动。",
     "The network components could not be started."},

    // Menu 112 (machine presets and PC files) and menu 113 (settings): Chinese entries,
    // then the English ones; each carries its counterpart.
    {6100, "加载 机器预置场景(&E)", "Load Machine Preset(&E)"},
    {6101, "另存为 机器预置场景(&I)", "Save As Machine Preset(&I)"},
    {6102, "删除 机器预置场景(&D)", "Delete Machine Preset(&D)"},
    {6103, "加载 电脑上场景文件(&O)", "Load PC Presets File(&O)"},
    {6104, "加载 整机场景", "Load All Presets"},
    {6105, "另存为 电脑上场景文件(&S)", "Save As PC Presets File(&S)"},
    {6106, "保存 整机场景", "Save All Presets"},
    {6110, "固件更新", "Firmware Update"},
    {6111, "高级", "Advanced"},
    {6112, "English", "English"},
    {6113, "帮助(&F)", "Help(&F)"},
    {6114, "关于(&A)...", "About(&A)"},
    {6120, "加载 机器预置场景(&E)", "Load Machine Preset(&E)"},
    {6121, "另存为 机器预置场景(&I)", "Save As Machine Preset(&I)"},
    {6122, "删除 机器预置场景(&D)", "Delete Machine Preset(&D)"},
    {6123, "加载 电脑上场景文件(&O)", "Load PC Presets File(&O)"},
    {6124, "加载 整机场景", "Load All Presets"},
    {6125, "另存为 电脑上场景文件(&S)", "Save As PC Presets File(&S)"},
    {6126, "保存 整机场景", "Save All Presets"},
    {6130, "固件更新", "Firmware Update"},
    {6131, "高级", "Advanced"},
    {6132, "Chinese", "Chinese"},
    {6133, "帮助(&F)", "Help(&F)"},
    {6134, "关于(&A)...", "About(&A)"},

    {IDS_RESTORE_FACTORY_CN, "恢复出厂设置", "Restore factory settings"},
    {IDS_RESTORE_FACTORY_EN, "恢复出厂设置", "Restore factory settings"},

    // Buttons of the message box and the shell dialogs.
    {IDS_BTN_OK, "确定", "OK"},
    {IDS_BTN_CANCEL, "取消", "Cancel"},
    {IDS_BTN_YES, "是", "YES"},
    {IDS_BTN_NO, "否", "NO"},
    {IDS_BTN_QUIT, "退出", "Quit"},

    // Menu texts without an entry of their own.
    {IDS_BOOT_DEFAULT_SOURCE, "开机默认音源", "Boot default source"},
    {IDS_LANGUAGE_CHINESE_NATIVE, "中文", "中文"},
    {IDS_MENU_USB, "USB", "USB"},
    {IDS_MENU_NETWORK, "Network", "Network"},
    {IDS_MENU_FRONT, "前置", "Front"},
    {IDS_MENU_REAR, "后置", "Rear"},
    {IDS_MENU_CENTER, "中置", "Center"},
    {IDS_MENU_SUBWOOFER, "超低音", "Subwoofer"},
    {IDS_MENU_LEFT, "左", "Left"},
    {IDS_MENU_RIGHT, "右", "Right"},
    {IDS_MENU_TWEETER, "高频", "Tweeter"},
    {IDS_MENU_MIDRANGE, "中频", "Midrange"},
    {IDS_MENU_WOOFER, "低频", "Woofer"},
    {IDS_MENU_MID_TWEETER, "中高频", "Midrange Tweeter"},
    {IDS_MENU_MID_WOOFER, "中低频", "Midrange Woofer"},
    {IDS_MENU_FULL, "全频", "Full"},
    {IDS_MENU_L_SUBWOOFER, "左超低频", "L-Subwoofer"},
    {IDS_MENU_R_SUBWOOFER, "右超低频", "R-Subwoofer"},
    {IDS_MENU_SUBWOOFER_ITEM, "超低频", "Subwoofer"},

    // Shell dialogs.
    {IDS_MONITOR_CAPTION, "锁定", "Lock"},
    {IDS_MONITOR_WRITE, "写数据", "Written data"},
    {IDS_MONITOR_READ, "读数据", "Read data"},
    {IDS_MONITOR_CLEAR, "清除", "Clear"},
    {IDS_WARN_CAPTION, "VXM350 软件", "VXM350 Software"},
    {IDS_START_MODE1, "模式 1", "Mode 1"},
    {IDS_START_MODE2, "模式 2", "Mode 2"},
    {IDS_START_HINT, "请选择工作模式", "Choose the working mode"},

    // Words painted on skins.
    {IDS_SKIN_DELAY, "延时", "Delay"},
    {IDS_SKIN_MIX, "混音", "Mix"},
    {IDS_SKIN_RESET_MAP, "复位", "Reset"},
    {IDS_SKIN_SWITCH, "切换", "Switch"},
    {IDS_SKIN_PAGE0, "输入", "Input"},
    {IDS_SKIN_PAGE2, "系统", "System"},
    {IDS_SKIN_LOCK, "锁定", "Lock"},
    {IDS_SKIN_LR_LINK, "左右联调", "L/R Link"},
    {IDS_SKIN_PRESET, "场景", "Preset"},
    {IDS_SKIN_SETTINGS, "设置", "Setting"},
    {IDS_SKIN_ONLINE, "已连接", "Online"},
    {IDS_SKIN_OFFLINE, "未连接", "Offline"},
    {IDS_SKIN_LINK, "联动", "Link"},
    {IDS_SKIN_OUTPUTS, "输出通道", "OUTPUT CHANNELS"},
    {IDS_SKIN_INPUT, "输入", "INPUT"},
    {IDS_SKIN_LOCKED, "调音已锁定", "TUNING LOCKED"},

    // The tuning lock's password dialog.
    {IDS_LOCK_CAPTION, "提示", "Prompted"},
    {IDS_LOCK_PROMPT, "请输入6位数密码:", "Enter password(6-digit):"},
    {IDS_LOCK_SET_OK, "确定", "OK"},
    {IDS_LOCK_SET_CANCEL, "取消", "Cancel"},
    {IDS_LOCK_UNLOCK_OK, "确定", "Unlock"},
    {IDS_LOCK_UNLOCK_RESET, "清除数据", "reset"},
    {IDS_SKIN_SUBTITLE, "数字音频处理器 调音软件", "Digital Sound Processor Tuning"},
};

} // namespace

const std::span<const StringEntry> g_StringsShell{kStrings};
