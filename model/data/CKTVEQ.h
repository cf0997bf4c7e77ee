// The EQ of one channel: its EQ bands, then its high-pass, then its low-pass filter, all
// CFilter elements owned by the array. The microphone has 9 bands, the effect block 3,
// a music input and an output 31; the pass filters sit at count - 2 and count - 1 and
// carry the parameter group id of the channel's crossover pair as their index.
//
// The array builds its elements for the kind of channel, hands the graph's plot
// rectangle to them, adds their responses into the channel's curve, and converts one band
// to and from its 8-byte device record.
//
// Threads: every operation that reads or writes elements takes g_csSendQueue (the
// interface thread edits and packs, the worker's synchronisation step steps and packs).
// PackBand returns the record by value, so two threads never share a buffer.
#pragma once

#include "model/data/CFilter.h"
#include "model/data/EqBandRecord.h"
#include "platform/CArchive.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/PointF.h"

#include <memory>
#include <vector>

class CKTVEQ
{
public:
    CKTVEQ();
    ~CKTVEQ();
    CKTVEQ(const CKTVEQ&) = delete;
    CKTVEQ& operator=(const CKTVEQ&) = delete;

    // Builders: append count + 1 bands and the two pass filters, whose index is
    // nIndex. An unused third argument is accepted and ignored where the owners pass one.
    // Microphone (8, 10): bands at 20 .. 1035 Hz, band 0 a low shelf and the last a high
    // shelf; Bessel pass filters, slope 0, slope-text mode 1.
    void BuildMicEq(int nCount, int nIndex, int nUnused = 0);
    // Music input (30, 32): 15 log-spaced bands, then ISO bands from 630 Hz; pass filters
    // as the microphone's.
    void BuildMusicEq(int nCount, int nIndex, int nUnused = 0);
    // Effect block (2, 8): 100, 1000, 10000 Hz; Bessel pass filters at 18 dB/oct, slope-
    // text mode 1, drag mode 8.
    void BuildEffectEq(int nCount, int nIndex, int nUnused = 0);
    // Output (30, 32, drag mode, 20): ISO bands 20 .. 20000 Hz; Linkwitz-Riley pass
    // filters at 18 dB/oct, the high-pass at hpFreq with the given drag mode, the low-pass
    // at the top frequency with drag mode 12.
    void BuildOutputEq(int nCount, int nIndex, int nDragMode, int nHpFreq);
    void RemoveAllFilters();

    int GetSize() const { return static_cast<int>(m_Filters.size()); }
    // Element i, or nullptr outside 0..count-1.
    CFilter* GetAt(int i) const;
    // The pass filters (nullptr when the array holds none of that type there).
    CFilter* GetHighPass() const;
    CFilter* GetLowPass() const;
    int GetBandIndexByte(int i) const;

    // The plot rectangle of the response graph: the curve's x, every element's shapes.
    void SetPlotRect(const CRect& rc);
    // The channel's curve: the sum of every element's response, pass filters included,
    // into the y of m_ptCurve and m_ptfCurve (SumCurves), m_ptfCurve only (SumCurvesF),
    // or m_ptCurve only (SumCurvesInt). Not limited to the +-12 dB of the plot.
    void SumCurves();
    void SumCurvesF();
    void SumCurvesInt();
    // The channel's level in dB at every axis point: the sum of the elements' levels.
    void SumLevels(double (&dLevel)[FREQ_AXIS_POINTS]) const;
    // One element's response alone into the y of m_ptCurve (three names, one operation).
    void ShowBandCurve(int nElement);
    void ShowOutputBandCurve(int nElement);
    void ShowBandCurveCopy(int nElement);
    const CPoint* GetCurve() const { return m_ptCurve; }
    // Only Y is written; the owners keep their own x.
    const PointF* GetCurveF() const { return m_ptfCurve; }

    // Changed flags and bypass over the elements, for the channels that own the array.
    // Every element takes StepSentFreq(bValue): a filter still ramping steps and stays
    // changed, every other one takes bValue as its changed flag.
    void StepAllSentFreq(bool bValue);
    // Every element's change given up, ramps included (CFilter::DropChange).
    void DropChanges();
    // TRUE when the high-pass or the low-pass is changed; each changed one steps once.
    int StepPassFiltersChanged();
    // SetBypassAll(bOn) on the first nCount elements (all when nCount is larger).
    void SetBypassAll(bool bOn, int nCount);
    // TRUE when each of the first nCount elements is bypassed.
    int IsAllBypassed(int nCount) const;

    // Band i as its device record (an empty record for an index outside the array).
    EqBandRecord PackBand(int i) const;
    // Sets band i from a device record, target and device frequency alike, and leaves it
    // unchanged; values are stored as they are. An index outside the array is ignored.
    void LoadBand(const EqBandRecord& rec, int i);
    // Element by element, for arrays made by the same builder.
    void CopyFrom(const CKTVEQ& src);
    // Every element's 48 bytes in order, without a count: an output's EQ is 1584 bytes.
    // Loading needs an array built by the same builder; it stops at the first element
    // the stream cannot fill.
    void Serialize(CArchive& ar);

private:
    CFilter* AddFilter();
    // Bands 0..count at freqOf(i), with their band numbers.
    template <typename FreqOf>
    void AddBands(int nCount, FreqOf freqOf);
    // The Bessel pass filters of an input (bEffect false) or of the effect block.
    void AddBesselPassFilters(int nIndex, bool bEffect);
    template <typename Fn>
    void SumResponses(Fn&& store) const;
    void ShowElement(int nElement);

    std::vector<std::unique_ptr<CFilter>> m_Filters;
    CPoint m_ptCurve[FREQ_AXIS_POINTS];
    PointF m_ptfCurve[FREQ_AXIS_POINTS];
    int m_nPlotHeight = 0;
    int m_nPlotWidth = 0;
};
