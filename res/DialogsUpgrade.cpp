// Dialog templates of the firmware-upgrade dialog (270) and the link chooser (144).
//
// 270: the visible part (path, Browse, the red status line, the bar with its percentage,
// Update and Quit) fits the 397 x 160 pixel client the dialog gives itself; the two group
// boxes, their labels, the three radio buttons and the COM list lie below that cut, created
// hidden. The dialog sets every text in the interface language; the template's are the
// English ones.
#include "res/CDialogTemplates.h"
#include "res/ResourceIdsUpgrade.h"
#include "res/WinResTypes.h"

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kHidden = WS_CHILD | WS_TABSTOP;
constexpr DWORD kModal = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;

constexpr DlgControlDef kUpgrade[] = {
    {IDC_UPGRADE_PATH, DlgClass::Edit, 6, 8, 162, 12, kShown | WS_BORDER | ES_AUTOHSCROLL, 0, ""},
    {IDC_UPGRADE_BROWSE, DlgClass::Button, 172, 7, 48, 14, kShown | BS_PUSHBUTTON,
     IDS_UPGRADE_BROWSE, nullptr},
    {IDC_UPGRADE_STATUS, DlgClass::Static, 6, 26, 214, 10, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, ""},
    {IDC_UPGRADE_PROGRESS, DlgClass::Progress, 6, 40, 214, 12, WS_CHILD | WS_VISIBLE | WS_BORDER, 0,
     nullptr},
    {IDC_UPGRADE_UPDATE, DlgClass::Button, 50, 60, 52, 15, kShown | BS_PUSHBUTTON,
     IDS_UPGRADE_UPDATE, nullptr},
    {IDC_UPGRADE_CANCEL, DlgClass::Button, 125, 60, 52, 15, kShown | BS_PUSHBUTTON,
     IDS_UPGRADE_QUIT, nullptr},
    // Below the cut.
    {IDC_UPGRADE_FILE_GROUP, DlgClass::Button, 6, 92, 214, 30, WS_CHILD | BS_GROUPBOX,
     IDS_UPGRADE_FILE_GROUP, nullptr},
    {IDC_UPGRADE_FILE_LABEL, DlgClass::Static, 16, 104, 60, 10, WS_CHILD | SS_LEFT,
     IDS_UPGRADE_FILE_LABEL, nullptr},
    {IDC_UPGRADE_LINK_GROUP, DlgClass::Button, 6, 126, 214, 44, WS_CHILD | BS_GROUPBOX,
     IDS_UPGRADE_LINK_GROUP, nullptr},
    {IDC_UPGRADE_LINK_LABEL, DlgClass::Static, 16, 138, 100, 10, WS_CHILD | SS_LEFT,
     IDS_UPGRADE_LINK_GROUP, nullptr},
    {IDC_LINK_USB, DlgClass::Button, 14, 152, 36, 10, kHidden | BS_AUTORADIOBUTTON, 0, "USB"},
    {IDC_UPGRADE_WIFI, DlgClass::Button, 54, 152, 36, 10, kHidden | BS_AUTORADIOBUTTON, 0, "WIFI"},
    {IDC_LINK_COM, DlgClass::Button, 94, 152, 36, 10, kHidden | BS_AUTORADIOBUTTON, 0, "COM"},
    {IDC_UPGRADE_COM_LIST, DlgClass::ComboBox, 134, 150, 80, 12, kHidden | CBS_DROPDOWNLIST, 0,
     nullptr},
};

// Three radio buttons over the COM list and the Link button.
constexpr DlgControlDef kConnect[] = {
    {IDC_LINK_USB, DlgClass::Button, 14, 10, 150, 12, kShown | BS_AUTORADIOBUTTON, 0,
     "Use the USB connect to the device"},
    {IDC_LINK_WIFI, DlgClass::Button, 14, 26, 150, 12, kShown | BS_AUTORADIOBUTTON, 0,
     "Use the WIFI connect to the device"},
    {IDC_LINK_COM, DlgClass::Button, 14, 42, 150, 12, kShown | BS_AUTORADIOBUTTON, 0,
     "Use the COM connect to the device"},
    {IDC_LINK_COM_LIST, DlgClass::ComboBox, 26, 58, 100, 12, kShown | CBS_DROPDOWNLIST, 0, nullptr},
    {IDOK, DlgClass::Button, 60, 80, 60, 15, kShown | BS_DEFPUSHBUTTON, 0, "Link"},
};

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_UPGRADE_DLG, 227, 175, kModal, "Arial", 9, IDS_UPGRADE_CAPTION, nullptr, kUpgrade},
    {IDD_CONNECT_DLG, 180, 104, kModal, "Arial", 9, 0, "Link", kConnect},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsUpgrade{kDialogs};
