// Dialog templates of the input and mix pages: the mix source column and the mix panel,
// the gain strip, the advanced settings dialog, the noise threshold dialog, the input EQ
// page and its input selector strip. The pages bind their own controls to these ids; the
// column and the gain strip then place their controls in pixels (their fixed sizes are
// smaller than the templates).
#include "res/CDialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsAdvSetting.h"
#include "res/ResourceIdsInput.h"
#include "res/WinResTypes.h"

#include <array>
#include <cstddef>

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kHidden = WS_CHILD | WS_TABSTOP;
constexpr DWORD kModal = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;

// Mix source column: per source row an on/off toggle, the level field, the fader (a
// bitmap static whose clicks reach the column) and the hidden spin of the field.
constexpr DWORD kToggle = kShown | BS_OWNERDRAW;
constexpr DWORD kLevel = kShown | ES_CENTER | ES_AUTOHSCROLL;
constexpr DWORD kFader = WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY;
constexpr DWORD kSpin = WS_CHILD | UDS_ARROWKEYS;

#define MIX_ROW(toggle, ty, edit, ex, ey, fader, fy, spin, sx, sy, editStyle)                      \
    {toggle, DlgClass::Button, 11, ty, 16, 9, kToggle, 0, ""},                                     \
        {edit, DlgClass::Edit, ex, ey, 22, 12, editStyle, 0, ""},                                  \
        {fader, DlgClass::Static, 78, fy, 18, 14, kFader, 0, ""},                                  \
    {                                                                                              \
        spin, DlgClass::UpDown, sx, sy, 9, 10, kSpin, 0, ""                                        \
    }

constexpr DlgControlDef kRouteMixCom[] = {
    MIX_ROW(2819, 4, 2818, 41, 3, 2837, 3, 2838, 95, 8, kShown | ES_CENTER),
    MIX_ROW(2821, 21, 2820, 41, 20, 2839, 20, 2840, 96, 23, kLevel),
    MIX_ROW(2823, 40, 2822, 41, 40, 2841, 39, 2842, 95, 38, kLevel),
    MIX_ROW(2825, 57, 2824, 41, 56, 2843, 56, 2844, 95, 53, kLevel),
    MIX_ROW(2827, 76, 2826, 41, 76, 2845, 74, 2846, 94, 76, kLevel),
    MIX_ROW(2829, 93, 2828, 41, 93, 2847, 92, 2848, 93, 91, kLevel),
    MIX_ROW(2831, 112, 2830, 41, 111, 2849, 110, 2850, 93, 112, kLevel),
    MIX_ROW(2833, 129, 2832, 41, 128, 2851, 128, 2852, 93, 134, kLevel),
    MIX_ROW(2835, 149, 2834, 41, 149, 2853, 147, 2854, 94, 150, kLevel),
    MIX_ROW(2857, 167, 2836, 41, 167, 2855, 166, 2856, 93, 166, kLevel),
    MIX_ROW(2861, 186, 2860, 41, 187, 2858, 185, 2859, 93, 182, kLevel),
    MIX_ROW(2865, 203, 2864, 41, 203, 2862, 201, 2863, 94, 202, kLevel),
    MIX_ROW(2869, 223, 2868, 41, 223, 2866, 222, 2867, 94, 219, kLevel),
    MIX_ROW(2873, 241, 2872, 41, 241, 2870, 240, 2871, 94, 236, kLevel),
    MIX_ROW(2877, 262, 2876, 41, 262, 2874, 261, 2875, 95, 253, kLevel),
    MIX_ROW(2881, 280, 2880, 40, 279, 2878, 278, 2879, 96, 269, kLevel),
};

#undef MIX_ROW

// Mix panel: its OK and Cancel are hidden and disabled; the columns are made in code.
constexpr DlgControlDef kMixInputCom[] = {
    {IDOK, DlgClass::Button, 502, 7, 50, 14, kHidden | WS_DISABLED | BS_DEFPUSHBUTTON, IDS_BTN_OK,
     nullptr},
    {IDCANCEL, DlgClass::Button, 502, 24, 50, 14, kHidden | WS_DISABLED | BS_PUSHBUTTON,
     IDS_BTN_CANCEL, nullptr},
};

// Gain strip: level field, its hidden spin, the fader, the hidden delay-unit list, the
// mute button and the hidden mix-panel toggle.
constexpr DlgControlDef kGainDlg[] = {
    {2812, DlgClass::Edit, 18, 20, 25, 9, kShown | ES_CENTER | ES_AUTOHSCROLL, 0, ""},
    {2814, DlgClass::UpDown, 13, 67, 11, 14, WS_CHILD | UDS_ARROWKEYS, 0, ""},
    {2816, DlgClass::Static, 1, 37, 15, 15, WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY, 0, ""},
    {2815, DlgClass::Button, 12, 97, 25, 13, kHidden | WS_DISABLED | BS_OWNERDRAW, 0, ""},
    {2819, DlgClass::Button, 16, 120, 20, 10, kShown | BS_OWNERDRAW, 0, ""},
    {2823, DlgClass::Button, 4, 1, 13, 10, kHidden | WS_DISABLED | BS_OWNERDRAW, 0, ""},
};

// Advanced settings: attenuation (3581) and noise threshold (3582) with their hidden
// spins; OK and the noise-gate button are hidden and disabled.
constexpr DlgControlDef kInputNoiseDlg[] = {
    {IDOK, DlgClass::Button, 7, 19, 50, 14, kHidden | WS_DISABLED | BS_DEFPUSHBUTTON, IDS_BTN_OK,
     nullptr},
    {2858, DlgClass::Button, 122, 59, 50, 14, kHidden | WS_DISABLED | BS_OWNERDRAW, 0, ""},
    {3581, DlgClass::Edit, 95, 31, 88, 12, kShown | ES_CENTER | ES_AUTOHSCROLL, 0, ""},
    {2900, DlgClass::UpDown, 69, 13, 14, 14, WS_CHILD | UDS_ARROWKEYS, 0, ""},
    {3582, DlgClass::Edit, 95, 59, 88, 12, kShown | ES_CENTER | ES_AUTOHSCROLL, 0, ""},
    {2901, DlgClass::UpDown, 15, 66, 14, 14, WS_CHILD | UDS_ARROWKEYS, 0, ""},
};

// Noise threshold dialog: the on/off switch; the field and Cancel are hidden and disabled.
constexpr DlgControlDef kInputNoise[] = {
    {2858, DlgClass::Button, 108, 24, 50, 14, kShown | BS_DEFPUSHBUTTON, 0, ""},
    {2818, DlgClass::Edit, 2, 12, 34, 11, kHidden | WS_DISABLED | ES_CENTER | ES_AUTOHSCROLL, 0,
     ""},
    {IDCANCEL, DlgClass::Button, 4, 23, 50, 14, kHidden | WS_DISABLED | BS_PUSHBUTTON,
     IDS_BTN_CANCEL, nullptr},
    {2852, DlgClass::UpDown, 10, 45, 14, 14, WS_CHILD | UDS_ARROWKEYS, 0, ""},
};

// ---- Input EQ page (382, Arial 7: a dialog unit is 1.25 pixels both ways). The page takes
// the size of its background, 1248 x 652, and keeps its controls above the selector strip
// at (221, 462): the selectors in a column on the left; the graph across the top with the
// EQ commands over it; below it the fifteen band columns (number, frequency, Q and gain
// edits, fader, bypass). The places are given in pixels and converted here.
constexpr short U(int nPixels) // pixels to dialog units, rounded
{
    return static_cast<short>((nPixels * 4 + 2) / 5);
}

constexpr DWORD kOwnerDraw = kShown | BS_OWNERDRAW;
constexpr DWORD kBandEdit = kShown | ES_CENTER | ES_AUTOHSCROLL;
constexpr DWORD kBandSpin = WS_CHILD | UDS_ARROWKEYS;

// Band column b (the sets of bands 16-31 are hidden and disabled, over the first columns).
constexpr int kBandX0 = 272;
constexpr int kBandPitch = 64;
constexpr int kBandWidth = 56;
constexpr int kLabelY = 258;
constexpr int kFreqY = 278;
constexpr int kQY = 298;
constexpr int kGainY = 318;
constexpr int kEditHeight = 16;
constexpr int kFaderY = 336; // PEQ: 38 pixels under the Q edit's top, 83 high
constexpr int kBypassY = 424;

constexpr const char* kBandNumber[INPUT_BAND_SETS] = {
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"};

constexpr int kRowsPerBand = 9;

constexpr std::array<DlgControlDef, INPUT_BAND_SETS * kRowsPerBand> MakeInputBands()
{
    std::array<DlgControlDef, INPUT_BAND_SETS * kRowsPerBand> rows{};
    for (int b = 0; b < INPUT_BAND_SETS; ++b) {
        const int x = kBandX0 + kBandPitch * (b % INPUT_BANDS);
        const UINT n = static_cast<UINT>(b);
        const DWORD dwHide = b < INPUT_BANDS ? 0 : (WS_VISIBLE | WS_DISABLED);
        const auto style = [dwHide](DWORD dwStyle) {
            return (dwStyle & ~(dwHide & WS_VISIBLE)) | (dwHide & WS_DISABLED);
        };
        // Band 1's fader has no margin on the left, the others 15 pixels (their scale).
        const int xFader = b == 0 ? x + 20 : x + 5;
        const int cxFader = b == 0 ? 22 : 38;
        const int xBypass = b == 0 ? x + 19 : x + 22;
        DlgControlDef* p = &rows[static_cast<std::size_t>(b * kRowsPerBand)];
        p[0] = {IDC_IN_BAND_LABEL + n,
                DlgClass::Static,
                U(x),
                U(kLabelY),
                U(kBandWidth),
                U(kEditHeight),
                style(WS_CHILD | WS_VISIBLE | SS_CENTER),
                0,
                kBandNumber[b]};
        p[1] = {IDC_IN_BAND_FREQ + n, DlgClass::Edit,   U(x), U(kFreqY), U(kBandWidth),
                U(kEditHeight),       style(kBandEdit), 0,    ""};
        p[2] = {IDC_IN_BAND_FREQ_SPIN + n,
                DlgClass::UpDown,
                U(x + kBandWidth),
                U(kFreqY),
                8,
                9,
                kBandSpin,
                0,
                nullptr};
        p[3] = {IDC_IN_BAND_Q + n, DlgClass::Edit,   U(x), U(kQY), U(kBandWidth),
                U(kEditHeight),    style(kBandEdit), 0,    ""};
        p[4] = {IDC_IN_BAND_Q_SPIN + n,
                DlgClass::UpDown,
                U(x + kBandWidth),
                U(kQY),
                8,
                9,
                kBandSpin,
                0,
                nullptr};
        p[5] = {IDC_IN_BAND_GAIN + n, DlgClass::Edit,   U(x), U(kGainY), U(kBandWidth),
                U(kEditHeight),       style(kBandEdit), 0,    ""};
        p[6] = {IDC_IN_BAND_GAIN_SPIN + n,
                DlgClass::UpDown,
                U(x + kBandWidth),
                U(kGainY),
                8,
                9,
                kBandSpin,
                0,
                nullptr};
        p[7] = {IDC_IN_BAND_FADER + n,
                DlgClass::Custom,
                U(xFader),
                U(kFaderY),
                U(cxFader),
                U(83),
                style(kShown),
                0,
                nullptr};
        p[8] = {IDC_IN_BAND_BYPASS + n,
                DlgClass::Button,
                U(xBypass),
                U(kBypassY),
                U(20),
                U(15),
                style(kOwnerDraw),
                0,
                "BY"};
    }
    return rows;
}

constexpr auto kInputBands = MakeInputBands();

// Channel buttons 3960 + i, two to a row; configuration buttons 3956 + k in one row.
constexpr short ChannelX(int i)
{
    return U(16 + 92 * (i % 2));
}
constexpr short ChannelY(int i)
{
    return U(92 + 30 * (i / 2));
}

constexpr DlgControlDef kInputCommands[] = {
    {IDC_IN_CHANNEL_NAME, DlgClass::Button, U(16), U(36), U(180), U(30), kOwnerDraw | WS_DISABLED,
     0, ""},
    {IDC_IN_CHANNEL_FIRST + 0, DlgClass::Button, ChannelX(0), ChannelY(0), U(88), U(26), kOwnerDraw,
     0, ""},
    {IDC_IN_CHANNEL_FIRST + 1, DlgClass::Button, ChannelX(1), ChannelY(1), U(88), U(26), kOwnerDraw,
     0, ""},
    {IDC_IN_CHANNEL_FIRST + 2, DlgClass::Button, ChannelX(2), ChannelY(2), U(88), U(26), kOwnerDraw,
     0, ""},
    {IDC_IN_CHANNEL_FIRST + 3, DlgClass::Button, ChannelX(3), ChannelY(3), U(88), U(26), kOwnerDraw,
     0, ""},
    {IDC_IN_CHANNEL_FIRST + 4, DlgClass::Button, ChannelX(4), ChannelY(4), U(88), U(26), kOwnerDraw,
     0, ""},
    {IDC_IN_CHANNEL_FIRST + 5, DlgClass::Button, ChannelX(5), ChannelY(5), U(88), U(26), kOwnerDraw,
     0, ""},
    {IDC_IN_CONFIG_FIRST + 0, DlgClass::Button, U(16), U(210), U(58), U(26), kOwnerDraw, 0, ""},
    {IDC_IN_CONFIG_FIRST + 1, DlgClass::Button, U(77), U(210), U(58), U(26), kOwnerDraw, 0, ""},
    {IDC_IN_CONFIG_FIRST + 2, DlgClass::Button, U(138), U(210), U(58), U(26), kOwnerDraw, 0, ""},
    {IDC_IN_SOURCE, DlgClass::Button, U(16), U(268), U(180), U(26), kOwnerDraw, 0, ""},
    {IDC_IN_SELECT_A, DlgClass::Button, U(16), U(326), U(88), U(26), kOwnerDraw, 0, ""},
    {IDC_IN_SELECT_B, DlgClass::Button, U(108), U(326), U(88), U(26), kOwnerDraw, 0, ""},
    {IDC_IN_GRAPH, DlgClass::Custom, U(218), U(34), U(1016), U(208), kShown, 0, nullptr},
    // The EQ commands take their faces' widths (36, 62 and 26), spaced as on the output page.
    {IDC_IN_RESET_EQ, DlgClass::Button, U(1084), U(12), U(26), U(17), kOwnerDraw, 0, ""},
    {IDC_IN_ALL_BYPASS, DlgClass::Button, U(1130), U(12), U(26), U(17), kOwnerDraw, 0, ""},
    {IDC_IN_EQ_MODE, DlgClass::Button, U(1204), U(12), U(26), U(17), kOwnerDraw, 0, ""},
    {IDC_IN_GAIN_ROW_LABEL, DlgClass::Button, U(216), U(276), U(50), U(58),
     (kOwnerDraw & ~WS_VISIBLE) | WS_DISABLED, 0, ""},
};

// The page's rows: the band sets, then the other controls.
constexpr std::array<DlgControlDef, kInputBands.size() + std::size(kInputCommands)> MakeInputPage()
{
    std::array<DlgControlDef, kInputBands.size() + std::size(kInputCommands)> rows{};
    std::size_t i = 0;
    for (const DlgControlDef& row : kInputBands)
        rows[i++] = row;
    for (const DlgControlDef& row : kInputCommands)
        rows[i++] = row;
    return rows;
}

constexpr auto kInputPage = MakeInputPage();

// ---- Input selector strip (653, Arial 8): the connector buttons at the template's places
// (each takes the size of its first image); the joined and never-shown ones start hidden.
constexpr DWORD kPngButton = kShown | BS_OWNERDRAW;
constexpr DWORD kPngHidden = kHidden | BS_OWNERDRAW;

constexpr DlgControlDef kInModeDlg[] = {
    {IDC_INMODE_SPDIF, DlgClass::Button, 424, 31, 77, 67, kPngButton, 0, ""},
    {IDC_INMODE_HILEVEL, DlgClass::Button, 62, 25, 129, 80, kPngButton, 0, ""},
    {IDC_INMODE_BLUETOOTH, DlgClass::Button, 501, 31, 76, 67, kPngButton, 0, ""},
    {IDC_INMODE_AUX1, DlgClass::Button, 191, 31, 76, 67, kPngButton, 0, ""},
    {IDC_INMODE_AUX2, DlgClass::Button, 267, 31, 76, 67, kPngButton, 0, ""},
    {IDC_INMODE_AUX3, DlgClass::Button, 343, 31, 76, 67, kPngButton, 0, ""},
    {IDC_INMODE_AUX12, DlgClass::Button, 191, 31, 153, 67, kPngHidden, 0, ""},
    {IDC_INMODE_AUX_PAIR3, DlgClass::Button, 343, 31, 76, 67, kPngHidden, 0, ""},
    {IDC_INMODE_HIDDEN5, DlgClass::Button, 402, 92, 76, 67, kPngHidden, 0, ""},
    {IDC_INMODE_AUX_ALL, DlgClass::Button, 191, 31, 229, 67, kPngHidden, 0, ""},
    {IDC_INMODE_HIDDEN4, DlgClass::Button, 402, 92, 76, 67, kPngHidden, 0, ""},
};

// ---- Level and delay page (522, Arial 8: a dialog unit is 1.5 pixels both ways). The page
// takes the size of its background, 1248 x 652: the main volume and the six input columns
// along the top, the eight output columns (CH1-CH8) below them on the right, and the car
// with its speakers' delay fields, icons and set toggles on the left. The buttons and
// faders take the sizes of their images; the spins are hidden buddies.
constexpr DWORD kLdEdit = kShown | ES_CENTER | ES_AUTOHSCROLL;
constexpr DWORD kLdSpin = WS_CHILD | UDS_ARROWKEYS;
constexpr DWORD kLdFader = kShown;
constexpr DWORD kLdButton = kShown | BS_OWNERDRAW;
constexpr DWORD kLdLabel = kShown | BS_OWNERDRAW | WS_DISABLED;

constexpr short kLdLevelX[6] = {352, 431, 510, 589, 668, 747};
constexpr short kLdLevelFaderX[6] = {354, 433, 512, 591, 670, 750};
constexpr short kLdInputButtonX[6] = {335, 415, 495, 575, 655, 735};
constexpr short kLdColumnX[8] = {321, 384, 447, 510, 572, 635, 697, 760};

struct LdPlace
{
    UINT nId;
    short x, y;
};
// The delay edits (44 x 10), the speaker icons and the set toggles.
constexpr LdPlace kLdDelays[15] = {
    {6000, 22, 193},  {6001, 22, 215},  {6002, 22, 236},  {6003, 230, 193}, {6004, 230, 215},
    {6005, 230, 236}, {6006, 127, 150}, {6007, 127, 211}, {6008, 22, 267},  {6009, 22, 289},
    {6010, 230, 267}, {6011, 230, 289}, {6012, 98, 347},  {6013, 158, 347}, {6014, 127, 347}};
constexpr LdPlace kLdIcons[24] = {
    {6040, 69, 190},  {6041, 69, 211},  {6042, 69, 234},  {6043, 69, 211},  {6044, 69, 211},
    {6045, 69, 211},  {6046, 212, 190}, {6047, 212, 211}, {6048, 212, 234}, {6049, 212, 211},
    {6050, 212, 211}, {6051, 212, 211}, {6052, 140, 174}, {6053, 137, 192}, {6054, 137, 194},
    {6055, 69, 264},  {6056, 69, 287},  {6057, 69, 287},  {6058, 212, 264}, {6059, 212, 287},
    {6060, 212, 287}, {6061, 105, 327}, {6062, 166, 327}, {6063, 136, 327}};
constexpr LdPlace kLdSets[12] = {{6800, 85, 199},  {6801, 85, 199},  {6802, 85, 199},
                                 {6803, 85, 221},  {6804, 199, 199}, {6805, 199, 199},
                                 {6806, 199, 199}, {6807, 199, 221}, {6808, 85, 273},
                                 {6809, 199, 273}, {6810, 159, 181}, {6811, 123, 317}};

constexpr std::size_t kLdRowCount = 4 + 6 * 3 + 1 + 6 + 1 + 8 * 8 + 3 + 15 * 2 + 24 + 12;

constexpr std::array<DlgControlDef, kLdRowCount> MakeLevelDelayPage()
{
    std::array<DlgControlDef, kLdRowCount> rows{};
    std::size_t n = 0;
    const auto add = [&](UINT nId, DlgClass cls, int x, int y, int cx, int cy, DWORD dwStyle) {
        rows[n++] = {nId,
                     cls,
                     static_cast<short>(x),
                     static_cast<short>(y),
                     static_cast<short>(cx),
                     static_cast<short>(cy),
                     dwStyle,
                     0,
                     cls == DlgClass::Static ? "710" : ""};
    };
    add(2568, DlgClass::Edit, 231, 91, 42, 10, kLdEdit);
    add(2569, DlgClass::UpDown, 273, 91, 9, 10, kLdSpin);
    // The volume fader stands two units above the level faders' row: its channel (the gain
    // strip's, 122 pixels high) ends where the volume field begins, not under it.
    add(2570, DlgClass::Custom, 234, 10, 15, 12, kLdFader);
    add(2755, DlgClass::Button, 216, 105, 19, 10, kLdButton);
    for (UINT i = 0; i < 6; ++i) {
        add(3000 + i, DlgClass::Edit, kLdLevelX[i], 91, 42, 10, kLdEdit);
        add(3010 + i, DlgClass::UpDown, kLdLevelX[i] + 42, 91, 9, 10, kLdSpin);
        add(3020 + i, DlgClass::Custom, kLdLevelFaderX[i], 12, 15, 12, kLdFader);
    }
    add(3016, DlgClass::UpDown, 800, 91, 9, 10, kLdSpin);
    for (UINT i = 0; i < 6; ++i)
        add(4460 + i, DlgClass::Button, kLdInputButtonX[i], 105, i == 5 ? 63 : 42, 10, kLdButton);
    add(2771, DlgClass::Static, 355, 134, 20, 7, WS_CHILD | SS_BITMAP);
    for (UINT c = 0; c < 8; ++c) {
        const int x = kLdColumnX[c];
        add(3050 + c, DlgClass::Custom, x - 1, 147, 40, 84, kLdFader);
        add(3030 + c, DlgClass::Edit, x, 264, 40, 10, kLdEdit);
        add(3040 + c, DlgClass::UpDown, x + 40, 264, 9, 10, kLdSpin);
        add(3060 + c, DlgClass::Button, x, 279, 40, 14, kLdButton);
        add(3070 + c, DlgClass::Button, x, 297, 40, 14, kLdButton);
        add(2791 + c, DlgClass::Button, x, 315, 40, 14, kLdLabel);
        add(2696 + c, DlgClass::Button, x, 325, 40, 14, kLdLabel);
        add(4800 + c, DlgClass::Custom, x, 349, 40, 8, kShown);
    }
    add(2683, DlgClass::Button, 231, 323, 50, 9, kLdButton);
    add(2684, DlgClass::Button, 231, 335, 50, 9, kLdButton);
    add(2685, DlgClass::Button, 231, 347, 50, 9, kLdButton);
    for (const LdPlace& d : kLdDelays) {
        add(d.nId, DlgClass::Edit, d.x, d.y, 44, 10, kLdEdit & ~WS_VISIBLE);
        add(d.nId + 20, DlgClass::UpDown, d.x + 44, d.y, 9, 10, kLdSpin);
    }
    for (const LdPlace& p : kLdIcons)
        add(p.nId, DlgClass::Button, p.x, p.y, 15, 15, kLdButton & ~WS_VISIBLE);
    for (const LdPlace& p : kLdSets)
        add(p.nId, DlgClass::Button, p.x, p.y, 30, 8, kLdButton & ~WS_VISIBLE);
    return rows;
}

constexpr auto kLevelDelayPage = MakeLevelDelayPage();

// ---- Advanced setting dialog (675, Arial 8): the window is the background's 660 x 256, so
// the controls from x 453 on (the spins, the source list and the quit button) lie outside
// it. The address entry and the channel list are the dialog's own controls. "Load default"
// is 52 units wide and the list 160 (the curve beside it 110) so that their words fit whole
// in both languages.
constexpr DWORD kAdvButton = kShown | BS_OWNERDRAW;
constexpr DWORD kAdvHiddenButton = kHidden | BS_OWNERDRAW;
constexpr DWORD kAdvSpin = WS_CHILD | UDS_ARROWKEYS;

constexpr DlgControlDef kAdvSeting[] = {
    {IDC_ADV_SOURCE_BUTTON, DlgClass::Button, 339, 143, 67, 10, kAdvHiddenButton, 0, ""},
    {IDC_ADV_OPTION3, DlgClass::Edit, 395, 164, 34, 8, kHidden | ES_CENTER, 0, ""},
    {IDC_ADV_OPTION3_SPIN, DlgClass::UpDown, 533, 152, 11, 14, kAdvSpin, 0, ""},
    {IDC_ADV_OPTION1, DlgClass::Edit, 95, 96, 34, 8, kHidden | ES_CENTER, 0, ""},
    {IDC_ADV_OPTION1_SPIN, DlgClass::UpDown, 542, 152, 11, 14, kAdvSpin, 0, ""},
    {IDC_ADV_QUIT, DlgClass::Button, 530, 133, 39, 12, kAdvButton, 0, ""},
    {IDC_ADV_IP, DlgClass::Custom, 55, 16, 73, 10, kShown, 0, nullptr},
    {IDC_ADV_PORT, DlgClass::Edit, 56, 31, 53, 8, kShown | ES_CENTER | ES_NUMBER, 0, ""},
    {IDC_ADV_APPLY, DlgClass::Button, 72, 45, 39, 12, kAdvButton, 0, ""},
    {IDC_ADV_CHANNELS, DlgClass::Custom, 150, 16, 160, 96, kShown | WS_BORDER, 0, nullptr},
    {IDC_ADV_LIMIT_THRESHOLD, DlgClass::Edit, 319, 127, 36, 8, kShown, 0, ""},
    {IDC_ADV_LIMIT_ATTACK, DlgClass::Edit, 149, 127, 36, 8, kShown, 0, ""},
    {IDC_ADV_LIMIT_RELEASE, DlgClass::Edit, 233, 127, 36, 8, kShown, 0, ""},
    {IDC_ADV_LIMIT_LEVEL, DlgClass::Edit, 386, 127, 36, 8, kShown, 0, ""},
    {IDC_ADV_LIMIT_THRESHOLD_SPIN, DlgClass::UpDown, 471, 153, 11, 14, kAdvSpin, 0, ""},
    {IDC_ADV_LIMIT_ATTACK_SPIN, DlgClass::UpDown, 489, 153, 11, 14, kAdvSpin, 0, ""},
    {IDC_ADV_LIMIT_RELEASE_SPIN, DlgClass::UpDown, 507, 153, 11, 14, kAdvSpin, 0, ""},
    {IDC_ADV_NOISE_SPIN, DlgClass::UpDown, 453, 153, 11, 14, kAdvSpin, 0, ""},
    {IDC_ADV_LIMIT_LEVEL_SPIN, DlgClass::UpDown, 521, 153, 11, 14, kAdvSpin, 0, ""},
    {IDC_ADV_LIMIT_CURVE, DlgClass::Static, 318, 16, 110, 96, kShown | SS_NOTIFY, 0, ""},
    {IDC_ADV_NOISE, DlgClass::Edit, 95, 79, 34, 8, kShown | ES_CENTER, 0, ""},
    {IDC_ADV_LOAD_DEFAULT, DlgClass::Button, 11, 45, 52, 12, kAdvButton, 0, ""},
    {IDC_ADV_LEVEL, DlgClass::Edit, 395, 177, 34, 8, kHidden | ES_CENTER, 0, ""},
    {IDC_ADV_OPTION4, DlgClass::Edit, 395, 191, 34, 8, kHidden | ES_CENTER, 0, ""},
    {IDC_ADV_LEVEL_SPIN, DlgClass::UpDown, 455, 173, 11, 14, kAdvSpin, 0, ""},
    {IDC_ADV_OPTION4_SPIN, DlgClass::UpDown, 531, 173, 11, 14, kAdvSpin, 0, ""},
    {IDC_ADV_SOURCE_LIST, DlgClass::ComboBox, 467, 187, 68, 30, kShown | CBS_DROPDOWN, 0, ""},
    {IDC_ADV_AUX_DISPLAY, DlgClass::Button, 11, 110, 50, 9, kAdvButton, 0, ""},
    {IDC_ADV_DESCRIPTION, DlgClass::Static, 150, 164, 193, 20, WS_CHILD, 0, ""},
};

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_ROUTE_MIX_COM, 123, 300, WS_CHILD, "Arial", 7, 0, nullptr, kRouteMixCom},
    {IDD_MIX_INPUT_COM, 559, 323, WS_CHILD, "System", 10, 0, nullptr, kMixInputCom},
    {IDD_GAIN_DLG, 53, 140, WS_CHILD, "MS Sans Serif", 8, 0, nullptr, kGainDlg},
    {IDD_INPUT_NOISE_DLG, 195, 88, kModal, "Arial", 7, IDS_ADVANCED_CAPTION, nullptr,
     kInputNoiseDlg},
    {IDD_INPUT_NOISE, 191, 57, kModal, "Arial", 7, IDS_NOISE_CAPTION, nullptr, kInputNoise},
    {IDD_INPUT_DLG, 1024, 431, WS_CHILD, "Arial", 7, 0, nullptr, kInputPage},
    {IDD_INMODE_DLG, 601, 112, WS_CHILD, "Arial", 8, 0, nullptr, kInModeDlg},
    {IDD_LEVEL_DELAY_DLG, 855, 382, WS_CHILD, "Arial", 8, 0, nullptr, kLevelDelayPage},

    {IDD_ADV_SETING, 592, 207, kModal, "Arial", 8, IDS_ADV_CAPTION, nullptr, kAdvSeting},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsInput{kDialogs};
