// What the simulated processor answers, frame by frame: reads, writes applied to its images
// and settings, recalls, status polls, resets, firmware steps and malformed requests.
#include "RawLink.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Each byte is (i * 13 + nSeed) % 256, so Pattern(4, 1) is 01 0E 1B 28. Two seeds that differ
// modulo 256 give different bytes at every position, which lets a test tell one filled image or
// payload from another. Since 13 is odd, the sequence repeats only every 256 bytes, so within a
// 296-byte block only bytes 256 and up repeat the start.
std::vector<BYTE> Pattern(std::size_t n, int nSeed)
{
    std::vector<BYTE> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<BYTE>((i * 13 + static_cast<std::size_t>(nSeed)) % 256);
    return bytes;
}

// A range that runs past the end gives an empty vector rather than reading out of bounds, so a
// comparison with a non-empty expected slice fails visibly.
std::vector<BYTE> Slice(const std::vector<BYTE>& bytes, std::size_t nOffset, std::size_t n)
{
    if (nOffset + n > bytes.size())
        return {};
    return std::vector<BYTE>(bytes.begin() + nOffset, bytes.begin() + nOffset + n);
}

// Each test gets a fresh simulator. One frame reader is kept for the whole test, so bytes of a
// partial request carry over from one Send to the next.
class SimDeviceTest : public ::testing::Test
{
protected:
    // Every reply that the bytes produce, as a client assembles them.
    std::vector<raw::Reply> Send(const std::vector<BYTE>& bytes,
                                 CSimulator::Link eLink = CSimulator::Link::TCP)
    {
        // m_chunks keeps only the chunks of the latest call, so tests read m_chunks.back() for the
        // close and restart flags of the reply just produced.
        m_chunks = m_sim.OnBytes(m_reader, bytes.data(), bytes.size(), eLink);
        // A new hunter per call returns only replies that are complete within this call's chunks;
        // leftover bytes of a reply are not carried into the next Send.
        raw::ReplyHunter hunter;
        std::vector<raw::Reply> replies;
        for (const CSimulator::Chunk& chunk : m_chunks)
            hunter.Feed(chunk.bytes.data(), chunk.bytes.size(), replies);
        return replies;
    }

    // The one good reply a request must get (a blank NAK-sized frame after a failure).
    raw::Reply One(const std::vector<BYTE>& request)
    {
        // Any count other than one, or a reply with a check, end or length problem, is a test
        // failure.
        const std::vector<raw::Reply> replies = Send(request);
        if (replies.size() != 1 || !replies[0].Good()) {
            ADD_FAILURE() << "expected one good reply to " << HexText(request) << ", got "
                          << replies.size();
            // Sixteen zero bytes keep every accessor up to bytes[13] in range and read as opcode 0
            // and length 0. Later expectations then fail instead of indexing an empty vector.
            return raw::Reply{std::vector<BYTE>(16, 0), ""};
        }
        return replies[0];
    }

    void ExpectAck(const std::vector<BYTE>& request)
    {
        // Compares the first 11 bytes as text (11 * 3 - 1 = 32 characters, no trailing space):
        // preamble and start byte, opcode 51, address 01, the request's bytes 6..9, then the link
        // byte 00. For Write(0, 4, 5, 3, ...) that is "82 82 82 EE 51 01 00 04 05 03 00".
        const raw::Reply reply = One(request);
        // The acknowledgement echoes preset, class, item and group and carries nothing.
        EXPECT_EQ(HexText(reply.bytes).substr(0, 11 * 3 - 1),
                  "82 82 82 EE 51 01 " + HexText(Slice(request, 6, 4)) + " 00")
            << HexText(request);
        // Length is the little-endian field in bytes 12 and 13, so this proves the acknowledgement
        // carries no payload.
        EXPECT_EQ(reply.Length(), 0u);
    }

    // Owns the device images that the tests inspect through Device() and change through requests.
    CSimulator m_sim;
    CSimFrameReader m_reader;
    std::vector<CSimulator::Chunk> m_chunks;
};

// Each case writes, must be acknowledged, then reads back the enclosing block with group 0x77 or
// the system item with group 0. Group writes are 8 bytes and land at group * 8 in the block: band
// 3 at 24, group 36 at 288, group 35 at 280, group 13 at 104 and group 11 at 88.
TEST_F(SimDeviceTest, WritesAreAcknowledgedAndReadBack)
{
    struct Case
    {
        const char* pszName;
        std::vector<BYTE> write;
        std::vector<BYTE> read;
        std::size_t nOffset; // where the written bytes lie in the read's payload
        std::vector<BYTE> expected;
    } cases[] = {
        {"output 5 band 3", raw::Write(0, 4, 5, 3, HexBytes("11 12 13 14 15 16 17 18")),
         raw::Read(0, 4, 5, 0x77), 24, HexBytes("11 12 13 14 15 16 17 18")},
        {"output 12 name group", raw::Write(0, 4, 11, 36, HexBytes("4C 45 46 54 20 20 20 00")),
         raw::Read(0, 4, 11, 0x77), 288, HexBytes("4C 45 46 54 20 20 20 00")},
        {"music 4 name group", raw::Write(0, 3, 3, 35, HexBytes("21 22 23 24 25 26 27 28")),
         raw::Read(0, 3, 3, 0x77), 280, HexBytes("21 22 23 24 25 26 27 28")},
        {"microphone group 13", raw::Write(0, 1, 0, 13, HexBytes("31 32 33 34 35 36 37 38")),
         raw::Read(0, 1, 0, 0x77), 104, HexBytes("31 32 33 34 35 36 37 38")},
        {"effect group 11", raw::Write(0, 2, 0, 11, HexBytes("41 42 43 44 45 46 47 48")),
         raw::Read(0, 2, 0, 0x77), 88, HexBytes("41 42 43 44 45 46 47 48")},
        {"whole output 3 of preset 3", raw::Write(3, 4, 2, 0, Pattern(296, 1)),
         raw::Read(3, 4, 2, 0x77), 0, Pattern(296, 1)},
        {"whole music 1 of preset 6", raw::Write(6, 3, 0, 0, Pattern(288, 2)),
         raw::Read(6, 3, 0, 0x77), 0, Pattern(288, 2)},
        {"name of preset 4",
         raw::Write(4, 9, 0, 0, HexBytes("43 6C 75 62 20 6E 69 67 68 74 00 00 00 00 00 00")),
         raw::Read(4, 9, 0, 0), 0, HexBytes("43 6C 75 62 20 6E 69 67 68 74 00 00 00 00 00 00")},
        {"live name",
         raw::Write(0, 9, 0, 0, HexBytes("53 74 61 67 65 00 00 00 00 00 00 00 00 00 00 00")),
         raw::Read(0, 9, 0, 0), 0, HexBytes("53 74 61 67 65 00 00 00 00 00 00 00 00 00 00 00")},
        {"item 2", raw::Write(0, 9, 2, 0, HexBytes("03 02 01 02 03 04 05 06")),
         raw::Read(0, 9, 2, 0), 0, HexBytes("03 02 01 02 03 04 05 06")},
        {"item 5", raw::Write(0, 9, 5, 0, HexBytes("42 00 01 00 01 02 00 01")),
         raw::Read(0, 9, 5, 0), 0, HexBytes("42 00 01 00 01 02 00 01")},
        {"item 6", raw::Write(0, 9, 6, 0, HexBytes("01 02 03 04 05 06 07 08")),
         raw::Read(0, 9, 6, 0), 0, HexBytes("01 02 03 04 05 06 07 08")},
        {"item 7", raw::Write(0, 9, 7, 0, HexBytes("09 0A 0B 0C 01 02 03 04")),
         raw::Read(0, 9, 7, 0), 0, HexBytes("09 0A 0B 0C 01 02 03 04")},
        {"item 8", raw::Write(0, 9, 8, 0, HexBytes("07 01 01 00 03 01 32 00")),
         raw::Read(0, 9, 8, 0), 0, HexBytes("07 01 01 00 03 01 32 00")},
        {"item 52", raw::Write(0, 9, 52, 0, HexBytes("05")), raw::Read(0, 9, 52, 0), 0,
         HexBytes("05")},
        {"item 64", raw::Write(0, 9, 64, 0, Pattern(98, 3)), raw::Read(0, 9, 64, 0), 0,
         Pattern(98, 3)},
    };
    // The cases run in order against one simulator, so a later case sees earlier writes. Each case
    // touches a different block or item.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ExpectAck(c.write);
        const raw::Reply reply = One(c.read);
        // 0x53 is the opcode of a read answer, as against 0x51 for an acknowledgement and 0x52 for
        // a refusal.
        EXPECT_EQ(reply.Opcode(), 0x53);
        EXPECT_EQ(HexText(Slice(reply.Payload(), c.nOffset, c.expected.size())),
                  HexText(c.expected));
    }
    // Stored presets were written, the live blocks of the same channels were not.
    EXPECT_EQ(HexText(Slice(m_sim.Device().Image(0), 1448 + 2 * 296, 296)),
              HexText(Slice(CSimDevice::FactoryImage(), 1448 + 2 * 296, 296)));
    // Output blocks start at 1448 and take 296 bytes each, so item 2's block lies at 1448 + 2 *
    // 296 = 2040. Eight bytes of preset 3's copy are enough to show that the whole-block write
    // landed there.
    EXPECT_EQ(HexText(Slice(m_sim.Device().Image(3), 1448 + 2 * 296, 8)),
              HexText(Slice(Pattern(296, 1), 0, 8)));
}

TEST_F(SimDeviceTest, StartsFromTheFactorySettingsOfTheModel)
{
    // The program's start-up reset and factory output blocks are the reference.
    ResetParamImage();
    // The reference is the program's own parameter image after ResetParamImage. Comparing it with
    // the simulator's factory image keeps the two from drifting apart.
    const std::vector<BYTE> factory = CSimDevice::FactoryImage();
    const std::vector<BYTE> reset(g_ParamImage.Data(), g_ParamImage.Data() + ParamImage::SIZE);
    // Name, reserved bytes, effect, microphone and music blocks as the reset leaves them.
    EXPECT_EQ(HexText(Slice(factory, 0, 1448)), HexText(Slice(reset, 0, 1448)));
    // Twelve output blocks, the o-th at 1448 + 296 * o, each compared with the program's default
    // output block. The last block ends at 1448 + 12 * 296 = 5000.
    for (int o = 0; o < 12; ++o) {
        EXPECT_EQ(HexText(Slice(factory, 1448 + 296 * static_cast<std::size_t>(o), 296)),
                  HexText(std::vector<BYTE>(g_DefaultOutputBlocks[o].begin(),
                                            g_DefaultOutputBlocks[o].end())))
            << "output " << o;
    }
    // Output 1 as the device holds it: band 0 at 20 Hz, 0 dB; on; high-pass 70 Hz, 12 dB/oct.
    EXPECT_EQ(HexText(Slice(factory, 1448, 8)), "14 00 58 02 34 00 00 00");
    // Bytes 248..263 of output 1's block, taken from the factory image, just as the previous line
    // takes bytes 0..7.
    EXPECT_EQ(HexText(Slice(factory, 1448 + 248, 16)),
              "01 00 58 02 00 00 00 01 46 00 01 01 20 4E 01 01");

    // Only the live image equals the factory image as a whole. A stored preset differs from it in
    // its first 15 bytes, which are blanks, while byte 15 keeps the factory value.
    EXPECT_EQ(m_sim.Device().Image(0), factory);
    std::vector<BYTE> preset = factory;
    std::fill_n(preset.begin(), 15, ' ');
    EXPECT_EQ(m_sim.Device().Image(6), preset);
}

TEST_F(SimDeviceTest, BlockReadsTakeTheirBytesFromTheRightOffsets)
{
    // Preset 0 gets seed 0 and preset 5 gets seed 99, so a block taken from the wrong preset, or
    // from a shifted offset, differs in its bytes.
    m_sim.Device().WriteImage(0, 0, Pattern(CSimDevice::IMAGE_SIZE, 0));
    m_sim.Device().WriteImage(5, 0, Pattern(CSimDevice::IMAGE_SIZE, 99));
    struct Case
    {
        BYTE byPreset, byClass, byChannel;
        std::size_t nOffset, nLength;
    } cases[] = {
        {0, 1, 0, 184, 112},  {0, 2, 0, 32, 96},     {0, 3, 0, 296, 288},  {0, 3, 3, 1160, 288},
        {0, 4, 0, 1448, 296}, {0, 4, 11, 4704, 296}, {5, 4, 7, 3520, 296}, {5, 3, 2, 872, 288},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "preset " << int(c.byPreset) << " class "
                                        << int(c.byClass) << " channel " << int(c.byChannel));
        const raw::Reply reply = One(raw::Read(c.byPreset, c.byClass, c.byChannel, 0x77));
        // The length is asserted first, so a wrong block size stops the case before the payload
        // comparison.
        ASSERT_EQ(reply.Length(), c.nLength);
        EXPECT_EQ(HexText(reply.Payload()),
                  HexText(Slice(m_sim.Device().Image(c.byPreset), c.nOffset, c.nLength)));
    }
}

TEST_F(SimDeviceTest, RecallLoadsAStoredPresetIntoTheLiveSettings)
{
    std::vector<BYTE> stored = Pattern(CSimDevice::IMAGE_SIZE, 7);
    const std::vector<BYTE> name = HexBytes("48 61 6C 6C 20 42 00 00 00 00 00 00 00 00 00 00");
    std::copy(name.begin(), name.end(), stored.begin());
    m_sim.Device().WriteImage(2, 0, stored);

    // A recall reads with group 0 and the preset's number; the answer echoes both.
    const raw::Reply reply = One(raw::Read(2, 4, 11, 0));
    EXPECT_EQ(HexText({reply.Opcode(), reply.Preset(), reply.Class(), reply.Item(), reply.Group()}),
              "53 02 04 0B 00");
    EXPECT_EQ(HexText(reply.Payload()), HexText(Slice(stored, 4704, 296)));

    const std::vector<BYTE> live = m_sim.Device().Image(0);
    // The recall copies only the requested channel's block into the live image. The output-10
    // block just below it, at 4408, keeps its factory bytes.
    EXPECT_EQ(HexText(Slice(live, 4704, 296)), HexText(Slice(stored, 4704, 296)));
    EXPECT_EQ(HexText(Slice(live, 4408, 296)),
              HexText(Slice(CSimDevice::FactoryImage(), 4408, 296))); // not recalled
    EXPECT_EQ(HexText(Slice(live, 0, 16)), HexText(name));
    // After the recall, system item 52 reports the preset last recalled, here 02.
    EXPECT_EQ(HexText(One(raw::Read(0, 9, 52, 0)).Payload()), "02");
}

TEST_F(SimDeviceTest, StatusPollFollowsTheSettingsAndMovesTheMeters)
{
    // Item 2's eight bytes reappear as the first eight status bytes, and item 5's write sets the
    // state read at status bytes 14 and 17.
    ExpectAck(raw::Write(0, 9, 2, 0, HexBytes("04 01 0A 0B 0C 0D 0E 0F")));
    ExpectAck(raw::Write(0, 9, 5, 0, HexBytes("30 00 00 37 00 00 00 00")));
    const raw::Reply first = One(raw::Read(0, 9, 3, 0));
    const raw::Reply second = One(raw::Read(0, 9, 3, 0));
    // A status poll is a read of system item 3 and returns 35 bytes.
    ASSERT_EQ(first.Length(), 35u);
    const std::vector<BYTE> status = first.Payload();
    // Input channel, configuration, the six channel levels; volume on (0: muted); link lamp.
    EXPECT_EQ(HexText(Slice(status, 0, 8)), "04 01 0A 0B 0C 0D 0E 0F");
    EXPECT_EQ(status[14], 0);
    EXPECT_EQ(status[17], 1);
    // The signal meters (8-13 inputs, 18-29 outputs) change from poll to poll, within 0..100.
    EXPECT_NE(HexText(Slice(status, 8, 6)), HexText(Slice(second.Payload(), 8, 6)));
    EXPECT_NE(HexText(Slice(status, 18, 12)), HexText(Slice(second.Payload(), 18, 12)));
    for (BYTE by : Slice(second.Payload(), 18, 12))
        EXPECT_LE(by, 100);
    // Only the two reads of item 3 count as polls. The two writes before them do not.
    EXPECT_EQ(m_sim.Device().StatusPolls(), 2);
}

// Each request names the first value past a range, or a wrong size: preset 7, output 12, music 4,
// microphone 1, a read group other than 0x77 or 0, output group 37, music group 36, a group write
// of 7 bytes, an output block of 288 bytes instead of 296, or an answer opcode sent by a client.
TEST_F(SimDeviceTest, RefusesWhatItCannotTakeAndChangesNothing)
{
    struct Case
    {
        const char* pszName;
        std::vector<BYTE> request;
    } cases[] = {
        {"read of preset 7", raw::Read(7, 4, 0, 0x77)},
        {"read of output 13", raw::Read(0, 4, 12, 0x77)},
        {"read of music input 5", raw::Read(0, 3, 4, 0x77)},
        {"read of microphone 2", raw::Read(0, 1, 1, 0x77)},
        {"read with group 5", raw::Read(0, 4, 0, 5)},
        {"recall of preset 0", raw::Read(0, 4, 0, 0)},
        {"read of class 5", raw::Read(0, 5, 0, 0x77)},
        {"read of system item 99", raw::Read(0, 9, 99, 0)},
        {"name of preset 7", raw::Read(7, 9, 0, 0)},
        {"output group 37", raw::Write(0, 4, 0, 37, Pattern(8, 1))},
        {"music group 36", raw::Write(0, 3, 0, 36, Pattern(8, 1))},
        {"group write of 7 bytes", raw::Write(0, 4, 0, 3, Pattern(7, 1))},
        {"output block of 288 bytes", raw::Write(0, 4, 0, 0, Pattern(288, 1))},
        {"block write to preset 7", raw::Write(7, 4, 0, 0, Pattern(296, 1))},
        {"item 2 with 7 bytes", raw::Write(0, 9, 2, 0, Pattern(7, 1))},
        {"item 52 selecting preset 7", raw::Write(0, 9, 52, 0, HexBytes("07"))},
        {"item 0 with 15 bytes", raw::Write(0, 9, 0, 0, Pattern(15, 1))},
        {"write of item 3", raw::Write(0, 9, 3, 0, Pattern(8, 1))},
        {"firmware step 59 of 40 bytes", raw::Write(0, 9, 59, 0, Pattern(40, 1))},
        {"opcode 53 from the program", raw::Frame(0x53, 0, 9, 2, 0, Pattern(8, 1))},
    };
    // Snapshots are taken before any request is sent. After the loop, they show that no refused
    // request changed the live image, stored preset 1 or item 2.
    const std::vector<BYTE> live = m_sim.Device().Image(0);
    const std::vector<BYTE> preset1 = m_sim.Device().Image(1);
    const std::vector<BYTE> item2 = m_sim.Device().SystemItem(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const raw::Reply reply = One(c.request);
        // A refusal is opcode 0x52 and echoes the request's bytes 6..9: preset, class, item and
        // group.
        EXPECT_EQ(
            HexText({reply.Opcode(), reply.Preset(), reply.Class(), reply.Item(), reply.Group()}),
            HexText({0x52, c.request[6], c.request[7], c.request[8], c.request[9]}));
        EXPECT_EQ(reply.Length(), 0u);
    }
    EXPECT_EQ(m_sim.Device().Image(0), live);
    EXPECT_EQ(m_sim.Device().Image(1), preset1);
    EXPECT_EQ(m_sim.Device().SystemItem(2), item2);
}

TEST_F(SimDeviceTest, FactoryResetRestoresTheDefaultsAndWifiResetChangesNothing)
{
    // Snapshots are taken before the writes, so the comparisons after the reset show that the
    // writes were undone.
    const std::vector<BYTE> factoryLive = m_sim.Device().Image(0);
    const std::vector<BYTE> factoryPreset = m_sim.Device().Image(3);
    ExpectAck(raw::Write(0, 4, 1, 0, Pattern(296, 5)));
    ExpectAck(raw::Write(3, 9, 0, 0, HexBytes("41 42 43 00 00 00 00 00 00 00 00 00 00 00 00 00")));
    ExpectAck(raw::Write(0, 9, 8, 0, HexBytes("01 01 01 01 01 01 01 01")));

    // Item 65 only counts a Wi-Fi reset. Item 8 keeps the ones written just before it.
    ExpectAck(raw::Write(0, 9, 65, 0, Pattern(8, 0)));
    EXPECT_EQ(m_sim.Device().WifiResets(), 1);
    EXPECT_EQ(HexText(m_sim.Device().SystemItem(8)), "01 01 01 01 01 01 01 01");

    // Item 96 with eight zero bytes is the factory reset. It restores the live block of output 1,
    // preset 3's name and item 8's default value.
    ExpectAck(raw::Write(0, 9, 96, 0, std::vector<BYTE>(8, 0)));
    EXPECT_EQ(m_sim.Device().FactoryResets(), 1);
    EXPECT_EQ(m_sim.Device().Image(0), factoryLive);
    EXPECT_EQ(m_sim.Device().Image(3), factoryPreset);
    // Preset names return to fifteen blanks and a NUL.
    EXPECT_EQ(HexText(One(raw::Read(3, 9, 0, 0)).Payload()),
              "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 00");
    EXPECT_EQ(HexText(m_sim.Device().SystemItem(8)), "00 00 00 00 FF 00 00 02");
}

TEST_F(SimDeviceTest, FirmwareStepsAreAcknowledgedWithTheirStepAndCounted)
{
    // A DSP step-59 frame carries a 3-byte little-endian address with a zero fourth byte, then 44
    // data bytes. Addresses must advance by 44: 0, 44, 88.
    auto dspFrame = [](std::size_t nAddress, int nSeed) {
        std::vector<BYTE> payload = {static_cast<BYTE>(nAddress & 0xFF),
                                     static_cast<BYTE>((nAddress >> 8) & 0xFF),
                                     static_cast<BYTE>((nAddress >> 16) & 0xFF), 0};
        const std::vector<BYTE> data = Pattern(44, nSeed);
        payload.insert(payload.end(), data.begin(), data.end());
        return raw::Write(0, 9, 59, 0, payload);
    };
    const std::vector<BYTE> mcu1 = Pattern(48, 1);
    std::vector<BYTE> mcu2 = Pattern(40, 2);
    // Forty data bytes plus eight 0xFF make the second MCU frame as long as the first (48 bytes).
    mcu2.insert(mcu2.end(), 8, 0xFF); // the last frame is padded with 0xFF

    // Over USB the acknowledgement must carry the step in byte 8: ExpectAck checks the echo.
    ExpectAck(raw::Write(0, 9, 54, 0, std::vector<BYTE>(16, 0)));
    ExpectAck(raw::Write(0, 9, 58, 0, std::vector<BYTE>(16, 0)));
    ExpectAck(dspFrame(0, 1));
    ExpectAck(dspFrame(44, 2));
    // The repeated address-44 frame is acknowledged again, but nDspFrames stays 3 and nDspBytes
    // stays 3 * 44 = 132.
    ExpectAck(dspFrame(44, 2)); // written again after a lost acknowledgement: not counted twice
    ExpectAck(dspFrame(88, 3));
    // After address 88, the next expected address is 132, so 200 leaves a gap.
    EXPECT_EQ(One(dspFrame(200, 4)).Opcode(), 0x52); // a gap in the addresses is refused
    ExpectAck(raw::Write(0, 9, 55, 0, HexBytes("01 02 03 04")));
    ExpectAck(raw::Write(0, 9, 56, 0, mcu1));
    ExpectAck(raw::Write(0, 9, 56, 0, mcu2));
    ExpectAck(raw::Write(0, 9, 57, 0, HexBytes("5A")));

    const CSimDevice::FirmwareStatus fw = m_sim.Device().Firmware();
    EXPECT_EQ(fw.nApply, 1);
    EXPECT_EQ(fw.nErase, 1);
    EXPECT_EQ(fw.nDspFrames, 3);
    EXPECT_EQ(fw.nDspBytes, 132u);
    EXPECT_EQ(fw.nMcuFrames, 2);
    // The MCU byte count, 100, is the 4 step-55 bytes plus two 48-byte step-56 frames.
    EXPECT_EQ(fw.nMcuBytes, 100u);
    // Starting from 0x12, the running XOR covers only the step-56 frames, padding included, not
    // the four step-55 bytes.
    BYTE byXor = 0x12;
    for (BYTE by : mcu1)
        byXor ^= by;
    for (BYTE by : mcu2)
        byXor ^= by;
    EXPECT_EQ(fw.byMcuXor, byXor);
    // The single byte of step 57 is kept as received.
    EXPECT_EQ(fw.byCheckReceived, 0x5A);
    EXPECT_TRUE(fw.bComplete);
    // The data as received, padding included, each DSP frame once.
    std::vector<BYTE> dsp = Pattern(44, 1);
    for (int nSeed : {2, 3}) {
        const std::vector<BYTE> data = Pattern(44, nSeed);
        dsp.insert(dsp.end(), data.begin(), data.end());
    }
    EXPECT_EQ(HexText(fw.dspData), HexText(dsp));
    std::vector<BYTE> mcu = HexBytes("01 02 03 04");
    mcu.insert(mcu.end(), mcu1.begin(), mcu1.end());
    mcu.insert(mcu.end(), mcu2.begin(), mcu2.end());
    EXPECT_EQ(HexText(fw.mcuData), HexText(mcu));

    // A new erase starts the DSP data afresh.
    ExpectAck(raw::Write(0, 9, 58, 0, std::vector<BYTE>(16, 0)));
    // Only the DSP data is checked for being cleared. The test makes no claim about the MCU data
    // or the counters after the second erase.
    EXPECT_TRUE(m_sim.Device().Firmware().dspData.empty());
}

TEST_F(SimDeviceTest, OverUsbTheDeviceRestartsAfterAcknowledgingStep54And57)
{
    using Restart = CSimulator::Restart;
    const std::vector<BYTE> apply = raw::Write(0, 9, 54, 0, std::vector<BYTE>(16, 0));
    const std::vector<BYTE> end = raw::Write(0, 9, 57, 0, {0x12});
    // Over TCP, neither step 54 nor step 57 asks for the connection to close.
    ASSERT_EQ(Send(apply, CSimulator::Link::TCP).size(), 1u);
    EXPECT_FALSE(m_chunks.back().bCloseAfter); // the Wi-Fi module stays connected
    ASSERT_EQ(Send(end, CSimulator::Link::TCP).size(), 1u);
    EXPECT_FALSE(m_chunks.back().bCloseAfter);
    // Over USB, step 54 closes the link after its acknowledgement and restarts into the loader.
    // Step 58 closes nothing, and step 57 then restarts into the firmware.
    ASSERT_EQ(Send(apply, CSimulator::Link::USB).size(), 1u);
    EXPECT_TRUE(m_chunks.back().bCloseAfter);
    EXPECT_EQ(m_chunks.back().eRestart, Restart::Loader);
    ASSERT_EQ(Send(raw::Write(0, 9, 58, 0, std::vector<BYTE>(16, 0)), CSimulator::Link::USB).size(),
              1u);
    EXPECT_FALSE(m_chunks.back().bCloseAfter);
    ASSERT_EQ(Send(end, CSimulator::Link::USB).size(), 1u);
    EXPECT_TRUE(m_chunks.back().bCloseAfter);
    EXPECT_EQ(m_chunks.back().eRestart, Restart::Firmware);
    // A refused step restarts nothing.
    ASSERT_EQ(Send(raw::Write(0, 9, 57, 0, {1, 2}), CSimulator::Link::USB).size(), 1u);
    EXPECT_EQ(m_chunks.back().eRestart, Restart::None);
}

TEST_F(SimDeviceTest, DeviceOptionsChangeTheVersionAndAskForFirmware)
{
    m_sim.Device().SetVersion("RDKZ-DV2.10");
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(One(raw::Read(0, 9, 4, 0)).Payload().data()), 11),
        "RDKZ-DV2.10");
    m_sim.Device().SetVersion("OLD");
    // A shorter version is padded with spaces to 11 bytes: three letters, then eight 0x20.
    EXPECT_EQ(HexText(One(raw::Read(0, 9, 4, 0)).Payload()), "4F 4C 44 20 20 20 20 20 20 20 20");

    // Without a usable firmware: the handshake still answers, every other read is empty.
    m_sim.Device().SetNeedsFirmware(true);
    // The 0xCC handshake answers 00 even while firmware is needed. Every other read is still
    // answered with opcode 0x53, but with no payload.
    EXPECT_EQ(HexText(One(raw::Read(0, 9, 0xCC, 0)).Payload()), "00");
    for (const auto& request :
         {raw::Read(0, 9, 4, 0), raw::Read(0, 4, 3, 0x77), raw::Read(2, 9, 0, 0)}) {
        const raw::Reply reply = One(request);
        EXPECT_EQ(reply.Opcode(), 0x53) << HexText(request);
        EXPECT_EQ(reply.Length(), 0u) << HexText(request);
    }
}

TEST_F(SimDeviceTest, RequestsAreFoundInAnyStreamOfBytes)
{
    const std::vector<BYTE> poll = raw::Read(0, 9, 3, 0);
    const std::vector<BYTE> version = raw::Read(0, 9, 4, 0);

    // Two frames in one chunk: both answered, in order.
    std::vector<BYTE> both = poll;
    both.insert(both.end(), version.begin(), version.end());
    // Both frames arrive in one OnBytes call, and the replies keep the order of the requests: item
    // 3, then item 4.
    const auto replies = Send(both);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].Item(), 3);
    EXPECT_EQ(replies[1].Item(), 4);

    // One byte at a time: answered once the end byte is in.
    for (std::size_t i = 0; i + 1 < version.size(); ++i)
        EXPECT_TRUE(Send({version[i]}).empty());
    ASSERT_EQ(Send({version.back()}).size(), 1u);

    // A report's zero padding, the firmware enter pattern and four 0x82 before the start byte.
    std::vector<BYTE> noisy = {0x00, 0x43, 0x11, 0x43, 0x11, 0x82};
    noisy.insert(noisy.end(), poll.begin(), poll.end());
    noisy.insert(noisy.end(), 30, 0x00);
    ASSERT_EQ(Send(noisy).size(), 1u);
}

TEST_F(SimDeviceTest, DamagedRequestsAreRefusedAndAnOverlongOneIsSkipped)
{
    std::vector<BYTE> badCheck = raw::Write(0, 9, 2, 0, HexBytes("03 01 10 20 30 40 50 60"));
    // Flipping one bit of the XOR byte breaks the check. Replacing the last byte breaks the end
    // byte, which should be AA.
    badCheck[badCheck.size() - 2] ^= 0x01;
    std::vector<BYTE> badEnd = raw::Write(0, 9, 2, 0, HexBytes("03 01 10 20 30 40 50 60"));
    badEnd.back() = 0xAB;
    for (const auto& request : {badCheck, badEnd}) {
        const auto replies = Send(request);
        ASSERT_EQ(replies.size(), 1u);
        // Twelve bytes are compared: the refusal echoes preset 0, class 9, item 2, group 0, then
        // two zero bytes.
        EXPECT_EQ(HexText(replies[0].bytes).substr(0, 12 * 3 - 1),
                  "82 82 82 EE 52 01 00 09 02 00 00 00");
    }
    // Item 2 still holds its factory bytes, so neither damaged write was applied. FramesReceived
    // shows that damaged frames are not counted at all.
    EXPECT_EQ(HexText(m_sim.Device().SystemItem(2)), "01 00 3C 3C 3C 3C 3C 3C");
    EXPECT_EQ(m_sim.FramesReceived(), 0);

    // A length field of 0xFFFF: the header is given up, the frame after it is answered.
    std::vector<BYTE> stream = HexBytes("82 82 82 EE A1 01 00 09 02 00 00 00 FF FF 01 02 03");
    const std::vector<BYTE> poll = raw::Read(0, 9, 3, 0);
    stream.insert(stream.end(), poll.begin(), poll.end());
    const auto replies = Send(stream);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].Item(), 3);
}

} // namespace

// Timing tools wait for the device's writes and take the moment it stored the bytes.
TEST_F(SimDeviceTest, ImageWritesAreCountedAndStampedWhereTheyLand)
{
    using Clock = CSimDevice::Clock;
    // Counters and per-byte write times are read from the device between requests sent through
    // Send.
    const CSimDevice& device = m_sim.Device();
    // The group offset is used together with the block start 24 bytes before it, as the recall
    // check at the end relies on.
    const auto nGroup =
        static_cast<std::size_t>(ParamImage::GroupOffset(ParamImage::CLASS_OUTPUT, 5, 3));
    const auto nBlock =
        static_cast<std::size_t>(ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 2));
    struct Case
    {
        const char* pszName;
        std::vector<BYTE> request;
        int nWrites;          // image writes it counts
        std::size_t nStamped; // first live byte it stamps (with nLength)
        std::size_t nLength;
    } cases[] = {
        {"read of a block", raw::Read(0, 4, 5, 0x77), 0, 0, 0},
        {"status poll", raw::Read(0, 9, 3, 0), 0, 0, 0},
        {"refused group 37", raw::Write(0, 4, 5, 37, Pattern(8, 1)), 0, 0, 0},
        {"system item 2", raw::Write(0, 9, 2, 0, HexBytes("03 01 10 20 30 40 50 60")), 0, 0, 0},
        {"group of preset 2", raw::Write(2, 4, 5, 3, Pattern(8, 2)), 1, 0, 0},
        {"live group", raw::Write(0, 4, 5, 3, Pattern(8, 3)), 1, nGroup, 8},
        {"live block", raw::Write(0, 4, 2, 0, Pattern(296, 4)), 1, nBlock, 296},
        {"live name", raw::Write(0, 9, 0, 0, Pattern(16, 5)), 1, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::uint64_t nBefore = device.ImageWrites();
        // Every live byte's time is captured before each case, so the bytes outside the stamped
        // range can be required to keep their exact previous time.
        std::vector<Clock::time_point> before(CSimDevice::IMAGE_SIZE);
        for (std::size_t i = 0; i < before.size(); ++i)
            before[i] = device.LiveWriteTime(i);
        const Clock::time_point sent = Clock::now();
        Send(c.request);
        EXPECT_EQ(device.ImageWrites(), nBefore + static_cast<std::uint64_t>(c.nWrites));
        for (std::size_t i = 0; i < before.size(); ++i) {
            const bool bStamped = i >= c.nStamped && i < c.nStamped + c.nLength;
            const Clock::time_point when = device.LiveWriteTime(i);
            // Stamped bytes must be no earlier than the send, and all other bytes must be
            // unchanged. The loop stops at the first failure, so one case reports only one byte.
            if (bStamped ? when < sent : when != before[i]) {
                ADD_FAILURE() << "live byte " << i << (bStamped ? " not stamped" : " stamped");
                break;
            }
        }
    }
    // An index one past the image gives the default time_point rather than a stamp.
    EXPECT_EQ(device.LiveWriteTime(CSimDevice::IMAGE_SIZE), Clock::time_point{});

    // A recall stores the block and the name in the live image: two writes.
    const std::uint64_t nBefore = device.ImageWrites();
    const Clock::time_point recalled = Clock::now();
    // Recalling output 5 of preset 2 writes the block and the name. Block start nGroup - 24 and
    // name byte 15 both carry fresh stamps.
    One(raw::Read(2, 4, 5, 0));
    EXPECT_EQ(device.ImageWrites(), nBefore + 2);
    EXPECT_GE(device.LiveWriteTime(nGroup - 24), recalled);
    EXPECT_GE(device.LiveWriteTime(15), recalled);
}

TEST_F(SimDeviceTest, AWaitForAnImageWriteEndsWithTheWriteOrItsTime)
{
    CSimDevice& device = m_sim.Device();
    const std::uint64_t nNow = device.ImageWrites();
    // Nothing written: the wait runs out (a tenth of a millisecond at the tests' scale) and
    // reports the count unchanged; a count already passed does not wait.
    EXPECT_EQ(device.WaitForImageWrite(nNow, 10), nNow);
    One(raw::Write(0, 4, 1, 1, Pattern(8, 6)));
    EXPECT_EQ(device.WaitForImageWrite(nNow, 60000), nNow + 1);

    // A write from another thread ends a long wait.
    std::thread writer([&] {
        CSimFrameReader reader;
        const std::vector<BYTE> request = raw::Write(0, 4, 1, 2, Pattern(8, 7));
        m_sim.OnBytes(reader, request.data(), request.size(), CSimulator::Link::USB);
    });
    // Waiting past nNow + 1 returns nNow + 2 whether the thread's write lands before or during the
    // wait. join() follows, so the thread always ends before the fixture is destroyed.
    EXPECT_EQ(device.WaitForImageWrite(nNow + 1, 60000), nNow + 2);
    writer.join();
}

TEST_F(SimDeviceTest, WellFormedFramesAreTimedInTheOrderTheyCame)
{
    std::vector<BYTE> damaged = raw::Read(0, 9, 3, 0);
    damaged[damaged.size() - 2] ^= 0x01;
    // Three frames go in order: a good poll, a poll with a broken check byte, and a good item-2
    // read.
    for (const auto& request : {raw::Read(0, 9, 3, 0), damaged, raw::Read(0, 9, 2, 0)})
        Send(request);
    const std::vector<CSimDevice::Clock::time_point> times = m_sim.FrameTimes();
    // Only the two well-formed frames are timed, and the later frame's time is not earlier than
    // the first.
    ASSERT_EQ(times.size(), 2u);
    EXPECT_LE(times[0], times[1]);
}
