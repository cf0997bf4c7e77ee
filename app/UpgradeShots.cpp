// Screenshot entries of the firmware-upgrade dialog (idle with a file chosen, running part-way,
// failed), of its message boxes (a refused file with its reason, a file in a folder that
// cannot be read, the question when cancelling) and of the link chooser (USB chosen; COM
// chosen with its list), which nothing opens.
#include "app/CConnectDlg.h"
#include "app/CUpgradeDlg.h"
#include "app/MessageBoxShot.h"
#include "app/UpgradeTexts.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/qt/Utf8.h"
#include "res/CModalRunner.h"
#include "res/CStringTable.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsFiles.h"
#include "res/ResourceIdsUpgrade.h"
#include "res/WinResTypes.h"

#include <functional>

namespace {

// A host that opens nothing: the dialog is only drawn.
class CShotHost : public IUpgradeHost
{
public:
    // Every override fails or does nothing, so whatever the dialog asks of its host while it is
    // drawn (browsing, loading, opening a link, probing) comes back refused and changes no state
    // outside the dialog.
    BOOL BrowseFirmwareFile() override { return FALSE; }
    BOOL LoadFirmwareFile(BOOL) override { return FALSE; }
    void Disconnect() override {}
    void EnumHidDevices() override {}
    bool IsNetworkReachable() override { return false; }
    BOOL OpenUsbForUpgrade(const std::string&) override { return FALSE; }
    BOOL OpenNetworkForUpgrade() override { return FALSE; }
    BOOL ProbeUpgradeLink(BOOL, const CEvent&) override { return FALSE; }
    void FinishProbe(BOOL) override {}
    void CloseProbedLink() override {}
    void AbortUpgrade() override {}
};

// The dialog as its modal run shows it, with a file chosen, after pose has set its state.
QImage DrawUpgrade(const std::function<void(CUpgradeDlg&)>& pose)
{
    // The program's fonts are created before the dialog is constructed, as every drawing entry
    // here does before building a window.
    CreateProgramFonts();
    // The global firmware path is saved, then set for the drawing so the dialog comes up with a
    // file chosen; it is put back only after the dialog is gone.
    const std::string strSavedPath = g_strFirmwarePath;
    g_strFirmwarePath = "/home/installer/firmware/DSP_V2.05.bin";
    CShotHost host;
    QImage image;
    {
        // The dialog lives in this inner scope, so it is destroyed before the globals below are
        // reset.
        CUpgradeDlg dialog(host);
        // The hook takes the place of the modal run: pose sets the state on the dialog captured by
        // reference, the grab draws it, and IDCANCEL ends DoModal at once.
        CModalRunner::ScopedHook modalHook([&](QDialog&) {
            pose(dialog);
            image = CWindowShots::Grab(dialog);
            return static_cast<int>(IDCANCEL);
        });
        dialog.DoModal();
    }
    // Both pointers are cleared only after the dialog's scope has ended, and then the saved path
    // is restored, so the entry leaves these globals as null and the path as it found it.
    g_pUpgradeStatus = nullptr;
    g_pUpgradeProgress = nullptr;
    g_strFirmwarePath = strSavedPath;
    return image;
}

QImage DrawIdle(const ShotContext&)
{
    // An empty pose leaves the dialog exactly as constructed, the idle state.
    return DrawUpgrade([](CUpgradeDlg&) {});
}

QImage DrawRunning(const ShotContext&)
{
    return DrawUpgrade([](CUpgradeDlg& dialog) {
        // Position 2270 of a range of 5990 shows the bar about 38% full (2270 / 5990 ≈ 0.379).
        dialog.ProgressBar().SetRange(0, 5990);
        dialog.ProgressBar().SetPos(2270);
        // The status line gets the programming text in the interface's language, converted from
        // UTF-8 to a QString.
        dialog.SetStatusText(FromUtf8(UpgradeStatusText(UpgradeStatus::Programming)));
    });
}

QImage DrawFailed(const ShotContext&)
{
    return DrawUpgrade([](CUpgradeDlg& dialog) {
        dialog.ProgressBar().SetRange(0, 5990);
        // 830 of 5990 leaves the bar about 14% full when the failure is shown.
        dialog.ProgressBar().SetPos(830);
        dialog.SetStatusText(FromUtf8(UpgradeStatusText(UpgradeStatus::Failed)));
    });
}

QImage DrawFileError(const ShotContext& context)
{
    // The message is the refusal heading, a line break, then the too-large reason below it.
    const QString strText = CStringTable::Text(IDS_UPGRADE_FILE_ERROR) + QLatin1Char('\n') +
                            FromUtf8(FirmwareRefusalText(CFirmwareFile::Result::TooLarge));
    // The second argument depends only on the context's language: -2 for Chinese, -3 otherwise.
    return DrawMessageBox(strText, context.bChinese ? -2 : -3);
}

QImage DrawFolderUnreadable(const ShotContext& context)
{
    // The folder text's placeholder is filled with a sample folder path by QString::arg.
    const QString strText = CStringTable::Text(IDS_UPGRADE_FILE_ERROR) + QLatin1Char('\n') +
                            CStringTable::Text(IDS_FILE_FOLDER_UNREADABLE)
                                .arg(QStringLiteral("/home/installer/firmware/2024"));
    return DrawMessageBox(strText, context.bChinese ? -2 : -3);
}

QImage DrawCancelQuestion(const ShotContext&)
{
    // MB_YESNO gives the question its Yes and No buttons.
    return DrawMessageBox(CStringTable::Text(IDS_UPGRADE_QUESTION), -4, MB_YESNO);
}

QImage DrawChooser(int nLinkType)
{
    CreateProgramFonts();
    // The global link type is saved and set so the chooser opens with the requested link chosen;
    // it is restored after the dialog's scope ends.
    const int nSaved = g_nLinkType;
    g_nLinkType = nLinkType;
    QImage image;
    {
        CConnectDlg dialog;
        // The hook grabs the dialog it is handed and returns IDCANCEL, so DoModal returns without
        // any link being opened.
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            image = CWindowShots::Grab(shown);
            return static_cast<int>(IDCANCEL);
        });
        dialog.DoModal();
    }
    g_nLinkType = nSaved;
    return image;
}

QImage DrawChooserUsb(const ShotContext&)
{
    return DrawChooser(LINK_USB);
}

QImage DrawChooserCom(const ShotContext&)
{
    return DrawChooser(LINK_SERIAL);
}

// Each registrar couples an entry name and its description with the function that draws it.
const CWindowShots::Registrar s_idle({"firmware-upgrade", "the firmware upgrade, a file chosen",
                                      &DrawIdle});
const CWindowShots::Registrar s_running({"firmware-upgrade-running",
                                         "the firmware upgrade part-way", &DrawRunning});
const CWindowShots::Registrar s_failed({"firmware-upgrade-failed", "the firmware upgrade failed",
                                        &DrawFailed});
const CWindowShots::Registrar s_fileError({"firmware-file-error", "a refused firmware file",
                                           &DrawFileError});
const CWindowShots::Registrar s_folderUnreadable({"firmware-folder-unreadable",
                                                  "a firmware file in a folder that cannot be read",
                                                  &DrawFolderUnreadable});
const CWindowShots::Registrar s_cancel({"firmware-cancel-question",
                                        "cancelling a running firmware upgrade",
                                        &DrawCancelQuestion});

// The two chooser entries differ only in the link type passed: LINK_USB here, LINK_SERIAL for the
// COM entry.
const CWindowShots::Registrar s_chooser({"link-chooser", "the link chooser, USB chosen",
                                         &DrawChooserUsb});
const CWindowShots::Registrar s_chooserCom({"link-chooser-com",
                                            "the link chooser, COM chosen with its list",
                                            &DrawChooserCom});

} // namespace
