// The view while the progress window blocks it for a transfer: it looks as at rest (the top
// bar, the strips and the controls disabled on their own), and a click, a key and a wheel
// sent through its window during a connect's read on a slow device change nothing and
// reach nothing of the device, then work once the read is loaded.
#include "ConnectedViewFixture.h"
#include "OutputPageControls.h"
#include "StripControls.h"
#include "WindowInput.h"
#include "controls/buttons/CXPButton.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/SendQueueLock.h"
#include "pages/output/COutputDlg.h"

#include <QTest>

namespace {

class ViewTransferBlockTest : public ConnectedViewFixture
{
protected:
    COutputDlg& Page() const { return View().Outputs().Page(); }
    COutRoute_Dlg& Strip(int n) const { return *View().GetOutputStrip(n); }
    CXPButton& ConnectButton() const { return *View().ControlOf<CXPButton>(IDC_MAIN_CONNECT); }

    // The strip's gain typed and entered; the fader stepped by the wheel.
    void TypeGain(const QString& strValue)
    {
        CNumEdit& edit = GainEditOf(Strip(0));
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, strValue);
        QTest::keyClick(&edit, Qt::Key_Return);
    }
};

TEST_F(ViewTransferBlockTest, TheBlockedViewLooksAsAtRestAndKeepsWhatIsDisabledOnItsOwn)
{
    Connect(false);
    View().SelectPage(1, TRUE);
    {
        std::scoped_lock lock(g_csSendQueue);
        View().Model()->GetOutput(g_nCurOutput)->SetGeqMode(1);
    }
    Page().RefreshChannel();
    const auto fixedFields = [&] {
        for (int b : {0, 15, 30}) {
            if (BandFreqEdit(Page(), b).isEnabled() || BandQEdit(Page(), b).isEnabled())
                return false;
        }
        return true;
    };
    ASSERT_TRUE(fixedFields());
    MoveThroughWindow(ConnectButton()); // the pointer over a top-bar button: its hover face
    QApplication::processEvents();

    const QImage atRest = View().grab().toImage();
    g_bTransferBusy = 1; // a read under way, as the connect's shows it
    g_pDisplayDlg->ShowTransfer(FALSE);
    EXPECT_TRUE(ViewBlocked());
    EXPECT_EQ(View().grab().toImage(), atRest);
    // The pointer crossing the strips and the page changes no face either.
    MoveThroughWindow(MuteButtonOf(Strip(3)));
    MoveThroughWindow(GeqModeButton(Page()));
    EXPECT_EQ(View().grab().toImage(), atRest);
    EXPECT_TRUE(View().isEnabled());

    g_bTransferBusy = 0;
    ASSERT_TRUE(WaitFor([&] { return ViewTakesInput(); }, CDisplayDlg::kTimerMs * 4));
    EXPECT_TRUE(fixedFields());
    EXPECT_TRUE(BandGainEdit(Page(), 15).isEnabled());
}

TEST_F(ViewTransferBlockTest, AClickAKeyAndAWheelDuringAConnectsReadChangeNothing)
{
    StartWithSlowDevice(); // the read goes on while the test gives its input
    ASSERT_TRUE(WaitFor([&] { return g_pDisplayDlg->isVisible() && ViewBlocked(); }, 60000));
    ASSERT_EQ(g_bDeviceSynced, 0);

    const QString strGain = GainEditOf(Strip(0)).text();
    const int nFader = FaderOf(Strip(0)).GetPos();
    ClickThroughWindow(ConnectButton()); // would end the link
    TypeGain(QStringLiteral("-7.5"));
    WheelThroughWindow(FaderOf(Strip(0)), -120);
    EXPECT_TRUE(View().IsConnected());
    EXPECT_EQ(GainEditOf(Strip(0)).text(), strGain);
    EXPECT_EQ(FaderOf(Strip(0)).GetPos(), nFader);
    ASSERT_TRUE(ViewBlocked()) << "the read ended before the input was given";

    ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && ViewTakesInput(); }, 60000));
    m_sim.SetFaults({});
    std::string strWhy;
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(1, &strWhy); }, 10000)) << strWhy;

    // The same input now reaches the strip and the device, and the click ends the link.
    const std::size_t nBefore = Received().size();
    TypeGain(QStringLiteral("-7.5"));
    EXPECT_NE(GainEditOf(Strip(0)).text(), strGain);
    const int nTyped = FaderOf(Strip(0)).GetPos();
    WheelThroughWindow(FaderOf(Strip(0)), -120);
    EXPECT_NE(FaderOf(Strip(0)).GetPos(), nTyped);
    ASSERT_TRUE(WaitFor([&] { return !FramesSince(nBefore).empty(); }, 10000));
    ClickThroughWindow(ConnectButton());
    EXPECT_TRUE(WaitFor([&] { return !View().IsConnected(); }, 10000));
}

} // namespace
