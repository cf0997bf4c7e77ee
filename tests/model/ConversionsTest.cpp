/*
 * Tests the conversions between levels, frequencies and plot pixels, the tables of the frequency
 * axis and of bandwidth Q, the quantizing of ratio indexes and Log10. The graph spans +12 dB at
 * the top to -12 dB at the bottom, and three decades from 20 Hz to 20 kHz across its width.
 * RecordingNotifier collects the messages a conversion raises, so tests can require that only bad
 * input produces one.
 */
#include "model/image/Conversions.h"
#include "RecordingNotifier.h"
#include "model/image/FreqTables.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// y is height / 24 × (12 − dB), and the integer results fit adding 0.5 and truncating toward zero:
// at 240 pixels, −6.05 dB gives 180.5 + 0.5 = 181, and 13 dB gives −10 + 0.5 = −9.5, hence −9.
TEST(GraphMappingTest, LevelsToPixelsAndBack)
{
    struct Case
    {
        double dDb;
        int nHeight;
        int y;
    } cases[] = {
        {12, 240, 0},
        {12, 333, 0},
        {-12, 240, 240},
        {0, 240, 120},
        {0, 241, 121} /* 120.5 rounds up */,
        {6, 240, 60},
        {-6.05, 240, 181},
        {13, 240, -9} /* above the plot, truncated toward zero */,
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DbToY(c.dDb, c.nHeight), c.y) << c.dDb << " dB, height " << c.nHeight;
        EXPECT_DOUBLE_EQ(DbToYF(c.dDb, c.nHeight), c.nHeight / 24.0 * (12 - c.dDb));
    }
    // YToDb moves 0.5 away from zero for the caller's truncation.
    EXPECT_DOUBLE_EQ(YToDb(0, 240), 12.5);
    // −12 dB at the bottom edge, moved to −12.5; the middle of the plot is 0 dB, and the expected
    // −0.5 shows zero moves downward.
    EXPECT_DOUBLE_EQ(YToDb(240, 240), -12.5);
    EXPECT_DOUBLE_EQ(YToDb(120, 240), -0.5);
    EXPECT_DOUBLE_EQ(YToDb(60, 240), 6.5);
    // A height of zero must give 0 dB rather than divide by zero.
    EXPECT_DOUBLE_EQ(YToDb(10, 0), 0.0) << "a plot without height";
    // A summed response of -inf dB or NaN must not overflow the conversion.
    EXPECT_EQ(DbToY(-std::numeric_limits<double>::infinity(), 240),
              std::numeric_limits<int>::max());
    EXPECT_EQ(DbToY(std::nan(""), 240), 0);
}

// Each decade takes width / 3 pixels in integer division: at 601 pixels that is 200, so 1000 Hz,
// log10(50) = 1.699 decades above 20 Hz, lands at 339.794 and truncates to 339; 10 Hz gives −60.2,
// hence −60.
TEST(GraphMappingTest, FrequenciesToPixels)
{
    struct Case
    {
        double dFreq;
        int nWidth;
        int x;
    } cases[] = {
        {20, 600, 0},
        {20000, 600, 600},
        {1000, 601, 339} /* 200 px per decade */,
        {200, 600, 200},
        {2000, 602, 400},
        {10, 600, -60},
        {0, 600, 0} /* bad data: left edge */,
        {-5, 600, 0},
        {std::nan(""), 600, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreqToX(c.dFreq, c.nWidth), c.x) << c.dFreq << " Hz, width " << c.nWidth;
    EXPECT_NEAR(FreqToXF(1000, 601), 339.794, 1e-3);
    EXPECT_DOUBLE_EQ(FreqToXF(0, 600), 0.0);
}

TEST(GraphMappingTest, PixelsToFrequenciesStayInRange)
{
    // Pixels outside the plot, up to 50 on either side, must still map inside 20..20000 Hz.
    for (int nWidth : {3, 100, 600, 601, 1000})
        for (int x = -50; x <= nWidth + 50; ++x) {
            const int f = XToFreq(x, nWidth);
            ASSERT_GE(f, 20) << x << "/" << nWidth;
            ASSERT_LE(f, 20000) << x << "/" << nWidth;
        }
    EXPECT_EQ(XToFreq(0, 600), 20);
    EXPECT_EQ(XToFreq(600, 600), 20000);
    // x / (width / 3) is a real division: half a decade above 20 Hz is 63 Hz, not 20.
    EXPECT_EQ(XToFreq(100, 600), 63);
    // 300 / 200 = 1.5 decades: 20 × 10^1.5 = 632.5, truncated to 632.
    EXPECT_EQ(XToFreq(300, 600), 632);
    EXPECT_EQ(XToFreq(339, 601), 990);
    // Widths below 3 leave no pixels per decade, and the answer falls back to 20 Hz.
    for (int nWidth : {0, 1, 2, -10})
        EXPECT_EQ(XToFreq(50, nWidth), 20) << nWidth;
    // Round trip within the truncation of both conversions.
    for (int f : {20, 63, 1000, 5000, 19999})
        EXPECT_NEAR(XToFreq(FreqToX(f, 600), 600), f, f * 0.012 + 1) << f;
}

// The nominal axis is 24 points to the octave from 19.7 Hz; at k = 240 that is 19.7 × 2^10 =
// 20173, and the pinned 20000 lies 0.86% below it, within the 1.2% allowed.
TEST(FreqAxisTest, RisesStrictlyAndHoldsThePinnedPoints)
{
    for (int k = 1; k < FREQ_AXIS_POINTS; ++k)
        ASSERT_GT(g_dFreqAxis48k[k], g_dFreqAxis48k[k - 1]) << k;
    for (int k = 0; k < FREQ_AXIS_POINTS; ++k) {
        const double dNominal = 19.7 * std::pow(2.0, k / 24.0);
        EXPECT_LE(std::fabs(g_dFreqAxis48k[k] / dNominal - 1), 0.012) << k;
        // 0.1 Hz resolution up to point 56, whole hertz above.
        const double dSteps = g_dFreqAxis48k[k] * (k <= 56 ? 10 : 1);
        EXPECT_NEAR(dSteps, std::round(dSteps), 1e-9) << k;
    }
    struct Row
    {
        int k;
        double dFreq;
    } rows[] = {{0, 19.7},   {1, 20.3},   {24, 39.4},   {48, 78.7},  {56, 99.2},  {72, 158},
                {96, 315},   {120, 630},  {135, 972},   {136, 1000}, {137, 1030}, {144, 1260},
                {168, 2520}, {192, 5000}, {216, 10079}, {240, 20000}};
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(g_dFreqAxis48k[r.k], r.dFreq) << r.k;

    // The 96 kHz table starts on the same point and ends an octave higher, at 40000 Hz.
    for (int k = 1; k < FREQ_AXIS_POINTS; ++k)
        ASSERT_GT(g_dFreqAxis96k[k], g_dFreqAxis96k[k - 1]) << k;
    EXPECT_DOUBLE_EQ(g_dFreqAxis96k[0], 19.7);
    EXPECT_DOUBLE_EQ(g_dFreqAxis96k[240], 40000);
}

// Each frequency goes to the nearest axis point, and a tie goes upward: 986 lies exactly halfway
// between 972 (point 135) and 1000 (point 136) and gives 136.
TEST(FreqAxisTest, NearestAxisPoint)
{
    struct Case
    {
        const char* pszName;
        double dFreq;
        int nIndex;
    } cases[] = {
        {"1000 Hz", 1000, 136},
        {"1010 Hz is nearer 1000", 1010, 136},
        {"halfway 972..1000 goes up", 986, 136},
        {"just below halfway", 985.9, 135},
        {"just above a point", 972.1, 135},
        {"first point", 19.7, 0},
        {"below the axis", 5, 0},
        {"zero", 0, 0},
        {"negative", -100, 0},
        {"last point", 20000, 240},
        {"above the axis", 20001, 240},
        {"far above", 1e9, 240},
        {"infinity", std::numeric_limits<double>::infinity(), 240},
    };
    RecordingNotifier notifier;
    for (const Case& c : cases)
        EXPECT_EQ(FreqToAxisIndex(c.dFreq), c.nIndex) << c.pszName;
    for (int k = 0; k < FREQ_AXIS_POINTS; ++k)
        ASSERT_EQ(FreqToAxisIndex(g_dFreqAxis48k[k]), k) << k;
    // Out-of-range and infinite frequencies are clamped without a message.
    EXPECT_TRUE(notifier.m_messages.empty());

    // Only a value that is no frequency reaches the failure branch.
    EXPECT_EQ(FreqToAxisIndex(std::nan("")), 0);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0], "Freq Error!");
}

// Row i is a bandwidth of N = 0.05 + 0.01 × i octaves, and Q = √(2^N) / (2^N − 1): row 95 is one
// octave, √2 / 1 = 1.414, and row 0, N = 0.05, gives 28.852.
TEST(BandwidthTest, QTableRowsAndRoundTrips)
{
    struct Row
    {
        int i;
        double dQ;
    } rows[] = {{0, 28.852}, {1, 24.043}, {52, 2.515}, {95, 1.414}, {195, 0.667}, {295, 0.404}};
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(g_dBandwidthQ[r.i], r.dQ) << r.i;
    for (int i = 0; i < BANDWIDTH_STEPS; ++i) {
        const double dN = 0.05 + 0.01 * i;
        const double dQ = std::sqrt(std::pow(2.0, dN)) / (std::pow(2.0, dN) - 1);
        EXPECT_NEAR(g_dBandwidthQ[i], dQ, 0.0005 + 1e-12) << i;
        if (i > 0) {
            ASSERT_LT(g_dBandwidthQ[i], g_dBandwidthQ[i - 1]) << i;
        }
        // Q falls strictly from row to row, so each table value must find exactly its own row.
        EXPECT_EQ(QToBandwidthIndex(g_dBandwidthQ[i]), i) << i;
        EXPECT_DOUBLE_EQ(BandwidthIndexToQ(i), g_dBandwidthQ[i]);
    }
    EXPECT_EQ(QToBandwidthIndex(1.414), 95);
    EXPECT_EQ(QToBandwidthIndex(1.42), 95) << "between rows: the next lower Q";
    EXPECT_EQ(QToBandwidthIndex(100), 0);
    EXPECT_EQ(QToBandwidthIndex(0.1), 295);
    // A Q of zero or NaN gives the last row, and out-of-range indexes are held to rows 0 and 295.
    EXPECT_EQ(QToBandwidthIndex(0), 295);
    EXPECT_EQ(QToBandwidthIndex(std::nan("")), 295);
    EXPECT_DOUBLE_EQ(BandwidthIndexToQ(-4), 28.852);
    EXPECT_DOUBLE_EQ(BandwidthIndexToQ(1000), 0.404);
}

// Every expected result in range lies on the steps 11, 16, 21, … 191, five apart; values of 11 or
// below pass through unchanged and values above 191 are held at 191. The two functions must agree
// on each case.
TEST(QuantizeRatioTest, KeepsOnlyTheSteps)
{
    struct Case
    {
        int v;
        int nResult;
    } cases[] = {{23, 26}, {21, 21}, {26, 26},   {250, 191}, {11, 11},   {12, 16}, {1, 1},
                 {0, 0},   {-7, -7}, {191, 191}, {196, 191}, {189, 186}, {31, 31}, {36, 36}};
    for (const Case& c : cases) {
        EXPECT_EQ(QuantizeRatioIndex(c.v), c.nResult) << c.v;
        EXPECT_EQ(QuantizeRatioIndex2(c.v), c.nResult) << c.v;
    }
}

TEST(Log10Test, IsTheDecimalLogarithm)
{
    EXPECT_DOUBLE_EQ(Log10(1000), 3);
    // The logarithm of exactly 1 must be exactly 0.
    EXPECT_DOUBLE_EQ(Log10(2.2 / 2.2), 0);
    EXPECT_NEAR(Log10(2), 0.30103, 1e-5);
}

} // namespace
