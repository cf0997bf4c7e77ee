#include "model/data/CPresetFiles.h"

#include "model/data/CKTV_Data.h"
#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerTypes.h"
#include "model/image/SystemSettings.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <span>

namespace {

constexpr BYTE BLANK = ' ';
constexpr int OUTPUT0_MARKER = ParamImage::OUT_NAME; // byte 288 of output 0
constexpr int INPUT_CHANNELS = 6;
constexpr int INPUT_CONFIGS = 3;
constexpr int SOURCE_CODES = 7;
constexpr BYTE SOURCE_OFF = 255;
constexpr std::size_t CROSSOVER_BYTES = CrossoverRecord::SIZE;
// The longest magic record: FF FE FF, then FF FF FF and a 32-bit count, then UTF-16 units.
constexpr std::size_t WIDE_RECORD_OVERHEAD = 3 + 7;

// The system settings of the all-presets file, in the file's order, as slices of the
// settings array (which keeps WORDs little-endian, as the file does).
std::array<std::span<BYTE>, 15> AllPresetsSettings()
{
    auto one = [](BYTE& by) { return std::span<BYTE>(&by, 1); };
    auto word = [](const CLeWordRef& w) { return std::span<BYTE>(w.Bytes(), 2); };
    return {one(g_byInputChannel),  one(g_byAdvSetting1),    word(g_wMainVolume),
            one(g_byInputConfig),   one(g_byNoiseThreshold), one(g_byInputChannel),
            word(g_wInputSelectAB), one(g_bySourceCode),     one(g_byAdvSetting3),
            one(g_byAdvLevel),      one(g_byAdvSetting4),    one(g_byInputEqDisabled),
            one(g_byAdvSetting2),   one(g_byVolumeOn),       std::span<BYTE>(g_byOutputMap)};
}

// Offsets inside the 28 settings bytes of the fields a load checks.
constexpr std::size_t SET_INPUT_CHANNEL = 0;
constexpr std::size_t SET_INPUT_CONFIG = 4;
constexpr std::size_t SET_INPUT_CHANNEL_AGAIN = 6;
constexpr std::size_t SET_SOURCE_CODE = 9;
constexpr std::size_t SET_OUTPUT_MAP = 16;

bool IsSpeakerType(BYTE by)
{
    return by < SPEAKER_TYPE_COUNT;
}

bool IsCrossoverCode(BYTE byFamily, BYTE bySlope)
{
    return byFamily <= FAMILY_BESSEL && bySlope <= SLOPE_OFF;
}

// The file's order of a crossover record: frequency, slope, family in both halves.
void PutFileCrossover(BYTE* p, const CrossoverRecord& rec)
{
    rec.ToBytes(p);
    std::swap(p[2], p[3]);
    std::swap(p[6], p[7]);
}

CrossoverRecord GetFileCrossover(const BYTE* p)
{
    std::array<BYTE, CROSSOVER_BYTES> by{};
    std::copy(p, p + CROSSOVER_BYTES, by.begin());
    std::swap(by[2], by[3]);
    std::swap(by[6], by[7]);
    return CrossoverRecord::FromBytes(by.data());
}

// The lock state of a live image just loaded from a file. The device reports its lock by
// the marks at byte 289 of its outputs, and the load sends all twelve output blocks as the
// image holds them, so the program takes its state from the same marks: the window then
// shows what the device holds once the load has reached it, and again after the next read.
// Locked, the password stored beside the marks becomes the lock password at once, before
// the image's frames are built (the whole write of output 0 carries the lock password).
// Unlocked, output 0's marker becomes a blank, as an unlocked save writes it, so that the
// device gets no marker without marks. Called with g_csSendQueue held.
void TakeLockStateFromImage()
{
    g_bDeviceLocked = HasOutputMark() ? 1 : 0;
    BYTE* pOutput0 = g_ParamImage.Output(0);
    if (g_bDeviceLocked)
        g_strLockPassword = StoredLockPassword();
    else
        pOutput0[OUTPUT0_MARKER] = BLANK;
}

struct AllPresetsStage
{
    ParamImage presets[PRESET_IMAGE_COUNT];
    ParamImage live;
    std::array<BYTE, CPresetFiles::SETTINGS_BYTES> settings{};
};

struct OutputMapStage
{
    std::array<BYTE, OUTPUT_CHANNELS> types{};
    std::array<BYTE, OUTPUT_CHANNELS * CROSSOVER_BYTES> crossovers{};
};

} // namespace

std::string_view CPresetFiles::Magic(PresetFileKind eKind)
{
    switch (eKind) {
    case PresetFileKind::Preset:
        return g_strFileMagic;
    case PresetFileKind::AllPresets:
        return g_strAllFileMagic;
    case PresetFileKind::OutputMap:
        return g_strMapMagic;
    case PresetFileKind::Mode:
        return g_strModeFileMagic;
    }
    return {};
}

std::size_t CPresetFiles::BodySize(PresetFileKind eKind)
{
    switch (eKind) {
    case PresetFileKind::Preset:
        return PRESET_BODY;
    case PresetFileKind::AllPresets:
        return ALL_PRESETS_BODY;
    case PresetFileKind::OutputMap:
        return OUTPUT_MAP_BODY;
    case PresetFileKind::Mode:
        return MODE_BODY;
    }
    return 0;
}

std::size_t CPresetFiles::FileSize(PresetFileKind eKind)
{
    return 1 + Magic(eKind).size() + BodySize(eKind);
}

std::size_t CPresetFiles::MaxFileSize(PresetFileKind eKind)
{
    return WIDE_RECORD_OVERHEAD + 2 * Magic(eKind).size() + BodySize(eKind);
}

std::string_view CPresetFiles::Extension(PresetFileKind eKind)
{
    switch (eKind) {
    case PresetFileKind::Preset:
        return g_strPresetExt;
    case PresetFileKind::AllPresets:
        return g_strAllPresetsExt;
    case PresetFileKind::OutputMap:
        return g_strMapExt;
    case PresetFileKind::Mode:
        break;
    }
    return {};
}

namespace {

bool EndsWithExtension(std::string_view strPath, std::string_view strExt)
{
    return !strExt.empty() && strPath.size() > strExt.size() && strPath.ends_with(strExt) &&
           strPath[strPath.size() - strExt.size() - 1] == '.';
}

} // namespace

std::string CPresetFiles::WithExtension(std::string_view strPath, PresetFileKind eKind)
{
    const std::string_view strExt = Extension(eKind);
    if (strExt.empty() || EndsWithExtension(strPath, strExt))
        return std::string(strPath);
    return std::string(strPath) + "." + std::string(strExt);
}

std::optional<PresetFileKind> CPresetFiles::KindFromPath(std::string_view strPath)
{
    for (const PresetFileKind eKind :
         {PresetFileKind::Preset, PresetFileKind::AllPresets, PresetFileKind::OutputMap})
        if (EndsWithExtension(strPath, Extension(eKind)))
            return eKind;
    return std::nullopt;
}

std::string_view CPresetFiles::SaveErrorText(PresetFileKind eKind)
{
    switch (eKind) {
    case PresetFileKind::Preset:
        return UiText(g_strSavePresetFileErrCn, g_strSavePresetFileErrEn);
    case PresetFileKind::AllPresets:
        return UiText(g_strSaveAllPresetsFileErrCn, g_strSaveAllPresetsFileErrEn);
    case PresetFileKind::OutputMap:
        return UiText(g_strSaveOutputMapErrCn, g_strSaveOutputMapErrEn);
    case PresetFileKind::Mode:
        break;
    }
    return {};
}

std::string_view CPresetFiles::ReadErrorText(PresetFileKind eKind)
{
    switch (eKind) {
    case PresetFileKind::Preset:
        return UiText(g_strReadPresetFileErrCn, g_strReadPresetFileErrEn);
    case PresetFileKind::AllPresets:
        return UiText(g_strReadAllPresetsFileErrCn, g_strReadAllPresetsFileErrEn);
    case PresetFileKind::OutputMap:
        return UiText(g_strReadOutputMapErrCn, g_strReadOutputMapErrEn);
    case PresetFileKind::Mode:
        break;
    }
    return {};
}

int CPresetFiles::Serialize(PresetFileKind eKind, CArchive& ar)
{
    switch (eKind) {
    case PresetFileKind::Preset:
        return SerializePreset(ar);
    case PresetFileKind::AllPresets:
        return SerializeAllPresets(ar);
    case PresetFileKind::OutputMap:
        return SerializeOutputMap(ar);
    case PresetFileKind::Mode:
        return SerializeMode(ar);
    }
    return 0;
}

int CPresetFiles::Refuse(PresetFileRefusal eRefusal)
{
    m_eRefusal = eRefusal;
    return 0;
}

bool CPresetFiles::WriteMagic(PresetFileKind eKind, CArchive& ar)
{
    m_eRefusal = PresetFileRefusal::None;
    return ar.WriteString(Magic(eKind));
}

bool CPresetFiles::ReadHeader(PresetFileKind eKind, CArchive& ar)
{
    m_eRefusal = PresetFileRefusal::None;
    if (ar.GetRemaining() > MaxFileSize(eKind))
        return Refuse(PresetFileRefusal::TooLarge);
    std::string strMagic;
    if (!ar.ReadString(strMagic) || strMagic != Magic(eKind))
        return Refuse(PresetFileRefusal::Magic);
    if (ar.GetRemaining() != BodySize(eKind))
        return Refuse(PresetFileRefusal::BodySize);
    return true;
}

bool CPresetFiles::StoreLiveImage(CArchive& ar)
{
    std::scoped_lock lock(g_csSendQueue);
    m_Data.StoreToImage();
    if (!g_bDeviceLocked)
        g_ParamImage.Output(0)[OUTPUT0_MARKER] = BLANK;
    return ar.Write(g_ParamImage.Data(), ParamImage::SIZE);
}

int CPresetFiles::SerializePreset(CArchive& ar)
{
    constexpr PresetFileKind KIND = PresetFileKind::Preset;
    if (ar.IsStoring()) {
        return WriteMagic(KIND, ar) && StoreLiveImage(ar) ? 1 : 0;
    }
    if (!ReadHeader(KIND, ar))
        return 0;
    ParamImage stage;
    if (!ar.Read(stage.Data(), ParamImage::SIZE))
        return Refuse(PresetFileRefusal::BodySize);

    std::scoped_lock lock(g_csSendQueue);
    g_bModelChanged = 0;
    g_ParamImage = stage;
    TakeLockStateFromImage();
    FixTweeterCrossovers();
    m_Data.LoadFromImage(g_ParamImage, CKTV_Data::KIND_FILE);
    return 1;
}

int CPresetFiles::SerializeAllPresets(CArchive& ar)
{
    constexpr PresetFileKind KIND = PresetFileKind::AllPresets;
    const auto fields = AllPresetsSettings();
    if (ar.IsStoring()) {
        if (!WriteMagic(KIND, ar))
            return 0;
        {
            std::scoped_lock lock(g_csSendQueue);
            for (const ParamImage& image : g_PresetImages)
                if (!ar.Write(image.Data(), ParamImage::SIZE))
                    return 0;
        }
        if (!StoreLiveImage(ar))
            return 0;
        std::scoped_lock lock(g_csSendQueue);
        for (const std::span<BYTE> field : fields)
            if (!ar.Write(field.data(), field.size()))
                return 0;
        return 1;
    }
    if (!ReadHeader(KIND, ar))
        return 0;
    auto pStage = std::make_unique<AllPresetsStage>();
    for (ParamImage& image : pStage->presets)
        ar.Read(image.Data(), ParamImage::SIZE);
    ar.Read(pStage->live.Data(), ParamImage::SIZE);
    ar.Read(pStage->settings.data(), pStage->settings.size());
    if (ar.IsFailed())
        return Refuse(PresetFileRefusal::BodySize);

    const auto& set = pStage->settings;
    const bool bFieldsGood =
        set[SET_INPUT_CHANNEL] < INPUT_CHANNELS && set[SET_INPUT_CHANNEL_AGAIN] < INPUT_CHANNELS &&
        set[SET_INPUT_CONFIG] < INPUT_CONFIGS &&
        (set[SET_SOURCE_CODE] < SOURCE_CODES || set[SET_SOURCE_CODE] == SOURCE_OFF) &&
        std::all_of(set.begin() + SET_OUTPUT_MAP, set.end(), IsSpeakerType);
    if (!bFieldsGood)
        return Refuse(PresetFileRefusal::Field);

    std::scoped_lock lock(g_csSendQueue);
    g_bModelChanged = 0;
    std::copy(std::begin(pStage->presets), std::end(pStage->presets), std::begin(g_PresetImages));
    g_ParamImage = pStage->live;
    TakeLockStateFromImage();
    // In the file's order, so that the second copy of the input channel is the one that stays.
    std::size_t nOffset = 0;
    for (const std::span<BYTE> field : fields) {
        std::copy_n(set.begin() + static_cast<std::ptrdiff_t>(nOffset), field.size(),
                    field.begin());
        nOffset += field.size();
    }
    m_Data.LoadFromImage(g_ParamImage, CKTV_Data::KIND_FILE);
    g_bSendItem8 = 1;
    return 1;
}

int CPresetFiles::SerializeOutputMap(CArchive& ar)
{
    constexpr PresetFileKind KIND = PresetFileKind::OutputMap;
    if (ar.IsStoring()) {
        if (!WriteMagic(KIND, ar))
            return 0;
        std::scoped_lock lock(g_csSendQueue);
        if (!ar.Write(g_byOutputMap.data(), g_byOutputMap.size()))
            return 0;
        m_Data.SaveCrossovers();
        for (const CrossoverRecord& rec : g_OutputCrossovers) {
            std::array<BYTE, CROSSOVER_BYTES> by{};
            PutFileCrossover(by.data(), rec);
            if (!ar.Write(by.data(), by.size()))
                return 0;
        }
        return 1;
    }
    if (!ReadHeader(KIND, ar))
        return 0;
    OutputMapStage stage;
    ar.Read(stage.types.data(), stage.types.size());
    ar.Read(stage.crossovers.data(), stage.crossovers.size());
    if (ar.IsFailed())
        return Refuse(PresetFileRefusal::BodySize);

    CrossoverRecord records[OUTPUT_CHANNELS];
    for (int o = 0; o < OUTPUT_CHANNELS; ++o) {
        records[o] = GetFileCrossover(stage.crossovers.data() + CROSSOVER_BYTES * o);
        const CrossoverRecord& rec = records[o];
        if (!IsSpeakerType(stage.types[o]) || !IsCrossoverCode(rec.byHighFamily, rec.byHighSlope) ||
            !IsCrossoverCode(rec.byLowFamily, rec.byLowSlope))
            return Refuse(PresetFileRefusal::Field);
    }

    std::scoped_lock lock(g_csSendQueue);
    std::copy(stage.types.begin(), stage.types.end(), g_byOutputMap.begin());
    std::copy(std::begin(records), std::end(records), std::begin(g_OutputCrossovers));
    return 1;
}

int CPresetFiles::SerializeMode(CArchive& ar)
{
    constexpr PresetFileKind KIND = PresetFileKind::Mode;
    if (ar.IsStoring()) {
        if (!WriteMagic(KIND, ar))
            return 0;
        std::scoped_lock lock(g_csSendQueue);
        const BYTE byRow = g_byCurPreset;
        ar << byRow;
        // The preset buttons keep the row inside the table; a row past it is written empty
        // rather than read from the settings that follow the table.
        std::array<BYTE, MODE_ROW_BYTES> row{};
        if (byRow < MODE_ROWS)
            std::copy_n(g_byModeTable.begin() + MODE_ROW_BYTES * byRow, MODE_ROW_BYTES,
                        row.begin());
        return ar.Write(row.data(), row.size()) ? 1 : 0;
    }
    if (!ReadHeader(KIND, ar))
        return 0;
    BYTE byRow = 0;
    std::array<BYTE, MODE_ROW_BYTES> row{};
    ar >> byRow;
    ar.Read(row.data(), row.size());
    if (ar.IsFailed())
        return Refuse(PresetFileRefusal::BodySize);
    // A larger row would write past the 98-byte table into the settings that follow it.
    if (byRow >= MODE_ROWS)
        return Refuse(PresetFileRefusal::Field);

    std::scoped_lock lock(g_csSendQueue);
    std::copy(row.begin(), row.end(), g_byModeTable.begin() + MODE_ROW_BYTES * byRow);
    return 1;
}
