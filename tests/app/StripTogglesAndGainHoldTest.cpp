// The view's handlers of the output strips' sixteen mix-source toggles and of the gain strip,
// driven through the strips' own controls and commands in the program connected to the
// simulator: the level each toggle brings back and what the processor then holds; the gain
// strip's level for every input channel byte, what goes out, and the second in which the
// processor's status replies leave the level alone.
#include "ConnectedViewFixture.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/output/COutRoute_Dlg.h"
#include "platform/CTiming.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace {

constexpr double kSendMs = 5000; // nominal: a few idle steps

class StripTogglesAndGainHoldTest : public ConnectedViewFixture
{
protected:
    void TearDown() override
    {
        if (m_pfnPump != nullptr)
            SetWaitPump(m_pfnPump);
        ConnectedViewFixture::TearDown();
    }

    CKTV_OutData& Output(int i) { return *View().Model()->GetOutput(i); }
    CGainDlg& GainStrip() { return View().Inputs().GainStrip(); }

    bool Contains(std::size_t nFrom, const SimFrame& frame) const
    {
        const std::vector<SimFrame> frames = FramesSince(nFrom);
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    }

    // The input channel byte, chosen as the kind list does; once the processor holds it, its
    // status replies (which a reply still on its way could contradict) agree.
    void ChooseInputChannel(int nChannel)
    {
        View().StartHoldTimer();
        View().SelectInputSource(nChannel, TRUE);
        ASSERT_TRUE(WaitFor([&] { return SystemByte(2, 0) == nChannel; }, kSendMs)) << nChannel;
        const int nPolls = m_sim.Device().StatusPolls();
        ASSERT_TRUE(WaitFor(
            [&] {
                return m_sim.Device().StatusPolls() >= nPolls + 2 && g_byInputChannel == nChannel;
            },
            kSendMs))
            << nChannel;
    }

    // The gain strip's spin stepped to a level: the strip's own command, which shows the
    // level on the fader and reports it to the view.
    void StepGain(int nLevel)
    {
        GainStrip().ControlOf<CNumSpin>(CGainDlg::IDC_GAIN_SPIN)->SetPos(nLevel);
        GainStrip().SendMessage(WM_COMMAND, CGainDlg::IDC_GAIN_SPIN, 0);
        Pump();
    }

    void (*m_pfnPump)() = nullptr;
};

// Each of output 3's sixteen toggles, switched on through its strip: the level the mix
// column remembers comes back (100 where it remembers none), sources 1-6 through the output
// page, 7-16 straight; both mix groups reach the processor. Off and on again keeps the 100.
TEST_F(StripTogglesAndGainHoldTest, TheSixteenTogglesBringBackTheRememberedLevel)
{
    Connect(false);
    constexpr int kOut = 3;
    for (int s = 1; s <= 16; ++s)
        Output(kOut).SetMixLevel(s, 0);
    View().Inputs().MixPanel().LoadColumnLevels();
    CRouteMixCom& column = View().Inputs().MixPanel().Column(kOut);
    std::array<int, 16> expected{};
    for (int s = 1; s <= 16; ++s) {
        // Odd sources remember nothing, even ones a level of their own.
        column.SetRestoreLevel(s, s % 2 == 0 ? 20 + s : 0);
        expected[static_cast<std::size_t>(s - 1)] = s % 2 == 0 ? 20 + s : 100;
    }
    ASSERT_TRUE(WaitFor(
        [&] {
            for (int s = 1; s <= 16; ++s) {
                if (MixLevelOnDevice(kOut, s) != 0)
                    return false;
            }
            return true;
        },
        kSendMs));
    const std::size_t nBefore = Received().size();

    COutRoute_Dlg& strip = *&View().Outputs().Strip(kOut);
    for (int s = 1; s <= 16; ++s) {
        strip.SetSourceButton(s, 0);
        strip.SendMessage(WM_COMMAND, COutRoute_Dlg::kSourceIds[static_cast<std::size_t>(s - 1)],
                          0);
        Pump();
        const int nLevel = expected[static_cast<std::size_t>(s - 1)];
        EXPECT_EQ(Output(kOut).GetMixLevel(s), nLevel) << "source " << s;
        EXPECT_EQ(column.Edit(s).text(), QString::number(nLevel)) << "source " << s;
    }
    EXPECT_TRUE(WaitFor(
        [&] {
            for (int s = 1; s <= 16; ++s) {
                if (MixLevelOnDevice(kOut, s) != expected[static_cast<std::size_t>(s - 1)])
                    return false;
            }
            return true;
        },
        kSendMs));
    EXPECT_TRUE(Contains(nBefore, Write(4, kOut, 0, 33)));
    EXPECT_TRUE(Contains(nBefore, Write(4, kOut, 0, 34)));

    // Source 9 off, then on: 0 at the processor, then the 100 it now remembers.
    for (const int nLevel : {0, 100}) {
        strip.SendMessage(WM_COMMAND, COutRoute_Dlg::kSourceIds[8], 0);
        Pump();
        EXPECT_EQ(Output(kOut).GetMixLevel(9), nLevel);
        EXPECT_TRUE(WaitFor([&] { return MixLevelOnDevice(kOut, 9) == nLevel; }, kSendMs))
            << nLevel;
    }
}

// The gain strip's level for every input channel byte, stepped with its spin: 0 to 5 keep
// it (system item 2 has a level byte for each) and the processor gets it at once; a byte
// above 5 (6, 9) has no level, compares with 0, keeps nothing, and still sends the levels
// when the level is not 0. (A click into the strip's field reports the level it shows,
// which for that byte is not the 0 it compares with; the spin reports only the step.)
TEST_F(StripTogglesAndGainHoldTest, TheGainStripsLevelForEveryInputChannelByte)
{
    Connect(false);
    struct Row
    {
        int nChannel;
        int nLevel;
        bool bStored; // the channel byte keeps a level
        bool bSent;
    };
    const Row rows[] = {
        {0, 40, true, true},  {1, 45, true, true}, {2, 48, true, true},
        {3, 52, true, true},  {5, 55, true, true}, {4, 50, true, true},
        {6, 35, false, true}, {4, 0, true, true},  {9, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "channel byte " << row.nChannel << ", " << row.nLevel);
        ChooseInputChannel(row.nChannel);
        std::array<BYTE, 6> before{};
        std::copy(g_byChannelLevel.begin(), g_byChannelLevel.end(), before.begin());
        if (row.bStored) {
            ASSERT_NE(before[static_cast<std::size_t>(row.nChannel)], row.nLevel);
        }
        const std::size_t nBefore = Received().size();
        StepGain(row.nLevel);
        EXPECT_EQ(GainStrip().GetSliderValue(), row.nLevel);
        if (!row.bSent) {
            KeepRunning(300);
            EXPECT_FALSE(Contains(nBefore, Write(9, 2)))
                << ::testing::PrintToString(FramesSince(nBefore));
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return Contains(nBefore, Write(9, 2)); }, kSendMs));
        for (int i = 0; i < 6; ++i) {
            const std::size_t n = static_cast<std::size_t>(i);
            const int nLevel = i == row.nChannel && row.bStored ? row.nLevel : before[n];
            EXPECT_EQ(g_byChannelLevel[n], nLevel) << i;
            EXPECT_EQ(SystemByte(2, 2 + i), nLevel) << i;
        }
        EXPECT_EQ(SystemByte(2, 0), row.nChannel);
    }
}

// A level from the gain strip holds for a (scaled) second: a status reply that brings the
// processor's other level within it changes nothing; the first one after it does.
TEST_F(StripTogglesAndGainHoldTest, StatusRepliesWithinTheHoldLeaveTheLevelAlone)
{
    Connect(false);
    ChooseInputChannel(1);
    // A hold long enough that a loaded machine is well within it when it looks: the real
    // second (at half of it, a click's handling on a machine at a load average of 40 took
    // longer, and the hold had ended before the test looked).
    CTiming::SetScale(1.0);
    StepGain(50);
    ASSERT_EQ(g_byChannelLevel[1], 50);

    // From here the interface thread handles nothing until asked: the hold's timer cannot
    // run out, while the worker goes on polling.
    m_pfnPump = test_wait::g_pfnPump;
    SetWaitPump(nullptr);
    ASSERT_TRUE(WaitFor([&] { return SystemByte(2, 3) == 50; }, kSendMs));
    std::vector<BYTE> levels = m_sim.Device().SystemItem(2);
    levels[3] = 20; // the processor's own level now
    m_sim.Device().SetSystemItem(2, levels);
    const int nPolls = m_sim.Device().StatusPolls();
    ASSERT_TRUE(WaitFor(
        [&] { return m_sim.Device().StatusPolls() >= nPolls + 2 && g_nDeviceStatus[3] == 20; },
        kSendMs));
    SetWaitPump(m_pfnPump);
    m_pfnPump = nullptr;

    // The status replies' message, handled within the hold.
    ASSERT_TRUE(View().Inputs().IsGainHeld());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g_byChannelLevel[1], 50);
    EXPECT_EQ(GainStrip().GetSliderValue(), 50);

    ASSERT_TRUE(WaitFor([&] { return !View().Inputs().IsGainHeld(); }, 2000));
    EXPECT_TRUE(WaitFor([&] { return g_byChannelLevel[1] == 20; }, kSendMs));
    EXPECT_EQ(GainStrip().GetSliderValue(), 20);
}

} // namespace
