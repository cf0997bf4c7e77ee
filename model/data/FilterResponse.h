// Response maths of an EQ band or crossover filter: the digital biquad sections of each
// filter kind at a sample rate of 96000 Hz, and their level in dB at the 241 points of the
// frequency axis. The constants are the device's decimal literals, not derived values
// (the centre factor 6.544985e-05 per Hz and the evaluation 6.2831852 * f / 96000.0 are
// both "about 2 pi / 96000" and deliberately not equal).
#pragma once

#include "model/image/FreqTables.h"

constexpr int MAX_FILTER_SECTIONS = 4;

// Levels outside this range (and infinities) come only from device or file values that no
// control can set (a low-pass at 0 Hz, a gain code far above +20 dB); they are clamped so
// that sums and pixel conversions stay finite. A level that is no number reads 0 dB.
constexpr double LEVEL_LIMIT_DB = 1000.0;

// One section, normalised so that a0 = 1:
//   H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)
struct BiquadSection
{
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

// The sections of one response, in order; pass-through sections are left out (they add
// 0 dB), so a flat response has none.
struct FilterSections
{
    int nCount = 0;
    BiquadSection sec[MAX_FILTER_SECTIONS];

    // Appends (b0, b1, b2) / (a0, a1, a2), divided by a0.
    void Add(double b0, double b1, double b2, double a0, double a1, double a2);
};

// Peaking band centred on f0 (an axis frequency), gain in dB, bandwidth in octaves.
FilterSections PeakingSections(double dCentreHz, double dGainDb, double dBandwidthOct);
// The same band from its Q (the 96 kHz mode's form).
FilterSections PeakingSectionsQ(double dCentreHz, double dGainDb, double dQ);
// Low or high shelf (type FILTER_LOW_SHELF / FILTER_HIGH_SHELF) with shelf slope 0 or 1.
// False for any other type or slope: there is no design, the caller draws flat.
bool ShelfSections(int nType, int nShelfSlope, int nFreqHz, double dGainDb, FilterSections& out);
// High-pass and low-pass of a family and slope 0..7 (SLOPE_OFF and any other slope: false,
// flat). An unknown family is looked up as the nearest known one. Slope-text mode 1 draws
// slope 1 like slope 2.
bool HighPassSections(int nFreqHz, int nFamily, int nSlope, int nSlopeTextMode,
                      FilterSections& out);
bool LowPassSections(int nFreqHz, int nFamily, int nSlope, int nSlopeTextMode, FilterSections& out);

// Squared magnitudes per axis point, as the channel's summation multiplies them: the axis
// points and a few padding points (the last one repeated), so that the length is a
// multiple of the vector width and the compiler vectorises the loops without a scalar
// remainder. Only the first FREQ_AXIS_POINTS entries mean anything.
constexpr int FREQ_AXIS_PADDED = (FREQ_AXIS_POINTS + 3) / 4 * 4;
static_assert(FREQ_AXIS_PADDED % 4 == 0, "the loops take the points four at a time");
using PowerCurve = double[FREQ_AXIS_PADDED];

// The squared magnitudes that LEVEL_LIMIT_DB allows.
constexpr double POWER_MIN = 1e-100;
constexpr double POWER_MAX = 1e100;

// Squared magnitude of the sections (the product of theirs: the levels of sections add) at
// every point of the current frequency axis (the 48 kHz axis unless g_b96kMode is set).
// Without sections: 1.
void EvaluatePower(const FilterSections& sections, PowerCurve& dPower);
// True when every point lies within dMin..dMax (false for a point that is no number).
bool IsPowerWithin(const PowerCurve& dPower, double dMin, double dMax);
// Within POWER_MIN..POWER_MAX: no level reaches the clamp.
inline bool IsPowerWithinLimits(const PowerCurve& dPower)
{
    return IsPowerWithin(dPower, POWER_MIN, POWER_MAX);
}
// pProduct[i] *= pFactor[i] at every point, padding included (two distinct PowerCurves).
void MultiplyPower(double* __restrict pProduct, const double* __restrict pFactor);
// Level in dB at every axis point: 10 log10, a point that is no number 0 dB, clamped to
// +-LEVEL_LIMIT_DB.
void PowerToLevel(const PowerCurve& dPower, double (&dLevel)[FREQ_AXIS_POINTS]);

// Level in dB of the sections at every point of the current frequency axis, each clamped to
// +-LEVEL_LIMIT_DB (EvaluatePower, then PowerToLevel).
void EvaluateSections(const FilterSections& sections, double (&dLevel)[FREQ_AXIS_POINTS]);
