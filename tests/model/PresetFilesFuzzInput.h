// One fuzz input run through the PC file loaders: the libFuzzer target and the replay of its
// seed corpus (an ordinary test) share it.
//
// Input layout: byte 0 chooses the kind (low two bits: 0 one preset, 1 all presets,
// 2 output map, 3 mode file; bit 2 starts locked, bit 3 makes output 0 a tweeter; bit 4
// the settings file instead, see SettingsFuzzInput.h); the rest is the file's bytes,
// loaded as the program loads a file it has read whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Loads the input; returns an empty string when the loader kept its promises (a refusal
// changed nothing; an acceptance left exactly the file's contents where the kind puts
// them, the one-preset image after the tweeter repair, and nothing else changed),
// otherwise what went wrong. Memory faults are for the sanitizers to find. A settings file
// runs on the real file system as well as in memory where bSettingsOnDisk says so.
std::string RunPresetFileInput(const std::uint8_t* pData, std::size_t nSize,
                               bool bSettingsOnDisk = false);

} // namespace fuzz
