// Shared pieces of the filter and band-array tests: a plot, a recording slider, and a
// guard that restores the program-wide flags the filters read.
#pragma once

#include "model/data/CFilter.h"
#include "model/data/ISliderSink.h"
#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "platform/CRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// A 600 x 240 plot at (40, 10) of the graph: 200 pixels per decade, 10 pixels per dB.
inline constexpr CRect TEST_PLOT(40, 10, 640, 250);

// Base fixture: the model at the start of the program (not synchronised, English,
// 48 kHz), before and after every test.
class FilterTestBase : public ::testing::Test
{
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
    static void ResetGlobals() { ResetModelState(); }
};

class RecordingSlider : public ISliderSink
{
public:
    void SetValue(int nValue) override { m_values.push_back(nValue); }
    void SetFreqValue(int nHz) override { m_freqs.push_back(nHz); }

    std::vector<int> m_values;
    std::vector<int> m_freqs;
};

// A crossover filter as the output builder makes it, on the test plot.
inline void MakePassFilter(CFilter& f, int nType, int nFreq, int nFamily = FAMILY_LINK_RIL,
                           int nSlope = SLOPE_18DB)
{
    f.SetEqBand(false);
    f.SetType(nType);
    f.SetFamily(nFamily, false);
    f.SetSlope(nSlope, false);
    f.SetFreq(nFreq, false);
    f.SetPlotRect(TEST_PLOT);
}

// A peaking band (or shelf) with a gain position, on the test plot.
inline void MakeBand(CFilter& f, int nFreq, int nGainPos, int nType = FILTER_PEQ, int nIndex = 17)
{
    f.SetType(nType);
    f.SetIndex(nIndex);
    f.SetFreq(nFreq, false);
    f.SetGainPos(nGainPos);
    f.SetPlotRect(TEST_PLOT);
}

// True when the element's response is exactly 0 dB at every point.
inline bool IsFlat(const CFilter& f)
{
    return std::all_of(f.GetResponse(), f.GetResponse() + FREQ_AXIS_POINTS,
                       [](double d) { return d == 0.0; });
}
