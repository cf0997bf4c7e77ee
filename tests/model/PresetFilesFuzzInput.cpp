#include "PresetFilesFuzzInput.h"

#include "PresetFileState.h"
#include "SettingsFuzzInput.h"

#include "model/data/CPresetFiles.h"
#include "model/image/ByteOrder.h"
#include "model/image/CChannelSelection.h"
#include "model/image/CSourceSelect.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SpeakerTypes.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "platform/CArchive.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>

namespace fuzz {

namespace {

// Offsets in the system settings of the all-presets file's 28 bytes, in the file's order
// (the input channel comes twice), with their widths.
constexpr std::pair<int, int> ALL_PRESETS_SETTINGS[] = {
    {111, 1}, {121, 1}, {119, 2}, {112, 1}, {122, 1}, {111, 1}, {146, 2}, {148, 1},
    {149, 1}, {150, 1}, {151, 1}, {123, 1}, {124, 1}, {125, 1}, {127, 12}};
constexpr int MODE_TABLE = 12;

CKTV_Data& Model()
{
    static std::unique_ptr<CKTV_Data> pModel = [] {
        ResetParamImage();
        return std::make_unique<CKTV_Data>();
    }();
    return *pModel;
}

// The program's start: everything the model layer's reset (ResetModelState) and the data
// layer's (g_DataState) write, taken once after them and copied back before each input.
// The copy costs a few microseconds where the resets rebuilt the images band by band and
// recomputed the speaker map for every input; the corpus replay, forwards and backwards,
// shows that each input still gives alone what it gives after the others.
class CStartState
{
public:
    CStartState()
    {
        Model(); // built first: its construction writes the state the resets then put back
        ResetModelState();
        g_DataState.Reset();
        m_model = g_ModelState;
        m_data = g_DataState;
        m_live = g_ParamImage;
        std::copy(std::begin(g_PresetImages), std::end(g_PresetImages), m_presets.begin());
        std::memcpy(m_settings, g_bySystemSettings, sizeof m_settings);
        std::memcpy(m_speakerMap, g_bySpeakerMap, sizeof m_speakerMap);
        std::memcpy(m_speakerMapDefault, g_bySpeakerMapDefault, sizeof m_speakerMapDefault);
        std::copy(std::begin(g_PartnerPairs), std::end(g_PartnerPairs), m_partnerPairs);
        std::copy(std::begin(g_LeftRightPairs), std::end(g_LeftRightPairs), m_leftRightPairs);
        m_speakerGroups = g_SpeakerGroups;
        m_sourceSelect = g_SourceSelect;
        m_channelSelection = g_ChannelSelection;
        std::memcpy(m_effectPresets, g_EffectPresetRecords, sizeof m_effectPresets);
    }

    void Restore() const
    {
        g_ModelState = m_model;
        g_DataState = m_data;
        g_ParamImage = m_live;
        std::copy(m_presets.begin(), m_presets.end(), std::begin(g_PresetImages));
        std::memcpy(g_bySystemSettings, m_settings, sizeof m_settings);
        std::memcpy(g_bySpeakerMap, m_speakerMap, sizeof m_speakerMap);
        std::memcpy(g_bySpeakerMapDefault, m_speakerMapDefault, sizeof m_speakerMapDefault);
        std::copy(std::begin(m_partnerPairs), std::end(m_partnerPairs), g_PartnerPairs);
        std::copy(std::begin(m_leftRightPairs), std::end(m_leftRightPairs), g_LeftRightPairs);
        g_SpeakerGroups = m_speakerGroups;
        g_SourceSelect = m_sourceSelect;
        g_ChannelSelection = m_channelSelection;
        std::memcpy(g_EffectPresetRecords, m_effectPresets, sizeof m_effectPresets);
    }

private:
    ModelState m_model;
    DataState m_data;
    ParamImage m_live;
    std::array<ParamImage, PRESET_IMAGE_COUNT> m_presets;
    BYTE m_settings[SYSTEM_SETTINGS_SIZE] = {};
    BYTE m_speakerMap[SPEAKER_MAP_SIZE] = {};
    BYTE m_speakerMapDefault[SPEAKER_MAP_SIZE] = {};
    OutputPair m_partnerPairs[OUTPUT_PAIR_COUNT] = {};
    OutputPair m_leftRightPairs[OUTPUT_PAIR_COUNT] = {};
    CSpeakerGroups m_speakerGroups;
    CSourceSelect m_sourceSelect;
    CChannelSelection m_channelSelection;
    BYTE m_effectPresets[EFFECT_PRESET_COUNT][EFFECT_PRESET_RECORD_SIZE] = {};
};

// The one-preset load's repair, applied to the file's image as the expected result.
void RepairTweeters(ParamImage& image)
{
    for (int o = 0; o < OUTPUT_CHANNELS; ++o) {
        if (!IsTweeterType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o]))
            continue;
        BYTE* p = image.Output(o) + ParamImage::OUT_CROSSOVER;
        if (GetLeWord(p) < 20) {
            PutLeWord(p, 20);
            if (GetLeWord(p + 4) < 20)
                PutLeWord(p + 4, 20000);
        }
        if (p[3] == 8)
            p[3] = 1;
    }
}

bool AnyLockMark(const ParamImage& image)
{
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
        if (image.Output(o)[ParamImage::OUT_LOCK_MARK] == '!')
            return true;
    return false;
}

// Both loads take the lock from the marks: locked with the password stored beside them,
// unlocked with output 0's marker a blank.
void ExpectLockFromMarks(PresetFileState& s)
{
    s.bLocked = AnyLockMark(s.live);
    if (s.bLocked)
        s.strLockPassword = BytesToText(s.live.Output(0) + ParamImage::OUT_NAME + 2, 7);
    else
        s.live.Output(0)[ParamImage::OUT_NAME] = ' ';
}

// What an accepted file of the kind leaves, starting from the state before the load.
PresetFileState Expected(PresetFileKind eKind, const PresetFileState& before,
                         std::span<const BYTE> body)
{
    PresetFileState s = before;
    switch (eKind) {
    case PresetFileKind::Preset:
        std::copy(body.begin(), body.end(), s.live.Data());
        ExpectLockFromMarks(s);
        RepairTweeters(s.live);
        s.bModelChanged = 0;
        break;
    case PresetFileKind::AllPresets: {
        for (int k = 0; k < PRESET_IMAGE_COUNT; ++k)
            std::copy_n(body.begin() + ParamImage::SIZE * k, ParamImage::SIZE, s.presets[k].Data());
        std::copy_n(body.begin() + ParamImage::SIZE * PRESET_IMAGE_COUNT, ParamImage::SIZE,
                    s.live.Data());
        std::size_t nOffset = CPresetFiles::SETTINGS_IN_BODY;
        for (const auto& [nAt, nWidth] : ALL_PRESETS_SETTINGS) {
            std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(nOffset), nWidth,
                        s.settings.begin() + nAt);
            nOffset += static_cast<std::size_t>(nWidth);
        }
        ExpectLockFromMarks(s);
        s.bModelChanged = 0;
        s.bSendItem8 = 1;
        break;
    }
    case PresetFileKind::OutputMap:
        std::copy_n(body.begin(), OUTPUT_CHANNELS, s.settings.begin() + 127);
        for (int o = 0; o < OUTPUT_CHANNELS; ++o) {
            BYTE rec[CrossoverRecord::SIZE];
            std::copy_n(body.begin() + OUTPUT_CHANNELS + CrossoverRecord::SIZE * o,
                        CrossoverRecord::SIZE, rec);
            std::swap(rec[2], rec[3]);
            std::swap(rec[6], rec[7]);
            s.crossovers[o] = CrossoverRecord::FromBytes(rec);
        }
        break;
    case PresetFileKind::Mode:
        std::copy_n(body.begin() + 1, CPresetFiles::MODE_ROW_BYTES,
                    s.settings.begin() + MODE_TABLE + CPresetFiles::MODE_ROW_BYTES * body[0]);
        break;
    }
    return s;
}

} // namespace

std::string RunPresetFileInput(const std::uint8_t* pData, std::size_t nSize, bool bSettingsOnDisk)
{
    // Every input starts from the program's start, whatever the one before loaded: an empty
    // input and a settings file too, so that what they leave never holds an earlier input's.
    static const CStartState s_start;
    s_start.Restore();
    if (nSize == 0)
        return {};
    if (pData[0] & 0x10)
        return RunSettingsInput(pData + 1, nSize - 1, bSettingsOnDisk);
    CKTV_Data& model = Model();
    const auto eKind = static_cast<PresetFileKind>(pData[0] & 3);
    g_bDeviceLocked = (pData[0] & 4) != 0;
    g_bModelChanged = 1;
    if (pData[0] & 8)
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS] = 1;

    // The data model is left out of the comparison: the file tests check it.
    const PresetFileState before = PresetFileState::Take(nullptr);
    const std::span<const BYTE> file(pData + 1, nSize - 1);
    CArchive ar(file);
    CPresetFiles files(model);
    const int nResult = files.Serialize(eKind, ar);
    const PresetFileState after = PresetFileState::Take(nullptr);

    if (nResult == 0) {
        if (files.Refusal() == PresetFileRefusal::None)
            return "refused without a reason";
        const std::string strDiff = after.Diff(before);
        return strDiff.empty() ? std::string() : "a refused file changed: " + strDiff;
    }
    if (nResult != 1)
        return "result " + std::to_string(nResult);
    const std::size_t nBody = CPresetFiles::BodySize(eKind);
    if (file.size() < nBody || file.size() > CPresetFiles::MaxFileSize(eKind))
        return "accepted a file of " + std::to_string(file.size()) + " bytes";
    const std::string strDiff = after.Diff(Expected(eKind, before, file.last(nBody)));
    return strDiff.empty() ? std::string() : "an accepted file left the wrong " + strDiff;
}

} // namespace fuzz
