#include "app/CUpgradeCommands.h"

#include "app/CUpgradeDlg.h"
#include "app/CVXM350View.h"
#include "app/ConnectionTexts.h"
#include "app/UpgradeTexts.h"
#include "comm/CDeviceSession.h"
#include "comm/CUpgradeOperations.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/qt/Utf8.h"
#include "res/AfxMessageBox.h"
#include "res/CFileDialogRunner.h"
#include "res/CStringTable.h"
#include "res/CTypedFileName.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsUpgrade.h"
#include "res/WinResTypes.h"

#include <QFileInfo>

namespace {

// Message-box values: 2000 a notice, 2001 a failure (both close by themselves); -2 / -3 the
// prompt caption in Chinese / English without a time-out.
constexpr int kNotice = 2000;
constexpr int kFailure = 2001;
// The suffix of a firmware file: Browse's default, and the one a name typed without a dot
// gets when it is not there as it stands.
QString FirmwareSuffix()
{
    return QStringLiteral("bin");
}

int PromptValue()
{
    return g_bChineseUi ? -2 : -3;
}

} // namespace

CUpgradeCommands::CUpgradeCommands(CVXM350View& view) : m_view(view) {}

CDeviceSession& CUpgradeCommands::Session()
{
    return m_view.Session();
}

void CUpgradeCommands::OnFirmwareUpgrade()
{
    if (!m_view.HasSession())
        return;
    g_bUpgradeWaiting = 0;
    m_bLinkTaken = false;
    {
        CUpgradeDlg dialog(*this, &m_view);
        dialog.DoModal();
    }
    g_bUpgradeWaiting = 0;
    g_pUpgradeProgress = nullptr;
    g_pUpgradeStatus = nullptr;
    g_bUpgradeMode = 0;
    if (m_view.IsConnected())
        return;
    // A link chosen for an upgrade that never opened (or was closed again) is no link.
    g_nLinkType = LINK_NONE;
    // Cancelled, failed, or never opened: the link the upgrade took is lost, and comes back
    // as any lost link does. After a success the restarting device is found again by itself.
    if (m_bLinkTaken && !g_bUpdateSucceeded)
        ReconnectAsAfterLoss();
}

void CUpgradeCommands::ReconnectAsAfterLoss()
{
    // As after a lost link: a USB device that is there is opened, a network device is
    // connected once it answers again. The upgrade's own failure box has told the user, so
    // the attempts that follow show no "Connection failure!" for the same outage.
    m_view.Connection().ReconnectAfterLoss(LINK_NONE);
}

// --- the file

BOOL CUpgradeCommands::BrowseFirmwareFile()
{
    FileDialogRequest request;
    request.bOpen = true;
    request.strFolder = QString::fromStdString(m_view.ViewSettings().StartFolder(4));
    request.strFilter = CStringTable::Text(IDS_UPGRADE_FILE_FILTER);
    request.strDefaultSuffix = FirmwareSuffix();
    const QString strChosen = CFileDialogRunner::Run(request, &m_view);
    if (strChosen.isEmpty())
        return FALSE;
    g_strFirmwarePath = strChosen.toStdString();
    const QFileInfo chosen(strChosen);
    if (chosen.suffix() != FirmwareSuffix())
        return FALSE;
    // The chosen file's folder becomes the firmware folder; the process's current directory
    // stays where the help files are looked up.
    m_view.ViewSettings().FilePath(4) = chosen.absolutePath().toStdString();
    m_view.SaveDspMcuSettings();
    return TRUE;
}

CTypedFileName CUpgradeCommands::ReadFirmwareField()
{
    const QString strTyped = QString::fromStdString(g_strFirmwarePath);
    if (strTyped.trimmed().isEmpty())
        return {};
    const CTypedFileName::Rules rules{true, FirmwareSuffix(), false};
    return CTypedFileName::Read(QString::fromStdString(m_view.ViewSettings().StartFolder(4)),
                                strTyped, rules);
}

BOOL CUpgradeCommands::LoadFirmwareFile(BOOL)
{
    // A name that leads nowhere leaves no path, which loads as no file.
    const CTypedFileName name = ReadFirmwareField();
    g_strFirmwarePath =
        name.eKind == CTypedFileName::Kind::Refused ? std::string() : name.strPath.toStdString();
    const CFirmwareFile::Result eResult =
        CUpgradeOperations(Session()).LoadFirmwareFile(g_strFirmwarePath);
    if (eResult != CFirmwareFile::Result::Loaded) {
        // A path that could not be opened is forgotten; a file that opened stays chosen.
        if (eResult == CFirmwareFile::Result::Missing || eResult == CFirmwareFile::Result::Folder ||
            eResult == CFirmwareFile::Result::Unreadable)
            g_strFirmwarePath.clear();
        const QString strWhy = name.eRefusal == CTypedFileName::Refusal::Unreadable
                                   ? name.RefusalText()
                                   : FromUtf8(FirmwareRefusalText(eResult));
        AfxMessageBox(CStringTable::Text(IDS_UPGRADE_FILE_ERROR) + QLatin1Char('\n') + strWhy,
                      MB_OK, PromptValue());
        return FALSE;
    }
    if (auto* pBar = m_view.ControlOf<CGradientProgressCtrl>(IDC_MAIN_TRANSFER_BAR))
        pBar->SetRange(0, CUpgradeOperations(Session()).BlockCount());
    return TRUE;
}

// --- the link

void CUpgradeCommands::Disconnect()
{
    m_bLinkTaken = m_bLinkTaken || m_view.IsConnected();
    m_view.Disconnect();
}

void CUpgradeCommands::EnumHidDevices()
{
    m_view.EnumHidDevices();
}

bool CUpgradeCommands::IsNetworkReachable()
{
    return Session().Net().m_bReachable != 0;
}

BOOL CUpgradeCommands::OpenUsbForUpgrade(const std::string& strPath)
{
    m_bLinkTaken = true;
    return CUpgradeOperations(Session()).OpenUsbForUpgrade(strPath) ? TRUE : FALSE;
}

BOOL CUpgradeCommands::OpenNetworkForUpgrade()
{
    m_bLinkTaken = true;
    return CUpgradeOperations(Session()).OpenNetworkForUpgrade() ? TRUE : FALSE;
}

BOOL CUpgradeCommands::ProbeUpgradeLink(BOOL bRetry, const CEvent& quit)
{
    return CUpgradeOperations(Session()).ProbeUpgradeLink(bRetry != FALSE, &quit) ? TRUE : FALSE;
}

void CUpgradeCommands::FinishProbe(BOOL bOpened)
{
    const bool bUsb = g_nLinkType == LINK_USB;
    CUpgradeOperations(Session()).FinishProbe(bOpened != FALSE);
    if (bOpened || !bUsb)
        return; // the network's failure comes back as WM_UPGRADE_LINK_FAILED
    m_view.ShowConnectFailure();
    if (g_pUpgradeStatus.load() != nullptr)
        AfxMessageBox(CStringTable::Text(IDS_UPGRADE_ABORTED), MB_OK | MB_ICONEXCLAMATION,
                      kFailure);
    g_nLinkType = LINK_NONE;
}

void CUpgradeCommands::CloseProbedLink()
{
    if (g_nLinkType == LINK_USB) {
        Session().Usb().CloseUsb();
    } else if (g_nLinkType == LINK_NETWORK) {
        Session().Net().Close();
        g_bNetworkOpen = 0;
    }
    g_bUpgradeMode = 0;
    g_nLinkType = LINK_NONE;
}

void CUpgradeCommands::AbortUpgrade()
{
    if (m_view.IsConnected()) {
        m_view.StopWorker(1);
        m_view.Connection().CloseByLinkType();
    }
    g_bUpgradeMode = 0;
    AfxMessageBox(CStringTable::Text(IDS_UPGRADE_ABORTED), MB_OK | MB_ICONEXCLAMATION, kFailure);
}

// --- the endings

LRESULT CUpgradeCommands::OnUpgradeDone(WPARAM, LPARAM lParam)
{
    // A removal of the restarting device may have ended the upgrade already.
    if (lParam != HEXEnd || !g_bUpgradeMode)
        return 0;
    EndWithSuccess(true);
    return 0;
}

void CUpgradeCommands::EndWithSuccess(bool bClearMode)
{
    const bool bNetwork = g_nLinkType == LINK_NETWORK;
    m_view.StopWorker(1);
    if (bClearMode)
        g_bUpgradeMode = 0;
    m_view.Connection().CloseByLinkType();
    // The network module restarts with the processor: the reachability thread must find it
    // again (after its wait for a finished upgrade) before the program connects to it.
    if (bNetwork)
        Session().Net().m_bReachable = 0;
    AfxMessageBox(FromUtf8(UiText(g_strUpgradeDoneCn, g_strUpgradeDoneEn)), MB_OK, kNotice);
    g_bUpdateSucceeded = 1;
}

LRESULT CUpgradeCommands::OnUpgradeLinkFailed(WPARAM, LPARAM)
{
    m_view.ShowConnectFailure();
    AfxMessageBox(FromUtf8(UiText(g_strUpgradeFailedCn, g_strUpgradeFailedEn)),
                  MB_OK | MB_ICONEXCLAMATION, kFailure);
    g_nLinkType = LINK_NONE;
    return 0;
}

void CUpgradeCommands::HandleDeviceRemoval()
{
    // After the last step was answered the processor restarts into its new firmware.
    // The USB link clears g_bUpgradeMode after this, so that it reports no USB failure of
    // its own for an upgrade's device.
    if (g_bUpgradeMode && g_bUpgradeFinished) {
        EndWithSuccess(false);
        return;
    }
    // Closed before the failure is told, so that the window shows the link lost meanwhile.
    m_view.StopWorker(1);
    m_view.Connection().CloseByLinkType();
    if (g_bUpgradeMode) {
        AfxMessageBox(FromUtf8(UiText(g_strUpgradeFailedCn, g_strUpgradeFailedEn)),
                      MB_OK | MB_ICONEXCLAMATION, kFailure);
        ShowFailedStatus();
    }
}

void CUpgradeCommands::ShowFailedStatus()
{
    if (IStatusText* pStatus = g_pUpgradeStatus.load())
        pStatus->ShowUpgradeStatus(UpgradeStatus::Failed);
}
