// Screenshot entries of the confirmation dialogs: the boot-default source (AUX chosen), the
// factory-reset warning, the output-map reset question and the save prompt, which nothing in
// the program opens.
#include "app/CDefSourceDlg.h"
#include "app/CINIT.h"
#include "app/CReMap_Dlg.h"
#include "app/CSaveData_Dlg.h"
#include "model/image/SystemSettings.h"
#include "res/CModalRunner.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"

namespace {

// A dialog as its modal run shows it, drawn by the runner's hook and then cancelled.
QImage DrawModal(CModalDialog& dialog)
{
    CreateProgramFonts();
    QImage image;
    CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
        image = CWindowShots::Grab(shown);
        return static_cast<int>(IDCANCEL);
    });
    dialog.DoModal();
    return image;
}

QImage DrawBootSource(const ShotContext&)
{
    const BYTE bySaved = g_byBootSource;
    g_byBootSource = 3;
    CDefSourceDlg dialog([](int) {});
    const QImage image = DrawModal(dialog);
    g_byBootSource = bySaved;
    return image;
}

template <class Dialog>
QImage DrawPlain(const ShotContext&)
{
    Dialog dialog;
    return DrawModal(dialog);
}

const CWindowShots::Registrar s_bootSource({"boot-source", "the boot-default-source choice",
                                            &DrawBootSource});
const CWindowShots::Registrar s_factoryReset({"factory-reset", "the factory-reset warning",
                                              &DrawPlain<CINIT>});
const CWindowShots::Registrar s_remap({"remap", "the output-map reset question",
                                       &DrawPlain<CReMap_Dlg>});
const CWindowShots::Registrar s_saveData({"save-data", "the save prompt (opened by nothing)",
                                          &DrawPlain<CSaveData_Dlg>});

} // namespace
