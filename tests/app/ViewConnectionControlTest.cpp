// Connection control against fake USB devices and a scripted network probe: the connect
// button's decision table through the popup hook, the device popup's cap, the link menu's
// USB item, reachability while USB is open, a lost link while unconnected or during an
// upgrade, and the preset menu's grey items.
#include "ViewConnectFixture.h"
#include "comm/FakeNetProbe.h"
#include "model/image/ProgramTexts.h"
#include "platform/ProgramMessages.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIds.h"

namespace {

// Fixture that swaps in a scripted network probe and captures popup menus instead of showing them.
// Each popup's item list is appended to m_popups, and the hook answers with whatever m_nChoice
// holds at that moment, so a test picks an entry by setting m_nChoice before the call that opens
// the menu.
class ConnectionControlTest : public ViewConnectFixture
{
protected:
    void SetUp() override
    {
        ViewConnectFixture::SetUp();
        // The probe starts silent, so no network device answers until a test sets m_bAnswers.
        m_probe.m_bAnswers = false;
        theApp.SetNetProbe(&m_probe);
        // Installed after the fixture's own SetUp, so every popup the view opens from here on is
        // captured rather than run.
        m_menuHook.emplace([this](const std::vector<PopupMenuItem>& items, const QPoint&) {
            m_popups.push_back(items);
            return m_nChoice;
        });
    }
    void TearDown() override
    {
        // Stops the view before the hook is dropped and the fake devices are unplugged, so the
        // next test starts with no plugged paths; the probe is detached only after the fixture has
        // torn down.
        Stop();
        m_menuHook.reset();
        for (const std::string& strPath : m_paths)
            m_hid.Unplug(strPath);
        ViewConnectFixture::TearDown();
        theApp.SetNetProbe(nullptr);
    }

    // Started with no device; the device monitor stopped, so that plugging connects nothing.
    void StartIdle()
    {
        ASSERT_TRUE(Start());
        // With the monitor stopped after Start, devices plugged later are seen only when a handler
        // such as OnConnectButton looks for them.
        View().Session().Usb().Monitor().Stop();
    }
    void Plug(int n)
    {
        // Each device comes from the same simulator; its path is kept so TearDown or a table row
        // can unplug it.
        for (int i = 0; i < n; ++i)
            m_paths.push_back(m_hid.Plug(m_sim));
    }
    // Sets the session's reachability flag to 1 or 0 directly; the probe is not asked.
    void SetReachable(bool bReachable) { View().Session().Net().m_bReachable = bReachable ? 1 : 0; }

    // Drops separators so a popup compares as text/id pairs only. For example, USB, separator,
    // WIFI gives two pairs.
    static std::vector<std::pair<QString, UINT>> ItemsOf(const std::vector<PopupMenuItem>& items)
    {
        std::vector<std::pair<QString, UINT>> out;
        for (const PopupMenuItem& item : items)
            if (!item.bSeparator)
                out.emplace_back(item.strText, item.nId);
        return out;
    }

    FakeNetProbe m_probe;
    std::vector<std::string> m_paths;
    // One entry per popup opened, in the order they were opened.
    std::vector<std::vector<PopupMenuItem>> m_popups;
    // The id the hook returns; the default 0 matches none of the expected item ids.
    UINT m_nChoice = 0;
    // Optional so it can be built in SetUp and released in TearDown while the fixture still
    // exists.
    std::optional<CPopupMenuRunner::ScopedHook> m_menuHook;
};

using ItemList = std::vector<std::pair<QString, UINT>>;

TEST_F(ConnectionControlTest, ConnectButtonDecisionTable)
{
    struct Row
    {
        int nDevices;
        bool bReachable;
        ItemList popup;     // empty: no popup
        const char* pszBox; // nullptr: no box
        bool bUsbConnected;
    };
    // Reading the rows: with no device, an unreachable network gives a box, and a reachable one
    // tries the network connect and fails. One device with no network connects USB at once.
    // Otherwise a popup lists each device, with ids from 6600 on, plus the network entry; because
    // the hook answers 0, no popup row connects.
    const Row rows[] = {
        {0, false, {}, "No connection can be opened", false},
        {0, true, {}, "Connection failure!", false}, // the network connect, no device there
        {1, false, {}, nullptr, true},
        {1, true, {{"USB", ID_CONNECT_USB}, {"WIFI", ID_CONNECT_NETWORK}}, nullptr, false},
        {2, false, {{"USB1", 6600}, {"USB2", 6601}}, nullptr, false},
        {2,
         true,
         {{"USB1", 6600}, {"USB2", 6601}, {"127.0.0.1", ID_CONNECT_NETWORK}},
         nullptr,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.nDevices << " devices, reachable " << row.bReachable);
        // Boxes and popups are cleared for each row so that every row is judged only on its own
        // calls.
        m_boxes.clear();
        m_popups.clear();
        StartIdle();
        Plug(row.nDevices);
        SetReachable(row.bReachable);
        View().OnConnectButton();
        if (row.popup.empty()) {
            EXPECT_TRUE(m_popups.empty());
        } else {
            ASSERT_EQ(m_popups.size(), 1u);
            EXPECT_EQ(ItemsOf(m_popups[0]), row.popup);
        }
        if (row.pszBox == nullptr) {
            EXPECT_TRUE(m_boxes.empty());
        } else {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].strText, QString::fromUtf8(row.pszBox));
            // Every box in the table is expected to close itself after 2000 ms.
            EXPECT_EQ(m_boxes[0].nTimeoutMs, 2000);
        }
        EXPECT_EQ(View().IsConnected(), row.bUsbConnected);
        EXPECT_EQ(g_nLinkType, row.bUsbConnected ? LINK_USB : LINK_NONE);
        // Each row stops the view and unplugs its devices, so the next row starts again from zero
        // devices.
        Stop();
        for (const std::string& strPath : m_paths)
            m_hid.Unplug(strPath);
        m_paths.clear();
    }
}

// 102 devices are plugged but the popup holds 101. Ids run 6600 plus the index, so the last entry,
// USB101, is 6600 + 100 = 6700.
TEST_F(ConnectionControlTest, DevicePopupStopsAt101ItemsAndAChoiceConnectsItsDevice)
{
    StartIdle();
    Plug(102);
    SetReachable(false);
    m_nChoice = 6600 + 50;
    View().OnConnectButton();
    ASSERT_EQ(m_popups.size(), 1u);
    const ItemList items = ItemsOf(m_popups[0]);
    ASSERT_EQ(items.size(), 101u);
    EXPECT_EQ(items.back(), (std::pair<QString, UINT>{QStringLiteral("USB101"), 6700}));
    EXPECT_TRUE(View().IsConnected());
    EXPECT_EQ(g_strUsbDevicePath, g_FreeUsbDevices[50]);
}

TEST_F(ConnectionControlTest, FailedUsbMenuConnectLeavesTheLinkFreeForTheNetwork)
{
    // The server is started before the view, so a network device exists for the reachable notice
    // later in this test.
    StartServer();
    StartIdle();
    View().OnMenuConnectUsb(); // no device
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Connection failure!"));
    EXPECT_EQ(g_nLinkType, LINK_NONE);

    m_probe.m_bAnswers = true;
    // Posted rather than called directly, so it is handled from the message queue; the wait below
    // allows up to 60 s for the sync.
    View().PostMessage(WM_DEVICE_REACHABLE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1; }, 60000));
    EXPECT_EQ(g_nLinkType, LINK_NETWORK);
}

TEST_F(ConnectionControlTest, ReachableWhileUsbIsOpenAndLostLinksThatChangeNothing)
{
    StartIdle();
    // With nothing connected, a lost link shows no box and changes nothing.
    View().OnLinkLost(0, 0); // unconnected: nothing
    EXPECT_TRUE(m_boxes.empty());

    Plug(1);
    View().OnConnectButton();
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1; }, 60000));
    m_probe.m_bAnswers = true;
    // A reachable network while USB is open keeps the USB link and shows no box.
    View().OnDeviceReachable(0, 0);
    EXPECT_EQ(g_nLinkType, LINK_USB);
    EXPECT_TRUE(View().IsConnected());
    EXPECT_TRUE(m_boxes.empty());

    // A lost link during an upgrade clears the upgrade flag. It shows the upgrade failure before
    // the connection failure, drops the link and frees the USB path claim.
    g_bUpgradeMode = 1;
    View().OnLinkLost(0, 0);
    EXPECT_EQ(g_bUpgradeMode, 0);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("The firmware update failed"));
    EXPECT_EQ(m_boxes[1].strText, QStringLiteral("Connection failure!"));
    EXPECT_FALSE(View().IsConnected());
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    EXPECT_TRUE(View().Session().Usb().IsUsbPathFree(m_paths[0])); // claim released
}

TEST_F(ConnectionControlTest, PresetMenuGreysTheDeviceItemsWhileUnconnected)
{
    StartIdle();
    // Reads the most recent popup; at() throws if that popup has fewer items than nPos.
    auto enabledAt = [&](std::size_t nPos) { return m_popups.back().at(nPos).bEnabled; };
    View().OnPresetMenuButton();
    ASSERT_EQ(m_popups.size(), 1u);
    // Positions 3 and 6 are not checked in either state.
    for (std::size_t nPos : {0u, 1u, 2u, 7u, 8u})
        EXPECT_FALSE(enabledAt(nPos)) << nPos;
    for (std::size_t nPos : {4u, 5u})
        EXPECT_TRUE(enabledAt(nPos)) << nPos;

    Plug(1);
    View().OnConnectButton();
    ASSERT_TRUE(View().IsConnected());
    View().OnPresetMenuButton();
    for (std::size_t nPos : {0u, 1u, 2u, 4u, 5u, 7u, 8u})
        EXPECT_TRUE(enabledAt(nPos)) << nPos;
}

} // namespace

namespace {

// Over USB with no network device: a processor plugged before the start is connected by
// the automatic connect; unplugging it is reported once and releases its claim; plugging
// it in again connects it and reads everything again, with no user action.
TEST_F(ConnectionControlTest, UsbDeviceConnectsAtStartIsLostOnceAndComesBack)
{
    // Each plug phase gets a new simulator log, and m_strLog is pointed at it before
    // SequenceThenPolls is awaited.
    m_logs.push_back(std::make_unique<CSimLog>());
    m_strLog = m_dir.filePath(QStringLiteral("usb1.log")).toStdString();
    ASSERT_TRUE(m_logs.back()->Open(m_strLog));
    m_sim.SetLog(m_logs.back().get());
    Plug(1);
    // The device is plugged before Start and the monitor keeps running, so the automatic connect
    // finds it.
    ASSERT_TRUE(Start());
    std::string strWhy;
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(3, &strWhy); }, 60000)) << strWhy;
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1; }, 60000));
    EXPECT_EQ(g_nLinkType, LINK_USB);

    m_hid.Unplug(m_paths[0]);
    ASSERT_TRUE(WaitFor([&] { return !View().IsConnected() && !m_boxes.empty(); }, 30000));
    // Keeps running for 1 s after the first report, so that a second box would have time to show
    // before the count is checked.
    KeepRunning(1000);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Connection failure!"));
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    EXPECT_TRUE(View().Session().Usb().IsUsbPathFree(m_paths[0]));

    m_logs.push_back(std::make_unique<CSimLog>());
    m_strLog = m_dir.filePath(QStringLiteral("usb2.log")).toStdString();
    ASSERT_TRUE(m_logs.back()->Open(m_strLog));
    m_sim.SetLog(m_logs.back().get());
    // Plugged directly with the monitor still running, so the reconnect needs no handler call.
    m_paths.push_back(m_hid.Plug(m_sim));
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(3, &strWhy); }, 60000)) << strWhy;
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1; }, 60000));
    // The reconnect adds no box to the single one from the unplug.
    EXPECT_EQ(m_boxes.size(), 1u);
}

} // namespace
