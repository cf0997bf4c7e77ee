// Screenshot entry of the join-group question with groups 1 and 3 open to join.
#include "pages/output/CChangeGroupNum.h"
#include "pages/output/ModalShot.h"

namespace {

QImage DrawJoinGroup(const ShotContext&)
{
    CChangeGroupNum dialog;
    dialog.EnableGroup(1, 1);
    dialog.EnableGroup(3, 1);
    return GrabModal(dialog);
}

const CWindowShots::Registrar s_join({"join-group-dialog",
                                      "join-group question: groups 1 and 3 can be joined",
                                      &DrawJoinGroup});

} // namespace
