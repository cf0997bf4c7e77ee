/*
 * Checks CFilter's parameter state apart from its drawn response. This covers defaults, round
 * trips of gain positions and bandwidth indices, and the octave-by-octave ramp of the device
 * frequency toward the target while synchronised. It also covers the bypass and bypass-all rules,
 * the changed flag, English and Chinese texts and marker labels, the 48-byte serialized record,
 * copying, band reset and the shelf setters. The tests switch the globals g_bDeviceSynced and
 * g_bChineseUi directly around the calls whose behaviour they select.
 */
#include "FilterTestSupport.h"
#include "HexText.h"

#include "model/data/CFilter.h"
#include "model/image/FreqTables.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using FilterTest = FilterTestBase;

TEST_F(FilterTest, NewElementIsABypassedPeakingBand)
{
    const CFilter f;
    // A new element targets 1000 Hz while its device frequency is 20. It sits at gain position 200
    // (0 dB) and bandwidth index 60, and it is bypassed and flat without being marked changed.
    EXPECT_EQ(f.GetType(), FILTER_PEQ);
    EXPECT_EQ(f.GetFreq(), 1000);
    EXPECT_EQ(f.GetSentFreq(), 20);
    EXPECT_TRUE(f.IsBypassed());
    EXPECT_EQ(f.GetGainPos(), 200);
    EXPECT_EQ(f.GetBandwidthIndex(), 60);
    EXPECT_EQ(f.GetFamily(), FAMILY_LINK_RIL);
    EXPECT_EQ(f.GetSlope(), SLOPE_18DB);
    EXPECT_TRUE(f.IsEqBand());
    EXPECT_FALSE(f.IsChanged());
    EXPECT_TRUE(IsFlat(f));
}

TEST_F(FilterTest, GainPositionsRoundTripAndOnlyTheMiddleIsZero)
{
    CFilter f;
    for (int p = 0; p <= 400; ++p) {
        f.SetGainPos(p);
        ASSERT_EQ(f.GetGainPos(), p);
        // Gain runs at 0.1 dB per position around 200, so 320 gives (320 - 200) × 0.1 = 12 dB;
        // only position 200 is 0 dB and only it bypasses.
        ASSERT_EQ(f.GetGain() == 0.0, p == 200) << p;
        ASSERT_EQ(f.IsBypassed(), p == 200) << p;
    }
    f.SetGainPos(320);
    EXPECT_DOUBLE_EQ(f.GetGain(), 12.0);
    // Positions from device codes outside 400..800 keep their value too (a truncating
    // conversion would move every code below 400 up by one on each load and send).
    for (int p : {-400, -1, 401, 1000, 65135}) {
        f.SetGainPos(p);
        EXPECT_EQ(f.GetGainPos(), p);
    }
}

TEST_F(FilterTest, BandwidthIndicesRoundTripAndTheQLookupIsClamped)
{
    CFilter f;
    for (int i = 0; i <= 295; ++i) {
        f.SetBandwidthIndex(i);
        ASSERT_EQ(f.GetBandwidthIndex(), i);
    }
    f.SetBandwidthIndex(60);
    // Index 60 is the default 0.65-octave bandwidth, whose Q text is 2.201 (see Texts).
    EXPECT_DOUBLE_EQ(f.GetBandwidth(), 0.65);
    // Device values above 295 are stored as they are; the Q text reads the last row.
    for (int i : {296, 1000, 65535}) {
        f.SetBandwidthIndex(i);
        EXPECT_EQ(f.GetBandwidthIndex(), i);
        // The index is kept as stored, while the Q lookup reads the last row of the table.
        EXPECT_EQ(f.GetQText(), "0.404") << i;
    }
}

TEST_F(FilterTest, UserFrequencyEditsRampTheDeviceFrequencyWhileSynchronised)
{
    struct Case
    {
        const char* pszName;
        bool bSynced;
        int nSent, nTarget;
        int nSentAfter;
        bool bChanged;
    } cases[] = {
        {"within an octave up", true, 1000, 1900, 1900, true},
        {"exactly an octave up waits", true, 1000, 2000, 1000, true},
        {"exactly an octave down", true, 1000, 500, 500, true},
        {"beyond an octave down waits", true, 1000, 499, 1000, true},
        {"device frequency 0 counts as 20", true, 0, 30, 30, true},
        {"device frequency 0, far target", true, 0, 100, 20, true},
        {"not synchronised: both at once, flag cleared", false, 1000, 8000, 8000, false},
    };
    for (const Case& c : cases) {
        CFilter f;
        f.SetFreq(c.nSent, false);
        f.SetSentFreq(c.nSent);
        f.StepSentFreq(true); // an older mark
        g_bDeviceSynced = c.bSynced;
        // true marks this as a user edit, which is what enables the ramp.
        f.SetFreq(c.nTarget, true);
        EXPECT_EQ(f.GetFreq(), c.nTarget) << c.pszName;
        EXPECT_EQ(f.GetSentFreq(), c.nSentAfter) << c.pszName;
        EXPECT_EQ(f.IsChanged(), c.bChanged) << c.pszName;
    }

    // A program edit (not the user) sets both and leaves the flag alone.
    CFilter f;
    g_bDeviceSynced = 1;
    f.SetFreq(8000, false);
    EXPECT_EQ(f.GetSentFreq(), 8000);
    EXPECT_FALSE(f.IsChanged());
}

TEST_F(FilterTest, StepSentFreqMovesOneOctavePerStep)
{
    struct Case
    {
        int nFrom, nTarget;
        std::vector<int> steps; // device frequency after each step; the last step clears
    } cases[] = {
        {1000, 8000, {2000, 4000, 8000, 8000}},
        {4000, 1500, {2000, 1500, 1500}},
        {1000, 1900, {1900, 1900}},
        {0, 1000, {40, 80, 160, 320, 640, 1000, 1000}}, // a device frequency of 0 counts as 20
        {20000, 20, {10000, 5000, 2500, 1250, 625, 312, 156, 78, 39, 20, 20}},
    };
    for (const Case& c : cases) {
        CFilter f;
        f.SetFreq(c.nTarget, false);
        f.SetSentFreq(c.nFrom);
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            f.StepSentFreq(false);
            EXPECT_EQ(f.GetSentFreq(), c.steps[k])
                << c.nFrom << " -> " << c.nTarget << ", step " << k;
            // The flag stays set through every listed step except the last, which finds the
            // frequencies already equal and clears it.
            EXPECT_EQ(f.IsChanged(), k + 1 < c.steps.size())
                << c.nFrom << " -> " << c.nTarget << ", step " << k;
        }
        f.StepSentFreq(true);
        // StepSentFreq(true) sets the flag even when nothing is left to move.
        EXPECT_TRUE(f.IsChanged()) << "a step on arrival takes the chosen value";
    }
}

TEST_F(FilterTest, BypassRules)
{
    // Start state (gain position, bypass-all on), call, result.
    struct Case
    {
        const char* pszName;
        int nGainPos;
        bool bBypassAll;
        bool bCall;
        bool bBypassAfter, bBypassAllAfter, bChanged;
    } cases[] = {
        {"0 dB: un-bypassing does nothing", 200, false, false, true, false, false},
        {"0 dB with bypass-all: only bypass-all goes", 200, true, false, true, false, false},
        {"+3 dB: bypass", 230, false, true, true, false, true},
        {"+3 dB: un-bypassing an active band does nothing", 230, false, false, false, false, false},
        {"+3 dB with bypass-all: un-bypass", 230, true, false, false, false, true},
        {"+3 dB with bypass-all: bypass", 230, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        CFilter f;
        f.SetGainPos(c.nGainPos);
        if (c.bBypassAll)
            f.SetBypassAll(true);
        f.SetFreq(1000, false);
        // Starting with the flag clear lets IsChanged report only what SetBypass itself did.
        f.StepSentFreq(false); // frequencies equal: clears the flag
        // Synchronisation is on only for the SetBypass call.
        g_bDeviceSynced = 1;
        f.SetBypass(c.bCall);
        g_bDeviceSynced = 0;
        EXPECT_EQ(f.GetBypass(), c.bBypassAfter) << c.pszName;
        EXPECT_EQ(f.GetBypassAll(), c.bBypassAllAfter) << c.pszName;
        EXPECT_EQ(f.IsChanged(), c.bChanged) << c.pszName;
        // For every case, flatness follows IsBypassed, which folds both flags together.
        EXPECT_EQ(IsFlat(f), f.IsBypassed()) << c.pszName;
    }

    // Bypass-all remembers the value it replaced: on, on, off leaves it on.
    CFilter f;
    f.SetGainPos(230);
    // The second call records the first call's true as the value it replaced, so turning
    // bypass-all off restores true and the band stays flat.
    f.SetBypassAll(true);
    f.SetBypassAll(true);
    f.SetBypassAll(false);
    EXPECT_TRUE(f.GetBypassAll());
    EXPECT_TRUE(IsFlat(f));
    CFilter g;
    g.SetGainPos(230);
    g.SetBypassAll(true);
    g.SetBypassAll(false);
    EXPECT_FALSE(g.IsBypassed());
    EXPECT_FALSE(IsFlat(g));
    EXPECT_FALSE(g.IsChanged()) << "bypass-all never marks";
    // Any gain but 0 dB clears both flags.
    f.SetGainPos(320);
    EXPECT_FALSE(f.IsBypassed());
}

TEST_F(FilterTest, LowPassTypeMovesOnlyTheDeviceFrequency)
{
    CFilter f;
    g_bDeviceSynced = 1;
    // Switching the default element to low-pass moves only the device frequency, to 20000 Hz,
    // keeps the 1000 Hz target and marks the element changed.
    f.SetType(FILTER_LOW_PASS);
    EXPECT_EQ(f.GetFreq(), 1000);
    EXPECT_EQ(f.GetSentFreq(), 20000);
    EXPECT_TRUE(f.IsChanged());
}

TEST_F(FilterTest, Texts)
{
    CFilter f;
    f.SetFreq(1000, false);
    EXPECT_EQ(f.GetFreqText(), "1000Hz");
    EXPECT_EQ(f.GetGainText(), "0.0dB");
    f.SetGainPos(175);
    // Position 175 is 25 positions below the middle, shown with one decimal as -2.5 dB.
    EXPECT_EQ(f.GetGainText(), "-2.5dB");
    f.SetBypass(true);
    // A bypassed band shows 0.0 dB whatever its stored position.
    EXPECT_EQ(f.GetGainText(), "0.0dB") << "bypassed";
    EXPECT_EQ(f.GetBandwidthText(), "0.65Oct");
    EXPECT_EQ(f.GetQText(), "2.201");
    f.SetBandwidthIndex(0);
    EXPECT_EQ(f.GetQText(), "28.85") << "two decimals above Q 10";

    struct Case
    {
        int nType, nFamily;
        const char *pszType, *pszTypeCn, *pszFamily, *pszFamilyCn;
    } cases[] = {
        {FILTER_PEQ, FAMILY_LINK_RIL, "PEQ", "参量均衡", "Link_Ril", "宁克"},
        {FILTER_LOW_SHELF, FAMILY_BUTTER_W, "Lo_Shf", "低架", "Butter_W", "巴特沃斯"},
        {FILTER_HIGH_SHELF, FAMILY_BESSEL, "Hi_Shf", "高架", "Bessel", "贝塞尔"},
        {FILTER_HIGH_PASS, 3, "", "", "", ""},
        {FILTER_LOW_PASS, -1, "", "", "", ""},
    };
    for (const Case& c : cases) {
        f.SetType(c.nType);
        f.SetFamily(c.nFamily, false);
        g_bChineseUi = 0;
        EXPECT_EQ(f.GetTypeText(), c.pszType);
        EXPECT_EQ(f.GetFamilyText(), c.pszFamily);
        g_bChineseUi = 1;
        EXPECT_EQ(f.GetTypeText(), c.pszTypeCn);
        EXPECT_EQ(f.GetFamilyText(), c.pszFamilyCn);
    }

    struct SlopeCase
    {
        int nMode, nSlope;
        const char *pszSlope, *pszShelf;
    } slopes[] = {
        {0, 0, "6dB/Oct", "6dB/Oct"},
        {0, 1, "12dB/Oct", "12dB/Oct"},
        {0, 3, "24dB/Oct", ""},
        {0, 7, "48dB/Oct", ""},
        {0, 8, "OFF", ""},
        {0, 9, "", ""},
        {1, 0, "", "6dB/Oct"},
        {1, 1, "12dB/Oct", "12dB/Oct"},
        {1, 2, "24dB/Oct", ""},
        {1, 3, "", ""},
        {2, 1, "", "12dB/Oct"},
    };
    for (bool bChinese : {false, true}) {
        g_bChineseUi = bChinese;
        for (const SlopeCase& c : slopes) {
            f.SetSlopeTextMode(c.nMode);
            f.SetSlope(c.nSlope, false);
            // The slope texts are the same in both languages.
            EXPECT_EQ(f.GetSlopeText(), c.pszSlope) << "mode " << c.nMode << " slope " << c.nSlope;
            EXPECT_EQ(f.GetShelfSlopeText(), c.pszShelf) << "slope " << c.nSlope;
        }
    }
}

TEST_F(FilterTest, MarkerLabels)
{
    struct Case
    {
        const char* pszName;
        int nType, nFreq, nGainPos, nSlope;
        bool bGeq;
        const char *pszEnglish, *pszChinese;
    } cases[] = {
        {"peaking, bypassed", FILTER_PEQ, 1000, 200, 2, false, "1000Hz 2.201Q 0.0dB",
         "1000Hz 2.201Q 0.0dB"},
        {"peaking", FILTER_PEQ, 63, 245, 2, false, "63Hz 2.201Q 4.5dB", "63Hz 2.201Q 4.5dB"},
        {"graphic EQ", FILTER_PEQ, 1000, 230, 2, true, "3.0dB", "3.0dB"},
        {"low shelf", FILTER_LOW_SHELF, 100, 175, 0, false, "Lo 100Hz 6dB/Oct -2.5dB",
         "Lo 100Hz 6dB/Oct -2.5dB"},
        {"high shelf", FILTER_HIGH_SHELF, 8000, 240, 1, false, "Hi 8000Hz 12dB/Oct 4.0dB",
         "Hi 8000Hz 12dB/Oct 4.0dB"},
        {"high-pass", FILTER_HIGH_PASS, 70, 200, 2, false, "70Hz ", "70Hz "},
        {"low-pass off", FILTER_LOW_PASS, 5000, 200, SLOPE_OFF, false, "OFF", "关闭"},
    };
    for (const Case& c : cases) {
        CFilter f;
        f.SetType(c.nType);
        f.SetFreq(c.nFreq, false);
        f.SetGainPos(c.nGainPos);
        f.SetSlope(c.nSlope, false);
        f.SetGeqMode(c.bGeq);
        g_bChineseUi = 0;
        EXPECT_EQ(f.FormatLabel(), c.pszEnglish) << c.pszName;
        g_bChineseUi = 1;
        EXPECT_EQ(f.FormatLabel(), c.pszChinese) << c.pszName;
        // GetLabel returns the text that the last FormatLabel call produced.
        EXPECT_EQ(f.GetLabel(), c.pszChinese) << c.pszName;
    }
    // An unknown type keeps the previous text.
    CFilter f;
    f.FormatLabel();
    f.SetType(9);
    // Type 9 has no label format, so FormatLabel returns the label formatted before the type
    // change.
    EXPECT_EQ(f.FormatLabel(), "1000Hz 2.201Q 0.0dB");
}

TEST_F(FilterTest, SerializeStoresTenFieldsAndLoadsThemBack)
{
    CFilter src;
    src.SetType(FILTER_LOW_SHELF);
    src.SetSlope(1, false);
    src.SetFreq(100, false);
    src.SetGainPos(175);
    src.SetBandwidthIndex(95);
    src.SetIndex(3);
    src.SetPlotRect(TEST_PLOT);
    std::vector<BYTE> bytes;
    CArchive store(bytes);
    src.Serialize(store);
    // The record is 48 bytes. The checks below read it at byte offsets: the first 20 bytes, the
    // two flags at 20 to 27, and the last 12 bytes; bytes 28 to 35 hold the bandwidth, which the
    // next test patches.
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(HexText(bytes.data(), 20),
              "01 00 00 00 64 00 00 00 64 00 00 00 00 00 00 00 00 00 04 C0")
        << "type 1, frequency 100, device frequency 100, gain -2.5";
    EXPECT_EQ(HexText(bytes.data() + 20, 8), "00 00 00 00 00 00 00 00") << "bypass-all, bypass";
    EXPECT_EQ(HexText(bytes.data() + 36, 12), "00 00 00 00 01 00 00 00 03 00 00 00")
        << "family, slope, index";

    CFilter dst;
    // The destination gets the same plot rect before loading, so that its marker rect can be
    // compared with the source's.
    dst.SetPlotRect(TEST_PLOT);
    CArchive load{std::span<const BYTE>(bytes)};
    dst.Serialize(load);
    EXPECT_FALSE(load.IsFailed());
    EXPECT_EQ(dst.GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(dst.GetFreq(), 100);
    EXPECT_EQ(dst.GetSentFreq(), 100);
    EXPECT_EQ(dst.GetGainPos(), 175);
    EXPECT_EQ(dst.GetBandwidthIndex(), 95);
    EXPECT_EQ(dst.GetSlope(), 1);
    EXPECT_EQ(dst.GetIndex(), 3);
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        ASSERT_EQ(dst.GetResponse()[i], src.GetResponse()[i]) << i;
    EXPECT_EQ(dst.GetMarkerRect(), src.GetMarkerRect());

    std::vector<BYTE> again;
    CArchive storeAgain(again);
    dst.Serialize(storeAgain);
    // Storing the loaded element again must reproduce the original bytes exactly.
    EXPECT_EQ(again, bytes);
}

TEST_F(FilterTest, SerializeRefusesShortOrImpossibleStreams)
{
    CFilter src;
    src.SetGainPos(260);
    std::vector<BYTE> good;
    CArchive store(good);
    src.Serialize(store);

    struct Case
    {
        const char* pszName;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"short", std::vector<BYTE>(good.begin(), good.end() - 1)});
    // Returns a copy of the good record with the given bytes written at offset nAt; each case
    // damages a single field.
    auto patched = [&](std::size_t nAt, std::vector<BYTE> field) {
        std::vector<BYTE> b = good;
        std::copy(field.begin(), field.end(), b.begin() + static_cast<std::ptrdiff_t>(nAt));
        return b;
    };
    cases.push_back({"frequency 70000", patched(4, {0x70, 0x11, 0x01, 0x00})});
    cases.push_back({"negative device frequency", patched(8, {0xFF, 0xFF, 0xFF, 0xFF})});
    cases.push_back({"gain NaN", patched(12, {0, 0, 0, 0, 0, 0, 0xF8, 0x7F})});
    cases.push_back({"bandwidth infinite", patched(28, {0, 0, 0, 0, 0, 0, 0xF0, 0x7F})});
    for (const Case& c : cases) {
        CFilter f;
        CArchive load{std::span<const BYTE>(c.bytes)};
        f.Serialize(load);
        // Each bad stream must set the archive's failed state.
        EXPECT_TRUE(load.IsFailed()) << c.pszName;
        EXPECT_EQ(f.GetFreq(), 1000) << c.pszName;
        // The element keeps its defaults, at least in frequency and bypass, so a refused load does
        // not apply part of the record.
        EXPECT_TRUE(f.IsBypassed()) << c.pszName << ": unchanged";
    }
}

TEST_F(FilterTest, CopyFromTakesParametersAndKeepsIdentity)
{
    CFilter src;
    src.SetType(FILTER_HIGH_SHELF);
    src.SetSlope(1, false);
    src.SetFreq(8000, false);
    src.SetGainPos(250);
    src.SetBandwidthIndex(120);
    src.SetFamily(FAMILY_BESSEL, false);
    // The source's device frequency differs from its 8000 Hz target, so the copy can show which of
    // the two it takes.
    src.SetSentFreq(4000);

    CFilter dst;
    dst.SetIndex(12);
    dst.SetGeqMode(true);
    // The flag is already set before CopyFrom, so the IsChanged check below only shows that
    // copying leaves it set.
    dst.StepSentFreq(true);
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetType(), FILTER_HIGH_SHELF);
    EXPECT_EQ(dst.GetFreq(), 8000);
    EXPECT_EQ(dst.GetSentFreq(), 8000) << "the device frequency becomes the source's target";
    EXPECT_EQ(dst.GetGainPos(), 250);
    EXPECT_EQ(dst.GetBandwidthIndex(), 120);
    EXPECT_EQ(dst.GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(dst.GetSlope(), 1);
    // The index and graphic EQ mode belong to the destination and survive the copy.
    EXPECT_EQ(dst.GetIndex(), 12);
    EXPECT_TRUE(dst.GetGeqMode());
    EXPECT_TRUE(dst.IsChanged());
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        ASSERT_EQ(dst.GetResponse()[i], src.GetResponse()[i]) << i;
}

TEST_F(FilterTest, ResetBandKeepsTheFlagAndBypassAll)
{
    CFilter f;
    f.SetFreq(300, false);
    f.SetGainPos(300);
    f.SetBandwidthIndex(200);
    f.SetBypassAll(true);
    // The changed flag is set beforehand, so the later check shows that ResetBand keeps it rather
    // than sets it.
    f.StepSentFreq(true);
    f.ResetBand(630);
    EXPECT_EQ(f.GetFreq(), 630);
    EXPECT_EQ(f.GetSentFreq(), 630);
    // The reset puts both frequencies at 630 Hz, the bandwidth back to index 60, the gain to 0 dB
    // and bypass on, while bypass-all stays on.
    EXPECT_EQ(f.GetBandwidthIndex(), 60);
    EXPECT_EQ(f.GetGain(), 0.0);
    EXPECT_TRUE(f.GetBypass());
    EXPECT_TRUE(f.GetBypassAll());
    EXPECT_TRUE(f.IsChanged());
    EXPECT_TRUE(IsFlat(f));
}

TEST_F(FilterTest, ShelfSettersHoldTheShelvesAroundTwoKilohertz)
{
    struct Case
    {
        int nFreq, nCode;
        int nType, nSlope, nFreqAfter;
    } cases[] = {
        {5000, 2, FILTER_LOW_SHELF, 1, 2000}, {500, 1, FILTER_LOW_SHELF, 0, 500},
        {100, 3, FILTER_HIGH_SHELF, 0, 2000}, {8000, 4, FILTER_HIGH_SHELF, 1, 8000},
        {8000, 0, FILTER_PEQ, 2, 8000},
    };
    for (const Case& c : cases) {
        CFilter f;
        f.SetFreq(c.nFreq, false);
        f.SetShelfType(c.nCode);
        EXPECT_EQ(f.GetType(), c.nType) << c.nCode;
        EXPECT_EQ(f.GetSlope(), c.nSlope) << c.nCode;
        EXPECT_EQ(f.GetFreq(), c.nFreqAfter) << c.nCode;
        EXPECT_EQ(f.GetShelfCode(), c.nCode) << c.nCode;
    }
    CFilter f;
    f.SetLowShelf(5);
    // SetLowShelf accepts only slopes 0 and 1, so slope 5 leaves the type unchanged.
    EXPECT_EQ(f.GetType(), FILTER_PEQ) << "only slopes 0 and 1";
    f.SetHighShelf(1);
    // SetHighShelf(1) gives a slope-1 high shelf, which reads back as code 4.
    EXPECT_EQ(f.GetShelfCode(), 4);
    // The programmatic double setters refuse values no record or control could give.
    f.SetGain(std::numeric_limits<double>::quiet_NaN());
    f.SetBandwidth(1e9);
    // The rejected values leave the gain at 0 dB and the bandwidth at its default of 0.65 octave.
    EXPECT_EQ(f.GetGain(), 0.0);
    EXPECT_DOUBLE_EQ(f.GetBandwidth(), 0.65);
}

} // namespace
