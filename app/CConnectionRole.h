// The main view's connection role: the device session and its operations, the connect
// button with its popups (the link menu 114, the USB device list, the settings menu 113),
// connecting a USB device or the network, closing and losing the link, reachability, the
// connection caption, the link lamp, and the transfer window that shows the operations'
// batches (ITransferObserver). It is the USB link's host (IUsbLinkHost).
//
// The connect button and the caption show the device online only once the handshake and
// the version check have passed; until then the program shows itself not connected.
//
// Connecting again by itself. After a loss (and after an attempt that failed) the program
// connects again once the device is found, as the reachability thread reports it, but no
// sooner than the reconnect schedule allows (comm/CReconnectSchedule.h, which owns the
// back-off, its timer and its clock; every path here asks it): a device that accepts the
// connection and answers nothing is tried after 2 s, 4 s, ... and then once a minute, and
// the user sees one failure box per outage; a device whose port closed and opened again is
// connected as soon as it is found. ReconnectAfterLoss is the one entry point for "the link
// was lost: connect again by itself". Every connect of the user tries at once.
//
// A lost link is shown lost (the caption and the connect button offline) before its failure
// box comes up.
//
// The session lives from the view's initial update until its window goes (CloseSession);
// the operations live as long as the role, without a session once it is closed (they then
// send nothing). A later link kind or the firmware upgrade plugs in here: the upgrade
// command (OnFirmwareUpgrade) and the link menu's items are this role's.
#pragma once

#include "comm/CClientSocket.h"
#include "comm/CReconnectSchedule.h"
#include "comm/CWatchedNetProbe.h"
#include "comm/ITransferObserver.h"
#include "comm/IUsbLinkHost.h"
#include "platform/CEvent.h"
#include "platform/WinTypes.h"
#include "res/CMenu.h"

#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>

class CBitmapSlider;
class CDeviceOperations;
class CDeviceSession;
class CDisplayDlg;
class CGradientProgressCtrl;
class CKTV_Data;
class CShow_Link;
class CSerialPort;
class CVXM350View;
class CXPButton;
class QMenu;
class QObject;
class QWidget;

class CConnectionRole final : public IUsbLinkHost, public ITransferObserver
{
public:
    // Makes the session (its messages go to the view) and the operations on the model.
    CConnectionRole(CVXM350View& view, CKTV_Data* pModel);
    ~CConnectionRole() override;
    CConnectionRole(const CConnectionRole&) = delete;
    CConnectionRole& operator=(const CConnectionRole&) = delete;

    // Null once the session is closed.
    CDeviceSession* Session() { return m_pSession.get(); }
    CDeviceOperations& Operations() { return *m_pOperations; }
    CMenu& SettingsMenu() { return m_menuSettings; }
    // The serial link (link type 3, which nothing selects): g_strComPort opened at 57600
    // baud 8N1 with its comm thread running, the view connected; closed as a link closes.
    BOOL OpenSerialPort();
    BOOL CloseSerialPort();
    // The port's failures: an "Application Error" box, from any thread.
    static void ShowSerialPortError(const std::string& strText);
    CSerialPort* SerialPort() { return m_pSerialPort.get(); }
    CClientSocket& ClientSocket() { return m_ClientSocket; }
    // The form's progress bar; the caption blinking and the lamp off, as unconnected.
    void CreateControls();
    void ShowUnlinked();
    // The transfer window (g_pDisplayDlg, its bar g_pProgress) and the popups.
    void CreateWindows();
    // The close path's steps, each told to the observer: the worker stopped ("worker"),
    // the USB claim released ("usb"), the probe stopped ("ping"); the reconnect schedule
    // stops too.
    void StopThreads(const std::function<void(const char*)>& observe);
    // No thread of the session outlives the view: the session goes, the operations stay.
    void CloseSession();
    // The windows the role owns without parenting them, for the view's message drop.
    QObject* TransferWindow() const;

    // --- connecting and closing
    // The session's worker started or stopped; an open advanced settings dialog enables
    // its device button while the worker runs.
    int StartWorker();
    int StopWorker(int bWait);
    bool IsConnected() override;
    int ConnectUsbPath(const std::string& strPath) override;
    void HandleDeviceRemoval() override;
    void ShowUsbConnectFailure() override;
    void OnUsbClosed() override;
    void StartUsbSession();
    // bByUser: the connect button or the link menu (its failure is always told); else an
    // automatic attempt (the device was found, or the back-off's wait is over).
    BOOL ConnectNetwork(bool bByUser = true);
    int CloseNetwork();
    BOOL ReopenNetwork();
    void Reconnect();
    void Disconnect();
    void DisconnectLink();
    void CloseByLinkType();
    // The failure text of the current link type; nLinkType: of that link (one already
    // closed).
    void ShowConnectFailure();
    void ShowConnectFailure(int nLinkType);
    // "The link was lost: connect again by itself." Every loss ends here (the WM_LINK_LOST
    // handler), and so does a firmware upgrade that took the link and failed or was
    // cancelled. The link is closed already, its worker stopped and g_nLinkType LINK_NONE.
    // nLinkType is the link lost: LINK_NETWORK, LINK_USB, or LINK_NONE for a link taken
    // from the connection (either kind). The loss counts for the back-off; a network device
    // is looked for again and connected once found and the wait is over, a lost USB device
    // once it is plugged in again; for LINK_NONE a USB device that is there is opened at
    // once, else the network device is looked for.
    // The caller has told the user of the failure (its own box): no later attempt of this
    // outage shows one.
    void ReconnectAfterLoss(int nLinkType);
    const CReconnectBackoff& Backoff() const { return m_schedule.Backoff(); }
    // The link type's failure text while one is set; otherwise "Not connected devices".
    void ShowNotConnected();
    static void ShowVersionMismatch();

    // --- caption, lamp, connect button
    void SetConnectFace(bool bConnected);
    void ShowLinkState(BOOL bConnected);
    void SetLinkLamp(BYTE byOn);
    BYTE LinkLamp() const { return m_byLinkLamp; }
    // The caption and the connect button as they show the link, and the transfer window's
    // texts, in the interface language; the settings button's faces.
    void ApplyLanguage();
    void ApplyMenuSkin();
    void HideCaption();

    // --- commands
    void OnConnectButton();
    void OnFirmwareUpgrade();
    void OnConnectMenuButton();
    void OnMenuConnectUsb();
    void OnMenuConnectNetwork();
    void OnUsbDeviceMenu(UINT nId);
    void TrackUsbDeviceMenu(bool bWithNetwork);

    // --- messages
    LRESULT OnStartConnect();
    LRESULT OnDeviceVersion();
    LRESULT OnNetworkReconnect();
    LRESULT OnLinkLost();
    // WM_LINK_REOPENED: the worker opened the link again itself; the device is read again,
    // whole before anything is written when it went away and is back (bBack): that read runs
    // and shows as the connect's does.
    LRESULT OnLinkReopened(bool bBack);
    // WM_USB_REOPEN: the USB device opened again. On a USB link the handle is closed and the
    // worker opens it at its next write, as a device that is back; without a link, the
    // device is connected as at the start.
    LRESULT OnUsbReopen();
    LRESULT OnStopPing();
    LRESULT OnDeviceReachable();
    LRESULT OnTransferDone();
    LRESULT OnDeviceChange();
    LRESULT OnDeviceNeedsFirmware();
    LRESULT OnNetworkResult(LPARAM lParam);
    LRESULT OnUpgradeDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpgradeLinkFailed(WPARAM wParam, LPARAM lParam);

    // --- the transfer window (ITransferObserver); a transfer cut by the device's going away
    // closes it and tells the user (IDS_TRANSFER_CUT).
    void OnBatchQueued(TransferKind eKind, int nRangeEnd) override;
    void OnBatchEnded(TransferEnd eEnd) override;
    // The window's bar over the frames of the transfer just queued.
    void ResetTransferProgress();

private:
    // Tracks a popup below a control and runs the chosen command.
    void TrackBelow(QMenu& menu, const QWidget* pButton);
    // An automatic network attempt, unless the schedule still waits (then its timer).
    void ConnectNetworkWhenDue();
    // The schedule's timer ended: the wait is over, or the device found is looked at again.
    void OnReconnectDue();
    // A ping of the device found, on a thread of its own, unless one still runs; an
    // unanswered one tells the schedule (m_netProbe). EndDeviceLook ends and joins it.
    void LookAtFoundDevice();
    void EndDeviceLook();

    CVXM350View& m_view;
    CKTV_Data* m_pModel;
    // The reconnect schedule and its timer.
    std::unique_ptr<IReconnectTimer> m_pReconnectTimer;
    CReconnectSchedule m_schedule;
    // The program's net probe, watched for pings the device left unanswered.
    CWatchedNetProbe m_netProbe;
    std::unique_ptr<CDeviceSession> m_pSession; // engine, links, worker, idle source
    std::unique_ptr<CDeviceOperations> m_pOperations;
    std::unique_ptr<CSerialPort> m_pSerialPort; // on the session's engine, made with it
    CClientSocket m_ClientSocket;               // never connected; closed with the network
    std::unique_ptr<CDisplayDlg> m_pDisplayDlg; // the progress window (g_pDisplayDlg)
    CXPButton* m_pConnectButton;
    CXPButton* m_pSettingsButton;
    CShow_Link* m_pCaption;
    CBitmapSlider* m_pLamp;
    CGradientProgressCtrl* m_pViewBar; // the form's own (hidden) progress bar
    CMenu m_menuSettings;              // 113
    CMenu m_menuLink;                  // 114
    BYTE m_byLinkLamp = 0;
    bool m_bOnline = false;         // what the connect button shows
    std::future<bool> m_deviceLook; // LookAtFoundDevice's ping
    CEvent m_lookQuit;              // ends it early
};
