// The reply assembler on its own: preambles split and false, a length the buffer cannot
// take, where a feed stops, and any chunking of a stream of frames and noise.
#include "HexText.h"
#include "ReplyAssemblerRun.h"

#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// kAck is a whole 16-byte acknowledgement frame. Each byte takes 3 characters, so kAck.substr(9)
// drops the three 82s and starts at EE.
const std::string kAck = "82 82 82 EE 51 01 00 09 02 00 00 00 00 00 5B AA";

// Joins hex strings into one byte stream, so noise, headers and frames can be laid end to end in
// one chunk.
std::vector<BYTE> Join(std::initializer_list<std::string> parts)
{
    std::vector<BYTE> out;
    for (const std::string& part : parts) {
        const std::vector<BYTE> bytes = HexBytes(part);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

TEST(ReplyAssemblerTest, FeedsGiveTheFramesTheStreamHolds)
{
    // A header whose length field says 388, one more than the buffer takes.
    const std::string kOversize = "82 82 82 EE 53 01 00 04 00 77 00 00 84 01";
    // Each chunk is fed once to the same assembler. The frames column holds what that feed
    // returned, and the taken column holds the bytes it consumed.
    const struct
    {
        const char* pszName;
        std::vector<std::vector<BYTE>> chunks;
        std::vector<std::string> frames; // what each feed returned ("" none)
        std::vector<std::size_t> taken;
    } cases[] = {
        {"whole", {HexBytes(kAck)}, {kAck}, {16}},
        {"preamble 82 82 82 | EE ...",
         {HexBytes("82 82 82"), HexBytes(kAck.substr(9))},
         {"", kAck},
         {3, 13}},
        {"preamble 82 | 82 82 | EE ...",
         {HexBytes("82"), HexBytes("82 82"), HexBytes(kAck.substr(9))},
         {"", "", kAck},
         {1, 2, 13}},
        {"four 82 before EE start nothing",
         {Join({"82", kAck}), HexBytes(kAck)},
         {"", kAck},
         {17, 16}},
        {"a byte between the 82s starts nothing",
         {HexBytes("82 82 00 82 EE 51 01 00 09 02 00 00 00 00 00 5B AA")},
         {""},
         {17}},
        {"a frame stops the feed: the bytes after it are not taken",
         {Join({"00", kAck, "82 82 82 EE 51"})},
         {kAck},
         {17}},
        {"a length above 387 is given up at the header, the hunt goes on behind it",
         {Join({kOversize, kAck})},
         {kAck},
         {30}},
    };
    for (const auto& c : cases) {
        CReplyAssembler assembler;
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            std::size_t nTaken = 0;
            const std::span<const BYTE> frame = assembler.Feed(c.chunks[i], &nTaken);
            EXPECT_EQ(frame.empty() ? "" : HexText(frame), c.frames[i])
                << c.pszName << ", feed " << i;
            EXPECT_EQ(nTaken, c.taken[i]) << c.pszName << ", feed " << i;
        }
    }
}

// A payload of exactly MAX_REPLY_PAYLOAD bytes comes out whole in one feed. Then half an ack
// leaves the assembler inside a frame, and Reset drops it.
TEST(ReplyAssemblerTest, TheLongestPayloadFitsAndResetForgetsAHalfFrame)
{
    std::vector<BYTE> payload(CReplyAssembler::MAX_REPLY_PAYLOAD);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<BYTE>(i * 7);
    const std::vector<BYTE> longest =
        EncodeFrame({OP_DATA, 1, 0, CLASS_OUTPUT, 0, 0x77, 0}, payload);
    CReplyAssembler assembler;
    EXPECT_EQ(HexText(assembler.Feed(longest)), HexText(longest));

    const std::vector<BYTE> ack = HexBytes(kAck);
    EXPECT_TRUE(assembler.Feed(std::span(ack).first(8)).empty());
    EXPECT_TRUE(assembler.InFrame());
    assembler.Reset();
    EXPECT_FALSE(assembler.InFrame());
    // Without the dropped first eight bytes the second half has no preamble, so it cannot complete
    // a frame. A fresh whole ack afterwards still assembles.
    EXPECT_TRUE(assembler.Feed(std::span(ack).subspan(8)).empty()) << "the rest alone is no frame";
    EXPECT_EQ(HexText(assembler.Feed(ack)), kAck);
}

// Frames of every size between noise that cannot join a preamble come out whole, in order
// and unchanged, however the stream is cut.
TEST(ReplyAssemblerTest, AnyChunkingOfFramesAndNoiseGivesTheSameFrames)
{
    // The fixed seed makes every round the same on each run, so a failing round number can be
    // replayed.
    std::mt19937 random(20417);
    const auto pick = [&random](int nLow, int nHigh) {
        return std::uniform_int_distribution<int>(nLow, nHigh)(random);
    };
    for (int nRound = 0; nRound < 200; ++nRound) {
        std::vector<BYTE> stream;
        assembler_run::Frames sent;
        for (int nFrame = pick(1, 6); nFrame > 0; --nFrame) {
            for (int nNoise = pick(0, 12); nNoise > 0; --nNoise) {
                BYTE by = static_cast<BYTE>(pick(0, 255));
                // Noise never contains 82, so it can neither start a preamble nor join one. The
                // frames that come out must therefore be exactly the frames sent.
                stream.push_back(by == FRAME_PREAMBLE_BYTE ? BYTE{0} : by);
            }
            std::vector<BYTE> payload(static_cast<std::size_t>(
                pick(0, 3) == 0 ? pick(0, CReplyAssembler::MAX_REPLY_PAYLOAD) : pick(0, 16)));
            for (BYTE& by : payload)
                by = static_cast<BYTE>(pick(0, 255));
            const FrameFields fields{static_cast<BYTE>(pick(0, 255)),
                                     1,
                                     0,
                                     static_cast<BYTE>(pick(0, 255)),
                                     static_cast<BYTE>(pick(0, 255)),
                                     static_cast<BYTE>(pick(0, 255)),
                                     0};
            sent.push_back(EncodeFrame(fields, payload));
            stream.insert(stream.end(), sent.back().begin(), sent.back().end());
        }
        // The stream is cut four ways: whole, byte by byte, in chunks of 64, and in a repeating
        // cycle of mixed sizes that includes a chunk longer than the longest frame.
        for (const std::vector<std::size_t>& sizes :
             {std::vector<std::size_t>{stream.size()}, std::vector<std::size_t>{1},
              std::vector<std::size_t>{64}, std::vector<std::size_t>{3, 1, 17, 400, 2}}) {
            CReplyAssembler assembler;
            std::string strFault;
            const assembler_run::Frames got =
                assembler_run::Run(assembler, stream, sizes, &strFault);
            EXPECT_EQ(strFault, "") << "round " << nRound;
            // Only the first chunk size is printed, and it is enough to tell the four chunkings
            // apart.
            EXPECT_EQ(got, sent) << "round " << nRound << ", chunks of " << sizes[0];
        }
    }
}

// The inputs the assembler's fuzz campaigns kept (each adds coverage) run clean.
TEST(ReplyAssemblerTest, EveryFuzzCorpusInputRunsClean)
{
    std::size_t nInputs = 0;
    // The corpus directory comes from the VXM_ASSEMBLER_CORPUS_DIR macro, and each regular file in
    // it is one fuzz input. RunInput checks each file for malformed frames and for frames that
    // depend on chunking.
    for (const auto& entry : std::filesystem::directory_iterator(VXM_ASSEMBLER_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        EXPECT_EQ(assembler_run::RunInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()),
                  "")
            << entry.path().filename().string();
        ++nInputs;
    }
    // Requiring at least ten inputs keeps an empty or wrong directory from passing with nothing
    // checked.
    EXPECT_GE(nInputs, 10u);
}

} // namespace
