// Output channel <-> output block of the parameter image, Serialize and the texts.
#include "model/data/CKTV_OutData.h"

#include "model/data/ChannelTexts.h"
#include "model/image/FrameRequest.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/TextFields.h"
#include "platform/CNumberText.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int NAME_FIELD_SIZE = 8;

// Group n starts GROUP_SIZE * n bytes into the block; for example, group 3 starts at 3 *
// GROUP_SIZE. EQ bands use their own index as the group number, so band i lives in group i.
BYTE* GroupBytes(BYTE* pBlock, int nGroup)
{
    return pBlock + ParamImage::GROUP_SIZE * nGroup;
}

} // namespace

// Returns this output's block in g_ParamImage, or nullptr when the channel index is
// OUTPUT_CHANNELS or more. Every writer, loader caller and BuildBlockWrite tests this result, so
// such a channel changes no image bytes and gets only empty frame requests.
BYTE* CKTV_OutData::ImageBlock() const
{
    if (m_nChannel >= OUTPUT_CHANNELS)
        return nullptr;
    return g_ParamImage.Output(m_nChannel);
}

// A nonzero bSend gives a request for that group of this output channel; zero gives a default
// FrameRequest, so the image is updated with no frame asked for.
FrameRequest CKTV_OutData::GroupFrame(int bSend, int nGroup) const
{
    return bSend ? FrameRequest::Group(CLASS_OUTPUT, m_nChannel, nGroup) : FrameRequest{};
}

// ---- Writers

FrameRequest CKTV_OutData::WriteMainGroup(int bSend)
{
    // The same thread locks g_csSendQueue again when WriteAllToImage and BuildBlockWrite call
    // these writers, so the lock must allow re-entry.
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pBlock = ImageBlock();
    if (pBlock == nullptr)
        return {};
    BYTE* pMain = GroupBytes(pBlock, GROUP_MAIN);
    // Main group layout: byte 0 on, 1 polarity, 2-3 gain and 4-5 delay as little-endian words, 6
    // GEQ mode, 7 speaker type. LoadMainGroup reads the same offsets, so the two must change
    // together.
    pMain[0] = m_bOn;
    pMain[1] = m_bPolarity;
    PutLeWord(pMain + 2, GetGain());
    PutLeWord(pMain + 4, m_nDelay);
    pMain[6] = m_nGeqMode;
    pMain[7] = m_nSpeakerType;
    return GroupFrame(bSend, GROUP_MAIN);
}

FrameRequest CKTV_OutData::WriteCrossoverGroup(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pBlock = ImageBlock();
    if (pBlock == nullptr)
        return {};
    // If either pass filter is missing, PackCrossoverGroup leaves rec as constructed, and those
    // default bytes are written.
    CrossoverRecord rec;
    PackCrossoverGroup(rec);
    rec.ToBytes(GroupBytes(pBlock, GROUP_CROSSOVER));
    return GroupFrame(bSend, GROUP_CROSSOVER);
}

FrameRequest CKTV_OutData::SendCrossoverAtTarget()
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pBlock = ImageBlock();
    CFilter* pHighPass = GetHighPass();
    CFilter* pLowPass = GetLowPass();
    if (pBlock == nullptr || pHighPass == nullptr || pLowPass == nullptr)
        return {};
    for (CFilter* pFilter : {pHighPass, pLowPass}) {
        // Sets the sent frequency to the target before packing, so the record carries the target
        // values and a frame is always requested.
        pFilter->SetSentFreq(pFilter->GetFreq());
        pFilter->StepSentFreq(false); // device and target are equal: the flag clears
    }
    PackCrossover(*pHighPass, *pLowPass).ToBytes(GroupBytes(pBlock, GROUP_CROSSOVER));
    return GroupFrame(1, GROUP_CROSSOVER);
}

FrameRequest CKTV_OutData::WriteMixAGroup(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pBlock = ImageBlock();
    if (pBlock == nullptr)
        return {};
    std::copy(m_byMixLevelA.begin(), m_byMixLevelA.end(), GroupBytes(pBlock, GROUP_MIX_A));
    return GroupFrame(bSend, GROUP_MIX_A);
}

FrameRequest CKTV_OutData::WriteMixBGroup(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pBlock = ImageBlock();
    if (pBlock == nullptr)
        return {};
    std::copy(m_byMixLevelB.begin(), m_byMixLevelB.end(), GroupBytes(pBlock, GROUP_MIX_B));
    return GroupFrame(bSend, GROUP_MIX_B);
}

FrameRequest CKTV_OutData::WriteLimiterGroup(int bSend)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pBlock = ImageBlock();
    if (pBlock == nullptr)
        return {};
    // Only the attack byte and the release word are written; every other byte of the limiter group
    // keeps its image value.
    BYTE* pLimiter = GroupBytes(pBlock, GROUP_LIMITER);
    pLimiter[LimiterRecord::ATTACK] = m_nLimitAttack;
    PutLeWord(pLimiter + LimiterRecord::RELEASE, m_nLimitRelease);
    return GroupFrame(bSend, GROUP_LIMITER);
}

// Writes nothing, ignores its argument and returns an empty request, so the group it stands for
// keeps whatever the image holds.
FrameRequest CKTV_OutData::WriteEmptyGroup(int)
{
    return {};
}

FrameRequest CKTV_OutData::WriteBand(int nBand, int nGroup)
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pBlock = ImageBlock();
    // An out-of-range band writes nothing. Otherwise the bytes go to group nBand while the request
    // names nGroup, which the caller chooses.
    if (pBlock == nullptr || nBand < 0 || nBand >= BAND_COUNT)
        return {};
    m_Eq.PackBand(nBand).ToBytes(GroupBytes(pBlock, nBand));
    return GroupFrame(1, nGroup);
}

FrameRequest CKTV_OutData::SendName()
{
    // Writes no name bytes; it only asks for the name group, and only when this channel has a
    // block.
    return GroupFrame(ImageBlock() != nullptr, GROUP_NAME);
}

void CKTV_OutData::WriteAllToImage()
{
    std::scoped_lock lock(g_csSendQueue);
    BYTE* pBlock = ImageBlock();
    if (pBlock == nullptr)
        return;
    // All bands are written first, then each group with bSend 0, so no frame is requested here;
    // the name slot is not written.
    for (int i = 0; i < BAND_COUNT; ++i)
        m_Eq.PackBand(i).ToBytes(GroupBytes(pBlock, i));
    WriteMainGroup(0);
    WriteCrossoverGroup(0);
    WriteMixBGroup(0);
    WriteLimiterGroup(0);
    WriteEmptyGroup(0);
    WriteMixAGroup(0);
}

FrameRequest CKTV_OutData::BuildBlockWrite(int nPreset)
{
    std::scoped_lock lock(g_csSendQueue);
    if (ImageBlock() == nullptr)
        return {};
    // The name slot also holds the lock mark and output 0's lock state and password; the
    // block goes with the slot as the image has it.
    WriteAllToImage();
    return FrameRequest::Block(nPreset, CLASS_OUTPUT, m_nChannel);
}

void CKTV_OutData::PackCrossoverGroup(CrossoverRecord& out) const
{
    // If either filter is missing, out is left unchanged.
    std::scoped_lock lock(g_csSendQueue);
    const CFilter* pHighPass = GetHighPass();
    const CFilter* pLowPass = GetLowPass();
    if (pHighPass != nullptr && pLowPass != nullptr)
        out = PackCrossover(*pHighPass, *pLowPass);
}

void CKTV_OutData::PackLimiterGroup(LimiterRecord& out) const
{
    out.byAttack = m_nLimitAttack;
    out.wRelease = m_nLimitRelease;
}

void CKTV_OutData::PackMixA(std::span<BYTE, 8> out) const
{
    std::copy(m_byMixLevelA.begin(), m_byMixLevelA.end(), out.begin());
}

void CKTV_OutData::PackMixB(std::span<BYTE, 8> out) const
{
    std::copy(m_byMixLevelB.begin(), m_byMixLevelB.end(), out.begin());
}

// ---- Loaders

void CKTV_OutData::LoadFromImage(Block block, bool bKeepChanged)
{
    std::scoped_lock lock(g_csSendQueue);
    // With bKeepChanged set, any part marked as changed locally is skipped so local edits survive
    // the load; without it, every part is loaded.
    const auto load = [bKeepChanged](bool bChanged) { return !(bKeepChanged && bChanged); };
    // A missing filter counts as unchanged, so its band or group is still loaded.
    const auto changed = [](const CFilter* pFilter) {
        return pFilter != nullptr && pFilter->IsChanged();
    };
    for (int i = 0; i < BAND_COUNT; ++i) {
        if (load(changed(m_Eq.GetAt(i))))
            m_Eq.LoadBand(EqBandRecord::FromBytes(block.data() + ParamImage::GROUP_SIZE * i), i);
    }
    if (load(m_bNameChanged != 0))
        m_strName = FieldToText(block.data() + ParamImage::OUT_NAME, NAME_FIELD_SIZE);
    const auto group = [&block](int nGroup) {
        // The block must hold the whole group at that offset, because subspan and
        // first<GROUP_SIZE> require it.
        return block.subspan(ParamImage::GROUP_SIZE * nGroup).first<ParamImage::GROUP_SIZE>();
    };
    if (load(m_bMainChanged != 0))
        LoadMainGroup(group(GROUP_MAIN));
    // The crossover is kept if either pass filter is changed, since both share one group.
    if (load(changed(GetHighPass()) || changed(GetLowPass())))
        LoadCrossoverGroup(group(GROUP_CROSSOVER));
    if (load(m_bLimiterChanged != 0))
        LoadLimiterGroup(group(GROUP_LIMITER));
    if (load(m_bMixAChanged != 0))
        LoadMixA(group(GROUP_MIX_A));
    if (load(m_bMixBChanged != 0))
        LoadMixB(group(GROUP_MIX_B));
}

void CKTV_OutData::LoadMainGroup(Group group)
{
    std::scoped_lock lock(g_csSendQueue);
    m_bOn = group[0];
    m_bPolarity = group[1];
    // Uses the same offsets as WriteMainGroup. Gain-is-zero is derived from the loaded gain, and
    // ApplyGeqModeToBands is called only after the new GEQ mode is stored.
    m_nDelay = GetLeWord(group.data() + 4);
    m_nGain = GetLeWord(group.data() + 2);
    m_bGainZero = m_nGain == 0;
    m_nGeqMode = group[6];
    ApplyGeqModeToBands();
    m_nSpeakerType = group[7];
}

void CKTV_OutData::LoadCrossoverGroup(Group group)
{
    std::scoped_lock lock(g_csSendQueue);
    CFilter* pHighPass = GetHighPass();
    CFilter* pLowPass = GetLowPass();
    if (pHighPass != nullptr && pLowPass != nullptr)
        LoadCrossover(*pHighPass, *pLowPass, CrossoverRecord::FromBytes(group.data()));
}

void CKTV_OutData::LoadLimiterGroup(Group group)
{
    std::scoped_lock lock(g_csSendQueue);
    // The threshold is not part of this group and stays as it was.
    const LimiterRecord rec = LimiterRecord::FromBytes(group.data());
    m_nLimitAttack = rec.byAttack;
    m_nLimitRelease = rec.wRelease;
}

void CKTV_OutData::LoadMixA(Group group)
{
    std::scoped_lock lock(g_csSendQueue);
    std::copy(group.begin(), group.end(), m_byMixLevelA.begin());
}

void CKTV_OutData::LoadMixB(Group group)
{
    std::scoped_lock lock(g_csSendQueue);
    std::copy(group.begin(), group.end(), m_byMixLevelB.begin());
}

void CKTV_OutData::LoadInShares(std::span<const BYTE, 4> shares)
{
    std::scoped_lock lock(g_csSendQueue);
    // The four bytes are left, right, mix and share B, in that order. Each off flag is derived
    // from its value being zero.
    m_nInLeft = shares[0];
    m_nInRight = shares[1];
    m_nInMix = shares[2];
    m_nShareB = shares[3];
    m_bInLeftOff = m_nInLeft == 0;
    m_bInRightOff = m_nInRight == 0;
    m_bInMixOff = m_nInMix == 0;
    m_bShareBZero = m_nShareB == 0;
}

// ---- Serialize

void CKTV_OutData::Serialize(CArchive& ar)
{
    std::scoped_lock lock(g_csSendQueue);
    if (ar.IsStoring()) {
        // A failed name write stops before the fields and the EQ are stored.
        if (!ar.WriteString(m_strName))
            return;
        // The load below reads bytes for on, polarity, type, the three inputs, split and attack,
        // and words for gain, delay, threshold and release. The stored members must keep those
        // widths in this same order, or files will not read back.
        ar << m_bOn << m_bPolarity << m_nGain << m_nDelay << m_nSpeakerType << m_nInLeft
           << m_nInRight << m_nInMix << m_nSplit << m_nLimitAttack << m_nLimitThreshold
           << m_nLimitRelease << std::int32_t{m_bAllBypass};
    } else {
        std::string strName;
        BYTE byOn = 0, byPolarity = 0, byType = 0, byInLeft = 0, byInRight = 0, byInMix = 0,
             bySplit = 0, byAttack = 0;
        WORD wGain = 0, wDelay = 0, wThreshold = 0, wRelease = 0;
        std::int32_t nAllBypass = 0;
        ar.ReadString(strName);
        ar >> byOn >> byPolarity >> wGain >> wDelay >> byType >> byInLeft >> byInRight >> byInMix >>
            bySplit >> byAttack >> wThreshold >> wRelease >> nAllBypass;
        // A short or failed read assigns nothing and also skips the EQ, so the channel stays as it
        // was.
        if (ar.IsFailed())
            return;
        m_strName = strName;
        m_bOn = byOn;
        m_bPolarity = byPolarity;
        m_nGain = wGain;
        m_nDelay = wDelay;
        m_nSpeakerType = byType;
        m_nInLeft = byInLeft;
        m_nInRight = byInRight;
        m_nInMix = byInMix;
        m_nSplit = bySplit;
        m_nLimitAttack = byAttack;
        m_nLimitThreshold = wThreshold;
        m_nLimitRelease = wRelease;
        m_bAllBypass = nAllBypass;
        // The derived flags are recomputed from the loaded values; share B and the GEQ mode are
        // not in the file.
        m_bGainZero = m_nGain == 0;
        m_bInLeftOff = m_nInLeft == 0;
        m_bInRightOff = m_nInRight == 0;
        m_bInMixOff = m_nInMix == 0;
    }
    // The EQ follows the channel fields in both directions.
    m_Eq.Serialize(ar);
}

// ---- Texts

std::string CKTV_OutData::GetGainText() const
{
    return GainCodeText(GetGain());
}

std::string CKTV_OutData::GetPolarityText() const
{
    return PolarityText(m_bPolarity);
}

std::string CKTV_OutData::GetOnText() const
{
    return OnText(m_bOn);
}

std::string CKTV_OutData::GetDelayText() const
{
    return SampleDelayText(m_nDelay);
}

std::string CKTV_OutData::GetLimitThresholdText() const
{
    // Code times 0.1 minus 30: 300 gives "0.0dBu" and 0 gives "-30.0dBu".
    return CNumberText::Format("%0.1fdBu", m_nLimitThreshold * 0.1 - 30.0);
}

std::string CKTV_OutData::GetLimitAttackText() const
{
    // Codes 0..6 are tenths of a millisecond from 0.3 (0 gives "0.3ms", 6 gives "0.9ms"); from 7
    // the code minus 6 is whole milliseconds (7 gives "1ms", 10 gives "4ms").
    if (m_nLimitAttack <= 6)
        return CNumberText::Format("%0.1fms", (m_nLimitAttack + 3) * 0.1);
    return CNumberText::Format("%dms", m_nLimitAttack - 6);
}

std::string CKTV_OutData::GetLimitReleaseText() const
{
    static constexpr const char* RELEASE_TEXTS[] = {"Atk * 2", "Atk * 4",  "Atk * 6",
                                                    "Atk * 8", "Atk * 16", "Atk * 32"};
    // Release codes 0..5 pick a multiple of the attack; any other code gives an empty text.
    if (m_nLimitRelease < std::size(RELEASE_TEXTS))
        return RELEASE_TEXTS[m_nLimitRelease];
    return {};
}

std::string CKTV_OutData::GetInLeftText() const
{
    // The off flag forces "0" whatever share is stored.
    return PercentText(m_bInLeftOff ? 0 : m_nInLeft);
}

std::string CKTV_OutData::GetInRightText() const
{
    return PercentText(m_bInRightOff ? 0 : m_nInRight);
}

std::string CKTV_OutData::GetInMixText() const
{
    return PercentText(m_bInMixOff ? 0 : m_nInMix);
}

std::string CKTV_OutData::GetShareAText() const
{
    return PercentText(m_nShareA);
}

std::string CKTV_OutData::GetShareBText() const
{
    return PercentText(m_nShareB);
}

std::string CKTV_OutData::GetSplitText() const
{
    // The split and its remainder: 30 gives PercentText(30) + ":" + PercentText(70).
    return PercentText(m_nSplit) + ":" + PercentText(100 - m_nSplit);
}

std::string CKTV_OutData::GetInLeftOnText() const
{
    // Tests the stored share itself, not the off flag used by GetInLeftText.
    return m_nInLeft != 0 ? "ON" : "OFF";
}

std::string CKTV_OutData::GetInRightOnText() const
{
    return m_nInRight != 0 ? "ON" : "OFF";
}

std::string CKTV_OutData::GetSwitchText(int nSwitch) const
{
    if (nSwitch < 1 || nSwitch > 5)
        return {};
    // Switches 1..5 map to bits 0..4: switch 3 tests mask 4. Any other number gives an empty text.
    return OnText(m_bySwitchBits & (1 << (nSwitch - 1)));
}
