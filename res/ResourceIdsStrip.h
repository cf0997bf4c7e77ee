// Resource ids of the output strips and their dialogs (the left/right link dialog, the
// output-map reset question, the phase dialog, the channel-pair and join-group questions
// and the channel-link dialog): templates, control ids, texts and the words on their skins.
#pragma once

#include "platform/WinTypes.h"

// Templates.
constexpr UINT IDD_OUTROUTE_DLG = 110;       // the strip of one output
constexpr UINT IDD_ALL_LINK_DLG = 369;       // left/right link: copy direction
constexpr UINT IDD_REMAP_DLG = 711;          // output-map reset choice
constexpr UINT IDD_PHASE_SETTING_DLG = 1137; // phase, frequency and polarity of one output
constexpr UINT IDD_CH_LINK_DLG = 370;        // which channel of a pair supplies the settings
constexpr UINT IDD_CHANGE_GROUP_NUM = 964;   // which of four groups to join
constexpr UINT IDD_JODESET_DLG = 963;        // the channel-link dialog

// The strips' link-group menu and its items.
constexpr UINT IDR_LINK_GROUP_MENU = 962;
constexpr UINT ID_LINK_NEW_GROUP = 32771;
constexpr UINT ID_LINK_JOIN_GROUP = 32772;
constexpr UINT ID_LINK_LEAVE_GROUP = 32773;
constexpr UINT ID_LINK_DISSOLVE_GROUP = 32774;

// The mute button's hover faces, one per state: sounding, muted.
constexpr UINT IDB_STRIP_MUTE_ON_HOVER = 532;
constexpr UINT IDB_STRIP_MUTED_HOVER = 533;

constexpr UINT IDC_STRIP_MUTE = 1001;
constexpr UINT IDC_STRIP_SELECT = 2636;
constexpr UINT IDC_STRIP_TYPE = 2847;
constexpr UINT IDC_STRIP_FADER = 2826;
constexpr UINT IDC_STRIP_GAIN = 2827;
constexpr UINT IDC_STRIP_GAIN_SPIN = 2829;
constexpr UINT IDC_STRIP_PHASE = 2902;
constexpr UINT IDC_STRIP_PHASE_SPIN = 2841;
constexpr UINT IDC_STRIP_POLARITY = 2825;
constexpr UINT IDC_STRIP_DELAY = 2817;
constexpr UINT IDC_STRIP_DELAY_SPIN = 2828;
constexpr UINT IDC_STRIP_LINK = 2830;
constexpr UINT IDC_LRLINK_PROMPT = 2754;
constexpr UINT IDC_LRLINK_LEFT_TO_RIGHT = 2251;
constexpr UINT IDC_LRLINK_RIGHT_TO_LEFT = 2252;
constexpr UINT IDC_REMAP_DEFAULT = 2768;
constexpr UINT IDC_REMAP_TEXT = 2769;

// Phase dialog (1137).
constexpr UINT IDC_PHASE_EDIT = 2806;
constexpr UINT IDC_PHASE_FREQ_EDIT = 2807;
constexpr UINT IDC_PHASE_POLARITY = 2819;
constexpr UINT IDC_PHASE_SPIN = 2848;
constexpr UINT IDC_PHASE_FREQ_SPIN = 2849;
constexpr UINT IDC_PHASE_SLIDER = 2850;
constexpr UINT IDC_PHASE_POLARITY_SLIDER = 2853;
constexpr UINT IDC_PHASE_FREQ_SLIDER = 2854;

// Channel-pair question (370).
constexpr UINT IDC_CHLINK_FIRST = 2259;
constexpr UINT IDC_CHLINK_SECOND = 2258;
constexpr UINT IDC_CHLINK_PROMPT = 2260;

// Join-group question (964): buttons of groups 1..3 (group 4 is IDOK) and the prompt.
constexpr UINT IDC_JOIN_GROUP1 = 2819;
constexpr UINT IDC_JOIN_GROUP2 = 2820;
constexpr UINT IDC_JOIN_GROUP3 = 2821;
constexpr UINT IDC_JOIN_PROMPT = 2834;

// Channel-link dialog (963).
constexpr UINT IDC_JODE_ADD = 2819;
constexpr UINT IDC_JODE_UNDO = 2820;
constexpr UINT IDC_JODE_ADD_TO_2 = 2821;
constexpr UINT IDC_JODE_ADD_TO_1 = 2822;
constexpr UINT IDC_JODE_ADD_TO_3 = 2823;
constexpr UINT IDC_JODE_ADD_TO_4 = 2824;
constexpr UINT IDC_JODE_OPERABLE = 2832;
constexpr UINT IDC_JODE_RELATIONS = 2833;
constexpr UINT IDC_JODE_OPERABLE_LABEL = 2835;
constexpr UINT IDC_JODE_RELATIONS_LABEL = 2836;

// Skins of the phase dialog: backgrounds (Chinese, English), the sliders' channels and
// thumbs.
constexpr UINT IDB_PHASE_BACK_CN = 1173;
constexpr UINT IDB_PHASE_BACK_EN = 1174;
constexpr UINT IDB_PHASE_CHANNEL = 1175;    // frequency slider and polarity indicator
constexpr UINT IDB_PHASE_THUMB_INV = 1176;  // polarity indicator, inverted
constexpr UINT IDB_PHASE_THUMB = 1177;      // phase slider; polarity indicator, normal
constexpr UINT IDB_PHASE_CHANNEL_2 = 1205;  // phase slider
constexpr UINT IDB_PHASE_FREQ_THUMB = 1206; // frequency slider

// Texts of the strips' dialogs and questions (22100 on) and words on their skins (21100 on).
constexpr UINT IDS_REMAP_EMPTIED = 22100;
constexpr UINT IDS_REMAP_DEFAULT = 22101;
constexpr UINT IDS_REMAP_QUESTION = 22102;
constexpr UINT IDS_LRLINK_PROMPT = 22103;
constexpr UINT IDS_LRLINK_LEFT_TO_RIGHT = 22104;
constexpr UINT IDS_LRLINK_RIGHT_TO_LEFT = 22105;
constexpr UINT IDS_MAP_UNLOCK_QUESTION = 22106;
constexpr UINT IDS_MAP_LOCK_QUESTION = 22107;
constexpr UINT IDS_MAP_EMPTY_NO_LOCK = 22108;
constexpr UINT IDS_MAP_ALL_NULL = 22109;
constexpr UINT IDS_NO_LR_LINK_OUTPUT = 22110;
constexpr UINT IDS_PHASE_TITLE = 22111;
constexpr UINT IDS_CHLINK_TITLE = 22112;
constexpr UINT IDS_CHLINK_QUESTION = 22113;
constexpr UINT IDS_CHLINK_APPLY_FIRST = 22114; // + channel 0..5: "CH1 be applied?" ..
constexpr UINT IDS_CHLINK_PAIR_TITLE = 22120;  // + pair 0..2: "Linking of CH1 and CH2 channel" ..
constexpr UINT IDS_JOIN_GROUP_TITLE = 22123;
constexpr UINT IDS_JOIN_GROUP_PROMPT = 22124;
constexpr UINT IDS_JODE_TITLE = 22125;
constexpr UINT IDS_JODE_OK = 22126;
constexpr UINT IDS_JODE_COLUMN_NAME = 22127;
constexpr UINT IDS_JODE_OPERABLE = 22128;
constexpr UINT IDS_JODE_RELATIONS = 22129;
constexpr UINT IDS_JODE_ROW_NAME = 22130;   // "Channel%d"
constexpr UINT IDS_JODE_MEMBER = 22131;     // "channel" before a member's number
constexpr UINT IDS_JODE_ASK_SUFFIX = 22132; // " joint debugging, whether to add ..."
constexpr UINT IDS_LINK_MENU_NEW = 22133;
constexpr UINT IDS_LINK_MENU_JOIN = 22134;
constexpr UINT IDS_LINK_MENU_LEAVE = 22135;
constexpr UINT IDS_LINK_MENU_DISSOLVE = 22136;
constexpr UINT IDS_SKIN_PHASE_POLARITY = 21104;
constexpr UINT IDS_SKIN_PHASE_PHASE = 21105;
constexpr UINT IDS_SKIN_PHASE_FREQ = 21106;
constexpr UINT IDS_SKIN_STRIP_GAIN = 21100;
constexpr UINT IDS_SKIN_STRIP_DELAY = 21101;
constexpr UINT IDS_SKIN_POLARITY_NORMAL = 21102;
constexpr UINT IDS_SKIN_POLARITY_INVERTED = 21103;
