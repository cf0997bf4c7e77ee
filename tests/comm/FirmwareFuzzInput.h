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

// What a run gave, for comparing runs of one input: the file's result, the frames drained
// and a digest of them (step, sequence number and bytes), and the block count and MCU flag
// the upgrade set.
struct FirmwareRunSummary
{
    int nResult = -1;
    std::size_t nFrames = 0;
    std::uint64_t nDigest = 0;
    int nBlockCount = 0;
    int bMcuImageLoaded = 0;

    bool operator==(const FirmwareRunSummary&) const = default;
};

// Parses the file and drains every step it queues, checking each frame as it leaves the
// queue; returns an empty string when the result keeps its promises (the file is loaded
// or refused as its form says; a refused file queues nothing; an accepted one queues the
// enter pattern and then the steps of its form in order, each frame byte for byte as the
// frame layout and the file give it: the DSP and MCU data equal to the images with their
// padding, the check byte, sequence numbers 0, 1, 2 ...; the block count and the MCU flag
// as the file says), otherwise what went wrong. Each input starts from the same state,
// whatever ran before. With pSummary, it also tells what the run gave.
std::string RunFirmwareInput(const std::uint8_t* pData, std::size_t nSize,
                             FirmwareRunSummary* pSummary = nullptr);

} // namespace fuzz
