// The frequency-response graph bound to a real model, as the output page sets it up: owner,
// BindData(4), output 0 shown, display type 4. The program-wide state is put back to
// start-up before and after each test.
#pragma once

#include "WaitFor.h"
#include "WidgetState.h"
#include "controls/graph/CFStatic.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/Conversions.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "platform/CMessageRecorder.h"
#include "platform/ProgramMessages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

class GraphTest : public ::testing::Test
{
protected:
    // A plot of 890 x 240 pixels: W div 3 = 296 pixels per decade, 10 pixels per dB.
    static constexpr int WIDTH = 940;
    static constexpr int HEIGHT = 270;

    void SetUp() override
    {
        ResetGlobals();
        m_pModel = std::make_unique<CKTV_Data>();
        m_pOwner = std::make_shared<CMessageRecorder>();
        m_pGraph = std::make_unique<CFStatic>();
        m_pGraph->resize(WIDTH, HEIGHT);
        m_pGraph->SetOwner(m_pOwner);
        m_pGraph->BindData(m_pModel.get(), GDT_OUTPUT);
        m_pGraph->ShowOutput(0);
        m_pGraph->SetDisplayType(GDT_OUTPUT);
    }
    void TearDown() override
    {
        m_pGraph.reset();
        m_pModel.reset();
        ResetGlobals();
    }
    // The model at the start of the program: not synchronised, English, 48 kHz, start-page
    // mode 1, no curves of other outputs shown.
    static void ResetGlobals() { ResetModelState(); }

    CFStatic& Graph() { return *m_pGraph; }
    CKTV_OutData& Output(int i) { return *m_pModel->GetOutput(i); }
    CFilter& Band(int i, int nOutput = 0) { return *Output(nOutput).GetBand(i); }
    const CGraphItems& Items() { return Graph().BuildItems(); }

    // Shows the graph (offscreen) so that it paints and takes mouse input.
    void ShowGraph()
    {
        Graph().show();
        ASSERT_TRUE(WaitFor([&] { return IsExposed(&Graph()); }, 2000));
    }

    static QPoint Centre(const CRect& rc)
    {
        const CPoint pt = rc.CenterPoint();
        return {pt.x, pt.y};
    }
    // x of a frequency and y of a level on the plot.
    static int XOf(double dHz) { return 40 + FreqToX(dHz, WIDTH - 50); }
    static int YOf(double dDb) { return 10 + DbToY(dDb, HEIGHT - 30); }

    // A mouse move, delivered at once. (QTest turns a move without a button into a cursor
    // move and runs the event loop, which would let timers and paints in between.)
    void Move(QPoint pt)
    {
        QMouseEvent event(QEvent::MouseMove, pt, Graph().mapToGlobal(pt), Qt::NoButton, m_buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&Graph(), &event);
    }
    void Press(QPoint pt)
    {
        m_buttons = Qt::LeftButton;
        QTest::mousePress(&Graph(), Qt::LeftButton, {}, pt);
    }
    void Release(QPoint pt)
    {
        m_buttons = Qt::NoButton;
        QTest::mouseRelease(&Graph(), Qt::LeftButton, {}, pt);
    }
    // Moves onto a band's marker, which makes it current. It takes two moves when a
    // crossover filter was current: the first leaves that one.
    void Hover(int nBand)
    {
        const QPoint pt = Centre(Band(nBand).GetMarkerRect());
        Move(pt);
        Move(pt);
    }
    // Hovers a band's marker and presses on it.
    void Grab(int nBand)
    {
        Hover(nBand);
        Press(Centre(Band(nBand).GetMarkerRect()));
    }

    std::size_t BandChanges() const { return m_pOwner->Count(WM_EQ_BAND_CHANGED); }

    std::unique_ptr<CKTV_Data> m_pModel;
    std::shared_ptr<CMessageRecorder> m_pOwner;
    std::unique_ptr<CFStatic> m_pGraph;
    Qt::MouseButtons m_buttons = Qt::NoButton;
};
