// Speed of the mix panel, offscreen: making another output current while the panel is
// shown (the view's steps: every column drops and reloads its skins, and the two columns
// whose background changes are painted again), and one fader drag step in the current
// column (the mouse move through the fader's event handling, the column's level handler
// writing the model and the other controls of the row, and the paint of the row). Both
// are reported against a 16 ms frame.
#include "controls/buttons/CBitmapSlider.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/input/CNullInputHost.h"
#include "platform/CMessageRecorder.h"
#include "platform/ProgramMessages.h"
#include "res/CDisplaySetup.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace {

struct MixPanelBench
{
    MixPanelBench()
    {
        ResetParamImage();
        CreateProgramFonts();
        g_bDeviceSynced = 1;
        g_nCurOutput = 0;
        pModel = std::make_unique<CKTV_Data>();
        pModel->LoadFromImage(g_ParamImage, CKTV_Data::KIND_LIVE);
        pPanel = std::make_unique<CMixInPutCom>(host, pModel.get(), nullptr);
        pPanel->CreateColumns();
        pPanel->show();
        QApplication::processEvents();
        image = QImage(pPanel->size(), QImage::Format_ARGB32_Premultiplied);
    }

    // What the view does when another output becomes current, then the paint of the two
    // columns it invalidated.
    void SelectOutput(int nChannel)
    {
        const int nOld = g_nCurOutput;
        for (int i = 0; i < CMixInPutCom::kColumns; ++i)
            pPanel->Column(i).ResetSkins();
        g_nCurOutput = nChannel;
        for (int i = 0; i < CMixInPutCom::kColumns; ++i)
            pPanel->Column(i).UpdateSkin();
        PaintColumn(nOld);
        PaintColumn(nChannel);
    }

    void PaintColumn(int nChannel)
    {
        CRouteMixCom& column = pPanel->Column(nChannel);
        QPainter painter(&image);
        column.render(&painter, column.pos());
    }

    void Mouse(QWidget& widget, QEvent::Type eType, QPoint pt)
    {
        QMouseEvent event(eType, QPointF(pt), widget.mapToGlobal(QPointF(pt)), Qt::LeftButton,
                          eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    CMessageRecorder view;
    CNullInputHost host{&view};
    std::unique_ptr<CKTV_Data> pModel;
    std::unique_ptr<CMixInPutCom> pPanel;
    QImage image;
};

void BM_MixSelectOutput(benchmark::State& state)
{
    MixPanelBench bench;
    int k = 0;
    for (auto _ : state) {
        bench.SelectOutput(k == 0 ? 7 : 2);
        benchmark::DoNotOptimize(bench.image.constBits());
        k ^= 1;
    }
    state.counters["frame_ms"] = 16;
}

// Row 5's fader of the current column is grabbed; each step moves it between two places,
// hands the column the fader's moving report as its timer would, and paints the row.
void BM_MixFaderDragStep(benchmark::State& state)
{
    MixPanelBench bench;
    CRouteMixCom& column = bench.pPanel->Column(0);
    CBitmapSlider& fader = column.Fader(5);
    const int y = fader.height() / 2;
    bench.Mouse(fader, QEvent::MouseButtonPress, QPoint(fader.Pos2Pixel(fader.GetPos()), y));
    const QPoint moves[2] = {QPoint(fader.width() / 4, y), QPoint(fader.width() * 3 / 4, y)};
    const UINT nFaderId = CRouteMixCom::kRowIds[4].nFader;
    int k = 0;
    for (auto _ : state) {
        bench.Mouse(fader, QEvent::MouseMove, moves[k]);
        column.OnSliderMoving(nFaderId, fader.GetPos());
        QPainter painter(&bench.image);
        fader.render(&painter, column.pos() + fader.pos());
        column.Edit(5).render(&painter, column.pos() + column.Edit(5).pos());
        benchmark::DoNotOptimize(bench.image.constBits());
        k ^= 1;
    }
    bench.Mouse(fader, QEvent::MouseButtonRelease, moves[k]);
    if (bench.pModel->GetOutput(0)->GetMixLevel(5) == 100)
        state.SkipWithError("the drag did not change the level");
    state.counters["frame_ms"] = 16;
}

} // namespace

BENCHMARK(BM_MixSelectOutput)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixFaderDragStep)->Unit(benchmark::kMicrosecond);
