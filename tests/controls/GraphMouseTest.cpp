// Mouse editing on the response graph with the real model: which band becomes current,
// the cursors, marker, handle and crossover drags with their limits, the view modes and
// displays that restrict them, the notifications to the owner on the 200 ms timer (scaled
// down in tests), the focus message, and the coalescing of repaints.
#include "GraphFixture.h"
#include "WaitFor.h"

#include "model/data/CMusic_InData.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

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

// A marker follows the pointer only from the press to the release. When the release cannot
// arrive (the button went up elsewhere, the focus or the window went, the graph was hidden
// or disabled, the owner showed another output or chose another band), the band is let go
// and no later move changes it, with or without a button.
TEST_F(GraphMouseTest, ADragEndsWhenItsReleaseCannotCome)
{
    struct Ending
    {
        const char* pszName;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"a move without the button",
         [&] {
             m_buttons = Qt::NoButton;
             Move(MarkerOf(20) + QPoint(30, 30));
         }},
        {"focus lost",
         [&] {
             QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QApplication::sendEvent(&Graph(), &focusOut);
         }},
        {"window deactivated",
         [&] {
             QEvent deactivate(QEvent::WindowDeactivate);
             QApplication::sendEvent(&Graph(), &deactivate);
         }},
        {"hidden", [&] { Graph().hide(); }},
        {"disabled", [&] { Graph().EnableGraph(false); }},
        {"another output shown", [&] { Graph().ShowOutput(1); }},
        {"another band chosen by the owner", [&] { Graph().Redraw(5); }},
    };
    for (const Ending& ending : endings) {
        Graph().EnableGraph(true);
        Graph().ShowOutput(0);
        ShowGraph();
        Grab(20);
        Move(MarkerOf(20) + QPoint(12, -10));
        ASSERT_EQ(Graph().GetDragFilter(), &Band(20)) << ending.pszName;
        const int nFreq = Band(20).GetFreq();
        const double dGain = Band(20).GetGain();
        ending.end();
        EXPECT_EQ(Graph().GetDragFilter(), nullptr) << ending.pszName;
        EXPECT_FALSE(Band(20).m_bDragMarker) << ending.pszName;
        // Over the plot and across the band's marker, without and with a button.
        Graph().EnableGraph(true);
        Graph().ShowOutput(0);
        ShowGraph();
        for (const Qt::MouseButtons buttons :
             {Qt::MouseButtons(Qt::NoButton), Qt::MouseButtons(Qt::LeftButton)}) {
            m_buttons = buttons;
            Hover(20);
            Move(MarkerOf(20) + QPoint(60, 50));
            Move(QPoint(700, 200));
        }
        m_buttons = Qt::NoButton;
        EXPECT_EQ(Band(20).GetFreq(), nFreq) << ending.pszName;
        EXPECT_DOUBLE_EQ(Band(20).GetGain(), dGain) << ending.pszName;
        QTest::mouseRelease(&Graph(), Qt::LeftButton, {}, QPoint(700, 200));
    }
}

// A press, a move and a release on the graph stay with it: none goes on to the window
// under it (the view would take a press that reached it for its window drag).
TEST_F(GraphMouseTest, TheMouseStaysWithTheGraph)
{
    class CParent : public QWidget
    {
    public:
        int m_nPresses = 0;

    protected:
        void mousePressEvent(QMouseEvent*) override { ++m_nPresses; }
        void mouseMoveEvent(QMouseEvent*) override { ++m_nPresses; }
        void mouseReleaseEvent(QMouseEvent*) override { ++m_nPresses; }
    };
    CParent parent;
    auto* pGraph = new CFStatic(&parent);
    pGraph->resize(300, 120);
    parent.resize(320, 140);
    parent.show();
    ASSERT_TRUE(WaitFor([&] { return IsExposed(&parent); }, 2000));
    QTest::mousePress(pGraph, Qt::LeftButton, {}, QPoint(100, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 60), pGraph->mapToGlobal(QPointF(120, 60)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pGraph, &move);
    QTest::mouseRelease(pGraph, Qt::LeftButton, {}, QPoint(120, 60));
    EXPECT_EQ(parent.m_nPresses, 0);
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
