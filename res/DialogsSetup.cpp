// Dialog templates of the version dialog (269), the about dialog (100), the setup dialog
// (874) and its administrator password (938). Every text is set by the dialog in the
// interface language; the template's are the English ones. The setup and password
// windows take the size of their background skins; their skinned buttons the size of
// their faces.
#include "res/CDialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsSetup.h"
#include "res/WinResTypes.h"

// Collected by the table of its kind.
extern const std::span<const DlgTemplateDef> g_DialogsSetup;

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kText = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kModal = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kSkinned = kShown | BS_OWNERDRAW;
constexpr DWORD kSkinnedHidden = WS_CHILD | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kPopup = 0; // a top-level window without a frame

// The picture at the left; the versions, a notice and the hidden link at the right; the
// two buttons at the bottom right, "Help" (which does nothing) left of "Quit" (where it
// once lay one unit beside and under "Quit", which then looked cut at its right edge).
constexpr DlgControlDef kVersion[] = {
    {IDC_VERSION_PICTURE, DlgClass::Static, 1, 5, 73, 71, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0,
     "275"},
    {IDC_VERSION_LINK, DlgClass::Static, 84, 50, 119, 8, WS_CHILD | SS_LEFT, 0,
     "https://www.example.com/"},
    {IDC_VERSION_NOTICE, DlgClass::Static, 84, 39, 108, 8, kText, IDS_VERSION_NOTICE, nullptr},
    {IDC_VERSION_HELP, DlgClass::Button, 92, 65, 50, 14, kShown | BS_PUSHBUTTON, IDS_VERSION_HELP,
     nullptr},
    {IDC_VERSION_SOFTWARE, DlgClass::Static, 84, 29, 112, 8, kText, 0, "Static"},
    {IDC_VERSION_DEVICE, DlgClass::Static, 84, 19, 112, 8, kText, 0, ""},
    {IDC_VERSION_EMPTY, DlgClass::Static, 83, 5, 63, 8, kText, 0, ""},
    {IDC_VERSION_QUIT, DlgClass::Button, 146, 65, 50, 14, kShown | BS_PUSHBUTTON, IDS_VERSION_QUIT,
     nullptr},
};

// The program's icon, the version line and a notice, OK at the right.
constexpr DlgControlDef kAbout[] = {
    {IDC_ABOUT_ICON, DlgClass::Custom, 11, 17, 21, 20, WS_CHILD | WS_VISIBLE, 0, nullptr},
    {IDC_ABOUT_VERSION, DlgClass::Static, 40, 10, 130, 8, kText, 0, "VXM350 Version 1.0"},
    {IDC_ABOUT_NOTICE, DlgClass::Static, 40, 25, 130, 8, kText, IDS_ABOUT_NOTICE, nullptr},
    {IDOK, DlgClass::Button, 178, 7, 50, 14, kShown | BS_DEFPUSHBUTTON, IDS_BTN_OK, nullptr},
};

// Setup: minimise and close at the top right and connect at the top left, always shown;
// page 0 the administrator, page-1 and language buttons in a column; page 1 the presets
// 1..6 in two rows of three and the page-0 button below them. Presets 7..10 stay hidden.
constexpr DlgControlDef kSetup[] = {
    {IDC_SETUP_CONNECT, DlgClass::Button, 8, 20, 54, 15, kSkinned, 0, nullptr},
    {IDC_SETUP_MINIMISE, DlgClass::Button, 163, 2, 12, 11, kSkinned, 0, nullptr},
    {IDC_SETUP_CLOSE, DlgClass::Button, 176, 2, 12, 11, kSkinned, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 0, DlgClass::Button, 17, 44, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 1, DlgClass::Button, 74, 44, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 2, DlgClass::Button, 131, 44, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 3, DlgClass::Button, 17, 68, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 4, DlgClass::Button, 74, 68, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 5, DlgClass::Button, 131, 68, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 6, DlgClass::Button, 17, 92, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 7, DlgClass::Button, 131, 92, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 8, DlgClass::Button, 17, 20, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_PRESET_FIRST + 9, DlgClass::Button, 131, 20, 40, 19, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_ADMIN, DlgClass::Button, 63, 44, 63, 16, kSkinned, 0, nullptr},
    {IDC_SETUP_PAGE1, DlgClass::Button, 63, 64, 63, 16, kSkinned, 0, nullptr},
    {IDC_SETUP_PAGE0, DlgClass::Button, 63, 92, 63, 16, kSkinnedHidden, 0, nullptr},
    {IDC_SETUP_LANGUAGE, DlgClass::Button, 63, 84, 63, 16, kSkinned, 0, nullptr},
};

// Administrator password: the edit in the middle, OK below it, minimise and close at the
// top right.
constexpr DlgControlDef kPassword[] = {
    {IDC_ADMIN_PASSWORD, DlgClass::Edit, 23, 31, 103, 12, kShown | ES_PASSWORD | WS_BORDER, 0, ""},
    {IDOK, DlgClass::Button, 51, 49, 46, 15, kSkinned, 0, nullptr},
    {IDC_ADMIN_MINIMISE, DlgClass::Button, 120, 2, 12, 11, kSkinned, 0, nullptr},
    {IDC_ADMIN_CLOSE, DlgClass::Button, 134, 2, 12, 11, kSkinned, 0, nullptr},
};

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_VERSION_DLG, 203, 84, kModal, "Arial", 9, IDS_VERSION_CAPTION, nullptr, kVersion},
    {IDD_ABOUTBOX, 235, 56, kModal, "MS Sans Serif", 8, 0, "About VXM350", kAbout},
    {IDD_ADD_SET_DLG, 189, 112, kPopup, "Arial", 9, 0, nullptr, kSetup},
    {IDD_ADD_PW_DLG, 148, 70, kPopup, "Arial", 9, 0, nullptr, kPassword},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsSetup{kDialogs};
