/*
 * Builds the factory output blocks at compile time and resets the live and preset parameter
 * images, the system settings and the program-wide state around them to start-up values.
 * MakeDefaultOutputBlocks turns each kFactoryOutputs row into a byte-exact output block, and
 * ResetBands writes 1000 Hz band records at the 0 dB gain code. ResetParamImage clears everything
 * under g_csSendQueue, then fills in defaults in a fixed order, so the speaker groups and map
 * states are rebuilt only after the start-up types are written. ResetModelState wraps it with the
 * model-state reset and empties the effect preset records.
 */
#include "model/image/ParamDefaults.h"

#include "model/image/ByteOrder.h"
#include "model/image/CChannelSelection.h"
#include "model/image/CSourceSelect.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/FreqTables.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <mutex>

namespace {

// Mix sources (1..16) at level 100 by output: left channels take high level 1 or 3 with
// the left AUX, S/PDIF and Bluetooth sources; right channels the right ones.
constexpr std::initializer_list<int> kMixLeftFront = {1, 11, 13, 15};
constexpr std::initializer_list<int> kMixRightFront = {2, 12, 14, 16};
constexpr std::initializer_list<int> kMixLeftRear = {3, 11, 13, 15};
constexpr std::initializer_list<int> kMixRightRear = {4, 12, 14, 16};
constexpr std::initializer_list<int> kMixNone = {};

// One row per output: the speaker type byte of the main group, the high-pass frequency and slope,
// the low-pass frequency and slope, and the mix sources set to full level.
struct FactoryOutput
{
    BYTE byType;
    WORD wHighPass;
    BYTE byHighSlope;
    WORD wLowPass;
    BYTE byLowSlope;
    std::initializer_list<int> sources;
};

// Family 1 (Butterworth) throughout.
constexpr FactoryOutput kFactoryOutputs[OUTPUT_CHANNELS] = {
    {1, 70, 1, 20000, 1, kMixLeftFront}, {5, 70, 1, 20000, 1, kMixRightFront},
    {7, 70, 1, 20000, 1, kMixLeftRear},  {11, 70, 1, 20000, 1, kMixRightRear},
    {15, 20, 6, 20000, 6, kMixNone},     {18, 20, 6, 20000, 6, kMixNone},
    {21, 20, 6, 20000, 6, kMixNone},     {24, 20, 6, 20000, 6, kMixNone},
    {1, 20, 6, 20000, 6, kMixNone},      {5, 20, 6, 20000, 6, kMixNone},
    {7, 30, 1, 50, 1, kMixLeftFront},    {11, 30, 1, 50, 1, kMixRightFront},
};

// Start-up speaker types and mix sources of the outputs.
constexpr BYTE kStartupTypes[OUTPUT_CHANNELS] = {6, 12, 15, 18, 0, 0, 0, 0, 0, 0, 22, 23};
constexpr std::initializer_list<int> kStartupMix[OUTPUT_CHANNELS] = {
    kMixLeftFront, kMixRightFront, kMixLeftRear, kMixRightRear, kMixNone,      kMixNone,
    kMixNone,      kMixNone,       kMixNone,     kMixNone,      kMixLeftFront, kMixRightFront,
};

// Gain code written for a band at 0 dB, also used as the gain of an output's main group.
constexpr int BAND_GAIN_0DB = 600;
constexpr int BAND_FREQ_RESET = 1000;
constexpr BYTE MIX_FULL = 100;

// Runs at compile time for the constinit g_DefaultOutputBlocks, so every helper called here must
// be usable in a constant expression. Each block starts zeroed, and only the bytes written below
// become non-zero.
constexpr std::array<OutputBlockBytes, OUTPUT_CHANNELS> MakeDefaultOutputBlocks()
{
    std::array<OutputBlockBytes, OUTPUT_CHANNELS> blocks{};
    for (int o = 0; o < OUTPUT_CHANNELS; ++o) {
        BYTE* p = blocks[o].data();
        const FactoryOutput& f = kFactoryOutputs[o];
        // Band b occupies bytes 8*b to 8*b+7, so the 31 bands end at byte 248, exactly where
        // OUT_MAIN starts.
        for (int b = 0; b < ParamImage::OUTPUT_BANDS; ++b) {
            BYTE* pBand = p + ParamImage::GROUP_SIZE * b;
            PutLeWord(pBand, static_cast<WORD>(g_nIsoFreq31[b]));
            PutLeWord(pBand + 2, BAND_GAIN_0DB);
            PutLeWord(pBand + 4, 52); // 0.57 octaves; slope 0 and type 0 (peaking) follow
        }
        BYTE* pMain = p + ParamImage::OUT_MAIN;
        pMain[0] = 1; // on; polarity 0
        PutLeWord(pMain + 2, BAND_GAIN_0DB);
        pMain[7] = f.byType; // delay 0, PEQ mode
        BYTE* pCross = p + ParamImage::OUT_CROSSOVER;
        PutLeWord(pCross, f.wHighPass);
        // Family 1 goes into byte 2 for the high-pass and byte 6 for the low-pass; bytes 3 and 7
        // take the row's slopes.
        pCross[2] = 1;
        pCross[3] = f.byHighSlope;
        PutLeWord(pCross + 4, f.wLowPass);
        pCross[6] = 1;
        pCross[7] = f.byLowSlope;
        // Source n lands at OUT_MIX + n - 1. For kMixRightFront {2, 12, 14, 16} that is bytes 265,
        // 275, 277 and 279 of the block.
        for (int nSource : f.sources)
            p[ParamImage::OUT_MIX + nSource - 1] = MIX_FULL;
        BYTE* pLimiter = p + ParamImage::OUT_LIMITER;
        PutLeWord(pLimiter, 420);
        pLimiter[2] = 20;
        PutLeWord(pLimiter + 4, 20);
        // Seven blanks from OUT_NAME cover bytes 288 to 294. They therefore also set the lock mark
        // at 289 to ' ' (not locked) and blank the first five password bytes, while byte 295 stays
        // 0.
        for (int i = 0; i < 7; ++i)
            p[ParamImage::OUT_NAME + i] = ' ';
    }
    return blocks;
}

// Writes only the frequency and gain words of each band. Bandwidth, slope and type keep whatever
// is already there, which after Clear is zero.
void ResetBands(BYTE* pBlock, int nBands)
{
    for (int b = 0; b < nBands; ++b) {
        BYTE* pBand = pBlock + ParamImage::GROUP_SIZE * b;
        PutLeWord(pBand, BAND_FREQ_RESET);
        PutLeWord(pBand + 2, BAND_GAIN_0DB);
    }
}

} // namespace

// constinit forces constant initialization, so the table is complete before any dynamic
// initializer runs and may be read at any point of start-up.
constinit const std::array<OutputBlockBytes, OUTPUT_CHANNELS> g_DefaultOutputBlocks =
    MakeDefaultOutputBlocks();

void ResetParamImage()
{
    // The whole reset runs under the lock, so no other holder of g_csSendQueue sees a half-reset
    // image. Clearing first means the steps below only need to write non-zero bytes.
    std::scoped_lock lock(g_csSendQueue);
    g_ParamImage.Clear();
    for (ParamImage& image : g_PresetImages)
        image.Clear();
    std::fill(std::begin(g_bySystemSettings), std::end(g_bySystemSettings), BYTE{0});

    // Band records at 1000 Hz, 0 dB: music inputs (which start in GEQ mode), microphone,
    // outputs, and the first eight band slots of the effect block.
    for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i) {
        BYTE* pMusic = g_ParamImage.Data() + ParamImage::BlockOffset(ParamImage::CLASS_MUSIC, i);
        pMusic[ParamImage::MUSIC_GEQ_MODE] = 1;
        ResetBands(pMusic, ParamImage::MUSIC_BANDS);
    }
    ResetBands(g_ParamImage.Data() + ParamImage::MIC_OFFSET, ParamImage::MIC_BANDS);
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
        ResetBands(g_ParamImage.Output(o), ParamImage::OUTPUT_BANDS);
    // Only band slots 0 to 7 of the effect block's 15 are reset; slots 8 to 14 stay zero.
    ResetBands(g_ParamImage.Data() + ParamImage::EFFECT_OFFSET, 8);

    // Preset names: fifteen blanks and a NUL.
    for (ParamImage& image : g_PresetImages) {
        // Only the six preset images get a blank name; the name of the live image stays all zero.
        std::fill_n(image.Data(), ParamImage::NAME_SIZE - 1, BYTE{' '});
        image[ParamImage::NAME_SIZE - 1] = 0;
    }

    ResetSystemSettings();
    g_nCurPage = 1;
    g_nCurOutput = 0;
    g_nInputConfig = 0;

    std::fill(std::begin(g_FrameHeader), std::end(g_FrameHeader), BYTE{0});
    g_FrameHeader[0] = g_FrameHeader[1] = g_FrameHeader[2] = 0x82;
    g_FrameHeader[3] = 0xEE;
    std::fill(std::begin(g_nDeviceStatus), std::end(g_nDeviceStatus), 0);
    g_nStartupQuery = {0, 52, 2, 5, 6, 7, 4};

    // Default speaker types and their mix levels. The default map is copied before the
    // menu states are computed, so its states are all "free".
    ClearSpeakerMap();
    // Start-up types go into the speaker map and g_byOutputMap, not into OUT_TYPE of the live
    // blocks, which stays 0. They differ from the factory types in kFactoryOutputs: output 0 is 6
    // here and 1 there.
    for (int o = 0; o < OUTPUT_CHANNELS; ++o) {
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = kStartupTypes[o];
        // The live output blocks get only these mix levels. Main on, gain, crossover and limiter
        // stay zero, unlike in g_DefaultOutputBlocks.
        for (int nSource : kStartupMix[o])
            g_ParamImage.Output(o)[ParamImage::OUT_MIX + nSource - 1] = MIX_FULL;
    }
    std::memcpy(g_bySpeakerMapDefault, g_bySpeakerMap, SPEAKER_MAP_SIZE);
    std::copy(std::begin(kStartupTypes), std::end(kStartupTypes), g_byOutputMap.begin());
    // Runs after both the speaker map and g_byOutputMap hold the start-up types, so both see them.
    g_SpeakerGroups.Build();
    RecalcSpeakerMap();

    // Only nUsed of the left-right pairs is cleared and their other fields are kept; the partner
    // pairs are reset to value-initialized pairs as a whole.
    for (OutputPair& pair : g_LeftRightPairs)
        pair.nUsed = 0;
    std::fill(std::begin(g_PartnerPairs), std::end(g_PartnerPairs), OutputPair{});
    g_bLinkEnabled = 0;
    g_bOutputMapLocked = 0;
    g_bUpdateSucceeded = 0;

    ResetIoCounters();
    g_SourceSelect.Init();
    g_ChannelSelection.Reset();
    std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
}

void ResetFirmwareInfo()
{
    g_HexParseState = 0;
    std::fill(std::begin(g_szFirmwareVersion), std::end(g_szFirmwareVersion), '\0');
}

void ResetIoCounters()
{
    g_bNetworkOpen = 0;
}

void ResetNetCounters()
{
    g_bNetworkOpen = 0;
}

void ResetModelState()
{
    // The lock is held across all three steps, so other lock holders never see the model state
    // reset while the images are not yet reset.
    std::scoped_lock lock(g_csSendQueue);
    g_ModelState.Reset();
    ResetParamImage();
    // Empty until the device's effect presets are read, as at the start of the program.
    std::memset(g_EffectPresetRecords, 0, sizeof g_EffectPresetRecords);
}
