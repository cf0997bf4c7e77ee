// Resources of the delay window, the limiter dialog and the strips' dialogs: every skin
// draws at its size in both languages, and the templates' shown controls, at the sizes
// they take, lie inside their windows without covering each other.
#include "ImagePixels.h"
#include "QtPrinters.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/ResourceIdsOutput.h"
#include "res/ResourceIdsStrip.h"
#include "res/WinResTypes.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(OutputWindowsResources, EverySkinDrawsAtItsSizeInBothLanguages)
{
    std::set<UINT> ids;
    for (const SkinDef& skin : g_SkinsOutputWindows) {
        EXPECT_TRUE(ids.insert(skin.nId).second) << "duplicate id " << skin.nId;
        EXPECT_EQ(CSkinCatalogue::Find(skin.nId), &skin) << skin.nId << " is defined twice";
        for (bool bChinese : {false, true}) {
            const QImage image =
                CSkinCatalogue::Pixmap(skin.nId, SkinType::Bitmap, bChinese).toImage();
            ASSERT_EQ(image.size(), QSize(skin.cx, skin.cy)) << skin.nId;
            EXPECT_GT(OpaquePixels(image), 0) << skin.nId;
        }
    }
    EXPECT_NE(CSkinCatalogue::Image(IDB_DELAY_RESET_CN), CSkinCatalogue::Image(IDB_DELAY_RESET_EN));
    EXPECT_NE(CSkinCatalogue::Image(IDB_PHASE_BACK_CN), CSkinCatalogue::Image(IDB_PHASE_BACK_EN));
    // Each delay group has its own faces.
    EXPECT_NE(CSkinCatalogue::Image(1244), CSkinCatalogue::Image(1239));
}

struct Placed
{
    UINT nId;
    QSize face; // empty: the control keeps its template size
};

// The controls at the sizes they take lie inside the client and do not overlap.
void ExpectLaidOut(UINT nTemplate, const QRect& client, std::initializer_list<Placed> controls,
                   const std::function<QRect(UINT, QRect)>& place = {})
{
    const CDialogBuilder builder(nTemplate);
    ASSERT_TRUE(builder.IsValid()) << nTemplate;
    std::vector<std::pair<UINT, QRect>> placed;
    for (const Placed& control : controls) {
        QRect rect = builder.ControlRect(control.nId);
        if (!control.face.isEmpty())
            rect.setSize(control.face);
        if (place)
            rect = place(control.nId, rect);
        EXPECT_TRUE(client.contains(rect))
            << nTemplate << " control " << control.nId << " at " << ::testing::PrintToString(rect);
        for (const auto& [nOther, other] : placed)
            EXPECT_FALSE(rect.intersects(other))
                << nTemplate << " control " << control.nId << " overlaps " << nOther;
        placed.emplace_back(control.nId, rect);
    }
}

TEST(OutputWindowsResources, DelayStripFitsItsPlaceInTheWindow)
{
    const CDialogBuilder strip(IDD_DELAY_ROUTE);
    const QRect rcUp = strip.ControlRect(IDC_DROUTE_UP);
    const QRect rcDown = strip.ControlRect(IDC_DROUTE_DOWN);
    // The slider's channel fills the room between the up and down buttons.
    EXPECT_EQ(CSkinCatalogue::Size(IDB_DROUTE_CHANNEL).height(), rcDown.top() - rcUp.bottom() - 1);
    const QSize group = CSkinCatalogue::Size(1242);
    ExpectLaidOut(IDD_DELAY_ROUTE, QRect(0, 0, 104, 201),
                  {{IDC_DROUTE_GROUP1, group},
                   {IDC_DROUTE_GROUP2, group},
                   {IDC_DROUTE_GROUP3, group},
                   {IDC_DROUTE_GROUP4, group},
                   {IDC_DROUTE_GROUP5, group},
                   {IDC_DROUTE_GROUP6, group},
                   {IDC_DROUTE_SELECT, CSkinCatalogue::Size(818)},
                   {IDC_DROUTE_MS, {}},
                   {IDC_DROUTE_CM, {}},
                   {IDC_DROUTE_INCH, {}},
                   {IDC_DROUTE_UP, CSkinCatalogue::Size(IDB_DROUTE_UP)},
                   {IDC_DROUTE_DOWN, CSkinCatalogue::Size(IDB_DROUTE_DOWN)},
                   {IDC_DROUTE_SLIDER, CSkinCatalogue::Size(IDB_DROUTE_CHANNEL)}},
                  [rcUp](UINT nId, QRect rect) {
                      if (nId == IDC_DROUTE_SLIDER)
                          rect.moveTop(rcUp.bottom() + 1);
                      return rect;
                  });
    // The reset button of the window lies above the strips.
    const QRect rcReset = CDialogBuilder(IDD_NEW_DELAY_DLG).ControlRect(IDC_DELAY_RESET);
    EXPECT_EQ(CSkinCatalogue::Size(IDB_DELAY_RESET_EN), rcReset.size());
    EXPECT_LT(rcReset.bottom(), 90);
}

TEST(OutputWindowsResources, PhaseDialogControlsAtTheirFaces)
{
    const QSize client = CDialogBuilder(IDD_PHASE_SETTING_DLG).ClientSize();
    EXPECT_EQ(CSkinCatalogue::Size(IDB_PHASE_BACK_EN), client);
    ExpectLaidOut(IDD_PHASE_SETTING_DLG, QRect(QPoint(0, 0), client),
                  {{IDC_PHASE_POLARITY, CSkinCatalogue::Size(4370)},
                   {IDC_PHASE_EDIT, {}},
                   {IDC_PHASE_FREQ_EDIT, {}},
                   {IDC_PHASE_POLARITY_SLIDER, CSkinCatalogue::Size(IDB_PHASE_CHANNEL)},
                   {IDC_PHASE_SLIDER, CSkinCatalogue::Size(IDB_PHASE_CHANNEL_2)},
                   {IDC_PHASE_FREQ_SLIDER, CSkinCatalogue::Size(IDB_PHASE_CHANNEL)}});
}

TEST(OutputWindowsResources, QuestionsAndChannelLinkDialogHoldTheirControls)
{
    for (UINT nId : {IDD_CH_LINK_DLG, IDD_CHANGE_GROUP_NUM, IDD_JODESET_DLG, IDD_CURSYS_DLG,
                     IDD_NEW_DELAY_DLG}) {
        const CDialogBuilder builder(nId);
        ASSERT_TRUE(builder.IsValid()) << nId;
        const QRect client(QPoint(0, 0), builder.ClientSize());
        for (const DlgControlDef& control : builder.Template()->controls) {
            if (control.dwStyle & WS_VISIBLE) {
                EXPECT_TRUE(client.contains(builder.ControlRect(control.nId)))
                    << nId << " control " << control.nId;
            }
        }
    }
    // The limiter dialog: 730 x 271 units of Arial 8, curves of 67 x 90 units.
    const CDialogBuilder limiter(IDD_CURSYS_DLG);
    EXPECT_EQ(limiter.ClientSize(), QSize(1095, 407));
    EXPECT_EQ(limiter.ControlRect(IDC_LIMIT_CURVE).size(), QSize(101, 135));
    // Per group: frame, seven edits, seven spins, curve; then ten labels, the source list,
    // the noise gate with its spin and twelve lists never shown.
    EXPECT_EQ(limiter.Template()->controls.size(), 8u * 16u + 25u);
}

} // namespace
