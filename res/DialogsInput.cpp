// Dialog templates of the input and mix pages: the mix source column and the mix panel,
// the gain strip, the advanced settings dialog and the noise threshold dialog. The pages
// bind their own controls to these ids; the column and the gain strip then place their
// controls in pixels (their fixed sizes are smaller than the templates).
#include "res/CDialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"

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

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_ROUTE_MIX_COM, 123, 300, WS_CHILD, "Arial", 7, 0, nullptr, kRouteMixCom},
    {IDD_MIX_INPUT_COM, 559, 323, WS_CHILD, "System", 10, 0, nullptr, kMixInputCom},
    {IDD_GAIN_DLG, 53, 140, WS_CHILD, "MS Sans Serif", 8, 0, nullptr, kGainDlg},
    {IDD_INPUT_NOISE_DLG, 195, 88, kModal, "Arial", 7, IDS_ADVANCED_CAPTION, nullptr,
     kInputNoiseDlg},
    {IDD_INPUT_NOISE, 191, 57, kModal, "Arial", 7, IDS_NOISE_CAPTION, nullptr, kInputNoise},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsInput{kDialogs};
