// Resource ids of the grid's dialogs (res/DialogsTables.cpp, StringsTables.cpp). The machine
// presets' texts use 22400-22449, the reports' (the parameter table, printing and the
// spreadsheet export) 22450-22499.
#pragma once

#include "platform/WinTypes.h"

// Templates.
constexpr UINT IDD_DATAVIEW_DLG = 102; // the parameter table: print, export, the list

// Controls.
constexpr UINT IDC_DATAVIEW_PRINT = 1366;
constexpr UINT IDC_DATAVIEW_LIST = 1367;
constexpr UINT IDC_DATAVIEW_EXPORT = 1369;

// Texts of the parameter table. Those with %1 take a number (band, music input, output)
// or an effect value's name (A5, B3 ...).
constexpr UINT IDS_DATAVIEW_CAPTION = 22450;
constexpr UINT IDS_DATAVIEW_PRINT = 22451;
constexpr UINT IDS_DATAVIEW_EXPORT = 22452;
constexpr UINT IDS_DATAVIEW_COL_ARGS = 22453;
constexpr UINT IDS_DATAVIEW_COL_MIC = 22454;
constexpr UINT IDS_DATAVIEW_COL_MUSIC = 22455;
constexpr UINT IDS_DATAVIEW_COL_EFFECT = 22456;
constexpr UINT IDS_DATAVIEW_COL_OUTPUT = 22457;
constexpr UINT IDS_DATAVIEW_EQ_TYPE = 22458;
constexpr UINT IDS_DATAVIEW_EQ_GAIN = 22459;
constexpr UINT IDS_DATAVIEW_EQ_FREQ = 22460;
constexpr UINT IDS_DATAVIEW_EQ_WIDTH = 22461;
constexpr UINT IDS_DATAVIEW_EQ_Q = 22462;
constexpr UINT IDS_DATAVIEW_HPF_TYPE = 22463;
constexpr UINT IDS_DATAVIEW_HPF_FREQ = 22464;
constexpr UINT IDS_DATAVIEW_HPF_OCT = 22465;
constexpr UINT IDS_DATAVIEW_LPF_TYPE = 22466;
constexpr UINT IDS_DATAVIEW_LPF_FREQ = 22467;
constexpr UINT IDS_DATAVIEW_LPF_OCT = 22468;
constexpr UINT IDS_DATAVIEW_POLARITY = 22469;
constexpr UINT IDS_DATAVIEW_DELAY = 22470;
constexpr UINT IDS_DATAVIEW_GAIN = 22471;
constexpr UINT IDS_DATAVIEW_IN_LEFT = 22472;
constexpr UINT IDS_DATAVIEW_IN_RIGHT = 22473;
constexpr UINT IDS_DATAVIEW_IN_MIX = 22474;
constexpr UINT IDS_DATAVIEW_MUTE = 22475;
constexpr UINT IDS_DATAVIEW_LEVEL = 22476;
constexpr UINT IDS_DATAVIEW_NOISE_GATE = 22477;
constexpr UINT IDS_DATAVIEW_THRESHOLD = 22478;
constexpr UINT IDS_DATAVIEW_ATTACK = 22479;
constexpr UINT IDS_DATAVIEW_RELEASE = 22480;
constexpr UINT IDS_DATAVIEW_EFFECT_VALUE = 22481;

// Printing and the spreadsheet export.
constexpr UINT IDS_PRINT_FAILED = 22485;
constexpr UINT IDS_EXPORT_FAILED = 22486; // %1: the reason
constexpr UINT IDS_EXPORT_TITLE = 22487;
