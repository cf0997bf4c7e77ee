// The transfer script (tests/TransferScript.h) through the view's operations, connected to
// the tuned simulator over TCP and the fake USB device: every step queues the frames of the
// recorded fixture, frame for frame, and the simulator receives them in that order.
// With VXM350_RECORD_TRANSFERS=PATH the TCP run writes what it queued to PATH instead.
#include "TransferScript.h"
#include "ConnectedViewFixture.h"
#include "SimLogReader.h"

#include "app/CDisplayDlg.h"
#include "comm/CommGlobals.h"
#include "model/image/SendQueueLock.h"
#include "res/CFileDialogRunner.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {

// Time limit passed to every WaitFor in this file: each Settle and each step's wait for its frames
// to arrive.
constexpr double kTransferMs = 60000;

// Connects the script's driver interface to the live view. Each override calls the view operation
// of the same name, so a step runs the code the UI runs. Only ReadAllPresets adds anything: it
// answers the file dialog and checks the result.
class ViewDriver : public ITransferDriver
{
public:
    explicit ViewDriver(const QString& strAllFile) : m_strAllFile(strAllFile) {}

    // Dereferences g_pView on every call, so the driver may be used only while g_pView points at a
    // live view.
    CVXM350View& View() { return *g_pView; }
    CKTV_Data& Model() override { return *View().Model(); }
    void SendPreset(int nPreset, BOOL bFull) override { View().SendPreset(nPreset, bFull); }
    void SendAllPresets() override { View().SendAllPresets(); }
    void ReadAllPresets() override
    {
        // While this hook lives, every file dialog returns m_strAllFile, so ReadAllPresetsForSave
        // saves there without user input. The hook is removed when this scope ends.
        CFileDialogRunner::ScopedHook fileHook(
            [this](const FileDialogRequest&) { return m_strAllFile; });
        // A failure is recorded, but the step goes on, so its queued frames are still compared.
        EXPECT_TRUE(View().ReadAllPresetsForSave());
    }
    void ReadAllFromDevice(int nPreset) override { View().ReadAllFromDevice(nPreset); }
    void SendOutputBlock(int nOutput) override { View().SendOutputBlock(nOutput); }
    void SendOutputBlockWithProgress(int nOutput, int nFlag) override
    {
        View().SendOutputBlockWithProgress(nOutput, nFlag);
    }
    void MuteOutputOnDevice(int nOutput) override { View().MuteOutputOnDevice(nOutput); }
    void SendInputBlock(int nInput, int nFlag) override { View().SendInputBlock(nInput, nFlag); }
    void ResetCurrentOutputEq() override { View().ResetCurrentOutputEq(); }
    void ResetInputEq(int nInput) override { View().ResetInputEq(nInput); }
    void CopyChannel(int nFrom, int nTo) override { View().CopyChannel(nFrom, nTo); }
    void CopyChannelWithCrossover(int nFrom, int nTo) override
    {
        View().CopyChannelWithCrossover(nFrom, nTo);
    }
    // The only forwarding call that returns its result, so a step can see whether any pair was
    // copied.
    BOOL CopyLeftRightPairs(int nDirection) override
    {
        return View().CopyLeftRightPairs(nDirection);
    }
    void SendCommand(int nItem, int nPreset) override { View().SendCommand(nItem, nPreset); }
    void SendOutputChannels(int nChannel, BOOL bAll) override
    {
        View().SendOutputChannels(nChannel, bAll);
    }
    void SendPresetNameAndSelect(int nPreset) override { View().SendPresetNameAndSelect(nPreset); }

private:
    // Path that the save-all step is given. It is built from the fixture's m_dir.
    QString m_strAllFile;
};

// The bool parameter picks the link: false runs over TCP and true over the fake USB device, named
// Tcp and Usb by the instantiation below.
class TransferScriptTest : public ConnectedViewFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // A frame counts as a poll by two header bytes alone, at indexes 7 and 8. The size check comes
    // first so that short frames are never indexed out of range.
    static bool IsPollBytes(const std::vector<BYTE>& bytes)
    {
        return bytes.size() >= 10 && bytes[7] == 9 && bytes[8] == 3;
    }

    // The frames received from the nFrom-th on, without the polls.
    std::vector<std::string> ReceivedSince(std::size_t nFrom)
    {
        std::vector<std::string> frames;
        const std::vector<std::vector<BYTE>>& all = m_log.Frames();
        // nFrom indexes the full log, polls included, so it matches a size taken from
        // m_log.Frames() before the step.
        for (std::size_t i = nFrom; i < all.size(); ++i) {
            if (!IsPollBytes(all[i]))
                frames.push_back(HexText(all[i]));
        }
        return frames;
    }

    // What earlier steps and the setup changed has gone out, the busy state has ended and
    // the transfer window has closed; then only polls arrive (see TransferTest's Settle).
    void Settle()
    {
        // Log length at entry. The last three frames must lie beyond it, so only polls that arrive
        // after this call count.
        const std::size_t nStart = m_log.Frames().size();
        std::size_t nLast = 0;
        // Number of consecutive checks in which the count of non-poll frames stayed the same. It
        // drops to 0 whenever a new frame arrives.
        int nStable = 0;
        ASSERT_TRUE(WaitFor(
            [&] {
                {
                    // With the lock held, the worker takes no frame while the count is read. One
                    // frame still in the queue is accepted; more than one means work is still
                    // pending.
                    std::scoped_lock lock(g_csSendQueue);
                    if (View().Session().Command().GetCount() > 1 || g_bTransferBusy != 0 ||
                        g_pDisplayDlg->isVisible())
                        return false;
                }
                const std::vector<std::vector<BYTE>>& all = m_log.Frames();
                const std::size_t nNow = static_cast<std::size_t>(
                    std::count_if(all.begin(), all.end(),
                                  [](const std::vector<BYTE>& f) { return !IsPollBytes(f); }));
                // Example: non-poll counts of 5, 5, 5 across checks give nStable 0, 1, 2. The
                // first check gives 0 because nLast starts at 0.
                nStable = nNow == nLast ? nStable + 1 : 0;
                nLast = nNow;
                constexpr std::size_t kPollsAfter = 3;
                // The size test short-circuits before all.end() - kPollsAfter is formed, so the
                // iterator never goes before begin().
                return nStable >= 20 && all.size() >= nStart + kPollsAfter &&
                       std::all_of(all.end() - kPollsAfter, all.end(), IsPollBytes);
            },
            kTransferMs));
    }

    // Reads the simulator's log and returns its frames in order of arrival. It is opened on
    // m_strLog once connected.
    SimLogReader m_log;
};

// Each test runs twice. The name suffix shows which link failed.
INSTANTIATE_TEST_SUITE_P(Links, TransferScriptTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Usb" : "Tcp");
                         });

TEST_P(TransferScriptTest, EveryStepQueuesTheRecordedFramesAndTheDeviceReceivesThem)
{
    const char* pszRecord = std::getenv("VXM350_RECORD_TRANSFERS");
    // An empty value counts as unset, so only a non-empty path turns on recording.
    const bool bRecord = pszRecord != nullptr && *pszRecord != 0;
    // Only the TCP instance records, so the two instances never write the same file.
    if (bRecord && GetParam())
        GTEST_SKIP() << "recording over TCP only";
    // Read in both modes, but it must be non-empty only when comparing. A first recording may
    // start with no fixture.
    const TransferFrames expected = ReadTransferFrames(VXM_TRANSFER_FRAMES);
    if (!bRecord) {
        ASSERT_FALSE(expected.empty()) << VXM_TRANSFER_FRAMES;
    }
    Connect(GetParam());
    m_log.Open(m_strLog);
    ViewDriver driver(m_dir.filePath(QStringLiteral("all")));
    const std::vector<TransferStep> script = TransferScript();
    TransferFrames recorded;
    for (const TransferStep& step : script) {
        SCOPED_TRACE(step.strName);
        // Setup runs before Settle, so the frames its changes cause go out before the step and are
        // not counted as the step's.
        if (step.setup)
            step.setup(driver);
        Settle();
        // Taken after Settle, so every non-poll frame from this index on comes from the step.
        const std::size_t nReceivedBefore = m_log.Frames().size();
        std::vector<QueuedFrame> queued;
        {
            // The lock is held from the count through QueuedSince. The worker cannot send any of
            // the step's frames in between, so every one of them is still in the queue from
            // nBefore on.
            std::scoped_lock lock(g_csSendQueue);
            const int nBefore = View().Session().Command().GetCount();
            step.run(driver);
            queued = QueuedSince(View().Session().Command(), nBefore);
        }
        // Filled in both modes but written only when recording.
        recorded[step.strName] = queued;
        if (!bRecord) {
            const auto it = expected.find(step.strName);
            // A step missing from the fixture fails here rather than passing unchecked.
            ASSERT_NE(it, expected.end());
            EXPECT_EQ(queued, it->second);
        }
        // The device receives them in order (what follows is the idle step's).
        std::vector<std::string> received;
        EXPECT_TRUE(WaitFor(
            [&] {
                received = ReceivedSince(nReceivedBefore);
                // Done when at least as many non-poll frames as were queued have arrived and the
                // busy state has ended.
                return received.size() >= queued.size() && g_bTransferBusy == 0;
            },
            kTransferMs))
            << received.size() << " of " << queued.size();
        // Extra frames are dropped. If fewer arrived, the vectors differ in length and the
        // comparison shows the shortfall.
        received.resize(std::min(received.size(), queued.size()));
        std::vector<std::string> sent;
        for (const QueuedFrame& f : queued)
            sent.push_back(f.strBytes);
        EXPECT_EQ(received, sent);
    }
    // Written only after every step; a failed ASSERT returns from the test before this line, so no
    // partial file is written.
    if (bRecord)
        WriteTransferFrames(pszRecord, script, recorded);
}

} // namespace
