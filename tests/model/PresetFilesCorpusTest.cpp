// The seed corpus of the file loaders' fuzz target (tests/model/fuzz/corpus: PC files and
// settings files), replayed as an ordinary test: every seed, and every seed cut short by a
// byte, must keep the loaders' promises, under the sanitizers as well.
#include "PresetFilesFuzzInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(PresetFilesCorpusTest, EverySeedRunsClean)
{
    int nSeeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VXM_PRESET_FUZZ_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(fuzz::RunPresetFileInput(bytes.data(), bytes.size()), "");
        // The same file under every starting state (locked, tweeter on output 0).
        for (std::uint8_t bySetup = 4; bySetup < 16; bySetup += 4) {
            bytes[0] = static_cast<std::uint8_t>((bytes[0] & 0x13) | bySetup);
            EXPECT_EQ(fuzz::RunPresetFileInput(bytes.data(), bytes.size()), "") << int(bySetup);
        }
        bytes.pop_back();
        EXPECT_EQ(fuzz::RunPresetFileInput(bytes.data(), bytes.size()), "") << "one byte short";
        ++nSeeds;
    }
    EXPECT_GE(nSeeds, 9);
}

} // namespace
