// The main view's panels: their creation and places, the language of the view's own
// controls, the pages, the refresh of every panel and the input kind and source lists.
#include "app/AppGlobals.h"
#include "app/CDisplayDlg.h"
#include "app/CEncryption.h"
#include "app/CVXM350View.h"
#include "app/CViewLanguage.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/labels/CShow_Link.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/numeric/CSetPosErrorBatch.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <QLineEdit>

namespace {

// The fader skins take no transparency; their colour argument is opaque black.
constexpr COLORREF kOpaqueBlack = 0xFF000000;

// Input kind (the device's code) -> entry of the input-kind list; -1: no entry.
int KindListEntry(int nKind)
{
    switch (nKind) {
    case 0:
        return 2;
    case 1:
        return 0;
    case 2:
        return 3;
    case 3:
        return 1;
    default:
        return -1;
    }
}

// Source code -> entry of the source list; anything else is "OFF".
int SourceListEntry(int nCode)
{
    const int nEntry = KindListEntry(nCode);
    return nEntry >= 0 ? nEntry : 4;
}

struct BitButtonSkin
{
    UINT nId;
    UINT cn[6];
    UINT en[6];
};

// The view's eight skinned buttons in both languages (normal, down, hover, checked normal,
// checked down, checked hover).
constexpr BitButtonSkin kBitButtonSkins[] = {
    {2823, {1252, 1253, 1253, 1254, 1254, 1254}, {1255, 1256, 1256, 1257, 1257, 1257}},
    {2855, {1011, 1010, 1012, 1012, 1016, 1011}, {1013, 1014, 1015, 1015, 1017, 1013}},
    {2821, {4403, 4402, 4402, 0, 0, 0}, {4407, 4406, 4406, 0, 0, 0}},
    {2561, {4310, 4311, 4311, 4312, 4312, 4312}, {4300, 4301, 4302, 4302, 4302, 4302}},
    {2562, {4313, 4314, 4315, 4315, 4315, 4315}, {4303, 4304, 4305, 4305, 4305, 4305}},
    {2563, {4316, 4317, 4318, 4318, 4318, 4318}, {4306, 4307, 4308, 4308, 4308, 4308}},
    {1415, {1125, 1126, 1126, 1127, 1128, 1128}, {1129, 1130, 1130, 1131, 1210, 1210}},
    {1417, {1138, 1139, 1140, 1140, 1141, 1138}, {1142, 1143, 1144, 1144, 1145, 1142}},
};

QString FromUtf8(std::string_view str)
{
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

} // namespace

// --- creation and layout

void CVXM350View::CreatePanels()
{
    m_Progress->SetBkColor(0x808080);

    m_btnPresetName->SetDisabledBitmaps(718, 716);
    m_btnPresetName->SetDisabledTextColor(0x8B0E0E);
    m_btnPresetName->SetTextFormat(0);
    m_btnPresetName->SetTextLeftOffset(50);
    m_btnPresetName->setText(QString());

    m_cbInputKind->SetBitmap(701, 702);
    m_cbInputKind->CreateDropList(this, kInputKindNotifyId);
    for (int i = 0; i < 4; ++i)
        m_cbInputKind->AddString(CStringTable::Text(IDS_INPUT_KIND_FIRST + i, true));
    m_cbInputKind->EnableHoverNotify(true);

    // The lists' faces are as wide as "Hi.Level" at the smallest text size (a 12-pixel
    // Arial) needs beside the arrow.
    m_fontInputLists.CreateFont(12, 400, "Arial");
    m_cbInputKind->SetFonts(&m_fontInputLists, &m_fontInputLists);
    m_cbInputSource->SetFonts(&m_fontInputLists, &m_fontInputLists);

    m_cbInputSource->SetBitmap(701, 702);
    m_cbInputSource->CreateDropList(this, kInputSourceNotifyId);
    m_cbInputSource->EnableHoverNotify(true);

    // The Chinese faces first; the language application sets the interface's.
    m_btnMixPanel->SetBitmaps(1011, 1010, 1012, 1012, 1016, 1011);
    m_btnLrLink->SetBitmaps(1138, 1139, 1140, 1140, 1141, 1138);
    if (g_bChineseUi)
        m_btnLock->SetBitmaps(1125, 1126, 1126, 1127, 1128, 1128);
    else
        m_btnLock->SetBitmaps(1129, 1130, 1130, 1131, 1210, 1210);
    m_btnMinimize->SetBitmaps(4946, 4947, 4947, 0, 0, 0);
    m_btnExit->SetBitmaps(4948, 4949, 4949, 0, 0, 0);

    m_LinkCaption->StartBlink();
    m_byLinkLamp = 0;
    m_LinkLamp->setEnabled(false);
    SetLinkLamp(0);

    m_Tab->SetBkgndColor(0xEEE4E3);
    m_Tab->EnableDraw(2);
    CEnTabCtrl::EnableCustomLook(true, 0x1F);
    m_Tab->update();
    m_Tab->SetItemSize(-1, -20);
    // The page area reaches down to the strips, so the pages show their whole height.
    m_Tab->setGeometry(kTabRect);

    CreatePages();

    m_fontName.CreateFont(20, 400, "Arial");
    m_editPresetName->setFont(m_fontName);
    m_btnPresetName->setFont(m_fontName);
    m_btnPresetName->SetDisabledFont(&m_fontName);

    m_OutputDlg->ShowPage(SW_HIDE);
    m_OutputDlg->RefreshPage();

    m_MixInPutCom->hide();
    m_MixInPutCom->CreateColumns();

    m_GainDlg = new CGainDlg(*this, m_pKTVData, this);
    m_GainDlg->SetBackgroundBitmap(739);
    m_GainDlg->SetComboBitmap(1148, 1147);
    for (int i = 0; i < 3; ++i)
        m_GainDlg->AddComboString(CStringTable::Text(IDS_GAIN_UNIT_FIRST + i, true));
    m_GainDlg->SetComboCurSel(0);
    m_GainDlg->SetSliderChannelBitmap(357, 357, FALSE, kOpaqueBlack);
    m_GainDlg->SetSliderThumbBitmap(358, 282, FALSE, kOpaqueBlack);
    m_GainDlg->SetSliderRange(0, 66, FALSE);
    m_GainDlg->setGeometry(kGainStripRect);
    m_GainDlg->show();

    CreateStrips();
    if (g_nCurOutput >= 0 && g_nCurOutput < kOutputs)
        m_OutRouteDlg[g_nCurOutput]->SetSelectButtonCheck(TRUE);
    UpdateGainPanel();
    LoadStrips();

    m_pDisplayDlg = std::make_unique<CDisplayDlg>(this);
    g_pDisplayDlg = m_pDisplayDlg.get();
    g_pDisplayDlg->HideTransfer();
    g_pProgress = &g_pDisplayDlg->Progress();

    m_menuPreset.LoadMenu(IDR_PRESET_MENU);
    m_menuSettings.LoadMenu(IDR_SETTINGS_MENU);
    m_menuLink.LoadMenu(IDR_LINK_MENU);

    if (g_bOutputMapLocked) {
        m_OutputDlg->SetOutputMapLockCheck(TRUE);
        m_OutputDlg->ApplyOutputMapLock();
    }
}

// The output page, the lock overlay and the mix panel share the tab control's client area.
void CVXM350View::CreatePages()
{
    m_OutputDlg = new COutputDlg(*this, m_pKTVData, m_Tab);
    m_EncryptionDlg = new CEncryption(m_Tab);
    m_MixInPutCom = new CMixInPutCom(*this, m_pKTVData, m_Tab);
    m_OutputDlg->SetChannelArray(m_pKTVData);
    m_OutputDlg->ShowPage(SW_HIDE);
    m_EncryptionDlg->hide();
    m_MixInPutCom->hide();
    CRect rcClient(0, 0, m_Tab->width(), m_Tab->height());
    m_Tab->AdjustRect(false, rcClient);
    const QRect rcPage(rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height());
    for (QWidget* pPage :
         {static_cast<QWidget*>(m_OutputDlg), static_cast<QWidget*>(m_EncryptionDlg),
          static_cast<QWidget*>(m_MixInPutCom)})
        pPage->setGeometry(rcPage);
}

void CVXM350View::CreateStrips()
{
    for (int i = 0; i < kOutputs; ++i) {
        auto* pStrip = new COutRoute_Dlg(*this, this);
        m_OutRouteDlg[i] = pStrip;
        pStrip->SetBackgroundBitmap(1151);
        pStrip->SetSelectButtonBitmaps(818 + 3 * i, 817 + 3 * i, 819 + 3 * i);
        pStrip->SetFaderChannelBitmap(281, 281, FALSE, kOpaqueBlack);
        pStrip->SetFaderThumbBitmap(358, 280, FALSE, kOpaqueBlack);
        pStrip->setGeometry(OutputStripRect(i));
        pStrip->show();
        pStrip->m_nChannel = i;
        pStrip->m_pOutData = m_pKTVData != nullptr ? m_pKTVData->GetOutput(i) : nullptr;
        pStrip->SetSelectButtonCheck(FALSE);
        pStrip->ShowSpeakerTypeName();
        pStrip->m_nChannelMask = 1 << i;
    }
}

// Each strip shows its output's gain, delay, phase, on switch and mix sources.
void CVXM350View::LoadStrips()
{
    const CSetPosErrorBatch batch; // one box for the twelve strips
    for (int i = 0; i < kOutputs; ++i) {
        COutRoute_Dlg* pStrip = m_OutRouteDlg[i];
        const CKTV_OutData* pOut = pStrip->m_pOutData;
        if (pOut == nullptr)
            continue;
        pStrip->SetGain(static_cast<WORD>(pOut->GetGain() & 0xFFFF));
        pStrip->SetDelay(static_cast<WORD>(pOut->GetDelay() & 0xFFFF));
        pStrip->SetPhase(static_cast<BYTE>(pOut->GetLimitAttack() & 0xFF));
        pStrip->SetMute(pOut->GetOn());
        pStrip->SetPolarity(pOut->GetPolarity());
        for (int s = 1; s <= 16; ++s)
            pStrip->SetSourceButton(s, static_cast<BYTE>(pOut->GetMixLevel(s) & 0xFF));
    }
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
        auto* pButton = qobject_cast<CBitButton*>(CDialogBuilder::GetDlgItem(this, skin.nId));
        if (pButton == nullptr)
            continue;
        const UINT* f = bChinese ? skin.cn : skin.en;
        pButton->SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    if (bChinese) {
        m_btnPresetMenu->SetBitmaps(8701, 8710, 8710, 8710, 8710, 8710);
        m_btnSettingsMenu->SetBitmaps(8702, 8711, 8711, 8711, 8711, 8711);
    } else {
        m_btnPresetMenu->SetBitmaps(8720, 8730, 8730, 8730, 8730, 8730);
        m_btnSettingsMenu->SetBitmaps(8721, 8731, 8731, 8731, 8731, 8731);
    }
}

void CVXM350View::FillInputKindList()
{
    m_cbInputKind->ResetContent();
    for (int i = 0; i < 4; ++i)
        m_cbInputKind->AddString(CStringTable::Text(IDS_INPUT_KIND_FIRST + i));
    const int nEntry = KindListEntry(g_byInputChannel);
    if (nEntry >= 0)
        m_cbInputKind->SetCurSel(nEntry);
}

void CVXM350View::ApplyLanguage()
{
    m_btnPage0->ShowWindow(SW_HIDE);
    m_btnPage2->ShowWindow(SW_HIDE);
    m_LinkCaption->hide();
    g_strLanguage = g_bChineseUi ? "Chinese" : "English";
    const bool bChinese = g_bChineseUi != 0;
    ApplyViewSkins();
    CViewLanguage::RelabelSettingsExtras(m_menuSettings, bChinese);
    FillInputKindList();
    // The connect button's face and the caption follow the synchronisation.
    const bool bSynced = g_bDeviceSynced != 0;
    SetConnectFace(bSynced);
    m_LinkCaption->SetText(FromUtf8(bSynced ? UiText(g_strConnectedCn, g_strConnectedEn)
                                            : UiText(g_strNotConnectedCn, g_strNotConnectedEn)));
    CViewLanguage::RelabelMenus(m_menuPreset, m_menuSettings, bChinese, g_nLcid);
    m_btnPresetName->setText(CViewLanguage::SwapCustomCaption(m_btnPresetName->text(), bChinese,
                                                              bSynced, g_byMachinePreset));
    FillInputSourceList();
    SaveDspMcuSettings();
    m_OutputDlg->ApplyLanguage();
    ApplyStripLanguage();
    m_MixInPutCom->ApplyLanguage();
    m_GainDlg->RefreshEditLanguage();
    m_GainDlg->ApplyLanguage();
}

// --- input kind and source

void CVXM350View::SelectInputSource(int nKind, BOOL bApply)
{
    const int nEntry = KindListEntry(nKind);
    if (nEntry >= 0)
        m_cbInputKind->SetCurSel(nEntry);
    if (bApply) {
        g_nInputChannel = nKind;
        g_byInputChannel = static_cast<BYTE>(nKind);
        UpdateGainPanel();
        SendCommand(2, 0);
    }
    FillInputSourceList();
    g_bSourceIsCurrent = g_byInputChannel == g_bySourceCode ? 1 : 0;
    m_cbInputSource->update();
}

void CVXM350View::FillInputSourceList()
{
    m_cbInputSource->ResetContent();
    for (int i = 0; i < 5; ++i)
        m_cbInputSource->AddString(CStringTable::Text(IDS_INPUT_SOURCE_FIRST + i));
    m_cbInputSource->SetCurSel(SourceListEntry(g_bySourceCode));
}

void CVXM350View::NotifyInputSourceChanged() {}

// --- links

void CVXM350View::ClearLinks()
{
    m_OutputDlg->RedrawLinkedCurves(g_nCurOutput);
    if (m_pKTVData != nullptr)
        m_pKTVData->ResetLinkGroups();
    g_bLinkEnabled = 0;
    m_btnLrLink->SetCheck(FALSE);
    m_OutputDlg->SetLrLinkCheck(FALSE);
    m_OutputDlg->RedrawGraph();
    for (int i = 0; i < kOutputs; ++i) {
        if (i != g_nCurOutput)
            m_OutRouteDlg[i]->SetSelectButtonCheck(FALSE);
    }
}

// --- pages and refresh

void CVXM350View::SelectPage(int nPage, BOOL bHideOld)
{
    if (bHideOld) {
        switch (g_nCurPage) {
        case 0:
            m_btnPage0->SetCheck(FALSE);
            break;
        case 1:
            m_OutputDlg->ShowPage(SW_HIDE);
            break;
        case 2:
            m_btnPage2->SetCheck(FALSE);
            break;
        default:
            break;
        }
        g_nCurPage = nPage;
    }
    switch (g_nCurPage) {
    case 0:
        m_btnPage0->SetCheck(TRUE);
        break;
    case 1:
        m_OutputDlg->ShowPage(SW_SHOW);
        m_OutputDlg->RefreshChannel();
        break;
    case 2:
        m_btnPage2->SetCheck(TRUE);
        break;
    default:
        break;
    }
}

void CVXM350View::UpdateGainPanel()
{
    // A channel byte the device sent above 5 indexes nothing: the strip keeps what it shows.
    if (g_byInputChannel < g_byChannelLevel.size())
        m_GainDlg->SetGain(g_byChannelLevel[g_byInputChannel]);
    m_GainDlg->SetMuteCheck(g_byVolumeOn == 0 ? TRUE : FALSE);
}

// Locked: only the header stays; unlocked: the tab area with the output page or the mix
// panel, and the strips.
void CVXM350View::ShowPagesForLock()
{
    const bool bLocked = g_bDeviceLocked != 0;
    m_btnLock->SetCheck(bLocked ? TRUE : FALSE);
    if (bLocked) {
        m_OutputDlg->ShowPage(SW_HIDE);
        m_MixInPutCom->hide();
        m_EncryptionDlg->hide();
        m_Tab->hide();
    } else {
        m_Tab->show();
        if (m_btnMixPanel->GetCheck()) {
            m_MixInPutCom->show();
            m_OutputDlg->ShowPage(SW_HIDE);
        } else {
            m_OutputDlg->ShowPage(SW_SHOW);
            m_MixInPutCom->hide();
        }
        m_EncryptionDlg->hide();
    }
    for (COutRoute_Dlg* pStrip : m_OutRouteDlg)
        pStrip->setVisible(!bLocked);
}

void CVXM350View::RefreshAllPanels()
{
    // One "Set Pos Error!" for the page and the twelve strips together.
    const CSetPosErrorBatch batch;
    g_SpeakerGroups.Build();
    m_btnSwitch->SetCheck(g_byFormSwitch ? TRUE : FALSE);
    m_OutputDlg->RefreshPage();
    m_MixInPutCom->LoadColumnLevels();
    if (g_wMainVolume > 66)
        g_wMainVolume = 60;
    UpdateGainPanel();
    if (g_pAdvancedDlg != nullptr)
        g_pAdvancedDlg->RefreshValues();
    for (COutRoute_Dlg* pStrip : m_OutRouteDlg)
        pStrip->ShowSpeakerTypeName();
    LoadStrips();
}
