/*
 * Checks how a CFilter maps itself onto the test plot and back: the curve polygon, the marker,
 * label and bandwidth-handle rectangles, and how dragging them sets frequency, gain and bandwidth
 * index. Each test builds fresh filters with the shared helpers MakeBand and MakePassFilter, and
 * starts every marker drag with BeginDrag on the marker's own centre. Some tests attach a
 * RecordingSlider to see which values the filter hands on, and a few set g_bDeviceSynced to reach
 * the synchronised paths.
 */
#include "FilterTestSupport.h"

#include "model/data/CFilter.h"
#include "model/image/Conversions.h"
#include "model/image/FreqTables.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The test plot is 600 x 240 at (40, 10): 20 Hz at x 40, 1000 Hz at x 379, 2000 Hz at
// x 440, 20000 Hz at x 640; +12 dB at y 10, 0 dB at y 130, -12 dB at y 250.
using FilterMouseTest = FilterTestBase;

// The polygon closes on the 0 dB row: its first and last points sit on the plot's left and right
// edges, with the response points between them. Point 1 + 136 is the 1000 Hz point: gain position
// 260 is +6 dB, so it sits 60 px above the 0 dB row at y 130.
TEST_F(FilterMouseTest, CurvePolygonSpansThePlot)
{
    CFilter f;
    MakeBand(f, 1000, 260);
    const CPoint* pt = f.GetCurve();
    EXPECT_EQ(pt[0], CPoint(40, 130));
    EXPECT_EQ(pt[CFilter::CURVE_POINTS - 1], CPoint(640, 130));
    EXPECT_EQ(pt[1], CPoint(39, DbToY(f.GetResponse()[0], 240) + 10))
        << "19.7 Hz lies left of the plot";
    EXPECT_EQ(pt[1 + 136], CPoint(379, 70)) << "+6 dB at 1000 Hz";
    EXPECT_EQ(pt[241].x, 640);
}

// Gain position p is (p - 200) / 10 dB at 10 px per dB, so 200 puts the marker centre on y 130,
// 320 on y 10 and 80 on y 250. Markers are 16 px squares and labels 16 px tall, 25 px below the
// marker top; parametric labels are 176 px wide and graphic EQ labels 66, centred on the marker
// and pushed back inside the plot at the edges. Gain 113 (-8.7 dB) puts the marker bottom at 225
// and the label above it, while 114 keeps it below.
TEST_F(FilterMouseTest, MarkerAndLabelRectangles)
{
    struct Case
    {
        const char* pszName;
        // nIndex is the band's place in its array: in these cases indices 0 to 8 let a 20 Hz
        // marker hang half over the left edge and index 9 does not.
        int nType, nIndex, nFreq, nGainPos, nSlope;
        bool bGeq;
        CRect rcMarker, rcLabel;
    } cases[] = {
        {"peaking at 0 dB",
         FILTER_PEQ,
         17,
         1000,
         200,
         2,
         false,
         {371, 122, 387, 138},
         {291, 147, 467, 163}},
        {"bands 0..8 may hang over the left edge",
         FILTER_PEQ,
         0,
         20,
         200,
         2,
         false,
         {32, 122, 48, 138},
         {40, 147, 176, 163}},
        {"later bands may not",
         FILTER_PEQ,
         9,
         20,
         200,
         2,
         false,
         {40, 122, 56, 138},
         {40, 147, 176, 163}},
        {"right edge",
         FILTER_PEQ,
         30,
         20000,
         200,
         2,
         false,
         {624, 122, 640, 138},
         {480, 147, 640, 163}},
        {"at +12 dB", FILTER_PEQ, 17, 1000, 320, 2, false, {371, 10, 387, 26}, {291, 35, 467, 51}},
        {"at -12 dB the label goes above",
         FILTER_PEQ,
         17,
         1000,
         80,
         2,
         false,
         {371, 234, 387, 250},
         {291, 209, 467, 225}},
        {"bottom at H - 15: the label goes above",
         FILTER_PEQ,
         17,
         1000,
         113,
         2,
         false,
         {371, 209, 387, 225},
         {291, 184, 467, 200}},
        {"one pixel higher: below",
         FILTER_PEQ,
         17,
         1000,
         114,
         2,
         false,
         {371, 208, 387, 224},
         {291, 233, 467, 249}},
        {"graphic EQ",
         FILTER_PEQ,
         17,
         1000,
         200,
         2,
         true,
         {371, 122, 387, 138},
         {346, 147, 412, 163}},
        {"graphic EQ at the left",
         FILTER_PEQ,
         0,
         20,
         200,
         2,
         true,
         {32, 122, 48, 138},
         {40, 147, 86, 163}},
        {"graphic EQ at the right",
         FILTER_PEQ,
         30,
         20000,
         200,
         2,
         true,
         {624, 122, 640, 138},
         {590, 147, 640, 163}},
        {"low shelf",
         FILTER_LOW_SHELF,
         0,
         100,
         200,
         0,
         false,
         {171, 122, 187, 138},
         {171, 147, 277, 163}},
        {"high shelf at the right",
         FILTER_HIGH_SHELF,
         8,
         20000,
         200,
         0,
         false,
         {624, 122, 640, 138},
         {524, 147, 640, 163}},
    };
    for (const Case& c : cases) {
        CFilter f;
        f.SetSlope(c.nSlope, false);
        f.SetGeqMode(c.bGeq);
        MakeBand(f, c.nFreq, c.nGainPos, c.nType, c.nIndex);
        EXPECT_EQ(f.GetMarkerRect(), c.rcMarker) << c.pszName;
        EXPECT_EQ(f.GetLabelRect(), c.rcLabel) << c.pszName;
    }
}

// The marker is centred on the frequency's x (80 Hz is x 160, 200 px per decade from x 40) with
// its top edge on the row of the level named in the case. The label is 66 px wide and 56 tall,
// starts 15 px above the marker and is clamped to the plot's right edge.
TEST_F(FilterMouseTest, CrossoverMarkersHangBelowTheirLevel)
{
    struct Case
    {
        const char* pszName;
        int nType, nFreq;
        CRect rcMarker, rcLabel;
    } cases[] = {
        {"high-pass, below -7 dB",
         FILTER_HIGH_PASS,
         80,
         {152, 200, 168, 216},
         {152, 185, 218, 241}},
        {"high-pass at 20 Hz", FILTER_HIGH_PASS, 20, {32, 200, 48, 216}, {32, 185, 98, 241}},
        {"low-pass, below -10 dB, at the right",
         FILTER_LOW_PASS,
         20000,
         {632, 230, 648, 246},
         {574, 215, 640, 266}},
        {"low-pass beyond the axis stays at the edge",
         FILTER_LOW_PASS,
         30000,
         {632, 230, 648, 246},
         {574, 215, 640, 266}},
    };
    // A low-pass at 30000 Hz keeps the 20000 Hz position, so frequencies beyond the axis are drawn
    // at its end.
    for (const Case& c : cases) {
        CFilter f;
        MakePassFilter(f, c.nType, c.nFreq);
        EXPECT_EQ(f.GetMarkerRect(), c.rcMarker) << c.pszName;
        EXPECT_EQ(f.GetLabelRect(), c.rcLabel) << c.pszName;
    }
}

// Handles are 8 px squares centred 10 px outside the band edges, 10 px below the marker centre
// when the gain is positive and 10 px above when negative. 500 Hz is x 319 and 2000 Hz is x 440,
// giving centres at 309 and 450.
TEST_F(FilterMouseTest, BandwidthHandlesSitOutsideTheBandEdges)
{
    CFilter f;
    f.SetBandwidthIndex(195); // 2.0 octaves: edges at 500 and 2000 Hz
    MakeBand(f, 1000, 260);   // +6 dB: marker centre y 70
    EXPECT_EQ(f.GetHighHandleRect(), CRect(446, 76, 454, 84))
        << "10 px right of 2000 Hz, below the centre";
    EXPECT_EQ(f.GetLowHandleRect(), CRect(305, 76, 313, 84)) << "10 px left of 500 Hz";
    f.SetGainPos(140); // -6 dB: marker centre y 190, handles above it
    EXPECT_EQ(f.GetHighHandleRect(), CRect(446, 176, 454, 184));
    EXPECT_EQ(f.GetLowHandleRect(), CRect(305, 176, 313, 184));
    // The handles' frequencies of a band at 0 Hz (device data) stay at the left edge.
    f.SetFreq(0, false);
    // At 0 Hz the low handle's centre is x 30, 10 px left of the plot's left edge.
    EXPECT_EQ(f.GetLowHandleRect().left, 26);
}

// The cursor x maps back on the 200 px-per-decade axis and y to a gain position held to 80..320; x
// 379 reads 990 Hz rather than the 1000 it was drawn from, so every case with that x expects 990.
// Repeats pin both answers: above the top a second move still reports a change, below the bottom
// it does not.
TEST_F(FilterMouseTest, MarkerDragPositions)
{
    // The drag starts on the marker's centre, so the marker centre follows the cursor.
    struct Case
    {
        const char* pszName;
        CPoint pt;
        int nFreq, nGainPos;
        bool bChanged;
    } cases[] = {
        {"above the top", {379, 0}, 990, 320, true},
        {"at the top edge again: still a change", {379, 0}, 990, 320, true},
        {"below the bottom", {379, 400}, 990, 80, true},
        {"below the bottom again", {379, 400}, 990, 80, false},
        {"on the 0 dB row: -0.5 dB", {379, 130}, 990, 195, true},
        {"one row above it: +0.6 dB", {379, 129}, 990, 206, true},
        {"left of the plot", {0, 70}, 20, 265, true},
        {"right of the plot", {700, 70}, 20000, 265, true},
        {"half a decade above 20 Hz", {140, 70}, 63, 265, true},
    };
    // All cases run in order on one filter after a single BeginDrag, so each expected change is
    // measured against the previous case's result.
    CFilter f;
    MakeBand(f, 1000, 200);
    RecordingSlider slider;
    f.SetSlider(&slider);
    f.BeginDrag(f.GetMarkerRect().CenterPoint());
    for (const Case& c : cases) {
        EXPECT_EQ(f.DragMarker(c.pt), c.bChanged) << c.pszName;
        EXPECT_EQ(f.GetFreq(), c.nFreq) << c.pszName;
        EXPECT_EQ(f.GetGainPos(), c.nGainPos) << c.pszName;
        EXPECT_FALSE(f.IsBypassed()) << c.pszName;
        EXPECT_EQ(slider.m_values.back(), c.nGainPos) << c.pszName;
    }
    // The slider gets a value on every DragMarker call, including calls that report no change.
    EXPECT_EQ(slider.m_values.size(), std::size(cases)) << "the slider moves on every step";
}

// Every row from 20 px above the plot to 20 px below is tried; none gives a gain inside ±0.5 dB or
// beyond ±12 dB, so within these rows a drag never lands on 0 dB.
TEST_F(FilterMouseTest, NoDragRowGivesAGainUnderHalfADecibel)
{
    CFilter f;
    MakeBand(f, 1000, 200);
    f.BeginDrag(f.GetMarkerRect().CenterPoint());
    for (int y = -20; y <= 270; ++y) {
        f.DragMarker(CPoint(379, y));
        ASSERT_GE(std::fabs(f.GetGain()), 0.5) << y;
        ASSERT_LE(std::fabs(f.GetGain()), 12.0) << y;
        ASSERT_EQ(f.GetGain(), f.GetGainPos() * 0.1 - 20) << "0.1 dB steps, y " << y;
        ASSERT_FALSE(f.IsBypassed()) << y;
    }
}

TEST_F(FilterMouseTest, DragRulesOfModesAndShelves)
{
    // Graphic EQ: only the gain follows.
    CFilter geq;
    geq.SetGeqMode(true);
    MakeBand(geq, 1000, 200);
    geq.BeginDrag(geq.GetMarkerRect().CenterPoint());
    // x 140 is 63 Hz and y 70 reads +6.5 dB (position 265), as in the drag cases; graphic EQ keeps
    // 1000 Hz and takes only the gain.
    EXPECT_TRUE(geq.DragMarker(CPoint(140, 70)));
    EXPECT_EQ(geq.GetFreq(), 1000);
    EXPECT_EQ(geq.GetGainPos(), 265);

    // Shelves stay on their side of 2000 Hz.
    struct Case
    {
        int nType, nFrom;
        int x;
        int nFreq;
    } cases[] = {
        {FILTER_LOW_SHELF, 100, 40 + 441 /* 3206 Hz */, 2000},
        {FILTER_LOW_SHELF, 100, 40 + 300 /* 632 Hz */, 632},
        {FILTER_HIGH_SHELF, 8000, 40 + 279 /* 496 Hz */, 2000},
        {FILTER_HIGH_SHELF, 8000, 40 + 500 /* 6324 Hz */, 6324},
    };
    // The x values are 40 plus a plot offset, with the Hz in the inline comments from
    // 20·10^(offset / 200); low shelves stop at 2000 Hz from below, high shelves at 2000 Hz from
    // above, and inside their side they follow the cursor.
    for (const Case& c : cases) {
        CFilter f;
        f.SetSlope(0, false);
        MakeBand(f, c.nFrom, 260, c.nType);
        f.BeginDrag(f.GetMarkerRect().CenterPoint());
        f.DragMarker(CPoint(c.x, 70));
        EXPECT_EQ(f.GetFreq(), c.nFreq) << "type " << c.nType << " to x " << c.x;
    }

    // Crossover markers do not take the band drag.
    CFilter pass;
    MakePassFilter(pass, FILTER_HIGH_PASS, 80);
    // DragMarker on a high-pass reports no change and leaves 80 Hz; crossovers move through
    // DragPassMarker.
    EXPECT_FALSE(pass.DragMarker(CPoint(300, 70)));
    EXPECT_EQ(pass.GetFreq(), 80);
}

TEST_F(FilterMouseTest, MarkerDragIsAUserEditWithTheDeviceRamp)
{
    CFilter f;
    MakeBand(f, 1000, 260);
    f.SetSentFreq(1000);
    g_bDeviceSynced = 1;
    f.BeginDrag(f.GetMarkerRect().CenterPoint());
    // Offset 520 is 20·10^2.6, about 7962 Hz.
    f.DragMarker(CPoint(40 + 520, 70)); // 7962 Hz
    EXPECT_EQ(f.GetFreq(), 7962);
    // With the device synced the shown frequency jumps at once while the sent one stays at 1000
    // Hz, and IsChanged marks the drag as a user edit.
    EXPECT_EQ(f.GetSentFreq(), 1000) << "three octaves away: the device follows step by step";
    EXPECT_TRUE(f.IsChanged());
}

// In these cases the index is 0 when a handle reaches or crosses the band centre and 295 at the
// plot edges; 496 Hz gives 197, next to the 195 of two octaves.
TEST_F(FilterMouseTest, BandwidthHandleDrag)
{
    struct Case
    {
        const char* pszName;
        bool bLow;
        int x;
        int nIndex;
    } cases[] = {
        {"lower handle to the far left", true, 40, 295},
        {"lower handle onto the band", true, 379, 0},
        {"lower handle past the band", true, 500, 0},
        {"lower handle at 496 Hz", true, 40 + 279, 197},
        {"upper handle to the far right", false, 640, 295},
        {"upper handle onto the band", false, 379, 0},
        {"upper handle at 2000 Hz", false, 440, 195},
    };
    for (const Case& c : cases) {
        CFilter f;
        MakeBand(f, 1000, 260);
        // The handle flags are written directly, exactly one set per case, and the same point is
        // used to begin and to drag.
        f.m_bDragLowHandle = c.bLow;
        f.m_bDragHighHandle = !c.bLow;
        f.BeginBandwidthDrag(CPoint(c.x, 80));
        EXPECT_TRUE(f.DragBandwidth(CPoint(c.x, 80))) << c.pszName;
        EXPECT_EQ(f.GetBandwidthIndex(), c.nIndex) << c.pszName;
    }
    CFilter f;
    MakeBand(f, 1000, 260);
    // With neither flag set DragBandwidth still returns true and the index keeps its 60.
    EXPECT_TRUE(f.DragBandwidth(CPoint(40, 80))) << "no handle dragged";
    EXPECT_EQ(f.GetBandwidthIndex(), 60);
}

TEST_F(FilterMouseTest, CrossoverDragRules)
{
    struct Case
    {
        const char* pszName;
        // Drag mode 12 is the general rule and 8 behaves like it; 11, 10 and 9 are the other rules
        // tried. nPartner is the other crossover's frequency, which bounds the drag in most modes.
        int nType, nDragMode, nFrom, nPartner;
        int x; // cursor x on the plot (client x - 40); the drag starts on the marker centre
        bool bChanged;
        int nFreq;
    } cases[] = {
        {"general: high-pass to the left edge switches it off", FILTER_HIGH_PASS, 12, 100, 5000, 0,
         true, 20},
        {"general: and reports a change on every move there", FILTER_HIGH_PASS, 12, 20, 5000, -30,
         true, 20},
        {"general: high-pass follows the cursor", FILTER_HIGH_PASS, 12, 100, 5000, 300, true, 632},
        {"general: same frequency is no change", FILTER_HIGH_PASS, 12, 632, 5000, 300, false, 632},
        {"general: high-pass stops at its low-pass", FILTER_HIGH_PASS, 12, 100, 5000, 600, true,
         5000},
        {"general: low-pass stops at its high-pass", FILTER_LOW_PASS, 12, 8000, 1000, 100, true,
         1000},
        {"general: low-pass at the left edge", FILTER_LOW_PASS, 12, 8000, 63, -50, true, 63},
        {"general: low-pass beyond the right edge", FILTER_LOW_PASS, 12, 8000, 1000, 700, true,
         20000},
        {"tweeter: high-pass stops at 20 Hz", FILTER_HIGH_PASS, 11, 2000, 5000, -30, true, 20},
        {"tweeter: once", FILTER_HIGH_PASS, 11, 20, 5000, -30, false, 20},
        {"tweeter: stops at the low-pass", FILTER_HIGH_PASS, 11, 2000, 5000, 500, true, 5000},
        {"tweeter: unless pulled to the top", FILTER_HIGH_PASS, 11, 2000, 5000, 600, true, 20000},
        {"tweeter: below the low-pass", FILTER_HIGH_PASS, 11, 2000, 5000, 300, true, 632},
        {"tweeter: low-pass", FILTER_LOW_PASS, 11, 8000, 1000, 100, true, 1000},
        {"mode 10: stops at the low-pass even at the top", FILTER_HIGH_PASS, 10, 2000, 5000, 600,
         true, 5000},
        {"mode 9: low-pass limited to the top", FILTER_LOW_PASS, 9, 8000, 30000, 300, true, 20000},
        {"effect mode 8 is the general rule", FILTER_HIGH_PASS, 8, 100, 20000, 0, true, 20},
    };
    for (const Case& c : cases) {
        CFilter f;
        MakePassFilter(f, c.nType, c.nFrom);
        f.SetDragMode(c.nDragMode);
        RecordingSlider slider;
        f.SetSlider(&slider);
        const CPoint centre = f.GetMarkerRect().CenterPoint();
        f.BeginDrag(centre);
        // Only x varies; y stays on the marker's centre row, so these cases test frequency alone.
        EXPECT_EQ(f.DragPassMarker(CPoint(40 + c.x, centre.y), c.nPartner), c.bChanged)
            << c.pszName;
        EXPECT_EQ(f.GetFreq(), c.nFreq) << c.pszName;
        // Unlike a band drag, the sent frequency equals the new frequency at once, and the top
        // frequency stays 20000 in every mode.
        EXPECT_EQ(f.GetSentFreq(), c.nFreq) << c.pszName;
        EXPECT_EQ(f.GetTopFreq(), 20000) << c.pszName;
        // The slider hears the new frequency once, and only when the drag reports a change.
        if (c.bChanged)
            EXPECT_EQ(slider.m_freqs, std::vector<int>{c.nFreq}) << c.pszName;
        else
            EXPECT_TRUE(slider.m_freqs.empty()) << c.pszName;
    }
}

TEST_F(FilterMouseTest, CrossoverDragEndsFlatAtTheEdges)
{
    CFilter high;
    MakePassFilter(high, FILTER_HIGH_PASS, 100);
    ASSERT_FALSE(IsFlat(high));
    high.BeginDrag(high.GetMarkerRect().CenterPoint());
    // x 30 is left of the plot: the high-pass goes to 20 Hz and its response becomes flat, as the
    // low-pass does at x 700 on the right.
    high.DragPassMarker(CPoint(30, 200), 5000);
    EXPECT_TRUE(IsFlat(high));

    CFilter low;
    MakePassFilter(low, FILTER_LOW_PASS, 1000);
    ASSERT_FALSE(IsFlat(low));
    low.BeginDrag(low.GetMarkerRect().CenterPoint());
    low.DragPassMarker(CPoint(700, 200), 100);
    EXPECT_TRUE(IsFlat(low));
    EXPECT_EQ(low.GetMarkerRect(), CRect(632, 230, 648, 246));

    g_bDeviceSynced = 1;
    // The drag continues without a new BeginDrag; once synced, moving back into the plot marks the
    // filter changed.
    low.DragPassMarker(CPoint(340, 200), 100);
    EXPECT_TRUE(low.IsChanged());
}

TEST_F(FilterMouseTest, UncalledCapRules)
{
    CFilter high;
    MakePassFilter(high, FILTER_HIGH_PASS, 50);
    high.BeginDrag(high.GetMarkerRect().CenterPoint());
    // x 340 is 632 Hz and x 440 is 2000 Hz; the capped drags hold the high-pass to 100 and 1000
    // Hz.
    EXPECT_TRUE(high.DragPassMarkerCap100(CPoint(340, 200), 5000));
    EXPECT_EQ(high.GetFreq(), 100);
    EXPECT_TRUE(high.DragPassMarkerCap1000(CPoint(440, 200), 5000));
    EXPECT_EQ(high.GetFreq(), 1000);

    CFilter low;
    MakePassFilter(low, FILTER_LOW_PASS, 10000);
    low.BeginDrag(low.GetMarkerRect().CenterPoint());
    // x 140 is 63 Hz: with the 1000 cap the low-pass ends at 5000 Hz, and with the 100 cap it
    // reaches 63 Hz.
    EXPECT_TRUE(low.DragPassMarkerCap1000(CPoint(140, 200), 20));
    EXPECT_EQ(low.GetFreq(), 5000);
    EXPECT_TRUE(low.DragPassMarkerCap100(CPoint(140, 200), 20));
    EXPECT_EQ(low.GetFreq(), 63);
}

} // namespace
