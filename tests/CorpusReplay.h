// The corpus replays of the fuzz targets: a seed folder read in name order, and inputs run
// forwards and then backwards, so that each input is shown to give the same whatever ran
// before it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace corpus {

// The regular files of the folder, by name, with their bytes.
template <class Byte = char>
std::vector<std::pair<std::string, std::vector<Byte>>>
ReadSeeds(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::string, std::vector<Byte>>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.emplace_back(entry.path().filename().string(),
                           std::vector<Byte>((std::istreambuf_iterator<char>(file)),
                                             std::istreambuf_iterator<char>()));
    }
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

// run(bytes) gives the input's fault ("" when it kept every promise) and what it left;
// differs(a, b) says how two of those differ ("" when they agree). Every input must run
// clean forwards, and backwards give the fault and the result it gave forwards. Returns
// the forward runs, in the inputs' order.
template <class Input, class Run, class Differs>
auto ReplayForwardsAndBackwards(const std::vector<std::pair<std::string, Input>>& inputs, Run run,
                                Differs differs)
{
    std::vector<decltype(run(inputs.front().second))> forwards;
    for (const auto& [strName, bytes] : inputs) {
        SCOPED_TRACE(strName);
        forwards.push_back(run(bytes));
        EXPECT_EQ(forwards.back().first, "");
    }
    for (std::size_t i = inputs.size(); i-- > 0;) {
        SCOPED_TRACE(inputs[i].first);
        const auto backwards = run(inputs[i].second);
        EXPECT_EQ(backwards.first, forwards[i].first);
        EXPECT_EQ(differs(backwards.second, forwards[i].second), "");
    }
    return forwards;
}

} // namespace corpus
