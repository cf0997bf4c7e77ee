// Resource ids of the output page, its delay-unit bar and its curve toggles, the delay
// window with its delay strips, and the limiter dialog: templates, control ids, skin images
// and texts. The control ids of the band columns are computed:
// band b (0..30) has its frequency edit at IDC_BAND_FREQ + b, and so on.
#pragma once

#include "platform/WinTypes.h"

// Templates.
constexpr UINT IDD_OUTPUT_DLG = 136;    // the output page
constexpr UINT IDD_DELAY_DLG = 103;     // the delay-unit bar
constexpr UINT IDD_CHANGNAL_LINE = 967; // the curve show toggles
constexpr UINT IDD_NEW_DELAY_DLG = 361; // the delay window
constexpr UINT IDD_DELAY_ROUTE = 1225;  // one delay strip in it
constexpr UINT IDD_CURSYS_DLG = 108;    // the limiter and compressor dialog

// ---- Output page (136)
constexpr int OUTPUT_BANDS = 31;

// Band columns: control = first id + band.
constexpr UINT IDC_BAND_FREQ = 5200;      // frequency edits
constexpr UINT IDC_BAND_FREQ_SPIN = 5240; // their buddy spins
constexpr UINT IDC_BAND_Q = 4500;         // Q edits
constexpr UINT IDC_BAND_Q_SPIN = 4540;
constexpr UINT IDC_BAND_GAIN = 5000; // gain edits
constexpr UINT IDC_BAND_GAIN_SPIN = 5040;
constexpr UINT IDC_BAND_SLIDER = 5100; // gain sliders
constexpr UINT IDC_BAND_LABEL = 5280;  // band-number labels
constexpr UINT IDC_BAND_BYPASS = 5320; // bypass buttons

// Crossovers.
constexpr UINT IDC_HP_FAMILY = 1010;
constexpr UINT IDC_LP_FAMILY = 1011;
constexpr UINT IDC_HP_SLOPE = 1012;
constexpr UINT IDC_LP_SLOPE = 1013;
constexpr UINT IDC_HP_FREQ = 1004;
constexpr UINT IDC_LP_FREQ = 1005;
constexpr UINT IDC_HP_FREQ_SPIN = 1351;
constexpr UINT IDC_LP_FREQ_SPIN = 1352;
// The notify ids the four lists post their choices with.
constexpr UINT IDN_HP_FAMILY = 1014;
constexpr UINT IDN_HP_SLOPE = 1015;
constexpr UINT IDN_LP_FAMILY = 1016;
constexpr UINT IDN_LP_SLOPE = 1017;

// Graph and the buttons over it.
constexpr UINT IDC_OUTPUT_GRAPH = 4000;
constexpr UINT IDC_RESET_EQ = 5687;
constexpr UINT IDC_ALL_BYPASS = 1976;
constexpr UINT IDC_GEQ_MODE = 5686;

// Speaker-position buttons 4600 .. 4623.
constexpr UINT IDC_SPEAKER_FIRST = 4600;
constexpr int SPEAKER_BUTTONS = 24;

// Hidden controls of the current channel.
constexpr UINT IDC_CHANNEL_POLARITY = 4001;
constexpr UINT IDC_CHANNEL_GAIN = 4002;
constexpr UINT IDC_CHANNEL_GAIN_SPIN = 4003;
constexpr UINT IDC_CHANNEL_GAIN_SLIDER = 4004;
constexpr UINT IDC_DELAY_MS = 4010;
constexpr UINT IDC_DELAY_CM = 4011;
constexpr UINT IDC_DELAY_INCH = 4012;
constexpr UINT IDC_DELAY_MS_SPIN = 4013;
constexpr UINT IDC_DELAY_CM_SPIN = 4014;
constexpr UINT IDC_DELAY_INCH_SPIN = 4015;
constexpr UINT IDC_DELAY_MS_KNOB = 4016;
constexpr UINT IDC_DELAY_CM_KNOB = 4017;
constexpr UINT IDC_DELAY_INCH_KNOB = 4018;
// Hidden map-file buttons and the other template rows nothing shows.
constexpr UINT IDC_MAP_ROW_FIRST = 4700; // 4700 .. 4702: labels
constexpr UINT IDC_LOAD_MAP = 4703;
constexpr UINT IDC_SAVE_MAP = 4704;
constexpr UINT IDC_CHANNEL_LABEL_FIRST = 5080; // 5080 .. 5085
constexpr UINT IDC_PAGE_ROW_5311 = 5311;
constexpr UINT IDC_PAGE_ROW_5688 = 5688;
constexpr UINT IDC_SHOW_PAGE_2 = 5689;

// ---- Delay-unit bar (103)
constexpr UINT IDC_UNIT_MS = 2819;
constexpr UINT IDC_UNIT_CM = 2820;
constexpr UINT IDC_UNIT_INCH = 2821;
constexpr UINT IDC_BAR_LOCK_MAP = 2823;
constexpr UINT IDC_BAR_LR_LINK = 2824;
constexpr UINT IDC_BAR_RESET_MAP = 2851;

// ---- Curve show toggles (967): the button of channel c.
constexpr UINT IDC_CURVE_TOGGLE[12] = {2839, 2840, 2819, 2820, 2821, 2822,
                                       2823, 2824, 2825, 2826, 2827, 2828};

// ---- Delay window (361) and its strips (1225)
constexpr UINT IDC_DELAY_RESET = 2819;
constexpr UINT IDC_DROUTE_GROUP1 = 2819;
constexpr UINT IDC_DROUTE_GROUP2 = 2820;
constexpr UINT IDC_DROUTE_GROUP3 = 2821;
constexpr UINT IDC_DROUTE_GROUP4 = 2822;
constexpr UINT IDC_DROUTE_GROUP5 = 2824;
constexpr UINT IDC_DROUTE_GROUP6 = 2828;
constexpr UINT IDC_DROUTE_SELECT = 2823;
constexpr UINT IDC_DROUTE_UP = 2826;
constexpr UINT IDC_DROUTE_DOWN = 2827;
constexpr UINT IDC_DROUTE_MS = 2882;
constexpr UINT IDC_DROUTE_CM = 2886;
constexpr UINT IDC_DROUTE_INCH = 2890;
constexpr UINT IDC_DROUTE_INCH_SPIN = 2892;
constexpr UINT IDC_DROUTE_CM_SPIN = 2893;
constexpr UINT IDC_DROUTE_MS_SPIN = 2894;
constexpr UINT IDC_DROUTE_SLIDER = 2897;

// ---- Limiter and compressor dialog (108): the control of channel group c (0..7) is the
// family's first id + c.
constexpr int LIMITER_GROUPS = 8;
constexpr UINT IDC_LIMIT_LEVEL = 5620;
constexpr UINT IDC_LIMIT_LEVEL_SPIN = 5650;
constexpr UINT IDC_LIMIT_ATTACK = 5630;
constexpr UINT IDC_LIMIT_ATTACK_SPIN = 5660;
constexpr UINT IDC_LIMIT_RELEASE = 5700;
constexpr UINT IDC_LIMIT_RELEASE_SPIN = 5710;
constexpr UINT IDC_COMP_LEVEL = 9500;
constexpr UINT IDC_COMP_LEVEL_SPIN = 9540;
constexpr UINT IDC_COMP_RATIO = 9510;
constexpr UINT IDC_COMP_RATIO_SPIN = 9550;
constexpr UINT IDC_COMP_ATTACK = 9520;
constexpr UINT IDC_COMP_ATTACK_SPIN = 9560;
constexpr UINT IDC_COMP_RELEASE = 9530;
constexpr UINT IDC_COMP_RELEASE_SPIN = 9570;
constexpr UINT IDC_LIMIT_CURVE = 2513;
constexpr UINT IDC_LIMIT_GROUP_BOX = 5610;   // 5610 .. 5617: the channel groups' frames
constexpr UINT IDC_LIMIT_ROW_LABEL = 5600;   // 5600 .. 5605: Level, At.Time, Re.Time twice
constexpr UINT IDC_LIMIT_RATIO_LABEL = 9136; // 9136, 9137
constexpr UINT IDC_NOISE_GATE = 2059;
constexpr UINT IDC_NOISE_GATE_SPIN = 2060;
constexpr UINT IDC_SOURCE_LABEL = 2061;
constexpr UINT IDC_NOISE_GATE_LABEL = 2062;
constexpr UINT IDC_SOURCE_COMBO = 2063;
constexpr UINT IDC_LIMIT_HIDDEN_COMBO = 5640; // 5640 .. 5645, never shown
constexpr UINT IDC_COMP_HIDDEN_COMBO = 9130;  // 9130 .. 9135, never shown

// ---- Skin images
constexpr UINT IDB_OUTPUT_BACK_CN = 287; // page backgrounds, 1280 x 665
constexpr UINT IDB_OUTPUT_BACK_EN = 286;
constexpr UINT IDB_DROPLIST_FACE = 701; // the view's drop-list faces (57 x 18)
constexpr UINT IDB_DROPLIST_FACE_HOVER = 702;
// The crossover lists' faces: the view's look at the lists' template size (85 x 16), so
// that a family or slope name shows whole (ids of their own: 7010 and 7011 are the input
// page's).
constexpr UINT IDB_XOVER_LIST_FACE = 7040;
constexpr UINT IDB_XOVER_LIST_FACE_HOVER = 7041;
constexpr UINT IDB_EQ_CHANNEL = 615; // EQ fader channel, lit 610
constexpr UINT IDB_EQ_CHANNEL_LIT = 610;
constexpr UINT IDB_EQ_THUMB = 611; // thumb, active 613, outside the pass band 612
constexpr UINT IDB_EQ_THUMB_ACTIVE = 613;
constexpr UINT IDB_EQ_THUMB_OUTSIDE = 612;
constexpr UINT IDB_BYPASS_CHECKED = 8832; // band bypass faces
constexpr UINT IDB_BYPASS_CHECKED_HOVER = 8833;
constexpr UINT IDB_BYPASS = 8830;
constexpr UINT IDB_BYPASS_HOVER = 8831;
constexpr UINT IDB_DELAY_BAR_CN = 873; // delay-unit bar backgrounds, 93 x 111
constexpr UINT IDB_DELAY_BAR_EN = 1005;
constexpr UINT IDB_CURVE_COLUMN = 968;      // curve toggles' background, 50 x 222
constexpr UINT IDB_CURVE_HOVER_FIRST = 950; // + channel 0..11: a toggle off, under the pointer
// The delay-unit bar's hidden map lock on, under the pointer.
constexpr UINT IDB_MAP_LOCK_ON_HOVER_CN = 1164;
constexpr UINT IDB_MAP_LOCK_ON_HOVER_EN = 1165;
// The delay window: its background (949 x 551), the strips' (104 x 201), the reset button
// (normal and pressed/hover, per language), up and down, and the slider's channel; the
// group buttons' faces are 1233 .. 1244, 1268 .. 1273.
constexpr UINT IDB_DROUTE_BACK = 1229;
constexpr UINT IDB_DELAY_WINDOW_BACK = 1230;
constexpr UINT IDB_DELAY_RESET_CN = 1231;
constexpr UINT IDB_DELAY_RESET_CN_PRESSED = 1232;
constexpr UINT IDB_DELAY_RESET_EN = 1250;
constexpr UINT IDB_DELAY_RESET_EN_PRESSED = 1251;
constexpr UINT IDB_DROUTE_UP = 1245;
constexpr UINT IDB_DROUTE_UP_PRESSED = 1246;
constexpr UINT IDB_DROUTE_DOWN = 1247;
constexpr UINT IDB_DROUTE_DOWN_PRESSED = 1248;
constexpr UINT IDB_DROUTE_CHANNEL = 1249;

// ---- Texts: the crossover lists and the words on this page's skins.
constexpr UINT IDS_FAMILY_FIRST = 22000; // + FilterFamily 0..2
constexpr UINT IDS_SLOPE_FIRST = 22010;  // + FilterSlope 0..8 ("OFF" last)
constexpr UINT IDS_SKIN_ALL_BYPASS = 22020;
constexpr UINT IDS_SKIN_BYPASS = 22021;
constexpr UINT IDS_SKIN_RESET_EQ = 22022;
constexpr UINT IDS_SKIN_GEQ = 22023;
constexpr UINT IDS_SKIN_PEQ = 22024;
constexpr UINT IDS_SKIN_UNIT_MS = 22025;
constexpr UINT IDS_SKIN_UNIT_CM = 22026;
constexpr UINT IDS_SKIN_UNIT_INCH = 22027;
constexpr UINT IDS_SKIN_DELAY_UNIT = 22028;
constexpr UINT IDS_SKIN_HIGH_PASS = 22029;
constexpr UINT IDS_SKIN_LOW_PASS = 22030;
constexpr UINT IDS_SKIN_FREQ_ROW = 22031;
constexpr UINT IDS_SKIN_Q_ROW = 22032;
constexpr UINT IDS_SKIN_GAIN_ROW = 22033;
constexpr UINT IDS_SKIN_BAND_ROW = 22034;
constexpr UINT IDS_SKIN_CURVES = 22035;
constexpr UINT IDS_SKIN_MAP_LOCK = 22036;
constexpr UINT IDS_SKIN_EQ_TITLE = 22037;

// ---- Texts of the delay window and the limiter dialog.
constexpr UINT IDS_DELAY_WINDOW_TITLE = 22040;
constexpr UINT IDS_DELAY_RESET_QUESTION = 22041;
constexpr UINT IDS_LIMITER_TITLE = 22042;
constexpr UINT IDS_SKIN_DELAY_RESET = 22043;
constexpr UINT IDS_SKIN_DELAY_TITLE = 22044;
constexpr UINT IDS_SKIN_DELAY_MS = 22045;
constexpr UINT IDS_SKIN_DELAY_CM = 22046;
constexpr UINT IDS_SKIN_DELAY_INCH = 22047;
