// The input EQ page end to end: built as its owner builds it, with the program's view as its
// host and the view's model, in the program connected to the tuned simulator, and driven
// through its real widgets. What the simulator received and holds: the selectors' system
// items, a typed band gain, the bypass-all block under the mute, nothing of class 3 for a
// channel without a music input, and a status reply with the old channel held off for a
// second after a channel change.
#include "ConnectedViewFixture.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CMusic_InData.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInPutDlg.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIdsInput.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

constexpr double kSendMs = 5000; // nominal: a few idle steps

class InputEqPageEndToEnd : public ConnectedViewFixture
{
protected:
    void TearDown() override
    {
        if (m_pfnPump != nullptr)
            SetWaitPump(m_pfnPump);
        m_pPage.reset(); // before the model goes
        m_menuHook.reset();
        ConnectedViewFixture::TearDown();
    }

    // Connected, then the page built on the view as its owner builds it.
    void ConnectAndBuild()
    {
        Connect(false);
        m_pPage = std::make_unique<CInPutDlg>(View().Inputs(), nullptr);
        Page().Create(nullptr);
        Page().SetData(View().Model());
        Page().ApplyLanguage();
        Page().Refresh(0);
        ASSERT_TRUE(ShowActive(&Page()));
        m_menuHook.emplace(
            [this](const std::vector<PopupMenuItem>&, const QPoint&) { return m_nMenuChoice; });
    }

    CInPutDlg& Page() { return *m_pPage; }

    void ClickOn(UINT nId)
    {
        QWidget* pControl = Page().ControlOf(nId);
        ASSERT_NE(pControl, nullptr) << nId;
        QTest::mouseClick(pControl, Qt::LeftButton, Qt::NoModifier, pControl->rect().center());
        QCoreApplication::processEvents();
    }

    bool Contains(std::size_t nFrom, const SimFrame& frame) const
    {
        const std::vector<SimFrame> frames = FramesSince(nFrom);
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    }

    // Answers the program's message boxes with Yes until the test ends.
    void AnswerYes()
    {
        m_boxHook.emplace([this](CMessageBox& box) {
            m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs()});
            return IDYES;
        });
    }

    // Types a gain into band b's edit and leaves it with Tab.
    void TypeGain(int b, const QString& strText)
    {
        CNumEdit& edit = Page().Edit(CInPutDlg::EDIT_GAIN, b);
        edit.setFocus(Qt::OtherFocusReason);
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<CInPutDlg> m_pPage;
    std::optional<CPopupMenuRunner::ScopedHook> m_menuHook;
    UINT m_nMenuChoice = 0;
    void (*m_pfnPump)() = nullptr;
};

// A channel button sends item 2 with the channel in byte 0, a configuration button byte 1,
// the source menu item 8 byte 4, B item 8 bytes 2-3.
TEST_F(InputEqPageEndToEnd, TheSelectorsSendTheirSystemItems)
{
    ConnectAndBuild();
    ASSERT_NE(g_byInputChannel, 1);
    ClickOn(IDC_IN_CHANNEL_FIRST + 1);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(2, 0) == 1; }, kSendMs));

    const int nConfig = SystemByte(2, 1) == 1 ? 2 : 1;
    ClickOn(IDC_IN_CONFIG_FIRST + static_cast<UINT>(nConfig));
    EXPECT_TRUE(WaitFor([&] { return SystemByte(2, 1) == nConfig; }, kSendMs));
    EXPECT_EQ(SystemByte(2, 0), 1) << "channel 1 stays in every configuration";

    int nSource = -1;
    for (int s = 0; s < 6 && nSource < 0; ++s) {
        if (g_SourceSelect.m_bAllowed[s] != 0 && s != g_SourceSelect.m_nCurSource)
            nSource = s;
    }
    ASSERT_GE(nSource, 0);
    m_nMenuChoice = ID_SOURCE_FIRST + static_cast<UINT>(nSource);
    ClickOn(IDC_IN_SOURCE);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(8, 4) == nSource; }, kSendMs));

    ASSERT_EQ(SystemByte(8, 2), 0);
    ClickOn(IDC_IN_SELECT_B);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(8, 2) == 1 && SystemByte(8, 3) == 0; }, kSendMs));
    ClickOn(IDC_IN_SELECT_A);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(8, 2) == 0; }, kSendMs));
}

// A gain typed into band 4 reaches the processor as the class-3 write of that band; then
// bypass-all answered Yes sends the input block under the mute: item 5 (muted), the input's
// main group, its block, the main group, item 5 (restored).
TEST_F(InputEqPageEndToEnd, BandGainsAndBypassAllReachTheProcessor)
{
    ConnectAndBuild();
    const int nInput = g_byInputChannel;
    ASSERT_GE(nInput, 0);
    ASSERT_LT(nInput, 4);
    std::size_t nFrom = Received().size();
    TypeGain(3, QStringLiteral("4.5"));
    CMusic_InData& input = *View().Model()->GetMusic(nInput);
    ASSERT_EQ(input.GetBand(3)->GetGainPos(), 245);
    ASSERT_TRUE(WaitFor([&] { return Contains(nFrom, Write(3, nInput, 0, 3)); }, kSendMs));
    const int nBand = ParamImage::BlockOffset(ParamImage::CLASS_MUSIC, nInput) + 8 * 3;
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::vector<BYTE>& device = m_sim.Device().Image(0);
            return std::equal(device.begin() + nBand, device.begin() + nBand + 8,
                              g_ParamImage.Data() + nBand);
        },
        kSendMs));

    AnswerYes();
    ASSERT_FALSE(Page().Button(IDC_IN_ALL_BYPASS).GetCheck());
    nFrom = Received().size();
    ClickOn(IDC_IN_ALL_BYPASS);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Whether ByPass All EQ?"));
    const std::vector<SimFrame> expected = {Write(9, 5), Write(3, nInput, 0, 31), Write(3, nInput),
                                            Write(3, nInput, 0, 31), Write(9, 5)};
    // The live name's write that a change of the tuning brings may come between.
    const auto transfer = [&] {
        std::vector<SimFrame> frames = FramesSince(nFrom);
        std::erase(frames, Write(9, 0));
        return frames;
    };
    EXPECT_TRUE(WaitFor([&] { return transfer().size() >= expected.size(); }, kSendMs));
    KeepRunning(200);
    EXPECT_EQ(transfer(), expected);
    EXPECT_TRUE(input.CheckAllBypass());
}

// With channel 4 (no music input) nothing of class 3 is ever sent, whatever is clicked.
TEST_F(InputEqPageEndToEnd, ChannelFourSendsNothingOfTheInputs)
{
    ConnectAndBuild();
    AnswerYes();
    const std::size_t nFrom = Received().size();
    ClickOn(IDC_IN_CHANNEL_FIRST + 4);
    ASSERT_TRUE(WaitFor([&] { return SystemByte(2, 0) == 4; }, kSendMs));
    for (UINT nId : {IDC_IN_ALL_BYPASS, IDC_IN_RESET_EQ, IDC_IN_EQ_MODE, IDC_IN_BAND_BYPASS + 2,
                     IDC_IN_BAND_GAIN + 2}) {
        ClickOn(nId);
        Page().SendMessage(WM_COMMAND, nId, 0);
    }
    Page().SendMessage(WM_SLIDER_MOVED, IDC_IN_BAND_FADER + 2, 0);
    Page().SendMessage(WM_EQ_BAND_CHANGED, 2, 4);
    KeepRunning(500);
    for (const SimFrame& frame : FramesSince(nFrom))
        EXPECT_NE(frame.nClass, ParamImage::CLASS_MUSIC) << frame;
    EXPECT_TRUE(m_boxes.empty());
}

// A status reply that still carries the old channel (as one in flight would) within a
// second of a channel change leaves the new channel; after the second the next one applies.
TEST_F(InputEqPageEndToEnd, AnOldStatusReplyIsHeldOffAfterAChannelChange)
{
    ConnectAndBuild();
    const int nOld = g_byInputChannel;
    const int nNew = nOld == 1 ? 2 : 1;
    // A hold long enough that a loaded machine is well within it when it looks: the real
    // second (at half of it, a click's handling on a machine at a load average of 40 took
    // longer, and the hold had ended before the test looked).
    CTiming::SetScale(1.0);
    ClickOn(IDC_IN_CHANNEL_FIRST + static_cast<UINT>(nNew));
    ASSERT_EQ(g_byInputChannel, nNew);
    ASSERT_TRUE(View().Inputs().IsGainHeld());

    // From here the interface thread handles nothing until asked: the hold's timer cannot
    // run out, while the worker goes on polling.
    m_pfnPump = test_wait::g_pfnPump;
    SetWaitPump(nullptr);
    ASSERT_TRUE(WaitFor([&] { return SystemByte(2, 0) == nNew; }, kSendMs));
    std::vector<BYTE> item = m_sim.Device().SystemItem(2);
    item[0] = static_cast<BYTE>(nOld);
    m_sim.Device().SetSystemItem(2, item);
    const int nPolls = m_sim.Device().StatusPolls();
    ASSERT_TRUE(WaitFor(
        [&] { return m_sim.Device().StatusPolls() >= nPolls + 2 && g_nDeviceStatus[0] == nOld; },
        kSendMs));
    SetWaitPump(m_pfnPump);
    m_pfnPump = nullptr;

    ASSERT_TRUE(View().Inputs().IsGainHeld());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g_byInputChannel, nNew);

    ASSERT_TRUE(WaitFor([&] { return !View().Inputs().IsGainHeld(); }, 2000));
    EXPECT_TRUE(WaitFor([&] { return g_byInputChannel == nOld; }, kSendMs));
}

} // namespace
