// Resource ids of the level and delay page (template 522): control ids, skin images and
// texts. The columns' controls are computed: output column c (0..7) has its gain edit at
// IDC_LD_GAIN + c, input column i (0..5) its level edit at IDC_LD_LEVEL + i, and so on.
#pragma once

#include "res/ResourceIds.h"

constexpr int LD_INPUT_COLUMNS = 6;  // music-input columns (the model holds four inputs)
constexpr int LD_MUSIC_INPUTS = 4;   // the columns with an input behind them
constexpr int LD_OUTPUT_COLUMNS = 8; // outputs 1-8
constexpr int LD_DELAY_FIELDS = 15;
constexpr int LD_SPEAKER_ICONS = 24;
constexpr int LD_SET_TOGGLES = 12;

// ---- Main volume, input levels and channel buttons
constexpr UINT IDC_LD_VOLUME = 2568; // edit; spin 2569, fader 2570
constexpr UINT IDC_LD_VOLUME_SPIN = 2569;
constexpr UINT IDC_LD_VOLUME_FADER = 2570;
constexpr UINT IDC_LD_VOLUME_ON = 2755;
constexpr UINT IDC_LD_LEVEL = 3000;        // + input 0..5: level edits
constexpr UINT IDC_LD_LEVEL_SPIN = 3010;   // + input 0..6 (3016 has no edit)
constexpr UINT IDC_LD_LEVEL_FADER = 3020;  // + input 0..5
constexpr UINT IDC_LD_INPUT_BUTTON = 4460; // + channel 0..5
constexpr UINT IDC_LD_LINK_PICTURE = 2771;

// ---- Output columns
constexpr UINT IDC_LD_GAIN = 3030; // + column 0..7
constexpr UINT IDC_LD_GAIN_SPIN = 3040;
constexpr UINT IDC_LD_GAIN_FADER = 3050;
constexpr UINT IDC_LD_ON = 3060;
constexpr UINT IDC_LD_PHASE = 3070;
constexpr UINT IDC_LD_TYPE_LABEL = 2696;  // + column 0..7
constexpr UINT IDC_LD_BLANK_LABEL = 2791; // + column 0..7
constexpr UINT IDC_LD_LAMP = 4800;        // + column 0..7

// ---- Delay section
constexpr UINT IDC_LD_UNIT_MS = 2683;
constexpr UINT IDC_LD_UNIT_CM = 2684;
constexpr UINT IDC_LD_UNIT_INCH = 2685;
constexpr UINT IDC_LD_DELAY = 6000;      // + field 0..14
constexpr UINT IDC_LD_DELAY_SPIN = 6020; // + field 0..14
constexpr UINT IDC_LD_DELAY_KNOB = 5800; // + field 0..14 (made by the edits)
constexpr UINT IDC_LD_ICON = 6040;       // 6040..6063
constexpr UINT IDC_LD_SET = 6800;        // 6800..6811
constexpr UINT IDC_LD_SET_CENTRE = 6810;
constexpr UINT IDC_LD_SET_REAR_LEFT = 6808;
constexpr UINT IDC_LD_SET_REAR_RIGHT = 6809;
constexpr UINT IDC_LD_SET_SUB = 6811;

// ---- Skin images (bitmaps unless named PNG)
constexpr UINT IDB_LD_BACK_EN = 523; // the page's backgrounds, 1248 x 652
constexpr UINT IDB_LD_BACK_CN = 7030;
constexpr UINT IDB_LD_LINK_PICTURE = 710;   // the chain-link glyph
constexpr UINT IDB_LD_VOLUME_CHANNEL = 357; // the gain strip's fader, reused
constexpr UINT IDB_LD_VOLUME_THUMB = 358;
constexpr UINT IDB_LD_THUMB_ACTIVE = 282;
constexpr UINT IDB_LD_LEVEL_CHANNEL = 388;
constexpr UINT IDB_LD_LEVEL_THUMB = 387;
constexpr UINT IDB_LD_GAIN_CHANNEL = 539;
constexpr UINT IDB_LD_GAIN_THUMB = 538;
// Input buttons: normal, pressed, hover (= checked) + channel 0..5; checked while the input
// EQ is disabled + channel 0..3.
constexpr UINT IDB_LD_INPUT_EN = 4810;
constexpr UINT IDB_LD_INPUT_DOWN_EN = 4820;
constexpr UINT IDB_LD_INPUT_LIT_EN = 4830;
constexpr UINT IDB_LD_INPUT_EQ_OFF_EN = 4840;
constexpr UINT IDB_LD_INPUT_CN = 4850;
constexpr UINT IDB_LD_INPUT_DOWN_CN = 4860;
constexpr UINT IDB_LD_INPUT_LIT_CN = 4870;
constexpr UINT IDB_LD_INPUT_EQ_OFF_CN = 4880;
constexpr UINT IDB_LD_VOLUME_ON_EN = 4890; // 4890..4895
constexpr UINT IDB_LD_VOLUME_ON_CN = 4900; // 4900..4905
// On buttons: the strips' mute faces (on under the pointer: the strips' 532), and a hover
// face of their own for off.
constexpr UINT IDB_LD_ON_HOVER = 531;
constexpr UINT IDB_LD_ON_DISABLED = 4376;       // unchecked, checked 4377
constexpr UINT IDB_LD_PHASE_DISABLED_EN = 4378; // 4378, 4379
constexpr UINT IDB_LD_PHASE_DISABLED_CN = 4388; // 4388, 4389
constexpr UINT IDB_LD_TYPE_LABEL_EN = 4200;     // + speaker type 0..30
constexpr UINT IDB_LD_TYPE_LABEL_CN = 4230;     // + speaker type 0..30, as the page names them
// The Chinese labels' own rows (4230 is the English label of type 30).
constexpr UINT IDB_LD_TYPE_LABEL_CN_ROW = 4960; // + speaker type 0..30
constexpr UINT IDB_LD_UNIT_EN = 4320;           // the delay-unit bar's faces, reused
constexpr UINT IDB_LD_UNIT_CN = 4330;
constexpr UINT IDB_LD_KNOB = 800; // 800..803
// PNG set toggles (normal, hover, pressed, then checked).
constexpr UINT IDP_LD_SET_CENTRE = 7330;
constexpr UINT IDP_LD_SET_FL4 = 7340;
constexpr UINT IDP_LD_SET_FR4 = 7350;
constexpr UINT IDP_LD_SET_RL = 7360;
constexpr UINT IDP_LD_SET_RR = 7370;
constexpr UINT IDP_LD_SET_SUB = 7380;
constexpr UINT IDP_LD_SET_FL2 = 7390;
constexpr UINT IDP_LD_SET_FL1 = 7400;
constexpr UINT IDP_LD_SET_FL3 = 7410;
constexpr UINT IDP_LD_SET_FR2 = 7420;
constexpr UINT IDP_LD_SET_FR1 = 7430;
constexpr UINT IDP_LD_SET_FR3 = 7440;

// ---- Texts (22500..22519)
constexpr UINT IDS_LD_SKIN_VOLUME = 22500; // words of the volume-on switch
constexpr UINT IDS_LD_SKIN_INPUTS = 22501; // words on the background
constexpr UINT IDS_LD_SKIN_OUTPUTS = 22502;
constexpr UINT IDS_LD_SKIN_DELAY = 22503;
constexpr UINT IDS_LD_SKIN_CHANNEL = 22504; // "CH" before the column number
constexpr UINT IDS_LD_SKIN_TITLE = 22505;
constexpr UINT IDS_LD_SKIN_UNIT = 22506;
