/*
 * Checks the speaker map, which keeps a state for each speaker type 0 to 30 and stores the twelve
 * outputs' types at entries 31 to 42. LoadTypes drives it the way a device or file load would, and
 * Pick does it the way a user choice would. States renders entries 0 to 30 as grouped digits: 3
 * reads free, 2 in use and 1 blocked. Each test then compares the map after the take and release
 * rules, duplicate removal, pair finding or set building. The map lives in shared globals, so
 * every test reloads it before checking anything.
 */
#include "model/image/SpeakerMap.h"
#include "HexText.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/SpeakerTypes.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Types = std::array<int, 12>;

// The map as a device or file sets it: cleared, the output types, then the take rules.
void LoadTypes(const Types& types)
{
    // Clearing first drops every state left by the previous case, so RecalcSpeakerMap derives the
    // states from the newly written types alone.
    ClearSpeakerMap();
    // Output o's type lives at entry 31 + o; Types holds twelve values, and the ones a case leaves
    // out stay 0, the null type.
    for (int o = 0; o < 12; ++o)
        g_bySpeakerMap[31 + o] = static_cast<BYTE>(types[o]);
    RecalcSpeakerMap();
}

// The user picks a new type for an output.
void Pick(int nOutput, int nType)
{
    // The old type is released with the output's index, so a type still held by another output
    // (such as the null type) stays in use, as NullTypeStateFollowsTheOtherOutputs shows.
    ReleaseSpeakerType(g_bySpeakerMap[31 + nOutput], nOutput);
    g_bySpeakerMap[31 + nOutput] = static_cast<BYTE>(nType);
    // Taking the new type blocks the types it rules out on its own side and mirrors those blocks
    // onto the partner side, as the kTaken table below spells out.
    TakeSpeakerType(static_cast<BYTE>(nType), 0);
}

// Menu states 0..30 as digits, grouped: 0 | FL 1-6 | FR 7-12 | RL 13-15 | RR 16-18 |
// centre 19-21 | subwoofers 22-24 | RL 25-27 | RR 28-30.
std::string States()
{
    // Index of the last state in each group; a blank follows each of these except 30, which gives
    // the nine groups of ALL_FREE.
    static const int kGroupEnds[] = {0, 6, 12, 15, 18, 21, 24, 27, 30};
    std::string out;
    int nGroup = 0;
    for (int t = 0; t <= 30; ++t) {
        // Each state is written as a single digit.
        out += static_cast<char>('0' + g_bySpeakerMap[t]);
        if (t == kGroupEnds[nGroup] && t != 30) {
            out += ' ';
            ++nGroup;
        }
    }
    return out;
}

// Every type free; the null type is in use by the other outputs.
constexpr const char* ALL_FREE = "2 333333 333333 333 333 333 333 333 333";

TEST(SpeakerMapTest, EdgeCasesOfTheRules)
{
    struct Step
    {
        int nOutput;
        int nType;
    };
    // A case loads its output types, applies its picks in order and then compares the whole of
    // States() with pszStates.
    struct Case
    {
        const char* pszName;
        Types types;
        std::vector<Step> picks;
        const char* pszStates;
    } cases[] = {
        {"full range front pair", {6, 12}, {}, "2 111112 111112 333 333 333 333 333 333"},
        {"front left tweeter alone", {1}, {}, "2 233131 333131 333 333 333 333 333 333"},
        {"tweeter with midrange-and-woofer", {1, 5}, {}, "2 211121 311131 333 333 333 333 333 333"},
        {"releasing MW beside the tweeter frees M and W, not MT",
         {1, 5},
         {{1, 0}},
         "2 233131 333131 333 333 333 333 333 333"},
        {"releasing MW alone frees the whole pair",
         {5},
         {{0, 0}},
         "2 333333 333333 333 333 333 333 333 333"},
        {"releasing MW while the right tweeter is used keeps MT blocked",
         {7, 5},
         {{1, 0}},
         "2 333131 233131 333 333 333 333 333 333"},
        {"centre tweeter blocks centre full",
         {},
         {{0, 19}},
         "2 333333 333333 333 333 231 333 333 333"},
        {"releasing one centre part keeps full blocked",
         {},
         {{0, 19}, {1, 20}, {0, 0}},
         "2 333333 333333 333 333 321 333 333 333"},
        {"releasing both centre parts frees full",
         {},
         {{0, 19}, {1, 20}, {0, 0}, {1, 0}},
         "2 333333 333333 333 333 333 333 333 333"},
        {"subwoofer pair blocks the single subwoofer",
         {22, 23},
         {},
         "2 333333 333333 333 333 333 221 333 333"},
        {"single subwoofer blocks the pair", {24}, {}, "2 333333 333333 333 333 333 112 333 333"},
        {"rear midrange uses its own numbers", {25}, {}, "2 333333 333333 331 331 333 333 211 311"},
        {"types above 30 are ignored",
         {200, 31, 255},
         {},
         "2 333333 333333 333 333 333 333 333 333"},
    };
    // Example {1, 5}: FL reads 211121, with T and MW in use and M, W, MT and F blocked. FR reads
    // 311131: its M, W, MT and F are blocked, while T and MW stay free.
    for (const Case& c : cases) {
        LoadTypes(c.types);
        for (const Step& step : c.picks)
            Pick(step.nOutput, step.nType);
        EXPECT_EQ(States(), c.pszStates) << c.pszName;
    }
}

TEST(SpeakerMapTest, TakingARoleSetsItsSideAndMirrorsThePartner)
{
    // Sides and roles (T, M, W, MT, MW, F) as the type table numbers them.
    const int kSide[4][6] = {{1, 2, 3, 4, 5, 6},
                             {7, 8, 9, 10, 11, 12},
                             {13, 25, 14, 26, 27, 15},
                             {16, 28, 17, 29, 30, 18}};
    // Taking role r on an empty pair: the states of S and of its partner S'.
    const char* kTaken[6][2] = {
        {"233131", "333131"}, {"323111", "333111"}, {"332311", "333311"},
        {"113211", "113311"}, {"311121", "311131"}, {"111112", "111113"},
    };
    // s ^ 1 swaps 0 with 1 and 2 with 3, so FL is read against FR and RL against RR. Taking T, for
    // instance, gives 233131 on its own side (MT and F blocked) and 333131 on the partner, which
    // has the same blocks but leaves its own T free.
    for (int s = 0; s < 4; ++s) {
        for (int r = 0; r < 6; ++r) {
            // Every role starts from all-null outputs and must give ALL_FREE back after Pick(0,
            // 0), so taking and releasing are checked as inverses.
            LoadTypes({});
            Pick(0, kSide[s][r]);
            std::string strSide, strPartner;
            for (int i = 0; i < 6; ++i) {
                // Reading by role rather than by type number lets one kTaken row serve the front
                // sides and the rear sides, whose numbers are split between 13-18 and 25-30.
                strSide += static_cast<char>('0' + g_bySpeakerMap[kSide[s][i]]);
                strPartner += static_cast<char>('0' + g_bySpeakerMap[kSide[s ^ 1][i]]);
            }
            EXPECT_EQ(strSide, kTaken[r][0]) << "side " << s << " role " << r;
            EXPECT_EQ(strPartner, kTaken[r][1]) << "side " << s << " role " << r;
            Pick(0, 0);
            EXPECT_EQ(States(), ALL_FREE) << "released: side " << s << " role " << r;
        }
    }
}

TEST(SpeakerMapTest, PartnerSideKeepsItsOwnTypesInUse)
{
    // FR uses its woofer; the left side then takes its tweeter: FR's woofer stays in use.
    LoadTypes({9, 1});
    // FL's tweeter is taken after FR's woofer. Mirroring the tweeter's blocks onto FR must not
    // touch a type that FR itself holds, so type 9 stays in use.
    EXPECT_EQ(g_bySpeakerMap[9], SPEAKER_IN_USE);
    EXPECT_EQ(g_bySpeakerMap[1], SPEAKER_IN_USE);
    // A three-way front left (T, M, W) blocks both combined types and full range.
    LoadTypes({1, 2, 3});
    // Characters 2 to 7 are the FL group: T, M and W in use, and MT, MW and F blocked.
    EXPECT_EQ(States().substr(2, 6), "222111");
}

TEST(SpeakerMapTest, NullTypeStateFollowsTheOtherOutputs)
{
    // Outputs 5 and 6 both hold type 0, so entry 0 is in use.
    LoadTypes({6, 12, 15, 18, 21, 0, 0, 22, 23, 19, 20, 24});
    EXPECT_EQ(g_bySpeakerMap[0], SPEAKER_IN_USE);
    ReleaseSpeakerType(0, 5);
    EXPECT_EQ(g_bySpeakerMap[0], SPEAKER_IN_USE) << "output 6 still has no type";

    // This time output 6 holds the tweeter, so output 5 is the only holder of type 0 and releasing
    // it frees entry 0.
    LoadTypes({6, 12, 15, 18, 21, 0, 1, 22, 23, 19, 20, 24});
    ReleaseSpeakerType(0, 5);
    EXPECT_EQ(g_bySpeakerMap[0], SPEAKER_FREE) << "output 5 was the only one";
}

TEST(SpeakerMapTest, ClearFreesEveryEntryIncludingTheOutputTypes)
{
    LoadTypes({6, 12});
    // ClearSpeakerMap also overwrites entries 31 to 42, so the output types are lost along with
    // the states.
    ClearSpeakerMap();
    for (BYTE by : g_bySpeakerMap)
        EXPECT_EQ(by, SPEAKER_FREE);
}

TEST(SpeakerMapTest, RemoveDuplicateTypesKeepsTheFirstOutput)
{
    struct Case
    {
        const char* pszName;
        Types types;
        int bChanged;
        const char* pszAfter;
    } cases[] = {
        {"repeated full range", {6, 6, 12}, 1, "06 00 0C 00 00 00 00 00 00 00 00 00"},
        {"three of one type", {5, 3, 5, 5}, 1, "05 03 00 00 00 00 00 00 00 00 00 00"},
        {"repeat at the last output",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9},
         1,
         "00 00 00 00 00 00 00 00 00 00 09 00"},
        {"no repeats", {1, 2, 3, 7, 8, 9}, 0, "01 02 03 07 08 09 00 00 00 00 00 00"},
        {"only null types", {}, 0, "00 00 00 00 00 00 00 00 00 00 00 00"},
    };
    // RemoveDuplicateSpeakerTypes keeps each type at its first output, sets later copies to 0 and
    // returns 1 only when it changed something. Repeated zeros count as no change. Example {5, 3,
    // 5, 5}: outputs 2 and 3 become 00.
    for (const Case& c : cases) {
        LoadTypes(c.types);
        EXPECT_EQ(RemoveDuplicateSpeakerTypes(), c.bChanged) << c.pszName;
        EXPECT_EQ(HexText(g_bySpeakerMap + 31, 12), c.pszAfter) << c.pszName;
    }
}

TEST(SpeakerMapTest, MappedOutputIsLookedForInTheFirstEightOnly)
{
    // Outputs 8 to 11 are not looked at, so this layout has no mapped output even though four
    // outputs hold types.
    LoadTypes({0, 0, 0, 0, 0, 0, 0, 0, 6, 12, 22, 23});
    EXPECT_FALSE(HasMappedOutput());
    // Type 24 at output 7, the eighth output, is found.
    LoadTypes({0, 0, 0, 0, 0, 0, 0, 24});
    EXPECT_TRUE(HasMappedOutput());
}

TEST(SpeakerMapTest, PairsAreFoundAndPutLeftFirst)
{
    // Output 0 holds FR tweeter 7 and output 3 its partner, FL tweeter 1. Partner pairs keep
    // output order (0, 3), while left-right pairs put the left type's output first (3, 0). The
    // record after the last one found has nUsed 0.
    LoadTypes({7, 0, 0, 1});
    EXPECT_TRUE(FindPartnerPairs());
    EXPECT_EQ(g_PartnerPairs[0].nFirst, 0);
    EXPECT_EQ(g_PartnerPairs[0].nSecond, 3);
    EXPECT_TRUE(FindLeftRightPairs());
    EXPECT_EQ(g_LeftRightPairs[0].nFirst, 3);
    EXPECT_EQ(g_LeftRightPairs[0].nSecond, 0);
    EXPECT_EQ(g_LeftRightPairs[1].nUsed, 0);

    // There are four partner couples: 6/12 at outputs 0 and 4, 15/18 at 1 and 5, 22/23 at 2 and 6,
    // and 27/30 at 3 and 7. The centre types and the single subwoofer at outputs 8 to 10 have no
    // partner and add no record.
    LoadTypes({6, 15, 22, 27, 12, 18, 23, 30, 19, 21, 24, 0});
    EXPECT_TRUE(FindLeftRightPairs());
    const int kExpected[4][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_LeftRightPairs[i].nFirst, kExpected[i][0]) << i;
        EXPECT_EQ(g_LeftRightPairs[i].nSecond, kExpected[i][1]) << i;
        EXPECT_EQ(g_LeftRightPairs[i].nUsed, 1) << i;
    }
    EXPECT_EQ(g_LeftRightPairs[4].nUsed, 0);

    // Twelve alternating partners would give eleven pairs; only six records exist.
    LoadTypes({1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7});
    EXPECT_TRUE(FindLeftRightPairs());
    for (int i = 0; i < 6; ++i) {
        const bool bRightFirst = i % 2 == 1; // outputs 1, 3 ... hold the right type
        EXPECT_EQ(g_LeftRightPairs[i].nFirst, bRightFirst ? i + 1 : i) << i;
        EXPECT_EQ(g_LeftRightPairs[i].nSecond, bRightFirst ? i : i + 1) << i;
    }

    // Centre types, the single subwoofer, the null type and code 200 have no partner, so no pair
    // is found and every record stays unused.
    LoadTypes({19, 20, 21, 24, 0, 200});
    EXPECT_FALSE(FindPartnerPairs());
    for (const OutputPair& pair : g_PartnerPairs)
        EXPECT_EQ(pair.nUsed, 0);
}

TEST(SpeakerMapTest, SideAndPartnerOfEveryType)
{
    // One letter per type 0 to 30, grouped as in States(): L expects side 0, R side 1 and X -1.
    // kPartner gives each type's mirror type, or -1 where there is none.
    const char* kSides = "X LLLLLL RRRRRR LLL RRR XXX LRX LLL RRR";
    const int kPartner[31] = {-1, 7,  8,  9,  10, 11, 12, 1,  2,  3,  4,  5,  6,  16, 17, 18,
                              13, 14, 15, -1, -1, -1, 23, 22, -1, 28, 29, 30, 25, 26, 27};
    int t = 0;
    for (const char* p = kSides; *p != '\0'; ++p) {
        if (*p == ' ')
            continue;
        // Output 4 carries every type in turn; its entry is written directly, without
        // recalculating the map.
        g_bySpeakerMap[31 + 4] = static_cast<BYTE>(t);
        EXPECT_EQ(GetSpeakerSide(4), *p == 'L' ? 0 : *p == 'R' ? 1 : -1) << "type " << t;
        EXPECT_EQ(GetPartnerType(t), kPartner[t]) << "type " << t;
        ++t;
    }
    EXPECT_EQ(t, 31);
    // Codes above 30, and outputs outside 0 to 11, both give no side.
    for (int nBad : {31, 42, 255}) {
        g_bySpeakerMap[31 + 4] = static_cast<BYTE>(nBad);
        EXPECT_EQ(GetSpeakerSide(4), -1) << nBad;
    }
    EXPECT_EQ(GetSpeakerSide(12), -1);
    EXPECT_EQ(GetSpeakerSide(-1), -1);
}

TEST(SpeakerMapTest, UncalledHelpersAnswerByTheirSets)
{
    // Outputs 0 and 1 hold FL T and W, output 2 holds FR T, outputs 3 and 4 hold RL T and RL M,
    // and outputs 5 and 6 hold centre parts. Outputs 8 and 9 hold no type.
    LoadTypes({1, 3, 7, 13, 25, 19, 20, 16, 0, 0, 0, 0});
    EXPECT_TRUE(IsSameSpeakerSet(0, 1));
    EXPECT_FALSE(IsSameSpeakerSet(0, 2));
    EXPECT_TRUE(IsSameSpeakerSet(3, 4));
    EXPECT_TRUE(IsSameSpeakerSet(5, 6));
    EXPECT_FALSE(IsSameSpeakerSet(8, 9)) << "no type, no set";
    EXPECT_FALSE(IsRearTweeterWooferFree());
    // With no rear type loaded, IsRearTweeterWooferFree holds.
    LoadTypes({1, 3});
    EXPECT_TRUE(IsRearTweeterWooferFree());
    EXPECT_FALSE(HasLinkPartner(0));
}

TEST(SpeakerGroupsTest, BuildSortsOutputsIntoSets)
{
    struct Case
    {
        const char* pszName;
        Types types;
        int nFrontLeftState, nFrontLeftKind;
        int nFrontRightState, nFrontRightKind;
    } cases[] = {
        {"tweeter and woofer", {1, 3}, 0, 2, -1, -1},
        {"midrange and woofer", {2, 3}, 0, 3, -1, -1},
        {"tweeter and midrange", {1, 2}, 0, 1, -1, -1},
        {"tweeter and midrange-and-woofer", {5, 0, 1}, 0, 1, -1, -1},
        {"three way", {1, 2, 3}, 0, 4, -1, -1},
        {"single MW", {5}, -1, -1, -1, -1},
        {"four partials from outside the rules", {1, 2, 3, 4}, -1, -1, -1, -1},
        {"right tweeter and woofer", {9, 0, 7}, -1, -1, 0, 2},
        {"full range is no set", {6, 12}, -1, -1, -1, -1},
    };
    // Build calls its callback exactly once per run. The cases give state 0 for a set and -1 for
    // none. The kinds seen are 2 for T with W, 3 for M with W, 1 for T with M or with MW, and 4
    // for three-way.
    for (const Case& c : cases) {
        LoadTypes(c.types);
        int nHidden = 0;
        g_SpeakerGroups.Build([&] { ++nHidden; });
        EXPECT_EQ(nHidden, 1);
        EXPECT_EQ(g_SpeakerGroups.m_FrontLeft.m_nState, c.nFrontLeftState) << c.pszName;
        EXPECT_EQ(g_SpeakerGroups.m_FrontLeft.m_nKind, c.nFrontLeftKind) << c.pszName;
        EXPECT_EQ(g_SpeakerGroups.m_FrontRight.m_nState, c.nFrontRightState) << c.pszName;
        EXPECT_EQ(g_SpeakerGroups.m_FrontRight.m_nKind, c.nFrontRightKind) << c.pszName;
    }

    // FL gets four members (outputs 0 to 3), but m_nTypeCodes keeps only three codes. m_nMembers
    // is indexed by output and holds that output or -1, as the centre's entries 4 and 0 show.
    LoadTypes({1, 2, 3, 4, 19, 20, 13, 25, 26, 22, 23, 16});
    g_SpeakerGroups.Build();
    const SpeakerSet& front = g_SpeakerGroups.m_FrontLeft;
    EXPECT_EQ(front.m_nTypeCodes[0], 1);
    EXPECT_EQ(front.m_nTypeCodes[1], 2);
    EXPECT_EQ(front.m_nTypeCodes[2], 3) << "the fourth code is not recorded";
    EXPECT_EQ(front.m_nMembers[3], 3);
    EXPECT_EQ(g_SpeakerGroups.m_Centre.m_nState, 0);
    EXPECT_EQ(g_SpeakerGroups.m_Centre.m_nMembers[4], 4);
    EXPECT_EQ(g_SpeakerGroups.m_Centre.m_nMembers[0], -1);
    EXPECT_EQ(g_SpeakerGroups.m_RearLeft.m_nState, 0) << "three members";
    EXPECT_EQ(g_SpeakerGroups.m_RearRight.m_nState, -1) << "one member";
    EXPECT_EQ(g_SpeakerGroups.m_Subwoofer.m_nState, 0);

    // A state set from outside is not kept, because Build recomputes it from the types.
    g_SpeakerGroups.m_Centre.m_nState = 1; // linked by a page
    g_SpeakerGroups.Build();
    EXPECT_EQ(g_SpeakerGroups.m_Centre.m_nState, 0) << "a rebuild clears the linked state";
}

TEST(SpeakerTypesTest, EveryTypeHasBothNamesAndLabelsAreUnescaped)
{
    for (int t = 0; t < SPEAKER_TYPE_COUNT; ++t) {
        EXPECT_STRNE(g_szSpeakerTypeEn[t], "") << t;
        EXPECT_STRNE(g_szSpeakerTypeCn[t], "") << t;
    }
    g_bChineseUi = 0;
    // The menu text doubles the ampersand so the menu shows one literal "&"; the plain text keeps
    // a single one.
    EXPECT_EQ(GetSpeakerTypeMenuText(4), "FL-M && T");
    EXPECT_EQ(GetSpeakerTypeText(4), "FL-M & T");
    EXPECT_EQ(GetSpeakerTypeText(30), "RR-M & WF");
    EXPECT_EQ(GetSpeakerTypeText(0), "NULL");
    // Codes outside 0 to 30 give an empty text.
    EXPECT_EQ(GetSpeakerTypeText(31), "");
    EXPECT_EQ(GetSpeakerTypeText(-1), "");
    g_bChineseUi = 1;
    EXPECT_EQ(GetSpeakerTypeText(24), "超低频");
    EXPECT_EQ(GetSpeakerTypeText(0), "空");
    // The language global was changed here, so shared state is reset for the tests that follow.
    ResetModelState();
}

} // namespace
