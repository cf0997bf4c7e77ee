// The seed corpus of the firmware file's fuzz target (tests/comm/fuzz/firmware), replayed
// as an ordinary test: small files of every form, and refused ones, that must keep the
// step machine's promises, under the sanitizers as well, and each alone.
#include "FirmwareFuzzInput.h"
#include "ProgramStateReset.h"

#include "CorpusReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every seed runs clean, and alone: the fuzz target keeps one session for all its inputs,
// so a seed's result and what it queued must not depend on the inputs before it (an upload
// ended early leaves steps queued for the next input to clear); the corpus run backwards
// gives each seed the same as forwards.
TEST(FirmwareCorpusTest, EverySeedRunsCleanAndAloneInAnyOrder)
{
    ResetProgramState();
    const auto seeds = corpus::ReadSeeds(VXM_FIRMWARE_CORPUS_DIR);
    auto run = [](const std::vector<char>& bytes) {
        fuzz::FirmwareRunSummary summary;
        const std::string strFault = fuzz::RunFirmwareInput(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &summary);
        return std::make_pair(strFault, summary);
    };
    const auto forwards = corpus::ReplayForwardsAndBackwards(
        seeds, run, [](const fuzz::FirmwareRunSummary& a, const fuzz::FirmwareRunSummary& b) {
            return a == b ? std::string() : std::string("queued another stream");
        });
    // Every form is among the seeds: refused files, MCU only, DSP only, DSP and MCU, run
    // whole; and uploads ended early by a cancel and by a lost link, with and without a DSP
    // image.
    auto count = [&](auto pred) {
        return std::count_if(forwards.begin(), forwards.end(),
                             [&](const auto& run) { return pred(run.second); });
    };
    using fuzz::UploadEnding;
    auto whole = [](const auto& s) { return s.eEnding == UploadEnding::Whole; };
    EXPECT_GE(count([](const auto& s) { return s.nFrames == 0 && s.nBlockCount == 0; }), 1);
    EXPECT_GE(count([&](const auto& s) { return whole(s) && s.nFrames > 0 && s.nFrames < 5000; }),
              1);
    EXPECT_GE(
        count([&](const auto& s) { return whole(s) && s.nFrames > 5000 && !s.bMcuImageLoaded; }),
        1);
    EXPECT_GE(
        count([&](const auto& s) { return whole(s) && s.nFrames > 5000 && s.bMcuImageLoaded; }), 1);
    for (const UploadEnding eEnding : {UploadEnding::Cancelled, UploadEnding::LinkLost}) {
        SCOPED_TRACE(static_cast<int>(eEnding));
        EXPECT_GE(
            count([&](const auto& s) { return s.eEnding == eEnding && s.nBlockCount > 5957; }), 1);
        EXPECT_GE(
            count([&](const auto& s) { return s.eEnding == eEnding && s.nBlockCount < 5957; }), 1);
    }
    EXPECT_GE(seeds.size(), 6u);
    ResetProgramState();
}

} // namespace
