// Dialog templates of the output page (136), its delay-unit bar (103) and its curve show
// toggles (967). The band columns of the page are generated: band b sits at x(b) with
// its label, three edits with their hidden buddy spins, its gain slider and its bypass
// button one under the other.
#include "res/CDialogTemplates.h"
#include "res/ResourceIdsOutput.h"
#include "res/WinResTypes.h"

#include <array>
#include <cstddef>

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kHidden = WS_CHILD | WS_TABSTOP;
constexpr DWORD kOwnerDraw = BS_OWNERDRAW;

// ---- Output page

// Left edge of band column b, in dialog units.
constexpr short kBandX[OUTPUT_BANDS] = {116, 145, 174, 203, 232, 261, 290, 319, 348, 377, 406,
                                        435, 465, 493, 522, 552, 581, 609, 638, 668, 697, 725,
                                        755, 784, 813, 842, 871, 900, 929, 958, 987};

constexpr const char* kBandNumber[OUTPUT_BANDS] = {
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"};

// Rows of one band column.
constexpr int kRowsPerBand = 9;
constexpr short kLabelY = 167;
constexpr short kFreqY = 178;
constexpr short kQY = 193;
constexpr short kGainY = 207;
constexpr short kSliderY = 220;
constexpr short kBypassY = 286;

constexpr std::array<DlgControlDef, OUTPUT_BANDS * kRowsPerBand> MakeBandColumns()
{
    std::array<DlgControlDef, OUTPUT_BANDS * kRowsPerBand> rows{};
    for (int b = 0; b < OUTPUT_BANDS; ++b) {
        const short x = kBandX[b];
        // Bands 0 and 1 keep the fader's full rectangle; the others a small one (the
        // slider takes the size of its channel image either way).
        const short cxSlider = b < 2 ? 22 : 18;
        const short cySlider = b < 2 ? 61 : 14;
        const UINT n = static_cast<UINT>(b);
        DlgControlDef* p = &rows[static_cast<std::size_t>(b * kRowsPerBand)];
        p[0] = {IDC_BAND_LABEL + n,
                DlgClass::Static,
                static_cast<short>(x + 2),
                kLabelY,
                20,
                8,
                WS_CHILD | WS_VISIBLE | SS_CENTER,
                0,
                kBandNumber[b]};
        p[1] = {
            IDC_BAND_FREQ + n, DlgClass::Edit, x, kFreqY, 24, 9, kShown | ES_CENTER, 0, nullptr};
        p[2] = {IDC_BAND_FREQ_SPIN + n,
                DlgClass::UpDown,
                static_cast<short>(x + 24),
                kFreqY,
                8,
                9,
                WS_CHILD,
                0,
                nullptr};
        p[3] = {IDC_BAND_Q + n, DlgClass::Edit, x, kQY, 24, 9, kShown | ES_CENTER, 0, nullptr};
        p[4] = {IDC_BAND_Q_SPIN + n,
                DlgClass::UpDown,
                static_cast<short>(x + 24),
                kQY,
                8,
                9,
                WS_CHILD,
                0,
                nullptr};
        p[5] = {
            IDC_BAND_GAIN + n, DlgClass::Edit, x, kGainY, 24, 9, kShown | ES_CENTER, 0, nullptr};
        p[6] = {IDC_BAND_GAIN_SPIN + n,
                DlgClass::UpDown,
                static_cast<short>(x + 24),
                kGainY,
                8,
                9,
                WS_CHILD,
                0,
                nullptr};
        p[7] = {IDC_BAND_SLIDER + n,
                DlgClass::Custom,
                x,
                kSliderY,
                cxSlider,
                cySlider,
                kShown,
                0,
                nullptr};
        // The bypass face is wide enough for its Chinese words; it stays centred under
        // the band's column (one unit left of the template's x + 4, two units wider).
        p[8] = {IDC_BAND_BYPASS + n,
                DlgClass::Button,
                static_cast<short>(x + 3),
                kBypassY,
                18,
                12,
                kShown | kOwnerDraw,
                IDS_SKIN_BYPASS,
                nullptr};
    }
    return rows;
}

// Speaker-position buttons: control, left, top (dialog units); only 4602 is visible in
// the template (the page hides them all at its first refresh).
struct SpeakerPlace
{
    UINT nId;
    short x, y;
};
constexpr SpeakerPlace kSpeakerPlaces[SPEAKER_BUTTONS] = {
    {4600, 245, 419}, {4601, 244, 427}, {4602, 202, 403}, {4603, 248, 413}, {4604, 246, 421},
    {4605, 248, 419}, {4606, 246, 415}, {4607, 246, 415}, {4608, 244, 427}, {4609, 248, 428},
    {4610, 246, 417}, {4611, 246, 419}, {4612, 254, 417}, {4613, 250, 425}, {4614, 250, 429},
    {4615, 248, 417}, {4616, 245, 427}, {4617, 249, 415}, {4618, 249, 421}, {4619, 246, 417},
    {4620, 253, 417}, {4621, 246, 425}, {4622, 252, 415}, {4623, 249, 425},
};

constexpr std::array<DlgControlDef, SPEAKER_BUTTONS> MakeSpeakerButtons()
{
    std::array<DlgControlDef, SPEAKER_BUTTONS> rows{};
    for (int i = 0; i < SPEAKER_BUTTONS; ++i) {
        const SpeakerPlace& place = kSpeakerPlaces[i];
        const DWORD dwShown = place.nId == 4602 ? kShown : kHidden;
        rows[static_cast<std::size_t>(i)] = {place.nId, DlgClass::Button,     place.x, place.y, 20,
                                             15,        dwShown | kOwnerDraw, 0,       ""};
    }
    return rows;
}

// The crossover column, the graph with its three buttons, and the hidden controls at the
// bottom of the page.
constexpr DlgControlDef kPageFixed[] = {
    {IDC_HP_FAMILY, DlgClass::Button, 14, 32, 68, 13, kShown | kOwnerDraw, 0, ""},
    {IDC_HP_FREQ, DlgClass::Edit, 15, 59, 58, 11, kShown | ES_CENTER, 0, nullptr},
    {IDC_HP_FREQ_SPIN, DlgClass::UpDown, 73, 59, 8, 11, WS_CHILD, 0, nullptr},
    {IDC_HP_SLOPE, DlgClass::Button, 14, 88, 69, 13, kShown | kOwnerDraw, 0, ""},
    {IDC_LP_FAMILY, DlgClass::Button, 14, 146, 71, 13, kShown | kOwnerDraw, 0, ""},
    {IDC_LP_FREQ, DlgClass::Edit, 15, 172, 58, 11, kShown | ES_CENTER, 0, nullptr},
    {IDC_LP_FREQ_SPIN, DlgClass::UpDown, 73, 172, 8, 11, WS_CHILD, 0, nullptr},
    {IDC_LP_SLOPE, DlgClass::Button, 14, 202, 71, 13, kShown | kOwnerDraw, 0, ""},

    {IDC_OUTPUT_GRAPH, DlgClass::Custom, 90, 21, 886, 139, kShown, 0, nullptr},
    // Reset and all-bypass are as wide as their words: they sit further left than their
    // template's 848 and 889, so that the three keep their gaps before the mode button.
    {IDC_RESET_EQ, DlgClass::Button, 834, 7, 29, 14, kShown | kOwnerDraw, IDS_SKIN_RESET_EQ,
     nullptr},
    {IDC_ALL_BYPASS, DlgClass::Button, 871, 7, 50, 14, kShown | kOwnerDraw, IDS_SKIN_ALL_BYPASS,
     nullptr},
    {IDC_GEQ_MODE, DlgClass::Button, 930, 7, 21, 14, kShown | kOwnerDraw, IDS_SKIN_GEQ, nullptr},

    // Hidden controls of the current channel: polarity, gain, the three delay edits.
    {IDC_CHANNEL_POLARITY, DlgClass::Button, 300, 372, 30, 12, kHidden | kOwnerDraw, 0, ""},
    {IDC_CHANNEL_GAIN, DlgClass::Edit, 340, 372, 40, 10, kHidden | ES_CENTER, 0, nullptr},
    {IDC_CHANNEL_GAIN_SPIN, DlgClass::UpDown, 380, 372, 8, 10, WS_CHILD, 0, nullptr},
    {IDC_CHANNEL_GAIN_SLIDER, DlgClass::Custom, 392, 366, 29, 78, kHidden, 0, nullptr},
    {IDC_DELAY_MS, DlgClass::Edit, 430, 372, 45, 10, kHidden | ES_CENTER, 0, nullptr},
    {IDC_DELAY_CM, DlgClass::Edit, 485, 372, 45, 10, kHidden | ES_CENTER, 0, nullptr},
    {IDC_DELAY_INCH, DlgClass::Edit, 540, 372, 45, 10, kHidden | ES_CENTER, 0, nullptr},
    {IDC_DELAY_MS_SPIN, DlgClass::UpDown, 475, 372, 8, 10, WS_CHILD, 0, nullptr},
    {IDC_DELAY_CM_SPIN, DlgClass::UpDown, 530, 372, 8, 10, WS_CHILD, 0, nullptr},
    {IDC_DELAY_INCH_SPIN, DlgClass::UpDown, 585, 372, 8, 10, WS_CHILD, 0, nullptr},

    // Map-file buttons and rows nothing shows.
    {IDC_MAP_ROW_FIRST, DlgClass::Static, 600, 372, 30, 8, WS_CHILD, 0, ""},
    {IDC_MAP_ROW_FIRST + 1, DlgClass::Static, 600, 382, 30, 8, WS_CHILD, 0, ""},
    {IDC_MAP_ROW_FIRST + 2, DlgClass::Static, 600, 392, 30, 8, WS_CHILD, 0, ""},
    {IDC_LOAD_MAP, DlgClass::Button, 640, 372, 38, 12, kHidden | kOwnerDraw, 0, ""},
    {IDC_SAVE_MAP, DlgClass::Button, 685, 372, 38, 12, kHidden | kOwnerDraw, 0, ""},
    {IDC_CHANNEL_LABEL_FIRST, DlgClass::Static, 730, 372, 30, 8, WS_CHILD, 0, ""},
    {IDC_CHANNEL_LABEL_FIRST + 1, DlgClass::Static, 730, 382, 30, 8, WS_CHILD, 0, ""},
    {IDC_CHANNEL_LABEL_FIRST + 2, DlgClass::Static, 730, 392, 30, 8, WS_CHILD, 0, ""},
    {IDC_CHANNEL_LABEL_FIRST + 3, DlgClass::Static, 765, 372, 30, 8, WS_CHILD, 0, ""},
    {IDC_CHANNEL_LABEL_FIRST + 4, DlgClass::Static, 765, 382, 30, 8, WS_CHILD, 0, ""},
    {IDC_CHANNEL_LABEL_FIRST + 5, DlgClass::Static, 765, 392, 30, 8, WS_CHILD, 0, ""},
    {IDC_PAGE_ROW_5311, DlgClass::Static, 800, 372, 30, 8, WS_CHILD, 0, ""},
    {IDC_PAGE_ROW_5688, DlgClass::Static, 800, 382, 30, 8, WS_CHILD, 0, ""},
    {IDC_SHOW_PAGE_2, DlgClass::Button, 840, 372, 38, 12, kHidden, 0, ""},
};

constexpr auto kBandColumns = MakeBandColumns();
constexpr auto kSpeakerButtons = MakeSpeakerButtons();

constexpr std::size_t kPageRowCount =
    std::size(kPageFixed) + kBandColumns.size() + kSpeakerButtons.size();

constexpr std::array<DlgControlDef, kPageRowCount> MakePage()
{
    std::array<DlgControlDef, kPageRowCount> rows{};
    std::size_t n = 0;
    for (const DlgControlDef& row : kPageFixed)
        rows[n++] = row;
    for (const DlgControlDef& row : kBandColumns)
        rows[n++] = row;
    for (const DlgControlDef& row : kSpeakerButtons)
        rows[n++] = row;
    return rows;
}

constexpr auto kOutputPage = MakePage();

// ---- Delay-unit bar: three unit buttons; the map reset, map lock and left/right link
// buttons are created hidden and disabled.
constexpr DWORD kHiddenOff = kHidden | WS_DISABLED | kOwnerDraw;
constexpr DlgControlDef kDelayBar[] = {
    {IDC_UNIT_MS, DlgClass::Button, 9, 16, 13, 10, kShown | kOwnerDraw, 0, ""},
    {IDC_UNIT_CM, DlgClass::Button, 9, 36, 13, 10, kShown | kOwnerDraw, 0, ""},
    {IDC_UNIT_INCH, DlgClass::Button, 9, 57, 13, 10, kShown | kOwnerDraw, 0, ""},
    {IDC_BAR_RESET_MAP, DlgClass::Button, 6, 80, 38, 12, kHiddenOff, 0, ""},
    {IDC_BAR_LOCK_MAP, DlgClass::Button, 6, 96, 38, 12, kHiddenOff, 0, ""},
    {IDC_BAR_LR_LINK, DlgClass::Button, 6, 112, 38, 12, kHiddenOff, 0, ""},
};

// ---- Curve show toggles: one 16 x 9 button per output, 9 units apart.
constexpr std::array<DlgControlDef, 12> MakeCurveToggles()
{
    std::array<DlgControlDef, 12> rows{};
    for (int c = 0; c < 12; ++c)
        rows[static_cast<std::size_t>(c)] = {IDC_CURVE_TOGGLE[c],
                                             DlgClass::Button,
                                             2,
                                             static_cast<short>(1 + 9 * c),
                                             16,
                                             9,
                                             kShown | kOwnerDraw,
                                             0,
                                             ""};
    return rows;
}

constexpr auto kCurveToggles = MakeCurveToggles();

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_OUTPUT_DLG, 1037, 460, WS_CHILD, "Arial", 7, 0, nullptr, kOutputPage},
    {IDD_DELAY_DLG, 51, 149, WS_CHILD, "MS Sans Serif", 8, 0, nullptr, kDelayBar},
    {IDD_CHANGNAL_LINE, 34, 123, WS_CHILD, "Arial", 7, 0, nullptr, kCurveToggles},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsOutput{kDialogs};
