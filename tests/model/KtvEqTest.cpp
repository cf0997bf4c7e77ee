/*
 * Exercises CKTVEQ, an ordered array of CFilter elements in which every band comes first and a
 * high-pass and a low-pass filter take the last two slots. The builders lay out that array,
 * PackBand and LoadBand convert one element to and from an 8-byte EqBandRecord, and the curve
 * methods sum each element's response into plotted points. CopyFrom and Serialize move whole
 * arrays. Tests set the global g_bDeviceSynced themselves, because whether a frequency change
 * ramps depends on it.
 */
#include "FilterTestSupport.h"
#include "HexText.h"

#include "model/data/CKTVEQ.h"
#include "model/image/Conversions.h"
#include "model/image/FreqTables.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using KtvEqTest = FilterTestBase;

// Builds a record from space-separated hex bytes; the string must hold at least a full record,
// because FromBytes reads straight from the buffer.
EqBandRecord Record(const std::string& strHex)
{
    return EqBandRecord::FromBytes(HexBytes(strHex).data());
}

// Formats a packed record back into the same hex text, so expectations can be written as byte
// strings.
std::string Hex(const EqBandRecord& rec)
{
    const auto bytes = rec.Bytes();
    return HexText(bytes.data(), bytes.size());
}

// In every case the first builder argument equals the last band index (nCount - 3), and the second
// equals the group index that the two pass filters carry.
TEST_F(KtvEqTest, BuildersLayOutBandsAndPassFilters)
{
    struct Pass
    {
        int nFreq, nFamily, nSlope, nSlopeTextMode, nDragMode;
    };
    struct Case
    {
        const char* pszName;
        void (*build)(CKTVEQ&);
        int nCount;
        std::vector<int> bandFreqs; // every band, in order
        // An index of -1 never equals a loop index, so every band in those cases is expected to be
        // a peaking filter.
        int nLowShelf, nHighShelf;  // -1: none
        int nGroup;
        Pass hp, lp;
    } cases[] = {
        {"microphone",
         [](CKTVEQ& eq) { eq.BuildMicEq(8, 10, 0); },
         11,
         {20, 32, 53, 87, 143, 235, 386, 632, 1035},
         0,
         8,
         10,
         {20, FAMILY_BESSEL, SLOPE_6DB, 1, 0},
         {20000, FAMILY_BESSEL, SLOPE_6DB, 1, 0}},
        {"music input",
         [](CKTVEQ& eq) { eq.BuildMusicEq(30, 32, 0); },
         33,
         {20,   32,   53,    87,    143,  235,   386,   632,   1035, 1696, 2778,
          4551, 7455, 12210, 20000, 630,  800,   1000,  1250,  1600, 2000, 2500,
          3150, 4000, 5000,  6300,  8000, 10000, 12500, 16000, 20000},
         -1,
         -1,
         32,
         {20, FAMILY_BESSEL, SLOPE_6DB, 1, 0},
         {20000, FAMILY_BESSEL, SLOPE_6DB, 1, 0}},
        {"effect block",
         [](CKTVEQ& eq) { eq.BuildEffectEq(2, 8, 0); },
         5,
         {100, 1000, 10000},
         -1,
         -1,
         8,
         {20, FAMILY_BESSEL, SLOPE_18DB, 1, 8},
         {20000, FAMILY_BESSEL, SLOPE_18DB, 1, 8}},
        {"output",
         [](CKTVEQ& eq) { eq.BuildOutputEq(30, 32, 11, 20); },
         33,
         std::vector<int>(std::begin(g_nIsoFreq31), std::end(g_nIsoFreq31)),
         -1,
         -1,
         32,
         {20, FAMILY_LINK_RIL, SLOPE_18DB, 0, 11},
         {20000, FAMILY_LINK_RIL, SLOPE_18DB, 0, 12}},
    };
    for (const Case& c : cases) {
        CKTVEQ eq;
        c.build(eq);
        ASSERT_EQ(eq.GetSize(), c.nCount) << c.pszName;
        // Only the bands are checked here; the last two slots hold the pass filters and are
        // checked below.
        for (int i = 0; i < c.nCount - 2; ++i) {
            const CFilter* pBand = eq.GetAt(i);
            const int nType = i == c.nLowShelf    ? FILTER_LOW_SHELF
                              : i == c.nHighShelf ? FILTER_HIGH_SHELF
                                                  : FILTER_PEQ;
            EXPECT_EQ(pBand->GetType(), nType) << c.pszName << " band " << i;
            // Shelves are expected to report slope 0, while peaking bands report SLOPE_18DB.
            EXPECT_EQ(pBand->GetSlope(), nType == FILTER_PEQ ? SLOPE_18DB : 0)
                << c.pszName << " band " << i;
            EXPECT_EQ(pBand->GetFreq(), c.bandFreqs[static_cast<std::size_t>(i)])
                << c.pszName << " band " << i;
            // A fresh build has no pending frequency ramp, so the sent frequency already matches
            // the frequency.
            EXPECT_EQ(pBand->GetSentFreq(), pBand->GetFreq()) << c.pszName << " band " << i;
            EXPECT_EQ(pBand->GetIndex(), i) << c.pszName;
            EXPECT_TRUE(pBand->IsEqBand()) << c.pszName;
            EXPECT_TRUE(pBand->IsBypassed()) << c.pszName;
            EXPECT_FALSE(pBand->IsChanged()) << c.pszName;
        }
        const std::pair<const CFilter*, Pass> passes[] = {{eq.GetHighPass(), c.hp},
                                                          {eq.GetLowPass(), c.lp}};
        for (const auto& [pPass, want] : passes) {
            ASSERT_NE(pPass, nullptr) << c.pszName;
            EXPECT_FALSE(pPass->IsEqBand()) << c.pszName;
            EXPECT_EQ(pPass->GetIndex(), c.nGroup) << c.pszName;
            EXPECT_EQ(pPass->GetFreq(), want.nFreq) << c.pszName;
            EXPECT_EQ(pPass->GetSentFreq(), want.nFreq) << c.pszName;
            EXPECT_EQ(pPass->GetFamily(), want.nFamily) << c.pszName;
            EXPECT_EQ(pPass->GetSlope(), want.nSlope) << c.pszName;
            EXPECT_EQ(pPass->GetSlopeTextMode(), want.nSlopeTextMode) << c.pszName;
            EXPECT_EQ(pPass->GetDragMode(), want.nDragMode) << c.pszName;
            EXPECT_FALSE(pPass->IsChanged()) << c.pszName;
        }
        EXPECT_EQ(eq.GetHighPass()->GetType(), FILTER_HIGH_PASS);
        EXPECT_EQ(eq.GetLowPass()->GetType(), FILTER_LOW_PASS);
        // The group byte of the final slot, the low-pass, matches the group index that both passes
        // report.
        EXPECT_EQ(eq.GetBandIndexByte(c.nCount - 1), c.nGroup);
    }
}

TEST_F(KtvEqTest, PackedGainCodes)
{
    CKTVEQ eq;
    eq.BuildOutputEq(30, 32, 12, 20);
    // Little-endian fields: 0x0014 is 20 Hz, 0x0258 is gain code 600, 0x003C is bandwidth index
    // 60, then two single bytes.
    EXPECT_EQ(Hex(eq.PackBand(0)), "14 00 58 02 3C 00 02 00") << "a bypassed 20 Hz band";
    CFilter* pBand = eq.GetAt(17);
    struct Case
    {
        int nGainPos;
        int nCode;
    } cases[] = {{320, 720}, {80, 480}, {200, 600}, {0, 400}, {400, 800}, {201, 601}};
    for (const Case& c : cases) {
        pBand->SetGainPos(c.nGainPos);
        EXPECT_EQ(eq.PackBand(17).wGainCode, c.nCode) << c.nGainPos;
    }
    // Position 230 would be code 630. Bypass-all and plain bypass both force code 600, the 0 dB
    // code, without changing the stored position.
    pBand->SetGainPos(230);
    pBand->SetBypassAll(true);
    EXPECT_EQ(eq.PackBand(17).wGainCode, 600) << "+3 dB under bypass-all";
    pBand->SetBypassAll(false);
    EXPECT_EQ(eq.PackBand(17).wGainCode, 630);
    pBand->SetBypass(true);
    EXPECT_EQ(eq.PackBand(17).wGainCode, 600);
    // Index 31 is the high-pass, packed in the same layout as a band; only the last byte differs
    // from the bypassed band above.
    EXPECT_EQ(Hex(eq.PackBand(31)), "14 00 58 02 3C 00 02 03") << "the high-pass as a band record";
}

TEST_F(KtvEqTest, LoadBandMirrorsTheRecordAndIsUnchanged)
{
    CKTVEQ eq;
    eq.BuildOutputEq(30, 32, 12, 20);
    // With sync on, a frequency change would normally ramp, so this checks that LoadBand sets the
    // sent frequency directly and leaves the band unchanged.
    g_bDeviceSynced = 1;
    // Code 600, which is 0 dB, is loaded as a bypassed band.
    eq.LoadBand(Record("14 00 58 02 3C 00 02 00"), 17);
    const CFilter* pBand = eq.GetAt(17);
    EXPECT_EQ(pBand->GetType(), FILTER_PEQ);
    EXPECT_EQ(pBand->GetFreq(), 20);
    EXPECT_EQ(pBand->GetSentFreq(), 20);
    EXPECT_TRUE(pBand->IsBypassed());
    EXPECT_EQ(pBand->GetBandwidthIndex(), 60);
    EXPECT_EQ(pBand->GetSlope(), 2);
    EXPECT_FALSE(pBand->IsChanged()) << "whatever g_bDeviceSynced was";

    // A boosted low shelf at 120 Hz, 12 dB/oct.
    eq.LoadBand(Record("78 00 D0 02 5F 00 01 01"), 3);
    const CFilter* pShelf = eq.GetAt(3);
    EXPECT_EQ(pShelf->GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(pShelf->GetFreq(), 120);
    EXPECT_EQ(pShelf->GetGainPos(), 320);
    EXPECT_EQ(pShelf->GetBandwidthIndex(), 95);
    EXPECT_EQ(pShelf->GetShelfCode(), 2);
    // Code 0x02D0 = 720 is gain position 320, so the low shelf's response at the bottom point is
    // about +12 dB.
    EXPECT_NEAR(pShelf->GetResponse()[0], 12.0, 0.5) << "the response follows the loaded values";

    // A low-pass type moves the device frequency to the top, then the record's frequency
    // sets both.
    eq.LoadBand(Record("88 13 58 02 3C 00 03 04"), 5);
    EXPECT_EQ(eq.GetAt(5)->GetFreq(), 5000);
    EXPECT_EQ(eq.GetAt(5)->GetSentFreq(), 5000);

    // Bypass-all survives a record at 0 dB and goes with any other gain.
    CFilter* pAll = eq.GetAt(20);
    pAll->SetBypassAll(true);
    // 0x07D0 is 2000 Hz. A 0 dB record keeps bypass-all, while code 0x0276 = 630 clears the
    // bypass.
    eq.LoadBand(Record("D0 07 58 02 3C 00 02 00"), 20);
    EXPECT_TRUE(pAll->GetBypassAll());
    eq.LoadBand(Record("D0 07 76 02 3C 00 02 00"), 20);
    EXPECT_FALSE(pAll->IsBypassed());
}

TEST_F(KtvEqTest, EveryGainCodeAndBandwidthRoundTrips)
{
    CKTVEQ eq;
    eq.BuildOutputEq(30, 32, 12, 20);
    // There are 401 gain codes and 296 bandwidth indices; ASSERT stops at the first mismatch
    // rather than flooding the output.
    for (int nCode = 400; nCode <= 800; ++nCode)
        for (int nIndex = 0; nIndex <= 295; ++nIndex) {
            EqBandRecord rec{1000, static_cast<WORD>(nCode), static_cast<WORD>(nIndex), 2, 0};
            eq.LoadBand(rec, 12);
            ASSERT_EQ(eq.PackBand(12), rec) << "code " << nCode << ", index " << nIndex;
        }
    // Codes and indices that only a device or a file holds are kept as they are.
    for (WORD wCode : {0, 1, 399, 801, 65535})
        for (WORD wIndex : {296, 65535}) {
            EqBandRecord rec{0, wCode, wIndex, 9, 7};
            eq.LoadBand(rec, 12);
            EXPECT_EQ(eq.PackBand(12), rec) << "code " << wCode << ", index " << wIndex;
        }
}

TEST_F(KtvEqTest, PackedFrequencyFollowsTheOctaveRamp)
{
    CKTVEQ eq;
    eq.BuildOutputEq(30, 32, 12, 20);
    CFilter* pBand = eq.GetAt(17); // 1000 Hz
    g_bDeviceSynced = 1;
    // With sync on, the sent frequency doubles from 1000 toward 8000 one StepSentFreq call at a
    // time.
    pBand->SetFreq(8000, true);
    std::vector<int> sent{eq.PackBand(17).wFreq};
    while (pBand->IsChanged()) {
        pBand->StepSentFreq(false);
        sent.push_back(eq.PackBand(17).wFreq);
    }
    // The first 8000 comes from the step that reaches the target while IsChanged stays set; the
    // next step clears IsChanged and adds the second 8000.
    EXPECT_EQ(sent, (std::vector<int>{1000, 2000, 4000, 8000, 8000}));
}

TEST_F(KtvEqTest, CurvesSumEveryElement)
{
    CKTVEQ eq;
    eq.BuildOutputEq(30, 32, 12, 20);
    eq.SetPlotRect(TEST_PLOT);
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i) {
        // The plot spans x from 40 over 600 pixels and y from 10 over 240 pixels. Before summing,
        // each point sits at y 120.
        ASSERT_EQ(eq.GetCurve()[i].x, FreqToX(g_dFreqAxis48k[i], 600) + 40) << i;
        ASSERT_EQ(eq.GetCurve()[i].y, 120) << "half the plot height until summed";
    }
    eq.SumCurves();
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i) {
        // A flat array sums to 0 dB, which maps to 130, the vertical middle of the plot.
        ASSERT_EQ(eq.GetCurve()[i].y, DbToY(0, 240) + 10) << "a flat array, point " << i;
        ASSERT_EQ(eq.GetCurveF()[i].Y, 130.0f) << i;
    }

    eq.GetAt(17)->SetGainPos(260);              // +6 dB at 1000 Hz
    eq.GetAt(20)->SetGainPos(260);              // +6 dB at 2000 Hz
    eq.GetHighPass()->SetFreq(100, true);       // crossovers count too
    eq.GetLowPass()->SetSlope(SLOPE_OFF, true); // and off is flat
    eq.SumCurvesF();
    // For these sample points, the float curve must equal the plain sum of every element's
    // response, pass filters included.
    for (int i : {0, 60, 136, 160, 240}) {
        double dSum = 0;
        for (int e = 0; e < eq.GetSize(); ++e)
            dSum += eq.GetAt(e)->GetResponse()[i];
        EXPECT_FLOAT_EQ(eq.GetCurveF()[i].Y, static_cast<float>(DbToYF(dSum, 240) + 10)) << i;
        EXPECT_EQ(eq.GetCurve()[i].y, 130) << "SumCurvesF leaves the integer curve alone";
    }
    eq.SumCurvesInt();
    // The integer curve is summed only now, and where the two +6 dB bands overlap it rises above
    // +6 dB.
    EXPECT_LT(eq.GetCurve()[136].y, 70) << "beyond +6 dB where the two bands overlap";

    // Shows a single element's response in place of the sum.
    eq.ShowOutputBandCurve(17);
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        ASSERT_EQ(eq.GetCurve()[i].y, DbToY(eq.GetAt(17)->GetResponse()[i], 240) + 10) << i;
    eq.ShowBandCurve(99); // outside the array: nothing happens
}

TEST_F(KtvEqTest, OutOfRangeIndicesAreIgnored)
{
    CKTVEQ eq;
    eq.BuildEffectEq(2, 8);
    EXPECT_EQ(eq.GetAt(5), nullptr);
    EXPECT_EQ(eq.GetAt(-1), nullptr);
    // Out-of-range packing returns a default record, and out-of-range loading leaves the array as
    // it is.
    EXPECT_EQ(eq.PackBand(5), EqBandRecord{});
    EXPECT_EQ(eq.PackBand(-1), EqBandRecord{});
    eq.LoadBand(Record("14 00 58 02 3C 00 02 00"), 5);
    CKTVEQ empty;
    // An array that was never built has no pass filters, so both getters return null.
    EXPECT_EQ(empty.GetHighPass(), nullptr);
    EXPECT_EQ(empty.GetLowPass(), nullptr);
}

TEST_F(KtvEqTest, CopyAndSerialize)
{
    CKTVEQ src;
    src.BuildOutputEq(30, 32, 12, 20);
    src.GetAt(4)->SetGainPos(150);
    src.GetAt(4)->SetBandwidthIndex(140);
    src.GetHighPass()->SetFreq(80, false);
    src.GetLowPass()->SetFamily(FAMILY_BESSEL, false);

    CKTVEQ copy;
    // The destination is built with drag mode 11, and CopyFrom copies the values but keeps the
    // destination's modes.
    copy.BuildOutputEq(30, 32, 11, 20);
    copy.CopyFrom(src);
    EXPECT_EQ(copy.PackBand(4), src.PackBand(4));
    EXPECT_EQ(copy.GetHighPass()->GetFreq(), 80);
    EXPECT_EQ(copy.GetHighPass()->GetDragMode(), 11) << "modes stay";
    EXPECT_EQ(copy.GetLowPass()->GetFamily(), FAMILY_BESSEL);

    std::vector<BYTE> bytes;
    CArchive store(bytes);
    src.Serialize(store);
    // The stream holds 33 elements of 48 bytes each, 33 × 48 = 1584, with no count in front.
    EXPECT_EQ(bytes.size(), 1584u) << "33 elements of 48 bytes, no count";

    CKTVEQ loaded;
    loaded.BuildOutputEq(30, 32, 12, 20);
    CArchive load{std::span<const BYTE>(bytes)};
    loaded.Serialize(load);
    EXPECT_FALSE(load.IsFailed());
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(loaded.PackBand(i), src.PackBand(i)) << i;
    EXPECT_EQ(loaded.GetLowPass()->GetFamily(), FAMILY_BESSEL);

    // A stream one element short fills what it holds and stops.
    CKTVEQ partial;
    partial.BuildOutputEq(30, 32, 12, 20);
    // With one element missing, loading fails after the high-pass (slot 31), so the low-pass keeps
    // its built FAMILY_LINK_RIL family.
    CArchive shortLoad{std::span<const BYTE>(bytes.data(), bytes.size() - 48)};
    partial.Serialize(shortLoad);
    EXPECT_TRUE(shortLoad.IsFailed());
    EXPECT_EQ(partial.GetHighPass()->GetFreq(), 80);
    EXPECT_EQ(partial.GetLowPass()->GetFamily(), FAMILY_LINK_RIL);
}

} // namespace
