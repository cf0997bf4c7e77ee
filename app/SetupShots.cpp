// Screenshot entries of the version dialog (over the program connected to the tuned
// simulator, so the device's version shows), the about dialog, the setup dialog on each
// page, the administrator password and the box of a missing help file. The about, setup and
// password dialogs are opened by nothing in the program.
#include "app/AppGlobals.h"
#include "app/CAboutDlg.h"
#include "app/CAddSet_Dlg.h"
#include "app/CAdd_PW_Dlg.h"
#include "app/CHelpCommands.h"
#include "app/CMessageBox.h"
#include "app/CVXM350View.h"
#include "app/CVersionDlg.h"
#include "app/ISetupHost.h"
#include "app/MainWindowShot.h"
#include "res/CDesktopOpener.h"
#include "res/CModalRunner.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"

#include <QCoreApplication>

namespace {

// A dialog as its modal run shows it, drawn by the runner's hook and then cancelled.
QImage DrawModal(CModalDialog& dialog, const std::function<void(QDialog&)>& prepare = {})
{
    CreateProgramFonts();
    QImage image;
    CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
        if (prepare)
            prepare(shown);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        image = CWindowShots::Grab(shown);
        return static_cast<int>(IDCANCEL);
    });
    dialog.DoModal();
    return image;
}

QImage DrawVersion(const ShotContext& context)
{
    QImage image;
    DrawConnectedMainWindow(context, [&](CVXM350View& view) {
        CVersionDlg dialog(&view);
        image = DrawModal(dialog);
    });
    return image;
}

QImage DrawAbout(const ShotContext&)
{
    CAboutDlg dialog;
    return DrawModal(dialog);
}

// A host that is not connected and does nothing: the dialog is only drawn.
class CIdleHost : public ISetupHost
{
public:
    bool IsConnected() override { return false; }
    void ReadAllFromDevice(int) override {}
    void ToggleConnection() override {}
    void SwitchLanguage() override {}
};

QImage DrawSetup(int nPage)
{
    CIdleHost host;
    CAddSet_Dlg dialog(host);
    return DrawModal(dialog,
                     [nPage](QDialog& shown) { static_cast<CAddSet_Dlg&>(shown).ShowPage(nPage); });
}

QImage DrawSetupPage0(const ShotContext&)
{
    return DrawSetup(0);
}

QImage DrawSetupPage1(const ShotContext&)
{
    return DrawSetup(1);
}

QImage DrawPassword(const ShotContext&)
{
    CAdd_PW_Dlg dialog;
    return DrawModal(dialog);
}

// The help command with no help file in the start directory.
QImage DrawHelpMissing(const ShotContext&)
{
    CreateProgramFonts();
    const std::string strCn = g_szHelpPathCn;
    const std::string strEn = g_szHelpPathEn;
    g_szHelpPathCn = "/nonexistent/CH_Help.chm";
    g_szHelpPathEn = "/nonexistent/EN_Help.chm";
    QImage image;
    {
        CDesktopOpener::ScopedHook openerHook([](const QUrl&) { return false; });
        CMessageBox::ScopedHook boxHook([&image](CMessageBox& box) {
            image = CWindowShots::Grab(box);
            return IDOK;
        });
        CHelpCommands::OnHelp();
    }
    g_szHelpPathCn = strCn;
    g_szHelpPathEn = strEn;
    return image;
}

const CWindowShots::Registrar s_version({"version", "the version dialog over the connected program",
                                         &DrawVersion});
const CWindowShots::Registrar s_about({"about", "the about dialog (opened by nothing)",
                                       &DrawAbout});
const CWindowShots::Registrar
    s_setup0({"setup-page0", "the setup dialog, page 0 (opened by nothing)", &DrawSetupPage0});
const CWindowShots::Registrar s_setup1({"setup-page1", "the setup dialog, page 1: the presets",
                                        &DrawSetupPage1});
const CWindowShots::Registrar
    s_password({"admin-password", "the administrator password of the setup dialog", &DrawPassword});
const CWindowShots::Registrar s_helpMissing({"help-missing", "the box of a missing help file",
                                             &DrawHelpMissing});

} // namespace
