// The mix panel, the gain strip and the advanced settings dialog end to end: the program
// connected to the in-process simulator with the demo tuning, driven through the real
// widgets, and what the simulator then received and holds.
#include "ViewConnectFixture.h"
#include "app/CDisplayDlg.h"
#include "controls/ControlTestSupport.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/output/COutRoute_Dlg.h"
#include "res/CModalRunner.h"
#include "res/ResourceIds.h"

#include <QTest>
#include <algorithm>

namespace {

constexpr double kConnectMs = 60000;
constexpr double kSendMs = 5000; // nominal: a few idle steps

constexpr int kGroupMixA = 33; // sources 1-8
constexpr int kGroupMixB = 34; // sources 9-16

class MixEndToEndTest : public ViewConnectFixture
{
protected:
    void SetUp() override
    {
        ViewConnectFixture::SetUp();
        StartServer();
        ASSERT_TRUE(Start());
        std::string strWhy;
        ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && SequenceThenPolls(1, &strWhy); },
                            kConnectMs))
            << strWhy;
        ASSERT_TRUE(WaitFor([&] { return ViewTakesInput(); }, kConnectMs));
        m_nSeen = Received().size();
    }

    CMixInPutCom& Panel() { return View().Inputs().MixPanel(); }
    CGainDlg& Strip() { return View().Inputs().GainStrip(); }

    // The frames received since the last look, without the polls.
    std::vector<SimFrame> NewFrames()
    {
        const std::vector<SimFrame> all = Received();
        std::vector<SimFrame> frames = WithoutPolls(all, m_nSeen);
        m_nSeen = all.size();
        return frames;
    }

    // Waits until the simulator has received a frame like this one, and hands back all
    // that came with it.
    bool WaitForFrame(const SimFrame& frame, std::vector<SimFrame>& frames)
    {
        return WaitFor(
            [&] {
                for (const SimFrame& f : NewFrames())
                    frames.push_back(f);
                return std::find(frames.begin(), frames.end(), frame) != frames.end();
            },
            kSendMs);
    }

    // Waits until the link has gone quiet, and hands back the frames other than polls that
    // came meanwhile. Quiet: the simulator's last three frames are status polls (the worker
    // polls only when nothing is left to send) and no name write is asked for, on two looks
    // with the program's events delivered between them (a name message the worker posted
    // before those polls asks for one more write when the interface handles it).
    bool WaitUntilQuiet(std::vector<SimFrame>& frames)
    {
        int nQuietLooks = 0;
        return WaitFor(
            [&] {
                const std::vector<SimFrame> all = Received();
                for (const SimFrame& f : WithoutPolls(all, m_nSeen))
                    frames.push_back(f);
                m_nSeen = all.size();
                const auto nPollsAtEnd =
                    std::find_if_not(all.rbegin(), all.rend(), IsPoll) - all.rbegin();
                nQuietLooks = nPollsAtEnd >= 3 && g_bSendItem0 == 0 ? nQuietLooks + 1 : 0;
                return nQuietLooks >= 2;
            },
            kSendMs);
    }

    // Typed values commit when the field loses the focus, which needs an active window (the
    // progress window of the connect may have taken it).
    void Type(CNumEdit& edit, const QString& strText)
    {
        EXPECT_TRUE(ShowActive(edit.window()));
        QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
        Pump();
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Return);
        Pump();
    }

    std::size_t m_nSeen = 0;
};

TEST_F(MixEndToEndTest, ATypedMixLevelReachesTheProcessorWithTheNextIdleStep)
{
    QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL), Qt::LeftButton);
    Pump();
    ASSERT_TRUE(Panel().isVisible());
    Type(Panel().Column(3).Edit(12), "37");
    EXPECT_EQ(g_nCurOutput, 3) << "the press made output 3 current";
    std::vector<SimFrame> frames;
    ASSERT_TRUE(WaitForFrame(Write(4, 3, 0, kGroupMixB), frames));
    KeepRunning(300);
    for (const SimFrame& f : NewFrames())
        frames.push_back(f);
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const SimFrame& f) { return f.nClass == 4; }),
              1)
        << "one output write: " << ::testing::PrintToString(frames);
    EXPECT_EQ(MixLevelOnDevice(3, 12), 37);
    EXPECT_NE(View().Outputs().Strip(3).ShownSourceLevel(12), 0);
}

TEST_F(MixEndToEndTest, AFaderAtItsLeftEndSwitchesTheSourceOffAndTheToggleBringsAFullOne)
{
    QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL), Qt::LeftButton);
    Pump();
    ASSERT_EQ(MixLevelOnDevice(0, 1), 80) << "the demo tuning's front-left source";
    CBitmapSlider& fader = Panel().Column(0).Fader(1);
    const QPoint thumb(fader.Pos2Pixel(fader.GetPos()), fader.height() / 2);
    LeftDown(&fader, thumb);
    MoveTo(&fader, QPoint(0, thumb.y()), Qt::LeftButton);
    LeftUp(&fader, QPoint(0, thumb.y()));
    Pump();
    std::vector<SimFrame> frames;
    ASSERT_TRUE(WaitForFrame(Write(4, 0, 0, kGroupMixA), frames));
    ASSERT_TRUE(WaitFor([&] { return MixLevelOnDevice(0, 1) == 0; }, kSendMs));
    EXPECT_FALSE(Panel().Column(0).Toggle(1).GetCheck());

    QTest::mouseClick(&Panel().Column(0).Toggle(1), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(WaitFor([&] { return MixLevelOnDevice(0, 1) == 100; }, kSendMs));
    EXPECT_EQ(Panel().Column(0).Edit(1).text(), QStringLiteral("100"));
}

TEST_F(MixEndToEndTest, EditsMadeWhileNotSynchronisedSendNothing)
{
    QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL), Qt::LeftButton);
    Pump();
    g_bDeviceSynced = 0;
    Type(Panel().Column(0).Edit(5), "44");
    g_bDeviceSynced = 1;
    KeepRunning(1000);
    const std::vector<SimFrame> frames = NewFrames();
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const SimFrame& f) { return f.nClass == 4; }),
              0)
        << ::testing::PrintToString(frames);
    EXPECT_EQ(MixLevelOnDevice(0, 5), 0);
}

TEST_F(MixEndToEndTest, APressInAnotherColumnMakesItsOutputCurrentAndReskinsTheColumns)
{
    QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL), Qt::LeftButton);
    Pump();
    QTest::mouseClick(&Panel().Column(5), Qt::LeftButton, Qt::NoModifier, QPoint(46, 437));
    Pump();
    EXPECT_EQ(g_nCurOutput, 5);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Panel().Column(i).IsCurrentOutput(), i == 5) << i;
        EXPECT_EQ(Panel().Column(i).Edit(1).TextColour(),
                  i == 5 ? QColor(255, 255, 255) : QColor(128, 128, 128))
            << i;
    }
    EXPECT_EQ(Panel().GetSelectedRow(), 0);
}

TEST_F(MixEndToEndTest, TheGainStripsLevelGoesAtOnceAndTheMuteWithTheNextStep)
{
    const int nChannel = g_byInputChannel; // AUX1 in the demo tuning
    ASSERT_EQ(nChannel, 3);
    ASSERT_EQ(SystemByte(2, 2 + nChannel), 56);
    Type(*Strip().ControlOf<CNumEdit>(CGainDlg::IDC_GAIN_EDIT), "-10");
    std::vector<SimFrame> frames;
    ASSERT_TRUE(WaitForFrame(Write(9, 2), frames)) << ::testing::PrintToString(frames);
    EXPECT_EQ(SystemByte(2, 2 + nChannel), 50);
    ASSERT_TRUE(WaitForFrame(Write(9, 5), frames)) << "item 5 with the volume on follows";
    EXPECT_EQ(SystemByte(5, 6), 1);
    EXPECT_EQ(frames.front(), Write(9, 2)) << "item 2 first, at once";

    // The same level again: nothing.
    KeepRunning(300);
    NewFrames();
    Type(*Strip().ControlOf<CNumEdit>(CGainDlg::IDC_GAIN_EDIT), "-10");
    KeepRunning(1000);
    const std::vector<SimFrame> again = NewFrames();
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](const SimFrame& f) {
                                return f.nClass == 9 && (f.nItem == 2 || f.nItem == 5);
                            }),
              0)
        << ::testing::PrintToString(again);

    Type(*Strip().ControlOf<CNumEdit>(CGainDlg::IDC_GAIN_EDIT), "-3.7");
    frames.clear();
    ASSERT_TRUE(WaitForFrame(Write(9, 2), frames));
    EXPECT_EQ(SystemByte(2, 2 + nChannel), 56);

    // Mute twice: item 5 with the volume off, then on.
    for (const int nVolume : {0, 1}) {
        QTest::mouseClick(Strip().ControlOf<CBitButton>(CGainDlg::IDC_MUTE), Qt::LeftButton);
        Pump();
        ASSERT_TRUE(WaitFor([&] { return SystemByte(5, 6) == nVolume; }, kSendMs)) << nVolume;
        EXPECT_EQ(Strip().GetMuteCheck(), nVolume == 0 ? TRUE : FALSE);
    }
}

// The first change sent after the read starts the preset-name check: the live preset is
// named again, and each name write of the check is followed by one more (the view's answer
// to the new name). Then the name rests: a second change writes no name, and nothing
// keeps writing it.
TEST_F(MixEndToEndTest, OneEditWritesThePresetNameAFewTimesAndNeverStartsACycle)
{
    auto nameWrites = [](const std::vector<SimFrame>& frames) {
        return std::count(frames.begin(), frames.end(), Write(9, 0));
    };
    QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL), Qt::LeftButton);
    Pump();
    Type(Panel().Column(2).Edit(3), "41");
    // Each edit's writes are counted once the link has gone quiet after them, and for a
    // while longer, in which no further name write may start.
    std::vector<SimFrame> frames;
    ASSERT_TRUE(WaitForFrame(Write(4, 2, 0, kGroupMixA), frames));
    ASSERT_TRUE(WaitUntilQuiet(frames)) << ::testing::PrintToString(frames);
    KeepRunning(1500);
    for (const SimFrame& f : NewFrames())
        frames.push_back(f);
    const auto nFirst = nameWrites(frames);
    EXPECT_GE(nFirst, 2) << ::testing::PrintToString(frames);
    EXPECT_LE(nFirst, 4) << ::testing::PrintToString(frames);

    Type(Panel().Column(2).Edit(3), "42");
    frames.clear();
    ASSERT_TRUE(WaitForFrame(Write(4, 2, 0, kGroupMixA), frames));
    ASSERT_TRUE(WaitUntilQuiet(frames)) << ::testing::PrintToString(frames);
    KeepRunning(1500);
    for (const SimFrame& f : NewFrames())
        frames.push_back(f);
    EXPECT_EQ(nameWrites(frames), 0) << ::testing::PrintToString(frames);
}

TEST_F(MixEndToEndTest, TheAdvancedSettingsReachTheProcessor)
{
    ASSERT_EQ(SystemByte(5, 3), 50);
    ASSERT_EQ(SystemByte(8, 6), 0);
    bool bShown = false;
    CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
        auto& dialog = dynamic_cast<CInputNoiseDlg&>(shown);
        EXPECT_TRUE(ShowActive(&dialog));
        EXPECT_EQ(dialog.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT)->text(),
                  QStringLiteral("-70dBu"));
        EXPECT_EQ(dialog.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_ATTEN_EDIT)->text(),
                  QStringLiteral("100%"));
        Type(*dialog.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT), "-50");
        Type(*dialog.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_ATTEN_EDIT), "30");
        dialog.close();
        bShown = true;
        return dialog.GetResult();
    });
    View().OnCmdMsg(ID_ADVANCED);
    ASSERT_TRUE(bShown);
    EXPECT_EQ(g_pAdvancedDlg, nullptr);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(5, 3) == 70 && SystemByte(8, 6) == 70; }, kSendMs))
        << int(SystemByte(5, 3)) << " " << int(SystemByte(8, 6));
}

} // namespace
