// The program against the simulator over TCP loopback, with no user action: the connect
// sequence in its order, the device's data in the model and the window, the progress
// window during the read, the loss of the link and the connect that follows the device's
// return; the version check; the loopback reachability probe.
#include "ViewConnectFixture.h"
#include "app/CDisplayDlg.h"
#include "comm/CDeviceSession.h"
#include "comm/CSystemNetProbe.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CFontStatic.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/labels/CShow_Link.h"
#include "controls/lists/CComBoxBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "platform/CLoopbackGuard.h"
#include "platform/CTiming.h"

#include <QTest>

namespace {

using ViewConnectTest = ViewConnectFixture;

constexpr double kConnectMs = 60000; // nominal; the simulator's delay makes the read slow

bool ImageBlocksEqualSimulator(const CSimulator& sim)
{
    const std::vector<BYTE> device = sim.Device().Image(0);
    const int nFrom = ParamImage::MUSIC_OFFSET;
    return std::equal(device.begin() + nFrom, device.end(), g_ParamImage.m_byData.begin() + nFrom);
}

bool SystemItemsEqualSimulator(const CSimulator& sim)
{
    for (int nItem : {2, 5, 6, 7, 8}) {
        const std::vector<BYTE> device = sim.Device().SystemItem(static_cast<BYTE>(nItem));
        const std::span<BYTE> local = SystemItemSlice(nItem);
        if (!std::equal(device.begin(), device.end(), local.begin(), local.end()))
            return false;
    }
    return true;
}

TEST_F(ViewConnectTest, ConnectsByItselfReadsInOrderAndShowsTheDevice)
{
    StartWithSlowDevice();

    ASSERT_TRUE(
        WaitFor([&] { return g_pDisplayDlg != nullptr && g_pDisplayDlg->isVisible(); }, kConnectMs))
        << (m_boxes.empty() ? std::string() : m_boxes[0].strText.toStdString());
    EXPECT_TRUE(ViewBlocked());
    EXPECT_EQ(g_bDeviceSynced, 0);
    ASSERT_TRUE(
        WaitFor([&] { return g_bDeviceSynced == 1 && !g_pDisplayDlg->isVisible(); }, kConnectMs));
    m_sim.SetFaults({});
    std::string strWhy;
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(3, &strWhy); }, kConnectMs)) << strWhy;

    EXPECT_TRUE(ImageBlocksEqualSimulator(m_sim));
    EXPECT_TRUE(SystemItemsEqualSimulator(m_sim));
    EXPECT_EQ(View().ControlOf<CXPButton>(IDC_MAIN_CONNECT)->GetFirstBitmap(), 8743u);
    EXPECT_TRUE(WaitFor([&] { return View().Connection().LinkLamp() == 1; }, 5000));
    EXPECT_EQ(View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND)->text(), QStringLiteral("AUX"));
    EXPECT_EQ(View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_SOURCE)->text(),
              QStringLiteral("S/PDIF"));
    EXPECT_FALSE(ViewBlocked());
    EXPECT_EQ(g_pDisplayDlg->StatusText()->text(), QStringLiteral("End of data transmission"));
    EXPECT_EQ(g_bTransferBusy, 0);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0].strText.toStdString();
}

// The program ended during the connect's read, once its system data is in and the name is
// to be written back behind the blocks still to read: nothing the user changed is pending,
// so it ends as soon as that name is written, with nothing to tell, and reads no more.
TEST_F(ViewConnectTest, EndedDuringTheConnectsReadItEndsAtOnceWithNothingToTell)
{
    StartWithSlowDevice();
    ASSERT_TRUE(WaitFor(
        [&] { return g_bTransferBusy != 0 && g_bConnectPending == 0 && g_bDeviceSynced == 0; },
        kConnectMs));
    const std::size_t nFramesAtEnd = Received().size();
    m_boxes.clear();

    const std::int64_t nStart = CTiming::PerfCounter();
    bool bEnded = false;
    View().EndAfterFlush([&] { bEnded = true; });
    ASSERT_TRUE(WaitFor([&] { return bEnded; }, 2 * CDeviceSession::FLUSH_BOUND_MS));
    // The read under way and the name: two answers of the slow device, not the twelve reads
    // still queued and the bound.
    EXPECT_LT(CTiming::ElapsedNominalMs(nStart), CDeviceSession::FLUSH_BOUND_MS / 2);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0].strText.toStdString();
    EXPECT_LE(Received().size(), nFramesAtEnd + 2);
}

TEST_F(ViewConnectTest, LossIsReportedOnceAndTheReturningDeviceIsReadAgain)
{
    StartServer();
    const std::uint16_t nPort = m_pServer->Port();
    ASSERT_TRUE(Start());
    std::string strWhy;
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(3, &strWhy); }, kConnectMs)) << strWhy;
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1; }, kConnectMs));

    StopServer();
    ASSERT_TRUE(WaitFor([&] { return !View().IsConnected() && !m_boxes.empty(); }, 30000));
    KeepRunning(500);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Connection failure!"));
    EXPECT_EQ(m_boxes[0].nTimeoutMs, 2000);
    EXPECT_EQ(View().ControlOf<CShow_Link>(IDC_MAIN_LINK_CAPTION)->text(),
              QStringLiteral("Not connected devices"));
    EXPECT_TRUE(View().ControlOf<CShow_Link>(IDC_MAIN_LINK_CAPTION)->IsBlinking());
    EXPECT_EQ(View().ControlOf<CXPButton>(IDC_MAIN_CONNECT)->GetFirstBitmap(), 8753u);
    EXPECT_EQ(View().Connection().LinkLamp(), 0);
    EXPECT_EQ(View().Session().Command().GetCount(), 0);
    EXPECT_EQ(g_bDeviceSynced, 0);
    EXPECT_EQ(g_nLinkType, LINK_NONE);

    // The device comes back on the same port: connected and read again, by itself.
    StartServer(nPort);
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(3, &strWhy); }, kConnectMs)) << strWhy;
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1; }, kConnectMs));
    EXPECT_EQ(m_boxes.size(), 1u);

    // A click on the connect button disconnects, and nothing connects against that choice.
    ASSERT_TRUE(WaitFor([&] { return !ViewBlocked(); }, 1000)); // the transfer is over
    QTest::mouseClick(View().ControlOf<CXPButton>(IDC_MAIN_CONNECT), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !View().IsConnected(); }, 5000));
    KeepRunning(5000);
    EXPECT_FALSE(View().IsConnected());
    EXPECT_EQ(g_nLinkType, LINK_NONE);
}

TEST_F(ViewConnectTest, VersionTable)
{
    struct Row
    {
        const char* pszVersion;
        bool bConnects;
        const char* pszBoxPart; // nullptr: no box
    };
    const Row rows[] = {
        {"RDKZ-DV1.03", true, nullptr},
        {"RDKZ-DV2.00", false,
         " If software version is lower than the device version, only "
         "the software at version, MNZE-MV2.01 to MNZE-MV2.99, can be "
         "connected with this device."},
        {"RDKZ-DV0.99", false, "RDZE-MV1.01 to RDZE-MV1.99"},
        {"RDKZ-DVx.00", false, "RDZE-MV1.01 to RDZE-MV1.99"},
        {"RDKZ-BV5.00", false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszVersion);
        m_boxes.clear();
        m_sim.Device().SetVersion(row.pszVersion);
        StartServer();
        ASSERT_TRUE(Start());
        if (row.bConnects) {
            ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1; }, kConnectMs));
            EXPECT_TRUE(m_boxes.empty());
        } else {
            ASSERT_TRUE(WaitFor(
                [&] {
                    const auto frames = Received();
                    return frames.size() >= 2 && g_nLinkType == LINK_NONE && !View().IsConnected();
                },
                kConnectMs));
            KeepRunning(300);
            for (const SimFrame& frame : Received())
                EXPECT_TRUE(frame == Read(9, 0xCC) || frame == Read(9, 4) || IsPoll(frame))
                    << frame;
            if (row.pszBoxPart == nullptr) {
                EXPECT_TRUE(m_boxes.empty());
            } else {
                ASSERT_EQ(m_boxes.size(), 1u);
                EXPECT_TRUE(m_boxes[0].strText.contains(QString::fromUtf8(row.pszBoxPart)))
                    << m_boxes[0].strText.toStdString();
                EXPECT_EQ(m_boxes[0].nTimeoutMs, 0);
            }
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_szDeviceVersion.data())),
                      std::string(11, ' '));
            EXPECT_EQ(g_szDeviceVersion[11], 0);
        }
        Stop();
        StopServer();
    }
}

TEST_F(ViewConnectTest, VersionMismatchTextInChinese)
{
    ASSERT_TRUE(Start());
    g_bChineseUi = 1;
    g_szDeviceVersion[7] = '2';
    CVXM350View::ShowVersionMismatch();
    g_szDeviceVersion[7] = '0';
    CVXM350View::ShowVersionMismatch();
    g_bChineseUi = 0;
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_TRUE(m_boxes[0].strText.contains(QString::fromUtf8("MNZE-MV2.01到MNZE-MV2.99")));
    EXPECT_TRUE(m_boxes[1].strText.contains(QString::fromUtf8("RDZE-MV1.01到RDZE-MV1.99")));
}

TEST(LoopbackReachability, AnsweringMeansAcceptingOnTheDevicePort)
{
    CSimulator sim;
    CSimTcpServer server(sim);
    ASSERT_TRUE(server.Start(0));
    std::uint32_t nLoopback = 0;
    ASSERT_TRUE(CLoopbackGuard::ParseIPv4("127.0.0.1", nLoopback));
    EXPECT_TRUE(CSystemNetProbe::ProbeLoopbackPort(nLoopback, server.Port(), nullptr));
    EXPECT_TRUE(WaitFor([&] { return server.Accepted() >= 1; }, 1000));
    const std::uint16_t nPort = server.Port();
    server.Stop();
    EXPECT_FALSE(CSystemNetProbe::ProbeLoopbackPort(nLoopback, nPort, nullptr));
    EXPECT_EQ(sim.FramesReceived(), 0);
}

} // namespace

namespace {

// A recall of stored preset 3: the mute bracket around the sixteen recall reads and the
// name write, the image loaded as preset 3.
TEST_F(ViewConnectTest, RecallOfAStoredPresetIsMutedAndLoaded)
{
    StartServer();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(3); }, kConnectMs));
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && !ViewBlocked(); }, kConnectMs));
    const std::size_t nBefore = Received().size();

    View().ReadAllFromDevice(3);
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && g_bTransferBusy == 0; }, kConnectMs));
    std::vector<SimFrame> expected = {Write(9, 5)};
    for (int i = 0; i < 4; ++i)
        expected.push_back(Read(3, i, 3, 0));
    for (int i = 0; i < 12; ++i)
        expected.push_back(Read(4, i, 3, 0));
    expected.push_back(Write(9, 0));
    expected.push_back(Write(9, 5));
    std::vector<SimFrame> frames;
    ASSERT_TRUE(WaitFor(
        [&] {
            frames = FramesSince(nBefore);
            return frames.size() >= expected.size();
        },
        kConnectMs));
    frames.resize(expected.size());
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(g_byMachinePreset, 3);
    for (int o = 0; o < 12; ++o)
        EXPECT_EQ(View().Model()->GetOutput(o)->GetGain(), 600 - 10 * (o + 1) - 120) << o;
}

} // namespace

namespace {

// Edits made while the device no longer answers are dropped with the lost link; the
// reconnect reads the device again, and the window shows what the device holds.
TEST_F(ViewConnectTest, EditsDuringASilentDeviceAreReplacedByTheDevicesState)
{
    StartServer();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && !ViewBlocked(); }, kConnectMs));

    CSimFaults silent;
    silent.m_nSilentEvery = 1;
    m_sim.SetFaults(silent);
    for (int o = 0; o < 12; ++o)
        View().Model()->GetOutput(o)->SetGain(static_cast<WORD>(300 + o));
    ASSERT_TRUE(WaitFor([&] { return !View().IsConnected() && !m_boxes.empty(); }, 60000));
    m_sim.SetFaults({});
    ASSERT_TRUE(WaitFor([&] { return View().IsConnected() && g_bDeviceSynced == 1; }, 60000));

    EXPECT_TRUE(ImageBlocksEqualSimulator(m_sim));
    const std::vector<BYTE> device = m_sim.Device().Image(0);
    for (int o = 0; o < 12; ++o) {
        const int nGain =
            ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + ParamImage::OUT_GAIN;
        EXPECT_EQ(View().Model()->GetOutput(o)->GetGain(), device[nGain] | device[nGain + 1] << 8)
            << o;
        EXPECT_EQ(device[nGain] | device[nGain + 1] << 8, 600 - 10 * (o + 1)) << o; // no edit
    }
    KeepRunning(2000); // and none follows later
    for (int o = 0; o < 12; ++o) {
        const int nGain =
            ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + ParamImage::OUT_GAIN;
        const std::vector<BYTE> later = m_sim.Device().Image(0);
        EXPECT_EQ(later[nGain] | later[nGain + 1] << 8, 600 - 10 * (o + 1)) << o;
    }
}

} // namespace

namespace {

// The Wi-Fi module's reset (item 65): the progress window in its factory-reset mode holds
// its bar at 108 of 110 while the command is unanswered, then shows 110 and ends with the
// success text.
TEST_F(ViewConnectTest, WifiResetDrivesTheProgressWindowsFactoryMode)
{
    // The bar climbs one step a timer tick (108 ticks, 22 nominal seconds) while the worker
    // holds the busy state for 30 nominal seconds: on this scale a loaded machine's ticks
    // may come 40 ms late each and still reach 108 in that time.
    CTiming::SetScale(std::max(CTiming::Scale(), 0.5));
    StartServer();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && !ViewBlocked(); }, kConnectMs));
    View().SendCommand(65, 0);
    ASSERT_TRUE(g_pDisplayDlg->isVisible());
    EXPECT_TRUE(g_pDisplayDlg->IsFactoryResetMode());
    ASSERT_TRUE(WaitFor([&] { return g_pDisplayDlg->ProgressBar()->GetPos() == 108; }, 60000));
    EXPECT_EQ(g_bTransferBusy, 1);
    ASSERT_TRUE(WaitFor([&] { return g_pDisplayDlg->ProgressBar()->GetPos() == 110; }, 60000));
    ASSERT_TRUE(WaitFor([&] { return !g_pDisplayDlg->isVisible(); }, 60000));
    EXPECT_EQ(g_pDisplayDlg->StatusText()->text(), QStringLiteral("Load factory default success"));
    EXPECT_EQ(m_sim.Device().WifiResets(), 1);
}

} // namespace
