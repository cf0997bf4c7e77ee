// Dialog templates of the grid's dialogs: the parameter table (102). Every text is set by
// the dialog in the interface language; the template's are the English ones.
#include "res/CDialogTemplates.h"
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

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_DATAVIEW_DLG, 377, 247, kModal, "System", 8, IDS_DATAVIEW_CAPTION, nullptr, kDataView},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsTables{kDialogs};
