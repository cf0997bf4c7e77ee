// Each fault of the simulator, and what a raw client sees of it over USB (the fake HID
// backend) and over TCP.
#include "RawLink.h"
#include "WaitFor.h"
#include "platform/CTiming.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A simulator with one link of each kind to it.
class SimFaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strPath = m_backend.Plug(m_sim);
        ASSERT_TRUE(m_server.Start(0));
    }

    std::unique_ptr<raw::Link> OpenLink(bool bUsb)
    {
        if (bUsb)
            return std::make_unique<raw::HidLink>(m_backend.Open(m_strPath));
        return std::make_unique<raw::TcpLink>(m_server.Port());
    }

    void SetFaults(const std::function<void(CSimFaults&)>& setFaults)
    {
        CSimFaults faults;
        setFaults(faults);
        m_sim.SetFaults(faults);
    }

    CSimulator m_sim;
    CFakeHidBackend m_backend;
    CSimTcpServer m_server{m_sim};
    std::string m_strPath;
};

const std::vector<BYTE> s_poll = raw::Read(0, 9, 3, 0);

TEST_F(SimFaultTest, DamagedRepliesReachTheClientAsDamaged)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CSimFaults&)> setFault; // hitting every second frame
        std::function<void(const raw::Reply&)> check;
    } cases[] = {
        {"wrong check byte", [](CSimFaults& f) { f.m_nBadCheckEvery = 2; },
         [](const raw::Reply& r) {
             EXPECT_EQ(r.strProblem, "check byte");
             EXPECT_EQ(r.Length(), 35u);
         }},
        {"wrong end byte", [](CSimFaults& f) { f.m_nBadEndEvery = 2; },
         [](const raw::Reply& r) {
             EXPECT_EQ(r.strProblem, "end byte");
             EXPECT_EQ(r.bytes.back(), 0x55);
         }},
        // The length says 34 while 35 status bytes follow: the client takes the last
        // status byte for the check byte and the real check byte for the end byte.
        {"short length", [](CSimFaults& f) { f.m_nShortLengthEvery = 2; },
         [](const raw::Reply& r) {
             EXPECT_FALSE(r.Good());
             EXPECT_EQ(r.Length(), 34u);
         }},
        // 388 cannot fit a 400-byte reply buffer: the client gives the frame up after the header.
        {"over-long length", [](CSimFaults& f) { f.m_nLongLengthEvery = 2; },
         [](const raw::Reply& r) {
             EXPECT_EQ(r.strProblem, "length");
             EXPECT_EQ(r.bytes.size(), 14u);
             EXPECT_EQ(r.Length(), 388u);
         }},
    };
    for (bool bUsb : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pszName) + (bUsb ? " over USB" : " over TCP"));
            SetFaults(c.setFault);
            const long long nBefore = m_sim.FramesReceived();
            auto pLink = OpenLink(bUsb);
            // Line the count up so that the second poll of this case is an even frame.
            if (nBefore % 2 == 1) {
                ASSERT_EQ(raw::Exchange(*pLink, s_poll).size(), 1u);
            }
            const auto first = raw::Exchange(*pLink, s_poll);
            const auto second = raw::Exchange(*pLink, s_poll);
            const auto third = raw::Exchange(*pLink, s_poll);
            ASSERT_EQ(first.size(), 1u);
            ASSERT_EQ(second.size(), 1u);
            ASSERT_EQ(third.size(), 1u);
            EXPECT_TRUE(first[0].Good());
            c.check(second[0]);
            EXPECT_TRUE(third[0].Good());
        }
    }
}

TEST_F(SimFaultTest, GarbageBeforeThePreambleLeavesTheReplyIntact)
{
    SetFaults([](CSimFaults& f) { f.m_nGarbageEvery = 1; });
    for (bool bUsb : {true, false}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        auto pLink = OpenLink(bUsb);
        ASSERT_TRUE(pLink->Send(s_poll));
        std::vector<BYTE> bytes;
        for (int i = 0; i < 10 && bytes.size() < 12 + 51; ++i)
            ASSERT_GT(pLink->Receive(bytes, raw::ANSWER_WAIT_MS), 0);
        // Two 0x82 before 0xEE, and four, do not start a frame; three do.
        EXPECT_EQ(HexText(std::vector<BYTE>(bytes.begin(), bytes.begin() + 20)),
                  "55 82 82 EE 00 82 82 82 82 EE 13 AA 82 82 82 EE 53 01 00 09");
        raw::ReplyHunter hunter;
        std::vector<raw::Reply> replies;
        hunter.Feed(bytes.data(), bytes.size(), replies);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_TRUE(replies[0].Good());
        EXPECT_EQ(replies[0].Length(), 35u);
    }
}

TEST_F(SimFaultTest, RefusalsAreNaksAndTheRefusedWriteIsNotApplied)
{
    const std::vector<BYTE> write = raw::Write(0, 9, 2, 0, HexBytes("05 00 01 02 03 04 05 06"));
    for (bool bUsb : {true, false}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        SetFaults([](CSimFaults& f) { f.m_nNakEvery = 1; });
        auto pLink = OpenLink(bUsb);
        // The refusal may take its time on a loaded machine; after it, nothing follows.
        auto replies = raw::Exchange(*pLink, write, 1);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(HexText(replies[0].bytes), "82 82 82 EE 52 01 00 09 02 00 00 00 00 00 58 AA");
        std::vector<BYTE> more;
        EXPECT_LE(pLink->Receive(more, raw::SILENCE_WAIT_MS), 0)
            << "a refused write gets no second answer";
        EXPECT_EQ(HexText(m_sim.Device().SystemItem(2)), "01 00 3C 3C 3C 3C 3C 3C");

        // With the real answer after the refusal, the write is applied.
        SetFaults([](CSimFaults& f) {
            f.m_nNakEvery = 1;
            f.m_bNakThenReply = true;
        });
        replies = raw::Exchange(*pLink, write, 2);
        ASSERT_EQ(replies.size(), 2u);
        EXPECT_EQ(replies[0].Opcode(), 0x52);
        EXPECT_EQ(replies[1].Opcode(), 0x51);
        EXPECT_EQ(HexText(m_sim.Device().SystemItem(2)), "05 00 01 02 03 04 05 06");
        m_sim.Device().SetSystemItem(2, HexBytes("01 00 3C 3C 3C 3C 3C 3C"));
    }

    // Every third frame only.
    SetFaults([](CSimFaults& f) { f.m_nNakEvery = 3; });
    auto pLink = OpenLink(true);
    std::string strOpcodes;
    while (m_sim.FramesReceived() % 3 != 0)
        raw::Exchange(*pLink, s_poll);
    for (int i = 0; i < 6; ++i)
        strOpcodes += HexText({raw::Exchange(*pLink, s_poll).at(0).Opcode()}) + " ";
    EXPECT_EQ(strOpcodes, "53 53 52 53 53 52 ");
}

TEST_F(SimFaultTest, ASilentDeviceAnswersNothingAndAppliesNothing)
{
    SetFaults([](CSimFaults& f) { f.m_nSilentEvery = 2; });
    for (bool bUsb : {true, false}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        auto pLink = OpenLink(bUsb);
        if (m_sim.FramesReceived() % 2 == 1) {
            EXPECT_TRUE(raw::Exchange(*pLink, s_poll, 1, raw::SILENCE_WAIT_MS).empty());
        }
        const int nPolls = m_sim.Device().StatusPolls();
        EXPECT_EQ(raw::Exchange(*pLink, s_poll).size(), 1u);
        bool bClosed = true;
        EXPECT_TRUE(raw::Exchange(*pLink, s_poll, 1, raw::SILENCE_WAIT_MS, &bClosed).empty());
        EXPECT_FALSE(bClosed);
        EXPECT_EQ(raw::Exchange(*pLink, s_poll).size(), 1u);
        EXPECT_EQ(m_sim.Device().StatusPolls(), nPolls + 2);
    }
}

// A reply lost on its way back: the frame was applied, and nothing answers it.
TEST_F(SimFaultTest, ALostAnswerMayBeOfAFrameTheDeviceApplied)
{
    const std::vector<BYTE> write = raw::Write(0, 9, 2, 0, HexBytes("05 00 01 02 03 04 05 06"));
    SetFaults([](CSimFaults& f) {
        f.m_nSilentEvery = 1;
        f.m_bSilentApplies = true;
    });
    for (bool bUsb : {true, false}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        auto pLink = OpenLink(bUsb);
        bool bClosed = true;
        EXPECT_TRUE(raw::Exchange(*pLink, write, 1, raw::SILENCE_WAIT_MS, &bClosed).empty());
        EXPECT_FALSE(bClosed);
        EXPECT_EQ(HexText(m_sim.Device().SystemItem(2)), "05 00 01 02 03 04 05 06");
        m_sim.Device().SetSystemItem(2, HexBytes("01 00 3C 3C 3C 3C 3C 3C"));
    }
}

// The network module accepts, the processor stays quiet for a while and then answers: on
// the same connection, with nothing of the quiet time applied.
TEST_F(SimFaultTest, ASilentPeriodAnswersNothingUntilItEnds)
{
    constexpr double kSilentMs = 20000;
    for (bool bUsb : {true, false}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        SetFaults([](CSimFaults& f) { f.m_dSilentForMs = kSilentMs; });
        const std::int64_t nSetAt = CTiming::PerfCounter();
        auto pLink = OpenLink(bUsb);
        const int nPolls = m_sim.Device().StatusPolls();
        bool bClosed = true;
        EXPECT_TRUE(raw::Exchange(*pLink, s_poll, 1, raw::SILENCE_WAIT_MS, &bClosed).empty());
        EXPECT_FALSE(bClosed);
        EXPECT_EQ(m_sim.Device().StatusPolls(), nPolls);
        // Bounded: a hundred silence waits are ten times the period.
        std::vector<raw::Reply> replies;
        for (int i = 0; i < 100 && replies.empty(); ++i)
            replies = raw::Exchange(*pLink, s_poll, 1, raw::SILENCE_WAIT_MS);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].Opcode(), 0x53);
        EXPECT_GE(CTiming::ElapsedNominalMs(nSetAt), kSilentMs);
        EXPECT_EQ(m_sim.Device().StatusPolls(), nPolls + 1);
    }
}

TEST_F(SimFaultTest, ClosingMidReplyEndsTheLinkAfterHalfTheFrame)
{
    SetFaults([](CSimFaults& f) { f.m_nCloseEvery = 1; });
    const std::vector<BYTE> blockRead = raw::Read(0, 4, 0, 0x77);
    for (bool bUsb : {true, false}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        auto pLink = OpenLink(bUsb);
        ASSERT_TRUE(pLink->Send(blockRead));
        std::vector<BYTE> bytes;
        int n = 0;
        for (int i = 0; i < 20 && (n = pLink->Receive(bytes, raw::ANSWER_WAIT_MS)) > 0; ++i) {
        }
        EXPECT_EQ(n, -1);
        // Half of the 312-byte frame (USB: in three reports, the last one zero-padded).
        ASSERT_GE(bytes.size(), 156u);
        EXPECT_EQ(HexText(std::vector<BYTE>(bytes.begin(), bytes.begin() + 14)),
                  "82 82 82 EE 53 01 00 04 00 77 00 00 28 01");
        if (bUsb)
            EXPECT_EQ(bytes.size(), 3u * 64);
        else
            EXPECT_EQ(bytes.size(), 156u);
        if (bUsb) {
            EXPECT_FALSE(
                pLink->Send(s_poll)); // the handle is gone until the device is opened again
        }
    }
    // A new link is answered (whole, once the fault is off).
    m_sim.SetFaults(CSimFaults{});
    for (bool bUsb : {true, false}) {
        auto pLink = OpenLink(bUsb);
        EXPECT_EQ(raw::Exchange(*pLink, s_poll).size(), 1u) << (bUsb ? "USB" : "TCP");
    }
}

TEST_F(SimFaultTest, SplitRepliesArriveInPieces)
{
    SetFaults([](CSimFaults& f) { f.m_nSplitBytes = 5; });
    // The pieces themselves: at most 5 bytes, each after the short pause.
    CSimFrameReader reader;
    const auto chunks = m_sim.OnBytes(reader, s_poll.data(), s_poll.size(), CSimulator::Link::TCP);
    ASSERT_EQ(chunks.size(), 11u); // 51 bytes
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_LE(chunks[i].bytes.size(), 5u);
        EXPECT_EQ(chunks[i].dDelayMs, i == 0 ? 0 : CSimFaults::PIECE_PAUSE_MS);
    }

    // Over USB the frame is moved so that a report boundary falls after its first 3 bytes:
    // the preamble ends one report, the start byte begins the next.
    SetFaults([](CSimFaults& f) { f.m_nSplitBytes = 3; });
    auto pHid = std::make_unique<raw::HidLink>(m_backend.Open(m_strPath));
    ASSERT_TRUE(pHid->Send(s_poll));
    std::vector<BYTE> first;
    ASSERT_GT(pHid->Receive(first, raw::ANSWER_WAIT_MS), 0);
    EXPECT_EQ(HexText(std::vector<BYTE>(first.begin() + 60, first.end())), "00 82 82 82");
    std::vector<BYTE> second;
    ASSERT_GT(pHid->Receive(second, raw::ANSWER_WAIT_MS), 0);
    EXPECT_EQ(HexText(std::vector<BYTE>(second.begin(), second.begin() + 4)), "EE 53 01 00");
    std::vector<raw::Reply> hidReplies;
    raw::ReplyHunter hunter;
    hunter.Feed(first.data(), first.size(), hidReplies);
    hunter.Feed(second.data(), second.size(), hidReplies);
    ASSERT_EQ(hidReplies.size(), 1u);
    EXPECT_TRUE(hidReplies[0].Good());
    EXPECT_EQ(hidReplies[0].Length(), 35u);

    // Over TCP the pieces are written one by one and join up again.
    SetFaults([](CSimFaults& f) { f.m_nSplitBytes = 1; });
    auto pTcp = OpenLink(false);
    const auto tcpReplies = raw::Exchange(*pTcp, raw::Read(0, 4, 11, 0x77));
    ASSERT_EQ(tcpReplies.size(), 1u);
    EXPECT_TRUE(tcpReplies[0].Good());
    EXPECT_EQ(tcpReplies[0].Length(), 296u);
}

TEST_F(SimFaultTest, ASlowDeviceAnswersAfterTheDelay)
{
    SetFaults([](CSimFaults& f) { f.m_dDelayMs = 10000; });
    CSimFrameReader reader;
    const auto chunks = m_sim.OnBytes(reader, s_poll.data(), s_poll.size(), CSimulator::Link::TCP);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].dDelayMs, 10000);

    for (bool bUsb : {true, false}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        auto pLink = OpenLink(bUsb);
        ASSERT_TRUE(pLink->Send(s_poll));
        std::vector<BYTE> bytes;
        EXPECT_EQ(pLink->Receive(bytes, 0), 0); // not yet
        EXPECT_GT(pLink->Receive(bytes, 10 * 10000), 0);
    }
}

} // namespace

namespace {

// Step faults hit the first N frames of their step (every one without N) and nothing else;
// each kind acts as its counted fault does.
TEST_F(SimFaultTest, StepFaultsHitTheFirstFramesOfTheirStepOnly)
{
    const std::vector<BYTE> erase = raw::Write(0, 9, 58, 0, std::vector<BYTE>(16, 0));
    const std::vector<BYTE> start = raw::Write(0, 9, 55, 0, HexBytes("01 02 03 04"));
    const std::vector<BYTE> end = raw::Write(0, 9, 57, 0, {0x12});
    SetFaults([](CSimFaults& f) {
        f.m_nakStep = {58, 2};
        f.m_silentStep = {55, 1};
        f.m_closeStep = {57, 0};
    });
    auto pLink = OpenLink(false);
    // The poll between them is not a step: answered as ever, and counted for no step.
    EXPECT_EQ(raw::Exchange(*pLink, s_poll).at(0).Opcode(), 0x53);
    std::string strErase;
    for (int i = 0; i < 3; ++i)
        strErase += HexText({raw::Exchange(*pLink, erase).at(0).Opcode()}) + " ";
    EXPECT_EQ(strErase, "52 52 51 ");
    EXPECT_EQ(m_sim.Device().Firmware().nErase, 1) << "refused frames are not applied";

    EXPECT_TRUE(raw::Exchange(*pLink, start, 1, raw::SILENCE_WAIT_MS).empty());
    EXPECT_EQ(raw::Exchange(*pLink, start).at(0).Opcode(), 0x51);

    // The close ends the wait: it may be as long as any answer's (a loaded machine).
    bool bClosed = false;
    const auto replies = raw::Exchange(*pLink, end, 1, raw::ANSWER_WAIT_MS, &bClosed);
    EXPECT_TRUE(bClosed);
    EXPECT_TRUE(replies.empty() || !replies[0].Good());
    EXPECT_TRUE(m_sim.Device().Firmware().bComplete) << "applied, then the link closed";
    pLink = OpenLink(false);
    bClosed = false;
    raw::Exchange(*pLink, end, 1, raw::ANSWER_WAIT_MS, &bClosed);
    EXPECT_TRUE(bClosed) << "every frame of step 57";
}

} // namespace

namespace {

// The stop fault switches the processor off at the Nth frame of one opcode and preset: that
// frame and every one after it, of any kind, goes unanswered and unapplied, until the faults
// are set again.
TEST_F(SimFaultTest, AStoppedProcessorAnswersAndAppliesNothingUntilTheFaultsAreSetAgain)
{
    const auto name = [](const char* pszText) {
        std::vector<BYTE> bytes(16, 0);
        std::copy(pszText, pszText + std::strlen(pszText), bytes.begin());
        return raw::Write(5, 9, 0, 0, bytes);
    };
    const auto nameOf5 = [this] {
        const std::vector<BYTE> image = m_sim.Device().Image(5);
        return std::string(image.begin(), std::find(image.begin(), image.begin() + 16, BYTE{0}));
    };
    for (bool bUsb : {true, false}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        SetFaults([](CSimFaults& f) { f.m_stopAt = {CSimFrame::OP_WRITE, 5, 2}; });
        auto pLink = OpenLink(bUsb);
        // Another preset's write and a poll are not counted.
        EXPECT_EQ(
            raw::Exchange(*pLink, raw::Write(4, 9, 0, 0, std::vector<BYTE>(16, 0))).at(0).Opcode(),
            0x51);
        EXPECT_EQ(raw::Exchange(*pLink, name("FIRST")).at(0).Opcode(), 0x51);
        EXPECT_FALSE(m_sim.Stopped());
        EXPECT_TRUE(raw::Exchange(*pLink, name("SECOND"), 1, raw::SILENCE_WAIT_MS).empty());
        EXPECT_TRUE(m_sim.Stopped());
        EXPECT_EQ(nameOf5(), "FIRST") << "the frame it stopped at is not applied";
        const long long nFrames = m_sim.FramesReceived();
        EXPECT_TRUE(raw::Exchange(*pLink, s_poll, 1, raw::SILENCE_WAIT_MS).empty())
            << "nor anything after it";
        // Received and left unanswered before the processor runs again.
        ASSERT_TRUE(WaitFor([&] { return m_sim.FramesReceived() > nFrames; }, 10000));
        m_sim.SetFaults({});
        EXPECT_FALSE(m_sim.Stopped());
        EXPECT_EQ(raw::Exchange(*pLink, name("THIRD")).at(0).Opcode(), 0x51);
        EXPECT_EQ(nameOf5(), "THIRD");
    }
}

} // namespace
