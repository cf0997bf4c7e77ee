// Screenshot entry of the phase dialog: output 3 with a phase of 110 (180 degrees) at
// 1 kHz, polarity inverted.
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "pages/output/CPhaseSettingDlg.h"
#include "pages/output/ModalShot.h"

namespace {

QImage DrawPhase(const ShotContext&)
{
    CKTV_Data model;
    CKTV_OutData& output = *model.GetOutput(2);
    output.SetLimitAttack(110);
    output.SetLimitRelease(1000);
    output.SetPolarity(1);
    CPhaseSettingDlg dialog;
    dialog.SetOutput(2, &output, QString::fromStdString(output.GetName()));
    return GrabModal(dialog);
}

const CWindowShots::Registrar
    s_phase({"phase-dialog", "phase dialog: polarity, phase and its frequency", &DrawPhase});

} // namespace
