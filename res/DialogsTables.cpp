// Dialog templates of the grid's dialogs: the parameter table (102), the machine-preset
// dialog (170) and its preset-name entry (666). Every text is set by the dialog in the
// interface language; the template's are the English ones.
#include "res/CDialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsTables.h"
#include "res/WinResTypes.h"

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kModal = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;

// Print and Export over the report list.
constexpr DlgControlDef kDataView[] = {
    {IDC_DATAVIEW_PRINT, DlgClass::Button, 16, 7, 50, 12, kShown | BS_PUSHBUTTON,
     IDS_DATAVIEW_PRINT, nullptr},
    {IDC_DATAVIEW_LIST, DlgClass::Custom, 7, 21, 365, 218, kShown | WS_BORDER, 0, nullptr},
    {IDC_DATAVIEW_EXPORT, DlgClass::Button, 130, 7, 50, 12, kShown | BS_PUSHBUTTON,
     IDS_DATAVIEW_EXPORT, nullptr},
};

// The preset grid over the mode's action and Quit.
constexpr DlgControlDef kProgram[] = {
    {IDC_PRESET_ACTION, DlgClass::Button, 52, 101, 50, 14, kShown | BS_DEFPUSHBUTTON,
     IDS_PRESET_ACTION_FIRST, nullptr},
    {IDC_PRESET_GRID, DlgClass::Custom, 21, 4, 201, 92, kShown | WS_BORDER, 0, nullptr},
    {IDCANCEL, DlgClass::Button, 141, 101, 50, 14, kShown | BS_PUSHBUTTON, IDS_PRESET_QUIT,
     nullptr},
};

// The name field beside its preset number, over OK and Cancel.
constexpr DlgControlDef kSave[] = {
    {IDC_PRESET_NAME_EDIT, DlgClass::Edit, 43, 7, 79, 13, kShown | WS_BORDER | ES_AUTOHSCROLL, 0,
     nullptr},
    {IDOK, DlgClass::Button, 10, 31, 50, 14, kShown | BS_DEFPUSHBUTTON, IDS_BTN_OK, nullptr},
    {IDCANCEL, DlgClass::Button, 75, 31, 50, 14, kShown | BS_PUSHBUTTON, IDS_BTN_CANCEL, nullptr},
    {IDC_PRESET_NUMBER_LABEL, DlgClass::Static, 4, 10, 38, 8, WS_CHILD | WS_VISIBLE | SS_LEFT, 0,
     "No."},
};

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_DATAVIEW_DLG, 377, 247, kModal, "System", 8, IDS_DATAVIEW_CAPTION, nullptr, kDataView},
    {IDD_PROGRAM_DLG, 245, 120, kModal, "Arial", 9, IDS_PRESET_CAPTION_FIRST, nullptr, kProgram},
    {IDD_SAVE_DLG, 135, 51, kModal, "Arial", 9, IDS_PRESET_NAME_CAPTION, nullptr, kSave},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsTables{kDialogs};
