// String table of the input and mix pages: the sixteen mix sources (the mix panel's
// legend and the columns' tool tips), the captions of the advanced settings and noise
// threshold dialogs, the gain strip's delay units, the input EQ page's sources, channels
// and configurations, and the words on their skins. UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsAdvSetting.h"
#include "res/ResourceIdsInput.h"
#include "res/ResourceIdsLevelDelay.h"

namespace {

constexpr StringEntry kStrings[] = {
    {IDS_MIX_SOURCE_FIRST + 0, "高电平1", "Hi.Level1"},
    {IDS_MIX_SOURCE_FIRST + 1, "高电平2", "Hi.Level2"},
    {IDS_MIX_SOURCE_FIRST + 2, "高电平3", "Hi.Level3"},
    {IDS_MIX_SOURCE_FIRST + 3, "高电平4", "Hi.Level4"},
    {IDS_MIX_SOURCE_FIRST + 4, "高电平5", "Hi.Level5"},
    {IDS_MIX_SOURCE_FIRST + 5, "高电平6", "Hi.Level6"},
    {IDS_MIX_SOURCE_FIRST + 6, "高电平7", "Hi.Level7"},
    {IDS_MIX_SOURCE_FIRST + 7, "高电平8", "Hi.Level8"},
    {IDS_MIX_SOURCE_FIRST + 8, "高电平9", "Hi.Level9"},
    {IDS_MIX_SOURCE_FIRST + 9, "高电平10", "Hi.Level10"},
    {IDS_MIX_SOURCE_FIRST + 10, "低电平左", "AUX-L"},
    {IDS_MIX_SOURCE_FIRST + 11, "低电平右", "AUX-R"},
    {IDS_MIX_SOURCE_FIRST + 12, "数字左", "SPDIF-L"},
    {IDS_MIX_SOURCE_FIRST + 13, "数字右", "SPDIF-R"},
    {IDS_MIX_SOURCE_FIRST + 14, "蓝牙左", "Bluetooth-L"},
    {IDS_MIX_SOURCE_FIRST + 15, "蓝牙右", "Bluetooth-R"},

    {IDS_ADVANCED_CAPTION, "高级设置", "Advanced settings"},
    {IDS_NOISE_CAPTION, "噪声门限设置", "Input noise threshold set"},

    // The delay-unit list shows the Chinese words in both languages.
    {IDS_DELAY_UNIT_MS, "毫秒", "毫秒"},
    {IDS_DELAY_UNIT_CM, "厘米", "厘米"},
    {IDS_DELAY_UNIT_INCH, "英寸", "英寸"},

    {IDS_SKIN_GAIN_TITLE, "音源电平", "SOURCE LEVEL"},
    {IDS_SKIN_MASTER_VOLUME, "主音量", "MASTER"},
    {IDS_SKIN_ATTENUATION, "主音源衰减", "Main source attenuation"},
    {IDS_SKIN_NOISE_THRESHOLD, "系统噪声门限", "System noise threshold"},
    {IDS_SKIN_NOISE_GATE, "噪声门开关", "Noise gate switch"},
    {IDS_SKIN_GATE_ON, "开", "ON"},
    {IDS_SKIN_GATE_OFF, "关", "OFF"},

    // The input EQ page: the sources (menu 173, the source button), which also name the
    // input channels 0..5; channel 6 is none.
    {IDS_IN_SOURCE_FIRST + 0, "数字", "S/PDIF"},
    {IDS_IN_SOURCE_FIRST + 1, "高电平", "Hi.Level"},
    {IDS_IN_SOURCE_FIRST + 2, "蓝牙", "Phone"},
    {IDS_IN_SOURCE_FIRST + 3, "AUX1", "AUX1"},
    {IDS_IN_SOURCE_FIRST + 4, "AUX2", "AUX2"},
    {IDS_IN_SOURCE_FIRST + 5, "AUX3", "AUX3"},
    {IDS_IN_SOURCE_FIRST + 6, "关闭", "OFF"},
    {IDS_IN_CHANNEL_NONE, "无", "None"},
    {IDS_IN_CONFIG_FIRST + 0, "2声道", "2 CH"},
    {IDS_IN_CONFIG_FIRST + 1, "4+2声道", "4CH 2CH"},
    {IDS_IN_CONFIG_FIRST + 2, "6声道", "6 CH"},
    {IDS_IN_SELECT_A, "一路", "1-Way"},
    {IDS_IN_SELECT_B, "两路", "2-Way"},
    {IDS_IN_GAIN_ROW, "增益", "dB"},
    {IDS_IN_SKIN_TITLE, "输入", "INPUT"},
    {IDS_IN_SKIN_CHANNEL, "输入通道", "Input channel"},
    {IDS_IN_SKIN_CONFIG, "AUX模式", "AUX mode"},
    {IDS_IN_SKIN_SOURCE, "音源", "Source"},
    {IDS_IN_SKIN_SELECT, "输入选择", "Input select"},
    {IDS_IN_SKIN_EQ_TITLE, "15段输入均衡", "15-BAND INPUT EQ"},
    // The selector strip's connectors.
    {IDS_IN_CONNECTOR_FIRST + 0, "数字", "S/PDIF"},
    {IDS_IN_CONNECTOR_FIRST + 1, "高电平", "Hi.Level"},
    {IDS_IN_CONNECTOR_FIRST + 2, "蓝牙", "Bluetooth"},
    {IDS_IN_CONNECTOR_FIRST + 3, "AUX1", "AUX1"},
    {IDS_IN_CONNECTOR_FIRST + 4, "AUX2", "AUX2"},
    {IDS_IN_CONNECTOR_FIRST + 5, "AUX3", "AUX3"},
    {IDS_IN_CONNECTOR_FIRST + 6, "AUX1+AUX2", "AUX1+AUX2"},
    {IDS_IN_CONNECTOR_FIRST + 7, "AUX1-AUX3", "AUX1-AUX3"},

    // The level and delay page: words on its background.
    {IDS_LD_SKIN_TITLE, "电平与延时", "LEVEL & DELAY"},
    {IDS_LD_SKIN_VOLUME, "总音量", "Total Volume"},
    {IDS_LD_SKIN_INPUTS, "输入电平", "INPUT LEVEL"},
    {IDS_LD_SKIN_OUTPUTS, "输出电平", "OUTPUT LEVEL"},
    {IDS_LD_SKIN_DELAY, "输出延时设置", "Set Output Delay"},
    {IDS_LD_SKIN_CHANNEL, "通道", "CH"},
    {IDS_LD_SKIN_UNIT, "延时单位", "Delay unit"},
    // The advanced setting dialog.
    {IDS_ADV_CAPTION, "高级", "Advanced Setting"},
    {IDS_ADV_LINK, "联调", "Link"},
    {IDS_ADV_EDIT, "编辑", "Edit"},
    {IDS_ADV_COL_CHANNEL, "通道", "Channel"},
    {IDS_ADV_COL_MAP, "通道设置", "Channel Map"},
    {IDS_ADV_DESCRIPTION, "说明:\n        设置输出回声场点是否同时显示EQ频响曲线。",
     "Description:\n        Set the output echo sites also show whether EQ response curve."},
    {IDS_ADV_BAD_ADDRESS, "IP地址无效!", "Invalid IP address!"},
    {IDS_ADV_BAD_PORT, "请输入1到65535之间的端口号。", "Please enter a port from 1 to 65535."},
    {IDS_ADV_APPLY, "应用", "Apply"},
    {IDS_ADV_DEFAULT, "恢复出厂", "Load default"},
    {IDS_ADV_QUIT, "退出", "Quit"},
    {IDS_ADV_AUX_OFF, "关闭", "OFF"},
    {IDS_ADV_AUX_ON, "开启", "ON"},
    {IDS_ADV_SKIN_NETWORK, "网络", "Network"},
    {IDS_ADV_SKIN_IP, "IP", "IP"},
    {IDS_ADV_SKIN_PORT, "端口", "Port"},
    {IDS_ADV_SKIN_INPUT, "输入选项", "Input Option"},
    {IDS_ADV_SKIN_NOISE, "噪声门限", "Noise Threshold"},
    {IDS_ADV_SKIN_EQ_CURVE, "辅助显示EQ曲线", "EQ Curve of auxiliary display"},
    {IDS_ADV_SKIN_LIMIT, "输出限幅", "Output Level Limit"},
    {IDS_ADV_SKIN_ATTACK, "启动时间", "Lim. AtTime"},
    {IDS_ADV_SKIN_RELEASE, "释放时间", "Lim. ReTime"},
    {IDS_ADV_SKIN_DBU, "限幅电平", "Lim. dBu"},
    {IDS_ADV_SKIN_LEVEL, "限幅电压", "Lim. Level"},
};

} // namespace

const std::span<const StringEntry> g_StringsInput{kStrings};
