// The main view's commands (menu items and the form's buttons), the handlers of the
// strips', mix panel's and gain strip's messages, and what the pages call of the view.
#include "app/CDefSourceDlg.h"
#include "app/CHelpCommands.h"
#include "app/CINIT.h"
#include "app/CUpgradeCommands.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "comm/CDeviceOperations.h"
#include "comm/CDeviceSession.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "controls/base/ScaledTimer.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/lists/CComBoxBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMusic_InData.h"
#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CAdv_Seting.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/input/InputPageState.h"
#include "pages/output/CCurSYSDlg.h"
#include "pages/output/CNewDelayDlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/AfxMessageBox.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsConfirm.h"
#include "tables/CDataViewDlg.h"
#include "tables/CProgramDlg.h"

#include <QTimer>
#include <array>
#include <mutex>

// --- host interfaces

IMessageTarget* CVXM350View::ViewTarget()
{
    return MessageTarget().get();
}

IMessageTarget* CVXM350View::OutputPageTarget()
{
    return m_OutputDlg != nullptr ? m_OutputDlg->MessageTarget().get() : nullptr;
}

COutRoute_Dlg* CVXM350View::GetOutputStrip(int nChannel)
{
    return nChannel >= 0 && nChannel < kOutputs ? m_OutRouteDlg[nChannel] : nullptr;
}

std::span<int, 12> CVXM350View::ChannelEditedFlags()
{
    return std::span<int, 12>(theApp.m_bChannelEdited);
}

UINT CVXM350View::TrackPopupMenu(QMenu& menu, const QPoint& ptScreen)
{
    return CPopupMenuRunner::Track(menu, ptScreen);
}

UINT CVXM350View::TrackPopupBelow(QMenu& menu, const QWidget* pButton)
{
    const QPoint ptScreen = pButton->mapToGlobal(QPoint(0, pButton->height() + 2));
    return TrackPopupMenu(menu, ptScreen);
}

// --- the one-second hold of the level display

void CVXM350View::StartHoldTimer()
{
    m_bGainHold = TRUE;
    m_pHoldTimer->start(ScaledTimerMs(kHoldMs));
}

LRESULT CVXM350View::OnTimer(WPARAM wParam, LPARAM)
{
    if (wParam == kHoldTimerId) {
        m_pHoldTimer->stop();
        m_bGainHold = FALSE;
    }
    return 0;
}

// --- dialogs the view runs

void CVXM350View::OnAdvanced()
{
    CInputNoiseDlg dialog(*this, m_pKTVData);
    dialog.DoModal();
}

void CVXM350View::OpenDataView()
{
    CDataViewDlg dialog(*this, m_pKTVData);
    dialog.DoModal();
}

void CVXM350View::OnSystemButton()
{
    CCurSYSDlg dialog(m_pKTVData);
    dialog.DoModal();
}

void CVXM350View::OnLoadMachinePreset()
{
    CProgramDlg dialog(*this);
    dialog.m_bConnected = IsConnected();
    dialog.m_nMode = 0;
    dialog.DoModal();
    g_pProgramDlg = nullptr;
}

// --- commands built by later work on the view

void CVXM350View::OnFirmwareUpgrade()
{
    CUpgradeCommands(*this).OnFirmwareUpgrade();
}
void CVXM350View::OnLanguage()
{
    SetLanguage(true);
}
void CVXM350View::OnHelp()
{
    CHelpCommands::OnHelp();
}
void CVXM350View::OnAbout()
{
    CHelpCommands::OnAbout(this);
}
void CVXM350View::OnPreset1()
{
    OnPresetButton(0);
}
void CVXM350View::OnPreset2()
{
    OnPresetButton(1);
}
void CVXM350View::OnPreset3()
{
    OnPresetButton(2);
}
void CVXM350View::OnPreset4()
{
    OnPresetButton(3);
}

// A strip's select button or a press in a mix column: another output becomes current.
// The mix columns take their normal skins, the current output's its selected one, and the
// two columns whose background changes are repainted.
LRESULT CVXM350View::OnSelectChannel(WPARAM wParam, LPARAM)
{
    const int nChannel = static_cast<int>(wParam);
    if (nChannel == g_nCurOutput || nChannel < 0 || nChannel >= kOutputs)
        return 0;
    for (int i = 0; i < kOutputs; ++i)
        m_OutRouteDlg[i]->SetSelectButtonCheck(FALSE);
    ResetMixColumnSkins();
    m_OutputDlg->RedrawLinkedCurves(g_nCurOutput);
    g_nCurOutput = nChannel;
    if (m_pKTVData != nullptr)
        m_pCurOutData = m_pKTVData->GetOutput(nChannel);
    for (int i = 0; i < kOutputs; ++i) {
        if (g_nLinkGroup[i] == g_nLinkGroup[nChannel])
            m_OutRouteDlg[i]->SetSelectButtonCheck(TRUE);
    }
    UpdateMixColumnSkins();
    m_OutputDlg->RefreshChannel();
    return 0;
}
LRESULT CVXM350View::OnNetworkNotify(WPARAM wParam, LPARAM)
{
    return static_cast<LRESULT>(wParam);
}

BOOL CVXM350View::ToggleConnection()
{
    OnConnectButton();
    return IsConnected();
}

// --- commands of the menus 112 and 113

// Menu 721: the machine-preset dialog, saving; 722: deleting.
void CVXM350View::OnSaveMachinePreset()
{
    RunMachinePresetDialog(1);
}

void CVXM350View::OnDeleteMachinePreset()
{
    RunMachinePresetDialog(2);
}

void CVXM350View::RunMachinePresetDialog(int nMode)
{
    CProgramDlg dialog(*this);
    dialog.m_bConnected = IsConnected();
    dialog.m_nMode = nMode;
    dialog.DoModal();
    g_pProgramDlg = nullptr;
}

// Menu 32775: after the warning, system item 96 restores the processor's factory settings;
// without a link a notice says so (2 s).
void CVXM350View::OnRestoreFactory()
{
    CINIT dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    if (IsConnected())
        SendCommand(ITEM_FACTORY_RESET, 0);
    else
        AfxMessageBox(CStringTable::Text(IDS_NO_CONNECTION), MB_OK, 2000);
}

// Menu 32776: the source the processor selects at power-up (item 8), applied as chosen.
void CVXM350View::OnBootDefaultSource()
{
    CDefSourceDlg dialog([this](int nItem) { SendCommand(nItem, 0); }, this);
    dialog.DoModal();
}

// --- buttons of the form

// Preset buttons 2066..2069 (hidden by the form): another preset's row of the mode table.
void CVXM350View::OnPresetButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_btnPreset.size()) || g_byCurPreset == nIndex)
        return;
    HighlightPresetButton(nIndex, TRUE);
    SendCommand(ITEM_MODE_TABLE, 0);
}

// Button 2561: the switch of item 5.
void CVXM350View::OnToggleSwitch()
{
    const BYTE byNew = m_btnSwitch->GetCheck() ? 0 : 1;
    g_byFormSwitch = byNew;
    m_btnSwitch->SetCheck(byNew);
    SendCommand(ITEM_VOLUME, 0);
}

// Page buttons 2562 and 2563.
void CVXM350View::OnPageButton0()
{
    if (g_nCurPage != 0)
        SelectPage(0, TRUE);
}

void CVXM350View::OnPageButton2()
{
    if (g_nCurPage != 2)
        SelectPage(2, TRUE);
}

LRESULT CVXM350View::OnShowPage2(WPARAM, LPARAM)
{
    SelectPage(2, TRUE);
    return 0;
}

// Button 2772: the main window is minimised once the event loop runs again.
void CVXM350View::OnMinimize()
{
    QMetaObject::invokeMethod(window(), &QWidget::showMinimized, Qt::QueuedConnection);
}

// Button 2773: the worker, the USB claim and the reachability probe stop here, once; the
// view's destruction then leaves them alone.
void CVXM350View::OnExit()
{
    StopSessionThreads();
    m_bClosing = TRUE;
    window()->close();
}

// Button 2819 (hidden by the form): the output page and the mix panel swap.
void CVXM350View::OnShowOutputPanel()
{
    const BOOL bChecked = m_btnOutputPanel->GetCheck();
    if (!bChecked) {
        m_OutputDlg->ShowPage(SW_HIDE);
        m_MixInPutCom->show();
    } else {
        m_OutputDlg->ShowPage(SW_SHOW);
        m_MixInPutCom->hide();
    }
    m_btnOutputPanel->SetCheck(bChecked ? FALSE : TRUE);
}

// Button 2823: the delay window over the view's model.
void CVXM350View::OnDelayPanel()
{
    m_NewDelayDlg->m_pView = this;
    m_NewDelayDlg->m_pKTVData = m_pKTVData;
    m_NewDelayDlg->DoModal();
}

// --- the input kind and source lists

namespace {

// List entry -> the device's code (the source list's entry 4 is "OFF").
constexpr std::array<int, 5> kCodeOfEntry = {1, 3, 0, 2, 255};

} // namespace

// WM_DROPLIST_SELECTED (notify id, entry) from the input-kind list (2820) or the source
// list (1310); the entry is read from the list.
LRESULT CVXM350View::OnDropListSelected(WPARAM wParam, LPARAM)
{
    if (wParam == kInputKindNotifyId) {
        const int nEntry = m_cbInputKind->GetCurSel();
        if (nEntry < 0 || nEntry > 3)
            return 0;
        const int nKind = kCodeOfEntry[static_cast<std::size_t>(nEntry)];
        if (nKind != g_byInputChannel) {
            StartHoldTimer();
            SelectInputSource(nKind, TRUE);
        }
    } else if (wParam == kInputSourceNotifyId) {
        const int nEntry = m_cbInputSource->GetCurSel();
        if (nEntry < 0 || nEntry > 4)
            return 0;
        const int nCode = kCodeOfEntry[static_cast<std::size_t>(nEntry)];
        if (nCode != g_bySourceCode) {
            g_bySourceCode = static_cast<BYTE>(nCode);
            SendCommand(ITEM_OPTIONS, 0);
            m_cbInputSource->update();
            g_bSourceIsCurrent = g_byInputChannel == g_bySourceCode ? 1 : 0;
            m_cbInputSource->ClearHover();
        }
    }
    return 0;
}

// WM_COMMAND_RESULT (0, 1 success / 0 failure): the answer to the Wi-Fi module's factory
// reset, or the network write step giving up. The device is then at its default address,
// which for this program is the one it started with (an override given at the start, else
// the factory address): it never turns to another.
LRESULT CVXM350View::OnNetworkResult(WPARAM, LPARAM lParam)
{
    std::string_view strText;
    if (g_nLinkType == LINK_USB) {
        if (m_pOperations != nullptr)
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
    AfxMessageBox(QString::fromUtf8(strText.data(), static_cast<qsizetype>(strText.size())), MB_OK,
                  2000);
    return 0;
}

// --- links

// A strip's link button (channel, its group): the group is linked while any of its strips
// shows the link; all its strips then show that state, and the others channel's gain.
void CVXM350View::UpdateLinkGroupStrips(int nChannel, int nGroup)
{
    if (nChannel < 0 || nChannel >= kOutputs || m_pKTVData == nullptr)
        return;
    BOOL bLinked = FALSE;
    for (int i = 0; i < kOutputs; ++i) {
        if (g_nLinkGroup[i] == nGroup && m_OutRouteDlg[i]->GetLinkButtonCheck())
            bLinked = TRUE;
    }
    const WORD wGain = m_pKTVData->GetOutput(nChannel)->GetGain();
    for (int i = 0; i < kOutputs; ++i) {
        if (g_nLinkGroup[i] != nGroup)
            continue;
        m_OutRouteDlg[i]->SetLinkButtonCheck(bLinked);
        if (i != nChannel)
            m_OutRouteDlg[i]->SetGain(wGain);
    }
}

// --- EQ resets to the ISO table

// The input page's reset (the page is never created).
void CVXM350View::ResetInputEq(int nInput)
{
    if (m_pOperations != nullptr)
        m_pOperations->ResetInputEq(nInput);
}
