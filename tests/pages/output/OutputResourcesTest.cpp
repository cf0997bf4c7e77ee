// The output page's templates in pixels, its skins and its texts: what the page's layout
// and the language switch rely on before any window exists.
#include "QtPrinters.h"
#include "model/data/CFilter.h"
#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsOutput.h"

#include <gtest/gtest.h>

namespace {

// The page's 7-point template maps to 5 x 10 base units, the bar's 8-point form to 6 x 12.
TEST(OutputResources, TemplatesMapToThePixelPlacesOfThePage)
{
    const CDialogBuilder page(IDD_OUTPUT_DLG);
    ASSERT_TRUE(page.IsValid());
    EXPECT_EQ(page.BaseUnits(), QSize(5, 10));
    EXPECT_EQ(page.ControlRect(IDC_OUTPUT_GRAPH), QRect(113, 26, 1107, 174));
    const struct
    {
        int nBand;
        int x;
    } columns[] = {{0, 145}, {12, 581}, {30, 1234}};
    for (const auto& c : columns) {
        const UINT b = static_cast<UINT>(c.nBand);
        EXPECT_EQ(page.ControlRect(IDC_BAND_FREQ + b), QRect(c.x, 223, 30, 11)) << c.nBand;
        EXPECT_EQ(page.ControlRect(IDC_BAND_GAIN + b).left(), c.x) << c.nBand;
        EXPECT_EQ(page.ControlRect(IDC_BAND_SLIDER + b).topLeft(), QPoint(c.x, 275)) << c.nBand;
    }
    // The fader's channel image fits its template rectangle and ends above the bypass row.
    const QRect rcSlider = page.ControlRect(IDC_BAND_SLIDER);
    const QSize channel = CSkinCatalogue::Size(IDB_EQ_CHANNEL);
    EXPECT_LE(channel.width(), rcSlider.width());
    EXPECT_LE(channel.height(), rcSlider.height());
    const QRect rcBypass = page.ControlRect(IDC_BAND_BYPASS);
    EXPECT_LT(rcSlider.top() + channel.height(), rcBypass.top());
    EXPECT_EQ(rcBypass.bottom() + 1, 373);
    for (UINT nId : {IDC_RESET_EQ, IDC_ALL_BYPASS, IDC_GEQ_MODE}) {
        EXPECT_GE(page.ControlRect(nId).width(), 26) << nId;
        EXPECT_EQ(page.ControlRect(nId).height(), 17) << nId;
    }

    const CDialogBuilder bar(IDD_DELAY_DLG);
    EXPECT_EQ(bar.BaseUnits(), QSize(6, 12));
    EXPECT_EQ(bar.ControlRect(IDC_UNIT_INCH), QRect(14, 86, 19, 15));
    const CDialogBuilder column(IDD_CHANGNAL_LINE);
    EXPECT_EQ(column.ControlRect(IDC_CURVE_TOGGLE[11]).bottom() + 1, 136);
}

// Each face the page, the bar and the column show exists in both languages at the size
// of the template rectangle it stands in.
TEST(OutputResources, SkinsHaveTheSizesOfTheirRectangles)
{
    const struct
    {
        std::vector<UINT> ids;
        QSize size;
    } groups[] = {
        {{IDB_OUTPUT_BACK_CN, IDB_OUTPUT_BACK_EN}, {1280, 665}},
        {{7004, 7003, 359, 360}, {36, 17}},
        {{7002, 7001, 7000, 7005, 8822, 8823, 8820, 8821}, {62, 17}},
        {{746, 745, 744, 747, 742, 743, 740, 741}, {26, 17}},
        {{IDB_BYPASS_CHECKED, IDB_BYPASS_CHECKED_HOVER, IDB_BYPASS, IDB_BYPASS_HOVER}, {23, 15}},
        {{IDB_DELAY_BAR_CN, IDB_DELAY_BAR_EN}, {93, 111}},
        {{4320, 4321, 4322, 4323, 4324, 4325, 4326, 4327, 4328, 4330, 4331, 4332, 4333, 4334, 4335,
          4336, 4337, 4338},
         {19, 15}},
        {{IDB_CURVE_COLUMN}, {50, 222}},
        {{969, 970, 971, 984, 985, 987, 988, 989, 986, 1202, 1203, 1204}, {20, 11}},
        {{1166, 1169, 1146, 1157, 1160, 1162}, {72, 18}},
        {{1138, 1142}, {67, 18}},
    };
    for (const auto& group : groups) {
        for (UINT nId : group.ids) {
            EXPECT_TRUE(CSkinCatalogue::Exists(nId)) << nId;
            EXPECT_EQ(CSkinCatalogue::Size(nId), group.size) << nId;
        }
    }
    // The words follow the language: the two page backgrounds differ.
    EXPECT_NE(CSkinCatalogue::Image(IDB_OUTPUT_BACK_CN), CSkinCatalogue::Image(IDB_OUTPUT_BACK_EN));
}

// The crossover lists show the names the filters themselves show.
TEST(OutputResources, ListEntriesAreTheFiltersOwnNames)
{
    for (int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        CFilter filter;
        filter.SetType(FILTER_HIGH_PASS);
        for (int f = FAMILY_LINK_RIL; f <= FAMILY_BESSEL; ++f) {
            filter.SetFamily(f, false);
            EXPECT_EQ(CStringTable::Text(IDS_FAMILY_FIRST + f, bChinese != 0).toStdString(),
                      filter.GetFamilyText());
        }
        for (int s = SLOPE_6DB; s <= SLOPE_48DB; ++s) {
            filter.SetSlope(s, false);
            EXPECT_EQ(CStringTable::Text(IDS_SLOPE_FIRST + s, bChinese != 0).toStdString(),
                      filter.GetSlopeText());
        }
        filter.SetSlope(SLOPE_OFF, false);
        EXPECT_EQ(CStringTable::Text(IDS_SLOPE_FIRST + SLOPE_OFF, bChinese != 0).toStdString(),
                  filter.FormatLabel());
    }
    ResetModelState();
}

} // namespace
