// The seed corpus of the file loaders' fuzz target (tests/model/fuzz/corpus: PC files and
// settings files, and the inputs the fuzzer found), replayed as an ordinary test under the
// sanitizers as well.
#include "PresetFileState.h"
#include "PresetFilesFuzzInput.h"

#include "CorpusReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The corpus in four shards (every fourth file by name), each a test of its own, so that
// the sanitizer build replays the hundreds of files the fuzzer kept within a test's time.
class PresetFilesCorpusTest : public testing::TestWithParam<int>
{
};

constexpr int SHARDS = 4;

// Every seed, and every seed cut short by a byte and under every starting state, keeps the
// loaders' promises; and alone: what each leaves does not depend on the inputs before it
// (the fuzz target resets only what an input can reach), so the inputs run backwards give
// each the same as forwards.
TEST_P(PresetFilesCorpusTest, EverySeedRunsCleanAndAloneInAnyOrder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VXM_PRESET_FUZZ_CORPUS_DIR)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    EXPECT_GE(files.size(), 9u);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> inputs;
    for (std::size_t f = static_cast<std::size_t>(GetParam()); f < files.size(); f += SHARDS) {
        const std::string strName = files[f].filename().string();
        std::ifstream file(files[f], std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << strName;
        inputs.emplace_back(strName, bytes);
        // The same file under every starting state (locked, tweeter on output 0).
        for (std::uint8_t bySetup = 4; bySetup < 16; bySetup += 4) {
            bytes[0] = static_cast<std::uint8_t>((bytes[0] & 0x13) | bySetup);
            inputs.emplace_back(strName + " setup " + std::to_string(bySetup), bytes);
        }
        bytes.pop_back();
        inputs.emplace_back(strName + " one byte short", bytes);
    }
    std::sort(inputs.begin(), inputs.end());
    auto run = [](const std::vector<std::uint8_t>& bytes) {
        // Settings files on disk too: the files in memory must answer as the disk does.
        const std::string strFault =
            fuzz::RunPresetFileInput(bytes.data(), bytes.size(), /*bSettingsOnDisk=*/true);
        return std::make_pair(strFault, PresetFileState::Take(nullptr));
    };
    corpus::ReplayForwardsAndBackwards(
        inputs, run, [](const PresetFileState& a, const PresetFileState& b) { return a.Diff(b); });
}

INSTANTIATE_TEST_SUITE_P(Shards, PresetFilesCorpusTest, testing::Range(0, SHARDS));

} // namespace
