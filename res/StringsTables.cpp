// String table of the grid's dialogs: the machine-preset dialog, its messages and the
// preset-name entry. UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIdsTables.h"

namespace {

constexpr StringEntry kStrings[] = {
    // Machine presets: caption and action per mode (load, save as, delete).
    {IDS_PRESET_CAPTION_FIRST + 0, "加载 机器预置场景", "Load Machine Preset"},
    {IDS_PRESET_CAPTION_FIRST + 1, "另存为 机器预置场景", "Save As Machine Preset"},
    {IDS_PRESET_CAPTION_FIRST + 2, "删除 机器预置场景", "Delete Machine Preset"},
    {IDS_PRESET_ACTION_FIRST + 0, "加载", "Load"},
    {IDS_PRESET_ACTION_FIRST + 1, "保存", "Save"},
    {IDS_PRESET_ACTION_FIRST + 2, "删除", "Delete"},
    {IDS_PRESET_HEAD_NUMBER, "序号", "No."},
    {IDS_PRESET_HEAD_NAME, "场景名", "Preset"},
    {IDS_PRESET_QUIT, "退出", "Quit"},

    // Machine presets: the checks of a save, the delete question, a device not yet read.
    {IDS_PRESET_NAME_EMPTY, "机器预置场景名不能为空!", "The machine preset name can not be empty!"},
    {IDS_PRESET_NAME_BLANK, "机器预置场景名不能全为空格!",
     "The machine preset name can not be all spaces!"},
    {IDS_PRESET_NAME_USED, "已有相同的机器预置场景名!", "Have been the same machine preset name!"},
    {IDS_PRESET_DELETE_QUESTION, "是否删除第%1组场景?", "Are you delete No.%1 preset?"},
    {IDS_PRESET_NOT_READ, "设备数据尚未读取完毕，请稍候!",
     "The device data has not been read yet, please wait!"},

    // The preset-name entry (its buttons: IDS_BTN_OK, IDS_BTN_CANCEL).
    {IDS_PRESET_NAME_CAPTION, "请输入场景名", "Please enter the preset name"},
    {IDS_PRESET_NAME_LABEL, "序号:%1", "No.%1"},
};

} // namespace

const std::span<const StringEntry> g_StringsTables{kStrings};
