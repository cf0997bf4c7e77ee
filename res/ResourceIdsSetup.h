// Resource ids of the version dialog, the about dialog, the setup dialog and its
// administrator password (res/DialogsSetup.cpp, StringsSetup.cpp, SkinsSetup.cpp). Their
// texts use 23100-23199.
#pragma once

#include "platform/WinTypes.h"

// Templates.
constexpr UINT IDD_ABOUTBOX = 100;    // about dialog (the framework's About command)
constexpr UINT IDD_VERSION_DLG = 269; // version dialog (settings menu, About)
constexpr UINT IDD_ADD_SET_DLG = 874; // setup dialog (opened by nothing)
constexpr UINT IDD_ADD_PW_DLG = 938;  // administrator password

// The framework's About command.
constexpr UINT ID_APP_ABOUT = 57664;

// Version dialog.
constexpr UINT IDC_VERSION_PICTURE = 2065;
constexpr UINT IDC_VERSION_LINK = 1895; // hidden link label
constexpr UINT IDC_VERSION_NOTICE = 1894;
constexpr UINT IDC_VERSION_HELP = 8802; // "Help": does nothing
constexpr UINT IDC_VERSION_SOFTWARE = 1875;
constexpr UINT IDC_VERSION_DEVICE = 1877;
constexpr UINT IDC_VERSION_EMPTY = 1876;
constexpr UINT IDC_VERSION_QUIT = 1874; // "Quit": closes

// About dialog.
constexpr UINT IDC_ABOUT_ICON = 1866;
constexpr UINT IDC_ABOUT_VERSION = 1867;
constexpr UINT IDC_ABOUT_NOTICE = 1868;

// Setup dialog.
constexpr UINT IDC_SETUP_CONNECT = 2819;
constexpr UINT IDC_SETUP_MINIMISE = 2820;
constexpr UINT IDC_SETUP_CLOSE = 2821;
constexpr UINT IDC_SETUP_PRESET_FIRST = 2822; // + preset 0..9 (presets 1..10)
constexpr UINT IDC_SETUP_ADMIN = 2832;
constexpr UINT IDC_SETUP_PAGE1 = 2833;
constexpr UINT IDC_SETUP_PAGE0 = 2834;
constexpr UINT IDC_SETUP_LANGUAGE = 2835;

// Administrator password dialog (OK is IDOK).
constexpr UINT IDC_ADMIN_PASSWORD = 2818;
constexpr UINT IDC_ADMIN_CLOSE = 2819;
constexpr UINT IDC_ADMIN_MINIMISE = 2820;

// Skins.
constexpr UINT IDB_VERSION_PICTURE = 275;
constexpr UINT IDB_SETUP_BACK_CN = 875; // page 1
constexpr UINT IDB_SETUP_BACK_EN = 876; // page 1
constexpr UINT IDB_SETUP_BACK = 877;    // page 0
// The setup buttons' faces, 878-937 (SkinsSetup.cpp, table kSetupFaces of CAddSet_Dlg).
constexpr UINT IDB_SETUP_CONNECT_CN = 878;   // normal, pressed; English 880, 881
constexpr UINT IDB_SETUP_PRESET_FIRST = 882; // + 2 * preset: normal, pressed
constexpr UINT IDB_SETUP_PRESET_LIT = 902;   // + preset: highlighted
constexpr UINT IDB_SETUP_ADMIN_CN = 912;     // normal, pressed; English + 2
constexpr UINT IDB_SETUP_PAGE1_CN = 916;
constexpr UINT IDB_SETUP_PAGE0_CN = 920;
constexpr UINT IDB_SETUP_LANGUAGE_CN = 924;
constexpr UINT IDB_SETUP_CONNECT_LIT_CN = 928; // highlighted; English 929
constexpr UINT IDB_SETUP_CLOSE = 930;          // normal, pressed
constexpr UINT IDB_SETUP_CLOSE_HOVER = 932;
constexpr UINT IDB_SETUP_MINIMISE_HOVER = 933;
constexpr UINT IDB_SETUP_MINIMISE = 934;         // normal, pressed (both dialogs)
constexpr UINT IDB_SETUP_CONNECT_HOVER_CN = 936; // English 937
constexpr UINT IDB_ADMIN_BACK = 939;
constexpr UINT IDB_ADMIN_OK_CN = 940; // normal, pressed; English 942, 943
constexpr UINT IDB_ADMIN_OK_EN = 942;
constexpr UINT IDB_ADMIN_CLOSE = 944;

// Texts.
constexpr UINT IDS_VERSION_CAPTION = 23100; // "关于" / "About"
constexpr UINT IDS_VERSION_HELP = 23101;
constexpr UINT IDS_VERSION_QUIT = 23102;
constexpr UINT IDS_VERSION_DEVICE = 23103; // "Device version " (the version follows)
constexpr UINT IDS_VERSION_NOTICE = 23104;
constexpr UINT IDS_ABOUT_CAPTION = 23105;
constexpr UINT IDS_ABOUT_NOTICE = 23106;
constexpr UINT IDS_HELP_MISSING = 23107;
constexpr UINT IDS_HELP_CAPTION = 23108;
constexpr UINT IDS_ADMIN_PASSWORD_ERROR = 23109;
constexpr UINT IDS_SETUP_CONNECT_FAILED = 23110;
constexpr UINT IDS_ADMIN_PROMPT = 23111;
constexpr UINT IDS_SETUP_PRESETS = 23112;
// Words on the setup faces.
constexpr UINT IDS_SKIN_SETUP_CONNECT = 23120;
constexpr UINT IDS_SKIN_SETUP_ADMIN = 23121;
constexpr UINT IDS_SKIN_SETUP_PAGE1 = 23122;
constexpr UINT IDS_SKIN_SETUP_PAGE0 = 23123;
constexpr UINT IDS_SKIN_SETUP_LANGUAGE = 23124;
constexpr UINT IDS_SKIN_SETUP_PRESET_FIRST = 23130; // + preset 0..9: "1".."10"
constexpr UINT IDS_SKIN_ADMIN_OK = 23140;
