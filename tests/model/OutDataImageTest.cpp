// Output channel <-> output block: golden group frames, the partial writes (sentinel
// bytes stay), load and write-back round trips, Serialize.
#include "DataTestSupport.h"

#include "model/data/CKTV_OutData.h"
#include "model/data/FilterTypes.h"
#include "protocol/FrameBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Fixture for the image tests: every test starts with a fresh output that has its EQ built and
// channel index 3, so its writes land in g_ParamImage.Output(3).
class OutDataImageTest : public DataTestBase
{
protected:
    void SetUp() override
    {
        DataTestBase::SetUp();
        // The EQ is built before the index is set and before any test runs, so band writes such as
        // WriteBand(0, 0) and the pass-filter checks have elements to work on.
        m_out.BuildEq(30, 32, 9, 20);
        m_out.SetChannelIndex(3);
    }

    // The tests address bytes 0 to 295 of this block: the bands from byte 0 and the six 8-byte
    // groups from byte 248.
    BYTE* Block() { return g_ParamImage.Output(3); }
    // Both ends are inclusive, so BlockHex(250, 251) gives nLast - nFirst + 1 = 2 bytes, "00 00"
    // style.
    std::string BlockHex(int nFirst, int nLast)
    {
        return HexText(Block() + nFirst, nLast - nFirst + 1);
    }

    CKTV_OutData m_out;
};

// Each group writer, given 1, stores its 8 bytes in the block and returns the frame that carries
// them; given 0, it returns no frame.
TEST_F(OutDataImageTest, GroupWritersFillTheirBytesAndReturnTheirFrame)
{
    m_out.SetGain(0);
    // The second gain replaces the first and its gain-is-zero state: 650 is 0x028A, seen as "8A
    // 02" in the main frame.
    m_out.SetGain(650);
    // Words go little-endian: 0x0123 appears as "23 01" at main bytes 4-5.
    m_out.SetDelay(0x0123);
    m_out.SetPolarity(1);
    m_out.SetGeqMode(1);
    m_out.SetOutputType(22);
    m_out.SetLimitAttack(0x2D);
    // Release 0x0304 lands at limiter bytes 4-5 as "04 03"; attack 0x2D lands at limiter byte 2.
    m_out.SetLimitRelease(0x0304);
    // Levels 1 and 8 are the first and last bytes of mix A, and levels 9 and 16 those of mix B;
    // the untouched levels read 0x64 (100).
    m_out.SetMixLevel1(1);
    m_out.SetMixLevel8(8);
    m_out.SetMixLevel9(9);
    m_out.SetMixLevel16(16);
    // With this link, the crossover, mix A and band 0 frames print "link", while the main, mix B,
    // limiter and name frames do not.
    g_nLinkGroup[4] = 3; // output 3 shares its group with output 4
    // The AA sentinels show which group bytes no writer touches: limiter bytes 0, 1, 3, 6 and 7,
    // and the whole name slot.
    FillSentinel(Block(), 248, 295);

    const struct
    {
        const char* pszName;
        std::function<FrameRequest()> write;
        const char* pszFrame;
    } cases[] = {
        {"main", [&] { return m_out.WriteMainGroup(1); }, "4/3/31: 01 01 8A 02 23 01 01 16"},
        {"crossover", [&] { return m_out.WriteCrossoverGroup(1); },
         "4/3/32 link: 1E 00 02 01 32 00 02 01"},
        {"mix A", [&] { return m_out.WriteMixAGroup(1); }, "4/3/33 link: 01 64 64 64 64 64 64 08"},
        {"mix B", [&] { return m_out.WriteMixBGroup(1); }, "4/3/34: 09 64 64 64 64 64 64 10"},
        {"limiter", [&] { return m_out.WriteLimiterGroup(1); }, "4/3/35: AA AA 2D AA 04 03 AA AA"},
        {"band 0", [&] { return m_out.WriteBand(0, 0); }, "4/3/0 link: 14 00 58 02 3C 00 02 00"},
        {"name slot as it stands", [&] { return m_out.SendName(); },
         "4/3/36: AA AA AA AA AA AA AA AA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameText(c.write()), c.pszFrame) << c.pszName;

    // The 48 bytes from 248 are the six groups in order: main, crossover, mix A, mix B, limiter,
    // name.
    EXPECT_EQ(BlockHex(248, 295),
              "01 01 8A 02 23 01 01 16 1E 00 02 01 32 00 02 01 01 64 64 64 64 64 64 08 "
              "09 64 64 64 64 64 64 10 AA AA 2D AA 04 03 AA AA AA AA AA AA AA AA AA AA");
    EXPECT_EQ(BuildFrame(m_out.WriteMainGroup(0)), nullptr)
        << "without send: written, nothing returned";
    EXPECT_EQ(BuildFrame(m_out.WriteEmptyGroup(1)), nullptr);
    // Index 31 names the pass filters, and -1 is out of range; neither is a band, so no frame is
    // built.
    EXPECT_EQ(BuildFrame(m_out.WriteBand(31, 31)), nullptr) << "the pass filters are no band";
    EXPECT_EQ(BuildFrame(m_out.WriteBand(-1, 0)), nullptr);
}

// With nothing set, the main group is on 1, polarity 0, gain 600 (0x0258 as "58 02") and zeros
// after that.
TEST_F(OutDataImageTest, FreshChannelThreeMainGroup)
{
    EXPECT_EQ(FrameText(m_out.WriteMainGroup(1)), "4/3/31: 01 00 58 02 00 00 00 00");
    m_out.SetGain(0);
    m_out.WriteMainGroup(0);
    // A gain of 0 is written as "00 00" at gain bytes 250-251.
    EXPECT_EQ(BlockHex(250, 251), "00 00");
    m_out.SetGainZero(1);
    m_out.SetGain(1);
    m_out.WriteMainGroup(0);
    EXPECT_EQ(BlockHex(250, 251), "01 00") << "a later gain replaces gain-is-zero";
}

// The threshold of 300 never reaches the block. Limiter bytes 282 and 284-285 get the default
// attack and release of 20 (0x14), and the name slot at 288-295 stays AA.
TEST_F(OutDataImageTest, WriteAllLeavesTheNameSlotAndTheLimiterBytesAlone)
{
    FillSentinel(Block(), 0, 295);
    m_out.SetLimitThreshold(300);
    m_out.WriteAllToImage();
    EXPECT_EQ(BlockHex(280, 295), "AA AA 14 AA 14 00 AA AA AA AA AA AA AA AA AA AA");
    // Band 0 at bytes 0-7 holds the same default bytes that the band-0 frame showed in the first
    // test.
    EXPECT_EQ(BlockHex(0, 7), "14 00 58 02 3C 00 02 00");
    // Crossover defaults are 20 (0x14) and 20000 (0x4E20), followed by all sixteen mix levels at
    // 100 (0x64).
    EXPECT_EQ(BlockHex(248, 279), "01 00 58 02 00 00 00 00 14 00 00 02 20 4E 00 02 "
                                  "64 64 64 64 64 64 64 64 64 64 64 64 64 64 64 64");
}

// BuildBlockWrite puts the whole channel into the block and returns one frame whose payload is
// that block, sent for the preset it is given.
TEST_F(OutDataImageTest, BlockWriteCarriesMixBAndKeepsTheLockMarks)
{
    FillSentinel(Block(), 0, 295);
    const std::array<BYTE, 8> spare = {1, 2, 3, 4, 5, 6, 7, 8};
    m_out.SetSpareRecord(spare);
    m_out.SetMixLevel9(9);
    m_out.SetMixLevel16(16);
    // The frame is built first, so the checks below see the block as the write left it.
    const std::unique_ptr<CSendData> pFrame = BuildFrame(m_out.BuildBlockWrite(2));
    EXPECT_EQ(BlockHex(272, 279), "09 64 64 64 64 64 64 10") << "mix B from the mix-B levels";
    EXPECT_EQ(BlockHex(288, 295), "AA AA AA AA AA AA AA AA") << "lock mark and password untouched";
    ASSERT_NE(pFrame, nullptr);
    const DecodedFrame d = DecodeFrame(pFrame->Frame());
    ASSERT_EQ(d.eError, FrameError::None);
    EXPECT_EQ(d.fields.byPreset, 2);
    EXPECT_EQ(d.fields.byClass, CLASS_OUTPUT);
    EXPECT_EQ(d.fields.byItem, 3);
    // The payload is compared against the block after the write, so it must carry every byte,
    // sentinels included.
    EXPECT_EQ(HexText(d.payload), HexText(Block(), ParamImage::OUTPUT_SIZE));
}

TEST_F(OutDataImageTest, LoadThenWriteBackReproducesTheBlock)
{
    // A block as a device might send it: every field away from its default, sentinels in
    // the bytes the channel does not own, a name in the slot.
    BYTE* p = Block();
    // Each band gets different values so that a swapped or dropped field would change the block;
    // every third band keeps 600 in its second word.
    for (int b = 0; b < CKTV_OutData::BAND_COUNT; ++b) {
        BYTE* pBand = p + 8 * b;
        PutLeWord(pBand, static_cast<WORD>(30 + 100 * b));
        PutLeWord(pBand + 2, static_cast<WORD>(b % 3 == 0 ? 600 : 480 + 7 * b));
        PutLeWord(pBand + 4, static_cast<WORD>(3 * b));
        pBand[6] = static_cast<BYTE>(b % 4);
        pBand[7] = FILTER_PEQ;
    }
    const std::vector<BYTE> groups =
        HexBytes("00 01 20 03 E0 01 01 16 "  // off, Pol-, gain 800, 480 samples, GEQ, type 22
                 "55 00 00 03 E0 2E 01 07 "  // HP 85 Hz LR 24, LP 12000 Hz BW 48
                 "00 0A 14 1E 28 32 3C 46 "  // mix A
                 "50 5A 64 01 02 03 04 05 "  // mix B
                 "AA AA 2D AA 05 00 AA AA "  // limiter: attack 45, release 5
                 "41 42 43 44 45 46 47 48"); // name slot
    std::copy(groups.begin(), groups.end(), p + 248);
    // This hex is the reference that the write-back must reproduce.
    const std::string strOriginal = BlockHex(0, 295);

    // Loading while synchronised would set any flag that a load marks, so the flag checks below
    // can catch it.
    g_bDeviceSynced = 1;
    m_out.LoadFromImage(CKTV_OutData::Block(p, ParamImage::OUTPUT_SIZE));
    EXPECT_EQ(m_out.GetName(), "ABCDEFGH");
    EXPECT_EQ(m_out.GetGain(), 800);
    EXPECT_EQ(m_out.GetOutputType(), 22);
    EXPECT_EQ(m_out.GetHighPass()->GetFreq(), 85)
        << "the block's crossover, not the type's default";
    EXPECT_EQ(m_out.GetLowPass()->GetFreq(), 12000);
    EXPECT_TRUE(m_out.GetBand(4)->GetGeqMode());
    EXPECT_EQ(m_out.GetMixLevel(11), 100);
    EXPECT_EQ(m_out.GetLimitAttack(), 45);
    // The block has no threshold byte, so the default of 420 stays.
    EXPECT_EQ(m_out.GetLimitThreshold(), 420) << "the threshold is not the channel's";
    for (int i = 0; i < CKTV_OutData::ELEMENT_COUNT; ++i)
        EXPECT_FALSE(m_out.GetBand(i)->IsChanged()) << "a load marks nothing, element " << i;
    EXPECT_FALSE(m_out.IsMainChanged() || m_out.IsMixAChanged() || m_out.IsMixBChanged() ||
                 m_out.IsLimiterChanged() || m_out.IsNameChanged());

    // With the block refilled with AA, every byte that is not AA after the write came from the
    // loaded values.
    FillSentinel(p, 0, 295);
    m_out.WriteAllToImage();
    // Only the name slot differs: its 23 characters ("41 ... 48", 8 bytes with 7 spaces) are
    // replaced by AA, because WriteAllToImage does not write the name.
    EXPECT_EQ(BlockHex(0, 295),
              strOriginal.substr(0, strOriginal.size() - 23) + "AA AA AA AA AA AA AA AA");
}

// The high pass wants 3400 while the device holds 850; SendCrossoverAtTarget sends the target at
// once instead of stepping toward it.
TEST_F(OutDataImageTest, CrossoverAtTargetSkipsTheRamp)
{
    CFilter& hp = *m_out.GetHighPass();
    hp.SetFreq(3400, false);
    hp.SetSentFreq(850);
    g_bDeviceSynced = 1;
    hp.SetSlope(SLOPE_24DB, true);
    // 3400 is 0x0D48, so "48 0D"; the 03 is the 24 dB slope set just above.
    EXPECT_EQ(FrameText(m_out.SendCrossoverAtTarget()), "4/3/32: 48 0D 00 03 20 4E 00 02");
    EXPECT_EQ(hp.GetSentFreq(), 3400);
    EXPECT_FALSE(hp.IsChanged());
    EXPECT_EQ(BlockHex(256, 257), "48 0D");

    // The packed record matches the filter state after the send: 3400 with slope 3, and the
    // default 20000 low pass.
    CrossoverRecord rec;
    m_out.PackCrossoverGroup(rec);
    EXPECT_EQ(rec, (CrossoverRecord{3400, 0, 3, 20000, 0, 2}));
    // Fields other than attack and release keep their preset values, which shows what
    // PackLimiterGroup writes.
    LimiterRecord lim{0x1234, 0, 0x77, 0, 0x88, 0x99};
    m_out.PackLimiterGroup(lim);
    EXPECT_EQ(lim, (LimiterRecord{0x1234, 20, 0x77, 20, 0x88, 0x99})) << "only attack and release";
}

TEST_F(OutDataImageTest, SerializeRoundTrip)
{
    m_out.SetName("Door L");
    m_out.SetOn(0);
    m_out.SetPolarity(1);
    m_out.SetGain(0);
    m_out.SetDelay(777);
    m_out.SetOutputType(13);
    m_out.SetInLeftOff(1);
    m_out.SetInRight(60);
    m_out.SetSplit(30);
    m_out.SetLimitAttack(9);
    m_out.SetLimitThreshold(333);
    m_out.SetLimitRelease(2);
    m_out.GetBand(7)->SetGainPos(250);
    std::vector<BYTE> bytes;
    CArchive store(bytes);
    m_out.Serialize(store);
    // The expected size is fixed parts plus 48 bytes for each of the 33 EQ elements, so it depends
    // on the element count from BuildEq.
    EXPECT_EQ(bytes.size(), 7u + 2 + 4 + 6 + 4 + 4 + 33u * 48);

    // The loaded object is built the same way as the stored one, so the element counts agree while
    // reading.
    CKTV_OutData loaded;
    loaded.BuildEq(30, 32, 9, 20);
    CArchive load{std::span<const BYTE>(bytes)};
    loaded.Serialize(load);
    EXPECT_FALSE(load.IsFailed());
    EXPECT_EQ(loaded.GetName(), "Door L");
    EXPECT_EQ(loaded.GetOn(), 0);
    EXPECT_EQ(loaded.GetPolarity(), 1);
    EXPECT_EQ(loaded.GetGain(), 0);
    EXPECT_EQ(loaded.IsGainZero(), 1);
    EXPECT_EQ(loaded.GetDelay(), 777);
    EXPECT_EQ(loaded.GetOutputType(), 13);
    EXPECT_EQ(loaded.IsInLeftOff(), 1) << "a left share of 0 loads as off";
    EXPECT_EQ(loaded.IsInRightOff(), 0) << "a right share of 60 loads as on";
    EXPECT_EQ(loaded.GetSplit(), 30);
    EXPECT_EQ(loaded.GetLimitAttack(), 9);
    EXPECT_EQ(loaded.GetLimitThreshold(), 333);
    EXPECT_EQ(loaded.GetLimitRelease(), 2);
    EXPECT_EQ(loaded.GetBand(7)->GetGainPos(), 250);
    // 3400 is the high pass that type 13 gives, so the crossover travels with the stream.
    EXPECT_EQ(loaded.GetHighPass()->GetFreq(), 3400);

    // A stream that ends inside the fields changes nothing.
    CKTV_OutData untouched;
    // Twelve bytes end inside the fixed fields, so the read fails before anything is applied.
    const std::vector<BYTE> shortBytes(bytes.begin(), bytes.begin() + 12);
    CArchive shortLoad{std::span<const BYTE>(shortBytes)};
    untouched.Serialize(shortLoad);
    EXPECT_TRUE(shortLoad.IsFailed());
    EXPECT_EQ(untouched.GetName(), "");
    EXPECT_EQ(untouched.GetGain(), 600);
}

} // namespace
