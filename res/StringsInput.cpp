// String table of the input and mix pages: the sixteen mix sources (the mix panel's
// legend and the columns' tool tips), the captions of the advanced settings and noise
// threshold dialogs, the gain strip's delay units and the words on their skins. UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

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
};

} // namespace

const std::span<const StringEntry> g_StringsInput{kStrings};
