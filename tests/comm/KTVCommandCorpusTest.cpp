// The seed corpus of the command engine's fuzz target (tests/comm/fuzz/corpus), replayed as
// an ordinary test: real reply sessions and the inputs the fuzzer found, which must run
// clean, under the sanitizers as well, and each alone.
#include "KTVCommandFuzzInput.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"

#include "CorpusReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    const auto seeds = corpus::ReadSeeds(VXM_FUZZ_CORPUS_DIR);
    auto run = [](const std::vector<char>& bytes) {
        const std::string strFault = fuzz::RunKTVCommandInput(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return std::make_pair(strFault, EndState());
    };
    corpus::ReplayForwardsAndBackwards(seeds, run, [](const std::string& a, const std::string& b) {
        return a == b ? std::string() : std::string("left another state");
    });
    EXPECT_GE(seeds.size(), 10u);
}

} // namespace
