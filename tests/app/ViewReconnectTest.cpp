// The program against a device that is silent, restarts or is reset, over TCP loopback to
// the in-process simulator:
//   - a device that accepts the connection and answers nothing is never shown online, its
//     failure is told once, the program tries again less and less often, and connects by
//     itself once the device answers;
//   - a connection that the worker opens again is followed by a read of the device: a
//     device that restarted with other values shows them, the same device changes nothing
//     on the screen;
//   - after "Restore factory settings" the window shows the factory settings, whether the
//     device stays on the link or drops it as it accepts the reset; edits made before it,
//     taken by the device or not yet, are superseded: nothing is written between the reset
//     and the read of the device's settings, and the device keeps its factory name;
//   - a device that restarted with its factory values after every edit had reached it is
//     written nothing before its settings are read and keeps its name; an edit typed while
//     it was away still reaches it;
//   - a device whose port closed and opened again is connected as soon as it answers,
//     whatever wait the outage had come to;
//   - a lost link is shown lost (the connect button and the caption offline) before its
//     failure box comes up, and the box names the link that was lost;
//   - a device that stops and starts again on its port is polled within 4 s of its return;
//     back within the worker's reconnects it is kept without a box;
//   - a device that stops and comes back with other values, during the connect's read,
//     while idle or while it is read again (over USB: its handle closed and opened again),
//     is read whole before anything is written to it; the edits typed while it was away
//     follow that read, field by field (the rest of their groups the device's own); a
//     machine-preset save or recall its going away cut is never finished on it and the user
//     is told; the window ends showing the device, an open machine-preset dialog too;
//   - while that read runs nothing takes input: a machine-preset save or recall clicked in
//     the open dialog does nothing until the read is loaded, and then runs whole.
#include "StripControls.h"
#include "StripEdits.h"
#include "ViewConnectFixture.h"
#include "app/CConnectionRole.h"
#include "app/CDisplayDlg.h"
#include "app/CINIT.h"
#include "comm/CDeviceOperations.h"
#include "comm/CSystemNetProbe.h"
#include "comm/CWatchedNetProbe.h"
#include "controls/base/ScaledTimer.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CShow_Link.h"
#include "controls/lists/CComBoxBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "pages/output/COutputDlg.h"
#include "platform/qt/Utf8.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "sim/CSimFrame.h"
#include "sim/CSimTuning.h"
#include "tables/CProgramDlg.h"
#include "tables/CSaveDlg.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <mutex>
#include <sstream>

namespace {

constexpr double kWaitMs = 60000;
// Where a music input's block holds its name.
constexpr int kMusicName = (ParamImage::MUSIC_BANDS + 4) * 8;

class ViewReconnectTest : public ViewConnectFixture
{
protected:
    CShow_Link& Caption() const { return *View().ControlOf<CShow_Link>(IDC_MAIN_LINK_CAPTION); }
    CXPButton& ConnectButton() const { return *View().ControlOf<CXPButton>(IDC_MAIN_CONNECT); }

    // The connect button or the caption shows the device online.
    bool ShownOnline() const
    {
        return ConnectButton().GetFirstBitmap() == 8743u ||
               Caption().text() == QStringLiteral("Connected device");
    }

    // The connect button and the caption show the device not connected, in either language.
    bool ShownLost() const
    {
        const UINT nFace = ConnectButton().GetFirstBitmap();
        return nFace != 8741u && nFace != 8743u && Caption().IsBlinking() &&
               Caption().text() == FromUtf8(UiText(g_strNotConnectedCn, g_strNotConnectedEn));
    }

    // The window's model and settings hold what the device holds. bMusicNames false: but for
    // the music inputs' names, which the model keeps as its own and a save writes into the
    // image (they are not shown).
    bool WindowHoldsTheDevice(bool bMusicNames = true) const
    {
        std::scoped_lock lock(g_csSendQueue);
        const std::vector<BYTE> device = m_sim.Device().Image(0);
        for (int i = ParamImage::MUSIC_OFFSET; i < ParamImage::SIZE; ++i) {
            const int nInBlock = (i - ParamImage::MUSIC_OFFSET) % ParamImage::MUSIC_SIZE;
            const bool bMusicName = i < ParamImage::OUTPUT_OFFSET && nInBlock >= kMusicName;
            const auto n = static_cast<std::size_t>(i);
            if (device[n] != g_ParamImage.m_byData[n] && (bMusicNames || !bMusicName))
                return false;
        }
        for (int nItem : {2, 5, 6, 7, 8}) {
            const std::vector<BYTE> item = m_sim.Device().SystemItem(static_cast<BYTE>(nItem));
            const std::span<BYTE> local = SystemItemSlice(nItem);
            if (!std::equal(item.begin(), item.end(), local.begin(), local.end()))
                return false;
        }
        for (int o = 0; o < 12; ++o) {
            const int nGain =
                ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + ParamImage::OUT_GAIN;
            if (View().Model()->GetOutput(o)->GetGain() != (device[nGain] | device[nGain + 1] << 8))
                return false;
        }
        return true;
    }

    // Connected to the tuned simulator, read, the progress window gone, and the name written
    // back (the connect's last frame, queued behind the reads, may still be on its way once
    // the window shows the device; a server stopped then receives it again when it is back).
    void ConnectTuned()
    {
        StartServer();
        ASSERT_TRUE(Start());
        std::string strWhy;
        ASSERT_TRUE(WaitFor(
            [&] {
                return g_bDeviceSynced == 1 && ViewTakesInput() && SequenceThenPolls(1, &strWhy);
            },
            kWaitMs))
            << strWhy;
    }

    // What the window shows of the device: names, lists and every strip's gain.
    std::vector<QString> ShownTexts() const
    {
        std::vector<QString> texts = {View().ControlOf<CBitButton>(IDC_MAIN_PRESET_NAME)->text(),
                                      View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND)->text(),
                                      View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_SOURCE)->text()};
        for (int o = 0; o < 12; ++o)
            texts.push_back(GainEditOf(*View().GetOutputStrip(o)).text());
        return texts;
    }

    static void ResetToFactory(CSimDevice& device)
    {
        CSimFrame reset;
        reset.m_byOpcode = CSimFrame::OP_WRITE;
        reset.m_byClass = CSimFrame::CLASS_SYSTEM;
        reset.m_byItem = CSimDevice::ITEM_FACTORY_RESET;
        reset.m_payload.assign(8, 0);
        device.Answer(reset);
    }

    // The live preset's name on the device, and the one its factory settings carry.
    std::string DeviceName() const { return NameText(m_sim.Device().Image(0)); }
    static std::string FactoryName() { return NameText(CSimDevice::FactoryImage()); }
    static std::string NameText(const std::vector<BYTE>& image)
    {
        const auto end = image.begin() + ParamImage::NAME_SIZE;
        return std::string(image.begin(), std::find(image.begin(), end, BYTE{0}));
    }

    // The device's input and output blocks are its factory ones.
    bool HoldsFactoryBlocks() const
    {
        const std::vector<BYTE> device = m_sim.Device().Image(0);
        const std::vector<BYTE> factory = CSimDevice::FactoryImage();
        return std::equal(device.begin() + ParamImage::MUSIC_OFFSET, device.end(),
                          factory.begin() + ParamImage::MUSIC_OFFSET, factory.end());
    }

    // The writes received from the nFrom-th frame on, up to the read of the device's
    // settings (item 8); a frame "settings never read" when that read never came.
    std::vector<SimFrame> WritesBeforeSettingsRead(std::size_t nFrom) const
    {
        const std::vector<SimFrame> frames = Received();
        std::vector<SimFrame> writes;
        for (std::size_t i = nFrom; i < frames.size(); ++i) {
            if (frames[i] == Read(9, 8))
                return writes;
            if (frames[i].nOpcode == 0xA1)
                writes.push_back(frames[i]);
        }
        writes.push_back({0, 0, 0, 0, 0}); // settings never read
        return writes;
    }

    // Gains typed into strips 2 and 3 ...
    static void TypeGains(CStripEdits& edits)
    {
        edits.Make({1, StripEdit::Kind::Gain, -12});
        edits.Make({2, StripEdit::Kind::Gain, -7});
    }

    // ... and taken by the device, with the name the program gives its preset after a
    // change, the link idle again.
    void TypeGainsTaken(CStripEdits& edits)
    {
        TypeGains(edits);
        ASSERT_TRUE(WaitFor(
            [&] { return edits.DeviceDiffers(m_sim.Device()).empty() && DeviceName() == "Custom"; },
            kWaitMs));
        KeepRunning(300); // the name's second write
    }

    // The window shows the device: its model and settings, the gains on the strips edited,
    // and the name on the preset-name button.
    void ExpectWindowShowsTheDevice(bool bMusicNames = true) const
    {
        EXPECT_TRUE(WindowHoldsTheDevice(bMusicNames));
        const std::vector<BYTE> device = m_sim.Device().Image(0);
        for (int o : {1, 2}) {
            const int nGain =
                ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + ParamImage::OUT_GAIN;
            EXPECT_EQ(FaderOf(*View().GetOutputStrip(o)).GetValue(),
                      device[nGain] | device[nGain + 1] << 8)
                << "strip " << o + 1;
        }
        EXPECT_EQ(View().ControlOf<CBitButton>(IDC_MAIN_PRESET_NAME)->text().toStdString(),
                  DeviceName());
    }

    // The writes received from the nFrom-th frame on, up to the read of the device's last
    // block (output 12), which ends its whole read; a frame "never read whole" when that read
    // never came.
    std::vector<SimFrame> WritesBeforeWholeRead(std::size_t nFrom) const
    {
        const std::vector<SimFrame> frames = Received();
        std::vector<SimFrame> writes;
        for (std::size_t i = nFrom; i < frames.size(); ++i) {
            if (frames[i] == Read(4, 11, 0, 0x77))
                return writes;
            if (frames[i].nOpcode == 0xA1)
                writes.push_back(frames[i]);
        }
        writes.push_back({0, 0, 0, 0, 0}); // never read whole
        return writes;
    }

    // The device back has been read to its last block, the window shows the read and takes
    // input again, and the edits have reached the device.
    bool ReadWholeAndAtRest(const CStripEdits& edits) const
    {
        const std::vector<SimFrame> frames = Received();
        return std::count(frames.begin(), frames.end(), Read(4, 11, 0, 0x77)) >= 1 &&
               g_bDeviceSynced == 1 && !View().Operations().IsRereading() && ViewTakesInput() &&
               edits.DeviceDiffers(m_sim.Device()).empty();
    }

    // The frames received from the nFrom-th on are, reads only, the connect's from the
    // handshake to the last block, and no write comes before the last of them.
    void ExpectReadWholeBeforeAnyWrite(std::size_t nFrom) const
    {
        std::vector<SimFrame> reads = ConnectSequence();
        reads.pop_back(); // the name written back
        std::vector<SimFrame> received = FramesOnceSince(nFrom);
        std::erase_if(received, [](const SimFrame& f) { return f.nOpcode != 0xA2; });
        EXPECT_EQ(received, reads);
        EXPECT_EQ(WritesBeforeWholeRead(nFrom), std::vector<SimFrame>{});
    }

    // The window's live settings as the data objects hold them, as they would write them
    // into the image (what a save sends); the image itself is left as it is.
    std::vector<BYTE> WindowImage() const
    {
        std::scoped_lock lock(g_csSendQueue);
        const ParamImage saved = g_ParamImage;
        View().Model()->StoreToImage();
        std::vector<BYTE> image(g_ParamImage.m_byData.begin(), g_ParamImage.m_byData.end());
        g_ParamImage = saved;
        return image;
    }

    // Where the model differs from the device's live settings, every field the data objects
    // hold of the music inputs and the outputs (as their writers put them into the image) but
    // the music inputs' names, which the model keeps as its own; empty when nowhere.
    std::string ModelDiffers() const
    {
        const std::vector<BYTE> model = WindowImage();
        const std::vector<BYTE> device = m_sim.Device().Image(0);
        std::ostringstream out;
        for (int nClass : {ParamImage::CLASS_MUSIC, ParamImage::CLASS_OUTPUT}) {
            const int nChannels = nClass == ParamImage::CLASS_MUSIC ? 4 : 12;
            for (int c = 0; c < nChannels; ++c) {
                const int nBlock = ParamImage::BlockOffset(nClass, c);
                for (int i = 0; i < ParamImage::BlockSize(nClass); ++i) {
                    if (nClass == ParamImage::CLASS_MUSIC && i >= kMusicName)
                        continue;
                    const std::size_t n = static_cast<std::size_t>(nBlock + i);
                    if (model[n] != device[n])
                        out << "class " << nClass << " channel " << c << " byte " << i << ": "
                            << int(model[n]) << " on the device " << int(device[n]) << "; ";
                }
            }
        }
        return out.str();
    }

    // Every field of the window is the device's: the model and settings, the names of the
    // live preset and the stored ones, the speaker types, the strips' gains, the name button.
    void ExpectWindowIsTheDevice(bool bMusicNames = true) const
    {
        ExpectWindowShowsTheDevice(bMusicNames);
        std::scoped_lock lock(g_csSendQueue);
        // A name reply carries the name's first 13 bytes.
        const auto name13 = [](std::span<const BYTE> name) {
            return NameText({name.begin(), name.begin() + 13});
        };
        for (int p = 0; p <= 6; ++p) {
            const ParamImage& image =
                p == 0 ? g_ParamImage : g_PresetImages[static_cast<std::size_t>(p - 1)];
            EXPECT_EQ(name13(image.Name()), name13(m_sim.Device().Image(static_cast<BYTE>(p))))
                << "preset " << p;
        }
        const std::vector<BYTE> device = m_sim.Device().Image(0);
        for (int o = 0; o < 12; ++o) {
            const int nMain = ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) +
                              CKTV_OutData::GROUP_MAIN * ParamImage::GROUP_SIZE;
            EXPECT_EQ(View().Model()->GetOutput(o)->GetOutputType(), device[nMain + 7])
                << "output " << o + 1 << "'s speaker type";
            const int nGain =
                ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + ParamImage::OUT_GAIN;
            EXPECT_EQ(FaderOf(*View().GetOutputStrip(o)).GetValue(),
                      device[nGain] | device[nGain + 1] << 8)
                << "strip " << o + 1;
        }
    }

    // The device takes other values while it is away: its factory ones, or the tuning.
    void ChangeDevice(bool bFactory)
    {
        if (bFactory)
            ResetToFactory(m_sim.Device());
        else
            CSimTuning::Apply(m_sim.Device());
    }

    // Every handshake read written, each attempt's and the worker's writes again.
    std::size_t Handshakes() const
    {
        const std::vector<SimFrame> frames = Received(false);
        return static_cast<std::size_t>(std::count(frames.begin(), frames.end(), Read(9, 0xCC)));
    }

    // The product's probe, its unanswered pings counted: the program's, when a test sets it
    // before the start (it outlives the program's session).
    CSystemNetProbe m_systemProbe;
    std::atomic<int> m_nUnanswered{0};
    CWatchedNetProbe m_countingProbe{m_systemProbe, [this] { ++m_nUnanswered; }};
};

TEST_F(ViewReconnectTest, ASilentDeviceIsNeverOnlineIsToldOnceAndConnectsWhenItAnswers)
{
    // Silent for the first attempts: the first fails after its two reconnects, then the
    // program waits 2 s, 4 s, 8 s ... before each attempt.
    constexpr double kSilentMs = 20000;
    CSimFaults faults;
    faults.m_dSilentForMs = kSilentMs;
    m_sim.SetFaults(faults);
    const std::int64_t nSilentFrom = CTiming::PerfCounter();
    StartServer();
    ASSERT_TRUE(Start());
    const CReconnectBackoff& backoff = View().Connection().Backoff();

    // Watched at every look until the device is read: never online while it is silent.
    double dOnlineAtMs = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (dOnlineAtMs < 0 && ShownOnline())
                dOnlineAtMs = CTiming::ElapsedNominalMs(nSilentFrom);
            return g_bDeviceSynced == 1 && ViewTakesInput();
        },
        kWaitMs * 2));
    EXPECT_GE(dOnlineAtMs, kSilentMs) << "online before the device answered";
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Connection failure!"));
    // Each failed attempt wrote the handshake read twice (the worker's own reconnect);
    // attempts came no oftener than the back-off allowed: at most three before 20 s
    // (at 0, after 6 + 2 s and after 12 + 4 s of attempts and waits), the fourth read.
    const std::size_t nHandshakes = Handshakes();
    EXPECT_GE(nHandshakes, 3u);
    EXPECT_LE(nHandshakes, 7u);
    EXPECT_TRUE(ShownOnline());
    EXPECT_FALSE(Caption().IsBlinking());
    EXPECT_EQ(backoff.NextDelay(), CReconnectBackoff::FIRST_DELAY_MS) << "reset once answered";
    EXPECT_FALSE(backoff.IsFailureTold());
    EXPECT_TRUE(WindowHoldsTheDevice());
}

TEST_F(ViewReconnectTest, TheConnectButtonTriesAtOnceWhileAnAttemptWaits)
{
    CSimFaults silent;
    silent.m_nSilentEvery = 1;
    m_sim.SetFaults(silent);
    StartServer();
    ASSERT_TRUE(Start());
    // An attempt waits for the handshake: a click drops it for a new one, at once.
    ASSERT_TRUE(WaitFor([&] { return View().IsConnected() && Handshakes() >= 1; }, kWaitMs));
    const int nAccepted = m_pServer->Accepted();
    QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
    EXPECT_TRUE(View().IsConnected());
    EXPECT_FALSE(ShownOnline());
    // The old attempt's worker has ended with the click: a new connection is the new one's.
    EXPECT_TRUE(WaitFor([&] { return m_pServer->Accepted() > nAccepted; }, 1000));
    EXPECT_TRUE(m_boxes.empty());

    // That attempt failed too (one box), and the device, found again, waits for the back-off.
    ASSERT_TRUE(WaitFor([&] { return !m_boxes.empty() && !View().IsConnected(); }, kWaitMs));
    EXPECT_FALSE(ShownOnline());
    ASSERT_TRUE(WaitFor([&] { return View().Session().Net().m_bReachable != 0; }, kWaitMs));
    EXPECT_FALSE(View().IsConnected());
    const std::size_t nBefore = Handshakes();
    m_sim.SetFaults({});
    QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
    EXPECT_TRUE(View().IsConnected()) << "connected at the click";
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, kWaitMs));
    EXPECT_EQ(Handshakes(), nBefore + 1);
    EXPECT_EQ(m_boxes.size(), 1u);

    // Online, a click closes the link; nothing connects again by itself.
    QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
    EXPECT_FALSE(View().IsConnected());
    KeepRunning(10000);
    EXPECT_FALSE(View().IsConnected());
    EXPECT_FALSE(ShownOnline());
    EXPECT_EQ(m_boxes.size(), 1u);
}

// The device restarts while the worker waits to connect again (the server goes and comes
// back on the same port within its 2 s pause): the worker's own reconnect is followed by
// the connect's reads, shown as the connect's are.
TEST_F(ViewReconnectTest, AReopenedLinkShowsTheRestartedDeviceAndOnlyWhatChanged)
{
    ConnectTuned();
    const std::uint16_t nPort = m_pServer->Port();
    struct Row
    {
        const char* pszName;
        bool bFactory; // the device came back with its factory values
    };
    for (const Row& row : {Row{"the same device", false}, Row{"factory values", true}}) {
        SCOPED_TRACE(row.pszName);
        // What a read as at connect would undo: links and the output map's lock.
        g_nLinkGroup[1] = g_nLinkGroup[0];
        g_bOutputMapLocked = 1;
        View().Outputs().Page().SetOutputMapLockCheck(TRUE);
        const std::vector<QString> before = ShownTexts();

        StopServer();
        if (row.bFactory)
            ResetToFactory(m_sim.Device());
        StartServer(nPort); // its log starts empty
        bool bWindowShown = false;
        ASSERT_TRUE(WaitFor(
            [&] {
                bWindowShown = bWindowShown || g_pDisplayDlg->isVisible();
                const auto frames = FramesSince(0);
                return std::count(frames.begin(), frames.end(), Read(4, 11, 0, 0x77)) >= 1 &&
                       !View().Operations().IsRereading() && ViewTakesInput();
            },
            kWaitMs));
        KeepRunning(500);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_TRUE(View().IsConnected());
        EXPECT_TRUE(ShownOnline());
        EXPECT_TRUE(bWindowShown) << "the progress window shows the read as at connect";
        EXPECT_TRUE(WindowHoldsTheDevice());
        // The connect's reads, the handshake and the version first, and the name written
        // back as at connect.
        const std::vector<SimFrame> reads = ConnectSequence();
        const std::vector<SimFrame> after = FramesOnceSince(0);
        EXPECT_EQ(after, reads);
        if (row.bFactory) {
            EXPECT_NE(ShownTexts(), before);
            EXPECT_EQ(g_nLinkGroup[1], 1) << "links dissolved as at connect";
            EXPECT_EQ(View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND)->text(),
                      QStringLiteral("Hi.level"));
        } else {
            // Nothing applied: the window showed the device already.
            EXPECT_EQ(ShownTexts(), before);
            EXPECT_EQ(g_nLinkGroup[1], g_nLinkGroup[0]);
            EXPECT_EQ(g_bOutputMapLocked, 1);
        }
        g_nLinkGroup[1] = 1;
    }
}

// "Restore factory settings", OK: the device resets and the window shows its factory
// settings, also when the device drops the link as it accepts the reset.
TEST_F(ViewReconnectTest, AFactoryResetIsShownInTheWindow)
{
    ConnectTuned();
    for (bool bDrop : {false, true}) {
        SCOPED_TRACE(bDrop ? "the link drops as the device accepts" : "the device stays");
        if (bDrop) { // tuned again, and read again by a click on the connect button twice
            CSimTuning::Apply(m_sim.Device());
            QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
            QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, kWaitMs));
        }
        ASSERT_EQ(View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND)->text(), QStringLiteral("AUX"));
        const std::vector<QString> tuned = ShownTexts();
        const int nResets = m_sim.Device().FactoryResets();
        CSimFaults faults;
        if (bDrop) // the next reset frame, counted over the simulator's life
            faults.m_closeStep = {CSimDevice::ITEM_FACTORY_RESET, nResets + 1};
        m_sim.SetFaults(faults);
        {
            CModalRunner::ScopedHook okHook([](QDialog& shown) {
                EXPECT_NE(dynamic_cast<CINIT*>(&shown), nullptr);
                return static_cast<int>(QDialog::Accepted);
            });
            View().OnRestoreFactory();
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                return m_sim.Device().FactoryResets() > nResets &&
                       !View().Operations().IsRereading() && WindowHoldsTheDevice();
            },
            kWaitMs));
        m_sim.SetFaults({});
        EXPECT_TRUE(View().IsConnected());
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_NE(ShownTexts(), tuned);
        EXPECT_EQ(View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND)->text(),
                  QStringLiteral("Hi.level"));
        EXPECT_EQ(View().ControlOf<CBitButton>(IDC_MAIN_PRESET_NAME)->text(), QString());
    }
}

// Two gains typed, then "Restore factory settings", OK: the reset supersedes the gains,
// whether the device has taken them (and the program has named its preset after them) or
// they are still on their way (the device answers slowly: the first is being written, the
// second not yet sent). Nothing is written between the reset and the read of the device's
// settings; the device keeps its factory values and name, and the window shows them.
TEST_F(ViewReconnectTest, AFactoryResetSupersedesTheEditsBeforeIt)
{
    ConnectTuned();
    for (const bool bTaken : {true, false}) {
        SCOPED_TRACE(bTaken ? "the edits taken" : "the edits on their way");
        if (!bTaken) { // tuned again, and read again by a click on the connect button twice
            CSimTuning::Apply(m_sim.Device());
            QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
            QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, kWaitMs));
        }
        ASSERT_EQ(DeviceName(), CSimTuning::LIVE_NAME);
        CStripEdits edits(View());
        if (bTaken) {
            TypeGainsTaken(edits);
        } else {
            CSimFaults slow;
            slow.m_dDelayMs = 300;
            m_sim.SetFaults(slow);
            TypeGains(edits);
            ASSERT_FALSE(edits.DeviceDiffers(m_sim.Device()).empty()) << "taken already";
        }
        const std::size_t nFrom = Received().size();
        const int nResets = m_sim.Device().FactoryResets();
        {
            CModalRunner::ScopedHook okHook(
                [](QDialog&) { return static_cast<int>(QDialog::Accepted); });
            View().OnRestoreFactory();
        }
        m_sim.SetFaults({});
        ASSERT_TRUE(WaitFor(
            [&] {
                return m_sim.Device().FactoryResets() > nResets &&
                       !View().Operations().IsRereading() && WindowHoldsTheDevice();
            },
            kWaitMs));
        KeepRunning(500);
        const std::vector<SimFrame> frames = Received();
        const auto reset = std::find(frames.begin() + static_cast<std::ptrdiff_t>(nFrom),
                                     frames.end(), Write(9, 96));
        ASSERT_NE(reset, frames.end());
        EXPECT_EQ(WritesBeforeSettingsRead(static_cast<std::size_t>(reset - frames.begin()) + 1),
                  std::vector<SimFrame>{});
        EXPECT_EQ(DeviceName(), FactoryName());
        EXPECT_TRUE(HoldsFactoryBlocks()) << "the gains are gone";
        ExpectWindowShowsTheDevice();
        EXPECT_TRUE(m_boxes.empty());
    }
}

// The device restarts within a second with its factory values (the server goes and comes
// back on the same port within the worker's reconnect pause), after the two gains typed
// before had reached it. It is read again as it is: nothing is written to it before its
// settings are read, it keeps its factory name, and the window shows it. An edit typed
// while it was away has not reached it: that one is written, and the preset named after it.
TEST_F(ViewReconnectTest, ARestartedDeviceIsWrittenOnlyWhatItHasNotTaken)
{
    ConnectTuned();
    const std::uint16_t nPort = m_pServer->Port();
    for (const bool bTypedWhileAway : {false, true}) {
        SCOPED_TRACE(bTypedWhileAway ? "an edit typed while it was away" : "every edit taken");
        CStripEdits edits(View());
        TypeGainsTaken(edits);
        StopServer();
        ResetToFactory(m_sim.Device());
        CStripEdits away(View());
        if (bTypedWhileAway)
            away.Make({4, StripEdit::Kind::Gain, -5});
        StartServer(nPort); // its log starts empty
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::vector<SimFrame> frames = Received();
                return std::count(frames.begin(), frames.end(), Read(4, 11, 0, 0x77)) >= 1 &&
                       !View().Operations().IsRereading() &&
                       away.DeviceDiffers(m_sim.Device()).empty();
            },
            kWaitMs));
        KeepRunning(500);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_TRUE(View().IsConnected());
        if (bTypedWhileAway) {
            EXPECT_EQ(DeviceName(), "Custom") << "named after the edit it had not taken";
        } else {
            EXPECT_EQ(WritesBeforeSettingsRead(0), std::vector<SimFrame>{});
            EXPECT_EQ(DeviceName(), FactoryName());
            EXPECT_TRUE(HoldsFactoryBlocks());
        }
        ExpectWindowShowsTheDevice();
    }
}

// The device stops and one with other values starts on its port: during the connect's read
// on slow replies (back after 1 s), while idle with two gains typed while it is away (back
// after 2 s), and while it is read again on slow replies with a gain typed while it is away
// (back after 1 s). Whatever read was running, the device back is read whole (the handshake,
// the version, the names, the settings and every block), nothing is written to it before
// its last block is read, the edits typed while it was away reach it after that, and the
// window ends showing the device on every field.
TEST_F(ViewReconnectTest, ADeviceBackIsReadWholeBeforeAnythingIsWrittenToIt)
{
    enum class When { ConnectRead, Idle, ReadAgain };
    struct Row
    {
        const char* pszName;
        When eWhen;
        double dOutageMs;
        bool bFactory; // the values it comes back with: factory, or the tuning
        int nEdits;    // gains typed while it is away
    } const rows[] = {
        {"during the connect's read", When::ConnectRead, 1000, true, 0},
        {"idle", When::Idle, 2000, false, 2},
        {"during a read again", When::ReadAgain, 1000, true, 1},
    };
    CSimFaults slow;
    slow.m_dDelayMs = 250;
    std::uint16_t nPort = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        if (row.eWhen == When::ConnectRead) {
            m_sim.SetFaults(slow);
            StartServer();
            nPort = m_pServer->Port();
            ASSERT_TRUE(Start());
            // Into the blocks: the names and the settings read, the name write queued.
            ASSERT_TRUE(WaitFor([&] { return Received().size() >= 18; }, kWaitMs));
            ASSERT_EQ(g_bDeviceSynced, 0);
        } else if (row.eWhen == When::ReadAgain) {
            m_sim.SetFaults(slow);
            const std::size_t nFrom = Received().size();
            ASSERT_TRUE(View().Operations().RereadAfterReopen());
            ASSERT_TRUE(WaitFor([&] { return FramesSince(nFrom).size() >= 10; }, kWaitMs));
            ASSERT_TRUE(View().Operations().IsRereading());
        }
        StopServer();
        m_sim.SetFaults(row.eWhen == When::Idle ? CSimFaults{} : slow);
        ChangeDevice(row.bFactory);
        CStripEdits edits(View());
        for (int i = 0; i < row.nEdits; ++i) // values no strip shows yet
            edits.Make({3 + i, StripEdit::Kind::Gain, -5 - 6 * i - row.nEdits});
        KeepRunning(row.dOutageMs);
        StartServer(nPort); // its log starts empty
        ASSERT_TRUE(WaitFor([&] { return ReadWholeAndAtRest(edits); }, kWaitMs))
            << testing::PrintToString(FramesOnceSince(0)) << " synced " << g_bDeviceSynced
            << " rereading " << View().Operations().IsRereading() << " input " << ViewTakesInput()
            << " " << edits.DeviceDiffers(m_sim.Device());
        m_sim.SetFaults({});
        KeepRunning(1000); // the name written back, the window at rest
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_TRUE(View().IsConnected());
        EXPECT_TRUE(ShownOnline());
        EXPECT_EQ(g_bTransferBusy, 0);
        ExpectReadWholeBeforeAnyWrite(0);
        EXPECT_EQ(edits.WindowDiffers(m_sim.Device()), "");
        EXPECT_TRUE(WindowHoldsTheDevice());
        ExpectWindowIsTheDevice();
    }
}

// The device stops and, 2 s later, the same port answers with its factory values, unlike
// the tuning the window shows, on slow replies (250 ms): (a) idle, with edits typed while it
// is away: a delay on output 2, a mute on output 3, a gain on output 5; (b) in the middle of
// a machine-preset save to slot 5, the 8th frame to the slot cutting it; (c) in the middle
// of a machine-preset recall of preset 2, the 8th read of it cutting it; (d) after a save
// to slot 5 the device took whole, at the live name the synchronisation step writes once
// more (the 3rd write to the live settings): the save is done, nothing is told, and the
// returned device keeps its own live name. Every read of the
// connect comes before any write; an edit reaches the device field by field (the fields the
// user typed, the device's own in the rest of their groups); nothing of a cut transfer
// reaches the device (its stored presets, names and machine preset stay as it came back with
// them) and the user is told. The window ends equal to the device on every field: the model,
// the names, the strips, and the machine-preset dialog where it is open.
// Counts the times a window is hidden.
class CHideCount : public QObject
{
public:
    explicit CHideCount(QWidget* pWindow)
    {
        if (pWindow != nullptr)
            pWindow->installEventFilter(this);
    }
    int Count() const { return m_nHides; }

protected:
    bool eventFilter(QObject* /*pObject*/, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Hide)
            ++m_nHides;
        return false;
    }

private:
    int m_nHides = 0;
};

TEST_F(ViewReconnectTest, ADeviceBackGetsTheFieldsTypedAndNothingOfACutTransfer)
{
    enum class What { Edits, Save, Recall, SaveTaken };
    struct Row
    {
        const char* pszName;
        What eWhat;
    } const rows[] = {
        {"edits typed while it is away", What::Edits},
        {"a machine-preset save cut", What::Save},
        {"a machine-preset recall cut", What::Recall},
        {"a machine-preset save taken, its name written again cut", What::SaveTaken},
    };
    const std::vector<StripEdit> typed = {{1, StripEdit::Kind::Delay, 5},
                                          {2, StripEdit::Kind::Mute, 0},
                                          {4, StripEdit::Kind::Gain, -9}};
    CSimFaults slow;
    slow.m_dDelayMs = 250;
    ConnectTuned();
    const std::uint16_t nPort = m_pServer->Port();
    // The stored presets, names and machine preset of the device that came back.
    struct Held
    {
        std::vector<std::vector<BYTE>> presets;
        std::vector<BYTE> item52;
        bool operator==(const Held&) const = default;
    };
    const auto held = [this] {
        Held h;
        for (int p = 1; p <= 6; ++p)
            h.presets.push_back(m_sim.Device().Image(static_cast<BYTE>(p)));
        h.item52 = m_sim.Device().SystemItem(52);
        return h;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        if (row.eWhat != What::Edits) { // tuned again, and read again by two clicks
            CSimTuning::Apply(m_sim.Device());
            QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
            QTest::mouseClick(&ConnectButton(), Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, kWaitMs));
        }
        m_boxes.clear();
        std::vector<StripValues> own(12); // the returned device's values of the strips
        Held returned;
        CStripEdits edits(View());
        // The device stops (for a transfer: at the frame its fault aims at), and comes back
        // after 2 s with its factory values.
        const auto stopAndReturn = [&] {
            if (row.eWhat != What::Edits) {
                ASSERT_TRUE(WaitFor([&] { return m_sim.Stopped(); }, kWaitMs));
            }
            StopServer();
            ResetToFactory(m_sim.Device());
            returned = held();
            for (int o = 0; o < 12; ++o)
                own[static_cast<std::size_t>(o)] = CStripEdits::DeviceValues(m_sim.Device(), o);
            if (row.eWhat == What::Edits) {
                for (const StripEdit& edit : typed)
                    edits.Make(edit);
            }
            KeepRunning(2000);
            m_sim.SetFaults(slow);
            StartServer(nPort); // its log starts empty
            ASSERT_TRUE(
                WaitFor([&] { return ReadWholeAndAtRest(edits) && g_bTransferBusy == 0; }, kWaitMs))
                << testing::PrintToString(FramesOnceSince(0));
            KeepRunning(1500); // the name written back, the window at rest
        };
        if (row.eWhat == What::Edits) {
            m_sim.SetFaults(slow);
            stopAndReturn();
        } else {
            CSimFaults stop = slow;
            stop.m_stopAt = row.eWhat == What::Save        ? CSimFaults::StopFault{0xA1, 5, 8}
                            : row.eWhat == What::SaveTaken ? CSimFaults::StopFault{0xA1, 0, 3}
                                                           : CSimFaults::StopFault{0xA2, 2, 8};
            const bool bSave = row.eWhat != What::Recall;
            m_sim.SetFaults(stop);
            int nShown = 0;
            CModalRunner::ScopedHook modalHook([&](QDialog& dialog) {
                if (auto* pEntry = dynamic_cast<CSaveDlg*>(&dialog)) {
                    pEntry->NameEdit().selectAll();
                    QTest::keyClicks(&pEntry->NameEdit(), QStringLiteral("SAVED5"));
                    QTest::keyClick(&pEntry->NameEdit(), Qt::Key_Return);
                    return pEntry->result();
                }
                ++nShown;
                auto& presets = dynamic_cast<CProgramDlg&>(dialog);
                presets.Grid().SetFocusCell(bSave ? 5 : 2, 1);
                {
                    // Queued at once: the worker sends nothing of it before it is all queued.
                    std::scoped_lock lock(g_csSendQueue);
                    QTest::mouseClick(&presets.ActionButton(), Qt::LeftButton);
                }
                stopAndReturn();
                // Once the device is read, the open dialog takes input again and shows the
                // names of the device that came back.
                EXPECT_TRUE(g_pDisplayDlg != nullptr && !g_pDisplayDlg->Blocks(presets));
                for (int p = 1; p <= 6; ++p) {
                    // A name as the device replies it: its first 13 bytes.
                    const std::vector<BYTE> image = m_sim.Device().Image(static_cast<BYTE>(p));
                    EXPECT_EQ(presets.Grid().GetItemText(p, 1), BytesToText(image.data(), 13))
                        << "preset " << p << " in the open dialog";
                }
                QTest::mouseClick(&presets.QuitButton(), Qt::LeftButton);
                return dialog.result();
            });
            const CHideCount hides(g_pDisplayDlg);
            View().OnCmdMsg(bSave ? ID_SAVE_MACHINE_PRESET : ID_LOAD_MACHINE_PRESET);
            EXPECT_EQ(nShown, 1);
            if (row.eWhat != What::SaveTaken) {
                // Up from the cut transfer to the end of the read that follows it: hidden and
                // shown again at once, a window manager may stack it under the main window.
                EXPECT_EQ(hides.Count(), 1);
            }
        }
        m_sim.SetFaults({});
        EXPECT_TRUE(View().IsConnected());
        EXPECT_TRUE(ShownOnline());
        ExpectReadWholeBeforeAnyWrite(0);
        EXPECT_EQ(ModelDiffers(), "");
        EXPECT_TRUE(WindowHoldsTheDevice());
        ExpectWindowIsTheDevice();
        EXPECT_EQ(edits.WindowDiffers(m_sim.Device()), "");
        if (row.eWhat == What::Edits) {
            EXPECT_TRUE(m_boxes.empty());
            // The fields typed are on the device; the rest of their groups are its own.
            const auto device = [&](int o) { return CStripEdits::DeviceValues(m_sim.Device(), o); };
            EXPECT_EQ(device(1).delay, 5 * 48);
            EXPECT_EQ(device(1).gain, own[1].gain) << "output 2 keeps its own gain";
            EXPECT_EQ(device(1).on, own[1].on);
            EXPECT_EQ(device(2).on, 0);
            EXPECT_EQ(device(2).gain, own[2].gain) << "output 3 keeps its own gain";
            EXPECT_EQ(device(2).delay, own[2].delay) << "output 3 keeps its own delay";
            EXPECT_EQ(device(4).gain, 600 - 90);
            EXPECT_EQ(device(4).delay, own[4].delay);
        } else {
            if (row.eWhat == What::SaveTaken) {
                EXPECT_TRUE(m_boxes.empty()) << "the save was done";
            } else {
                ASSERT_EQ(m_boxes.size(), 1u);
                EXPECT_EQ(m_boxes[0].strText, CStringTable::Text(IDS_TRANSFER_CUT));
                EXPECT_TRUE(m_boxes[0].bOverTransfer) << "shown over the read's transfer window";
            }
            EXPECT_TRUE(held() == returned) << "its stored presets, names and machine preset";
            EXPECT_EQ(DeviceName(), FactoryName());
        }
    }
}

// A machine-preset save or recall asked for while a device back with other values is read.
// Device A answers slowly (250 ms) and has taken a gain typed on strip 1; the machine-preset
// dialog is open (opened from the view's preset menu); A stops and 1 s later device B, with
// its factory values, answers on the same port. At B's Nth read the user chooses slot 2 and
// saves it under a new name, or loads it: during the read that click does nothing (nothing
// of the transfer reaches B before the read is loaded); once the read is loaded the same
// clicks run the transfer whole, in its own order. The window ends equal to B on every field;
// the saved slot holds what the window showed when the save ran, B's other presets stay as
// they were; the recall keeps the volume off from its first frame to its last.
struct ReturnReadRow
{
    const char* pszName;
    bool bSave;  // else the recall
    int nAtRead; // B's reads received when the user clicks
};

void PrintTo(const ReturnReadRow& row, std::ostream* pStream)
{
    *pStream << row.pszName;
}

class ReturnReadTest : public ViewReconnectTest, public testing::WithParamInterface<ReturnReadRow>
{
protected:
    static constexpr int kSlot = 2;

    static std::vector<BYTE> Blocks(const std::vector<BYTE>& image)
    {
        return {image.begin() + ParamImage::MUSIC_OFFSET, image.end()};
    }

    // The reads received so far on the current log.
    std::size_t ReadsReceived() const
    {
        const std::vector<SimFrame> frames = Received();
        return static_cast<std::size_t>(std::count_if(
            frames.begin(), frames.end(), [](const SimFrame& f) { return f.nOpcode == 0xA2; }));
    }

    // Slot kSlot chosen with a click on its row and the action button clicked.
    static void AskForSlot(CProgramDlg& presets)
    {
        CRect cell;
        presets.Grid().GetCellRect(kSlot, 1, &cell);
        QTest::mouseClick(presets.Grid().viewport(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        QTest::mouseClick(&presets.ActionButton(), Qt::LeftButton);
    }

    // The transfer a save or a recall of kSlot writes and reads, in its order.
    static std::vector<SimFrame> TransferFrames(bool bSave)
    {
        std::vector<SimFrame> frames;
        if (bSave)
            frames = {Write(9, 0, kSlot), Write(9, 0), Write(9, 52)};
        else
            frames = {Write(9, 5)};
        for (int nClass : {3, 4}) {
            for (int i = 0; i < (nClass == 3 ? 4 : 12); ++i)
                frames.push_back({bSave ? 0xA1 : 0xA2, kSlot, nClass, i, 0});
        }
        if (bSave) {
            frames.push_back(Write(9, 0)); // the synchronisation step writes the live name again
        } else {
            frames.push_back(Write(9, 0));
            frames.push_back(Write(9, 5));
        }
        return frames;
    }

    // The volume switch (item 5, payload byte 6) of every write of item 5 received.
    std::vector<int> VolumeWrites() const
    {
        std::vector<int> volumes;
        for (const std::vector<BYTE>& bytes : ReceivedBytes()) {
            if (bytes.size() > 20 && bytes[4] == 0xA1 && bytes[7] == 9 && bytes[8] == 5)
                volumes.push_back(bytes[14 + 6]);
        }
        return volumes;
    }
};

TEST_P(ReturnReadTest, ATransferAskedDuringTheReadOfADeviceBackWaitsForItsLoad)
{
    const ReturnReadRow& row = GetParam();
    CSimFaults slow;
    slow.m_dDelayMs = 250;
    ConnectTuned();
    const std::uint16_t nPort = m_pServer->Port();
    m_sim.SetFaults(slow);
    // A takes a gain typed on strip 1, and the name the program gives its preset after it.
    CStripEdits edits(View());
    edits.Make({0, StripEdit::Kind::Gain, -7});
    ASSERT_TRUE(WaitFor(
        [&] { return edits.DeviceDiffers(m_sim.Device()).empty() && DeviceName() == "Custom"; },
        kWaitMs));
    KeepRunning(300); // the name's second write

    std::vector<std::vector<BYTE>> presets; // B's stored presets as it came back
    std::vector<BYTE> item5;                // and its volume switch
    std::vector<BYTE> windowAtSave;         // the window's live settings when the save ran
    std::vector<BYTE> deviceAtSave;         // and B's
    int nEntries = 0;                       // name entries shown
    int nShown = 0;
    CModalRunner::ScopedHook modalHook([&](QDialog& dialog) {
        if (auto* pEntry = dynamic_cast<CSaveDlg*>(&dialog)) {
            ++nEntries;
            pEntry->NameEdit().selectAll();
            QTest::keyClicks(&pEntry->NameEdit(), QStringLiteral("NEWNAME2"));
            QTest::keyClick(&pEntry->NameEdit(), Qt::Key_Return);
            return pEntry->result();
        }
        ++nShown;
        auto& dialogShown = dynamic_cast<CProgramDlg&>(dialog);
        // A stops; 1 s later B answers on the same port.
        StopServer();
        ResetToFactory(m_sim.Device());
        // Its slot 2 named, with a gain of its own on output 4.
        m_sim.Device().WriteImage(kSlot, 0, {'S', 't', 'a', 'g', 'e', ' ', '2', 0});
        m_sim.Device().WriteImage(
            kSlot, ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 3) + ParamImage::OUT_GAIN,
            {0xE0, 0x01});
        for (int p = 1; p <= 6; ++p)
            presets.push_back(m_sim.Device().Image(static_cast<BYTE>(p)));
        item5 = m_sim.Device().SystemItem(5);
        KeepRunning(1000);
        m_sim.SetFaults(slow);
        StartServer(nPort); // its log starts empty
        EXPECT_TRUE(WaitFor(
            [&] { return ReadsReceived() >= static_cast<std::size_t>(row.nAtRead); }, kWaitMs));
        // Asked during the read: nothing happens.
        EXPECT_TRUE(View().Operations().IsRereading());
        EXPECT_TRUE(g_pDisplayDlg->isVisible()) << "the read shows as the connect's";
        AskForSlot(dialogShown);
        EXPECT_EQ(nEntries, 0) << "the name entry came up during the read";
        EXPECT_TRUE(WaitFor(
            [&] {
                const std::vector<SimFrame> frames = Received();
                return std::count(frames.begin(), frames.end(), Read(4, 11, 0, 0x77)) >= 1 &&
                       g_bDeviceSynced == 1 && !View().Operations().IsRereading() &&
                       g_bTransferBusy == 0 && ViewTakesInput();
            },
            kWaitMs))
            << testing::PrintToString(FramesOnceSince(0));
        KeepRunning(1500); // the name written back, the window at rest
        EXPECT_EQ(FramesOnceSince(0), ConnectSequence()) << "nothing of the transfer yet";
        // Asked once the read is loaded: it runs whole.
        windowAtSave = WindowImage();
        deviceAtSave = m_sim.Device().Image(0);
        AskForSlot(dialogShown);
        EXPECT_EQ(nEntries, row.bSave ? 1 : 0);
        EXPECT_TRUE(WaitFor(
            [&] {
                return FramesOnceSince(0).size() >=
                           ConnectSequence().size() + TransferFrames(row.bSave).size() &&
                       g_bTransferBusy == 0 && !g_pDisplayDlg->isVisible();
            },
            kWaitMs))
            << testing::PrintToString(FramesOnceSince(0));
        KeepRunning(1500);
        QTest::mouseClick(&dialogShown.QuitButton(), Qt::LeftButton);
        return dialog.result();
    });
    CPopupMenuRunner::ScopedHook menuHook([&](const std::vector<PopupMenuItem>&, const QPoint&) {
        return row.bSave ? ID_SAVE_MACHINE_PRESET : ID_LOAD_MACHINE_PRESET;
    });
    auto* pPresetButton =
        qobject_cast<QAbstractButton*>(CDialogBuilder::GetDlgItem(&View(), IDC_MAIN_PRESET_MENU));
    ASSERT_NE(pPresetButton, nullptr);
    pPresetButton->click();
    ASSERT_EQ(nShown, 1);
    m_sim.SetFaults({});

    // B's read whole, then the transfer whole, in its order.
    std::vector<SimFrame> expected = ConnectSequence();
    const std::vector<SimFrame> transfer = TransferFrames(row.bSave);
    expected.insert(expected.end(), transfer.begin(), transfer.end());
    EXPECT_EQ(FramesOnceSince(0), expected);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(View().IsConnected());
    EXPECT_EQ(ModelDiffers(), "");
    ExpectWindowIsTheDevice(!row.bSave);
    EXPECT_EQ(m_sim.Device().SystemItem(52), std::vector<BYTE>{kSlot}) << "the slot selected";
    for (int p = 1; p <= 6; ++p) {
        const std::vector<BYTE> image = m_sim.Device().Image(static_cast<BYTE>(p));
        if (row.bSave && p == kSlot) {
            EXPECT_EQ(Blocks(image), Blocks(windowAtSave)) << "the slot saved holds the window";
            EXPECT_TRUE(std::equal(deviceAtSave.begin() + ParamImage::OUTPUT_OFFSET,
                                   deviceAtSave.end(),
                                   windowAtSave.begin() + ParamImage::OUTPUT_OFFSET))
                << "which showed B's outputs";
            EXPECT_EQ(NameText(image), "NEWNAME2");
        } else {
            EXPECT_EQ(image, presets[static_cast<std::size_t>(p - 1)]) << "stored preset " << p;
        }
    }
    if (!row.bSave) {
        // The recall: the volume off at its first frame, back at its last, and nothing
        // between.
        EXPECT_EQ(VolumeWrites(), (std::vector<int>{0, item5[6]}));
        EXPECT_EQ(Blocks(m_sim.Device().Image(0)), Blocks(presets[kSlot - 1]));
    }
}

INSTANTIATE_TEST_SUITE_P(Asked, ReturnReadTest,
                         testing::Values(ReturnReadRow{"SaveAtTheTenthRead", true, 10},
                                         ReturnReadRow{"SaveAtTheTwentySixthRead", true, 26},
                                         ReturnReadRow{"RecallAtTheTenthRead", false, 10},
                                         ReturnReadRow{"RecallAtTheTwentiethRead", false, 20}),
                         [](const testing::TestParamInfo<ReturnReadRow>& info) {
                             return std::string(info.param.pszName);
                         });

// Over USB the device's handle closed and opened again at the worker's next write (a
// WM_USB_REOPEN on a USB link) is a device back: read whole before anything is written, a
// gain typed just before it follows the read of the settings, the window shows the device.
TEST_F(ViewReconnectTest, OverUsbAHandleOpenedAgainIsReadWholeBeforeAnyWrite)
{
    OpenLog();
    m_hid.Plug(m_sim);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, kWaitMs));
    ASSERT_EQ(g_nLinkType, LINK_USB);
    KeepRunning(500);
    ResetToFactory(m_sim.Device());
    CStripEdits edits(View());
    std::size_t nFrom = 0;
    {
        // Held: the worker takes neither the gain nor a reply before the handle closes.
        std::scoped_lock lock(g_csSendQueue);
        edits.Make({1, StripEdit::Kind::Gain, -12});
        nFrom = Received().size();
        View().SendMessage(WM_USB_REOPEN, 0, 0);
    }
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<SimFrame> frames = FramesSince(nFrom);
            return std::count(frames.begin(), frames.end(), Read(4, 11, 0, 0x77)) >= 1 &&
                   !View().Operations().IsRereading() &&
                   edits.DeviceDiffers(m_sim.Device()).empty();
        },
        kWaitMs));
    KeepRunning(1000);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(View().IsConnected());
    ExpectReadWholeBeforeAnyWrite(nFrom);
    EXPECT_TRUE(WindowHoldsTheDevice());
    ExpectWindowIsTheDevice();
}

// A device that answered nothing for long (its module accepting the connection) is
// restarted: its port closes, opens again, and the device answers. It is connected as soon
// as it is found, not after the half minute its outage had come to.
TEST_F(ViewReconnectTest, APortClosedAndOpenedAgainIsConnectedOnceFound)
{
    theApp.SetNetProbe(&m_countingProbe);
    CSimFaults silent;
    silent.m_nSilentEvery = 1;
    m_sim.SetFaults(silent);
    StartServer();
    const std::uint16_t nPort = m_pServer->Port();
    ASSERT_TRUE(Start());
    const CReconnectBackoff& backoff = View().Connection().Backoff();
    ASSERT_TRUE(WaitFor([&] { return backoff.IsFailureTold() && !View().IsConnected(); }, kWaitMs));
    // Four losses more of the same outage, as the silent device would bring in a minute or
    // two: the device, found again, waits half a minute.
    for (int i = 0; i < 4; ++i)
        View().Connection().ReconnectAfterLoss(LINK_NETWORK);
    ASSERT_EQ(backoff.NextDelay(), CReconnectBackoff::MAX_DELAY_MS);
    ASSERT_TRUE(WaitFor([&] { return View().Session().Net().m_bReachable != 0; }, kWaitMs));

    // The port closes: the device found is looked at again and goes unanswered.
    StopServer();
    const int nUnanswered = m_nUnanswered;
    ASSERT_TRUE(WaitFor([&] { return m_nUnanswered > nUnanswered; }, kWaitMs));
    EXPECT_FALSE(View().IsConnected());
    m_sim.SetFaults({});
    StartServer(nPort);
    // Connected at the reachability thread's next look (1.5 s), well before the half minute.
    const std::int64_t nOpened = CTiming::PerfCounter();
    ASSERT_TRUE(WaitFor([&] { return View().IsConnected(); }, kWaitMs));
    EXPECT_LT(CTiming::ElapsedNominalMs(nOpened), 15000) << "the outage's wait was waited out";
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, kWaitMs));
    EXPECT_TRUE(ShownOnline());
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(backoff.NextDelay(), CReconnectBackoff::FIRST_DELAY_MS);
}

// The device stops while online and starts again on the same port after an outage. Back
// within the worker's reconnects (1, 2 or 3 s) the link it comes back on is kept: no box,
// the window online throughout, and the one connection whose version passed carries on.
// Back after the loss was told (6 s: the head's two writes went unanswered) it is connected
// as soon as it answers. Either way it is polled within 4 s of its return. The failure box
// stays up for its own 2 s, as on the screen, and the device may come back meanwhile.
struct OutageRow
{
    const char* pszName;
    double dOutageMs;
    bool bLossTold;
};

void PrintTo(const OutageRow& row, std::ostream* pStream)
{
    *pStream << row.pszName;
}

class OutageTest : public ViewReconnectTest, public testing::WithParamInterface<OutageRow>
{
};

TEST_P(OutageTest, ADeviceBackOnItsPortIsPolledSoonAndKept)
{
    const OutageRow& row = GetParam();
    m_boxHook.emplace([this](CMessageBox& box) {
        m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs()});
        KeepRunning(box.TimeoutMs());
        return IDOK;
    });
    ConnectTuned();
    const std::uint16_t nPort = m_pServer->Port();

    StopServer();
    // Started again by a timer, so that it comes back on time while a box is up too.
    std::int64_t nBack = 0;
    QTimer restart;
    restart.setSingleShot(true);
    QObject::connect(&restart, &QTimer::timeout, [&] {
        StartServer(nPort); // its log starts empty
        nBack = CTiming::PerfCounter();
    });
    restart.start(ScaledTimerMs(row.dOutageMs));
    bool bOnlineThroughout = true;
    ASSERT_TRUE(WaitFor(
        [&] {
            bOnlineThroughout = bOnlineThroughout && ShownOnline();
            const std::vector<SimFrame> frames = nBack != 0 ? Received() : std::vector<SimFrame>{};
            return std::any_of(frames.begin(), frames.end(), IsPoll);
        },
        kWaitMs));
    EXPECT_LT(CTiming::ElapsedNominalMs(nBack), 4000) << "the first poll after its return";
    EXPECT_EQ(bOnlineThroughout, !row.bLossTold);
    EXPECT_EQ(m_boxes.size(), row.bLossTold ? 1u : 0u);
    // Kept: online from the poll on, and no other connection read the device.
    ASSERT_TRUE(WaitFor([&] { return ShownOnline(); }, kWaitMs));
    bool bKept = true;
    const std::int64_t nPolled = CTiming::PerfCounter();
    while (CTiming::ElapsedNominalMs(nPolled) < 3000) {
        KeepRunning(50);
        bKept = bKept && ShownOnline() && View().IsConnected();
    }
    EXPECT_TRUE(bKept);
    EXPECT_EQ(Handshakes(), 1u) << "a connection closed after its version had passed";
    EXPECT_EQ(m_boxes.size(), row.bLossTold ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, OutageTest,
    testing::Values(OutageRow{"BackAfter1s", 1000, false}, OutageRow{"BackAfter2s", 2000, false},
                    OutageRow{"BackAfter3s", 3000, false}, OutageRow{"BackAfter6s", 6000, true}),
    [](const testing::TestParamInfo<OutageRow>& info) { return std::string(info.param.pszName); });

// The device goes away while online: the box that tells it comes up with the connect button
// and the caption showing the device lost, and names the link that was lost (the USB and
// network texts differ in Chinese).
struct LossRow
{
    const char* pszName;
    int nLocale;
    bool bUsb; // over USB the device falls silent, over the network its port closes
};

class LostStateTest : public ViewReconnectTest, public testing::WithParamInterface<LossRow>
{
};

TEST_P(LostStateTest, TheWindowShowsTheLinkLostBeforeItsBox)
{
    const LossRow& row = GetParam();
    SetLocale(row.nLocale);
    struct Seen
    {
        QString strText;
        bool bShownLost;
    };
    std::vector<Seen> seen;
    m_boxHook.emplace([&](CMessageBox& box) {
        seen.push_back({box.TextLabel()->text(), ShownLost()});
        return IDOK;
    });
    if (row.bUsb)
        m_hid.Plug(m_sim);
    else
        StartServer();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, kWaitMs));
    ASSERT_EQ(g_nLinkType, row.bUsb ? LINK_USB : LINK_NETWORK);
    ASSERT_FALSE(ShownLost());
    if (row.bUsb) {
        CSimFaults silent;
        silent.m_nSilentEvery = 1;
        m_sim.SetFaults(silent);
    } else {
        StopServer();
    }
    ASSERT_TRUE(WaitFor([&] { return !seen.empty(); }, kWaitMs));
    KeepRunning(1000);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].strText,
              FromUtf8(row.bUsb ? UiText(g_strUsbConnFailCn, g_strUsbConnFailEn)
                                : UiText(g_strWifiConnFailCn, g_strWifiConnFailEn)));
    EXPECT_TRUE(seen[0].bShownLost) << "the box came up while the window showed the device online";
    EXPECT_TRUE(ShownLost());
}

INSTANTIATE_TEST_SUITE_P(Links, LostStateTest,
                         testing::Values(LossRow{"NetworkEnglish", 0x409, false},
                                         LossRow{"NetworkChinese", 0x804, false},
                                         LossRow{"UsbChinese", 0x804, true}),
                         [](const testing::TestParamInfo<LossRow>& info) {
                             return std::string(info.param.pszName);
                         });

} // namespace
