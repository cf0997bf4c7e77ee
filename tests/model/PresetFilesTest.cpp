// The PC files: each kind stored byte for byte against a checked-in golden file and loaded
// back; the lock marks by kind; the tweeter repair of the one-preset load; and a table of
// bad files, each refused with everything left as it was and the send-queue lock free.
//
// VXM350_UPDATE_GOLDEN=1 rewrites the golden files (tests/model/files) and the fuzz
// target's seeds (tests/model/fuzz/corpus) from the known state instead of comparing.
#include "DataTestSupport.h"
#include "HexText.h"
#include "PresetFileState.h"

#include "model/data/CKTV_Data.h"
#include "model/data/CPresetFiles.h"
#include "model/image/ByteOrder.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/TextFields.h"
#include "platform/CTiming.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using Kind = PresetFileKind;

// Offset within an image of output 0's byte 288, the marker. Outputs start at 1448, so the marker
// is at 1736; after the preset file's 17-byte magic record it sits at 1753, the byte the layout
// tests read.
constexpr int OUT0_MARKER = 1448 + 288;
// Bytes per output block. Output o's byte n lies at 1448 + 296 * o + n in an image, as the
// lock-mark rows below compute it.
constexpr int OUT_BLOCK = 296;
// Speaker-type codes written into output 0's entry of g_bySpeakerMap; they decide whether the
// one-preset load repairs that output's crossover.
constexpr int TYPE_FL_TWEETER = 1;
constexpr int TYPE_FL_MIDRANGE = 2;

// Centre frequencies given to each output's bands in the known state; band b takes entry b.
constexpr WORD ISO_FREQS[31] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                                250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// Label for SCOPED_TRACE and failure messages. Any value outside the four kinds falls through to
// "?".
const char* KindName(Kind eKind)
{
    switch (eKind) {
    case Kind::Preset:
        return "preset";
    case Kind::AllPresets:
        return "all presets";
    case Kind::OutputMap:
        return "output map";
    case Kind::Mode:
        return "mode";
    }
    return "?";
}

// Golden files live in the directory the build passes as VXM_PRESET_FILES_DIR.
std::filesystem::path GoldenPath(const std::string& strName)
{
    return std::filesystem::path(VXM_PRESET_FILES_DIR) / strName;
}

// Reads the whole file. A missing or unreadable file yields an empty vector, which the golden test
// then reports through its size check.
Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Truncates any existing file, so a golden that shrinks leaves no old tail behind.
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Only the exact value "1" switches to rewriting. Unset, empty or any other value compares against
// the golden files.
bool UpdatingGoldens()
{
    const char* psz = std::getenv("VXM350_UPDATE_GOLDEN");
    return psz != nullptr && std::string(psz) == "1";
}

// True when another thread can take g_csSendQueue within a bounded (scaled) wait.
bool OtherThreadTakesSendQueue()
{
    bool bTaken = false;
    // The try runs on a separate thread, so a lock still held by the test thread, which ran the
    // load, counts as taken. The thread polls with try_lock and releases at once, until the
    // deadline passes.
    std::thread other([&bTaken] {
        const auto deadline = std::chrono::steady_clock::now() + CTiming::Scaled(2000);
        while (std::chrono::steady_clock::now() < deadline) {
            if (g_csSendQueue.try_lock()) {
                g_csSendQueue.unlock();
                bTaken = true;
                return;
            }
            std::this_thread::yield();
        }
    });
    // join() orders the thread's write of bTaken before the read below.
    other.join();
    return bTaken;
}

// Each test gets a fresh CKTV_Data over the globals DataTestBase prepares. Tests that need a clean
// start partway through reset the globals and replace m_pModel themselves.
class PresetFilesTest : public DataTestBase
{
protected:
    void SetUp() override
    {
        DataTestBase::SetUp();
        m_pModel = std::make_unique<CKTV_Data>();
    }
    void TearDown() override
    {
        // The model goes before the base tear-down, the reverse of SetUp's order.
        m_pModel.reset();
        DataTestBase::TearDown();
    }

    CKTV_Data& Model() { return *m_pModel; }
    // Snapshot of everything a preset file can touch; tests compare two snapshots with Diff(),
    // which gives an empty string when they agree.
    PresetFileState State() { return PresetFileState::Take(&Model()); }

    // Writes the kind's file into memory through a storing archive. Serialize must return 1; the
    // bytes are returned either way.
    Bytes Store(Kind eKind)
    {
        Bytes bytes;
        CArchive ar(bytes);
        CPresetFiles files(Model());
        EXPECT_EQ(files.Serialize(eKind, ar), 1);
        return bytes;
    }

    int Load(Kind eKind, const Bytes& bytes, PresetFileRefusal* pRefusal = nullptr)
    {
        // Reading archive over the bytes: the kind's whole file, as the program would have read it
        // from disk.
        CArchive ar{std::span<const BYTE>(bytes)};
        CPresetFiles files(Model());
        const int nResult = files.Serialize(eKind, ar);
        if (pRefusal != nullptr)
            *pRefusal = files.Refusal();
        return nResult;
    }

    // A tuning that differs from the start-up state in everything the files carry: every
    // output's bands, main group, crossover and mix; a preset name; six distinct machine
    // presets; every system setting of the all-presets file; one row of the mode table.
    // The live image is what the model writes, so storing it again changes nothing.
    void BuildKnownState(bool bLocked)
    {
        TextToField(g_ParamImage.Name().data(), ParamImage::NAME_SIZE, "Golden tune");
        for (int o = 0; o < OUTPUT_CHANNELS; ++o) {
            BYTE* p = g_ParamImage.Output(o);
            for (int b = 0; b < ParamImage::OUTPUT_BANDS; ++b) {
                // Each band is 8 bytes: the frequency, a word from 594 to 606, and a word from 40
                // to 49. For example, output 2, band 12 gets 594 + (2 + 12) % 13 = 595.
                PutLeWord(p + 8 * b, ISO_FREQS[b]);
                PutLeWord(p + 8 * b + 2, static_cast<WORD>(594 + (o + b) % 13));
                PutLeWord(p + 8 * b + 4, static_cast<WORD>(40 + b % 10));
            }
            BYTE* pMain = p + ParamImage::OUT_MAIN;
            // Main byte 0 is cleared only for output 5, and byte 1 follows the output's parity.
            // The first word falls by 10 per output from 600; the second rises by 3 per output
            // from 0.
            pMain[0] = o == 5 ? 0 : 1;
            pMain[1] = static_cast<BYTE>(o % 2);
            PutLeWord(pMain + 2, static_cast<WORD>(600 - 10 * o));
            PutLeWord(pMain + 4, static_cast<WORD>(3 * o));
            // Output 0 carries the record of the file layout's own example.
            const CrossoverRecord cross{
                static_cast<WORD>(80 + 10 * o),     1, 3,
                static_cast<WORD>(20000 - 500 * o), 0, static_cast<BYTE>(o == 0 ? 8 : 2)};
            // Output o's crossover is high-pass 80 + 10 * o Hz and low-pass 20000 - 500 * o Hz.
            // Output 1 thus has 90 and 19500, the "5A 00 ... 2C 4C" the map layout test expects.
            cross.ToBytes(p + ParamImage::OUT_CROSSOVER);
            // Mix row of 16 bytes: 100 at the output's own index, 50 at index o + 4, and 0
            // elsewhere.
            for (int s = 0; s < 16; ++s)
                p[ParamImage::OUT_MIX + s] = s == o ? 100 : static_cast<BYTE>(s == o + 4 ? 50 : 0);
            TextToFieldFull(p + ParamImage::OUT_NAME, 8, "", 1);
        }
        if (bLocked) {
            BYTE* p0 = g_ParamImage.Output(0);
            // Locked: output 0 carries the password in bytes 290 to 295 and '!' at 288, and every
            // output carries its lock mark. The globals are set to agree, so the store keeps them.
            std::copy_n("123456", 6, p0 + 290);
            p0[288] = '!';
            for (int o = 0; o < OUTPUT_CHANNELS; ++o)
                g_ParamImage.Output(o)[ParamImage::OUT_LOCK_MARK] = '!';
            g_bDeviceLocked = 1;
            g_strLockPassword = "123456";
        }
        Model().LoadFromImage(g_ParamImage, CKTV_Data::KIND_LIVE);
        Model().StoreToImage();

        // Six machine presets, each a distinct byte pattern (values 0 to 250, as % 251 keeps them)
        // with its own name. A swapped or shifted slot in the all-presets file therefore shows up.
        for (int k = 0; k < PRESET_IMAGE_COUNT; ++k) {
            ParamImage& image = g_PresetImages[k];
            for (int i = 0; i < ParamImage::SIZE; ++i)
                image[i] = static_cast<BYTE>((i * (k + 3) + 7 * k) % 251);
            TextToField(image.Name().data(), ParamImage::NAME_SIZE,
                        "Stored " + std::to_string(k + 1));
        }

        // System settings of the all-presets file, each set away from its start value; their bytes
        // appear from file offset 35020, as the layout test spells out.
        g_byInputChannel = 3;
        g_byAdvSetting1 = 1;
        g_wMainVolume = 45;
        g_byInputConfig = 2;
        g_byNoiseThreshold = 40;
        g_wInputSelectAB = 1;
        g_bySourceCode = 4;
        g_byAdvSetting3 = 1;
        g_byAdvLevel = 77;
        g_byAdvSetting4 = 0;
        g_byInputEqDisabled = 1;
        g_byAdvSetting2 = 1;
        g_byVolumeOn = 0;
        // Twelve distinct speaker types, all within the accepted range 0 to 30.
        const BYTE types[OUTPUT_CHANNELS] = {1, 3, 7, 9, 13, 15, 16, 19, 22, 23, 24, 30};
        std::copy(std::begin(types), std::end(types), g_byOutputMap.begin());
        g_byCurPreset = 2;
        // Row 2 of the mode table (bytes 48 to 71, 24 per row) gets A0 to B7. The mode file stores
        // the row number followed by these 24 bytes.
        for (int i = 0; i < 24; ++i)
            g_byModeTable[48 + i] = static_cast<BYTE>(0xA0 + i);

        // Runs after the live image is loaded, so the output map file carries the known
        // crossovers: output 0's record is what the map layout test reads at offset 24.
        Model().SaveCrossovers();
    }

    // Changes everything a file of the kind carries, and only that.
    void Perturb(Kind eKind)
    {
        // For both image kinds, the live image is overwritten with 0x5A and taken into the model,
        // and the lock flag is inverted, so a load has to set the lock state back itself.
        if (eKind == Kind::Preset || eKind == Kind::AllPresets) {
            g_ParamImage.m_byData.fill(0x5A);
            Model().LoadFromImage(g_ParamImage, CKTV_Data::KIND_FILE);
            g_bDeviceLocked = !g_bDeviceLocked;
            g_bModelChanged = 1;
        }
        // Every value differs from BuildKnownState's; for example, source code 255 instead of 4
        // and volume 1 instead of 45.
        if (eKind == Kind::AllPresets) {
            for (ParamImage& image : g_PresetImages)
                image.Clear();
            g_byInputChannel = 0;
            g_byAdvSetting1 = 9;
            g_wMainVolume = 1;
            g_byInputConfig = 0;
            g_byNoiseThreshold = 0;
            g_wInputSelectAB = 0;
            g_bySourceCode = 255;
            g_byAdvSetting3 = 9;
            g_byAdvLevel = 9;
            g_byAdvSetting4 = 9;
            g_byInputEqDisabled = 0;
            g_byAdvSetting2 = 9;
            g_byVolumeOn = 1;
            std::fill(g_byOutputMap.begin(), g_byOutputMap.end(), BYTE{0});
        }
        // The map file carries the speaker types and the output crossovers. Filling every record
        // with the same values leaves any output a load skips visibly wrong.
        if (eKind == Kind::OutputMap) {
            std::fill(g_byOutputMap.begin(), g_byOutputMap.end(), BYTE{0});
            std::fill(std::begin(g_OutputCrossovers), std::end(g_OutputCrossovers),
                      CrossoverRecord{1, 2, 7, 3, 2, 7});
        }
        // Only row 2 is cleared, the row the known mode file names.
        if (eKind == Kind::Mode)
            std::fill(g_byModeTable.begin() + 48, g_byModeTable.begin() + 72, BYTE{0});
    }

    std::unique_ptr<CKTV_Data> m_pModel;
};

// ---- Golden round trips

struct GoldenRow
{
    // Name used both in the golden directory and in the fuzz corpus.
    const char* pszFile;
    Kind eKind;
    bool bLocked;
    // Exact byte count of the stored file, also checked against CPresetFiles::FileSize.
    std::size_t nSize;
    const char* pszStart; // the magic record
};

// Each magic record is a count byte followed by that many characters. The sizes add up as 17 +
// 5000 = 5017 for the preset file, 20 + 6 * 5000 + 28 = 35048 for all presets, 12 + 12 + 96 = 120
// for the map, and 10 + 1 + 24 = 35 for the mode file.
const GoldenRow GOLDEN_ROWS[] = {
    {"preset-unlocked.kzas", Kind::Preset, false, 5017,
     "10 52 5A 4E 34 33 39 30 5F 46 69 6C 65 5F 32 2E 30"},
    {"preset-locked.kzas", Kind::Preset, true, 5017,
     "10 52 5A 4E 34 33 39 30 5F 46 69 6C 65 5F 32 2E 30"},
    {"all-presets.kzaa", Kind::AllPresets, false, 35048,
     "13 52 5A 4E 34 33 39 30 5F 41 4C 4C 46 69 6C 65 5F 32 2E 30"},
    {"all-presets-locked.kzaa", Kind::AllPresets, true, 35048,
     "13 52 5A 4E 34 33 39 30 5F 41 4C 4C 46 69 6C 65 5F 32 2E 30"},
    {"output-map.jnvc", Kind::OutputMap, false, 120, "0B 52 5A 4E 34 33 39 30 5F 4D 61 70"},
    {"mode-file", Kind::Mode, false, 35, "09 4D 6F 64 65 5F 46 69 6C 65"},
};

// For each row the test builds the known state and stores it, then compares it to the golden file
// or rewrites that file. It then perturbs the state, loads the golden file from disk, and requires
// the known state and the same bytes back.
TEST_F(PresetFilesTest, EachKindStoresItsGoldenBytesAndLoadsTheStateBack)
{
    for (const GoldenRow& row : GOLDEN_ROWS) {
        SCOPED_TRACE(row.pszFile);
        // Each row starts from reset globals, so a locked row's lock state does not leak into the
        // next row.
        DataTestBase::ResetGlobals();
        m_pModel = std::make_unique<CKTV_Data>();
        BuildKnownState(row.bLocked);
        const Bytes stored = Store(row.eKind);
        const PresetFileState known = State();

        ASSERT_EQ(stored.size(), row.nSize);
        EXPECT_EQ(stored.size(), CPresetFiles::FileSize(row.eKind));
        const std::string strStart(row.pszStart);
        // Number of bytes the hex text covers, at 3 characters per byte less the last space: 50
        // characters give (50 + 1) / 3 = 17.
        EXPECT_EQ(HexText(stored.data(), (strStart.size() + 1) / 3), strStart);
        if (UpdatingGoldens()) {
            WriteFileBytes(GoldenPath(row.pszFile), stored);
            // Seed byte 0 is the kind's value with no flag bits set, so the fuzz target replays it
            // as an unlocked load of that kind, without the tweeter type.
            Bytes seed = {static_cast<BYTE>(row.eKind)};
            seed.insert(seed.end(), stored.begin(), stored.end());
            WriteFileBytes(std::filesystem::path(VXM_PRESET_FUZZ_CORPUS_DIR) / row.pszFile, seed);
        } else {
            const Bytes golden = ReadFileBytes(GoldenPath(row.pszFile));
            // An empty read, such as a missing file, fails here rather than in the comparison.
            ASSERT_EQ(golden.size(), row.nSize) << "golden file missing or cut";
            EXPECT_TRUE(golden == stored) << "stored bytes differ from the golden file";
        }

        Perturb(row.eKind);
        // Guards the test itself: a perturbation that left the state equal would let a load that
        // does nothing pass.
        ASSERT_NE(State().Diff(known), "");
        // Loads from disk rather than from the stored bytes, so in update mode it checks the file
        // just written.
        const Bytes golden = ReadFileBytes(GoldenPath(row.pszFile));
        EXPECT_EQ(Load(row.eKind, golden), 1);
        PresetFileState loaded = State();
        // Loading all presets raises the send flag for item 8. That is the one expected difference
        // from the known state, so it is copied over before the Diff.
        if (row.eKind == Kind::AllPresets) {
            EXPECT_EQ(loaded.bSendItem8, 1) << "the device gets the file's item 8";
            loaded.bSendItem8 = known.bSendItem8;
        }
        EXPECT_EQ(loaded.Diff(known), "");
        // The loaded state stores back to the same bytes, so nothing read was lost or reshaped.
        EXPECT_TRUE(Store(row.eKind) == golden) << "storing the loaded state again";
    }
}

// The offsets follow the layout: preset image at 17, the six presets at 20 + 5000 * k, live image
// at 30020, settings at 35020. In the map, types are at 12 and crossovers at 24 + 8 * o; the mode
// row is at 10.
TEST_F(PresetFilesTest, LayoutsHoldTheirFieldsWhereTheFilesPutThem)
{
    BuildKnownState(false);
    const Bytes preset = Store(Kind::Preset);
    // 1753 = 17 + 1448 + 288, output 0's marker.
    EXPECT_EQ(preset[1753], ' ') << "unlocked: output 0's marker is a blank";
    EXPECT_EQ(HexText(preset.data() + 17, 16), HexText(g_ParamImage.Data(), 16));

    const Bytes all = Store(Kind::AllPresets);
    // 31756 = 30020 + 1736, the same marker in the all-presets file.
    EXPECT_EQ(all[31756], ' ');
    EXPECT_EQ(HexText(all.data() + 20, 16), HexText(g_PresetImages[0].Data(), 16));
    EXPECT_EQ(HexText(all.data() + 25020, 16), HexText(g_PresetImages[5].Data(), 16));
    // The 28 settings bytes hold BuildKnownState's values in the order it assigns them (3, 1, 45
    // as 2D 00, 2, 40 as 28, ...). The input channel is repeated at 35026, and the twelve speaker
    // types come last, from 35036.
    EXPECT_EQ(HexText(all.data() + 35020, 28), "03 01 2D 00 02 28 03 01 00 04 01 4D 00 01 01 00 "
                                               "01 03 07 09 0D 0F 10 13 16 17 18 1E");

    const Bytes map = Store(Kind::OutputMap);
    EXPECT_EQ(HexText(map.data() + 12, 12), "01 03 07 09 0D 0F 10 13 16 17 18 1E");
    // In the map file each frequency is a little-endian word, followed by its slope and then its
    // family.
    EXPECT_EQ(HexText(map.data() + 24, 8), "50 00 03 01 20 4E 08 00")
        << "hp 80 Hz family 1 slope 3, lp 20000 Hz family 0 slope 8";
    EXPECT_EQ(HexText(map.data() + 32, 8), "5A 00 03 01 2C 4C 02 00");

    const Bytes mode = Store(Kind::Mode);
    // Byte 10 is the row number, 2, followed by the row's first bytes A0, A1, A2.
    EXPECT_EQ(HexText(mode.data() + 10, 4), "02 A0 A1 A2");

    // Locked: the marks and the password stay as the image has them.
    DataTestBase::ResetGlobals();
    // A new model over reset globals, so the locked state is built from the start rather than on
    // top of the unlocked one.
    m_pModel = std::make_unique<CKTV_Data>();
    BuildKnownState(true);
    const Bytes locked = Store(Kind::Preset);
    // Bytes 288 to 295 of output 0: '!' at 288, the lock mark '!' at 289, then the six password
    // characters.
    EXPECT_EQ(HexText(locked.data() + 1753, 8), "21 21 31 32 33 34 35 36");
}

// Starts from the fixture's fresh, unlocked state. The unlocked store writes a blank over output
// 0's marker in g_ParamImage itself, not only in the file.
TEST_F(PresetFilesTest, UnlockedStoreBlanksOutputZerosMarkerInTheLiveImage)
{
    g_ParamImage.Output(0)[288] = '!';
    const Bytes preset = Store(Kind::Preset);
    EXPECT_EQ(preset[1753], ' ');
    EXPECT_EQ(g_ParamImage.Output(0)[288], ' ') << "the live image is changed first";

    // When locked, the all-presets store leaves the marker as it was set.
    g_ParamImage.Output(0)[288] = '!';
    g_bDeviceLocked = 1;
    EXPECT_EQ(Store(Kind::AllPresets)[31756], '!');
}

TEST_F(PresetFilesTest, SecondInputChannelCopyIsTheOneThatStays)
{
    BuildKnownState(false);
    Bytes all = Store(Kind::AllPresets);
    // Byte 35020 and its copy at 35026 disagree; the load takes the value at 35026, 4.
    all[35020] = 2;
    all[35026] = 4;
    ASSERT_EQ(Load(Kind::AllPresets, all), 1);
    EXPECT_EQ(g_byInputChannel, 4);
}

// Each kind's magic is rewritten in CArchive's largest wide-string form, with the rest of the file
// kept. The file grows by 9 + n, e.g. 5017 + 9 + 16 = 5042 for the preset file, which must equal
// that kind's maximum size.
TEST_F(PresetFilesTest, MagicAsAWideStringLoads)
{
    BuildKnownState(false);
    for (const Kind eKind : {Kind::Preset, Kind::AllPresets, Kind::OutputMap, Kind::Mode}) {
        SCOPED_TRACE(KindName(eKind));
        const Bytes stored = Store(eKind);
        const std::string_view strMagic = CPresetFiles::Magic(eKind);
        // FF FE FF, then the unit count as FF FF FF and 32 bits: the largest form.
        Bytes wide = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<BYTE>(strMagic.size()),
                      0,    0,    0};
        for (const char c : strMagic) {
            wide.push_back(static_cast<BYTE>(c));
            wide.push_back(0);
        }
        // The rest of the file after the original count byte and its characters.
        wide.insert(wide.end(), stored.begin() + 1 + static_cast<std::ptrdiff_t>(strMagic.size()),
                    stored.end());
        EXPECT_EQ(wide.size(), CPresetFiles::MaxFileSize(eKind));
        const PresetFileState before = State();
        Perturb(eKind);
        EXPECT_EQ(Load(eKind, wide), 1);
        PresetFileState after = State();
        // The item 8 send flag is exempt, since the all-presets load raises it.
        after.bSendItem8 = before.bSendItem8;
        EXPECT_EQ(after.Diff(before), "");
    }
}

// ---- Lock state and tweeter repair by kind

// Both kinds take the lock state from the marks at byte 289 that the device reports once
// the load has reached it; byte 288 of output 0 decides nothing. Locked, the password
// stored with the marks becomes the lock password at once; unlocked, output 0's marker
// becomes a blank.
TEST_F(PresetFilesTest, LockStateFollowsTheMarksTheDeviceReports)
{
    struct Row
    {
        const char* pszName;
        Kind eKind;
        // Value written at byte 288 of output 0.
        BYTE byMarker288; // output 0
        bool bMark289Output12Only;
        bool bMark289All;
        // Expected lock state after the load; the flag is also preset to its opposite before
        // loading.
        int bLocked;
    };
    const Row rows[] = {
        {"preset: 289 of output 12, 288 blank", Kind::Preset, ' ', true, false, 1},
        {"preset: 289 of output 12, 288 marked", Kind::Preset, '!', true, false, 1},
        {"preset: 289 of output 12, 288 zero", Kind::Preset, 0, true, false, 1},
        {"preset: no 289 mark, 288 marked", Kind::Preset, '!', false, false, 0},
        {"all: 288 blank, every 289 marked (saved just after the lock)", Kind::AllPresets, ' ',
         false, true, 1},
        {"all: 289 of output 12, 288 zero", Kind::AllPresets, 0, true, false, 1},
        {"all: 288 marked, no 289 mark", Kind::AllPresets, '!', false, false, 0},
        {"all: 288 zero, no 289 mark", Kind::AllPresets, 0, false, false, 0},
        {"all: 288 blank, no mark", Kind::AllPresets, ' ', false, false, 0},
    };
    // Files stored from the fixture's start-up state, unlocked; each row edits a copy.
    const Bytes base[2] = {Store(Kind::Preset), Store(Kind::AllPresets)};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        const bool bPreset = row.eKind == Kind::Preset;
        Bytes file = base[bPreset ? 0 : 1];
        // Offset of the live image: after the 17-byte magic in a preset file, and after the magic
        // and six presets (20 + 30000) in an all-presets file.
        const std::size_t nLive = bPreset ? 17 : 30020;
        file[nLive + 1448 + 288] = row.byMarker288;
        // The password field gets a leading blank, so a locked load must yield it trimmed to five
        // digits.
        std::copy_n(" 97531", 6, file.begin() + static_cast<std::ptrdiff_t>(nLive + 1448 + 290));
        for (int o = 0; o < OUTPUT_CHANNELS; ++o) {
            const bool bMark = row.bMark289All || (row.bMark289Output12Only && o == 11);
            file[nLive + 1448 + OUT_BLOCK * o + 289] = bMark ? '!' : ' ';
        }
        // The lock flag starts opposite to the expected result and the password differs, so both
        // must come from the file.
        g_bDeviceLocked = !row.bLocked;
        g_strLockPassword = "123456";
        ASSERT_EQ(Load(row.eKind, file), 1);
        EXPECT_EQ(g_bDeviceLocked, row.bLocked);
        EXPECT_EQ(g_strLockPassword, row.bLocked ? "97531" : "123456")
            << "the stored password, trimmed, when locked";
        // A locked load keeps byte 288 as the file has it, even zero; an unlocked load always
        // reads back a blank.
        EXPECT_EQ(g_ParamImage.Output(0)[288], row.bLocked ? row.byMarker288 : ' ');
    }
}

// For both image kinds, output 0's crossover in the file is replaced and loaded. Only the
// one-preset load rewrites it, and only when output 0 is a tweeter.
TEST_F(PresetFilesTest, OnePresetLoadRepairsTweeterCrossoversAllPresetsLoadDoesNot)
{
    struct Row
    {
        const char* pszName;
        int nType;
        CrossoverRecord in;
        CrossoverRecord repaired; // one-preset load
    };
    // Tweeter hp 15 Hz, slope 8, lp 10 becomes hp 20, slope 1, lp 20000. With hp 25 only slope 8
    // becomes 1. At slope 3 only the 15 Hz rises to 20. A midrange is left alone.
    const Row rows[] = {
        {"tweeter 15 Hz off, lp 10 Hz",
         TYPE_FL_TWEETER,
         {15, 1, 8, 10, 1, 1},
         {20, 1, 1, 20000, 1, 1}},
        {"tweeter 25 Hz off", TYPE_FL_TWEETER, {25, 0, 8, 10, 2, 3}, {25, 0, 1, 10, 2, 3}},
        {"tweeter 15 Hz at 24 dB, lp 5000",
         TYPE_FL_TWEETER,
         {15, 1, 3, 5000, 1, 1},
         {20, 1, 3, 5000, 1, 1}},
        {"midrange 15 Hz off", TYPE_FL_MIDRANGE, {15, 1, 8, 10, 1, 1}, {15, 1, 8, 10, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Output 0's speaker type in the speaker map decides whether the repair applies.
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 0] = static_cast<BYTE>(row.nType);
        for (const Kind eKind : {Kind::Preset, Kind::AllPresets}) {
            Bytes file = Store(eKind);
            // Output 0's crossover record sits 256 bytes into its block: 17 + 1448 + 256 = 1721 in
            // a preset file, and 31724 in an all-presets file.
            const std::size_t nCross = (eKind == Kind::Preset ? 17 : 30020) + 1448 + 256;
            row.in.ToBytes(file.data() + nCross);
            ASSERT_EQ(Load(eKind, file), 1);
            const CrossoverRecord loaded =
                CrossoverRecord::FromBytes(g_ParamImage.Output(0) + ParamImage::OUT_CROSSOVER);
            EXPECT_EQ(HexText(loaded.Bytes()),
                      HexText((eKind == Kind::Preset ? row.repaired : row.in).Bytes()))
                << KindName(eKind);
        }
    }
}

// ---- Bad files

struct BadRow
{
    std::string strName;
    Kind eKind;
    Bytes file;
    PresetFileRefusal eRefusal;
};

// A good file of each kind is stored from the known state, then a table of damaged copies is
// loaded one by one. Each must return 0 with the expected refusal, leave the state unchanged and
// leave g_csSendQueue free.
TEST_F(PresetFilesTest, BadFilesAreRefusedWithNothingChanged)
{
    BuildKnownState(false);
    const Kind kinds[] = {Kind::Preset, Kind::AllPresets, Kind::OutputMap, Kind::Mode};
    Bytes good[4];
    for (const Kind eKind : kinds)
        good[static_cast<int>(eKind)] = Store(eKind);

    // Fixed seed, so the random-bytes rows are the same on every run.
    std::mt19937 random(20417);
    std::vector<BadRow> rows;
    for (const Kind eKind : kinds) {
        const Bytes& file = good[static_cast<int>(eKind)];
        const std::string strKind = KindName(eKind);
        auto add = [&](const std::string& strCase, Bytes bytes, PresetFileRefusal eRefusal) {
            rows.push_back({strKind + ": " + strCase, eKind, std::move(bytes), eRefusal});
        };
        add("empty", {}, PresetFileRefusal::Magic);
        // BodySize: the magic matches but the length is off by one, either way.
        add("one byte short", Bytes(file.begin(), file.end() - 1), PresetFileRefusal::BodySize);
        Bytes longer = file;
        longer.push_back(0);
        add("one byte long", longer, PresetFileRefusal::BodySize);
        Bytes huge = file;
        huge.resize(1 << 20);
        // 1 MiB exceeds every kind's maximum, so it is refused as TooLarge even though its magic
        // is intact.
        add("1 MiB", huge, PresetFileRefusal::TooLarge);
        Bytes upper = file;
        upper[1] = static_cast<BYTE>(upper[1] ^ 0x20); // "rZN4390...", "mode_File"
        add("magic differing in case", upper, PresetFileRefusal::Magic);
        // A file of another kind is TooLarge when its size exceeds this kind's maximum, such as a
        // 35048-byte all-presets file against the preset's 5042. Otherwise it is a magic mismatch,
        // such as a 35-byte mode file loaded as a preset.
        for (const Kind eOther : kinds)
            if (eOther != eKind)
                add(std::string("a file of kind ") + KindName(eOther),
                    good[static_cast<int>(eOther)],
                    CPresetFiles::FileSize(eOther) > CPresetFiles::MaxFileSize(eKind)
                        ? PresetFileRefusal::TooLarge
                        : PresetFileRefusal::Magic);
        Bytes noise(file.size());
        for (BYTE& by : noise)
            by = static_cast<BYTE>(random());
        // Byte 0 is forced to differ from the good count byte, so the noise can never carry the
        // right magic and the refusal is always Magic.
        noise[0] = static_cast<BYTE>(file[0] == noise[0] ? noise[0] + 1 : noise[0]);
        add("random bytes of the right length", noise, PresetFileRefusal::Magic);
        Bytes shortMagic = file;
        // A count byte one less reads the magic one character short.
        shortMagic[0] = static_cast<BYTE>(shortMagic[0] - 1);
        add("magic count one less", shortMagic, PresetFileRefusal::Magic);
    }

    // Each field row changes a single byte of a good file to a value outside its range, and the
    // refusal must be Field.
    auto field = [&](Kind eKind, const std::string& strCase, std::size_t nOffset, BYTE byValue) {
        Bytes file = good[static_cast<int>(eKind)];
        file[nOffset] = byValue;
        rows.push_back(
            {std::string(KindName(eKind)) + ": " + strCase, eKind, file, PresetFileRefusal::Field});
    };
    // The ranges these rows and the edge loads below establish: input channel 0 to 5 (6 is refused
    // at both offsets), configuration 0 to 2, source code 0 to 6 or 255, speaker type up to 30.
    field(Kind::AllPresets, "input channel 6", 35020, 6);
    field(Kind::AllPresets, "second input channel 6", 35026, 6);
    field(Kind::AllPresets, "second input channel 255", 35026, 255);
    field(Kind::AllPresets, "input configuration 3", 35024, 3);
    field(Kind::AllPresets, "source code 7", 35029, 7);
    field(Kind::AllPresets, "source code 254", 35029, 254);
    // The settings speaker types run from 35036 (output 1) to 35047 (output 12).
    field(Kind::AllPresets, "speaker type 31 of output 1", 35036, 31);
    field(Kind::AllPresets, "speaker type 255 of output 12", 35047, 255);
    field(Kind::OutputMap, "speaker type 31 of output 1", 12, 31);
    field(Kind::OutputMap, "speaker type 200 of output 12", 23, 200);
    // The map crossover bytes of output o start at 24 + 8 * o, with slopes at +2 and +6 and
    // families at +3 and +7; output 12 is at 24 + 88.
    field(Kind::OutputMap, "high-pass slope 9 of output 1", 24 + 2, 9);
    field(Kind::OutputMap, "high-pass family 3 of output 1", 24 + 3, 3);
    field(Kind::OutputMap, "low-pass slope 9 of output 12", 24 + 88 + 6, 9);
    field(Kind::OutputMap, "low-pass family 255 of output 12", 24 + 88 + 7, 255);
    // Mode rows 0 to 3 load; 4 and above are refused.
    field(Kind::Mode, "row 4", 10, 4);
    field(Kind::Mode, "row 255", 10, 255);

    // Non-start values for flags a load might clear, so a refusal that touched them would show in
    // the Diff.
    g_bModelChanged = 1;
    g_strLockPassword = "654321";
    g_bUnlockPending = 1;
    for (const BadRow& row : rows) {
        SCOPED_TRACE(row.strName);
        const PresetFileState before = State();
        PresetFileRefusal eRefusal = PresetFileRefusal::None;
        EXPECT_EQ(Load(row.eKind, row.file, &eRefusal), 0);
        EXPECT_EQ(static_cast<int>(eRefusal), static_cast<int>(row.eRefusal));
        EXPECT_EQ(State().Diff(before), "");
        // Every refusal path must release the send-queue lock.
        EXPECT_TRUE(OtherThreadTakesSendQueue());
    }

    // The edges of every checked field still load.
    const std::pair<std::size_t, BYTE> edges[] = {{35020, 5}, {35026, 0},   {35024, 2},
                                                  {35029, 6}, {35029, 255}, {35036, 30}};
    for (const auto& [nOffset, byValue] : edges) {
        Bytes file = good[static_cast<int>(Kind::AllPresets)];
        file[nOffset] = byValue;
        EXPECT_EQ(Load(Kind::AllPresets, file), 1) << nOffset << " = " << int(byValue);
    }
    // Output map at its edges: type 30, slope 8, family 2.
    Bytes map = good[static_cast<int>(Kind::OutputMap)];
    map[12] = 30;
    map[24 + 2] = 8;
    map[24 + 3] = 2;
    EXPECT_EQ(Load(Kind::OutputMap, map), 1);
    // In the loaded record's bytes, positions 2 and 3 hold the file's family 2 and then its slope
    // 8. That is the other way round from the map file, which stores the slope before the family.
    EXPECT_EQ(HexText(g_OutputCrossovers[0].Bytes()).substr(6, 5), "02 08");
    Bytes mode = good[static_cast<int>(Kind::Mode)];
    mode[10] = 3;
    EXPECT_EQ(Load(Kind::Mode, mode), 1);
    // Row 3 loads into bytes 72 to 95, so byte 72 gets the file's first row byte, A0.
    EXPECT_EQ(g_byModeTable[72], 0xA0);
    EXPECT_EQ(g_byModeTable[96], 0) << "the table's two trailing bytes are not touched";
}

// Error texts per kind in each UI language, plus the extension; the mode file has neither messages
// nor an extension.
TEST_F(PresetFilesTest, MessagesByKindInBothLanguages)
{
    struct Row
    {
        Kind eKind;
        const char* pszReadEn;
        const char* pszReadCn;
        const char* pszSaveEn;
        const char* pszSaveCn;
        const char* pszExt;
    };
    const Row rows[] = {
        {Kind::Preset, "Read presets file  error!", "读场景文件错误!", "Save presets file error!",
         "保存场景文件错误!", "kzas"},
        {Kind::AllPresets, "Read all presets file error!", "读整机场景文件错误!",
         "Save all presets file error!", "保存整机场景文件错误!", "kzaa"},
        {Kind::OutputMap, "Read output map error!", "读输出配置错误!", "Save output map error!",
         "保存输出配置错误!", "jnvc"},
        {Kind::Mode, "", "", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(KindName(row.eKind));
        g_bChineseUi = 0;
        EXPECT_EQ(CPresetFiles::ReadErrorText(row.eKind), row.pszReadEn);
        EXPECT_EQ(CPresetFiles::SaveErrorText(row.eKind), row.pszSaveEn);
        g_bChineseUi = 1;
        EXPECT_EQ(CPresetFiles::ReadErrorText(row.eKind), row.pszReadCn);
        EXPECT_EQ(CPresetFiles::SaveErrorText(row.eKind), row.pszSaveCn);
        EXPECT_EQ(CPresetFiles::Extension(row.eKind), row.pszExt);
    }
}

// WithExtension appends the kind's extension unless the path already ends in exactly ".ext" in
// lower case. The check is case-sensitive and needs the dot, mode paths pass through unchanged,
// and KindFromPath maps each result back to its kind.
TEST(PresetFileNamesTest, ExtensionRuleAndKindByExtension)
{
    struct Row
    {
        const char* pszPath;
        Kind eKind;
        const char* pszResult;
    };
    const Row rows[] = {
        {"a", Kind::Preset, "a.kzas"},
        {"a.kzas", Kind::Preset, "a.kzas"},
        {"a.txt", Kind::Preset, "a.txt.kzas"},
        {"a.KZAS", Kind::Preset, "a.KZAS.kzas"},
        {"/home/u/tune.kzas.bak", Kind::Preset, "/home/u/tune.kzas.bak.kzas"},
        {"/home/u/xkzas", Kind::Preset, "/home/u/xkzas.kzas"},
        {"b", Kind::AllPresets, "b.kzaa"},
        {"b.kzaa", Kind::AllPresets, "b.kzaa"},
        {"b.kzas", Kind::AllPresets, "b.kzas.kzaa"},
        {"b.KZAA", Kind::AllPresets, "b.KZAA.kzaa"},
        {"/m/c", Kind::OutputMap, "/m/c.jnvc"},
        {"/m/c.jnvc", Kind::OutputMap, "/m/c.jnvc"},
        {"/m/c.Jnvc", Kind::OutputMap, "/m/c.Jnvc.jnvc"},
        {"mode", Kind::Mode, "mode"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszPath);
        const std::string strResult = CPresetFiles::WithExtension(row.pszPath, row.eKind);
        EXPECT_EQ(strResult, row.pszResult);
        if (row.eKind != Kind::Mode) {
            EXPECT_EQ(CPresetFiles::KindFromPath(strResult), row.eKind);
        }
    }
    // Upper case, a bare extension without a dot, and unknown extensions all give no kind.
    EXPECT_EQ(CPresetFiles::KindFromPath("a.KZAS"), std::nullopt);
    EXPECT_EQ(CPresetFiles::KindFromPath("kzas"), std::nullopt);
    EXPECT_EQ(CPresetFiles::KindFromPath("a.txt"), std::nullopt);
}

} // namespace
