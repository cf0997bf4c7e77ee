// One fuzz input run through the firmware file check and the upgrade's step machine: the
// libFuzzer target (scripts/fuzz SECONDS firmware) and the replay of its seed corpus
// (tests/comm/fuzz/firmware, an ordinary test) share it.
//
// Input layout:
//   byte 0    bit 0: the file starts with "WDSP", a DSP image of 0x3FFFF bytes (from
//             byte 1, rising by one per byte) and the unused byte, and bytes 2.. follow at
//             0x40004; without it bytes 1.. are the whole file
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Parses the file and drains every step it queues; returns an empty string when the
// result keeps its promises (a refused file queues nothing; an accepted one queues the
// enter pattern and then the steps of its form in order, every frame well formed, the DSP
// and MCU data equal to the images with their padding, the check byte and the block count
// as the file says), otherwise what went wrong.
std::string RunFirmwareInput(const std::uint8_t* pData, std::size_t nSize);

} // namespace fuzz
