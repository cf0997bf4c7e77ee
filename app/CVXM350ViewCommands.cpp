// The main view's commands (menu items and the form's buttons), the handlers of the
// strips', mix panel's and gain strip's messages, and what the pages call of the view.
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "controls/base/ScaledTimer.h"
#include "controls/buttons/CXPButton.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/output/CCurSYSDlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CPopupMenuRunner.h"
#include "tables/CDataViewDlg.h"
#include "tables/CProgramDlg.h"

#include <QTimer>

// --- host interfaces

IMessageTarget* CVXM350View::ViewTarget()
{
    return MessageTarget().get();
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

void CVXM350View::OnFirmwareUpgrade() {}
void CVXM350View::OnSaveMachinePreset() {}
void CVXM350View::OnDeleteMachinePreset() {}
void CVXM350View::OnRestoreFactory() {}
void CVXM350View::OnBootDefaultSource() {}
void CVXM350View::OnLanguage() {}
void CVXM350View::OnHelp() {}
void CVXM350View::OnAbout() {}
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
void CVXM350View::OnPresetButton(int) {}
void CVXM350View::OnToggleSwitch() {}
void CVXM350View::OnPageButton0() {}
void CVXM350View::OnPageButton2() {}
void CVXM350View::OnMinimize() {}
void CVXM350View::OnExit() {}
void CVXM350View::OnShowOutputPanel() {}
void CVXM350View::OnDelayPanel() {}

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
LRESULT CVXM350View::OnDropListSelected(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnShowPage2(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnNetworkResult(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnNetworkNotify(WPARAM wParam, LPARAM)
{
    return static_cast<LRESULT>(wParam);
}

void CVXM350View::UpdateLinkGroupStrips(int, int) {}
void CVXM350View::ResetInputEq(int) {}
void CVXM350View::SendInputBlock(int, int) {}

BOOL CVXM350View::ToggleConnection()
{
    OnConnectButton();
    return IsConnected();
}
