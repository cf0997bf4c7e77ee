// What the output page asks of the view, with the program started and no device: the EQ
// reset of the current output's link group and the block sends, which queue nothing and
// leave the outputs as they were while no link is open.
#include "AppFixture.h"
#include "OutputPageControls.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "pages/output/COutputDlg.h"

namespace {

class OutputPageViewTest : public AppFixture
{
protected:
    CVXM350View& View() const { return *g_pView; }
    CKTV_OutData& Output(int i) const { return *View().Model()->GetOutput(i); }
    COutputDlg& Page() const { return View().Outputs().Page(); }
};

// With outputs 2 and 5 linked and 2 current, the reset takes both back to the standard
// bands and the page shows them; output 3 keeps its tuning.
TEST_F(OutputPageViewTest, EqResetTakesTheLinkGroupBackToTheStandardBands)
{
    ASSERT_TRUE(Start());
    for (int o : {2, 3, 5}) {
        Output(o).GetBand(4)->SetFreq(777, false);
        Output(o).GetBand(4)->SetGainPos(260);
        Output(o).GetBand(30)->SetGainPos(120);
    }
    g_nLinkGroup[5] = g_nLinkGroup[2];
    g_nCurOutput = 2;
    Page().RefreshChannel();
    ASSERT_EQ(BandGainSpin(Page(), 4).GetPos(), 260);

    View().ResetCurrentOutputEq();
    for (int o : {2, 5}) {
        for (int b : {4, 30}) {
            const CFilter& band = *Output(o).GetBand(b);
            EXPECT_EQ(band.GetFreq(), g_nIsoFreq31[b]) << o << " " << b;
            EXPECT_TRUE(band.IsBypassed()) << o << " " << b;
            EXPECT_EQ(band.GetGainPos(), 200) << o << " " << b;
        }
    }
    EXPECT_EQ(Output(3).GetBand(4)->GetGainPos(), 260);
    EXPECT_EQ(BandGainSpin(Page(), 4).GetPos(), 200);
    EXPECT_EQ(BandFreqEdit(Page(), 4).text(), QString::number(g_nIsoFreq31[4]));
    EXPECT_EQ(BandBypass(Page(), 30).GetCheck(), 1);
}

TEST_F(OutputPageViewTest, BlockSendsWithoutALinkLeaveTheOutputAsItWas)
{
    ASSERT_TRUE(Start());
    ASSERT_FALSE(View().IsConnected());
    Output(4).SetOn(1);
    Output(4).SetMainChanged(0);
    View().MuteOutputOnDevice(4);
    View().SendOutputBlock(4);
    View().SendOutputBlockWithProgress(4, 0);
    EXPECT_EQ(Output(4).GetOn(), 1);
    EXPECT_EQ(Output(4).IsMainChanged(), 0);
}

} // namespace
