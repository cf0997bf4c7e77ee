// The network link: subnet matching, ping output and address checks, the one-shot ping
// and child process, the reachability tick and thread, and the TCP client against the
// simulator on 127.0.0.1. Nothing here reaches any other address.
#include "FakeNetProbe.h"
#include "LiveLinkScale.h"
#include "ProgramStateReset.h"
#include "WaitFor.h"
#include "comm/CNet_Socket.h"
#include "comm/CPing_Net_Thread.h"
#include "comm/CSystemNetProbe.h"
#include "comm/LinkGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/CChildProcess.h"
#include "platform/CMessageRecorder.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

// The program state of a fresh start with the device on loopback; the state and the clock
// scale are put back after a test.
class NetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramState();
        m_dSavedScale = CTiming::Scale();
        g_strDeviceIp = "127.0.0.1";
    }
    void TearDown() override
    {
        CTiming::SetScale(m_dSavedScale);
        ResetProgramState();
    }

    double m_dSavedScale = 1;
};

TEST(NetSubnetTest, ComparesTheOctetsWhereTheMaskIs255)
{
    struct Case
    {
        const char *pszLocal, *pszMask, *pszDevice;
        bool bSame;
    } const cases[] = {
        {"192.168.1.20", "255.255.255.0", "192.168.1.254", true},
        {"192.168.1.20", "255.255.255.0", "192.168.2.254", false},
        {"192.168.1.20", "255.255.255.0", "10.168.1.254", false},
        {"10.10.96.7", "255.255.240.0", "10.10.100.254", true}, // only the first two octets count
        {"10.10.96.7", "255.255.240.0", "10.11.100.254", false},
        {"10.10.96.7", "255.255.255.255", "10.10.96.7", true},
        {"0.0.0.0", "0.0.0.0", "10.10.100.254", false}, // an adapter without an address
        {"0.0.0.0", "0.0.0.0", "0.0.0.0", false},
        {"127.0.0.1", "255.0.0.0", "127.0.0.1", true}, // loopback
        {"127.0.0.1", "255.0.0.0", "127.45.6.7", true},
        {"127.0.0.1", "255.0.0.0", "128.0.0.1", false},
        {"192.168.1.20", "255.255.255.0", "192.168.1", false}, // not an address
        {"192.168.1.20", "255.255.255.0", "", false},
        {"192.168.1.20", "255.255.255.0", "192.168.1.999", false},
        {"192.168.1.20", "garbage", "192.168.1.20", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNet_Socket::IsSameSubnet(c.pszLocal, c.pszMask, c.pszDevice), c.bSame)
            << c.pszLocal << " / " << c.pszMask << " vs " << c.pszDevice;
}

TEST(NetPingTest, AnAnswerIsTtlInAnyCase)
{
    struct Case
    {
        const char* pszName;
        std::string strOutput;
        bool bAnswer;
    } const cases[] = {
        {"Linux",
         "PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n64 bytes from 127.0.0.1: icmp_seq=1 "
         "ttl=64 time=0.05 ms\n",
         true},
        {"Windows, English",
         "Pinging 10.10.100.254 with 32 bytes of data:\r\nReply from 10.10.100.254: bytes=32 "
         "time=3ms TTL=255\r\n",
         true},
        {"Windows, Chinese",
         "正在 Ping 10.10.100.254 具有 32 字节的数据:\r\n来自 10.10.100.254 的回复: 字节=32 "
         "时间=3ms TTL=255\r\n",
         true},
        {"Windows, German", "Antwort von 10.10.100.254: Bytes=32 Zeit<1ms TTL=64\r\n", true},
        {"mixed case", "... Ttl=12 ...", true},
        {"Linux, no answer",
         "PING 10.1.1.1 (10.1.1.1) 56(84) bytes of data.\n\n--- 10.1.1.1 ping statistics ---\n1 "
         "packets transmitted, 0 received, 100% packet loss, time 0ms\n",
         false},
        {"host unreachable", "Reply from 10.10.100.1: Destination host unreachable.\r\n", false},
        {"time-out", "Request timed out.\r\n", false},
        {"TTL without '='", "Reply from 10.0.0.1: TTL expired in transit.\r\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSystemNetProbe::IsPingAnswer(c.strOutput), c.bAnswer) << c.pszName;
}

TEST_F(NetTest, OnlyAValidatedLoopbackAddressIsPinged)
{
    CMessageRecorder view;
    FakeNetProbe probe;
    CNet_Socket socket(view, probe);
    const char* const refused[] = {
        "",           "127.0.0.1; reboot", "127.0.0.1 -f", "-f",        "127.0.0.256",
        "127.1",      " 127.0.0.1",        "127.0.0.1\n",  "localhost", "10.10.100.254",
        "192.168.1.1"};
    for (const char* pszAddress : refused) {
        g_strDeviceIp = pszAddress;
        EXPECT_FALSE(socket.PingDevice()) << pszAddress;
    }
    EXPECT_TRUE(probe.Pinged().empty());
    g_strDeviceIp = "127.0.0.1";
    EXPECT_TRUE(socket.PingDevice());
    EXPECT_EQ(probe.Pinged(), std::vector<std::string>{"127.0.0.1"});

    // The system probe refuses the same way, and passes the address as an argument of its own.
    CSystemNetProbe system;
    for (const char* pszAddress : refused)
        EXPECT_FALSE(system.Ping(pszAddress, nullptr)) << pszAddress;
    EXPECT_EQ(CSystemNetProbe::PingCommand("127.0.0.1"),
              (std::vector<std::string>{"ping", "-n", "-c", "1", "-W", "1", "127.0.0.1"}));
}

// The kernel answers pings on all of 127.0.0.0/8, listening or not: on loopback the device
// answers when its TCP port accepts a connection (no byte is sent).
TEST_F(NetTest, LoopbackAnswersWhenTheDevicePortAccepts)
{
    CSimulator sim;
    CSimTcpServer server(sim);
    ASSERT_TRUE(server.Start(0));
    g_nDevicePort = server.Port();
    CSystemNetProbe probe;
    EXPECT_TRUE(probe.Ping("127.0.0.1", nullptr));
    CEvent quit(true, true);
    EXPECT_FALSE(probe.Ping("127.0.0.1", &quit));
    server.Stop();
    EXPECT_FALSE(probe.Ping("127.0.0.1", nullptr));
    EXPECT_EQ(sim.FramesReceived(), 0);
}

TEST_F(NetTest, SystemAdaptersIncludeLoopback)
{
    CSystemNetProbe probe;
    const std::vector<NetAdapter> adapters = probe.LocalAdapters();
    EXPECT_NE(std::find(adapters.begin(), adapters.end(), NetAdapter{"127.0.0.1", "255.0.0.0"}),
              adapters.end());
    CMessageRecorder view;
    CNet_Socket socket(view, probe);
    EXPECT_TRUE(socket.IsDeviceOnLan());
    g_strDeviceIp = "127.3.2.1";
    EXPECT_TRUE(socket.IsDeviceOnLan());
}

TEST(ChildProcessTest, OutputIsReadToTheEnd)
{
    const auto result = CChildProcess::Run({"seq", "1", "5000"}, 60000);
    ASSERT_EQ(result.eOutcome, CChildProcess::Outcome::Exited);
    EXPECT_EQ(result.nExitCode, 0);
    EXPECT_EQ(result.strOutput.substr(0, 4), "1\n2\n");
    EXPECT_EQ(result.strOutput.substr(result.strOutput.size() - 5), "5000\n");

    const auto failed = CChildProcess::Run({"ls", "/nonexistent-vxm350"}, 60000);
    ASSERT_EQ(failed.eOutcome, CChildProcess::Outcome::Exited);
    EXPECT_NE(failed.nExitCode, 0);
    EXPECT_FALSE(failed.strOutput.empty()) << "standard error is captured too";
}

TEST(ChildProcessTest, LimitsQuitAndMissingPrograms)
{
    const auto long1 = CChildProcess::Run({"sleep", "30"}, 100);
    EXPECT_EQ(long1.eOutcome, CChildProcess::Outcome::TimedOut);
    CEvent quit(true, true);
    EXPECT_EQ(CChildProcess::Run({"sleep", "30"}, 60000, &quit).eOutcome,
              CChildProcess::Outcome::Stopped);
    EXPECT_EQ(CChildProcess::Run({"vxm350-no-such-program"}, 60000).eOutcome,
              CChildProcess::Outcome::Failed);
    EXPECT_EQ(CChildProcess::Run({}, 60000).eOutcome, CChildProcess::Outcome::Failed);
    // Far more output than is kept: the child still finishes.
    const auto big = CChildProcess::Run({"seq", "1", "100000"}, 60000);
    EXPECT_EQ(big.eOutcome, CChildProcess::Outcome::Exited);
    EXPECT_EQ(big.strOutput.size(), CChildProcess::MAX_OUTPUT);
}

TEST_F(NetTest, ReachabilityIsReportedOncePerChangeToAnswering)
{
    CMessageRecorder view;
    FakeNetProbe probe;
    CNet_Socket socket(view, probe);
    const std::atomic<BYTE> running{1};

    probe.m_bAnswers = false;
    EXPECT_FALSE(socket.CheckLink(&running));
    EXPECT_EQ(socket.m_bReachable, 0);
    EXPECT_EQ(probe.Pinged().size(), 1u);

    probe.m_bAnswers = true;
    EXPECT_TRUE(socket.CheckLink(&running));
    EXPECT_EQ(socket.m_bReachable, 1);
    EXPECT_EQ(view.Count(WM_DEVICE_REACHABLE), 1u);

    // While it answers only the subnet is checked.
    EXPECT_TRUE(socket.CheckLink(&running));
    EXPECT_TRUE(socket.CheckLink(&running));
    EXPECT_EQ(probe.Pinged().size(), 2u);
    EXPECT_EQ(view.Count(WM_DEVICE_REACHABLE), 1u);

    // Leaving the subnet makes it unknown; coming back pings and reports again.
    probe.SetAdapters({{"192.168.1.20", "255.255.255.0"}});
    EXPECT_FALSE(socket.CheckLink(&running));
    EXPECT_EQ(socket.m_bReachable, 0);
    EXPECT_EQ(probe.Pinged().size(), 2u);
    probe.SetAdapters({{"192.168.1.20", "255.255.255.0"}, {"127.0.0.1", "255.0.0.0"}});
    EXPECT_TRUE(socket.CheckLink(&running));
    EXPECT_EQ(probe.Pinged().size(), 3u);
    EXPECT_EQ(view.Count(WM_DEVICE_REACHABLE), 2u);

    // A stopped timer changes nothing.
    const std::atomic<BYTE> stopped{0};
    probe.SetAdapters({});
    EXPECT_FALSE(socket.CheckLink(&stopped));
    EXPECT_EQ(socket.m_bReachable, 1);
}

TEST_F(NetTest, AfterAnUpgradeTheReportWaitsAndAStopCancelsIt)
{
    CMessageRecorder view;
    FakeNetProbe probe;
    CNet_Socket socket(view, probe);
    const std::atomic<BYTE> running{1};

    g_bUpgradeFinished = 1;
    CEvent stop(true, true);
    EXPECT_FALSE(socket.CheckLink(&running, &stop));
    EXPECT_EQ(view.Count(WM_DEVICE_REACHABLE), 0u);
    EXPECT_EQ(socket.m_bReachable, 0);

    EXPECT_TRUE(socket.CheckLink(&running));
    EXPECT_EQ(view.Count(WM_DEVICE_REACHABLE), 1u);
    EXPECT_EQ(g_bUpgradeFinished, 0);
}

TEST_F(NetTest, TheThreadReportsAndStopsPromptly)
{
    CMessageRecorder view;
    FakeNetProbe probe;
    CNet_Socket socket(view, probe);
    socket.StartPing();
    ASSERT_TRUE(WaitFor([&] { return view.Count(WM_DEVICE_REACHABLE) > 0; }, 50000));
    socket.StopPing(true);
    EXPECT_EQ(socket.PingThread().m_bBusy, 0);

    // Stopping while a tick is inside its ping returns once the tick has ended.
    socket.m_bReachable = 0;
    probe.m_bHold = true;
    probe.m_started.Reset();
    const int nReturned = probe.m_nReturned;
    socket.StartPing();
    ASSERT_TRUE(WaitFor([&] { return probe.m_started.IsSet(); }, 50000));
    socket.StopPing(true);
    EXPECT_EQ(probe.m_nReturned, nReturned + 1);
    EXPECT_EQ(socket.PingThread().m_bBusy, 0);
    EXPECT_TRUE(socket.PingThread().IsAlive());
    EXPECT_EQ(view.Count(WM_DEVICE_REACHABLE), 1u) << "a stopped tick reports nothing";

    // Probing starts again after a stop; without keeping the thread, it ends.
    probe.m_bHold = false;
    socket.StartPing();
    ASSERT_TRUE(WaitFor([&] { return view.Count(WM_DEVICE_REACHABLE) > 0; }, 50000));
    socket.StopPing(false);
    EXPECT_FALSE(socket.PingThread().IsAlive());
}

// With the device address off every local subnet there is nothing to ping: the thread
// sleeps until an adapter's address changes or probing is started again, instead of
// reading the adapters every tick.
TEST_F(NetTest, OffEverySubnetTheThreadWaitsForAnAddressChange)
{
    CMessageRecorder view;
    FakeNetProbe probe;
    probe.m_bTellsChanges = true;
    probe.SetAdapters({{"192.168.1.20", "255.255.255.0"}});
    CNet_Socket socket(view, probe);
    socket.StartPing();
    ASSERT_TRUE(WaitFor([&] { return probe.m_nAdapterReads > 0; }, 5000));
    KeepRunning(3000); // a ticking thread would have read them at least twice more
    EXPECT_EQ(probe.m_nAdapterReads, 1);
    EXPECT_TRUE(probe.Pinged().empty());

    // An address on the device's subnet comes: the next tick pings and reports.
    probe.SetAdapters({{"192.168.1.20", "255.255.255.0"}, {"127.0.0.1", "255.0.0.0"}});
    probe.m_adapterChanges.Set();
    ASSERT_TRUE(WaitFor([&] { return view.Count(WM_DEVICE_REACHABLE) > 0; }, 5000));
    socket.StopPing(true);

    // Probing started again looks again at once (the device address may have changed
    // meanwhile), and a stop ends the wait.
    socket.m_bReachable = 0;
    view.Clear();
    probe.SetAdapters({{"127.0.0.1", "255.255.255.0"}});
    g_strDeviceIp = "127.0.1.1";
    const int nReadsBefore = probe.m_nAdapterReads;
    socket.StartPing();
    // The tick is busy before it reads the adapters: both, and it is past the read.
    ASSERT_TRUE(WaitFor(
        [&] { return socket.PingThread().m_bBusy != 0 && probe.m_nAdapterReads > nReadsBefore; },
        5000));
    const int nReads = probe.m_nAdapterReads;
    KeepRunning(3000);
    EXPECT_EQ(probe.m_nAdapterReads, nReads);
    g_strDeviceIp = "127.0.0.1";
    socket.StartPing();
    ASSERT_TRUE(WaitFor([&] { return view.Count(WM_DEVICE_REACHABLE) > 0; }, 5000));

    socket.StopPing(true);

    // A stop ends the wait.
    socket.m_bReachable = 0;
    probe.SetAdapters({});
    const int nBefore = probe.m_nAdapterReads;
    socket.StartPing();
    ASSERT_TRUE(WaitFor([&] { return probe.m_nAdapterReads > nBefore; }, 5000));
    KeepRunning(1500);
    socket.StopPing(true);
    EXPECT_EQ(socket.PingThread().m_bBusy, 0);
    EXPECT_TRUE(socket.PingThread().IsAlive());
}

// A tick that ends in a pause holds the thread up to the next tick, which then runs
// without the thread waiting for it again: one wake-up per tick. Ticks keep their places
// on the period.
TEST(PingThreadTest, AHeldTickRunsTheNextWithoutAWaitOfItsOwn)
{
    std::atomic<int> nTicks{0};
    CPing_Net_Thread* pThread = nullptr;
    CPing_Net_Thread thread([&](const std::atomic<BYTE>*, const CEvent* pStop) {
        ++nTicks;
        pThread->HoldTick(1000, pStop);
    });
    pThread = &thread;
    thread.StartTimer(500);
    ASSERT_TRUE(WaitFor([&] { return nTicks >= 4; }, 10000));
    thread.StopTimer();
    EXPECT_EQ(thread.m_nTimerWaits, 1) << "only for the first tick";
    EXPECT_EQ(thread.m_bBusy, 0);

    // Outside a tick of the thread it is a plain pause.
    CEvent stop(true, true);
    EXPECT_FALSE(thread.HoldTick(1000, &stop));
    EXPECT_TRUE(thread.HoldTick(1, nullptr));
}

// The timer armed again while a tick pauses (a lost device is looked for anew): the pause
// ends, and the new arming's first tick comes one period after it, not after the rest of
// the old pause and another period.
TEST(PingThreadTest, ArmingAgainEndsATicksPause)
{
    CLiveLinkClock clock;
    std::atomic<int> nTicks{0};
    CEvent pausing;
    CPing_Net_Thread* pThread = nullptr;
    CPing_Net_Thread thread([&](const std::atomic<BYTE>*, const CEvent* pStop) {
        ++nTicks;
        pausing.Set();
        pThread->HoldTick(4000, pStop);
    });
    pThread = &thread;
    thread.StartTimer(500);
    ASSERT_TRUE(WaitFor([&] { return pausing.IsSet(); }, 10000));
    const std::int64_t nArmed = CTiming::PerfCounter();
    thread.StartTimer(500);
    ASSERT_TRUE(WaitFor([&] { return nTicks >= 2; }, 10000));
    const double dTickMs = CTiming::ElapsedNominalMs(nArmed);
    thread.StopTimer();
    EXPECT_GE(dTickMs, 500);
    EXPECT_LT(dTickMs, 2000) << "the first tick waited for the old arming's pause";
}

// The system's own probe hears of address changes through a watch that ends with it.
TEST(NetAdapterWatchTest, TheSystemProbeWatchesAddressesAndEndsPromptly)
{
    auto pProbe = std::make_unique<CSystemNetProbe>();
    CEvent* pChanges = pProbe->AdapterChanges();
    ASSERT_NE(pChanges, nullptr) << "no routing socket on this machine";
    EXPECT_EQ(pProbe->AdapterChanges(), pChanges);
    pProbe.reset();
}

// The TCP client against the simulator on a loopback port.
class NetSocketSimTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        std::string strError;
        ASSERT_TRUE(m_server.Start(0, &strError)) << strError;
        g_nDevicePort = m_server.Port();
        m_socket.m_bReachable = 1;
    }
    void TearDown() override
    {
        m_socket.Close();
        m_server.Stop();
        NetTest::TearDown();
    }

    bool SendFrame(const std::vector<BYTE>& frame)
    {
        return m_socket.Send(reinterpret_cast<const char*>(frame.data()),
                             static_cast<int>(frame.size()));
    }
    // Receives until nWanted bytes have come or a receive returns anything but data.
    int ReceiveBytes(std::vector<BYTE>& bytes, std::size_t nWanted)
    {
        while (bytes.size() < nWanted) {
            int nCount = -1;
            const int nResult = m_socket.Receive(&nCount);
            if (nResult <= 0 || nResult > NET_RECV_BUFFER_SIZE) {
                EXPECT_EQ(nCount, 0);
                return nResult;
            }
            EXPECT_EQ(nCount, nResult);
            bytes.insert(bytes.end(), m_socket.m_NetRecvBuffer.begin(),
                         m_socket.m_NetRecvBuffer.begin() + nCount);
        }
        return static_cast<int>(bytes.size());
    }
    static std::vector<BYTE> ReadFrame(int nItem)
    {
        const std::unique_ptr<CSendData> pMessage = BuildSystemReadFrame(nItem, 0);
        return {pMessage->Frame().begin(), pMessage->Frame().end()};
    }
    static std::vector<BYTE> Handshake() { return ReadFrame(ITEM_HANDSHAKE); }

    CSimulator m_sim;
    CSimTcpServer m_server{m_sim};
    CMessageRecorder m_view;
    FakeNetProbe m_probe;
    CNet_Socket m_socket{m_view, m_probe};
};

TEST_F(NetSocketSimTest, ConnectsSendsAndReceives)
{
    CTiming::SetScale(LIVE_LINK_SCALE); // room for a loaded machine's late answer
    ASSERT_TRUE(m_socket.Connect());
    EXPECT_TRUE(m_socket.IsOpen());
    ASSERT_TRUE(SendFrame(Handshake()));
    std::vector<BYTE> reply;
    EXPECT_EQ(ReceiveBytes(reply, 17), 17);
    EXPECT_EQ(reply[4], OP_DATA);
    EXPECT_EQ(reply[8], ITEM_HANDSHAKE);
    EXPECT_EQ(m_server.Accepted(), 1);
}

TEST_F(NetSocketSimTest, ConnectNeedsReachableAnsweringAllowedDevice)
{
    m_socket.m_bReachable = 0;
    EXPECT_FALSE(m_socket.Connect());
    m_socket.m_bReachable = 1;
    m_probe.m_bAnswers = false;
    EXPECT_FALSE(m_socket.Connect());
    m_probe.m_bAnswers = true;
    g_strDeviceIp = "10.10.100.254"; // the guard refuses it before any traffic
    EXPECT_FALSE(m_socket.Connect());
    g_strDeviceIp = "127.0.0.1";
    g_nDevicePort = 1; // nobody listens: refused at once
    EXPECT_FALSE(m_socket.Connect());
    EXPECT_FALSE(m_socket.IsOpen());
    EXPECT_EQ(m_server.Accepted(), 0);
    EXPECT_EQ(m_probe.Pinged(), (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
}

TEST_F(NetSocketSimTest, ReceiveNeverHandsBackANegativeCount)
{
    // The connect and receive waits half a second long: on the suite's scale a loaded
    // machine that holds the simulator's thread back for a few milliseconds turns the
    // connect into a failure and the half reply before the close into a receive time-out.
    CTiming::SetScale(0.5);
    int nCount = -1;
    EXPECT_EQ(m_socket.Receive(&nCount), CNet_Socket::NET_CONNABORTED) << "no connection";
    EXPECT_EQ(nCount, 0);
    EXPECT_FALSE(SendFrame(Handshake()));

    // A silent device: the receive times out.
    CSimFaults faults;
    faults.m_nSilentEvery = 1;
    m_sim.SetFaults(faults);
    ASSERT_TRUE(m_socket.Connect());
    ASSERT_TRUE(SendFrame(Handshake()));
    nCount = -1;
    EXPECT_EQ(m_socket.Receive(&nCount), CNet_Socket::NET_TIMEDOUT);
    EXPECT_EQ(nCount, 0);
    // The caller's quit event ends a receive at once.
    CEvent quit(true, true);
    EXPECT_EQ(m_socket.Receive(&nCount, &quit), CNet_Socket::NET_INTERRUPTED);
    EXPECT_EQ(nCount, 0);

    // A device that closes the connection half way through its reply.
    faults = {};
    faults.m_nCloseEvery = 1;
    m_sim.SetFaults(faults);
    ASSERT_TRUE(m_socket.Connect());
    ASSERT_TRUE(SendFrame(Handshake()));
    std::vector<BYTE> reply;
    const int nResult = ReceiveBytes(reply, 17);
    EXPECT_EQ(nResult, CNet_Socket::NET_DISCONNECTED);
    EXPECT_LT(reply.size(), 17u);
    // Writing to the closed connection fails (no signal) within a few sends.
    bool bFailed = false;
    for (int i = 0; i < 20 && !bFailed; ++i) {
        bFailed = !SendFrame(Handshake());
        if (!bFailed)
            CTiming::Sleep(10);
    }
    EXPECT_TRUE(bFailed);
}

TEST_F(NetSocketSimTest, ShortReceivesTakeAtMostSixteenBytes)
{
    CTiming::SetScale(LIVE_LINK_SCALE); // room for a loaded machine's late answer
    ASSERT_TRUE(m_socket.Connect());
    ASSERT_TRUE(SendFrame(ReadFrame(ITEM_VERSION)));
    int nTotal = 0;
    while (nTotal < 27) {
        int nCount = 0;
        const int nResult = m_socket.ReceiveShort(&nCount);
        ASSERT_GT(nResult, 0);
        ASSERT_LE(nResult, NET_RECV_SHORT_SIZE);
        nTotal += nCount;
    }
    EXPECT_EQ(nTotal, 27);
    EXPECT_TRUE(m_socket.SetRecvTimeout(2000));
    EXPECT_EQ(m_socket.m_nRecvTimeout, 2000);
    m_socket.Close();
    EXPECT_FALSE(m_socket.SetRecvTimeout(1000));
}

} // namespace
