// Dialog templates of the confirmation dialogs: the boot-default source (1259), the
// factory-reset warning (1214), the output-map reset choice (711) and the save prompt (719).
// Every text is set by the dialog in the interface language; the template's are the
// English ones.
#include "res/CDialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsConfirm.h"
#include "res/ResourceIdsStrip.h"
#include "res/WinResTypes.h"

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCentred = WS_CHILD | WS_VISIBLE | SS_CENTER;
constexpr DWORD kModal = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;

// The question over a drop list; the list button takes the size of its face (701).
constexpr DlgControlDef kDefSource[] = {
    {IDC_DEF_SOURCE_TEXT, DlgClass::Static, 14, 10, 174, 24, WS_CHILD | WS_VISIBLE | SS_LEFT,
     IDS_DEF_SOURCE_QUESTION, nullptr},
    {IDC_DEF_SOURCE_LIST, DlgClass::Button, 72, 44, 38, 12, kShown | BS_OWNERDRAW, 0, nullptr},
};

// A red title line and the warning, over OK and Quit.
constexpr DlgControlDef kInit[] = {
    {IDC_INIT_TITLE, DlgClass::Static, 0, 8, 163, 12, kCentred, IDS_INIT_TITLE, nullptr},
    {IDC_INIT_TEXT, DlgClass::Static, 0, 26, 163, 12, kCentred, IDS_INIT_TEXT, nullptr},
    {IDOK, DlgClass::Button, 24, 50, 50, 14, kShown | BS_DEFPUSHBUTTON, IDS_BTN_OK, nullptr},
    {IDCANCEL, DlgClass::Button, 89, 50, 50, 14, kShown | BS_PUSHBUTTON, IDS_INIT_QUIT, nullptr},
};

// Output-map reset: empty the map, restore the factory map, or leave it.
constexpr DlgControlDef kReMap[] = {
    {IDC_REMAP_TEXT, DlgClass::Static, 0, 22, 183, 12, kCentred, IDS_REMAP_QUESTION, nullptr},
    {IDOK, DlgClass::Button, 14, 52, 46, 14, kShown | BS_DEFPUSHBUTTON, IDS_REMAP_EMPTIED, nullptr},
    {IDC_REMAP_DEFAULT, DlgClass::Button, 68, 52, 46, 14, kShown | BS_PUSHBUTTON, IDS_REMAP_DEFAULT,
     nullptr},
    {IDCANCEL, DlgClass::Button, 122, 52, 46, 14, kShown | BS_PUSHBUTTON, IDS_BTN_CANCEL, nullptr},
};

// Save prompt: yes, no or cancel.
constexpr DlgControlDef kSaveData[] = {
    {IDC_SAVE_DATA_TEXT, DlgClass::Static, 0, 22, 183, 12, kCentred, IDS_SAVE_DATA_QUESTION,
     nullptr},
    {IDOK, DlgClass::Button, 14, 52, 46, 14, kShown | BS_DEFPUSHBUTTON, IDS_BTN_YES, nullptr},
    {IDC_SAVE_DATA_NO, DlgClass::Button, 68, 52, 46, 14, kShown | BS_PUSHBUTTON, IDS_BTN_NO,
     nullptr},
    {IDCANCEL, DlgClass::Button, 122, 52, 46, 14, kShown | BS_PUSHBUTTON, IDS_BTN_CANCEL, nullptr},
};

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_DEF_SOURCE_DLG, 202, 76, kModal, "Arial", 7, IDS_BOOT_DEFAULT_SOURCE, nullptr, kDefSource},
    {IDD_INIT_DLG, 163, 74, kModal, "Arial", 9, IDS_INIT_CAPTION, nullptr, kInit},
    {IDD_REMAP_DLG, 183, 78, kModal, "Arial", 9, 0, "Prompting", kReMap},
    {IDD_SAVE_DATA_DLG, 183, 78, kModal, "Arial", 9, 0, "Prompting", kSaveData},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsConfirm{kDialogs};
