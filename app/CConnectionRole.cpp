#include "app/CConnectionRole.h"

#include "app/CDisplayDlg.h"
#include "app/CTuningLock.h"
#include "app/CUpgradeCommands.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "app/ConnectionTexts.h"
#include "comm/CDeviceOperations.h"
#include "comm/CDeviceSession.h"
#include "comm/CommGlobals.h"
#include "comm/serial/CSerialPort.h"
#include "controls/base/ScaledTimer.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/labels/CShow_Link.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CAdv_Seting.h"
#include "pages/input/InputPageState.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/Utf8.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

constexpr int kUsbMenuMax = static_cast<int>(ID_USB_DEVICE_LAST - ID_USB_DEVICE_FIRST) + 1;
constexpr double kDisconnectWaitMs = 500;

// The reconnect schedule's wait: a single-shot timer of the view, whose end calls onDue.
class CReconnectTimer final : public IReconnectTimer
{
public:
    CReconnectTimer(QObject& owner, std::function<void()> onDue) : m_pTimer(new QTimer(&owner))
    {
        m_pTimer->setSingleShot(true);
        QObject::connect(m_pTimer, &QTimer::timeout, &owner, std::move(onDue));
    }
    void Start(double dNominalMs) override { m_pTimer->start(ScaledTimerMs(dNominalMs)); }
    void Stop() override { m_pTimer->stop(); }

private:
    QTimer* m_pTimer; // the view's child
};

} // namespace

CConnectionRole::CConnectionRole(CVXM350View& view, CKTV_Data* pModel)
    : m_view(view), m_pModel(pModel),
      m_pReconnectTimer(std::make_unique<CReconnectTimer>(view, [this] { OnReconnectDue(); })),
      m_schedule(*m_pReconnectTimer),
      m_netProbe(theApp.GetNetProbe(), [this] { m_schedule.OnDeviceGone(); }),
      m_pConnectButton(CDialogBuilder::Item<CXPButton>(&view, IDC_MAIN_CONNECT)),
      m_pSettingsButton(CDialogBuilder::Item<CXPButton>(&view, IDC_MAIN_SETTINGS_MENU)),
      m_pCaption(CDialogBuilder::Item<CShow_Link>(&view, IDC_MAIN_LINK_CAPTION)),
      m_pLamp(CDialogBuilder::Item<CBitmapSlider>(&view, IDC_MAIN_LINK_LAMP)),
      m_pViewBar(CDialogBuilder::Item<CGradientProgressCtrl>(&view, IDC_MAIN_TRANSFER_BAR))
{
    // The engine, the links, the worker and the idle source; their messages go to the view.
    m_pSession = std::make_unique<CDeviceSession>(
        CDeviceSession::Parts{*view.ViewTarget(), theApp.GetHidBackend(), theApp.GetSettings(),
                              *this, m_netProbe, pModel});
    m_pOperations = std::make_unique<CDeviceOperations>(m_pSession.get(), pModel, *this);
    m_pSession->SetConnected(false);
    m_pSerialPort = std::make_unique<CSerialPort>(m_pSession->Command());
    m_pSerialPort->SetErrorReporter(ShowSerialPortError);
    m_ClientSocket.SetCommand(&m_pSession->Command());
}

CConnectionRole::~CConnectionRole()
{
    CloseSession();
}

void CConnectionRole::CreateControls()
{
    m_pViewBar->SetBkColor(0x808080);
}

void CConnectionRole::ShowUnlinked()
{
    m_pCaption->StartBlink();
    m_byLinkLamp = 0;
    m_pLamp->setEnabled(false);
    SetLinkLamp(0);
}

void CConnectionRole::CreateWindows()
{
    m_pDisplayDlg = std::make_unique<CDisplayDlg>(&m_view);
    g_pDisplayDlg = m_pDisplayDlg.get();
    g_pDisplayDlg->HideTransfer();
    g_pProgress = &g_pDisplayDlg->Progress();
    m_menuSettings.LoadMenu(IDR_SETTINGS_MENU);
    m_menuLink.LoadMenu(IDR_LINK_MENU);
}

QObject* CConnectionRole::TransferWindow() const
{
    return m_pDisplayDlg.get();
}

int CConnectionRole::StartWorker()
{
    const int nResult = m_pSession->StartWorker();
    if (g_pAdvSetingDlg != nullptr)
        g_pAdvSetingDlg->EnableDeviceButton(TRUE);
    return nResult;
}

int CConnectionRole::StopWorker(int bWait)
{
    const int nResult = m_pSession->StopWorker(bWait);
    if (g_pAdvSetingDlg != nullptr)
        g_pAdvSetingDlg->EnableDeviceButton(FALSE);
    return nResult;
}

void CConnectionRole::StopThreads(const std::function<void(const char*)>& observe)
{
    if (m_pSession == nullptr)
        return;
    StopWorker(1);
    observe("worker");
    m_pSession->Usb().ReleaseUsbPath();
    observe("usb");
    m_pSession->Net().StopPing(false);
    observe("ping");
    if (m_pSerialPort != nullptr)
        m_pSerialPort->Close();
    // Nor does the program connect again by itself once it ends (a box may still be up).
    m_schedule.Stop();
}

void CConnectionRole::CloseSession()
{
    m_schedule.Stop();
    EndDeviceLook();
    m_pSerialPort.reset();
    m_ClientSocket.Close();
    m_ClientSocket.SetCommand(nullptr);
    m_pOperations->DetachSession();
    m_pSession.reset();
}

bool CConnectionRole::IsConnected()
{
    return m_pSession != nullptr && m_pSession->IsConnected();
}

// --- caption and lamp

// The connect button's faces: connected or not, in the interface language. Under the
// pointer it shows the same state (not the other one, which left a click that connects or
// disconnects looking undone while the pointer stayed on the button).
void CConnectionRole::SetConnectFace(bool bConnected)
{
    if (g_bChineseUi)
        m_pConnectButton->SetBitmaps(bConnected ? 8741 : 8751, bConnected ? 8740 : 8750,
                                     bConnected ? 8740 : 8750, 0, 0, 0);
    else
        m_pConnectButton->SetBitmaps(bConnected ? 8743 : 8753, bConnected ? 8742 : 8752,
                                     bConnected ? 8742 : 8752, 0, 0, 0);
}

void CConnectionRole::ShowLinkState(BOOL bConnected)
{
    m_bOnline = bConnected != FALSE;
    SetConnectFace(m_bOnline);
    const std::string_view strText = bConnected ? UiText(g_strConnectedCn, g_strConnectedEn)
                                                : UiText(g_strNotConnectedCn, g_strNotConnectedEn);
    if (bConnected)
        m_pCaption->StopBlink();
    else
        m_pCaption->StartBlink();
    m_pCaption->SetText(FromUtf8(strText));
}

// The connect button's face and the caption as they show the link, in the new language
// (the synchronisation flag is clear while a recall or the connect's read runs, when the
// device is online all the same), and the transfer window's texts.
void CConnectionRole::ApplyLanguage()
{
    SetConnectFace(m_bOnline);
    m_pCaption->SetText(FromUtf8(m_bOnline ? UiText(g_strConnectedCn, g_strConnectedEn)
                                           : UiText(g_strNotConnectedCn, g_strNotConnectedEn)));
    if (m_pDisplayDlg)
        m_pDisplayDlg->ApplyLanguage();
}

void CConnectionRole::ApplyMenuSkin()
{
    if (g_bChineseUi)
        m_pSettingsButton->SetBitmaps(8702, 8711, 8711, 8711, 8711, 8711);
    else
        m_pSettingsButton->SetBitmaps(8721, 8731, 8731, 8731, 8731, 8731);
}

void CConnectionRole::HideCaption()
{
    m_pCaption->hide();
}

void CConnectionRole::SetLinkLamp(BYTE byOn)
{
    m_byLinkLamp = byOn ? 1 : 0;
    const UINT nBitmap = byOn ? 1274 : 1275;
    // Every status reply the view takes sets the lamp: the one shown already stays as it is.
    if (m_pLamp->GetChannelId() == nBitmap)
        return;
    m_pLamp->SetBitmapChannel(nBitmap, nBitmap, FALSE);
}

// --- failure texts

void CConnectionRole::ShowConnectFailure()
{
    ShowConnectFailure(g_nLinkType);
}

void CConnectionRole::ShowConnectFailure(int nLinkType)
{
    switch (nLinkType) {
    case LINK_USB:
        AfxMessageBox(FromUtf8(UiText(g_strUsbConnFailCn, g_strUsbConnFailEn)),
                      MB_OK | MB_ICONASTERISK, 2000);
        break;
    case LINK_NETWORK:
        AfxMessageBox(FromUtf8(UiText(g_strWifiConnFailCn, g_strWifiConnFailEn)),
                      MB_OK | MB_ICONASTERISK, 2000);
        break;
    default:
        break;
    }
}

void CConnectionRole::ShowNotConnected()
{
    if (g_nLinkType == LINK_USB || g_nLinkType == LINK_NETWORK)
        ShowConnectFailure();
    else
        AfxMessageBox(FromUtf8(UiText(g_strNotConnectedCn, g_strNotConnectedEn)), MB_OK,
                      g_bChineseUi ? -2 : -3);
}

void CConnectionRole::ShowUsbConnectFailure()
{
    if (!g_bUpgradeMode)
        AfxMessageBox(FromUtf8(UiText(g_strUsbConnFailCn, g_strUsbConnFailEn)),
                      MB_OK | MB_ICONASTERISK, 2000);
}

void CConnectionRole::ShowVersionMismatch()
{
    const BYTE byMajor = g_szDeviceVersion[7];
    const int nMajor = byMajor >= '0' && byMajor <= '9' ? byMajor - '0' : 0;
    QString strText;
    if (nMajor < 1)
        strText = FromUtf8(UiText(g_strOlderDeviceCn, g_strOlderDeviceEn)).arg(1);
    else
        strText =
            FromUtf8(UiText(g_strNewerDeviceCn, g_strNewerDeviceEn)).arg(QChar(char16_t(byMajor)));
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION, g_bChineseUi ? -4 : -5);
}

// --- the connect button and its popups

void CConnectionRole::TrackBelow(QMenu& menu, const QWidget* pButton)
{
    const QPoint ptScreen = pButton->mapToGlobal(QPoint(0, pButton->height() + 2));
    if (const UINT nId = CPopupMenuRunner::Track(menu, ptScreen))
        m_view.OnCmdMsg(nId);
}

// Online, the button closes the link, and nothing connects again by itself. Otherwise it
// tries at once, also while an attempt still waits for the device to answer: that attempt
// is dropped for the new one.
void CConnectionRole::OnConnectButton()
{
    if (m_pSession == nullptr)
        return;
    g_bHandshakePending = 0;
    if (IsConnected()) {
        const bool bOnline = m_bOnline;
        DisconnectLink();
        if (bOnline) {
            m_schedule.EndOutage();
            return;
        }
    }
    m_schedule.OnUserAttempt();
    g_FreeUsbDevices.clear();
    m_pSession->Usb().EnumHidDevices();
    for (const std::string& strPath : g_UsbDevicePaths) {
        if (m_pSession->Usb().IsUsbPathFree(strPath))
            g_FreeUsbDevices.push_back(strPath);
    }
    const std::size_t n = g_FreeUsbDevices.size();
    const bool bReachable = m_pSession->Net().m_bReachable != 0;
    if (n == 1 && bReachable) {
        m_menuLink.SetItemText(ID_CONNECT_NETWORK, FromUtf8(g_strWifiLabel));
        if (QMenu* pPopup = m_menuLink.GetSubMenu(0))
            TrackBelow(*pPopup, m_pConnectButton);
    } else if (n > 1) {
        TrackUsbDeviceMenu(bReachable);
    } else if (n == 1) {
        if (!ConnectUsbPath(g_FreeUsbDevices[0]))
            ShowUsbConnectFailure();
    } else if (bReachable) {
        ConnectNetwork();
    } else {
        AfxMessageBox(FromUtf8(UiText(g_strNoConnectionCn, g_strNoConnectionEn)),
                      MB_OK | MB_ICONASTERISK, 2000);
    }
}

// "USB1".."USBn" (at most 101), and the device address when the network is reachable.
void CConnectionRole::TrackUsbDeviceMenu(bool bWithNetwork)
{
    QMenu menu;
    const int nItems = std::min<int>(static_cast<int>(g_FreeUsbDevices.size()), kUsbMenuMax);
    for (int i = 0; i < nItems; ++i)
        menu.addAction(QStringLiteral("USB%1").arg(i + 1))->setData(ID_USB_DEVICE_FIRST + i);
    if (bWithNetwork)
        menu.addAction(QString::fromStdString(GetDeviceAddress().strIp))
            ->setData(ID_CONNECT_NETWORK);
    TrackBelow(menu, m_pConnectButton);
}

// The settings popup (menu 113) below its button; while the tuning is locked its editing
// items are greyed.
void CConnectionRole::OnConnectMenuButton()
{
    CTuningLock::EnableEditItems(m_menuSettings);
    if (QMenu* pPopup = m_menuSettings.GetSubMenu(0))
        TrackBelow(*pPopup, m_pSettingsButton);
}

void CConnectionRole::OnUsbDeviceMenu(UINT nId)
{
    if (m_pSession == nullptr)
        return;
    const int nIndex = static_cast<int>(nId) - static_cast<int>(ID_USB_DEVICE_FIRST);
    if (nIndex < 0 || nIndex >= static_cast<int>(g_FreeUsbDevices.size()))
        return;
    m_schedule.OnUserAttempt();
    if (!ConnectUsbPath(g_FreeUsbDevices[nIndex]))
        ShowUsbConnectFailure();
}

void CConnectionRole::OnMenuConnectUsb()
{
    if (m_pSession == nullptr)
        return;
    m_schedule.OnUserAttempt();
    g_nLinkType = LINK_USB;
    if (m_pSession->Usb().OpenUsb()) {
        StartUsbSession();
        return;
    }
    ShowUsbConnectFailure();
    g_nLinkType = LINK_NONE;
}

void CConnectionRole::OnMenuConnectNetwork()
{
    ConnectNetwork();
}

// --- connecting

int CConnectionRole::ConnectUsbPath(const std::string& strPath)
{
    if (!m_pSession->Usb().IsUsbPathFree(strPath))
        return FALSE;
    if (!m_pSession->OpenUsbPath(strPath))
        return FALSE;
    StartUsbSession();
    return TRUE;
}

// Steps 3 to 5 of a USB connect: queue and flags cleared, handshake queued, worker started.
// The device shows online once its version has passed (OnDeviceVersion).
void CConnectionRole::StartUsbSession()
{
    g_nLinkType = LINK_USB;
    m_schedule.OnLinkOpened();
    m_pOperations->BeginConnect();
    StartWorker();
}

BOOL CConnectionRole::ConnectNetwork(bool bByUser)
{
    if (m_pSession == nullptr || g_nLinkType != LINK_NONE)
        return FALSE;
    if (bByUser)
        m_schedule.OnUserAttempt();
    g_nLinkType = LINK_NETWORK;
    if (m_pSession->Net().IsDeviceOnLan() && m_pSession->OpenNetwork()) {
        m_schedule.OnLinkOpened();
        g_nReconnectCount = 0;
        m_pOperations->BeginConnect();
        StartWorker();
        return TRUE;
    }
    if (m_schedule.OnNotFound())
        ShowConnectFailure();
    g_nLinkType = LINK_NONE;
    // Connected again once found again.
    m_pSession->Net().m_bReachable = 0;
    return FALSE;
}

void CConnectionRole::ConnectNetworkWhenDue()
{
    if (m_pSession == nullptr || g_nLinkType != LINK_NONE || !m_schedule.OnDeviceFound())
        return;
    if (ConnectNetwork(false))
        m_view.PostMessage(WM_STOP_PING, 0, 0);
}

// The device was found while the schedule held the attempt back. Its wait over, the device
// is connected now, unless it has been lost from sight since (the reachability thread then
// reports it again). Until then it is looked at again now and then: one that went
// unanswered has gone (its port closed, or it is switched off), and the reachability thread
// looks for it anew; when it answers again it is connected at once.
void CConnectionRole::OnReconnectDue()
{
    if (m_pSession == nullptr || g_nLinkType != LINK_NONE)
        return;
    switch (m_schedule.OnDue()) {
    case CReconnectSchedule::Due::Connect:
        if (m_pSession->Net().m_bReachable != 0)
            ConnectNetworkWhenDue();
        break;
    case CReconnectSchedule::Due::LookAgain:
        LookAtFoundDevice();
        break;
    case CReconnectSchedule::Due::Gone:
        m_pSession->Net().m_bReachable = 0;
        break;
    }
}

void CConnectionRole::LookAtFoundDevice()
{
    if (m_deviceLook.valid() &&
        m_deviceLook.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    m_lookQuit.Reset();
    CNet_Socket& net = m_pSession->Net();
    m_deviceLook =
        std::async(std::launch::async, [&net, this] { return net.PingDevice(&m_lookQuit); });
}

void CConnectionRole::EndDeviceLook()
{
    if (!m_deviceLook.valid())
        return;
    m_lookQuit.Set();
    m_deviceLook.wait();
    m_deviceLook = {};
}

// Nothing calls it: connects again the way the current link type was opened.
void CConnectionRole::Reconnect()
{
    switch (g_nLinkType) {
    case LINK_USB:
        if (!m_pSession->Usb().OpenUsb()) {
            ShowConnectFailure();
            return;
        }
        m_pSession->SetConnected(true);
        m_pOperations->BeginConnect();
        break;
    case LINK_NETWORK:
        ConnectNetwork();
        break;
    default:
        return;
    }
    StartWorker();
}

// --- closing

void CConnectionRole::CloseByLinkType()
{
    switch (g_nLinkType) {
    case LINK_USB:
        m_pSession->Usb().CloseUsb();
        break;
    case LINK_NETWORK:
        CloseNetwork();
        break;
    case LINK_SERIAL:
        CloseSerialPort();
        break;
    default:
        break;
    }
}

// Stop the worker, wait 500 ms (scaled), close the link by its type.
void CConnectionRole::DisconnectLink()
{
    StopWorker(1);
    std::this_thread::sleep_for(CTiming::Scaled(kDisconnectWaitMs));
    CloseByLinkType();
}

void CConnectionRole::Disconnect()
{
    if (!IsConnected())
        return;
    StopWorker(1);
    CloseByLinkType();
}

int CConnectionRole::CloseNetwork()
{
    m_ClientSocket.Close();
    m_pSession->Net().Close();
    m_pOperations->LinkClosed();
    if (g_pDisplayDlg != nullptr)
        g_pDisplayDlg->ProgressBar()->SetPos(0);
    ShowLinkState(FALSE);
    SetLinkLamp(0);
    if (g_pDisplayDlg != nullptr)
        g_pDisplayDlg->HideTransfer();
    g_nLinkType = LINK_NONE;
    g_bNetworkOpen = 0;
    return 1;
}

// The USB link's side of closing (CUsbLink::CloseUsb).
void CConnectionRole::OnUsbClosed()
{
    m_pOperations->LinkClosed();
    m_pOperations->ForgetPendingItems();
    if (g_pDisplayDlg != nullptr)
        g_pDisplayDlg->ProgressBar()->SetPos(0);
    if (g_pDisplayDlg != nullptr)
        g_pDisplayDlg->HideTransfer();
    ShowLinkState(FALSE);
    SetLinkLamp(0);
}

// The open USB device was unplugged: the worker first, then the link.
void CConnectionRole::HandleDeviceRemoval()
{
    CUpgradeCommands(m_view).HandleDeviceRemoval();
}

BOOL CConnectionRole::ReopenNetwork()
{
    m_pSession->Net().Close();
    std::this_thread::sleep_for(CTiming::Scaled(kDisconnectWaitMs));
    const bool bOpen = m_pSession->Net().Connect();
    if (bOpen && g_pDisplayDlg != nullptr)
        g_pDisplayDlg->HideTransfer();
    return bOpen ? TRUE : FALSE;
}

void CConnectionRole::OnFirmwareUpgrade()
{
    CUpgradeCommands(m_view).OnFirmwareUpgrade();
}

// --- messages

LRESULT CConnectionRole::OnUpgradeDone(WPARAM wParam, LPARAM lParam)
{
    return CUpgradeCommands(m_view).OnUpgradeDone(wParam, lParam);
}

LRESULT CConnectionRole::OnUpgradeLinkFailed(WPARAM wParam, LPARAM lParam)
{
    return CUpgradeCommands(m_view).OnUpgradeLinkFailed(wParam, lParam);
}

LRESULT CConnectionRole::OnStartConnect()
{
    if (m_pSession == nullptr)
        return 0;
    if (m_pSession->Usb().OpenUsb())
        StartUsbSession();
    // Whatever the USB side did, a network device may still be found.
    m_pSession->Net().StartPing();
    return 0;
}

LRESULT CConnectionRole::OnDeviceVersion()
{
    // Posted before a close: nothing to check, and no box while the queue lock is held.
    if (!IsConnected())
        return 0;
    // The device answers: a later failure waits the back-off's first delay again.
    m_schedule.OnDeviceAnswered();
    const int nCheck = CDeviceOperations::CheckDeviceVersion(g_szDeviceVersion);
    if (nCheck != 0) {
        // Another device, or another version, at the connect or on a link the worker opened
        // again: closed, and not connected again by itself.
        DisconnectLink();
        m_schedule.EndOutage();
        m_pOperations->AbandonConnect();
        if (nCheck == 2)
            ShowVersionMismatch();
        // Blanks, still terminated.
        std::scoped_lock lock(g_csSendQueue);
        std::fill(g_szDeviceVersion.begin(), g_szDeviceVersion.end() - 1, BYTE(' '));
        g_szDeviceVersion.back() = 0;
        return 0;
    }
    ShowLinkState(TRUE);
    m_schedule.EndOutage();
    if (!m_pOperations->ContinueAfterVersion())
        ShowConnectFailure();
    return 0;
}

// Nothing posts WM_NETWORK_RECONNECT; one attempt per message.
LRESULT CConnectionRole::OnNetworkReconnect()
{
    if (m_pSession == nullptr)
        return 0;
    const int nCount = ++g_nReconnectCount;
    if (nCount < 3 && ReopenNetwork()) {
        m_pOperations->ResetParser();
        StartWorker();
        return 0;
    }
    StopWorker(1);
    CloseNetwork();
    g_nReconnectCount = 0;
    ShowConnectFailure();
    return 0;
}

// The link is closed first, so that the window shows it lost (the caption and the connect
// button offline) while the boxes are up; their text is the lost link's. The failure is
// told once per outage: a device that keeps being lost (it accepts the connection and then
// answers nothing) is lost silently from the second time on. The boxes run the event loop:
// no automatic attempt starts before the loss is counted.
LRESULT CConnectionRole::OnLinkLost()
{
    if (!IsConnected())
        return 0;
    StopWorker(1);
    const int nLinkType = g_nLinkType;
    m_schedule.HoldAttempts();
    CloseByLinkType();
    m_pOperations->LinkLost();
    if (g_bUpgradeMode) {
        const std::string_view strFailed = UiText(g_strUpgradeFailedCn, g_strUpgradeFailedEn);
        AfxMessageBox(FromUtf8(strFailed), MB_OK | MB_ICONEXCLAMATION, 2001);
        CUpgradeCommands::ShowFailedStatus();
        g_bUpgradeMode = 0;
    }
    if (!m_schedule.IsFailureTold())
        ShowConnectFailure(nLinkType);
    ReconnectAfterLoss(nLinkType);
    return 0;
}

void CConnectionRole::ReconnectAfterLoss(int nLinkType)
{
    if (m_pSession == nullptr)
        return;
    // The caller has told the user; the failure counts as told for the rest of the outage.
    m_schedule.OnLoss();
    // A lost USB device is connected again when it is plugged in again (OnUsbReopen), a
    // serial one by the user. A link of either kind that was taken from the connection
    // (LINK_NONE) comes back as at the start: a USB device that is there is opened at once.
    if (nLinkType != LINK_NETWORK && nLinkType != LINK_NONE)
        return;
    if (nLinkType == LINK_NONE && m_pSession->Usb().OpenUsb()) {
        StartUsbSession();
        return;
    }
    // A lost network device must be found again before it is connected again: on a shared
    // network or on loopback nothing else makes it unknown.
    m_pSession->Net().m_bReachable = 0;
    m_pSession->Net().StartPing();
}

LRESULT CConnectionRole::OnLinkReopened(bool bBack)
{
    if (bBack)
        m_pOperations->ReadAfterReturn();
    else if (m_bOnline)
        m_pOperations->RereadAfterReopen();
    return 0;
}

LRESULT CConnectionRole::OnUsbReopen()
{
    if (m_pSession == nullptr)
        return 0;
    if (IsConnected()) {
        if (g_nLinkType != LINK_USB)
            return 0;
        // The worker's next write opens it again (CLinkWorker::WriteUsb); its report buffers
        // are its own meanwhile.
        m_pSession->Usb().DropHandle();
        return 1;
    }
    if (!m_pSession->Usb().ReopenUsb())
        return 0;
    StartUsbSession();
    return 1;
}

LRESULT CConnectionRole::OnStopPing()
{
    if (m_pSession != nullptr)
        m_pSession->Net().StopPing(true);
    return 0;
}

LRESULT CConnectionRole::OnDeviceReachable()
{
    ConnectNetworkWhenDue();
    return 0;
}

// A write or read batch end was answered; a batch queued behind it keeps the busy state.
LRESULT CConnectionRole::OnTransferDone()
{
    m_pOperations->EndTransferBatch();
    return 0;
}

LRESULT CConnectionRole::OnDeviceChange()
{
    if (m_pSession == nullptr)
        return 0;
    m_pSession->Usb().OnDeviceChangeMessage();
    return TRUE;
}

LRESULT CConnectionRole::OnDeviceNeedsFirmware()
{
    Disconnect();
    AfxMessageBox(FromUtf8(UiText(g_strNeedsFirmwareCn, g_strNeedsFirmwareEn)),
                  MB_OK | MB_ICONEXCLAMATION, 2001);
    return 0;
}

// WM_COMMAND_RESULT (0, 1 success / 0 failure): the answer to the Wi-Fi module's factory
// reset, or the network write step giving up. The device is then at its default address,
// which for this program is the one it started with (an override given at the start, else
// the factory address): it never turns to another.
LRESULT CConnectionRole::OnNetworkResult(LPARAM lParam)
{
    std::string_view strText;
    if (g_nLinkType == LINK_USB) {
        m_pOperations->EndFactoryReset();
        if (lParam == 1 && g_pAdvSetingDlg != nullptr) {
            SetDeviceAddress(g_strDefaultDeviceIp, g_nDefaultDevicePort);
            CVXM350App::ApplyDeviceAddressOverrides();
            g_pAdvSetingDlg->ShowNetworkAddress();
        }
        strText = lParam == 1 ? UiText(g_strWifiResetOkCn, g_strWifiResetOkEn)
                              : UiText(g_strWifiResetFailCn, g_strWifiResetFailEn);
    } else if (g_nLinkType == LINK_NETWORK) {
        SetDeviceAddress(g_strDefaultDeviceIp, g_nDefaultDevicePort);
        CVXM350App::ApplyDeviceAddressOverrides();
        if (g_pAdvSetingDlg != nullptr)
            g_pAdvSetingDlg->ShowNetworkAddress();
        OnConnectButton();
        if (m_pSession != nullptr)
            m_pSession->Net().m_bReachable = 0;
        strText = UiText(g_strWifiConnFailCn, g_strWifiConnFailEn);
    } else {
        return 0;
    }
    AfxMessageBox(FromUtf8(strText), MB_OK, 2000);
    return 0;
}

// --- the transfer window

void CConnectionRole::ResetTransferProgress()
{
    if (g_pDisplayDlg == nullptr)
        return;
    g_pDisplayDlg->ProgressBar()->SetRange(0, m_pOperations->SendCount());
    g_pDisplayDlg->ProgressBar()->SetPos(0);
}

// A batch has been queued: the bar of the transfer window (and for the bulk operations the
// form's own) runs over its frames, and the window shows: over the view for a recall and
// the bulk transfers, beside it for the connect's read and the read of a device back.
void CConnectionRole::OnBatchQueued(TransferKind eKind, int nRangeEnd)
{
    const bool bWindow = g_pDisplayDlg != nullptr;
    switch (eKind) {
    case TransferKind::ConnectRead:
    case TransferKind::ReturnRead:
    case TransferKind::PresetRecall:
        ResetTransferProgress();
        if (bWindow)
            g_pDisplayDlg->ShowTransfer(eKind == TransferKind::PresetRecall ? TRUE : FALSE);
        break;
    case TransferKind::FactoryReset:
        if (bWindow) {
            g_pDisplayDlg->SetFactoryResetMode();
            g_pDisplayDlg->ShowTransfer(TRUE);
        }
        break;
    default:
        m_pViewBar->SetRange(0, nRangeEnd);
        m_pViewBar->SetPos(0);
        ResetTransferProgress();
        if (bWindow)
            g_pDisplayDlg->ShowTransfer(TRUE);
        break;
    }
}

// The window hides itself once the busy state has ended; a lost link has closed it already.
// A transfer cut by the device's going away closes it, and the user is told that it did not
// complete, once the event loop runs (this may come with the queue lock held). The read of
// the device back usually begins in the same step: the window then stays up for it, rather
// than being hidden and shown again at once, which a window manager may take as a new
// window of the normal layer, under the main window.
void CConnectionRole::OnBatchEnded(TransferEnd eEnd)
{
    if (eEnd != TransferEnd::Cut)
        return;
    QTimer::singleShot(0, &m_view, [] {
        if (g_pDisplayDlg != nullptr && g_bTransferBusy == 0)
            g_pDisplayDlg->HideTransfer();
        AfxMessageBox(CStringTable::Text(IDS_TRANSFER_CUT), MB_OK | MB_ICONEXCLAMATION, 2001);
    });
}
