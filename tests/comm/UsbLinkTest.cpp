// The USB link against the simulator's fake HID backend: the device filter, choosing and
// claiming devices between running copies that share one settings file, stale claims,
// opening and closing, and the arrival and removal handling.
#include "FakeUsbLinkHost.h"
#include "ProgramStateReset.h"
#include "WaitFor.h"
#include "comm/CHidApiBackend.h"
#include "comm/CUsbLink.h"
#include "comm/LinkGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/CIniSettingsStore.h"
#include "platform/CMessageRecorder.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::filesystem::path TempIni(const std::string& strName)
{
    // Per process and per test, so that runs and tests never share claims. The directory is wiped
    // first but not created here; TearDown removes it again.
    auto dir = std::filesystem::temp_directory_path() /
               ("vxm350-usb-" + std::to_string(::getpid()) + "-" + strName);
    std::filesystem::remove_all(dir);
    return dir / "vxm350.ini";
}

// A backend that cannot open some paths (a device busy elsewhere), else the fake's.
class RefusingBackend : public IHidBackend
{
public:
    explicit RefusingBackend(IHidBackend& inner) : m_inner(inner) {}
    std::vector<HidDeviceInfo> Enumerate(WORD wVendorId, WORD wProductId) override
    {
        return m_inner.Enumerate(wVendorId, wProductId);
    }
    std::unique_ptr<IHidDevice> Open(const std::string& strPath) override
    {
        // A refused path is still listed by Enumerate but Open yields nullptr, as for a device
        // held by another process.
        return m_refused.count(strPath) != 0 ? nullptr : m_inner.Open(strPath);
    }
    std::set<std::string> m_refused;

private:
    // A reference only: the wrapped backend must outlive this object.
    IHidBackend& m_inner;
};

// One running copy of the program: its own settings object on the shared file, its own
// view and link. The device path it works with is program-wide, so the test switches it
// when it switches copies.
struct ProgramCopy
{
    // store and host are declared before link, so both exist when link is built with them.
    ProgramCopy(IHidBackend& backend, const std::filesystem::path& settings)
        : store(settings), link(backend, store, host)
    {
    }
    CIniSettingsStore store;
    FakeUsbLinkHost host;
    CUsbLink link;
    std::string strDevicePath;

    bool OpenUsb()
    {
        // OpenUsb works on the program-wide g_strUsbDevicePath. This copy's path is put there
        // before the call and read back after it, so that each copy keeps its own result. After a
        // failure it reads back "".
        g_strUsbDevicePath = strDevicePath;
        const bool bOpened = link.OpenUsb();
        strDevicePath = g_strUsbDevicePath;
        return bOpened;
    }
    std::vector<std::string> FreeDevices()
    {
        std::vector<std::string> free;
        // Enumeration refills g_UsbDevicePaths; only the paths no live claim holds are kept.
        link.EnumHidDevices();
        for (const std::string& strPath : g_UsbDevicePaths)
            if (link.IsUsbPathFree(strPath))
                free.push_back(strPath);
        return free;
    }
};

class UsbLinkTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override
    {
        ResetProgramState();
        // Removes the test's directory together with its shared settings file.
        std::filesystem::remove_all(m_settings.parent_path());
    }

    // One key per claimed device path under g_pszUsbRegKey.
    std::vector<std::string> Claims(ISettingsStore& store) { return store.GetKeys(g_pszUsbRegKey); }

    CSimulator m_sim;
    CFakeHidBackend m_backend;
    // Built while the test runs, so each test's name picks its own file.
    std::filesystem::path m_settings =
        TempIni(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(UsbLinkTest, DeviceFilterNeedsVendorProductAndVersion)
{
    struct Case
    {
        const char* pszName;
        WORD wVendor, wProduct, wVersion;
        bool bMatch;
    } const cases[] = {
        {"the processor", 0x0483, 0x5750, 0x0200, true},
        {"other vendor", 0x0484, 0x5750, 0x0200, false},
        {"other product", 0x0483, 0x5751, 0x0200, false},
        {"older version", 0x0483, 0x5750, 0x0100, false},
        {"newer version", 0x0483, 0x5750, 0x0201, false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(CUsbLink::IsProcessorDevice({"/dev/hidraw9", c.wVendor, c.wProduct, c.wVersion}),
                  c.bMatch)
            << c.pszName;
        // Every case's device is plugged as well, so enumeration has to filter a mixed set.
        const std::string strPath = m_backend.Plug(m_sim, c.wVendor, c.wProduct, c.wVersion);
        if (c.bMatch)
            expected.push_back(strPath);
    }
    const std::string strSecond = m_backend.Plug(m_sim);
    expected.push_back(strSecond);

    ProgramCopy copy(m_backend, m_settings);
    EXPECT_TRUE(copy.link.EnumHidDevices());
    // The matching paths are listed in plug order: the first case's device, then the second
    // processor.
    EXPECT_EQ(g_UsbDevicePaths, expected);
}

TEST_F(UsbLinkTest, TwoCopiesOpenDifferentDevices)
{
    m_backend.Plug(m_sim);
    m_backend.Plug(m_sim);
    ProgramCopy first(m_backend, m_settings);
    ProgramCopy second(m_backend, m_settings);

    ASSERT_TRUE(first.OpenUsb());
    ASSERT_TRUE(second.OpenUsb());
    EXPECT_NE(first.strDevicePath, second.strDevicePath);
    EXPECT_EQ(g_nLinkType, LINK_USB);
    EXPECT_EQ(g_bUsbOpen, 1);
    // Both claims are in the one file, named by paths with '/', seen by either copy.
    const std::vector<std::string> claims = Claims(first.store);
    EXPECT_EQ(std::set<std::string>(claims.begin(), claims.end()),
              (std::set<std::string>{first.strDevicePath, second.strDevicePath}));
    // Both devices are claimed, so neither copy sees a free one.
    EXPECT_TRUE(first.FreeDevices().empty());
    EXPECT_TRUE(second.FreeDevices().empty());

    // When the first copy closes, its device becomes free for the second.
    g_strUsbDevicePath = first.strDevicePath;
    first.link.CloseUsb();
    EXPECT_FALSE(first.link.IsDeviceOpen());
    // Releasing the claim on close frees exactly that device for the other copy.
    EXPECT_EQ(second.FreeDevices(), std::vector<std::string>{first.strDevicePath});
}

TEST_F(UsbLinkTest, WithOneDeviceTheSecondCopyGetsNothing)
{
    const std::string strPath = m_backend.Plug(m_sim);
    ProgramCopy first(m_backend, m_settings);
    ProgramCopy second(m_backend, m_settings);
    ASSERT_TRUE(first.OpenUsb());
    EXPECT_EQ(first.strDevicePath, strPath);

    // The first open set LINK_USB, so it is cleared here to show that the failed open leaves the
    // link type alone.
    g_nLinkType = LINK_NONE;
    EXPECT_FALSE(second.OpenUsb());
    // A failed open leaves this copy with an empty path.
    EXPECT_EQ(second.strDevicePath, "");
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    EXPECT_FALSE(second.link.IsDeviceOpen());
    EXPECT_TRUE(second.FreeDevices().empty());
    EXPECT_FALSE(second.link.IsUsbPathFree(strPath));
}

TEST_F(UsbLinkTest, ClaimsWithSlashesAndBackslashesRoundTripThroughTheFile)
{
    ProgramCopy writer(m_backend, m_settings);
    const std::string paths[] = {"/dev/hidraw3", "/dev/bus/usb/001/004",
                                 "\\\\?\\hid#vid_0483&pid_5750#{4d1e}", "/dev/odd path=[x];#%"};
    for (const std::string& strPath : paths) {
        g_strUsbDevicePath = strPath;
        // ClaimUsbPath claims whatever path is in the global.
        writer.link.ClaimUsbPath();
    }
    // A separate store on the same file shows the claims were written out, not just held in
    // memory.
    CIniSettingsStore reader(m_settings);
    const std::vector<std::string> claims = reader.GetKeys(g_pszUsbRegKey);
    EXPECT_EQ(std::set<std::string>(claims.begin(), claims.end()),
              std::set<std::string>(std::begin(paths), std::end(paths)));
    ProgramCopy other(m_backend, m_settings);
    for (const std::string& strPath : paths) {
        EXPECT_FALSE(other.link.IsUsbPathFree(strPath)) << strPath;
        g_strUsbDevicePath = strPath;
        writer.link.ReleaseUsbPath();
        // Each release is seen by the other copy's existing store right away.
        EXPECT_TRUE(other.link.IsUsbPathFree(strPath)) << strPath;
    }
}

TEST_F(UsbLinkTest, ClaimsOfProcessesThatEndedAreFree)
{
    // A process id that is certainly free: a child that has ended and been reaped.
    const pid_t nChild = ::fork();
    if (nChild == 0)
        ::_exit(0);
    ASSERT_GT(nChild, 0);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);

    // The record this process writes when it claims a path.
    const std::string strOwn = CUsbLink::ClaimRecord(static_cast<int>(::getpid()));
    const std::string strOwnPid = std::to_string(::getpid());
    struct Case
    {
        const char* pszName;
        std::string strRecord;
        bool bFree;
    } const cases[] = {
        {"owner ended", std::to_string(nChild) + " 12345", true},
        {"id reused by a later process", strOwnPid + " 1", true},
        {"owner running", strOwn, false},
        {"record of the original design", "0", false},
        {"unreadable record", "claimed", false},
        {"trailing text", strOwn + " x", false},
    };
    ProgramCopy copy(m_backend, m_settings);
    for (const Case& c : cases) {
        const std::string strPath = std::string("/dev/hidraw-") + c.pszName;
        copy.store.WriteString(g_pszUsbRegKey, strPath, c.strRecord);
        EXPECT_EQ(copy.link.IsUsbPathFree(strPath), c.bFree) << c.pszName;
        // A stale claim is tidied away; a live one stays.
        EXPECT_EQ(copy.store.HasValue(g_pszUsbRegKey, strPath), !c.bFree) << c.pszName;
    }

    // A device left claimed by a crashed copy opens.
    const std::string strDevice = m_backend.Plug(m_sim);
    // A device claimed by the ended child is opened anyway, and the claim is rewritten with this
    // process's record.
    copy.store.WriteString(g_pszUsbRegKey, strDevice, std::to_string(nChild) + " 12345");
    EXPECT_TRUE(copy.OpenUsb());
    EXPECT_EQ(copy.strDevicePath, strDevice);
    EXPECT_EQ(copy.store.GetString(g_pszUsbRegKey, strDevice), strOwn);
}

TEST_F(UsbLinkTest, NoMatchingDeviceClearsEveryClaim)
{
    const std::string strPath = m_backend.Plug(m_sim);
    // This device has a lower version and does not pass the filter.
    m_backend.Plug(m_sim, 0x0483, 0x5750, 0x0100);
    ProgramCopy copy(m_backend, m_settings);
    ASSERT_TRUE(copy.OpenUsb());
    // A held "0" record on a path that is not plugged adds a second claim.
    copy.store.WriteString(g_pszUsbRegKey, "/dev/hidraw7", "0");
    EXPECT_EQ(Claims(copy.store).size(), 2u);

    m_backend.Unplug(strPath);
    // With no matching device left, enumeration fails, empties the list and deletes every claim,
    // the held "0" one included. It also clears g_bUsbOpen.
    EXPECT_FALSE(copy.link.EnumHidDevices());
    EXPECT_TRUE(g_UsbDevicePaths.empty());
    EXPECT_TRUE(Claims(copy.store).empty());
    EXPECT_EQ(g_bUsbOpen, 0);
}

TEST_F(UsbLinkTest, OpenTalksToTheDeviceAndCloseUndoesIt)
{
    const std::string strPath = m_backend.Plug(m_sim);
    ProgramCopy copy(m_backend, m_settings);
    g_nReconnectCount = 2;
    copy.host.m_bConnected = true;
    ASSERT_TRUE(copy.OpenUsb());
    // While the host reports a connection, opening keeps the reconnect count.
    EXPECT_EQ(g_nReconnectCount, 2) << "kept while connected";
    EXPECT_TRUE(copy.link.IsDeviceOpen());

    // One report out, the handshake's answer back in the 65-byte layout.
    BYTE report[HID_REPORT_SIZE] = {};
    std::unique_ptr<CSendData> pHandshake = BuildSystemReadFrame(ITEM_HANDSHAKE, 0);
    // The handshake fits in one report.
    ASSERT_EQ(pHandshake->NextReport(std::span<BYTE, HID_REPORT_SIZE>(report)), 1);
    ASSERT_EQ(copy.link.WriteReport(report), HID_REPORT_SIZE);
    BYTE reply[HID_REPORT_SIZE] = {};
    // The reply comes back as a full HID_REPORT_SIZE report; only bytes 0, 5 and 9 are checked.
    ASSERT_EQ(copy.link.ReadReport(reply, 50000), HID_REPORT_SIZE);
    EXPECT_EQ(reply[0], 0);
    EXPECT_EQ(reply[5], 0x53);
    EXPECT_EQ(reply[9], 0xCC);

    // Nonzero marks in both report buffers show that CloseUsb zeroes them.
    copy.link.m_HidInReport[3] = 1;
    copy.link.m_HidOutReport[3] = 1;
    copy.link.CloseUsb();
    EXPECT_FALSE(copy.link.IsDeviceOpen());
    // After close, reads and writes fail with -1 instead of reaching the device.
    EXPECT_EQ(copy.link.WriteReport(report), -1);
    EXPECT_EQ(copy.link.ReadReport(reply, 0), -1);
    EXPECT_EQ(copy.link.m_HidInReport[3], 0);
    EXPECT_EQ(copy.link.m_HidOutReport[3], 0);
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    EXPECT_TRUE(Claims(copy.store).empty());
    // Closing tells the host exactly once.
    EXPECT_EQ(copy.host.m_calls, std::vector<std::string>{"OnUsbClosed"});

    // Reopening while not connected starts the reconnect count afresh.
    copy.host.m_bConnected = false;
    // Reopening finds the same device, claims it again and resets the reconnect count because the
    // host is not connected.
    EXPECT_TRUE(copy.link.ReopenUsb());
    EXPECT_EQ(g_strUsbDevicePath, strPath);
    EXPECT_EQ(g_nReconnectCount, 0);
    EXPECT_EQ(Claims(copy.store), std::vector<std::string>{strPath});
}

TEST_F(UsbLinkTest, ADeviceThatWillNotOpenIsPassedOver)
{
    const std::string strBusy = m_backend.Plug(m_sim);
    const std::string strFree = m_backend.Plug(m_sim);
    RefusingBackend backend(m_backend);
    backend.m_refused.insert(strBusy);
    ProgramCopy copy(backend, m_settings);
    // The refused device is passed over and the next free one is opened.
    ASSERT_TRUE(copy.OpenUsb());
    EXPECT_EQ(copy.strDevicePath, strFree);

    copy.link.CloseUsb();
    backend.m_refused.insert(strFree);
    EXPECT_FALSE(copy.OpenUsb());
    EXPECT_EQ(g_strUsbDevicePath, "");
    // Failed attempts leave no claim behind.
    EXPECT_TRUE(Claims(copy.store).empty());
}

TEST_F(UsbLinkTest, RemovalHandling)
{
    // Enumerate: only the list is refreshed. Nothing: no change. ClearOnly: only g_bUsbOpen is
    // cleared and the upgrade state is kept. Close: the host is told, the claim and path are
    // dropped and the upgrade state is zeroed.
    enum class Effect { Enumerate, Nothing, ClearOnly, Close };
    struct Case
    {
        const char* pszName;
        bool bOtherPath;
        bool bUpperCase;
        int nLinkType;
        int bUsbOpen;
        bool bConnected;
        int bUpgradeMode;
        int nStep;
        Effect eEffect;
    } const cases[] = {
        {"another device", true, false, LINK_USB, 1, true, 0, 0, Effect::Enumerate},
        {"open device, network link", false, false, LINK_NETWORK, 1, true, 0, 0, Effect::Enumerate},
        {"open device, not exchanging", false, false, LINK_USB, 0, true, 0, 0, Effect::Nothing},
        {"open device, not connected", false, false, LINK_USB, 1, false, 0, 0, Effect::Nothing},
        {"upgrade restarting after step 54", false, false, LINK_USB, 1, true, 1, HEXApply,
         Effect::ClearOnly},
        {"upgrade entering the loader (255)", false, false, LINK_USB, 1, true, 1, UPGRADE_ENTER,
         Effect::Nothing},
        {"upgrade at another step", false, false, LINK_USB, 1, true, 1, HEXData, Effect::Close},
        {"ordinary connection", false, false, LINK_USB, 1, true, 0, 0, Effect::Close},
        {"step 54 left over from an earlier upgrade", false, false, LINK_USB, 1, true, 0, HEXApply,
         Effect::Close},
        {"step 255 left over from an earlier upgrade", false, false, LINK_USB, 1, true, 0,
         UPGRADE_ENTER, Effect::Close},
        {"path in other letter case", false, true, LINK_USB, 1, true, 0, 0, Effect::Close},
    };
    const std::string strOpen = m_backend.Plug(m_sim);
    // A non-matching device, used as the "another device" that is removed.
    const std::string strOther = m_backend.Plug(m_sim, 0x046D, 0xC077, 0x0100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ProgramCopy copy(m_backend, m_settings);
        ASSERT_TRUE(copy.OpenUsb());
        ASSERT_EQ(g_strUsbDevicePath, strOpen);
        g_nLinkType = c.nLinkType;
        g_bUsbOpen = c.bUsbOpen;
        copy.host.m_bConnected = c.bConnected;
        g_bUpgradeMode = c.bUpgradeMode;
        g_nUpgradeStepSent = c.nStep;
        // A marker that shows whether the removal enumerated again.
        g_UsbDevicePaths = {"(before)"};

        std::string strRemoved = c.bOtherPath ? strOther : strOpen;
        if (c.bUpperCase)
            std::transform(strRemoved.begin(), strRemoved.end(), strRemoved.begin(), ::toupper);
        // The message is handled, with a true result, in every case.
        EXPECT_TRUE(copy.link.OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, strRemoved));

        const bool bEnumerated = g_UsbDevicePaths != std::vector<std::string>{"(before)"};
        const bool bClaimed = copy.store.HasValue(g_pszUsbRegKey, strOpen);
        switch (c.eEffect) {
        case Effect::Enumerate:
        case Effect::Nothing:
            EXPECT_EQ(bEnumerated, c.eEffect == Effect::Enumerate);
            EXPECT_EQ(g_bUsbOpen, c.bUsbOpen);
            EXPECT_TRUE(copy.host.m_calls.empty());
            EXPECT_TRUE(bClaimed);
            EXPECT_EQ(g_strUsbDevicePath, strOpen);
            break;
        case Effect::ClearOnly:
            EXPECT_FALSE(bEnumerated);
            EXPECT_EQ(g_bUsbOpen, 0);
            EXPECT_TRUE(copy.host.m_calls.empty());
            EXPECT_TRUE(bClaimed);
            EXPECT_EQ(g_strUsbDevicePath, strOpen);
            EXPECT_EQ(g_bUpgradeMode, 1);
            break;
        case Effect::Close:
            EXPECT_TRUE(bEnumerated);
            EXPECT_EQ(g_bUsbOpen, 0);
            EXPECT_EQ(copy.host.m_calls,
                      (std::vector<std::string>{"HandleDeviceRemoval", "ShowUsbConnectFailure"}));
            EXPECT_FALSE(bClaimed);
            EXPECT_EQ(g_strUsbDevicePath, "");
            EXPECT_EQ(g_bUpgradeMode, 0);
            EXPECT_EQ(g_nUpgradeStepSent, 0);
            break;
        }
        // Each case closes its device, deletes its claim and resets the globals. Copies share the
        // file, so a leftover claim would make strOpen look taken and the next case's ASSERT on
        // the path would fail.
        copy.link.CloseHandle();
        copy.store.DeleteValue(g_pszUsbRegKey, strOpen);
        ResetProgramState();
    }
}

TEST_F(UsbLinkTest, ArrivalConnectsAMatchingDeviceOnlyWhileIdle)
{
    const std::string strProcessor = m_backend.Plug(m_sim);
    const std::string strMouse = m_backend.Plug(m_sim, 0x046D, 0xC077, 0x0100);
    const std::string strOldFirmware = m_backend.Plug(m_sim, 0x0483, 0x5750, 0x0100);
    struct Case
    {
        const char* pszName;
        std::string strPath;
        int nLinkType;
        bool bConnected;
        int bUpgradeWaiting;
        bool bConnects;
    } const cases[] = {
        {"the processor while idle", strProcessor, LINK_NONE, false, 0, true},
        {"another HID device", strMouse, LINK_NONE, false, 0, false},
        {"wrong version", strOldFirmware, LINK_NONE, false, 0, false},
        {"while connected", strProcessor, LINK_NONE, true, 0, false},
        {"while a link is open", strProcessor, LINK_NETWORK, false, 0, false},
        {"while the upgrade waits for the device", strProcessor, LINK_NONE, false, 1, false},
        {"a device already gone", "/sim/hidraw99", LINK_NONE, false, 0, false},
    };
    for (const Case& c : cases) {
        ProgramCopy copy(m_backend, m_settings);
        g_nLinkType = c.nLinkType;
        copy.host.m_bConnected = c.bConnected;
        g_bUpgradeWaiting = c.bUpgradeWaiting;
        // Arrival is reported as handled whether or not it connects.
        EXPECT_TRUE(copy.link.OnDeviceChange(DBT_DEVICEARRIVAL, c.strPath));
        const std::vector<std::string> expected =
            c.bConnects ? std::vector<std::string>{"ConnectUsbPath " + c.strPath}
                        : std::vector<std::string>{};
        EXPECT_EQ(copy.host.m_calls, expected) << c.pszName;
        ResetProgramState();
    }
}

TEST_F(UsbLinkTest, PluggingAndUnpluggingReachTheViewAsDeviceChanges)
{
    CMessageRecorder view;
    ProgramCopy copy(m_backend, m_settings);
    // With false, the monitor falls back to polling for changes.
    copy.link.RegisterHidNotification(view, false);
    EXPECT_EQ(copy.link.Monitor().GetSource(), CHidDeviceMonitor::Source::Polling);

    const std::string strPath = m_backend.Plug(m_sim);
    // Plugging reaches the view as a posted WM_DEVICECHANGE with DBT_DEVICEARRIVAL in wParam.
    ASSERT_TRUE(WaitFor([&] { return view.Count(WM_DEVICECHANGE) > 0; }, 50000));
    EXPECT_EQ(view.MessagesOf(WM_DEVICECHANGE)[0].wParam, DBT_DEVICEARRIVAL);
    // Handling the pending change connects the new device through the host.
    copy.link.OnDeviceChangeMessage();
    EXPECT_EQ(copy.host.m_calls, std::vector<std::string>{"ConnectUsbPath " + strPath});

    view.Clear();
    m_backend.Unplug(strPath);
    ASSERT_TRUE(WaitFor([&] { return view.Count(WM_DEVICECHANGE) > 0; }, 50000));
    const std::vector<HidDeviceEvent> expected = {{DBT_DEVICEREMOVECOMPLETE, strPath}};
    // The removal waits in the monitor's queue, and TakeEvents hands it over directly.
    EXPECT_EQ(copy.link.Monitor().TakeEvents(), expected);
    copy.link.Monitor().Stop();
    // After Stop the monitor reports no source.
    EXPECT_EQ(copy.link.Monitor().GetSource(), CHidDeviceMonitor::Source::None);
}

// The product's backend on this machine: no processor is attached, so only the paths that
// must fail quietly are exercised.
TEST(HidApiBackendTest, EnumeratesAndRefusesWhatIsNotThere)
{
    CHidApiBackend backend;
    for (const HidDeviceInfo& info : backend.Enumerate(g_nHidVendorId, g_nHidProductId))
        EXPECT_EQ(info.wVendorId, g_nHidVendorId);
    // Missing and empty paths give nullptr rather than a device.
    EXPECT_EQ(backend.Open("/dev/vxm350-no-such-hidraw"), nullptr);
    EXPECT_EQ(backend.Open(""), nullptr);
}

} // namespace
