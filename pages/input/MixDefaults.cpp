/*
 * Builds the sixteen default levels of a speaker type by choosing the sources at full level;
 * LevelsOf zero-fills, then raises each listed source.
 */
#include "pages/input/MixDefaults.h"

#include <initializer_list>

namespace {

MixLevels LevelsOf(std::initializer_list<int> sources)
{
    MixLevels levels{};
    for (const int nSource : sources)
        levels[nSource - 1] = MIX_LEVEL_MAX;
    return levels;
}

} // namespace

std::optional<MixLevels> DefaultMixLevels(int nType)
{
    if (nType < 0 || nType > SPEAKER_TYPE_MAX)
        return std::nullopt;
    if (nType == 0)
        return LevelsOf({});
    // Each test assumes the earlier ones failed: type 22 is caught here, while 23 passes this test
    // and is caught by the next.
    if (nType <= 6 || nType == 22) // front left, left subwoofer
        return LevelsOf({1, 11, 13, 15});
    if (nType <= 12 || nType == 23) // front right, right subwoofer
        return LevelsOf({2, 12, 14, 16});
    if (nType <= 15 || (nType >= 25 && nType <= 27)) // rear left
        return LevelsOf({3, 11, 13, 15});
    if (nType <= 18 || nType >= 28) // rear right
        return LevelsOf({4, 12, 14, 16});
    // Centre (19..21) and subwoofer (24).
    return LevelsOf({1, 2, 11, 12, 13, 14, 15, 16});
}
