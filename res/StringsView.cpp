// String table of the main view: its lists and the texts of its connection, progress and end.
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

namespace {

constexpr StringEntry kStrings[] = {
    // The input-kind list: Hi.level (kind 1), AUX (3), S/PDIF (0), phone (2).
    {IDS_INPUT_KIND_FIRST + 0, "高电平", "Hi.level"},
    {IDS_INPUT_KIND_FIRST + 1, "低电平", "AUX"},
    {IDS_INPUT_KIND_FIRST + 2, "数字", "SPDIF"},
    {IDS_INPUT_KIND_FIRST + 3, "蓝牙", "Phone"},
    // The source list: the same kinds and "off".
    {IDS_INPUT_SOURCE_FIRST + 0, "高电平", "Hi.Level"},
    {IDS_INPUT_SOURCE_FIRST + 1, "低电平", "AUX"},
    {IDS_INPUT_SOURCE_FIRST + 2, "数字", "S/PDIF"},
    {IDS_INPUT_SOURCE_FIRST + 3, "蓝牙", "Phone"},
    {IDS_INPUT_SOURCE_FIRST + 4, "关闭", "OFF"},
    // The gain strip's unit list (filled in Chinese at start).
    {IDS_GAIN_UNIT_FIRST + 0, "毫秒", "ms"},
    {IDS_GAIN_UNIT_FIRST + 1, "厘米", "cm"},
    {IDS_GAIN_UNIT_FIRST + 2, "英寸", "inch"},
    // The progress window: caption and status texts of its two modes.
    {IDS_PROGRESS_CAPTION, "数据传输", "Data transmission"},
    {IDS_TRANSFER_TEXT, "数据正在传输中", "Data transmission"},
    {IDS_TRANSFER_END, "数据传输结束", "End of data transmission"},
    {IDS_FACTORY_RESET_TEXT, "正在恢复出厂设置", "Load factory defaults"},
    {IDS_FACTORY_RESET_CAPTION, "高级", "Advanced"},
    {IDS_FACTORY_RESET_DONE, "恢复出厂设置成功", "Load factory default success"},
    // The program's end, when the device did not take every change before it.
    {IDS_CHANGES_NOT_WRITTEN, "部分修改未能写入设备!",
     "Some changes were not written to the device!"},
    // A transfer cut by the device's going away is not finished on the device that comes back.
    {IDS_TRANSFER_CUT, "连接中断，数据传输未完成!",
     "Connection interrupted, the data transmission is not complete!"},
};

} // namespace

const std::span<const StringEntry> g_StringsView{kStrings};
