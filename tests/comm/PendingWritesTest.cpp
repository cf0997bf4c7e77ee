// What the program is about to write and the device has not acknowledged, answered in one
// place (CPendingWrites, the engine's): each stage of a write counts until the device
// acknowledges it; a read of the device again leaves alone what the model has not sent yet;
// the name owed after acknowledged changes is given up before a read again, and after a
// return a name the device had already taken is no change; a factory reset drops every
// write but the head on its way.
#include "EngineFixture.h"

#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/SendQueueLock.h"
#include "model/image/TextFields.h"

#include <functional>
#include <mutex>

namespace {

using Part = CKTVCommand::RereadPart;

class PendingWritesTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_pModel = std::make_unique<CKTV_Data>();
        m_engine.SetModel(m_pModel.get());
        m_engine.ClearQueue();
        // The device in step, its live preset named as the program names it.
        g_bDeviceSynced = 1;
        SetImageName("Custom");
        g_strPresetName = "Custom";
        g_strPresetNameSent = "Custom";
        g_byMachinePreset = 0;
    }
    void TearDown() override
    {
        m_engine.SetModel(nullptr);
        m_pModel.reset();
        EngineFixture::TearDown();
    }

    static void SetImageName(const char* pszName)
    {
        std::fill(g_ParamImage.Name().begin(), g_ParamImage.Name().end(), BYTE{0});
        TextToField(g_ParamImage.Name().data(), ParamImage::NAME_SIZE, pszName);
    }

    void Add(std::unique_ptr<CSendData> pMessage)
    {
        std::scoped_lock lock(g_csSendQueue);
        m_engine.AddMessage(std::move(pMessage));
    }
    static std::unique_ptr<CSendData> Reread(std::unique_ptr<CSendData> pRead)
    {
        pRead->SetRereadFlag(1);
        return pRead;
    }

    // The queue's frames as "opcode class item group", the head first.
    std::vector<std::string> Queued() const
    {
        std::vector<std::string> frames;
        for (int i = 0; const CSendData* pMessage = m_engine.GetAt(i); ++i) {
            const std::span<const BYTE> f = pMessage->Frame();
            frames.push_back(HexText(f.subspan(4, 1)) + " " + std::to_string(f[7]) + " " +
                             std::to_string(f[8]) + " " + std::to_string(f[9]));
        }
        return frames;
    }

    CKTV_Data& Model() { return *m_pModel; }
    const CPendingWrites& Pending() const { return m_engine.Pending(); }

    std::unique_ptr<CKTV_Data> m_pModel;
};

// Output 4's main group (the gain) at each stage of its write: in the model, a write frame
// queued behind the head, the head itself, held for a version; and system item 5 flagged.
// Each counts until it is gone, as the device's acknowledgement takes the head away.
TEST_F(PendingWritesTest, EachStageOfAWriteCountsUntilTheDeviceAcknowledgesIt)
{
    EXPECT_FALSE(Pending().Any()) << "nothing changed, nothing queued";
    struct Case
    {
        const char* pszName;
        std::function<void(CKTV_Data&, CKTVCommand&)> stage;
        bool bBehindHead; // covered for a reply to the head (a read at the head)
    } const cases[] = {
        {"changed in the model", [](CKTV_Data& m, CKTVCommand&) { m.GetOutput(4)->SetGain(520); },
         true},
        {"queued behind a read",
         [this](CKTV_Data&, CKTVCommand&) {
             Add(BuildSystemReadFrame(ITEM_PRESET_NAME, 1));
             Add(BuildGroupWriteFrame(CLASS_OUTPUT, 4, 31));
         },
         true},
        {"the head, on its way",
         [this](CKTV_Data&, CKTVCommand&) { Add(BuildGroupWriteFrame(CLASS_OUTPUT, 4, 31)); },
         false},
        {"held for a version",
         [this](CKTV_Data&, CKTVCommand& engine) {
             Add(BuildGroupWriteFrame(CLASS_OUTPUT, 4, 31));
             engine.HoldForHandshake(BuildSystemReadFrame(ITEM_HANDSHAKE, 0),
                                     BuildSystemReadFrame(ITEM_VERSION, 0));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetUp();
        c.stage(Model(), m_engine);
        EXPECT_TRUE(Pending().Any());
        EXPECT_TRUE(Pending().CoversGroup(0, CLASS_OUTPUT, 4, 31, 0));
        EXPECT_EQ(Pending().CoversGroup(0, CLASS_OUTPUT, 4, 31, 1), c.bBehindHead);
        EXPECT_FALSE(Pending().CoversGroup(0, CLASS_OUTPUT, 4, 30, 0)) << "another group";
        EXPECT_FALSE(Pending().CoversGroup(0, CLASS_OUTPUT, 5, 31, 0)) << "another output";
        EXPECT_FALSE(Pending().CoversGroup(2, CLASS_OUTPUT, 4, 31, 0)) << "a stored preset";
    }
    // Gone once the step has sent it and the device has acknowledged the frame; then the
    // name the change asks for is owed until its write is acknowledged as well.
    SetUp();
    SetImageName("Demo Tuning");
    Model().GetOutput(4)->SetGain(520);
    Add(BuildFrame(Model().SendNextChange()));
    EXPECT_TRUE(Pending().CoversGroup(0, CLASS_OUTPUT, 4, 31, 0)) << "sent, not acknowledged";
    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_FALSE(Pending().CoversGroup(0, CLASS_OUTPUT, 4, 31, 0));
    EXPECT_TRUE(Pending().CoversItem(ITEM_PRESET_NAME, 0, 0)) << "the name is owed";
    Add(BuildFrame(Model().SendNextChange()));
    EXPECT_EQ(Queued(), std::vector<std::string>{"A1 9 0 0"});
    EXPECT_TRUE(Pending().CoversItem(ITEM_PRESET_NAME, 0, 0)) << "written, not acknowledged";
    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_FALSE(Pending().Any()) << "every write acknowledged";

    // A system item: flagged, then its write queued.
    SetUp();
    g_bSendItem5 = 1;
    EXPECT_TRUE(Pending().CoversItem(ITEM_VOLUME, 0, 0));
    EXPECT_FALSE(Pending().CoversItem(ITEM_INPUT, 0, 0));
    EXPECT_FALSE(Pending().CoversItem(ITEM_VOLUME, 3, 0)) << "a flag is the live settings'";
    g_bSendItem5 = 0;
    Add(BuildSystemReadFrame(ITEM_STATUS, 0));
    Add(BuildSystemWriteFrame(ITEM_VOLUME, 0));
    EXPECT_TRUE(Pending().CoversItem(ITEM_VOLUME, 0, 1));
}

// The live name the model owes (a change went out and the image's name is not the
// program's) is a write about to go, as a flagged one is.
TEST_F(PendingWritesTest, TheNameTheModelOwesIsAboutToBeWritten)
{
    g_bModelChanged = 1;
    EXPECT_FALSE(Pending().CoversItem(ITEM_PRESET_NAME, 0, 0)) << "the name is in step";
    SetImageName("Demo Tuning");
    EXPECT_TRUE(Pending().CoversItem(ITEM_PRESET_NAME, 0, 0));
    EXPECT_FALSE(Pending().CoversItem(ITEM_PRESET_NAME, 2, 0)) << "a stored preset's name";
    EXPECT_TRUE(Pending().Any());
    g_bModelChanged = 0;
    EXPECT_FALSE(Pending().CoversItem(ITEM_PRESET_NAME, 0, 0)) << "no change sent: nothing owed";
    EXPECT_FALSE(Pending().Any());
}

// The device read again: a block keeps the groups the model changed and has not sent, the
// live name keeps the name the model owes; the rest is stored.
TEST_F(PendingWritesTest, AReadAgainLeavesWhatTheModelHasNotSentAlone)
{
    constexpr int kMain = 31 * ParamImage::GROUP_SIZE;
    Model().GetOutput(4)->SetGain(520);
    Add(Reread(BuildReadFrame(0, CLASS_OUTPUT, 4, 1, 1)));
    const std::vector<BYTE> payload = Pattern(296, 4);
    EXPECT_EQ(Feed(Data(0, 4, 4, 0x77, payload)), 1);
    const std::span<const BYTE> block = g_ParamImage.Block(CLASS_OUTPUT, 4);
    const std::span<const BYTE> before = m_before.live.Block(CLASS_OUTPUT, 4);
    for (int i = 0; i < 296; ++i) {
        const auto n = static_cast<std::size_t>(i);
        EXPECT_EQ(block[n], i >= kMain && i < kMain + 8 ? before[n] : payload[n]) << i;
    }

    g_bModelChanged = 1;
    SetImageName("Demo Tuning");
    Add(Reread(BuildSystemReadFrame(ITEM_PRESET_NAME, 0)));
    EXPECT_EQ(Feed(Data(0, 9, ITEM_PRESET_NAME, 0, HexBytes("41 42 43"))), 1);
    EXPECT_EQ(BytesToText(g_ParamImage.Name().data(), 16), "Demo Tuning") << "the name owed";
    SetImageName("Custom");
    Add(Reread(BuildSystemReadFrame(ITEM_PRESET_NAME, 0)));
    EXPECT_EQ(Feed(Data(0, 9, ITEM_PRESET_NAME, 0, HexBytes("41 42 43"))), 1);
    EXPECT_EQ(BytesToText(g_ParamImage.Name().data(), 16), "ABC") << "nothing owed: stored";
    EXPECT_TRUE(m_engine.TakeRereadChanges(Part::Image));
}

// Before a read again: the name owed after a change stays owed only while something is still
// unacknowledged. A name in step with every change acknowledged owes nothing, so the step
// does not write the program's name over the one a restarted device reports.
TEST_F(PendingWritesTest, TheNameStaysOwedOnlyWhileSomethingIsUnacknowledged)
{
    struct Case
    {
        const char* pszName;
        std::function<void()> pending;
        bool bOwed;
    } const cases[] = {
        {"every change acknowledged", [] {}, false},
        {"a change not yet sent", [this] { Model().GetOutput(1)->SetGain(500); }, true},
        {"a write held for a version",
         [this] {
             Add(BuildGroupWriteFrame(CLASS_OUTPUT, 1, 31));
             m_engine.HoldForHandshake(BuildSystemReadFrame(ITEM_HANDSHAKE, 0),
                                       BuildSystemReadFrame(ITEM_VERSION, 0));
         },
         true},
        {"the name itself not yet written", [] { SetImageName("Demo Tuning"); }, true},
        {"item 0 flagged", [] { g_bSendItem0 = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetUp();
        g_bModelChanged = 1; // changes went out since the last full read
        c.pending();
        m_engine.Pending().SettleName();
        EXPECT_EQ(g_bModelChanged, c.bOwed ? 1 : 0);
        // The restarted device's own name comes in; the step writes a name only when owed.
        SetImageName("");
        bool bNameWritten = false;
        for (int i = 0; i < 10; ++i) {
            const FrameRequest request = Model().SendNextChange();
            if (request == FrameRequest::StatusPoll())
                break;
            bNameWritten = bNameWritten || request == FrameRequest::SystemWrite(ITEM_PRESET_NAME);
        }
        EXPECT_EQ(bNameWritten, c.bOwed);
    }
}

// The factory reset: every write behind the head goes, the reads stay in their order; the
// flags, the model's changes (a ramp and a name too) and the name owed are given up. The
// head stays: it may be on its way. On a link opened again nothing is on its way: every
// write held for the version goes.
TEST_F(PendingWritesTest, AFactoryResetDropsEveryWriteButTheHeadOnItsWay)
{
    for (const bool bHolding : {false, true}) {
        SCOPED_TRACE(bHolding ? "held for a version" : "queued");
        SetUp();
        Add(BuildGroupWriteFrame(CLASS_OUTPUT, 0, 31)); // the head
        Add(Reread(BuildSystemReadFrame(ITEM_PRESET_NAME, 1)));
        Add(BuildGroupWriteFrame(CLASS_OUTPUT, 2, 31));
        Add(BuildBlockWriteFrame(0, CLASS_MUSIC, 1, 1, 0));
        Add(BuildSystemReadFrame(ITEM_OPTIONS, 0));
        Add(BuildSystemWriteFrame(ITEM_PRESET_NAME, 0));
        if (bHolding)
            m_engine.HoldForHandshake(BuildSystemReadFrame(ITEM_HANDSHAKE, 0),
                                      BuildSystemReadFrame(ITEM_VERSION, 0));
        g_bSendItem0 = g_bSendItem2 = g_bSendItem5 = g_bSendItem8 = 1;
        g_bModelChanged = 1;
        SetImageName("Demo Tuning");
        CKTV_OutData& out = *Model().GetOutput(6);
        out.SetGain(450);
        out.SetName("Door");
        out.GetBand(3)->SetFreq(8000, true); // a ramp from 1000 Hz
        Model().GetMusic(2)->SetOn(0);

        EXPECT_EQ(m_engine.DropPendingWrites(), bHolding ? 4 : 3);
        const std::vector<std::string> reads = {"A2 9 0 0", "A2 9 8 0"};
        if (bHolding) {
            EXPECT_EQ(Queued(), (std::vector<std::string>{"A2 9 204 0", "A2 9 4 0"}));
            EXPECT_EQ(m_engine.HeldCount(), 2) << "the reads";
            EXPECT_FALSE(Pending().Any());
        } else {
            std::vector<std::string> expected = {"A1 4 0 31"};
            expected.insert(expected.end(), reads.begin(), reads.end());
            EXPECT_EQ(Queued(), expected);
            EXPECT_TRUE(Pending().Any()) << "the head, still to be answered";
        }
        EXPECT_EQ(g_bSendItem0 + g_bSendItem2 + g_bSendItem5 + g_bSendItem8, 0);
        EXPECT_EQ(g_bModelChanged, 0);
        EXPECT_FALSE(Model().HasChanges());
        EXPECT_FALSE(out.GetBand(3)->IsChanged()) << "the ramp ends";
        EXPECT_EQ(Model().SendNextChange(), FrameRequest::StatusPoll()) << "nothing to send";
    }
}

// A device back and read whole: every write still to go becomes a frame (the model's
// changes, an item flagged, beside a write held) and takes the user's fields and the
// returned device's elsewhere, in its frame, in the image and in the settings. A cut
// transfer's frames and the live name's write carry what they carried.
TEST_F(PendingWritesTest, AfterAReturnEveryWriteStillToGoTakesTheUsersFieldsOnly)
{
    {
        std::scoped_lock lock(g_csSendQueue);
        Model().LoadFromImage(g_ParamImage, 0);
    }
    // What the device had taken (the window's values) and what it holds now it is back:
    // other values in every byte of outputs 2 and 3 and of item 5.
    CDeviceCopy acknowledged;
    CDeviceCopy device;
    for (int o : {2, 3}) {
        const std::span<const BYTE> block = g_ParamImage.Block(CLASS_OUTPUT, o);
        acknowledged.Take(OP_DATA, 0, CLASS_OUTPUT, static_cast<BYTE>(o), FRAME_GROUP_BLOCK, block);
        std::vector<BYTE> other(block.begin(), block.end());
        for (BYTE& by : other)
            by = static_cast<BYTE>(by + 0x11);
        device.Take(OP_DATA, 0, CLASS_OUTPUT, static_cast<BYTE>(o), FRAME_GROUP_BLOCK, other);
    }
    const std::span<BYTE> item5 = SystemItemSlice(ITEM_VOLUME);
    acknowledged.Take(OP_DATA, 0, CLASS_SYSTEM, ITEM_VOLUME, 0, item5);
    device.Take(OP_DATA, 0, CLASS_SYSTEM, ITEM_VOLUME, 0, HexBytes("10 00 20 30 40 50 60 70"));
    // Away and back: the writes wait.
    m_engine.Return().LinkEnded();
    m_engine.Return().Reopened(true, acknowledged);
    // Typed while away: output 2's delay (in the model), output 3 muted (a write held), the
    // main volume (item 5 flagged); a transfer's block and the live name's write held too.
    Model().GetOutput(2)->SetDelay(0x0123);
    {
        std::scoped_lock lock(g_csSendQueue);
        CKTV_OutData& out3 = *Model().GetOutput(3);
        out3.SetOn(0);
        out3.SetMainChanged(0);
        m_engine.AddMessage(BuildFrame(out3.WriteMainGroup(TRUE)));
        std::unique_ptr<CSendData> pTransfer = BuildBlockWriteFrame(5, CLASS_OUTPUT, 3, 1, 0);
        pTransfer->SetTransferFlag(1);
        m_engine.AddMessage(std::move(pTransfer));
        m_engine.AddMessage(BuildSystemWriteFrame(ITEM_PRESET_NAME, 0));
        SetSetting(g_wMainVolume, 0x0777);
    }
    g_bSendItem5 = 1;
    EXPECT_EQ(m_engine.GetCount(), 0) << "held";
    std::vector<std::vector<BYTE>> asBuilt;
    for (int i = 0; const CSendData* pHeld = m_engine.GetHeldAt(i); ++i)
        asBuilt.emplace_back(pHeld->Frame().begin(), pHeld->Frame().end());

    const CPendingWrites::Merged merged =
        m_engine.Pending().MergeFieldByField(acknowledged, device);
    EXPECT_EQ(merged.nFrames, 3);
    EXPECT_TRUE(merged.bGroupsChanged);
    EXPECT_TRUE(merged.bItemsChanged);
    // The held frames: output 3's main group, the transfer's block, the name, then those of
    // the model and the flags: item 5, output 2's main group.
    std::vector<std::string> payloads;
    for (int i = 0; const CSendData* pHeld = m_engine.GetHeldAt(i); ++i) {
        const DecodedFrame frame = DecodeFrame(pHeld->Frame());
        ASSERT_EQ(frame.eError, FrameError::None);
        payloads.push_back(HexText(frame.payload));
    }
    ASSERT_EQ(payloads.size(), 5u);
    const auto group = [&](int o) { return device.Group(CLASS_OUTPUT, o, 31); };
    // Output 3: off, as the user set it; the rest of the group the device's own.
    std::vector<BYTE> expected3(group(3).begin(), group(3).end());
    expected3[0] = 0;
    EXPECT_EQ(payloads[0], HexText(expected3));
    EXPECT_EQ(HexText(g_ParamImage.Group(CLASS_OUTPUT, 3, 31)), HexText(expected3));
    // The transfer's frame and the name's as they were built.
    for (int i : {1, 2}) {
        const CSendData* pHeld = m_engine.GetHeldAt(i);
        EXPECT_EQ(HexText(pHeld->Frame()), HexText(asBuilt[static_cast<std::size_t>(i)]));
    }
    // Item 5: the main volume typed, the other fields the device's.
    EXPECT_EQ(payloads[3], "77 07 20 30 40 50 60 70");
    EXPECT_EQ(HexText(SystemItemSlice(ITEM_VOLUME)), "77 07 20 30 40 50 60 70");
    EXPECT_EQ(g_bSendItem5, 0) << "written by its frame";
    // Output 2: the delay typed, the rest the device's.
    std::vector<BYTE> expected2(group(2).begin(), group(2).end());
    expected2[4] = 0x23;
    expected2[5] = 0x01;
    EXPECT_EQ(payloads[4], HexText(expected2));
    EXPECT_EQ(HexText(g_ParamImage.Group(CLASS_OUTPUT, 2, 31)), HexText(expected2));
    EXPECT_FALSE(Model().HasChanges()) << "every change is in a frame";
    // Each frame is whole: its check byte fits what it now carries.
    for (int i = 0; const CSendData* pHeld = m_engine.GetHeldAt(i); ++i)
        EXPECT_EQ(DecodeFrame(pHeld->Frame()).eError, FrameError::None);

    // Merged again with a device that holds what it had acknowledged: every frame keeps
    // what it carries, and the window, which shows that, has nothing to take.
    const CPendingWrites::Merged again = m_engine.Pending().MergeFieldByField(device, device);
    EXPECT_EQ(again.nFrames, 3);
    EXPECT_FALSE(again.bGroupsChanged);
    EXPECT_FALSE(again.bItemsChanged);

    // A cut transfer: its frames go, and what it wrote of the live settings counts as taken.
    std::unique_ptr<CSendData> pLive = BuildBlockWriteFrame(0, CLASS_OUTPUT, 2, 1, 0);
    pLive->SetTransferFlag(1);
    const std::vector<BYTE> live(pLive->Frame().begin() + FRAME_HEADER_SIZE,
                                 pLive->Frame().end() - 2);
    m_engine.AddMessage(std::move(pLive));
    CDeviceCopy taken = acknowledged;
    EXPECT_EQ(m_engine.Pending().DropTransfer(&taken), 2);
    EXPECT_EQ(HexText(taken.Group(CLASS_OUTPUT, 2, 31)),
              HexText(std::span<const BYTE>(live).subspan(31 * 8, 8)));
    EXPECT_EQ(m_engine.HeldCount(), 4);
}

// After a return, before the read: a live name still to be written that the device had
// already taken (a save's name, flagged or written once more by the step) is no change of
// the user's and goes, so the returned device's own name is read and kept. A name the user
// gave meanwhile, one the model owes after a change, a transfer's, or any name when the
// device's was never heard, stays.
TEST_F(PendingWritesTest, AfterAReturnANameTheDeviceHadTakenIsNoChange)
{
    const auto nameWrite = [] {
        return std::unique_ptr<CSendData>(BuildSystemWriteFrame(ITEM_PRESET_NAME, 0));
    };
    struct Case
    {
        const char* pszName;
        const char* pszTaken; // the live name the device had taken; nullptr: never heard
        std::function<void()> pending;
        bool bStays;
    } const cases[] = {
        {"item 0 flagged, the name taken", "SAVED5", [] { g_bSendItem0 = 1; }, false},
        {"a write of the name taken", "SAVED5",
         [&] {
             std::scoped_lock lock(g_csSendQueue);
             m_engine.AddMessage(nameWrite());
         },
         false},
        {"item 0 flagged, another name", "Other", [] { g_bSendItem0 = 1; }, true},
        {"the name the model owes after a change", "SAVED5",
         [] {
             g_bModelChanged = 1;
             g_strPresetName = "Custom";
         },
         true},
        {"a transfer's write of the name", "SAVED5",
         [&] {
             std::scoped_lock lock(g_csSendQueue);
             std::unique_ptr<CSendData> pName = nameWrite();
             pName->SetTransferFlag(1);
             m_engine.AddMessage(std::move(pName));
         },
         true},
        {"the device's name never heard", nullptr, [] { g_bSendItem0 = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetUp();
        SetImageName("SAVED5");
        g_strPresetName = "SAVED5";
        g_strPresetNameSent = "SAVED5";
        CDeviceCopy acknowledged;
        if (c.pszTaken != nullptr) {
            std::vector<BYTE> field(ParamImage::NAME_SIZE, 0);
            TextToField(field.data(), ParamImage::NAME_SIZE, c.pszTaken);
            acknowledged.Take(OP_WRITE, 0, CLASS_SYSTEM, ITEM_PRESET_NAME, 0, field);
        }
        m_engine.Return().LinkEnded();
        m_engine.Return().Reopened(true, acknowledged);
        c.pending(); // a write queued now is held
        ASSERT_TRUE(Pending().CoversItem(ITEM_PRESET_NAME, 0, 0));
        m_engine.Pending().SettleName(m_engine.Return().Acknowledged());
        EXPECT_EQ(Pending().CoversItem(ITEM_PRESET_NAME, 0, 0), c.bStays);
        m_engine.Return().Reset();
    }
}

} // namespace
