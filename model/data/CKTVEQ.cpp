#include "model/data/CKTVEQ.h"

#include "model/image/Conversions.h"
#include "model/image/FreqTables.h"
#include "model/image/SendQueueLock.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>

namespace {

// Entry i of a default-frequency table; a builder asked for more bands than the table
// holds repeats its last frequency.
template <std::size_t N>
int TableFreq(const int (&table)[N], int i)
{
    return table[std::clamp(i, 0, static_cast<int>(N) - 1)];
}

} // namespace

CKTVEQ::CKTVEQ() = default;

CKTVEQ::~CKTVEQ()
{
    RemoveAllFilters();
}

CFilter* CKTVEQ::AddFilter()
{
    m_Filters.push_back(std::make_unique<CFilter>());
    return m_Filters.back().get();
}

void CKTVEQ::RemoveAllFilters()
{
    std::scoped_lock lock(g_csSendQueue);
    m_Filters.clear();
}

CFilter* CKTVEQ::GetAt(int i) const
{
    return i >= 0 && i < GetSize() ? m_Filters[static_cast<std::size_t>(i)].get() : nullptr;
}

CFilter* CKTVEQ::GetHighPass() const
{
    CFilter* pFilter = GetAt(GetSize() - 2);
    return pFilter != nullptr && pFilter->GetType() == FILTER_HIGH_PASS ? pFilter : nullptr;
}

CFilter* CKTVEQ::GetLowPass() const
{
    CFilter* pFilter = GetAt(GetSize() - 1);
    return pFilter != nullptr && pFilter->GetType() == FILTER_LOW_PASS ? pFilter : nullptr;
}

int CKTVEQ::GetBandIndexByte(int i) const
{
    const CFilter* pFilter = GetAt(i);
    return pFilter != nullptr ? pFilter->GetIndexByte() : 0;
}

// ---- Builders

template <typename FreqOf>
void CKTVEQ::AddBands(int nCount, FreqOf freqOf)
{
    for (int i = 0; i <= nCount; ++i) {
        CFilter* pBand = AddFilter();
        pBand->SetFreq(freqOf(i), true);
        pBand->SetIndex(i);
    }
}

// The inputs' pass filters at 6 dB/oct; the effect block's keep 18 dB/oct and take drag
// mode 8.
void CKTVEQ::AddBesselPassFilters(int nIndex, bool bEffect)
{
    for (int nType : {FILTER_HIGH_PASS, FILTER_LOW_PASS}) {
        CFilter* pPass = AddFilter();
        pPass->SetType(nType);
        if (!bEffect)
            pPass->SetSlope(SLOPE_6DB, true);
        pPass->SetFamily(FAMILY_BESSEL, true);
        pPass->SetEqBand(false);
        pPass->SetFreq(nType == FILTER_HIGH_PASS ? 20 : TopFrequency(), true);
        pPass->SetIndex(nIndex);
        pPass->SetSlopeTextMode(1);
        if (bEffect)
            pPass->SetDragMode(8);
    }
}

void CKTVEQ::BuildMicEq(int nCount, int nIndex, int)
{
    std::scoped_lock lock(g_csSendQueue);
    AddBands(nCount, [](int i) { return TableFreq(g_nEqFreq15, i); });
    // The first band is a low shelf, the last a high shelf, both 6 dB/oct.
    for (int i : {0, nCount}) {
        GetAt(i)->SetSlope(0, true);
        GetAt(i)->SetType(i == 0 ? FILTER_LOW_SHELF : FILTER_HIGH_SHELF);
    }
    AddBesselPassFilters(nIndex, false);
}

void CKTVEQ::BuildMusicEq(int nCount, int nIndex, int)
{
    std::scoped_lock lock(g_csSendQueue);
    AddBands(nCount, [](int i) {
        return i <= 14 ? TableFreq(g_nEqFreq15, i) : TableFreq(g_nIsoFreq31, i);
    });
    AddBesselPassFilters(nIndex, false);
}

void CKTVEQ::BuildEffectEq(int nCount, int nIndex, int)
{
    std::scoped_lock lock(g_csSendQueue);
    AddBands(nCount, [](int i) { return TableFreq(g_nEffectEqFreq, i); });
    AddBesselPassFilters(nIndex, true);
}

void CKTVEQ::BuildOutputEq(int nCount, int nIndex, int nDragMode, int nHpFreq)
{
    std::scoped_lock lock(g_csSendQueue);
    AddBands(nCount, [](int i) { return TableFreq(g_nIsoFreq31, i); });
    // Family and slope stay Linkwitz-Riley, 18 dB/oct; slope-text mode 0.
    CFilter* pHighPass = AddFilter();
    pHighPass->SetType(FILTER_HIGH_PASS);
    pHighPass->SetEqBand(false);
    pHighPass->SetFreq(nHpFreq, false);
    pHighPass->SetIndex(nIndex);
    pHighPass->SetDragMode(nDragMode);
    CFilter* pLowPass = AddFilter();
    pLowPass->SetType(FILTER_LOW_PASS);
    pLowPass->SetEqBand(false);
    pLowPass->SetFreq(TopFrequency(), false);
    pLowPass->SetIndex(nIndex);
    pLowPass->SetDragMode(12);
}

// ---- Plot and curves

void CKTVEQ::SetPlotRect(const CRect& rc)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nPlotHeight = rc.Height();
    m_nPlotWidth = rc.Width();
    const double* pAxis = CurrentFreqAxis();
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        m_ptCurve[i] =
            CPoint(FreqToX(pAxis[i], m_nPlotWidth) + CFilter::PLOT_LEFT, m_nPlotHeight / 2);
    for (const auto& pFilter : m_Filters)
        pFilter->SetPlotRect(rc);
}

// The levels of the elements add, so their squared magnitudes multiply: the channel's level
// is 10 log10 of the product of every element's squared magnitude, one logarithm per point
// rather than one per point and element. An element whose level reaches the clamp at
// +-LEVEL_LIMIT_DB (only device or file values that no control sets do that) adds its
// clamped level instead; and should the product leave the range where a double keeps its
// precision, the levels are added element by element. Either way the sum is the one of the
// elements' levels, to rounding.
void CKTVEQ::SumLevels(double (&dLevel)[FREQ_AXIS_POINTS]) const
{
    std::scoped_lock lock(g_csSendQueue);
    PowerCurve dProduct;
    std::fill(std::begin(dProduct), std::end(dProduct), 1.0);
    bool bClamped = false;
    for (const auto& pFilter : m_Filters) {
        if (pFilter->IsFlat())
            continue;
        if (pFilter->IsWithinLevelLimits())
            MultiplyPower(dProduct, pFilter->GetPower());
        else
            bClamped = true;
    }
    // 10^+-300: far inside the normal range of doubles.
    constexpr double PRODUCT_MIN = 1e-300;
    constexpr double PRODUCT_MAX = 1e300;
    const bool bProduct = IsPowerWithin(dProduct, PRODUCT_MIN, PRODUCT_MAX);
    if (bProduct) {
        for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
            dLevel[i] = 10.0 * std::log10(dProduct[i]);
    } else {
        std::fill(std::begin(dLevel), std::end(dLevel), 0.0);
    }
    if (!bProduct || bClamped) {
        for (const auto& pFilter : m_Filters) {
            if (pFilter->IsFlat() || (bProduct && pFilter->IsWithinLevelLimits()))
                continue;
            const double* pLevel = pFilter->GetResponse();
            for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
                dLevel[i] += pLevel[i];
        }
    }
}

// Hands each point's level to store(i, dB).
template <typename Fn>
void CKTVEQ::SumResponses(Fn&& store) const
{
    double dSum[FREQ_AXIS_POINTS];
    SumLevels(dSum);
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        store(i, dSum[i]);
}

void CKTVEQ::SumCurves()
{
    std::scoped_lock lock(g_csSendQueue);
    SumResponses([this](int i, double dDb) {
        m_ptCurve[i].y = DbToY(dDb, m_nPlotHeight) + CFilter::PLOT_TOP;
        m_ptfCurve[i].Y = static_cast<float>(DbToYF(dDb, m_nPlotHeight) + CFilter::PLOT_TOP);
    });
}

void CKTVEQ::SumCurvesF()
{
    std::scoped_lock lock(g_csSendQueue);
    SumResponses([this](int i, double dDb) {
        m_ptfCurve[i].Y = static_cast<float>(DbToYF(dDb, m_nPlotHeight) + CFilter::PLOT_TOP);
    });
}

void CKTVEQ::SumCurvesInt()
{
    std::scoped_lock lock(g_csSendQueue);
    SumResponses([this](int i, double dDb) {
        m_ptCurve[i].y = DbToY(dDb, m_nPlotHeight) + CFilter::PLOT_TOP;
    });
}

void CKTVEQ::ShowElement(int nElement)
{
    std::scoped_lock lock(g_csSendQueue);
    const CFilter* pFilter = GetAt(nElement);
    if (pFilter == nullptr)
        return;
    const double* pResponse = pFilter->GetResponse();
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        m_ptCurve[i].y = DbToY(pResponse[i], m_nPlotHeight) + CFilter::PLOT_TOP;
}

void CKTVEQ::ShowBandCurve(int nElement)
{
    ShowElement(nElement);
}

void CKTVEQ::ShowOutputBandCurve(int nElement)
{
    ShowElement(nElement);
}

void CKTVEQ::ShowBandCurveCopy(int nElement)
{
    ShowElement(nElement);
}

// ---- Changed flags and bypass

void CKTVEQ::StepAllSentFreq(bool bValue)
{
    std::scoped_lock lock(g_csSendQueue);
    for (const auto& pFilter : m_Filters)
        pFilter->StepSentFreq(bValue);
}

void CKTVEQ::DropChanges()
{
    std::scoped_lock lock(g_csSendQueue);
    for (const auto& pFilter : m_Filters)
        pFilter->DropChange();
}

int CKTVEQ::StepPassFiltersChanged()
{
    std::scoped_lock lock(g_csSendQueue);
    int bChanged = 0;
    for (CFilter* pFilter : {GetHighPass(), GetLowPass()}) {
        if (pFilter != nullptr && pFilter->IsChanged()) {
            pFilter->StepSentFreq(false);
            bChanged = 1;
        }
    }
    return bChanged;
}

void CKTVEQ::SetBypassAll(bool bOn, int nCount)
{
    std::scoped_lock lock(g_csSendQueue);
    for (int i = 0; i < std::min(nCount, GetSize()); ++i)
        GetAt(i)->SetBypassAll(bOn);
}

int CKTVEQ::IsAllBypassed(int nCount) const
{
    std::scoped_lock lock(g_csSendQueue);
    for (int i = 0; i < std::min(nCount, GetSize()); ++i) {
        if (!GetAt(i)->IsBypassed())
            return 0;
    }
    return 1;
}

// ---- Band records

EqBandRecord CKTVEQ::PackBand(int i) const
{
    std::scoped_lock lock(g_csSendQueue);
    const CFilter* pFilter = GetAt(i);
    if (pFilter == nullptr)
        return {};
    EqBandRecord rec;
    rec.wFreq = static_cast<WORD>(pFilter->GetSentFreq());
    rec.wGainCode = static_cast<WORD>(pFilter->IsBypassed()
                                          ? EqBandRecord::GAIN_CODE_ZERO
                                          : pFilter->GetGainPos() + EqBandRecord::GAIN_CODE_OFFSET);
    rec.wBandwidthIndex = static_cast<WORD>(pFilter->GetBandwidthIndex());
    rec.bySlope = static_cast<BYTE>(pFilter->GetSlopeByte());
    rec.byType = static_cast<BYTE>(pFilter->GetTypeByte());
    return rec;
}

void CKTVEQ::LoadBand(const EqBandRecord& rec, int i)
{
    std::scoped_lock lock(g_csSendQueue);
    CFilter* pFilter = GetAt(i);
    if (pFilter == nullptr)
        return;
    // The field setters in the device's order (gain, bandwidth, slope, type, frequency
    // without ramp), then one recomputation of the final state and the step that finds
    // both frequencies equal and clears the changed flag.
    pFilter->StoreGainPos(rec.wGainCode - EqBandRecord::GAIN_CODE_OFFSET);
    pFilter->m_dBandwidth = rec.wBandwidthIndex * 0.01 + 0.05;
    pFilter->m_nSlope = rec.bySlope;
    pFilter->StoreType(rec.byType);
    pFilter->StoreFreq(rec.wFreq, false);
    pFilter->CalcMarker();
    pFilter->CalcResponse();
    pFilter->StepSentFreq(false);
}

// ---- Copying and persistence

void CKTVEQ::CopyFrom(const CKTVEQ& src)
{
    std::scoped_lock lock(g_csSendQueue);
    const int nCount = std::min(GetSize(), src.GetSize());
    for (int i = 0; i < nCount; ++i)
        GetAt(i)->CopyFrom(*src.GetAt(i));
}

void CKTVEQ::Serialize(CArchive& ar)
{
    std::scoped_lock lock(g_csSendQueue);
    for (const auto& pFilter : m_Filters) {
        pFilter->Serialize(ar);
        if (ar.IsFailed())
            break;
    }
}
