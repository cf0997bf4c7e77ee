// One fuzz input run through the settings file reader and writer: the file loaders' fuzz
// target (an input whose first byte has bit 4 set) and the replay of its seed corpus share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Reads the bytes as a settings file, writes one value derived from them and reads the
// result with a fresh store. Returns an empty string when the store kept its promises (a
// file with binary bytes is refused with a log line and gives the defaults; the save
// succeeds; the fresh store reads every value as the first one did, the written one
// included; comments, blank lines, section headers and lines it does not understand
// survive the save in their order), otherwise what went wrong.
std::string RunSettingsInput(const std::uint8_t* pData, std::size_t nSize);

} // namespace fuzz
