// What the mix panel and the gain strip ask of the started view, driven through their
// real widgets: the panel in place of the output page, a press that makes another output
// current and re-skins the columns, a column's change on the output strip, the default
// mix of a speaker type, and the gain strip's level kept for the current input channel.
#include "AppFixture.h"
#include "QtPrinters.h"
#include "StripControls.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "platform/ProgramMessages.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class MixViewTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(g_pView, nullptr);
    }

    CVXM350View& View() { return *g_pView; }
    CMixInPutCom& Panel() { return View().Inputs().MixPanel(); }
    CKTV_OutData& Output(int i) { return *View().Model()->GetOutput(i); }

    void ClickMixButton()
    {
        QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL), Qt::LeftButton);
        Pump();
    }

    // Clicks into a field, types and commits with Enter.
    void Type(CNumEdit& edit, const QString& strText)
    {
        QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
        Pump();
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Return);
        Pump();
    }
};

TEST_F(MixViewTest, TheMixButtonShowsThePanelInPlaceOfTheOutputPage)
{
    EXPECT_FALSE(Panel().isVisible());
    ClickMixButton();
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_FALSE(View().Outputs().Page().isVisible());
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL)->GetCheck());
    ClickMixButton();
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_TRUE(View().Outputs().Page().isVisible());
    EXPECT_FALSE(View().ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL)->GetCheck());
    // The gain strip's hidden toggle asks the same of the view.
    View().PostMessage(WM_SHOW_MIX_PANEL, CGainDlg::IDD, 1);
    Pump();
    EXPECT_TRUE(Panel().isVisible());
    for (int i = 0; i < 12; ++i) {
        const CRect& rc = View().Inputs().MixColumnRects()[i];
        EXPECT_EQ(QRect(rc.left, rc.top, rc.Width(), rc.Height()), Panel().Column(i).geometry());
    }
}

TEST_F(MixViewTest, APressInAnotherColumnMakesItsOutputCurrentAndTheStripShowsTheChange)
{
    ClickMixButton();
    ASSERT_EQ(g_nCurOutput, 0);
    View().Model()->GetOutput(5)->SetMixLevel(12, 80);
    Panel().LoadColumnLevels();
    CNumEdit& edit = Panel().Column(5).Edit(12);
    Type(edit, "0");
    EXPECT_EQ(g_nCurOutput, 5);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Panel().Column(i).IsCurrentOutput(), i == 5) << i;
        EXPECT_EQ(SelectButtonOf(View().Outputs().Strip(i)).GetCheck() != 0, i == 5) << i;
    }
    EXPECT_EQ(Panel().GetSelectedRow(), 12);
    EXPECT_EQ(Output(5).GetMixLevel(12), 0);
    EXPECT_EQ(View().Outputs().Strip(5).ShownSourceLevel(12), 0) << "the strip shows it off";
    Type(edit, "37");
    EXPECT_NE(View().Outputs().Strip(5).ShownSourceLevel(12), 0) << "and on again";
    EXPECT_EQ(Output(5).GetMixLevel(12), 37);
}

TEST_F(MixViewTest, ASpeakerTypesDefaultMixReachesTheColumnAndTheOutput)
{
    View().PostMessage(WM_SET_DEFAULT_MIX, 4, 3); // front-left woofer
    Pump();
    for (int r = 1; r <= 16; ++r) {
        const int nLevel = (r == 1 || r == 11 || r == 13 || r == 15) ? 100 : 0;
        EXPECT_EQ(Output(4).GetMixLevel(r), nLevel) << r;
        EXPECT_EQ(Panel().Column(4).Toggle(r).GetCheck() != 0, nLevel != 0) << r;
    }
    // A type beyond the table, even one that a byte would wrap to 0, changes nothing.
    View().PostMessage(WM_SET_DEFAULT_MIX, 4, 256);
    View().PostMessage(WM_SET_DEFAULT_MIX, 4, 31);
    Pump();
    EXPECT_EQ(Output(4).GetMixLevel(1), 100);
    View().SetDefaultMix(4, 0);
    EXPECT_EQ(Output(4).GetMixLevel(1), 0);
}

TEST_F(MixViewTest, AStripsSourceSwitchShowsInTheColumnAndReachesTheOutput)
{
    // Sources 3 (through the output page) and 12 (straight) of output 2: 37, then off and
    // on again; a source without a level comes on at 100.
    for (const int nSource : {3, 12}) {
        View().Model()->GetOutput(2)->SetMixLevel(nSource, 37);
        Panel().LoadColumnLevels();
        CRouteMixCom& column = Panel().Column(2);
        View().SendMessage(WM_STRIP_MIX1_TOGGLED + nSource - 1, 2, 0);
        EXPECT_EQ(Output(2).GetMixLevel(nSource), 0) << nSource;
        EXPECT_EQ(column.Edit(nSource).text(), QStringLiteral("0")) << nSource;
        EXPECT_TRUE(column.Toggle(nSource).GetCheck()) << "the toggle stays as it was";
        View().SendMessage(WM_STRIP_MIX1_TOGGLED + nSource - 1, 2, 1);
        EXPECT_EQ(Output(2).GetMixLevel(nSource), 37) << nSource;
        EXPECT_EQ(column.Fader(nSource).GetValue(), 37) << nSource;

        View().Model()->GetOutput(9)->SetMixLevel(nSource, 0);
        Panel().LoadColumnLevels();
        View().SendMessage(WM_STRIP_MIX1_TOGGLED + nSource - 1, 9, 1);
        EXPECT_EQ(Output(9).GetMixLevel(nSource), 100) << nSource;
        EXPECT_EQ(Panel().Column(9).RestoreLevel(nSource), 100) << nSource;
    }
    View().Inputs().OnMixSourceSwitch(17, 2, 1);
    View().Inputs().OnMixSourceSwitch(3, 12, 1);
}

TEST_F(MixViewTest, TheGainStripsLevelIsKeptForTheCurrentInputChannel)
{
    CGainDlg& strip = View().Inputs().GainStrip();
    struct Case
    {
        int nChannel;
        const char* pszTyped;
        int nStored; // -1: nothing stored (a channel byte above 5 has no level)
    };
    for (const Case& c : {Case{1, "-3.7", 56}, Case{4, "-10", 50}, Case{0, "OFF", 0},
                          Case{6, "-20", -1}, Case{7, "-20", -1}}) {
        g_byInputChannel = static_cast<BYTE>(c.nChannel);
        View().UpdateGainPanel();
        g_byVolumeOn = 0;
        strip.SetMuteCheck(TRUE);
        const std::array<BYTE, 6> before{g_byChannelLevel[0], g_byChannelLevel[1],
                                         g_byChannelLevel[2], g_byChannelLevel[3],
                                         g_byChannelLevel[4], g_byChannelLevel[5]};
        Type(*strip.ControlOf<CNumEdit>(CGainDlg::IDC_GAIN_EDIT), QString::fromUtf8(c.pszTyped));
        if (c.nStored < 0) {
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(g_byChannelLevel[i], before[i]) << "channel byte " << c.nChannel;
            // The level counts as 0: another level still unmutes.
            EXPECT_EQ(g_byVolumeOn, 1) << "channel byte " << c.nChannel;
            EXPECT_FALSE(strip.GetMuteCheck()) << "channel byte " << c.nChannel;
            continue;
        }
        EXPECT_EQ(g_byChannelLevel[c.nChannel], c.nStored) << c.pszTyped;
        EXPECT_EQ(g_byVolumeOn, 1) << "a new level unmutes";
        EXPECT_FALSE(strip.GetMuteCheck());
    }
    // An unchanged level leaves the mute as it is.
    g_byInputChannel = 1;
    View().UpdateGainPanel();
    g_byVolumeOn = 0;
    strip.SetMuteCheck(TRUE);
    Type(*strip.ControlOf<CNumEdit>(CGainDlg::IDC_GAIN_EDIT), "-4");
    EXPECT_EQ(g_byVolumeOn, 0);
    EXPECT_TRUE(strip.GetMuteCheck());
}

} // namespace
