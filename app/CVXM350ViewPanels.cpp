// The main view's panels: their creation and places, the language of the view's own
// controls, the pages, the refresh of every panel, and the form's own buttons.
#include "app/AppGlobals.h"
#include "app/CEncryption.h"
#include "app/CVXM350View.h"
#include "app/CViewLanguage.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/numeric/CSetPosErrorBatch.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CDialogBuilder.h"
#include "res/ResourceIds.h"

namespace {

struct BitButtonSkin
{
    UINT nId;
    UINT cn[6];
    UINT en[6];
};

// The view's eight skinned buttons in both languages (normal, down, hover, checked normal,
// checked down, checked hover).
constexpr BitButtonSkin kBitButtonSkins[] = {
    {IDC_MAIN_DELAY_PANEL,
     {1252, 1253, 1253, 1254, 1254, 1254},
     {1255, 1256, 1256, 1257, 1257, 1257}},
    {IDC_MAIN_MIX_PANEL,
     {1011, 1010, 1012, 1012, 1016, 1011},
     {1013, 1014, 1015, 1015, 1017, 1013}},
    {IDC_MAIN_RESET_MAP, {4403, 4402, 4402, 0, 0, 0}, {4407, 4406, 4406, 0, 0, 0}},
    {IDC_MAIN_SWITCH, {4310, 4311, 4311, 4312, 4312, 4312}, {4300, 4301, 4302, 4302, 4302, 4302}},
    {IDC_MAIN_PAGE_0, {4313, 4314, 4315, 4315, 4315, 4315}, {4303, 4304, 4305, 4305, 4305, 4305}},
    {IDC_MAIN_PAGE_2, {4316, 4317, 4318, 4318, 4318, 4318}, {4306, 4307, 4308, 4308, 4308, 4308}},
    {IDC_MAIN_LOCK, {1125, 1126, 1126, 1127, 1128, 1128}, {1129, 1130, 1130, 1131, 1210, 1210}},
    {IDC_MAIN_LR_LINK, {1138, 1139, 1140, 1140, 1141, 1138}, {1142, 1143, 1144, 1144, 1145, 1142}},
};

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
    // The Chinese faces first; the language application sets the interface's.
    BitButton(this, IDC_MAIN_MIX_PANEL)->SetBitmaps(1011, 1010, 1012, 1012, 1016, 1011);
    BitButton(this, IDC_MAIN_LR_LINK)->SetBitmaps(1138, 1139, 1140, 1140, 1141, 1138);
    if (g_bChineseUi)
        BitButton(this, IDC_MAIN_LOCK)->SetBitmaps(1125, 1126, 1126, 1127, 1128, 1128);
    else
        BitButton(this, IDC_MAIN_LOCK)->SetBitmaps(1129, 1130, 1130, 1131, 1210, 1210);
    BitButton(this, IDC_MAIN_MINIMIZE)->SetBitmaps(4946, 4947, 4947, 0, 0, 0);
    BitButton(this, IDC_MAIN_EXIT)->SetBitmaps(4948, 4949, 4949, 0, 0, 0);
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
    const bool bChinese = g_bChineseUi != 0;
    for (const BitButtonSkin& skin : kBitButtonSkins) {
        const UINT* f = bChinese ? skin.cn : skin.en;
        BitButton(this, skin.nId)->SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    m_pPresets->ApplyMenuSkin();
    m_pConnection->ApplyMenuSkin();
}

void CVXM350View::ApplyLanguage()
{
    BitButton(this, IDC_MAIN_PAGE_0)->ShowWindow(SW_HIDE);
    BitButton(this, IDC_MAIN_PAGE_2)->ShowWindow(SW_HIDE);
    m_pConnection->HideCaption();
    g_strLanguage = g_bChineseUi ? "Chinese" : "English";
    const bool bChinese = g_bChineseUi != 0;
    ApplyViewSkins();
    CViewLanguage::RelabelSettingsExtras(m_pConnection->SettingsMenu(), bChinese);
    m_pInputs->FillInputKindList();
    m_pConnection->ApplyLanguage();
    CViewLanguage::RelabelMenus(m_pPresets->PresetMenu(), m_pConnection->SettingsMenu(), bChinese,
                                g_nLcid);
    m_pPresets->RelabelCustomCaption(bChinese);
    FillInputSourceList();
    SaveDspMcuSettings();
    m_pOutputs->Page().ApplyLanguage();
    ApplyStripLanguage();
    m_pInputs->ApplyLanguage();
}

// --- pages and refresh

void CVXM350View::SelectPage(int nPage, BOOL bHideOld)
{
    if (bHideOld) {
        if (g_nCurPage == 0)
            BitButton(this, IDC_MAIN_PAGE_0)->SetCheck(FALSE);
        else if (g_nCurPage == 1)
            m_pOutputs->Page().ShowPage(SW_HIDE);
        else if (g_nCurPage == 2)
            BitButton(this, IDC_MAIN_PAGE_2)->SetCheck(FALSE);
        g_nCurPage = nPage;
    }
    if (g_nCurPage == 0) {
        BitButton(this, IDC_MAIN_PAGE_0)->SetCheck(TRUE);
    } else if (g_nCurPage == 1) {
        m_pOutputs->Page().ShowPage(SW_SHOW);
        m_pOutputs->Page().RefreshChannel();
    } else if (g_nCurPage == 2) {
        BitButton(this, IDC_MAIN_PAGE_2)->SetCheck(TRUE);
    }
}

void CVXM350View::ShowPagesForLock()
{
    const bool bLocked = g_bDeviceLocked != 0;
    BitButton(this, IDC_MAIN_LOCK)->SetCheck(bLocked ? TRUE : FALSE);
    if (bLocked) {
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
        g_wMainVolume = 60;
    UpdateGainPanel();
    if (g_pAdvancedDlg != nullptr)
        g_pAdvancedDlg->RefreshValues();
    m_pOutputs->ShowSpeakerTypeNames();
    m_pOutputs->LoadStrips();
}

void CVXM350View::RefreshOutputMap(BOOL bKeepLock)
{
    Operations().LoadSpeakerMapFromOutputMap();
    Operations().ApplyOutputTypes();
    RecalcSpeakerMap();
    if (!bKeepLock && g_bOutputMapLocked) {
        g_bOutputMapLocked = 0;
        m_pOutputs->Page().ApplyOutputMapLock();
    }
}

// --- the form's own buttons

// Button 2561: the switch of item 5.
void CVXM350View::OnToggleSwitch()
{
    CBitButton* pSwitch = BitButton(this, IDC_MAIN_SWITCH);
    const BYTE byNew = pSwitch->GetCheck() ? 0 : 1;
    g_byFormSwitch = byNew;
    pSwitch->SetCheck(byNew);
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
