// What a music input (CMusic_InData) and the microphone (CMIC_InData) share: on switch,
// polarity, gain, delay, a mode byte, noise gate, an extra group, an EQ of n bands with a
// high-pass and a low-pass, changed flags, colours and the response curve, and their
// block layout. The music inputs are class 3 (n = 31, blocks of 288 bytes), the
// microphone class 1 (n = 9, 112 bytes). Little-endian; group g is bytes 8g..8g+7:
//
//   group  bytes       content
//   0..n-1 0..8n-1     band records (model/data/EqBandRecord.h), band i at 8i
//   n      main        0 level (microphone) / reserved (music, never written), 1 polarity,
//                      2 mode (microphone) / GEQ mode (music), 3 on switch,
//                      4..5 delay code, 6..7 gain code (0 while gain-is-zero)
//   n+1    crossover   crossover record (model/data/CrossoverRecord.h), device frequencies
//   n+2    noise gate  0 code: (code - 120) dBu, 0 = off; 1..7 reserved
//   n+3    extra       0..1 value (shown as code * 0.1 - 30), 2 byte 1, 3 byte 2; 4..7 reserved
//   n+4    name        up to 7 characters, zero-filled to 8 bytes
//
// Gain codes are 0.1 dB steps with 600 = 0 dB. The delay code counts 0.1 ms steps below
// 100 and (code - 90) ms from 100 on. Changed flags take g_bDeviceSynced after each
// setter; the synchronisation step sends only the music inputs' main group, noise gate and
// bands; the microphone, the crossovers, the extra groups and the names reach the device
// only inside whole-block writes.
//
// Threads: setters, writers and loaders take g_csSendQueue; the plain getters read one
// member. Nothing is validated: writers store the low 8 or 16 bits.
#pragma once

#include "model/data/CChannelCurve.h"
#include "model/data/CKTVEQ.h"
#include "model/image/FrameRequest.h"
#include "model/image/ProgramColors.h"
#include "platform/CArchive.h"
#include "platform/CRect.h"
#include "platform/WinTypes.h"

#include <memory>
#include <span>
#include <string>

class CInputData
{
public:
    virtual ~CInputData();
    CInputData(const CInputData&) = delete;
    CInputData& operator=(const CInputData&) = delete;

    // ---- Main group
    void SetOn(int nOn);
    int GetOn() const { return m_bOn; }
    void SetPolarity(int nPolarity);
    int GetPolarity() const { return m_bPolarity; }
    // Gain code; gain-is-zero follows (code == 0).
    void SetGain(int nCode);
    // 0 while gain-is-zero, else the gain code.
    int GetGain() const { return m_bGainZero ? 0 : m_nGain; }
    int IsGainZero() const { return m_bGainZero; }
    void SetDelay(int nCode);
    int GetDelay() const { return m_nDelay; }

    // ---- Noise gate and extra group
    void SetNoiseGate(int nCode);
    int GetNoiseGate() const { return m_nNoiseGate; }
    void SetExtraValue(int n);
    void SetExtraByte1(int n);
    void SetExtraByte2(int n);
    int GetExtraValue() const { return m_nExtraValue; }
    int GetExtraByte1() const { return m_nExtraByte1; }
    int GetExtraByte2() const { return m_nExtraByte2; }

    // ---- Changed flags and group ids
    void SetMainChanged(int b) { m_bMainChanged = b; }
    void SetNameChanged(int b) { m_bNameChanged = b; }
    void SetNoiseGateChanged(int b) { m_bNoiseChanged = b; }
    void SetExtraChanged(int b) { m_bExtraChanged = b; }
    int IsMainChanged() const { return m_bMainChanged; }
    int IsNameChanged() const { return m_bNameChanged; }
    int IsNoiseGateChanged() const { return m_bNoiseChanged; }
    int IsExtraChanged() const { return m_bExtraChanged; }
    int GetMainGroup() const { return m_nMainGroup; }
    int GetNoiseGroup() const { return m_nNoiseGroup; }
    int GetExtraGroup() const { return m_nExtraGroup; }
    int GetNameGroup() const { return m_nNameGroup; }
    // The four flags = value; every EQ element takes StepSentFreq(value), so a filter
    // still ramping stays changed.
    void SetChangedFlags(int nValue);
    // Every change given up, the ramps' too: no flag stays set.
    void DropChanges();
    // TRUE when the high-pass or the low-pass is changed; each changed one steps.
    int StepCrossoverChanged();

    // ---- Channel, colours, EQ
    void SetChannelIndex(int n) { m_nChannel = n; }
    int GetChannelIndex() const { return m_nChannel; }
    void SetColor(COLORREF clr) { m_clrChannel = clr; }
    COLORREF GetColor() const { return m_clrChannel; }
    void SetCurveColor(ARGB clr) { m_clrCurve = clr; }
    ARGB GetCurveColor() const { return m_clrCurve; }
    CKTVEQ& GetEq() { return m_Eq; }
    const CKTVEQ& GetEq() const { return m_Eq; }
    // EQ element i (bands, then the high-pass and the low-pass), nullptr outside.
    CFilter* GetBand(int i) const { return m_Eq.GetAt(i); }
    CFilter* GetHighPass() const { return m_Eq.GetHighPass(); }
    CFilter* GetLowPass() const { return m_Eq.GetLowPass(); }
    void SetAllBypass(int bOn);
    int CheckAllBypass();
    virtual std::string GetName() const = 0;

    // ---- Curve on the response graph
    void SetCurveRect(const CRect& rc);
    void CalcCurve();
    void CalcBaseY();
    int GetBaseY() const { return m_Curve.GetBaseY(); }
    const CPoint* GetCurvePoints() const { return m_Curve.GetPoints(); }
    const PointF* GetCurvePointsF() const { return m_Curve.GetPointsF(); }

    // ---- Writers: the group into the channel's block of g_ParamImage and, with bSend (or
    // always, where no flag is taken), the request of its write frame for the caller to
    // build and queue. A channel that has no block writes nothing and returns an empty
    // request.
    FrameRequest WriteMainGroup(int bSend);
    FrameRequest WriteNoiseGateGroup(int bSend);
    FrameRequest WriteExtraGroup(int bSend);
    FrameRequest WriteCrossoverGroup(int bSend);
    // Band record of band nBand into the block; the frame of group nGroup.
    FrameRequest WriteBand(int nBand, int nGroup);
    // The name into its 8 bytes (refused, with the length message, when it does not fit).
    FrameRequest WriteNameGroup(int bSend = 1);
    // Bands, name, main, crossover, extra and noise gate into the block; no frame.
    void WriteAllToImage();
    // WriteAllToImage, then the whole-block write of the live block to preset nPreset.
    FrameRequest BuildBlockWrite(int nPreset);

    // ---- Loaders (nothing is marked changed)
    using Group = std::span<const BYTE, 8>;
    // The whole block (its size for the class): bands, main, crossover, noise gate and
    // extra group; the name where the kind reads it. With bKeepChanged a group whose
    // changed flag is set (an edit not yet sent) keeps its values.
    void LoadFromImage(std::span<const BYTE> block, bool bKeepChanged = false);
    // Polarity, on, mode, delay, gain with gain-is-zero, and the microphone's level.
    void LoadMainGroup(Group group);
    // Target and device frequency from the record; the filters end unchanged.
    void LoadCrossoverGroup(Group group);
    void LoadNoiseGate(Group group);
    void LoadExtraGroup(Group group);

    // ---- Texts (UTF-8)
    // The gain on the input scale: "%0.1fdB" of code * 0.1 - 60.
    std::string GetGainText() const;
    std::string GetOnText() const;
    std::string GetPolarityText() const;
    std::string GetDelayText() const;
    std::string GetExtraText() const;
    std::string GetNoiseGateText() const;

protected:
    // nClass 3 or 1; nBands the EQ bands, which fix the group numbers; bLevel: the main
    // group's byte 0 is a level (microphone); bBypassPassFilters: SetAllBypass and
    // CheckAllBypass include the pass filters.
    CInputData(int nClass, int nBands, int nGain, bool bLevel, bool bBypassPassFilters);

    // The 8 name bytes: what WriteNameGroup and WriteAllToImage put into the block.
    virtual void WriteNameField(BYTE* pField) const = 0;
    // Reads the name from the block's name bytes; the music inputs keep their name.
    virtual void LoadNameField(const BYTE* pField) { (void)pField; }
    // Stores the main group's mode byte; the music inputs also switch their bands.
    virtual void ApplyMode(int nMode) { m_nMode = nMode; }
    void MarkMain();

    CChannelCurve m_Curve;
    CKTVEQ m_Eq;
    int m_nLevel = 0;
    int m_bOn = 1;
    int m_nMode = 1; // GEQ mode of a music input, mode byte of the microphone
    int m_bPolarity = 0;
    int m_nDelay = 0;
    int m_nGain;
    int m_bGainZero = 0;
    int m_nMainGroup;
    int m_nNoiseGate = 40;
    int m_nNoiseGroup;
    int m_nExtraValue = 500;
    int m_nExtraByte1 = 0;
    int m_nExtraByte2 = 0;
    int m_nExtraGroup;
    int m_nNameGroup;
    int m_bMainChanged = 0;
    int m_bNameChanged = 0;
    int m_bNoiseChanged = 0;
    int m_bExtraChanged = 0;
    int m_nChannel = 0;
    COLORREF m_clrChannel = 0;
    ARGB m_clrCurve = 0;
    int m_bAllBypass = 0;

private:
    BYTE* ImageBlock() const;
    BYTE* GroupBytes(int nGroup) const;
    FrameRequest GroupFrame(int bSend, int nGroup) const;
    int CrossoverGroup() const { return m_nBands + 1; }
    int BypassElements() const;

    const int m_nClass;
    const int m_nBands;
    const bool m_bHasLevel;
    const bool m_bBypassPassFilters;
};
