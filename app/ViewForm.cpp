#include "app/ViewForm.h"

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/labels/CShow_Link.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsOutput.h"

#include <QLineEdit>
#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

namespace {

// The form's controls by id and class; the template places them.
struct FormControl
{
    UINT nId;
    QWidget* (*pfnMake)(QWidget* pParent);
};

template <class T>
QWidget* Make(QWidget* pParent)
{
    return new T(pParent);
}

constexpr FormControl kFormControls[] = {
    {IDC_MAIN_CONNECT, &Make<CXPButton>},
    {IDC_MAIN_PRESET_MENU, &Make<CXPButton>},
    {IDC_MAIN_SETTINGS_MENU, &Make<CXPButton>},
    {IDC_MAIN_SYSTEM, &Make<CXPButton>},
    {IDC_MAIN_REPORT, &Make<CXPButton>},
    {IDC_MAIN_PRESET_FIRST, &Make<CXPButton>},
    {IDC_MAIN_PRESET_FIRST + 1, &Make<CXPButton>},
    {IDC_MAIN_PRESET_FIRST + 2, &Make<CXPButton>},
    {IDC_MAIN_PRESET_FIRST + 3, &Make<CXPButton>},
    {IDC_MAIN_SWITCH, &Make<CBitButton>},
    {IDC_MAIN_PAGE_0, &Make<CBitButton>},
    {IDC_MAIN_PAGE_2, &Make<CBitButton>},
    {IDC_MAIN_PRESET_NAME, &Make<CBitButton>},
    {IDC_MAIN_MINIMIZE, &Make<CBitButton>},
    {IDC_MAIN_EXIT, &Make<CBitButton>},
    {IDC_MAIN_OUTPUT_PANEL, &Make<CBitButton>},
    {IDC_MAIN_UNUSED_BUTTON, &Make<CBitButton>},
    {IDC_MAIN_LOCK, &Make<CBitButton>},
    {IDC_MAIN_MIX_PANEL, &Make<CBitButton>},
    {IDC_MAIN_LR_LINK, &Make<CBitButton>},
    {IDC_MAIN_RESET_MAP, &Make<CBitButton>},
    {IDC_MAIN_DELAY_PANEL, &Make<CBitButton>},
    {IDC_MAIN_LINK_CAPTION, &Make<CShow_Link>},
    {IDC_MAIN_TRANSFER_BAR, &Make<CGradientProgressCtrl>},
    {IDC_MAIN_TAB, &Make<CEnTabCtrl>},
    {IDC_MAIN_PRESET_NAME_EDIT, &Make<QLineEdit>},
    {IDC_MAIN_INPUT_SOURCE, &Make<CComBoxBtn>},
    {IDC_MAIN_INPUT_KIND, &Make<CComBoxBtn>},
    {IDC_MAIN_LINK_LAMP, &Make<CBitmapSlider>},
};

// One skinned button's faces: six per language.
struct BitButtonSkin
{
    UINT nId;
    UINT cn[6];
    UINT en[6];
};

// The view's eight skinned buttons in both languages (normal, down, hover, checked normal,
// checked down, checked hover). Each state of a toggle shows that state under the pointer
// too, so that a click shows its new state at once.
constexpr BitButtonSkin kBitButtonSkins[] = {
    {IDC_MAIN_DELAY_PANEL,
     {1252, 1253, 1253, 1254, 1254, 1254},
     {1255, 1256, 1256, 1257, 1257, 1257}},
    {IDC_MAIN_MIX_PANEL,
     {1011, 1010, IDB_MIX_PANEL_HOVER_CN, 1012, 1016, IDB_MIX_PANEL_ON_HOVER_CN},
     {1013, 1014, IDB_MIX_PANEL_HOVER_EN, 1015, 1017, IDB_MIX_PANEL_ON_HOVER_EN}},
    {IDC_MAIN_RESET_MAP, {4403, 4402, 4402, 0, 0, 0}, {4407, 4406, 4406, 0, 0, 0}},
    {IDC_MAIN_SWITCH, {4310, 4311, 4311, 4312, 4312, 4312}, {4300, 4301, 4301, 4302, 4302, 4302}},
    {IDC_MAIN_PAGE_0, {4313, 4314, 4315, 4315, 4315, 4315}, {4303, 4304, 4305, 4305, 4305, 4305}},
    {IDC_MAIN_PAGE_2, {4316, 4317, 4318, 4318, 4318, 4318}, {4306, 4307, 4308, 4308, 4308, 4308}},
    {IDC_MAIN_LOCK, {1125, 1126, 1126, 1127, 1128, 1128}, {1129, 1130, 1130, 1131, 1210, 1210}},
    {IDC_MAIN_LR_LINK,
     {1138, 1139, IDB_LR_LINK_HOVER_CN, 1140, 1141, IDB_LR_LINK_ON_HOVER_CN},
     {1142, 1143, IDB_LR_LINK_HOVER_EN, 1144, 1145, IDB_LR_LINK_ON_HOVER_EN}},
};

void SetFaces(CBitButton& button, const UINT (&f)[6])
{
    button.SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
}

const BitButtonSkin& SkinOf(UINT nId)
{
    return *std::find_if(std::begin(kBitButtonSkins), std::end(kBitButtonSkins),
                         [nId](const BitButtonSkin& skin) { return skin.nId == nId; });
}

// Pictures of the first window with the output page shown, Chinese and English, in the
// order the window asks for them: the faders and curve column the page's construction
// loads; then, after the two large backgrounds, the faces and panels of its first paint.
struct FirstPicture
{
    UINT nCn, nEn;
};
constexpr FirstPicture kFirstBuilt[] = {
    {615, 615}, {610, 610}, {611, 611}, {613, 613}, {968, 968}, {281, 281},
    {283, 283}, {280, 280}, {282, 282}, {357, 357}, {358, 358},
};
constexpr FirstPicture kFirstPainted[] = {
    {8751, 8753}, {8701, 8720}, {8702, 8721}, {4310, 4300}, {4946, 4946}, {4948, 4948},
    {1125, 1129}, {1011, 1013}, {1138, 1142}, {4403, 4407}, {1252, 1255}, {7040, 7040},
    {7004, 359},  {7002, 8822}, {744, 740},   {8832, 8832}, {969, 969},   {972, 972},
    {975, 975},   {978, 978},   {981, 981},   {984, 984},   {988, 988},   {990, 990},
    {1193, 1193}, {1196, 1196}, {1199, 1199}, {1202, 1202}, {873, 1005},  {4332, 4322},
    {4333, 4323}, {4336, 4326}, {701, 701},   {739, 1153},  {1007, 1007}, {1151, 1152},
    {819, 819},   {594, 594},   {4380, 4370}, {526, 526},   {821, 821},   {824, 824},
    {827, 827},   {830, 830},   {833, 833},   {836, 836},   {839, 839},   {842, 842},
    {845, 845},   {848, 848},   {851, 851},
};

} // namespace

void BuildViewForm(QWidget& view)
{
    CDialogBuilder builder(IDD_MAIN_FORM);
    for (const FormControl& control : kFormControls)
        builder.Bind(control.nId, control.pfnMake(&view));
    builder.Build(&view);
    // The form is smaller than the view, which fills the child frame: the strips lie
    // below the form's 600 pixels.
    view.setMinimumSize(0, 0);
    view.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* pNameEdit = CDialogBuilder::Item<QLineEdit>(&view, IDC_MAIN_PRESET_NAME_EDIT);
    pNameEdit->setReadOnly(true);
    pNameEdit->setAlignment(Qt::AlignCenter);
}

void ApplyFirstButtonFaces(const QWidget& view, bool bChinese)
{
    const auto button = [&view](UINT nId) { return CDialogBuilder::Item<CBitButton>(&view, nId); };
    // The mix and link toggles start with their Chinese faces; the language sets them again.
    SetFaces(*button(IDC_MAIN_MIX_PANEL), SkinOf(IDC_MAIN_MIX_PANEL).cn);
    SetFaces(*button(IDC_MAIN_LR_LINK), SkinOf(IDC_MAIN_LR_LINK).cn);
    const BitButtonSkin& lock = SkinOf(IDC_MAIN_LOCK);
    SetFaces(*button(IDC_MAIN_LOCK), bChinese ? lock.cn : lock.en);
    button(IDC_MAIN_MINIMIZE)->SetBitmaps(4946, 4947, 4947, 0, 0, 0);
    button(IDC_MAIN_EXIT)->SetBitmaps(4948, 4949, 4949, 0, 0, 0);
}

void ApplyViewButtonFaces(const QWidget& view, bool bChinese)
{
    for (const BitButtonSkin& skin : kBitButtonSkins)
        SetFaces(*CDialogBuilder::Item<CBitButton>(&view, skin.nId), bChinese ? skin.cn : skin.en);
}

void PrepareFirstPictures(bool bChinese, int nPage, UINT nBackground)
{
    std::vector<UINT> firstPictures;
    const auto add = [&](std::span<const FirstPicture> pictures) {
        for (const FirstPicture& picture : pictures)
            firstPictures.push_back(bChinese ? picture.nCn : picture.nEn);
    };
    if (nPage == 1)
        add(kFirstBuilt);
    firstPictures.push_back(nBackground);
    if (nPage == 1) {
        firstPictures.push_back(bChinese ? IDB_OUTPUT_BACK_CN : IDB_OUTPUT_BACK_EN);
        add(kFirstPainted);
    }
    CSkinCatalogue::Prepare(firstPictures, bChinese);
}
