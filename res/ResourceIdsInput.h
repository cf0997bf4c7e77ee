// Resource ids of the input EQ page (template 382), its input selector strip (653) and
// the source menu (173): control ids, skin images and texts. The band controls are
// computed: band b (0..30) has its frequency edit at IDC_IN_BAND_FREQ + b, and so on.
#pragma once

#include "res/ResourceIds.h"

// ---- Input EQ page (382)
constexpr int INPUT_BAND_SETS = 31; // band control sets of the template
constexpr int INPUT_BANDS = 15;     // the bands the page works with (indices 0..14)

constexpr UINT IDC_IN_BAND_LABEL = 3500;     // band numbers "1".."31"
constexpr UINT IDC_IN_BAND_FREQ = 3550;      // frequency edits
constexpr UINT IDC_IN_BAND_Q = 3600;         // Q edits
constexpr UINT IDC_IN_BAND_GAIN = 3650;      // gain edits
constexpr UINT IDC_IN_BAND_FREQ_SPIN = 3700; // their hidden buddy spins
constexpr UINT IDC_IN_BAND_Q_SPIN = 3750;
constexpr UINT IDC_IN_BAND_GAIN_SPIN = 3800;
constexpr UINT IDC_IN_BAND_FADER = 3850;  // gain faders
constexpr UINT IDC_IN_BAND_BYPASS = 3900; // bypass buttons

constexpr UINT IDC_IN_GAIN_ROW_LABEL = 3881; // "dB" beside the gains in GEQ mode (image only)
constexpr UINT IDC_IN_EQ_MODE = 3940;
constexpr UINT IDC_IN_ALL_BYPASS = 3950;
constexpr UINT IDC_IN_RESET_EQ = 3951;
constexpr UINT IDC_IN_GRAPH = 3952;
constexpr UINT IDC_IN_CHANNEL_NAME = 3953;  // the channel's name (image only)
constexpr UINT IDC_IN_CONFIG_FIRST = 3956;  // + configuration 0..2
constexpr UINT IDC_IN_CHANNEL_FIRST = 3960; // + input channel 0..5
constexpr UINT IDC_IN_SOURCE = 3967;
constexpr UINT IDC_IN_SELECT_A = 3980;
constexpr UINT IDC_IN_SELECT_B = 3981;

// Source menu (173): command 174 + source index 0..6.
constexpr UINT ID_SOURCE_FIRST = 174;

// ---- Input selector strip (653): one connector button per input channel.
constexpr UINT IDC_INMODE_HILEVEL = 2704;   // channel 1
constexpr UINT IDC_INMODE_SPDIF = 2705;     // channel 0
constexpr UINT IDC_INMODE_AUX1 = 2706;      // channel 3, configuration 0
constexpr UINT IDC_INMODE_AUX2 = 2707;      // channel 4, configuration 0
constexpr UINT IDC_INMODE_AUX3 = 2708;      // channel 5, configuration 0
constexpr UINT IDC_INMODE_AUX12 = 2710;     // channel 3, configuration 1 (AUX1 and AUX2)
constexpr UINT IDC_INMODE_AUX_PAIR3 = 2711; // channel 4, configuration 1
constexpr UINT IDC_INMODE_HIDDEN5 = 2712;   // channel 5, never shown
constexpr UINT IDC_INMODE_AUX_ALL = 2713;   // channel 3, configuration 2 (all AUX jacks)
constexpr UINT IDC_INMODE_HIDDEN4 = 2714;   // channel 4, never shown
constexpr UINT IDC_INMODE_BLUETOOTH = 2715; // channel 2

// ---- Skin images
// The gain strip's mute faces on hover, one per state: sounding, muted.
constexpr UINT IDB_GAIN_MUTE_HOVER = 1003;
constexpr UINT IDB_GAIN_MUTED_HOVER = 1004;

constexpr UINT IDB_INPUT_BACK_EN = 383; // page backgrounds, 1248 x 652
constexpr UINT IDB_INPUT_BACK_CN = 389;
constexpr UINT IDB_IN_FADER_GEQ = 620;       // fader channels, 121 high in GEQ mode: bands 2-14,
constexpr UINT IDB_IN_FADER_GEQ_FIRST = 621; // band 1,
constexpr UINT IDB_IN_FADER_GEQ_LAST = 622;  // band 15
constexpr UINT IDB_IN_FADER_PEQ = 623;       // and 83 high in PEQ mode
constexpr UINT IDB_IN_FADER_PEQ_FIRST = 624;
constexpr UINT IDB_IN_FADER_PEQ_LAST = 625;
constexpr UINT IDB_IN_THUMB = 626; // fader thumb, active 627; 628 its mask and disabled look
constexpr UINT IDB_IN_THUMB_ACTIVE = 627;
constexpr UINT IDB_IN_THUMB_MASK = 628;
constexpr UINT IDB_IN_SOURCE_FACE = 722; // the source button before its first source
constexpr UINT IDB_IN_SOURCE_FACE_HOVER = 723;
constexpr UINT IDB_IN_GAIN_ROW_EN = 797; // gain row label: "dB" (unchecked), "增益" (checked)
constexpr UINT IDB_IN_GAIN_ROW_CN = 796;
constexpr UINT IDB_IN_CHANNEL_NAME_EN = 452; // + channel 0..6
constexpr UINT IDB_IN_CHANNEL_NAME_CN = 459; // + channel 0..6
constexpr UINT IDB_IN_SOURCE_EN = 3120;      // + source 0..6; hover 3130 + source
constexpr UINT IDB_IN_SOURCE_HOVER_EN = 3130;
constexpr UINT IDB_IN_SOURCE_CN = 3100; // + source 0..6; hover 3110 + source
constexpr UINT IDB_IN_SOURCE_HOVER_CN = 3110;
// Channel buttons: normal, pressed, hover (= checked) + channel 0..5; checked while the
// input EQ is disabled + channel 0..3.
constexpr UINT IDB_IN_CHANNEL_EN = 8100;
constexpr UINT IDB_IN_CHANNEL_DOWN_EN = 8110;
constexpr UINT IDB_IN_CHANNEL_LIT_EN = 8120;
constexpr UINT IDB_IN_CHANNEL_EQ_OFF_EN = 8210;
constexpr UINT IDB_IN_CHANNEL_CN = 8130;
constexpr UINT IDB_IN_CHANNEL_DOWN_CN = 8140;
constexpr UINT IDB_IN_CHANNEL_LIT_CN = 8150;
constexpr UINT IDB_IN_CHANNEL_EQ_OFF_CN = 8200;

// PNG images of the strip.
constexpr UINT IDP_INMODE_BACK = 654; // the strip's background, 860 x 175

// ---- Texts (22250-22299)
constexpr UINT IDS_IN_SOURCE_FIRST = 22250; // + source 0..6: "S/PDIF" .. "OFF"
constexpr UINT IDS_IN_CHANNEL_NONE = 22257; // the name of channel 6
constexpr UINT IDS_IN_CONFIG_FIRST = 22258; // + configuration 0..2: "2 CH", "4CH 2CH", "6 CH"
constexpr UINT IDS_IN_SELECT_A = 22261;     // "1-Way"
constexpr UINT IDS_IN_SELECT_B = 22262;     // "2-Way"
constexpr UINT IDS_IN_GAIN_ROW = 22263;     // "dB" / "增益"
constexpr UINT IDS_IN_SKIN_TITLE = 22264;   // words on the page's background
constexpr UINT IDS_IN_SKIN_CHANNEL = 22265;
constexpr UINT IDS_IN_SKIN_CONFIG = 22266;
constexpr UINT IDS_IN_SKIN_SOURCE = 22267;
constexpr UINT IDS_IN_SKIN_SELECT = 22268;
constexpr UINT IDS_IN_SKIN_EQ_TITLE = 22269;
// The strip's words: + 0 S/PDIF, 1 Hi.Level, 2 Bluetooth, 3..5 AUX1..AUX3, 6 AUX1 and AUX2
// joined, 7 all AUX jacks joined.
constexpr UINT IDS_IN_CONNECTOR_FIRST = 22271;
