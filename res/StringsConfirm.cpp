// String table of the confirmation dialogs: the boot-default source, the factory-reset
// warning and the save prompt (the output-map reset's texts are the strips'). UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIdsConfirm.h"

namespace {

constexpr StringEntry kStrings[] = {
    // Boot-default source: the question and the list entries 0..2.
    {IDS_DEF_SOURCE_QUESTION, "请选择开机默认音源：",
     "Please select the default source \nfor powering up:"},
    {IDS_DEF_SOURCE_FIRST + 0, "高电平", "Hi.Level"},
    {IDS_DEF_SOURCE_FIRST + 1, "低电平", "AUX"},
    {IDS_DEF_SOURCE_FIRST + 2, "数字", "S/PDIF"},

    // Factory-reset warning.
    {IDS_INIT_TITLE, "警告!", "Warning! "},
    {IDS_INIT_TEXT, "   该操作将引起设备重启并恢复到出厂时的状态",
     "   This operation will restore factory Settings"},
    {IDS_INIT_QUIT, "取消", "Quit"},
    {IDS_INIT_CAPTION, "恢复出厂设置", "Restore factory settings"},
    {IDS_NO_CONNECTION, "没有连接可以打开", "No connection can be opened"},

    // Save prompt.
    {IDS_SAVE_DATA_QUESTION, "是否保存当前场景文件?", "Whether to save the current Presets file?"},
};

} // namespace

const std::span<const StringEntry> g_StringsConfirm{kStrings};
