// The view's bulk and block transfers against the simulator: for each operation the frames
// the simulator received in order, the numbers and batch marks of the queued frames (read
// with the queue lock held, so the worker sends none of them meanwhile), what the simulator
// holds afterwards and the model's flags; the busy state and the transfer window over two
// batches queued back to back.
#include "ConnectedViewFixture.h"
#include "app/CDisplayDlg.h"
#include "comm/CommGlobals.h"
#include "controls/labels/CFontStatic.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMusic_InData.h"
#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "res/CFileDialogRunner.h"
#include "sim/CSimFrameReader.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <mutex>

namespace {

constexpr double kConnectMs = 60000;
constexpr double kTransferMs = 60000;

// A queued frame's progress fields.
struct Queued
{
    int nSequence;
    bool bProgress, bReadEnd, bWriteEnd;
};

class TransferTest : public ConnectedViewFixture
{
protected:
    // Runs the operation with the queue held and returns what it queued; afterwards waits
    // until the device has answered it all (nothing of it left in the queue, not busy).
    std::vector<Queued> Queue(const std::function<void()>& operation)
    {
        Settle();
        m_nReceivedBefore = Received().size();
        std::vector<Queued> queued;
        {
            std::scoped_lock lock(g_csSendQueue);
            CKTVCommand& command = View().Session().Command();
            const int nBefore = command.GetCount();
            operation();
            for (int i = nBefore; i < command.GetCount(); ++i) {
                const CSendData* p = command.GetAt(i);
                queued.push_back({p->GetSequence(), p->GetProgressFlag() != 0,
                                  p->IsReadBatchEnd() != 0, p->IsWriteBatchEnd() != 0});
            }
            m_nQueued = queued.size();
        }
        return queued;
    }

    // What an earlier operation left has gone out: its frames and the idle step's that
    // follow (the preset name after a block, the groups of the model's setters), and the
    // transfer window has closed. The idle step polls only when the model has no change
    // left, so a few polls after the last other frame show that it has drained, however
    // late a loaded machine ran it. The polls must arrive after this call: polls from
    // before it say nothing of the changes the test made just before (the second poll
    // that arrives here was chosen after the first arrived, so after those changes).
    void Settle()
    {
        const std::size_t nStart = Received().size();
        std::size_t nLast = 0;
        int nStable = 0;
        ASSERT_TRUE(WaitFor(
            [&] {
                {
                    std::scoped_lock lock(g_csSendQueue);
                    if (View().Session().Command().GetCount() > 1 || g_bTransferBusy != 0 ||
                        g_pDisplayDlg->isVisible())
                        return false;
                }
                const std::vector<SimFrame> all = Received();
                const std::size_t nNow = WithoutPolls(all, 0).size();
                nStable = nNow == nLast ? nStable + 1 : 0;
                nLast = nNow;
                constexpr std::size_t kPollsAfter = 3;
                const bool bPolling = all.size() >= nStart + kPollsAfter &&
                                      std::all_of(all.end() - kPollsAfter, all.end(),
                                                  [](const SimFrame& f) { return IsPoll(f); });
                return nStable >= 20 && bPolling;
            },
            kTransferMs));
    }

    // The frames received since Queue, without polls and repeated writes, once all arrived.
    std::vector<SimFrame> Arrived()
    {
        std::vector<SimFrame> frames;
        const bool bAll = WaitFor(
            [&] {
                frames = NewFrames();
                return frames.size() >= m_nQueued && g_bTransferBusy == 0;
            },
            kTransferMs);
        EXPECT_TRUE(bAll) << frames.size() << " of " << m_nQueued;
        // What follows is the idle step's (the preset name after a block, polls).
        if (frames.size() > m_nQueued)
            frames.resize(m_nQueued);
        return frames;
    }

    std::vector<SimFrame> NewFrames() const { return FramesSince(m_nReceivedBefore); }

    static bool BlocksEqual(const std::vector<BYTE>& device, const ParamImage& image)
    {
        const int nFrom = ParamImage::MUSIC_OFFSET;
        return device.size() == image.m_byData.size() &&
               std::equal(device.begin() + nFrom, device.end(), image.m_byData.begin() + nFrom);
    }

    CKTV_OutData& Output(int i) { return *View().Model()->GetOutput(i); }

    // The frames received since Queue, decoded whole by the simulator's own reader (link
    // flag and payload included), without the polls.
    std::vector<CSimFrame> DecodedSinceQueue() const
    {
        CSimFrameReader reader;
        std::vector<CSimFrameReader::Result> results;
        for (const std::vector<BYTE>& bytes : ReceivedBytes())
            reader.Feed(bytes.data(), bytes.size(), results);
        std::vector<CSimFrame> frames;
        for (std::size_t i = m_nReceivedBefore; i < results.size(); ++i) {
            const CSimFrame& f = results[i].frame;
            if (!(f.m_byClass == CSimFrame::CLASS_SYSTEM && f.m_byItem == 3))
                frames.push_back(f);
        }
        return frames;
    }

    std::size_t m_nReceivedBefore = 0;
    std::size_t m_nQueued = 0;
};

std::vector<SimFrame> Blocks(int nPreset)
{
    std::vector<SimFrame> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(Write(3, i, nPreset));
    for (int i = 0; i < 12; ++i)
        frames.push_back(Write(4, i, nPreset));
    return frames;
}

std::vector<SimFrame> Join(std::initializer_list<std::vector<SimFrame>> parts)
{
    std::vector<SimFrame> frames;
    for (const auto& part : parts)
        frames.insert(frames.end(), part.begin(), part.end());
    return frames;
}

// Counted frames carry 0, 1, ... in order; the last counted one carries nLast and the mark.
void ExpectCounted(const std::vector<Queued>& queued, int nCount, int nLast, bool bRead,
                   const char* pszName)
{
    std::vector<int> sequences;
    for (const Queued& q : queued) {
        if (q.bProgress)
            sequences.push_back(q.nSequence);
    }
    ASSERT_EQ(static_cast<int>(sequences.size()), nCount) << pszName;
    for (int i = 0; i + 1 < nCount; ++i)
        EXPECT_EQ(sequences[static_cast<std::size_t>(i)], i) << pszName;
    EXPECT_EQ(sequences.back(), nLast) << pszName;
    int nMarks = 0;
    for (const Queued& q : queued) {
        if (q.bReadEnd || q.bWriteEnd) {
            ++nMarks;
            EXPECT_EQ(q.nSequence, nLast) << pszName;
            EXPECT_EQ(q.bReadEnd, bRead) << pszName;
        }
    }
    EXPECT_EQ(nMarks, 1) << pszName;
}

// The rows that run over TCP and over the fake USB device alike.
class TransferLinkTest : public TransferTest, public ::testing::WithParamInterface<bool>
{
protected:
    void ConnectToSimulator() { Connect(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Links, TransferLinkTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Usb" : "Tcp");
                         });

TEST_F(TransferTest, PresetSendsOverBothLinks)
{
    for (bool bUsb : {false, true}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        Connect(bUsb);
        // Stored presets that differ from the live one and from each other.
        for (int p = 0; p < 6; ++p) {
            g_PresetImages[p] = g_ParamImage;
            g_PresetImages[p][ParamImage::OUTPUT_OFFSET + 3] = static_cast<BYTE>(0x40 + p);
            g_PresetImages[p][ParamImage::MUSIC_OFFSET + 5] = static_cast<BYTE>(0x50 + p);
        }
        const BYTE byVolume = g_byVolumeOn;

        auto queued = Queue([&] { View().SendPreset(0, FALSE); });
        ExpectCounted(queued, 17, 16, false, "SendPreset(0, FALSE)");
        EXPECT_EQ(View().Operations().SendCount(), 16);
        EXPECT_EQ(g_pDisplayDlg->ProgressBar()->GetRangeMax(), 16);
        EXPECT_EQ(Arrived(), Join({{Write(9, 5)}, {Write(9, 0)}, Blocks(0), {Write(9, 5)}}));
        EXPECT_EQ(g_byVolumeOn, byVolume);
        EXPECT_EQ(m_sim.Device().SystemItem(5),
                  std::vector<BYTE>(SystemItemSlice(5).begin(), SystemItemSlice(5).end()));

        queued = Queue([&] { View().SendPreset(3, TRUE); });
        ExpectCounted(queued, 19, 18, false, "SendPreset(3, TRUE)");
        EXPECT_EQ(g_byMachinePreset, 3);
        EXPECT_EQ(Arrived(), Join({{Write(9, 0, 3), Write(9, 0), Write(9, 52)}, Blocks(3)}));
        EXPECT_TRUE(BlocksEqual(m_sim.Device().Image(3), g_ParamImage));
        EXPECT_EQ(m_sim.Device().Image(3)[0], g_ParamImage[0]);

        queued = Queue([&] { View().SendAllPresets(); });
        ASSERT_EQ(queued.size(), 123u);
        ExpectCounted(queued, 118, 117, false, "SendAllPresets");
        EXPECT_EQ(g_pDisplayDlg->ProgressBar()->GetRangeMax(), 118);
        std::vector<SimFrame> expected = Join({{Write(9, 5), Write(9, 6), Write(9, 7)}, Blocks(0)});
        for (int p = 1; p <= 6; ++p)
            expected = Join({expected, {Write(9, 0, p)}, Blocks(p)});
        expected = Join({expected, {Write(9, 2), Write(9, 5)}});
        EXPECT_EQ(Arrived(), expected);
        for (int p = 1; p <= 6; ++p)
            EXPECT_TRUE(BlocksEqual(m_sim.Device().Image(p), g_PresetImages[p - 1])) << p;
        EXPECT_EQ(g_byVolumeOn, byVolume);
        EXPECT_EQ(g_bModelChanged, 0);
        Stop();
        StopServer();
    }
}

TEST_F(TransferTest, SaveAllPresetsUnconnectedShowsTheFailureOnly)
{
    // Unconnected: the failure box of the link type, no file dialog.
    ASSERT_TRUE(Start());
    g_nLinkType = LINK_NETWORK;
    int nDialogs = 0;
    CFileDialogRunner::ScopedHook fileHook([&](const FileDialogRequest&) {
        ++nDialogs;
        return QString();
    });
    EXPECT_FALSE(View().ReadAllPresetsForSave());
    EXPECT_EQ(nDialogs, 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Connection failure!"));
    g_nLinkType = LINK_NONE;
}

TEST_P(TransferLinkTest, SaveAllPresetsReadsTheSixStoredPresets)
{
    int nDialogs = 0;
    QString strAnswer;
    CFileDialogRunner::ScopedHook fileHook([&](const FileDialogRequest&) {
        ++nDialogs;
        return strAnswer;
    });
    ConnectToSimulator();
    for (int p = 1; p <= 6; ++p)
        m_sim.Device().WriteImage(p, ParamImage::OUTPUT_OFFSET + 7, {static_cast<BYTE>(p)});
    // Cancel: nothing queued, the busy state as it was.
    auto queued = Queue([&] { EXPECT_FALSE(View().ReadAllPresetsForSave()); });
    EXPECT_EQ(nDialogs, 1);
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(g_bTransferBusy, 0);

    strAnswer = m_dir.filePath(QStringLiteral("all"));
    queued = Queue([&] { EXPECT_TRUE(View().ReadAllPresetsForSave()); });
    ASSERT_EQ(queued.size(), 96u);
    ExpectCounted(queued, 96, 95, true, "ReadAllPresetsForSave");
    EXPECT_EQ(g_bTransferBusy, 1);
    std::vector<SimFrame> expected;
    for (int p = 1; p <= 6; ++p) {
        for (int i = 0; i < 4; ++i)
            expected.push_back(Read(3, i, p, 0x77));
        for (int i = 0; i < 12; ++i)
            expected.push_back(Read(4, i, p, 0x77));
    }
    EXPECT_EQ(Arrived(), expected);
    for (int p = 1; p <= 6; ++p)
        EXPECT_TRUE(BlocksEqual(m_sim.Device().Image(p), g_PresetImages[p - 1])) << p;
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(strAnswer + ".kzaa"); }, 5000));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_P(TransferLinkTest, BlockSendsSwitchTheChannelOffAroundTheBlock)
{
    ConnectToSimulator();
    Output(4).SetOn(0);
    Output(4).SetMainChanged(0);
    struct Row
    {
        const char* pszName;
        std::function<void()> operation;
        std::vector<SimFrame> frames;
    };
    const Row rows[] = {
        {"SendOutputBlock(7)",
         [&] { View().SendOutputBlock(7); },
         {Write(4, 7, 0, 31), Write(4, 7), Write(4, 7, 0, 31)}},
        {"SendOutputBlockWithProgress(4, 0)",
         [&] { View().SendOutputBlockWithProgress(4, 0); },
         {Write(4, 4, 0, 31), Write(4, 4), Write(4, 4, 0, 31)}},
        {"MuteOutputOnDevice(2), SendOutputBlock(2)",
         [&] {
             View().MuteOutputOnDevice(2);
             View().SendOutputBlock(2);
         },
         {Write(4, 2, 0, 31), Write(4, 2, 0, 31), Write(4, 2), Write(4, 2, 0, 31)}},
        {"SendInputBlock(1)",
         [&] { View().SendInputBlock(1, 0); },
         {Write(9, 5), Write(3, 1, 0, 31), Write(3, 1), Write(3, 1, 0, 31), Write(9, 5)}},
    };
    for (const Row& row : rows) {
        const BYTE byOn7 = Output(7).GetOn(), byOn2 = Output(2).GetOn();
        const auto queued = Queue(row.operation);
        for (const Queued& q : queued)
            EXPECT_FALSE(q.bProgress || q.bReadEnd || q.bWriteEnd) << row.pszName;
        EXPECT_EQ(g_bTransferBusy, 0) << row.pszName;
        EXPECT_FALSE(g_pDisplayDlg->isVisible()) << row.pszName;
        EXPECT_EQ(Arrived(), row.frames) << row.pszName;
        EXPECT_EQ(Output(7).GetOn(), byOn7) << row.pszName;
        EXPECT_EQ(Output(2).GetOn(), byOn2) << row.pszName;
        EXPECT_EQ(Output(4).GetOn(), 0) << row.pszName;
        for (int i : {2, 4, 7})
            EXPECT_EQ(Output(i).IsMainChanged(), 0) << row.pszName << " output " << i;
        EXPECT_TRUE(BlocksEqual(m_sim.Device().Image(0), g_ParamImage)) << row.pszName;
    }
}

TEST_P(TransferLinkTest, EqResetsSendTheirBlocksMuted)
{
    ConnectToSimulator();
    g_nCurOutput = 0;
    g_nLinkGroup[2] = 0;
    g_nLinkGroup[5] = 0;
    Queue([&] { View().ResetCurrentOutputEq(); });
    EXPECT_EQ(Arrived(), (std::vector<SimFrame>{Write(9, 5), Write(4, 0), Write(4, 2), Write(4, 5),
                                                Write(9, 5)}));
    for (int o : {0, 2, 5}) {
        for (int b = 0; b < 31; ++b) {
            const CFilter& band = *Output(o).GetBand(b);
            EXPECT_EQ(band.GetFreq(), g_nIsoFreq31[b]) << o << "/" << b;
            EXPECT_DOUBLE_EQ(band.GetGain(), 0.0) << o << "/" << b;
            EXPECT_NEAR(band.GetBandwidth(), 0.65, 1e-9) << o << "/" << b;
            EXPECT_TRUE(band.GetBypass()) << o << "/" << b;
        }
    }
    EXPECT_TRUE(BlocksEqual(m_sim.Device().Image(0), g_ParamImage));

    Queue([&] { View().ResetInputEq(2); });
    EXPECT_EQ(Arrived(), (std::vector<SimFrame>{Write(9, 5), Write(3, 2), Write(9, 5)}));
    CMusic_InData& input = *View().Model()->GetMusic(2);
    for (int b = 0; b < 31; ++b)
        EXPECT_EQ(input.GetBand(b)->GetFreq(), b < 15 ? g_nEqFreq15[b] : g_nIsoFreq31[b]) << b;
    EXPECT_TRUE(BlocksEqual(m_sim.Device().Image(0), g_ParamImage));
}

// The left/right link's copy in both directions, with a pair whose left output has the
// higher number: each target gets its source's settings and one block, and joins the
// group of the source, which keeps its own number. No pair: FALSE, nothing sent.
TEST_P(TransferLinkTest, LeftRightCopyGivesEachTargetItsSourcesBlockAndNumber)
{
    ConnectToSimulator();
    for (int o = 0; o < 12; ++o)
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = 0;
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 0] = 1;  // a left type ...
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 1] = 7;  // ... and its right partner
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 5] = 6;  // FL-Full
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 2] = 12; // FR-Full
    RecalcSpeakerMap();
    ASSERT_TRUE(FindLeftRightPairs());

    struct Row
    {
        int nDirection;
        std::vector<std::pair<int, int>> copies; // source, target
    };
    for (const Row& row : {Row{0, {{0, 1}, {5, 2}}}, Row{1, {{1, 0}, {2, 5}}}}) {
        SCOPED_TRACE(row.nDirection);
        View().ClearLinks();
        // Every source unlike its target: its own gain and one band of its own.
        for (const auto& [nSource, nTarget] : row.copies) {
            Output(nSource).SetGain(static_cast<WORD>(400 + nSource));
            Output(nTarget).SetGain(static_cast<WORD>(300 + nTarget));
            Output(nSource).GetBand(6)->SetGain(4.0 + nSource);
            Output(nTarget).GetBand(6)->SetGain(-2.0);
        }
        BOOL bCopied = FALSE;
        const auto queued = Queue([&] { bCopied = View().CopyLeftRightPairs(row.nDirection); });
        EXPECT_TRUE(bCopied);
        EXPECT_EQ(queued.size(), row.copies.size());
        std::vector<SimFrame> expected;
        for (const OutputPair& pair : g_LeftRightPairs) {
            if (pair.nUsed)
                expected.push_back(Write(4, row.nDirection == 1 ? pair.nFirst : pair.nSecond));
        }
        EXPECT_EQ(Arrived(), expected) << "one block per pair, the target's";
        const std::vector<CSimFrame> decoded = DecodedSinceQueue();
        ASSERT_GE(decoded.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(decoded[i].m_byLink, 1) << "the target's block goes out linked";

        const std::vector<BYTE> device = m_sim.Device().Image(0);
        auto block = [&](int nOutput) {
            return device.begin() + static_cast<std::ptrdiff_t>(
                                        ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, nOutput));
        };
        for (const auto& [nSource, nTarget] : row.copies) {
            EXPECT_EQ(g_nLinkGroup[nTarget], nSource) << nTarget;
            EXPECT_EQ(g_nLinkGroup[nSource], nSource) << nSource;
            EXPECT_EQ(Output(nTarget).GetGain(), 400 + nSource) << nTarget;
            // Bands (bytes 0-247) and gain (250-251) as the source's, at the device.
            EXPECT_TRUE(std::equal(block(nTarget), block(nTarget) + 248, block(nSource)))
                << nTarget;
            EXPECT_TRUE(
                std::equal(block(nTarget) + 250, block(nTarget) + 252, block(nSource) + 250))
                << nTarget;
        }
        EXPECT_TRUE(BlocksEqual(device, g_ParamImage));
    }

    // No pair in use: nothing copied, linked or sent.
    View().ClearLinks();
    for (OutputPair& pair : g_LeftRightPairs)
        pair.nUsed = 0;
    BOOL bCopied = TRUE;
    const auto queued = Queue([&] { bCopied = View().CopyLeftRightPairs(0); });
    EXPECT_FALSE(bCopied);
    EXPECT_TRUE(queued.empty());
    KeepRunning(300);
    EXPECT_TRUE(NewFrames().empty()) << ::testing::PrintToString(NewFrames());
    for (int o = 0; o < 12; ++o)
        EXPECT_EQ(g_nLinkGroup[o], o);
}

TEST_F(TransferTest, UnconnectedSendsQueueNothing)
{
    ASSERT_TRUE(Start());
    // The failure box names the link type last used.
    g_nLinkType = LINK_NETWORK;
    View().SendPreset(0, FALSE);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(View().Session().Command().GetCount(), 0);
    View().SendPreset(3, TRUE);
    EXPECT_EQ(m_boxes.size(), 1u);
    View().SendAllPresets();
    View().SendOutputBlock(1);
    View().MuteOutputOnDevice(1);
    View().SendInputBlock(1, 0);
    EXPECT_EQ(View().Session().Command().GetCount(), 0);
    EXPECT_EQ(g_bTransferBusy, 0);
    g_nLinkType = LINK_NONE;
}

TEST_P(TransferLinkTest, TheWindowStaysUpUntilTheLastBatchIsAnswered)
{
    CSimFaults faults;
    faults.m_dDelayMs = 20;
    m_sim.SetFaults(faults);
    ConnectToSimulator();
    Queue([&] {
        View().SendPreset(1, TRUE);
        View().SendPreset(2, TRUE);
    });
    ASSERT_TRUE(g_pDisplayDlg->isVisible());
    // Until the second batch's end has arrived the busy state and the window stay.
    bool bEndedEarly = false;
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<SimFrame> frames = NewFrames();
            if ((g_bTransferBusy == 0 || !g_pDisplayDlg->isVisible()) && frames.size() < 38)
                bEndedEarly = true;
            return frames.size() >= 38 && !g_pDisplayDlg->isVisible();
        },
        kTransferMs));
    EXPECT_FALSE(bEndedEarly);
    EXPECT_EQ(g_bTransferBusy, 0);
    EXPECT_EQ(g_pDisplayDlg->StatusText()->GetStoredText(),
              QStringLiteral("End of data transmission"));
}

} // namespace
