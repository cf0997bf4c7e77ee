/*
 * Checks the layout of the parameter image, what the resets leave in it and in the program's
 * globals, how named system-setting globals alias the item payloads, the factory output blocks,
 * and the routines that repair or scan the live image. Every test works on shared globals such as
 * g_ParamImage, g_PresetImages, g_bySystemSettings and g_bySpeakerMap. So each fixture, or the
 * test itself, resets them before it runs, and the plain TESTs reset again at their end so later
 * tests start from the defaults. ResetTest scribbles over the state before its reset, and
 * ImageRoutinesTest resets the whole model before and after each test.
 */
#include "HexText.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// The expected offsets follow base + stride * channel + 8 * group. Outputs start at 1448 with 37
// groups of 296 bytes each, music inputs start at 296 with 36 groups of 288 bytes, the microphone
// starts at 184 with 14 groups, and the effect starts at 32 with 19 groups and ignores the
// channel. For example, output 11, group 36 is at 1448 + 3256 + 288 = 4992. Any class, channel or
// group outside these ranges gives -1.
TEST(ParamImageTest, AddressesEveryGroupByClassChannelAndGroup)
{
    struct Case
    {
        const char* pszName;
        int nClass, nChannel, nGroup;
        int nOffset; // -1: no such group
    } cases[] = {
        {"last output name", 4, 11, 36, 4992},
        {"first output band", 4, 0, 0, 1448},
        {"output 5 crossover", 4, 5, 32, 1448 + 296 * 5 + 256},
        {"music 0 name", 3, 0, 35, 576},
        {"music 3 main", 3, 3, 31, 296 + 288 * 3 + 248},
        {"microphone name", 1, 0, 13, 288},
        {"effect name", 2, 0, 18, 176},
        {"effect ignores channel", 2, 7, 18, 176},
        {"effect first slot", 2, 0, 0, 32},
        {"output 12 does not exist", 4, 12, 0, -1},
        {"output group 37", 4, 0, 37, -1},
        {"negative channel", 4, -1, 0, -1},
        {"negative group", 3, 0, -1, -1},
        {"music input 4", 3, 4, 0, -1},
        {"music group 36", 3, 0, 36, -1},
        {"second microphone", 1, 1, 0, -1},
        {"microphone group 14", 1, 0, 14, -1},
        {"effect group 19", 2, 0, 19, -1},
        {"system class", 9, 0, 0, -1},
        {"class 0", 0, 0, 0, -1},
    };
    // A local image shows that Group returns pointers into the image it is called on, not into
    // g_ParamImage.
    ParamImage image;
    for (const Case& c : cases) {
        EXPECT_EQ(ParamImage::GroupOffset(c.nClass, c.nChannel, c.nGroup), c.nOffset) << c.pszName;
        const std::span<BYTE> group = image.Group(c.nClass, c.nChannel, c.nGroup);
        if (c.nOffset < 0) {
            EXPECT_TRUE(group.empty()) << c.pszName;
        } else {
            // Every valid group is exactly 8 bytes; an invalid one is an empty span rather than a
            // null pointer.
            ASSERT_EQ(group.size(), 8u) << c.pszName;
            EXPECT_EQ(group.data(), image.Data() + c.nOffset) << c.pszName;
        }
    }
}

// The running offset goes from 32 through the effect (152 bytes) to 184, the microphone (112) to
// 296, four music blocks (1152) to 1448 and twelve output blocks (3552) to 5000. Any gap or
// overlap shifts every later block.
TEST(ParamImageTest, BlocksTileTheImageWithoutGaps)
{
    // name, reserved, effect, microphone, four music inputs, twelve outputs = 5000 bytes
    int nNext = ParamImage::EFFECT_OFFSET;
    auto expectBlock = [&](int nClass, int nChannel) {
        const std::span<BYTE> block = g_ParamImage.Block(nClass, nChannel);
        EXPECT_EQ(block.data(), g_ParamImage.Data() + nNext) << nClass << "/" << nChannel;
        EXPECT_EQ(static_cast<int>(block.size()), ParamImage::GroupCount(nClass) * 8);
        nNext += static_cast<int>(block.size());
    };
    expectBlock(2, 0);
    expectBlock(1, 0);
    for (int i = 0; i < 4; ++i)
        expectBlock(3, i);
    for (int i = 0; i < 12; ++i)
        expectBlock(4, i);
    EXPECT_EQ(nNext, ParamImage::SIZE);
}

class ResetTest : public ::testing::Test
{
protected:
    // Each pair gets nUsed 1 so that NoOutputPairIsLeftFromBefore can see the reset clear it.
    void SetUp() override
    {
        // Scribble over the state first: the reset must not depend on a zeroed start.
        g_ParamImage.m_byData.fill(0x5A);
        std::fill(std::begin(g_bySystemSettings), std::end(g_bySystemSettings), BYTE{0xA5});
        std::fill(std::begin(g_PartnerPairs), std::end(g_PartnerPairs), OutputPair{3, 4, 1});
        std::fill(std::begin(g_LeftRightPairs), std::end(g_LeftRightPairs), OutputPair{3, 4, 1});
        ResetParamImage();
    }
};

// The payload sizes differ by item: 8 bytes for items 2, 5, 6, 7 and 8, 1 byte for item 52, 11
// bytes for item 4 and 98 zero bytes for item 64. Items without a payload give an empty slice.
TEST_F(ResetTest, SystemItemPayloadsHoldTheDefaults)
{
    struct Case
    {
        int nItem;
        const char* pszHex;
    } cases[] = {
        {2, "01 00 3C 3C 3C 3C 3C 3C"},          {5, "3C 00 00 37 00 00 01 00"},
        {6, "06 0C 0F 12 00 00 00 00"},          {7, "00 00 16 17 00 00 00 00"},
        {8, "00 00 00 00 FF 00 00 02"},          {52, "00"},
        {4, "00 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexText(SystemItemSlice(c.nItem)), c.pszHex) << "item " << c.nItem;
    EXPECT_EQ(SystemItemSlice(64).size(), 98u);
    for (BYTE by : SystemItemSlice(64))
        EXPECT_EQ(by, 0);
    for (int nItem : {0, 3, 65, 96, 0xCC, -1})
        EXPECT_TRUE(SystemItemSlice(nItem).empty()) << nItem;
}

// Mix levels sit at 263 + nSource because sources are numbered from 1. Source 1 lands at 264,
// which is byte 0 of group 33, and source 11 lands at 274, byte 2 of group 34. Outputs 4 to 9 get
// no mix at all.
TEST_F(ResetTest, ImageHoldsExactlyTheResetValues)
{
    // Built from the reset's list: band records E8 03 58 02 (1000 Hz, gain code 600) in every
    // music, microphone and output band and effect slots 0..7; music main byte 2 = 1;
    // the default mix levels; every other byte zero.
    ParamImage expected;
    auto bands = [&](int nOffset, int nCount) {
        for (int b = 0; b < nCount; ++b) {
            BYTE* p = expected.Data() + nOffset + 8 * b;
            p[0] = 0xE8;
            p[1] = 0x03;
            p[2] = 0x58;
            p[3] = 0x02;
        }
    };
    for (int i = 0; i < 4; ++i) {
        bands(296 + 288 * i, 31);
        // 250 is byte 2 of group 31 (offset 248) in each music block.
        expected[296 + 288 * i + 250] = 1;
    }
    bands(184, 9);
    bands(32, 8);
    const std::vector<int> mix[12] = {
        {1, 11, 13, 15}, {2, 12, 14, 16}, {3, 11, 13, 15}, {4, 12, 14, 16}, {}, {}, {}, {}, {}, {},
        {1, 11, 13, 15}, {2, 12, 14, 16}};
    for (int o = 0; o < 12; ++o) {
        bands(1448 + 296 * o, 31);
        for (int nSource : mix[o])
            expected[1448 + 296 * o + 263 + nSource] = 100;
    }
    // ASSERT stops at the first wrong byte, so one bad block does not report thousands of
    // failures.
    for (int nOffset = 0; nOffset < ParamImage::SIZE; ++nOffset)
        ASSERT_EQ(g_ParamImage[nOffset], expected[nOffset]) << "offset " << nOffset;

    EXPECT_EQ(HexText(g_ParamImage.Group(4, 0, 33)), "64 00 00 00 00 00 00 00");
    EXPECT_EQ(HexText(g_ParamImage.Group(4, 0, 34)), "00 00 64 00 64 00 64 00");
    EXPECT_EQ(HexText(g_ParamImage.Group(3, 2, 31)), "00 00 01 00 00 00 00 00");
    EXPECT_EQ(HexText(g_ParamImage.Name()), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

// The preset images get a name of 15 spaces and a terminating zero; the live image's name stays
// all zero.
TEST_F(ResetTest, PresetImagesHaveBlankNamesAndNothingElse)
{
    for (const ParamImage& image : g_PresetImages) {
        EXPECT_EQ(HexText(image.Name()), "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 00");
        for (int n = ParamImage::NAME_SIZE; n < ParamImage::SIZE; ++n)
            ASSERT_EQ(image[n], 0) << n;
    }
}

// The 12 speaker-map bytes from index 31 equal item 6's payload followed by the first four bytes
// of item 7, which is where the output map lives.
TEST_F(ResetTest, ProgramStateStartsAtItsDefaults)
{
    EXPECT_EQ(HexText(g_FrameHeader, 4), "82 82 82 EE");
    EXPECT_EQ(g_nStartupQuery, (std::vector<int>{0, 52, 2, 5, 6, 7, 4}));
    EXPECT_EQ(g_nCurPage, 1);
    EXPECT_EQ(g_nDeviceAddress, 1);
    EXPECT_EQ(g_byCurPreset, 0);
    EXPECT_EQ(g_bNetworkOpen, 0);
    EXPECT_EQ(g_strPresetName, "Custom");

    // The default map keeps the start-up types with every menu state free; the live map
    // has the states of those types.
    EXPECT_EQ(HexText(g_bySpeakerMapDefault + 31, 12), "06 0C 0F 12 00 00 00 00 00 00 16 17");
    for (int t = 0; t <= 30; ++t)
        EXPECT_EQ(g_bySpeakerMapDefault[t], 3) << t;
    EXPECT_EQ(HexText(g_bySpeakerMap, 31),
              "02 01 01 01 01 01 02 01 01 01 01 01 02 01 01 02 01 01 02 03 03 03 "
              "02 02 01 01 01 01 01 01 01");
    EXPECT_EQ(HexText(g_bySpeakerMap + 31, 12), "06 0C 0F 12 00 00 00 00 00 00 16 17");
}

// SetUp marked every pair used, so a reset that skipped the pairs would fail here.
TEST_F(ResetTest, NoOutputPairIsLeftFromBefore)
{
    for (const OutputPair& pair : g_LeftRightPairs)
        EXPECT_EQ(pair.nUsed, 0);
    for (const OutputPair& pair : g_PartnerPairs)
        EXPECT_EQ(pair.nUsed, 0);
}

// The 60 comes from item 5's first two bytes, 3C 00, read low byte first.
TEST_F(ResetTest, SecondResetGivesTheSameImage)
{
    const ParamImage first = g_ParamImage;
    g_wMainVolume = 12;
    g_ParamImage[100] = 7;
    ResetParamImage();
    EXPECT_EQ(g_ParamImage, first);
    EXPECT_EQ(g_wMainVolume, 60);
}

// This test has no fixture, so it resets first and again at the end to hand later tests the
// defaults.
TEST(SystemSettingsTest, NamedGlobalsAreTheBytesOfTheItemPayloads)
{
    ResetParamImage();
    g_wMainVolume = 0x1234;
    g_byVolumeOn = 0;
    // 0x1234 is stored low byte first, and g_byVolumeOn is byte 6 of item 5, which was 01 before
    // the write.
    EXPECT_EQ(HexText(SystemItemSlice(5)), "34 12 00 37 00 00 00 00");

    // A reply stores its payload into the slice; the globals read it back.
    const BYTE reply8[8] = {0x07, 0x03, 0x01, 0x00, 0x02, 0x10, 0x32, 0x05};
    std::copy(std::begin(reply8), std::end(reply8), SystemItemSlice(8).begin());
    EXPECT_EQ(g_bySysItem8[0], 0x07);
    EXPECT_EQ(g_byBootSource, 3);
    EXPECT_EQ(g_wInputSelectAB, 1);
    EXPECT_EQ(g_bySourceCode, 2);
    EXPECT_EQ(g_byAdvSetting3, 0x10);
    EXPECT_EQ(g_byAdvLevel, 0x32);
    EXPECT_EQ(g_byAdvSetting4, 5);

    // The output map spans items 6 and 7; the four bytes after it travel back unchanged.
    for (int o = 0; o < 12; ++o)
        g_byOutputMap[o] = static_cast<BYTE>(o + 1);
    // Tail index 3 is byte 7 of item 7, after the map's last four bytes.
    g_byOutputMapTail[3] = 0xEE;
    EXPECT_EQ(HexText(SystemItemSlice(6)), "01 02 03 04 05 06 07 08");
    EXPECT_EQ(HexText(SystemItemSlice(7)), "09 0A 0B 0C 00 00 00 EE");

    g_byMachinePreset = 4;
    EXPECT_EQ(HexText(SystemItemSlice(52)), "04");
    g_byChannelLevel[5] = 0x42;
    g_byInputConfig = 2;
    // g_byInputConfig is byte 1 of item 2 and the channel levels start at byte 2, so index 5 lands
    // on byte 7.
    EXPECT_EQ(HexText(SystemItemSlice(2)), "01 02 3C 3C 3C 3C 3C 42");
    ResetParamImage();
}

// The worker builds frames from the settings under the lock: a write from the interface
// thread waits while it is held (here for up to 50 ms of looking) and lands once it is let go.
TEST(SystemSettingsTest, SetSettingWaitsForTheLockAndStoresBothWidths)
{
    ResetParamImage();
    std::atomic<bool> bDone{false};
    std::unique_lock held(g_csSendQueue);
    std::thread writer([&bDone] {
        SetSetting(g_byVolumeOn, 0);
        SetSetting(g_wMainVolume, 0x1234);
        bDone = true;
    });
    for (int i = 0; i < 50 && !bDone; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // g_byVolumeOn still holds its default 1, so even the writer's first SetSetting has not landed
    // while the lock is held.
    EXPECT_FALSE(bDone);
    EXPECT_EQ(g_byVolumeOn, 1);
    held.unlock();
    writer.join();
    EXPECT_EQ(HexText(SystemItemSlice(5)), "34 12 00 37 00 00 00 00");
    ResetParamImage();
}

// Each 296-byte block holds 31 band records, then groups 31 to 36 at offsets 248 to 288: main,
// crossover, the two mix groups, a fixed group and a name of seven spaces and a zero. Outputs 8 to
// 11 repeat the last main byte of outputs 0 to 3.
TEST(DefaultOutputBlocksTest, MatchTheFactoryTable)
{
    struct Case
    {
        int nOutput;
        const char* pszMain;
        const char* pszCrossover;
        const char* pszMixA;
        const char* pszMixB;
    } cases[] = {
        {0, "01 00 58 02 00 00 00 01", "46 00 01 01 20 4E 01 01", "64 00 00 00 00 00 00 00",
         "00 00 64 00 64 00 64 00"},
        {1, "01 00 58 02 00 00 00 05", "46 00 01 01 20 4E 01 01", "00 64 00 00 00 00 00 00",
         "00 00 00 64 00 64 00 64"},
        {2, "01 00 58 02 00 00 00 07", "46 00 01 01 20 4E 01 01", "00 00 64 00 00 00 00 00",
         "00 00 64 00 64 00 64 00"},
        {3, "01 00 58 02 00 00 00 0B", "46 00 01 01 20 4E 01 01", "00 00 00 64 00 00 00 00",
         "00 00 00 64 00 64 00 64"},
        {4, "01 00 58 02 00 00 00 0F", "14 00 01 06 20 4E 01 06", "00 00 00 00 00 00 00 00",
         "00 00 00 00 00 00 00 00"},
        {5, "01 00 58 02 00 00 00 12", "14 00 01 06 20 4E 01 06", "00 00 00 00 00 00 00 00",
         "00 00 00 00 00 00 00 00"},
        {6, "01 00 58 02 00 00 00 15", "14 00 01 06 20 4E 01 06", "00 00 00 00 00 00 00 00",
         "00 00 00 00 00 00 00 00"},
        {7, "01 00 58 02 00 00 00 18", "14 00 01 06 20 4E 01 06", "00 00 00 00 00 00 00 00",
         "00 00 00 00 00 00 00 00"},
        {8, "01 00 58 02 00 00 00 01", "14 00 01 06 20 4E 01 06", "00 00 00 00 00 00 00 00",
         "00 00 00 00 00 00 00 00"},
        {9, "01 00 58 02 00 00 00 05", "14 00 01 06 20 4E 01 06", "00 00 00 00 00 00 00 00",
         "00 00 00 00 00 00 00 00"},
        {10, "01 00 58 02 00 00 00 07", "1E 00 01 01 32 00 01 01", "64 00 00 00 00 00 00 00",
         "00 00 64 00 64 00 64 00"},
        {11, "01 00 58 02 00 00 00 0B", "1E 00 01 01 32 00 01 01", "00 64 00 00 00 00 00 00",
         "00 00 00 64 00 64 00 64"},
    };
    // Each band's frequency is stored low byte first, followed by the fixed bytes 58 02 34 00 00
    // 00.
    const int kIso[31] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                          250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                          3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    for (const Case& c : cases) {
        const BYTE* p = g_DefaultOutputBlocks[c.nOutput].data();
        EXPECT_EQ(HexText(p + 248, 8), c.pszMain) << c.nOutput;
        EXPECT_EQ(HexText(p + 256, 8), c.pszCrossover) << c.nOutput;
        EXPECT_EQ(HexText(p + 264, 8), c.pszMixA) << c.nOutput;
        EXPECT_EQ(HexText(p + 272, 8), c.pszMixB) << c.nOutput;
        EXPECT_EQ(HexText(p + 280, 8), "A4 01 14 00 14 00 00 00") << c.nOutput;
        EXPECT_EQ(HexText(p + 288, 8), "20 20 20 20 20 20 20 00") << c.nOutput;
        for (int b = 0; b < 31; ++b) {
            const BYTE band[8] = {static_cast<BYTE>(kIso[b] & 0xFF),
                                  static_cast<BYTE>(kIso[b] >> 8),
                                  0x58,
                                  0x02,
                                  0x34,
                                  0x00,
                                  0x00,
                                  0x00};
            EXPECT_EQ(HexText(p + 8 * b, 8), HexText(band, 8)) << c.nOutput << " band " << b;
        }
    }
    // Band 0 is 20 Hz, which is 0x14, so the first record starts 14 00.
    EXPECT_EQ(HexText(g_DefaultOutputBlocks[0].data(), 8), "14 00 58 02 34 00 00 00");
}

// Tests here change the speaker map, link groups, marks and preset images, so the whole model is
// reset on both sides of each test.
class ImageRoutinesTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetModelState(); }
    void TearDown() override { ResetModelState(); }
    // Offset 256 is group 32, the output's crossover record.
    static BYTE* Crossover(int nOutput) { return g_ParamImage.Output(nOutput) + 256; }
};

// For tweeter types, a first word below 20 is raised to 20, and in that case a word at offset 4
// below 20 becomes 20000 (20 4E). Byte 3 equal to 8 becomes 1. In the centre case the first word
// is already 20, so its zero at offset 4 stays.
TEST_F(ImageRoutinesTest, FixTweeterCrossoversRepairsOnlyTweeterOutputs)
{
    struct Case
    {
        const char* pszName;
        BYTE byType;
        const char* pszBefore;
        const char* pszAfter;
    } cases[] = {
        {"midrange untouched at 0 Hz", 2, "00 00 00 08 00 00 00 00", "00 00 00 08 00 00 00 00"},
        {"tweeter from 0 Hz", 1, "00 00 00 03 00 00 00 00", "14 00 00 03 20 4E 00 00"},
        {"tweeter slope off", 7, "E8 03 00 08 10 27 01 08", "E8 03 00 01 10 27 01 08"},
        {"tweeter low-pass kept above 20", 13, "05 00 02 08 19 00 02 02",
         "14 00 02 01 19 00 02 02"},
        {"rear tweeter at 19 Hz", 16, "13 00 00 02 13 00 00 02", "14 00 00 02 20 4E 00 02"},
        {"centre tweeter in range", 19, "14 00 00 02 00 00 00 02", "14 00 00 02 00 00 00 02"},
        {"type above 30 ignored", 200, "00 00 00 08 00 00 00 00", "00 00 00 08 00 00 00 00"},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> before = HexBytes(c.pszBefore);
        std::copy(before.begin(), before.end(), Crossover(3));
        // Index 31 + 3 is output 3's entry in the speaker map; each case rewrites it and all 8
        // crossover bytes, so nothing carries over from the case before.
        g_bySpeakerMap[31 + 3] = c.byType;
        FixTweeterCrossovers();
        EXPECT_EQ(HexText(Crossover(3), 8), c.pszAfter) << c.pszName;
    }
}

// After the reset no output shares a group. Putting output 7 in group 4 links both 4 and 7, which
// holds only if output 4 itself sits in group 4. Channels outside 0 to 11 are never linked.
TEST_F(ImageRoutinesTest, OutputIsLinkedOnlyWhenAnotherSharesItsGroup)
{
    for (int o = 0; o < 12; ++o)
        EXPECT_FALSE(IsOutputLinked(o)) << o;
    g_nLinkGroup[7] = 4;
    EXPECT_TRUE(IsOutputLinked(4));
    EXPECT_TRUE(IsOutputLinked(7));
    EXPECT_FALSE(IsOutputLinked(5));
    EXPECT_FALSE(IsOutputLinked(12));
    EXPECT_FALSE(IsOutputLinked(-1));
}

TEST_F(ImageRoutinesTest, LockMarksAreFoundInAnyOutput)
{
    EXPECT_FALSE(HasOutputMark());
    // Byte 289 is byte 1 of group 36, the output's name group.
    g_ParamImage.Output(11)[289] = '!';
    EXPECT_TRUE(HasOutputMark());
    SetOutputMarks(0);
    EXPECT_FALSE(HasOutputMark());
    for (int o = 0; o < 12; ++o)
        EXPECT_EQ(g_ParamImage.Output(o)[289], ' ');
    SetOutputMarks(1);
    for (int o = 0; o < 12; ++o)
        EXPECT_EQ(g_ParamImage.Output(o)[289], '!');
}

// With 1, other preset images are searched; with 0, the effect preset records are. The last
// argument is the number of leading bytes compared, so Stage 1 and Stage 2 match over 6 bytes but
// not over 13, and a null name matches nothing.
TEST_F(ImageRoutinesTest, PresetNameIsUsedOnlyByAnotherPreset)
{
    const BYTE name[16] = {'S', 't', 'a', 'g', 'e', ' ', '1'};
    std::copy(std::begin(name), std::end(name), g_PresetImages[2].Data());
    EXPECT_FALSE(IsPresetNameUsed(2, name, 1, 13)) << "a preset never matches itself";
    EXPECT_TRUE(IsPresetNameUsed(0, name, 1, 13));
    const BYTE other[16] = {'S', 't', 'a', 'g', 'e', ' ', '2'};
    EXPECT_FALSE(IsPresetNameUsed(0, other, 1, 13));
    EXPECT_TRUE(IsPresetNameUsed(0, other, 1, 6)) << "only the first 6 bytes compared";
    EXPECT_FALSE(IsPresetNameUsed(0, nullptr, 1, 13));

    // Effect preset records are all zero; self outside the records skips nothing.
    const BYTE zero[16] = {};
    EXPECT_TRUE(IsPresetNameUsed(0, zero, 0, 13));
    EXPECT_TRUE(IsPresetNameUsed(500, zero, 0, 100));
}

} // namespace
