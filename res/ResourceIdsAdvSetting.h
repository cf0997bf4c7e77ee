// Resource ids of the advanced setting dialog (template 675): its controls, skin images
// and texts.
#pragma once

#include "res/ResourceIds.h"

constexpr UINT IDD_ADV_SETING = 675;

constexpr UINT IDC_ADV_SOURCE_BUTTON = 2729; // face of the current source (hidden)
constexpr UINT IDC_ADV_OPTION3 = 2731;       // hidden option fields and their spins
constexpr UINT IDC_ADV_OPTION3_SPIN = 2732;
constexpr UINT IDC_ADV_OPTION1 = 2734;
constexpr UINT IDC_ADV_OPTION1_SPIN = 2735;
constexpr UINT IDC_ADV_QUIT = 2; // Cancel
constexpr UINT IDC_ADV_IP = 2739;
constexpr UINT IDC_ADV_PORT = 2741;
constexpr UINT IDC_ADV_APPLY = 2743;
constexpr UINT IDC_ADV_CHANNELS = 2757;
constexpr UINT IDC_ADV_LIMIT_THRESHOLD = 2758;
constexpr UINT IDC_ADV_LIMIT_ATTACK = 2759;
constexpr UINT IDC_ADV_LIMIT_RELEASE = 2760;
constexpr UINT IDC_ADV_LIMIT_THRESHOLD_SPIN = 2761;
constexpr UINT IDC_ADV_LIMIT_ATTACK_SPIN = 2762;
constexpr UINT IDC_ADV_LIMIT_RELEASE_SPIN = 2763;
constexpr UINT IDC_ADV_LIMIT_CURVE = 2764;
constexpr UINT IDC_ADV_NOISE = 2765;
constexpr UINT IDC_ADV_NOISE_SPIN = 2060;
constexpr UINT IDC_ADV_LIMIT_LEVEL = 2778;
constexpr UINT IDC_ADV_LIMIT_LEVEL_SPIN = 2780;
constexpr UINT IDC_ADV_LOAD_DEFAULT = 2790;
constexpr UINT IDC_ADV_LEVEL = 2791;
constexpr UINT IDC_ADV_OPTION4 = 2792;
constexpr UINT IDC_ADV_LEVEL_SPIN = 2793;
constexpr UINT IDC_ADV_OPTION4_SPIN = 2794;
constexpr UINT IDC_ADV_SOURCE_LIST = 2796;
constexpr UINT IDC_ADV_AUX_DISPLAY = 2797;
constexpr UINT IDC_ADV_DESCRIPTION = 2805;

// ---- Skin images
constexpr UINT IDB_ADV_BACK_EN = 788; // backgrounds, 660 x 256
constexpr UINT IDB_ADV_BACK_CN = 789;
constexpr UINT IDB_ADV_AUX_OFF_EN = 704; // EQ-curve display switch: off look, on look
constexpr UINT IDB_ADV_AUX_ON_EN = 705;
constexpr UINT IDB_ADV_AUX_OFF_CN = 706;
constexpr UINT IDB_ADV_AUX_ON_CN = 707;
constexpr UINT IDB_ADV_AUX_OFF_HOVER_EN = 1282; // the same, under the pointer
constexpr UINT IDB_ADV_AUX_ON_HOVER_EN = 1283;
constexpr UINT IDB_ADV_AUX_OFF_HOVER_CN = 1284;
constexpr UINT IDB_ADV_AUX_ON_HOVER_CN = 1285;
constexpr UINT IDB_ADV_QUIT_EN = 790; // normal, hover, pressed
constexpr UINT IDB_ADV_QUIT_CN = 793;
constexpr UINT IDB_ADV_APPLY_EN = 7200; // normal, pressed, hover, disabled
constexpr UINT IDB_ADV_APPLY_CN = 7204;
constexpr UINT IDB_ADV_DEFAULT_EN = 7210; // normal, pressed, hover, disabled
constexpr UINT IDB_ADV_DEFAULT_CN = 7214;
constexpr UINT IDB_ADV_SOURCE_CN = 3200; // + source 0..6; pressed and hover 3210 + source
constexpr UINT IDB_ADV_SOURCE_HOVER_CN = 3210;
constexpr UINT IDB_ADV_SOURCE_EN = 3220; // + source 0..6; pressed and hover 3230 + source
constexpr UINT IDB_ADV_SOURCE_HOVER_EN = 3230;

// ---- Texts (27600-27649)
constexpr UINT IDS_ADV_CAPTION = 27600; // "Advanced Setting" / "高级"
constexpr UINT IDS_ADV_LINK = 27601;
constexpr UINT IDS_ADV_EDIT = 27602;
constexpr UINT IDS_ADV_COL_CHANNEL = 27603;
constexpr UINT IDS_ADV_COL_MAP = 27604;
constexpr UINT IDS_ADV_DESCRIPTION = 27605;
constexpr UINT IDS_ADV_BAD_ADDRESS = 27606;
constexpr UINT IDS_ADV_BAD_PORT = 27607;
constexpr UINT IDS_ADV_APPLY = 27608;
constexpr UINT IDS_ADV_DEFAULT = 27609;
constexpr UINT IDS_ADV_QUIT = 27610;
constexpr UINT IDS_ADV_AUX_OFF = 27611;
constexpr UINT IDS_ADV_AUX_ON = 27612;
// Words on the background.
constexpr UINT IDS_ADV_SKIN_NETWORK = 27620;
constexpr UINT IDS_ADV_SKIN_IP = 27621;
constexpr UINT IDS_ADV_SKIN_PORT = 27622;
constexpr UINT IDS_ADV_SKIN_INPUT = 27623;
constexpr UINT IDS_ADV_SKIN_NOISE = 27624;
constexpr UINT IDS_ADV_SKIN_EQ_CURVE = 27625;
constexpr UINT IDS_ADV_SKIN_LIMIT = 27626;
constexpr UINT IDS_ADV_SKIN_ATTACK = 27627;
constexpr UINT IDS_ADV_SKIN_RELEASE = 27628;
constexpr UINT IDS_ADV_SKIN_DBU = 27629;
constexpr UINT IDS_ADV_SKIN_LEVEL = 27630;
