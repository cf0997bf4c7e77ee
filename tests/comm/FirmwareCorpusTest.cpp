// The seed corpus of the firmware file's fuzz target (tests/comm/fuzz/firmware), replayed
// as an ordinary test: small files of every form, and refused ones, that must keep the
// step machine's promises, under the sanitizers as well, and each alone.
#include "FirmwareFuzzInput.h"
#include "ProgramStateReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every seed runs clean, and alone: the fuzz target keeps one session for all its inputs,
// so a seed's result and what it queued must not depend on the inputs before it; the
// corpus run backwards gives each seed the same as forwards.
TEST(FirmwareCorpusTest, EverySeedRunsCleanAndAloneInAnyOrder)
{
    ResetProgramState();
    std::vector<std::pair<std::string, std::vector<char>>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(VXM_FIRMWARE_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.emplace_back(entry.path().filename().string(),
                           std::vector<char>((std::istreambuf_iterator<char>(file)),
                                             std::istreambuf_iterator<char>()));
    }
    std::sort(seeds.begin(), seeds.end());
    auto run = [](const std::vector<char>& bytes) {
        fuzz::FirmwareRunSummary summary;
        const std::string strFault = fuzz::RunFirmwareInput(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &summary);
        return std::make_pair(strFault, summary);
    };
    std::vector<std::pair<std::string, fuzz::FirmwareRunSummary>> forwards;
    for (const auto& [strName, bytes] : seeds) {
        SCOPED_TRACE(strName);
        forwards.push_back(run(bytes));
        EXPECT_EQ(forwards.back().first, "");
    }
    for (std::size_t i = seeds.size(); i-- > 0;) {
        SCOPED_TRACE(seeds[i].first);
        const auto backwards = run(seeds[i].second);
        EXPECT_EQ(backwards.first, forwards[i].first);
        EXPECT_TRUE(backwards.second == forwards[i].second) << "queued another stream";
    }
    // Every form is among the seeds: refused files, MCU only, DSP only, DSP and MCU.
    auto count = [&](auto pred) {
        return std::count_if(forwards.begin(), forwards.end(),
                             [&](const auto& run) { return pred(run.second); });
    };
    EXPECT_GE(count([](const auto& s) { return s.nFrames == 0; }), 1);
    EXPECT_GE(count([](const auto& s) { return s.nFrames > 0 && s.nFrames < 5000; }), 1);
    EXPECT_GE(count([](const auto& s) { return s.nFrames > 5000 && !s.bMcuImageLoaded; }), 1);
    EXPECT_GE(count([](const auto& s) { return s.nFrames > 5000 && s.bMcuImageLoaded; }), 1);
    EXPECT_GE(seeds.size(), 6u);
    ResetProgramState();
}

} // namespace
