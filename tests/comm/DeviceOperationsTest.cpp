// The device operations without a window, on a real session against the tuned simulator
// over TCP on 127.0.0.1 and the fake HID backend. The test plays the view's part: it
// handles the session's messages on its own thread as the view's handlers do (the version
// check, the system data, the image, the batch ends) and records what the operations tell
// the transfer window.
//   - the connect: the read sequence, then the model holds the device's image;
//   - the transfer script (tests/TransferScript.h): each step queues the recorded frames,
//     frame for frame, and the simulator receives them in that order;
//   - a batch, the window's view of it, and a link lost in its middle: the batch ends as
//     lost, nothing more reaches the device and nothing is queued afterwards;
//   - reading the device again after a reopened link and after a factory reset: what is
//     queued, and what of the answers the window has to apply; a factory reset drops what
//     was to be written before it;
//   - a device back (TCP: its port closed and opened again; USB: its handle closed and
//     opened again): read whole before anything is written, whatever was running.
#include "FakeNetProbe.h"
#include "FakeUsbLinkHost.h"
#include "LinkWorkerFixture.h"
#include "LiveLinkScale.h"
#include "ProgramStateReset.h"
#include "SimLogReader.h"
#include "TransferScript.h"
#include "WaitFor.h"

#include "comm/CDeviceOperations.h"
#include "comm/CDeviceSession.h"
#include "comm/CKTVCommand.h"
#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "comm/LinkGlobals.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "platform/CMemorySettingsStore.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimLog.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimTuning.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace {

constexpr double kWaitMs = 60000;

// What the transfer window would be told.
class RecordingObserver : public ITransferObserver
{
public:
    struct Queued
    {
        TransferKind eKind;
        int nRangeEnd;
    };
    void OnBatchQueued(TransferKind eKind, int nRangeEnd) override
    {
        m_queued.push_back({eKind, nRangeEnd});
    }
    void OnBatchEnded(TransferEnd eEnd) override { m_ended.push_back(eEnd); }

    std::vector<Queued> m_queued;
    std::vector<TransferEnd> m_ended;
};

class DeviceOperationsTest : public ::testing::TestWithParam<Link>, public ITransferDriver
{
protected:
    void SetUp() override
    {
        // The links' one-second receive wait stays well above a loaded machine's delays
        // (LiveLinkScale.h).
        m_dSavedScale = CTiming::Scale();
        CTiming::SetScale(std::max(m_dSavedScale, LIVE_LINK_SCALE));
        ResetProgramState();
        const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string strName = std::string(pInfo->name());
        std::replace(strName.begin(), strName.end(), '/', '-');
        m_strLogPath = (std::filesystem::temp_directory_path() /
                        ("vxm350-ops-" + std::to_string(::getpid()) + "-" + strName + ".log"))
                           .string();
        std::filesystem::remove(m_strLogPath);
        ASSERT_TRUE(m_log.Open(m_strLogPath));
        m_reader.Open(m_strLogPath);
        m_sim.SetLog(&m_log);
        m_model.SetViewTarget(&m_target);
        s_pCurrent = this;
        SetWaitPump(&PumpCurrent);
    }

    void TearDown() override
    {
        SetWaitPump(nullptr);
        s_pCurrent = nullptr;
        m_session.StopWorker(1);
        m_session.Net().StopPing(true);
        m_session.Net().Close();
        m_server.Stop();
        m_model.SetViewTarget(nullptr);
        m_sim.SetLog(nullptr);
        std::filesystem::remove(m_strLogPath);
        ResetProgramState();
        CTiming::SetScale(m_dSavedScale);
    }

    // Opens the link as the connection control does and runs the connect to its end: the
    // device read and the model loaded from it, the link idle.
    void Connect()
    {
        if (GetParam() == Link::Usb) {
            m_strUsbPath = m_hid.Plug(m_sim);
            ASSERT_TRUE(m_session.OpenUsbPath(m_strUsbPath));
        } else {
            std::string strError;
            ASSERT_TRUE(m_server.Start(0, &strError)) << strError;
            g_strDeviceIp = "127.0.0.1";
            g_nDevicePort = m_server.Port();
            m_session.Net().m_bReachable = 1;
            ASSERT_TRUE(m_session.OpenNetwork());
        }
        m_model.ResetLinkGroups(); // the view's start
        m_ops.BeginConnect();
        ASSERT_EQ(m_session.StartWorker(), 1);
        ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && g_bTransferBusy == 0; }, kWaitMs));
        ASSERT_EQ(m_observer.m_queued.size(), 1u);
        EXPECT_EQ(m_observer.m_queued[0].eKind, TransferKind::ConnectRead);
        EXPECT_EQ(m_observer.m_queued[0].nRangeEnd, 28);
    }

    // The session's messages handled on this thread as the view's handlers do.
    static void PumpCurrent()
    {
        if (s_pCurrent != nullptr)
            s_pCurrent->Pump();
    }

    void Pump()
    {
        const std::vector<RecordedMessage> messages = m_target.Messages();
        for (; m_nHandled < messages.size(); ++m_nHandled)
            Handle(messages[m_nHandled]);
    }

    void Handle(const RecordedMessage& msg)
    {
        switch (msg.nMsg) {
        case WM_DEVICE_VERSION_RECEIVED:
            if (m_session.IsConnected() &&
                CDeviceOperations::CheckDeviceVersion(g_szDeviceVersion) == 0)
                m_ops.ContinueAfterVersion();
            break;
        case WM_SYSTEM_DATA_RECEIVED: {
            // Read again, the device holds what the window shows: nothing to apply; after a
            // return the system data waits for the image.
            std::scoped_lock lock(g_csSendQueue);
            m_rereads.emplace_back("system", m_ops.RereadSystemDataArrived());
            if (m_rereads.back().second == CDeviceOperations::Reread::Unchanged ||
                m_rereads.back().second == CDeviceOperations::Reread::Deferred)
                break;
            ApplySystemData();
            break;
        }
        case WM_DEVICE_IMAGE_RECEIVED:
            HandleImage(static_cast<int>(msg.wParam));
            break;
        case WM_TRANSFER_DONE:
        case WM_PRESET_IMAGES_RECEIVED:
            m_ops.EndTransferBatch();
            break;
        case WM_LEVEL_DATA_RECEIVED:
            m_ops.LevelDataHandled();
            m_ops.CopyDeviceStatus();
            break;
        case WM_DEVICE_NAME_CHANGED:
            g_bSendItem0 = 1;
            break;
        case WM_LINK_REOPENED:
            RunOnce(m_beforeReopenHandled);
            if (msg.wParam != 0)
                m_ops.ReadAfterReturn();
            else
                m_ops.RereadAfterReopen();
            break;
        default:
            break;
        }
    }

    // The view's taking of an image, in its two holds of the lock: whether and how it is
    // applied, and for a device back the merge that ends its read; then the system data
    // waiting for it and the image. The hooks run (once) before the first hold and after it
    // once a return's read has been merged and ended.
    void HandleImage(int nPreset)
    {
        using Reread = CDeviceOperations::Reread;
        RunOnce(m_beforeImage);
        Reread eReread = Reread::None;
        CDeviceOperations::ReturnChanges changes{true, true};
        {
            std::scoped_lock lock(g_csSendQueue);
            if (nPreset == 0) {
                eReread = m_ops.RereadImageArrived();
                m_rereads.emplace_back("image", eReread);
                if (eReread == Reread::Unchanged)
                    return;
                if (eReread == Reread::Returned)
                    changes = m_ops.MergeAfterReturn();
            }
        }
        if (eReread == Reread::Returned) {
            RunOnce(m_afterMerge);
            if (changes.bSystemData)
                ApplySystemData();
            else
                m_ops.FinishSystemData();
        }
        std::scoped_lock lock(g_csSendQueue);
        if (changes.bImage) {
            m_ops.LoadModelFromImage(nPreset);
            m_model.ResetLinkGroups(); // the view's ClearLinks
        }
        m_ops.ImageApplied();
    }

    static void RunOnce(std::function<void()>& hook)
    {
        if (std::function<void()> run = std::exchange(hook, nullptr))
            run();
    }

    // The view's taking of the system data.
    void ApplySystemData()
    {
        m_ops.TakeSystemData();
        m_ops.ApplyOutputTypes();
        RecalcSpeakerMap();
        g_nInputConfig = g_byInputConfig;
        m_ops.FinishSystemData();
    }

    // The frames the simulator received from the nFrom-th on, without the status polls.
    std::vector<std::string> ReceivedSince(std::size_t nFrom)
    {
        std::vector<std::string> frames;
        const std::vector<std::vector<BYTE>>& all = m_reader.Frames();
        for (std::size_t i = nFrom; i < all.size(); ++i) {
            if (!IsPoll(all[i]))
                frames.push_back(HexText(all[i]));
        }
        return frames;
    }

    std::size_t ReceivedCount() { return m_reader.Frames().size(); }

    static bool IsPoll(const std::vector<BYTE>& bytes)
    {
        return bytes.size() >= 10 && bytes[7] == 9 && bytes[8] == 3;
    }

    // The preset name written back at the connect's end.
    static std::vector<BYTE> ExpectedNameWrite()
    {
        std::scoped_lock lock(g_csSendQueue);
        const std::unique_ptr<CSendData> pName = BuildSystemWriteFrame(ITEM_PRESET_NAME, 0);
        return {pName->Frame().begin(), pName->Frame().end()};
    }

    int QueueCount() const
    {
        std::scoped_lock lock(g_csSendQueue);
        return m_session.Command().GetCount();
    }

    // What earlier steps and a setup changed has gone out and the busy state has ended;
    // then only polls arrive.
    void Settle()
    {
        const std::size_t nStart = ReceivedCount();
        std::size_t nLast = 0;
        int nStable = 0;
        ASSERT_TRUE(WaitFor(
            [&] {
                if (QueueCount() > 1 || g_bTransferBusy != 0)
                    return false;
                const std::vector<std::vector<BYTE>>& all = m_reader.Frames();
                const std::size_t nNow = static_cast<std::size_t>(std::count_if(
                    all.begin(), all.end(), [](const std::vector<BYTE>& f) { return !IsPoll(f); }));
                nStable = nNow == nLast ? nStable + 1 : 0;
                nLast = nNow;
                constexpr std::size_t kPollsAfter = 3;
                return nStable >= 20 && all.size() >= nStart + kPollsAfter &&
                       std::all_of(all.end() - kPollsAfter, all.end(), IsPoll);
            },
            kWaitMs));
    }

    // The device takes the tuning and the window shows it (the device read again), the link
    // idle.
    void TuneAndShow()
    {
        CSimTuning::Apply(m_sim.Device());
        Settle();
        ASSERT_TRUE(m_ops.RereadAfterReopen());
        ASSERT_TRUE(WaitFor([&] { return !m_ops.IsRereading() && QueueCount() <= 1; }, kWaitMs));
        Settle();
    }

    // The reads of the connect after the version, as frames (what a re-read repeats).
    static std::vector<std::string> ConnectReadFrames()
    {
        CKTVCommand engine;
        QueueConnectReads(engine);
        std::vector<std::string> frames;
        for (const QueuedFrame& f : QueuedSince(engine, 0))
            frames.push_back(f.strBytes);
        return frames;
    }

    // Each output's gain (bytes 250-251 of its block) in the model equals the device's.
    void ExpectModelGainsOfTheDevice()
    {
        const std::vector<BYTE> device = m_sim.Device().Image(0);
        for (int i = 0; i < 12; ++i) {
            const std::size_t nGain =
                static_cast<std::size_t>(ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, i)) +
                250;
            EXPECT_EQ(m_model.GetOutput(i)->GetGain(), device[nGain] | device[nGain + 1] << 8) << i;
        }
    }

    // ITransferDriver: the operations themselves.
    CKTV_Data& Model() override { return m_model; }
    void SendPreset(int nPreset, BOOL bFull) override { m_ops.SendPreset(nPreset, bFull); }
    void SendAllPresets() override { m_ops.SendAllPresets(); }
    void ReadAllPresets() override { m_ops.ReadAllPresets(); }
    void ReadAllFromDevice(int nPreset) override { m_ops.ReadAllFromDevice(nPreset); }
    void SendOutputBlock(int nOutput) override { m_ops.SendOutputBlock(nOutput); }
    void SendOutputBlockWithProgress(int nOutput, int) override { m_ops.SendOutputBlock(nOutput); }
    void MuteOutputOnDevice(int nOutput) override { m_ops.MuteOutputOnDevice(nOutput); }
    void SendInputBlock(int nInput, int) override { m_ops.SendInputBlock(nInput); }
    void ResetCurrentOutputEq() override { m_ops.ResetLinkedOutputEq(g_nCurOutput); }
    void ResetInputEq(int nInput) override { m_ops.ResetInputEq(nInput); }
    void CopyChannel(int nFrom, int nTo) override { m_ops.CopyChannel(nFrom, nTo); }
    void CopyChannelWithCrossover(int nFrom, int nTo) override
    {
        m_ops.CopyChannelWithCrossover(nFrom, nTo);
    }
    BOOL CopyLeftRightPairs(int nDirection) override
    {
        return m_ops.CopyLeftRightPairs(nDirection);
    }
    void SendCommand(int nItem, int nPreset) override { m_ops.SendCommand(nItem, nPreset); }
    void SendOutputChannels(int nChannel, BOOL bAll) override
    {
        m_ops.SendOutputChannels(nChannel, bAll);
    }
    void SendPresetNameAndSelect(int nPreset) override { m_ops.SendPresetNameAndSelect(nPreset); }

    static inline DeviceOperationsTest* s_pCurrent = nullptr;

    double m_dSavedScale = 1;
    CSimulator m_sim{CSimulator::Start::Tuned};
    CSimLog m_log;
    std::string m_strLogPath;
    SimLogReader m_reader;
    CFakeHidBackend m_hid;
    std::string m_strUsbPath;
    CMemorySettingsStore m_settings;
    FakeUsbLinkHost m_host;
    FakeNetProbe m_probe;
    CMessageRecorder m_target;
    std::size_t m_nHandled = 0;
    // What the answers of each re-read asked of the window, in order.
    std::vector<std::pair<std::string, CDeviceOperations::Reread>> m_rereads;
    // Run once where the handlers above say.
    std::function<void()> m_beforeImage;
    std::function<void()> m_afterMerge;
    std::function<void()> m_beforeReopenHandled;
    CKTV_Data m_model;
    CDeviceSession m_session{{m_target, m_hid, m_settings, m_host, m_probe, &m_model}};
    RecordingObserver m_observer;
    CDeviceOperations m_ops{&m_session, &m_model, m_observer};
    CSimTcpServer m_server{m_sim};
};

INSTANTIATE_TEST_SUITE_P(Links, DeviceOperationsTest, ::testing::Values(Link::Tcp, Link::Usb),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             return std::string(info.param == Link::Usb ? "Usb" : "Tcp");
                         });

// The connect's reads in their order, then the model holds what the device holds (each
// output's gain, bytes 250-251 of its block) and the device is in step.
TEST_P(DeviceOperationsTest, TheConnectReadsTheDeviceAndLoadsItIntoTheModel)
{
    Connect();
    // The name write follows the read on the worker's next idle step: the link being idle
    // does not mean the device has logged it yet, so wait (bounded) until it has.
    std::vector<std::vector<BYTE>> reads;
    ASSERT_TRUE(WaitFor(
        [&] {
            reads.clear();
            for (const std::vector<BYTE>& frame : m_reader.Frames()) {
                if (!IsPoll(frame))
                    reads.push_back(frame);
            }
            return reads.size() >= 32;
        },
        kWaitMs))
        << reads.size() << " frames besides the polls";
    EXPECT_EQ(reads[0][8], ITEM_HANDSHAKE);
    for (std::size_t i = 0; i < 31; ++i)
        EXPECT_EQ(reads[i][4], 0xA2) << i;
    EXPECT_EQ(HexText(reads[31]), HexText(ExpectedNameWrite()));
    const std::vector<BYTE> device = m_sim.Device().Image(0);
    for (int i = 0; i < 12; ++i) {
        const std::size_t nGain =
            static_cast<std::size_t>(ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, i)) + 250;
        EXPECT_EQ(m_model.GetOutput(i)->GetGain(), device[nGain] | device[nGain + 1] << 8) << i;
    }
    EXPECT_EQ(g_bConnectPending, 0);
    EXPECT_EQ(m_observer.m_ended, std::vector<TransferEnd>{TransferEnd::Done});
}

TEST_P(DeviceOperationsTest, EveryScriptStepQueuesTheRecordedFramesAndTheDeviceReceivesThem)
{
    const TransferFrames expected = ReadTransferFrames(VXM_TRANSFER_FRAMES);
    ASSERT_FALSE(expected.empty()) << VXM_TRANSFER_FRAMES;
    Connect();
    for (const TransferStep& step : TransferScript()) {
        SCOPED_TRACE(step.strName);
        if (step.setup)
            step.setup(*this);
        Settle();
        const std::size_t nReceivedBefore = ReceivedCount();
        std::vector<QueuedFrame> queued;
        {
            std::scoped_lock lock(g_csSendQueue);
            const int nBefore = m_session.Command().GetCount();
            step.run(*this);
            queued = QueuedSince(m_session.Command(), nBefore);
        }
        const auto it = expected.find(step.strName);
        ASSERT_NE(it, expected.end());
        EXPECT_EQ(queued, it->second);
        std::vector<std::string> received;
        EXPECT_TRUE(WaitFor(
            [&] {
                received = ReceivedSince(nReceivedBefore);
                return received.size() >= queued.size() && g_bTransferBusy == 0;
            },
            kWaitMs))
            << received.size() << " of " << queued.size();
        received.resize(std::min(received.size(), queued.size()));
        std::vector<std::string> sent;
        for (const QueuedFrame& f : queued)
            sent.push_back(f.strBytes);
        EXPECT_EQ(received, sent);
    }
}

// What the window is told of each bulk transfer: its kind and the end of its progress range, and
// that it ended once its last batch end was answered.
TEST_P(DeviceOperationsTest, EachBatchIsReportedQueuedAndDone)
{
    Connect();
    struct Row
    {
        const char* pszName;
        std::function<bool()> run;
        TransferKind eKind;
        int nRangeEnd;
    };
    const Row rows[] = {
        {"SendPreset(0, FALSE)", [&] { return m_ops.SendPreset(0, FALSE); },
         TransferKind::PresetWrite, 16},
        {"SendPreset(2, TRUE)", [&] { return m_ops.SendPreset(2, TRUE); },
         TransferKind::PresetWrite, 18},
        {"SendAllPresets", [&] { return m_ops.SendAllPresets(); }, TransferKind::AllPresetsWrite,
         118},
        {"ReadAllPresets", [&] { return m_ops.ReadAllPresets(); }, TransferKind::AllPresetsRead,
         96},
        {"ReadAllFromDevice(4)", [&] { return m_ops.ReadAllFromDevice(4); },
         TransferKind::PresetRecall, 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        Settle();
        m_observer.m_queued.clear();
        m_observer.m_ended.clear();
        EXPECT_TRUE(row.run());
        EXPECT_EQ(g_bTransferBusy, 1);
        ASSERT_EQ(m_observer.m_queued.size(), 1u);
        EXPECT_EQ(m_observer.m_queued[0].eKind, row.eKind);
        EXPECT_EQ(m_observer.m_queued[0].nRangeEnd, row.nRangeEnd);
        ASSERT_TRUE(WaitFor([&] { return g_bTransferBusy == 0; }, kWaitMs));
        EXPECT_EQ(m_observer.m_ended, std::vector<TransferEnd>{TransferEnd::Done});
    }
}

TEST_P(DeviceOperationsTest, ALinkLostMidBatchEndsItAsLostAndNothingFollows)
{
    Connect();
    CSimFaults faults;
    faults.m_dDelayMs = 20;
    m_sim.SetFaults(faults);
    Settle();
    m_observer.m_ended.clear();
    const std::size_t nBefore = ReceivedCount();
    ASSERT_TRUE(m_ops.SendAllPresets());
    ASSERT_TRUE(WaitFor([&] { return ReceivedCount() >= nBefore + 10; }, kWaitMs));
    if (GetParam() == Link::Usb)
        m_hid.Unplug(m_strUsbPath);
    else
        m_server.Stop();
    ASSERT_TRUE(WaitFor([&] { return m_target.Count(WM_LINK_LOST) > 0; }, kWaitMs));
    // The view's steps on WM_LINK_LOST: the worker stopped, the link closed, then the loss.
    m_session.StopWorker(1);
    m_ops.LinkClosed();
    m_session.CloseLink();
    m_ops.LinkLost();
    EXPECT_EQ(m_observer.m_ended, std::vector<TransferEnd>{TransferEnd::Lost});
    EXPECT_EQ(g_bTransferBusy, 0);
    EXPECT_EQ(QueueCount(), 0);
    const std::size_t nAtLoss = ReceivedCount();
    EXPECT_LT(nAtLoss, nBefore + 123) << "the batch was cut";

    // Nothing queued afterwards, nothing more reaches the device.
    EXPECT_FALSE(m_ops.SendPreset(0, FALSE));
    EXPECT_FALSE(m_ops.SendAllPresets());
    m_ops.SendOutputBlock(3);
    m_ops.SendCommand(ITEM_VOLUME, 0);
    EXPECT_EQ(QueueCount(), 0);
    KeepRunning(500);
    EXPECT_EQ(ReceivedCount(), nAtLoss);
    EXPECT_EQ(m_observer.m_ended.size(), 1u);
}

} // namespace

namespace {

using Reread = CDeviceOperations::Reread;
using ReadBack = std::vector<std::pair<std::string, Reread>>;

// The worker opened the link again: the connect's reads, unnumbered and outside any batch,
// go behind the frames queued, one re-read at a time; the window applies what the device
// holds only where it differs from what it shows.
TEST_P(DeviceOperationsTest, AReopenedLinkIsReadAgainAndOnlyWhatDiffersIsApplied)
{
    EXPECT_FALSE(m_ops.RereadAfterReopen()) << "no link";
    Connect();
    const std::vector<std::string> reads = ConnectReadFrames();
    ASSERT_EQ(reads.size(), 29u);
    CSimDevice& device = m_sim.Device();
    struct Row
    {
        const char* pszName;
        std::function<void()> change; // the device, while the link was down
        ReadBack expected;
    };
    const Row rows[] = {
        {"the same device", [] {}, {{"system", Reread::Unchanged}, {"image", Reread::Unchanged}}},
        {"an output's gain",
         [&] {
             device.WriteImage(0, ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 3) + 250,
                               {0x20, 0x02});
         },
         {{"system", Reread::Unchanged}, {"image", Reread::Changed}}},
        {"a stored preset's name",
         [&] {
             device.WriteImage(2, 0, {'R', 'e', 's', 't', 'a', 'r', 't', 0});
         },
         {{"system", Reread::Unchanged}, {"image", Reread::Changed}}},
        {"the output map",
         [&] {
             device.SetSystemItem(6, {6, 12, 15, 18, 0, 0, 1, 0});
         },
         {{"system", Reread::Changed}, {"image", Reread::Unchanged}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        Settle();
        row.change();
        m_rereads.clear();
        std::vector<QueuedFrame> queued;
        {
            std::scoped_lock lock(g_csSendQueue);
            const int nBefore = m_session.Command().GetCount();
            m_ops.SendCommand(ITEM_VOLUME, 0); // a frame still pending on the new connection
            ASSERT_TRUE(m_ops.RereadAfterReopen());
            EXPECT_FALSE(m_ops.RereadAfterReopen()) << "one re-read at a time";
            queued = QueuedSince(m_session.Command(), nBefore);
        }
        ASSERT_EQ(queued.size(), reads.size() + 1);
        for (std::size_t i = 0; i < reads.size(); ++i) {
            const QueuedFrame& f = queued[i + 1];
            EXPECT_EQ(f.strBytes, reads[i]) << i;
            EXPECT_EQ(f.nProgress + f.nReadEnd + f.nWriteEnd, 0) << i;
        }
        ASSERT_TRUE(WaitFor([&] { return m_rereads.size() >= 2 && QueueCount() <= 1; }, kWaitMs));
        EXPECT_EQ(m_rereads, row.expected);
        EXPECT_FALSE(m_ops.IsRereading());
        EXPECT_EQ(g_bDeviceSynced, 1);
        ExpectModelGainsOfTheDevice();
        std::vector<BYTE> map = device.SystemItem(6);
        const std::vector<BYTE> item7 = device.SystemItem(7);
        map.insert(map.end(), item7.begin(), item7.begin() + 4);
        EXPECT_EQ(HexText(g_byOutputMap), HexText(map));
    }
    EXPECT_EQ(m_observer.m_queued.size(), 1u) << "the transfer window saw only the connect";
}

// A status reply older than a write the user made (item 2: channel and levels; item 5: the
// volume switch) leaves the settings of that write alone; the rest of it is taken.
TEST_P(DeviceOperationsTest, TheStatusLeavesWhatIsAboutToBeWrittenAlone)
{
    Connect();
    Settle();
    struct Row
    {
        const char* pszName;
        std::function<void()> pending;
        bool bLevelsTaken, bVolumeTaken;
    } const rows[] = {
        {"nothing pending", [] {}, true, true},
        {"a write of item 2 queued", [&] { m_ops.SendCommand(ITEM_INPUT, 0); }, false, true},
        {"item 5 flagged", [] { g_bSendItem5 = 1; }, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Held throughout: the worker neither polls nor sends meanwhile.
        std::scoped_lock lock(g_csSendQueue);
        g_byChannelLevel[1] = 50;
        g_byVolumeOn = 1;
        g_nDeviceStatus[0] = g_byInputChannel;
        for (int i = 0; i < 6; ++i)
            g_nDeviceStatus[2 + i] = g_byChannelLevel[i];
        g_nDeviceStatus[3] = 20;
        g_nDeviceStatus[14] = 0;
        row.pending();
        const DeviceStatusChange change = m_ops.CopyDeviceStatus();
        EXPECT_EQ(g_byChannelLevel[1], row.bLevelsTaken ? 20 : 50);
        EXPECT_EQ(g_byVolumeOn, row.bVolumeTaken ? 0 : 1);
        EXPECT_TRUE(change.bLevels);
        m_session.Command().ClearQueue();
        g_bSendItem5 = 0;
    }
}

// Menu "Restore factory settings": item 96, then the reads once the device has accepted
// it; the model shows the factory settings, whether the device stays on the link or the
// link drops as it accepts (TCP: the worker connects again and writes the reset again).
TEST_P(DeviceOperationsTest, AFactoryResetIsReadBackIntoTheModel)
{
    Connect();
    std::vector<bool> drops = {false};
    if (GetParam() == Link::Tcp)
        drops.push_back(true);
    const std::vector<BYTE> factory = CSimDevice::FactoryImage();
    for (bool bDrop : drops) {
        SCOPED_TRACE(bDrop ? "the link drops as the device accepts" : "the device stays");
        // The tuning on the device and in the model.
        CSimTuning::Apply(m_sim.Device());
        Settle();
        ASSERT_TRUE(m_ops.RereadAfterReopen());
        ASSERT_TRUE(WaitFor([&] { return !m_ops.IsRereading() && QueueCount() <= 1; }, kWaitMs));
        ExpectModelGainsOfTheDevice();
        Settle(); // the name the read writes back has gone out before the reset is counted
        const int nResets = m_sim.Device().FactoryResets();
        CSimFaults faults;
        if (bDrop) // the next reset frame, counted over the simulator's life
            faults.m_closeStep = {ITEM_FACTORY_RESET, nResets + 1};
        m_sim.SetFaults(faults);
        m_rereads.clear();
        const std::size_t nBefore = ReceivedCount();
        ASSERT_TRUE(m_ops.RestoreFactorySettings());
        ASSERT_TRUE(WaitFor([&] { return !m_ops.IsRereading() && QueueCount() <= 1; }, kWaitMs));
        m_sim.SetFaults({});
        EXPECT_GE(m_sim.Device().FactoryResets(), nResets + 1);
        // Dropped as it accepts, the device is back: read whole, its system data taken with
        // its image.
        const ReadBack expected =
            bDrop ? ReadBack{{"system", Reread::Deferred}, {"image", Reread::Returned}}
                  : ReadBack{{"system", Reread::Changed}, {"image", Reread::Changed}};
        EXPECT_EQ(m_rereads, expected);
        const std::vector<std::string> received = ReceivedSince(nBefore);
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.front().substr(0, 26), "82 82 82 EE A1 01 00 09 60") << "item 96";
        const std::vector<BYTE> device = m_sim.Device().Image(0);
        EXPECT_TRUE(std::equal(device.begin() + ParamImage::MUSIC_OFFSET, device.end(),
                               factory.begin() + ParamImage::MUSIC_OFFSET));
        ExpectModelGainsOfTheDevice();
        EXPECT_EQ(g_bDeviceSynced, 1);
    }
    m_session.StopWorker(1);
    m_ops.LinkClosed();
    const int nQueued = QueueCount();
    EXPECT_FALSE(m_ops.RestoreFactorySettings()) << "no link";
    EXPECT_EQ(QueueCount(), nQueued) << "nothing queued";
}

// A factory reset supersedes what was to be written before it: a change the model had not
// sent, a flagged item, a write queued. Nothing but reads reaches the device between the
// reset and the read of its settings (item 8), and the model takes the device's factory
// values even where the device's replies match what the image held (the device was at its
// factory settings already; only the model had the change).
TEST_P(DeviceOperationsTest, AFactoryResetDropsWhatWasToBeWrittenBeforeIt)
{
    Connect();
    ASSERT_TRUE(m_ops.RestoreFactorySettings()); // the device and the window at factory
    ASSERT_TRUE(WaitFor([&] { return !m_ops.IsRereading() && QueueCount() <= 1; }, kWaitMs));
    Settle();
    m_rereads.clear();
    const std::size_t nBefore = ReceivedCount();
    {
        // Held throughout: the worker sends nothing of it meanwhile.
        std::scoped_lock lock(g_csSendQueue);
        m_model.GetOutput(3)->SetGain(420);
        g_bSendItem5 = 1;
        m_ops.SendCommand(ITEM_INPUT, 0);
        ASSERT_TRUE(m_ops.RestoreFactorySettings());
    }
    ASSERT_TRUE(WaitFor([&] { return !m_ops.IsRereading() && QueueCount() <= 1; }, kWaitMs));
    Settle();
    EXPECT_EQ(m_rereads, (ReadBack{{"system", Reread::Changed}, {"image", Reread::Changed}}));
    const std::vector<std::string> received = ReceivedSince(nBefore);
    const auto starts = [](const std::string& strFrame, const char* pszHeader) {
        return strFrame.starts_with(pszHeader);
    };
    const auto reset = std::find_if(received.begin(), received.end(), [&](const auto& f) {
        return starts(f, "82 82 82 EE A1 01 00 09 60");
    });
    ASSERT_NE(reset, received.end());
    const auto settings = std::find_if(reset, received.end(), [&](const auto& f) {
        return starts(f, "82 82 82 EE A2 01 00 09 08");
    });
    ASSERT_NE(settings, received.end());
    for (auto it = reset + 1; it != settings; ++it)
        EXPECT_FALSE(starts(*it, "82 82 82 EE A1")) << "written after the reset: " << *it;
    ExpectModelGainsOfTheDevice();
    EXPECT_EQ(g_bSendItem5, 0);

    // A preset sent and the reset asked before any of it went: the batch went with the
    // writes and is over, the busy state with it.
    m_observer.m_ended.clear();
    {
        std::scoped_lock lock(g_csSendQueue);
        ASSERT_TRUE(m_ops.SendPreset(0, TRUE));
        ASSERT_EQ(g_bTransferBusy, 1);
        ASSERT_TRUE(m_ops.RestoreFactorySettings());
        EXPECT_EQ(g_bTransferBusy, 0);
        EXPECT_EQ(m_observer.m_ended, std::vector<TransferEnd>{TransferEnd::Done});
    }
    ASSERT_TRUE(WaitFor([&] { return !m_ops.IsRereading() && QueueCount() <= 1; }, kWaitMs));
    ExpectModelGainsOfTheDevice();
}

// The device goes away and comes back with other values while something is to be written
// or read: an edit of the model and a write queued (read whole again, both written once the
// read is loaded, with the user's fields and the device's elsewhere), a factory reset not
// yet written (it goes first, the read applied as at connect), a recall queued (cut: the
// connect's read begins again, numbered as at connect, and the recall's writes go). The
// device is read whole, behind the handshake and the version, and nothing else is written
// before its last block has been read.
TEST_P(DeviceOperationsTest, ADeviceBackIsReadWholeBeforeWhatWasToBeWritten)
{
    Connect();
    const std::vector<std::string> reads = ConnectReadFrames();
    const auto hex = [](std::unique_ptr<CSendData> pFrame) { return HexText(pFrame->Frame()); };
    std::string strHandshake, strVersion, strReset, strItem2, strGainWrite;
    {
        std::scoped_lock lock(g_csSendQueue);
        strHandshake = hex(BuildSystemReadFrame(ITEM_HANDSHAKE, 0));
        strVersion = hex(BuildSystemReadFrame(ITEM_VERSION, 0));
        strReset = hex(BuildSystemWriteFrame(ITEM_FACTORY_RESET, 0));
    }
    CSimDevice& device = m_sim.Device();
    struct Row
    {
        const char* pszName;
        std::function<void()> meanwhile; // while the device is away
        ReadBack expected;
        bool bReset; // the reset written first
    };
    const Row rows[] = {
        {"an edit and a write",
         [&] {
             m_model.GetOutput(3)->SetGain(420);
             m_ops.SendCommand(ITEM_INPUT, 0);
             strItem2 = hex(BuildSystemWriteFrame(ITEM_INPUT, 0));
         },
         {{"system", Reread::Deferred}, {"image", Reread::Returned}},
         false},
        {"a factory reset",
         [&] { ASSERT_TRUE(m_ops.RestoreFactorySettings()); },
         {{"system", Reread::Deferred}, {"image", Reread::Returned}},
         true},
        {"a recall",
         [&] { ASSERT_TRUE(m_ops.ReadAllFromDevice(1)); },
         {{"system", Reread::None}, {"image", Reread::None}},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CSimTuning::Apply(device);
        Settle();
        m_rereads.clear();
        m_observer.m_queued.clear();
        m_observer.m_ended.clear();
        strItem2.clear();
        int nBusyAtImage = -1;
        m_beforeImage = [&] { nBusyAtImage = g_bTransferBusy; };
        const std::size_t nBefore = ReceivedCount();
        const std::uint16_t nPort = m_server.Port();
        if (GetParam() == Link::Tcp)
            m_server.Stop();
        {
            // Held: over USB the worker opens the handle again only once this is done.
            std::scoped_lock lock(g_csSendQueue);
            if (GetParam() == Link::Usb)
                m_session.Usb().DropHandle();
            device.SetSystemItem(6, {6, 12, 15, 18, 0, 0, 1, 0}); // other values
            device.WriteImage(0, ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 5) + 250,
                              {0x20, 0x02});
            row.meanwhile();
        }
        if (GetParam() == Link::Tcp) {
            std::string strError;
            ASSERT_TRUE(m_server.Start(nPort, &strError)) << strError;
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                return m_rereads.size() >= 2 && g_bDeviceSynced == 1 && g_bTransferBusy == 0 &&
                       QueueCount() <= 1;
            },
            kWaitMs));
        Settle();
        EXPECT_EQ(m_rereads, row.expected);
        std::vector<std::string> received = ReceivedSince(nBefore);
        received.erase(std::unique(received.begin(), received.end()), received.end());
        const auto handshake = std::find(received.begin(), received.end(), strHandshake);
        ASSERT_NE(handshake, received.end());
        std::vector<std::string> readsAfter, writesBeforeSettings, writesAfter;
        bool bReadWhole = false; // its last block, output 12, read
        for (auto it = handshake; it != received.end(); ++it) {
            if (it->starts_with("82 82 82 EE A2")) {
                readsAfter.push_back(*it);
                bReadWhole = bReadWhole || it->starts_with("82 82 82 EE A2 01 00 04 0B 77");
            } else {
                (bReadWhole ? writesAfter : writesBeforeSettings).push_back(*it);
            }
        }
        std::vector<std::string> expectedReads = {strHandshake, strVersion};
        expectedReads.insert(expectedReads.end(), reads.begin(), reads.end());
        EXPECT_EQ(readsAfter, expectedReads) << "read whole";
        EXPECT_EQ(writesBeforeSettings,
                  row.bReset ? std::vector<std::string>{strReset} : std::vector<std::string>{});
        if (!strItem2.empty()) {
            EXPECT_EQ(std::count(writesAfter.begin(), writesAfter.end(), strItem2), 1);
            EXPECT_EQ(device.Image(0)[static_cast<std::size_t>(
                          ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 3) + 250)],
                      420 & 0xFF)
                << "the edit reached the device";
        }
        if (row.expected.front().second == Reread::None) {
            // The recall is over with the device that went, its writes with it; the connect's
            // read ran as a batch of its own.
            ASSERT_EQ(m_observer.m_queued.size(), 2u);
            EXPECT_EQ(m_observer.m_queued[1].eKind, TransferKind::ConnectRead);
            EXPECT_EQ(m_observer.m_ended,
                      (std::vector<TransferEnd>{TransferEnd::Cut, TransferEnd::Done}));
            EXPECT_EQ(writesAfter.size(), 1u) << "the name written back only";
        } else {
            // The read of the device back ran as a batch of its own, numbered as the
            // connect's, and ended once its image had been loaded.
            ASSERT_EQ(m_observer.m_queued.size(), 1u);
            EXPECT_EQ(m_observer.m_queued[0].eKind, TransferKind::ReturnRead);
            EXPECT_EQ(m_observer.m_queued[0].nRangeEnd, 28);
            EXPECT_EQ(m_observer.m_ended, std::vector<TransferEnd>{TransferEnd::Done});
            EXPECT_EQ(nBusyAtImage, 1) << "busy until the image is taken";
        }
        ExpectModelGainsOfTheDevice();
        EXPECT_EQ(HexText(g_byOutputMap).substr(0, 23), HexText(device.SystemItem(6)));
    }
}

// The device goes again just as the read of its return comes in: before the view takes the
// image, or right after the writes still to go have been merged with it and the read has
// ended. A third device with other values comes back: it gets only the user's fields, its own
// everywhere else; a field merged from the device that went again is never taken for one of
// the user's.
TEST_P(DeviceOperationsTest, ADeviceGoneAgainAsItsReadIsTakenLeavesTheNextOnlyTheUsersFields)
{
    Connect();
    CSimDevice& device = m_sim.Device();
    const auto offset = [](int nOutput, int nField) {
        return static_cast<std::size_t>(ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, nOutput) +
                                        nField);
    };
    const auto word = [&](int nOutput, int nField) {
        const std::vector<BYTE> image = device.Image(0);
        const std::size_t n = offset(nOutput, nField);
        return image[n] | image[n + 1] << 8;
    };
    const auto setWord = [&](int nOutput, int nField, int nValue) {
        device.WriteImage(0, offset(nOutput, nField),
                          {static_cast<BYTE>(nValue & 0xFF), static_cast<BYTE>(nValue >> 8)});
    };
    // Output 4: the user's gain; the delay of its group differs on each device. Output 6: a
    // gain of each device's own.
    constexpr int kUserGain = 420;
    constexpr int kDelayB = 0x0123;
    constexpr int kDelayC = 0x0045;
    const bool bUsb = GetParam() == Link::Usb;
    struct Row
    {
        const char* pszName;
        bool bAfterMerge;
    };
    for (const Row& row : {Row{"before the image is taken", false}, Row{"after the merge", true}}) {
        SCOPED_TRACE(row.pszName);
        ASSERT_NO_FATAL_FAILURE(TuneAndShow()); // device A
        ASSERT_NE(word(3, ParamImage::OUT_DELAY), kDelayB);
        ASSERT_NE(word(3, ParamImage::OUT_DELAY), kDelayC);
        m_observer.m_queued.clear();
        m_observer.m_ended.clear();
        m_rereads.clear();
        const std::uint16_t nPort = m_server.Port();
        // A goes; device B comes back while the user changes output 4's gain (while A is
        // away: its write waits for the device back, as the change is not sent meanwhile).
        if (!bUsb) {
            m_server.Stop();
            ASSERT_TRUE(WaitFor(
                [&] {
                    return m_session.Command().Return().GetState() == CDeviceReturn::State::Away;
                },
                kWaitMs));
        }
        {
            // Held: over USB the worker opens the handle again only once this is done.
            std::scoped_lock lock(g_csSendQueue);
            if (bUsb)
                m_session.Usb().DropHandle();
            setWord(3, ParamImage::OUT_DELAY, kDelayB);
            setWord(5, ParamImage::OUT_GAIN, 500);
            m_model.GetOutput(3)->SetGain(kUserGain);
        }
        // B goes as its read is taken, and device C answers on the same link; the view goes
        // on with the image once the worker has seen B go (nothing else is handled meanwhile).
        bool bGoneAgain = false;
        const auto goAgain = [&] {
            const std::size_t nReopens = m_target.Count(WM_LINK_REOPENED);
            {
                std::scoped_lock lock(g_csSendQueue);
                if (bUsb)
                    m_session.Usb().DropHandle();
                else
                    m_server.Stop();
                setWord(3, ParamImage::OUT_DELAY, kDelayC);
                setWord(5, ParamImage::OUT_GAIN, 555);
            }
            SetWaitPump(nullptr);
            // Over TCP it stays away until C answers, over USB the worker finds C at once.
            EXPECT_TRUE(WaitFor(
                [&] {
                    return m_session.Command().Return().GetState() == CDeviceReturn::State::Away ||
                           m_target.Count(WM_LINK_REOPENED) > nReopens;
                },
                kWaitMs));
            SetWaitPump(&PumpCurrent);
            bGoneAgain = true;
        };
        (row.bAfterMerge ? m_afterMerge : m_beforeImage) = goAgain;
        std::string strError;
        if (!bUsb) {
            ASSERT_TRUE(m_server.Start(nPort, &strError)) << strError;
        }
        ASSERT_TRUE(WaitFor([&] { return bGoneAgain; }, kWaitMs));
        if (!bUsb) {
            ASSERT_TRUE(m_server.Start(nPort, &strError)) << strError;
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                return m_observer.m_queued.size() >= 2 && !m_ops.IsRereading() &&
                       g_bTransferBusy == 0 && QueueCount() <= 1;
            },
            kWaitMs));
        Settle();
        EXPECT_EQ(word(3, ParamImage::OUT_GAIN), kUserGain) << "the user's field";
        EXPECT_EQ(word(3, ParamImage::OUT_DELAY), kDelayC) << "C's own, not B's";
        EXPECT_EQ(word(5, ParamImage::OUT_GAIN), 555);
        ExpectModelGainsOfTheDevice();
        EXPECT_EQ(m_model.GetOutput(3)->GetDelay(), kDelayC);
        // The read of the device back began again at C's return; it ended once per image
        // taken.
        ASSERT_EQ(m_observer.m_queued.size(), 2u);
        for (const RecordingObserver::Queued& queued : m_observer.m_queued)
            EXPECT_EQ(queued.eKind, TransferKind::ReturnRead);
        EXPECT_EQ(m_observer.m_ended,
                  std::vector<TransferEnd>(row.bAfterMerge ? 2 : 1, TransferEnd::Done));
    }
}

// A save or a recall asked while the device is away, or once the worker has found it back and
// before the view has heard of it, runs at the return: it is cut and told, nothing of it
// reaches the device back, whose stored presets stay as they were, and the device is read
// whole (after the save as the read of a device back; the recall had left no device shown:
// as at connect).
TEST_P(DeviceOperationsTest, ATransferAskedAroundAReturnIsCutAndTold)
{
    Connect();
    CSimDevice& device = m_sim.Device();
    const bool bUsb = GetParam() == Link::Usb;
    const std::vector<std::string> reads = ConnectReadFrames();
    std::string strHandshake, strVersion;
    {
        std::scoped_lock lock(g_csSendQueue);
        strHandshake = HexText(BuildSystemReadFrame(ITEM_HANDSHAKE, 0)->Frame());
        strVersion = HexText(BuildSystemReadFrame(ITEM_VERSION, 0)->Frame());
    }
    struct Row
    {
        const char* pszName;
        bool bWhileAway; // else between the worker's reopen and the view's message
        bool bSave;
        TransferKind eRead;
    };
    std::vector<Row> rows = {
        {"a save before the view hears of the return", false, true, TransferKind::ReturnRead},
        {"a recall before the view hears of the return", false, false, TransferKind::ConnectRead},
    };
    if (!bUsb) // over USB the device is back at the worker's next write
        rows.push_back({"a save while the device is away", true, true, TransferKind::ReturnRead});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        ASSERT_NO_FATAL_FAILURE(TuneAndShow());
        m_observer.m_queued.clear();
        m_observer.m_ended.clear();
        std::vector<std::vector<BYTE>> presets;
        for (BYTE p = 1; p <= 6; ++p)
            presets.push_back(device.Image(p));
        const std::vector<BYTE> item52 = device.SystemItem(ITEM_MACHINE_PRESET);
        const auto ask = [&] {
            if (row.bSave)
                EXPECT_TRUE(m_ops.SendPreset(5, TRUE));
            else
                EXPECT_TRUE(m_ops.ReadAllFromDevice(1));
        };
        const std::size_t nBefore = ReceivedCount();
        const std::uint16_t nPort = m_server.Port();
        if (!bUsb)
            m_server.Stop();
        if (row.bWhileAway) {
            ASSERT_TRUE(WaitFor(
                [&] {
                    return m_session.Command().Return().GetState() == CDeviceReturn::State::Away;
                },
                kWaitMs));
            ask();
        } else {
            m_beforeReopenHandled = ask;
        }
        if (bUsb) {
            std::scoped_lock lock(g_csSendQueue);
            m_session.Usb().DropHandle();
        } else {
            std::string strError;
            ASSERT_TRUE(m_server.Start(nPort, &strError)) << strError;
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                return m_observer.m_ended.size() >= 2 && g_bDeviceSynced == 1 &&
                       g_bTransferBusy == 0 && QueueCount() <= 1;
            },
            kWaitMs));
        Settle();
        ASSERT_EQ(m_observer.m_queued.size(), 2u);
        EXPECT_EQ(m_observer.m_queued[0].eKind,
                  row.bSave ? TransferKind::PresetWrite : TransferKind::PresetRecall);
        EXPECT_EQ(m_observer.m_queued[1].eKind, row.eRead);
        EXPECT_EQ(m_observer.m_ended,
                  (std::vector<TransferEnd>{TransferEnd::Cut, TransferEnd::Done}));
        // From the handshake on: the device's reads, and of writes the name written back only.
        std::vector<std::string> received = ReceivedSince(nBefore);
        received.erase(std::unique(received.begin(), received.end()), received.end());
        const auto handshake = std::find(received.begin(), received.end(), strHandshake);
        ASSERT_NE(handshake, received.end());
        std::vector<std::string> readsAfter, writesAfter;
        for (auto it = handshake; it != received.end(); ++it)
            (it->starts_with("82 82 82 EE A2") ? readsAfter : writesAfter).push_back(*it);
        std::vector<std::string> expectedReads = {strHandshake, strVersion};
        expectedReads.insert(expectedReads.end(), reads.begin(), reads.end());
        EXPECT_EQ(readsAfter, expectedReads);
        EXPECT_EQ(writesAfter, std::vector<std::string>{HexText(ExpectedNameWrite())});
        for (BYTE p = 1; p <= 6; ++p)
            EXPECT_EQ(device.Image(p), presets[p - 1u]) << "stored preset " << int(p);
        EXPECT_EQ(device.SystemItem(ITEM_MACHINE_PRESET), item52);
        ExpectModelGainsOfTheDevice();
    }
}

} // namespace
