// The outputs sorted into per-position speaker sets (centre, front left, front right,
// rear left, rear right, subwoofers), rebuilt from the output types of g_bySpeakerMap.
#pragma once

#include "model/image/ModelGlobals.h"

#include <functional>

struct SpeakerSet
{
    int m_nState;        // 0 the set exists (2 or 3 members), -1 none, 1 linked
    int m_nKind;         // front sets: 1 tweeter + one partial, 2 tweeter + woofer,
                         // 3 two partials without tweeter, 4 three partials
    int m_nTypeCodes[3]; // front sets: types of the first three members, in output order
    int m_nMembers[OUTPUT_CHANNELS]; // the output's index when it belongs to the set, else -1
};

class CSpeakerGroups
{
public:
    // Every state, kind, type code and member = -1.
    void Reset();
    // Rebuilds the sets from the current output types (a linked state is lost); then runs
    // hide, when given (the caller's window to hide).
    void Build(const std::function<void()>& hide = {});

    SpeakerSet m_Centre;     // types 19, 20
    SpeakerSet m_FrontLeft;  // types 1..5
    SpeakerSet m_FrontRight; // types 7..11
    SpeakerSet m_RearLeft;   // types 13, 14, 25..27
    SpeakerSet m_RearRight;  // types 16, 17, 28..30
    SpeakerSet m_Subwoofer;  // types 22, 23
};

extern CSpeakerGroups g_SpeakerGroups;
