// Texts of the output page: the entries of its crossover lists (the family and slope
// names the filters show on the graph) and the words drawn on its skins; the delay
// window's and the limiter dialog's captions, question and skin words. UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIdsOutput.h"

namespace {

constexpr StringEntry kStrings[] = {
    // Crossover families, in the order of the filter family numbers.
    {IDS_FAMILY_FIRST + 0, "宁克", "Link_Ril"},
    {IDS_FAMILY_FIRST + 1, "巴特沃斯", "Butter_W"},
    {IDS_FAMILY_FIRST + 2, "贝塞尔", "Bessel"},

    // Crossover slopes, in the order of the slope numbers; the last switches a filter off.
    {IDS_SLOPE_FIRST + 0, "6dB/Oct", "6dB/Oct"},
    {IDS_SLOPE_FIRST + 1, "12dB/Oct", "12dB/Oct"},
    {IDS_SLOPE_FIRST + 2, "18dB/Oct", "18dB/Oct"},
    {IDS_SLOPE_FIRST + 3, "24dB/Oct", "24dB/Oct"},
    {IDS_SLOPE_FIRST + 4, "30dB/Oct", "30dB/Oct"},
    {IDS_SLOPE_FIRST + 5, "36dB/Oct", "36dB/Oct"},
    {IDS_SLOPE_FIRST + 6, "42dB/Oct", "42dB/Oct"},
    {IDS_SLOPE_FIRST + 7, "48dB/Oct", "48dB/Oct"},
    {IDS_SLOPE_FIRST + 8, "关闭", "OFF"},

    // Words on the page's skins.
    {IDS_SKIN_ALL_BYPASS, "全部直通", "ALLBYPASS"},
    {IDS_SKIN_BYPASS, "直通", "BY"},
    {IDS_SKIN_RESET_EQ, "重置", "RESET"},
    {IDS_SKIN_GEQ, "图示", "GEQ"},
    {IDS_SKIN_PEQ, "参量", "PEQ"},
    {IDS_SKIN_UNIT_MS, "毫秒", "ms"},
    {IDS_SKIN_UNIT_CM, "厘米", "cm"},
    {IDS_SKIN_UNIT_INCH, "英寸", "inch"},
    {IDS_SKIN_DELAY_UNIT, "延时单位", "DELAY UNIT"},
    {IDS_SKIN_HIGH_PASS, "高通", "HIGH PASS"},
    {IDS_SKIN_LOW_PASS, "低通", "LOW PASS"},
    {IDS_SKIN_FREQ_ROW, "频率", "Hz"},
    {IDS_SKIN_Q_ROW, "Q值", "Q"},
    {IDS_SKIN_GAIN_ROW, "增益", "dB"},
    {IDS_SKIN_BAND_ROW, "频段", "Band"},
    {IDS_SKIN_CURVES, "曲线", "CURVES"},
    {IDS_SKIN_MAP_LOCK, "锁定映射", "Map Lock"},
    {IDS_SKIN_EQ_TITLE, "31段均衡", "31-BAND EQ"},

    // Delay window and limiter dialog.
    {IDS_DELAY_WINDOW_TITLE, "延时", "Delay"},
    {IDS_DELAY_RESET_QUESTION, "是否重置延时联调设置?",
     "Do you want to reset the delayed\njoint debugging settings?"},
    {IDS_LIMITER_TITLE, "系统", "System"},
    {IDS_SKIN_DELAY_RESET, "重置", "RESET"},
    {IDS_SKIN_DELAY_TITLE, "延时调节", "DELAY"},
    {IDS_SKIN_DELAY_MS, "毫秒", "ms"},
    {IDS_SKIN_DELAY_CM, "厘米", "cm"},
    {IDS_SKIN_DELAY_INCH, "英寸", "inch"},
};

} // namespace

const std::span<const StringEntry> g_StringsOutput{kStrings};
