// lossy_soak: edits typed into the output strips of the real main view (offscreen) for
// minutes, against the simulated processor in this process over TCP on 127.0.0.1, on the
// real clock, while the link loses or refuses frames now and then. Not a test of the
// default run: a run per fault mode takes its typing time plus up to a minute.
//
//   lossy_soak [--gtest_filter=LossySoak.Mode]
//   VXM350_SOAK_EDITS (default 90) edits over VXM350_SOAK_SECONDS (default 240)
//
// Modes: LostReplies (the simulator answers no 13th frame, nor applies it),
// LostRepliesOfAppliedFrames (it applies it), RefusedFramesSplitReplies (it refuses every
// 9th frame and cuts its answers into pieces of 7 bytes). Every third edit the device's
// stored preset 6 gets another name, as if another hand or a restart changed it: a read of
// the device then finds it other than the window shows it.
//
// Each mode prints one line: the edits typed; the values typed (the last gain, delay and
// mute of each strip edited) and of those the device holds as typed at the end; the fields
// where the window (model and strip) differs from the device; the connections the simulator
// accepted (the program's reachability probe connects and closes at once, a few per run)
// and the status polls it answered; the seconds the device needed to take the last value
// after the typing ended. The mode fails when a value is missing or the window differs.
#include "ConnectedViewFixture.h"
#include "LiveLinkScale.h"
#include "StripEdits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int EnvInt(const char* pszName, int nDefault)
{
    const char* pszValue = std::getenv(pszName);
    const int n = pszValue != nullptr ? std::atoi(pszValue) : 0;
    return n > 0 ? n : nDefault;
}

// The lines of a text.
int CountLines(const std::string& strText)
{
    return static_cast<int>(std::count(strText.begin(), strText.end(), '\n'));
}

class LossySoak : public ConnectedViewFixture
{
protected:
    void Run(const char* pszMode, const CSimFaults& faults)
    {
        const int nEdits = EnvInt("VXM350_SOAK_EDITS", 90);
        const int nSeconds = EnvInt("VXM350_SOAK_SECONDS", 240);
        const CLiveLinkClock realClock(1.0);
        Connect(false);
        m_sim.SetFaults(faults);
        const int nAcceptedBefore = m_pServer->Accepted();
        const int nPollsBefore = m_sim.Device().StatusPolls();
        CStripEdits edits(View());
        const double dPauseMs = 1000.0 * nSeconds / nEdits;
        for (int i = 0; i < nEdits; ++i) {
            edits.Make(CStripEdits::Nth(i, kStrips));
            if (i % 3 == 2)
                m_sim.Device().WriteImage(6, 0, {'O', 't', 'h', 'e', 'r', BYTE('0' + i % 10), 0});
            KeepRunning(dPauseMs);
        }
        const std::int64_t nTypedAt = CTiming::PerfCounter();
        const bool bOnDevice =
            WaitFor([&] { return edits.DeviceDiffers(m_sim.Device()).empty(); }, kSettleMs);
        const double dSettleMs = CTiming::ElapsedNominalMs(nTypedAt);
        (void)WaitFor([&] { return edits.WindowDiffers(m_sim.Device()).empty(); }, kSettleMs);
        const std::string strWindow = edits.WindowDiffers(m_sim.Device());
        std::printf("%-27s edits %d, values typed %d, on the device as typed %d, window "
                    "fields off the device %d, connections %d, status polls %d, settled %s "
                    "%.1f s after the typing\n",
                    pszMode, edits.Made(), edits.Typed(), edits.OnDevice(m_sim.Device()),
                    CountLines(strWindow), m_pServer->Accepted() - nAcceptedBefore,
                    m_sim.Device().StatusPolls() - nPollsBefore, bOnDevice ? "in" : "not in",
                    dSettleMs / 1000);
        std::fflush(stdout);
        EXPECT_TRUE(bOnDevice) << edits.DeviceDiffers(m_sim.Device());
        EXPECT_TRUE(strWindow.empty()) << strWindow;
        EXPECT_TRUE(View().IsConnected());
    }

    static constexpr int kStrips = 12;
    static constexpr double kSettleMs = 60000;
};

TEST_F(LossySoak, LostReplies)
{
    CSimFaults faults;
    faults.m_nSilentEvery = 13;
    Run("lost reply every 13th", faults);
}

TEST_F(LossySoak, LostRepliesOfAppliedFrames)
{
    CSimFaults faults;
    faults.m_nSilentEvery = 13;
    faults.m_bSilentApplies = true;
    Run("lost reply every 13th, applied", faults);
}

TEST_F(LossySoak, RefusedFramesSplitReplies)
{
    CSimFaults faults;
    faults.m_nNakEvery = 9;
    faults.m_nSplitBytes = 7;
    Run("every 9th refused, split", faults);
}

} // namespace
