// The processor's effect block: a name, parameter group A (five values) and group B (six
// values), a 3-band EQ at 100, 1000 and 10000 Hz with a high-pass and a low-pass, changed
// flags, colours and the response curve. It mirrors the effect block of g_ParamImage (152
// bytes at 32), class 2, channel 0. Block layout as the image holds it:
//
//   bytes     content
//   0..119    15 band-record slots (model/data/EqBandRecord.h); slots 0..2 are the three bands
//   120..127  crossover record (model/data/CrossoverRecord.h), device frequencies
//   128..131  A1, A2, A5, A3
//   132..133  reserved
//   134       A4
//   135       reserved
//   136..140  B2, B3, B4, B5, B1
//   141..142  reserved
//   143       B6
//   144..151  name: up to 7 characters, zero-filled
//
// The device's class-2 layout disagrees with this one: the group ids the writers use (8
// crossover, 9 group A, 10 group B, 11 name) address bytes 64..95, and a whole-block write
// carries bytes 0..95 only. Nothing in the program sends the effect block and the connect
// sequence never reads it, so the layout is kept as it is and the writers stay unused.
//
// Threads: setters, writers and loaders take g_csSendQueue. The synchronisation step does
// not visit the effect block.
#pragma once

#include "model/data/CChannelCurve.h"
#include "model/data/CKTVEQ.h"
#include "model/image/FrameRequest.h"
#include "model/image/ParamImage.h"
#include "model/image/ProgramColors.h"
#include "platform/CArchive.h"
#include "platform/CRect.h"
#include "platform/WinTypes.h"

#include <memory>
#include <span>
#include <string>

class CEffect_Data
{
public:
    static constexpr int BAND_COUNT = 3;
    static constexpr int FILTER_COUNT = 5;

    using Block = std::span<const BYTE, ParamImage::EFFECT_SIZE>;

    // Name "Effect", the factory parameter values, the 3-band EQ with its pass filters.
    CEffect_Data();
    CEffect_Data(const CEffect_Data&) = delete;
    CEffect_Data& operator=(const CEffect_Data&) = delete;

    // Setters mark their group while a device is synchronised.
    void SetName(const std::string& strName);
    std::string GetName() const;
    void SetParamA1(int n) { SetParam(m_nParamA1, n, m_bGroupAChanged); }
    void SetParamA2(int n) { SetParam(m_nParamA2, n, m_bGroupAChanged); }
    void SetParamA3(int n) { SetParam(m_nParamA3, n, m_bGroupAChanged); }
    void SetParamA4(int n) { SetParam(m_nParamA4, n, m_bGroupAChanged); }
    void SetParamA5(int n) { SetParam(m_nParamA5, n, m_bGroupAChanged); }
    void SetParamB1(int n) { SetParam(m_nParamB1, n, m_bGroupBChanged); }
    void SetParamB2(int n) { SetParam(m_nParamB2, n, m_bGroupBChanged); }
    void SetParamB3(int n) { SetParam(m_nParamB3, n, m_bGroupBChanged); }
    void SetParamB4(int n) { SetParam(m_nParamB4, n, m_bGroupBChanged); }
    void SetParamB5(int n) { SetParam(m_nParamB5, n, m_bGroupBChanged); }
    void SetParamB6(int n) { SetParam(m_nParamB6, n, m_bGroupBChanged); }
    int GetParamA1() const { return m_nParamA1; }
    int GetParamA2() const { return m_nParamA2; }
    int GetParamA3() const { return m_nParamA3; }
    int GetParamA4() const { return m_nParamA4; }
    int GetParamA5() const { return m_nParamA5; }
    int GetParamB1() const { return m_nParamB1; }
    int GetParamB2() const { return m_nParamB2; }
    int GetParamB3() const { return m_nParamB3; }
    int GetParamB4() const { return m_nParamB4; }
    int GetParamB5() const { return m_nParamB5; }
    int GetParamB6() const { return m_nParamB6; }

    void SetNameGroup(int n) { m_nNameGroup = n; }
    void SetGroupA(int n) { m_nGroupA = n; }
    void SetGroupB(int n) { m_nGroupB = n; }
    int GetNameGroup() const { return m_nNameGroup; }
    int GetGroupA() const { return m_nGroupA; }
    int GetGroupB() const { return m_nGroupB; }
    void SetNameChanged(int b) { m_bNameChanged = b; }
    void SetGroupAChanged(int b) { m_bGroupAChanged = b; }
    void SetGroupBChanged(int b) { m_bGroupBChanged = b; }
    int IsNameChanged() const { return m_bNameChanged; }
    int IsGroupAChanged() const { return m_bGroupAChanged; }
    int IsGroupBChanged() const { return m_bGroupBChanged; }
    // The three flags = value; every filter takes StepSentFreq(value).
    void SetChangedFlags(int nValue);
    int StepCrossoverChanged();

    void SetChannelIndex(int n) { m_nChannel = n & 0xFF; }
    int GetChannelIndex() const { return m_nChannel; }
    void SetMarkerColor(COLORREF clr) { m_clrMarker = clr; }
    COLORREF GetMarkerColor() const { return m_clrMarker; }
    void SetCurveColor(ARGB clr) { m_clrCurve = clr; }
    ARGB GetCurveColor() const { return m_clrCurve; }
    CKTVEQ& GetFilterArray() { return m_Eq; }
    const CKTVEQ& GetFilterArray() const { return m_Eq; }
    int GetFilterCount() const { return m_Eq.GetSize(); }
    CFilter* GetFilter(int i) const { return m_Eq.GetAt(i); }
    CFilter* GetHighPass() const { return m_Eq.GetHighPass(); }
    CFilter* GetLowPass() const { return m_Eq.GetLowPass(); }
    void SetAllBypass(int bOn);
    int CheckAllBypass();

    // The whole object into the effect block of the live image (name, parameters, bands,
    // crossover); no frame. A name of 8 or more bytes is refused with the length message
    // and the name bytes keep their content.
    void StoreToImage();
    // Name (the first 7 bytes, trimmed), parameters, crossover and bands from an effect
    // block; nothing is marked changed.
    void LoadFromDevice(Block block);
    void LoadPassFilters(std::span<const BYTE, 8> record);
    FrameRequest StorePassFilters(int bSend);

    // Group writers and the whole-block write; nothing in the program calls them (see the
    // layout note above).
    FrameRequest WriteNameGroup();
    FrameRequest WriteGroupA();
    FrameRequest WriteGroupB();
    FrameRequest WriteBand(int nBand, int nGroup);
    FrameRequest BuildBlockWrite(int nPreset);

    // Name; A1, A2, A5, A3, A4, B2, B3, B4, B5, B6, all-bypass (int32); the EQ. B1 is not
    // stored. A load that runs short changes nothing.
    void Serialize(CArchive& ar);

    void SetCurveRect(const CRect& rc);
    // The summed response into the curve points; the graph calls it before it draws.
    void UpdateResponseCurve();
    const CPoint* GetCurvePoints() const { return m_Curve.GetPoints(); }
    const PointF* GetCurvePointsF() const { return m_Curve.GetPointsF(); }

    // Texts (UTF-8).
    // 0..99 "R_%d%" of 100 - value, 100 "OFF", 101..195 "L_%d%" of value - 100, else "".
    std::string GetParamA1Text() const;
    std::string GetParamA2Text() const; // "%dms" of 2 * value
    std::string GetParamA3Text() const; // "%d%"
    std::string GetParamA4Text() const; // "%d"
    std::string GetParamA5Text() const; // "%d%"
    std::string GetParamB1Text() const; // "%d%"
    std::string GetParamB2Text() const; // "%0.1fs" of 0.1 * value
    std::string GetParamB3Text() const; // "%d%"
    std::string GetParamB4Text() const; // "%d"
    std::string GetParamB5Text() const; // "%d%"
    std::string GetParamB6Text() const; // "%dms"

private:
    BYTE* ImageBlock() const;
    void StoreGroupA(BYTE* pBlock) const;
    void StoreGroupB(BYTE* pBlock) const;
    FrameRequest GroupFrame(int nGroup) const;
    void SetParam(int& nField, int nValue, int& bChanged);

    std::string m_strName = "Effect";
    int m_nNameGroup = 11;
    int m_nParamA1 = 20;
    int m_nParamA2 = 84;
    int m_nParamA3 = 68;
    int m_nParamA4 = 0;
    int m_nParamA5 = 50;
    int m_nGroupA = 9;
    int m_nParamB1 = 50;
    int m_nParamB2 = 18;
    int m_nParamB3 = 50;
    int m_nParamB4 = 0;
    int m_nParamB5 = 40;
    int m_nParamB6 = 0;
    int m_nGroupB = 10;
    CKTVEQ m_Eq;
    CChannelCurve m_Curve;
    int m_nChannel = 0;
    COLORREF m_clrMarker = RGB(255, 0, 0);
    ARGB m_clrCurve = g_clrEffect;
    int m_bAllBypass = 0;
    int m_bNameChanged = 0;
    int m_bGroupAChanged = 0;
    int m_bGroupBChanged = 0;
};
