// The program's frames against the simulated processor, which parses them with its own
// codec: every builder's frame, cut into HID reports, is understood, acknowledged and
// stored where the program means it; block reads bring the same bytes back, and the
// program's decoder reads the processor's replies.
#include "HexText.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"
#include "sim/CSimDevice.h"
#include "sim/CSimFrameReader.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Every test starts from a model whose live image, stored preset 2 and system settings all differ
// from the factory values. A frame that carries the wrong bytes, or lands at the wrong offset in
// the simulated device, therefore shows up as a hex mismatch.
class ProtocolSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        // Every byte of the live image and of stored preset 2 different from the factory.
        for (int i = 0; i < ParamImage::SIZE; ++i) {
            // The live and stored patterns give different bytes at the same offset, for example
            // offset 1 is 10 in the live image and 6 in the stored one. A block taken from the
            // wrong image is therefore caught.
            g_ParamImage[static_cast<std::size_t>(i)] = static_cast<BYTE>(i * 7 + 3);
            // Index 1 holds preset 2. The stored block writes and the preset-name write for preset
            // 2 are checked against this image and against the device's image 2.
            g_PresetImages[1][static_cast<std::size_t>(i)] = static_cast<BYTE>(i * 5 + 1);
        }
        for (int i = 0; i < SYSTEM_SETTINGS_SIZE; ++i)
            g_bySystemSettings[i] = static_cast<BYTE>(i + 0x40);
        g_byMachinePreset = 3; // the processor refuses a selection outside 0..6
    }

    void TearDown() override { ResetModelState(); }

    // Writes the message as HID reports (bytes 1..64 of each) and returns the one reply,
    // decoded by the program's decoder.
    DecodedFrame Exchange(CSendData& message)
    {
        std::vector<CSimFrameReader::Result> requests;
        std::array<BYTE, HID_REPORT_SIZE> report{};
        // Each report's byte 0 is skipped and only HID_REPORT_PAYLOAD bytes from byte 1 are fed,
        // so the reader sees the frame exactly as it is split across reports. The reader appends
        // one Result per frame it completes.
        while (message.NextReport(report))
            m_reader.Feed(report.data() + 1, HID_REPORT_PAYLOAD, requests);
        // Exactly one good request must come out of one message. A frame split wrongly, or two
        // frames in one message, fails here. The empty DecodedFrame returned then makes the
        // caller's checks fail too.
        if (requests.size() != 1 || requests[0].eStatus != CSimFrameReader::Status::GOOD) {
            ADD_FAILURE() << "the processor did not parse " << HexText(message.Frame());
            return {};
        }
        // Here the device handles the parsed request. It must give exactly one frame in reply,
        // which is encoded and then decoded with the program's own decoder.
        const std::vector<CSimFrame> answer = m_device.Answer(requests[0].frame);
        if (answer.size() != 1) {
            ADD_FAILURE() << "no single answer to " << HexText(message.Frame());
            return {};
        }
        m_reply = answer[0].Encode();
        return DecodeFrame(m_reply);
    }

    // ASSERT_NE returns from this helper only, so after a null message the calling test goes on
    // with its next check.
    void ExpectAck(std::unique_ptr<CSendData> pMessage, const char* pszName)
    {
        ASSERT_NE(pMessage, nullptr) << pszName;
        const DecodedFrame reply = Exchange(*pMessage);
        EXPECT_EQ(reply.eError, FrameError::None) << pszName;
        EXPECT_EQ(reply.fields.byOpcode, OP_ACK) << pszName;
    }

    // The result is hex text of nSize bytes at nOffset in the simulated device's image for
    // nPreset. In these tests 0 is the live image and 2 is stored preset 2. Hex text makes any
    // mismatch print byte by byte.
    std::string DeviceBytes(int nPreset, int nOffset, int nSize) const
    {
        const std::vector<BYTE> image = m_device.Image(nPreset);
        return HexText(image.data() + nOffset, static_cast<std::size_t>(nSize));
    }

    CSimDevice m_device;
    CSimFrameReader m_reader;
    std::vector<BYTE> m_reply;
};

struct BlockCase
{
    int nClass, nChannel, nSize;
};

// Each row gives class, channel and block size. Channels past 0 in classes 3 and 4 check that a
// channel moves the block offset the same way in the program and in the device.
constexpr BlockCase kBlocks[] = {
    {1, 0, 112}, {2, 0, 96}, {3, 0, 288}, {3, 3, 288}, {4, 0, 296}, {4, 5, 296}, {4, 11, 296},
};

// For each block the test writes the live block and compares it with device image 0, then writes
// stored preset 2 and compares it with device image 2. Finally it reads the live block back over
// the link.
TEST_F(ProtocolSimTest, BlockWritesLandInTheDeviceAndReadBackUnchanged)
{
    for (const BlockCase& b : kBlocks) {
        SCOPED_TRACE(testing::Message() << "class " << b.nClass << " channel " << b.nChannel);
        const int nOffset = ParamImage::BlockOffset(b.nClass, b.nChannel);
        ExpectAck(BuildBlockWriteFrame(0, b.nClass, b.nChannel, 1, 1), "live block write");
        EXPECT_EQ(DeviceBytes(0, nOffset, b.nSize),
                  HexText(g_ParamImage.Data() + nOffset, b.nSize));

        ExpectAck(BuildBlockWriteFrame(2, b.nClass, b.nChannel, 0, 1), "stored block write");
        EXPECT_EQ(DeviceBytes(2, nOffset, b.nSize),
                  HexText(g_PresetImages[1].Data() + nOffset, b.nSize));

        // The device answers the read with an OP_DATA frame of the block group. Its payload must
        // equal the program's live block, which closes the round trip.
        const std::unique_ptr<CSendData> pRead = BuildReadFrame(0, b.nClass, b.nChannel, 1, 1);
        ASSERT_NE(pRead, nullptr);
        const DecodedFrame reply = Exchange(*pRead);
        ASSERT_EQ(reply.eError, FrameError::None);
        EXPECT_EQ(reply.fields.byOpcode, OP_DATA);
        EXPECT_EQ(reply.fields.byGroup, FRAME_GROUP_BLOCK);
        EXPECT_EQ(HexText(reply.payload), HexText(g_ParamImage.Data() + nOffset, b.nSize));
    }
}

TEST_F(ProtocolSimTest, GroupAndSystemWritesLandWhereTheProgramMeansThem)
{
    // Output 7 band group 4, music 2 main group, the poll.
    ExpectAck(BuildGroupWriteFrame(4, 7, 4), "output group");
    const int nOut = ParamImage::GroupOffset(4, 7, 4);
    EXPECT_EQ(DeviceBytes(0, nOut, 8), HexText(g_ParamImage.Data() + nOut, 8));
    ExpectAck(BuildGroupWriteFrame(3, 2, 31), "music group");
    const int nMusic = ParamImage::GroupOffset(3, 2, 31);
    EXPECT_EQ(DeviceBytes(0, nMusic, 8), HexText(g_ParamImage.Data() + nMusic, 8));
    // A poll is built with the group-write builder, but the device answers it with data rather
    // than an acknowledgement.
    const std::unique_ptr<CSendData> pPoll = BuildGroupWriteFrame(CLASS_POLL, 0, 0);
    EXPECT_EQ(Exchange(*pPoll).fields.byOpcode, OP_DATA);

    // For each listed item, the device's stored copy must match the program's slice of the system
    // settings for that item.
    for (int nItem : {2, 5, 6, 7, 8, 52, 64}) {
        SCOPED_TRACE(nItem);
        ExpectAck(BuildSystemWriteFrame(nItem, 0), "system write");
        EXPECT_EQ(HexText(m_device.SystemItem(static_cast<BYTE>(nItem))),
                  HexText(SystemItemSlice(nItem)));
    }
    // Item 0 with preset 2 writes that preset's name, which lands in the first 15 bytes of the
    // device's image 2.
    ExpectAck(BuildSystemWriteFrame(0, 2), "name of preset 2");
    EXPECT_EQ(DeviceBytes(2, 0, 15), HexText(g_PresetImages[1].Data(), 15));
    // Item 65 stores nothing that is compared here. The device only counts one Wi-Fi reset for it.
    ExpectAck(BuildSystemWriteFrame(65, 0), "Wi-Fi reset");
    EXPECT_EQ(m_device.WifiResets(), 1);
}

// With the device locked, writing output 0 marks the 8 name bytes the device receives. First comes
// 21 hex, then the program's own byte at name + 1, then the password's digits in reverse order as
// ASCII: "654321" gives 36 35 34 33 32 31.
TEST_F(ProtocolSimTest, TheLockedOutputZeroCarriesItsMarksToTheDevice)
{
    g_bDeviceLocked = 1;
    g_strLockPassword = "654321";
    const ParamImage before = g_ParamImage;
    ExpectAck(BuildBlockWriteFrame(0, 4, 0, 1, 1), "locked output 0");
    const int nName = ParamImage::OUTPUT_OFFSET + ParamImage::OUT_NAME;
    EXPECT_EQ(DeviceBytes(0, nName, 8),
              "21 " + HexText(g_ParamImage.Data() + nName + 1, 1) + " 36 35 34 33 32 31");
    // The program's own image is left unchanged, so the lock marks exist only in the frame that
    // was sent.
    EXPECT_TRUE(g_ParamImage == before);
}

} // namespace
