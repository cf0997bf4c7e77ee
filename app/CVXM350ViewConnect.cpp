// Connection control of the main view: the device session and the view's forwards to it,
// the connect button and its popups, the link menu, connecting a USB device or the
// network, closing, the lost link, the caption and the lamp.
#include "app/AppGlobals.h"
#include "app/CAddSet_Dlg.h"
#include "app/CDisplayDlg.h"
#include "app/CUpgradeCommands.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "app/CVXM350ViewTexts.h"
#include "comm/CDeviceOperations.h"
#include "comm/CDeviceSession.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/labels/CShow_Link.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "pages/input/CAdv_Seting.h"
#include "pages/input/InputPageState.h"
#include "platform/CTiming.h"
#include "res/AfxMessageBox.h"
#include "res/ResourceIds.h"

#include <QMenu>
#include <mutex>
#include <thread>

namespace {

// USB menu items get ids from this base upward, one per free device, and OnUsbDeviceMenu subtracts
// it to get back an index into g_FreeUsbDevices, so the two must stay in step.
constexpr UINT kUsbMenuFirst = 6600;
// The menu lists at most 101 USB entries, which keeps the ids within 6600..6700; free devices past
// that count get no item.
constexpr int kUsbMenuMax = 101; // ids 6600..6700
// The pause between stopping the worker and closing or reopening the link, scaled by
// CTiming::Scaled.
constexpr double kDisconnectWaitMs = 500;

// Uses the view's explicit length, so the UTF-8 texts need no terminating null.
QString FromUtf8(std::string_view str)
{
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

} // namespace

// --- the session's parts, forwarded under the names the view's callers use

int CVXM350View::StartWorker(int)
{
    // The argument is ignored. The open advanced settings page enables its device button whatever
    // the session returns.
    const int nResult = m_pSession->StartWorker();
    if (g_pAdvSetingDlg != nullptr)
        g_pAdvSetingDlg->EnableDeviceButton(TRUE);
    return nResult;
}
int CVXM350View::StopWorker(int bWait)
{
    // bWait is passed on unchanged, and the settings page's device button is disabled whatever the
    // result.
    const int nResult = m_pSession->StopWorker(bWait);
    if (g_pAdvSetingDlg != nullptr)
        g_pAdvSetingDlg->EnableDeviceButton(FALSE);
    return nResult;
}
// This and the forwards down to CreateUsbRegistryKey call through m_pSession without testing it,
// so they need a session to exist; only IsConnected and SetConnected accept a missing one.
int CVXM350View::CreateWorker()
{
    return m_pSession->CreateWorker();
}
void CVXM350View::ResumeWorker()
{
    m_pSession->ResumeWorker();
}
void CVXM350View::SuspendWorker()
{
    m_pSession->SuspendWorker();
}
bool CVXM350View::EnumHidDevices()
{
    // OnConnectButton reads g_UsbDevicePaths right after this call to build its free-device list.
    return m_pSession->Usb().EnumHidDevices();
}
bool CVXM350View::IsUsbPathFree(const std::string& strPath)
{
    return m_pSession->Usb().IsUsbPathFree(strPath);
}
bool CVXM350View::SelectUsbDevice()
{
    return m_pSession->Usb().SelectUsbDevice();
}
bool CVXM350View::OpenUsbDevice()
{
    return m_pSession->Usb().OpenUsbDevice();
}
bool CVXM350View::OpenUsb()
{
    return m_pSession->Usb().OpenUsb();
}
int CVXM350View::ClaimUsbPath()
{
    return m_pSession->Usb().ClaimUsbPath();
}
int CVXM350View::ReleaseUsbPath()
{
    return m_pSession->Usb().ReleaseUsbPath();
}
void CVXM350View::ClearUsbClaims()
{
    m_pSession->Usb().ClearUsbClaims();
}
int CVXM350View::CloseUsb()
{
    return m_pSession->Usb().CloseUsb();
}
bool CVXM350View::ReopenUsb()
{
    return m_pSession->Usb().ReopenUsb();
}
void CVXM350View::RegisterHidNotification()
{
    // HID arrival and removal notices go to the view's own message target, with the backend choice
    // taken from the application.
    m_pSession->Usb().RegisterHidNotification(*ViewTarget(), theApp.IsProductHidBackend());
}
void CVXM350View::CreateUsbRegistryKey()
{
    m_pSession->Usb().CreateUsbRegistryKey();
}

bool CVXM350View::IsConnected()
{
    // A missing session counts as not connected.
    return m_pSession != nullptr && m_pSession->IsConnected();
}

void CVXM350View::SetConnected(BOOL bConnected)
{
    // Any nonzero BOOL becomes true; without a session nothing happens.
    if (m_pSession != nullptr)
        m_pSession->SetConnected(bConnected != FALSE);
}

// --- caption and lamp

// The connect button's faces: connected or not, in the interface language.
void CVXM350View::SetConnectFace(bool bConnected)
{
    // Chooses between two sets of bitmap ids by interface language and by link state; in each call
    // the second and third ids are the same.
    if (g_bChineseUi)
        m_btnConnect->SetBitmaps(bConnected ? 8741 : 8751, bConnected ? 8750 : 8740,
                                 bConnected ? 8750 : 8740, 0, 0, 0);
    else
        m_btnConnect->SetBitmaps(bConnected ? 8743 : 8753, bConnected ? 8752 : 8742,
                                 bConnected ? 8752 : 8742, 0, 0, 0);
}

void CVXM350View::ShowLinkState(BOOL bConnected)
{
    // The caption blinks while there is no link and stops blinking once connected.
    SetConnectFace(bConnected != FALSE);
    const std::string_view strText = bConnected ? UiText(g_strConnectedCn, g_strConnectedEn)
                                                : UiText(g_strNotConnectedCn, g_strNotConnectedEn);
    if (bConnected)
        m_LinkCaption->StopBlink();
    else
        m_LinkCaption->StartBlink();
    m_LinkCaption->SetText(FromUtf8(strText));
}

void CVXM350View::SetLinkLamp(BYTE byOn)
{
    // The stored lamp state is normalised to 0 or 1, so any nonzero byOn lights it.
    m_byLinkLamp = byOn ? 1 : 0;
    const UINT nBitmap = byOn ? 1274 : 1275;
    m_LinkLamp->SetBitmapChannel(nBitmap, nBitmap, FALSE);
}

// --- failure texts

void CVXM350View::ShowConnectFailure()
{
    // Only the USB and network link types have a failure text; with no link type nothing is shown.
    switch (g_nLinkType) {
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

// The link type's failure text while one is set; once a link has closed the type is none,
// and the user is told that no device is connected.
void CVXM350View::ShowNotConnected()
{
    if (g_nLinkType == LINK_USB || g_nLinkType == LINK_NETWORK)
        ShowConnectFailure();
    else
        AfxMessageBox(FromUtf8(UiText(g_strNotConnectedCn, g_strNotConnectedEn)), MB_OK,
                      g_bChineseUi ? -2 : -3);
}

void CVXM350View::ShowUsbConnectFailure()
{
    // Nothing is shown while g_bUpgradeMode is set.
    if (!g_bUpgradeMode)
        AfxMessageBox(FromUtf8(UiText(g_strUsbConnFailCn, g_strUsbConnFailEn)),
                      MB_OK | MB_ICONASTERISK, 2000);
}

// --- the connect button and its popups

void CVXM350View::OnConnectButton()
{
    if (m_pSession == nullptr)
        return;
    // The pending handshake flag is cleared before either path, whether this press connects or
    // disconnects.
    g_bHandshakePending = 0;
    // The button toggles, so a press while connected only disconnects.
    if (IsConnected()) {
        DisconnectLink();
        return;
    }
    // The free list is rebuilt on every press, so paths from an earlier press never survive into
    // this one.
    g_FreeUsbDevices.clear();
    EnumHidDevices();
    for (const std::string& strPath : g_UsbDevicePaths) {
        if (IsUsbPathFree(strPath))
            g_FreeUsbDevices.push_back(strPath);
    }
    const std::size_t n = g_FreeUsbDevices.size();
    const bool bReachable = m_pSession->Net().m_bReachable != 0;
    // One free USB device plus a reachable network device gives the two-choice link popup. More
    // than one gives the device menu, with the network added if reachable. Exactly one connects
    // directly, and none falls back to the network or a notice. Example: two free devices and a
    // reachable device give "USB1", "USB2" and the IP.
    if (n == 1 && bReachable) {
        // The network item of the link popup is labelled with g_strWifiLabel before it is shown.
        m_menuLink.SetItemText(ID_CONNECT_NETWORK, FromUtf8(g_strWifiLabel));
        if (QMenu* pPopup = m_menuLink.GetSubMenu(0)) {
            // An id of zero means the popup was dismissed; any other id is dispatched through
            // OnCmdMsg like a menu command.
            if (const UINT nId = TrackPopupBelow(*pPopup, m_btnConnect))
                OnCmdMsg(nId);
        }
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

void CVXM350View::TrackUsbDeviceMenu(bool bWithNetwork)
{
    QMenu menu;
    const int nItems = std::min<int>(static_cast<int>(g_FreeUsbDevices.size()), kUsbMenuMax);
    for (int i = 0; i < nItems; ++i)
        menu.addAction(QStringLiteral("USB%1").arg(i + 1))->setData(kUsbMenuFirst + i);
    if (bWithNetwork)
        menu.addAction(QString::fromStdString(GetDeviceAddress().strIp))
            ->setData(ID_CONNECT_NETWORK);
    if (const UINT nId = TrackPopupBelow(menu, m_btnConnect))
        OnCmdMsg(nId);
}

// Button 8802: the settings popup (menu 113) below the button.
void CVXM350View::OnConnectMenuButton()
{
    if (QMenu* pPopup = m_menuSettings.GetSubMenu(0)) {
        if (const UINT nId = TrackPopupBelow(*pPopup, m_btnSettingsMenu))
            OnCmdMsg(nId);
    }
}

void CVXM350View::OnUsbDeviceMenu(UINT nId)
{
    if (m_pSession == nullptr)
        return;
    // Example: id 6601 gives index 1, the second free device; an index outside the current list is
    // ignored.
    const int nIndex = static_cast<int>(nId) - static_cast<int>(kUsbMenuFirst);
    if (nIndex < 0 || nIndex >= static_cast<int>(g_FreeUsbDevices.size()))
        return;
    if (!ConnectUsbPath(g_FreeUsbDevices[nIndex]))
        ShowUsbConnectFailure();
}

void CVXM350View::OnMenuConnectUsb()
{
    if (m_pSession == nullptr)
        return;
    // The link type is set before OpenUsb and put back to none on failure, so ConnectNetwork's
    // LINK_NONE test can pass later.
    g_nLinkType = LINK_USB;
    if (OpenUsb()) {
        StartUsbSession();
        return;
    }
    ShowUsbConnectFailure();
    g_nLinkType = LINK_NONE;
}

void CVXM350View::OnMenuConnectNetwork()
{
    ConnectNetwork();
}

// --- connecting

int CVXM350View::ConnectUsbPath(const std::string& strPath)
{
    // The path is checked again because the free list may be older than the menu choice; a failure
    // returns without touching the link type.
    if (!IsUsbPathFree(strPath))
        return FALSE;
    if (!m_pSession->OpenUsbPath(strPath))
        return FALSE;
    StartUsbSession();
    return TRUE;
}

void CVXM350View::StartUsbSession()
{
    // The link type comes first, then the operations' connect step and the caption, with the
    // worker started last; m_pOperations must exist.
    g_nLinkType = LINK_USB;
    m_pOperations->BeginConnect();
    ShowLinkState(TRUE);
    StartWorker(1);
}

BOOL CVXM350View::ConnectNetwork()
{
    if (m_pSession == nullptr)
        return FALSE;
    // Any link type already set makes this refuse, so a second call never opens a second link.
    if (g_nLinkType != LINK_NONE)
        return FALSE;
    g_nLinkType = LINK_NETWORK;
    if (m_pSession->Net().IsDeviceOnLan() && m_pSession->OpenNetwork()) {
        // Clearing the reconnect count lets OnNetworkReconnect's attempts start again from zero on
        // this link.
        g_nReconnectCount = 0;
        m_pOperations->BeginConnect();
        StartWorker(1);
        ShowLinkState(TRUE);
        return TRUE;
    }
    ShowConnectFailure();
    g_nLinkType = LINK_NONE;
    return FALSE;
}

// --- closing

void CVXM350View::CloseByLinkType()
{
    switch (g_nLinkType) {
    case LINK_USB:
        CloseUsb();
        break;
    case LINK_NETWORK:
        CloseNetwork();
        break;
    default:
        break;
    }
}

void CVXM350View::DisconnectLink()
{
    // Unlike Disconnect, this waits the scaled pause before closing and does not test IsConnected
    // first.
    StopWorker(1);
    std::this_thread::sleep_for(CTiming::Scaled(kDisconnectWaitMs));
    CloseByLinkType();
}

void CVXM350View::Disconnect()
{
    if (!IsConnected())
        return;
    StopWorker(1);
    CloseByLinkType();
}

int CVXM350View::CloseNetwork()
{
    // The link type and the network-open flag are cleared only after the display has been reset;
    // the result is always 1.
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
void CVXM350View::OnUsbClosed()
{
    if (m_pOperations != nullptr) {
        // Besides the link-closed notice, the USB side also drops the operations' pending items,
        // which CloseNetwork does not do.
        m_pOperations->LinkClosed();
        m_pOperations->ForgetPendingItems();
    }
    if (g_pDisplayDlg != nullptr)
        g_pDisplayDlg->ProgressBar()->SetPos(0);
    if (g_pDisplayDlg != nullptr)
        g_pDisplayDlg->HideTransfer();
    ShowLinkState(FALSE);
    SetLinkLamp(0);
}

// The open USB device was unplugged: the worker first, then the link.
void CVXM350View::HandleDeviceRemoval()
{
    CUpgradeCommands(*this).HandleDeviceRemoval();
}

BOOL CVXM350View::ReopenNetwork()
{
    // Closes, waits, then connects again; the transfer display is hidden only when the new
    // connection opened.
    m_pSession->Net().Close();
    std::this_thread::sleep_for(CTiming::Scaled(kDisconnectWaitMs));
    const bool bOpen = m_pSession->Net().Connect();
    if (bOpen && g_pDisplayDlg != nullptr)
        g_pDisplayDlg->HideTransfer();
    return bOpen ? TRUE : FALSE;
}

// Nothing posts WM_NETWORK_RECONNECT; one attempt per message.
LRESULT CVXM350View::OnNetworkReconnect(WPARAM, LPARAM)
{
    if (m_pSession == nullptr)
        return 0;
    // The count rises with each message: messages one and two try to reopen. The third reaches 3
    // and gives up, stopping the worker, closing the network, resetting the count to 0 and showing
    // the failure.
    const int nCount = ++g_nReconnectCount;
    if (nCount < 3 && ReopenNetwork()) {
        // The parser is reset before the worker restarts on the reopened connection.
        m_pOperations->ResetParser();
        StartWorker(1);
        return 0;
    }
    StopWorker(1);
    CloseNetwork();
    g_nReconnectCount = 0;
    ShowConnectFailure();
    return 0;
}

// Nothing calls it: connects again the way the current link type was opened.
void CVXM350View::Reconnect()
{
    // With no link type nothing is reopened and the worker is not started.
    switch (g_nLinkType) {
    case LINK_USB:
        if (!OpenUsb()) {
            ShowConnectFailure();
            return;
        }
        SetConnected(TRUE);
        m_pOperations->BeginConnect();
        break;
    case LINK_NETWORK:
        ConnectNetwork();
        break;
    default:
        return;
    }
    StartWorker(1);
}

LRESULT CVXM350View::OnLinkLost(WPARAM wParam, LPARAM lParam)
{
    // The add-set dialog gets the notice first, even when no link is open.
    if (g_pAddSetDlg != nullptr)
        g_pAddSetDlg->PostMessage(WM_LINK_LOST, wParam, lParam);
    if (!IsConnected())
        return 0;
    StopWorker(1);
    // An upgrade in progress is reported as failed and the mode cleared before the general failure
    // text.
    if (g_bUpgradeMode) {
        const std::string_view strFailed = UiText(g_strUpgradeFailedCn, g_strUpgradeFailedEn);
        AfxMessageBox(FromUtf8(strFailed), MB_OK | MB_ICONEXCLAMATION, 2001);
        CUpgradeCommands::ShowFailedStatus();
        g_bUpgradeMode = 0;
    }
    ShowConnectFailure();
    // The link type is read before closing because CloseNetwork sets it back to none.
    const bool bNetwork = g_nLinkType == LINK_NETWORK;
    CloseByLinkType();
    m_pOperations->LinkLost();
    // A lost network device must be found again before it is connected again: on a shared
    // network or on loopback nothing else makes it unknown.
    if (bNetwork)
        m_pSession->Net().m_bReachable = 0;
    return 0;
}

LRESULT CVXM350View::OnUsbReopen(WPARAM, LPARAM)
{
    if (m_pSession == nullptr)
        return 0;
    // The worker restarts only when the device reopened; the result is 1 then, otherwise 0.
    if (!ReopenUsb())
        return 0;
    StartWorker(1);
    return 1;
}

LRESULT CVXM350View::OnStopPing(WPARAM, LPARAM)
{
    if (m_pSession == nullptr)
        return 0;
    m_pSession->Net().StopPing(true);
    return 0;
}

LRESULT CVXM350View::OnDeviceReachable(WPARAM, LPARAM)
{
    if (m_pSession == nullptr)
        return 0;
    // Only a successful connect posts WM_STOP_PING, so the reachability probe keeps running after
    // a failure.
    if (ConnectNetwork())
        PostMessage(WM_STOP_PING, 0, 0);
    return 0;
}

// A write or read batch end was answered; a batch queued behind it keeps the busy state.
LRESULT CVXM350View::OnTransferDone(WPARAM, LPARAM)
{
    EndTransferBatch();
    return 0;
}

LRESULT CVXM350View::OnDeviceChange(WPARAM, LPARAM)
{
    if (m_pSession == nullptr)
        return 0;
    // The session's USB side handles the device change; the message then returns TRUE.
    m_pSession->Usb().OnDeviceChangeMessage();
    return TRUE;
}
