// Speed of the frequency-response graph at the output page's size (its template rectangle
// of 886 x 139 dialog units), offscreen into an image: a whole paint with the current
// output's 33 elements tuned and the eleven other outputs shown in grey, the plot alone
// (what one Redraw paints, with the other outputs unchanged, and after an edit that may
// have changed them), and one drag step: the mouse move through the widget's event
// handling, the band's drag operation in the model, and the paint of the plot. A user drags
// at 60 to 120 moves a second; a step must stay a small fraction of an 8 ms frame.
#include "bench/TunedOutputs.h"
#include "controls/graph/CFStatic.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "res/CDialogBuilder.h"
#include "res/CDisplaySetup.h"
#include "res/CFont.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace {

// The graph's rectangle on the output page, from the page template's dialog units with
// its font (Arial 7).
QSize OutputPageGraphSize()
{
    const QSize baseUnits =
        CDialogBuilder::BaseUnits(CFont::MakeFont(-CFont::PointsToPixels(7), 400, "Arial"));
    return CDialogBuilder::MapDialogRect(QRect(90, 21, 886, 139), baseUnits).size();
}

struct GraphBench
{
    GraphBench()
    {
        ResetParamImage();
        pModel = std::make_unique<CKTV_Data>();
        graph.resize(OutputPageGraphSize());
        graph.BindData(pModel.get(), GDT_OUTPUT);
        graph.ShowOutput(0);
        graph.SetDisplayType(GDT_OUTPUT);
        TuneOutputs(*pModel);
        image = QImage(graph.size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Paint(bool bWhole)
    {
        QPainter dc(&image);
        graph.Paint(dc, bWhole);
    }

    void Mouse(QEvent::Type eType, const CPoint& pt, Qt::MouseButton eButton)
    {
        const QPointF pos(pt.x, pt.y);
        QMouseEvent event(eType, pos, graph.mapToGlobal(pos), eButton,
                          eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&graph, &event);
    }

    std::unique_ptr<CKTV_Data> pModel;
    CFStatic graph;
    QImage image;
};

void BM_GraphWholePaint(benchmark::State& state)
{
    GraphBench bench;
    bench.graph.Redraw(12);
    for (auto _ : state) {
        bench.Paint(true);
        benchmark::DoNotOptimize(bench.image.constBits());
    }
    state.counters["width"] = bench.graph.width();
    state.counters["height"] = bench.graph.height();
}

void BM_GraphPlotPaint(benchmark::State& state)
{
    GraphBench bench;
    bench.graph.Redraw(12);
    for (auto _ : state) {
        bench.Paint(false);
        benchmark::DoNotOptimize(bench.image.constBits());
    }
}

// The owner's Redraw after an edit that may touch any output (a linked band): every shown
// curve is summed and stroked again.
void BM_GraphRedrawAfterEdit(benchmark::State& state)
{
    GraphBench bench;
    CFilter& linked = *bench.pModel->GetOutput(5)->GetBand(12);
    int k = 0;
    for (auto _ : state) {
        linked.SetGainPos(k == 0 ? 230 : 170);
        bench.graph.Redraw(12);
        bench.Paint(false);
        benchmark::DoNotOptimize(bench.image.constBits());
        k ^= 1;
    }
}

// "All Bypass" with its halo over an output whose bands are all bypassed.
void BM_GraphAllBypassPaint(benchmark::State& state)
{
    GraphBench bench;
    bench.pModel->GetOutput(0)->SetAllBypass(1);
    bench.graph.Redraw(-1);
    for (auto _ : state) {
        bench.Paint(false);
        benchmark::DoNotOptimize(bench.image.constBits());
    }
}

// Band 13 is hovered and grabbed, then each step moves the pointer between two places
// (so that every step changes the band) and paints the plot as the coalesced Redraw does.
void BM_GraphDragStep(benchmark::State& state)
{
    GraphBench bench;
    const CPoint centre = bench.pModel->GetOutput(0)->GetBand(13)->GetMarkerRect().CenterPoint();
    bench.Mouse(QEvent::MouseMove, centre, Qt::NoButton);
    bench.Mouse(QEvent::MouseButtonPress, centre, Qt::LeftButton);
    const CPoint moves[2] = {CPoint(centre.x + 25, centre.y - 15),
                             CPoint(centre.x - 25, centre.y + 15)};
    int k = 0;
    for (auto _ : state) {
        bench.Mouse(QEvent::MouseMove, moves[k], Qt::NoButton);
        bench.Paint(false);
        benchmark::DoNotOptimize(bench.image.constBits());
        k ^= 1;
    }
    bench.Mouse(QEvent::MouseButtonRelease, moves[k], Qt::LeftButton);
    if (!bench.graph.IsChangePending())
        state.SkipWithError("the drag did not change the band");
}

} // namespace

BENCHMARK(BM_GraphWholePaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphPlotPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphRedrawAfterEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphAllBypassPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphDragStep)->Unit(benchmark::kMicrosecond);
