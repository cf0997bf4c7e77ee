// Screenshot entry of the delay window, opened from the view's delay button on the program
// connected to the tuned simulator: each output at the demo tuning's delay, outputs 1 and 2
// in delay group 1 and outputs 3, 4 and 6 in group 3.
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "model/image/ModelGlobals.h"
#include "res/CModalRunner.h"
#include "res/CWindowShots.h"
#include "res/WinResTypes.h"

#include <QDialog>
#include <algorithm>

namespace {

QImage DrawDelayWindow(const ShotContext& context)
{
    QImage image;
    DrawConnectedMainWindow(context, [&image](CVXM350View& view) {
        std::fill(std::begin(g_nDelayLinkGroup), std::end(g_nDelayLinkGroup), 0);
        g_nDelayLinkGroup[0] = 1;
        g_nDelayLinkGroup[1] = 1;
        g_nDelayLinkGroup[2] = 3;
        g_nDelayLinkGroup[3] = 3;
        g_nDelayLinkGroup[5] = 3;
        CModalRunner::ScopedHook modalHook([&image](QDialog& dialog) {
            dialog.setFocus();
            image = CWindowShots::Grab(dialog);
            return IDCANCEL;
        });
        view.OnDelayPanel();
    });
    return image;
}

const CWindowShots::Registrar s_delay({"delay-window",
                                       "delay window: twelve delays and two delay link groups",
                                       &DrawDelayWindow});

} // namespace
