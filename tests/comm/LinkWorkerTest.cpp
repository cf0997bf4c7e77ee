// The worker thread against the simulated processor over TCP on 127.0.0.1 and over the
// fake HID backend: idle polls, the idle step's frames, reports of a block, refusals,
// silence and link loss with the limits of each link, a peer that closes or trickles, the
// firmware request that parks the worker, the Wi-Fi reset, the upgrade event, and
// StopWorker from every state. Nothing here reaches any address but loopback.
#include "HexText.h"
#include "LinkWorkerFixture.h"
#include "LiveLinkScale.h"
#include "ThreadSlice.h"
#include "comm/CModelIdleSource.h"
#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "comm/LinkGlobals.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "platform/CThreadLatency.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <filesystem>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

std::vector<BYTE> PollFrame()
{
    std::scoped_lock lock(g_csSendQueue);
    const std::unique_ptr<CSendData> pPoll = BuildGroupWriteFrame(CLASS_POLL, 0, 0);
    return {pPoll->Frame().begin(), pPoll->Frame().end()};
}

// A changed group of output 3 in the live image, and its write frame.
std::vector<BYTE> ChangeOutputGroup(int nGroup, BYTE bySeed)
{
    std::scoped_lock lock(g_csSendQueue);
    std::span<BYTE> group = g_ParamImage.Group(CLASS_OUTPUT, 3, nGroup);
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i] = static_cast<BYTE>(bySeed + i);
    const std::unique_ptr<CSendData> pWrite = BuildGroupWriteFrame(CLASS_OUTPUT, 3, nGroup);
    return {pWrite->Frame().begin(), pWrite->Frame().end()};
}

bool SimHasGroup(CSimulator& sim, int nChannel, int nGroup)
{
    std::scoped_lock lock(g_csSendQueue);
    const std::vector<BYTE> image = sim.Device().Image(0);
    const int nOffset = ParamImage::GroupOffset(CLASS_OUTPUT, nChannel, nGroup);
    const std::span<const BYTE> group = g_ParamImage.Group(CLASS_OUTPUT, nChannel, nGroup);
    return std::equal(group.begin(), group.end(), image.begin() + nOffset);
}

// The idle step's frames, recorded as they are handed to the worker.
class RecordingIdleSource : public IIdleFrameSource
{
public:
    explicit RecordingIdleSource(IIdleFrameSource& inner) : m_inner(inner) {}
    std::unique_ptr<CSendData> SendNextChange() override
    {
        std::unique_ptr<CSendData> pFrame = m_inner.SendNextChange();
        if (pFrame != nullptr)
            m_handedOut.emplace_back(pFrame->Frame().begin(), pFrame->Frame().end());
        return pFrame;
    }

    std::vector<std::vector<BYTE>> m_handedOut; // under g_csSendQueue

private:
    IIdleFrameSource& m_inner;
};

bool IsWriteOf(const std::vector<BYTE>& frame, int nClass, int nChannel, int nGroup)
{
    return frame.size() > 9 && frame[4] == OP_WRITE && frame[7] == nClass && frame[8] == nChannel &&
           frame[9] == nGroup;
}

class LinkWorkerTest : public LinkWorkerFixture, public ::testing::WithParamInterface<Link>
{
protected:
    bool Usb() const { return GetParam() == Link::Usb; }

    // The root model feeding the idle step (members: the worker stops before they go).
    void UseModel()
    {
        m_pData = std::make_unique<CKTV_Data>();
        m_pModelSource = std::make_unique<CModelIdleSource>(*m_pData);
        m_pSource = std::make_unique<RecordingIdleSource>(*m_pModelSource);
        m_worker.SetIdleFrameSource(m_pSource.get());
    }

    // The write of output 3's main group (its gain), as the model's setter makes it.
    static bool IsGainWrite(const std::vector<BYTE>& frame)
    {
        return IsWriteOf(frame, CLASS_OUTPUT, 3, CKTV_OutData::GROUP_MAIN);
    }
    [[nodiscard]] bool WaitForGainWrite()
    {
        return WaitFor(
            [&] {
                const auto frames = FramesOnTheWire();
                return std::any_of(frames.begin(), frames.end(), IsGainWrite);
            },
            LINK_WAIT_MS);
    }

    std::unique_ptr<CKTV_Data> m_pData;
    std::unique_ptr<CModelIdleSource> m_pModelSource;
    std::unique_ptr<RecordingIdleSource> m_pSource;
};

std::string LinkName(const ::testing::TestParamInfo<Link>& info)
{
    return info.param == Link::Usb ? "Usb" : "Tcp";
}

TEST_P(LinkWorkerTest, AnIdleLinkPollsAndTheStatusReachesTheView)
{
    // Each frame is counted: on a loaded machine a late answer on the scaled clock must not
    // turn into a second write of the poll.
    SetScale(std::max(CTiming::Scale(), LIVE_LINK_SCALE));
    Open(GetParam());
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 3; }, LINK_WAIT_MS));
    m_worker.StopWorker(1);

    // Each poll written once and answered, nothing else.
    const auto frames = FramesOnTheWire();
    ASSERT_GE(frames.size(), 3u);
    for (const auto& frame : frames)
        EXPECT_EQ(HexText(frame), HexText(PollFrame()));
    EXPECT_EQ(static_cast<int>(frames.size()), m_sim.Device().StatusPolls());
    EXPECT_EQ(m_view.Count(WM_LEVEL_DATA_RECEIVED), 1u) << "one pending until the view has read it";
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
}

// The exchange that finds the queue empty writes the idle step's frame itself: no exchange
// (and no 5 ms pause) passes without a frame, so an edit made while the link idles leaves
// in the next exchange.
TEST_P(LinkWorkerTest, EveryExchangeOfAnIdleLinkWritesAFrame)
{
    // Exchanges and frames are counted: no late answer may turn into a reconnect.
    SetScale(std::max(CTiming::Scale(), LIVE_LINK_SCALE));
    Open(GetParam());
    const long long nExchangesBefore = m_worker.m_nExchanges.load();
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 10; }, LINK_WAIT_MS));
    m_worker.StopWorker(1);
    const long long nExchanges = m_worker.m_nExchanges.load() - nExchangesBefore;
    const auto nFrames = static_cast<long long>(FramesOnTheWire().size());
    EXPECT_GE(nFrames, 10);
    // The exchange under way at the stop may have ended before its frame reached the device.
    EXPECT_LE(nExchanges, nFrames + 1);
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
}

// An edit made while the worker pauses after a reply (here, as the view hears of the
// poll's status) is the next frame on the wire, with no poll before it.
TEST_P(LinkWorkerTest, AnEditBeforeTheExchangeLeavesInThatExchange)
{
    UseModel();
    Open(GetParam());
    std::atomic<bool> bArmed{false};
    std::atomic<long long> nFramesAtEdit{-1};
    m_view.m_hook = [&](UINT nMsg, LPARAM) {
        if (nMsg != WM_LEVEL_DATA_RECEIVED || !bArmed.exchange(false))
            return;
        std::scoped_lock lock(g_csSendQueue);
        nFramesAtEdit = m_sim.FramesReceived();
        m_pData->GetOutput(3)->SetGain(0x0124);
    };
    {
        std::scoped_lock lock(g_csSendQueue);
        g_bDeviceSynced = 1;
    }
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 2; }, LINK_WAIT_MS));
    bArmed = true;
    m_engine.LevelDataHandled(); // the view has read the level: the next poll posts again
    ASSERT_TRUE(WaitForGainWrite());
    m_worker.StopWorker(1);

    const auto frames = FramesOnTheWire();
    ASSERT_GT(nFramesAtEdit.load(), 0);
    const auto it = std::find_if(frames.begin(), frames.end(), IsGainWrite);
    EXPECT_EQ(it - frames.begin(), nFramesAtEdit.load()) << "a poll went before the edit";
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
}

TEST_P(LinkWorkerTest, AChangedGroupOfTheModelGoesOutBeforeTheNextPoll)
{
    // The frames are compared one for one with what the idle step handed out, so no frame
    // may be written twice: a clock slow enough that a loaded machine does not run into
    // the TCP receive time-out (1 s nominal) and its reconnect (LiveLinkScale.h).
    SetScale(std::max(CTiming::Scale(), LIVE_LINK_SCALE));
    UseModel();
    Open(GetParam());
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 2; }, LINK_WAIT_MS));
    int nPollsBefore = 0;
    {
        std::scoped_lock lock(g_csSendQueue);
        g_bDeviceSynced = 1;
        nPollsBefore = m_sim.Device().StatusPolls();
        m_pData->GetOutput(3)->SetGain(0x0123);
    }
    ASSERT_TRUE(WaitForGainWrite());
    const int nPollsAfter = m_sim.Device().StatusPolls();
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() > nPollsAfter; }, LINK_WAIT_MS));
    m_worker.StopWorker(1);

    // Only the poll queued or under way at the edit went before it.
    const auto frames = FramesOnTheWire();
    const auto it = std::find_if(frames.begin(), frames.end(), IsGainWrite);
    EXPECT_TRUE(std::all_of(frames.begin(), it, [](const auto& f) { return f == PollFrame(); }));
    EXPECT_LE(it - frames.begin(), nPollsBefore + 1);
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(), IsGainWrite), 1);
    EXPECT_TRUE(SimHasGroup(m_sim, 3, CKTV_OutData::GROUP_MAIN)) << "the device holds the new gain";
    // What the idle step handed out went out in that order, once each; the last one may
    // not have been written before the stop.
    std::vector<std::vector<BYTE>> handedOut;
    {
        std::scoped_lock lock(g_csSendQueue);
        handedOut = m_pSource->m_handedOut;
    }
    ASSERT_GE(handedOut.size(), frames.size());
    ASSERT_LE(handedOut.size(), frames.size() + 1);
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(HexText(frames[i]), HexText(handedOut[i])) << "frame " << i;
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
}

TEST_P(LinkWorkerTest, AFrameQueuedWhileIdleGoesOutBeforeTheNextPoll)
{
    // The frames before the write are counted: no late answer may write a poll twice.
    SetScale(std::max(CTiming::Scale(), LIVE_LINK_SCALE));
    Open(GetParam());
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 2; }, LINK_WAIT_MS));
    std::vector<BYTE> write;
    int nPollsBefore = 0;
    {
        std::scoped_lock lock(g_csSendQueue);
        write = ChangeOutputGroup(9, 0x70);
        nPollsBefore = m_sim.Device().StatusPolls();
        Queue(BuildGroupWriteFrame(CLASS_OUTPUT, 3, 9));
    }
    ASSERT_TRUE(WaitFor([&] { return SimHasGroup(m_sim, 3, 9); }, LINK_WAIT_MS));
    m_worker.StopWorker(1);

    // At most the poll already queued or under way comes first.
    const auto frames = FramesOnTheWire();
    const auto it = std::find(frames.begin(), frames.end(), write);
    ASSERT_NE(it, frames.end());
    EXPECT_LE(it - frames.begin(), nPollsBefore + 1);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), write), 1);
}

TEST_P(LinkWorkerTest, ARefusalFollowedByTheAnswerCompletesTheExchange)
{
    // Real time, so that the refusal and the answer arrive apart as from a device.
    SetScale(1.0);
    CSimFaults faults;
    faults.m_nNakEvery = 1;
    faults.m_bNakThenReply = true;
    m_sim.SetFaults(faults);
    const std::vector<BYTE> write = ChangeOutputGroup(7, 0x11);
    Queue(BuildGroupWriteFrame(CLASS_OUTPUT, 3, 7));
    Open(GetParam());
    m_worker.StartWorker(1);
    ASSERT_TRUE(
        WaitFor([&] { return SimHasGroup(m_sim, 3, 7) && m_sim.Device().StatusPolls() >= 3; },
                LINK_WAIT_MS));
    m_worker.StopWorker(1);

    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
    const auto frames = FramesOnTheWire();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], write);
    if (Usb()) {
        EXPECT_EQ(std::count(frames.begin(), frames.end(), write), 1);
    }
}

// A device that stops answering, with or without refusing first.
struct SilenceCase
{
    const char* pszName;
    bool bRefuseFirst;
};

class LinkWorkerSilenceTest : public LinkWorkerFixture,
                              public ::testing::WithParamInterface<std::tuple<Link, SilenceCase>>
{
protected:
    std::atomic<long long> m_nFramesAtLoss{-1}; // frames the device had when the loss was posted
};

TEST_P(LinkWorkerSilenceTest, ADeviceThatStopsAnsweringIsALinkLoss)
{
    const auto& [eLink, silence] = GetParam();
    CSimFaults faults;
    (silence.bRefuseFirst ? faults.m_nNakEvery : faults.m_nSilentEvery) = 1;
    m_sim.SetFaults(faults);
    m_view.m_hook = [this](UINT nMsg, LPARAM) {
        if (nMsg == WM_LINK_LOST && m_nFramesAtLoss < 0)
            m_nFramesAtLoss = m_sim.FramesReceived();
    };
    Open(eLink);
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitForMessage(WM_LINK_LOST));
    const auto lost = m_view.MessagesOf(WM_LINK_LOST);
    EXPECT_EQ(lost[0].wParam, 0u);
    EXPECT_EQ(lost[0].lParam, 0);
    if (eLink == Link::Usb) {
        // The report wait ran out after the one write.
        EXPECT_EQ(m_nFramesAtLoss, 1);
        EXPECT_EQ(g_bUsbOpen, 1) << "the view's handler stops the worker";
    } else if (silence.bRefuseFirst) {
        // Refused, and nothing after it: the device is there, so the head goes again on the
        // same connection; refused again, the third attempt is the loss, without a write.
        EXPECT_EQ(m_nFramesAtLoss, 2);
        EXPECT_EQ(m_server.Accepted(), 1);
    } else {
        // Written, silence, closed and reopened. A link opened again first reads the
        // handshake (the head waits behind it): written, silence, reopened; written again,
        // silence, reopened; its third attempt is the loss, without a write.
        EXPECT_EQ(m_nFramesAtLoss, 3);
        EXPECT_TRUE(WaitFor([&] { return m_server.Accepted() == 4; }, LINK_WAIT_MS))
            << m_server.Accepted();
    }
    if (eLink == Link::Tcp) {
        // Nothing follows the loss.
        EXPECT_EQ(g_bNetworkOpen, 0);
        CTiming::Sleep(20 * CLinkWorker::LINK_DOWN_PAUSE_MS);
        EXPECT_EQ(m_sim.FramesReceived(), m_nFramesAtLoss);
        EXPECT_EQ(m_view.Count(WM_LINK_LOST), 1u);
    }
    m_worker.StopWorker(1);
    // The unanswered frames stay for the view to clear: the head, or the reads of the
    // handshake with the head held behind them.
    const bool bHeld = eLink == Link::Tcp && !silence.bRefuseFirst;
    EXPECT_EQ(m_engine.GetCount(), bHeld ? 2 : 1);
    EXPECT_EQ(m_engine.HeldCount(), bHeld ? 1 : 0);
}

void PrintTo(const SilenceCase& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

const SilenceCase kSilences[] = {
    {"Silent", false},
    {"RefusedThenSilent", true},
};

INSTANTIATE_TEST_SUITE_P(Links, LinkWorkerSilenceTest,
                         ::testing::Combine(::testing::Values(Link::Usb, Link::Tcp),
                                            ::testing::ValuesIn(kSilences)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).pszName) +
                                    (std::get<0>(info.param) == Link::Usb ? "OverUsb" : "OverTcp");
                         });

TEST_P(LinkWorkerTest, ADataReplyOfLengthZeroParksTheWorkerUntilItIsStopped)
{
    m_sim.Device().SetNeedsFirmware(true);
    Open(GetParam());
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitForMessage(WM_DEVICE_NEEDS_FIRMWARE));
    // Through a few of the worker's 5 s waits: nothing more goes out.
    CTiming::Sleep(3 * CLinkWorker::EVENT_WAIT_MS);
    EXPECT_EQ(m_sim.FramesReceived(), 1);
    EXPECT_EQ(m_view.Count(WM_DEVICE_NEEDS_FIRMWARE), 1u);
    EXPECT_EQ(m_worker.m_bWorkerAlive, 1);
    EXPECT_FALSE(m_worker.m_hWorkerEvents[WORKER_COMMAND].IsSet());

    EXPECT_EQ(m_worker.StopWorker(1), 1);
    EXPECT_FALSE(m_worker.HasWorker());
    EXPECT_EQ(m_worker.m_nExitCode, CLinkWorker::WORKER_EXIT_CODE);

    // A new start clears the request and exchanges again.
    m_sim.Device().SetNeedsFirmware(false);
    if (GetParam() == Link::Tcp)
        g_bNetworkOpen = 1;
    m_worker.StartWorker(1);
    EXPECT_EQ(g_bDeviceNeedsFirmware, 0);
    EXPECT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 1; }, LINK_WAIT_MS));
}

TEST_P(LinkWorkerTest, TheConnectReadSequenceRunsThroughTheWorker)
{
    // Every read must be written once: the receive wait must be one that a loaded machine's
    // late answer cannot outrun, or the worker rightly writes it again (LiveLinkScale.h).
    SetScale(LIVE_LINK_SCALE);
    // The view's side, done on the posting thread: a verified version queues the reads.
    m_view.m_hook = [&](UINT nMsg, LPARAM) {
        if (nMsg == WM_DEVICE_VERSION_RECEIVED)
            m_session.QueueConnectReads();
    };
    m_session.QueueHandshakeReads();
    Open(GetParam());
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitForMessage(WM_DEVICE_IMAGE_RECEIVED));
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 1; }, LINK_WAIT_MS));
    m_worker.StopWorker(1);

    const auto frames = FramesOnTheWire();
    ASSERT_GE(frames.size(), static_cast<std::size_t>(CONNECT_FRAMES));
    const std::vector<BYTE> poll = PollFrame();
    EXPECT_EQ(frames.size() - std::count(frames.begin(), frames.end(), poll),
              static_cast<std::size_t>(CONNECT_FRAMES))
        << "every read written once";
    const std::vector<BYTE> live = m_sim.Device().Image(0);
    for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
        EXPECT_EQ(HexText(g_ParamImage.Block(CLASS_OUTPUT, i)),
                  HexText(live.data() + ParamImage::BlockOffset(CLASS_OUTPUT, i),
                          ParamImage::OUTPUT_SIZE));
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkWorkerTest, ::testing::Values(Link::Usb, Link::Tcp), LinkName);

// ---- USB

using LinkWorkerUsbTest = LinkWorkerFixture;

// Between the reply to one frame and the next frame lies at least the 5 ms pause (scaled).
TEST_F(LinkWorkerUsbTest, TheNextFrameWaitsThePauseAfterAReply)
{
    Open(Link::Usb);
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 10; }, LINK_WAIT_MS));
    m_worker.StopWorker(1);
    const auto events = m_backend.Events();
    const auto pause = CTiming::Scaled(CLinkWorker::EXCHANGE_PAUSE_MS);
    int nGaps = 0;
    for (std::size_t i = 1; i < events.size(); ++i) {
        if (events[i].bWrite && !events[i - 1].bWrite) {
            EXPECT_GE(events[i].when - events[i - 1].when, pause) << "report " << i;
            ++nGaps;
        }
    }
    EXPECT_GE(nGaps, 9);
}

// Threads of this process whose time slice is the short one the worker asks for.
int ThreadsOnShortSlices()
{
    const auto nShort = static_cast<long long>(CThreadLatency::PROMPT_SLICE_MS * 1e6);
    int nThreads = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
        nThreads += ThreadSliceNs(entry.path() / "sched") == nShort;
    return nThreads;
}

// On a busy machine the worker must not wait for other programs' slices when its pause ends:
// its thread asks for short ones (where the kernel knows them), and only its thread.
TEST_F(LinkWorkerUsbTest, TheWorkerThreadRunsOnShortTimeSlices)
{
    const int nBefore = ThreadsOnShortSlices();
    // A thread that has just been joined can still be listed for a moment, until the kernel
    // has released it: the count is waited for.
    const auto backToBefore = [&] {
        return WaitFor([&] { return ThreadsOnShortSlices() == nBefore; }, 1000);
    };
    bool bKernelTakesThem = false;
    std::thread([&] {
        bKernelTakesThem = CThreadLatency::RequestShortSlices() && ThreadsOnShortSlices() > 0;
    }).join();
    if (!bKernelTakesThem)
        GTEST_SKIP() << "this kernel keeps its own time slices";
    ASSERT_TRUE(backToBefore()) << "the thread that asked is listed still";
    Open(Link::Usb);
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 1; }, LINK_WAIT_MS));
    EXPECT_EQ(ThreadsOnShortSlices(), nBefore + 1);
    m_worker.StopWorker(1);
    EXPECT_TRUE(backToBefore()) << ThreadsOnShortSlices() << " on short slices, " << nBefore
                                << " before";
}

TEST_F(LinkWorkerUsbTest, ABlockGoesOutAsFiveReportsBeforeTheReplyIsRead)
{
    std::vector<BYTE> frame;
    {
        std::scoped_lock lock(g_csSendQueue);
        std::unique_ptr<CSendData> pBlock = BuildBlockWriteFrame(0, CLASS_OUTPUT, 0, 1, 0);
        frame = Bytes(pBlock);
        Queue(std::move(pBlock));
    }
    ASSERT_EQ(frame.size(), 312u);
    Open(Link::Usb);
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 1; }, LINK_WAIT_MS));
    m_worker.StopWorker(1);

    // 64 frame bytes per report: four full reports and one of 56 bytes and 8 zeros, then
    // the acknowledgement is read.
    const auto events = m_backend.Events();
    ASSERT_GE(events.size(), 6u);
    for (std::size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(testing::Message() << "report " << r);
        ASSERT_TRUE(events[r].bWrite);
        std::array<BYTE, HID_REPORT_SIZE> expected{};
        const std::size_t nFrom = r * HID_REPORT_PAYLOAD;
        const std::size_t n = std::min<std::size_t>(HID_REPORT_PAYLOAD, frame.size() - nFrom);
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(nFrom), n, expected.begin() + 1);
        EXPECT_EQ(HexText(events[r].report), HexText(expected));
    }
    EXPECT_FALSE(events[5].bWrite);
    EXPECT_EQ(events[5].report[4 + 1], OP_ACK)
        << "report byte 0 is the id, frame byte 4 the opcode";
}

TEST_F(LinkWorkerUsbTest, AClosedHandleIsOpenedAgainAndTheFrameWrittenWhole)
{
    // A block (that differs from the device's) whose first report was cut before the
    // handle closed.
    {
        std::scoped_lock lock(g_csSendQueue);
        g_ParamImage.Block(CLASS_OUTPUT, 4)[10] ^= 0xFF;
        Queue(BuildBlockWriteFrame(0, CLASS_OUTPUT, 4, 1, 0));
        std::array<BYTE, HID_REPORT_SIZE> report{};
        ASSERT_EQ(m_engine.NextHeadReport(report), 1);
    }
    Open(Link::Usb);
    m_usb.CloseHandle();
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 1; }, LINK_WAIT_MS));
    EXPECT_EQ(m_backend.Opens(), 2);
    EXPECT_TRUE(m_usb.IsDeviceOpen());
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
    ASSERT_EQ(m_view.Count(WM_LINK_REOPENED), 1u) << "the view reads the device again";
    EXPECT_EQ(m_view.MessagesOf(WM_LINK_REOPENED)[0].wParam, 1u) << "a device back";
    // The block waits for the view's read of the device; then it goes whole.
    const auto deviceBlock = [&] {
        const std::vector<BYTE> live = m_sim.Device().Image(0);
        return HexText(live.data() + ParamImage::BlockOffset(CLASS_OUTPUT, 4),
                       ParamImage::OUTPUT_SIZE);
    };
    const std::string strBlock = HexText(g_ParamImage.Block(CLASS_OUTPUT, 4));
    EXPECT_NE(deviceBlock(), strBlock);
    ReadLoaded();
    // Released, the block goes at the worker's next exchange, which may come after a poll
    // already under way has been answered.
    EXPECT_TRUE(WaitFor([&] { return deviceBlock() == strBlock; }, LINK_WAIT_MS));
    m_worker.StopWorker(1);
    EXPECT_TRUE(m_engine.Return().CanTakeWrites());
    EXPECT_EQ(deviceBlock(), strBlock);
}

TEST_F(LinkWorkerUsbTest, AClosedHandleOfAnUnpluggedDeviceIsALinkLoss)
{
    Open(Link::Usb);
    m_fakeBackend.Unplug(m_strUsbPath);
    m_usb.CloseHandle();
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitForMessage(WM_LINK_LOST));
    EXPECT_EQ(m_view.MessagesOf(WM_LINK_LOST)[0].lParam, 0);
    EXPECT_EQ(m_sim.FramesReceived(), 0);
}

TEST_F(LinkWorkerUsbTest, AnUnpluggedDeviceEndsTheExchangeQuietly)
{
    // The removal handling clears g_bUsbOpen and reports; the worker just gives up. The
    // test clears it while the first report wait runs: a wait a loaded machine's delay
    // between the frame's arrival and the test's look cannot outlast (LiveLinkScale.h).
    SetScale(std::max(CTiming::Scale(), LIVE_LINK_SCALE));
    m_sim.SetFaults([] {
        CSimFaults f;
        f.m_nSilentEvery = 1;
        return f;
    }());
    Open(Link::Usb);
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.FramesReceived() >= 1; }, LINK_WAIT_MS));
    g_bUsbOpen = 0;
    m_fakeBackend.Unplug(m_strUsbPath);
    CTiming::Sleep(2 * CLinkWorker::USB_REPORT_WAIT_MS);
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
    EXPECT_EQ(m_sim.FramesReceived(), 1);
}

// A processor that answers every write with noise, one report every half second, and
// never with a reply.
class NoiseHidDevice : public IHidDevice
{
public:
    // Far more often than the 2 s report wait, so that a loaded machine's late sleeps
    // cannot stretch a gap into a report time-out.
    static constexpr double REPORT_EVERY_MS = 100;

    int WriteReport(const BYTE*, int nLength) override
    {
        return nLength == REPORT_SIZE ? REPORT_SIZE : -1;
    }
    int ReadReport(BYTE* pReport, int nSize, double dTimeoutMs) override
    {
        if (nSize < REPORT_SIZE)
            return -1;
        if (m_nLast == 0)
            m_nLast = CTiming::PerfCounter();
        const double dDue = REPORT_EVERY_MS - CTiming::ElapsedNominalMs(m_nLast);
        if (dDue > dTimeoutMs) {
            CTiming::Sleep(std::max(0.0, dTimeoutMs));
            return 0;
        }
        CTiming::Sleep(std::max(0.0, dDue));
        m_nLast = CTiming::PerfCounter();
        pReport[0] = 0;
        std::fill(pReport + 1, pReport + REPORT_SIZE, BYTE{0x55});
        ++m_nReports;
        return REPORT_SIZE;
    }
    void Close() override {}

    static inline std::atomic<int> m_nReports{0};
    static inline std::atomic<int> m_nReportsAtLoss{-1}; // reports read when the loss was posted
    static inline std::atomic<std::int64_t> m_nStart{0}; // the worker's start
    static inline std::atomic<double> m_dLossAtMs{-1};   // nominal ms from it to the loss

private:
    std::int64_t m_nLast = 0;
};

class NoiseHidBackend : public IHidBackend
{
public:
    std::vector<HidDeviceInfo> Enumerate(WORD, WORD) override
    {
        return {{"/noise/hidraw0", CFakeHidBackend::VENDOR_ID, CFakeHidBackend::PRODUCT_ID,
                 CFakeHidBackend::VERSION}};
    }
    std::unique_ptr<IHidDevice> Open(const std::string&) override
    {
        return std::make_unique<NoiseHidDevice>();
    }
};

TEST_F(LinkWorkerUsbTest, ReportsThatNeverMakeAReplyEndAtTheExchangeLimit)
{
    // Reports come more often than the 2 s report wait, for longer than the 3 s limit.
    SetScale(0.1);
    NoiseHidBackend backend;
    CUsbLink usb(backend, m_settings, m_host);
    NoiseHidDevice::m_nStart = CTiming::PerfCounter();
    m_view.m_hook = [](UINT nMsg, LPARAM) {
        if (nMsg == WM_LINK_LOST && NoiseHidDevice::m_nReportsAtLoss < 0) {
            NoiseHidDevice::m_nReportsAtLoss = NoiseHidDevice::m_nReports.load();
            NoiseHidDevice::m_dLossAtMs = CTiming::ElapsedNominalMs(NoiseHidDevice::m_nStart);
        }
    };
    g_strUsbDevicePath = "/noise/hidraw0";
    ASSERT_TRUE(usb.OpenUsbDevice());
    g_nLinkType = LINK_USB;
    CLinkWorker worker(m_engine, usb, m_net, m_view);
    worker.StartWorker(1);
    ASSERT_TRUE(WaitForMessage(WM_LINK_LOST));
    worker.StopWorker(1);
    EXPECT_EQ(m_view.MessagesOf(WM_LINK_LOST)[0].lParam, 0);
    EXPECT_GE(NoiseHidDevice::m_nReportsAtLoss, 6) << "read on for 3 s, not lost at a report wait";
    EXPECT_GE(NoiseHidDevice::m_dLossAtMs, CLinkWorker::USB_EXCHANGE_LIMIT_MS)
        << "lost at the exchange limit";
}

// ---- TCP

using LinkWorkerTcpTest = LinkWorkerFixture;

TEST_F(LinkWorkerTcpTest, OffTheLocalSubnetASilentDeviceIsLostAtOnce)
{
    CSimFaults faults;
    faults.m_nSilentEvery = 1;
    m_sim.SetFaults(faults);
    Open(Link::Tcp);
    // The adapters changed: the device address is on none of them now.
    m_probe.SetAdapters({{"10.1.2.3", "255.255.255.0"}});
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitForMessage(WM_LINK_LOST));
    EXPECT_EQ(m_view.MessagesOf(WM_LINK_LOST)[0].lParam, 0);
    EXPECT_EQ(m_server.Accepted(), 1) << "no reconnect off the subnet";
    // The worker may give up before the simulator's thread has taken the frame in.
    ASSERT_TRUE(WaitFor([&] { return m_sim.FramesReceived() >= 1; }, LINK_WAIT_MS));
    EXPECT_EQ(m_sim.FramesReceived(), 1);
    EXPECT_EQ(g_bNetworkOpen, 0);
}

// A refusal with nothing after it: the device is there, and the refused frame goes again on
// the same connection at once, not after a reconnect.
TEST_F(LinkWorkerTcpTest, ARefusedFrameIsWrittenAgainOnTheSameConnection)
{
    // Real time: the refusal has used one of the frame's two writes, and a reply that a
    // loaded machine holds back past the receive wait must not take the other.
    SetScale(1.0);
    CSimFaults faults;
    faults.m_nakStep = {ITEM_INPUT, 1}; // the first write of system item 2
    m_sim.SetFaults(faults);
    const std::vector<BYTE> first = ChangeOutputGroup(7, 0x21);
    Queue(BuildGroupWriteFrame(CLASS_OUTPUT, 3, 7));
    std::vector<BYTE> refused;
    {
        std::scoped_lock lock(g_csSendQueue);
        g_byChannelLevel[2] = 17;
        auto pWrite = BuildSystemWriteFrame(ITEM_INPUT, 0);
        refused = Bytes(pWrite);
        Queue(std::move(pWrite));
    }
    Open(Link::Tcp);
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor(
        [&] {
            return SimHasGroup(m_sim, 3, 7) && m_sim.Device().SystemItem(ITEM_INPUT)[4] == 17 &&
                   m_sim.Device().StatusPolls() >= 3;
        },
        LINK_WAIT_MS));
    m_worker.StopWorker(1);
    EXPECT_EQ(m_server.Accepted(), 1);
    EXPECT_EQ(m_view.Count(WM_LINK_REOPENED), 0u);
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
    const auto frames = FramesOnTheWire();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], first);
    EXPECT_EQ(frames[1], refused);
    EXPECT_EQ(frames[2], refused);
}

TEST_F(LinkWorkerTcpTest, APeerThatClosesMidReplyIsConnectedAgain)
{
    // A receive time-out would reconnect too, without a closed answer: the half-second
    // receive wait of this scale is one a loaded machine does not stall the simulator for.
    SetScale(0.5);
    CSimFaults faults;
    // Half an answer, then the connection closes. Between two closes the two reads that check
    // the device of a link opened again go, and one more frame.
    faults.m_nCloseEvery = 4;
    m_sim.SetFaults(faults);
    Open(Link::Tcp);
    m_worker.StartWorker(1);
    ASSERT_TRUE(
        WaitFor([&] { return m_server.Accepted() >= 3 && m_sim.Device().StatusPolls() >= 6; },
                LINK_WAIT_MS));
    m_worker.StopWorker(1);
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
    // One reconnect per closed answer (the last one may still be pausing), no more: the
    // half reply of the old connection does not spoil the first one of the new.
    const long long nClosed = m_sim.FramesReceived() / faults.m_nCloseEvery;
    EXPECT_LE(m_server.Accepted() - 1, nClosed);
    EXPECT_GE(m_server.Accepted() - 1, nClosed - 1);
    // Every connection made again is reported, so that the view reads the device again; one
    // that the stop cut off while it was being made may have reached the server only.
    const auto nReported = static_cast<int>(m_view.Count(WM_LINK_REOPENED));
    EXPECT_TRUE(WaitFor([&] { return m_server.Accepted() - 1 >= nReported; }, LINK_WAIT_MS));
    EXPECT_GE(nReported, m_server.Accepted() - 2) << m_server.Accepted() << " accepted";
    EXPECT_GE(nReported, 1);
}

// The device goes away while online (its port closes, its pings go unanswered) and comes
// back on the same port. The worker closes the link, pauses and connects again; a connect
// that finds no device is a failed reconnect, and the head's next write then fails at once
// (no connection). Back after none or one failed reconnect, the link it is back on is kept
// once its version has passed: the writes of the outage count no more. Away through both
// writes of the head, the third attempt is the loss, as for a device that stays away.
struct OutageCase
{
    const char* pszName;
    int nFailedReconnects; // before the device is back
    bool bLost;
};

class LinkWorkerOutageTest : public LinkWorkerFixture,
                             public ::testing::WithParamInterface<OutageCase>
{
};

TEST_P(LinkWorkerOutageTest, ADeviceBackOnItsPortIsKeptUnlessAwayThroughBothWrites)
{
    const OutageCase& c = GetParam();
    SetScale(LIVE_LINK_SCALE);
    Open(Link::Tcp);
    const std::uint16_t nPort = m_server.Port();
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 3; }, LINK_WAIT_MS));

    const int nPings = m_probe.m_nReturned;
    const int nAccepted = m_server.Accepted();
    m_probe.m_bAnswers = c.nFailedReconnects == 0;
    m_server.Stop();
    ASSERT_TRUE(
        WaitFor([&] { return m_probe.m_nReturned >= nPings + c.nFailedReconnects; }, LINK_WAIT_MS));
    const long long nPolls = m_sim.Device().StatusPolls();
    m_probe.m_bAnswers = true;
    std::string strError;
    ASSERT_TRUE(m_server.Start(nPort, &strError)) << strError;

    if (c.bLost) {
        ASSERT_TRUE(WaitForMessage(WM_LINK_LOST));
        EXPECT_EQ(g_bNetworkOpen, 0);
        EXPECT_EQ(m_view.Count(WM_LINK_REOPENED), 0u);
    } else {
        ASSERT_TRUE(
            WaitFor([&] { return m_sim.Device().StatusPolls() >= nPolls + 3; }, LINK_WAIT_MS));
        EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
        ASSERT_EQ(m_view.Count(WM_LINK_REOPENED), 1u);
        EXPECT_EQ(m_view.MessagesOf(WM_LINK_REOPENED)[0].wParam, 1u) << "a device back";
        EXPECT_EQ(m_server.Accepted(), nAccepted + 1) << "one connection since it came back";
    }
    m_worker.StopWorker(1);
}

void PrintTo(const OutageCase& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

const OutageCase kOutages[] = {
    {"BackWithinThePause", 0, false},
    {"BackAfterAFailedReconnect", 1, false},
    {"AwayThroughBothWrites", 2, true},
};

INSTANTIATE_TEST_SUITE_P(Tcp, LinkWorkerOutageTest, ::testing::ValuesIn(kOutages),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The device back on the link (TCP: its port closed and opened again; USB: the handle
// closed and opened again at the next write) may have restarted: the reads queued are
// dropped and a write queued waits, past the handshake and the version, until the view has
// read the device and releases it; polls go meanwhile. A reply lost on a connection the
// device keeps open is no return: what was queued goes on after the version, in its order.
struct ReturnCase
{
    const char* pszName;
    Link eLink;
    bool bBack;
};

class LinkWorkerReturnTest : public LinkWorkerFixture,
                             public ::testing::WithParamInterface<ReturnCase>
{
};

TEST_P(LinkWorkerReturnTest, AWriteWaitsForTheReadOfADeviceBackOnly)
{
    const ReturnCase& c = GetParam();
    SetScale(LIVE_LINK_SCALE);
    const std::vector<BYTE> write = ChangeOutputGroup(7, 0x40);
    std::vector<BYTE> read;
    const auto queueReadAndWrite = [&] {
        std::scoped_lock lock(g_csSendQueue);
        std::unique_ptr<CSendData> pRead = BuildReadFrame(0, CLASS_OUTPUT, 5, 1, 1);
        pRead->SetRereadFlag(1);
        read = Bytes(pRead);
        Queue(std::move(pRead));
        Queue(BuildGroupWriteFrame(CLASS_OUTPUT, 3, 7));
    };
    Open(c.eLink);
    if (c.eLink == Link::Usb) {
        m_usb.CloseHandle();
        queueReadAndWrite();
        m_worker.StartWorker(1);
    } else if (c.bBack) {
        m_worker.StartWorker(1);
        ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 2; }, LINK_WAIT_MS));
        const std::uint16_t nPort = m_server.Port();
        m_server.Stop();
        queueReadAndWrite();
        std::string strError;
        ASSERT_TRUE(m_server.Start(nPort, &strError)) << strError;
    } else {
        CSimFaults faults;
        faults.m_silentStep = {ITEM_VOLUME, 1}; // its first write's answer is lost
        m_sim.SetFaults(faults);
        {
            std::scoped_lock lock(g_csSendQueue);
            Queue(BuildSystemWriteFrame(ITEM_VOLUME, 0));
        }
        queueReadAndWrite();
        m_worker.StartWorker(1);
    }
    ASSERT_TRUE(WaitForMessage(WM_LINK_REOPENED));
    EXPECT_EQ(m_view.MessagesOf(WM_LINK_REOPENED)[0].wParam, c.bBack ? 1u : 0u);
    const long long nPolls = m_sim.Device().StatusPolls();
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= nPolls + 3; }, LINK_WAIT_MS));
    const auto written = [&](const std::vector<BYTE>& frame) {
        const auto frames = FramesOnTheWire();
        return std::count(frames.begin(), frames.end(), frame);
    };
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
    EXPECT_EQ(m_engine.Return().WritesWait(), c.bBack);
    EXPECT_EQ(written(read), c.bBack ? 0 : 1) << "a read of the old device";
    EXPECT_EQ(written(write), c.bBack ? 0 : 1);
    if (c.bBack) {
        ReadLoaded();
        ASSERT_TRUE(WaitFor([&] { return written(write) == 1; }, LINK_WAIT_MS));
    }
    m_worker.StopWorker(1);
    EXPECT_TRUE(SimHasGroup(m_sim, 3, 7));
}

void PrintTo(const ReturnCase& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

const ReturnCase kReturns[] = {
    {"TcpPortClosedAndOpenedAgain", Link::Tcp, true},
    {"UsbHandleClosedAndOpenedAgain", Link::Usb, true},
    {"TcpReplyLost", Link::Tcp, false},
};

INSTANTIATE_TEST_SUITE_P(Links, LinkWorkerReturnTest, ::testing::ValuesIn(kReturns),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A frame that the device never answers, though it answers the check of every link opened
// again: the device did not go away, so the frame's writes add up and its third attempt is
// the loss, instead of links opened again for ever.
TEST_F(LinkWorkerTcpTest, AFrameNeverAnsweredIsALossThoughTheLinkIsOpenedAgain)
{
    SetScale(LIVE_LINK_SCALE);
    CSimFaults faults;
    faults.m_silentStep = {ITEM_VOLUME, 0}; // every write of system item 5
    m_sim.SetFaults(faults);
    std::vector<BYTE> write;
    {
        std::scoped_lock lock(g_csSendQueue);
        std::unique_ptr<CSendData> pWrite = BuildSystemWriteFrame(ITEM_VOLUME, 0);
        write = Bytes(pWrite);
        Queue(std::move(pWrite));
    }
    Open(Link::Tcp);
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitForMessage(WM_LINK_LOST));
    m_worker.StopWorker(1);
    // Written, silence, opened again; written again, silence, opened again (the handshake
    // and the version answered each time); the third attempt is the loss, without a write.
    const auto frames = FramesOnTheWire();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), write), 2);
    EXPECT_GE(m_view.Count(WM_LINK_REOPENED), 2u);
}

// A peer on loopback that answers every connection with one zero byte at a time, which
// never makes a reply: the exchange limit has to end it.
class TricklePeer
{
public:
    TricklePeer()
    {
        m_nListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t nLength = sizeof address;
        if (m_nListen >= 0 &&
            ::bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_nListen, 4) == 0 &&
            ::getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &nLength) == 0)
            m_nPort = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~TricklePeer()
    {
        m_stop.Set();
        m_thread.join();
        if (m_nListen >= 0)
            ::close(m_nListen);
    }
    std::uint16_t Port() const { return m_nPort; }
    int Accepted() const { return m_nAccepted; }

    // Far below the 1 s receive wait, so that a loaded machine (sanitizers, parallel tests)
    // cannot stretch one gap into a receive time-out.
    static constexpr double TRICKLE_MS = 50;

private:
    void Run()
    {
        std::vector<int> connections;
        // Bounded: ends at the stop, or after a minute of trickling.
        for (int nRound = 0; nRound < 1200 && !m_stop.IsSet(); ++nRound) {
            pollfd fd = {m_nListen, POLLIN, 0};
            while (::poll(&fd, 1, 0) > 0) {
                const int nSocket = ::accept(m_nListen, nullptr, nullptr);
                if (nSocket < 0)
                    break;
                connections.push_back(nSocket);
                ++m_nAccepted;
            }
            const BYTE byZero = 0;
            for (int nSocket : connections)
                ::send(nSocket, &byZero, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            CTiming::Sleep(TRICKLE_MS, &m_stop);
        }
        for (int nSocket : connections)
            ::close(nSocket);
    }

    int m_nListen = -1;
    std::uint16_t m_nPort = 0;
    std::atomic<int> m_nAccepted{0};
    CEvent m_stop;
    std::thread m_thread;
};

TEST_F(LinkWorkerTcpTest, BytesThatNeverMakeAReplyEndAtTheExchangeLimit)
{
    // Bytes come more often than the 1 s receive wait, for longer than the 4 s limit. The
    // scale keeps that wait half a second long: a loaded machine that holds the peer back
    // longer than a tenth of a second must not turn a gap into a receive time-out.
    SetScale(0.5);
    struct Case
    {
        bool bOnSubnet;
        const char* pszExpect;
    } const cases[] = {
        {true, "closed and connected again"},
        {false, "WM_LINK_LOST (0, 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszExpect);
        m_view.Clear();
        TricklePeer peer;
        ASSERT_NE(peer.Port(), 0);
        // Under the address's lock: the reachability thread of the case before may read it.
        SetDeviceAddress("127.0.0.1", peer.Port());
        m_probe.SetAdapters({{"127.0.0.1", "255.0.0.0"}});
        m_net.m_bReachable = 1;
        ASSERT_TRUE(m_net.Connect());
        g_nLinkType = LINK_NETWORK;
        g_bNetworkOpen = 1;
        if (!c.bOnSubnet)
            m_probe.SetAdapters({{"10.1.2.3", "255.255.255.0"}});
        m_worker.StartWorker(1);
        if (c.bOnSubnet) {
            ASSERT_TRUE(WaitFor([&] { return peer.Accepted() >= 2; }, LINK_WAIT_MS));
            EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
        } else {
            ASSERT_TRUE(WaitForMessage(WM_LINK_LOST));
            EXPECT_EQ(m_view.MessagesOf(WM_LINK_LOST)[0].lParam, 2);
            EXPECT_EQ(peer.Accepted(), 1);
            EXPECT_EQ(g_bNetworkOpen, 0);
        }
        m_worker.StopWorker(1);
        m_net.Close();
        m_engine.ClearQueue();
    }
}

TEST_F(LinkWorkerTcpTest, AWifiResetIsWrittenOnceAndReportedOnceAfterItsWaits)
{
    std::vector<BYTE> reset;
    {
        std::scoped_lock lock(g_csSendQueue);
        std::unique_ptr<CSendData> pReset = BuildSystemWriteFrame(ITEM_WIFI_RESET, 0);
        pReset->SetNotifyResult(1);
        reset = Bytes(pReset);
        Queue(std::move(pReset));
    }
    g_bTransferBusy = 1;
    Open(Link::Tcp);
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitForMessage(WM_COMMAND_RESULT));
    EXPECT_EQ(g_bTransferBusy, 0);
    const auto result = m_view.MessagesOf(WM_COMMAND_RESULT);
    EXPECT_EQ(result[0].wParam, 0u);
    EXPECT_EQ(result[0].lParam, 0);
    // The exchanges go on with the next frames; the reset is not written again.
    ASSERT_TRUE(WaitFor([&] { return m_sim.FramesReceived() >= 3; }, LINK_WAIT_MS));
    m_worker.StopWorker(1);
    EXPECT_EQ(m_sim.Device().WifiResets(), 1);
    const auto frames = FramesOnTheWire();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), reset), 1);
    EXPECT_EQ(m_view.Count(WM_COMMAND_RESULT), 1u);
}

// ---- the upgrade event

class FakeUpgradeExchanges : public IUpgradeExchanges
{
public:
    explicit FakeUpgradeExchanges(CLinkWorker& worker) : m_worker(worker) {}
    int ExchangeUsbUpgrade() override { return Step(m_nUsb); }
    int ExchangeNetworkUpgrade() override { return Step(m_nNetwork); }

    std::atomic<int> m_nUsb{0};
    std::atomic<int> m_nNetwork{0};
    std::atomic<int> m_nSuspendAt{
        0}; // the step that signals the suspend event, as a failed step does

private:
    int Step(std::atomic<int>& nCount)
    {
        const int n = ++nCount;
        if (n == m_nSuspendAt)
            m_worker.m_hWorkerEvents[WORKER_SUSPEND].Set();
        return 1;
    }

    CLinkWorker& m_worker;
};

class LinkWorkerUpgradeTest : public LinkWorkerFixture
{
protected:
    FakeUpgradeExchanges m_upgrade{
        m_worker}; // outlives the worker's last call (stopped in TearDown)
};

TEST_F(LinkWorkerUpgradeTest, TheUpgradeEventRunsTheUpgradeExchangesOfTheOpenLink)
{
    FakeUpgradeExchanges& upgrade = m_upgrade;
    m_worker.SetUpgradeExchanges(&upgrade);
    g_bUpgradeMode = 1;
    g_nLinkType = LINK_USB; // no device needed: the exchanges are the fake's
    m_worker.StartWorker(1);
    EXPECT_TRUE(m_worker.m_hWorkerEvents[WORKER_UPGRADE].IsSet());
    EXPECT_FALSE(m_worker.m_hWorkerEvents[WORKER_COMMAND].IsSet());
    ASSERT_TRUE(WaitFor([&] { return upgrade.m_nUsb >= 3; }, LINK_WAIT_MS));
    EXPECT_EQ(upgrade.m_nNetwork, 0);

    // Over the network only while the connection is usable.
    g_nLinkType = LINK_NETWORK;
    CTiming::Sleep(4 * CLinkWorker::LINK_DOWN_PAUSE_MS);
    EXPECT_EQ(upgrade.m_nNetwork, 0);
    g_bNetworkOpen = 1;
    ASSERT_TRUE(WaitFor([&] { return upgrade.m_nNetwork >= 3; }, LINK_WAIT_MS));

    // The last step answered: the event is reset and the worker idles.
    g_bUpgradeFinished = 1;
    ASSERT_TRUE(
        WaitFor([&] { return !m_worker.m_hWorkerEvents[WORKER_UPGRADE].IsSet(); }, LINK_WAIT_MS));
    const int nSteps = upgrade.m_nNetwork;
    CTiming::Sleep(4 * CLinkWorker::LINK_DOWN_PAUSE_MS);
    EXPECT_EQ(upgrade.m_nNetwork, nSteps);
    EXPECT_EQ(m_sim.FramesReceived(), 0);
}

TEST_F(LinkWorkerUpgradeTest, AFailedStepParksTheWorkerAndStopWorkerStillEndsIt)
{
    FakeUpgradeExchanges& upgrade = m_upgrade;
    upgrade.m_nSuspendAt = 2;
    m_worker.SetUpgradeExchanges(&upgrade);
    g_bUpgradeMode = 1;
    g_nLinkType = LINK_USB;
    g_nUpgradeStepSent = HEXApply;
    m_worker.StartWorker(1);
    ASSERT_TRUE(WaitFor([&] { return m_worker.m_bWorkerRunning == 0 && upgrade.m_nUsb == 2; },
                        LINK_WAIT_MS));
    CTiming::Sleep(2 * CLinkWorker::EVENT_WAIT_MS);
    EXPECT_EQ(upgrade.m_nUsb, 2) << "parked";
    EXPECT_EQ(m_worker.StopWorker(1), 1);
    EXPECT_EQ(m_worker.m_bWorkerAlive, 0);
    EXPECT_EQ(g_nUpgradeStepSent, 0) << "a later unplugging is an ordinary removal";
}

// ---- StopWorker from every state

struct StopCase
{
    const char* pszName;
    Link eLink;
    std::function<void(LinkWorkerFixture&)> setUp;     // before the link opens
    std::function<void(LinkWorkerFixture&)> started;   // after the worker started
    std::function<bool(LinkWorkerFixture&)> reached;   // the worker is in the state
    std::function<void(LinkWorkerFixture&)> afterStop; // the wait under way had no consequence
};

class LinkWorkerStopTest : public LinkWorkerFixture, public ::testing::WithParamInterface<StopCase>
{
public:
    // Access for the case table.
    CSimulator& Sim() { return m_sim; }
    CSimTcpServer& Server() { return m_server; }
    CNet_Socket& Net() { return m_net; }
    CLinkWorker& Worker() { return m_worker; }
    HookedRecorder& View() { return m_view; }
    void QueueFrame(std::unique_ptr<CSendData> p) { Queue(std::move(p)); }
};

void PrintTo(const StopCase& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

LinkWorkerStopTest& Self(LinkWorkerFixture& f)
{
    return static_cast<LinkWorkerStopTest&>(f);
}

void Silent(LinkWorkerFixture& f)
{
    CSimFaults faults;
    faults.m_nSilentEvery = 1;
    Self(f).Sim().SetFaults(faults);
}

bool OneFrameOut(LinkWorkerFixture& f)
{
    return Self(f).Sim().FramesReceived() >= 1;
}

void NoLinkLost(LinkWorkerFixture& f)
{
    EXPECT_EQ(Self(f).View().Count(WM_LINK_LOST), 0u);
}

void Nothing(LinkWorkerFixture&) {}

const StopCase kStopCases[] = {
    {"Exchanging", Link::Usb, Nothing, Nothing,
     [](LinkWorkerFixture& f) { return Self(f).Sim().Device().StatusPolls() >= 2; }, NoLinkLost},
    {"WaitingForAReport", Link::Usb, Silent, Nothing, OneFrameOut, NoLinkLost},
    {"WaitingForAReply", Link::Tcp, Silent, Nothing, OneFrameOut,
     [](LinkWorkerFixture& f) {
         NoLinkLost(f);
         EXPECT_EQ(Self(f).Server().Accepted(), 1) << "no reconnect";
     }},
    {"PausingBeforeAReconnect", Link::Tcp,
     [](LinkWorkerFixture& f) {
         Silent(f);
         Self(f).Net().m_nRecvTimeout = 20;
     },
     Nothing, [](LinkWorkerFixture& f) { return OneFrameOut(f) && !Self(f).Net().IsOpen(); },
     [](LinkWorkerFixture& f) {
         NoLinkLost(f);
         EXPECT_EQ(Self(f).Server().Accepted(), 1) << "no connect after the pause";
     }},
    {"WaitingAfterAWifiReset", Link::Tcp,
     [](LinkWorkerFixture& f) {
         std::unique_ptr<CSendData> pReset = BuildSystemWriteFrame(ITEM_WIFI_RESET, 0);
         pReset->SetNotifyResult(1);
         Self(f).QueueFrame(std::move(pReset));
     },
     Nothing, [](LinkWorkerFixture& f) { return Self(f).Sim().Device().WifiResets() == 1; },
     [](LinkWorkerFixture& f) { EXPECT_EQ(Self(f).View().Count(WM_COMMAND_RESULT), 0u); }},
    {"Parked", Link::Usb, Nothing,
     [](LinkWorkerFixture& f) {
         // Once it has run, so that a cleared running flag means parked.
         ASSERT_TRUE(
             WaitFor([&] { return Self(f).Sim().Device().StatusPolls() >= 1; }, LINK_WAIT_MS));
         Self(f).Worker().SuspendWorker();
     },
     [](LinkWorkerFixture& f) { return Self(f).Worker().m_bWorkerRunning == 0; }, Nothing},
    {"IdleAfterAFirmwareRequest", Link::Tcp,
     [](LinkWorkerFixture& f) { Self(f).Sim().Device().SetNeedsFirmware(true); }, Nothing,
     [](LinkWorkerFixture& f) { return Self(f).View().Count(WM_DEVICE_NEEDS_FIRMWARE) == 1; },
     Nothing},
};

TEST_P(LinkWorkerStopTest, StopWorkerReturnsPromptly)
{
    // Real time: the wait under way lasts seconds, and ending it must not wait it out.
    SetScale(1.0);
    const StopCase& c = GetParam();
    g_nUpgradeStepSent = HEXApply; // left over from an upgrade
    c.setUp(*this);
    Open(c.eLink);
    m_worker.StartWorker(1);
    c.started(*this);
    ASSERT_TRUE(WaitFor([&] { return c.reached(*this); }, LINK_WAIT_MS));

    auto stopped = std::async(std::launch::async, [&] { return m_worker.StopWorker(1); });
    ASSERT_TRUE(WaitFor(
        [&] { return stopped.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        15000));
    EXPECT_EQ(stopped.get(), 1);
    c.afterStop(*this);
    EXPECT_FALSE(m_worker.HasWorker());
    EXPECT_EQ(m_worker.m_bWorkerAlive, 0);
    EXPECT_EQ(m_worker.m_nExitCode, CLinkWorker::WORKER_EXIT_CODE);
    EXPECT_EQ(g_bUsbOpen, 0);
    EXPECT_EQ(m_worker.m_bConnected, 0);
    EXPECT_EQ(g_nUpgradeStepSent, 0);
    for (const CEvent& event : m_worker.m_hWorkerEvents)
        EXPECT_FALSE(event.IsSet());
    EXPECT_NE(m_net.PingThread().m_bRunning, 0) << "probing for the network device again";
}

INSTANTIATE_TEST_SUITE_P(States, LinkWorkerStopTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
