// Data replies: where blocks and system items are stored, what is posted, which replies are
// dropped with the head kept, the handshake gate and the firmware request.
#include "EngineFixture.h"

#include "platform/CTiming.h"

#include <functional>

namespace {

// Adds Place, which builds the snapshot a reply is expected to leave behind.
class KTVCommandDispatchTest : public EngineFixture
{
protected:
    // Writes bytes into a snapshot where the field lies among the live globals.
    static void Place(Snapshot& snapshot, std::span<const BYTE> field,
                      const std::vector<BYTE>& bytes)
    {
        // Only the field's first byte is tested against the range from pBase to pBase + nSize. The
        // bytes are then copied at the same offset into the snapshot's copy, and they are assumed
        // to fit.
        auto inside = [&](const BYTE* pBase, std::size_t nSize, BYTE* pTarget) {
            if (field.data() < pBase || field.data() >= pBase + nSize)
                return false;
            std::copy(bytes.begin(), bytes.end(), pTarget + (field.data() - pBase));
            return true;
        };
        // Settings are tried first, then the live image, then each stored preset in turn; the
        // first region holding the field wins.
        if (inside(g_bySystemSettings, SYSTEM_SETTINGS_SIZE, snapshot.settings.data()) ||
            inside(g_ParamImage.Data(), ParamImage::SIZE, snapshot.live.Data()))
            return;
        for (int p = 0; p < PRESET_IMAGE_COUNT; ++p)
            if (inside(g_PresetImages[p].Data(), ParamImage::SIZE, snapshot.presets[p].Data()))
                return;
        // Reached when the span starts in none of these regions.
        ADD_FAILURE() << "the field lies nowhere known";
    }
};

TEST_F(KTVCommandDispatchTest, BlockRepliesGoWhereTheirPresetAndGroupSay)
{
    struct Case
    {
        const char* pszName;
        BYTE byClass, byChannel, byPreset, byGroup;
        std::size_t nLength;
        // Stored preset n is presets[n - 1] in the snapshot.
        int nTarget; // 0 the live image, 1..6 a stored preset, -1 none
        const char* pszPosted;
    } cases[] = {
        {"output 11 of the live image", 4, 11, 0, 0x77, 296, 0, "IMAGE(0,0)"},
        {"output 11 of stored preset 3", 4, 11, 3, 0x77, 296, 3, ""},
        {"output 11 of a recall of preset 3", 4, 11, 3, 0, 296, 0, "IMAGE(3,0)"},
        {"output 11 of stored preset 6", 4, 11, 6, 0x77, 296, 6, "PRESETS(6,0)"},
        {"output 11 of stored preset 1", 4, 11, 1, 0x77, 296, 1, ""},
        {"output 4 of the live image", 4, 4, 0, 0x77, 296, 0, ""},
        {"output 0 of stored preset 2", 4, 0, 2, 0x77, 296, 2, ""},
        {"music 0 of the live image", 3, 0, 0, 0x77, 288, 0, ""},
        {"music 3 of stored preset 5", 3, 3, 5, 0x77, 288, 5, ""},
        {"music 2 of a recall of preset 6", 3, 2, 6, 0, 288, 0, ""},
        {"a short output block", 4, 7, 0, 0x77, 100, 0, ""},
        {"a long music block", 3, 1, 0, 0x77, 300, 0, ""},
        {"microphone block: nothing stored", 1, 0, 0, 0x77, 112, -1, ""},
        {"effect block: nothing stored", 2, 0, 0, 0x77, 96, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case writes into the images, so SetUp runs again before each one. That way the
        // comparison sees only this case's write.
        SetUp();
        m_view.Clear();
        m_engine.ClearQueue();
        Queue();
        // Seeding by channel and preset makes the cases' payloads differ. Output 11 of preset 3
        // uses seed 41.
        const std::vector<BYTE> payload = Pattern(c.nLength, c.byChannel + 10 * c.byPreset);
        // With group 0x77, a nonzero preset writes that stored preset. With group 0, the live
        // image is written whatever the preset, as the recall rows show.
        EXPECT_EQ(Feed(Data(c.byPreset, c.byClass, c.byChannel, c.byGroup, payload)), 1);
        EXPECT_EQ(m_engine.GetCount(), 0);
        EXPECT_EQ(Posted(), c.pszPosted);

        Snapshot expected = m_before;
        // Copies the shorter of payload and block into the target block. A 300-byte music reply
        // stores only a block's worth, and a 100-byte output reply leaves the block's tail as
        // before.
        if (c.nTarget >= 0) {
            ParamImage& image = c.nTarget == 0 ? expected.live : expected.presets[c.nTarget - 1];
            const std::span<BYTE> block = image.Block(c.byClass, c.byChannel);
            std::copy_n(payload.begin(), std::min(payload.size(), block.size()), block.begin());
        }
        EXPECT_TRUE(Snapshot::Take() == expected);
    }
}

TEST_F(KTVCommandDispatchTest, RepliesOutsideTheImagesAreDroppedAndTheHeadStays)
{
    struct Case
    {
        const char* pszName;
        std::vector<BYTE> reply;
    } cases[] = {
        {"output of preset 7", Data(7, 4, 11, 0x77, Pattern(296, 1))},
        {"recall of preset 200", Data(200, 4, 11, 0, Pattern(296, 1))},
        {"output 12", Data(0, 4, 12, 0x77, Pattern(296, 1))},
        {"music input 4", Data(0, 3, 4, 0x77, Pattern(288, 1))},
        {"name of preset 7", Data(7, 9, 0, 0, Pattern(16, 1))},
        {"machine preset 7 selected", Data(0, 9, 52, 0, {7})},
        {"an unknown class", Data(0, 5, 0, 0x77, Pattern(8, 1))},
    };
    // Each row names a preset, channel, input, class or item past what the images hold.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_engine.ClearQueue();
        Queue().SetSequence(5);
        EXPECT_EQ(Feed(c.reply), 1) << "the exchange is over; the head is written again";
        // Feed returned 1, yet the count is still 1: the head was not removed.
        EXPECT_EQ(m_engine.GetCount(), 1);
        EXPECT_EQ(Posted(), "");
        EXPECT_TRUE(m_bar.m_positions.empty()) << "a dropped reply moves no progress";
        // Nothing in the images, settings or status changed.
        EXPECT_TRUE(Snapshot::Take() == m_before);
    }
}

TEST_F(KTVCommandDispatchTest, SystemItemsAreStoredAsFarAsTheReplyGoes)
{
    using Field = std::function<std::span<const BYTE>()>;
    // Each Field reads the globals again when called, so it sees them as they are at that moment.
    const Field liveName = [] { return std::span<const BYTE>(g_ParamImage.Name()); };
    const Field preset3Name = [] { return std::span<const BYTE>(g_PresetImages[2].Name()); };
    auto item = [](int nItem) {
        return Field([nItem] { return std::span<const BYTE>(SystemItemSlice(nItem)); });
    };
    // What a field held before: the fixture's pattern.
    auto old = [](const Field& field, std::size_t nFrom) {
        const std::span<const BYTE> bytes = field();
        return std::vector<BYTE>(bytes.begin() + static_cast<std::ptrdiff_t>(nFrom), bytes.end());
    };
    auto join = [](std::vector<BYTE> a, const std::vector<BYTE>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // 98 bytes is the mode table's full size here; the long case sends 120 and expects 98 kept.
    const std::vector<BYTE> modeTable = Pattern(98, 3);

    struct Case
    {
        const char* pszName;
        BYTE byItem, byPreset;
        std::vector<BYTE> payload;
        Field field;
        std::vector<BYTE> expected; // the field afterwards
        const char* pszPosted;
    } cases[] = {
        // 15 printable characters, the third one 0x01: it becomes 0, and only 13 are kept.
        {"live name", 0, 0, HexBytes("41 42 01 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 00"), liveName,
         join(HexBytes("41 42 00 44 45 46 47 48 49 4A 4B 4C 4D 00 00"), old(liveName, 15)), ""},
        {"name of stored preset 3", 0, 3,
         HexBytes("53 74 6F 72 65 64 20 33 00 00 00 00 00 00 00 00"), preset3Name,
         join(HexBytes("53 74 6F 72 65 64 20 33 00 00 00 00 00 00 00"), old(preset3Name, 15)), ""},
        {"a short name clears behind it", 0, 0, HexBytes("41 7F 80 20"), liveName,
         join(HexBytes("41 7F 00 20 00 00 00 00 00 00 00 00 00 00 00"), old(liveName, 15)), ""},
        {"input settings", 2, 0, Pattern(8, 1), item(2), Pattern(8, 1), ""},
        {"short input settings", 2, 0, HexBytes("05 01 02"), item(2),
         join(HexBytes("05 01 02"), old(item(2), 3)), ""},
        {"long volume settings", 5, 0, Pattern(12, 2), item(5), Pattern(8, 2), ""},
        {"output map, first part", 6, 0, Pattern(8, 3), item(6), Pattern(8, 3), ""},
        {"output map, second part", 7, 0, Pattern(8, 4), item(7), Pattern(8, 4), ""},
        {"option bytes", 8, 0, Pattern(8, 5), item(8), Pattern(8, 5), "SYSTEM(0,0)"},
        {"version", 4, 0, HexBytes("52 44 4B 5A 2D 44 56 31 2E 30 33"), item(4),
         HexBytes("52 44 4B 5A 2D 44 56 31 2E 30 33"), "VERSION(0,0)"},
        {"a short version clears behind it", 4, 0, HexBytes("52 44 4B 5A"), item(4),
         HexBytes("52 44 4B 5A 00 00 00 00 00 00 00"), "VERSION(0,0)"},
        {"mode table", 64, 0, modeTable, item(64), modeTable, "SYSTEM(0,0)"},
        {"short mode table", 64, 0, Pattern(10, 6), item(64),
         join(Pattern(10, 6), old(item(64), 10)), "SYSTEM(0,0)"},
        {"long mode table", 64, 0, Pattern(120, 7), item(64), Pattern(98, 7), "SYSTEM(0,0)"},
        {"machine preset 4", 52, 0, {4}, item(52), {4}, ""},
        {"machine preset 0", 52, 0, {0}, item(52), {0}, ""},
        {"Wi-Fi reset", 65, 0, Pattern(8, 8), item(2), old(item(2), 0), ""},
        {"factory reset", 96, 0, Pattern(8, 8), item(2), old(item(2), 0), ""},
        {"handshake outside the connect", 0xCC, 0, {0}, item(2), old(item(2), 0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetUp();
        m_view.Clear();
        m_engine.ClearQueue();
        Queue();
        // Class 9 carries system items. The channel byte is the item number, and the preset byte
        // picks live (0) or a stored preset, as in "name of stored preset 3".
        EXPECT_EQ(Feed(Data(c.byPreset, 9, c.byItem, 0, c.payload)), 1);
        EXPECT_EQ(m_engine.GetCount(), 0);
        EXPECT_EQ(HexText(c.field()), HexText(c.expected));
        EXPECT_EQ(Posted(), c.pszPosted);
        // Nothing else changed (a machine-preset reply also sets the live name).
        Snapshot expected = m_before;
        // Writes the expected field bytes into the copy of m_before at the field's place.
        Place(expected, c.field(), c.expected);
        // Payload {4} reads its name from presets[3]; item 0 stores nothing further.
        if (c.byItem == ITEM_MACHINE_PRESET && c.payload[0] != 0)
            std::copy_n(expected.presets[c.payload[0] - 1].Name().begin(), 15,
                        expected.live.Name().begin());
        EXPECT_TRUE(Snapshot::Take() == expected);
    }
}

TEST_F(KTVCommandDispatchTest, SelectingAMachinePresetTakesItsStoredName)
{
    Queue();
    // Selecting 4 copies the first 15 bytes of presets[3]'s name. Byte 15 of the live name keeps
    // its old value.
    EXPECT_EQ(Feed(Data(0, 9, 52, 0, {4})), 1);
    EXPECT_EQ(g_byMachinePreset, 4);
    EXPECT_EQ(HexText(g_ParamImage.Name().first(15)), HexText(g_PresetImages[3].Name().first(15)));
    EXPECT_EQ(g_ParamImage.Name()[15], m_before.live.Name()[15]);

    Queue();
    // Selecting 0 sets g_byMachinePreset to 0 but leaves the live name as preset 4 set it.
    EXPECT_EQ(Feed(Data(0, 9, 52, 0, {0})), 1);
    EXPECT_EQ(g_byMachinePreset, 0);
    EXPECT_EQ(HexText(g_ParamImage.Name().first(15)), HexText(g_PresetImages[3].Name().first(15)));
}

TEST_F(KTVCommandDispatchTest, StatusRepliesFillTheTableAndPostOneLevelMessageAtATime)
{
    // Three heads, one for each status reply below.
    for (int i = 0; i < 3; ++i)
        Queue();
    const std::vector<BYTE> status = Pattern(35, 1);
    // A 35-byte reply fills g_nDeviceStatus entry by entry, each byte stored as an int.
    EXPECT_EQ(Feed(Data(0, 9, 3, 0, status)), 1);
    EXPECT_EQ(std::vector<int>(g_nDeviceStatus, g_nDeviceStatus + 35),
              std::vector<int>(status.begin(), status.end()));
    EXPECT_EQ(Posted(), "LEVEL(0,35)");

    // Not yet handled: the next reply updates the table without another message.
    EXPECT_EQ(Feed(Data(0, 9, 3, 0, HexBytes("06 00 11"))), 1);
    EXPECT_EQ(HexText(std::vector<BYTE>(g_nDeviceStatus, g_nDeviceStatus + 4)),
              HexText(std::vector<BYTE>{0x06, 0x00, 0x11, status[3]}));
    EXPECT_EQ(Posted(), "LEVEL(0,35)");

    // Handled: a long reply fills the 35 entries and says so.
    m_engine.LevelDataHandled();
    // Only 35 of the 40 bytes are stored; entry 34 gets byte 34 of the pattern.
    EXPECT_EQ(Feed(Data(0, 9, 3, 0, Pattern(40, 2))), 1);
    EXPECT_EQ(g_nDeviceStatus[34], Pattern(40, 2)[34]);
    EXPECT_EQ(Posted(), "LEVEL(0,35) LEVEL(0,35)");
}

// The clock's scale for the length of a test.
class ScopedTimeScale
{
public:
    // Saves the current scale before setting the new one, and the destructor puts it back. A
    // failing ASSERT that returns early still restores the clock for later tests.
    explicit ScopedTimeScale(double dScale) : m_dSaved(CTiming::Scale())
    {
        CTiming::SetScale(dScale);
    }
    ~ScopedTimeScale() { CTiming::SetScale(m_dSaved); }
    // Copying is deleted so the saved scale is restored exactly once.
    ScopedTimeScale(const ScopedTimeScale&) = delete;
    ScopedTimeScale& operator=(const ScopedTimeScale&) = delete;

private:
    double m_dSaved;
};

// Once the view has named the entries it shows, a status reply is stored whatever it holds
// but wakes the view only when one of them changed since the reply last posted, when the
// view did not take that one, after the queue was cleared (a new link), or when the repost
// time has passed.
TEST_F(KTVCommandDispatchTest, StatusRepliesPostOnlyWhenAShownEntryChanged)
{
    const ScopedTimeScale scale(1000.0); // the repost time: 100 s
    // Rows below change shown entries (0, 2, 3, 7, 14, 17) or only entries outside this list (1,
    // 8, 13, 15, 16, 18, 29, 34).
    m_engine.PostStatusChangesOnly(std::array{0, 2, 3, 4, 5, 6, 7, 14, 17, 35, -1}, 0);
    // What happened since the step before: the view handled its message (and took the
    // reply or not), the queue was cleared as well, or nothing (the message still waits).
    enum Before { HANDLED, NOT_TAKEN, QUEUE_CLEARED, PENDING };
    struct Step
    {
        const char* pszName;
        Before before;
        std::vector<std::pair<int, BYTE>> changes; // entry, new byte
        bool bPosts;
    } steps[] = {
        {"the first reply", HANDLED, {}, true},
        {"the same reply again", HANDLED, {}, false},
        {"only entries nobody shows: configuration, meters, main volume, preset",
         HANDLED,
         {{1, 9}, {8, 1}, {13, 2}, {15, 3}, {16, 4}, {18, 5}, {29, 6}, {34, 7}},
         false},
        {"the input channel", HANDLED, {{0, 4}}, true},
        {"the first channel level", HANDLED, {{2, 60}}, true},
        {"the last channel level", HANDLED, {{7, 61}}, true},
        {"the volume switch", HANDLED, {{14, 0}}, true},
        {"the link lamp", HANDLED, {{17, 0}}, true},
        {"the same after a reply the view did not take", NOT_TAKEN, {}, true},
        {"the same once the view took it", HANDLED, {}, false},
        {"the same after the queue was cleared", QUEUE_CLEARED, {}, true},
        {"a change while the last message waits", PENDING, {{3, 10}}, false},
    };
    std::vector<BYTE> status = Pattern(DEVICE_STATUS_SIZE, 3);
    std::size_t nPosted = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszName);
        // The cleared-queue row also marks the message handled, since only PENDING skips that
        // call.
        if (step.before == QUEUE_CLEARED)
            m_engine.ClearQueue();
        if (step.before != PENDING)
            m_engine.LevelDataHandled(step.before != NOT_TAKEN);
        for (const auto& [nEntry, byValue] : step.changes)
            status[static_cast<std::size_t>(nEntry)] = byValue;
        Queue();
        EXPECT_EQ(Feed(Data(0, 9, 3, 0, status)), 1);
        EXPECT_EQ(std::vector<int>(g_nDeviceStatus, g_nDeviceStatus + DEVICE_STATUS_SIZE),
                  std::vector<int>(status.begin(), status.end()))
            << "every reply is stored";
        // The count grows only on rows that post; after the first eight rows it is 6.
        nPosted += step.bPosts ? 1 : 0;
        EXPECT_EQ(m_view.Count(WM_LEVEL_DATA_RECEIVED), nPosted);
    }

    // The repost time passed: the same reply is posted again.
    m_engine.LevelDataHandled();
    // Rescaled so that STATUS_REPOST_MS of clock time passes in a few real microseconds.
    CTiming::SetScale(0.0001); // 10 us
    ASSERT_TRUE(CTiming::Sleep(CKTVCommand::STATUS_REPOST_MS));
    Queue();
    EXPECT_EQ(Feed(Data(0, 9, 3, 0, status)), 1);
    EXPECT_EQ(m_view.Count(WM_LEVEL_DATA_RECEIVED), nPosted + 1);
}

// A device whose shown entries change with every reply: no two posts within a display
// frame; the replies in between are stored, and a later one posts what the last holds.
TEST_F(KTVCommandDispatchTest, StatusRepliesArePostedAtMostOnceADisplayFrame)
{
    const ScopedTimeScale scale(1000.0); // a frame: some 17 s
    // Only entry 2 is shown here.
    m_engine.PostStatusChangesOnly(std::array{2});
    std::vector<BYTE> status = Pattern(DEVICE_STATUS_SIZE, 5);
    // Each call handles the last message first, so only the frame limit can hold a post back.
    auto reply = [&](BYTE byLevel) {
        m_engine.LevelDataHandled();
        status[2] = byLevel;
        Queue();
        EXPECT_EQ(Feed(Data(0, 9, 3, 0, status)), 1);
    };
    reply(10);
    EXPECT_EQ(m_view.Count(WM_LEVEL_DATA_RECEIVED), 1u);
    // reply(11) and reply(12) fall within the same frame, so neither posts though entry 2 changed.
    reply(11);
    reply(12);
    EXPECT_EQ(m_view.Count(WM_LEVEL_DATA_RECEIVED), 1u) << "within the frame";
    EXPECT_EQ(g_nDeviceStatus[2], 12) << "stored all the same";

    CTiming::SetScale(0.0001); // the frame: under 2 us
    ASSERT_TRUE(CTiming::Sleep(CKTVCommand::STATUS_FRAME_MS));
    // Entry 2 equals the last stored 12 but differs from the 10 last posted, so this reply posts.
    reply(12);
    EXPECT_EQ(m_view.Count(WM_LEVEL_DATA_RECEIVED), 2u);
    EXPECT_EQ(g_nDeviceStatus[2], 12);
}

// Until the view names what it shows, every handled reply is posted, a repeated one too.
TEST_F(KTVCommandDispatchTest, WithoutShownEntriesEveryStatusReplyIsPosted)
{
    // PostStatusChangesOnly is never called in this test.
    const std::vector<BYTE> status = Pattern(DEVICE_STATUS_SIZE, 4);
    for (int i = 1; i <= 3; ++i) {
        // The message is handled before each reply, so each of the three identical replies posts
        // and the count reaches i.
        m_engine.LevelDataHandled();
        Queue();
        EXPECT_EQ(Feed(Data(0, 9, 3, 0, status)), 1);
        EXPECT_EQ(m_view.Count(WM_LEVEL_DATA_RECEIVED), static_cast<std::size_t>(i));
    }
}

TEST_F(KTVCommandDispatchTest, AnEmptyDataReplyAsksForFirmwareAndKeepsTheHead)
{
    Queue().SetSequence(3);
    // With a head queued, an empty item-4 reply sets g_bDeviceNeedsFirmware and posts
    // NEEDS_FIRMWARE, yet returns 1 and keeps the head.
    EXPECT_EQ(Feed(Data(0, 9, 4, 0, {})), 1);
    EXPECT_EQ(g_bDeviceNeedsFirmware, 1);
    EXPECT_EQ(Posted(), "NEEDS_FIRMWARE(0,0)");
    EXPECT_EQ(m_engine.GetCount(), 1);
    // No progress position is recorded, and the images, settings and status are untouched.
    EXPECT_TRUE(m_bar.m_positions.empty());
    EXPECT_TRUE(Snapshot::Take() == m_before);
}

TEST_F(KTVCommandDispatchTest, DuringTheHandshakeOnlyItsAnswerIsAccepted)
{
    // Two heads are queued so that an answered head would show as the count dropping to 1.
    g_bHandshakePending = 1;
    Queue();
    Queue();
    struct Case
    {
        const char* pszName;
        std::vector<BYTE> reply;
    } wrong[] = {
        {"a status reply", Data(0, 9, 3, 0, Pattern(35, 1))},
        {"the version", Data(0, 9, 4, 0, HexBytes("52 44 4B 5A 2D 44 56 31 2E 30 33"))},
        {"an acknowledgement", Ack()},
        {"handshake byte 1", Data(0, 9, 0xCC, 0, {1})},
        {"two handshake bytes", Data(0, 9, 0xCC, 0, {0, 0})},
        {"an empty handshake", Data(0, 9, 0xCC, 0, {})},
        {"item CC of another class", Data(0, 4, 0xCC, 0, {0})},
    };
    // Each of these returns 1 but answers no head, leaves the flag set and changes nothing. Only a
    // class-9 item 0xCC reply holding the single byte 0 passes.
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Feed(c.reply), 1);
        EXPECT_EQ(m_engine.GetCount(), 2);
        EXPECT_EQ(g_bHandshakePending, 1);
    }
    EXPECT_EQ(Posted(), "");
    EXPECT_EQ(g_bDeviceNeedsFirmware, 0);
    EXPECT_TRUE(Snapshot::Take() == m_before);

    // The right answer removes one head and clears the flag. After it, the version reply is
    // handled normally and answers the second head.
    EXPECT_EQ(Feed(Data(0, 9, 0xCC, 0, {0})), 1);
    EXPECT_EQ(m_engine.GetCount(), 1);
    EXPECT_EQ(g_bHandshakePending, 0);
    EXPECT_EQ(Feed(Data(0, 9, 4, 0, HexBytes("52 44 4B 5A 2D 44 56 31 2E 30 33"))), 1);
    EXPECT_EQ(Posted(), "VERSION(0,0)");
    EXPECT_EQ(m_engine.GetCount(), 0);
}

} // namespace
