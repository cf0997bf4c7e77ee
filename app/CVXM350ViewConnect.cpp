// Connection control of the main view: the connect button and its popups, the link menu,
// connecting a USB device or the network, closing, the lost link, the caption and lamp.
#include "app/CVXM350View.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CShow_Link.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"

#include <QMenu>

BOOL CVXM350View::IsConnected() const
{
    return m_bConnectedFlag;
}

void CVXM350View::SetConnected(BOOL bConnected)
{
    m_bConnectedFlag = bConnected ? TRUE : FALSE;
}

void CVXM350View::ShowLinkState(BOOL bConnected)
{
    if (g_bChineseUi)
        m_btnConnect->SetBitmaps(bConnected ? 8741 : 8751, bConnected ? 8750 : 8740,
                                 bConnected ? 8750 : 8740, 0, 0, 0);
    else
        m_btnConnect->SetBitmaps(bConnected ? 8743 : 8753, bConnected ? 8752 : 8742,
                                 bConnected ? 8752 : 8742, 0, 0, 0);
    const std::string_view strText = bConnected ? UiText(g_strConnectedCn, g_strConnectedEn)
                                                : UiText(g_strNotConnectedCn, g_strNotConnectedEn);
    if (bConnected)
        m_LinkCaption->StopBlink();
    else
        m_LinkCaption->StartBlink();
    m_LinkCaption->SetText(
        QString::fromUtf8(strText.data(), static_cast<qsizetype>(strText.size())));
}

void CVXM350View::SetLinkLamp(BYTE byOn)
{
    const UINT nBitmap = byOn ? 1274 : 1275;
    m_LinkLamp->SetBitmapChannel(nBitmap, nBitmap, FALSE);
}

void CVXM350View::OnConnectButton() {}
// Button 8802: the settings popup (menu 113) below the button.
void CVXM350View::OnConnectMenuButton()
{
    if (QMenu* pPopup = m_menuSettings.GetSubMenu(0)) {
        if (const UINT nId = TrackPopupBelow(*pPopup, m_btnSettingsMenu))
            OnCmdMsg(nId);
    }
}
void CVXM350View::OnMenuConnectUsb() {}
void CVXM350View::OnMenuConnectNetwork() {}
void CVXM350View::OnUsbDeviceMenu(UINT) {}
void CVXM350View::ConnectUsbPath(const std::string&) {}

BOOL CVXM350View::ConnectNetwork()
{
    return FALSE;
}

void CVXM350View::CloseNetwork() {}
void CVXM350View::ReopenNetwork() {}
void CVXM350View::Reconnect() {}
void CVXM350View::Disconnect() {}
void CVXM350View::ShowConnectFailure() {}
void CVXM350View::ShowUsbConnectFailure() {}

LRESULT CVXM350View::OnNetworkReconnect(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnLinkLost(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnUsbReopen(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnStopPing(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnDeviceReachable(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnTransferDone(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnDeviceChange(WPARAM, LPARAM)
{
    return 0;
}
