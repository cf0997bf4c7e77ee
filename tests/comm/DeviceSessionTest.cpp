// The device session: built and torn down in every state of its worker, against the
// simulator over TCP and the fake HID backend, and the connect read list it queues.
#include "LinkWorkerFixture.h"

#include "HexText.h"

#include "comm/CDeviceOperations.h"
#include "comm/CDeviceSession.h"
#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "comm/ITransferObserver.h"
#include "comm/LinkGlobals.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Threads of this process.
int ThreadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// What the worker is doing when the session goes.
enum class SessionState { NeverStarted, Connected, MidRead, Parked };

struct StateCase
{
    SessionState eState;
    const char* pszName;
};

const StateCase kStates[] = {
    {SessionState::NeverStarted, "NeverStarted"},
    {SessionState::Connected, "Connected"},
    {SessionState::MidRead, "MidRead"},
    {SessionState::Parked, "Parked"},
};

class DeviceSessionLifeTest : public LinkWorkerFixture,
                              public ::testing::WithParamInterface<std::tuple<Link, StateCase>>
{
protected:
    // A session of the test's own (opened with the fixture's Open).
    std::unique_ptr<CDeviceSession> MakeSession()
    {
        return std::make_unique<CDeviceSession>(
            CDeviceSession::Parts{m_view, m_backend, m_settings, m_host, m_probe});
    }
};

TEST_P(DeviceSessionLifeTest, TearDownReturnsPromptlyAndLeavesNoThread)
{
    const auto [eLink, stateCase] = GetParam();
    const int nThreadsBefore = ThreadCount();
    if (stateCase.eState == SessionState::MidRead) {
        // Real time: the reply waits run for seconds, longer than the test's allowance.
        SetScale(1.0);
        CSimFaults faults;
        faults.m_nSilentEvery = 1;
        m_sim.SetFaults(faults);
    }
    std::unique_ptr<CDeviceSession> pSession = MakeSession();
    CDeviceSession& session = *pSession;
    if (stateCase.eState != SessionState::NeverStarted) {
        Open(eLink, session);
        if (stateCase.eState == SessionState::MidRead) {
            // A reply awaited for a minute on either link.
            session.Net().m_nRecvTimeout = 60000;
            auto pHead = BuildSystemReadFrame(ITEM_HANDSHAKE, 0);
            pHead->SetNotifyResult(eLink == Link::Usb ? 1 : 0);
            std::scoped_lock lock(g_csSendQueue);
            session.Command().AddMessage(std::move(pHead));
        }
        EXPECT_EQ(session.StartWorker(), 1);
        EXPECT_TRUE(session.IsConnected());
        ASSERT_TRUE(WaitFor([&] { return m_sim.FramesReceived() >= 1; }, LINK_WAIT_MS));
        if (stateCase.eState == SessionState::Parked) {
            session.SuspendWorker();
            ASSERT_TRUE(
                WaitFor([&] { return session.Worker().m_bWorkerRunning == 0; }, LINK_WAIT_MS));
        }
    }

    auto gone = std::async(std::launch::async, [&] { pSession.reset(); });
    // A nominal second (or less): far shorter than any wait of the worker in this state.
    ASSERT_TRUE(
        WaitFor([&] { return gone.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                stateCase.eState == SessionState::MidRead ? 100 : 1000));
    gone.get();
    m_server.Stop();
    if (!m_strUsbPath.empty())
        m_fakeBackend.Unplug(m_strUsbPath);
    EXPECT_TRUE(WaitFor([&] { return ThreadCount() == nThreadsBefore; }, 1000))
        << ThreadCount() << " threads, " << nThreadsBefore << " before";
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 0u);
}

INSTANTIATE_TEST_SUITE_P(States, DeviceSessionLifeTest,
                         ::testing::Combine(::testing::Values(Link::Tcp, Link::Usb),
                                            ::testing::ValuesIn(kStates)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).pszName) +
                                    (std::get<0>(info.param) == Link::Usb ? "OverUsb" : "OverTcp");
                         });

// ---- the connect read list

struct ExpectedRead
{
    std::vector<BYTE> frame;
    int nProgress;
    int nSequence;
    int bBatchEnd;
};

std::vector<BYTE> BytesOf(const std::unique_ptr<CSendData>& pMessage)
{
    return {pMessage->Frame().begin(), pMessage->Frame().end()};
}

// The sequence as the view has always queued it: handshake, version; the six preset
// names; system items 5, 2, 0... as the start-up query lists them, then the options; four
// music input blocks and twelve output blocks, numbered 0..28, the last one ending the batch.
std::vector<ExpectedRead> ExpectedConnectReads()
{
    std::vector<ExpectedRead> reads;
    reads.push_back({BytesOf(BuildSystemReadFrame(ITEM_HANDSHAKE, 0)), 0, 0, 0});
    reads.push_back({BytesOf(BuildSystemReadFrame(g_nStartupQuery.back(), 0)), 0, 0, 0});
    int nSequence = 0;
    auto numbered = [&](std::unique_ptr<CSendData> pMessage) {
        reads.push_back({BytesOf(pMessage), 1, nSequence++, 0});
    };
    for (int p = 1; p <= 6; ++p)
        numbered(BuildSystemReadFrame(ITEM_PRESET_NAME, p));
    for (std::size_t i = 0; i + 1 < g_nStartupQuery.size(); ++i)
        numbered(BuildSystemReadFrame(g_nStartupQuery[i], 0));
    numbered(BuildSystemReadFrame(ITEM_OPTIONS, 0));
    for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
        numbered(BuildReadFrame(0, CLASS_MUSIC, i, 1, 1));
    for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
        numbered(BuildReadFrame(0, CLASS_OUTPUT, i, 1, 1));
    reads.back().nSequence = CONNECT_LAST_SEQUENCE;
    reads.back().bBatchEnd = 1;
    return reads;
}

using DeviceSessionReadsTest = LinkWorkerFixture;

TEST_F(DeviceSessionReadsTest, TheConnectReadListIsTheViewsSequenceFrameForFrame)
{
    m_session.QueueHandshakeReads();
    EXPECT_EQ(g_bHandshakePending, 1);
    m_session.QueueConnectReads();
    const std::vector<ExpectedRead> expected = ExpectedConnectReads();
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(CONNECT_FRAMES));
    std::scoped_lock lock(g_csSendQueue);
    ASSERT_EQ(m_engine.GetCount(), CONNECT_FRAMES);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CSendData* pHead = m_engine.GetHead();
        ASSERT_NE(pHead, nullptr);
        EXPECT_EQ(HexText(pHead->Frame()), HexText(expected[i].frame)) << "read " << i;
        EXPECT_EQ(pHead->GetProgressFlag(), expected[i].nProgress) << "read " << i;
        EXPECT_EQ(pHead->GetSequence(), expected[i].nSequence) << "read " << i;
        EXPECT_EQ(pHead->IsReadBatchEnd(), expected[i].bBatchEnd) << "read " << i;
        m_engine.RemoveHead();
    }
}

TEST_F(DeviceSessionReadsTest, CloseLinkStopsTheWorkerEmptiesTheQueueAndClosesTheLink)
{
    Open(Link::Usb);
    m_session.StartWorker();
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 1; }, LINK_WAIT_MS));
    m_session.QueueHandshakeReads();
    m_session.CloseLink();
    EXPECT_FALSE(m_session.IsConnected());
    EXPECT_FALSE(m_worker.HasWorker());
    EXPECT_FALSE(m_usb.IsDeviceOpen());
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    EXPECT_EQ(m_engine.GetCount(), 0);
    EXPECT_EQ(m_host.m_calls, std::vector<std::string>{"OnUsbClosed"});
}

// ---- the flush before the program ends

// What the device is like when the flush begins.
enum class FlushDevice {
    Answers,  // answers every frame, slowly
    Silent,   // accepts every frame and answers none
    Away,     // went away, and the worker knows it: not back
    Unlinked, // no link was opened
};

struct FlushRow
{
    const char* pszName;
    FlushDevice eDevice;
    bool bChanges; // three output gains changed in the model and a write queued
    CDeviceSession::FlushState eEnd;
};

const FlushRow kFlushRows[] = {
    {"AnsweringDeviceTakesEveryChange", FlushDevice::Answers, true,
     CDeviceSession::FlushState::Done},
    {"NothingPendingIsDoneAtOnce", FlushDevice::Answers, false, CDeviceSession::FlushState::Done},
    {"SilentDeviceLeavesThemWithinTheBound", FlushDevice::Silent, true,
     CDeviceSession::FlushState::Left},
    {"DeviceAwayLeavesThemAtOnce", FlushDevice::Away, true, CDeviceSession::FlushState::Left},
    {"NoLinkLeavesThemAtOnce", FlushDevice::Unlinked, true, CDeviceSession::FlushState::Left},
};

// A session on a root model, as the view's, over the link of the parameter's first half;
// the second is the test's row.
template <typename Row>
class FlushSessionFixture : public LinkWorkerFixture,
                            public ::testing::WithParamInterface<std::tuple<Link, Row>>
{
protected:
    void SetUp() override
    {
        LinkWorkerFixture::SetUp();
        // The links' receive waits stay above a loaded machine's delays (the fixture's scale
        // would make them milliseconds); the bound is 1.5 s on this clock.
        SetScale(0.5);
        m_model.SetViewTarget(&m_view);
        m_pSession = std::make_unique<CDeviceSession>(
            CDeviceSession::Parts{m_view, m_backend, m_settings, m_host, m_probe, &m_model});
    }
    void TearDown() override
    {
        m_pSession.reset();
        m_model.SetViewTarget(nullptr);
        LinkWorkerFixture::TearDown();
    }

    // Where output o's gain code stands in an image.
    static std::size_t GainOffset(int nOutput)
    {
        return static_cast<std::size_t>(ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, nOutput) +
                                        ParamImage::OUT_GAIN);
    }
    // Output o's gain code in what the device plays.
    int GainOnDevice(int nOutput) const
    {
        const std::vector<BYTE> image = m_sim.Device().Image(0);
        const std::size_t n = GainOffset(nOutput);
        return image[n] | image[n + 1] << 8;
    }

    CKTV_Data m_model;
    std::unique_ptr<CDeviceSession> m_pSession;
};

// The rows' names, over each link.
template <typename Row>
std::string FlushRowName(const ::testing::TestParamInfo<std::tuple<Link, Row>>& info)
{
    return std::string(std::get<1>(info.param).pszName) +
           (std::get<0>(info.param) == Link::Usb ? "OverUsb" : "OverTcp");
}

// The flush writes what the synchronisation step has not queued yet, the writes queued
// behind the exchange under way, then nothing more.
class DeviceSessionFlushTest : public FlushSessionFixture<FlushRow>
{
protected:
    static constexpr int kGains[] = {540, 560, 580}; // outputs 0..2: -6, -4 and -2 dB
};

TEST_P(DeviceSessionFlushTest, WritesWhatIsPendingThenReportsDoneOrLeft)
{
    using FlushState = CDeviceSession::FlushState;
    const auto [eLink, row] = GetParam();
    CDeviceSession& session = *m_pSession;
    CSimFaults faults;
    faults.m_dDelayMs = 100;
    m_sim.SetFaults(faults);
    if (row.eDevice != FlushDevice::Unlinked) {
        Open(eLink, session);
        session.StartWorker();
        ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 2; }, LINK_WAIT_MS));
    }
    if (row.eDevice == FlushDevice::Silent) {
        faults.m_nSilentEvery = 1;
        m_sim.SetFaults(faults);
    } else if (row.eDevice == FlushDevice::Away) {
        // TCP: the connection ends and no reconnect finds the device. USB: the handle closes
        // under the link (the device restarted or was pulled) and cannot be opened again.
        if (eLink == Link::Tcp) {
            m_server.Stop();
        } else {
            m_fakeBackend.Unplug(m_strUsbPath);
            session.Usb().CloseHandle();
        }
        ASSERT_TRUE(WaitFor([&] { return session.DeviceTakesNoWrites(); }, LINK_WAIT_MS));
    }
    if (row.bChanges) {
        // Synchronised: the setters mark their groups for the synchronisation step.
        g_bDeviceSynced = 1;
        std::scoped_lock lock(g_csSendQueue);
        for (int i = 0; i < 3; ++i)
            m_model.GetOutput(i)->SetGain(kGains[i]);
        session.Command().AddMessage(BuildGroupWriteFrame(CLASS_OUTPUT, 3, 31));
    }
    const long long nPollsBefore = m_sim.Device().StatusPolls();

    const std::int64_t nStart = CTiming::PerfCounter();
    session.BeginFlush();
    ASSERT_TRUE(WaitFor([&] { return session.GetFlushState() != FlushState::Writing; },
                        CDeviceSession::FLUSH_BOUND_MS));
    const double dTookMs = CTiming::ElapsedNominalMs(nStart);
    const FlushState eEnd = session.GetFlushState();

    EXPECT_EQ(eEnd, row.eEnd);
    EXPECT_EQ(session.GetFlushState(), row.eEnd) << "it stays as it ended";
    if (row.eDevice == FlushDevice::Answers) {
        for (int i = 0; i < 3 && row.bChanges; ++i)
            EXPECT_EQ(GainOnDevice(i), kGains[i]) << "output " << i;
        // The poll under way when the flush began may still be answered; none after it.
        EXPECT_LE(m_sim.Device().StatusPolls(), nPollsBefore + 1);
        EXPECT_FALSE(session.Command().Pending().Any());
    }
    if (row.eDevice == FlushDevice::Silent) {
        // Waited for: until the worker gives the link up (USB: no report within 2 s) or
        // the bound passes (TCP: a frame written twice takes longer).
        EXPECT_GE(dTookMs,
                  std::min(CLinkWorker::USB_REPORT_WAIT_MS, CDeviceSession::FLUSH_BOUND_MS));
    } else if (row.eDevice != FlushDevice::Answers) {
        EXPECT_LT(dTookMs, CDeviceSession::FLUSH_BOUND_MS / 10) << "it waited";
    }
    EXPECT_LT(dTookMs, CDeviceSession::FLUSH_BOUND_MS + 1000);
    session.StopWorker(1);
}

INSTANTIATE_TEST_SUITE_P(Rows, DeviceSessionFlushTest,
                         ::testing::Combine(::testing::Values(Link::Tcp, Link::Usb),
                                            ::testing::ValuesIn(kFlushRows)),
                         FlushRowName<FlushRow>);

// A recall runs when the program ends: its volume switched off, its sixteen reads, each
// loading a block of the stored preset into what the device plays, and the volume switched
// back on behind them. The flush lets them go on: the recall ends on the device, the sound
// on; a link too slow for the bound leaves the rest unwritten and the sound off, never on
// over a preset half loaded.
struct FlushRecallRow
{
    const char* pszName;
    double dDelayMs; // the device's answer time
    CDeviceSession::FlushState eEnd;
};

const FlushRecallRow kFlushRecallRows[] = {
    {"EndsOnTheDevice", 30, CDeviceSession::FlushState::Done},
    {"TooSlowForTheBoundLeavesTheSoundOff", 300, CDeviceSession::FlushState::Left},
};

class DeviceSessionFlushReadsTest : public FlushSessionFixture<FlushRecallRow>
{
};

TEST_P(DeviceSessionFlushReadsTest, ARecallUnderWayGoesOnToItsEnd)
{
    struct NoWindow : ITransferObserver
    {
        void OnBatchQueued(TransferKind, int) override {}
        void OnBatchEnded(TransferEnd) override {}
    } window;
    const FlushRecallRow& row = std::get<1>(GetParam());
    CDeviceSession& session = *m_pSession;
    // Stored preset 2 holds other gains than the live settings.
    for (int o = 0; o < ParamImage::OUTPUT_COUNT; ++o) {
        const int nGain = 500 + o;
        m_sim.Device().WriteImage(2, GainOffset(o),
                                  {static_cast<BYTE>(nGain & 0xFF), static_cast<BYTE>(nGain >> 8)});
    }
    CSimFaults faults;
    faults.m_dDelayMs = row.dDelayMs;
    m_sim.SetFaults(faults);
    Open(std::get<0>(GetParam()), session);
    session.StartWorker();
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().StatusPolls() >= 1; }, LINK_WAIT_MS));
    g_byVolumeOn = 1;
    CDeviceOperations operations(&session, &m_model, window);
    ASSERT_TRUE(operations.ReadAllFromDevice(2));
    ASSERT_EQ(g_byVolumeOn, 1) << "the recall puts the switch back behind its reads";

    session.BeginFlush();
    ASSERT_TRUE(
        WaitFor([&] { return session.GetFlushState() != CDeviceSession::FlushState::Writing; },
                CDeviceSession::FLUSH_BOUND_MS + 1000));
    EXPECT_EQ(session.GetFlushState(), row.eEnd);
    session.StopWorker(1);

    // The switch went off; on again only behind the last of the recall's reads.
    std::vector<BYTE> volumes;
    int nRecallReads = 0;
    int nReadsAfterOn = 0;
    for (const std::vector<BYTE>& frame : FramesOnTheWire()) {
        const CSendData message(frame);
        if (message.IsSystemItem(OP_WRITE, ITEM_VOLUME))
            volumes.push_back(frame[FRAME_HEADER_SIZE + 6]);
        else if (message.IsRecallRead())
            (volumes.size() == 2 ? nReadsAfterOn : nRecallReads) += 1;
    }
    EXPECT_EQ(nReadsAfterOn, 0);
    if (row.eEnd == CDeviceSession::FlushState::Done) {
        EXPECT_EQ(volumes, (std::vector<BYTE>{0, 1}));
        EXPECT_EQ(nRecallReads, 16);
        for (int o = 0; o < ParamImage::OUTPUT_COUNT; ++o)
            EXPECT_EQ(GainOnDevice(o), 500 + o) << "output " << o << " recalled";
        EXPECT_EQ(m_sim.Device().SystemItem(ITEM_VOLUME).at(6), 1) << "the sound is on";
    } else {
        EXPECT_EQ(volumes, (std::vector<BYTE>{0}));
        EXPECT_LT(nRecallReads, 16);
        EXPECT_EQ(m_sim.Device().SystemItem(ITEM_VOLUME).at(6), 0) << "the sound stays off";
    }
}

INSTANTIATE_TEST_SUITE_P(Links, DeviceSessionFlushReadsTest,
                         ::testing::Combine(::testing::Values(Link::Tcp, Link::Usb),
                                            ::testing::ValuesIn(kFlushRecallRows)),
                         FlushRowName<FlushRecallRow>);

} // namespace
