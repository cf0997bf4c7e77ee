// The seed corpus of the command engine's fuzz target (tests/comm/fuzz/corpus), replayed as
// an ordinary test: real reply sessions and the inputs the fuzzer found, which must run
// clean, under the sanitizers as well, and each alone.
#include "KTVCommandFuzzInput.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// What an input left behind in the images, the stored presets, the settings and the status.
std::string EndState()
{
    std::string str(reinterpret_cast<const char*>(g_ParamImage.Data()), ParamImage::SIZE);
    for (const ParamImage& image : g_PresetImages)
        str.append(reinterpret_cast<const char*>(image.Data()), ParamImage::SIZE);
    str.append(reinterpret_cast<const char*>(g_bySystemSettings), SYSTEM_SETTINGS_SIZE);
    str.append(reinterpret_cast<const char*>(g_nDeviceStatus), sizeof g_nDeviceStatus);
    return str;
}

// Every seed runs clean, and alone: its result and what it leaves do not depend on the
// inputs before it (the fuzz target resets only what an input can reach), so the corpus
// run backwards gives each seed the same as forwards.
TEST(KTVCommandCorpusTest, EverySeedRunsCleanAndAloneInAnyOrder)
{
    std::vector<std::pair<std::string, std::vector<char>>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(VXM_FUZZ_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.emplace_back(entry.path().filename().string(),
                           std::vector<char>((std::istreambuf_iterator<char>(file)),
                                             std::istreambuf_iterator<char>()));
    }
    std::sort(seeds.begin(), seeds.end());
    auto run = [](const std::vector<char>& bytes) {
        const std::string strFault = fuzz::RunKTVCommandInput(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return std::make_pair(strFault, EndState());
    };
    std::vector<std::pair<std::string, std::string>> forwards;
    for (const auto& [strName, bytes] : seeds) {
        SCOPED_TRACE(strName);
        forwards.push_back(run(bytes));
        EXPECT_EQ(forwards.back().first, "");
    }
    for (std::size_t i = seeds.size(); i-- > 0;) {
        SCOPED_TRACE(seeds[i].first);
        const auto backwards = run(seeds[i].second);
        EXPECT_EQ(backwards.first, forwards[i].first);
        EXPECT_TRUE(backwards.second == forwards[i].second) << "left another state";
    }
    EXPECT_GE(seeds.size(), 10u);
}

} // namespace
