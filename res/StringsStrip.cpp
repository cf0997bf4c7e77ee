// String table of the output strips and the output map: the texts of the reset and
// left/right link dialogs, the output-map questions, the phase, channel-pair, join-group
// and channel-link dialogs, and the words on the strips' skins. UTF-8.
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

    // Phase dialog.
    {IDS_PHASE_TITLE, "相位设置", "Sets of Phase"},

    // Channel-pair question: which channel of a pair supplies the settings.
    {IDS_CHLINK_TITLE, "联动", "Link"},
    {IDS_CHLINK_QUESTION, "应用哪个通道的数据?", "Which channel data should be applied? "},
    {IDS_CHLINK_APPLY_FIRST + 0, "应用CH1?", "CH1 be applied?"},
    {IDS_CHLINK_APPLY_FIRST + 1, "应用CH2?", "CH2 be applied? "},
    {IDS_CHLINK_APPLY_FIRST + 2, "应用CH3?", "CH3 be applied? "},
    {IDS_CHLINK_APPLY_FIRST + 3, "应用CH4?", "CH4 be applied? "},
    {IDS_CHLINK_APPLY_FIRST + 4, "应用CH5?", "CH5 be applied? "},
    {IDS_CHLINK_APPLY_FIRST + 5, "应用CH6?", "CH6 be applied? "},
    {IDS_CHLINK_PAIR_TITLE + 0, "CH1与CH2通道联动", "Linking of CH1 and CH2 channel"},
    {IDS_CHLINK_PAIR_TITLE + 1, "CH3与CH4通道联动", "Linking of CH3 and CH4 channel"},
    {IDS_CHLINK_PAIR_TITLE + 2, "CH5与CH6通道联动", "Linking of CH5 and CH6 channel"},

    // Join-group question.
    {IDS_JOIN_GROUP_TITLE, "加入组", "Join Group"},
    {IDS_JOIN_GROUP_PROMPT, "请选择要加入的组:", "Please select the group you want to join:"},

    // Channel-link dialog. The connector "与" of its question is the same in both languages.
    {IDS_JODE_TITLE, "联调设置", "Joint Debug Settings"},
    {IDS_JODE_OK, "确定", "OK"},
    {IDS_JODE_COLUMN_NAME, "通道名称:", "Channel Name:"},
    {IDS_JODE_OPERABLE, "可操作通道:", "Operable channel:"},
    {IDS_JODE_RELATIONS, "联调关系:", "joint debug relations:"},
    {IDS_JODE_ROW_NAME, "通道%d", "Channel%d"},
    {IDS_JODE_MEMBER, "通道", "channel"},
    {IDS_JODE_ASK_SUFFIX, " 联调，是否添加未选中的联调项?",
     " joint debugging, whether to add unselected joint debugging item?"},

    // The link-group menu.
    {IDS_LINK_MENU_NEW, "新建联调组", "New link group"},
    {IDS_LINK_MENU_JOIN, "加入联调组", "Join link group"},
    {IDS_LINK_MENU_LEAVE, "退出联调组", "Leave link group"},
    {IDS_LINK_MENU_DISSOLVE, "解散联调组", "Dissolve link group"},

    // Words on the strips' skins.
    {IDS_SKIN_STRIP_GAIN, "增益", "GAIN"},
    {IDS_SKIN_STRIP_DELAY, "延时", "DELAY"},
    {IDS_SKIN_POLARITY_NORMAL, "正相", "0°"},
    {IDS_SKIN_POLARITY_INVERTED, "反相", "180°"},
    {IDS_SKIN_PHASE_POLARITY, "极性", "POLARITY"},
    {IDS_SKIN_PHASE_PHASE, "相位", "PHASE"},
    {IDS_SKIN_PHASE_FREQ, "频率", "FREQUENCY"},
};

} // namespace

const std::span<const StringEntry> g_StringsStrip{kStrings};
