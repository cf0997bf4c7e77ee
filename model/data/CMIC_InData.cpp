/*
 * The microphone input on top of CInputData. It keeps the name as a fixed 8-byte array of code
 * page 936 bytes, converting to and from UTF-8 at GetName and StoreName, and adds level and mode.
 * Setters take g_csSendQueue and mark the main group. The name field hooks move raw bytes between
 * the array and the image block, while Serialize stores the name as UTF-8 text, then the fields
 * and the EQ.
 */
#include "model/data/CMIC_InData.h"

#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/SendQueueLock.h"
#include "model/image/TextFields.h"
#include "platform/CNumberText.h"
#include "platform/CTextBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

CMIC_InData::CMIC_InData()
    : CInputData(ParamImage::CLASS_MIC, BAND_COUNT, GAIN_DEFAULT, /*bLevel=*/true,
                 /*bBypassPassFilters=*/true)
{
}

void CMIC_InData::StoreName(const std::string& strName)
{
    // The UTF-8 text is cut to 8 bytes before conversion. The min keeps the copy inside the array
    // whatever length the conversion returns, and fill leaves zeros after a shorter name.
    const std::string strBytes = CTextBytes::Utf8ToGbk(CutTextToBytes(strName, NAME_SIZE));
    m_szName.fill(0);
    std::copy_n(strBytes.begin(), std::min(strBytes.size(), m_szName.size()), m_szName.begin());
}

void CMIC_InData::SetName(const std::string& strName)
{
    std::scoped_lock lock(g_csSendQueue);
    StoreName(strName);
    // Before the device is synced, this clears any earlier name mark instead of setting one.
    m_bNameChanged = g_bDeviceSynced != 0;
}

std::string CMIC_InData::GetName() const
{
    std::scoped_lock lock(g_csSendQueue);
    const auto* pChars = reinterpret_cast<const char*>(m_szName.data());
    // strnlen is bounded by 8 because a full name has no terminator.
    return CTextBytes::GbkToUtf8(std::string_view(pChars, strnlen(pChars, m_szName.size())));
}

void CMIC_InData::SetLevel(int nLevel)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nLevel = nLevel;
    // Level and mode belong to the main group, so each setter marks it.
    MarkMain();
}

void CMIC_InData::SetMode(int nMode)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nMode = nMode;
    MarkMain();
}

void CMIC_InData::SetGainZero(int bZero)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bGainZero = bZero;
    MarkMain();
}

void CMIC_InData::BuildEq(int nLastBand, int nPassGroup)
{
    m_Eq.BuildMicEq(nLastBand, nPassGroup);
}

void CMIC_InData::WriteNameField(BYTE* pField) const
{
    // Up to 7 bytes: the bytes as they are, zero-filled.
    if (m_szName.back() == 0) {
        std::copy(m_szName.begin(), m_szName.end(), pField);
        return;
    }
    // A full name (no room for the terminator) that the block already holds: nothing to
    // write. Any other full name does not fit the field: TextToField refuses it and tells
    // the user.
    if (std::equal(m_szName.begin(), m_szName.end(), pField))
        return;
    TextToField(pField, NAME_SIZE, GetName());
}

void CMIC_InData::LoadNameField(const BYTE* pField)
{
    m_szName.fill(0);
    // Copies up to the first zero byte or 8 bytes; the rest of the array stays zero.
    const std::size_t nLength = strnlen(reinterpret_cast<const char*>(pField), NAME_SIZE);
    std::copy_n(pField, nLength, m_szName.begin());
}

void CMIC_InData::CopyFrom(const CMIC_InData& src)
{
    std::scoped_lock lock(g_csSendQueue);
    // Only the name, gain, gain-is-zero, delay and EQ are copied; level, mode and the other fields
    // keep their own values.
    m_szName = src.m_szName;
    m_nGain = src.m_nGain;
    m_bGainZero = src.m_bGainZero;
    m_nDelay = src.m_nDelay;
    m_Eq.CopyFrom(src.m_Eq);
}

void CMIC_InData::ShowBandCurve(int nElement)
{
    std::scoped_lock lock(g_csSendQueue);
    // The base curve is computed before the element's response, and the curve takes its points
    // from the EQ afterwards.
    CalcBaseY();
    m_Eq.ShowBandCurve(nElement);
    m_Curve.TakeY(m_Eq);
}

std::string CMIC_InData::GetLevelText() const
{
    if (g_bChineseUi)
        return m_nLevel == 0 ? " 关 " : CNumberText::Format(" %d级", m_nLevel);
    return m_nLevel == 0 ? " OFF " : CNumberText::Format(" %dLevel", m_nLevel);
}

void CMIC_InData::Serialize(CArchive& ar)
{
    std::scoped_lock lock(g_csSendQueue);
    if (ar.IsStoring()) {
        if (!ar.WriteString(GetName()))
            return;
        // Seven int32 fields, the extra value cut to 16 bits, then three int32 fields; the load
        // reads the same shapes in the same order.
        for (int n : {m_nLevel, m_bOn, m_bPolarity, m_nMode, m_nGain, m_nDelay, m_nNoiseGate})
            ar << std::int32_t{n};
        ar << static_cast<WORD>(m_nExtraValue);
        for (int n : {m_nExtraByte1, m_nExtraByte2, m_bAllBypass})
            ar << std::int32_t{n};
    } else {
        std::string strName;
        std::int32_t n[7] = {};
        WORD wExtra = 0;
        std::int32_t nTail[3] = {};
        ar.ReadString(strName);
        for (std::int32_t& v : n)
            ar >> v;
        ar >> wExtra;
        for (std::int32_t& v : nTail)
            ar >> v;
        // A short read assigns nothing and skips the EQ.
        if (ar.IsFailed())
            return;
        // Goes through StoreName, so a longer name from a file is cut to 8 bytes.
        StoreName(strName);
        m_nLevel = n[0];
        m_bOn = n[1];
        m_bPolarity = n[2];
        m_nMode = n[3];
        m_nGain = n[4];
        m_nDelay = n[5];
        m_nNoiseGate = n[6];
        m_nExtraValue = wExtra;
        m_nExtraByte1 = nTail[0];
        m_nExtraByte2 = nTail[1];
        m_bAllBypass = nTail[2];
        m_bGainZero = m_nGain == 0;
    }
    m_Eq.Serialize(ar);
}
