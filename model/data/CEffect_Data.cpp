/*
 * Keeps the model of the effect block and moves it between the object, the shared parameter image
 * and archives. Setters store a value and mark its group changed. The store and write methods copy
 * fields into the image's effect block at the offsets below, and LoadFromDevice reads them back.
 * The lock is recursive, so StoreToImage and BuildBlockWrite can call other locking methods while
 * they hold it. Writers return a FrameRequest naming the group or block to send.
 */
#include "model/data/CEffect_Data.h"

#include "model/data/ChannelTexts.h"
#include "model/data/CrossoverRecord.h"
#include "model/image/FrameRequest.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/TextFields.h"
#include "platform/CNumberText.h"

#include <cstdint>
#include <mutex>

namespace {

// Byte offsets in the effect block.
constexpr int CROSSOVER = 120;
constexpr int A1 = 128, A2 = 129, A5 = 130, A3 = 131, A4 = 134;
constexpr int B2 = 136, B3 = 137, B4 = 138, B5 = 139, B1 = 140, B6 = 143;
constexpr int NAME = 144;
constexpr int NAME_FIELD_SIZE = 8;
constexpr int CROSSOVER_GROUP = 8;

// Returns 1 only while a device is synchronised, so a setter run offline clears its group's
// changed flag instead of setting it.
int SyncedFlag()
{
    return g_bDeviceSynced != 0 ? 1 : 0;
}

} // namespace

CEffect_Data::CEffect_Data()
{
    m_Eq.BuildEffectEq(BAND_COUNT - 1, CROSSOVER_GROUP);
}

// ---- Setters

void CEffect_Data::SetName(const std::string& strName)
{
    std::scoped_lock lock(g_csSendQueue);
    m_strName = strName;
    m_bNameChanged = SyncedFlag();
}

std::string CEffect_Data::GetName() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_strName;
}

// Shared by every parameter setter: it writes the field and its group flag under one lock.
void CEffect_Data::SetParam(int& nField, int nValue, int& bChanged)
{
    std::scoped_lock lock(g_csSendQueue);
    nField = nValue;
    bChanged = SyncedFlag();
}

void CEffect_Data::SetChangedFlags(int nValue)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bNameChanged = nValue;
    m_bGroupAChanged = nValue;
    m_bGroupBChanged = nValue;
    // The filters step their sent frequency with a boolean, so any nonzero value counts as set.
    m_Eq.StepAllSentFreq(nValue != 0);
}

int CEffect_Data::StepCrossoverChanged()
{
    return m_Eq.StepPassFiltersChanged();
}

void CEffect_Data::SetAllBypass(int bOn)
{
    m_Eq.SetBypassAll(bOn != 0, FILTER_COUNT);
}

int CEffect_Data::CheckAllBypass()
{
    std::scoped_lock lock(g_csSendQueue);
    // Cached so that Serialize stores the state found at the last check.
    m_bAllBypass = m_Eq.IsAllBypassed(FILTER_COUNT);
    return m_bAllBypass;
}

// ---- Image

BYTE* CEffect_Data::ImageBlock() const
{
    // A pointer into the live global image; callers hold the lock while writing through it.
    return g_ParamImage.Data() + ParamImage::EFFECT_OFFSET;
}

void CEffect_Data::StoreGroupA(BYTE* pBlock) const
{
    // Each value is cast to one byte, so only its low 8 bits reach the image; 300 would be stored
    // as 44.
    pBlock[A1] = static_cast<BYTE>(m_nParamA1);
    pBlock[A2] = static_cast<BYTE>(m_nParamA2);
    pBlock[A5] = static_cast<BYTE>(m_nParamA5);
    pBlock[A3] = static_cast<BYTE>(m_nParamA3);
    pBlock[A4] = static_cast<BYTE>(m_nParamA4);
}

void CEffect_Data::StoreGroupB(BYTE* pBlock) const
{
    pBlock[B2] = static_cast<BYTE>(m_nParamB2);
    pBlock[B3] = static_cast<BYTE>(m_nParamB3);
    pBlock[B4] = static_cast<BYTE>(m_nParamB4);
    pBlock[B5] = static_cast<BYTE>(m_nParamB5);
    pBlock[B1] = static_cast<BYTE>(m_nParamB1);
    pBlock[B6] = static_cast<BYTE>(m_nParamB6);
}

FrameRequest CEffect_Data::GroupFrame(int nGroup) const
{
    return FrameRequest::Group(CLASS_EFFECT, m_nChannel, nGroup);
}

void CEffect_Data::StoreToImage()
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pBlock = ImageBlock();
    TextToField(pBlock + NAME, NAME_FIELD_SIZE, m_strName);
    StoreGroupA(pBlock);
    StoreGroupB(pBlock);
    // Band i goes into the i-th band-record slot; only the first BAND_COUNT slots are written.
    for (int i = 0; i < BAND_COUNT; ++i)
        m_Eq.PackBand(i).ToBytes(pBlock + ParamImage::GROUP_SIZE * i);
    // Locking again here is allowed; passing 0 writes the crossover without a frame.
    StorePassFilters(0);
}

FrameRequest CEffect_Data::StorePassFilters(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    const CFilter* pHighPass = GetHighPass();
    const CFilter* pLowPass = GetLowPass();
    // If either pass filter is missing, nothing is written and the request is empty.
    if (pHighPass == nullptr || pLowPass == nullptr)
        return {};
    PackCrossover(*pHighPass, *pLowPass).ToBytes(ImageBlock() + CROSSOVER);
    // A frame is built only when asked for; StoreToImage passes 0.
    return bSend ? GroupFrame(CROSSOVER_GROUP) : FrameRequest{};
}

void CEffect_Data::LoadFromDevice(Block block)
{
    std::scoped_lock lock(g_csSendQueue);
    m_strName = BytesToText(block.data() + NAME, NAME_FIELD_SIZE);
    m_nParamA1 = block[A1];
    m_nParamA2 = block[A2];
    m_nParamA5 = block[A5];
    m_nParamA3 = block[A3];
    m_nParamA4 = block[A4];
    m_nParamB2 = block[B2];
    m_nParamB3 = block[B3];
    m_nParamB4 = block[B4];
    m_nParamB5 = block[B5];
    m_nParamB1 = block[B1];
    m_nParamB6 = block[B6];
    // The fixed-size subspan checks the 8 bytes at offset 120 against the block size at compile
    // time.
    LoadPassFilters(block.subspan<CROSSOVER, 8>());
    for (int i = 0; i < BAND_COUNT; ++i)
        m_Eq.LoadBand(EqBandRecord::FromBytes(block.data() + ParamImage::GROUP_SIZE * i), i);
}

void CEffect_Data::LoadPassFilters(std::span<const BYTE, 8> record)
{
    std::scoped_lock lock(g_csSendQueue);
    CFilter* pHighPass = GetHighPass();
    CFilter* pLowPass = GetLowPass();
    if (pHighPass != nullptr && pLowPass != nullptr)
        LoadCrossover(*pHighPass, *pLowPass, CrossoverRecord::FromBytes(record.data()));
}

FrameRequest CEffect_Data::WriteNameGroup()
{
    std::scoped_lock lock(g_csSendQueue);
    TextToField(ImageBlock() + NAME, NAME_FIELD_SIZE, m_strName);
    // The group id is the stored m_nNameGroup, 11 by default, not one derived from the byte
    // offset.
    return GroupFrame(m_nNameGroup);
}

FrameRequest CEffect_Data::WriteGroupA()
{
    std::scoped_lock lock(g_csSendQueue);
    StoreGroupA(ImageBlock());
    return GroupFrame(m_nGroupA);
}

FrameRequest CEffect_Data::WriteGroupB()
{
    std::scoped_lock lock(g_csSendQueue);
    StoreGroupB(ImageBlock());
    return GroupFrame(m_nGroupB);
}

FrameRequest CEffect_Data::WriteBand(int nBand, int nGroup)
{
    std::scoped_lock lock(g_csSendQueue);
    // A band out of range writes nothing and returns an empty request; the group id comes from the
    // caller.
    if (nBand < 0 || nBand >= BAND_COUNT)
        return {};
    m_Eq.PackBand(nBand).ToBytes(ImageBlock() + ParamImage::GROUP_SIZE * nBand);
    return GroupFrame(nGroup);
}

FrameRequest CEffect_Data::BuildBlockWrite(int nPreset)
{
    std::scoped_lock lock(g_csSendQueue);
    // Refreshes the whole block first, so the block write carries the current values.
    StoreToImage();
    return FrameRequest::Block(nPreset, CLASS_EFFECT, m_nChannel);
}

// ---- Serialize

void CEffect_Data::Serialize(CArchive& ar)
{
    std::scoped_lock lock(g_csSendQueue);
    // Storing and loading both walk this one list, which keeps the two directions in the same
    // order.
    int* const pStored[] = {&m_nParamA1, &m_nParamA2, &m_nParamA5,  &m_nParamA3,
                            &m_nParamA4, &m_nParamB2, &m_nParamB3,  &m_nParamB4,
                            &m_nParamB5, &m_nParamB6, &m_bAllBypass};
    if (ar.IsStoring()) {
        // If the name cannot be written, nothing after it is written, the EQ included.
        if (!ar.WriteString(m_strName))
            return;
        for (const int* p : pStored)
            ar << std::int32_t{*p};
    } else {
        std::string strName;
        // Values are read into temporaries and copied into the fields only after the archive
        // reports no failure.
        std::int32_t n[std::size(pStored)] = {};
        ar.ReadString(strName);
        for (std::int32_t& v : n)
            ar >> v;
        if (ar.IsFailed())
            return;
        m_strName = strName;
        for (std::size_t i = 0; i < std::size(pStored); ++i)
            *pStored[i] = n[i];
    }
    // Reached only after the name and parameters succeeded, in either direction.
    m_Eq.Serialize(ar);
}

// ---- Curve

void CEffect_Data::SetCurveRect(const CRect& rc)
{
    std::scoped_lock lock(g_csSendQueue);
    // Order matters: the curve's x and the EQ's plot rectangle must take the new size before the
    // sum and the y values are recomputed.
    m_Curve.SetRect(rc);
    m_Eq.SetPlotRect(rc);
    UpdateResponseCurve();
}

void CEffect_Data::UpdateResponseCurve()
{
    std::scoped_lock lock(g_csSendQueue);
    // The EQ sums its elements' responses before the curve copies its y values.
    m_Eq.SumCurves();
    m_Curve.TakeY(m_Eq);
}

// ---- Texts

std::string CEffect_Data::GetParamA1Text() const
{
    const int n = m_nParamA1;
    // The default 20 gives "R_" followed by PercentText(80); 150 gives "L_" followed by
    // PercentText(50).
    if (n >= 0 && n < 100)
        return "R_" + PercentText(100 - n);
    if (n == 100)
        return "OFF";
    if (n > 100 && n <= 195)
        return "L_" + PercentText(n - 100);
    // Negative values and values above 195 give an empty text.
    return {};
}

std::string CEffect_Data::GetParamA2Text() const
{
    // The default 84 shows as "168ms".
    return CNumberText::Format("%dms", 2 * m_nParamA2);
}

std::string CEffect_Data::GetParamA3Text() const
{
    return PercentText(m_nParamA3);
}

std::string CEffect_Data::GetParamA4Text() const
{
    return CNumberText::Format("%d", m_nParamA4);
}

std::string CEffect_Data::GetParamA5Text() const
{
    return PercentText(m_nParamA5);
}

std::string CEffect_Data::GetParamB1Text() const
{
    return PercentText(m_nParamB1);
}

std::string CEffect_Data::GetParamB2Text() const
{
    // The default 18 shows as "1.8s".
    return CNumberText::Format("%0.1fs", 0.1 * m_nParamB2);
}

std::string CEffect_Data::GetParamB3Text() const
{
    return PercentText(m_nParamB3);
}

std::string CEffect_Data::GetParamB4Text() const
{
    return CNumberText::Format("%d", m_nParamB4);
}

std::string CEffect_Data::GetParamB5Text() const
{
    return PercentText(m_nParamB5);
}

std::string CEffect_Data::GetParamB6Text() const
{
    return CNumberText::Format("%dms", m_nParamB6);
}
