/*
 * Builds the demo tuning. LiveImage starts from the device's factory image, sets the live name,
 * and has TuneOutput write each output block from the kOutputs table and the output index.
 * PresetImage derives presets 1..3 from the live image by lowering every output's gain and
 * renaming it. Items gives the system items, with the output maps taken from the same table. Apply
 * writes all of these into a CSimDevice.
 */
#include "sim/CSimTuning.h"

#include "model/image/ByteOrder.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImage.h"
#include "sim/CSimDevice.h"

#include <algorithm>
#include <array>

namespace {

// One row per output: its type code, its high-pass and low-pass corner frequencies and slope
// codes, and which mix side it takes.
struct TunedOutput
{
    BYTE byType;
    WORD wHighPass;
    BYTE byHighSlope;
    WORD wLowPass;
    BYTE byLowSlope;
    int nSide; // 0 left, 1 right, 2 both
};

// Family Linkwitz-Riley throughout; slope codes 1 = 12 dB/oct, 3 = 24 dB/oct, 8 = off.
constexpr std::array<TunedOutput, 12> kOutputs = {{
    {1, 3500, 3, 20000, 8, 0},  // FL tweeter
    {7, 3500, 3, 20000, 8, 1},  // FR tweeter
    {2, 300, 3, 3500, 3, 0},    // FL midrange
    {8, 300, 3, 3500, 3, 1},    // FR midrange
    {3, 45, 1, 300, 3, 0},      // FL woofer
    {9, 45, 1, 300, 3, 1},      // FR woofer
    {13, 4000, 3, 20000, 8, 0}, // RL tweeter
    {16, 4000, 3, 20000, 8, 1}, // RR tweeter
    {14, 60, 1, 4000, 3, 0},    // RL woofer
    {17, 60, 1, 4000, 3, 1},    // RR woofer
    {21, 90, 3, 20000, 8, 2},   // C full range
    {24, 25, 1, 80, 3, 2},      // subwoofer
}};

constexpr int kMutedOutput = 7;

void PutName(std::vector<BYTE>& image, const std::string& strName)
{
    // Zero-fills the whole name field and copies at most NAME_SIZE - 1 characters, so the stored
    // name always ends in at least one zero byte; longer names are cut.
    std::fill_n(image.begin(), ParamImage::NAME_SIZE, 0);
    std::copy_n(strName.begin(), std::min<std::size_t>(strName.size(), ParamImage::NAME_SIZE - 1),
                image.begin());
}

// Writes output o's block. For o = 2 (FL midrange): it puts 630 at offset 2 of group 8, sets gain
// 570, delay 48 and phase 50, and sets polarity to 0. Its mix sources 1, 11 and 13 go to 80 at
// pMix[0], [10] and [12].
void TuneOutput(BYTE* p, int o)
{
    const TunedOutput& t = kOutputs[o];
    PutLeWord(p + ParamImage::GROUP_SIZE * (4 + 2 * o) + 2, 630);
    // The same value goes into group 24 of every output.
    PutLeWord(p + ParamImage::GROUP_SIZE * 24 + 2, 580);
    BYTE* pMain = p + ParamImage::OUT_MAIN;
    pMain[0] = o == kMutedOutput ? 0 : 1;
    pMain[1] = o % 2;
    PutLeWord(pMain + 2, static_cast<WORD>(600 - 10 * (o + 1)));
    PutLeWord(pMain + 4, static_cast<WORD>(24 * o));
    pMain[7] = t.byType;
    BYTE* pCross = p + ParamImage::OUT_CROSSOVER;
    PutLeWord(pCross, t.wHighPass);
    pCross[2] = 0;
    pCross[3] = t.byHighSlope;
    PutLeWord(pCross + 4, t.wLowPass);
    pCross[6] = 0;
    pCross[7] = t.byLowSlope;
    BYTE* pMix = p + ParamImage::OUT_MIX;
    // Clears all 16 mix sources first, so only the sources chosen below are non-zero. A side of 2
    // takes both source sets.
    std::fill_n(pMix, 16, 0);
    if (t.nSide != 1)
        for (int s : {1, 11, 13})
            pMix[s - 1] = t.nSide == 2 ? 70 : 80;
    if (t.nSide != 0)
        for (int s : {2, 12, 14})
            pMix[s - 1] = t.nSide == 2 ? 70 : 90;
    p[ParamImage::OUT_LIMITER + 2] = static_cast<BYTE>(20 + 15 * o);
}

} // namespace

std::vector<BYTE> CSimTuning::LiveImage()
{
    std::vector<BYTE> image = CSimDevice::FactoryImage();
    PutName(image, LIVE_NAME);
    for (int o = 0; o < ParamImage::OUTPUT_COUNT; ++o)
        TuneOutput(&image[ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o)], o);
    return image;
}

std::string CSimTuning::PresetName(int nPreset)
{
    static const char* const s_names[NAMED_PRESETS] = {"Club", "Concert", "Quiet"};
    return nPreset >= 1 && nPreset <= NAMED_PRESETS ? s_names[nPreset - 1] : "";
}

// Preset 1, output 0: gain 600 - 10 - 60 = 530. A number outside 1..3 returns the live image
// unchanged, with the live name.
std::vector<BYTE> CSimTuning::PresetImage(int nPreset)
{
    static constexpr int s_gainDrop[NAMED_PRESETS] = {60, 30, 120};
    std::vector<BYTE> image = LiveImage();
    if (nPreset < 1 || nPreset > NAMED_PRESETS)
        return image;
    PutName(image, PresetName(nPreset));
    for (int o = 0; o < ParamImage::OUTPUT_COUNT; ++o) {
        BYTE* pGain =
            &image[ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + ParamImage::OUT_GAIN];
        PutLeWord(pGain, static_cast<WORD>(600 - 10 * (o + 1) - s_gainDrop[nPreset - 1]));
    }
    return image;
}

std::map<BYTE, std::vector<BYTE>> CSimTuning::Items()
{
    // mapA holds the types of outputs 1..8; mapB holds outputs 9..12 in its first four bytes, with
    // the rest left 0.
    std::vector<BYTE> mapA(8), mapB(8, 0);
    for (int o = 0; o < 8; ++o)
        mapA[o] = kOutputs[o].byType;
    for (int o = 8; o < 12; ++o)
        mapB[o - 8] = kOutputs[o].byType;
    return {
        {CSimDevice::ITEM_INPUT, {3, 0, 48, 52, 44, 56, 40, 36}},
        {CSimDevice::ITEM_VOLUME, {45, 0, 0, 50, 0, 0, 1, 1}},
        {CSimDevice::ITEM_OUTPUT_MAP_A, mapA},
        {CSimDevice::ITEM_OUTPUT_MAP_B, mapB},
        {CSimDevice::ITEM_OPTIONS, {0, 1, 0, 0, 0, 0, 0, 2}},
    };
}

void CSimTuning::Apply(CSimDevice& device)
{
    device.WriteImage(0, 0, LiveImage());
    for (int p = 1; p <= NAMED_PRESETS; ++p)
        device.WriteImage(p, 0, PresetImage(p));
    for (const auto& [byItem, bytes] : Items())
        device.SetSystemItem(byItem, bytes);
}
