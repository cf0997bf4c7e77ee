// The default mix of a speaker type: the sources (1..16) that feed an output of that type
// at level 100; every other source is at 0. Left channels take high level 1 (front) or 3
// (rear) with the left AUX, S/PDIF and Bluetooth sources, right channels high level 2 or
// 4 with the right ones; the centre and the single subwoofer take both sides.
#pragma once

#include "model/image/SpeakerMap.h"
#include "platform/WinTypes.h"

#include <array>
#include <optional>

constexpr int MIX_SOURCE_COUNT = 16;
constexpr int MIX_LEVEL_MAX = 100;

using MixLevels = std::array<BYTE, MIX_SOURCE_COUNT>; // index = source - 1

// The sixteen default levels of speaker type nType 0..30; nothing for any other value.
std::optional<MixLevels> DefaultMixLevels(int nType);
