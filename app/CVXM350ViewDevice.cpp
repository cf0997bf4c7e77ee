// The connect sequence and the device's data: the automatic connect, the handshake and
// version, the reads, the received image, system and level data, and the view's sends.
#include "app/CDisplayDlg.h"
#include "app/CVXM350View.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "model/image/SystemSettings.h"

#include <QAction>
#include <QMenu>

LRESULT CVXM350View::OnStartConnect(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnDeviceVersion(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnDeviceImage(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnPresetImages(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnSystemDataReceived(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnLevelData(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnUpgradeDone(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnUpgradeLinkFailed(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnDeviceNeedsFirmware(WPARAM, LPARAM)
{
    return 0;
}

void CVXM350View::QueueSystemReads(BOOL) {}
void CVXM350View::ShowVersionMismatch() {}
void CVXM350View::ReadAllFromDevice(int, int) {}
// The transfer window's bar runs over the frames of the transfer just queued.
void CVXM350View::ResetTransferProgress(int)
{
    if (g_pDisplayDlg == nullptr)
        return;
    g_pDisplayDlg->ProgressBar()->SetRange(0, m_nSendCount);
    g_pDisplayDlg->ProgressBar()->SetPos(0);
}
void CVXM350View::ApplyOutputTypes() {}
void CVXM350View::RefreshOutputMap(BOOL) {}
void CVXM350View::SendCommand(int, int) {}
void CVXM350View::SendOutputChannels(int, BOOL) {}
void CVXM350View::SendPresetNameAndSelect(int) {}
void CVXM350View::MuteForTransfer(BOOL) {}
void CVXM350View::RequestSendItem5(BOOL) {}
void CVXM350View::RequestSendItem2(BOOL) {}

// The preset buttons 2066..2069: the one of g_byCurPreset is unchecked when another is
// chosen (the caller has set the new one's check) or when none is to be shown.
void CVXM350View::HighlightPresetButton(int nIndex, BOOL bSelect)
{
    if (bSelect && nIndex == g_byCurPreset)
        return;
    if (g_byCurPreset < m_btnPreset.size())
        m_btnPreset[g_byCurPreset]->SetCheck(0);
    if (bSelect)
        g_byCurPreset = static_cast<BYTE>(nIndex);
}

// Button 8801: the preset and file popup (menu 112). The machine-preset items and the
// all-presets file items need a device; the one-preset file items never do.
void CVXM350View::OnPresetMenuButton()
{
    QMenu* pPopup = m_menuPreset.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    const QList<QAction*> actions = pPopup->actions();
    for (int nPos : {0, 1, 2, 7, 8}) {
        if (nPos < actions.size())
            actions[nPos]->setEnabled(IsConnected() != FALSE);
    }
    for (int nPos : {4, 5}) {
        if (nPos < actions.size())
            actions[nPos]->setEnabled(true);
    }
    if (const UINT nId = TrackPopupBelow(*pPopup, m_btnPresetMenu))
        OnCmdMsg(nId);
}
