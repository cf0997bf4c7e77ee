// Speed of the level and delay page at its size, offscreen, with twelve outputs typed (front
// left and right three-way sets, centre tweeter and woofer, rear pairs and two subwoofers) and
// every set linked:
//   (a) RefreshAll: every control loaded from the model, the delay section rebuilt (slots,
//       the centre's places, the set toggles and read-only fields, the unit);
//   (b) one knob step on the linked front-left set of three: the spun field's command, then
//       the posted step that moves the other two members.
// Both are compared with an 8 ms frame in the closing note.
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/SpeakerMap.h"
#include "pages/input/CLevel_Delay_Dlg.h"
#include "pages/input/CNullInputHost.h"
#include "res/ProgramObjects.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr BYTE kTypes[OUTPUT_CHANNELS] = {1, 2, 3, 7, 8, 9, 19, 20, 13, 14, 22, 23};

struct PageBench
{
    PageBench()
    {
        ResetParamImage();
        CreateProgramFonts();
        for (int o = 0; o < OUTPUT_CHANNELS; ++o)
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = kTypes[o];
        g_SpeakerGroups.Build();
        pModel = std::make_unique<CKTV_Data>();
        for (int o = 0; o < OUTPUT_CHANNELS; ++o)
            pModel->GetOutput(o)->SetDelay(static_cast<WORD>(40 * o + 100));
        for (SpeakerSet* pSet : {&g_SpeakerGroups.m_Centre, &g_SpeakerGroups.m_FrontLeft,
                                 &g_SpeakerGroups.m_FrontRight, &g_SpeakerGroups.m_RearLeft,
                                 &g_SpeakerGroups.m_Subwoofer})
            pSet->m_nState = 1;
        pPage = std::make_unique<CLevel_Delay_Dlg>(host, pModel.get());
        pPage->Create(nullptr);
        pPage->ApplyLanguage();
        pPage->RefreshAll();
    }

    CNullInputHost host;
    std::unique_ptr<CKTV_Data> pModel;
    std::unique_ptr<CLevel_Delay_Dlg> pPage;
};

void BM_LevelDelayPageRefreshAll(benchmark::State& state)
{
    PageBench bench;
    for (auto _ : state) {
        bench.pPage->RefreshAll();
        benchmark::DoNotOptimize(bench.pPage->Slot(11).pSpin);
    }
    if (!bench.pPage->Edit(6001).isReadOnly())
        state.SkipWithError("the linked front-left set's fields are not read-only");
}

void BM_LevelDelayPageLinkedKnobStep(benchmark::State& state)
{
    PageBench bench;
    CNumSpin& spin = bench.pPage->Spin(6020);
    int k = 0;
    for (auto _ : state) {
        spin.ApplyDelta(k == 0 ? 1 : -1);
        QCoreApplication::sendPostedEvents(bench.pPage.get());
        k ^= 1;
    }
    // An even number of steps ends where it began, an odd one a step up.
    if (bench.pModel->GetOutput(2)->GetDelay() - 180 != k)
        state.SkipWithError("the linked member did not follow the steps");
}

} // namespace

BENCHMARK(BM_LevelDelayPageRefreshAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelDelayPageLinkedKnobStep)->Unit(benchmark::kMicrosecond);
