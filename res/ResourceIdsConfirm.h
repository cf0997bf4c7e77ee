// Resource ids of the confirmation dialogs: the boot-default-source choice, the factory-reset
// warning, the output-map reset choice and the save prompt (res/DialogsConfirm.cpp,
// StringsConfirm.cpp, SkinsConfirm.cpp). Their texts use 22300-22399.
#pragma once

#include "platform/WinTypes.h"

// Templates.
constexpr UINT IDD_SAVE_DATA_DLG = 719;   // save prompt: yes, no, cancel
constexpr UINT IDD_INIT_DLG = 1214;       // factory-reset warning
constexpr UINT IDD_DEF_SOURCE_DLG = 1259; // boot-default source

// Controls.
constexpr UINT IDC_SAVE_DATA_NO = 2790;
constexpr UINT IDC_SAVE_DATA_TEXT = 2774;
constexpr UINT IDC_INIT_TITLE = 2856;
constexpr UINT IDC_INIT_TEXT = 2857;
constexpr UINT IDC_DEF_SOURCE_TEXT = 2898;
constexpr UINT IDC_DEF_SOURCE_LIST = 2819;
// The boot-source drop list's notification id (WM_DROPLIST_SELECTED).
constexpr UINT IDN_DEF_SOURCE_LIST = 36941;

// The boot-source dialog's background.
constexpr UINT IDB_DEF_SOURCE_BACK = 1260;

// Texts.
constexpr UINT IDS_DEF_SOURCE_QUESTION = 22300;
constexpr UINT IDS_DEF_SOURCE_FIRST = 22301; // + list entry 0..2: Hi.Level, AUX, S/PDIF
constexpr UINT IDS_INIT_TITLE = 22310;
constexpr UINT IDS_INIT_TEXT = 22311;
constexpr UINT IDS_INIT_QUIT = 22312;
constexpr UINT IDS_INIT_CAPTION = 22313;
constexpr UINT IDS_SAVE_DATA_QUESTION =
    22320;                                // its buttons: IDS_BTN_YES, IDS_BTN_NO, IDS_BTN_CANCEL
constexpr UINT IDS_NO_CONNECTION = 22330; // the factory reset without a link
