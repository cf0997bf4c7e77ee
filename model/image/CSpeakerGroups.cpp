/*
 * Sorts the twelve outputs into per-position speaker sets by reading each output's type code from
 * g_bySpeakerMap. Build first clears every set through Reset and then files each output by its
 * type. The centre, rear and subwoofer sets get a state from their member count alone, and the two
 * front sets are classified by the partial types they hold. Only after that does Build run the
 * hide callback.
 */
#include "model/image/CSpeakerGroups.h"

#include "model/image/SpeakerMap.h"

#include <algorithm>

// Static storage zeroes every field, so until the first Reset or Build each state, kind and member
// reads 0 rather than -1.
CSpeakerGroups g_SpeakerGroups;

namespace {

void ResetSet(SpeakerSet& set)
{
    set.m_nState = -1;
    set.m_nKind = -1;
    std::fill(std::begin(set.m_nTypeCodes), std::end(set.m_nTypeCodes), -1);
    std::fill(std::begin(set.m_nMembers), std::end(set.m_nMembers), -1);
}

int CountMembers(const SpeakerSet& set)
{
    return static_cast<int>(std::count_if(std::begin(set.m_nMembers), std::end(set.m_nMembers),
                                          [](int n) { return n >= 0; }));
}

void SetStateByCount(SpeakerSet& set)
{
    const int nCount = CountMembers(set);
    // A set with one member, or with four or more, stays absent.
    set.m_nState = nCount == 2 || nCount == 3 ? 0 : -1;
}

void AddFrontMember(SpeakerSet& set, int nOutput, int nType)
{
    set.m_nMembers[nOutput] = nOutput;
    // Only the first three front members get a type code; a fourth member is still marked in
    // m_nMembers, but its type is not kept.
    for (int& nCode : set.m_nTypeCodes)
        if (nCode < 0) {
            nCode = nType;
            return;
        }
}

// A front set: two members with the tweeter are kind 1, or 2 when the other is the
// woofer; two without the tweeter kind 3; three members kind 4.
void ClassifyFront(SpeakerSet& set, int nTweeter, int nWoofer)
{
    const int nCount = CountMembers(set);
    if (nCount == 2) {
        const int c0 = set.m_nTypeCodes[0];
        const int c1 = set.m_nTypeCodes[1];
        set.m_nState = 0;
        if (c0 == nTweeter || c1 == nTweeter)
            set.m_nKind = c0 == nWoofer || c1 == nWoofer ? 2 : 1;
        else
            set.m_nKind = 3;
    } else if (nCount == 3) {
        set.m_nState = 0;
        set.m_nKind = 4;
    } else {
        set.m_nState = -1;
    }
}

} // namespace

void CSpeakerGroups::Reset()
{
    for (SpeakerSet* pSet :
         {&m_Centre, &m_FrontLeft, &m_FrontRight, &m_RearLeft, &m_RearRight, &m_Subwoofer})
        ResetSet(*pSet);
}

void CSpeakerGroups::Build(const std::function<void()>& hide)
{
    Reset();
    for (int k = 0; k < OUTPUT_CHANNELS; ++k) {
        const int t = g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + k];
        // Types outside these ranges (0, 6, 12, 15, 18, 21, 24 and any above 30) join no set.
        if (t >= 1 && t <= 5)
            AddFrontMember(m_FrontLeft, k, t);
        else if (t >= 7 && t <= 11)
            AddFrontMember(m_FrontRight, k, t);
        else if (t == 13 || t == 14 || (t >= 25 && t <= 27))
            m_RearLeft.m_nMembers[k] = k;
        else if (t == 16 || t == 17 || (t >= 28 && t <= 30))
            m_RearRight.m_nMembers[k] = k;
        else if (t == 19 || t == 20)
            m_Centre.m_nMembers[k] = k;
        else if (t == 22 || t == 23)
            m_Subwoofer.m_nMembers[k] = k;
    }
    for (SpeakerSet* pSet : {&m_Centre, &m_RearLeft, &m_RearRight, &m_Subwoofer})
        SetStateByCount(*pSet);
    // With types 1 and 3 the left front set is kind 2, with 1 and 4 it is kind 1, and with 2 and 4
    // it is kind 3.
    ClassifyFront(m_FrontLeft, 1, 3);
    ClassifyFront(m_FrontRight, 7, 9);
    if (hide)
        hide();
}
