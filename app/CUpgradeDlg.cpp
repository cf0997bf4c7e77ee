/*
 * Runs the firmware-upgrade dialog. The constructor binds and wires the controls, and OnInitDialog
 * sets their texts, starts the probe thread and publishes the two adapters through
 * g_pUpgradeStatus and g_pUpgradeProgress, so the worker can post statuses and move the bar.
 * Update loads the file from the path edit, counts USB devices, checks whether the network is
 * reachable, and then either starts at once or shows a popup; RunCommand turns the popup's command
 * id into StartUsbUpdate or StartNetworkUpdate. A start whose link does not open arms the probe
 * timer and sets g_bUpgradeWaiting, and the probe's posted result then either starts the bar or
 * shows the failure. Quit, the close box and the destructor all reach EndProbe, which sets
 * m_bClosing so that later probe results are ignored.
 */
#include "app/CUpgradeDlg.h"

#include "app/CMessageBox.h"
#include "app/CUpData_Thread.h"
#include "app/ConnectionTexts.h"
#include "app/UpgradeTexts.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "comm/serial/EnumComPorts.h"
#include "controls/base/ScaledTimer.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/Utf8.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsUpgrade.h"
#include "res/WinResTypes.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {

// Used by the key filter: Return, the keypad's Enter and Escape are the only keys it swallows.
bool IsEnterOrEscape(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Escape;
}

} // namespace

// --- the adapters the worker writes through

void CUpgradeDlg::CStatusAdapter::ShowUpgradeStatus(UpgradeStatus eStatus)
{
    // While the dialog cancels, the status line keeps what it shows.
    if (g_bUpgradeCancel)
        return;
    // Posted rather than called, so the worker's thread never touches the label; OnUpgradeStatus
    // reads the status back from wParam on the interface thread.
    m_dialog.PostMessage(WM_UPGRADE_STATUS, static_cast<WPARAM>(eStatus), 0);
}

void CUpgradeDlg::CProgressAdapter::SetPos(int nPos)
{
    // Called from the worker's thread directly on the bar; no message is posted for positions.
    m_dialog.m_Progress.SetPos(nPos);
}

int CUpgradeDlg::CProgressAdapter::GetPos() const
{
    return m_dialog.m_Progress.GetPos();
}

void CUpgradeDlg::CProgressAdapter::GetRange(int& nLower, int& nUpper) const
{
    // Once a start has opened its link, this reports the range StartProgress set: 0 to the
    // firmware block count.
    nLower = m_dialog.m_Progress.GetRangeMin();
    nUpper = m_dialog.m_Progress.GetRangeMax();
}

// --- construction

CUpgradeDlg::CUpgradeDlg(IUpgradeHost& host, QWidget* pParent) : CModalDialog(pParent), m_host(host)
{
    setObjectName(QStringLiteral("UpgradeDialog"));
    // Each Bind pairs a template control id with a member, and Build then creates them on this
    // dialog.
    CDialogBuilder builder(IDD_UPGRADE_DLG);
    builder.Bind(IDC_UPGRADE_COM_LIST, &m_cbComPort);
    builder.Bind(IDC_UPGRADE_CANCEL, &m_btnCancel);
    builder.Bind(IDC_UPGRADE_FILE_GROUP, &m_gbFile);
    builder.Bind(IDC_UPGRADE_LINK_GROUP, &m_gbLink);
    builder.Bind(IDC_UPGRADE_LINK_LABEL, &m_stLink);
    builder.Bind(IDC_UPGRADE_STATUS, &m_stStatus);
    builder.Bind(IDC_UPGRADE_PROGRESS, &m_Progress);
    builder.Bind(IDC_UPGRADE_FILE_LABEL, &m_stFile);
    builder.Bind(IDC_UPGRADE_PATH, &m_editPath);
    builder.Bind(IDC_UPGRADE_UPDATE, &m_btnUpdate);
    builder.Bind(IDC_UPGRADE_BROWSE, &m_btnBrowse);
    builder.Bind(IDC_LINK_USB, &m_rdUsb);
    builder.Bind(IDC_UPGRADE_WIFI, &m_rdWifi);
    builder.Bind(IDC_LINK_COM, &m_rdCom);
    builder.Build(this);
    // No button is default or auto-default, so Enter activates no button; together with the key
    // filter, it only moves the focus.
    for (QPushButton* pButton : {&m_btnCancel, &m_btnUpdate, &m_btnBrowse}) {
        pButton->setAutoDefault(false);
        pButton->setDefault(false);
    }
    m_editPath.setAccessibleName(QStringLiteral("firmware file"));
    m_stStatus.setAccessibleName(QStringLiteral("upgrade status"));
    m_Progress.setAccessibleName(QStringLiteral("upgrade progress"));
    connect(&m_btnUpdate, &QPushButton::clicked, this, &CUpgradeDlg::OnUpdate);
    connect(&m_btnBrowse, &QPushButton::clicked, this, &CUpgradeDlg::OnBrowse);
    connect(&m_btnCancel, &QPushButton::clicked, this, &CUpgradeDlg::OnCancelUpdate);
    // The filter goes on the dialog and on every child that exists after Build, so Enter and
    // Escape are caught whichever control has the focus.
    installEventFilter(this);
    for (QWidget* pChild : findChildren<QWidget*>())
        pChild->installEventFilter(this);
}

CUpgradeDlg::~CUpgradeDlg()
{
    // Ends the probe even when the dialog is destroyed without going through a close.
    EndProbe();
    // The globals are cleared only while they still point at this dialog's adapters, so another
    // dialog that has since published its own keeps them.
    if (g_pUpgradeStatus.load() == &m_statusAdapter)
        g_pUpgradeStatus = nullptr;
    if (g_pUpgradeProgress.load() == &m_progressAdapter)
        g_pUpgradeProgress = nullptr;
}

BOOL CUpgradeDlg::OnInitDialog()
{
    FillComPortList();
    // The language is read once here; the texts set below do not follow a later change of
    // g_bChineseUi.
    const bool bChinese = g_bChineseUi != 0;
    setWindowTitle(CStringTable::Text(IDS_UPGRADE_CAPTION, bChinese));
    // The group boxes' captions change without a repaint: they lie below the cut.
    m_gbFile.SetText(CStringTable::Text(IDS_UPGRADE_FILE_GROUP, bChinese), FALSE);
    m_gbLink.SetText(CStringTable::Text(IDS_UPGRADE_LINK_GROUP, bChinese), FALSE);
    m_stFile.SetWindowText(CStringTable::Text(IDS_UPGRADE_FILE_LABEL, bChinese));
    m_stLink.SetWindowText(CStringTable::Text(IDS_UPGRADE_LINK_GROUP, bChinese));
    m_btnUpdate.setText(CStringTable::Text(IDS_UPGRADE_UPDATE, bChinese));
    m_btnBrowse.setText(CStringTable::Text(IDS_UPGRADE_BROWSE, bChinese));
    m_btnCancel.setText(CStringTable::Text(IDS_UPGRADE_QUIT, bChinese));

    // The lambda runs on the probe thread and asks the host to open the upgrade link, passing
    // bRetry and the quit event through. The outcome comes back to this dialog as
    // WM_UPGRADE_PROBE_RESULT.
    m_pProbeThread = std::make_unique<CUpData_Thread>(
        [this](bool bRetry, const CEvent& quit) {
            return m_host.ProbeUpgradeLink(bRetry ? TRUE : FALSE, quit) != FALSE;
        },
        MessageTarget());
    // The thread is created here; a start arms it with StartTimer only when its link does not
    // open.
    m_pProbeThread->CreateThread();

    g_bUpgradeWaiting = 0;
    m_editPath.setText(QString::fromStdString(g_strFirmwarePath));
    m_Progress.SetShowPercent(true);
    // The adapters are published only after the bar and the status line are set up.
    g_pUpgradeProgress = &m_progressAdapter;
    m_stStatus.SetTextColor(kStatusColor);
    m_stStatus.SetWindowText(QString());
    g_pUpgradeStatus = &m_statusAdapter;

    setFixedSize(kClientWidth, kClientHeight);
    // OnUpdate uses this menu's first submenu when there is exactly one USB device and the network
    // is reachable.
    m_menuLink.LoadMenu(IDR_LINK_MENU);
    return TRUE;
}

void CUpgradeDlg::FillComPortList()
{
    std::vector<SComPortInfo> ports;
    EnumComPorts(ports, false);
    // ChooseComPort returns the names to list, the index to select and the port to remember,
    // starting from the previous m_strComPort.
    const ComPortChoice choice = ChooseComPort(ports, m_strComPort);
    m_cbComPort.clear();
    for (const std::string& strName : choice.names)
        m_cbComPort.addItem(QString::fromStdString(strName));
    m_cbComPort.setCurrentIndex(choice.nSelected);
    m_strComPort = choice.strPort;
}

// --- Browse, Update and the link popups

void CUpgradeDlg::OnBrowse()
{
    m_host.BrowseFirmwareFile();
    // The edit shows whatever the host's browse left in g_strFirmwarePath.
    m_editPath.setText(QString::fromStdString(g_strFirmwarePath));
}

void CUpgradeDlg::OnUpdate()
{
    g_bHandshakePending = 0;
    // Ignored while an upgrade runs or a start waits on the probe, so two starts cannot overlap.
    if (g_bUpgradeMode || g_bUpgradeWaiting)
        return;
    // A file that cannot be upgraded from is refused while the link is still as it was;
    // the start on the chosen link loads it again.
    if (!LoadChosenFile())
        return;
    // The current link is dropped and the HID list is rebuilt, so n below counts the devices
    // matching now.
    m_host.Disconnect();
    g_FreeUsbDevices.clear();
    m_host.EnumHidDevices();
    // Every matching device: the claims of other running copies are not consulted here.
    g_FreeUsbDevices = g_UsbDevicePaths;
    const std::size_t n = g_FreeUsbDevices.size();
    const bool bReachable = m_host.IsNetworkReachable();
    // There are five cases. One USB device with a reachable network shows the fixed menu, whose
    // network item reads the device IP. Several devices get a built popup. A single device alone
    // starts at once. No device starts over the network if it is reachable; otherwise a notice is
    // shown. For example, n = 3 with the network reachable gives USB1..USB3 (ids 6600..6602) and
    // then the IP.
    if (n == 1 && bReachable) {
        m_menuLink.SetItemText(ID_CONNECT_NETWORK, QString::fromStdString(g_strDeviceIp));
        if (QMenu* pPopup = m_menuLink.GetSubMenu(0))
            RunCommand(TrackBelowUpdate(*pPopup));
    } else if (n > 1) {
        QMenu menu;
        // At most kUsbMenuMax items; devices beyond the 101st get no entry and cannot be chosen.
        const int nItems = std::min<int>(static_cast<int>(n), kUsbMenuMax);
        for (int i = 0; i < nItems; ++i)
            menu.addAction(QStringLiteral("USB%1").arg(i + 1))->setData(kUsbMenuFirst + i);
        if (bReachable)
            menu.addAction(QString::fromStdString(g_strDeviceIp))->setData(ID_CONNECT_NETWORK);
        RunCommand(TrackBelowUpdate(menu));
    } else if (n == 1) {
        StartUsbUpdate(g_FreeUsbDevices[0]);
    } else if (bReachable) {
        StartNetworkUpdate();
    } else {
        AfxMessageBox(FromUtf8(UiText(g_strNoConnectionCn, g_strNoConnectionEn)), MB_OK, 2000);
    }
}

UINT CUpgradeDlg::TrackBelowUpdate(QMenu& menu)
{
    // The popup opens 2 pixels below the Update button's lower-left corner, in screen coordinates,
    // and Track returns the chosen command id.
    const QPoint ptScreen = m_btnUpdate.mapToGlobal(QPoint(0, m_btnUpdate.height() + 2));
    return CPopupMenuRunner::Track(menu, ptScreen);
}

void CUpgradeDlg::RunCommand(UINT nId)
{
    // Ids outside these three cases do nothing.
    if (nId == ID_CONNECT_USB)
        OnMenuUsb();
    else if (nId == ID_CONNECT_NETWORK)
        OnMenuNetwork();
    else if (nId >= kUsbMenuFirst && nId < kUsbMenuFirst + kUsbMenuMax)
        OnUsbDeviceMenu(nId);
}

void CUpgradeDlg::OnUsbDeviceMenu(UINT nId)
{
    // RunCommand has already checked that nId is in range, so nIndex is 0..100; the size check
    // refuses an index past the current device list.
    const std::size_t nIndex = nId - kUsbMenuFirst;
    if (nIndex < g_FreeUsbDevices.size())
        StartUsbUpdate(g_FreeUsbDevices[nIndex]);
}

void CUpgradeDlg::OnMenuUsb()
{
    // Reached from the fixed menu, which OnUpdate shows only when exactly one free device exists.
    if (!g_FreeUsbDevices.empty())
        StartUsbUpdate(g_FreeUsbDevices[0]);
}

void CUpgradeDlg::OnMenuNetwork()
{
    StartNetworkUpdate();
}

// --- starting

bool CUpgradeDlg::LoadChosenFile()
{
    // What an earlier upgrade left ("Update successfully" at 100 %) does not stay over a new
    // start, nor over a refused file, whose box says why.
    ClearStatus();
    // A hand-edited path becomes the firmware path before the host loads from it.
    g_strFirmwarePath = m_editPath.text().toStdString();
    return m_host.LoadFirmwareFile(TRUE) != FALSE;
}

void CUpgradeDlg::ClearStatus()
{
    SetStatusText(QString());
    m_Progress.SetPos(0);
}

void CUpgradeDlg::StartUsbUpdate(const std::string& strPath)
{
    // Cancel and waiting are reset, and the file is loaded again, before the old link is dropped
    // and the link type is set.
    g_bUpgradeCancel = 0;
    g_bUpgradeWaiting = 0;
    if (!LoadChosenFile())
        return;
    m_host.Disconnect();
    g_nLinkType = LINK_USB;
    g_bLinkTypeUnchanged = 0;
    // If the device opens, the bar starts at once. Otherwise the probe is armed every
    // kProbeElapseMs (500), and g_bUpgradeWaiting makes Update return early until a result
    // arrives.
    if (m_host.OpenUsbForUpgrade(strPath)) {
        StartProgress();
        return;
    }
    m_pProbeThread->StartTimer(kProbeElapseMs);
    g_bUpgradeWaiting = 1;
}

void CUpgradeDlg::StartNetworkUpdate()
{
    g_bUpgradeCancel = 0;
    g_bUpgradeWaiting = 0;
    if (!LoadChosenFile())
        return;
    m_host.Disconnect();
    g_nLinkType = LINK_NETWORK;
    g_bLinkTypeUnchanged = 0;
    // The same steps as the USB start, with the network link and no device path.
    if (m_host.OpenNetworkForUpgrade()) {
        StartProgress();
        return;
    }
    m_pProbeThread->StartTimer(kProbeElapseMs);
    g_bUpgradeWaiting = 1;
}

void CUpgradeDlg::StartProgress()
{
    // The bar counts firmware blocks, so the worker's SetPos is in blocks; for example, position
    // 10 of 40 blocks shows 25 %.
    m_Progress.SetRange(0, g_nFirmwareBlockCount);
    m_Progress.SetPos(0);
}

// --- the probe's result and the worker's statuses

bool CUpgradeDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CUpgradeDlg> kMap[] = {
        {WM_UPGRADE_PROBE_RESULT, &CUpgradeDlg::OnUpgradeProbeResult},
        {WM_UPGRADE_STATUS, &CUpgradeDlg::OnUpgradeStatus},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

// WM_UPGRADE_PROBE_RESULT (0, 1 opened / 0 failed).
LRESULT CUpgradeDlg::OnUpgradeProbeResult(WPARAM, LPARAM lParam)
{
    // Once EndProbe has set m_bClosing, late results are not acted on; EndProbe itself handles a
    // link the probe opened.
    if (m_bClosing)
        return 0;
    const bool bOpened = lParam != 0;
    // This flag never resets: after any result reports an opened link, EndProbe leaves the link to
    // the upgrade.
    m_bOpenTaken = m_bOpenTaken || bOpened;
    m_host.FinishProbe(bOpened ? TRUE : FALSE);
    // Only an opened link restarts the bar and stops the probe timer.
    if (bOpened) {
        StartProgress();
        m_pProbeThread->StopTimer();
    }
    // Waiting ends with either result, so Update works again.
    g_bUpgradeWaiting = 0;
    if (!bOpened)
        SetStatusText(FromUtf8(UpgradeStatusText(UpgradeStatus::Failed)));
    return 0;
}

// WM_UPGRADE_STATUS (status, 0).
LRESULT CUpgradeDlg::OnUpgradeStatus(WPARAM wParam, LPARAM)
{
    // This matches the adapter's own check: a status posted just before an abort began is dropped
    // here.
    if (g_bUpgradeCancel)
        return 0;
    SetStatusText(FromUtf8(UpgradeStatusText(static_cast<UpgradeStatus>(wParam))));
    return 0;
}

void CUpgradeDlg::SetStatusText(const QString& strText)
{
    m_stStatus.SetWindowText(strText);
}

// --- closing

void CUpgradeDlg::OnCancelUpdate()
{
    // A Quit that arrives after closing has begun does nothing.
    if (m_bClosing)
        return;
    // During an upgrade the user is asked first; NO keeps both the dialog and the upgrade.
    if (g_bUpgradeMode) {
        if (!AskToQuit())
            return;
        // The upgrade ended while the question was open, and its ending has been reported
        // (a link opened since then is not the upgrade's): nothing is left to abort.
        if (!g_bUpgradeMode) {
            CloseDialog(IDCANCEL);
            return;
        }
        // The cancel flag is raised only around AbortUpgrade, so statuses produced by the abort
        // are neither posted nor shown.
        g_bUpgradeCancel = 1;
        m_host.AbortUpgrade();
        g_bUpgradeCancel = 0;
        CloseDialog(IDCANCEL);
        return;
    }
    // A start that is waiting on the probe has its timer stopped before the close ends the thread.
    if (g_bUpgradeWaiting && m_pProbeThread)
        m_pProbeThread->StopTimer();
    CloseDialog(IDCANCEL);
}

bool CUpgradeDlg::AskToQuit()
{
    CMessageBox box(CStringTable::Text(IDS_UPGRADE_QUESTION), MB_YESNO,
                    CStringTable::Text(IDS_APP_TITLE), -4, this);
    // An upgrade that ends while the question is open (success, failure, a lost link) leaves
    // nothing to quit: the question closes as NO and the dialog shows how it ended.
    QTimer watch;
    // Each tick looks for an upgrade that has ended while the box is still unanswered (result 0)
    // and rejects the box, so DoModal returns something other than IDYES.
    connect(&watch, &QTimer::timeout, &box, [&box] {
        if (!g_bUpgradeMode && box.GetResult() == 0)
            static_cast<QDialog&>(box).reject();
    });
    // The watch timer lives in this frame and stops as soon as the question returns.
    watch.start(ScaledTimerMs(kQuestionWatchMs));
    return box.DoModal() == IDYES;
}

void CUpgradeDlg::CloseDialog(int nResult)
{
    // The probe ends before the dialog does, so no probe result reaches a closed dialog.
    EndProbe();
    EndDialog(nResult);
}

void CUpgradeDlg::EndProbe()
{
    // This is set first, even when there is no thread, so queued probe results and further Quits
    // are ignored from here on.
    m_bClosing = true;
    if (!m_pProbeThread)
        return;
    m_pProbeThread->Quit();
    // A probe that opened the link while the dialog was closing: nothing took it over.
    if (m_pProbeThread->Result() == 1 && !m_bOpenTaken)
        m_host.CloseProbedLink();
    // After the reset, the destructor's second call returns at the null check.
    m_pProbeThread.reset();
}

// The close box: as Quit, after the current message.
void CUpgradeDlg::closeEvent(QCloseEvent* pEvent)
{
    // The close is refused, and OnCancelUpdate runs later from the event queue, so the quit
    // question is not shown from inside the close event.
    pEvent->ignore();
    QMetaObject::invokeMethod(this, &CUpgradeDlg::OnCancelUpdate, Qt::QueuedConnection);
}

// Escape never closes the dialog.
void CUpgradeDlg::reject() {}

bool CUpgradeDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Runs for the dialog and every child, so a swallowed Enter or Escape never reaches the
    // focused control.
    if (PreTranslateMessage(pEvent))
        return true;
    return CModalDialog::eventFilter(pWatched, pEvent);
}

bool CUpgradeDlg::PreTranslateMessage(QEvent* pEvent)
{
    // ShortcutOverride is caught too, so no shortcut bound to these keys fires.
    if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::ShortcutOverride)
        return false;
    const auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (!IsEnterOrEscape(*pKey))
        return false;
    // Only the key press moves the focus; the override event is just accepted.
    if (pEvent->type() == QEvent::KeyPress)
        setFocus();
    pEvent->accept();
    return true;
}

void CUpgradeDlg::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    // The shared dialog brush fills the whole dialog when it exists, otherwise the palette's
    // window colour; the base class paints on top.
    painter.fillRect(rect(), g_brDialogBack.IsCreated() ? g_brDialogBack.Color()
                                                        : palette().window().color());
    CModalDialog::paintEvent(pEvent);
}
