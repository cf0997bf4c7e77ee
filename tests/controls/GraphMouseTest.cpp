// Mouse editing on the response graph with the real model: which band becomes current,
// the cursors, marker, handle and crossover drags with their limits, the view modes and
// displays that restrict them, the notifications to the owner on the 200 ms timer (scaled
// down in tests), the focus message, and the coalescing of repaints.
#include "GraphFixture.h"
#include "WaitFor.h"

#include "model/data/CMusic_InData.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class GraphMouseTest : public GraphTest
{
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        // A crossover from 100 Hz to 5 kHz, whatever the speaker type gave output 0.
        Output(0).GetHighPass()->SetFreq(100, false);
        Output(0).GetLowPass()->SetFreq(5000, false);
        ShowGraph();
    }

    Qt::CursorShape Cursor() { return Graph().cursor().shape(); }
    QPoint MarkerOf(int nBand) { return Centre(Band(nBand).GetMarkerRect()); }
};

TEST_F(GraphMouseTest, HoverMakesTheMarkerUnderThePointerCurrent)
{
    struct HoverCase
    {
        int nBand;
        Qt::CursorShape eCursor;
    };
    // Crossover filters become current through the scan, with their index in the array.
    const HoverCase cases[] = {{9, Qt::SizeAllCursor},
                               {31, Qt::SizeHorCursor},
                               {32, Qt::SizeHorCursor},
                               {0, Qt::SizeAllCursor}};
    for (const HoverCase& c : cases) {
        Hover(c.nBand);
        EXPECT_EQ(Graph().GetCurBand(), c.nBand);
        EXPECT_EQ(Graph().GetCurFilter(), &Band(c.nBand));
        EXPECT_TRUE(Band(c.nBand).m_bHoverMarker);
        EXPECT_TRUE(Graph().IsHit());
        EXPECT_EQ(Cursor(), c.eCursor) << c.nBand;
    }
    // Off its marker a band stays current (and highlighted); the arrow comes back.
    Move(QPoint(500, 40));
    EXPECT_EQ(Graph().GetCurFilter(), &Band(0));
    EXPECT_FALSE(Graph().IsHit());
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
}

TEST_F(GraphMouseTest, LeavingACrossoverMarkerDropsTheCurrentBand)
{
    Hover(31);
    ASSERT_EQ(Graph().GetCurBand(), 31);
    Move(QPoint(500, 40));
    EXPECT_EQ(Graph().GetCurFilter(), nullptr);
    EXPECT_FALSE(Graph().IsHit());
    EXPECT_TRUE(Items().area.empty());
}

TEST_F(GraphMouseTest, MarkerDragStopsAtThePlotEdgesAndTwelveDecibels)
{
    Grab(20);
    EXPECT_TRUE(Band(20).m_bDragMarker);
    // One jump far off the marker: the drag goes on, the dragged flag decides.
    Move(QPoint(2000, -500));
    EXPECT_EQ(Band(20).GetFreq(), 20000);
    EXPECT_DOUBLE_EQ(Band(20).GetGain(), 12.0);
    EXPECT_FALSE(Band(20).IsBypassed());
    Move(QPoint(-500, 1000));
    EXPECT_EQ(Band(20).GetFreq(), 20);
    EXPECT_DOUBLE_EQ(Band(20).GetGain(), -12.0);
    EXPECT_TRUE(Graph().IsChangePending());

    Release(QPoint(-500, 1000));
    EXPECT_FALSE(Band(20).m_bDragMarker);
    EXPECT_FALSE(Band(20).m_bHoverMarker);
    EXPECT_TRUE(Graph().m_bMouseReleased);
}

TEST_F(GraphMouseTest, GeqModeMovesOnlyTheGain)
{
    Output(0).SetGeqMode(1);
    Hover(20);
    EXPECT_EQ(Cursor(), Qt::SizeVerCursor);
    EXPECT_TRUE(Items().handles.empty());
    Press(MarkerOf(20));
    Move(MarkerOf(20) + QPoint(120, -60));
    EXPECT_EQ(Band(20).GetFreq(), 2000);
    EXPECT_NEAR(Band(20).GetGain(), 6.5, 1e-9);
    Release(MarkerOf(20));
}

TEST_F(GraphMouseTest, HandleDragSetsTheBandwidth)
{
    Band(20).SetGainPos(260);
    const double dBefore = Band(20).GetBandwidth();
    Hover(20);
    const QPoint upper = Centre(Band(20).GetHighHandleRect());
    Move(upper);
    EXPECT_TRUE(Band(20).m_bHoverHighHandle);
    EXPECT_FALSE(Band(20).m_bHoverMarker);
    EXPECT_EQ(Cursor(), Qt::SizeHorCursor);
    Press(upper);
    EXPECT_TRUE(Band(20).m_bDragHighHandle);
    Move(upper + QPoint(60, 40)); // off the handle: still dragging
    EXPECT_GT(Band(20).GetBandwidth(), dBefore);
    EXPECT_EQ(Band(20).GetFreq(), 2000);
    Move(QPoint(-100, 0)); // past the band's own frequency
    EXPECT_NEAR(Band(20).GetBandwidth(), 0.05, 1e-9);
    Release(QPoint(-100, 0));
    EXPECT_FALSE(Band(20).m_bDragHighHandle);
    EXPECT_FALSE(Band(20).m_bHoverHighHandle);
}

TEST_F(GraphMouseTest, CrossoverDragsStopAtTheirPartner)
{
    Grab(31);
    Move(QPoint(XOf(10000), 60));
    EXPECT_EQ(Band(31).GetFreq(), 5000); // the high-pass never passes the low-pass
    Release(QPoint(XOf(10000), 60));

    Grab(32);
    Move(QPoint(XOf(50), 60));
    EXPECT_EQ(Band(32).GetFreq(), 5000);
    EXPECT_EQ(Graph().GetCurBand(), 32);
    Release(QPoint(XOf(50), 60));
    ASSERT_TRUE(WaitFor([&] { return BandChanges() >= 1; }, 2000));
    EXPECT_EQ(m_pOwner->MessagesOf(WM_EQ_BAND_CHANGED).front(),
              (RecordedMessage{WM_EQ_BAND_CHANGED, 32, 768, false}));
}

TEST_F(GraphMouseTest, ViewModeZeroIgnoresTheMouse)
{
    g_nAppMode = 0;
    Hover(9);
    EXPECT_EQ(Graph().GetCurFilter(), nullptr);
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
}

TEST_F(GraphMouseTest, MusicDisplayPicksOnlyItsFirstFifteenBands)
{
    Graph().BindData(m_pModel.get(), GDT_MUSIC);
    Graph().ShowMusic(0);
    CMusic_InData& music = *m_pModel->GetMusic(0);
    Move(Centre(music.GetBand(20)->GetMarkerRect()));
    EXPECT_EQ(Graph().GetCurFilter(), nullptr);
    Move(Centre(music.GetBand(14)->GetMarkerRect()));
    EXPECT_EQ(Graph().GetCurFilter(), music.GetBand(14));
    EXPECT_EQ(Graph().GetSourceCode(), 0);
}

TEST_F(GraphMouseTest, DragNotifiesAtMostOncePerTick)
{
    Grab(20);
    for (int i = 1; i <= 10; ++i)
        Move(MarkerOf(20) + QPoint(0, -3 * i));
    EXPECT_EQ(BandChanges(), 0u); // nothing before the timer
    ASSERT_TRUE(WaitFor([&] { return BandChanges() >= 1; }, 2000));
    EXPECT_EQ(BandChanges(), 1u);
    EXPECT_EQ(m_pOwner->Messages().back(), (RecordedMessage{WM_EQ_BAND_CHANGED, 20, 768, false}));
    // The button is still down and nothing changes: no more messages.
    KeepRunning(3000);
    EXPECT_EQ(BandChanges(), 1u);
    Move(QPoint(MarkerOf(20).x() + 40, 40));
    ASSERT_TRUE(WaitFor([&] { return BandChanges() >= 2; }, 2000));
    EXPECT_EQ(BandChanges(), 2u);
    Release(QPoint(MarkerOf(20).x() + 40, 40));
}

// After a release every tick posts, until the owner clears m_bMouseReleased; a release
// over empty plot posts for the last current band (band 0 before any).
TEST_F(GraphMouseTest, ReleaseNotifiesOnEveryTickUntilTheOwnerClearsIt)
{
    Press(QPoint(500, 40));
    Release(QPoint(500, 40));
    ASSERT_TRUE(WaitFor([&] { return BandChanges() >= 3; }, 2000));
    EXPECT_EQ(m_pOwner->Messages().front(), (RecordedMessage{WM_EQ_BAND_CHANGED, 0, 768, false}));
    Graph().m_bMouseReleased = false;
    KeepRunning(1000);
    const std::size_t nAfterClear = BandChanges();
    EXPECT_FALSE(Graph().IsTimerRunning()) << "idle again: the timer stopped";
    KeepRunning(3000);
    EXPECT_EQ(BandChanges(), nAfterClear);
}

// Each loss posts once: to another control of the window, and with the window when another
// one becomes active. The graph under test has an owner of its own, because the fixture's
// graph, a window of its own, loses the focus too when this window becomes active.
TEST_F(GraphMouseTest, LosingTheFocusPostsOnce)
{
    const auto pOwner = std::make_shared<CMessageRecorder>();
    const auto losses = [&] { return pOwner->Count(WM_EQ_EDIT_KILLFOCUS); };
    QWidget window;
    auto* pLayout = new QVBoxLayout(&window);
    auto* pGraph = new CFStatic(&window);
    auto* pEdit = new QLineEdit(&window);
    pLayout->addWidget(pGraph);
    pLayout->addWidget(pEdit);
    pGraph->setMinimumSize(300, 120);
    pGraph->SetOwner(pOwner);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return window.isActiveWindow(); }, 2000));

    QTest::mouseClick(pGraph, Qt::LeftButton, {}, QPoint(100, 50));
    ASSERT_TRUE(pGraph->hasFocus());
    EXPECT_EQ(losses(), 0u);
    pEdit->setFocus();
    ASSERT_TRUE(WaitFor([&] { return losses() >= 1; }, 2000));
    EXPECT_EQ(pOwner->MessagesOf(WM_EQ_EDIT_KILLFOCUS).front(),
              (RecordedMessage{WM_EQ_EDIT_KILLFOCUS, 0, 0, false}));
    KeepRunning(1000);
    EXPECT_EQ(losses(), 1u);

    QTest::mouseClick(pGraph, Qt::LeftButton, {}, QPoint(100, 50));
    ASSERT_TRUE(pGraph->hasFocus());
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return other.isActiveWindow(); }, 2000));
    ASSERT_TRUE(WaitFor([&] { return losses() >= 2; }, 2000));
    KeepRunning(1000);
    EXPECT_EQ(losses(), 2u);
}

// Mouse moves that arrive together cost one paint of the plot.
TEST_F(GraphMouseTest, RepaintsAreCoalesced)
{
    KeepRunning(1000);
    const int nBefore = Graph().GetPaintCount();
    Grab(20);
    for (int i = 1; i <= 30; ++i)
        Move(MarkerOf(20) + QPoint(2 * i, -2 * i));
    EXPECT_EQ(Graph().GetPaintCount(), nBefore);
    ASSERT_TRUE(WaitFor([&] { return Graph().GetPaintCount() >= nBefore + 1; }, 2000));
    KeepRunning(1000);
    EXPECT_EQ(Graph().GetPaintCount(), nBefore + 1);
    Release(MarkerOf(20));
}

} // namespace
