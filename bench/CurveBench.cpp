// Speed of the response maths: one element's response (its levels in dB) by kind, the
// evaluation of its sections alone, one output's whole band array (and, for comparison,
// the same summed from every element's own levels) and all twelve, and the drag step of the
// graph (one mouse move on a band: recompute that element, sum the array), the hot path
// that must never stutter.
#include "CurveCase.h"

#include "model/data/CKTVEQ.h"
#include "model/data/CKTV_Data.h"
#include "model/data/EqBandRecord.h"
#include "model/data/FilterResponse.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const CRect PLOT(40, 10, 640, 250); // a 600 x 240 plot

void BM_ElementResponse(benchmark::State& state, CurveCase c)
{
    CFilter filter;
    ApplyCase(filter, c);
    filter.SetPlotRect(PLOT);
    for (auto _ : state) {
        filter.CalcResponse();
        benchmark::DoNotOptimize(filter.GetResponse());
    }
}

void BM_EvaluateSections(benchmark::State& state, CurveCase c)
{
    CFilter filter;
    ApplyCase(filter, c);
    FilterSections sections;
    filter.DesignSections(sections);
    double dLevel[FREQ_AXIS_POINTS];
    for (auto _ : state) {
        EvaluateSections(sections, dLevel);
        benchmark::DoNotOptimize(dLevel);
    }
}

std::unique_ptr<CKTVEQ> TunedOutput()
{
    auto pEq = std::make_unique<CKTVEQ>();
    TuneOutput(*pEq);
    return pEq;
}

void BM_OutputArray(benchmark::State& state)
{
    auto pEq = TunedOutput();
    for (auto _ : state) {
        RecomputeOutput(*pEq);
        benchmark::DoNotOptimize(pEq->GetCurveF());
    }
}

// The same output summed the former way, each element's levels in dB added: the yardstick.
void BM_OutputArrayByElementLevels(benchmark::State& state)
{
    auto pEq = TunedOutput();
    float fY[FREQ_AXIS_POINTS];
    for (auto _ : state) {
        RecomputeOutputByElementLevels(*pEq, fY);
        benchmark::DoNotOptimize(fY);
    }
}

void BM_AllOutputs(benchmark::State& state)
{
    std::unique_ptr<CKTVEQ> outputs[12];
    for (auto& pEq : outputs)
        pEq = TunedOutput();
    for (auto _ : state) {
        for (auto& pEq : outputs)
            RecomputeOutput(*pEq);
        benchmark::DoNotOptimize(outputs[11]->GetCurveF());
    }
}

void BM_SumCurvesF(benchmark::State& state)
{
    auto pEq = TunedOutput();
    for (auto _ : state) {
        pEq->SumCurvesF();
        benchmark::DoNotOptimize(pEq->GetCurveF());
    }
}

// One mouse move while a band's marker is dragged: the band follows the cursor (two
// positions in turn, so every step changes it) and the output's curve is summed again.
void BM_DragStep(benchmark::State& state)
{
    auto pEq = TunedOutput();
    CFilter* pBand = pEq->GetAt(17);
    const CPoint centre = pBand->GetMarkerRect().CenterPoint();
    pBand->BeginDrag(centre);
    const CPoint moves[2] = {CPoint(centre.x + 30, centre.y - 20),
                             CPoint(centre.x - 30, centre.y + 20)};
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pBand->DragMarker(moves[k]));
        pEq->SumCurvesF();
        benchmark::DoNotOptimize(pEq->GetCurveF());
        k ^= 1;
    }
}

// The start image with every output band at +3 dB (bChanged: -3 dB), 1.5 octaves wide.
ParamImage BandImage(bool bChanged)
{
    ParamImage image = g_ParamImage;
    for (int o = 0; o < ParamImage::OUTPUT_COUNT; ++o)
        for (int i = 0; i < CKTV_OutData::BAND_COUNT; ++i) {
            BYTE* p = image.Output(o) + ParamImage::GROUP_SIZE * i;
            EqBandRecord rec = EqBandRecord::FromBytes(p);
            rec.wGainCode = static_cast<WORD>(EqBandRecord::GAIN_CODE_ZERO + (bChanged ? -30 : 30));
            rec.wBandwidthIndex = 145;
            rec.ToBytes(p);
        }
    return image;
}

// state.range(0): 0 loads the same image each time, 1 two images that differ in every band.
void BM_ImageLoad(benchmark::State& state)
{
    ResetModelState();
    auto pData = std::make_unique<CKTV_Data>();
    const ParamImage images[2] = {BandImage(false), BandImage(state.range(0) != 0)};
    int k = 0;
    for (auto _ : state) {
        pData->LoadFromImage(images[k], CKTV_Data::KIND_FILE);
        k ^= 1;
    }
    ResetModelState();
}

void RegisterCaseBenchmarks()
{
    for (const CurveCase& c : TimingCases()) {
        benchmark::RegisterBenchmark(("BM_ElementResponse/" + CaseLabel(c)).c_str(),
                                     BM_ElementResponse, c);
        benchmark::RegisterBenchmark(("BM_EvaluateSections/" + CaseLabel(c)).c_str(),
                                     BM_EvaluateSections, c);
    }
}

} // namespace

BENCHMARK(BM_OutputArray)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutputArrayByElementLevels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllOutputs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumCurvesF)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageLoad)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    RegisterCaseBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
