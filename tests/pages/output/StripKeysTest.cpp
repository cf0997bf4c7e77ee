// The output page's keyboard walk and hidden channel controls with the real model and the
// twelve strips, offscreen: the two rings and their inverse, Enter down the columns, the
// keys that never leave the edits, the hidden gain and delay edits, the pointer's place
// after a step and the distance steps of a linked speaker set.
#include "QtPrinters.h"
#include "StripControls.h"
#include "StripTestHost.h"
#include "WaitFor.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/DelayDistance.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

// Arrow codes that Step sends as the lParam of WM_EDIT_ARROW_NAV; the tests use only these two.
constexpr LPARAM kLeft = 0x25;
constexpr LPARAM kRight = 0x27;

class StripKeysTest : public ::testing::Test
{
protected:
    // The model state is reset and the device marked synced. Every message box is answered IDOK so
    // that none blocks a test. The page and the strips are then built on a 1280 x 740 view, shown,
    // refreshed and given the current channel before the view is made active.
    void SetUp() override
    {
        ResetModelState();
        CreateProgramFonts();
        g_bDeviceSynced = 1;
        m_pModel = std::make_unique<CKTV_Data>();
        m_pModel->ResetLinkGroups();
        m_oldBoxes = SetMessageBoxHandler([](const QString&, UINT, int) { return IDOK; });
        m_pView = std::make_unique<QWidget>();
        m_pView->resize(1280, 740);
        m_pPage = std::make_unique<COutputDlg>(m_host, m_pModel.get(), m_pView.get());
        m_host.CreateStrips(m_pView.get(), *m_pModel);
        Page().SetChannelArray(m_pModel.get());
        Page().setGeometry(0, 56, 1280, 450);
        Page().RefreshPage();
        Page().ApplyLanguage();
        Page().ShowPage(SW_SHOW);
        Page().RefreshChannel();
        ASSERT_TRUE(ShowActive(m_pView.get()));
        Pump();
    }

    // The page is released before the view it was given. The test's message box handler stays in
    // place until both are gone, so any box raised while they close still gets IDOK. Only then is
    // the old handler restored.
    void TearDown() override
    {
        m_pPage.reset();
        m_pView.reset();
        SetMessageBoxHandler(m_oldBoxes);
        ResetModelState();
    }

    COutputDlg& Page() { return *m_pPage; }
    CKTV_OutData& Output(int i) { return *m_pModel->GetOutput(i); }
    COutRoute_Dlg& Strip(int i) { return *m_host.m_pStrips[static_cast<std::size_t>(i)]; }

    static UINT FocusId() { return CDialogBuilder::GetDlgCtrlId(QApplication::focusWidget()); }
    // The test fails if the page refuses the id or if the focus ends up on another control.
    void Focus(UINT nId)
    {
        ASSERT_TRUE(Page().FocusEditId(nId)) << nId;
        Pump();
        ASSERT_EQ(FocusId(), nId);
    }
    // One arrow step from the edit with the focus; returns where the focus went.
    UINT Step(LPARAM nKey)
    {
        // The id of the focused edit goes in as wParam, so the page steps from wherever the focus
        // is. FocusId, read after Pump, is the edit the step chose.
        Page().SendMessage(WM_EDIT_ARROW_NAV, FocusId(), nKey);
        Pump();
        return FocusId();
    }
    // Compares m_pHighlightLabel by address with each band label; returns -1 when it points at
    // none of the BANDS labels.
    int HighlightedBand()
    {
        for (int b = 0; b < COutputDlg::BANDS; ++b) {
            if (Page().m_pHighlightLabel == &Page().m_lblBand[static_cast<std::size_t>(b)])
                return b;
        }
        return -1;
    }
    // The band an edit id belongs to, -1 for the tail.
    static int BandOf(UINT nId)
    {
        // Three rows of 31 ids start at 5200, 4500 and 5000. An id inside a row maps to its
        // offset, so 4503 gives band 3 and 5030 gives band 30. Any other id, such as the tail's
        // 4002, gives -1.
        for (UINT nFirst : {5200u, 4500u, 5000u}) {
            if (nId >= nFirst && nId <= nFirst + 30)
                return static_cast<int>(nId - nFirst);
        }
        return -1;
    }
    void TypeInto(UINT nId, const QString& strText)
    {
        Focus(nId);
        auto* pEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(pEdit, nullptr);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, strText);
        QTest::keyClick(pEdit, Qt::Key_Escape); // leaves the edit: the page takes the focus
        Pump();
    }

    CStripTestHost m_host;
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<QWidget> m_pView;
    std::unique_ptr<COutputDlg> m_pPage;
    MessageBoxHandler m_oldBoxes;
};

// Starting from 5200, 99 right steps must visit 99 distinct ids and come back to 5200. Indices 0
// to 30 are the 5200 row, 31 to 61 the 4500 row, 62 to 92 the 5000 row, and 93 to 98 the six tail
// edits. Every step onto a band edit must also move the highlight to that band.
TEST_F(StripKeysTest, PeqRingVisitsEveryEditOnceAndLeftIsItsInverse)
{
    Focus(5200);
    std::vector<UINT> forward{5200};
    for (int i = 0; i < 99; ++i) {
        const UINT nId = Step(kRight);
        forward.push_back(nId);
        const int b = BandOf(nId);
        if (b >= 0) {
            EXPECT_EQ(HighlightedBand(), b) << "at " << nId;
        }
    }
    EXPECT_EQ(forward.back(), 5200u) << "the ring closes";
    // The last entry repeats the first, so only the first 99 entries are checked for duplicates.
    EXPECT_EQ(std::set<UINT>(forward.begin(), forward.end() - 1).size(), 99u);
    const std::vector<UINT> tail(forward.begin() + 93, forward.begin() + 99);
    EXPECT_EQ(tail, (std::vector<UINT>{4002, 1004, 1005, 4010, 4011, 4012}));
    EXPECT_EQ(forward[31], 4500u);
    EXPECT_EQ(forward[62], 5000u);

    // Left steps from 5200 must retrace the forward list exactly in reverse, so left undoes right
    // at every edit of the ring.
    std::vector<UINT> backward{5200};
    for (int i = 0; i < 99; ++i)
        backward.push_back(Step(kLeft));
    const std::vector<UINT> reversed(forward.rbegin(), forward.rend());
    EXPECT_EQ(backward, reversed);
}

// In GEQ mode the ring has 37 edits: the 31 gains from 5000 at ring[0] to ring[30], then the tail
// from 4002 at ring[31] to 4012 at ring[36], and then back to 5000.
TEST_F(StripKeysTest, GeqRingHoldsTheGainsAndTheTail)
{
    // Both the button's check and ApplyGeqMode are set, so the button and the page agree on the
    // mode before the walk starts.
    Page().m_btnGeqMode.SetCheck(TRUE);
    Page().ApplyGeqMode(TRUE);
    Pump();
    Focus(5000);
    std::vector<UINT> ring{5000};
    for (int i = 0; i < 37; ++i)
        ring.push_back(Step(kRight));
    EXPECT_EQ(ring.back(), 5000u);
    EXPECT_EQ(std::set<UINT>(ring.begin(), ring.end() - 1).size(), 37u);
    EXPECT_EQ(ring[31], 4002u);
    EXPECT_EQ(ring[36], 4012u);
    // From 5000, left wraps round to the last tail edit, 4012, and then moves on to 4011.
    EXPECT_EQ(Step(kLeft), 4012u);
    EXPECT_EQ(Step(kLeft), 4011u);

    // Enter in GEQ mode is a right step.
    Focus(5007);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(FocusId(), 5008u);
    EXPECT_EQ(HighlightedBand(), 8);
}

TEST_F(StripKeysTest, EnterRunsDownTheColumnsAndEscLeavesTheEdits)
{
    // Enter moves down a column: 5203 to 4503 to 5003. From the column's last row it goes to the
    // top of the next column, 5204, whose band 4 is then highlighted.
    Focus(5203);
    const UINT expected[] = {4503, 5003, 5204};
    for (UINT nId : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Pump();
        EXPECT_EQ(FocusId(), nId);
    }
    EXPECT_EQ(HighlightedBand(), 4);
    Focus(5030);
    // The keypad's Key_Enter is used here, where Return was used above, so both keys are covered.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    Pump();
    EXPECT_EQ(FocusId(), 4002u) << "the last gain continues like the right arrow";
    EXPECT_FALSE(Page().m_btnGeqMode.GetCheck()) << "Enter pressed no button";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pump();
    EXPECT_EQ(FocusId(), 1004u) << "Tab is a right step";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), &Page());

    // From outside the edits the walk starts at the first frequency.
    Page().StartKeyNavigation();
    Pump();
    EXPECT_EQ(FocusId(), 5200u);
}

// The current output is switched off and its strip muted first. Typing -10 into the hidden gain
// edit 4002 must store 500 and switch the output on again. The test then expects output 1, with
// g_nLinkGroup[1] set to 0, to receive the same 500.
TEST_F(StripKeysTest, GainTypedInTheHiddenEditSwitchesAMutedOutputOn)
{
    g_nLinkGroup[1] = 0;
    Output(0).SetOn(0);
    Strip(0).SetMute(0);
    TypeInto(4002, QStringLiteral("-10"));
    EXPECT_EQ(Output(0).GetGain(), 500);
    EXPECT_EQ(Output(0).GetOn(), 1);
    EXPECT_EQ(Strip(0).ShownOn(), 1);
    EXPECT_EQ(GainSpinOf(Strip(0)).GetPos(), 500) << "the strip shows the new gain";
    EXPECT_EQ(Output(1).GetGain(), 500) << "the model copies it to the link group";
    EXPECT_EQ(GainSpinOf(Strip(1)).GetPos(), 500);
    EXPECT_EQ(Page().m_sliderChannelGain.GetValue(), 500);
    EXPECT_TRUE(Page().m_editChannelGain.isVisible()) << "it can hold the focus";
    // The edit is kept visible but only 1 x 1 pixel in size; a hidden Qt widget cannot receive the
    // keyboard focus.
    EXPECT_EQ(Page().m_editChannelGain.size(), QSize(1, 1));
}

TEST_F(StripKeysTest, DelayTypedInOneUnitShowsInTheOthers)
{
    // Typing 10 into the ms edit 4010 stores 480. The cm and inch spins hold that same stored
    // value, while their edits show the converted distances, starting with 34 and 13.
    TypeInto(4010, QStringLiteral("10"));
    EXPECT_EQ(Output(0).GetDelay(), 480);
    EXPECT_EQ(Page().m_spinDelayCm.GetPos(), 480);
    EXPECT_EQ(Page().m_spinDelayInch.GetPos(), 480);
    EXPECT_TRUE(Page().m_editDelayCm.text().startsWith(QStringLiteral("34")))
        << Page().m_editDelayCm.text().toStdString();
    EXPECT_TRUE(Page().m_editDelayInch.text().startsWith(QStringLiteral("13")))
        << Page().m_editDelayInch.text().toStdString();
    EXPECT_EQ(Strip(0).ShownDelay(), 480) << "the strip shows the delay";

    // The changed flag is cleared first, so the second identical entry shows whether storing an
    // unchanged delay marks the output.
    Output(0).SetMainChanged(0);
    TypeInto(4010, QStringLiteral("10"));
    EXPECT_EQ(Output(0).IsMainChanged(), 0) << "the same delay changes nothing";
}

TEST_F(StripKeysTest, HiddenEditsHoldTheCurrentOutputsValues)
{
    // The values are written straight into output 3 and the page is refreshed for it. The gain
    // spin must then hold 321, and each of the three delay spins 77.
    g_bDeviceSynced = 0;
    Output(3).SetGain(321);
    Output(3).SetDelay(77);
    g_nCurOutput = 3;
    Page().RefreshChannel();
    EXPECT_EQ(Page().m_spinChannelGain.GetPos(), 321);
    for (CNumSpin* pSpin : {&Page().m_spinDelayMs, &Page().m_spinDelayCm, &Page().m_spinDelayInch})
        EXPECT_EQ(pSpin->GetPos(), 77);
}

TEST_F(StripKeysTest, PointerOnTheGraphGoesToItsBottomLeftCorner)
{
    std::vector<QPoint> moves;
    QPoint ptPointer;
    // The page's cursor access is replaced. pos returns ptPointer, which the test moves between
    // steps, and setPos only records where the page tried to move the pointer.
    Page().m_cursor.pos = [&] { return ptPointer; };
    Page().m_cursor.setPos = [&](const QPoint& pt) { moves.push_back(pt); };
    const QPoint ptGraph = Page().m_graph.mapToGlobal(QPoint(0, 0));
    // The graph's bottom-left pixel in global coordinates: its left edge, one pixel above its
    // height.
    const QPoint ptCorner = ptGraph + QPoint(0, Page().m_graph.height() - 1);
    EXPECT_EQ(Page().GraphWarpPoint(), ptCorner);

    Focus(5200);
    // The first step is taken with the pointer at 40, 30 inside the graph, the second with it 5
    // pixels left of the graph. So exactly one move to the corner is expected.
    ptPointer = ptGraph + QPoint(40, 30);
    Step(kRight);
    ptPointer = ptGraph + QPoint(-5, 30);
    Step(kRight);
    EXPECT_EQ(moves, std::vector<QPoint>{ptCorner}) << "only while it rests on the graph";
    // Two right steps from 5200 left the focus on 5202; a message naming id 9999 must not move it.
    Page().SendMessage(WM_EDIT_ARROW_NAV, 9999, kRight);
    EXPECT_EQ(FocusId(), 5202u) << "a step from an id without an edit goes nowhere";
}

// Outputs 0, 2 and 4, each with delay 100, become the front-left set's members; all other slots
// are -1. Spin steps on 4013, 4014 and 4015 must move outputs 2 and 4 while the set is in state 1,
// and nothing in state 0.
TEST_F(StripKeysTest, DistanceStepsMoveTheMembersOfALinkedSet)
{
    g_bDeviceSynced = 0;
    for (int i : {0, 2, 4})
        Output(i).SetDelay(100);
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 0] = 1;
    SpeakerSet& set = g_SpeakerGroups.m_FrontLeft;
    std::fill(std::begin(set.m_nMembers), std::end(set.m_nMembers), -1);
    set.m_nMembers[0] = 0;
    set.m_nMembers[2] = 2;
    set.m_nMembers[4] = 4;

    set.m_nState = 0;
    Page().SendMessage(WM_SPIN_DELTA, 4013, 1);
    EXPECT_EQ(Output(2).GetDelay(), 100) << "a set in state 0 is not linked";

    set.m_nState = 1;
    Page().SendMessage(WM_SPIN_DELTA, 4013, 1);
    EXPECT_EQ(Output(2).GetDelay(), 101);
    EXPECT_EQ(Output(4).GetDelay(), 101);
    EXPECT_EQ(Output(0).GetDelay(), 100) << "the current output steps through its own edit";
    Page().SendMessage(WM_SPIN_DELTA, 4014, -1);
    // The cm and inch steps go through StepDelayCm and StepDelayInch. Each expectation is built
    // from the previous one: 101 stepped down one cm, then that result stepped up one inch.
    EXPECT_EQ(Output(2).GetDelay(), StepDelayCm(101, -1));
    Page().SendMessage(WM_SPIN_DELTA, 4015, 1);
    EXPECT_EQ(Output(4).GetDelay(), StepDelayInch(StepDelayCm(101, -1), 1));
    // At 960, a step of 5 must leave the delay where it is.
    Output(2).SetDelay(960);
    Page().SendMessage(WM_SPIN_DELTA, 4013, 5);
    EXPECT_EQ(Output(2).GetDelay(), 960) << "clamped";
}

} // namespace
