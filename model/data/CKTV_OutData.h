// One of the processor's twelve output channels: name, on switch, polarity, gain, delay,
// GEQ mode, speaker type, the limiter group (whose attack byte is the channel's phase),
// the levels of the sixteen mix sources, a 31-band EQ with its high-pass and low-pass
// crossover, one changed flag per parameter group, colours and the response curve.
//
// Output k mirrors output block k of g_ParamImage and is class 4, channel k on the device.
// Block layout (296 bytes, little-endian; group g is bytes 8g..8g+7):
//
//   bytes    group  content
//   0..247   0..30  band records (model/data/EqBandRecord.h), band i at 8i
//   248      31     on switch (1 on, 0 muted)
//   249      31     polarity (0 Pol+, 1 Pol-)
//   250..251 31     gain code: dB = code * 0.1 - 60 (600 = 0 dB); 0 while gain-is-zero
//   252..253 31     delay in 48 kHz samples, 0..960
//   254      31     GEQ mode (0 PEQ, 1 GEQ)
//   255      31     speaker type 0..30
//   256..263 32     crossover record (model/data/CrossoverRecord.h), device frequencies
//   264..271 33     mix levels 0..100 of sources 1..8 (byte 263 + n = source n)
//   272..279 34     mix levels of sources 9..16
//   280..287 35     limiter record (model/data/LimiterRecord.h): only 282 (attack) and 284..285
//                   (release) are the channel's; the rest stays as it is
//   288..295 36     name slot; also the tuning-lock marks: 289 '!' or ' ' in every output,
//                   290..295 the password in output 0, 288 the lock state of output 0
//
// Changed flags: a setter stores the value, then copies g_bDeviceSynced into the flag of
// the value's group, so edits made while no device is synchronised are never marked (and
// clear an older mark). The synchronisation step (CKTV_Data::SendNextChange) asks the
// flags in the order name, main, crossover, mix B, limiter, mix A, bands and sends one
// group per call through the writers, which put the group into the image and return the
// request of its write frame (model/image/FrameRequest.h); the caller builds and queues it.
//
// Link groups: SetGain and SetGeqMode copy gain and GEQ mode to the other outputs whose
// g_nLinkGroup id equals this one's (g_pLinkOutput holds the objects) and mark their main
// group; nothing else is copied here.
//
// Threads: setters, writers and loaders take g_csSendQueue; the plain getters read one
// member. Setters and loaders run on the interface thread, the writers also on the worker.
// Nothing is validated or clamped: out-of-range values keep their low 8 or 16 bits, except
// that a speaker type above 30 leaves the crossover as it is (no default exists for it).
//
// Setters and accessors are in CKTV_OutData.cpp; the block transfer, Serialize and the
// texts in CKTV_OutDataImage.cpp.
#pragma once

#include "model/data/CChannelCurve.h"
#include "model/data/CKTVEQ.h"
#include "model/data/CrossoverRecord.h"
#include "model/data/LimiterRecord.h"
#include "model/image/FrameRequest.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/ProgramColors.h"
#include "platform/CArchive.h"
#include "platform/CRect.h"
#include "platform/WinTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>

class CKTV_OutData
{
public:
    static constexpr int BAND_COUNT = 31;    // EQ bands, elements 0..30
    static constexpr int ELEMENT_COUNT = 33; // with the high-pass (31) and the low-pass (32)
    static constexpr int HIGH_PASS = 31;
    static constexpr int LOW_PASS = 32;
    static constexpr int MIX_SOURCES = 16;
    static constexpr int MIX_GROUP_SOURCES = 8;

    // Group numbers of the block (the writers always use these).
    static constexpr int GROUP_MAIN = 31;
    static constexpr int GROUP_CROSSOVER = 32;
    static constexpr int GROUP_MIX_A = 33;
    static constexpr int GROUP_MIX_B = 34;
    static constexpr int GROUP_LIMITER = 35;
    static constexpr int GROUP_NAME = 36;

    using Block = std::span<const BYTE, ParamImage::OUTPUT_SIZE>;
    using Group = std::span<const BYTE, ParamImage::GROUP_SIZE>;

    // The defaults of a fresh channel; the EQ is empty until BuildEq.
    CKTV_OutData();
    ~CKTV_OutData();
    CKTV_OutData(const CKTV_OutData&) = delete;
    CKTV_OutData& operator=(const CKTV_OutData&) = delete;

    // ---- Main group (31)
    // Gain code; gain-is-zero follows (code == 0); copied to the link group.
    void SetGain(WORD wCode);
    // 0 while gain-is-zero, else the gain code.
    WORD GetGain() const { return m_bGainZero ? 0 : m_nGain; }
    int IsGainZero() const { return m_bGainZero; }
    // Sets gain-is-zero alone and marks the main group.
    void SetGainZero(int bZero);
    // 0 PEQ, 1 GEQ; given to bands 0..30 and copied to the link group.
    void SetGeqMode(BYTE byMode);
    BYTE GetGeqMode() const { return m_nGeqMode; }
    // Delay in 48 kHz samples.
    void SetDelay(WORD wSamples);
    WORD GetDelay() const { return m_nDelay; }
    void SetOn(BYTE byOn);
    BYTE GetOn() const { return m_bOn; }
    void SetPolarity(BYTE byPolarity);
    BYTE GetPolarity() const { return m_bPolarity; }
    // The type and its default crossover, applied as user edits (the crossover is marked).
    void SetOutputType(BYTE byType);
    // The type alone, with the high-pass drag mode of the type (types from the device).
    void SetTypeOnly(BYTE byType);
    // The type and a stored crossover, applied as user edits (the output-map file).
    void SetTypeAndCrossover(BYTE byType, const CrossoverRecord& rec);
    // The type, and the main group marked whatever the synchronisation state.
    void SetTypeAndMark(BYTE byType);
    BYTE GetOutputType() const { return m_nSpeakerType; }
    // Default crossover of a speaker type: high-pass drag mode 12 (11 for tweeters), the
    // type's cut-off frequencies, Bessel 12 dB/oct, as user edits. A type above 30 has no
    // defaults: nothing changes.
    void ApplyTypeCrossover(BYTE byType);
    // Applied to a linked output by CopyMainToLinked: gain (with gain-is-zero) and GEQ
    // mode; the other values are passed and ignored. Marks the main group.
    void SetLinkedMain(BYTE byOn, BYTE byPolarity, WORD wGain, WORD wDelay, BYTE byGeqMode,
                       BYTE byType);

    // ---- Mix levels: sources 1..8 (group 33) and 9..16 (group 34)
    // Level 0..100 of source n (1..16); an unchanged level changes nothing (no mark).
    // A source outside 1..16 is ignored (reads 0).
    void SetMixLevel(int nSource, BYTE byLevel);
    BYTE GetMixLevel(int nSource) const;
    void SetMixLevel1(BYTE by) { SetMixLevel(1, by); }
    void SetMixLevel2(BYTE by) { SetMixLevel(2, by); }
    void SetMixLevel3(BYTE by) { SetMixLevel(3, by); }
    void SetMixLevel4(BYTE by) { SetMixLevel(4, by); }
    void SetMixLevel5(BYTE by) { SetMixLevel(5, by); }
    void SetMixLevel6(BYTE by) { SetMixLevel(6, by); }
    void SetMixLevel7(BYTE by) { SetMixLevel(7, by); }
    void SetMixLevel8(BYTE by) { SetMixLevel(8, by); }
    void SetMixLevel9(BYTE by) { SetMixLevel(9, by); }
    void SetMixLevel10(BYTE by) { SetMixLevel(10, by); }
    void SetMixLevel11(BYTE by) { SetMixLevel(11, by); }
    void SetMixLevel12(BYTE by) { SetMixLevel(12, by); }
    void SetMixLevel13(BYTE by) { SetMixLevel(13, by); }
    void SetMixLevel14(BYTE by) { SetMixLevel(14, by); }
    void SetMixLevel15(BYTE by) { SetMixLevel(15, by); }
    void SetMixLevel16(BYTE by) { SetMixLevel(16, by); }
    BYTE GetMixLevel1() const { return GetMixLevel(1); }
    BYTE GetMixLevel2() const { return GetMixLevel(2); }
    BYTE GetMixLevel3() const { return GetMixLevel(3); }
    BYTE GetMixLevel4() const { return GetMixLevel(4); }
    BYTE GetMixLevel5() const { return GetMixLevel(5); }
    BYTE GetMixLevel6() const { return GetMixLevel(6); }
    BYTE GetMixLevel7() const { return GetMixLevel(7); }
    BYTE GetMixLevel8() const { return GetMixLevel(8); }
    BYTE GetMixLevel9() const { return GetMixLevel(9); }
    BYTE GetMixLevel10() const { return GetMixLevel(10); }
    BYTE GetMixLevel11() const { return GetMixLevel(11); }
    BYTE GetMixLevel12() const { return GetMixLevel(12); }
    BYTE GetMixLevel13() const { return GetMixLevel(13); }
    BYTE GetMixLevel14() const { return GetMixLevel(14); }
    BYTE GetMixLevel15() const { return GetMixLevel(15); }
    BYTE GetMixLevel16() const { return GetMixLevel(16); }

    // ---- Limiter group (35); each compares first: an unchanged value marks nothing
    void SetLimitThreshold(WORD wCode);
    WORD GetLimitThreshold() const { return m_nLimitThreshold; }
    // The channel's phase value.
    void SetLimitAttack(BYTE byCode);
    BYTE GetLimitAttack() const { return m_nLimitAttack; }
    void SetLimitRelease(WORD wCode);
    WORD GetLimitRelease() const { return m_nLimitRelease; }
    // Applied to a linked output by CopyLimiterToLinked; marks the limiter group.
    void SetLinkedLimiter(WORD wThreshold, BYTE byAttack, WORD wRelease);
    void CopyLimiterToLinked();
    // The compressor has no state: the setters do nothing, the getters return 0.
    void SetCompLevel(int) {}
    void SetCompAttack(int) {}
    void SetCompRelease(int) {}
    void SetCompRatio(int) {}
    int GetCompLevel() const { return 0; }
    int GetCompAttack() const { return 0; }
    int GetCompRelease() const { return 0; }

    // ---- Input shares: kept on the PC only, no frame carries them (m_bInChanged)
    void SetInLeftOff(int bOff);
    void SetInRightOff(int bOff);
    void SetInMixOff(int bOff);
    // Channel index 0..11 (block, frame channel, link tables); channels 0, 2, 4 switch the
    // left share on, 1, 3, 5 the right one.
    void SetChannelIndex(BYTE byIndex);
    BYTE GetChannelIndex() const { return m_nChannel; }
    void SetInLeft(BYTE by);
    void SetInRight(BYTE by);
    void SetInMix(BYTE by);
    void SetShareA(BYTE by);
    void SetShareB(BYTE by);
    void SetSplit(BYTE by) { m_nSplit = by; }
    void SetSwitchBits(BYTE by) { m_bySwitchBits = by; }
    void SetShareAZero(int b) { m_bShareAZero = b; }
    void SetShareBZero(int b) { m_bShareBZero = b; }
    void SetInChanged(int b) { m_bInChanged = b; }
    // Applied to a linked output: the three shares, marked.
    void SetLinkedIn(BYTE byLeft, BYTE byRight, BYTE byMix);
    // Applied to a linked output: nothing (the off switches are not shared).
    void SetLinkedInOff(int, int, int) {}
    void CopyInOffToLinked();
    BYTE GetInLeft() const { return m_nInLeft; }
    BYTE GetInRight() const { return m_nInRight; }
    BYTE GetInMix() const { return m_nInMix; }
    BYTE GetShareA() const { return m_nShareA; }
    BYTE GetShareB() const { return m_nShareB; }
    BYTE GetSplit() const { return m_nSplit; }
    BYTE GetSwitchBits() const { return m_bySwitchBits; }
    int IsInLeftOff() const { return m_bInLeftOff; }
    int IsInRightOff() const { return m_bInRightOff; }
    int IsInMixOff() const { return m_bInMixOff; }
    int IsShareAZero() const { return m_bShareAZero; }
    int IsShareBZero() const { return m_bShareBZero; }
    int IsInChanged() const { return m_bInChanged; }

    // ---- Spare members
    void SetSpare2(BYTE by) { m_bySpare2 = by; }
    BYTE GetSpare2() const { return m_bySpare2; }
    void SetSpareValue(int n) { m_nSpareValue = n; }
    int GetSpareValue() const { return m_nSpareValue; }
    void SetSpareValue2(int n) { m_nSpareValue2 = n; }
    int GetSpareValue2() const { return m_nSpareValue2; }
    // Stores the 8 bytes and marks the limiter group.
    void SetSpareRecord(std::span<const BYTE, 8> record);
    void CopySpareToLinked();

    // ---- Group ids (the writers use the fixed GROUP_ numbers)
    void SetNameGroup(BYTE by) { m_byNameGroup = by; }
    BYTE GetNameGroup() const { return m_byNameGroup; }
    void SetMainGroup(BYTE by) { m_nMainGroup = by; }
    BYTE GetMainGroup() const { return m_nMainGroup; }
    void SetLimiterGroup(BYTE by) { m_nLimiterGroup = by; }
    BYTE GetLimiterGroup() const { return m_nLimiterGroup; }
    void SetMixAGroup(BYTE by) { m_nMixAGroup = by; }
    BYTE GetMixAGroup() const { return m_nMixAGroup; }
    BYTE GetMixBGroup() const { return m_nMixBGroup; }
    // The high-pass's group id (32).
    int GetCrossoverGroup() const;

    // ---- Changed flags
    void SetNameChanged(int b) { m_bNameChanged = b; }
    void SetMainChanged(int b) { m_bMainChanged = b; }
    void SetLimiterChanged(int b) { m_bLimiterChanged = b; }
    void SetMixAChanged(int b) { m_bMixAChanged = b; }
    void SetMixBChanged(int b) { m_bMixBChanged = b; }
    int IsNameChanged() const { return m_bNameChanged; }
    int IsMainChanged() const { return m_bMainChanged; }
    int IsLimiterChanged() const { return m_bLimiterChanged; }
    int IsMixAChanged() const { return m_bMixAChanged; }
    int IsMixBChanged() const { return m_bMixBChanged; }
    // TRUE when the high-pass or the low-pass is changed; each changed one takes one step
    // of its device frequency toward its target (its flag clears once they are equal).
    int StepCrossoverChanged();
    // The in, main, limiter and mix flags = value (the name flag stays); every EQ element
    // takes StepSentFreq(value), so a filter still ramping stays changed.
    void SetChangedFlags(int nValue);
    // Every change given up, the name's and the ramps' too: no flag stays set.
    void DropChanges();

    // ---- Name, colours, EQ
    // The name; the name group is marked.
    void SetName(const std::string& strName);
    std::string GetName() const;
    void SetColor(COLORREF clr) { m_clrChannel = clr; }
    COLORREF GetColor() const { return m_clrChannel; }
    void SetCurveColor(ARGB clr) { m_clrCurve = clr; }
    ARGB GetCurveColor() const { return m_clrCurve; }
    // CKTVEQ::BuildOutputEq(lastBand, passGroup, hpDragMode, hpFreq); the array calls it
    // once with (30, 32, mode, 20). The top frequency follows the 96 kHz mode.
    void BuildEq(int nLastBand, int nPassGroup, int nHpDragMode, int nHpFreq);
    CKTVEQ& GetEq() { return m_Eq; }
    const CKTVEQ& GetEq() const { return m_Eq; }
    int GetBandCount() const { return m_Eq.GetSize(); }
    // Element i (0..32), nullptr outside.
    CFilter* GetBand(int i) const { return m_Eq.GetAt(i); }
    CFilter* GetHighPass() const;
    CFilter* GetLowPass() const;
    int GetHighPassIndex() const { return HIGH_PASS; }
    int GetLowPassIndex() const { return LOW_PASS; }
    void SetAllBypass(int bOn);
    int CheckAllBypass();

    // ---- Copies
    // The view's channel copy: EQ, gain, GEQ mode, threshold, attack, release; then the
    // curve. No flag, no link copy; the caller writes the block and sends it.
    void CopySettings(const CKTV_OutData& src);
    // Name, on, polarity, gain, delay, type, limiter, spare byte, input shares, EQ and the
    // levels of sources 1..6.
    void CopyFrom(const CKTV_OutData& src);

    // ---- Curve on the response graph
    void SetCurveRect(const CRect& rc);
    void CalcCurve();
    void CalcBaseY();
    int GetBaseY() const { return m_Curve.GetBaseY(); }
    // One element's response alone into the integer points.
    void ShowBandCurve(int nElement);
    const CPoint* GetCurvePoints() const { return m_Curve.GetPoints(); }
    const PointF* GetCurvePointsF() const { return m_Curve.GetPointsF(); }

    // ---- Block transfer (CKTV_OutDataImage.cpp). Writers put their group into output
    // block m_nChannel of g_ParamImage; with bSend (or always, where no flag is taken)
    // they return the request of the group's class-4 write frame. A channel index outside
    // 0..11 writes nothing and returns an empty request.
    FrameRequest WriteMainGroup(int bSend);
    FrameRequest WriteCrossoverGroup(int bSend);
    // Device frequencies = targets (no ramp), written; returns the group-32 frame.
    FrameRequest SendCrossoverAtTarget();
    FrameRequest WriteMixAGroup(int bSend);
    FrameRequest WriteMixBGroup(int bSend);
    // Attack and release only.
    FrameRequest WriteLimiterGroup(int bSend);
    // Writes nothing, returns an empty request.
    FrameRequest WriteEmptyGroup(int bSend);
    // Band record of band 0..30 into the block; the frame of group nGroup.
    FrameRequest WriteBand(int nBand, int nGroup);
    // The name slot as it stands in the image (with the lock marks).
    FrameRequest SendName();
    // Bands, main, crossover, mix B, limiter, mix A into the block; the name slot stays.
    void WriteAllToImage();
    // WriteAllToImage, then the whole-block write to preset nPreset. The name slot (lock
    // mark and password) is left as the image has it.
    FrameRequest BuildBlockWrite(int nPreset);
    void PackCrossoverGroup(CrossoverRecord& out) const;
    // out.byAttack and out.wRelease; the other fields untouched.
    void PackLimiterGroup(LimiterRecord& out) const;
    void PackMixA(std::span<BYTE, 8> out) const;
    void PackMixB(std::span<BYTE, 8> out) const;

    // Loaders: nothing is marked changed.
    // Bands, name (the 8 bytes of the slot, trimmed), main, crossover, limiter, mix. With
    // bKeepChanged a group whose changed flag is set (an edit not yet sent) keeps its values.
    void LoadFromImage(Block block, bool bKeepChanged = false);
    // On, polarity, gain (with gain-is-zero), delay, GEQ mode (to the bands), type byte.
    void LoadMainGroup(Group group);
    void LoadCrossoverGroup(Group group);
    // Attack and release.
    void LoadLimiterGroup(Group group);
    void LoadMixA(Group group);
    void LoadMixB(Group group);
    // Left, right, mixed share and share B from bytes 0..3; each off or zero flag = (0).
    void LoadInShares(std::span<const BYTE, 4> shares);

    // Name; on, polarity (bytes); gain, delay (words); type, left, right, mixed share,
    // split, attack (bytes); threshold, release (words); all-bypass (int32); the EQ. A
    // load that runs short changes nothing; loading sets gain-is-zero and the off flags
    // from the values.
    void Serialize(CArchive& ar);

    // ---- Texts (UTF-8)
    std::string GetGainText() const;
    std::string GetPolarityText() const;
    std::string GetOnText() const;
    // Milliseconds of the sample count, three decimals: "1.000ms".
    std::string GetDelayText() const;
    std::string GetLimitThresholdText() const;
    std::string GetLimitAttackText() const;
    std::string GetLimitReleaseText() const;
    std::string GetInLeftText() const;
    std::string GetInRightText() const;
    std::string GetInMixText() const;
    std::string GetShareAText() const;
    std::string GetShareBText() const;
    std::string GetSplitText() const;
    std::string GetInLeftOnText() const;
    std::string GetInRightOnText() const;
    // "On" while bit n - 1 of the switch bits is set, else "OFF".
    std::string GetSwitchText(int nSwitch) const;
    std::string GetSwitchText1() const { return GetSwitchText(1); }
    std::string GetSwitchText2() const { return GetSwitchText(2); }
    std::string GetSwitchText3() const { return GetSwitchText(3); }
    std::string GetSwitchText4() const { return GetSwitchText(4); }
    std::string GetSwitchText5() const { return GetSwitchText(5); }
    std::string GetBlankText() const { return {}; }
    std::string GetBlankText2() const { return {}; }

private:
    // Output block m_nChannel of the live image, nullptr for an index outside 0..11.
    BYTE* ImageBlock() const;
    FrameRequest GroupFrame(int bSend, int nGroup) const;
    // Calls fn on every other output of this output's link group, in index order.
    void ForEachLinked(const std::function<void(CKTV_OutData&)>& fn) const;
    void CopyMainToLinked();
    void CopyInToLinked();
    void ApplyGeqModeToBands();
    void ApplyCrossover(int nHighFreq, int nHighFamily, int nHighSlope, int nLowFreq,
                        int nLowFamily, int nLowSlope);
    void MarkMain();
    void MarkLimiter();
    void MarkIn();

    CChannelCurve m_Curve;
    std::string m_strName;
    BYTE m_byNameGroup = GROUP_NAME;
    CKTVEQ m_Eq;
    BYTE m_bPolarity = 0;
    BYTE m_bOn = 1;
    WORD m_nGain = 600;
    int m_bGainZero = 0;
    WORD m_nDelay = 0;
    BYTE m_nGeqMode = 0;
    BYTE m_nSpeakerType = 0;
    BYTE m_nMainGroup = GROUP_MAIN;
    WORD m_nLimitThreshold = 420;
    BYTE m_nLimitAttack = 20;
    WORD m_nLimitRelease = 20;
    BYTE m_nLimiterGroup = GROUP_LIMITER;
    BYTE m_bySpare = 0;
    std::array<BYTE, 8> m_bySpareRecord{};
    BYTE m_nMixBGroup = GROUP_MIX_B;
    BYTE m_nInLeft = 50;
    BYTE m_nInRight = 50;
    BYTE m_nShareA = 50;
    BYTE m_nShareB = 40;
    BYTE m_bySpare2 = 0;
    BYTE m_nInMix = 80;
    BYTE m_nSplit = 50;
    BYTE m_bySwitchBits = 16;
    std::array<BYTE, MIX_GROUP_SOURCES> m_byMixLevelA;
    BYTE m_nMixAGroup = GROUP_MIX_A;
    std::array<BYTE, MIX_GROUP_SOURCES> m_byMixLevelB;
    int m_bInLeftOff = 1;
    int m_bInRightOff = 1;
    int m_bShareAZero = 0;
    int m_bShareBZero = 0;
    int m_bInMixOff = 0;
    int m_bNameChanged = 0;
    int m_bInChanged = 0;
    int m_bMainChanged = 0;
    int m_bLimiterChanged = 0;
    int m_bMixBChanged = 0;
    int m_bMixAChanged = 0;
    BYTE m_nChannel = 0;
    int m_nSpareValue = 1;
    COLORREF m_clrChannel = 0;
    ARGB m_clrCurve = 0;
    int m_nSpareValue2 = 0;
    int m_bAllBypass = 0;
};

// The output object of each output index, for the link-group copies; set by
// CKTV_Data::ResetLinkGroups (nullptr while no model exists).
extern CKTV_OutData* g_pLinkOutput[OUTPUT_CHANNELS];
