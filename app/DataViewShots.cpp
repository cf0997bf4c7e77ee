// Screenshot entry of the parameter table, opened by the view's OpenDataView on the program
// connected to the tuned simulator: the table shows the settings the view read from it.
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "res/CModalRunner.h"
#include "res/CWindowShots.h"
#include "res/WinResTypes.h"

#include <QDialog>

namespace {

QImage DrawDataView(const ShotContext& context)
{
    QImage image;
    DrawConnectedMainWindow(context, [&image](CVXM350View& view) {
        CModalRunner::ScopedHook modalHook([&image](QDialog& dialog) {
            dialog.setFocus();
            image = CWindowShots::Grab(dialog);
            return IDCANCEL;
        });
        view.OpenDataView();
    });
    return image;
}

const CWindowShots::Registrar
    s_dataView({"data-view", "parameter table filled from the tuned simulator", &DrawDataView});

} // namespace
