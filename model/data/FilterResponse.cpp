#include "model/data/FilterResponse.h"

#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double CENTRE_FACTOR = 6.544985e-05; // w0 per Hz
constexpr double EVAL_TWO_PI = 6.2831852;
constexpr double EVAL_RATE = 96000.0;
constexpr double HALF_LN2 = 0.34657359;
constexpr double ZERO_GUARD = 1e-10;

constexpr int PASS_ROWS = 8;

// Per-section damping of the high-pass, by row and family (0 = no section), and the
// frequency divisor of the Bessel rows.
struct DampingRow
{
    double q[MAX_FILTER_SECTIONS];
};

constexpr DampingRow HIGH_PASS_ROWS[PASS_ROWS][3] = {
    {{{1.0, 0, 0, 0}}, {{0.70422535, 0, 0, 0}}, {{0.70422535, 0, 0, 0}}},
    {{{1.0, 0, 0, 0}}, {{0.70422535, 0, 0, 0}}, {{0.70422535, 0, 0, 0}}},
    {{{1.0, 0.70422535211, 0, 0}}, {{1.0, 0.5, 0, 0}}, {{0.756, 0.72463768, 0, 0}}},
    {{{0.70422535211, 0.70422535211, 0, 0}},
     {{0.92592593, 0.38167939, 0, 0}},
     {{0.96153846, 0.61728395, 0, 0}}},
    {{{1.0, 0.62, 0.62, 0}},
     {{1.0, 0.8064616129, 0.3086417953, 0}},
     {{0.6656, 0.8928571428, 0.54347826, 0}}},
    {{{1.0, 0.5, 0.5, 0}},
     {{0.96153846, 0.70422535211, 0.2590673575, 0}},
     {{0.980392156, 0.819672131, 0.490196, 0}}},
    {{{1.0, 0.453134315, 0.92592592593, 0.453134315}},
     {{1.0, 0.90909090909, 0.625, 0.2222222222}},
     {{0.5937, 0.943396226415, 0.757575757576, 0.4424778761}}},
    {{{0.92592592593, 0.373134315, 0.92592592593, 0.373134315}},
     {{0.98039126, 0.83333333, 0.55555556, 0.1953125}},
     {{0.98039216, 0.89285714, 0.70422535, 0.40650406}}},
};
constexpr double HIGH_PASS_BESSEL_DIVISOR[PASS_ROWS] = {1.2683112435, 1.2683112435, 1.2854981442,
                                                        1.5006420029, 1.3854981442, 1.5554981442,
                                                        1.5554981442, 1.679120141};

// Generic low-pass damping by row, for Linkwitz-Riley and Butterworth (row 0 serves every
// family). Row 7 Butterworth starts with 0.98039216 here but 0.98039126 in the high-pass
// table: each filter keeps its own value.
constexpr DampingRow LOW_PASS_ROWS[PASS_ROWS][2] = {
    {{{1.0, 0, 0, 0}}, {{1.0, 0, 0, 0}}},
    {{{1.0, 0, 0, 0}}, {{0.70422535, 0, 0, 0}}},
    {{{1.0, 0.70422535211, 0, 0}}, {{1.0, 0.5, 0, 0}}},
    {{{0.70422535211, 0.70422535211, 0, 0}}, {{0.92592593, 0.38167939, 0, 0}}},
    {{{1.0, 0.62, 0.62, 0}}, {{1.0, 0.8064616129, 0.3086417953, 0}}},
    {{{1.0, 0.5, 0.5, 0}}, {{0.96153846, 0.70422535211, 0.2590673575, 0}}},
    {{{1.0, 0.453134315, 0.92592592593, 0.453134315}}, {{1.0, 0.90909090909, 0.625, 0.2222222222}}},
    {{{0.92592592593, 0.373134315, 0.92592592593, 0.373134315}},
     {{0.98039216, 0.83333333, 0.55555556, 0.1953125}}},
};

// Bessel low-pass sections 1 / (R s^2 + P s + 1) by row (row 0 is never used; R = 0 makes
// a first-order section), and the row's frequency divisor.
struct BesselRow
{
    double p[MAX_FILTER_SECTIONS];
    double r[MAX_FILTER_SECTIONS];
    double dDivisor;
};

constexpr BesselRow LOW_PASS_BESSEL_ROWS[PASS_ROWS] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}, 1.0},
    {{1.0, 0, 0, 0}, {0.3333333333, 0, 0, 0}, 1.3616541287},
    {{0.5693712514, 0.430628846, 0, 0}, {0.154812441, 0, 0, 0}, 1.75567236868},
    {{0.369, 0.6278294896, 0, 0}, {0.087858766, 0.109408, 0, 0}, 2.1139176749},
    {{0.6656, 1.1402, 0.6216, 0}, {0, 0.4128, 0.3245, 0}, 1.0},
    {{1.2217, 0.9686, 0.5131, 0}, {0.3887, 0.3505, 0.2756, 0}, 1.0},
    {{0.5937, 1.0944, 0.8304, 0.4332}, {0, 0.3395, 0.3011, 0.2381}, 1.0},
    {{0.117235677, 0.226516664, 0.3067559, 0.3494916166},
     {0.02064747, 0.0259273886, 0.0294683265, 0.031272257},
     3.17961723751},
};

// Rows 0, 2, 4 and 6 are the odd orders: their section 0 is a first-order section.
bool IsOddOrderRow(int nRow)
{
    return nRow % 2 == 0;
}

// The row of a slope 0..7: slope-text mode 1 draws slope 1 ("12dB/Oct") on row 2.
int PassRow(int nSlope, int nSlopeTextMode)
{
    return nSlopeTextMode == 1 && nSlope == 1 ? 2 : nSlope;
}

double Guarded(double a0)
{
    return a0 == 0.0 ? ZERO_GUARD : a0;
}

// cos and sin of the evaluation angle at every point of one axis, computed once; the
// padding repeats the last point.
struct AxisTrig
{
    double c[FREQ_AXIS_PADDED];
    double s[FREQ_AXIS_PADDED];

    explicit AxisTrig(const double* pAxis)
    {
        for (int i = 0; i < FREQ_AXIS_PADDED; ++i) {
            const double w = EVAL_TWO_PI * pAxis[std::min(i, FREQ_AXIS_POINTS - 1)] / EVAL_RATE;
            c[i] = std::cos(w);
            s[i] = std::sin(w);
        }
    }
};

const AxisTrig& CurrentAxisTrig()
{
    static const AxisTrig s_trig48k(g_dFreqAxis48k);
    static const AxisTrig s_trig96k(g_dFreqAxis96k);
    return g_b96kMode ? s_trig96k : s_trig48k;
}

// The high-pass and the generic low-pass: second-order sections of damping q (alpha =
// sin w0 * q), and on the odd-order rows a first-order section in place of section 0.
FilterSections DampedSections(double dCornerHz, const DampingRow& row, int nRow, bool bHighPass)
{
    const double w0 = dCornerHz * CENTRE_FACTOR;
    const double cs = std::cos(w0);
    const double sn = std::sin(w0);
    const double K = std::tan(w0 * 0.5);
    FilterSections out;
    for (int i = 0; i < MAX_FILTER_SECTIONS; ++i) {
        const double q = row.q[i];
        if (q == 0)
            continue; // pass-through
        if (i == 0 && IsOddOrderRow(nRow)) {
            if (bHighPass)
                out.Add(1, -1, 0, Guarded(q * K + 1), q * K - 1, 0);
            else
                out.Add(K, K, 0, Guarded(K + q), K - q, 0);
            continue;
        }
        const double alpha = sn * q;
        const double b0 = (bHighPass ? 1 + cs : 1 - cs) * 0.5;
        out.Add(b0, bHighPass ? -2 * b0 : 2 * b0, b0, Guarded(1 + alpha), -2 * cs, 1 - alpha);
    }
    return out;
}

FilterSections PeakingFromAlpha(double dCos, double dAlpha, double dGainDb)
{
    const double A = std::pow(10.0, dGainDb / 40.0);
    FilterSections out;
    out.Add(1 + dAlpha * A, -2 * dCos, 1 - dAlpha * A, 1 + dAlpha / A, -2 * dCos, 1 - dAlpha / A);
    return out;
}

} // namespace

void FilterSections::Add(double b0, double b1, double b2, double a0, double a1, double a2)
{
    if (nCount >= MAX_FILTER_SECTIONS)
        return;
    sec[nCount++] = BiquadSection{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

FilterSections PeakingSections(double dCentreHz, double dGainDb, double dBandwidthOct)
{
    const double w0 = dCentreHz * CENTRE_FACTOR;
    const double sn = std::sin(w0);
    const double alpha = sn * std::sinh(HALF_LN2 * dBandwidthOct * w0 / sn);
    return PeakingFromAlpha(std::cos(w0), alpha, dGainDb);
}

FilterSections PeakingSectionsQ(double dCentreHz, double dGainDb, double dQ)
{
    const double w0 = dCentreHz * CENTRE_FACTOR;
    return PeakingFromAlpha(std::cos(w0), std::sin(w0) / (2 * dQ), dGainDb);
}

bool ShelfSections(int nType, int nShelfSlope, int nFreqHz, double dGainDb, FilterSections& out)
{
    // Frequency factor m and shelf slope S by type and slope.
    static constexpr double FACTOR[2][2] = {{2.0, 1.2727272727}, {0.4545454546, 0.76923076923}};
    static constexpr double SHELF_SLOPE[2] = {0.5, 1.3};
    const bool bLow = nType == FILTER_LOW_SHELF;
    if ((!bLow && nType != FILTER_HIGH_SHELF) || (nShelfSlope != 0 && nShelfSlope != 1))
        return false;
    out = FilterSections{};
    if (dGainDb == 0.0)
        return true; // pass-through
    const double m = FACTOR[bLow ? 0 : 1][nShelfSlope];
    const double S = SHELF_SLOPE[nShelfSlope];
    const double w0 = nFreqHz * CENTRE_FACTOR * m;
    const double A = std::pow(10.0, dGainDb / 40.0);
    const double cs = std::cos(w0);
    const double sn = std::sin(w0);
    const double alpha = sn / 2 * std::sqrt((A + 1 / A) * (1 / S - 1) + 2);
    const double beta = 2 * std::sqrt(A) * alpha;
    if (bLow)
        out.Add(A * ((A + 1) - (A - 1) * cs + beta), 2 * A * ((A - 1) - (A + 1) * cs),
                A * ((A + 1) - (A - 1) * cs - beta), (A + 1) + (A - 1) * cs + beta,
                -2 * ((A - 1) + (A + 1) * cs), (A + 1) + (A - 1) * cs - beta);
    else
        out.Add(A * ((A + 1) + (A - 1) * cs + beta), -2 * A * ((A - 1) + (A + 1) * cs),
                A * ((A + 1) + (A - 1) * cs - beta), (A + 1) - (A - 1) * cs + beta,
                2 * ((A - 1) - (A + 1) * cs), (A + 1) - (A - 1) * cs - beta);
    return true;
}

bool HighPassSections(int nFreqHz, int nFamily, int nSlope, int nSlopeTextMode, FilterSections& out)
{
    if (nSlope < 0 || nSlope >= PASS_ROWS)
        return false;
    const int nFam = std::clamp(nFamily, 0, 2);
    int nRow = PassRow(nSlope, nSlopeTextMode);
    if (nSlopeTextMode != 1 && nFam == FAMILY_BESSEL && nRow >= 4) {
        static constexpr int BESSEL_ROW[PASS_ROWS] = {0, 1, 2, 3, 6, 7, 4, 5};
        nRow = BESSEL_ROW[nRow];
    }
    double fc = nFreqHz;
    if (nFam == FAMILY_BESSEL)
        fc /= HIGH_PASS_BESSEL_DIVISOR[nRow];
    out = DampedSections(fc, HIGH_PASS_ROWS[nRow][nFam], nRow, true);
    return true;
}

bool LowPassSections(int nFreqHz, int nFamily, int nSlope, int nSlopeTextMode, FilterSections& out)
{
    if (nSlope < 0 || nSlope >= PASS_ROWS)
        return false;
    const int nFam = std::clamp(nFamily, 0, 2);
    const int nRow = PassRow(nSlope, nSlopeTextMode);
    out = FilterSections{};
    if (nFam == FAMILY_BESSEL && nRow != 0) {
        static constexpr int BESSEL_ROW[PASS_ROWS] = {0, 1, 2, 3, 7, 6, 4, 5};
        const BesselRow& row = LOW_PASS_BESSEL_ROWS[BESSEL_ROW[nRow]];
        const double w0 = nFreqHz / row.dDivisor * CENTRE_FACTOR;
        const double K = std::tan(w0 * 0.5);
        const double K2 = K * K;
        for (int i = 0; i < MAX_FILTER_SECTIONS; ++i) {
            const double P = row.p[i];
            const double R = row.r[i];
            if (P == 0)
                continue;
            out.Add(K2, 2 * K2, K2, P * K + K2 + R, 2 * K2 - 2 * R, K2 - P * K + R);
        }
        return true;
    }
    out =
        DampedSections(nFreqHz, LOW_PASS_ROWS[nRow][nFam == FAMILY_BUTTER_W ? 1 : 0], nRow, false);
    return true;
}

// The loops below work on plain arrays of a length that is a multiple of the vector width,
// with the coefficients in locals, no calls and no early exits, so that the compiler
// vectorises them (check with -fopt-info-vec). Each is compiled twice, for the processors
// with AVX2 and for every other, and the faster is chosen when the program starts; the two
// give the same results (no fused multiply-add, no reordering). Under ThreadSanitizer there
// is one version: the resolver that chooses a clone runs while the program is being loaded,
// before the sanitizer's runtime is ready, and crashed in its instrumentation.
#if defined(__SANITIZE_THREAD__)
#define VXM_VECTOR_CLONES
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VXM_VECTOR_CLONES
#endif
#endif
#ifndef VXM_VECTOR_CLONES
#define VXM_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif

namespace {

// The squared magnitude of N sections at every point: each section's terms formed as in
// the one-section formula (and so rounded alike), the numerators' and the denominators'
// squared magnitudes multiplied apart and divided once. N is a constant, so the loop over
// the sections unrolls and the loop over the points vectorises.
template <int N>
[[gnu::always_inline]] inline void
PowerOfNSections(const BiquadSection* pSec, const double* __restrict pCos,
                 const double* __restrict pSin, double* __restrict pPower)
{
    double b0[N], b1[N], b2[N], a1[N], a2[N];
    for (int k = 0; k < N; ++k) {
        b0[k] = pSec[k].b0;
        b1[k] = pSec[k].b1;
        b2[k] = pSec[k].b2;
        a1[k] = pSec[k].a1;
        a2[k] = pSec[k].a2;
    }
    for (int i = 0; i < FREQ_AXIS_PADDED; ++i) {
        const double c = pCos[i];
        const double s = pSin[i];
        double dNum = 1.0;
        double dDen = 1.0;
        for (int k = 0; k < N; ++k) {
            const double dr = c + a1[k] + a2[k] * c;
            const double di = s - a2[k] * s;
            const double nr = b0[k] * c + b1[k] + b2[k] * c;
            const double ni = b0[k] * s - b2[k] * s;
            dNum *= nr * nr + ni * ni;
            dDen *= dr * dr + di * di;
        }
        pPower[i] = dNum / dDen;
    }
}

// The clones are kept inside this file and reached through plain functions: clang makes
// the dispatch of a function with clones only where its definition is seen.
VXM_VECTOR_CLONES void PowerOfSections(const FilterSections& sections, double* __restrict pPower)
{
    static_assert(MAX_FILTER_SECTIONS == 4);
    const AxisTrig& trig = CurrentAxisTrig();
    switch (sections.nCount) {
    case 1:
        PowerOfNSections<1>(sections.sec, trig.c, trig.s, pPower);
        break;
    case 2:
        PowerOfNSections<2>(sections.sec, trig.c, trig.s, pPower);
        break;
    case 3:
        PowerOfNSections<3>(sections.sec, trig.c, trig.s, pPower);
        break;
    case 4:
        PowerOfNSections<4>(sections.sec, trig.c, trig.s, pPower);
        break;
    default:
        std::fill(pPower, pPower + FREQ_AXIS_PADDED, 1.0);
        break;
    }
}

// Points outside dMin..dMax. Counted rather than searched, so that the loop has no early
// exit, and in four running counts, so that the additions need no fixed order and the
// compares vectorise.
VXM_VECTOR_CLONES double CountOutside(const double* __restrict pPower, double dMin, double dMax)
{
    double dOutside[4] = {};
    for (int i = 0; i < FREQ_AXIS_PADDED; i += 4) {
        for (int j = 0; j < 4; ++j) {
            const double d = pPower[i + j];
            dOutside[j] += ((d >= dMin) & (d <= dMax)) ? 0.0 : 1.0;
        }
    }
    return dOutside[0] + dOutside[1] + dOutside[2] + dOutside[3];
}

// Pointer parameters promised not to overlap: otherwise the compiler would have to check
// the overlap at run time, which at -O2 it does not do, leaving the loop scalar.
VXM_VECTOR_CLONES void MultiplyPoints(double* __restrict pProduct, const double* __restrict pFactor)
{
    for (int i = 0; i < FREQ_AXIS_PADDED; ++i)
        pProduct[i] *= pFactor[i];
}

} // namespace

void EvaluatePower(const FilterSections& sections, PowerCurve& dPower)
{
    PowerOfSections(sections, dPower);
}

bool IsPowerWithin(const PowerCurve& dPower, double dMin, double dMax)
{
    return CountOutside(dPower, dMin, dMax) == 0;
}

void MultiplyPower(double* __restrict pProduct, const double* __restrict pFactor)
{
    MultiplyPoints(pProduct, pFactor);
}

void PowerToLevel(const PowerCurve& dPower, double (&dLevel)[FREQ_AXIS_POINTS])
{
    // 20 log10 sqrt(x) = 10 log10 x.
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i) {
        const double d = 10.0 * std::log10(dPower[i]);
        dLevel[i] = std::isnan(d) ? 0.0 : std::clamp(d, -LEVEL_LIMIT_DB, LEVEL_LIMIT_DB);
    }
}

void EvaluateSections(const FilterSections& sections, double (&dLevel)[FREQ_AXIS_POINTS])
{
    PowerCurve dPower;
    EvaluatePower(sections, dPower);
    PowerToLevel(dPower, dLevel);
}

int TopFrequency()
{
    return g_b96kMode ? 40000 : 20000;
}
