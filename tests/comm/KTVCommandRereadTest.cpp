// The device read again while the program is about to write to it, and a link opened again:
// a read again stores only what no pending write covers and notes whether it found
// something else; the frames of a link opened again wait behind the handshake and the
// version read until the version passes; after a device's return its reads are dropped and
// its writes wait, past the version, until the view has read its settings.
#include "EngineFixture.h"

#include "model/image/SendQueueLock.h"

#include <functional>
#include <mutex>

namespace {

using Part = CKTVCommand::RereadPart;
using Frames = std::function<std::unique_ptr<CSendData>()>;

class KTVCommandRereadTest : public EngineFixture
{
protected:
    // A read at the head (a read again, or one of the connect), then the frame given.
    void QueueRead(bool bReread, const Frames& behind)
    {
        m_engine.ClearQueue();
        Queue().SetRereadFlag(bReread ? 1 : 0);
        if (behind) {
            std::scoped_lock lock(g_csSendQueue);
            m_engine.AddMessage(behind());
        }
    }

    static std::vector<BYTE> Version(const char* pszText)
    {
        return Data(0, 9, ITEM_VERSION, 0, std::vector<BYTE>(pszText, pszText + 11));
    }

    int Held() const { return m_engine.HeldCount(); }

    // The worker found the device back (it had ended the link) and holds what was queued.
    void DeviceBack()
    {
        m_engine.Return().LinkEnded();
        m_engine.Return().Reopened(true, m_engine.Device());
        m_engine.HoldWritesForRead();
    }

    // The view has read it whole and loaded the read.
    void ReadLoaded()
    {
        m_engine.Return().BeginRead(CDeviceReturn::Read::Whole);
        m_engine.Return().LoadWholeRead({});
    }
};

Frames GroupWrite(int nChannel, int nGroup)
{
    return [=] { return BuildGroupWriteFrame(CLASS_OUTPUT, nChannel, nGroup); };
}

Frames SystemWrite(int nItem, int nPreset = 0)
{
    return [=] { return BuildSystemWriteFrame(nItem, nPreset); };
}

TEST_F(KTVCommandRereadTest, ABlockReadAgainKeepsTheGroupsAboutToBeWritten)
{
    constexpr int kMain = 31 * ParamImage::GROUP_SIZE; // output 4's main group, bytes 248..255
    struct Case
    {
        const char* pszName;
        bool bReread;
        Frames behind;
        int nKeptFrom, nKeptTo; // bytes of the block left as they were
        bool bChanged;
    } const cases[] = {
        {"a write of its main group behind", true, GroupWrite(4, 31), kMain, kMain + 8, true},
        {"the whole block written behind", true,
         [] { return BuildBlockWriteFrame(0, CLASS_OUTPUT, 4, 1, 0); }, 0, 296, false},
        {"another output's group behind", true, GroupWrite(5, 31), 0, 0, true},
        {"a stored preset's block behind", true,
         [] { return BuildBlockWriteFrame(2, CLASS_OUTPUT, 4, 0, 0); }, 0, 0, true},
        {"the connect's read takes everything", false, GroupWrite(4, 31), 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetUp();
        QueueRead(c.bReread, c.behind);
        const std::vector<BYTE> payload = Pattern(296, 4);
        EXPECT_EQ(Feed(Data(0, 4, 4, 0x77, payload)), 1);
        Snapshot expected = m_before;
        const std::span<BYTE> block = expected.live.Block(CLASS_OUTPUT, 4);
        for (int i = 0; i < 296; ++i) {
            if (i < c.nKeptFrom || i >= c.nKeptTo)
                block[static_cast<std::size_t>(i)] = payload[static_cast<std::size_t>(i)];
        }
        EXPECT_TRUE(Snapshot::Take() == expected);
        EXPECT_EQ(m_engine.TakeRereadChanges(Part::Image), c.bChanged);
        EXPECT_FALSE(m_engine.TakeRereadChanges(Part::Image)) << "taken";
        EXPECT_FALSE(m_engine.TakeRereadChanges(Part::SystemData));
    }
    // The device holds what the image holds: nothing to note.
    QueueRead(true, nullptr);
    const std::span<const BYTE> same = g_ParamImage.Block(CLASS_OUTPUT, 4);
    EXPECT_EQ(Feed(Data(0, 4, 4, 0x77, {same.begin(), same.end()})), 1);
    EXPECT_FALSE(m_engine.TakeRereadChanges(Part::Image));
}

TEST_F(KTVCommandRereadTest, ASystemItemReadAgainKeepsWhatIsAboutToBeWritten)
{
    struct Case
    {
        const char* pszName;
        std::function<void()> pending; // a send flag set, or nothing
        Frames behind;
        std::vector<BYTE> reply;
        std::span<BYTE> field;
        bool bStored;
        Part part;
    } const cases[] = {
        {"item 5 flagged", [] { g_bSendItem5 = 1; }, nullptr, Data(0, 9, 5, 0, Pattern(8, 5)),
         SystemItemSlice(5), false, Part::SystemData},
        {"item 2 flagged", [] { g_bSendItem2 = 1; }, nullptr, Data(0, 9, 2, 0, Pattern(8, 2)),
         SystemItemSlice(2), false, Part::SystemData},
        {"item 8 flagged", [] { g_bSendItem8 = 1; }, nullptr, Data(0, 9, 8, 0, Pattern(8, 8)),
         SystemItemSlice(8), false, Part::SystemData},
        {"a write of item 6 behind", nullptr, SystemWrite(6), Data(0, 9, 6, 0, Pattern(8, 6)),
         SystemItemSlice(6), false, Part::SystemData},
        {"item 7, nothing pending", nullptr, SystemWrite(6), Data(0, 9, 7, 0, Pattern(8, 7)),
         SystemItemSlice(7), true, Part::SystemData},
        {"the live name flagged", [] { g_bSendItem0 = 1; }, nullptr,
         Data(0, 9, 0, 0, HexBytes("41 42 43")), g_ParamImage.Name().first(15), false, Part::Image},
        {"preset 3's name written behind", nullptr, SystemWrite(0, 3),
         Data(3, 9, 0, 0, HexBytes("41 42 43")), g_PresetImages[2].Name().first(15), false,
         Part::Image},
        {"preset 3's name, nothing pending", nullptr, SystemWrite(0, 4),
         Data(3, 9, 0, 0, HexBytes("41 42 43")), g_PresetImages[2].Name().first(15), true,
         Part::Image},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetUp();
        m_view.Clear();
        if (c.pending)
            c.pending();
        QueueRead(true, c.behind);
        const std::vector<BYTE> before(c.field.begin(), c.field.end());
        EXPECT_EQ(Feed(c.reply), 1);
        EXPECT_EQ(std::vector<BYTE>(c.field.begin(), c.field.end()) != before, c.bStored);
        EXPECT_EQ(m_engine.TakeRereadChanges(c.part), c.bStored);
        if (c.reply[8] == ITEM_OPTIONS) {
            EXPECT_EQ(Posted(), "SYSTEM(0,0)")
                << "the window hears of the system data all the same";
        }
    }
    // Item 52 leaves the live name and the selection while the live name is to be written.
    SetUp();
    const BYTE bySelected = g_byMachinePreset;
    QueueRead(true, SystemWrite(0));
    EXPECT_EQ(Feed(Data(0, 9, 52, 0, {4})), 1);
    EXPECT_TRUE(Snapshot::Take() == m_before);
    EXPECT_EQ(g_byMachinePreset, bySelected);
    QueueRead(true, nullptr);
    EXPECT_EQ(Feed(Data(0, 9, 52, 0, {4})), 1);
    EXPECT_EQ(g_byMachinePreset, 4);
    EXPECT_TRUE(m_engine.TakeRereadChanges(Part::Image));
}

// A status reply that comes while a write of item 2 or 5 is still to go is older than it.
TEST_F(KTVCommandRereadTest, AStatusReplyBeforeAPendingWriteIsNoted)
{
    const auto status = [&] {
        m_view.Clear();
        m_engine.LevelDataHandled();
        EXPECT_EQ(Feed(Data(0, 9, ITEM_STATUS, 0, Pattern(35, 1))), 1);
    };
    QueueRead(false, SystemWrite(ITEM_INPUT)); // the poll at the head, a write behind it
    status();
    EXPECT_TRUE(m_engine.StatusPredatesWrite(ITEM_INPUT));
    EXPECT_FALSE(m_engine.StatusPredatesWrite(ITEM_VOLUME));
    EXPECT_TRUE(m_engine.Pending().CoversItem(ITEM_INPUT, 0, 0)) << "the write is the head now";
    QueueRead(false, nullptr);
    g_bSendItem5 = 1;
    status();
    EXPECT_FALSE(m_engine.StatusPredatesWrite(ITEM_INPUT));
    EXPECT_TRUE(m_engine.StatusPredatesWrite(ITEM_VOLUME));
    g_bSendItem5 = 0;
    QueueRead(false, nullptr);
    status();
    EXPECT_FALSE(m_engine.StatusPredatesWrite(ITEM_VOLUME));
    EXPECT_FALSE(m_engine.Pending().CoversItem(ITEM_VOLUME, 0, 0));
}

// The worker opened its link again: the handshake and the version read go first, everything
// queued before and meanwhile waits behind them and goes on once the version passes.
TEST_F(KTVCommandRereadTest, ALinkOpenedAgainHoldsItsFramesUntilTheVersionPasses)
{
    struct Case
    {
        const char* pszVersion;
        bool bReleased;
    } const cases[] = {{"RDKZ-DV1.03", true}, {"RDKZ-DV2.00", false}, {"ABCD-DV1.03", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszVersion);
        SetUp();
        m_view.Clear();
        m_engine.ClearQueue();
        Queue().SetRetryCount(1); // written once before the link went
        Queue();
        m_engine.HoldForHandshake(BuildSystemReadFrame(ITEM_HANDSHAKE, 0),
                                  BuildSystemReadFrame(ITEM_VERSION, 0));
        EXPECT_TRUE(m_engine.IsHolding());
        EXPECT_EQ(g_bHandshakePending, 1);
        EXPECT_EQ(m_engine.GetCount(), 2);
        EXPECT_EQ(Held(), 2);
        Queue(); // queued meanwhile
        EXPECT_EQ(m_engine.GetCount(), 2);
        EXPECT_EQ(Held(), 3);
        // Opened again before the handshake was answered: the handshake still goes first.
        m_engine.HoldForHandshake(BuildSystemReadFrame(ITEM_HANDSHAKE, 0),
                                  BuildSystemReadFrame(ITEM_VERSION, 0));
        EXPECT_EQ(m_engine.GetCount(), 2);
        EXPECT_EQ(Held(), 3);

        EXPECT_EQ(Feed(Data(0, 9, 0xCC, 0, {0})), 1);
        // Opened again after it: a fresh handshake, the version read that was written.
        m_engine.GetHead()->SetRetryCount(1);
        m_engine.HoldForHandshake(BuildSystemReadFrame(ITEM_HANDSHAKE, 0),
                                  BuildSystemReadFrame(ITEM_VERSION, 0));
        ASSERT_EQ(m_engine.GetCount(), 2);
        EXPECT_EQ(m_engine.GetAt(1)->GetRetryCount(), 1) << "its write count goes on";
        EXPECT_EQ(Feed(Data(0, 9, 0xCC, 0, {0})), 1);

        EXPECT_EQ(Feed(Version(c.pszVersion)), 1);
        EXPECT_EQ(Posted(), "VERSION(0,0)");
        EXPECT_EQ(m_engine.IsHolding(), !c.bReleased);
        EXPECT_EQ(m_engine.GetCount(), c.bReleased ? 3 : 0);
        EXPECT_EQ(Held(), c.bReleased ? 0 : 3);
        if (c.bReleased) {
            EXPECT_EQ(m_engine.GetHead()->GetRetryCount(), 1) << "the old head first";
        }
        m_engine.ClearQueue();
        EXPECT_FALSE(m_engine.IsHolding());
        EXPECT_EQ(Held(), 0);
    }
}

// A device that went away is back: the reads queued go (the view reads it whole again),
// the writes wait past the version, behind those queued meanwhile, until the view has loaded
// the read; then they go behind the head, before the reads still to come. A factory reset
// does not wait, and the writes before it are dropped. The writes held count as pending.
TEST_F(KTVCommandRereadTest, WritesOfADeviceBackWaitUntilItsSettingsAreRead)
{
    const auto read = [](int nChannel) { return BuildReadFrame(0, CLASS_OUTPUT, nChannel, 1, 1); };
    const auto write = [](int nChannel) {
        return BuildGroupWriteFrame(CLASS_OUTPUT, nChannel, 31);
    };
    const auto reset = [] { return BuildSystemWriteFrame(ITEM_FACTORY_RESET, 0); };
    // The queue as read/write and channel ("r5 w3"), reset, handshake and version by name.
    const auto order = [this] {
        std::scoped_lock lock(g_csSendQueue);
        std::string strOrder;
        for (int i = 0; const CSendData* pMessage = m_engine.GetAt(i); ++i) {
            const std::span<const BYTE> f = pMessage->Frame();
            const BYTE byItem = f[FRAME_OFS_ITEM];
            std::string strName =
                f[FRAME_OFS_CLASS] != CLASS_SYSTEM
                    ? (f[FRAME_OFS_OPCODE] == OP_READ ? "r" : "w") + std::to_string(byItem)
                : byItem == ITEM_HANDSHAKE     ? "hs"
                : byItem == ITEM_VERSION       ? "ver"
                : byItem == ITEM_FACTORY_RESET ? "reset"
                                               : "item";
            strOrder += (strOrder.empty() ? "" : " ") + strName;
        }
        return strOrder;
    };
    struct Case
    {
        const char* pszName;
        std::vector<Frames> before; // queued when the device went
        int nHeld;                  // writes held once the version has passed
        const char* pszAfterVersion;
        const char* pszAfterRead; // r9 and r10 queued after the version (w8 and w11 wait)
        const char* pszReleased;
    } const cases[] = {
        {"reads and writes",
         {[&] { return read(5); }, [&] { return write(3); }, [&] { return read(6); },
          [&] { return write(4); }},
         2,
         "",
         "r9 r10",
         "w3 w4 w8 w11 r9 r10"},
        {"a factory reset behind a write",
         {[&] { return write(3); }, reset, [&] { return read(6); }, [&] { return write(4); }},
         1,
         "reset",
         "reset r9 r10",
         "reset w4 w8 w11 r9 r10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_engine.ClearQueue();
        for (const Frames& frame : c.before)
            m_engine.AddMessage(frame());
        DeviceBack();
        m_engine.HoldForHandshake(BuildSystemReadFrame(ITEM_HANDSHAKE, 0),
                                  BuildSystemReadFrame(ITEM_VERSION, 0));
        EXPECT_EQ(order(), "hs ver");
        EXPECT_TRUE(m_engine.Return().WritesWait());
        EXPECT_TRUE(m_engine.Pending().CoversGroup(0, CLASS_OUTPUT, 4, 31, 0)) << "held, pending";
        EXPECT_EQ(Feed(Data(0, 9, 0xCC, 0, {0})), 1);
        EXPECT_EQ(Feed(Version("RDKZ-DV1.03")), 1);
        EXPECT_FALSE(m_engine.IsHolding());
        EXPECT_TRUE(m_engine.Return().WritesWait()) << "past the version";
        EXPECT_EQ(order(), c.pszAfterVersion);
        EXPECT_EQ(Held(), c.nHeld);
        m_engine.AddMessage(write(8)); // a write meanwhile waits behind them
        m_engine.AddMessage(read(9));  // the view's reads go out
        m_engine.AddMessage(read(10));
        EXPECT_EQ(Held(), c.nHeld + 1);
        ReadLoaded();
        EXPECT_TRUE(m_engine.Return().WritesWait()) << "until the worker puts them first";
        m_engine.AddMessage(write(11)); // a write queued now goes behind them
        EXPECT_EQ(order(), c.pszAfterRead) << "the head may be on its way";
        m_engine.PutReleasedWritesFirst(); // the worker, between two exchanges
        EXPECT_FALSE(m_engine.Return().WritesWait());
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(order(), c.pszReleased);
        ReadLoaded(); // nothing more
        m_engine.PutReleasedWritesFirst();
        EXPECT_EQ(order(), c.pszReleased);
    }
    // Cleared with the queue.
    DeviceBack();
    m_engine.ClearQueue();
    EXPECT_FALSE(m_engine.Return().WritesWait());
}

} // namespace
