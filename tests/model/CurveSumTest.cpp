// The channel's curve is the product of its elements' squared magnitudes, taken to dB once
// per point, and an element's own levels are worked out only when read. Both must give the
// levels of the plain formula: every section's 20 log10 |H| at the point, added per element
// (an element that is no number reads 0 dB, and each is clamped to +-1000 dB), and the
// elements' levels added per channel. The reference below is that formula, written out.
#include "FilterTestSupport.h"

#include "model/data/CKTVEQ.h"
#include "model/data/FilterResponse.h"
#include "model/image/Conversions.h"
#include "model/image/FreqTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double TOLERANCE_DB = 1e-9;

using Levels = std::vector<double>;

// One element by the section formula, or nothing for an element that keeps its response.
bool ReferenceElement(const CFilter& f, Levels& levels)
{
    FilterSections sections;
    const ResponseShape eShape = f.DesignSections(sections);
    if (eShape == ResponseShape::Keep)
        return false;
    levels.assign(FREQ_AXIS_POINTS, 0.0);
    if (eShape == ResponseShape::Flat)
        return true;
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i) {
        const double w = 6.2831852 * g_dFreqAxis48k[i] / 96000.0;
        const double c = std::cos(w);
        const double s = std::sin(w);
        double dLevel = 0;
        for (int k = 0; k < sections.nCount; ++k) {
            const BiquadSection& q = sections.sec[k];
            const double dr = c + q.a1 + q.a2 * c;
            const double di = s - q.a2 * s;
            const double nr = q.b0 * c + q.b1 + q.b2 * c;
            const double ni = q.b0 * s - q.b2 * s;
            dLevel += 20.0 * std::log10(std::sqrt((nr * nr + ni * ni) / (dr * dr + di * di)));
        }
        levels[static_cast<std::size_t>(i)] =
            std::isnan(dLevel) ? 0.0 : std::clamp(dLevel, -LEVEL_LIMIT_DB, LEVEL_LIMIT_DB);
    }
    return true;
}

Levels ReferenceSum(const CKTVEQ& eq)
{
    Levels sum(FREQ_AXIS_POINTS, 0.0);
    Levels element;
    for (int e = 0; e < eq.GetSize(); ++e) {
        if (!ReferenceElement(*eq.GetAt(e), element))
            element.assign(eq.GetAt(e)->GetResponse(),
                           eq.GetAt(e)->GetResponse() + FREQ_AXIS_POINTS);
        for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
            sum[static_cast<std::size_t>(i)] += element[static_cast<std::size_t>(i)];
    }
    return sum;
}

// The largest difference, and where, for the failure message.
std::string Compare(const double* pActual, const Levels& expected, double& dWorst)
{
    dWorst = 0;
    int nWorst = 0;
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i) {
        const double d = std::fabs(pActual[i] - expected[static_cast<std::size_t>(i)]);
        if (!(d <= dWorst)) {
            dWorst = d;
            nWorst = i;
        }
    }
    return "point " + std::to_string(nWorst) + ": " + std::to_string(pActual[nWorst]) + " dB, " +
           std::to_string(expected[static_cast<std::size_t>(nWorst)]) + " dB by the formula";
}

void SetBand(CKTVEQ& eq, int i, int nFreq, int nGainCode, int nBandwidthIndex, int nSlope = 2,
             int nType = FILTER_PEQ)
{
    eq.LoadBand(EqBandRecord{static_cast<WORD>(nFreq), static_cast<WORD>(nGainCode),
                             static_cast<WORD>(nBandwidthIndex), static_cast<BYTE>(nSlope),
                             static_cast<BYTE>(nType)},
                i);
}

void SetPass(CFilter& f, int nFreq, int nFamily, int nSlope)
{
    f.SetFamily(nFamily, false);
    f.SetSlope(nSlope, false);
    f.SetFreq(nFreq, false);
}

// Every band cut or boosted the way a tuning does, both crossovers on.
void Tune(CKTVEQ& eq, int nSeed)
{
    for (int i = 0; i <= 30; ++i)
        SetBand(eq, i, g_nIsoFreq31[i], 600 + ((i * 37 + nSeed * 11) % 160) - 80,
                (i * 13 + nSeed * 7) % 150);
    SetPass(*eq.GetHighPass(), 40 + 10 * nSeed, nSeed % 3, nSeed % 8);
    SetPass(*eq.GetLowPass(), 12000 - 500 * nSeed, (nSeed + 1) % 3, (nSeed + 3) % 8);
}

struct OutputCase
{
    std::string strName;
    std::function<void(CKTVEQ&)> tune;
};

std::vector<OutputCase> OutputCases()
{
    std::vector<OutputCase> cases = {
        {"factory settings", [](CKTVEQ&) {}},
        {"every band +12 dB at 1 kHz, narrowest",
         [](CKTVEQ& eq) {
             for (int i = 0; i <= 30; ++i)
                 SetBand(eq, i, 1000, 720, 0);
         }},
        {"shelves of both slopes among peaking bands",
         [](CKTVEQ& eq) {
             Tune(eq, 2);
             SetBand(eq, 0, 100, 660, 60, 0, FILTER_LOW_SHELF);
             SetBand(eq, 1, 2000, 480, 60, 1, FILTER_LOW_SHELF);
             SetBand(eq, 29, 5000, 520, 60, 0, FILTER_HIGH_SHELF);
             SetBand(eq, 30, 2000, 700, 60, 1, FILTER_HIGH_SHELF);
             SetBand(eq, 15, 1000, 650, 60, 7, FILTER_LOW_SHELF); // no design: flat
         }},
        {"deepest crossovers: 48 dB/oct high-pass at 19 kHz, low-pass at 20 Hz",
         [](CKTVEQ& eq) {
             SetPass(*eq.GetHighPass(), 19000, FAMILY_BUTTER_W, SLOPE_48DB);
             SetPass(*eq.GetLowPass(), 21, FAMILY_BESSEL, SLOPE_48DB);
         }},
        // Device values that no control sets: levels at the clamp or no number.
        {"a low-pass at 0 Hz",
         [](CKTVEQ& eq) {
             Tune(eq, 1);
             SetPass(*eq.GetLowPass(), 0, FAMILY_LINK_RIL, SLOPE_24DB);
         }},
        {"gain codes at both ends of the record",
         [](CKTVEQ& eq) {
             Tune(eq, 4);
             SetBand(eq, 3, 63, 0xFFFF, 10);
             SetBand(eq, 20, 2000, 0, 10);
         }},
        {"a band at +2000 dB, clamped at +1000 dB",
         [](CKTVEQ& eq) {
             Tune(eq, 6);
             SetBand(eq, 8, 125, 20600, 40);
         }},
        {"a bandwidth index of 65535",
         [](CKTVEQ& eq) {
             Tune(eq, 5);
             SetBand(eq, 12, 250, 700, 0xFFFF);
         }},
        // Every element within the clamp, the sum beyond the range a product keeps.
        {"every band +100 dB at 1 kHz",
         [](CKTVEQ& eq) {
             for (int i = 0; i <= 30; ++i)
                 SetBand(eq, i, 1000, 1600, 20);
         }},
        {"every band -100 dB at 1 kHz",
         [](CKTVEQ& eq) {
             for (int i = 0; i <= 30; ++i)
                 SetBand(eq, i, 1000, 0, 20);
         }},
    };
    for (int nSeed = 0; nSeed < 12; ++nSeed)
        cases.push_back(
            {"tuned output " + std::to_string(nSeed), [=](CKTVEQ& eq) { Tune(eq, nSeed); }});
    // Every family, slope (off included) and slope-text mode of both crossovers.
    for (int nFamily : {FAMILY_LINK_RIL, FAMILY_BUTTER_W, FAMILY_BESSEL})
        for (int nSlope = SLOPE_6DB; nSlope <= SLOPE_OFF; ++nSlope)
            for (int nMode : {0, 1})
                cases.push_back({"crossovers family " + std::to_string(nFamily) + " slope " +
                                     std::to_string(nSlope) + " mode " + std::to_string(nMode),
                                 [=](CKTVEQ& eq) {
                                     Tune(eq, nSlope + nFamily);
                                     for (CFilter* p : {eq.GetHighPass(), eq.GetLowPass()})
                                         p->SetSlopeTextMode(nMode);
                                     SetPass(*eq.GetHighPass(), 80, nFamily, nSlope);
                                     SetPass(*eq.GetLowPass(), 5000, nFamily, nSlope);
                                 }});
    return cases;
}

using CurveSumTest = FilterTestBase;

TEST_F(CurveSumTest, OutputSumsAndElementLevelsEqualTheSectionFormula)
{
    for (const OutputCase& c : OutputCases()) {
        SCOPED_TRACE(c.strName);
        CKTVEQ eq;
        eq.BuildOutputEq(30, 32, 12, 20);
        eq.SetPlotRect(TEST_PLOT);
        c.tune(eq);

        double dLevel[FREQ_AXIS_POINTS];
        eq.SumLevels(dLevel);
        double dWorst = 0;
        std::string strWhere = Compare(dLevel, ReferenceSum(eq), dWorst);
        EXPECT_LE(dWorst, TOLERANCE_DB) << "sum, " << strWhere;

        Levels element;
        for (int e = 0; e < eq.GetSize(); ++e) {
            ASSERT_TRUE(ReferenceElement(*eq.GetAt(e), element));
            strWhere = Compare(eq.GetAt(e)->GetResponse(), element, dWorst);
            EXPECT_LE(dWorst, TOLERANCE_DB) << "element " << e << ", " << strWhere;
        }

        eq.SumCurves();
        for (int i = 0; i < FREQ_AXIS_POINTS; ++i) {
            ASSERT_EQ(eq.GetCurve()[i].y, DbToY(dLevel[i], 240) + 10) << i;
            ASSERT_EQ(eq.GetCurveF()[i].Y, static_cast<float>(DbToYF(dLevel[i], 240) + 10)) << i;
        }
    }
}

// The inputs' arrays: shelves at both ends of the microphone's, Bessel pass filters in
// slope-text mode 1, the effect block's three bands.
TEST_F(CurveSumTest, InputAndEffectSumsEqualTheSectionFormula)
{
    struct Case
    {
        const char* pszName;
        void (*build)(CKTVEQ&);
    };
    const Case cases[] = {
        {"microphone", [](CKTVEQ& eq) { eq.BuildMicEq(8, 10); }},
        {"music input", [](CKTVEQ& eq) { eq.BuildMusicEq(30, 32); }},
        {"effect block", [](CKTVEQ& eq) { eq.BuildEffectEq(2, 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CKTVEQ eq;
        c.build(eq);
        eq.SetPlotRect(TEST_PLOT);
        const int nBands = eq.GetSize() - 2;
        for (int i = 0; i < nBands; ++i)
            eq.GetAt(i)->SetGainPos(200 + ((i * 53) % 200) - 100);
        eq.GetHighPass()->SetSlope(SLOPE_12DB, false);
        eq.GetHighPass()->SetFreq(120, false);
        eq.GetLowPass()->SetSlope(SLOPE_24DB, false);
        eq.GetLowPass()->SetFreq(9000, false);

        double dLevel[FREQ_AXIS_POINTS];
        eq.SumLevels(dLevel);
        double dWorst = 0;
        const std::string strWhere = Compare(dLevel, ReferenceSum(eq), dWorst);
        EXPECT_LE(dWorst, TOLERANCE_DB) << strWhere;
    }
}

// An element of a type without a response keeps the levels it had; the sum counts them as
// they are, and they still follow a new plot in pixels.
TEST_F(CurveSumTest, ElementOfUnknownTypeKeepsItsLevelsInTheSum)
{
    CKTVEQ eq;
    eq.BuildOutputEq(30, 32, 12, 20);
    eq.SetPlotRect(TEST_PLOT);
    Tune(eq, 3);
    Levels kept;
    ASSERT_TRUE(ReferenceElement(*eq.GetAt(17), kept));
    const Levels before = ReferenceSum(eq);

    SetBand(eq, 17, 4000, 700, 20, 2, 9); // type 9: nothing to design
    double dLevel[FREQ_AXIS_POINTS];
    eq.SumLevels(dLevel);
    double dWorst = 0;
    std::string strWhere = Compare(dLevel, before, dWorst);
    EXPECT_LE(dWorst, TOLERANCE_DB) << strWhere;
    strWhere = Compare(eq.GetAt(17)->GetResponse(), kept, dWorst);
    EXPECT_LE(dWorst, TOLERANCE_DB) << strWhere;

    eq.SetPlotRect(CRect(40, 10, 640, 490));
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        ASSERT_EQ(eq.GetAt(17)->GetCurve()[i + 1].y,
                  DbToY(kept[static_cast<std::size_t>(i)], 480) + 10)
            << i;
}

} // namespace
