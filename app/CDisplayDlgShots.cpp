// Screenshot entries of the progress window: a transfer part-way, and the factory reset.
#include "app/CDisplayDlg.h"
#include "comm/CommGlobals.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "res/CWindowShots.h"

#include <QWidget>

namespace {

// Builds a throwaway window over a 1278x728 owner and sets g_bTransferBusy for the grab.
// Afterwards it clears the flag again, and HideTransfer lifts the input block, so nothing carries
// over to the next entry.
QImage DrawProgress(bool bFactoryReset)
{
    QWidget owner;
    owner.resize(1278, 728);
    CDisplayDlg dialog(&owner);
    g_bTransferBusy = 1;
    if (bFactoryReset) {
        dialog.SetFactoryResetMode();
        // Set after SetFactoryResetMode, which first resets the bar to 0 and its range to 0..110.
        dialog.ProgressBar()->SetPos(64);
    } else {
        // The whole presets sent (SendAllPresets), half-way: its range is 118 frames.
        dialog.ProgressBar()->SetRange(0, 118);
        // 59 of 118 is exactly half-way.
        dialog.ProgressBar()->SetPos(59);
    }
    dialog.ShowTransfer(FALSE);
    const QImage image = CWindowShots::Grab(dialog);
    dialog.HideTransfer();
    g_bTransferBusy = 0;
    return image;
}

QImage DrawTransfer(const ShotContext&)
{
    return DrawProgress(false);
}

QImage DrawFactoryReset(const ShotContext&)
{
    return DrawProgress(true);
}

// Both registrars live at namespace scope, so the entries register during static initialisation.
const CWindowShots::Registrar
    s_progress({"progress", "progress window, the whole presets sent half-way", &DrawTransfer});
const CWindowShots::Registrar s_factory({"progress-factory",
                                         "progress window, restoring the Wi-Fi defaults",
                                         &DrawFactoryReset});

} // namespace
