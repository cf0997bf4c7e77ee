// Screenshot entries of the popups of the main view's preset and settings buttons, as the
// connected program shows them (texts, greys, checks), both also with the tuning locked,
// when their editing items are greyed.
#include "app/CConnectionRole.h"
#include "app/CPresetsRole.h"
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "res/CMenu.h"
#include "res/CPopupMenuRunner.h"
#include "res/CWindowShots.h"
#include "res/ResourceIds.h"

#include <QMenu>

namespace {

// The popup as the button's command prepares it, drawn.
QImage GrabPopup(CVXM350View& view, UINT nButton, QMenu* pPopup)
{
    // A missing popup gives a null QImage, which the Draw functions pass on as their shot.
    if (pPopup == nullptr)
        return {};
    {
        // The hook answers every menu run with 0, so the button's command fills the popup (texts,
        // greys, checks) and returns with no item acted on; the hook is removed when this scope
        // ends, before the grab.
        CPopupMenuRunner::ScopedHook menuHook(
            [](const std::vector<PopupMenuItem>&, const QPoint&) { return 0u; });
        view.OnCmdMsg(nButton);
    }
    // WA_DontShowOnScreen and adjustSize lay the popup out at its own size without a window
    // appearing; it is hidden again once grabbed.
    pPopup->setAttribute(Qt::WA_DontShowOnScreen);
    pPopup->adjustSize();
    const QImage image = CWindowShots::Grab(*pPopup);
    pPopup->hide();
    return image;
}

QImage DrawPresetMenu(const ShotContext& context, bool bLocked)
{
    QImage shot;
    // The popup image is written into shot by the callback; the image DrawConnectedMainWindow
    // returns is not used, so the entry yields only the popup.
    DrawConnectedMainWindow(context, [&shot, bLocked](CVXM350View& view) {
        // The tuning is locked before the command runs, so the popup is prepared with its editing
        // items greyed.
        if (bLocked)
            LockForShot(view);
        // Submenu 0 of the preset menu is the popup the preset button's command prepares.
        shot = GrabPopup(view, IDC_MAIN_PRESET_MENU, view.Presets().PresetMenu().GetSubMenu(0));
    });
    return shot;
}

QImage DrawPresetMenuUnlocked(const ShotContext& context)
{
    return DrawPresetMenu(context, false);
}

QImage DrawPresetMenuLocked(const ShotContext& context)
{
    return DrawPresetMenu(context, true);
}

QImage DrawSettingsMenu(const ShotContext& context, bool bLocked)
{
    QImage shot;
    DrawConnectedMainWindow(context, [&shot, bLocked](CVXM350View& view) {
        if (bLocked)
            LockForShot(view);
        // The settings popup is taken from the connection role's settings menu, submenu 0, after
        // the same preparation by its button's command.
        shot =
            GrabPopup(view, IDC_MAIN_SETTINGS_MENU, view.Connection().SettingsMenu().GetSubMenu(0));
    });
    return shot;
}

QImage DrawSettingsMenuUnlocked(const ShotContext& context)
{
    return DrawSettingsMenu(context, false);
}

QImage DrawSettingsMenuLocked(const ShotContext& context)
{
    return DrawSettingsMenu(context, true);
}

const CWindowShots::Registrar s_preset({"preset-menu", "the preset button's popup",
                                        &DrawPresetMenuUnlocked});
const CWindowShots::Registrar s_presetLocked({"preset-menu-locked",
                                              "the preset button's popup, tuning locked",
                                              &DrawPresetMenuLocked});
const CWindowShots::Registrar s_settings({"settings-menu", "the settings button's popup",
                                          &DrawSettingsMenuUnlocked});
const CWindowShots::Registrar s_settingsLocked({"settings-menu-locked",
                                                "the settings button's popup, tuning locked",
                                                &DrawSettingsMenuLocked});

} // namespace
