// Reply assembly from TCP chunks and USB reports, the frame check, refusals and the queue
// operations that reset the parser.
#include "EngineFixture.h"

#include <algorithm>

namespace {

// An acknowledgement: header 51 01 00 09 02 00 00 00, length 0, check byte 5B, end byte AA.
const std::string kAck = "82 82 82 EE 51 01 00 09 02 00 00 00 00 00 5B AA";

// Joins the parts in the given order into one new vector; an empty part adds nothing.
// Concat({{0x82}, ack}) is the 16-byte acknowledgement with one extra 0x82 in front, 17 bytes in
// all.
std::vector<BYTE> Concat(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Returns the bytes from nBegin up to nEnd. nEnd is cut to the vector's size, so a last piece may
// ask past the end, but nBegin must not pass the size. Slice(ack, 3, 16) gives the 13 bytes from
// 0xEE to the end byte.
std::vector<BYTE> Slice(const std::vector<BYTE>& bytes, std::size_t nBegin, std::size_t nEnd)
{
    return std::vector<BYTE>(bytes.begin() + static_cast<std::ptrdiff_t>(nBegin),
                             bytes.begin() +
                                 static_cast<std::ptrdiff_t>(std::min(nEnd, bytes.size())));
}

// Adds nothing to EngineFixture; it only gives these tests their own suite name.
class KTVCommandAssemblyTest : public EngineFixture
{
};

TEST_F(KTVCommandAssemblyTest, ChunksAssembleIntoFramesAndBadFramesAreDropped)
{
    const std::vector<BYTE> ack = HexBytes(kAck);
    ASSERT_EQ(HexText(Ack()), kAck);
    const std::vector<BYTE> garbage = HexBytes("55 82 82 EE 00 82 82 82 82 EE 13 AA");
    std::vector<BYTE> badCheck = ack;
    // Index 14 is the check byte, after 4 preamble bytes, 8 header bytes and 2 length bytes.
    badCheck[14] ^= 0x01;
    std::vector<BYTE> badEnd = ack;
    // Index 15 is the end byte, so only the frame's last byte is wrong.
    badEnd[15] = 0x55;
    // The length says 7 while 8 payload bytes follow: the last payload byte is taken for
    // the check byte and the check byte for the end byte.
    std::vector<BYTE> shortLength = Data(0, 9, 2, 0, Pattern(8, 1));
    // Index 12 is the low byte of the length, the same byte order that oversize uses for its 84
    // 01.
    shortLength[12] = 7;
    // The length field says 388: one more than the 400-byte buffer takes.
    const std::vector<BYTE> oversize = HexBytes("82 82 82 EE 53 01 00 04 00 77 00 00 84 01");

    // One row per scenario; its chunks go to Feed one call each, in order.
    struct Case
    {
        const char* pszName;
        std::vector<std::vector<BYTE>> chunks;
        const char* pszResults; // AssembleReply's result per chunk
        int nAnswered;          // heads removed
    } cases[] = {
        {"whole frame", {ack}, "1", 1},
        {"preamble 82 82 82 | EE", {Slice(ack, 0, 3), Slice(ack, 3, 16)}, "0 1", 1},
        {"preamble 82 | 82 82 | EE",
         {Slice(ack, 0, 1), Slice(ack, 1, 3), Slice(ack, 3, 16)},
         "0 0 1",
         1},
        {"garbage before the preamble", {Concat({garbage, ack})}, "1", 1},
        {"four 82 before EE start nothing", {Concat({{0x82}, ack}), ack}, "0 1", 1},
        {"three 82, another byte, EE",
         {Concat({HexBytes("82 82 82 00 EE"), Slice(ack, 4, 16)})},
         "0",
         0},
        {"length 0: complete at 13 bytes from EE",
         {Slice(ack, 0, 15), Slice(ack, 15, 16)},
         "0 1",
         1},
        {"bytes after a frame go with it", {Concat({ack, ack})}, "1", 1},
        {"one byte at a time",
         {{0x82},
          {0x82},
          {0x82},
          {0xEE},
          {0x51},
          {0x01},
          {0x00},
          {0x09},
          {0x02},
          {0x00},
          {0x00},
          {0x00},
          {0x00},
          {0x00},
          {0x5B},
          {0xAA}},
         "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1",
         1},
        {"empty chunk", {{}}, "0", 0},
        {"bad check byte, then a good frame", {badCheck, ack}, "0 1", 1},
        {"bad end byte, then a good frame", {badEnd, ack}, "0 1", 1},
        {"short length field, then a good frame", {shortLength, ack}, "0 1", 1},
        {"over-long length: the hunt goes on in the same chunk", {Concat({oversize, ack})}, "1", 1},
        {"over-long length, the frame's bytes after it",
         {Concat({oversize, Pattern(300, 2)}), ack},
         "0 1",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Clearing first drops the heads and any half-built frame the case before left, so each
        // case starts by hunting for the preamble.
        m_engine.ClearQueue();
        // Three heads let a second frame in the same chunk show up. "bytes after a frame go with
        // it" leaves 2 heads queued, not 1.
        for (int i = 0; i < 3; ++i)
            Queue();
        std::string strResults;
        // Results are joined with single spaces, so two chunks read "0 1".
        for (const auto& chunk : c.chunks)
            strResults += (strResults.empty() ? "" : " ") + std::to_string(Feed(chunk));
        EXPECT_EQ(strResults, c.pszResults);
        // Each completed frame answers and removes one head.
        EXPECT_EQ(m_engine.GetCount(), 3 - c.nAnswered);
    }
}

TEST_F(KTVCommandAssemblyTest, AFrameSpreadOverSixUsbReports)
{
    // An output block reply (312 bytes) whose preamble ends the first report: 0xEE opens the
    // second, and the frame takes five more reports.
    Queue();
    // The payload fills one output block exactly, so the stored block can be compared with it
    // whole.
    const std::vector<BYTE> payload = Pattern(ParamImage::OUTPUT_SIZE, 3);
    // The preamble hunt skips the 61 zero bytes ahead of the frame. They push the frame's first
    // three bytes to the end of the first report.
    const std::vector<BYTE> stream =
        Concat({std::vector<BYTE>(61, 0), Data(0, 4, 5, 0x77, payload)});
    std::string strResults;
    // Each report carries HID_REPORT_PAYLOAD stream bytes after its first byte, which stays 0.
    // Slice clamps the last piece, and the zeroed array pads it.
    for (std::size_t nAt = 0; nAt < stream.size(); nAt += HID_REPORT_PAYLOAD) {
        std::array<BYTE, HID_REPORT_SIZE> report{};
        const std::vector<BYTE> piece = Slice(stream, nAt, nAt + HID_REPORT_PAYLOAD);
        std::copy(piece.begin(), piece.end(), report.begin() + 1);
        if (nAt == 0) {
            // Report bytes 62 to 64 hold stream bytes 61 to 63, the three 0x82 that open the
            // frame.
            EXPECT_EQ(HexText(report.data() + 62, 3), "82 82 82");
        }
        // Only the report that brings the end byte returns 1.
        strResults += (strResults.empty() ? "" : " ") + std::to_string(m_engine.OnUsbData(report));
        EXPECT_TRUE(std::all_of(report.begin(), report.end(), [](BYTE by) { return by == 0; }))
            << "the report is cleared once assembled";
    }
    EXPECT_EQ(strResults, "0 0 0 0 0 1");
    EXPECT_EQ(m_engine.GetCount(), 0);
    // The block chosen by the Data call's class 4 and channel 5 now holds the payload.
    EXPECT_EQ(HexText(g_ParamImage.Block(4, 5)), HexText(payload));

    std::span<BYTE> none;
    EXPECT_EQ(m_engine.OnUsbData(none), 1) << "an empty report counts as complete and does nothing";
}

TEST_F(KTVCommandAssemblyTest, TheLongestReplyFillsTheBufferAndOneByteMoreIsRefused)
{
    // L = 387: 400 bytes from 0xEE. The payload is longer than an output block: the block is
    // filled and nothing past it is written.
    Queue();
    const std::vector<BYTE> payload = Pattern(CKTVCommand::MAX_REPLY_PAYLOAD, 4);
    EXPECT_EQ(Feed(Data(0, 4, 11, 0x77, payload)), 1);
    // Only the first OUTPUT_SIZE payload bytes land in the block.
    EXPECT_EQ(HexText(g_ParamImage.Block(4, 11)),
              HexText(Slice(payload, 0, ParamImage::OUTPUT_SIZE)));
    // nEnd is the offset just past the last output block. Every byte from there to the image's end
    // must still equal the snapshot taken before.
    const int nEnd = ParamImage::OUTPUT_OFFSET + ParamImage::OUTPUT_COUNT * ParamImage::OUTPUT_SIZE;
    EXPECT_EQ(HexText(g_ParamImage.Data() + nEnd, ParamImage::SIZE - nEnd),
              HexText(m_before.live.Data() + nEnd, ParamImage::SIZE - nEnd));

    // L = 388 and L = 65535 are given up after the header whatever follows.
    for (int nLength : {388, 0xFFFF}) {
        SCOPED_TRACE(nLength);
        Queue();
        std::vector<BYTE> frame =
            Data(0, 4, 11, 0x77, Pattern(static_cast<std::size_t>(nLength), 5));
        // Feed returns 0 and the head stays queued, so the frame is given up rather than taken as
        // an answer.
        EXPECT_EQ(Feed(frame), 0);
        EXPECT_EQ(m_engine.GetCount(), 1);
        // The acknowledgement that follows still completes. After giving up, the parser hunts for
        // a new preamble rather than waiting out the announced length.
        EXPECT_EQ(Feed(Ack()), 1);
    }
}

TEST_F(KTVCommandAssemblyTest, ARefusalKeepsTheHeadRewoundForResending)
{
    CSendData& head = Queue();
    std::array<BYTE, HID_REPORT_SIZE> report{};
    // The first call fills a report and returns 1. The second returns 0 because the whole frame
    // fit in that one report.
    ASSERT_EQ(head.NextReport(report), 1);
    ASSERT_EQ(head.NextReport(report), 0) << "written whole";

    // A refusal returns 0 and sets the head's resend flag. The same head stays first instead of
    // being removed.
    EXPECT_EQ(Feed(Nak()), 0);
    EXPECT_EQ(m_engine.GetCount(), 1);
    EXPECT_EQ(m_engine.GetHead(), &head);
    EXPECT_EQ(head.GetResendFlag(), 1);
    // After the refusal, NextReport starts again from the preamble.
    EXPECT_EQ(head.NextReport(report), 1) << "rewound";
    EXPECT_EQ(HexText(report.data() + 1, 4), "82 82 82 EE");
    EXPECT_EQ(Posted(), "");

    // Refused again, then accepted.
    EXPECT_EQ(Feed(Nak()), 0);
    // A second refusal also keeps the head; only the acknowledgement removes it.
    EXPECT_EQ(m_engine.GetCount(), 1);
    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_EQ(m_engine.GetCount(), 0);
}

TEST_F(KTVCommandAssemblyTest, AFrameThatAsksForItsResultReportsIt)
{
    // Refused: the frame is dropped and the view hears "0"; accepted: "1".
    Queue().SetNotifyResult(1);
    // The plain head behind the notifying one shows what the refusal did: the count drops to 1,
    // and the new head's resend flag is 0.
    Queue();
    EXPECT_EQ(Feed(Nak()), 0);
    EXPECT_EQ(m_engine.GetCount(), 1);
    EXPECT_EQ(m_engine.GetHead()->GetResendFlag(), 0);
    EXPECT_EQ(Posted(), "RESULT(0,0)");

    m_view.Clear();
    // This notifying head queues behind the plain one left over. The first acknowledgement answers
    // the plain head silently, and the second posts the result 1.
    Queue().SetNotifyResult(1);
    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_EQ(Posted(), "");
    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_EQ(Posted(), "RESULT(0,1)");
    EXPECT_EQ(m_engine.GetCount(), 0);
}

TEST_F(KTVCommandAssemblyTest, RepliesThatFindNoHeadAreDropped)
{
    // The queue was cleared while the device answered.
    EXPECT_EQ(Feed(Ack()), 1);
    // Even with no head, a refusal returns 0, while acknowledgements and data replies return 1.
    EXPECT_EQ(Feed(Nak()), 0);
    EXPECT_EQ(Feed(Data(0, 4, 11, 0x77, Pattern(296, 6))), 1);
    // An empty item-4 reply with no head leaves g_bDeviceNeedsFirmware at 0, unlike the same reply
    // with a head queued in the dispatch tests.
    EXPECT_EQ(Feed(Data(0, 9, 4, 0, {})), 1);
    EXPECT_EQ(Posted(), "");
    EXPECT_TRUE(Snapshot::Take() == m_before);
    EXPECT_EQ(g_bDeviceNeedsFirmware, 0);
}

TEST_F(KTVCommandAssemblyTest, ClearingTheQueueOrAReconnectForgetsTheFrameUnderWay)
{
    const std::vector<BYTE> ack = Ack();
    for (bool bClear : {true, false}) {
        SCOPED_TRACE(bClear ? "ClearQueue" : "ResetParser");
        Queue();
        // The first 8 bytes hold the preamble and the first four header bytes, so a frame is under
        // way.
        EXPECT_EQ(Feed(Slice(ack, 0, 8)), 0);
        if (bClear) {
            m_engine.ClearQueue();
            EXPECT_EQ(m_engine.GetCount(), 0);
            Queue();
        } else {
            m_engine.ResetParser();
        }
        // The remaining 8 bytes alone return 0 and leave the head, so the partial frame was
        // forgotten rather than finished.
        EXPECT_EQ(Feed(Slice(ack, 8, 16)), 0);
        EXPECT_EQ(m_engine.GetCount(), 1);
        EXPECT_EQ(Feed(ack), 1);
        EXPECT_EQ(m_engine.GetCount(), 0);
    }
}

TEST_F(KTVCommandAssemblyTest, OtherOpcodesCompleteTheExchangeAndChangeNothing)
{
    // An echo of the PC's own read, for example.
    Queue();
    // This OP_READ reply returns 1, yet the head stays queued and nothing is posted.
    EXPECT_EQ(Feed(Reply(OP_READ, 0, 9, 3, 0, std::vector<BYTE>(8, 0))), 1);
    EXPECT_EQ(m_engine.GetCount(), 1);
    EXPECT_EQ(Posted(), "");
}

} // namespace
