/*
 * Keeps one input channel's settings and moves them between its members and the channel's block in
 * g_ParamImage. Setters store a value under g_csSendQueue and set their group's changed flag from
 * the device-synced state. Writers pack members into the group's bytes at GROUP_SIZE * group and,
 * when asked, return the FrameRequest for sending it. LoadFromImage does the reverse group by
 * group and can skip groups that still hold unsent edits. Group numbers are fixed at construction
 * from the band count: bands first, then main, crossover, noise gate, extra and name.
 */
#include "model/data/CInputData.h"

#include "model/data/ChannelTexts.h"
#include "model/data/CrossoverRecord.h"
#include "model/image/ByteOrder.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"

#include <mutex>

namespace {

// Groups after the bands: main, crossover, noise gate, extra, name.
constexpr int MAIN_OFFSET = 0;
// Offset 1, the crossover group, is not named here; CrossoverGroup() computes it as m_nBands + 1.
constexpr int NOISE_OFFSET = 2;
constexpr int EXTRA_OFFSET = 3;
constexpr int NAME_OFFSET = 4;

// Bytes of the main group.
constexpr int MAIN_LEVEL = 0;
constexpr int MAIN_POLARITY = 1;
constexpr int MAIN_MODE = 2;
constexpr int MAIN_ON = 3;
// Delay and gain are each a little-endian word, in bytes 4..5 and 6..7.
constexpr int MAIN_DELAY = 4;
constexpr int MAIN_GAIN = 6;

// Gives exactly 0 or 1, so a setter run while g_bDeviceSynced is zero leaves its changed flag at
// 0.
int SyncedFlag()
{
    return g_bDeviceSynced != 0 ? 1 : 0;
}

} // namespace

// With 31 bands the main group is 31, noise gate 33, extra 34 and name 35; with 9 bands they are
// 9, 11, 12 and 13.
CInputData::CInputData(int nClass, int nBands, int nGain, bool bLevel, bool bBypassPassFilters)
    : m_nGain(nGain), m_nMainGroup(nBands + MAIN_OFFSET), m_nNoiseGroup(nBands + NOISE_OFFSET),
      m_nExtraGroup(nBands + EXTRA_OFFSET), m_nNameGroup(nBands + NAME_OFFSET), m_nClass(nClass),
      m_nBands(nBands), m_bHasLevel(bLevel), m_bBypassPassFilters(bBypassPassFilters)
{
}

CInputData::~CInputData() = default;

void CInputData::MarkMain()
{
    // Shared by the on, polarity, gain and delay setters, which all live in the main group.
    m_bMainChanged = SyncedFlag();
}

// ---- Setters

void CInputData::SetOn(int nOn)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bOn = nOn;
    MarkMain();
}

void CInputData::SetPolarity(int nPolarity)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bPolarity = nPolarity;
    MarkMain();
}

void CInputData::SetGain(int nCode)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nGain = nCode;
    // A code of 0 sets gain-is-zero, and GetGain then reports 0 whatever m_nGain holds.
    m_bGainZero = nCode == 0;
    MarkMain();
}

void CInputData::SetDelay(int nCode)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nDelay = nCode;
    MarkMain();
}

void CInputData::SetNoiseGate(int nCode)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nNoiseGate = nCode;
    m_bNoiseChanged = SyncedFlag();
}

void CInputData::SetExtraValue(int n)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nExtraValue = n;
    m_bExtraChanged = SyncedFlag();
}

void CInputData::SetExtraByte1(int n)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nExtraByte1 = n;
    m_bExtraChanged = SyncedFlag();
}

void CInputData::SetExtraByte2(int n)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nExtraByte2 = n;
    m_bExtraChanged = SyncedFlag();
}

void CInputData::SetChangedFlags(int nValue)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bMainChanged = nValue;
    m_bNameChanged = nValue;
    m_bNoiseChanged = nValue;
    m_bExtraChanged = nValue;
    // Only whether nValue is nonzero reaches the EQ elements.
    m_Eq.StepAllSentFreq(nValue != 0);
}

void CInputData::DropChanges()
{
    std::scoped_lock lock(g_csSendQueue);
    m_bMainChanged = 0;
    m_bNameChanged = 0;
    m_bNoiseChanged = 0;
    m_bExtraChanged = 0;
    m_Eq.DropChanges();
}

int CInputData::StepCrossoverChanged()
{
    return m_Eq.StepPassFiltersChanged();
}

int CInputData::BypassElements() const
{
    // Without bBypassPassFilters only the bands count, so the high-pass and low-pass keep their
    // own bypass state.
    return m_bBypassPassFilters ? m_Eq.GetSize() : m_nBands;
}

void CInputData::SetAllBypass(int bOn)
{
    m_Eq.SetBypassAll(bOn != 0, BypassElements());
}

int CInputData::CheckAllBypass()
{
    std::scoped_lock lock(g_csSendQueue);
    // The result is also kept in m_bAllBypass.
    m_bAllBypass = m_Eq.IsAllBypassed(BypassElements());
    return m_bAllBypass;
}

// ---- Curve

void CInputData::SetCurveRect(const CRect& rc)
{
    std::scoped_lock lock(g_csSendQueue);
    m_Curve.SetRect(rc);
    m_Eq.SetPlotRect(rc);
    CalcCurve();
}

void CInputData::CalcBaseY()
{
    m_Curve.CalcBaseY();
}

void CInputData::CalcCurve()
{
    std::scoped_lock lock(g_csSendQueue);
    // The base y is computed first; then the EQ sums its element curves, and m_Curve takes its y
    // values from the EQ.
    CalcBaseY();
    m_Eq.SumCurves();
    m_Curve.TakeY(m_Eq);
}

// ---- Writers

BYTE* CInputData::ImageBlock() const
{
    // A channel with no block gives nullptr; every writer checks this before touching bytes.
    const std::span<BYTE> block = g_ParamImage.Block(m_nClass, m_nChannel);
    return block.empty() ? nullptr : block.data();
}

BYTE* CInputData::GroupBytes(int nGroup) const
{
    BYTE* pBlock = ImageBlock();
    // Group g starts GROUP_SIZE * g bytes in; with 8-byte groups, group 33 starts at byte 264.
    return pBlock != nullptr ? pBlock + ParamImage::GROUP_SIZE * nGroup : nullptr;
}

FrameRequest CInputData::GroupFrame(int bSend, int nGroup) const
{
    // With bSend zero the request is empty, so WriteAllToImage's inner writer calls fill the block
    // without building frames.
    return bSend ? FrameRequest::Group(m_nClass, m_nChannel, nGroup) : FrameRequest{};
}

FrameRequest CInputData::WriteMainGroup(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pMain = GroupBytes(m_nBands + MAIN_OFFSET);
    if (pMain == nullptr)
        return {};
    // For the music inputs byte 0 is never written and keeps whatever the block held.
    if (m_bHasLevel)
        pMain[MAIN_LEVEL] = static_cast<BYTE>(m_nLevel);
    pMain[MAIN_POLARITY] = static_cast<BYTE>(m_bPolarity);
    pMain[MAIN_MODE] = static_cast<BYTE>(m_nMode);
    pMain[MAIN_ON] = static_cast<BYTE>(m_bOn);
    PutLeWord(pMain + MAIN_DELAY, static_cast<WORD>(m_nDelay));
    // GetGain stores 0 while gain-is-zero is set.
    PutLeWord(pMain + MAIN_GAIN, static_cast<WORD>(GetGain()));
    return GroupFrame(bSend, m_nMainGroup);
}

FrameRequest CInputData::WriteNoiseGateGroup(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pNoise = GroupBytes(m_nBands + NOISE_OFFSET);
    if (pNoise == nullptr)
        return {};
    pNoise[0] = static_cast<BYTE>(m_nNoiseGate);
    return GroupFrame(bSend, m_nNoiseGroup);
}

FrameRequest CInputData::WriteExtraGroup(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pExtra = GroupBytes(m_nBands + EXTRA_OFFSET);
    if (pExtra == nullptr)
        return {};
    PutLeWord(pExtra, static_cast<WORD>(m_nExtraValue));
    pExtra[2] = static_cast<BYTE>(m_nExtraByte1);
    pExtra[3] = static_cast<BYTE>(m_nExtraByte2);
    return GroupFrame(bSend, m_nExtraGroup);
}

FrameRequest CInputData::WriteCrossoverGroup(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pCrossover = GroupBytes(CrossoverGroup());
    const CFilter* pHighPass = GetHighPass();
    const CFilter* pLowPass = GetLowPass();
    // Both pass filters must exist; otherwise nothing is written and the request is empty.
    if (pCrossover == nullptr || pHighPass == nullptr || pLowPass == nullptr)
        return {};
    PackCrossover(*pHighPass, *pLowPass).ToBytes(pCrossover);
    return GroupFrame(bSend, CrossoverGroup());
}

FrameRequest CInputData::WriteBand(int nBand, int nGroup)
{
    std::scoped_lock lock(g_csSendQueue);
    // An out-of-range band writes nothing; a valid band always gets a frame request, because no
    // send flag is taken.
    if (nBand < 0 || nBand >= m_nBands)
        return {};
    BYTE* pBand = GroupBytes(nBand);
    if (pBand == nullptr)
        return {};
    m_Eq.PackBand(nBand).ToBytes(pBand);
    return GroupFrame(1, nGroup);
}

FrameRequest CInputData::WriteNameGroup(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pName = GroupBytes(m_nBands + NAME_OFFSET);
    if (pName == nullptr)
        return {};
    WriteNameField(pName);
    return GroupFrame(bSend, m_nNameGroup);
}

void CInputData::WriteAllToImage()
{
    std::scoped_lock lock(g_csSendQueue);
    if (ImageBlock() == nullptr)
        return;
    // Band records are packed directly, without WriteBand, so no band frame requests are built.
    for (int i = 0; i < m_nBands; ++i)
        m_Eq.PackBand(i).ToBytes(GroupBytes(i));
    WriteNameField(GroupBytes(m_nBands + NAME_OFFSET));
    WriteMainGroup(0);
    WriteCrossoverGroup(0);
    WriteExtraGroup(0);
    WriteNoiseGateGroup(0);
}

FrameRequest CInputData::BuildBlockWrite(int nPreset)
{
    std::scoped_lock lock(g_csSendQueue);
    if (ImageBlock() == nullptr)
        return {};
    WriteAllToImage();
    return FrameRequest::Block(nPreset, m_nClass, m_nChannel);
}

// ---- Loaders

void CInputData::LoadFromImage(std::span<const BYTE> block, bool bKeepChanged)
{
    // The block must hold every group through the name: (nBands + 5) * GROUP_SIZE bytes, e.g. 36 *
    // 8 = 288 for 31 bands. A shorter block loads nothing.
    if (block.size() <
        static_cast<std::size_t>(ParamImage::GROUP_SIZE * (m_nBands + NAME_OFFSET + 1)))
        return;
    std::scoped_lock lock(g_csSendQueue);
    const auto group = [&block](int nGroup) {
        return block.subspan(ParamImage::GROUP_SIZE * nGroup).first<ParamImage::GROUP_SIZE>();
    };
    // A group is skipped only when keeping is asked for and that group has an unsent change.
    const auto load = [bKeepChanged](bool bChanged) { return !(bKeepChanged && bChanged); };
    const auto changed = [](const CFilter* pFilter) {
        return pFilter != nullptr && pFilter->IsChanged();
    };
    for (int i = 0; i < m_nBands; ++i) {
        // Each band is judged by its own element's changed state, so an edited band survives while
        // the others reload.
        if (load(changed(m_Eq.GetAt(i))))
            m_Eq.LoadBand(EqBandRecord::FromBytes(group(i).data()), i);
    }
    if (load(m_bNameChanged != 0))
        LoadNameField(group(m_nBands + NAME_OFFSET).data());
    if (load(m_bMainChanged != 0))
        LoadMainGroup(group(m_nBands + MAIN_OFFSET));
    if (load(m_bNoiseChanged != 0))
        LoadNoiseGate(group(m_nBands + NOISE_OFFSET));
    if (load(m_bExtraChanged != 0))
        LoadExtraGroup(group(m_nBands + EXTRA_OFFSET));
    // One changed pass filter is enough to keep both crossover frequencies.
    if (load(changed(GetHighPass()) || changed(GetLowPass())))
        LoadCrossoverGroup(group(CrossoverGroup()));
}

void CInputData::LoadMainGroup(Group group)
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_bHasLevel)
        m_nLevel = group[MAIN_LEVEL];
    m_bPolarity = group[MAIN_POLARITY];
    m_bOn = group[MAIN_ON];
    // Virtual, so a derived input can do more with the mode byte than store it.
    ApplyMode(group[MAIN_MODE]);
    m_nDelay = GetLeWord(group.data() + MAIN_DELAY);
    m_nGain = GetLeWord(group.data() + MAIN_GAIN);
    // Gain-is-zero is derived again from the loaded code, as in SetGain.
    m_bGainZero = m_nGain == 0;
}

void CInputData::LoadCrossoverGroup(Group group)
{
    std::scoped_lock lock(g_csSendQueue);
    CFilter* pHighPass = GetHighPass();
    CFilter* pLowPass = GetLowPass();
    if (pHighPass != nullptr && pLowPass != nullptr)
        LoadCrossover(*pHighPass, *pLowPass, CrossoverRecord::FromBytes(group.data()));
}

void CInputData::LoadNoiseGate(Group group)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nNoiseGate = group[0];
}

void CInputData::LoadExtraGroup(Group group)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nExtraValue = GetLeWord(group.data());
    m_nExtraByte1 = group[2];
    m_nExtraByte2 = group[3];
}

// ---- Texts

std::string CInputData::GetGainText() const
{
    // Each text getter passes its stored code unchanged to a formatter from ChannelTexts.h.
    return GainCodeText(m_nGain);
}

std::string CInputData::GetOnText() const
{
    return OnText(m_bOn);
}

std::string CInputData::GetPolarityText() const
{
    return PolarityText(m_bPolarity);
}

std::string CInputData::GetDelayText() const
{
    return InputDelayText(m_nDelay);
}

std::string CInputData::GetExtraText() const
{
    return ExtraValueText(m_nExtraValue);
}

std::string CInputData::GetNoiseGateText() const
{
    return NoiseGateText(m_nNoiseGate);
}
