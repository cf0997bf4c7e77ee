/*
 * Keeps the type states in g_bySpeakerMap consistent while outputs take and release speaker types.
 * A front or rear type is first found as a side and a role. SidePair then applies that role's row
 * of kTakeTable, or a release case, to side S, and Mirror copies the result onto the partner side.
 * Centre and subwoofer types go through the trio functions, and type 0 uses cell 0 alone.
 * FindPairs scans the output types stored from index 31 for partner types to fill the two pair
 * tables. Every function works only on these global arrays and takes no lock.
 */
#include "model/image/SpeakerMap.h"

#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"

#include <algorithm>

BYTE g_bySpeakerMap[SPEAKER_MAP_SIZE];
BYTE g_bySpeakerMapDefault[SPEAKER_MAP_SIZE];
// Filled by FindPairs; a slot with nUsed 0 is empty, and the table is cleared on each search.
OutputPair g_PartnerPairs[OUTPUT_PAIR_COUNT];
OutputPair g_LeftRightPairs[OUTPUT_PAIR_COUNT];

namespace {

// Roles of the partial and full-range speakers of one side, in the order in which the
// take rule evaluates its cells.
enum Role { ROLE_T, ROLE_M, ROLE_W, ROLE_MT, ROLE_MW, ROLE_F, ROLE_COUNT };
// Sides are front left, front right, rear left and rear right; a side's partner is side ^ 1, so 0
// pairs with 1 and 2 pairs with 3.
constexpr int SIDE_COUNT = 4;

// Type of each role on front left, front right, rear left, rear right. Sides 0/1 and
// 2/3 are partners.
constexpr BYTE kSideTypes[SIDE_COUNT][ROLE_COUNT] = {
    {1, 2, 3, 4, 5, 6},
    {7, 8, 9, 10, 11, 12},
    {13, 25, 14, 26, 27, 15},
    {16, 28, 17, 29, 30, 18},
};

// One mask bit per role; for example ROLE_MW (4) gives 16, and ROLE_M | ROLE_T gives 2 | 1 = 3.
constexpr int Bit(Role r)
{
    return 1 << r;
}

// One cell of the take table: the new state of a role of side S.
struct TakeCell
{
    // IN_USE writes 2 and BLOCK writes 1. UNBLOCK_IF frees the role, or leaves it in use, only
    // when its mask test passes; otherwise it writes 1.
    enum Kind { IN_USE, BLOCK, UNBLOCK_IF } eKind;
    int nFreeRoles; // UNBLOCK_IF: unblock when every role in this mask is free on both sides, else block
};
constexpr TakeCell C2{TakeCell::IN_USE, 0};
constexpr TakeCell C1{TakeCell::BLOCK, 0};
// CU has an empty mask and AllFree(0) is true, so CU always unblocks.
constexpr TakeCell CU{TakeCell::UNBLOCK_IF, 0};
constexpr TakeCell UIf(int nMask)
{
    return {TakeCell::UNBLOCK_IF, nMask};
}

// Row = role taken; columns = new states of S[T], S[M], S[W], S[MT], S[MW], S[F].
constexpr TakeCell kTakeTable[ROLE_COUNT][ROLE_COUNT] = {
    /* T  */ {C2, UIf(Bit(ROLE_MW)), UIf(Bit(ROLE_MW)), C1, UIf(Bit(ROLE_M) | Bit(ROLE_W)), C1},
    /* M  */ {CU, C2, CU, C1, C1, C1},
    /* W  */ {UIf(Bit(ROLE_MT)), UIf(Bit(ROLE_MT)), C2, UIf(Bit(ROLE_M) | Bit(ROLE_T)), C1, C1},
    /* MT */ {C1, C1, CU, C2, C1, C1},
    /* MW */ {CU, C1, C1, C1, C2, C1},
    /* F  */ {C1, C1, C1, C1, C1, C2},
};

// A type some output already holds stays in use, so unblocking never clears a taken type; blocked
// or free becomes free.
BYTE Unblock(BYTE byState)
{
    return byState == SPEAKER_IN_USE ? SPEAKER_IN_USE : SPEAKER_FREE;
}

// The states of one side S and its partner side S'.
class SidePair
{
public:
    explicit SidePair(int nSide) : m_nSide(nSide), m_nPartner(nSide ^ 1) {}

    // S and Sp return references into g_bySpeakerMap, so these const methods write the global map
    // directly.
    BYTE& S(int nRole) const { return g_bySpeakerMap[kSideTypes[m_nSide][nRole]]; }
    BYTE& Sp(int nRole) const { return g_bySpeakerMap[kSideTypes[m_nPartner][nRole]]; }

    // P(R): role R is in use on neither side.
    bool P(int nRole) const { return S(nRole) != SPEAKER_IN_USE && Sp(nRole) != SPEAKER_IN_USE; }
    // True when no role in the mask is in use on either side; an empty mask gives true.
    bool AllFree(int nMask) const
    {
        for (int r = 0; r < ROLE_COUNT; ++r)
            if ((nMask & (1 << r)) != 0 && !P(r))
                return false;
        return true;
    }
    // Q: no partial speaker in use anywhere on the pair.
    bool Q() const
    {
        return AllFree(Bit(ROLE_T) | Bit(ROLE_M) | Bit(ROLE_W) | Bit(ROLE_MT) | Bit(ROLE_MW));
    }
    // The full-range type becomes free only when no partial role is in use on S or its partner;
    // otherwise it stays blocked.
    BYTE FullRangeState() const { return Q() ? SPEAKER_FREE : SPEAKER_BLOCKED; }

    // The partner side may use the partner types of what S uses, is blocked where S is
    // blocked, and keeps its own types in use.
    void Mirror() const
    {
        // Roles the partner already uses are left alone. A role in use on S becomes free on the
        // partner, and a blocked or free role on S is copied as is.
        for (int r = 0; r < ROLE_COUNT; ++r)
            if (Sp(r) != SPEAKER_IN_USE)
                Sp(r) = S(r) == SPEAKER_IN_USE ? SPEAKER_FREE : S(r);
    }

    // Example: with all roles free, taking T on side 0 sets T in use and blocks MT and F. M and W
    // stay free because MW is unused, and MW stays free because M and W are unused. Mirror then
    // leaves side 1 with T, M, W and MW free and MT and F blocked. Cells are written in role
    // order, so an UNBLOCK_IF test on an earlier role sees the value just written.
    void Take(int nRole) const
    {
        for (int r = 0; r < ROLE_COUNT; ++r) {
            const TakeCell& cell = kTakeTable[nRole][r];
            switch (cell.eKind) {
            case TakeCell::IN_USE:
                S(r) = SPEAKER_IN_USE;
                break;
            case TakeCell::BLOCK:
                S(r) = SPEAKER_BLOCKED;
                break;
            case TakeCell::UNBLOCK_IF:
                S(r) = AllFree(cell.nFreeRoles) ? Unblock(S(r)) : SPEAKER_BLOCKED;
                break;
            }
        }
        Mirror();
    }

    // Each case frees the role. It frees what that role had blocked only when the roles that would
    // still conflict are unused on both sides. It then recomputes F from the whole pair, and
    // Mirror runs last.
    void Release(int nRole) const
    {
        switch (nRole) {
        case ROLE_T:
            S(ROLE_T) = SPEAKER_FREE;
            // P(ROLE_T) now looks only at the partner, since S's tweeter was freed just above.
            if (P(ROLE_M) && P(ROLE_T) && P(ROLE_MW))
                S(ROLE_MT) = SPEAKER_FREE;
            S(ROLE_F) = FullRangeState();
            break;
        case ROLE_M:
            S(ROLE_M) = SPEAKER_FREE;
            // M and T together form MT, so MT is freed only if T on S is also free; a blocked T
            // keeps MT blocked. MW follows the same rule with W.
            if (P(ROLE_M)) {
                if (S(ROLE_T) == SPEAKER_FREE)
                    S(ROLE_MT) = SPEAKER_FREE;
                if (S(ROLE_W) == SPEAKER_FREE)
                    S(ROLE_MW) = SPEAKER_FREE;
            }
            S(ROLE_F) = FullRangeState();
            break;
        case ROLE_W:
            S(ROLE_W) = SPEAKER_FREE;
            if (P(ROLE_M) && P(ROLE_W) && P(ROLE_MT))
                S(ROLE_MW) = SPEAKER_FREE;
            S(ROLE_F) = FullRangeState();
            break;
        case ROLE_MT:
            S(ROLE_MT) = SPEAKER_FREE;
            if (P(ROLE_MT)) {
                S(ROLE_T) = SPEAKER_FREE;
                S(ROLE_M) = SPEAKER_FREE;
            }
            if (P(ROLE_MT) && P(ROLE_W))
                S(ROLE_MW) = SPEAKER_FREE;
            S(ROLE_F) = FullRangeState();
            break;
        case ROLE_MW:
            S(ROLE_MW) = SPEAKER_FREE;
            if (P(ROLE_MW)) {
                S(ROLE_M) = SPEAKER_FREE;
                S(ROLE_W) = SPEAKER_FREE;
            }
            if (P(ROLE_MW) && P(ROLE_T))
                S(ROLE_MT) = SPEAKER_FREE;
            S(ROLE_F) = FullRangeState();
            break;
        case ROLE_F:
            // While the partner still uses its full-range speaker, S's partial roles are left as
            // they were, because the pair keeps mirrored full-range choices.
            if (Sp(ROLE_F) != SPEAKER_IN_USE)
                for (int r = ROLE_T; r <= ROLE_MW; ++r)
                    S(r) = SPEAKER_FREE;
            S(ROLE_F) = SPEAKER_FREE;
            break;
        }
        Mirror();
    }

private:
    int m_nSide;
    int m_nPartner;
};

// Linear search of kSideTypes. It returns false for types on no side (0 and 19..24), leaving nSide
// and nRole unchanged.
bool FindSideRole(int nType, int& nSide, int& nRole)
{
    for (int s = 0; s < SIDE_COUNT; ++s)
        for (int r = 0; r < ROLE_COUNT; ++r)
            if (kSideTypes[s][r] == nType) {
                nSide = s;
                nRole = r;
                return true;
            }
    return false;
}

// Centre (19, 20, 21) and subwoofers (22, 23, 24): two partial types A, B and one C that
// excludes both. Returns the index of A in the map, or 0 when the type is neither.
int TrioStart(int nType)
{
    // The offset of the type from the start of its trio picks the speaker; for example, type 21
    // gives 21 - 19 = 2, the C speaker. A return of 0 can mean "no trio" because type 0 is handled
    // before this call.
    if (nType >= 19 && nType <= 21)
        return 19;
    if (nType >= 22 && nType <= 24)
        return 22;
    return 0;
}

// Taking A or B unblocks the other and blocks C; taking C blocks both A and B.
void TakeTrio(int nFirst, int nWhich)
{
    BYTE& a = g_bySpeakerMap[nFirst];
    BYTE& b = g_bySpeakerMap[nFirst + 1];
    BYTE& c = g_bySpeakerMap[nFirst + 2];
    if (nWhich == 0) {
        a = SPEAKER_IN_USE;
        b = Unblock(b);
        c = SPEAKER_BLOCKED;
    } else if (nWhich == 1) {
        a = Unblock(a);
        b = SPEAKER_IN_USE;
        c = SPEAKER_BLOCKED;
    } else {
        a = SPEAKER_BLOCKED;
        b = SPEAKER_BLOCKED;
        c = SPEAKER_IN_USE;
    }
}

void ReleaseTrio(int nFirst, int nWhich)
{
    BYTE& a = g_bySpeakerMap[nFirst];
    BYTE& b = g_bySpeakerMap[nFirst + 1];
    BYTE& c = g_bySpeakerMap[nFirst + 2];
    // Releasing A frees C only if B is not in use, and the same holds for B with A; releasing C
    // frees all three.
    if (nWhich == 0) {
        a = SPEAKER_FREE;
        c = b == SPEAKER_IN_USE ? SPEAKER_BLOCKED : SPEAKER_FREE;
    } else if (nWhich == 1) {
        b = SPEAKER_FREE;
        c = a == SPEAKER_IN_USE ? SPEAKER_BLOCKED : SPEAKER_FREE;
    } else {
        a = b = c = SPEAKER_FREE;
    }
}

BYTE OutputType(int nOutput)
{
    return g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nOutput];
}

// For each output i, only the first later output j with i's partner type is paired, and the pair
// goes into the first empty slot. When all six slots are full, further pairs are dropped. If a
// type repeats, one output can appear in two pairs: outputs of types 1, 7 and 1 give {0,1} and
// {1,2}.
int FindPairs(OutputPair (&pairs)[OUTPUT_PAIR_COUNT])
{
    for (OutputPair& pair : pairs)
        pair.nUsed = 0;
    int bFound = 0;
    for (int i = 0; i < OUTPUT_CHANNELS - 1; ++i) {
        const int nPartner = GetPartnerType(OutputType(i));
        if (nPartner < 0)
            continue;
        for (int j = i + 1; j < OUTPUT_CHANNELS; ++j) {
            if (OutputType(j) != nPartner)
                continue;
            for (OutputPair& pair : pairs)
                if (pair.nUsed == 0) {
                    pair = {i, j, 1};
                    bFound = 1;
                    break;
                }
            break;
        }
    }
    return bFound;
}

} // namespace

void ClearSpeakerMap()
{
    std::fill(std::begin(g_bySpeakerMap), std::end(g_bySpeakerMap), SPEAKER_FREE);
}

// States are not reset here, and a later output's take can overwrite cells written by an earlier
// one (taking F after T blocks T), so the result depends on output order.
void RecalcSpeakerMap()
{
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
        TakeSpeakerType(OutputType(o), o);
}

void TakeSpeakerType(BYTE byType, int /*nOutput*/)
{
    if (byType > SPEAKER_TYPE_MAX)
        return;
    // Type 0 only marks cell 0 in use; it blocks nothing.
    if (byType == 0) {
        g_bySpeakerMap[0] = SPEAKER_IN_USE;
        return;
    }
    if (const int nFirst = TrioStart(byType)) {
        TakeTrio(nFirst, byType - nFirst);
        return;
    }
    int nSide = 0, nRole = 0;
    if (FindSideRole(byType, nSide, nRole))
        SidePair(nSide).Take(nRole);
}

void ReleaseSpeakerType(BYTE byType, int nOutput)
{
    if (byType > SPEAKER_TYPE_MAX)
        return;
    if (byType == 0) {
        // Cell 0 stays in use while any other output still holds type 0. The released output is
        // skipped because its type is still stored during the release.
        bool bOtherNull = false;
        for (int o = 0; o < OUTPUT_CHANNELS; ++o)
            if (o != nOutput && OutputType(o) == 0)
                bOtherNull = true;
        g_bySpeakerMap[0] = bOtherNull ? SPEAKER_IN_USE : SPEAKER_FREE;
        return;
    }
    if (const int nFirst = TrioStart(byType)) {
        ReleaseTrio(nFirst, byType - nFirst);
        return;
    }
    int nSide = 0, nRole = 0;
    if (FindSideRole(byType, nSide, nRole))
        SidePair(nSide).Release(nRole);
}

// Example: if outputs 2, 5 and 9 all hold type 4, outputs 5 and 9 are set to 0. Repeated zeros are
// skipped.
int RemoveDuplicateSpeakerTypes()
{
    int bChanged = 0;
    for (int i = 0; i < OUTPUT_CHANNELS - 1; ++i) {
        const BYTE byType = OutputType(i);
        if (byType == 0)
            continue;
        for (int j = i + 1; j < OUTPUT_CHANNELS; ++j)
            if (OutputType(j) == byType) {
                g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + j] = 0;
                bChanged = 1;
            }
    }
    return bChanged;
}

int HasMappedOutput()
{
    for (int o = 0; o < 8; ++o)
        if (OutputType(o) != 0)
            return 1;
    return 0;
}

// Front types 1..6 pair with 7..12 (offset 6), rear types 13..15 with 16..18 and 25..27 with
// 28..30 (offset 3), and subwoofer 22 with 23; for example 4 gives 10. Centre types and 24 have no
// partner.
int GetPartnerType(int nType)
{
    if (nType >= 1 && nType <= 6)
        return nType + 6;
    if (nType >= 7 && nType <= 12)
        return nType - 6;
    if (nType >= 13 && nType <= 15)
        return nType + 3;
    if (nType >= 16 && nType <= 18)
        return nType - 3;
    if (nType == 22)
        return 23;
    if (nType == 23)
        return 22;
    if (nType >= 25 && nType <= 27)
        return nType + 3;
    if (nType >= 28 && nType <= 30)
        return nType - 3;
    return -1;
}

int FindPartnerPairs()
{
    return FindPairs(g_PartnerPairs);
}

int FindLeftRightPairs()
{
    const int bFound = FindPairs(g_LeftRightPairs);
    // FindPairs always puts the lower output first, which may be the right side. For example,
    // output 0 of type 7 and output 2 of type 1 become {2, 0}.
    for (OutputPair& pair : g_LeftRightPairs)
        if (pair.nUsed != 0 && GetSpeakerSide(pair.nFirst) == 1)
            std::swap(pair.nFirst, pair.nSecond);
    return bFound;
}

int GetSpeakerSide(int nOutput)
{
    if (nOutput < 0 || nOutput >= OUTPUT_CHANNELS)
        return -1;
    const int t = OutputType(nOutput);
    // Left covers types 1..6, 13..15, 22 and 25..27. The right-side sets are these plus the
    // partner offsets.
    if ((t >= 1 && t <= 6) || (t >= 13 && t <= 15) || t == 22 || (t >= 25 && t <= 27))
        return 0;
    if ((t >= 7 && t <= 12) || (t >= 16 && t <= 18) || t == 23 || (t >= 28 && t <= 30))
        return 1;
    return -1;
}

int IsSameSpeakerSet(int nOutput1, int nOutput2)
{
    if (nOutput1 < 0 || nOutput1 >= OUTPUT_CHANNELS || nOutput2 < 0 || nOutput2 >= OUTPUT_CHANNELS)
        return 0;
    // Each set groups the partial types of one position. Full-range types (6, 12, 15, 18, 21) and
    // subwoofers map to 0 and never match, so outputs of types 1 and 5 match but 1 and 6 do not.
    auto setOf = [](int t) {
        if (t >= 1 && t <= 5)
            return 1;
        if (t >= 7 && t <= 11)
            return 2;
        if (t == 13 || t == 14 || (t >= 25 && t <= 27))
            return 3;
        if (t == 16 || t == 17 || (t >= 28 && t <= 30))
            return 4;
        if (t == 19 || t == 20)
            return 5;
        return 0;
    };
    const int nSet = setOf(OutputType(nOutput1));
    return nSet != 0 && nSet == setOf(OutputType(nOutput2)) ? 1 : 0;
}

int HasLinkPartner(int nOutput)
{
    return IsOutputLinked(nOutput);
}

// Returns 0 as soon as any rear tweeter or woofer type (13, 14, 16, 17) is in use.
int IsRearTweeterWooferFree()
{
    for (int t : {13, 14, 16, 17})
        if (g_bySpeakerMap[t] == SPEAKER_IN_USE)
            return 0;
    return 1;
}
