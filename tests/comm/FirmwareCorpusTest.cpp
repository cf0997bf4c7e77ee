// The seed corpus of the firmware file's fuzz target (tests/comm/fuzz/firmware), replayed
// as an ordinary test: small files of every form, and refused ones, that must keep the
// step machine's promises, under the sanitizers as well.
#include "FirmwareFuzzInput.h"
#include "ProgramStateReset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(FirmwareCorpusTest, EverySeedRunsClean)
{
    ResetProgramState();
    int nSeeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VXM_FIRMWARE_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz::RunFirmwareInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  "");
        ++nSeeds;
    }
    EXPECT_GE(nSeeds, 6);
    ResetProgramState();
}

} // namespace
