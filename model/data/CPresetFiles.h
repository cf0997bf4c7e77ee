// The PC preset files: one preset, all presets, the output map and the mode file. A file
// is the plain byte stream of one archive: the magic as a string record (one length byte,
// then the characters), then raw images and fields; WORDs little-endian.
//
//   one preset (.kzas, 5017 bytes)        all presets (.kzaa, 35048 bytes)
//       0      1  10                          0      1  13
//       1     16  "RZN4390_File_2.0"          1     19  "RZN4390_ALLFile_2.0"
//      17   5000  the live image             20  30000  machine presets 1..6
//                                         30020   5000  the live image
//                                         35020     28  system settings, in this order:
//     g_byInputChannel, g_byAdvSetting1, g_wMainVolume, g_byInputConfig, g_byNoiseThreshold,
//     g_byInputChannel again (35026; on loading the second copy is the one that stays),
//     g_wInputSelectAB, g_bySourceCode, g_byAdvSetting3, g_byAdvLevel, g_byAdvSetting4,
//     g_byInputEqDisabled, g_byAdvSetting2, g_byVolumeOn, g_byOutputMap[12]
//
//   output map (.jnvc, 120 bytes)         mode file (35 bytes, no command uses it)
//       0      1  0B                          0      1  09
//       1     11  "RZN4390_Map"               1      9  "Mode_File"
//      12     12  speaker type of outputs    10      1  row: the current preset button
//                 0..11 (g_byOutputMap)      11     24  that row of g_byModeTable
//      24  12 x 8 per output, g_OutputCrossovers in the field order high-pass frequency,
//                 slope, family, low-pass frequency, slope, family (the record itself
//                 keeps family before slope: the file swaps them in both halves)
//
// Lock marks travel inside the images: byte 289 of every output block '!' while the tuning
// is locked, the password in bytes 290-295 of output 0, the device's lock marker in byte
// 288 of output 0. Saved unlocked, both files carry a blank at byte 288 of output 0
// (offsets 1753 and 31756). Both loads count a file as locked when any output of its live
// image carries '!' at 289: those marks reach the device with the image, and they are what
// the device reports when it is read again. Byte 288 decides nothing (a file saved just
// after the lock holds a blank there beside the marks).
//
// Loading reads the whole file from the archive into a staging record and checks, in this
// order, before it changes anything: the size (a file larger than the largest form of its
// kind is not read), the magic (any string record form, narrow or wide), that the bytes
// after the magic are exactly the kind's body, then the fields the load uses as indexes or
// codes (output map: speaker types 0..30, families 0..2, slopes 0..8; all presets: both
// input channels 0..5, input configuration 0..2, source code 0..6 or 255, speaker types
// 0..30; mode file: row 0..3). Image contents are the device's own bytes and load as device
// replies do. A refused file leaves every image, setting, lock flag, the model and
// g_bModelChanged as they were; an applied one is applied under g_csSendQueue.
#pragma once

#include "platform/CArchive.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CKTV_Data;

enum class PresetFileKind {
    Preset,
    AllPresets,
    OutputMap,
    Mode,
};

// Why a load refused its file.
enum class PresetFileRefusal {
    None,
    TooLarge, // larger than any form of its kind: not read at all
    Magic,    // no string record, or not the kind's magic
    BodySize, // the bytes after the magic are not exactly the kind's body
    Field,    // a speaker type, crossover code, input value or row out of range
};

class CPresetFiles
{
public:
    static constexpr std::size_t PRESET_BODY = 5000;
    static constexpr std::size_t ALL_PRESETS_BODY = 35028;
    static constexpr std::size_t OUTPUT_MAP_BODY = 108;
    static constexpr std::size_t MODE_BODY = 25;
    static constexpr std::size_t SETTINGS_BYTES = 28;
    // Offset of the system settings in the all-presets body.
    static constexpr std::size_t SETTINGS_IN_BODY = ALL_PRESETS_BODY - SETTINGS_BYTES;
    static constexpr int MODE_ROWS = 4;
    static constexpr std::size_t MODE_ROW_BYTES = 24;

    explicit CPresetFiles(CKTV_Data& data) : m_Data(data) {}

    // Storing writes the whole file into the archive and returns 1 (0 when the archive does
    // not store, see CArchive::Write): the data model is
    // written into the live image first and, unlocked, byte 288 of output 0 is set to ' '
    // (one and all presets); the output map packs the outputs' crossovers first. Loading
    // takes an archive over exactly the file's bytes and returns 1 when the file was
    // applied, 0 when it was refused (Refusal says why). The one-preset load repairs the
    // tweeter crossovers; the loads of one and all presets set g_bDeviceLocked from the
    // file's marks (locked: g_strLockPassword from the image; unlocked: byte 288 of output 0
    // a blank), reload the model from the live image (kind -1) and clear
    // g_bModelChanged; the all-presets load also sets g_bSendItem8, so that the device
    // gets the file's item-8 values that the program now shows.
    int SerializePreset(CArchive& ar);
    int SerializeAllPresets(CArchive& ar);
    int SerializeOutputMap(CArchive& ar);
    int SerializeMode(CArchive& ar);
    int Serialize(PresetFileKind eKind, CArchive& ar);

    PresetFileRefusal Refusal() const { return m_eRefusal; }

    static std::string_view Magic(PresetFileKind eKind);
    // Bytes after the magic record.
    static std::size_t BodySize(PresetFileKind eKind);
    // The file as this program writes it (one length byte before the magic).
    static std::size_t FileSize(PresetFileKind eKind);
    // The largest file a load takes: the magic as a wide string with 32-bit counts.
    static std::size_t MaxFileSize(PresetFileKind eKind);

    // The file dialogs' extension ("kzas", "kzaa", "jnvc"); empty for the mode file.
    static std::string_view Extension(PresetFileKind eKind);
    // The path a file dialog's answer names: the kind's extension is appended unless the
    // path already ends in "." and exactly that extension ("a" -> "a.kzas", "a.kzas" stays,
    // "a.txt" -> "a.txt.kzas", "a.KZAS" -> "a.KZAS.kzas"). The mode file has no extension.
    static std::string WithExtension(std::string_view strPath, PresetFileKind eKind);
    // The kind whose extension (exactly as the program writes it) ends the path.
    static std::optional<PresetFileKind> KindFromPath(std::string_view strPath);
    // The messages of a failed save or a refused load in the interface language (empty for
    // the mode file, which no command saves or loads).
    static std::string_view SaveErrorText(PresetFileKind eKind);
    static std::string_view ReadErrorText(PresetFileKind eKind);

private:
    // Storing: the magic record; false when the archive does not store. Loading: the size,
    // the magic and the body size; false (with the refusal recorded) when the file is not of
    // the kind.
    bool WriteMagic(PresetFileKind eKind, CArchive& ar);
    bool ReadHeader(PresetFileKind eKind, CArchive& ar);
    int Refuse(PresetFileRefusal eRefusal);
    // The live image with byte 288 of output 0 blank unless locked, after StoreToImage;
    // false when the archive does not store.
    bool StoreLiveImage(CArchive& ar);

    CKTV_Data& m_Data;
    PresetFileRefusal m_eRefusal = PresetFileRefusal::None;
};
