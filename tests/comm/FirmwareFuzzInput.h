// One fuzz input run through the firmware file check and the upgrade's step machine: the
// libFuzzer target (scripts/fuzz SECONDS firmware) and the replay of its seed corpus
// (tests/comm/fuzz/firmware, an ordinary test) share it.
//
// Input layout:
//   byte 0    bit 0: the file starts with "WDSP", a DSP image of 0x3FFFF bytes (from
//             byte 1, rising by one per byte) and the unused byte, and bytes 2.. follow at
//             0x40004; without it bytes 1.. are the whole file
//             bit 1: how an upload that ends early ends: 0 the user cancels, 1 the link is
//             lost
//             bits 2..7: after how many frames it ends (an index into the file's stopping
//             points, FirmwareFuzzInput.cpp)
// Whether the upload runs whole or ends early is not the input's choice: a hash of all its
// bytes decides it, 1 input in WHOLE_UPLOAD_BUCKETS runs whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Inputs whose hash falls in one of this many buckets run their upload whole; the others
// end it early.
inline constexpr std::uint64_t WHOLE_UPLOAD_BUCKETS = 256;
// An upload that ends early ends after 0 .. this many frames (or, without a DSP image, also
// where the step changes).
inline constexpr std::size_t EARLY_STOP_FRAMES = 16;

// What kind of run an input gave, for the fuzz target's counts at exit.
enum class FirmwareRunKind : int {
    Refused,  // the file was refused (or the input was empty)
    McuOnly,  // an MCU-only file, whole or ended early
    DspEarly, // a file with a DSP image, its upload ended early
    DspWhole, // a file with a DSP image, its upload run whole
};

// How the upload ended.
enum class UploadEnding : int {
    Whole,     // every step queued, to the last
    Cancelled, // the user cancelled after some frames
    LinkLost,  // the link was lost after some frames
};

// What a run gave, for comparing runs of one input: the file's result, the frames drained
// and a digest of them (step, sequence number and bytes), the block count and MCU flag the
// upgrade set, and how the upload ended.
struct FirmwareRunSummary
{
    int nResult = -1;
    std::size_t nFrames = 0;
    std::uint64_t nDigest = 0;
    int nBlockCount = 0;
    int bMcuImageLoaded = 0;
    UploadEnding eEnding = UploadEnding::Whole;

    bool operator==(const FirmwareRunSummary&) const = default;
};

// Whether the input's file carries a DSP image and its upload runs whole (its hash falls
// in the whole bucket): the costly kind of run.
bool RunsWholeDspUpload(const std::uint8_t* pData, std::size_t nSize);

// Parses the file and drains the steps it queues, checking each frame as it leaves the
// queue; returns an empty string when the result keeps its promises, otherwise what went
// wrong. The file is loaded or refused as its form says; a refused file queues nothing; an
// accepted one queues the enter pattern and then the steps of its form in order, each frame
// byte for byte as the frame layout and the file give it (the DSP and MCU data equal to the
// images with their padding, the check byte, sequence numbers 0, 1, 2 ...); the block count
// and the MCU flag as the file says; draining the queue never reports the upgrade done.
// An upload run whole ends with step 57 and nothing after it. One that ends early has sent
// exactly the frames it chose; after a cancel the queue holds only the file's next frames,
// after a lost link nothing; and the next upgrade of the same file (loaded again, the queue
// cleared as opening the link does) starts again from the enter pattern, sequence 0. Each
// input starts from the same state, whatever ran before. With pSummary, it also tells what
// the run gave (the digest costs time: the fuzz target leaves it out); with pKind, what kind
// of run it was.
std::string RunFirmwareInput(const std::uint8_t* pData, std::size_t nSize,
                             FirmwareRunSummary* pSummary = nullptr,
                             FirmwareRunKind* pKind = nullptr);

} // namespace fuzz
