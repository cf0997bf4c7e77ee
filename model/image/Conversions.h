// Value conversions of the parameter model: levels and frequencies to and from pixels of
// a response graph, frequencies to points of the curve axis, Q to bandwidth index, and
// the quantiser of a compressor ratio index. All stateless; the 96 kHz variants apply
// while g_b96kMode is set (nothing sets it).
//
// Graph: +12 dB at the top to -12 dB at the bottom of a plot `height` pixels high; three
// decades from 20 Hz across a plot `width` pixels wide, width / 3 pixels per decade
// (integer division).
#pragma once

// Truncation toward zero that stays defined for values an int cannot hold (a summed
// response of -inf dB, a NaN from bad data): NaN gives 0, the rest saturates.
int TruncToInt(double d);

// height / 24 * (12 - dB) + 0.5, truncated toward zero.
int DbToY(double dDb, int nHeight);
// height / 24 * (12 - dB), not rounded.
double DbToYF(double dDb, int nHeight);
// 12 - y * 24 / height, moved 0.5 away from zero for the caller's truncation; 0 for a plot
// without height.
double YToDb(int y, int nHeight);

// log10(f / 20) * (width / 3), truncated toward zero [96 kHz: times 0.912]. A frequency at
// or below 0 (possible in device or file data) is drawn at the left edge, x = 0.
int FreqToX(double dFreq, int nWidth);
double FreqToXF(double dFreq, int nWidth);
// The same in the mode given rather than the current one.
int FreqToX(double dFreq, int nWidth, bool b96k);
double FreqToXF(double dFreq, int nWidth, bool b96k);
// 20 * 10^(x / (width / 3)), clamped to 20..20000 [40000], truncated; 20 for a width under 3.
int XToFreq(int x, int nWidth);

// The frequency axis of the curves: g_dFreqAxis48k, or g_dFreqAxis96k in the 96 kHz mode
// (the current mode, or the one given).
const double* CurrentFreqAxis();
const double* FreqAxis(bool b96k);

// Index 0..240 of the axis point nearest to f: the first point not below f, or the one
// before it when f is strictly closer to that one (a tie goes up); 0 at or below the
// first point, 240 above the last. A value that is no frequency at all (NaN) reports
// "Freq Error!" and gives 0.
int FreqToAxisIndex(double dFreq);

// The first bandwidth index 0..294 whose Q is not above dQ; 295 when there is none.
int QToBandwidthIndex(double dQ);
// Q of a bandwidth index (clamped to 0..295).
double BandwidthIndexToQ(int nIndex);

// Compressor ratio index: above 11 only values with (v - 1) mod 10 of 0 or 5 remain,
// others become v / 10 * 10 + 6; at most 191.
int QuantizeRatioIndex(int v);
// The same quantiser, as the ratio drag of the dynamics curve calls it.
int QuantizeRatioIndex2(int v);

// Decimal logarithm.
double Log10(double d);
