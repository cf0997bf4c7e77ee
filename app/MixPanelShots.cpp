// Screenshot entry of the mix panel: the main window with the panel shown in place of the
// output page, output 3 current, the AUX-R row highlighted and a few sources switched off.
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "pages/input/CMixInPutCom.h"
#include "platform/ProgramMessages.h"
#include "res/CWindowShots.h"
#include "res/ResourceIds.h"

namespace {

void PrepareMixPanel(CVXM350View& view)
{
    view.OnCmdMsg(IDC_MAIN_MIX_PANEL);
    view.OnSelectChannel(3, 0);
    // A few sources switched off by their toggles, then row 12 worked on.
    CMixInPutCom& panel = view.Inputs().MixPanel();
    for (const auto& [nChannel, nRow] : {std::pair{0, 1}, {3, 11}, {3, 13}, {7, 2}}) {
        CRouteMixCom& column = panel.Column(nChannel);
        if (column.Toggle(nRow).GetCheck())
            column.OnCommand(column.kRowIds[nRow - 1].nToggle, 0);
    }
    panel.PostMessage(WM_MIX_ROW_SELECTED, 12, 0);
}

QImage DrawMixPanel(const ShotContext& context)
{
    return DrawConnectedMainWindow(context, &PrepareMixPanel);
}

const CWindowShots::Registrar s_mixPanel({"mix-panel", "the main window with the mix panel shown",
                                          &DrawMixPanel});

} // namespace
