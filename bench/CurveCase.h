// One filter element as the curve tools and the benchmark describe it, and how to set a
// CFilter to it through its own setters.
#pragma once

#include "model/data/CFilter.h"
#include "model/data/CKTVEQ.h"
#include "model/image/Conversions.h"

#include <string>
#include <vector>

struct CurveCase
{
    int nType = FILTER_PEQ;
    int nFamily = FAMILY_LINK_RIL;
    int nSlope = SLOPE_18DB;
    int nFreq = 1000;
    double dGainDb = 0.0;
    double dBandwidthOct = 0.65;
    int nSlopeTextMode = 0;
};

// Sets every parameter of the case; a non-zero gain un-bypasses the band (a gain of 0 dB
// leaves it bypassed, as the program does).
inline void ApplyCase(CFilter& filter, const CurveCase& c)
{
    filter.SetEqBand(c.nType != FILTER_HIGH_PASS && c.nType != FILTER_LOW_PASS);
    filter.SetSlopeTextMode(c.nSlopeTextMode);
    filter.SetType(c.nType);
    filter.SetFamily(c.nFamily, false);
    filter.SetSlope(c.nSlope, false);
    filter.SetFreq(c.nFreq, false);
    filter.SetBandwidth(c.dBandwidthOct);
    filter.SetGain(c.dGainDb);
    filter.SetBypass(c.dGainDb == 0.0);
}

// An output as a tuned car would have it: every band cut or boosted, both crossovers on
// (35 sections in all), on a 600 x 240 plot.
inline void TuneOutput(CKTVEQ& eq)
{
    eq.BuildOutputEq(30, 32, 12, 20);
    eq.SetPlotRect(CRect(40, 10, 640, 250));
    for (int i = 0; i <= 30; ++i) {
        eq.GetAt(i)->SetGainPos(200 + ((i * 37) % 160) - 80);
        eq.GetAt(i)->SetBandwidthIndex((i * 13) % 150);
    }
    eq.GetHighPass()->SetFreq(63, true);
    eq.GetLowPass()->SetFamily(FAMILY_BUTTER_W, true);
    eq.GetLowPass()->SetFreq(12000, true);
}

// The output's curve recomputed from its parameters: every element's response, then the
// channel's sum as the graph takes it.
inline void RecomputeOutput(CKTVEQ& eq)
{
    for (int i = 0; i < eq.GetSize(); ++i)
        eq.GetAt(i)->CalcResponse();
    eq.SumCurvesF();
}

// The same with the summation the program had before the product of squared magnitudes:
// every element's own levels in dB (one logarithm per point and element) and its pixels,
// the levels added per point, the float pixels of the sum. The yardstick for the product.
inline void RecomputeOutputByElementLevels(CKTVEQ& eq, float (&fY)[FREQ_AXIS_POINTS])
{
    double dSum[FREQ_AXIS_POINTS] = {};
    for (int e = 0; e < eq.GetSize(); ++e) {
        CFilter& filter = *eq.GetAt(e);
        filter.CalcResponse();
        const double* pLevel = filter.GetResponse();
        filter.GetCurve();
        for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
            dSum[i] += pLevel[i];
    }
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        fY[i] = static_cast<float>(DbToYF(dSum[i], 240) + CFilter::PLOT_TOP);
}

// A short name of the case for the benchmark's and the comparison's tables.
inline std::string CaseLabel(const CurveCase& c)
{
    static const char* const TYPE[] = {"peq", "lowshelf", "highshelf", "highpass", "lowpass"};
    static const char* const FAMILY[] = {"lr", "bw", "bessel"};
    std::string s = c.nType >= 0 && c.nType <= 4 ? TYPE[c.nType] : "type" + std::to_string(c.nType);
    if (c.nType == FILTER_HIGH_PASS || c.nType == FILTER_LOW_PASS)
        s += std::string("_") + (c.nFamily >= 0 && c.nFamily <= 2 ? FAMILY[c.nFamily] : "?") + "_" +
             (c.nSlope == SLOPE_OFF ? std::string("off")
                                    : std::to_string(6 * (c.nSlope + 1)) + "db");
    return s;
}

// One representative element per kind and section count, for the timing tables.
inline std::vector<CurveCase> TimingCases()
{
    return {
        {FILTER_PEQ, 0, 2, 1000, 6.0, 0.65, 0},
        {FILTER_LOW_SHELF, 0, 1, 100, 6.0, 0.65, 0},
        {FILTER_HIGH_SHELF, 0, 0, 5000, -4.0, 0.65, 0},
        {FILTER_HIGH_PASS, FAMILY_LINK_RIL, SLOPE_24DB, 80, 0, 0.65, 0},
        {FILTER_HIGH_PASS, FAMILY_BUTTER_W, SLOPE_48DB, 80, 0, 0.65, 0},
        {FILTER_LOW_PASS, FAMILY_LINK_RIL, SLOPE_24DB, 5000, 0, 0.65, 0},
        {FILTER_LOW_PASS, FAMILY_BESSEL, SLOPE_48DB, 5000, 0, 0.65, 0},
    };
}

// A sweep over every kind, family, slope and slope-text mode at several frequencies,
// gains and bandwidths, for the accuracy comparison.
inline std::vector<CurveCase> SweepCases()
{
    std::vector<CurveCase> cases;
    for (int nFreq : {20, 63, 1000, 1010, 12500, 20000})
        for (double dGain : {-12.0, -0.5, 3.3, 12.0})
            for (double dBandwidth : {0.05, 0.65, 1.0, 3.0})
                cases.push_back({FILTER_PEQ, 0, 2, nFreq, dGain, dBandwidth, 0});
    for (int nType : {FILTER_LOW_SHELF, FILTER_HIGH_SHELF})
        for (int nSlope : {0, 1})
            for (int nFreq : {20, 100, 2000, 15000})
                for (double dGain : {-12.0, 6.0, 12.0})
                    cases.push_back({nType, 0, nSlope, nFreq, dGain, 0.65, 0});
    for (int nType : {FILTER_HIGH_PASS, FILTER_LOW_PASS})
        for (int nMode : {0, 1})
            for (int nFamily : {FAMILY_LINK_RIL, FAMILY_BUTTER_W, FAMILY_BESSEL})
                for (int nSlope = SLOPE_6DB; nSlope <= SLOPE_OFF; ++nSlope)
                    for (int nFreq : {25, 80, 1000, 8000, 19000})
                        cases.push_back({nType, nFamily, nSlope, nFreq, 0, 0.65, nMode});
    return cases;
}
