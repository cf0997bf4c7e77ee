// Screenshot entry of the limiter and compressor dialog: outputs 1 to 8 with thresholds
// from +12 dB down to -18 dB, their phases and phase frequencies in the attack and release
// fields, the noise gate at -70 dB.
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMusic_InData.h"
#include "pages/output/CCurSYSDlg.h"
#include "pages/output/ModalShot.h"

namespace {

QImage DrawLimiter(const ShotContext&)
{
    CKTV_Data model;
    constexpr int kThresholds[8] = {420, 380, 340, 300, 260, 220, 170, 120};
    for (int c = 0; c < 8; ++c) {
        CKTV_OutData& output = *model.GetOutput(c);
        output.SetLimitThreshold(static_cast<WORD>(kThresholds[c]));
        output.SetLimitAttack(static_cast<BYTE>(20 + 15 * c));
        output.SetLimitRelease(static_cast<WORD>(100 * (c + 1)));
    }
    model.GetMusic(0)->SetNoiseGate(50);
    CCurSYSDlg dialog(&model);
    return GrabModal(dialog);
}

const CWindowShots::Registrar
    s_limiter({"limiter-dialog", "limiter and compressor dialog of outputs 1 to 8", &DrawLimiter});

} // namespace
