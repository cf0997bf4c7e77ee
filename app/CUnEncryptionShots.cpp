// Screenshot entries of the tuning lock and the PC files: the password dialog in both
// modes, the lock overlay (nothing in the program shows it), the main window locked, and
// the boxes of a refused file and of a wrong password.
#include "app/CEncryption.h"
#include "app/CUnEncryption.h"
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "app/MessageBoxShot.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/qt/Utf8.h"
#include "res/CModalRunner.h"
#include "res/CWindowShots.h"
#include "res/WinResTypes.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The dialog as it runs, three characters typed.
QImage DrawPassword(int nMode)
{
    QImage shot;
    CUnEncryption dialog;
    dialog.m_nMode = nMode;
    CModalRunner::ScopedHook modalHook([&](QDialog&) {
        dialog.m_editPassword->setText(QStringLiteral("123"));
        shot = CWindowShots::Grab(dialog);
        return IDCANCEL;
    });
    dialog.DoModal();
    return shot;
}

QImage DrawPasswordSet(const ShotContext&)
{
    return DrawPassword(CUnEncryption::MODE_SET);
}

QImage DrawPasswordUnlock(const ShotContext&)
{
    return DrawPassword(CUnEncryption::MODE_UNLOCK);
}

QImage DrawOverlay(const ShotContext&)
{
    CEncryption overlay(nullptr);
    overlay.resize(1272, 430);
    return CWindowShots::Grab(overlay);
}

QImage DrawMainLocked(const ShotContext& context)
{
    return DrawConnectedMainWindow(context, &LockForShot);
}

// The password dialog's boxes have no caption of their own.
QImage DrawBox(std::string_view strText, int nValue)
{
    return DrawMessageBox(FromUtf8(strText), nValue, MB_OK, QString());
}

QImage DrawFileReadError(const ShotContext&)
{
    return DrawBox(UiText(g_strReadPresetFileErrCn, g_strReadPresetFileErrEn),
                   g_bChineseUi ? -2 : -3);
}

QImage DrawPasswordMismatch(const ShotContext&)
{
    return DrawBox(UiText(g_strPasswordMismatchCn, g_strPasswordMismatchEn), 2000);
}

const CWindowShots::Registrar s_password({"lock-password", "the lock's password dialog, set mode",
                                          &DrawPasswordSet});
const CWindowShots::Registrar s_unlock({"lock-password-unlock",
                                        "the lock's password dialog, unlock mode",
                                        &DrawPasswordUnlock});
const CWindowShots::Registrar s_overlay({"lock-overlay", "the lock overlay (nothing shows it)",
                                         &DrawOverlay});
const CWindowShots::Registrar s_mainLocked({"main-locked", "the main window, tuning locked",
                                            &DrawMainLocked});
const CWindowShots::Registrar s_readError({"file-read-error", "a refused preset file's message",
                                           &DrawFileReadError});
const CWindowShots::Registrar s_mismatch({"password-mismatch", "a wrong unlock password's message",
                                          &DrawPasswordMismatch});

} // namespace

void LockForShot(CVXM350View& view)
{
    CModalRunner::ScopedHook modalHook([](QDialog& dialog) {
        auto& password = dynamic_cast<CUnEncryption&>(dialog);
        password.m_editPassword->setText(QStringLiteral("123456"));
        password.m_btnOk->click();
        return dialog.result();
    });
    view.LockParameters(TRUE);
}
