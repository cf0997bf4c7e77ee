// Dialog templates of the output strips and their dialogs: the strip of one output
// (110) and the left/right link dialog (369). The output-map reset choice (711) is with
// the confirmation dialogs (DialogsConfirm.cpp).
#include "res/CDialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"
#include "res/WinResTypes.h"

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// Created without the visible style and disabled: the buddies of the edits, the link
// button and the mix-source toggles, which no operation shows.
constexpr DWORD kHidden = WS_CHILD | WS_DISABLED;
constexpr DWORD kModal = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;

// The strip of one output, top to bottom: channel select, speaker type, the gain fader
// with its edit, phase, polarity, mute and delay. The fader is a static holding its
// channel image until the strip binds its slider to it.
constexpr DlgControlDef kOutRoute[] = {
    {IDC_STRIP_SELECT, DlgClass::Button, 7, 4, 45, 10, kShown | BS_OWNERDRAW, 0, "CH"},
    {IDC_STRIP_TYPE, DlgClass::Button, 9, 29, 50, 10, kShown | BS_OWNERDRAW, 0, "NULL"},
    {IDC_STRIP_FADER, DlgClass::Static, 1, 47, 40, 65, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, "281"},
    {IDC_STRIP_GAIN, DlgClass::Edit, 37, 50, 28, 9, kShown | ES_CENTER, 0, nullptr},
    {IDC_STRIP_PHASE, DlgClass::Edit, 37, 67, 28, 9, kShown | ES_CENTER, 0, nullptr},
    {IDC_STRIP_POLARITY, DlgClass::Button, 37, 83, 24, 11, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_STRIP_MUTE, DlgClass::Button, 37, 102, 25, 10, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_STRIP_DELAY, DlgClass::Edit, 30, 125, 34, 9, kShown | ES_CENTER, 0, nullptr},
    {IDC_STRIP_GAIN_SPIN, DlgClass::UpDown, 65, 50, 8, 9, kHidden, 0, nullptr},
    {IDC_STRIP_PHASE_SPIN, DlgClass::UpDown, 65, 67, 8, 9, kHidden, 0, nullptr},
    {IDC_STRIP_DELAY_SPIN, DlgClass::UpDown, 64, 125, 8, 9, kHidden, 0, nullptr},
    {IDC_STRIP_LINK, DlgClass::Button, 78, 163, 21, 10, kHidden | BS_OWNERDRAW, 0, ""},
    {2819, DlgClass::Button, 87, 4, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2820, DlgClass::Button, 87, 14, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2821, DlgClass::Button, 87, 24, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2822, DlgClass::Button, 87, 34, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2823, DlgClass::Button, 87, 44, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2824, DlgClass::Button, 87, 54, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2831, DlgClass::Button, 87, 64, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2832, DlgClass::Button, 87, 74, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2833, DlgClass::Button, 87, 84, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2834, DlgClass::Button, 87, 94, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2835, DlgClass::Button, 87, 104, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2836, DlgClass::Button, 87, 114, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2837, DlgClass::Button, 87, 124, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2838, DlgClass::Button, 87, 134, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2839, DlgClass::Button, 87, 144, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
    {2840, DlgClass::Button, 87, 154, 11, 9, kHidden | BS_OWNERDRAW, 0, ""},
};

// Copy direction before the left/right outputs are linked.
constexpr DlgControlDef kAllLink[] = {
    {IDOK, DlgClass::Button, 37, 56, 50, 14, kShown | BS_DEFPUSHBUTTON, 0, "OK"},
    {IDCANCEL, DlgClass::Button, 101, 56, 50, 14, kShown | BS_PUSHBUTTON, 0, "Cancel"},
    {IDC_LRLINK_PROMPT, DlgClass::Static, 8, 5, 170, 16, WS_CHILD | WS_VISIBLE | SS_CENTER, 0,
     "Need to synchronize the data transfer, \nplease select sync mode"},
    {IDC_LRLINK_LEFT_TO_RIGHT, DlgClass::Button, 58, 25, 91, 10, kShown | BS_AUTORADIOBUTTON, 0,
     "Copy from left to right"},
    {IDC_LRLINK_RIGHT_TO_LEFT, DlgClass::Button, 58, 39, 91, 10, kShown | BS_AUTORADIOBUTTON, 0,
     "Copy from right to left "},
};

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_OUTROUTE_DLG, 98, 173, WS_CHILD, "Arial", 7, 0, nullptr, kOutRoute},
    {IDD_ALL_LINK_DLG, 183, 78, kModal, "Arial", 9, 0, "Prompting", kAllLink},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsStrip{kDialogs};
