// Screenshot entry of the channel-pair question, for the pair CH3 and CH4.
#include "pages/output/CCH_Link_Dlg.h"
#include "pages/output/ModalShot.h"

namespace {

QImage DrawChannelPair(const ShotContext&)
{
    CCH_Link_Dlg dialog;
    dialog.SetPair(1);
    return GrabModal(dialog);
}

const CWindowShots::Registrar s_pair({"channel-pair-dialog",
                                      "channel-pair question: which channel supplies the settings",
                                      &DrawChannelPair});

} // namespace
