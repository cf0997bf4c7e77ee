/*
 * Checks the per-point levels that CFilter computes for peaking bands, shelves and high/low-pass
 * crossovers against expected dB values. It also covers how a centre frequency snaps to an axis
 * point, the far-band slope of each family and slope row, and which settings leave an element
 * flat. The fixture helper Make configures an element through its setters in one fixed order, and
 * Levels copies the FREQ_AXIS_POINTS response values into a vector so whole responses can be
 * compared exactly. Later tests feed device or file values far outside the controls' ranges and
 * require every level to stay finite within LEVEL_LIMIT_DB. The last tests require power, levels
 * and curve points read once after many changes to equal those read after every change.
 */
#include "FilterTestSupport.h"

#include "model/data/CFilter.h"
#include "model/data/FilterResponse.h"
#include "model/image/Conversions.h"
#include "model/image/FreqTables.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The tests index the axis at 24 points per octave: 112 is 500 Hz, 136 is 1000 Hz, 160 is 2000 Hz,
// and 88 and 184 are 250 and 4000 Hz.
constexpr int AXIS_1000 = 136; // axis points: 135 = 972 Hz, 137 = 1030 Hz
constexpr int AXIS_500 = 112;

class FilterResponseTest : public FilterTestBase
{
protected:
    // An element with its response computed (gain in dB; 0 dB leaves a band bypassed).
    void Make(CFilter& f, int nType, int nFamily, int nSlope, int nFreq, double dGain = 0.0,
              double dBandwidth = 0.65, int nMode = 0)
    {
        // Only the two pass types are set up as non-EQ elements; peaking bands and both shelves
        // count as bands.
        f.SetEqBand(nType != FILTER_HIGH_PASS && nType != FILTER_LOW_PASS);
        // The slope text mode is set before the slope, because in mode 1 slope 1 draws like slope
        // 2 (see SlopeTextModeOneDrawsSlopeOneAsSlopeTwo).
        f.SetSlopeTextMode(nMode);
        f.SetType(nType);
        f.SetFamily(nFamily, false);
        f.SetSlope(nSlope, false);
        // With false this is a program edit: the device frequency follows at once and the changed
        // flag is left alone, so no octave ramp interferes with the levels under test.
        f.SetFreq(nFreq, false);
        f.SetBandwidth(dBandwidth);
        f.SetGain(dGain);
        // Pass filters get 0 dB and are bypassed here, yet still draw their crossover curve, as
        // CrossoverLevelsAtTheirFrequency relies on; the flag flattens only bands and shelves.
        f.SetBypass(dGain == 0.0);
    }

    static std::vector<double> Levels(const CFilter& f)
    {
        // GetResponse is called on a const element and may fill its levels on first use; the copy
        // lets EXPECT_EQ compare two whole curves point by point.
        return std::vector<double>(f.GetResponse(), f.GetResponse() + FREQ_AXIS_POINTS);
    }
};

TEST_F(FilterResponseTest, PeakingBandPeaksOnItsAxisPoint)
{
    CFilter f;
    Make(f, FILTER_PEQ, 0, SLOPE_18DB, 1000, 6.0);
    // The centre point must hit the gain to 1e-9 dB, its neighbours fall about 0.1 dB short, and
    // both ends of the axis stay within 0.01 dB of flat.
    EXPECT_NEAR(f.GetResponse()[AXIS_1000], 6.0, 1e-9);
    EXPECT_NEAR(f.GetResponse()[AXIS_1000 - 1], 5.9005, 0.01) << "972 Hz";
    EXPECT_NEAR(f.GetResponse()[AXIS_1000 + 1], 5.8924, 0.01) << "1030 Hz";
    EXPECT_LT(std::fabs(f.GetResponse()[0]), 0.01);
    EXPECT_LT(std::fabs(f.GetResponse()[240]), 0.01);

    CFilter cut;
    Make(cut, FILTER_PEQ, 0, SLOPE_18DB, 1000, -6.0);
    // A cut mirrors the boost exactly at the centre point.
    EXPECT_NEAR(cut.GetResponse()[AXIS_1000], -6.0, 1e-9);
}

TEST_F(FilterResponseTest, PeakingCentreSnapsToTheNearestAxisPoint)
{
    CFilter at1000, at1030;
    Make(at1000, FILTER_PEQ, 0, SLOPE_18DB, 1000, 6.0);
    Make(at1030, FILTER_PEQ, 0, SLOPE_18DB, 1030, 6.0);
    struct Case
    {
        int nFreq;
        const CFilter* pSame;
    } cases[] = {
        {1010, &at1000}, {1014, &at1000}, {1015, &at1030} /* a tie goes up */, {1029, &at1030}};
    for (const Case& c : cases) {
        CFilter f;
        Make(f, FILTER_PEQ, 0, SLOPE_18DB, c.nFreq, 6.0);
        // Exact equality of the whole curve shows that the snapped axis frequency fully replaces
        // the requested centre.
        EXPECT_EQ(Levels(f), Levels(*c.pSame)) << c.nFreq << " Hz";
    }
}

TEST_F(FilterResponseTest, CrossoverLevelsAtTheirFrequency)
{
    struct Case
    {
        const char* pszName;
        int nType, nFamily, nSlope, nPoint;
        double dDb;
    } cases[] = {
        {"LR 12 dB high-pass at fc", FILTER_HIGH_PASS, FAMILY_LINK_RIL, SLOPE_12DB, AXIS_1000,
         -6.0206},
        {"LR 12 dB high-pass an octave below", FILTER_HIGH_PASS, FAMILY_LINK_RIL, SLOPE_12DB,
         AXIS_500, -13.983},
        {"LR 12 dB low-pass at fc", FILTER_LOW_PASS, FAMILY_LINK_RIL, SLOPE_12DB, AXIS_1000,
         -6.0206},
        {"first-order low-pass at fc", FILTER_LOW_PASS, FAMILY_LINK_RIL, SLOPE_6DB, AXIS_1000,
         -3.0103},
        {"first-order high-pass at fc", FILTER_HIGH_PASS, FAMILY_LINK_RIL, SLOPE_6DB, AXIS_1000,
         -3.0103},
        {"Butterworth 12 dB high-pass (Q 0.71)", FILTER_HIGH_PASS, FAMILY_BUTTER_W, SLOPE_12DB,
         AXIS_1000, -2.975},
        {"Butterworth 24 dB high-pass", FILTER_HIGH_PASS, FAMILY_BUTTER_W, SLOPE_24DB, AXIS_1000,
         -3.007},
        {"Butterworth 48 dB low-pass", FILTER_LOW_PASS, FAMILY_BUTTER_W, SLOPE_48DB, AXIS_1000,
         -3.036},
    };
    for (const Case& c : cases) {
        CFilter f;
        Make(f, c.nType, c.nFamily, c.nSlope, 1000);
        // Every crossover is placed at 1000 Hz and read at the named point to within 0.01 dB.
        EXPECT_NEAR(f.GetResponse()[c.nPoint], c.dDb, 0.01) << c.pszName;
    }
}

TEST_F(FilterResponseTest, FarBandSlopesFollowTheOrderOfEachRow)
{
    // Level difference between 2 and 3 octaves beyond the corner, about 6 dB/oct per
    // order. Bessel crossovers draw slopes 30..48 with other rows: the high-pass 4..7 as
    // orders 7, 8, 5, 6, the low-pass as 8, 7, 5, 6.
    const int ORDER[2][3][8] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 7, 8, 5, 6}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 8, 7, 5, 6}},
    };
    for (int nPass = 0; nPass < 2; ++nPass) {
        const bool bHigh = nPass == 0;
        // High-pass at 2000 Hz: 250 and 500 Hz; low-pass at 500 Hz: 2000 and 4000 Hz.
        const int nFreq = bHigh ? 2000 : 500;
        // For the high-pass at 2000 Hz, point 112 (500 Hz) and point 88 (250 Hz) lie two and three
        // octaves below the corner. For the low-pass at 500 Hz, points 160 and 184 lie two and
        // three octaves above it.
        const int nNear = bHigh ? 112 : 160;
        const int nFar = bHigh ? 88 : 184;
        for (int nFamily = 0; nFamily < 3; ++nFamily)
            for (int nSlope = 0; nSlope < 8; ++nSlope) {
                CFilter f;
                Make(f, bHigh ? FILTER_HIGH_PASS : FILTER_LOW_PASS, nFamily, nSlope, nFreq);
                // The drop across that octave approximates the asymptotic slope. For example,
                // family 0 slope 3 is order 4 and should give about 24 dB.
                const double dPerOctave = f.GetResponse()[nNear] - f.GetResponse()[nFar];
                // A tolerance of 1.5 dB allows for the curve not yet being fully on its asymptote
                // two octaves from the corner.
                EXPECT_NEAR(dPerOctave, 6.0 * ORDER[nPass][nFamily][nSlope], 1.5)
                    << (bHigh ? "high" : "low") << "-pass, family " << nFamily << ", slope "
                    << nSlope;
            }
    }
}

TEST_F(FilterResponseTest, SlopeTextModeOneDrawsSlopeOneAsSlopeTwo)
{
    for (int nType : {FILTER_HIGH_PASS, FILTER_LOW_PASS})
        for (int nFamily = 0; nFamily < 3; ++nFamily) {
            CFilter one, two, modeZero;
            Make(one, nType, nFamily, SLOPE_12DB, 1000, 0, 0.65, 1);
            Make(two, nType, nFamily, SLOPE_18DB, 1000, 0, 0.65, 1);
            Make(modeZero, nType, nFamily, SLOPE_12DB, 1000, 0, 0.65, 0);
            // Mode 1 must draw SLOPE_12DB identically to SLOPE_18DB for both pass types and all
            // three families, while mode 0 draws SLOPE_12DB differently.
            EXPECT_EQ(Levels(one), Levels(two)) << "type " << nType << ", family " << nFamily;
            EXPECT_NE(Levels(one), Levels(modeZero)) << "type " << nType << ", family " << nFamily;
        }
}

TEST_F(FilterResponseTest, ShelfLevels)
{
    CFilter low;
    // A 6 dB low shelf of slope 0 at 100 Hz is nearly full gain at the bottom of the axis, about
    // 4.77 dB near its corner, and essentially flat at 20 kHz.
    Make(low, FILTER_LOW_SHELF, 0, 0, 100, 6.0);
    EXPECT_NEAR(low.GetResponse()[0], 5.938, 0.01) << "19.7 Hz";
    EXPECT_NEAR(low.GetResponse()[56], 4.771, 0.01) << "99.2 Hz";
    EXPECT_NEAR(low.GetResponse()[240], 0.0005, 0.001) << "20000 Hz";

    CFilter high;
    Make(high, FILTER_HIGH_SHELF, 0, 1, 5000, 6.0);
    // A slope-1 high shelf at 5000 Hz rises slightly above its 6 dB gain at the top of the axis
    // and leaves the bottom untouched.
    EXPECT_NEAR(high.GetResponse()[240], 6.036, 0.01) << "12 dB/oct shelf overshoots at 20 kHz";
    EXPECT_NEAR(high.GetResponse()[0], 0.0, 0.001);
}

TEST_F(FilterResponseTest, FlatCases)
{
    struct Case
    {
        std::string strName;
        int nType, nFamily, nSlope, nFreq;
        double dGain;
    };
    std::vector<Case> cases;
    for (int nFamily = 0; nFamily < 3; ++nFamily)
        for (int nSlope = 0; nSlope <= SLOPE_OFF; ++nSlope) {
            const std::string strAt =
                " family " + std::to_string(nFamily) + " slope " + std::to_string(nSlope);
            cases.push_back(
                {"high-pass at 20 Hz" + strAt, FILTER_HIGH_PASS, nFamily, nSlope, 20, 0});
            cases.push_back(
                {"low-pass at 20000 Hz" + strAt, FILTER_LOW_PASS, nFamily, nSlope, 20000, 0});
        }
    for (int nType : {FILTER_HIGH_PASS, FILTER_LOW_PASS}) {
        cases.push_back({"pass filter off", nType, FAMILY_BUTTER_W, SLOPE_OFF, 1000, 0});
        // Slope codes outside the table on either side (9 and -1) make a pass filter flat rather
        // than reading past its rows.
        cases.push_back({"pass slope above 8 (device data)", nType, FAMILY_BUTTER_W, 9, 1000, 0});
        cases.push_back({"negative pass slope (file data)", nType, FAMILY_BUTTER_W, -1, 1000, 0});
    }
    cases.push_back({"peaking band at 0 dB", FILTER_PEQ, 0, 2, 1000, 0});
    cases.push_back({"low shelf at 0 dB", FILTER_LOW_SHELF, 0, 0, 100, 0});
    cases.push_back({"high shelf at 0 dB", FILTER_HIGH_SHELF, 0, 1, 8000, 0});
    // Unlike the pass types, a shelf has designs only for slopes 0 and 1, so slope 2 stays flat
    // even with 6 dB of gain.
    cases.push_back({"shelf slope 2 has no design", FILTER_LOW_SHELF, 0, 2, 100, 6});
    for (const Case& c : cases) {
        CFilter f;
        Make(f, c.nType, c.nFamily, c.nSlope, c.nFreq, c.dGain);
        EXPECT_TRUE(IsFlat(f)) << c.strName;
    }

    // Either bypass flag flattens a boosted band or shelf.
    for (int nType : {FILTER_PEQ, FILTER_LOW_SHELF, FILTER_HIGH_SHELF}) {
        CFilter f;
        Make(f, nType, 0, 0, 1000, 6.0);
        // ASSERT_FALSE makes sure each band really is boosted before testing that either flag
        // flattens it.
        ASSERT_FALSE(IsFlat(f));
        f.SetBypass(true);
        EXPECT_TRUE(IsFlat(f)) << "bypassed, type " << nType;
        f.SetBypass(false);
        // Bypass is cleared first so that only bypass-all can account for the flat result.
        f.SetBypassAll(true);
        EXPECT_TRUE(IsFlat(f)) << "bypass-all, type " << nType;
    }
}

TEST_F(FilterResponseTest, EveryCombinationAndBadDeviceValuesStayFinite)
{
    auto expectBounded = [](const CFilter& f, const std::string& strWhat) {
        for (int i = 0; i < FREQ_AXIS_POINTS; ++i) {
            const double d = f.GetResponse()[i];
            // The ASSERT returns from the lambda only, so checking stops at the first bad point of
            // that element while the loops move on to the next one.
            ASSERT_TRUE(std::isfinite(d) && std::fabs(d) <= LEVEL_LIMIT_DB)
                << strWhat << " point " << i << ": " << d;
        }
    };
    for (int nType = 0; nType <= 4; ++nType)
        for (int nFamily = 0; nFamily < 3; ++nFamily)
            for (int nSlope = 0; nSlope <= SLOPE_OFF; ++nSlope)
                for (int nFreq : {20, 63, 1000, 12000, 20000}) {
                    CFilter f;
                    // Types up to FILTER_HIGH_SHELF get 9 dB so that Make does not bypass them;
                    // the pass types get 0 dB, which does not flatten them.
                    Make(f, nType, nFamily, nSlope, nFreq, nType <= FILTER_HIGH_SHELF ? 9.0 : 0.0);
                    expectBounded(f, "type " + std::to_string(nType) + " family " +
                                         std::to_string(nFamily) + " slope " +
                                         std::to_string(nSlope) + " at " + std::to_string(nFreq));
                }

    // Values only a device record or a file can hold: a low-pass at 0 Hz (magnitude 0,
    // or 0/0 in the Bessel rows), frequencies above the axis, unknown families, gain and
    // bandwidth codes far outside the controls' ranges.
    for (int nFamily : {-1, 0, 1, 2, 7})
        for (int nSlope = 0; nSlope < SLOPE_OFF; ++nSlope)
            for (int nFreq : {0, 1, 65535})
                for (int nType : {FILTER_HIGH_PASS, FILTER_LOW_PASS}) {
                    CFilter f;
                    Make(f, nType, nFamily, nSlope, nFreq);
                    expectBounded(f, "pass type " + std::to_string(nType) + " family " +
                                         std::to_string(nFamily) + " slope " +
                                         std::to_string(nSlope) + " at " + std::to_string(nFreq));
                }
    for (int nType : {FILTER_PEQ, FILTER_LOW_SHELF, FILTER_HIGH_SHELF})
        for (int nGainPos : {-400, 65135})
            for (int nBandwidthIndex : {0, 65535})
                for (int nFreq : {0, 20000, 65535}) {
                    CFilter f;
                    // Raw setters are used here instead of Make. SetGainPos with any position
                    // other than the middle clears bypass, so these extreme codes are evaluated
                    // rather than bypassed, and SetPlotRect also takes the curve through them.
                    f.SetType(nType);
                    f.SetSlope(1, false);
                    f.SetFreq(nFreq, false);
                    f.SetBandwidthIndex(nBandwidthIndex);
                    f.SetGainPos(nGainPos);
                    f.SetPlotRect(TEST_PLOT);
                    expectBounded(f, "band type " + std::to_string(nType) + " gain " +
                                         std::to_string(nGainPos));
                }
}

TEST_F(FilterResponseTest, UnknownFamilyReadsTheNearestTable)
{
    CFilter unknown, bessel, linkwitz;
    Make(unknown, FILTER_HIGH_PASS, 9, SLOPE_24DB, 1000);
    Make(bessel, FILTER_HIGH_PASS, FAMILY_BESSEL, SLOPE_24DB, 1000);
    Make(linkwitz, FILTER_LOW_PASS, FAMILY_LINK_RIL, SLOPE_24DB, 1000);
    // Family 9 is above every known family and reads the Bessel rows; family -3 is below them and
    // reads the Link-Ril rows.
    EXPECT_EQ(Levels(unknown), Levels(bessel));
    CFilter negative;
    Make(negative, FILTER_LOW_PASS, -3, SLOPE_24DB, 1000);
    EXPECT_EQ(Levels(negative), Levels(linkwitz));
}

TEST_F(FilterResponseTest, UnknownTypeKeepsItsResponseButRedrawsItsCurve)
{
    CFilter f;
    Make(f, FILTER_PEQ, 0, 2, 1000, 6.0);
    f.SetPlotRect(TEST_PLOT);
    const std::vector<double> before = Levels(f);
    f.SetType(7);
    // An unknown type changes nothing in the levels, yet a later plot rect must still redraw the
    // curve from those kept levels.
    EXPECT_EQ(Levels(f), before);
    f.SetPlotRect(CRect(0, 0, 600, 480));
    // Curve point 1 + i carries axis point i, with y from DbToY for the new 480-pixel height,
    // offset by PLOT_TOP.
    EXPECT_EQ(f.GetCurve()[1 + AXIS_1000].y, DbToY(before[AXIS_1000], 480) + CFilter::PLOT_TOP);
}

// A recomputation that designs the sections already evaluated keeps their squared magnitude:
// it must read what a fresh element does, its level-limit flag included (lost when the
// element was flat in between), and evaluate anew for the other axis.
TEST_F(FilterResponseTest, SameSectionsAgainReadAsAFreshElement)
{
    const auto read = [](const CFilter& f) {
        // The level-limit flag is compared along with the power and levels, because it is the part
        // that is lost when the element becomes flat in between.
        return std::make_tuple(f.IsFlat(), f.IsWithinLevelLimits(),
                               std::vector<double>(f.GetPower(), f.GetPower() + FREQ_AXIS_POINTS),
                               Levels(f));
    };
    // A shelf's sections do not depend on the 96 kHz mode, only the axis does.
    for (const int nType : {FILTER_PEQ, FILTER_LOW_SHELF})
        for (const double dGain : {6.0, -30000.0}) { // within the limits, beyond the clamp
            const auto fresh = [&] {
                // Each call builds a new element, so fresh() always reflects a first computation
                // under the current value of g_b96kMode.
                auto p = std::make_unique<CFilter>();
                Make(*p, nType, 0, 1, 1000, dGain);
                return read(*p);
            };
            const std::string strCase =
                "type " + std::to_string(nType) + ", " + std::to_string(dGain) + " dB";
            CFilter f;
            Make(f, nType, 0, 1, 1000, dGain);
            f.SetBypass(true); // flat in between
            ASSERT_TRUE(f.IsFlat());
            f.SetBypass(false);
            EXPECT_EQ(read(f), fresh()) << strCase;
            f.SetGain(3.0);
            // Returning to the same gain after another response means the same sections are
            // designed again, and they must read as on a fresh element.
            f.SetGain(dGain); // another response in between
            EXPECT_EQ(read(f), fresh()) << strCase;
            g_b96kMode = 1;
            // Setting an unchanged gain after switching g_b96kMode must re-evaluate the sections
            // on the other axis rather than keep the old power.
            f.SetGain(dGain); // the same values on the other axis
            EXPECT_EQ(read(f), fresh()) << strCase << ", 96 kHz";
            g_b96kMode = 0;
        }
}

TEST_F(FilterResponseTest, CurvePointsFollowTheResponse)
{
    CFilter f;
    Make(f, FILTER_PEQ, 0, 2, 1000, 6.0);
    f.SetPlotRect(TEST_PLOT);
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        ASSERT_EQ(f.GetCurve()[i + 1].y, DbToY(f.GetResponse()[i], 240) + 10) << i;
    EXPECT_EQ(f.GetCurve()[1 + AXIS_1000].y, 70) << "+6 dB on a 240-pixel plot";
}

// The squared magnitude, the levels and the curve points are kept only once needed; an
// element read for the first time after any run of changes reads what one read after every
// change does (including the axis of its plot when the 96 kHz mode changed since).
TEST_F(FilterResponseTest, CurvesReadLateEqualCurvesReadAfterEveryChange)
{
    using Step = void (*)(CFilter&);
    const Step steps[] = {
        [](CFilter&) {}, // nothing yet: zeros, all ones
        [](CFilter& f) { f.SetPlotRect(TEST_PLOT); },
        [](CFilter& f) { f.SetGain(6.0); },
        [](CFilter& f) { f.SetBypass(false); },
        [](CFilter& f) { f.SetType(7); }, // unknown: keeps its response
        [](CFilter& f) { f.SetType(FILTER_LOW_SHELF); },
        [](CFilter& f) { f.SetBypass(true); }, // flat again
        [](CFilter& f) { f.SetBypass(false); },
        [](CFilter&) { g_b96kMode = 1; },        // the points keep the axis of their plot
        [](CFilter& f) { f.SetGain(-30000.0); }, // beyond the clamp
        [](CFilter& f) { f.SetPlotRect(CRect(0, 0, 500, 300)); },
        [](CFilter& f) { f.SetType(FILTER_HIGH_PASS); },
        [](CFilter& f) { f.SetFreq(300, false); },
    };
    const auto read = [](const CFilter& f) {
        return std::make_tuple(
            std::vector<double>(f.GetPower(), f.GetPower() + FREQ_AXIS_POINTS),
            std::vector<double>(f.GetResponse(), f.GetResponse() + FREQ_AXIS_POINTS),
            std::vector<CPoint>(f.GetCurve(), f.GetCurve() + CFilter::CURVE_POINTS));
    };
    for (std::size_t nLast = 0; nLast < std::size(steps); ++nLast) {
        // Globals are reset before each element, because step 8 sets g_b96kMode and would
        // otherwise leak into the next run.
        ResetGlobals();
        CFilter watched;
        // The watched element is read even before any step, so its initial zeros and ones are read
        // too.
        auto seen = read(watched);
        for (std::size_t i = 0; i <= nLast; ++i) {
            steps[i](watched);
            seen = read(watched);
        }
        ResetGlobals();
        CFilter late;
        for (std::size_t i = 0; i <= nLast; ++i)
            steps[i](late);
        // The late element is read only once, after all of its steps, and must match the watched
        // one in power, levels and curve points.
        const auto got = read(late);
        EXPECT_EQ(std::get<0>(got), std::get<0>(seen)) << "power, read first after step " << nLast;
        EXPECT_EQ(std::get<1>(got), std::get<1>(seen)) << "levels, read first after step " << nLast;
        EXPECT_EQ(std::get<2>(got), std::get<2>(seen)) << "points, read first after step " << nLast;
    }
}

} // namespace
