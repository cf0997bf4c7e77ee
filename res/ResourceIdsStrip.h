// Resource ids of the output strips and their dialogs (the left/right link dialog and the
// output-map reset question): templates, control ids, texts and the words on their skins.
#pragma once

#include "platform/WinTypes.h"

// Templates.
constexpr UINT IDD_OUTROUTE_DLG = 110; // the strip of one output
constexpr UINT IDD_ALL_LINK_DLG = 369; // left/right link: copy direction
constexpr UINT IDD_REMAP_DLG = 711;    // output-map reset choice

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
constexpr UINT IDS_SKIN_STRIP_GAIN = 21100;
constexpr UINT IDS_SKIN_STRIP_DELAY = 21101;
constexpr UINT IDS_SKIN_POLARITY_NORMAL = 21102;
constexpr UINT IDS_SKIN_POLARITY_INVERTED = 21103;
