// The program on a link that loses or refuses a frame now and then, over TCP loopback to the
// in-process simulator:
//   - edits typed into the output strips' real widgets all reach the device, the window ends
//     showing what the device holds, and the program stays online without a word, whether
//     replies get lost (of frames the device applied or not) or frames get refused (with or
//     without a real answer after the refusal), with replies cut in pieces;
//   - a device that restarted with other values while the link was down is read as at the
//     connect and shown with its values: what is typed while it is read goes nowhere, what is
//     typed once it is read stays and reaches it;
//   - a device replaced by one of another firmware while the link was down is refused as at
//     the connect, before any parameter reaches it.
#include "ConnectedViewFixture.h"
#include "StripEdits.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CShow_Link.h"
#include "model/image/SystemSettings.h"
#include "sim/CSimFrame.h"

#include <QTest>

namespace {

constexpr double kSettleMs = 60000;
constexpr int kStrips = 6;

struct FaultRow
{
    const char* pszName;
    CSimFaults faults;
};

CSimFaults Lost(bool bApplied)
{
    CSimFaults faults;
    faults.m_nSilentEvery = 13;
    faults.m_bSilentApplies = bApplied;
    return faults;
}

CSimFaults Refused(bool bThenAnswered)
{
    CSimFaults faults;
    faults.m_nNakEvery = 9;
    faults.m_bNakThenReply = bThenAnswered;
    faults.m_nSplitBytes = 7;
    return faults;
}

class LossyLinkTest : public ConnectedViewFixture
{
protected:
    // Connections the simulator accepted and status polls it answered.
    std::string Figures() const
    {
        return std::to_string(m_pServer->Accepted()) + " connections, " +
               std::to_string(m_sim.Device().StatusPolls()) + " polls";
    }

    // Every typed value is on the device and the window shows the device.
    void ExpectEditsOnDeviceAndInWindow(const CStripEdits& edits)
    {
        std::string strWhy;
        EXPECT_TRUE(WaitFor(
            [&] {
                strWhy = edits.DeviceDiffers(m_sim.Device());
                return strWhy.empty();
            },
            kSettleMs))
            << strWhy << Figures();
        EXPECT_TRUE(WaitFor(
            [&] {
                strWhy = edits.WindowDiffers(m_sim.Device());
                return strWhy.empty();
            },
            kSettleMs))
            << strWhy << Figures();
        EXPECT_TRUE(View().IsConnected());
        EXPECT_EQ(View().ControlOf<CShow_Link>(IDC_MAIN_LINK_CAPTION)->text(),
                  QStringLiteral("Connected device"));
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().strText.toStdString();
    }

    // Makes edits 0..nCount-1 of CStripEdits::Nth, one every nPauseMs (nominal). Every
    // third edit something else changes on the device too (stored preset 6's name, which
    // the window reads again with the device): a read of the device after a reconnect then
    // finds the device other than the window shows it, as it does a processor that restarted.
    void TypeEdits(CStripEdits& edits, int nCount, double dPauseMs)
    {
        for (int i = 0; i < nCount; ++i) {
            edits.Make(CStripEdits::Nth(i, kStrips));
            if (i % 3 == 2)
                m_sim.Device().WriteImage(6, 0, {'O', 't', 'h', 'e', 'r', BYTE('0' + i % 10), 0});
            KeepRunning(dPauseMs);
        }
    }
};

class LossyLinkFaultTest : public LossyLinkTest, public ::testing::WithParamInterface<FaultRow>
{
};

TEST_P(LossyLinkFaultTest, EveryTypedEditReachesTheDeviceAndTheWindowShowsIt)
{
    Connect(false);
    m_sim.SetFaults(GetParam().faults);
    CStripEdits edits(View());
    TypeEdits(edits, 18, 300);
    ExpectEditsOnDeviceAndInWindow(edits);
}

// The device restarts with other values while the link is down (the server goes and comes
// back on the same port within the worker's reconnect pause), and the user types while the
// program reads it again: the read runs as the connect's, so what is typed then changes
// nothing; the window shows the device's new values, and what is typed once the read is
// loaded stays in the window and reaches the device.
TEST_F(LossyLinkTest, ARestartedDeviceIsShownAndWhatIsTypedOnceItIsReadReachesIt)
{
    Connect(false);
    const std::uint16_t nPort = m_pServer->Port();
    CSimFaults slow; // answers slow enough to type while the device is read
    slow.m_dDelayMs = 20;
    m_sim.SetFaults(slow);
    StopServer();
    const int nGain7 = ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 7) + ParamImage::OUT_GAIN;
    m_sim.Device().WriteImage(0, static_cast<std::size_t>(nGain7), {0x20, 0x02});
    std::vector<StripValues> own;
    for (int o : {1, 2, 3})
        own.push_back(CStripEdits::DeviceValues(m_sim.Device(), o));
    StartServer(nPort);
    ASSERT_TRUE(WaitFor([&] { return View().Operations().IsRereading(); }, kSettleMs));
    const std::vector<StripEdit> typed = {StripEdit{1, StripEdit::Kind::Gain, -12},
                                          StripEdit{2, StripEdit::Kind::Mute, 0},
                                          StripEdit{3, StripEdit::Kind::Delay, 7}};
    CStripEdits during(View());
    for (const StripEdit& edit : typed)
        during.Make(edit);
    ASSERT_TRUE(WaitFor(
        [&] {
            return !View().Operations().IsRereading() && g_bTransferBusy == 0 && ViewTakesInput();
        },
        kSettleMs));
    KeepRunning(300);
    for (int o : {1, 2, 3}) {
        const StripValues device = CStripEdits::DeviceValues(m_sim.Device(), o);
        const StripValues& before = own[static_cast<std::size_t>(o - 1)];
        EXPECT_TRUE(device.gain == before.gain && device.delay == before.delay &&
                    device.on == before.on)
            << "output " << o << ": typed during the read";
    }
    EXPECT_EQ(during.WindowDiffers(m_sim.Device()), "") << "the window shows the device";
    CStripEdits edits(View());
    for (const StripEdit& edit : typed)
        edits.Make(edit);
    ExpectEditsOnDeviceAndInWindow(edits);
    EXPECT_TRUE(
        WaitFor([&] { return FaderOf(*View().GetOutputStrip(7)).GetValue() == 0x220; }, kSettleMs))
        << "the restarted device's gain of output 8";
}

// The device goes while the program is online and comes back within the worker's reconnect
// pause as a processor of another firmware: it is refused as at the connect (another major
// version with the compatibility message, another family silently), and nothing but the
// handshake and the version read reaches it, though an edit waits to be written.
TEST_F(LossyLinkTest, AReplacedDeviceOfAnotherVersionIsRefusedAsAtTheConnect)
{
    struct Row
    {
        const char* pszVersion;
        const char* pszBoxPart; // nullptr: no box
    };
    const Row rows[] = {{"RDKZ-DV2.00", "MNZE-MV2.01 to MNZE-MV2.99"}, {"RDKZ-BV1.03", nullptr}};
    Connect(false);
    const std::uint16_t nPort = m_pServer->Port();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszVersion);
        m_boxes.clear();
        StopServer();
        CStripEdits edits(View());
        edits.Make({1, StripEdit::Kind::Gain, -12});
        m_sim.Device().SetVersion(row.pszVersion);
        StartServer(nPort); // its log starts empty
        ASSERT_TRUE(WaitFor([&] { return !View().IsConnected(); }, kSettleMs));
        KeepRunning(300);
        const std::vector<SimFrame> frames = Received(false);
        EXPECT_FALSE(frames.empty());
        for (const SimFrame& frame : frames)
            EXPECT_TRUE(frame == Read(9, 0xCC) || frame == Read(9, 4) || IsPoll(frame)) << frame;
        EXPECT_FALSE(edits.DeviceDiffers(m_sim.Device()).empty()) << "the edit never reached it";
        if (row.pszBoxPart == nullptr) {
            EXPECT_TRUE(m_boxes.empty());
        } else {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_TRUE(m_boxes[0].strText.contains(QString::fromUtf8(row.pszBoxPart)))
                << m_boxes[0].strText.toStdString();
        }
        // The right firmware again, connected by the button once the device is found.
        m_sim.Device().SetVersion(CSimDevice::DEFAULT_VERSION);
        ASSERT_TRUE(WaitFor([&] { return View().Session().Net().m_bReachable != 0; }, kSettleMs));
        QTest::mouseClick(View().ControlOf<CXPButton>(IDC_MAIN_CONNECT), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, kSettleMs));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LossyLinkFaultTest,
    ::testing::Values(FaultRow{"NoFault", CSimFaults{}}, FaultRow{"LostReplies", Lost(false)},
                      FaultRow{"LostRepliesOfAppliedFrames", Lost(true)},
                      FaultRow{"RefusedFramesSplitReplies", Refused(false)},
                      FaultRow{"RefusedThenAnsweredSplitReplies", Refused(true)}),
    [](const ::testing::TestParamInfo<FaultRow>& info) { return info.param.pszName; });

} // namespace
