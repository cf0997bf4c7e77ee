// One element of an EQ band array: a peaking band, a low or high shelf, or the high-pass
// or low-pass crossover filter of a channel.
//
// It keeps the parameters as the user set them, the frequency last handed to the device
// (which follows a far target by one octave per synchronisation step), a changed flag
// for the owner's synchronisation step, its own 241-point response, and its shapes
// on the response graph: curve polygon, marker, label rectangle and bandwidth handles, in
// the graph's client pixels (plot origin at (40, 10)). Every setter that changes what the
// curve shows recomputes response and shapes before it returns, so the owner may redraw
// after any call.
//
// Threads: setters, drags, loads and Serialize take g_csSendQueue for their duration; the
// worker's synchronisation step (StepSentFreq, packing) takes it too. The plain getters
// read one member; a caller that reads several consistently, or the shapes, holds the
// lock itself.
//
// Values from the device or a file are stored as they are; the lookups clamp them (a
// bandwidth index above 295 reads the last Q, an unknown family the nearest table, an
// unknown slope draws flat).
//
// Parameters, texts, copying and Serialize are in CFilter.cpp; the shapes on the graph
// and the mouse drags in CFilterMouse.cpp; the filter maths in FilterResponse.cpp.
#pragma once

#include "model/data/FilterResponse.h"
#include "model/data/FilterTypes.h"
#include "platform/CArchive.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"

#include <memory>
#include <string>

class ISliderSink;

// How an element's response is formed from its parameters.
enum class ResponseShape {
    Sections, // the biquad sections given
    Flat,     // 0 dB everywhere (bypassed, switched off, or no design for the values)
    Keep,     // unknown type: the response keeps its previous values
};

class CFilter
{
public:
    static constexpr int CURVE_POINTS = FREQ_AXIS_POINTS + 2; // anchors at both ends
    static constexpr int PLOT_LEFT = 40;                      // plot origin in the graph
    static constexpr int PLOT_TOP = 10;

    // A bypassed 1000 Hz peaking band, 0.65 octaves, not changed.
    CFilter();
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;

    // Persistence and copying.
    // Ten fields, 48 bytes: type, target and device frequency (int32), gain (double),
    // bypass-all, bypass (int32), bandwidth (double), family, slope, index (int32). A load
    // that runs short, or holds values no record can carry (frequencies outside 0..65535,
    // a gain or bandwidth that is not finite or beyond +-10000), changes nothing.
    void Serialize(CArchive& ar);
    // Copies the parameters (the device frequency becomes the source's target); keeps
    // index, style, modes, slider, pointer state, changed flag and geometry.
    void CopyFrom(const CFilter& src);
    // The EQ reset: both frequencies hz, 0.65 octaves, 0 dB, bypassed; the changed flag
    // and bypass-all stay.
    void ResetBand(int nHz);

    // Setters. "Flag" means the changed flag takes the value of g_bDeviceSynced.
    // Target frequency; an EQ band edited by the user while synchronised keeps its device
    // frequency unless the target lies within one octave of it. A crossover filter also
    // moves its slider when bUser. Flag when bUser.
    void SetFreq(int nHz, bool bUser);
    void SetSentFreq(int nHz);
    // A low-pass also moves its device frequency (not its target) to the top frequency.
    void SetType(int nType);
    void SetSlope(int nSlope, bool bUser);
    void SetFamily(int nFamily, bool bUser);
    // Bandwidth 0.05 + 0.01 i octaves.
    void SetBandwidthIndex(int i);
    void SetBandwidthIndexDrag(int i);
    // Gain p * 0.1 - 20 dB; 0 dB bypasses the band, any other gain clears both bypass flags.
    void SetGainPos(int p);
    void SetBypass(bool b);
    // On: remembers the current bypass-all and sets it; off: restores the remembered one.
    void SetBypassAll(bool bOn);
    void SetGeqMode(bool b);
    // One synchronisation step of the device frequency toward the target: double it, halve
    // it, or take the target; the flag stays set until a step finds them equal, which sets
    // it to bValue. A device frequency of 0 counts as 20 Hz.
    void StepSentFreq(bool bValue);
    // The change is given up (a factory reset supersedes it): the flag clears at once, and
    // a ramp of the device frequency ends where it stands.
    void DropChange();
    void SetEqBand(bool b) { m_bEqBand = b; }
    void SetSlopeTextMode(int n) { m_nSlopeTextMode = n; }
    void SetIndex(int n) { m_nIndex = n; }
    void SetDragMode(int n) { m_nDragMode = n; }
    void SetSlider(ISliderSink* pSlider) { m_pSlider = pSlider; }

    // Setters nothing in the program calls (kept for the parameter table's needs).
    void SetBandwidth(double dOctaves);
    void SetGain(double dDb);
    // 0 peaking; 1, 2 low shelf slope 0, 1 (frequency at most 2000 Hz); 3, 4 high shelf
    // slope 0, 1 (frequency at least 2000 Hz).
    void SetShelfType(int nCode);
    void SetLowShelf(int nSlope);
    void SetHighShelf(int nSlope);

    // Getters.
    int GetType() const { return m_nType; }
    int GetFreq() const { return m_nFreq; }
    int GetFrequency() const { return m_nFreq; }
    int GetSentFreq() const { return m_nSentFreq; }
    int GetFamily() const { return m_nFamily; }
    int GetSlope() const { return m_nSlope; }
    int GetIndex() const { return m_nIndex; }
    int GetDragMode() const { return m_nDragMode; }
    int GetSlopeTextMode() const { return m_nSlopeTextMode; }
    bool GetGeqMode() const { return m_bGeqMode; }
    bool IsChanged() const { return m_bChanged; }
    bool IsEqBand() const { return m_bEqBand; }
    bool IsBypassed() const { return m_bBypassAll || m_bBypass; }
    bool GetBypass() const { return m_bBypass; }
    bool GetBypassAll() const { return m_bBypassAll; }
    double GetGain() const { return m_dGain; }
    double GetBandwidth() const { return m_dBandwidth; }
    // 200 while bypassed, else the gain's position (gain + 20) * 10, rounded to nearest.
    int GetGainPos() const;
    // (bandwidth - 0.05) / 0.01 + 0.05, truncated: the stored bandwidth's index.
    int GetBandwidthIndex() const;
    int GetShelfCode() const;
    int GetFamilyByte() const { return m_nFamily & 0xFF; }
    int GetSlopeByte() const { return m_nSlope & 0xFF; }
    int GetTypeByte() const { return m_nType & 0xFF; }
    int GetIndexByte() const { return m_nIndex & 0xFF; }

    // Texts (UTF-8; the Chinese forms while g_bChineseUi is set).
    std::string GetFreqText() const;
    std::string GetGainText() const;
    std::string GetBandwidthText() const;
    std::string GetQText() const;
    std::string GetTypeText() const;
    std::string GetFamilyText() const;
    std::string GetShelfSlopeText() const;
    std::string GetSlopeText() const;
    // The marker label: "1000Hz 2.201Q 0.0dB", "3.0dB" in GEQ mode, "Lo 100Hz 6dB/Oct
    // -2.5dB", "70Hz " or "OFF" for a crossover. Kept in m_strLabel.
    std::string FormatLabel();

    // Response and the element's shapes on the response graph. The level in dB and the y of
    // the curve points are worked out from the squared magnitude when first read after a
    // change (under g_csSendQueue): the channel's sum needs only the squared magnitudes, and
    // an element's own curve is drawn only for the selected band.
    const double* GetResponse() const;
    const CPoint* GetCurve() const;
    // Squared magnitude at every axis point (FREQ_AXIS_PADDED entries); all ones when flat.
    const PowerCurve& GetPower() const;
    // True when the response is 0 dB everywhere.
    bool IsFlat() const { return m_bFlat; }
    // True when no level reaches the clamp at +-LEVEL_LIMIT_DB (and none is no number), so
    // that the level is 10 log10 of the squared magnitude at every point.
    bool IsWithinLevelLimits() const { return m_bWithinLevelLimits; }
    const CRect& GetMarkerRect() const { return m_rcMarker; }
    const CRect& GetLabelRect() const { return m_rcLabel; }
    const CRect& GetLowHandleRect() const { return m_rcLowHandle; }
    const CRect& GetHighHandleRect() const { return m_rcHighHandle; }
    const std::string& GetLabel() const { return m_strLabel; }
    int GetTopFreq() const { return m_nTopFreq; }

    // The biquad sections of the current response (the accuracy tool compares them).
    ResponseShape DesignSections(FilterSections& out) const;
    // Recomputes the response from the parameters (its level in dB and the y of curve
    // points 1..241 follow on their next reading).
    void CalcResponse();

    // Geometry (CFilterMouse.cpp). The plot rectangle of the graph, in the graph's client
    // pixels; only its size is used.
    void SetPlotRect(const CRect& rc);
    void CalcBandMarker();
    void CalcPassMarker();
    void CalcBandwidthHandles();
    void CalcBandwidthHandlesDrag();

    // Mouse drags, one call per mouse move with the cursor in client pixels.
    void BeginDrag(CPoint pt);
    void BeginBandwidthDrag(CPoint pt);
    // Peaking bands and shelves: frequency (not in GEQ mode) and gain follow the cursor.
    // True when the frequency or the gain position changed (always at the top edge).
    bool DragMarker(CPoint pt);
    // Bandwidth from the dragged handle's x, 0.05..3.0 octaves. Always true.
    bool DragBandwidth(CPoint pt);
    // Crossover filters: frequency from x within the rules of the drag mode; partnerFreq
    // is the target frequency of the other filter of the pair.
    bool DragPassMarker(CPoint pt, int nPartnerFreq);
    bool DragPassMarkerCap100(CPoint pt, int nPartnerFreq);
    bool DragPassMarkerCap1000(CPoint pt, int nPartnerFreq);

    // Pointer state, written and read by the graph control.
    bool m_bHoverMarker = false;
    bool m_bHoverLowHandle = false;
    bool m_bHoverHighHandle = false;
    bool m_bDragMarker = false;
    bool m_bDragLowHandle = false;
    bool m_bDragHighHandle = false;

private:
    friend class CKTVEQ; // loads band records without recomputing after every field

    // Limits of the crossover drag rules (CFilterMouse.cpp).
    struct PassDragLimits
    {
        int nHighPassMax; // 0: none
        int nLowPassMin;  // 0: none
        bool bTopLimit;   // both limited to at most the top frequency, the low-pass to >= 20
    };

    // The parts of the setters that store; the public setters add the recomputation.
    void StoreFreq(int nHz, bool bUser);
    void StoreGainPos(int p);
    void StoreType(int nType);
    // The marker of the element's style: band marker (with handles) or pass marker.
    void CalcMarker();
    void SetFlag();

    bool DragPassGeneral(CPoint pt, int nPartnerFreq, const PassDragLimits& limits);
    bool DragPassTweeter(CPoint pt, int nPartnerFreq, bool bPartnerMin);
    void CalcHandles();
    void CalcBandLabel();
    void CalcPassLabel();

    // Brings the levels, then the y of the curve points, up to date with the squared magnitude.
    void UpdateLevels() const;
    void UpdateCurve() const;
    // The anchors and the x of the curve points, for the plot of the last SetPlotRect.
    void PlaceCurvePoints() const;

    // The curves are made when first needed: a channel has some thirty elements and most of
    // them stay flat, and only the selected one is drawn on its own. So the squared magnitude
    // is kept once the response is not flat (a flat one is all ones), the levels once read,
    // and the curve points once read; until then they hold what they would (none, zeros).
    // With the sections and the axis it was evaluated for: a recomputation that designs the
    // same sections again (a load of a band that did not change, a crossover whose frequency,
    // family and slope are set one after the other) keeps it rather than evaluating it anew.
    struct PowerStore
    {
        PowerCurve d;
        FilterSections sections;
        bool b96k = false;
        bool bValid = false;
        bool bWithinLevelLimits = true;
        // Evaluated for exactly these sections (bit for bit) on the current axis.
        bool IsFor(const FilterSections& other) const;
    };
    struct LevelStore
    {
        double d[FREQ_AXIS_POINTS];
    };
    struct CurveStore
    {
        CPoint pt[CURVE_POINTS];
    };
    std::unique_ptr<PowerStore> m_pPower;
    bool m_bFlat = true;
    bool m_bWithinLevelLimits = true;
    mutable bool m_bLevelsStale = false;
    mutable bool m_bCurveStale = false;
    mutable std::unique_ptr<LevelStore> m_pLevels;
    CPoint m_ptDragOffset;
    int m_nHandleDragOffset = 0; // recorded by BeginBandwidthDrag, not used by the drag
    CRect m_rcMarker;
    CRect m_rcLowHandle;
    CRect m_rcHighHandle;
    ISliderSink* m_pSlider = nullptr;
    int m_nTopFreq = 20000;
    int m_nType = FILTER_PEQ;
    int m_nFreq = 1000;
    int m_nSentFreq = 20;
    int m_nDragMode = 0;
    double m_dGain = 0.0;
    bool m_bBypass = true;
    bool m_bBypassAll = false;
    bool m_bSavedBypassAll = false;
    double m_dBandwidth = 0.65;
    int m_nFamily = FAMILY_LINK_RIL;
    int m_nSlope = SLOPE_18DB;
    int m_nIndex = 0;
    int m_nPlotWidth = 0;
    int m_nPlotHeight = 0;
    bool m_bEqBand = true;
    bool m_bChanged = false;
    int m_nSlopeTextMode = 0;
    bool m_bGeqMode = false;
    mutable std::unique_ptr<CurveStore> m_pCurve;
    bool m_bPlotPlaced = false; // SetPlotRect was called, in the mode below
    bool m_bPlot96k = false;
    CRect m_rcLabel;
    std::string m_strLabel;
};
