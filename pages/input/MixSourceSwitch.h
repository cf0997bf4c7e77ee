// The source switch a mix column reports: which output (channel 0..11) and which source
// row (1..16) changed. It travels by value in the wParam of WM_MIX_SOURCE_SWITCH and of the
// forwarded WM_MIX_SOURCE_SWITCH_FWD (channel in the low word, row in the high word), so a
// receiver that handles the message late still reads the change that was posted.
#pragma once

#include "platform/WinTypes.h"

struct MixSourceSwitch
{
    int nChannel = 0; // output channel 0..11
    int nRow = 0;     // source row 1..16 of the latest level change, 0 before any

    bool operator==(const MixSourceSwitch&) const = default;
};

inline WPARAM PackMixSourceSwitch(const MixSourceSwitch& change)
{
    return (static_cast<WPARAM>(change.nRow & 0xFFFF) << 16) |
           static_cast<WPARAM>(change.nChannel & 0xFFFF);
}

inline MixSourceSwitch UnpackMixSourceSwitch(WPARAM wParam)
{
    return {static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF)};
}
