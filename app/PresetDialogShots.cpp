// Screenshot entries of the machine-preset dialog in its three modes, opened by the view's
// preset menu commands on the program connected to the tuned simulator (whose stored
// presets 1-3 carry names), and of the preset-name entry for preset 3, reached by the
// action on row 3 in save mode.
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "res/CModalRunner.h"
#include "res/CWindowShots.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"
#include "tables/CProgramDlg.h"
#include "tables/CSaveDlg.h"

#include <QDialog>
#include <QPushButton>

namespace {

QImage DrawPresetDialog(const ShotContext& context, UINT nCommand)
{
    QImage image;
    DrawConnectedMainWindow(context, [&image, nCommand](CVXM350View& view) {
        CModalRunner::ScopedHook modalHook([&image](QDialog& dialog) {
            dialog.setFocus();
            image = CWindowShots::Grab(dialog);
            return IDCANCEL;
        });
        view.OnCmdMsg(nCommand);
    });
    return image;
}

QImage DrawLoad(const ShotContext& context)
{
    return DrawPresetDialog(context, ID_LOAD_MACHINE_PRESET);
}

QImage DrawSave(const ShotContext& context)
{
    return DrawPresetDialog(context, ID_SAVE_MACHINE_PRESET);
}

QImage DrawDelete(const ShotContext& context)
{
    return DrawPresetDialog(context, ID_DELETE_MACHINE_PRESET);
}

QImage DrawNameEntry(const ShotContext& context)
{
    QImage image;
    DrawConnectedMainWindow(context, [&image](CVXM350View& view) {
        CModalRunner::ScopedHook modalHook([&image](QDialog& dialog) {
            if (auto* pEntry = dynamic_cast<CSaveDlg*>(&dialog)) {
                image = CWindowShots::Grab(*pEntry);
                return IDCANCEL;
            }
            if (auto* pPresets = dynamic_cast<CProgramDlg*>(&dialog)) {
                pPresets->Grid().SetFocusCell(3, 1);
                pPresets->ActionButton().click();
            }
            return IDCANCEL;
        });
        view.OnCmdMsg(ID_SAVE_MACHINE_PRESET);
    });
    return image;
}

const CWindowShots::Registrar s_load({"preset-load", "machine presets: load", &DrawLoad});
const CWindowShots::Registrar s_save({"preset-save", "machine presets: save as", &DrawSave});
const CWindowShots::Registrar s_delete({"preset-delete", "machine presets: delete", &DrawDelete});
const CWindowShots::Registrar s_name({"preset-name", "the preset-name entry for preset 3",
                                      &DrawNameEntry});

} // namespace
