// String table of the output strips and the output map: the texts of the reset and
// left/right link dialogs, the output-map questions and the words on the strips' skins.
// UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"

namespace {

constexpr StringEntry kStrings[] = {
    // Output-map reset dialog.
    {IDS_REMAP_EMPTIED, "清空", "Emptied"},
    {IDS_REMAP_DEFAULT, "默认", "Default"},
    {IDS_REMAP_QUESTION, "输出配置清空或恢复默认", "The output map emptied or restore default"},

    // Left/right link dialog (its English texts are the template's).
    {IDS_LRLINK_PROMPT, "需要同步数据传输，\n请选择同步方式",
     "Need to synchronize the data transfer, \nplease select sync mode"},
    {IDS_LRLINK_LEFT_TO_RIGHT, "从左复制到右", "Copy from left to right"},
    {IDS_LRLINK_RIGHT_TO_LEFT, "从右复制到左", "Copy from right to left "},

    // Output-map lock and left/right link.
    {IDS_MAP_UNLOCK_QUESTION, "是否解锁输出配置?", "Whether unlocked output map?"},
    {IDS_MAP_LOCK_QUESTION, "是否锁定输出配置?", "Whether locking output map?"},
    {IDS_MAP_EMPTY_NO_LOCK, "输出配置全部为空，无法锁定输出配置。",
     "All output map is empty, the output map could not be locked."},
    {IDS_MAP_ALL_NULL, "输出配置全部为空!", "All output map is null!"},
    {IDS_NO_LR_LINK_OUTPUT, "没有可联动的左右输出!", "No link L&R output !"},

    // Words on the strips' skins.
    {IDS_SKIN_STRIP_GAIN, "增益", "GAIN"},
    {IDS_SKIN_STRIP_DELAY, "延时", "DELAY"},
    {IDS_SKIN_POLARITY_NORMAL, "正相", "0°"},
    {IDS_SKIN_POLARITY_INVERTED, "反相", "180°"},
};

} // namespace

const std::span<const StringEntry> g_StringsStrip{kStrings};
