// Music inputs, the microphone and the effect block: defaults, flags, their block layouts
// (partial writes leave reserved bytes alone), names and texts.
#include "DataTestSupport.h"
#include "RecordingNotifier.h"

#include "model/data/CEffect_Data.h"
#include "model/data/CKTV_MicRoute.h"
#include "model/data/CKTV_MusicRoute.h"
#include "model/data/FilterTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The block helpers point straight into g_ParamImage, so a test can plant raw bytes that a model
// object then loads, or check the exact bytes it writes.
class InputDataTest : public DataTestBase
{
protected:
    static BYTE* MusicBlock(int i) { return g_ParamImage.Block(CLASS_MUSIC, i).data(); }
    static BYTE* MicBlock() { return g_ParamImage.Block(CLASS_MIC, 0).data(); }
    static BYTE* EffectBlock() { return g_ParamImage.Block(CLASS_EFFECT, 0).data(); }
};

// The four changed flags are held as ints so that one case compares them all at once; the
// defaulted == makes InputFlags{} mean that no flag is set.
struct InputFlags
{
    int nMain, nName, nNoise, nExtra;
    bool operator==(const InputFlags&) const = default;
};

InputFlags FlagsOf(const CInputData& in)
{
    return {in.IsMainChanged(), in.IsNameChanged(), in.IsNoiseGateChanged(), in.IsExtraChanged()};
}

// This lets gtest print both flag sets when an EXPECT_EQ on InputFlags fails.
std::ostream& operator<<(std::ostream& os, const InputFlags& f)
{
    return os << "main " << f.nMain << " name " << f.nName << " noise " << f.nNoise << " extra "
              << f.nExtra;
}

// ---- Music inputs

TEST_F(InputDataTest, MusicArrayDefaults)
{
    CKTV_MusicRoute route;
    ASSERT_EQ(route.GetCount(), 4);
    // Index 4 is one past the four inputs, so the route returns null rather than an element.
    EXPECT_EQ(route.GetMusic(4), nullptr);
    const COLORREF colours[] = {RGB(0, 255, 255), RGB(223, 18, 123), RGB(2, 123, 192),
                                RGB(255, 255, 0)};
    const ARGB curves[] = {g_clrMusic1, g_clrMusic2, g_clrMusic3, g_clrMusic4};
    for (int i = 0; i < 4; ++i) {
        const CMusic_InData& in = *route.GetMusic(i);
        EXPECT_EQ(in.GetName(), "Music " + std::to_string(i + 1));
        EXPECT_EQ(in.GetChannelIndex(), i);
        EXPECT_EQ(in.GetColor(), colours[i]);
        EXPECT_EQ(in.GetCurveColor(), curves[i]);
        // Input 0 starts at gain 450 and the other three at 600, which the texts test shows as
        // -15.0dB and 0.0dB.
        EXPECT_EQ(in.GetGain(), i == 0 ? 450 : 600);
        EXPECT_EQ(in.GetGeqMode(), 1);
        EXPECT_EQ(in.GetOn(), 1);
        EXPECT_EQ(in.GetBandCount(), 31);
        EXPECT_EQ(in.GetMainGroup(), 31);
        EXPECT_EQ(in.GetNoiseGroup(), 33);
        EXPECT_EQ(in.GetExtraGroup(), 34);
        EXPECT_EQ(in.GetNameGroup(), 35);
        EXPECT_EQ(in.GetHighPass()->GetType(), FILTER_HIGH_PASS);
        // A freshly built input has no group marked as changed.
        EXPECT_EQ(FlagsOf(in), InputFlags{});
    }
    EXPECT_EQ(route.GetMusic(0)->GetNoiseGateText(), "-80.0dBu");
    EXPECT_EQ(route.GetMusic(0)->GetExtraText(), "20.0");
}

TEST_F(InputDataTest, InputSettersMarkTheirGroupOnlyWhileSynchronised)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CInputData&)> set;
        InputFlags marked;
    } cases[] = {
        {"on", [](CInputData& in) { in.SetOn(0); }, {1, 0, 0, 0}},
        {"polarity", [](CInputData& in) { in.SetPolarity(1); }, {1, 0, 0, 0}},
        {"gain", [](CInputData& in) { in.SetGain(500); }, {1, 0, 0, 0}},
        {"delay", [](CInputData& in) { in.SetDelay(120); }, {1, 0, 0, 0}},
        {"noise gate", [](CInputData& in) { in.SetNoiseGate(0); }, {0, 0, 1, 0}},
        {"extra value", [](CInputData& in) { in.SetExtraValue(300); }, {0, 0, 0, 1}},
        {"extra byte 1", [](CInputData& in) { in.SetExtraByte1(3); }, {0, 0, 0, 1}},
        {"extra byte 2", [](CInputData& in) { in.SetExtraByte2(7); }, {0, 0, 0, 1}},
        {"music GEQ mode",
         [](CInputData& in) { static_cast<CMusic_InData&>(in).SetGeqMode(0); },
         {1, 0, 0, 0}},
        {"music name",
         [](CInputData& in) { static_cast<CMusic_InData&>(in).SetName("Aux"); },
         {0, 1, 0, 0}},
    };
    // Each setter runs twice, once unsynchronised and once synchronised, and it must mark its
    // flags only in the second run.
    for (const Case& c : cases) {
        for (int bSynced : {0, 1}) {
            // A fresh input on each pass keeps a flag from the earlier run from carrying over.
            CMusic_InData in;
            in.BuildEq(30, 32);
            g_bDeviceSynced = bSynced;
            c.set(in);
            // The flag is cleared straight after the setter, so the check and the next case start
            // unsynchronised.
            g_bDeviceSynced = 0;
            EXPECT_EQ(FlagsOf(in), bSynced ? c.marked : InputFlags{})
                << c.pszName << ", synchronised " << bSynced;
        }
    }
}

TEST_F(InputDataTest, MusicMainGroupLeavesTheReservedByte)
{
    CKTV_MusicRoute route;
    CMusic_InData& in = *route.GetMusic(2);
    // Byte 248 is the first byte of group 31 (31 x 8). It is filled with the AA sentinel, and the
    // main-group frame must still show AA there.
    FillSentinel(MusicBlock(2), 248, 248);
    EXPECT_EQ(FrameText(in.WriteMainGroup(1)), "3/2/31: AA 00 01 01 00 00 58 02");
    EXPECT_EQ(FrameText(in.WriteNoiseGateGroup(1)), "3/2/33: 28 00 00 00 00 00 00 00");
    EXPECT_EQ(FrameText(in.WriteExtraGroup(1)), "3/2/34: F4 01 00 00 00 00 00 00");
    EXPECT_EQ(FrameText(in.WriteCrossoverGroup(1)), "3/2/32: 14 00 02 00 20 4E 02 00");
    EXPECT_EQ(FrameText(in.WriteNameGroup()), "3/2/35: 4D 75 73 69 63 20 33 00");
    EXPECT_EQ(FrameText(in.WriteBand(17, 17)), "3/2/17: E8 03 58 02 3C 00 02 00");
    // There are 31 bands (0..30), so a request for band 31 builds no frame. With argument 0,
    // WriteMainGroup builds none either.
    EXPECT_EQ(BuildFrame(in.WriteBand(31, 31)), nullptr);
    EXPECT_EQ(BuildFrame(in.WriteMainGroup(0)), nullptr);
}

TEST_F(InputDataTest, GainIsZeroFollowsTheGain)
{
    CMusic_InData music;
    CMIC_InData mic;
    for (CInputData* pIn : {static_cast<CInputData*>(&music), static_cast<CInputData*>(&mic)}) {
        pIn->SetGain(0);
        EXPECT_EQ(pIn->GetGain(), 0);
        EXPECT_TRUE(pIn->IsGainZero());
        pIn->SetGain(250);
        EXPECT_EQ(pIn->GetGain(), 250) << "a later gain is never replaced by 0";
        EXPECT_FALSE(pIn->IsGainZero());
        const std::vector<BYTE> zero = HexBytes("00 00 00 00 00 00 00 00");
        // The gain is the little-endian word in bytes 6..7, so the all-zero group loads a gain of
        // 0 and sets the zero flag.
        pIn->LoadMainGroup(CInputData::Group(zero.data(), 8));
        EXPECT_TRUE(pIn->IsGainZero()) << "a loaded gain of 0 sets the flag";
        const std::vector<BYTE> gain = HexBytes("00 00 00 00 00 00 2C 01");
        // Bytes 2C 01 give 0x012C = 300.
        pIn->LoadMainGroup(CInputData::Group(gain.data(), 8));
        EXPECT_FALSE(pIn->IsGainZero());
        EXPECT_EQ(pIn->GetGain(), 300);
    }
}

TEST_F(InputDataTest, MusicBlockRoundTripKeepsTheInputsName)
{
    BYTE* p = MusicBlock(2);
    // Each band is an 8-byte record. Words go at offsets 0, 2 and 4, byte 6 is 2 and byte 7 is
    // FILTER_PEQ, with the values varied per band so that any record written to the wrong place is
    // caught.
    for (int b = 0; b < CMusic_InData::BAND_COUNT; ++b) {
        PutLeWord(p + 8 * b, static_cast<WORD>(25 + 600 * b));
        PutLeWord(p + 8 * b + 2, static_cast<WORD>(b % 2 ? 600 : 500 + b));
        PutLeWord(p + 8 * b + 4, static_cast<WORD>(b));
        p[8 * b + 6] = 2;
        p[8 * b + 7] = FILTER_PEQ;
    }
    const std::vector<BYTE> groups =
        HexBytes("AA 01 00 01 63 00 2C 01 "  // reserved, Pol-, PEQ, on, delay 99, gain 300
                 "3C 00 01 04 10 27 00 05 "  // crossover 60 Hz / 10000 Hz
                 "32 AA AA AA AA AA AA AA "  // noise gate 50
                 "90 01 03 07 AA AA AA AA "  // extra 400, 3, 7
                 "58 59 5A 00 00 00 00 00"); // name "XYZ"
    // The 40 bytes cover groups 31 to 35 (offsets 248..287), the tail of the block after the 31
    // band records.
    std::copy(groups.begin(), groups.end(), p + 248);
    const std::string strOriginal = HexText(p, ParamImage::MUSIC_SIZE);

    CKTV_MusicRoute route;
    // Synchronised during the load, so the empty flags checked below show that loading marks
    // nothing, even while in step.
    g_bDeviceSynced = 1;
    route.LoadFromImage(std::span<const BYTE, ParamImage::MUSIC_SIZE>(p, ParamImage::MUSIC_SIZE),
                        2);
    const CMusic_InData& in = *route.GetMusic(2);
    EXPECT_EQ(in.GetName(), "Music 3") << "loads keep the name";
    EXPECT_EQ(in.GetGain(), 300);
    EXPECT_EQ(in.GetGeqMode(), 0);
    EXPECT_FALSE(in.GetBand(3)->GetGeqMode());
    // The delay byte 0x63 = 99 shows as 9.9ms.
    EXPECT_EQ(in.GetDelayText(), "9.9ms");
    EXPECT_EQ(FlagsOf(in), InputFlags{});
    EXPECT_EQ(route.GetMusic(1)->GetGain(), 600) << "only input 2 loads";

    // The whole block is overwritten with the sentinel, so every byte compared afterwards must
    // come from the write.
    FillSentinel(p, 0, ParamImage::MUSIC_SIZE - 1);
    route.GetMusic(2)->WriteAllToImage();
    EXPECT_EQ(HexText(p, ParamImage::MUSIC_SIZE),
              strOriginal.substr(0, strOriginal.size() - 23) + "4D 75 73 69 63 20 33 00");
}

TEST_F(InputDataTest, MusicNameTooLongIsRefusedAndTheRestIsWritten)
{
    // The notifier gathers the messages raised while it lives, so the refusal can be counted.
    RecordingNotifier notifier;
    CMusic_InData in;
    in.BuildEq(30, 32);
    in.SetChannelIndex(1);
    in.SetName("ABCDEFGH");
    FillSentinel(MusicBlock(1), 0, ParamImage::MUSIC_SIZE - 1);
    in.WriteAllToImage();
    EXPECT_EQ(notifier.m_messages, std::vector<std::string>{"Char len error!"});
    // Offset 280 is group 35, the name group. Its 8-byte name is refused, so the group keeps the
    // sentinel while the main group at 248 is written with the defaults.
    EXPECT_EQ(HexText(MusicBlock(1) + 280, 8), "AA AA AA AA AA AA AA AA");
    EXPECT_EQ(HexText(MusicBlock(1) + 248, 8), "AA 00 01 01 00 00 58 02");
}

TEST_F(InputDataTest, InputTexts)
{
    CMusic_InData in;
    const struct
    {
        int nGain, nDelay, nNoise, nExtra;
        const char *pszGain, *pszDelay, *pszNoise, *pszExtra;
    } cases[] = {
        {600, 0, 0, 300, "0.0dB", "0.0ms", "OFF", "0.0"},
        {450, 99, 40, 500, "-15.0dB", "9.9ms", "-80.0dBu", "20.0"},
        {0, 100, 120, 0, "-60.0dB", "10.0ms", "0.0dBu", "-30.0"},
        {720, 110, 121, 301, "12.0dB", "20.0ms", "1.0dBu", "0.1"},
    };
    // The cases show each scale. Gain is (n-600)/10 dB (720 gives 12.0dB), delay is tenths of a ms
    // up to 100 and then whole ms (110 gives 20.0ms), noise gate 0 is OFF and otherwise n-120 dBu
    // (40 gives -80.0dBu), and extra is (n-300)/10 (301 gives 0.1).
    for (const auto& c : cases) {
        in.SetGain(c.nGain);
        in.SetDelay(c.nDelay);
        in.SetNoiseGate(c.nNoise);
        in.SetExtraValue(c.nExtra);
        EXPECT_EQ(in.GetGainText(), c.pszGain);
        EXPECT_EQ(in.GetDelayText(), c.pszDelay);
        EXPECT_EQ(in.GetNoiseGateText(), c.pszNoise);
        EXPECT_EQ(in.GetExtraText(), c.pszExtra);
    }
}

TEST_F(InputDataTest, AllBypassCoversTheBandsOfAMusicInputAndEveryElementOfTheMicrophone)
{
    CMusic_InData music;
    music.BuildEq(30, 32);
    CMIC_InData mic;
    mic.BuildEq(8, 10);
    for (CInputData* pIn : {static_cast<CInputData*>(&music), static_cast<CInputData*>(&mic)}) {
        // A band is moved from its default gain first, so the bypass check starts from an
        // equaliser that is not flat.
        pIn->GetBand(2)->SetGainPos(260);
        EXPECT_EQ(pIn->CheckAllBypass(), 0);
        pIn->SetAllBypass(1);
        EXPECT_EQ(pIn->CheckAllBypass(), 1);
        EXPECT_TRUE(pIn->GetBand(2)->GetBypassAll());
        pIn->SetAllBypass(0);
        EXPECT_EQ(pIn->CheckAllBypass(), 0);
    }
    music.SetAllBypass(1);
    mic.SetAllBypass(1);
    // SetAllBypass stops at a music input's bands, but on the microphone it reaches the pass
    // filters too.
    EXPECT_FALSE(music.GetHighPass()->GetBypassAll()) << "a music input's pass filters stay";
    EXPECT_TRUE(mic.GetHighPass()->GetBypassAll()) << "the microphone's are included";
}

// ---- Microphone

TEST_F(InputDataTest, MicrophoneDefaultsAndMainGroup)
{
    CKTV_MicRoute route;
    ASSERT_EQ(route.GetCount(), 1);
    EXPECT_EQ(route.GetMic(1), nullptr);
    CMIC_InData& mic = *route.GetMic(0);
    EXPECT_EQ(mic.GetName(), "Mic 1");
    EXPECT_EQ(mic.GetColor(), RGB(255, 128, 51));
    EXPECT_EQ(mic.GetCurveColor(), g_clrMic1);
    EXPECT_EQ(mic.GetLevel(), 0);
    EXPECT_EQ(mic.GetOn(), 1);
    EXPECT_EQ(mic.GetMode(), 1);
    EXPECT_EQ(mic.GetGain(), 400);
    EXPECT_EQ(mic.GetNoiseGate(), 40);
    EXPECT_EQ(mic.GetExtraValue(), 500);
    EXPECT_EQ(mic.GetBandCount(), 11);
    EXPECT_EQ(mic.GetBand(0)->GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(mic.GetBand(8)->GetType(), FILTER_HIGH_SHELF);
    EXPECT_EQ(FlagsOf(mic), InputFlags{});
    // Level 0 shows as OFF. g_bChineseUi switches the language of the level text, and it is set
    // back before the English check.
    EXPECT_EQ(mic.GetLevelText(), " OFF ");
    g_bChineseUi = 1;
    EXPECT_EQ(mic.GetLevelText(), " 关 ");
    mic.SetLevel(3);
    EXPECT_EQ(mic.GetLevelText(), " 3级");
    g_bChineseUi = 0;
    EXPECT_EQ(mic.GetLevelText(), " 3Level");

    mic.SetPolarity(1);
    mic.SetDelay(0x0102);
    mic.SetExtraValue(500);
    mic.SetExtraByte1(3);
    mic.SetExtraByte2(7);
    // Bytes 72..111 are groups 9 to 13 (72 / 8 = 9). The AA left in the frames below marks the
    // bytes those writes do not touch.
    FillSentinel(MicBlock(), 72, 111);
    // Level 3 is in byte 0, the delay 0x0102 is stored low byte first (02 01), and the default
    // gain 400 is 90 01.
    EXPECT_EQ(FrameText(mic.WriteMainGroup(1)), "1/0/9: 03 01 01 01 02 01 90 01");
    EXPECT_EQ(FrameText(mic.WriteExtraGroup(1)), "1/0/12: F4 01 03 07 AA AA AA AA");
    EXPECT_EQ(FrameText(mic.WriteNoiseGateGroup(1)), "1/0/11: 28 AA AA AA AA AA AA AA");
    EXPECT_EQ(FrameText(mic.WriteCrossoverGroup(1)), "1/0/10: 14 00 02 00 20 4E 02 00");
    EXPECT_EQ(FrameText(mic.WriteNameGroup(1)), "1/0/13: 4D 69 63 20 31 00 00 00");
    EXPECT_EQ(BuildFrame(mic.WriteNameGroup(0)), nullptr);
}

TEST_F(InputDataTest, MicrophoneNameIsABoundedField)
{
    RecordingNotifier notifier;
    CKTV_MicRoute route;
    CMIC_InData& mic = *route.GetMic(0);
    mic.SetName("Microphone");
    // The setter keeps at most the first 8 bytes of the name.
    EXPECT_EQ(mic.GetName(), "Micropho") << "at most 8 bytes are kept";
    FillSentinel(MicBlock(), 104, 111);
    mic.WriteAllToImage();
    // Writing the image refuses an 8-byte name, reports it once, and leaves the name field at the
    // sentinel.
    EXPECT_EQ(notifier.m_messages.size(), 1u) << "8 bytes do not fit the 7 a written name may take";
    EXPECT_EQ(HexText(MicBlock() + 104, 8), "AA AA AA AA AA AA AA AA");

    // A full 8-byte name from the device or a file goes back unchanged, silently.
    notifier.m_messages.clear();
    // A full 8-byte name with no terminator, put straight into the microphone's name field (offset
    // 104, group 13).
    std::memcpy(MicBlock() + 104, "VOCALMIC", 8);
    mic.LoadFromImage(g_ParamImage.Block(CLASS_MIC, 0));
    EXPECT_EQ(mic.GetName(), "VOCALMIC");
    mic.WriteAllToImage();
    mic.WriteNameGroup(0);
    // A loaded 8-byte name writes back as it came, with no message, through both the whole-block
    // write and the name group write.
    EXPECT_TRUE(notifier.m_messages.empty());
    EXPECT_EQ(HexText(MicBlock() + 104, 8), "56 4F 43 41 4C 4D 49 43");

    // A shorter name is copied up to its first zero byte.
    std::memcpy(MicBlock() + 104, "Mic\0ZZZZ", 8);
    mic.LoadFromImage(g_ParamImage.Block(CLASS_MIC, 0));
    EXPECT_EQ(mic.GetName(), "Mic");
    mic.WriteAllToImage();
    // Writing the name back pads it with zeros, so the ZZZZ after the first zero byte is gone.
    EXPECT_EQ(HexText(MicBlock() + 104, 8), "4D 69 63 00 00 00 00 00");
    EXPECT_TRUE(notifier.m_messages.empty());
}

TEST_F(InputDataTest, MicrophoneLoadsItsWholeBlock)
{
    BYTE* p = MicBlock();
    const std::vector<BYTE> groups =
        HexBytes("05 01 02 00 0A 00 00 00 "  // level 5, Pol-, mode 2, off, delay 10, gain 0
                 "64 00 01 02 88 13 01 02 "  // crossover 100 Hz / 5000 Hz
                 "3C 00 00 00 00 00 00 00 "  // noise gate 60
                 "2C 01 09 08 00 00 00 00 "  // extra 300, 9, 8
                 "56 6F 78 00 00 00 00 00"); // "Vox"
    std::copy(groups.begin(), groups.end(), p + 72);
    CMIC_InData mic;
    mic.BuildEq(8, 10);
    // Synchronised during the load, so the empty flags and unchanged bands below show that a load
    // marks nothing.
    g_bDeviceSynced = 1;
    mic.LoadFromImage(g_ParamImage.Block(CLASS_MIC, 0));
    EXPECT_EQ(mic.GetLevel(), 5);
    EXPECT_EQ(mic.GetPolarity(), 1);
    EXPECT_EQ(mic.GetMode(), 2);
    EXPECT_EQ(mic.GetOn(), 0);
    EXPECT_EQ(mic.GetDelay(), 10);
    EXPECT_TRUE(mic.IsGainZero());
    EXPECT_EQ(mic.GetNoiseGate(), 60);
    EXPECT_EQ(mic.GetExtraValue(), 300);
    EXPECT_EQ(mic.GetExtraByte1(), 9);
    EXPECT_EQ(mic.GetExtraByte2(), 8);
    EXPECT_EQ(mic.GetName(), "Vox");
    // The high-pass frequency 0x0064 = 100 and the low-pass 0x1388 = 5000 come from the crossover
    // group at offset 80.
    EXPECT_EQ(mic.GetHighPass()->GetFreq(), 100);
    EXPECT_EQ(mic.GetLowPass()->GetSentFreq(), 5000);
    EXPECT_EQ(FlagsOf(mic), InputFlags{});
    for (int i = 0; i < mic.GetBandCount(); ++i)
        EXPECT_FALSE(mic.GetBand(i)->IsChanged()) << i;

    const std::string strBefore = HexText(p, ParamImage::MIC_SIZE);
    mic.WriteAllToImage();
    // After a full load, writing the whole block gives back the same bytes.
    EXPECT_EQ(HexText(p, ParamImage::MIC_SIZE), strBefore);
}

// ---- Effect block

TEST_F(InputDataTest, EffectBlockStoresItsScatteredBytes)
{
    CEffect_Data effect;
    // The whole block holds the sentinel, so the AA bytes left in the checks below are ones
    // StoreToImage never writes.
    FillSentinel(EffectBlock(), 0, ParamImage::EFFECT_SIZE - 1);
    effect.StoreToImage();
    EXPECT_EQ(HexText(EffectBlock() + 128, 16), "14 54 32 44 AA AA 00 AA 12 32 00 28 32 AA AA 00");
    EXPECT_EQ(HexText(EffectBlock() + 144, 8), "45 66 66 65 63 74 00 00");
    EXPECT_EQ(HexText(EffectBlock() + 120, 8), "14 00 02 02 20 4E 02 02");
    EXPECT_EQ(HexText(EffectBlock() + 16, 8), "10 27 58 02 3C 00 02 00");
    EXPECT_EQ(HexText(EffectBlock() + 24, 8), "AA AA AA AA AA AA AA AA")
        << "band slots 3..14 are not the object's";
    EXPECT_EQ(effect.GetFilterCount(), 5);
    EXPECT_EQ(effect.GetMarkerColor(), RGB(255, 0, 0));
    EXPECT_EQ(effect.GetCurveColor(), g_clrEffect);

    CEffect_Data loaded;
    // The default A1 is changed first, so the 20 read back can only come from byte 128 of the
    // block (0x14).
    loaded.SetParamA1(0);
    loaded.LoadFromDevice(CEffect_Data::Block(EffectBlock(), ParamImage::EFFECT_SIZE));
    EXPECT_EQ(loaded.GetParamA1(), 20);
    EXPECT_EQ(loaded.GetParamB1(), 50);
    EXPECT_EQ(loaded.GetName(), "Effect");
}

TEST_F(InputDataTest, EffectNameFromTheDeviceIsTrimmedToSevenBytes)
{
    const struct
    {
        // Nine characters leave room for the literal's terminator, but only the first 8 bytes are
        // copied into the field.
        const char szField[9];
        const char* pszName;
    } cases[] = {
        {"  Echo\0\0", "Echo"},
        {"ABCDEFGH", "ABCDEFG"},
        {"Hall \0\0\0", "Hall"},
    };
    for (const auto& c : cases) {
        std::memcpy(EffectBlock() + 144, c.szField, 8);
        CEffect_Data effect;
        effect.LoadFromDevice(CEffect_Data::Block(EffectBlock(), ParamImage::EFFECT_SIZE));
        EXPECT_EQ(effect.GetName(), c.pszName);
    }
}

TEST_F(InputDataTest, EffectTexts)
{
    CEffect_Data effect;
    const struct
    {
        int nValue;
        const char* pszText;
    } a1[] = {{0, "R_100%"}, {99, "R_1%"}, {100, "OFF"}, {101, "L_1%"}, {195, "L_95%"}, {196, ""}};
    for (const auto& c : a1) {
        effect.SetParamA1(c.nValue);
        EXPECT_EQ(effect.GetParamA1Text(), c.pszText) << c.nValue;
    }
    effect.SetParamA2(84);
    effect.SetParamB2(18);
    effect.SetParamB6(35);
    effect.SetParamA3(68);
    // A2 counts 2 ms steps (84 gives 168ms) and B2 tenths of a second (18 gives 1.8s).
    EXPECT_EQ(effect.GetParamA2Text(), "168ms");
    EXPECT_EQ(effect.GetParamB2Text(), "1.8s");
    EXPECT_EQ(effect.GetParamB6Text(), "35ms");
    EXPECT_EQ(effect.GetParamA3Text(), "68%");
    EXPECT_EQ(effect.GetParamA4Text(), "0");
}

TEST_F(InputDataTest, EffectSerializeLeavesB1)
{
    CEffect_Data src;
    src.SetParamB1(77);
    src.SetParamA4(9);
    std::vector<BYTE> bytes;
    CArchive store(bytes);
    src.Serialize(store);
    CEffect_Data loaded;
    // An archive built over a span of bytes reads back what the vector-backed archive stored.
    CArchive load{std::span<const BYTE>(bytes)};
    loaded.Serialize(load);
    EXPECT_FALSE(load.IsFailed());
    EXPECT_EQ(loaded.GetParamA4(), 9);
    // B1 is not part of the serialised data, so the loaded object keeps its default 50 while A4
    // round-trips.
    EXPECT_EQ(loaded.GetParamB1(), 50) << "B1 is not stored";
}

TEST_F(InputDataTest, InputsSerializeRoundTrip)
{
    CMusic_InData music;
    music.BuildEq(30, 32);
    music.SetName("Aux");
    music.SetGain(0);
    music.SetNoiseGate(77);
    music.SetExtraByte2(4);
    music.GetBand(3)->SetGainPos(230);
    CMIC_InData mic;
    mic.BuildEq(8, 10);
    mic.SetName("Headset");
    mic.SetLevel(4);
    mic.SetMode(3);
    mic.SetExtraValue(0x1234);
    std::vector<BYTE> bytes;
    CArchive store(bytes);
    music.Serialize(store);
    mic.Serialize(store);

    // The targets go through the same BuildEq calls as the sources before they read the archive.
    CMusic_InData music2;
    music2.BuildEq(30, 32);
    CMIC_InData mic2;
    mic2.BuildEq(8, 10);
    CArchive load{std::span<const BYTE>(bytes)};
    music2.Serialize(load);
    mic2.Serialize(load);
    EXPECT_FALSE(load.IsFailed());
    EXPECT_EQ(music2.GetName(), "Aux");
    EXPECT_TRUE(music2.IsGainZero());
    EXPECT_EQ(music2.GetNoiseGate(), 77);
    EXPECT_EQ(music2.GetExtraByte2(), 4);
    EXPECT_EQ(music2.GetBand(3)->GetGainPos(), 230);
    EXPECT_EQ(mic2.GetName(), "Headset");
    EXPECT_EQ(mic2.GetLevel(), 4);
    EXPECT_EQ(mic2.GetMode(), 3);
    EXPECT_EQ(mic2.GetExtraValue(), 0x1234);
    // The read ends exactly at the end of the bytes, so the two objects consume what was stored
    // with nothing left over.
    EXPECT_EQ(load.GetPosition(), bytes.size());
}

} // namespace
