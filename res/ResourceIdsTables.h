// Resource ids of the grid's dialogs: the machine-preset dialog and its preset-name entry
// (res/DialogsTables.cpp, StringsTables.cpp). The machine presets' texts use 22400-22449;
// 22450-22499 are left to the reports.
#pragma once

#include "platform/WinTypes.h"

// Templates.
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
