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

constexpr UINT IDD_PROGRAM_DLG = 170; // machine presets: the grid, the action, Quit
constexpr UINT IDD_SAVE_DLG = 666;    // the preset-name entry

// Controls.
constexpr UINT IDC_PRESET_GRID = 2724;
constexpr UINT IDC_PRESET_NUMBER_LABEL = 2725;
constexpr UINT IDC_PRESET_NAME_EDIT = 2726;
constexpr UINT IDC_PRESET_ACTION = 2727;

// The grid's right-click menu commands.
constexpr UINT ID_PRESET_SAVE_AS = 713;
constexpr UINT ID_PRESET_LOAD = 714;
constexpr UINT ID_PRESET_DELETE = 715;

// Texts.
constexpr UINT IDS_PRESET_CAPTION_FIRST = 22400; // + mode 0..2: load, save as, delete
constexpr UINT IDS_PRESET_ACTION_FIRST = 22405;  // + mode 0..2: Load, Save, Delete
constexpr UINT IDS_PRESET_HEAD_NUMBER = 22410;
constexpr UINT IDS_PRESET_HEAD_NAME = 22411;
constexpr UINT IDS_PRESET_QUIT = 22412;
constexpr UINT IDS_PRESET_NAME_EMPTY = 22420;
constexpr UINT IDS_PRESET_NAME_BLANK = 22421;
constexpr UINT IDS_PRESET_NAME_USED = 22422;
constexpr UINT IDS_PRESET_DELETE_QUESTION = 22423; // %1: the preset number
constexpr UINT IDS_PRESET_NOT_READ = 22424;
constexpr UINT IDS_PRESET_NAME_CAPTION = 22430;
constexpr UINT IDS_PRESET_NAME_LABEL = 22431; // %1: the preset number
