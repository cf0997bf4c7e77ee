// The main view's panels: their creation and places, the language of the view's own
// controls, the pages, the refresh of every panel, and the form's own buttons.
#include "app/AppGlobals.h"
#include "app/CEncryption.h"
#include "app/CVXM350View.h"
#include "app/CViewLanguage.h"
#include "app/ViewForm.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/numeric/CSetPosErrorBatch.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CDialogBuilder.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIds.h"

namespace {

CBitButton* BitButton(const QWidget* pView, UINT nId)
{
    return CDialogBuilder::Item<CBitButton>(pView, nId);
}

} // namespace

// --- creation and layout

void CVXM350View::CreatePanels()
{
    m_pConnection->CreateControls();
    m_pPresets->CreatePanels();
    m_pInputs->CreateLists();
    ApplyFirstButtonFaces(*this, g_bChineseUi != 0);
    m_pConnection->ShowUnlinked();
    m_pTab = CDialogBuilder::Item<CEnTabCtrl>(this, IDC_MAIN_TAB);
    m_pTab->SetBkgndColor(0xEEE4E3);
    m_pTab->EnableDraw(2);
    CEnTabCtrl::EnableCustomLook(true, 0x1F);
    m_pTab->update();
    m_pTab->SetItemSize(-1, -20);
    // The page area reaches down to the strips, so the pages show their whole height.
    m_pTab->setGeometry(kTabRect);
    CreatePages();
    m_pPresets->CreateFonts();
    m_pOutputs->Page().ShowPage(SW_HIDE);
    m_pOutputs->Page().RefreshPage();
    m_pInputs->CreateGainStrip();
    m_pOutputs->CreateStrips();
    UpdateGainPanel();
    m_pOutputs->LoadStrips();
    m_pConnection->CreateWindows();
    m_pPresets->LoadMenu();
    if (g_bOutputMapLocked) {
        m_pOutputs->Page().SetOutputMapLockCheck(TRUE);
        m_pOutputs->Page().ApplyOutputMapLock();
    }
}

// The output page, the lock overlay and the mix panel share the tab control's client area.
void CVXM350View::CreatePages()
{
    CRect rcClient(0, 0, m_pTab->width(), m_pTab->height());
    m_pTab->AdjustRect(false, rcClient);
    const QRect rcPage(rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height());
    m_pOutputs->CreatePage(m_pTab, rcPage);
    m_pEncryptionDlg = new CEncryption(m_pTab);
    m_pEncryptionDlg->hide();
    m_pEncryptionDlg->setGeometry(rcPage);
    m_pInputs->CreateMixPanel(m_pTab, rcPage);
}

// --- language

void CVXM350View::SetLanguage(bool bToggle)
{
    if (bToggle)
        g_bChineseUi = g_bChineseUi ? 0 : 1;
    ApplyLanguage();
    update();
}

void CVXM350View::ApplyViewSkins()
{
    ApplyViewButtonFaces(*this, g_bChineseUi != 0);
    m_pPresets->ApplyMenuSkin();
    m_pConnection->ApplyMenuSkin();
}

void CVXM350View::ApplyLanguage()
{
    BitButton(this, IDC_MAIN_PAGE_0)->ShowWindow(SW_HIDE);
    BitButton(this, IDC_MAIN_PAGE_2)->ShowWindow(SW_HIDE);
    m_pConnection->HideCaption();
    g_strLanguage = g_bChineseUi ? "Chinese" : "English";
    // Qt's own texts first, so that what Qt draws below (and every dialog after) reads them.
    CUiLanguage::ApplyToQt();
    ApplyViewSkins();
    ApplyHeaderLanguage(g_bChineseUi != 0);
    FillInputSourceList();
    SaveDspMcuSettings();
    m_pOutputs->Page().ApplyLanguage();
    m_pOutputs->ApplyStripLanguage();
    m_pInputs->ApplyLanguage();
}

// The header's menus, input-kind list, connect face and preset-name caption.
void CVXM350View::ApplyHeaderLanguage(bool bChinese)
{
    CViewLanguage::RelabelSettingsExtras(m_pConnection->SettingsMenu(), bChinese);
    m_pInputs->FillInputKindList();
    m_pConnection->ApplyLanguage();
    CViewLanguage::RelabelMenus(m_pPresets->PresetMenu(), m_pConnection->SettingsMenu(), bChinese,
                                g_nLcid);
    m_pPresets->RelabelCustomCaption(bChinese);
}

// --- pages and refresh

void CVXM350View::SelectPage(int nPage, BOOL bHideOld)
{
    if (bHideOld) {
        ShowPage(g_nCurPage, false);
        g_nCurPage = nPage;
    }
    ShowPage(g_nCurPage, true);
}

// Pages 0 and 2 are their buttons' check; page 1 is the output page.
void CVXM350View::ShowPage(int nPage, bool bShow)
{
    if (nPage == 0 || nPage == 2) {
        const UINT nButton = nPage == 0 ? IDC_MAIN_PAGE_0 : IDC_MAIN_PAGE_2;
        BitButton(this, nButton)->SetCheck(bShow ? TRUE : FALSE);
    } else if (nPage == 1 && !bShow) {
        m_pOutputs->Page().ShowPage(SW_HIDE);
    } else if (nPage == 1) {
        m_pOutputs->Page().ShowPage(SW_SHOW);
        m_pOutputs->Page().RefreshChannel();
    }
}

void CVXM350View::ShowPagesForLock()
{
    const bool bLocked = g_bDeviceLocked != 0;
    BitButton(this, IDC_MAIN_LOCK)->SetCheck(bLocked ? TRUE : FALSE);
    for (const UINT nId : CTuningLock::EditButtons())
        BitButton(this, nId)->setVisible(!bLocked);
    if (bLocked) {
        // A device image that carries the marks can arrive while the delay window or the
        // machine-preset dialog is open.
        m_pOutputs->CloseDelayWindow();
        m_pPresets->CloseMachinePresetDialog();
        m_pOutputs->Page().ShowPage(SW_HIDE);
        m_pInputs->SetMixPanelVisible(false);
        m_pEncryptionDlg->hide();
        m_pTab->hide();
    } else {
        m_pTab->show();
        ShowOutputPageOrMixPanel(m_pInputs->IsMixPanelChosen());
        m_pEncryptionDlg->hide();
    }
    m_pOutputs->ShowStrips(!bLocked);
}

void CVXM350View::ShowOutputPageOrMixPanel(bool bMix)
{
    if (bMix) {
        m_pInputs->SetMixPanelVisible(true);
        m_pOutputs->Page().ShowPage(SW_HIDE);
    } else {
        m_pOutputs->Page().ShowPage(SW_SHOW);
        m_pInputs->SetMixPanelVisible(false);
    }
}

void CVXM350View::RefreshAllPanels()
{
    // One "Set Pos Error!" for the page and the twelve strips together.
    const CSetPosErrorBatch batch;
    g_SpeakerGroups.Build();
    BitButton(this, IDC_MAIN_SWITCH)->SetCheck(g_byFormSwitch ? TRUE : FALSE);
    m_pOutputs->Page().RefreshPage();
    m_pInputs->LoadColumnLevels();
    if (g_wMainVolume > 66)
        SetSetting(g_wMainVolume, 60);
    UpdateGainPanel();
    if (g_pAdvancedDlg != nullptr)
        g_pAdvancedDlg->RefreshValues();
    m_pOutputs->ShowSpeakerTypeNames();
    m_pOutputs->LoadStrips();
}

void CVXM350View::RefreshOutputMap(BOOL bKeepLock)
{
    Operations().LoadSpeakerMapFromOutputMap();
    m_pOutputs->ApplySpeakerMap(bKeepLock != FALSE);
}

// --- the form's own buttons

// The switch of item 5.
void CVXM350View::OnToggleSwitch()
{
    CBitButton* pSwitch = BitButton(this, IDC_MAIN_SWITCH);
    const BYTE byNew = pSwitch->GetCheck() ? 0 : 1;
    SetSetting(g_byFormSwitch, byNew);
    pSwitch->SetCheck(byNew);
    SendCommand(ITEM_VOLUME, 0);
}

// The page buttons.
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

// Minimise: the main window is minimised once the event loop runs again.
void CVXM350View::OnMinimize()
{
    QMetaObject::invokeMethod(window(), &QWidget::showMinimized, Qt::QueuedConnection);
}

// Exit: what the user changed is written first; then the worker, the USB claim and the
// reachability probe stop here, once (the view's destruction then leaves them alone), and
// the main window closes.
void CVXM350View::OnExit()
{
    EndAfterFlush([this] { window()->close(); });
}

BOOL CVXM350View::ToggleConnection()
{
    OnConnectButton();
    return IsConnected();
}

// Queues the live image as preset nPreset (the device operations); the failure box for a
// stored preset without a link.
void CVXM350View::SendPreset(int nPreset, BOOL bFull)
{
    if (!Operations().SendPreset(nPreset, bFull) && nPreset != 0)
        ShowConnectFailure();
}

// Preset 0: the live settings after a verified version; presets 1..6: a recall, muted.
void CVXM350View::ReadAllFromDevice(int nPreset, int)
{
    if (!Operations().ReadAllFromDevice(nPreset))
        ShowConnectFailure();
}
