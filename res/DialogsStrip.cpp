// Dialog templates of the output strips and their dialogs: the strip of one output
// (110), the left/right link dialog (369), the phase dialog (1137), the channel-pair
// (370) and join-group (964) questions and the channel-link dialog (963). The output-map
// reset choice (711) is with the confirmation dialogs (DialogsConfirm.cpp).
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
// channel image until the strip binds its slider to it. The speaker type stands a unit
// higher than the strip's place for it (29): its face is 15 pixels high, for the Chinese
// names, and ends a pixel above the gain's label.
constexpr DlgControlDef kOutRoute[] = {
    {IDC_STRIP_SELECT, DlgClass::Button, 7, 4, 45, 10, kShown | BS_OWNERDRAW, 0, "CH"},
    {IDC_STRIP_TYPE, DlgClass::Button, 7, 28, 50, 10, kShown | BS_OWNERDRAW, 0, "NULL"},
    {IDC_STRIP_FADER, DlgClass::Static, 1, 47, 40, 65, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, "281"},
    {IDC_STRIP_GAIN, DlgClass::Edit, 37, 49, 28, 11, kShown | ES_CENTER, 0, nullptr},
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

// Phase, phase frequency and polarity of one output. The sliders take the size of their
// channel images; OK and Cancel are hidden.
constexpr DlgControlDef kPhaseSetting[] = {
    {IDC_PHASE_FREQ_SLIDER, DlgClass::Custom, 381, 89, 152, 21, WS_CHILD | WS_VISIBLE, 0, nullptr},
    {IDC_PHASE_POLARITY_SLIDER, DlgClass::Custom, 9, 88, 20, 20, WS_CHILD | WS_VISIBLE, 0, nullptr},
    {IDC_PHASE_SLIDER, DlgClass::Custom, 187, 88, 173, 21, WS_CHILD | WS_VISIBLE, 0, nullptr},
    {IDC_PHASE_FREQ_SPIN, DlgClass::UpDown, 505, 65, 8, 9, WS_CHILD, 0, nullptr},
    {IDC_PHASE_SPIN, DlgClass::UpDown, 293, 65, 8, 9, WS_CHILD, 0, nullptr},
    {IDC_PHASE_FREQ_EDIT, DlgClass::Edit, 465, 65, 40, 9, kShown | ES_CENTER, 0, nullptr},
    {IDC_PHASE_EDIT, DlgClass::Edit, 253, 65, 40, 9, kShown | ES_CENTER, 0, nullptr},
    {IDC_PHASE_POLARITY, DlgClass::Button, 90, 65, 34, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDOK, DlgClass::Button, 430, 210, 50, 14, WS_CHILD | BS_DEFPUSHBUTTON, 0, "OK"},
    {IDCANCEL, DlgClass::Button, 485, 210, 50, 14, WS_CHILD | BS_PUSHBUTTON, 0, "Cancel"},
};

// Which channel of a pair supplies the settings when the pair is linked.
constexpr DlgControlDef kChannelPair[] = {
    {IDOK, DlgClass::Button, 56, 79, 50, 14, kShown | BS_DEFPUSHBUTTON, IDS_BTN_OK, nullptr},
    {IDCANCEL, DlgClass::Button, 112, 79, 50, 14, kShown | BS_PUSHBUTTON, IDS_BTN_CANCEL, nullptr},
    {IDC_CHLINK_FIRST, DlgClass::Button, 6, 33, 101, 8, kShown | BS_AUTORADIOBUTTON,
     IDS_CHLINK_APPLY_FIRST + 0, nullptr},
    {IDC_CHLINK_SECOND, DlgClass::Button, 6, 49, 97, 8, kShown | BS_AUTORADIOBUTTON,
     IDS_CHLINK_APPLY_FIRST + 1, nullptr},
    {IDC_CHLINK_PROMPT, DlgClass::Static, 6, 11, 150, 14, WS_CHILD | WS_VISIBLE | SS_LEFT,
     IDS_CHLINK_QUESTION, nullptr},
};

// Which of four link groups a channel joins; OK (labelled "4") is group 4.
constexpr DlgControlDef kChangeGroupNum[] = {
    {IDOK, DlgClass::Button, 93, 63, 32, 13, kShown | BS_DEFPUSHBUTTON, 0, "4"},
    {IDC_JOIN_GROUP3, DlgClass::Button, 32, 63, 32, 13, kShown | BS_PUSHBUTTON, 0, "3"},
    {IDC_JOIN_GROUP2, DlgClass::Button, 93, 40, 32, 13, kShown | BS_PUSHBUTTON, 0, "2"},
    {IDC_JOIN_GROUP1, DlgClass::Button, 32, 41, 32, 13, kShown | BS_PUSHBUTTON, 0, "1"},
    {IDC_JOIN_PROMPT, DlgClass::Static, 25, 17, 101, 17, WS_CHILD | WS_VISIBLE | SS_CENTER,
     IDS_JOIN_GROUP_PROMPT, nullptr},
};

// The channel-link dialog: two report lists, the arrow buttons between them (">>" and
// ">>1".. ">>4" are never shown together) and OK. The buttons draw without bitmaps.
constexpr DlgControlDef kJointDebug[] = {
    {IDC_JODE_ADD_TO_4, DlgClass::Button, 129, 125, 21, 13, kShown | BS_OWNERDRAW, 0, ">>4"},
    {IDC_JODE_ADD_TO_3, DlgClass::Button, 129, 106, 21, 13, kShown | BS_OWNERDRAW, 0, ">>3"},
    {IDC_JODE_ADD_TO_2, DlgClass::Button, 129, 81, 21, 13, kShown | BS_OWNERDRAW, 0, ">>2"},
    {IDC_JODE_ADD_TO_1, DlgClass::Button, 129, 61, 21, 13, kShown | BS_OWNERDRAW, 0, ">>1"},
    {IDC_JODE_RELATIONS, DlgClass::Custom, 166, 33, 90, 134, kShown, 0, nullptr},
    {IDC_JODE_OPERABLE, DlgClass::Custom, 21, 33, 90, 134, kShown, 0, nullptr},
    {IDC_JODE_UNDO, DlgClass::Button, 129, 145, 21, 13, kShown | BS_OWNERDRAW, 0, "<<"},
    {IDC_JODE_ADD, DlgClass::Button, 129, 92, 21, 13, kShown | BS_OWNERDRAW, 0, ">>"},
    {IDOK, DlgClass::Button, 226, 174, 29, 12, kShown | BS_OWNERDRAW, IDS_JODE_OK, nullptr},
    {IDC_JODE_OPERABLE_LABEL, DlgClass::Static, 22, 19, 90, 12, WS_CHILD | WS_VISIBLE | SS_LEFT,
     IDS_JODE_OPERABLE, nullptr},
    {IDC_JODE_RELATIONS_LABEL, DlgClass::Static, 168, 19, 90, 12, WS_CHILD | WS_VISIBLE | SS_LEFT,
     IDS_JODE_RELATIONS, nullptr},
};

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_OUTROUTE_DLG, 98, 173, WS_CHILD, "Arial", 7, 0, nullptr, kOutRoute},
    {IDD_ALL_LINK_DLG, 183, 78, kModal, "Arial", 9, 0, "Prompting", kAllLink},
    {IDD_PHASE_SETTING_DLG, 542, 239, kModal, "Arial", 7, IDS_PHASE_TITLE, nullptr, kPhaseSetting},
    {IDD_CH_LINK_DLG, 166, 96, kModal, "Arial", 9, IDS_CHLINK_TITLE, nullptr, kChannelPair},
    {IDD_CHANGE_GROUP_NUM, 160, 91, kModal, "Arial", 9, IDS_JOIN_GROUP_TITLE, nullptr,
     kChangeGroupNum},
    {IDD_JODESET_DLG, 274, 197, kModal, "Arial", 10, IDS_JODE_TITLE, nullptr, kJointDebug},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsStrip{kDialogs};
