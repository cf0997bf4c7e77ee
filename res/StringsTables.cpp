// String table of the grid's dialogs: the parameter table, printing and the spreadsheet
// export, the machine-preset dialog, its messages and the preset-name entry. UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIdsTables.h"

namespace {

constexpr StringEntry kStrings[] = {
    // Parameter table: caption, buttons, column titles.
    {IDS_DATAVIEW_CAPTION, "参数值显示", "Report"},
    {IDS_DATAVIEW_PRINT, "打印", "Print"},
    {IDS_DATAVIEW_EXPORT, "导出Excel", "Export Excel"},
    {IDS_DATAVIEW_COL_ARGS, "参数", "Args"},
    {IDS_DATAVIEW_COL_MIC, "话筒", "Mic"},
    {IDS_DATAVIEW_COL_MUSIC, "音乐%1", "Music%1"},
    {IDS_DATAVIEW_COL_EFFECT, "效果", "Effect"},
    {IDS_DATAVIEW_COL_OUTPUT, "CH%1", "CH%1"},

    // Parameter table: row titles; %1 is the band number or the effect value's name.
    {IDS_DATAVIEW_EQ_TYPE, "均衡%1类型", "EQ%1 Type"},
    {IDS_DATAVIEW_EQ_GAIN, "均衡%1增益", "EQ%1 Gain"},
    {IDS_DATAVIEW_EQ_FREQ, "均衡%1频率", "EQ%1 Freq"},
    {IDS_DATAVIEW_EQ_WIDTH, "均衡%1宽度", "EQ%1 Width"},
    {IDS_DATAVIEW_EQ_Q, "均衡%1Q值", "EQ%1 Q"},
    {IDS_DATAVIEW_HPF_TYPE, "低切类型", "HPF_Type"},
    {IDS_DATAVIEW_HPF_FREQ, "低切频率", "HPF_Freq"},
    {IDS_DATAVIEW_HPF_OCT, "低切斜率", "HPF_Oct"},
    {IDS_DATAVIEW_LPF_TYPE, "高切类型", "LPF_Type"},
    {IDS_DATAVIEW_LPF_FREQ, "高切频率", "LPF_Freq"},
    {IDS_DATAVIEW_LPF_OCT, "高切斜率", "LPF_Oct"},
    {IDS_DATAVIEW_POLARITY, "相  位", "POL"},
    {IDS_DATAVIEW_DELAY, "延  时", "Delay"},
    {IDS_DATAVIEW_GAIN, "增益", "Gain"},
    {IDS_DATAVIEW_IN_LEFT, "输入左", "IN L"},
    {IDS_DATAVIEW_IN_RIGHT, "输入右", "IN R"},
    {IDS_DATAVIEW_IN_MIX, "输入混合", "IN Mix"},
    {IDS_DATAVIEW_MUTE, "静  音", "Mute"},
    {IDS_DATAVIEW_LEVEL, "电平", "Level"},
    {IDS_DATAVIEW_NOISE_GATE, "噪声门", "Noise Gate"},
    {IDS_DATAVIEW_THRESHOLD, "限幅电平", "Threshold"},
    {IDS_DATAVIEW_ATTACK, "响应时间", "Attach"},
    {IDS_DATAVIEW_RELEASE, "释放时间", "Release"},
    {IDS_DATAVIEW_EFFECT_VALUE, "效果%1", "Effect %1"},

    // Printing and the spreadsheet export.
    {IDS_PRINT_FAILED, "打印失败!", "Printing failed!"},
    {IDS_EXPORT_FAILED, "导出失败: %1", "Export failed: %1"},
    {IDS_EXPORT_TITLE, "导出", "Export"},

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
