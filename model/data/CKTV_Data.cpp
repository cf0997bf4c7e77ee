/*
 * Keeps the parameter image and the effect, microphone, music and output objects in step, and
 * picks one pending edit per call to send to the device. LoadFromImage cuts the image into
 * fixed-size blocks by offset and hands each block to its route. StoreToImage and Serialize walk
 * the same elements in the same order. SendNextChange checks the system item flags, then the
 * preset name, then each music input and output. It returns at the first group it finds, after
 * clearing that group's flag, while IsGroupChanged and HasChanges read the same flags without
 * clearing them.
 */
#include "model/data/CKTV_Data.h"

#include "model/image/FrameRequest.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "platform/CTextBytes.h"
#include "platform/ProgramMessages.h"

#include <algorithm>
#include <array>
#include <mutex>

// DataState::Reset assigns into this same object, so the g_OutputCrossovers reference bound here
// stays valid across resets.
DataState g_DataState;
CrossoverRecord (&g_OutputCrossovers)[OUTPUT_CHANNELS] = g_DataState.OutputCrossovers;

namespace {

using NameField = std::array<BYTE, ParamImage::NAME_SIZE>;

// The 16 name bytes of a preset name as the device gets it: trimmed, cut to 15 bytes
// (whole characters), zero-filled. Reading the field back gives exactly the text the
// image will hold, so the name check compares like with like and settles after one write.
NameField PresetNameField(const std::string& strName)
{
    NameField field{};
    // Trimming comes before the cut, so leading or trailing spaces do not use up the 15-byte
    // budget; the last byte of the zero-filled field always stays NUL.
    TextToField(field.data(), ParamImage::NAME_SIZE,
                CutTextToBytes(TrimText(strName), CKTV_Data::PRESET_NAME_BYTES));
    return field;
}

std::string FieldText(const NameField& field)
{
    return BytesToText(field.data(), ParamImage::NAME_SIZE);
}

// Precondition: nOffset + N must lie within the image's data, since the span is built from the raw
// pointer alone.
template <std::size_t N>
std::span<const BYTE, N> BlockAt(const ParamImage& image, int nOffset)
{
    return std::span<const BYTE, N>(image.Data() + nOffset, N);
}

} // namespace

CKTV_Data::CKTV_Data()
{
    // Members are fully constructed before the body runs, so GetOutput already returns the live
    // outputs that the link table points at.
    ResetLinkGroups();
}

CKTV_Data::~CKTV_Data() = default;

std::string CKTV_Data::GetName() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_strName;
}

void CKTV_Data::ResetLinkGroups()
{
    std::scoped_lock lock(g_csSendQueue);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        g_nLinkGroup[i] = i;
        // These are raw pointers into outputs owned by m_OutRoute; they are valid only while this
        // object lives.
        g_pLinkOutput[i] = GetOutput(i);
    }
    g_bLinkEnabled = 0;
}

// ---- Whole image

void CKTV_Data::LoadFromImage(const ParamImage& image, int nKind, bool bKeepChanged)
{
    std::scoped_lock lock(g_csSendQueue);
    // Any other kind, such as a file (-1) or a preset number, leaves the effect block's current
    // values untouched.
    if (nKind == KIND_LIVE || nKind == KIND_EFFECT)
        m_Effect.LoadFromDevice(BlockAt<ParamImage::EFFECT_SIZE>(image, ParamImage::EFFECT_OFFSET));
    // The microphone block is always element 0 and takes no bKeepChanged, so a reread overwrites
    // microphone edits.
    m_MicRoute.LoadFromImage(BlockAt<ParamImage::MIC_SIZE>(image, ParamImage::MIC_OFFSET), 0);
    // Music block i starts at MUSIC_OFFSET + MUSIC_SIZE * i; for example, input 2 reads the third
    // block after MUSIC_OFFSET.
    for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
        m_MusicRoute.LoadFromImage(
            BlockAt<ParamImage::MUSIC_SIZE>(image,
                                            ParamImage::MUSIC_OFFSET + ParamImage::MUSIC_SIZE * i),
            i, bKeepChanged);
    for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
        m_OutRoute.LoadFromImage(
            BlockAt<ParamImage::OUTPUT_SIZE>(image, ParamImage::OUTPUT_OFFSET +
                                                        ParamImage::OUTPUT_SIZE * i),
            i, bKeepChanged);
}

void CKTV_Data::StoreToImage()
{
    std::scoped_lock lock(g_csSendQueue);
    // Unlike loading, the effect block is written whatever kind the image came from.
    m_Effect.StoreToImage();
    for (int i = 0; i < m_MicRoute.GetCount(); ++i)
        GetMic(i)->WriteAllToImage();
    for (int i = 0; i < m_MusicRoute.GetCount(); ++i)
        GetMusic(i)->WriteAllToImage();
    for (int i = 0; i < m_OutRoute.GetCount(); ++i)
        GetOutput(i)->WriteAllToImage();
}

void CKTV_Data::ClearChangedFlags(int nPendingVolume)
{
    std::scoped_lock lock(g_csSendQueue);
    m_Effect.SetChangedFlags(0);
    m_MicRoute.SetChangedFlags(0);
    m_MusicRoute.SetChangedFlags(0);
    m_OutRoute.SetChangedFlags(0);
    // A nonzero nPendingVolume makes item 5 the first thing the next SendNextChange sends.
    g_bSendItem5 = nPendingVolume;
    g_bSendItem2 = 0;
}

void CKTV_Data::SetOutputCurveRect(int nLeft, int nTop, int nRight, int nBottom)
{
    std::scoped_lock lock(g_csSendQueue);
    for (int i = 0; i < m_OutRoute.GetCount(); ++i)
        GetOutput(i)->SetCurveRect(CRect(nLeft, nTop, nRight, nBottom));
}

void CKTV_Data::SetMusicCurveRect(int nLeft, int nTop, int nRight, int nBottom)
{
    std::scoped_lock lock(g_csSendQueue);
    for (int i = 0; i < m_MusicRoute.GetCount(); ++i)
        GetMusic(i)->SetCurveRect(CRect(nLeft, nTop, nRight, nBottom));
}

// Takes no lock of its own, so another thread may act between the output and music updates.
void CKTV_Data::SetCurveRect(int nLeft, int nTop, int nRight, int nBottom)
{
    SetOutputCurveRect(nLeft, nTop, nRight, nBottom);
    SetMusicCurveRect(nLeft, nTop, nRight, nBottom);
}

void CKTV_Data::SaveCrossovers()
{
    std::scoped_lock lock(g_csSendQueue);
    // Precondition: the output route's count must not exceed OUTPUT_CHANNELS, the size of
    // g_OutputCrossovers.
    for (int i = 0; i < m_OutRoute.GetCount(); ++i)
        GetOutput(i)->PackCrossoverGroup(g_OutputCrossovers[i]);
}

void CKTV_Data::Serialize(CArchive& ar)
{
    std::scoped_lock lock(g_csSendQueue);
    // A stream is read back in this same order, so changing it breaks every file already saved.
    m_Effect.Serialize(ar);
    m_MicRoute.Serialize(ar);
    m_MusicRoute.Serialize(ar);
    m_OutRoute.Serialize(ar);
}

// ---- Synchronisation step

void CKTV_Data::PostNameChanged()
{
    // The atomic load lets the interface thread change the target while the worker posts.
    if (IMessageTarget* pTarget = m_pViewTarget.load())
        pTarget->PostMessage(WM_DEVICE_NAME_CHANGED, 0, 0);
}

void CKTV_Data::WritePresetName(const std::string& strName)
{
    // Only the warning happens here; the length is measured in GBK bytes of the trimmed text, and
    // PresetNameField does the actual cut.
    if (CTextBytes::GbkLength(TrimText(strName)) > static_cast<std::size_t>(PRESET_NAME_BYTES))
        NotifyTextTooLong();
    const NameField field = PresetNameField(strName);
    std::copy(field.begin(), field.end(), g_ParamImage.Name().begin());
}

CKTV_Data::NameStep CKTV_Data::PresetNameStep() const
{
    std::scoped_lock lock(g_csSendQueue);
    // If no change has been sent since the last full read, nothing is owed, even when the names
    // differ.
    if (!g_bModelChanged)
        return NameStep::None;
    // The image is compared with the encoded and cut form of the name. A name longer than 15 bytes
    // therefore matches after one write instead of asking for Rename on every call.
    if (BytesToText(g_ParamImage.Name().data(), ParamImage::NAME_SIZE) !=
        FieldText(PresetNameField(g_strPresetName)))
        return NameStep::Rename;
    if (g_byMachinePreset != 0)
        return NameStep::Reselect;
    // Reached only when the image already holds the name and no machine preset is shown. An
    // example is a name that came into the image without being sent.
    if (g_strPresetNameSent != g_strPresetName)
        return NameStep::Resend;
    return NameStep::None;
}

bool CKTV_Data::OwesPresetName() const
{
    return PresetNameStep() != NameStep::None;
}

FrameRequest CKTV_Data::NextPresetNameChange()
{
    // Called only under the g_bModelChanged guard in SendNextChange, so m_strName, which GetName
    // returns, is refreshed only while changes are outstanding.
    m_strName = BytesToText(g_ParamImage.Name().data(), ParamImage::NAME_SIZE);
    switch (PresetNameStep()) {
    case NameStep::Rename:
        // g_strPresetNameSent is left as it was, so a later call can still choose Resend and write
        // the same name again.
        WritePresetName(g_strPresetName);
        break;
    case NameStep::Reselect:
        // The device still shows a machine preset: name the live settings again. Like every
        // write of the name, this one leaves no machine preset selected, so the next step
        // goes on even when nobody answers the name message.
        g_byMachinePreset = 0;
        break;
    case NameStep::Resend:
        g_strPresetNameSent = g_strPresetName;
        WritePresetName(g_strPresetName);
        break;
    case NameStep::None:
        return {};
    }
    PostNameChanged();
    return FrameRequest::SystemWrite(ITEM_PRESET_NAME);
}

namespace {

// Every group the step sends counts as a change sent from the PC.
FrameRequest Sent(FrameRequest request)
{
    // Setting g_bModelChanged enables the preset-name step on the following calls.
    g_bModelChanged = 1;
    return request;
}

// The first changed band of bands 0..nBands-1: one step of its device frequency toward
// the target, the band into the image and its frame.
template <typename TChannel>
FrameRequest NextBandChange(TChannel& channel, int nBands)
{
    for (int i = 0; i < nBands; ++i) {
        CFilter* pBand = channel.GetBand(i);
        if (pBand != nullptr && pBand->IsChanged()) {
            // A band still ramping keeps its changed flag, so later calls return this same band
            // until it reaches its target; bands after it wait.
            pBand->StepSentFreq(false);
            return Sent(channel.WriteBand(i, pBand->GetIndex()));
        }
    }
    return {};
}

} // namespace

// Each flag is cleared before its group is written; an edit made after the step marks the
// group again and it is sent once more.
FrameRequest CKTV_Data::NextMusicChange(CMusic_InData& music)
{
    if (music.IsMainChanged()) {
        music.SetMainChanged(0);
        return Sent(music.WriteMainGroup(1));
    }
    if (music.IsNoiseGateChanged()) {
        music.SetNoiseGateChanged(0);
        return Sent(music.WriteNoiseGateGroup(1));
    }
    return NextBandChange(music, CMusic_InData::BAND_COUNT);
}

FrameRequest CKTV_Data::NextOutputChange(CKTV_OutData& output)
{
    if (output.IsNameChanged()) {
        output.SetNameChanged(0);
        return Sent(output.SendName());
    }
    if (output.IsMainChanged()) {
        output.SetMainChanged(0);
        return Sent(output.WriteMainGroup(1));
    }
    // StepCrossoverChanged both tests and steps the pass filters, so there is no separate flag to
    // clear here.
    if (output.StepCrossoverChanged())
        return Sent(output.WriteCrossoverGroup(1));
    if (output.IsMixBChanged()) {
        output.SetMixBChanged(0);
        return Sent(output.WriteMixBGroup(1));
    }
    if (output.IsLimiterChanged()) {
        output.SetLimiterChanged(0);
        return Sent(output.WriteLimiterGroup(1));
    }
    if (output.IsMixAChanged()) {
        output.SetMixAChanged(0);
        return Sent(output.WriteMixAGroup(1));
    }
    return NextBandChange(output, CKTV_OutData::BAND_COUNT);
}

FrameRequest CKTV_Data::SendNextChange()
{
    std::scoped_lock lock(g_csSendQueue);
    // exchange reads and clears in one operation, so a flag raised again by another thread right
    // after is kept for the next call; each hit returns, so one item goes out per call.
    if (g_bSendItem5.exchange(0))
        return FrameRequest::SystemWrite(ITEM_VOLUME);
    if (g_bSendItem2.exchange(0))
        return FrameRequest::SystemWrite(ITEM_INPUT);
    if (g_bSendItem0.exchange(0)) {
        g_byMachinePreset = 0;
        return FrameRequest::SystemWrite(ITEM_PRESET_NAME);
    }
    if (g_bSendItem8.exchange(0))
        return FrameRequest::SystemWrite(ITEM_OPTIONS);
    // The guard also skips NextPresetNameChange's read of the name from the image while nothing
    // has been sent.
    if (g_bModelChanged) {
        if (const FrameRequest request = NextPresetNameChange())
            return request;
    }
    for (int i = 0; i < m_MusicRoute.GetCount(); ++i) {
        if (const FrameRequest request = NextMusicChange(*GetMusic(i)))
            return request;
    }
    for (int i = 0; i < m_OutRoute.GetCount(); ++i) {
        if (const FrameRequest request = NextOutputChange(*GetOutput(i)))
            return request;
    }
    // A poll is returned when no change is pending, so the caller always has a frame to build.
    return FrameRequest::StatusPoll();
}

// ---- What the step still has to send

bool CKTV_Data::IsGroupChanged(int nClass, int nChannel, int nGroup) const
{
    std::scoped_lock lock(g_csSendQueue);
    const auto changed = [](const CFilter* pFilter) {
        return pFilter != nullptr && pFilter->IsChanged();
    };
    if (nClass == ParamImage::CLASS_MUSIC) {
        const CMusic_InData* pMusic = GetMusic(nChannel);
        if (pMusic == nullptr)
            return false;
        // Group numbers below BAND_COUNT are bands, so group 5 means band 5; higher numbers match
        // only the input's own main and noise group numbers.
        if (nGroup < CMusic_InData::BAND_COUNT)
            return changed(pMusic->GetBand(nGroup));
        return (nGroup == pMusic->GetMainGroup() && pMusic->IsMainChanged()) ||
               (nGroup == pMusic->GetNoiseGroup() && pMusic->IsNoiseGateChanged());
    }
    // Any other class, such as the microphone or effect block, is reported unchanged.
    const CKTV_OutData* pOut = nClass == ParamImage::CLASS_OUTPUT ? GetOutput(nChannel) : nullptr;
    if (pOut == nullptr)
        return false;
    if (nGroup < CKTV_OutData::BAND_COUNT)
        return changed(pOut->GetBand(nGroup));
    switch (nGroup) {
    case CKTV_OutData::GROUP_MAIN:
        return pOut->IsMainChanged() != 0;
    case CKTV_OutData::GROUP_CROSSOVER:
        // The crossover group counts as changed while either pass filter is still changed or
        // ramping.
        return changed(pOut->GetHighPass()) || changed(pOut->GetLowPass());
    case CKTV_OutData::GROUP_MIX_A:
        return pOut->IsMixAChanged() != 0;
    case CKTV_OutData::GROUP_MIX_B:
        return pOut->IsMixBChanged() != 0;
    case CKTV_OutData::GROUP_LIMITER:
        return pOut->IsLimiterChanged() != 0;
    case CKTV_OutData::GROUP_NAME:
        return pOut->IsNameChanged() != 0;
    default:
        return false;
    }
}

bool CKTV_Data::HasChanges() const
{
    std::scoped_lock lock(g_csSendQueue);
    const auto anyGroup = [this](int nClass, int nChannels, int nGroups) {
        for (int c = 0; c < nChannels; ++c) {
            for (int g = 0; g < nGroups; ++g) {
                if (IsGroupChanged(nClass, c, g))
                    return true;
            }
        }
        return false;
    };
    // The group count comes from the block size, so every group slot is tested, including slots
    // that IsGroupChanged maps to false.
    constexpr int kMusicGroups = ParamImage::MUSIC_SIZE / ParamImage::GROUP_SIZE;
    constexpr int kOutputGroups = ParamImage::OUTPUT_SIZE / ParamImage::GROUP_SIZE;
    return anyGroup(ParamImage::CLASS_MUSIC, m_MusicRoute.GetCount(), kMusicGroups) ||
           anyGroup(ParamImage::CLASS_OUTPUT, m_OutRoute.GetCount(), kOutputGroups);
}

// Leaves the effect block, the microphone and the g_bSendItem flags as they are.
void CKTV_Data::DropChanges()
{
    std::scoped_lock lock(g_csSendQueue);
    for (int i = 0; i < m_MusicRoute.GetCount(); ++i)
        GetMusic(i)->DropChanges();
    for (int i = 0; i < m_OutRoute.GetCount(); ++i)
        GetOutput(i)->DropChanges();
}
