/*
 * Holds the parameters of one filter element and keeps its response in step with them, all under
 * g_csSendQueue. Each public setter stores the value (often through a Store helper), recomputes
 * the marker and response with CalcMarker and CalcResponse, and, for user edits, sets the changed
 * flag through SetFlag. CalcResponse designs biquad sections with DesignSections and evaluates the
 * squared magnitude only when those sections differ from the cached ones. It then marks the levels
 * and curve stale, and GetResponse and GetCurve rebuild them when next read. StepSentFreq moves
 * the device frequency toward the target by one octave per call, and Serialize loads a record into
 * locals and checks it before any member changes.
 */
#include "model/data/CFilter.h"

#include "model/data/ISliderSink.h"
#include "model/image/Conversions.h"
#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "platform/CNumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace {

// Bounds of the doubles a file or a programmatic setter may store: far wider than any
// band record can carry (-60 .. +6493.5 dB, 0.05 .. 655.4 octaves), narrow enough that
// every pixel and frequency derived from them stays finite.
constexpr double GAIN_LIMIT_DB = 10000.0;
constexpr double BANDWIDTH_LIMIT_OCT = 1000.0;
// The largest frequency a loaded record may hold: 65535 Hz, for both the target and the device
// frequency.
constexpr int RECORD_FREQ_MAX = 0xFFFF;

// Serialize, SetGain and SetBandwidth all pass through these checks, so a value that fails one is
// never stored.
bool IsStorableGain(double d)
{
    return std::isfinite(d) && std::fabs(d) <= GAIN_LIMIT_DB;
}

bool IsStorableBandwidth(double d)
{
    return std::isfinite(d) && std::fabs(d) <= BANDWIDTH_LIMIT_OCT;
}

// True when the device may take the target at once: at most one octave away.
bool IsWithinOctave(int nFreq, int nSentFreq)
{
    // The upper branch uses integer division: 3999 / 2000 gives 1, which is within an octave,
    // while 4000 / 2000 gives 2, which is not. The lower branch divides as doubles, so 1000 / 2000
    // = 0.5 is within and 999 / 2000 is not. Callers force a device frequency of 0 or less to 20
    // first, so the divisor is never zero.
    if (nFreq >= nSentFreq)
        return nFreq / nSentFreq < 2;
    return static_cast<double>(nFreq) / nSentFreq >= 0.5;
}

std::string QText(int nBandwidthIndex, const char* pszWide, const char* pszNarrow)
{
    // A Q above 10 uses the wide format, which the callers give one fewer decimal.
    const double dQ = BandwidthIndexToQ(nBandwidthIndex);
    return CNumberText::Format(dQ > 10 ? pszWide : pszNarrow, dQ);
}

} // namespace

CFilter::CFilter() = default;

void CFilter::SetFlag()
{
    // A user edit made while not synchronised clears a pending change rather than leaving it set.
    m_bChanged = g_bDeviceSynced != 0;
}

void CFilter::CalcMarker()
{
    if (m_bEqBand)
        CalcBandMarker();
    else
        CalcPassMarker();
}

// ---- Persistence and copying

void CFilter::Serialize(CArchive& ar)
{
    // The lock is held across the transfer and the recomputation, so the worker never packs a
    // half-loaded record.
    std::scoped_lock lock(g_csSendQueue);
    if (ar.IsStoring()) {
        // This order must match the load order below, field for field.
        ar << m_nType << m_nFreq << m_nSentFreq << m_dGain << std::int32_t{m_bBypassAll}
           << std::int32_t{m_bBypass} << m_dBandwidth << m_nFamily << m_nSlope << m_nIndex;
    } else {
        // Reading into locals means a short or rejected record leaves every member as it was.
        std::int32_t nType = 0, nFreq = 0, nSentFreq = 0, nBypassAll = 0, nBypass = 0, nFamily = 0,
                     nSlope = 0, nIndex = 0;
        double dGain = 0, dBandwidth = 0;
        ar >> nType >> nFreq >> nSentFreq >> dGain >> nBypassAll >> nBypass >> dBandwidth >>
            nFamily >> nSlope >> nIndex;
        if (ar.IsFailed())
            return;
        // Type, family, slope and index are stored as read; only the frequencies and the two
        // doubles are range-checked.
        if (nFreq < 0 || nFreq > RECORD_FREQ_MAX || nSentFreq < 0 || nSentFreq > RECORD_FREQ_MAX ||
            !IsStorableGain(dGain) || !IsStorableBandwidth(dBandwidth)) {
            ar.SetFailed();
            return;
        }
        m_nType = nType;
        m_nFreq = nFreq;
        m_nSentFreq = nSentFreq;
        m_dGain = dGain;
        m_bBypassAll = nBypassAll != 0;
        m_bBypass = nBypass != 0;
        m_dBandwidth = dBandwidth;
        m_nFamily = nFamily;
        m_nSlope = nSlope;
        m_nIndex = nIndex;
    }
    CalcMarker();
    CalcResponse();
}

void CFilter::CopyFrom(const CFilter& src)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nType = src.m_nType;
    m_nFreq = src.m_nFreq;
    // The device frequency takes the source's target, so the copy starts with no ramp pending. The
    // index is not copied.
    m_nSentFreq = src.m_nFreq;
    m_dGain = src.m_dGain;
    m_bBypass = src.m_bBypass;
    m_bBypassAll = src.m_bBypassAll;
    m_dBandwidth = src.m_dBandwidth;
    m_nFamily = src.m_nFamily;
    m_nSlope = src.m_nSlope;
    CalcMarker();
    CalcResponse();
}

void CFilter::ResetBand(int nHz)
{
    std::scoped_lock lock(g_csSendQueue);
    // The changed flag and bypass-all are not touched.
    m_nFreq = m_nSentFreq = nHz;
    m_dBandwidth = 0.65;
    m_dGain = 0.0;
    m_bBypass = true;
    CalcMarker();
    CalcResponse();
}

// ---- Setters

void CFilter::StoreFreq(int nHz, bool bUser)
{
    if (!m_bEqBand) {
        // Crossover filters move both frequencies together, with no octave ramp.
        m_nFreq = m_nSentFreq = nHz;
        if (bUser && m_pSlider != nullptr)
            m_pSlider->SetFreqValue(nHz);
        return;
    }
    m_nFreq = nHz;
    // A load or device update, or any edit while not synchronised, moves the device frequency at
    // once.
    if (!bUser || !g_bDeviceSynced)
        m_nSentFreq = nHz;
    if (!bUser)
        return;
    // A device frequency of 0 (from device data) has no ratio: it counts as 20 Hz.
    if (m_nSentFreq <= 0)
        m_nSentFreq = 20;
    // With the device at 1000 Hz, a target of 1500 gives 1500 / 1000 = 1, so the device takes 1500
    // at once. A target of 5000 gives 5, so the device stays at 1000 and StepSentFreq ramps it.
    if (IsWithinOctave(m_nFreq, m_nSentFreq))
        m_nSentFreq = m_nFreq;
}

void CFilter::SetFreq(int nHz, bool bUser)
{
    std::scoped_lock lock(g_csSendQueue);
    StoreFreq(nHz, bUser);
    CalcMarker();
    CalcResponse();
    if (bUser)
        SetFlag();
}

void CFilter::SetSentFreq(int nHz)
{
    std::scoped_lock lock(g_csSendQueue);
    // Stores only; there is no recomputation and no flag.
    m_nSentFreq = nHz;
}

void CFilter::StepSentFreq(bool bValue)
{
    std::scoped_lock lock(g_csSendQueue);
    // Once the device has reached the target, the flag takes bValue, which ends the ramp.
    if (m_nFreq == m_nSentFreq) {
        m_bChanged = bValue;
        return;
    }
    if (m_nSentFreq <= 0)
        m_nSentFreq = 20;
    // For a target of 5000 with the device at 1000, successive calls give 2000, then 4000, then
    // 5000 (the ratio is 1.25). For a target of 100, calls give 500, 250, 125, then 100.
    if (m_nFreq / m_nSentFreq >= 2)
        m_nSentFreq *= 2;
    else if (static_cast<double>(m_nFreq) / m_nSentFreq <= 0.5)
        m_nSentFreq /= 2;
    else
        m_nSentFreq = m_nFreq;
    m_bChanged = true;
}

void CFilter::DropChange()
{
    std::scoped_lock lock(g_csSendQueue);
    // Only the flag clears; the device frequency stays where the ramp left it.
    m_bChanged = false;
}

void CFilter::StoreType(int nType)
{
    m_nType = nType;
    if (nType == FILTER_LOW_PASS)
        m_nSentFreq = TopFrequency();
}

void CFilter::SetType(int nType)
{
    std::scoped_lock lock(g_csSendQueue);
    StoreType(nType);
    CalcResponse();
    SetFlag();
}

void CFilter::SetSlope(int nSlope, bool bUser)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nSlope = nSlope;
    CalcResponse();
    if (bUser)
        SetFlag();
}

void CFilter::SetFamily(int nFamily, bool bUser)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nFamily = nFamily;
    CalcResponse();
    if (bUser)
        SetFlag();
}

void CFilter::SetBandwidthIndex(int i)
{
    std::scoped_lock lock(g_csSendQueue);
    // For example, index 0 gives 0.05 octaves and index 60 gives 0.65.
    m_dBandwidth = i * 0.01 + 0.05;
    // Only EQ bands have bandwidth handles to move.
    if (m_bEqBand)
        CalcBandwidthHandles();
    CalcResponse();
    SetFlag();
}

void CFilter::SetBandwidthIndexDrag(int i)
{
    SetBandwidthIndex(i); // the handles of a drag are placed like any others
}

void CFilter::StoreGainPos(int p)
{
    // Position 200 gives 0 dB, 0 gives -20 dB and 230 gives +3 dB. A zero gain sets the band's
    // bypass but leaves bypass-all as it is.
    m_dGain = p * 0.1 - 20;
    if (m_dGain != 0.0) {
        m_bBypass = false;
        m_bBypassAll = false;
    } else {
        m_bBypass = true;
    }
}

void CFilter::SetGainPos(int p)
{
    std::scoped_lock lock(g_csSendQueue);
    StoreGainPos(p);
    // Crossover markers do not depend on gain.
    if (m_bEqBand)
        CalcBandMarker();
    CalcResponse();
    SetFlag();
}

void CFilter::SetBypass(bool b)
{
    std::scoped_lock lock(g_csSendQueue);
    // With bypass-all on, the first call only clears it. At 0 dB the call stops there, with no
    // recompute and no flag. Otherwise it goes on to store b.
    if (m_bBypassAll) {
        m_bBypassAll = false;
        if (m_dGain == 0.0)
            return;
    } else if (m_bBypass == b || m_dGain == 0.0) {
        return;
    }
    m_bBypass = b;
    if (!b)
        m_bBypassAll = false;
    CalcMarker();
    CalcResponse();
    SetFlag();
}

void CFilter::SetBypassAll(bool bOn)
{
    std::scoped_lock lock(g_csSendQueue);
    if (bOn) {
        // A second on before an off saves true, so the following off leaves bypass-all set.
        m_bSavedBypassAll = m_bBypassAll;
        m_bBypassAll = true;
    } else {
        m_bBypassAll = m_bSavedBypassAll;
    }
    // A band that is itself bypassed draws flat either way, so nothing needs recomputing.
    // SetBypassAll never sets the flag.
    if (!m_bBypass) {
        CalcMarker();
        CalcResponse();
    }
}

void CFilter::SetGeqMode(bool b)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bGeqMode = b;
    // The band marker and label depend on this mode, for example a label with gain only.
    CalcBandMarker();
}

void CFilter::SetBandwidth(double dOctaves)
{
    std::scoped_lock lock(g_csSendQueue);
    // A value out of range is ignored silently, with no flag set.
    if (!IsStorableBandwidth(dOctaves))
        return;
    m_dBandwidth = dOctaves;
    if (m_bEqBand)
        CalcBandwidthHandles();
    CalcResponse();
    SetFlag();
}

void CFilter::SetGain(double dDb)
{
    std::scoped_lock lock(g_csSendQueue);
    if (!IsStorableGain(dDb))
        return;
    m_dGain = dDb;
    if (m_bEqBand)
        CalcBandMarker();
    CalcResponse();
    SetFlag();
}

void CFilter::SetShelfType(int nCode)
{
    std::scoped_lock lock(g_csSendQueue);
    switch (nCode) {
    case 0:
        m_nType = FILTER_PEQ;
        break;
    case 1:
    case 2:
        m_nType = FILTER_LOW_SHELF;
        m_nSlope = nCode - 1;
        // A low shelf caps the target at 2000 Hz (5000 becomes 2000); a high shelf raises it to at
        // least 2000 (800 becomes 2000). The device frequency is not moved.
        m_nFreq = std::min(m_nFreq, 2000);
        break;
    case 3:
    case 4:
        m_nType = FILTER_HIGH_SHELF;
        m_nSlope = nCode - 3;
        m_nFreq = std::max(m_nFreq, 2000);
        break;
    default:
        // An unknown code changes nothing.
        return;
    }
    CalcBandMarker();
    CalcResponse();
    SetFlag();
}

void CFilter::SetLowShelf(int nSlope)
{
    // Only slopes 0 and 1 map onto codes 1 to 4.
    if (nSlope == 0 || nSlope == 1)
        SetShelfType(1 + nSlope);
}

void CFilter::SetHighShelf(int nSlope)
{
    if (nSlope == 0 || nSlope == 1)
        SetShelfType(3 + nSlope);
}

// ---- Getters

int CFilter::GetGainPos() const
{
    if (IsBypassed())
        return 200;
    // Rounded to the nearest step (not truncated), so that a gain below -20 dB from the
    // device keeps its code through a load and a send.
    return TruncToInt(std::round((m_dGain + 20.0) * 100.0 / 10.0));
}

int CFilter::GetBandwidthIndex() const
{
    // The added 0.05 lets a bandwidth stored from index i still read i when the quotient falls
    // just short of it: 0.65 gives about 60.05, which is index 60.
    return TruncToInt((m_dBandwidth - 0.05) / 0.01 + 0.05);
}

int CFilter::GetShelfCode() const
{
    // The inverse of the codes SetShelfType takes.
    if (m_nType == FILTER_LOW_SHELF)
        return 1 + m_nSlope;
    if (m_nType == FILTER_HIGH_SHELF)
        return 3 + m_nSlope;
    return 0;
}

// ---- Texts

std::string CFilter::GetFreqText() const
{
    return CNumberText::Format("%dHz", m_nFreq);
}

std::string CFilter::GetGainText() const
{
    // A bypassed element shows 0.0dB whatever gain it stores.
    return IsBypassed() ? std::string("0.0dB") : CNumberText::Format("%0.1fdB", m_dGain);
}

std::string CFilter::GetBandwidthText() const
{
    return CNumberText::Format("%0.2fOct", m_dBandwidth);
}

std::string CFilter::GetQText() const
{
    return QText(GetBandwidthIndex(), "%0.2f", "%0.3f");
}

std::string CFilter::GetTypeText() const
{
    // High-pass, low-pass and unknown types give an empty text.
    switch (m_nType) {
    case FILTER_PEQ:
        return std::string(UiText("参量均衡", "PEQ"));
    case FILTER_LOW_SHELF:
        return std::string(UiText("低架", "Lo_Shf"));
    case FILTER_HIGH_SHELF:
        return std::string(UiText("高架", "Hi_Shf"));
    default:
        return {};
    }
}

std::string CFilter::GetFamilyText() const
{
    switch (m_nFamily) {
    case FAMILY_LINK_RIL:
        return std::string(UiText("宁克", "Link_Ril"));
    case FAMILY_BUTTER_W:
        return std::string(UiText("巴特沃斯", "Butter_W"));
    case FAMILY_BESSEL:
        return std::string(UiText("贝塞尔", "Bessel"));
    default:
        return {};
    }
}

std::string CFilter::GetShelfSlopeText() const
{
    switch (m_nSlope) {
    case 0:
        return "6dB/Oct";
    case 1:
        return "12dB/Oct";
    default:
        return {};
    }
}

std::string CFilter::GetSlopeText() const
{
    if (m_nSlopeTextMode == 0) {
        // Slope index n reads 6(n + 1) dB/Oct; for example, 2 reads 18dB/Oct.
        if (m_nSlope >= SLOPE_6DB && m_nSlope <= SLOPE_48DB)
            return CNumberText::Format("%ddB/Oct", 6 * (m_nSlope + 1));
        return m_nSlope == SLOPE_OFF ? std::string("OFF") : std::string();
    }
    // Mode 1 names only slopes 1 and 2; every other slope, and any other mode, gives an empty
    // text.
    if (m_nSlopeTextMode == 1) {
        if (m_nSlope == 1)
            return "12dB/Oct";
        if (m_nSlope == 2)
            return "24dB/Oct";
    }
    return {};
}

std::string CFilter::FormatLabel()
{
    // The label reads several members and writes m_strLabel, so the lock keeps it consistent.
    std::scoped_lock lock(g_csSendQueue);
    const std::string strGain =
        IsBypassed() ? std::string("0.0") : CNumberText::Format("%.1f", m_dGain);
    switch (m_nType) {
    case FILTER_PEQ:
        if (m_bGeqMode)
            m_strLabel = strGain + "dB";
        else
            m_strLabel = CNumberText::Format("%dHz ", m_nFreq) +
                         QText(GetBandwidthIndex(), "%.2f", "%.3f") + "Q " + strGain + "dB";
        break;
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF:
        m_strLabel =
            CNumberText::Format("%s %dHz ", m_nType == FILTER_LOW_SHELF ? "Lo" : "Hi", m_nFreq) +
            GetShelfSlopeText() + " " + strGain + "dB";
        break;
    case FILTER_HIGH_PASS:
    case FILTER_LOW_PASS:
        if (m_nSlope == SLOPE_OFF)
            m_strLabel = std::string(UiText("关闭", "OFF"));
        else
            m_strLabel = CNumberText::Format("%dHz ", m_nFreq);
        break;
    default:
        break; // the previous text stays
    }
    return m_strLabel;
}

// ---- Response

ResponseShape CFilter::DesignSections(FilterSections& out) const
{
    // Clearing out first means a Flat or Keep result carries no sections left over from the
    // caller.
    out = FilterSections{};
    switch (m_nType) {
    case FILTER_PEQ: {
        if (IsBypassed())
            return ResponseShape::Flat;
        // The peak always lies on an axis point.
        const double dCentre = CurrentFreqAxis()[FreqToAxisIndex(m_nFreq)];
        // In 96 kHz mode the section is designed from the Q of the bandwidth index; otherwise it
        // is designed from the octaves directly.
        out = g_b96kMode
                  ? PeakingSectionsQ(dCentre, m_dGain, BandwidthIndexToQ(GetBandwidthIndex()))
                  : PeakingSections(dCentre, m_dGain, m_dBandwidth);
        return ResponseShape::Sections;
    }
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF:
        if (IsBypassed())
            return ResponseShape::Flat;
        return ShelfSections(m_nType, m_nSlope, m_nFreq, m_dGain, out) ? ResponseShape::Sections
                                                                       : ResponseShape::Flat;
    case FILTER_HIGH_PASS:
        // A high-pass at 20 Hz or a low-pass at the top frequency, like a switched-off slope,
        // draws flat.
        if (m_nFreq == 20 || m_nSlope == SLOPE_OFF)
            return ResponseShape::Flat;
        return HighPassSections(m_nFreq, m_nFamily, m_nSlope, m_nSlopeTextMode, out)
                   ? ResponseShape::Sections
                   : ResponseShape::Flat;
    case FILTER_LOW_PASS:
        if (m_nFreq == TopFrequency() || m_nSlope == SLOPE_OFF)
            return ResponseShape::Flat;
        return LowPassSections(m_nFreq, m_nFamily, m_nSlope, m_nSlopeTextMode, out)
                   ? ResponseShape::Sections
                   : ResponseShape::Flat;
    default:
        return ResponseShape::Keep;
    }
}

bool CFilter::PowerStore::IsFor(const FilterSections& other) const
{
    // The squared magnitude is reused only when the axis mode matches and the first nCount
    // sections match byte for byte.
    return bValid && b96k == (g_b96kMode != 0) && sections.nCount == other.nCount &&
           std::memcmp(sections.sec, other.sec,
                       sizeof(BiquadSection) * static_cast<std::size_t>(other.nCount)) == 0;
}

void CFilter::CalcResponse()
{
    FilterSections sections;
    switch (DesignSections(sections)) {
    case ResponseShape::Sections:
    case ResponseShape::Flat: // no sections: all ones
        // A Flat result, or a design that fails and yields no sections, takes the shared all-ones
        // curve instead of the cache.
        if (sections.nCount > 0) {
            if (!m_pPower)
                m_pPower = std::make_unique<PowerStore>();
            if (!m_pPower->IsFor(sections)) {
                EvaluatePower(sections, m_pPower->d);
                m_pPower->bWithinLevelLimits = IsPowerWithinLimits(m_pPower->d);
                m_pPower->sections = sections;
                m_pPower->b96k = g_b96kMode != 0;
                m_pPower->bValid = true;
            }
            m_bFlat = false;
            m_bWithinLevelLimits = m_pPower->bWithinLevelLimits;
        } else {
            m_bFlat = true;
            m_bWithinLevelLimits = true;
        }
        // The levels are marked stale even when the cached power is reused, because m_bFlat may
        // have changed.
        m_bLevelsStale = true;
        break;
    case ResponseShape::Keep:
        break; // the response keeps its values, its points are placed again
    }
    // The curve is re-placed for every result, including Keep.
    m_bCurveStale = true;
}

const PowerCurve& CFilter::GetPower() const
{
    // One all-ones curve shared by every flat element, built on the first call.
    static const PowerStore flat = [] {
        PowerStore ones;
        std::fill(std::begin(ones.d), std::end(ones.d), 1.0);
        return ones;
    }();
    // CalcResponse creates m_pPower before it clears m_bFlat, so the dereference follows a created
    // store.
    return m_bFlat ? flat.d : m_pPower->d;
}

void CFilter::UpdateLevels() const
{
    // Zeros, meaning 0 dB at every point. GetResponse creates m_pLevels before it calls this.
    if (m_bFlat)
        std::fill(std::begin(m_pLevels->d), std::end(m_pLevels->d), 0.0);
    else
        PowerToLevel(m_pPower->d, m_pLevels->d);
    m_bLevelsStale = false;
}

void CFilter::UpdateCurve() const
{
    const double* pLevel = GetResponse();
    // Points 0 and CURVE_POINTS - 1 are the anchors, so axis point i lands at i + 1. Only y is set
    // here; PlaceCurvePoints sets x.
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        m_pCurve->pt[i + 1].y = DbToY(pLevel[i], m_nPlotHeight) + PLOT_TOP;
    m_bCurveStale = false;
}

const double* CFilter::GetResponse() const
{
    std::scoped_lock lock(g_csSendQueue);
    if (!m_pLevels)
        m_pLevels = std::make_unique<LevelStore>(); // zeros, as before any response
    if (m_bLevelsStale)
        UpdateLevels();
    return m_pLevels->d;
}

const CPoint* CFilter::GetCurve() const
{
    std::scoped_lock lock(g_csSendQueue);
    if (!m_pCurve) {
        // A new curve gets its anchors and x positions before UpdateCurve sets the y values.
        m_pCurve = std::make_unique<CurveStore>();
        PlaceCurvePoints();
    }
    if (m_bCurveStale)
        UpdateCurve();
    return m_pCurve->pt;
}
