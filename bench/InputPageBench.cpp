// Speed of the input EQ page at its size, offscreen, on a music input with every band tuned:
//   (a) one step of a band's gain fader: the fader's position through the page's slider
//       handler (the band in the model, the spin, the bypass look, the all-bypass button),
//       the curve recomputed and the graph's plot and the fader painted (forced, into an
//       image);
//   (b) one tick of a graph drag: the page's RefreshBand (three spins, fader, bypass look,
//       all-bypass, highlights), which runs every 200 ms while a point is dragged.
// Both are compared with an 8 ms frame in the closing note.
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CMusic_InData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInPutDlg.h"
#include "pages/input/CNullInputHost.h"
#include "platform/ProgramMessages.h"
#include "res/ProgramObjects.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kInput = 1;

struct PageBench
{
    PageBench()
    {
        ResetModelState();
        g_nAppMode = 1;
        g_byInputChannel = kInput;
        CreateProgramFonts();
        pModel = std::make_unique<CKTV_Data>();
        CMusic_InData& input = *pModel->GetMusic(kInput);
        input.SetGeqMode(0);
        for (int b = 0; b < CInPutDlg::BANDS; ++b) {
            CFilter& band = *input.GetBand(b);
            band.SetFreq(25 * (b + 1) * (b + 1), false);
            band.SetBandwidthIndex(40 + 10 * b);
            band.SetGainPos(b % 2 == 0 ? 250 : 160);
        }
        pPage = std::make_unique<CInPutDlg>(host, nullptr);
        pPage->Create(nullptr);
        pPage->SetData(pModel.get());
        pPage->ApplyLanguage();
        pPage->Refresh(0);
        plot = QImage(pPage->Graph()->size(), QImage::Format_ARGB32_Premultiplied);
        fader = QImage(pPage->Fader(0).size(), QImage::Format_ARGB32_Premultiplied);
    }

    CNullInputHost host;
    std::unique_ptr<CKTV_Data> pModel;
    std::unique_ptr<CInPutDlg> pPage;
    QImage plot;
    QImage fader;
};

void BM_InputPageFaderStep(benchmark::State& state)
{
    PageBench bench;
    constexpr int nBand = 6;
    CBitmapSlider& fader = bench.pPage->Fader(nBand);
    int k = 0;
    for (auto _ : state) {
        fader.SetValue(k == 0 ? 230 : 190);
        bench.pPage->SendMessage(WM_SLIDER_MOVING, IDC_IN_BAND_FADER + nBand, 0);
        {
            QPainter dc(&bench.plot);
            bench.pPage->Graph()->Paint(dc, false);
        }
        fader.render(&bench.fader);
        benchmark::DoNotOptimize(bench.plot.constBits());
        k ^= 1;
    }
    if (bench.pModel->GetMusic(kInput)->GetBand(nBand)->GetGainPos() != (k == 0 ? 190 : 230))
        state.SkipWithError("the fader did not reach the band");
}

void BM_InputPageGraphTick(benchmark::State& state)
{
    PageBench bench;
    constexpr int nBand = 9;
    CFilter& band = *bench.pModel->GetMusic(kInput)->GetBand(nBand);
    int k = 0;
    for (auto _ : state) {
        band.SetGainPos(k == 0 ? 240 : 160);
        bench.pPage->SendMessage(WM_EQ_BAND_CHANGED, nBand, kInput);
        k ^= 1;
    }
    if (bench.pPage->Spin(CInPutDlg::EDIT_GAIN, nBand).GetPos() != band.GetGainPos())
        state.SkipWithError("the tick did not reach the band's fields");
}

} // namespace

BENCHMARK(BM_InputPageFaderStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InputPageGraphTick)->Unit(benchmark::kMicrosecond);
