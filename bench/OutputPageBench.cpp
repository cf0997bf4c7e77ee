// Speed of the output page at its size, offscreen, with every band of every output tuned
// and the eleven other outputs' curves shown:
//   (a) one drag step on the page's graph: the mouse move through the graph's event
//       handling, the band's drag in the model, the page's slider moved through the
//       band's slider sink, and the plot painted (forced, into an image);
//   (b) the graph's 200 ms notification on an output linked with two others: the page's
//       ShowBandFromGraph (spins, edits, slider, link copies, highlight) and the whole
//       graph painted again.
// Both are compared with an 8 ms frame in the closing note.
#include "bench/TunedOutputs.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "pages/output/CNullOutputHost.h"
#include "pages/output/COutputDlg.h"
#include "res/CDisplaySetup.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsOutput.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace {

struct PageBench
{
    PageBench()
    {
        ResetParamImage();
        g_nAppMode = 1;
        g_nCurOutput = 0;
        CreateProgramFonts();
        pModel = std::make_unique<CKTV_Data>();
        TuneOutputs(*pModel);
        pPage = std::make_unique<COutputDlg>(host, pModel.get(), nullptr);
        pPage->SetChannelArray(pModel.get());
        pPage->setFixedSize(1280, 450);
        pPage->RefreshPage();
        pPage->ApplyLanguage();
        pPage->RefreshChannel();
        image = QImage(Graph().size(), QImage::Format_ARGB32_Premultiplied);
    }

    CFStatic& Graph() { return *static_cast<CFStatic*>(pPage->ControlOf(IDC_OUTPUT_GRAPH)); }
    CBitmapSlider& Slider(int b)
    {
        return *static_cast<CBitmapSlider*>(
            pPage->ControlOf(IDC_BAND_SLIDER + static_cast<UINT>(b)));
    }

    void Paint(bool bWhole)
    {
        QPainter dc(&image);
        Graph().Paint(dc, bWhole);
    }

    void Mouse(QEvent::Type eType, const CPoint& pt, Qt::MouseButton eButton)
    {
        const QPointF pos(pt.x, pt.y);
        QMouseEvent event(eType, pos, Graph().mapToGlobal(pos), eButton,
                          eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&Graph(), &event);
    }

    CNullOutputHost host;
    std::unique_ptr<CKTV_Data> pModel;
    std::unique_ptr<COutputDlg> pPage;
    QImage image;
};

void BM_OutputPageDragStep(benchmark::State& state)
{
    PageBench bench;
    constexpr int nBand = 13;
    const CPoint centre = bench.pModel->GetOutput(0)->GetBand(nBand)->GetMarkerRect().CenterPoint();
    bench.Mouse(QEvent::MouseMove, centre, Qt::NoButton);
    bench.Mouse(QEvent::MouseButtonPress, centre, Qt::LeftButton);
    const CPoint moves[2] = {CPoint(centre.x + 25, centre.y - 15),
                             CPoint(centre.x - 25, centre.y + 15)};
    const int nStart = bench.Slider(nBand).GetValue();
    int k = 0;
    for (auto _ : state) {
        bench.Mouse(QEvent::MouseMove, moves[k], Qt::NoButton);
        bench.Paint(false);
        benchmark::DoNotOptimize(bench.image.constBits());
        k ^= 1;
    }
    bench.Mouse(QEvent::MouseButtonRelease, moves[k], Qt::LeftButton);
    if (bench.Slider(nBand).GetValue() == nStart)
        state.SkipWithError("the drag did not move the page's slider");
}

void BM_OutputPageGraphNotification(benchmark::State& state)
{
    PageBench bench;
    g_nLinkGroup[3] = g_nLinkGroup[7] = g_nLinkGroup[0];
    CFilter& band = *bench.pModel->GetOutput(0)->GetBand(9);
    int k = 0;
    for (auto _ : state) {
        band.SetGainPos(k == 0 ? 240 : 160);
        bench.pPage->ShowBandFromGraph(9);
        bench.Paint(true);
        benchmark::DoNotOptimize(bench.image.constBits());
        k ^= 1;
    }
    if (bench.pModel->GetOutput(7)->GetBand(9)->GetGainPos() != band.GetGainPos())
        state.SkipWithError("the band did not reach the linked outputs");
}

} // namespace

BENCHMARK(BM_OutputPageDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutputPageGraphNotification)->Unit(benchmark::kMicrosecond);
