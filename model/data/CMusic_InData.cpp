/*
 * Keeps a music input's name and GEQ mode, copies its settings and stores or loads them in an
 * archive, on top of the shared CInputData block handling. Each public method except BuildEq holds
 * g_csSendQueue while it touches members, and ApplyMode runs inside SetGeqMode's lock. Loading
 * reads every value into locals first, so a short archive leaves the object unchanged.
 */
#include "model/data/CMusic_InData.h"

#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/SendQueueLock.h"
#include "model/image/TextFields.h"

#include <cstdint>
#include <mutex>

namespace {
// Width of the name field that TextToField fills.
constexpr int NAME_FIELD_SIZE = 8;
}

CMusic_InData::CMusic_InData()
    : CInputData(ParamImage::CLASS_MUSIC, BAND_COUNT, GAIN_DEFAULT, /*bLevel=*/false,
                 /*bBypassPassFilters=*/false)
{
}

void CMusic_InData::SetName(const std::string& strName)
{
    std::scoped_lock lock(g_csSendQueue);
    m_strName = strName;
    // The change is flagged only while g_bDeviceSynced is set; otherwise the flag is cleared, even
    // if it was already set.
    m_bNameChanged = g_bDeviceSynced != 0;
}

std::string CMusic_InData::GetName() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_strName;
}

void CMusic_InData::ApplyMode(int nMode)
{
    m_nMode = nMode;
    for (int i = 0; i < BAND_COUNT; ++i) {
        // GetAt may give no band, for example before BuildEq has filled the EQ, so such indexes
        // are skipped; any nonzero mode counts as GEQ.
        if (CFilter* pBand = m_Eq.GetAt(i))
            pBand->SetGeqMode(nMode != 0);
    }
}

void CMusic_InData::SetGeqMode(int nMode)
{
    std::scoped_lock lock(g_csSendQueue);
    ApplyMode(nMode);
    // Marks the main group only after the bands have taken the mode, still under the lock.
    MarkMain();
}

void CMusic_InData::BuildEq(int nLastBand, int nPassGroup)
{
    m_Eq.BuildMusicEq(nLastBand, nPassGroup);
}

void CMusic_InData::WriteNameField(BYTE* pField) const
{
    TextToField(pField, NAME_FIELD_SIZE, m_strName);
}

void CMusic_InData::CopyFrom(const CMusic_InData& src)
{
    std::scoped_lock lock(g_csSendQueue);
    m_strName = src.m_strName;
    m_nGain = src.m_nGain;
    // The gain-is-zero flag is copied along with the gain, not recomputed from it.
    m_bGainZero = src.m_bGainZero;
    m_nExtraValue = src.m_nExtraValue;
    m_nExtraByte1 = src.m_nExtraByte1;
    m_nExtraByte2 = src.m_nExtraByte2;
    m_bOn = src.m_bOn;
    m_bPolarity = src.m_bPolarity;
    m_nDelay = src.m_nDelay;
    m_Eq.CopyFrom(src.m_Eq);
}

void CMusic_InData::ShowBandCurve(int nElement)
{
    std::scoped_lock lock(g_csSendQueue);
    // The base Y is calculated first, then the element's response; only after both does m_Curve
    // take the EQ's integer Y points.
    CalcBaseY();
    m_Eq.ShowBandCurve(nElement);
    m_Curve.TakeIntY(m_Eq);
}

void CMusic_InData::Serialize(CArchive& ar)
{
    std::scoped_lock lock(g_csSendQueue);
    if (ar.IsStoring()) {
        // A failed name write ends the store before the eight values and the EQ.
        if (!ar.WriteString(m_strName))
            return;
        for (int n : {m_bOn, m_bPolarity, m_nGain, m_nDelay, m_nNoiseGate, m_nExtraValue,
                      m_nExtraByte1, m_nExtraByte2})
            ar << std::int32_t{n};
    } else {
        std::string strName;
        std::int32_t n[8] = {};
        ar.ReadString(strName);
        for (std::int32_t& v : n)
            ar >> v;
        // Checked once, after all eight reads: a short archive returns here with every member and
        // the EQ untouched.
        if (ar.IsFailed())
            return;
        m_strName = strName;
        m_bOn = n[0];
        m_bPolarity = n[1];
        m_nGain = n[2];
        m_nDelay = n[3];
        m_nNoiseGate = n[4];
        m_nExtraValue = n[5];
        m_nExtraByte1 = n[6];
        m_nExtraByte2 = n[7];
        // The archive does not hold this flag, so it is derived: a loaded gain of 0 sets it, and
        // 600 clears it.
        m_bGainZero = m_nGain == 0;
    }
    // Runs in both directions after the fixed fields, so the EQ follows them in the archive.
    m_Eq.Serialize(ar);
}
