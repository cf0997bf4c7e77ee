// Everything a PC file load may change, or must leave alone, taken at one moment: the
// images, the system settings, the output-map crossovers, the lock state, the serialised
// data model and the flags around them. The file tests and the file loaders' fuzz target
// compare two of them.
#pragma once

#include "model/data/CKTV_Data.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"

#include <array>
#include <string>
#include <vector>

struct PresetFileState
{
    ParamImage live;
    std::array<ParamImage, PRESET_IMAGE_COUNT> presets;
    std::array<BYTE, SYSTEM_SETTINGS_SIZE> settings{};
    std::array<CrossoverRecord, OUTPUT_CHANNELS> crossovers{};
    int bLocked = 0;
    int bUnlockPending = 0;
    std::string strLockPassword;
    std::vector<BYTE> model;
    int bModelChanged = 0;
    int bSendItem8 = 0;
    std::array<int, OUTPUT_CHANNELS> linkGroups{};
    std::string strPresetName;

    // pData nullptr leaves the model out (serialising it costs milliseconds, which the
    // fuzz target cannot spend on every input).
    static PresetFileState Take(CKTV_Data* pData);

    bool operator==(const PresetFileState&) const = default;
    // The names of the parts that differ ("live image, settings"), or "" when none does.
    std::string Diff(const PresetFileState& other) const;
};
