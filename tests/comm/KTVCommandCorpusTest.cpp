// The seed corpus of the command engine's fuzz target (tests/comm/fuzz/corpus), replayed as
// an ordinary test: real reply sessions that must run clean, under the sanitizers as well.
#include "KTVCommandFuzzInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(KTVCommandCorpusTest, EverySeedRunsClean)
{
    int nSeeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VXM_FUZZ_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz::RunKTVCommandInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size()),
                  "");
        ++nSeeds;
    }
    EXPECT_GE(nSeeds, 10);
}

} // namespace
