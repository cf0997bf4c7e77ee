// Dialog templates of the application shell: the main form, the message box, the
// communication monitor, the start page and the notice dialog.
#include "res/CDialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"

namespace {

// The visible, tab-stop style shared by the shown controls of every dialog in this file.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// The same style without WS_VISIBLE. The main form's system, report, preset and status controls
// using it are created unseen, yet they keep their place in the tab order.
constexpr DWORD kHidden = WS_CHILD | WS_TABSTOP;
// The modal frame with caption and system menu used by the monitor, message box, notice and
// lock-password dialogs. The main form, start page and last entry are plain children instead.
constexpr DWORD kModal = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;

// The main view's form. The buttons are drawn by their skins, which size them.
constexpr DlgControlDef kMainForm[] = {
    {IDC_MAIN_CONNECT, DlgClass::Button, 796, 20, 38, 12, kShown | BS_OWNERDRAW, 0, "]"},
    {IDC_MAIN_TAB, DlgClass::Tab, 0, 37, 852, 255, kShown, 0, "Tab1"},
    {IDC_MAIN_PRESET_MENU, DlgClass::Button, 76, 3, 38, 12, kShown | BS_OWNERDRAW, 0, "]"},
    {IDC_MAIN_SYSTEM, DlgClass::Button, 663, 71, 38, 12, kHidden | BS_OWNERDRAW, 0, "System"},
    {IDC_MAIN_REPORT, DlgClass::Button, 590, 72, 48, 17, kHidden | BS_OWNERDRAW, 0, "Report"},
    {IDC_MAIN_TRANSFER_BAR, DlgClass::Progress, 761, 4, 9, 13, kHidden, 0, "Progress1"},
    {IDC_MAIN_PRESET_NAME_EDIT, DlgClass::Edit, 765, 3, 6, 12, kHidden | ES_READONLY | ES_CENTER, 0,
     ""},
    {IDC_MAIN_SETTINGS_MENU, DlgClass::Button, 119, 3, 38, 12, kShown | BS_OWNERDRAW, 0, "]"},
    {IDC_MAIN_PRESET_FIRST, DlgClass::Button, 753, 56, 8, 8, kHidden | BS_OWNERDRAW, 0, "1"},
    {IDC_MAIN_PRESET_FIRST + 1, DlgClass::Button, 763, 56, 8, 8, kHidden | BS_OWNERDRAW, 0, "2"},
    {IDC_MAIN_PRESET_FIRST + 2, DlgClass::Button, 748, 58, 8, 8, kHidden | BS_OWNERDRAW, 0, "3"},
    {IDC_MAIN_PRESET_FIRST + 3, DlgClass::Button, 760, 57, 8, 8, kHidden | BS_OWNERDRAW, 0, "4"},
    {IDC_MAIN_SWITCH, DlgClass::Button, 281, 19, 55, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_PAGE_0, DlgClass::Button, 369, 0, 80, 14, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_PAGE_2, DlgClass::Button, 449, 0, 80, 14, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_PRESET_NAME, DlgClass::Button, 46, 2, 50, 11, kHidden | WS_DISABLED | BS_OWNERDRAW, 0,
     "AAAAAA"},
    {IDC_MAIN_MINIMIZE, DlgClass::Button, 810, 3, 13, 10, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_EXIT, DlgClass::Button, 830, 3, 13, 10, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_LINK_CAPTION, DlgClass::Button, 526, 7, 130, 14, kShown | WS_DISABLED, 0,
     "未连接设备"},
    {IDC_MAIN_OUTPUT_PANEL, DlgClass::Button, 311, 0, 28, 10, kHidden | WS_DISABLED | BS_OWNERDRAW,
     0, "Button1"},
    {IDC_MAIN_UNUSED_BUTTON, DlgClass::Button, 665, 1, 53, 12, kHidden | WS_DISABLED | BS_OWNERDRAW,
     0, ""},
    {IDC_MAIN_LOCK, DlgClass::Button, 56, 20, 38, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_MIX_PANEL, DlgClass::Button, 9, 20, 38, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_LR_LINK, DlgClass::Button, 103, 20, 45, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_RESET_MAP, DlgClass::Button, 157, 20, 39, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_DELAY_PANEL, DlgClass::Button, 163, 3, 38, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_INPUT_SOURCE, DlgClass::Button, 517, 21, 45, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_INPUT_KIND, DlgClass::Button, 415, 21, 45, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_MAIN_LINK_LAMP, DlgClass::Static, 754, 20, 15, 12, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0,
     ""},
};

// The program's message box: the text centred over one or two buttons.
constexpr DlgControlDef kMessageBox[] = {
    {IDC_MSG_TEXT, DlgClass::Static, -1, 25, 184, 27, WS_CHILD | WS_VISIBLE | SS_CENTER, 0,
     nullptr},
    {IDOK, DlgClass::Button, 37, 56, 50, 14, kShown | BS_DEFPUSHBUTTON, IDS_BTN_OK, nullptr},
    {IDCANCEL, DlgClass::Button, 101, 56, 50, 14, kShown | BS_PUSHBUTTON, IDS_BTN_CANCEL, nullptr},
};

// Communication monitor: written and read data side by side.
constexpr DWORD kLog = kShown | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
// The two 190 × 190 read-only logs stand at x 7 and x 203, six units apart. The clear button's
// right edge (343 + 50 = 393) lines up with the read log's (203 + 190). Both labels take their
// text from string IDs, not literals.
constexpr DlgControlDef kLockData[] = {
    {IDC_WRITE_LABEL, DlgClass::Static, 7, 6, 120, 9, WS_CHILD | WS_VISIBLE | SS_LEFT,
     IDS_MONITOR_WRITE, nullptr},
    {IDC_WRITE_LOG, DlgClass::Edit, 7, 17, 190, 190, kLog, 0, nullptr},
    {IDC_READ_LABEL, DlgClass::Static, 203, 6, 120, 9, WS_CHILD | WS_VISIBLE | SS_LEFT,
     IDS_MONITOR_READ, nullptr},
    {IDC_READ_LOG, DlgClass::Edit, 203, 17, 190, 190, kLog, 0, nullptr},
    {IDC_MONITOR_EDIT1, DlgClass::Edit, 7, 214, 40, 13, kShown, 0, nullptr},
    {IDC_MONITOR_EDIT2, DlgClass::Edit, 52, 214, 40, 13, kShown, 0, nullptr},
    {IDC_CLEAR_LOGS, DlgClass::Button, 343, 213, 50, 14, kShown, IDS_MONITOR_CLEAR, nullptr},
};

// Start page: two mode buttons on a drawn background.
constexpr DlgControlDef kCaptionView[] = {
    {IDC_START_MODE1, DlgClass::Button, 346, 133, 46, 17, kShown, IDS_START_MODE1, nullptr},
    {IDC_START_MODE2, DlgClass::Button, 170, 133, 50, 17, kShown, IDS_START_MODE2, nullptr},
};

// Notice dialog: one text and one button.
constexpr DlgControlDef kWarn[] = {
    {IDOK, DlgClass::Button, 57, 41, 50, 14, kShown | BS_DEFPUSHBUTTON, IDS_BTN_OK, nullptr},
    {IDC_WARN_TEXT, DlgClass::Static, 4, 1, 156, 37, WS_CHILD | WS_VISIBLE | SS_CENTER, 0, nullptr},
};

// Password of the tuning lock: the prompt over a centred password edit, then OK and
// button 3 (Cancel in set mode, "reset" in unlock mode). The texts follow the mode.
constexpr DlgControlDef kUnEncryption[] = {
    {IDC_LOCK_PROMPT, DlgClass::Static, 8, 8, 123, 10, WS_CHILD | WS_VISIBLE | SS_CENTER,
     IDS_LOCK_PROMPT, nullptr},
    {IDC_LOCK_PASSWORD, DlgClass::Edit, 30, 23, 79, 13,
     kShown | ES_PASSWORD | ES_CENTER | ES_AUTOHSCROLL, 0, nullptr},
    {IDOK, DlgClass::Button, 14, 48, 50, 14, kShown | BS_DEFPUSHBUTTON, IDS_LOCK_SET_OK, nullptr},
    {IDC_LOCK_RESET, DlgClass::Button, 75, 48, 50, 14, kShown | BS_PUSHBUTTON, IDS_LOCK_SET_CANCEL,
     nullptr},
};

// Seven templates. The three WS_CHILD entries have no caption, and neither does the lock-password
// dialog, which has no title ID or text. The monitor and notice dialogs take their titles from
// string IDs; the message box has a literal title. The last entry has an empty control list, so
// only its window comes from the template.
constexpr DlgTemplateDef kDialogs[] = {
    {IDD_MAIN_FORM, 853, 400, WS_CHILD, "Arial", 8, 0, nullptr, kMainForm},
    {IDD_LOCK_DATA, 400, 234, kModal, "Arial", 9, IDS_MONITOR_CAPTION, nullptr, kLockData},
    {IDD_MESSAGE_BOX, 183, 78, kModal, "Arial", 9, 0, "AfxMessageBox", kMessageBox},
    {IDD_CAPTION_VIEW, 471, 237, WS_CHILD, "Arial", 10, 0, nullptr, kCaptionView},
    {IDD_WARN, 163, 63, kModal, "Arial", 8, IDS_WARN_CAPTION, nullptr, kWarn},
    {IDD_UNENCRYPTION, 139, 72, kModal, "Arial", 9, 0, nullptr, kUnEncryption},
    {IDD_ENCRYPTION, 457, 278, WS_CHILD, "System", 8, 0, nullptr, {}},
};

} // namespace

// A view over kDialogs, whose static storage keeps it valid for the whole run.
const std::span<const DlgTemplateDef> g_DialogsShell{kDialogs};
