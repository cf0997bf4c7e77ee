/*
 * Converts between model values and graph pixels, frequency-axis points, bandwidth indexes and
 * quantised ratio indexes. Each function reads only its arguments, the constant tables and
 * g_b96kMode; the one exception is that a NaN frequency posts a message. The mode-free overloads
 * forward to the explicit ones with the current mode. DbToY, FreqToX and XToFreq pass their
 * results through TruncToInt, so infinities and NaN never reach a plain int cast.
 */
#include "model/image/Conversions.h"

#include "model/image/FreqTables.h"
#include "model/image/IModelNotifier.h"
#include "model/image/ModelGlobals.h"

#include <algorithm>
#include <climits>
#include <cmath>

int TruncToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}

const double* CurrentFreqAxis()
{
    return FreqAxis(g_b96kMode != 0);
}

const double* FreqAxis(bool b96k)
{
    return b96k ? g_dFreqAxis96k : g_dFreqAxis48k;
}

int DbToY(double dDb, int nHeight)
{
    // For a plot 240 pixels high, 0 dB gives 120.5 and so y 120; +12 dB gives y 0, and -12 dB
    // gives y 240.
    return TruncToInt(nHeight / 24.0 * (12.0 - dDb) + 0.5);
}

double DbToYF(double dDb, int nHeight)
{
    return nHeight / 24.0 * (12.0 - dDb);
}

double YToDb(int y, int nHeight)
{
    if (nHeight <= 0)
        return 0.0;
    const double v = 12.0 - y * 24.0 / nHeight;
    return v > 0 ? v + 0.5 : v - 0.5;
}

double FreqToXF(double dFreq, int nWidth, bool b96k)
{
    if (!(dFreq > 0))
        return 0.0;
    // width / 3 is integer division: a 600-pixel plot has 200 pixels per decade, so 1000 Hz lands
    // at log10(50) * 200, about 339.8.
    const double dX = std::log10(dFreq / 20.0) * (nWidth / 3);
    return b96k ? dX * 0.912 : dX;
}

int FreqToX(double dFreq, int nWidth, bool b96k)
{
    return TruncToInt(FreqToXF(dFreq, nWidth, b96k));
}

double FreqToXF(double dFreq, int nWidth)
{
    return FreqToXF(dFreq, nWidth, g_b96kMode != 0);
}

int FreqToX(double dFreq, int nWidth)
{
    return FreqToX(dFreq, nWidth, g_b96kMode != 0);
}

int XToFreq(int x, int nWidth)
{
    // Below 3 pixels, width / 3 is 0, and the division that follows would give infinity.
    if (nWidth < 3)
        return 20;
    const double dPerDecade = g_b96kMode ? nWidth * 0.912 / 3.0 : static_cast<double>(nWidth / 3);
    const double dTop = g_b96kMode ? 40000.0 : 20000.0;
    const double dFreq = 20.0 * std::pow(10.0, x / dPerDecade);
    return TruncToInt(std::clamp(dFreq, 20.0, dTop));
}

int FreqToAxisIndex(double dFreq)
{
    const double* pAxis = CurrentFreqAxis();
    constexpr int LAST = FREQ_AXIS_POINTS - 1;
    if (dFreq <= pAxis[0])
        return 0;
    if (dFreq > pAxis[LAST])
        return LAST;
    // Only a frequency that is no number is left: it compares false with every point.
    if (std::isnan(dFreq)) {
        NotifyModelMessage("Freq Error!");
        return 0;
    }
    // The first point at or above the frequency (the axis rises strictly), or the one
    // before it when that is nearer.
    const int k = static_cast<int>(std::lower_bound(pAxis + 1, pAxis + LAST, dFreq) - pAxis);
    // Here k is always in 1..240, since f lies above point 0 and at most at point 240; a frequency
    // equal to the last point gives k = 240.
    return dFreq - pAxis[k - 1] < pAxis[k] - dFreq ? k - 1 : k;
}

int QToBandwidthIndex(double dQ)
{
    for (int i = 0; i < BANDWIDTH_STEPS - 1; ++i)
        if (dQ >= g_dBandwidthQ[i])
            return i;
    return BANDWIDTH_STEPS - 1;
}

double BandwidthIndexToQ(int nIndex)
{
    return g_dBandwidthQ[std::clamp(nIndex, 0, BANDWIDTH_STEPS - 1)];
}

int QuantizeRatioIndex(int v)
{
    if (v > 11) {
        // For example, 23 becomes 26, 21 and 26 stay as they are, 20 becomes 26, and 200 becomes
        // 206 and is then capped at 191.
        const int nRest = (v - 1) % 10;
        if (nRest != 0 && nRest != 5)
            v = v / 10 * 10 + 6;
    }
    return std::min(v, 191);
}

int QuantizeRatioIndex2(int v)
{
    return QuantizeRatioIndex(v);
}

double Log10(double d)
{
    return std::log10(d);
}
