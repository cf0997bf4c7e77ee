// The program against a device that is silent, over TCP loopback to the in-process
// simulator: a device that accepts the connection and answers nothing is never shown
// online, its failure is told once, the program tries again less and less often, and
// connects by itself once the device answers; the connect button tries at once.
#include "ViewConnectFixture.h"
#include "app/CConnectionRole.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CShow_Link.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"

#include <QTest>
#include <mutex>

namespace {

constexpr double kWaitMs = 60000;

class ViewReconnectTest : public ViewConnectFixture
{
protected:
    CShow_Link& Caption() const { return *View().ControlOf<CShow_Link>(IDC_MAIN_LINK_CAPTION); }
    CXPButton& ConnectButton() const { return *View().ControlOf<CXPButton>(IDC_MAIN_CONNECT); }

    // The connect button or the caption shows the device online.
    bool ShownOnline() const
    {
        return ConnectButton().GetFirstBitmap() == 8743u ||
               Caption().text() == QStringLiteral("Connected device");
    }

    // The window's model and settings hold what the device holds.
    bool WindowHoldsTheDevice() const
    {
        std::scoped_lock lock(g_csSendQueue);
        const std::vector<BYTE> device = m_sim.Device().Image(0);
        if (!std::equal(device.begin() + ParamImage::MUSIC_OFFSET, device.end(),
                        g_ParamImage.m_byData.begin() + ParamImage::MUSIC_OFFSET))
            return false;
        for (int nItem : {2, 5, 6, 7, 8}) {
            const std::vector<BYTE> item = m_sim.Device().SystemItem(static_cast<BYTE>(nItem));
            const std::span<BYTE> local = SystemItemSlice(nItem);
            if (!std::equal(item.begin(), item.end(), local.begin(), local.end()))
                return false;
        }
        for (int o = 0; o < 12; ++o) {
            const int nGain =
                ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + ParamImage::OUT_GAIN;
            if (View().Model()->GetOutput(o)->GetGain() != (device[nGain] | device[nGain + 1] << 8))
                return false;
        }
        return true;
    }

    std::size_t Handshakes() const
    {
        const std::vector<SimFrame> frames = Received();
        return static_cast<std::size_t>(std::count(frames.begin(), frames.end(), Read(9, 0xCC)));
    }
};

TEST_F(ViewReconnectTest, ASilentDeviceIsNeverOnlineIsToldOnceAndConnectsWhenItAnswers)
{
    // Silent for the first attempts: the first fails after its two reconnects, then the
    // program waits 2 s, 4 s, 8 s ... before each attempt.
    constexpr double kSilentMs = 20000;
    CSimFaults faults;
    faults.m_dSilentForMs = kSilentMs;
    m_sim.SetFaults(faults);
    const std::int64_t nSilentFrom = CTiming::PerfCounter();
    StartServer();
    ASSERT_TRUE(Start());
    const CReconnectBackoff& backoff = View().Connection().Backoff();

    // Watched at every look until the device is read: never online while it is silent.
    double dOnlineAtMs = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (dOnlineAtMs < 0 && ShownOnline())
                dOnlineAtMs = CTiming::ElapsedNominalMs(nSilentFrom);
            return g_bDeviceSynced == 1 && ViewTakesInput();
        },
        kWaitMs * 2));
    EXPECT_GE(dOnlineAtMs, kSilentMs) << "online before the device answered";
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Connection failure!"));
    // Each failed attempt wrote the handshake read twice (the worker's own reconnect);
    // attempts came no oftener than the back-off allowed: at most three before 20 s
    // (at 0, after 6 + 2 s and after 12 + 4 s of attempts and waits), the fourth read.
    const std::size_t nHandshakes = Handshakes();
    EXPECT_GE(nHandshakes, 3u);
    EXPECT_LE(nHandshakes, 7u);
    EXPECT_TRUE(ShownOnline());
    EXPECT_FALSE(Caption().IsBlinking());
    EXPECT_EQ(backoff.NextDelay(), CReconnectBackoff::FIRST_DELAY_MS) << "reset once answered";
    EXPECT_FALSE(backoff.IsFailureTold());
    EXPECT_TRUE(WindowHoldsTheDevice());
}

TEST_F(ViewReconnectTest, TheConnectButtonTriesAtOnceWhileAnAttemptWaits)
{
    CSimFaults silent;
    silent.m_nSilentEvery = 1;
    m_sim.SetFaults(silent);
    StartServer();
    ASSERT_TRUE(Start());
    // An attempt waits for the handshake: a click drops it for a new one, at once.
    ASSERT_TRUE(WaitFor([&] { return View().IsConnected() && Handshakes() >= 1; }, kWaitMs));
    const int nAccepted = m_pServer->Accepted();
    QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
    EXPECT_TRUE(View().IsConnected());
    EXPECT_FALSE(ShownOnline());
    // The old attempt's worker has ended with the click: a new connection is the new one's.
    EXPECT_TRUE(WaitFor([&] { return m_pServer->Accepted() > nAccepted; }, 1000));
    EXPECT_TRUE(m_boxes.empty());

    // That attempt failed too (one box), and the device, found again, waits for the back-off.
    ASSERT_TRUE(WaitFor([&] { return !m_boxes.empty() && !View().IsConnected(); }, kWaitMs));
    EXPECT_FALSE(ShownOnline());
    ASSERT_TRUE(WaitFor([&] { return View().Session().Net().m_bReachable != 0; }, kWaitMs));
    EXPECT_FALSE(View().IsConnected());
    const std::size_t nBefore = Handshakes();
    m_sim.SetFaults({});
    QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
    EXPECT_TRUE(View().IsConnected()) << "connected at the click";
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, kWaitMs));
    EXPECT_EQ(Handshakes(), nBefore + 1);
    EXPECT_EQ(m_boxes.size(), 1u);

    // Online, a click closes the link; nothing connects again by itself.
    QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
    EXPECT_FALSE(View().IsConnected());
    KeepRunning(10000);
    EXPECT_FALSE(View().IsConnected());
    EXPECT_FALSE(ShownOnline());
    EXPECT_EQ(m_boxes.size(), 1u);
}

} // namespace
