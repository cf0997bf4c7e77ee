/*
 * Holds and edits one output channel's parameters for the device. Each setter takes g_csSendQueue,
 * stores its value and sets its group's changed flag through SyncedFlag, so unsynchronised edits
 * stay unmarked. Gain, GEQ mode, limiter, shares and the spare record can be pushed to the outputs
 * sharing this one's g_nLinkGroup id. The output objects are looked up in g_pLinkOutput. A speaker
 * type selects a default crossover from a per-type table. The EQ's two pass filters exist only
 * once BuildEq has produced all 33 elements, and the curve is rebuilt from the EQ.
 */
#include "model/data/CKTV_OutData.h"

#include "model/data/FilterTypes.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SpeakerTypes.h"

#include <algorithm>
#include <mutex>

// Slot i is output i's object or nullptr; ForEachLinked skips null slots.
CKTV_OutData* g_pLinkOutput[OUTPUT_CHANNELS] = {};

namespace {

// Every mix source of a fresh channel starts at level 100, in both halves.
constexpr BYTE MIX_LEVEL_DEFAULT = 100;
constexpr int DRAG_MODE_TWEETER = 11;
constexpr int DRAG_MODE_OTHER = 12;

// Cut-off frequencies of the default crossover of each speaker type; 0 = the top frequency.
struct TypeCrossover
{
    int nHighPass;
    int nLowPass;
};

// Type 0: a 20 Hz high-pass, with the low-pass at the top frequency.
constexpr TypeCrossover NULL_XO{20, 0};
constexpr TypeCrossover TWEETER_XO{3400, 0};
constexpr TypeCrossover MIDRANGE_XO{600, 1900};
constexpr TypeCrossover WOOFER_XO{70, 320};
constexpr TypeCrossover MID_TWEETER_XO{600, 0};
constexpr TypeCrossover MID_WOOFER_XO{70, 1900};
constexpr TypeCrossover FULL_RANGE_XO{70, 0};
constexpr TypeCrossover SUBWOOFER_XO{30, 50};

// Indexed directly by speaker type, so ApplyTypeCrossover rejects a type above SPEAKER_TYPE_MAX
// before reading a row.
constexpr TypeCrossover TYPE_CROSSOVERS[SPEAKER_TYPE_MAX + 1] = {
    NULL_XO, // 0
    TWEETER_XO,     MIDRANGE_XO,    WOOFER_XO,
    MID_TWEETER_XO, MID_WOOFER_XO,  FULL_RANGE_XO, // 1..6 front left
    TWEETER_XO,     MIDRANGE_XO,    WOOFER_XO,
    MID_TWEETER_XO, MID_WOOFER_XO,  FULL_RANGE_XO, // 7..12 front right
    TWEETER_XO,     WOOFER_XO,      FULL_RANGE_XO, // 13..15 rear left
    TWEETER_XO,     WOOFER_XO,      FULL_RANGE_XO, // 16..18 rear right
    TWEETER_XO,     WOOFER_XO,      FULL_RANGE_XO, // 19..21 centre
    SUBWOOFER_XO,   SUBWOOFER_XO,   SUBWOOFER_XO,  // 22..24 subwoofers
    MIDRANGE_XO,    MID_TWEETER_XO, MID_WOOFER_XO, // 25..27 rear left
    MIDRANGE_XO,    MID_TWEETER_XO, MID_WOOFER_XO, // 28..30 rear right
};

// Any non-zero sync state becomes 1, so the changed flags hold only 0 or 1. Storing 0 while
// unsynchronised also clears an older mark.
int SyncedFlag()
{
    return g_bDeviceSynced != 0 ? 1 : 0;
}

} // namespace

CKTV_OutData::CKTV_OutData()
{
    m_byMixLevelA.fill(MIX_LEVEL_DEFAULT);
    m_byMixLevelB.fill(MIX_LEVEL_DEFAULT);
}

CKTV_OutData::~CKTV_OutData()
{
    std::scoped_lock lock(g_csSendQueue);
    // Clears every slot that points at this object, so later link copies never reach a destroyed
    // output. This runs under the lock the setters hold while walking the table.
    for (CKTV_OutData*& pOutput : g_pLinkOutput) {
        if (pOutput == this)
            pOutput = nullptr;
    }
}

void CKTV_OutData::MarkMain()
{
    m_bMainChanged = SyncedFlag();
}

void CKTV_OutData::MarkLimiter()
{
    m_bLimiterChanged = SyncedFlag();
}

void CKTV_OutData::MarkIn()
{
    m_bInChanged = SyncedFlag();
}

void CKTV_OutData::ForEachLinked(const std::function<void(CKTV_OutData&)>& fn) const
{
    // A channel index outside the table has no link group: nothing is called.
    if (m_nChannel >= OUTPUT_CHANNELS)
        return;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        CKTV_OutData* pOther = g_pLinkOutput[i];
        // For example, with link ids {1, 1, 2, ...}, output 0 calls fn on output 1 only. An output
        // whose id is shared by no other output calls fn on nothing.
        if (i != m_nChannel && g_nLinkGroup[i] == g_nLinkGroup[m_nChannel] && pOther != nullptr &&
            pOther != this)
            fn(*pOther);
    }
}

void CKTV_OutData::ApplyGeqModeToBands()
{
    for (int i = 0; i < BAND_COUNT; ++i) {
        // Only bands 0..BAND_COUNT-1 take the mode; GetAt yields nullptr for a band not yet built,
        // which is skipped.
        if (CFilter* pBand = m_Eq.GetAt(i))
            pBand->SetGeqMode(m_nGeqMode != 0);
    }
}

// ---- Main group

void CKTV_OutData::CopyMainToLinked()
{
    // Passes every main value, but SetLinkedMain uses only gain and GEQ mode.
    ForEachLinked([this](CKTV_OutData& other) {
        other.SetLinkedMain(m_bOn, m_bPolarity, m_nGain, m_nDelay, m_nGeqMode, m_nSpeakerType);
    });
}

void CKTV_OutData::SetLinkedMain(BYTE, BYTE, WORD wGain, WORD, BYTE byGeqMode, BYTE)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nGain = wGain;
    // Gain-is-zero follows the received code, as in SetGain.
    m_bGainZero = wGain == 0;
    // The bands are walked only when the mode really changes. Nothing is copied onward, so linked
    // outputs never bounce copies back and forth.
    if (byGeqMode != m_nGeqMode) {
        m_nGeqMode = byGeqMode;
        ApplyGeqModeToBands();
    }
    MarkMain();
}

void CKTV_OutData::SetGain(WORD wCode)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nGain = wCode;
    m_bGainZero = wCode == 0;
    // The value is stored before the copy because the lambda reads this object's members. The main
    // flag is marked last.
    CopyMainToLinked();
    MarkMain();
}

void CKTV_OutData::SetGainZero(int bZero)
{
    std::scoped_lock lock(g_csSendQueue);
    // m_nGain is left alone: GetGain reads 0 while the flag is set and returns the kept code once
    // it clears.
    m_bGainZero = bZero;
    MarkMain();
}

void CKTV_OutData::SetGeqMode(BYTE byMode)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nGeqMode = byMode;
    ApplyGeqModeToBands();
    CopyMainToLinked();
    MarkMain();
}

void CKTV_OutData::SetDelay(WORD wSamples)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nDelay = wSamples;
    MarkMain();
}

void CKTV_OutData::SetOn(BYTE byOn)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bOn = byOn;
    MarkMain();
}

void CKTV_OutData::SetPolarity(BYTE byPolarity)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bPolarity = byPolarity;
    MarkMain();
}

void CKTV_OutData::SetOutputType(BYTE byType)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nSpeakerType = byType;
    // No main mark here. The crossover filters are marked by ApplyCrossover's user-edit arguments.
    ApplyTypeCrossover(byType);
}

void CKTV_OutData::SetTypeOnly(BYTE byType)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nSpeakerType = byType;
    // Unlike SetOutputType, the filters' frequencies, families and slopes stay as they are.
    if (CFilter* pHighPass = GetHighPass())
        pHighPass->SetDragMode(IsTweeterType(byType) ? DRAG_MODE_TWEETER : DRAG_MODE_OTHER);
}

void CKTV_OutData::SetTypeAndCrossover(BYTE byType, const CrossoverRecord& rec)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nSpeakerType = byType;
    ApplyCrossover(rec.wHighFreq, rec.byHighFamily, rec.byHighSlope, rec.wLowFreq, rec.byLowFamily,
                   rec.byLowSlope);
}

void CKTV_OutData::SetTypeAndMark(BYTE byType)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nSpeakerType = byType;
    // Set to 1 directly, not through SyncedFlag, so the mark survives even with no device
    // synchronised.
    m_bMainChanged = 1;
}

// Frequency, family and slope of both pass filters as user edits: each marks its filter
// while a device is synchronised, and a crossover filter moves its slider.
void CKTV_OutData::ApplyCrossover(int nHighFreq, int nHighFamily, int nHighSlope, int nLowFreq,
                                  int nLowFamily, int nLowSlope)
{
    CFilter* pHighPass = GetHighPass();
    CFilter* pLowPass = GetLowPass();
    // Both filters exist only when the EQ holds all ELEMENT_COUNT elements; before BuildEq nothing
    // is changed.
    if (pHighPass == nullptr || pLowPass == nullptr)
        return;
    pHighPass->SetFreq(nHighFreq, true);
    pHighPass->SetFamily(nHighFamily, true);
    pHighPass->SetSlope(nHighSlope, true);
    pLowPass->SetFreq(nLowFreq, true);
    pLowPass->SetFamily(nLowFamily, true);
    pLowPass->SetSlope(nLowSlope, true);
}

void CKTV_OutData::ApplyTypeCrossover(BYTE byType)
{
    std::scoped_lock lock(g_csSendQueue);
    // A type from the device or a file may lie beyond the table: no default exists for it.
    if (byType > SPEAKER_TYPE_MAX)
        return;
    if (CFilter* pHighPass = GetHighPass())
        pHighPass->SetDragMode(IsTweeterType(byType) ? DRAG_MODE_TWEETER : DRAG_MODE_OTHER);
    // Worked case: type 3 gives a 70 Hz high-pass and a 320 Hz low-pass. Type 1 gives a 3400 Hz
    // high-pass, and its 0 low-pass is replaced by TopFrequency().
    const TypeCrossover& xo = TYPE_CROSSOVERS[byType];
    const int nTop = TopFrequency();
    ApplyCrossover(xo.nHighPass != 0 ? xo.nHighPass : nTop, FAMILY_BESSEL, SLOPE_12DB,
                   xo.nLowPass != 0 ? xo.nLowPass : nTop, FAMILY_BESSEL, SLOPE_12DB);
}

// ---- Mix levels

void CKTV_OutData::SetMixLevel(int nSource, BYTE byLevel)
{
    // The range check runs before the lock, so a bad source returns without locking.
    if (nSource < 1 || nSource > MIX_SOURCES)
        return;
    std::scoped_lock lock(g_csSendQueue);
    const bool bGroupA = nSource <= MIX_GROUP_SOURCES;
    // Sources 1..8 map to A[0..7] and 9..16 to B[0..7]. For example, source 8 is A[7] and source
    // 11 is B[11 - 1 - 8] = B[2].
    BYTE& byStored =
        bGroupA ? m_byMixLevelA[nSource - 1] : m_byMixLevelB[nSource - 1 - MIX_GROUP_SOURCES];
    // An unchanged level leaves its group's flag as it was.
    if (byStored == byLevel)
        return;
    byStored = byLevel;
    (bGroupA ? m_bMixAChanged : m_bMixBChanged) = SyncedFlag();
}

// Same mapping as SetMixLevel; a source outside 1..16 reads 0.
BYTE CKTV_OutData::GetMixLevel(int nSource) const
{
    if (nSource < 1 || nSource > MIX_SOURCES)
        return 0;
    return nSource <= MIX_GROUP_SOURCES ? m_byMixLevelA[nSource - 1]
                                        : m_byMixLevelB[nSource - 1 - MIX_GROUP_SOURCES];
}

// ---- Limiter

void CKTV_OutData::SetLimitThreshold(WORD wCode)
{
    std::scoped_lock lock(g_csSendQueue);
    // Comparing first keeps an unchanged value from marking the limiter group or clearing an older
    // mark.
    if (m_nLimitThreshold == wCode)
        return;
    m_nLimitThreshold = wCode;
    MarkLimiter();
}

void CKTV_OutData::SetLimitAttack(BYTE byCode)
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_nLimitAttack == byCode)
        return;
    m_nLimitAttack = byCode;
    MarkLimiter();
}

void CKTV_OutData::SetLimitRelease(WORD wCode)
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_nLimitRelease == wCode)
        return;
    m_nLimitRelease = wCode;
    MarkLimiter();
}

void CKTV_OutData::SetLinkedLimiter(WORD wThreshold, BYTE byAttack, WORD wRelease)
{
    std::scoped_lock lock(g_csSendQueue);
    // No comparison here: a linked copy always marks, even with equal values.
    m_nLimitThreshold = wThreshold;
    m_nLimitAttack = byAttack;
    m_nLimitRelease = wRelease;
    MarkLimiter();
}

void CKTV_OutData::CopyLimiterToLinked()
{
    std::scoped_lock lock(g_csSendQueue);
    // Passes threshold, attack and release to each linked output. The receivers do not copy
    // further.
    ForEachLinked([this](CKTV_OutData& other) {
        other.SetLinkedLimiter(m_nLimitThreshold, m_nLimitAttack, m_nLimitRelease);
    });
}

// ---- Input shares

void CKTV_OutData::CopyInOffToLinked()
{
    std::scoped_lock lock(g_csSendQueue);
    ForEachLinked([this](CKTV_OutData& other) {
        // The receivers' SetLinkedInOff does nothing, so the off switches stay per output.
        other.SetLinkedInOff(m_bInLeftOff, m_bInRightOff, m_bInMixOff);
    });
}

void CKTV_OutData::CopyInToLinked()
{
    ForEachLinked(
        [this](CKTV_OutData& other) { other.SetLinkedIn(m_nInLeft, m_nInRight, m_nInMix); });
}

void CKTV_OutData::SetLinkedIn(BYTE byLeft, BYTE byRight, BYTE byMix)
{
    std::scoped_lock lock(g_csSendQueue);
    // Stores all three shares unconditionally; nothing is copied onward.
    m_nInLeft = byLeft;
    m_nInRight = byRight;
    m_nInMix = byMix;
    MarkIn();
}

void CKTV_OutData::SetInLeftOff(int bOff)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bInLeftOff = bOff;
    // The off switch drives the share: off stores 0, on stores 1.
    m_nInLeft = bOff ? 0 : 1;
    CopyInOffToLinked();
    MarkIn();
}

void CKTV_OutData::SetInRightOff(int bOff)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bInRightOff = bOff;
    m_nInRight = bOff ? 0 : 1;
    CopyInOffToLinked();
    MarkIn();
}

void CKTV_OutData::SetInMixOff(int bOff)
{
    std::scoped_lock lock(g_csSendQueue);
    // Only the switch is stored: no share change and no in-group mark.
    m_bInMixOff = bOff;
    CopyInOffToLinked();
}

void CKTV_OutData::SetChannelIndex(BYTE byIndex)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nChannel = byIndex;
    // Channels 0, 2 and 4 clear the left off switch and set the left share to 1; channels 1, 3 and
    // 5 do the same for the right share. Channels 6..11 leave both switches as they are. The index
    // also selects the link id and block, so it must be set before link copies or writers run.
    if (byIndex == 0 || byIndex == 2 || byIndex == 4) {
        m_bInLeftOff = 0;
        m_nInLeft = 1;
    } else if (byIndex == 1 || byIndex == 3 || byIndex == 5) {
        m_bInRightOff = 0;
        m_nInRight = 1;
    }
}

void CKTV_OutData::SetInLeft(BYTE by)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nInLeft = by;
    CopyInToLinked();
    MarkIn();
}

void CKTV_OutData::SetInRight(BYTE by)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nInRight = by;
    CopyInToLinked();
    MarkIn();
}

void CKTV_OutData::SetInMix(BYTE by)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nInMix = by;
    CopyInToLinked();
    MarkIn();
}

void CKTV_OutData::SetShareA(BYTE by)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nShareA = by;
    // The zero flag is derived from the share; SetShareAZero can also set it alone.
    m_bShareAZero = by == 0;
    CopyInToLinked();
    MarkIn();
}

void CKTV_OutData::SetShareB(BYTE by)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nShareB = by;
    m_bShareBZero = by == 0;
    CopyInToLinked();
    MarkIn();
}

// ---- Spare members

void CKTV_OutData::SetSpareRecord(std::span<const BYTE, 8> record)
{
    // The spare record shares the limiter group's changed flag.
    std::scoped_lock lock(g_csSendQueue);
    std::copy(record.begin(), record.end(), m_bySpareRecord.begin());
    MarkLimiter();
}

void CKTV_OutData::CopySpareToLinked()
{
    std::scoped_lock lock(g_csSendQueue);
    ForEachLinked([this](CKTV_OutData& other) { other.SetSpareRecord(m_bySpareRecord); });
}

// ---- Flags

int CKTV_OutData::GetCrossoverGroup() const
{
    const CFilter* pHighPass = GetHighPass();
    // Reads 0 until the EQ holds all ELEMENT_COUNT elements.
    return pHighPass != nullptr ? pHighPass->GetIndexByte() : 0;
}

int CKTV_OutData::StepCrossoverChanged()
{
    return m_Eq.StepPassFiltersChanged();
}

void CKTV_OutData::SetChangedFlags(int nValue)
{
    std::scoped_lock lock(g_csSendQueue);
    // The name flag is not among these; use SetNameChanged or DropChanges for it.
    m_bInChanged = nValue;
    m_bMainChanged = nValue;
    m_bLimiterChanged = nValue;
    m_bMixBChanged = nValue;
    m_bMixAChanged = nValue;
    // A non-zero value also tells every EQ element to step its sent frequency.
    m_Eq.StepAllSentFreq(nValue != 0);
}

void CKTV_OutData::DropChanges()
{
    std::scoped_lock lock(g_csSendQueue);
    m_bInChanged = 0;
    m_bMainChanged = 0;
    m_bLimiterChanged = 0;
    m_bMixBChanged = 0;
    m_bMixAChanged = 0;
    // Unlike SetChangedFlags, the name flag is cleared too.
    m_bNameChanged = 0;
    m_Eq.DropChanges();
}

// ---- Name, EQ, bypass

void CKTV_OutData::SetName(const std::string& strName)
{
    std::scoped_lock lock(g_csSendQueue);
    m_strName = strName;
    m_bNameChanged = SyncedFlag();
}

std::string CKTV_OutData::GetName() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_strName;
}

void CKTV_OutData::BuildEq(int nLastBand, int nPassGroup, int nHpDragMode, int nHpFreq)
{
    m_Eq.BuildOutputEq(nLastBand, nPassGroup, nHpDragMode, nHpFreq);
}

CFilter* CKTV_OutData::GetHighPass() const
{
    // Returns nullptr unless the EQ has exactly ELEMENT_COUNT (33) elements, so every caller must
    // handle a missing filter.
    return m_Eq.GetSize() == ELEMENT_COUNT ? m_Eq.GetHighPass() : nullptr;
}

CFilter* CKTV_OutData::GetLowPass() const
{
    return m_Eq.GetSize() == ELEMENT_COUNT ? m_Eq.GetLowPass() : nullptr;
}

void CKTV_OutData::SetAllBypass(int bOn)
{
    m_Eq.SetBypassAll(bOn != 0, ELEMENT_COUNT);
}

int CKTV_OutData::CheckAllBypass()
{
    std::scoped_lock lock(g_csSendQueue);
    // The result is cached in m_bAllBypass as well as returned.
    m_bAllBypass = m_Eq.IsAllBypassed(ELEMENT_COUNT);
    return m_bAllBypass;
}

// ---- Copies

void CKTV_OutData::CopySettings(const CKTV_OutData& src)
{
    std::scoped_lock lock(g_csSendQueue);
    m_Eq.CopyFrom(src.m_Eq);
    m_nGain = src.m_nGain;
    // Gain-is-zero is recomputed from the copied code rather than copied. The curve is rebuilt
    // last, after the EQ and GEQ mode are in place.
    m_bGainZero = m_nGain == 0;
    m_nGeqMode = src.m_nGeqMode;
    ApplyGeqModeToBands();
    m_nLimitThreshold = src.m_nLimitThreshold;
    m_nLimitAttack = src.m_nLimitAttack;
    m_nLimitRelease = src.m_nLimitRelease;
    CalcCurve();
}

void CKTV_OutData::CopyFrom(const CKTV_OutData& src)
{
    std::scoped_lock lock(g_csSendQueue);
    // Gain-is-zero is copied as it stands. No changed flag is set and the curve is not recomputed,
    // unlike CopySettings.
    m_strName = src.m_strName;
    m_bOn = src.m_bOn;
    m_bPolarity = src.m_bPolarity;
    m_nGain = src.m_nGain;
    m_bGainZero = src.m_bGainZero;
    m_nDelay = src.m_nDelay;
    m_nSpeakerType = src.m_nSpeakerType;
    m_nLimitThreshold = src.m_nLimitThreshold;
    m_nLimitAttack = src.m_nLimitAttack;
    m_nLimitRelease = src.m_nLimitRelease;
    m_bySpare = src.m_bySpare;
    m_nInLeft = src.m_nInLeft;
    m_nInRight = src.m_nInRight;
    m_nInMix = src.m_nInMix;
    m_bInLeftOff = src.m_bInLeftOff;
    m_bInRightOff = src.m_bInRightOff;
    m_bInMixOff = src.m_bInMixOff;
    m_nSplit = src.m_nSplit;
    m_Eq.CopyFrom(src.m_Eq);
    std::copy_n(src.m_byMixLevelA.begin(), 6, m_byMixLevelA.begin());
}

// ---- Curve

void CKTV_OutData::SetCurveRect(const CRect& rc)
{
    std::scoped_lock lock(g_csSendQueue);
    // Curve and EQ take the same rectangle before CalcCurve, which plots through both.
    m_Curve.SetRect(rc);
    m_Eq.SetPlotRect(rc);
    CalcCurve();
}

void CKTV_OutData::CalcBaseY()
{
    m_Curve.CalcBaseY();
}

void CKTV_OutData::CalcCurve()
{
    std::scoped_lock lock(g_csSendQueue);
    // The base line comes first, then the EQ sums its element responses and the curve takes their
    // float Y values.
    CalcBaseY();
    m_Eq.SumCurvesF();
    m_Curve.TakeFloatY(m_Eq);
}

void CKTV_OutData::ShowBandCurve(int nElement)
{
    std::scoped_lock lock(g_csSendQueue);
    CalcBaseY();
    // Like CalcCurve, but only one element's response, into the integer points.
    m_Eq.ShowOutputBandCurve(nElement);
    m_Curve.TakeY(m_Eq);
}
