// The connect sequence and the device's data: the automatic connect, the handshake and
// version, the reads, the received image, system and level data, and the view's sends.
#include "app/AppGlobals.h"
#include "app/CAddSet_Dlg.h"
#include "app/CDisplayDlg.h"
#include "app/CEncryption.h"
#include "app/CUpgradeCommands.h"
#include "app/CVXM350View.h"
#include "app/CVXM350ViewTexts.h"
#include "comm/CDeviceOperations.h"
#include "comm/CDeviceSession.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CAdv_Seting.h"
#include "pages/input/InputPageState.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/AfxMessageBox.h"

#include <algorithm>
#include <mutex>

#include <QAction>
#include <QMenu>

namespace {

QString FromUtf8(std::string_view str)
{
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

} // namespace

// --- the connect sequence

LRESULT CVXM350View::OnStartConnect(WPARAM, LPARAM)
{
    if (m_pSession == nullptr)
        return 0;
    if (OpenUsb())
        StartUsbSession();
    // Whatever the USB side did, a network device may still be found.
    m_pSession->Net().StartPing();
    return 0;
}

int CVXM350View::CheckDeviceVersion(std::span<const BYTE, 12> version)
{
    return CDeviceOperations::CheckDeviceVersion(version);
}

LRESULT CVXM350View::OnDeviceVersion(WPARAM, LPARAM)
{
    // Posted before a close: nothing to check, and no box while the queue lock is held.
    if (!IsConnected())
        return 0;
    const int nCheck = CheckDeviceVersion(g_szDeviceVersion);
    if (nCheck != 0) {
        DisconnectLink();
        m_pOperations->AbandonConnect();
        if (nCheck == 2)
            ShowVersionMismatch();
        // Blanks, still terminated.
        std::fill(g_szDeviceVersion.begin(), g_szDeviceVersion.end() - 1, BYTE(' '));
        g_szDeviceVersion.back() = 0;
        return 0;
    }
    if (!m_pOperations->ReadDeviceAfterVersion())
        ShowConnectFailure();
    return 0;
}

void CVXM350View::ShowVersionMismatch()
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

// Preset 0: the live settings after a verified version; presets 1..6: a recall, muted.
void CVXM350View::ReadAllFromDevice(int nPreset, int)
{
    if (m_pOperations != nullptr && !m_pOperations->ReadAllFromDevice(nPreset))
        ShowConnectFailure();
}

LRESULT CVXM350View::OnDeviceImage(WPARAM wParam, LPARAM)
{
    if (g_pAddSetDlg != nullptr)
        g_pAddSetDlg->PostMessage(WM_DEVICE_IMAGE_RECEIVED, wParam, 0);
    if (!IsConnected())
        return 0;
    const int nPreset = static_cast<int>(wParam);
    {
        std::scoped_lock lock(g_csSendQueue);
        LoadLockPassword(nPreset);
        ShowPagesForLock();
        m_pOperations->LoadModelFromImage(nPreset);
        ClearLinks();
        RefreshAllPanels();
        m_cbInputSource->show();
        UpdatePresetNameButton();
        m_pOperations->ImageApplied();
    }
    if (g_pAdvSetingDlg != nullptr)
        g_pAdvSetingDlg->RefreshFromSettings();
    update();
    return 0;
}

// The six stored presets have arrived (the all-presets save): the file is written.
LRESULT CVXM350View::OnPresetImages(WPARAM, LPARAM)
{
    SaveAllPresetsFile();
    EndTransferBatch();
    return 0;
}

bool CVXM350View::LoadSpeakerMapFromOutputMap()
{
    return m_pOperations->LoadSpeakerMapFromOutputMap();
}

LRESULT CVXM350View::OnSystemDataReceived(WPARAM, LPARAM)
{
    if (!IsConnected())
        return 0;
    m_pOperations->TakeSystemData();
    for (COutRoute_Dlg* pStrip : m_OutRouteDlg)
        pStrip->ShowSpeakerTypeName();
    ApplyOutputTypes();
    RecalcSpeakerMap();
    if (g_bOutputMapLocked) {
        g_bOutputMapLocked = 0;
        m_OutputDlg->ApplyOutputMapLock();
    }
    g_nInputChannel = g_byInputChannel;
    g_nInputConfig = g_byInputConfig;
    SelectInputSource(g_byInputChannel, FALSE);
    m_pOperations->FinishSystemData();
    return 0;
}

LRESULT CVXM350View::OnLevelData(WPARAM, LPARAM)
{
    if (m_pOperations == nullptr)
        return 0;
    m_pOperations->LevelDataHandled();
    if (!IsConnected() || m_bGainHold)
        return 0;
    const DeviceStatusChange change = m_pOperations->CopyDeviceStatus();
    if (change.bInputChannel)
        SelectInputSource(g_byInputChannel, FALSE);
    if (change.bInputChannel || change.bLevels)
        UpdateGainPanel();
    SetLinkLamp(change.bLinkOn ? 1 : 0);
    return 0;
}

LRESULT CVXM350View::OnUpgradeDone(WPARAM wParam, LPARAM lParam)
{
    return CUpgradeCommands(*this).OnUpgradeDone(wParam, lParam);
}
LRESULT CVXM350View::OnUpgradeLinkFailed(WPARAM wParam, LPARAM lParam)
{
    return CUpgradeCommands(*this).OnUpgradeLinkFailed(wParam, lParam);
}

LRESULT CVXM350View::OnDeviceNeedsFirmware(WPARAM, LPARAM)
{
    Disconnect();
    AfxMessageBox(FromUtf8(UiText(g_strNeedsFirmwareCn, g_strNeedsFirmwareEn)),
                  MB_OK | MB_ICONEXCLAMATION, 2001);
    return 0;
}

// --- the view's sends

void CVXM350View::ApplyOutputTypes()
{
    m_pOperations->ApplyOutputTypes();
}

void CVXM350View::RefreshOutputMap(BOOL bKeepLock)
{
    LoadSpeakerMapFromOutputMap();
    ApplyOutputTypes();
    RecalcSpeakerMap();
    if (!bKeepLock && g_bOutputMapLocked) {
        g_bOutputMapLocked = 0;
        m_OutputDlg->ApplyOutputMapLock();
    }
}

void CVXM350View::SendCommand(int nItem, int nPreset)
{
    if (m_pOperations != nullptr)
        m_pOperations->SendCommand(nItem, nPreset);
}

void CVXM350View::SendOutputChannels(int nChannel, BOOL bAll)
{
    m_pOperations->SendOutputChannels(nChannel, bAll);
}

void CVXM350View::SendPresetNameAndSelect(int nPreset)
{
    m_pOperations->SendPresetNameAndSelect(nPreset);
}

// The callers hold the lock inside a send that is already connected.
void CVXM350View::MuteForTransfer(BOOL bRestore)
{
    m_pOperations->MuteForTransfer(bRestore);
}

void CVXM350View::RequestSendItem5(BOOL bSet)
{
    m_pOperations->RequestSendItem5(bSet);
}

void CVXM350View::RequestSendItem2(BOOL bSet)
{
    m_pOperations->RequestSendItem2(bSet);
}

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

// The transfer window's bar runs over the frames of the transfer just queued.
void CVXM350View::ResetTransferProgress(int)
{
    if (g_pDisplayDlg == nullptr)
        return;
    g_pDisplayDlg->ProgressBar()->SetRange(0, m_pOperations->SendCount());
    g_pDisplayDlg->ProgressBar()->SetPos(0);
}

void CVXM350View::CopyChannelWithCrossover(int nFrom, int nTo)
{
    m_pOperations->CopyChannelWithCrossover(nFrom, nTo);
}
