// The firmware upgrade through the worker against the simulated processor, over the fake
// HID backend and over TCP on 127.0.0.1: the steps on the wire in order, the images the
// device received, the enter pattern, the restart after step 54, the statuses and the bar,
// and what each refusal, silence or closed link makes of the upgrade on each link.
#include "FirmwareFiles.h"
#include "LinkWorkerFixture.h"
#include "LiveLinkScale.h"
#include "comm/CFirmwareUpgrade.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>

namespace {

using namespace firmware_files;

class RecordingStatus;

// The dialog's bar and status line as the worker writes them, safe to read meanwhile.
class RecordingBar : public IProgressCtrl
{
public:
    explicit RecordingBar(const RecordingStatus& status) : m_status(status) {}
    void SetPos(int nPos) override;
    int GetPos() const override
    {
        std::scoped_lock lock(m_mutex);
        return m_nPos;
    }
    void GetRange(int& nLower, int& nUpper) const override
    {
        nLower = 0;
        nUpper = m_nUpper;
    }
    int Max() const
    {
        std::scoped_lock lock(m_mutex);
        return m_nMax;
    }
    bool Rising() const
    {
        std::scoped_lock lock(m_mutex);
        return m_bRising;
    }
    // The bar was full while the status line said anything but "Update successfully".
    bool FullWithoutDone() const { return m_bFullWithoutDone.load(); }

    std::atomic<int> m_nUpper{100};

private:
    const RecordingStatus& m_status;
    mutable std::mutex m_mutex;
    int m_nPos = 0;
    int m_nLast = 0;
    int m_nMax = 0;
    bool m_bRising = true;
    std::atomic<bool> m_bFullWithoutDone{false};
};

class RecordingStatus : public IStatusText
{
public:
    explicit RecordingStatus(const IProgressCtrl& bar) : m_bar(bar) {}
    void ShowUpgradeStatus(UpgradeStatus eStatus) override
    {
        int nLower = 0;
        int nUpper = 0;
        m_bar.GetRange(nLower, nUpper);
        if (eStatus != UpgradeStatus::Done && m_bar.GetPos() >= nUpper)
            m_bFullWithoutDone = true;
        std::scoped_lock lock(m_mutex);
        m_eLast = eStatus;
        if (m_statuses.empty() || m_statuses.back() != eStatus)
            m_statuses.push_back(eStatus);
    }
    // Each run of equal statuses once.
    std::vector<UpgradeStatus> Statuses() const
    {
        std::scoped_lock lock(m_mutex);
        return m_statuses;
    }
    std::optional<UpgradeStatus> Last() const
    {
        std::scoped_lock lock(m_mutex);
        return m_eLast;
    }
    // A status other than "Update successfully" came while the bar was full.
    bool FullWithoutDone() const { return m_bFullWithoutDone.load(); }

private:
    const IProgressCtrl& m_bar;
    mutable std::mutex m_mutex;
    std::vector<UpgradeStatus> m_statuses;
    std::optional<UpgradeStatus> m_eLast;
    std::atomic<bool> m_bFullWithoutDone{false};
};

void RecordingBar::SetPos(int nPos)
{
    if (nPos >= m_nUpper && m_status.Last() != UpgradeStatus::Done)
        m_bFullWithoutDone = true;
    {
        std::scoped_lock lock(m_mutex);
        m_nPos = nPos;
        m_nMax = std::max(m_nMax, nPos);
        m_bRising = m_bRising && nPos >= m_nLast;
        m_nLast = nPos;
    }
}

// The step codes of the upgrade frames the device received, in order.
std::vector<int> StepsOf(const std::vector<std::vector<BYTE>>& frames)
{
    std::vector<int> steps;
    for (const auto& frame : frames)
        if (frame.size() > 8 && frame[4] == 0xA1 && frame[7] == 9 && frame[8] >= HEXApply &&
            frame[8] <= IAP_DSP_END_INF)
            steps.push_back(frame[8]);
    return steps;
}

// A list of step codes from runs (code, count).
std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> codes;
    for (const auto& [nStep, nCount] : runs)
        codes.insert(codes.end(), static_cast<std::size_t>(nCount), nStep);
    return codes;
}

int CountOf(const std::vector<int>& steps, int nStep)
{
    return static_cast<int>(std::count(steps.begin(), steps.end(), nStep));
}

class FirmwareUpgradeFixture : public LinkWorkerFixture
{
protected:
    void SetUp() override
    {
        LinkWorkerFixture::SetUp();
        g_pUpgradeProgress = &m_bar;
        g_pUpgradeStatus = &m_status;
    }
    void TearDown() override
    {
        m_worker.StopWorker(1);
        g_pUpgradeProgress = nullptr;
        g_pUpgradeStatus = nullptr;
        LinkWorkerFixture::TearDown();
    }

    // Loads the file and opens the link for the upgrade as the dialog does; the worker
    // starts on its upgrade event.
    void Start(Link eLink, const std::vector<BYTE>& file)
    {
        ASSERT_EQ(m_upgrade.LoadFirmwareBytes(file), CFirmwareFile::Result::Loaded);
        m_bar.m_nUpper = g_nFirmwareBlockCount.load();
        if (eLink == Link::Usb) {
            m_strUsbPath = m_fakeBackend.Plug(m_sim);
            g_nLinkType = LINK_USB;
            ASSERT_TRUE(m_upgrade.OpenUsbForUpgrade(m_strUsbPath));
        } else {
            std::string strError;
            ASSERT_TRUE(m_server.Start(0, &strError)) << strError;
            g_strDeviceIp = "127.0.0.1";
            g_nDevicePort = m_server.Port();
            m_net.m_bReachable = 1;
            g_nLinkType = LINK_NETWORK;
            ASSERT_TRUE(m_upgrade.OpenNetworkForUpgrade());
        }
        EXPECT_EQ(g_bUpgradeMode, 1);
        EXPECT_TRUE(m_worker.m_hWorkerEvents[WORKER_UPGRADE].IsSet());
    }

    // Waits for the end: success (WM_UPGRADE_DONE) or a lost link.
    [[nodiscard]] bool WaitForEnd()
    {
        return WaitFor(
            [&] { return m_view.Count(WM_UPGRADE_DONE) > 0 || m_view.Count(WM_LINK_LOST) > 0; },
            10 * LINK_WAIT_MS);
    }
    bool Succeeded() const
    {
        return m_view.Count(WM_UPGRADE_DONE) == 1 && m_view.Count(WM_LINK_LOST) == 0 &&
               g_bUpgradeFinished == 1;
    }

    RecordingBar m_bar{m_status};
    RecordingStatus m_status{m_bar};
    CFirmwareUpgrade& m_upgrade = m_session.Upgrade();
};

class FirmwareUpgradeTest : public FirmwareUpgradeFixture,
                            public ::testing::WithParamInterface<Link>
{
};

TEST_P(FirmwareUpgradeTest, AWholeDspAndMcuUpgradeReachesTheDevice)
{
    const bool bUsb = GetParam() == Link::Usb;
    const std::vector<BYTE> dsp = DspImage();
    const std::vector<BYTE> mcu = Pattern(100, 0x70);
    Start(GetParam(), DspFile(dsp, mcu));
    ASSERT_TRUE(WaitForEnd());
    ASSERT_TRUE(Succeeded());
    EXPECT_EQ(m_view.MessagesOf(WM_UPGRADE_DONE)[0].lParam, HEXEnd);

    EXPECT_EQ(StepsOf(FramesOnTheWire()), Runs({{HEXApply, 1},
                                                {IAP_DSP_REQUEST_INFO, 1},
                                                {IAP_DSP_DATA, 5958},
                                                {HEXStart, 1},
                                                {HEXData, 2},
                                                {HEXEnd, 1}}));
    const CSimDevice::FirmwareStatus fw = m_sim.Device().Firmware();
    std::vector<BYTE> dspPadded = dsp;
    dspPadded.resize(5958 * 44, 0);
    EXPECT_TRUE(fw.dspData == dspPadded);
    std::vector<BYTE> mcuPadded = mcu;
    mcuPadded.resize(4 + 2 * 48, 0xFF);
    EXPECT_TRUE(fw.mcuData == mcuPadded);
    EXPECT_EQ(fw.byCheckReceived, m_upgrade.McuCheck());
    EXPECT_TRUE(fw.bComplete);

    const std::vector<UpgradeStatus> expected = {
        bUsb ? UpgradeStatus::ConnectedUsb : UpgradeStatus::ConnectedNetwork, UpgradeStatus::Begins,
        UpgradeStatus::Erasing, UpgradeStatus::Programming, UpgradeStatus::Done};
    EXPECT_EQ(m_status.Statuses(), expected);
    EXPECT_TRUE(m_bar.Rising());
    EXPECT_EQ(m_bar.GetPos(), g_nFirmwareBlockCount);

    // The upgrade event is reset once the last step is answered: the worker idles.
    ASSERT_TRUE(
        WaitFor([&] { return !m_worker.m_hWorkerEvents[WORKER_UPGRADE].IsSet(); }, LINK_WAIT_MS));
    if (bUsb)
        EXPECT_EQ(m_backend.Opens(), 2) << "opened for the upgrade, and again after step 54";
    else
        EXPECT_EQ(m_sim.BytesReceived() % HID_REPORT_SIZE, 0) << "65-byte reports only";
}

TEST_P(FirmwareUpgradeTest, TheEnterPatternGoesOutForItsTimeBeforeTheFirstStep)
{
    const bool bUsb = GetParam() == Link::Usb;
    // Before the worker starts, so before its exchange start, from which the pattern's
    // time runs.
    const auto start = std::chrono::steady_clock::now();
    Start(GetParam(), McuFile(Pattern(60, 1)));
    ASSERT_TRUE(WaitForEnd());
    ASSERT_TRUE(Succeeded());
    const double dPatternMs =
        bUsb ? CFirmwareUpgrade::USB_ENTER_MS : CFirmwareUpgrade::NET_ENTER_MS;
    if (bUsb) {
        // Reports of 43 11 ..., then the report of step 54 after at least a second.
        const auto events = m_backend.Events();
        ASSERT_FALSE(events.empty());
        std::size_t nPattern = 0;
        while (nPattern < events.size() && events[nPattern].bWrite &&
               events[nPattern].report[1] == 0x43 && events[nPattern].report[2] == 0x11 &&
               events[nPattern].report[64] == 0x11)
            ++nPattern;
        ASSERT_GE(nPattern, 2u);
        ASSERT_LT(nPattern, events.size());
        EXPECT_EQ(events[nPattern].report[9], HEXApply);
    } else {
        // Everything beyond the five step frames' reports is the pattern, in 65-byte reports.
        const long long nFrameBytes = 5 * HID_REPORT_SIZE;
        EXPECT_GE(m_sim.BytesReceived() - nFrameBytes, 2 * HID_REPORT_SIZE);
        EXPECT_EQ(m_sim.BytesReceived() % HID_REPORT_SIZE, 0);
    }
    const auto frames = m_sim.FrameTimes();
    ASSERT_FALSE(frames.empty());
    EXPECT_GE(frames[0] - start, CTiming::Scaled(dPatternMs)) << "step 54 after the pattern";
    EXPECT_EQ(StepsOf(FramesOnTheWire()),
              Runs({{HEXApply, 1}, {HEXStart, 1}, {HEXData, 2}, {HEXEnd, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Links, FirmwareUpgradeTest, ::testing::Values(Link::Usb, Link::Tcp),
                         [](const auto& info) { return info.param == Link::Usb ? "Usb" : "Tcp"; });

// ---- faults, one row per fault and link

enum class FileKind { Mcu, DspAndMcu };

struct FaultCase
{
    const char* pszName;
    Link eLink;
    FileKind eFile;
    CSimFaults faults;
    bool bSucceeds;
    int nStep;   // the step whose writes are counted
    int nWrites; // writes of it the device received
};

CSimFaults Nak(int nStep, int nCount)
{
    CSimFaults f;
    f.m_nakStep = {nStep, nCount};
    return f;
}
CSimFaults Silent(int nStep, int nCount)
{
    CSimFaults f;
    f.m_silentStep = {nStep, nCount};
    return f;
}
CSimFaults Close(int nStep, int nCount)
{
    CSimFaults f;
    f.m_closeStep = {nStep, nCount};
    return f;
}

void PrintTo(const FaultCase& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

// Step 59 is counted on its first frame (address 0): a frame is written again only when
// its step was not accepted.
const FaultCase kFaultCases[] = {
    // USB: one refusal of any step but 58 ends it; 58 may be refused three times.
    {"UsbRefused54", Link::Usb, FileKind::Mcu, Nak(54, 1), false, 54, 1},
    {"UsbRefused55", Link::Usb, FileKind::Mcu, Nak(55, 1), false, 55, 1},
    {"UsbRefused56", Link::Usb, FileKind::Mcu, Nak(56, 1), false, 56, 1},
    {"UsbRefused59", Link::Usb, FileKind::DspAndMcu, Nak(59, 1), false, 59, 1},
    {"UsbErase3Refusals", Link::Usb, FileKind::DspAndMcu, Nak(58, 3), true, 58, 4},
    {"UsbErase4Refusals", Link::Usb, FileKind::DspAndMcu, Nak(58, 4), false, 58, 4},
    {"UsbRefused57", Link::Usb, FileKind::Mcu, Nak(57, 1), false, 57, 1},
    {"UsbSilent55", Link::Usb, FileKind::Mcu, Silent(55, 1), false, 55, 1},
    {"UsbSilent57", Link::Usb, FileKind::Mcu, Silent(57, 1), false, 57, 1},
    {"UsbClosedDuring59", Link::Usb, FileKind::DspAndMcu, Close(59, 1), false, 59, 1},
    // TCP: every step may be written twice; silence and refusals are read out and the
    // connection renewed.
    {"TcpRefused54Once", Link::Tcp, FileKind::Mcu, Nak(54, 1), true, 54, 2},
    {"TcpRefused55Once", Link::Tcp, FileKind::Mcu, Nak(55, 1), true, 55, 2},
    {"TcpRefused56Once", Link::Tcp, FileKind::Mcu, Nak(56, 1), true, 56, 3},
    {"TcpRefused59Once", Link::Tcp, FileKind::DspAndMcu, Nak(59, 1), true, 59, 5959},
    {"TcpRefused59Twice", Link::Tcp, FileKind::DspAndMcu, Nak(59, 2), false, 59, 2},
    {"TcpErase1Refusal", Link::Tcp, FileKind::DspAndMcu, Nak(58, 1), true, 58, 2},
    {"TcpErase2Refusals", Link::Tcp, FileKind::DspAndMcu, Nak(58, 2), false, 58, 2},
    {"TcpRefused57Once", Link::Tcp, FileKind::Mcu, Nak(57, 1), true, 57, 2},
    {"TcpRefused57Twice", Link::Tcp, FileKind::Mcu, Nak(57, 2), false, 57, 2},
    {"TcpSilent55Once", Link::Tcp, FileKind::Mcu, Silent(55, 1), true, 55, 2},
    {"TcpSilent55Always", Link::Tcp, FileKind::Mcu, Silent(55, 0), false, 55, 2},
    {"TcpSilent57", Link::Tcp, FileKind::Mcu, Silent(57, 0), true, 57, 1},
    {"TcpClosedAfter57", Link::Tcp, FileKind::Mcu, Close(57, 0), true, 57, 1},
    {"TcpClosedDuring59", Link::Tcp, FileKind::DspAndMcu, Close(59, 1), true, 59, 5959},
};

class FirmwareUpgradeFaultTest : public FirmwareUpgradeFixture,
                                 public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(FirmwareUpgradeFaultTest, EndsAsTheLinkRulesSay)
{
    const FaultCase& c = GetParam();
    // Writes are counted: where the device answers every frame, a clock on which a loaded
    // machine's late answer still comes within the reply waits (LiveLinkScale.h); the silent
    // cases wait out their reply waits on the suite's clock.
    if (c.faults.m_silentStep.nStep == 0)
        SetScale(std::max(CTiming::Scale(), LIVE_LINK_SCALE));
    m_sim.SetFaults(c.faults);
    Start(c.eLink, c.eFile == FileKind::Mcu ? McuFile(Pattern(100, 0x21))
                                            : DspFile(DspImage(), Pattern(100, 0x22)));
    ASSERT_TRUE(WaitForEnd());
    // Nothing follows the end within a while: neither another report nor a late success.
    KeepRunning(4 * CFirmwareUpgrade::NET_RESET_PAUSE_MS);
    const std::vector<int> steps = StepsOf(FramesOnTheWire());
    if (c.bSucceeds) {
        EXPECT_TRUE(Succeeded());
        EXPECT_EQ(steps.back(), HEXEnd);
    } else {
        EXPECT_EQ(m_view.Count(WM_LINK_LOST), 1u);
        EXPECT_EQ(m_view.Count(WM_UPGRADE_DONE), 0u) << "a failure is never reported as success";
        EXPECT_EQ(g_bUpgradeFinished, 0);
        const std::vector<UpgradeStatus> statuses = m_status.Statuses();
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), UpgradeStatus::Done), 0);
    }
    EXPECT_EQ(CountOf(steps, c.nStep), c.nWrites);
    // A full bar stands only beside "Update successfully".
    EXPECT_FALSE(m_bar.FullWithoutDone());
    EXPECT_FALSE(m_status.FullWithoutDone());
}

INSTANTIATE_TEST_SUITE_P(Faults, FirmwareUpgradeFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// ---- the USB restart after step 54

class FirmwareUpgradeUsbTest : public FirmwareUpgradeFixture
{
};

TEST_F(FirmwareUpgradeUsbTest, TheDeviceIsFoundAgainUnderANewPathAfterStep54)
{
    m_fakeBackend.SetNewPathOnRestart(true);
    Start(Link::Usb, McuFile(Pattern(100, 0x40)));
    const std::string strFirst = m_strUsbPath;
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Succeeded());
    EXPECT_NE(g_strUsbDevicePath, strFirst);
    EXPECT_EQ(m_fakeBackend.FirmwareRestarts(), 1);
}

TEST_F(FirmwareUpgradeUsbTest, ADeviceThatDoesNotComeBackAfterStep54IsALostLink)
{
    Start(Link::Usb, McuFile(Pattern(100, 0x40)));
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().Firmware().nApply == 1; }, LINK_WAIT_MS));
    m_fakeBackend.Unplug(m_strUsbPath);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 1u);
    EXPECT_EQ(StepsOf(FramesOnTheWire()), Runs({{HEXApply, 1}}));
}

TEST_F(FirmwareUpgradeUsbTest, AnUnplugDuringTheDataIsALostLink)
{
    Start(Link::Usb, DspFile(DspImage()));
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().Firmware().nDspFrames >= 100; }, LINK_WAIT_MS));
    m_fakeBackend.Unplug(g_strUsbDevicePath);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(m_view.Count(WM_LINK_LOST), 1u);
    EXPECT_EQ(m_view.Count(WM_UPGRADE_DONE), 0u);
}

// A cancelling dialog is left alone: neither statuses nor the bar are written, and the
// replies only end the read steps (the dialog is about to stop everything).
TEST_F(FirmwareUpgradeUsbTest, NothingIsShownWhileTheDialogCancels)
{
    g_bUpgradeCancel = 1;
    Start(Link::Usb, McuFile(Pattern(100, 0x40)));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_GE(m_sim.Device().Firmware().nApply, 1);
    EXPECT_TRUE(m_status.Statuses().empty());
    EXPECT_EQ(m_bar.Max(), 0);
    EXPECT_EQ(m_view.Count(WM_UPGRADE_DONE), 0u);
}

} // namespace
