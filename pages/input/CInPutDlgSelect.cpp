// The input EQ page's selectors and EQ commands: the input channel (page buttons and the
// selector strip), the configuration, the source menu and the A/B choice, which are system
// items the page sends through the view (item 2 channel and configuration, item 8 source and
// A/B, item 5 the input-EQ-disabled flag); bypass-all, reset and EQ mode, which ask Yes or
// No and then send the whole input block through the view; and the buttons' skins.
//
// The channel has one store, the model's g_byInputChannel: every choice here is stored there
// and told to the view (IInputHost::InputChannelChanged) and to the level and delay page
// (WM_INPUT_TYPE_CHANGED); when the channel changes elsewhere the same message tells this
// page, which then shows the store.
//
// A channel or configuration from the device outside its range is stored as sent and
// indexes nothing: a channel above 6 counts as none (no button checked, the name of none),
// a configuration outside 0..2 checks and hides nothing. Messages that choose a channel
// outside 0..6 are ignored.
//
// After a selection is sent, the view holds its level display for a second
// (PumpViewMessages), so that a status reply sent before the device had the new channel
// cannot put the old one back.
#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CFilter.h"
#include "model/data/CMusic_InData.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInPutDlg.h"
#include "pages/input/CLevel_Delay_Dlg.h"
#include "pages/input/IInputHost.h"
#include "pages/input/InputPageState.h"
#include "pages/input/SourceMenu.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/Utf8.h"
#include "res/AfxMessageBox.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"

#include <QMenu>

namespace {

constexpr int kItemInput = 2;   // system item 2: input channel, configuration, levels
constexpr int kItemVolume = 5;  // system item 5: volume settings, input-EQ-disabled flag
constexpr int kItemOptions = 8; // system item 8: source code, A/B choice
constexpr int kConfigs = 3;
constexpr int kChannelButtons = 6;
constexpr int kEqOffButtons = 4; // channels 0..3 have a look for the disabled input EQ

// The caption selector of the program's message box: the prompt caption of the language.
int PromptCaption()
{
    return g_bChineseUi ? -2 : -3;
}

QString Question(std::string_view strCn, std::string_view strEn)
{
    return FromUtf8(UiText(strCn, strEn));
}

bool IsChannel(int nChannel)
{
    return nChannel >= 0 && nChannel <= CInPutDlg::CHANNEL_NONE;
}

// A button's faces: normal, pressed, hover, then checked normal, pressed, hover.
struct FaceSet
{
    UINT f[6];
};

// The faces of the three EQ commands and of the selector buttons per language, with the
// disabled pair (unchecked, checked; 0: none).
struct ButtonSkin
{
    UINT nId;
    FaceSet en, cn;
    UINT nDisabledEn[2], nDisabledCn[2];
};
constexpr ButtonSkin kButtonSkins[] = {
    {IDC_IN_RESET_EQ,
     {359, 360, 360, 359, 360, 360},
     {7004, 7003, 7003, 7004, 7003, 7003},
     {7022, 7023},
     {7012, 7013}},
    {IDC_IN_ALL_BYPASS,
     {8820, 8821, 8821, 8822, 8823, 8823},
     {7000, 7005, 7005, 7002, 7001, 7001},
     {7020, 7021},
     {7010, 7011}},
    // PEQ unchecked, GEQ checked; hovering never shows the other mode's word.
    {IDC_IN_EQ_MODE,
     {740, 741, 741, 742, 743, 743},
     {744, 747, 747, 746, 745, 745},
     {749, 751},
     {753, 755}},
    {IDC_IN_CONFIG_FIRST + 0,
     {679, 680, 681, 681, 681, 681},
     {4420, 4421, 4422, 4422, 4422, 4422},
     {0, 0},
     {0, 0}},
    {IDC_IN_CONFIG_FIRST + 1,
     {682, 683, 684, 684, 684, 684},
     {4423, 4424, 4425, 4425, 4425, 4425},
     {0, 0},
     {0, 0}},
    {IDC_IN_CONFIG_FIRST + 2,
     {685, 686, 687, 687, 687, 687},
     {4426, 4427, 4428, 4428, 4428, 4428},
     {0, 0},
     {0, 0}},
    {IDC_IN_SELECT_A,
     {3150, 3151, 3152, 3152, 3152, 3152},
     {3140, 3141, 3142, 3142, 3142, 3142},
     {0, 0},
     {0, 0}},
    {IDC_IN_SELECT_B,
     {3153, 3154, 3155, 3155, 3155, 3155},
     {3143, 3144, 3145, 3145, 3145, 3145},
     {0, 0},
     {0, 0}},
};

void SetFaces(CBitButton& button, const FaceSet& faces)
{
    const UINT* f = faces.f;
    button.SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
}

} // namespace

// ---- skins

// What the layout skins; the rest waits for ApplyLanguage.
void CInPutDlg::SkinLayoutButtons()
{
    m_menuSource.LoadMenu(IDR_SOURCE_MENU);
    CBitButton& source = Button(IDC_IN_SOURCE);
    source.setFont(g_fontHeavy16);
    Button(IDC_IN_GAIN_ROW_LABEL).SetDisabledBitmaps(IDB_IN_GAIN_ROW_EN, IDB_IN_GAIN_ROW_CN);
    source.SetBitmaps(IDB_IN_SOURCE_FACE, IDB_IN_SOURCE_FACE_HOVER, IDB_IN_SOURCE_FACE_HOVER, 0, 0,
                      0);
    Button(IDC_IN_CHANNEL_NAME).SetDisabledBitmaps(IDB_IN_CHANNEL_NAME_EN, IDB_IN_CHANNEL_NAME_EN);
    for (UINT i = 0; i < static_cast<UINT>(kEqOffButtons); ++i) {
        const UINT nLit = IDB_IN_CHANNEL_LIT_EN + i;
        Button(IDC_IN_CHANNEL_FIRST + i)
            .SetBitmaps(IDB_IN_CHANNEL_EN + i, IDB_IN_CHANNEL_DOWN_EN + i, nLit, nLit, nLit, nLit);
    }
}

// Channel buttons 3960..3965 in the interface language; while the input EQ is disabled
// 3960..3963 show their disabled look when checked.
void CInPutDlg::SkinChannelButtons()
{
    const bool bChinese = g_bChineseUi != 0;
    for (UINT i = 0; i < static_cast<UINT>(kChannelButtons); ++i) {
        const UINT nNormal = (bChinese ? IDB_IN_CHANNEL_CN : IDB_IN_CHANNEL_EN) + i;
        const UINT nDown = (bChinese ? IDB_IN_CHANNEL_DOWN_CN : IDB_IN_CHANNEL_DOWN_EN) + i;
        const UINT nLit = (bChinese ? IDB_IN_CHANNEL_LIT_CN : IDB_IN_CHANNEL_LIT_EN) + i;
        const UINT nChecked =
            g_byInputEqDisabled != 0 && i < static_cast<UINT>(kEqOffButtons)
                ? (bChinese ? IDB_IN_CHANNEL_EQ_OFF_CN : IDB_IN_CHANNEL_EQ_OFF_EN) + i
                : nLit;
        Button(IDC_IN_CHANNEL_FIRST + i)
            .SetBitmaps(nNormal, nDown, nLit, nChecked, nChecked, nChecked);
    }
}

void CInPutDlg::ApplyLanguage()
{
    if (m_pCtl == nullptr)
        return;
    const bool bChinese = g_bChineseUi != 0;
    for (const ButtonSkin& skin : kButtonSkins) {
        CBitButton& button = Button(skin.nId);
        SetFaces(button, bChinese ? skin.cn : skin.en);
        const UINT* pDisabled = bChinese ? skin.nDisabledCn : skin.nDisabledEn;
        if (pDisabled[0] != 0)
            button.SetDisabledBitmaps(pDisabled[0], pDisabled[1]);
    }
    SkinChannelButtons();
    RefreshSourceAndAB();
    Button(IDC_IN_GAIN_ROW_LABEL).SetCheck(bChinese);
    UpdateInputNameLabel();
    m_pCtl->strip.InvalidateButtons();
    m_pCtl->graph.RefreshLanguage();
    update();
}

// ---- what the selectors show

void CInPutDlg::UpdateInputNameLabel()
{
    if (m_pCtl == nullptr)
        return;
    // A channel from the device above 6 is none.
    const UINT c = IsChannel(g_byInputChannel) ? static_cast<UINT>(g_byInputChannel)
                                               : static_cast<UINT>(CHANNEL_NONE);
    const UINT nFace = (g_bChineseUi ? IDB_IN_CHANNEL_NAME_CN : IDB_IN_CHANNEL_NAME_EN) + c;
    Button(IDC_IN_CHANNEL_NAME).SetDisabledBitmaps(nFace, nFace);
}

void CInPutDlg::RefreshSourceAndAB()
{
    if (m_pCtl == nullptr)
        return;
    const int nSource = g_SourceSelect.m_nCurSource;
    const UINT s = nSource >= 0 && nSource < SOURCE_COUNT ? static_cast<UINT>(nSource)
                                                          : static_cast<UINT>(SOURCE_OFF);
    const bool bChinese = g_bChineseUi != 0;
    const UINT nNormal = (bChinese ? IDB_IN_SOURCE_CN : IDB_IN_SOURCE_EN) + s;
    const UINT nHover = (bChinese ? IDB_IN_SOURCE_HOVER_CN : IDB_IN_SOURCE_HOVER_EN) + s;
    Button(IDC_IN_SOURCE).SetBitmaps(nNormal, nHover, nHover, 0, 0, 0);
    // The other button keeps its state.
    if (g_wInputSelectAB == 0)
        Button(IDC_IN_SELECT_A).SetCheck(TRUE);
    else if (g_wInputSelectAB == 1)
        Button(IDC_IN_SELECT_B).SetCheck(TRUE);
}

void CInPutDlg::ClearConfigButtons()
{
    for (UINT k = 0; k < static_cast<UINT>(kConfigs); ++k)
        Button(IDC_IN_CONFIG_FIRST + k).SetCheck(FALSE);
}

void CInPutDlg::UncheckChannelButton(int nChannel)
{
    if (m_pCtl != nullptr && nChannel >= 0 && nChannel < kChannelButtons)
        Button(IDC_IN_CHANNEL_FIRST + static_cast<UINT>(nChannel)).SetCheck(FALSE);
}

// The current source stays when the channel allows it; otherwise the model turns it off.
void CInPutDlg::UpdateSourceButton(int, int)
{
    if (g_SourceSelect.SelectRow(g_byInputChannel, g_nInputConfig) != 0)
        return;
    SetSetting(g_bySourceCode, 255);
    RefreshSourceAndAB();
}

void CInPutDlg::Refresh(int)
{
    if (m_pCtl == nullptr)
        return;
    UpdateInputNameLabel();
    ClearConfigButtons();
    CInMode_Dlg& strip = m_pCtl->strip;
    strip.ShowSubModeButtons();
    switch (g_nInputConfig) {
    case 0:
        Button(IDC_IN_CONFIG_FIRST + 0).SetCheck(TRUE);
        break;
    case 1:
        Button(IDC_IN_CHANNEL_FIRST + 5).ShowWindow(SW_HIDE);
        Button(IDC_IN_CONFIG_FIRST + 1).SetCheck(TRUE);
        break;
    case 2:
        Button(IDC_IN_CHANNEL_FIRST + 4).ShowWindow(SW_HIDE);
        Button(IDC_IN_CHANNEL_FIRST + 5).ShowWindow(SW_HIDE);
        Button(IDC_IN_CONFIG_FIRST + 2).SetCheck(TRUE);
        break;
    default:
        break;
    }
    strip.HighlightInputButton();
    // Only the current channel's button is checked, whoever changed the channel (a channel
    // from the device above 5 checks none).
    for (int i = 0; i < kChannelButtons; ++i)
        Button(IDC_IN_CHANNEL_FIRST + static_cast<UINT>(i)).SetCheck(i == g_byInputChannel);
    LoadInput();
}

// ---- choosing the channel and the configuration

namespace {

// The channel buttons a configuration hides, shown again.
void ShowHiddenChannelButtons(CInPutDlg& page, int nConfig)
{
    if (nConfig == 2)
        page.Button(IDC_IN_CHANNEL_FIRST + 4).ShowWindow(SW_SHOW);
    if (nConfig == 1 || nConfig == 2)
        page.Button(IDC_IN_CHANNEL_FIRST + 5).ShowWindow(SW_SHOW);
}

} // namespace

void CInPutDlg::OnChannelButton(int nChannel)
{
    ClearInputEqDisabled();
    if (nChannel == g_byInputChannel || !IsChannel(nChannel))
        return;
    UncheckChannelButton(g_byInputChannel);
    SetSetting(g_byInputChannel, static_cast<BYTE>(nChannel));
    UpdateSourceButton(g_byInputChannel, g_nInputConfig);
    m_pView->SendCommand(kItemInput, 0);
    m_pView->InputChannelChanged();
    Refresh(0);
    PumpViewMessages();
}

LRESULT CInPutDlg::OnInputModeChanged(WPARAM, LPARAM lParam)
{
    const int nChannel = static_cast<int>(lParam);
    if (!IsChannel(nChannel) || m_pCtl == nullptr)
        return 0;
    ClearInputEqDisabled();
    if (nChannel != g_byInputChannel)
        UncheckChannelButton(g_byInputChannel);
    SetSetting(g_byInputChannel, static_cast<BYTE>(nChannel));
    UpdateSourceButton(g_byInputChannel, g_nInputConfig);
    m_pView->SendCommand(kItemInput, 0);
    m_pView->InputChannelChanged();
    Refresh(1);
    PumpViewMessages();
    return 0;
}

// Nothing in the program posts it.
LRESULT CInPutDlg::OnInputTypeSelect(WPARAM, LPARAM lParam)
{
    SelectChannel(static_cast<int>(lParam));
    return 0;
}

void CInPutDlg::SelectChannel(int nChannel)
{
    if (!IsChannel(nChannel) || nChannel == g_byInputChannel || g_byInputChannel > CHANNEL_NONE)
        return;
    UncheckChannelButton(g_byInputChannel);
    SetSetting(g_byInputChannel, static_cast<BYTE>(nChannel));
    m_pView->InputChannelChanged();
    Refresh(0);
}

// The channel may have changed elsewhere: on the level and delay page (which posts this
// before it stores its choice, with the flag and the channel it had), or through the view
// (a device read, a status reply, a file load or the view's own list). The page shows the
// model's channel, whatever channel the message names.
LRESULT CInPutDlg::OnInputTypeChanged(WPARAM wParam, LPARAM)
{
    if (m_pCtl == nullptr)
        return 0;
    if (wParam != 0) {
        Button(IDC_IN_SOURCE).SetCheck(FALSE);
        ApplyInputEqDisabled();
    }
    Refresh(0);
    return 0;
}

void CInPutDlg::SelectConfig(int nConfig)
{
    ClearInputEqDisabled();
    if (nConfig == g_nInputConfig || nConfig < 0 || nConfig >= kConfigs || m_pCtl == nullptr)
        return;
    ShowHiddenChannelButtons(*this, g_nInputConfig);
    g_nInputConfig = nConfig;
    ClearConfigButtons();
    int nChannel = g_byInputChannel;
    if ((nConfig == 1 && (nChannel == 5 || nChannel == 6)) ||
        (nConfig == 2 && nChannel >= 4 && nChannel <= 6))
        nChannel = 3;
    UncheckChannelButton(g_byInputChannel);
    SetSetting(g_byInputConfig, static_cast<BYTE>(nConfig));
    SetSetting(g_byInputChannel, static_cast<BYTE>(nChannel));
    UpdateSourceButton(g_byInputChannel, g_nInputConfig);
    m_pView->SendCommand(kItemInput, 0);
    m_pView->InputChannelChanged();
    Refresh(1);
    PumpViewMessages();
}

// Nothing in the program calls it.
void CInPutDlg::SelectInput(int nConfig, int nChannel)
{
    if (m_pCtl == nullptr || nConfig < 0 || nConfig >= kConfigs || !IsChannel(nChannel))
        return;
    if (nConfig != g_nInputConfig)
        ShowHiddenChannelButtons(*this, g_nInputConfig);
    UncheckChannelButton(g_byInputChannel);
    g_nInputConfig = nConfig;
    SetSetting(g_byInputConfig, static_cast<BYTE>(nConfig));
    SetSetting(g_byInputChannel, static_cast<BYTE>(nChannel));
    m_pView->SendCommand(kItemInput, 0);
    m_pView->InputChannelChanged();
    Refresh(1);
}

// Nothing in the program calls it.
void CInPutDlg::RefreshSelectors()
{
    if (m_pCtl == nullptr)
        return;
    RefreshSourceAndAB();
    Button(IDC_IN_SELECT_A).SetCheck(FALSE);
    Button(IDC_IN_SELECT_B).SetCheck(FALSE);
    if (g_wInputSelectAB == 0)
        Button(IDC_IN_SELECT_A).SetCheck(TRUE);
    else if (g_wInputSelectAB == 1)
        Button(IDC_IN_SELECT_B).SetCheck(TRUE);
    ShowHiddenChannelButtons(*this, g_nInputConfig);
    UncheckChannelButton(g_byInputChannel);
    RefreshSourceAndAB();
}

// The view applies no level reply for a second, so that a reply sent before the device had
// the new selection does not put the old one back.
void CInPutDlg::PumpViewMessages()
{
    m_pView->StartHoldTimer();
}

// ---- the input-EQ-disabled flag

void CInPutDlg::ApplyInputEqDisabled()
{
    if (m_pCtl == nullptr)
        return;
    BindShownInput();
    m_bGeqMode = m_pMusic != nullptr && m_pMusic->GetGeqMode() != 0;
    SkinChannelButtons();
    if (g_byInputEqDisabled != 0) {
        EnableBandArea(false);
        return;
    }
    if (m_pMusic != nullptr)
        EnableBandArea(true);
}

// Every selection on this page clears the flag the device set, and tells the level and
// delay page (before the selection is stored).
void CInPutDlg::ClearInputEqDisabled()
{
    if (g_pLevelDelayPage != nullptr)
        g_pLevelDelayPage->MessageTarget()->PostMessage(WM_INPUT_TYPE_CHANGED, g_byInputEqDisabled,
                                                        g_byInputChannel);
    if (g_byInputEqDisabled == 0)
        return;
    SetSetting(g_byInputEqDisabled, 0);
    if (m_pCtl != nullptr)
        Button(IDC_IN_SOURCE).SetCheck(FALSE);
    m_pView->SendCommand(kItemVolume, 0);
    ApplyInputEqDisabled();
}

// ---- source and A/B

void CInPutDlg::OnSourceButton()
{
    const int nSource = TrackSourceMenu(m_menuSource, Button(IDC_IN_SOURCE));
    if (nSource >= 0)
        SetSource(nSource);
}

void CInPutDlg::SetSource(int nSource)
{
    if (!ChooseSource(nSource))
        return;
    RefreshSourceAndAB();
    m_pView->SendCommand(kItemOptions, 0);
}

void CInPutDlg::OnSelectA()
{
    if (g_wInputSelectAB == 0)
        return;
    Button(IDC_IN_SELECT_A).SetCheck(TRUE);
    Button(IDC_IN_SELECT_B).SetCheck(FALSE);
    SetSetting(g_wInputSelectAB, 0);
    m_pView->SendCommand(kItemOptions, 0);
}

void CInPutDlg::OnSelectB()
{
    if (g_wInputSelectAB == 1)
        return;
    Button(IDC_IN_SELECT_A).SetCheck(FALSE);
    Button(IDC_IN_SELECT_B).SetCheck(TRUE);
    SetSetting(g_wInputSelectAB, 1);
    m_pView->SendCommand(kItemOptions, 0);
}

// ---- bypass-all, reset and EQ mode

// The input's bands take bypass-all before the question (which marks nothing for sending),
// and give it back on any answer but Yes.
void CInPutDlg::OnBypassAll()
{
    if (m_pMusic == nullptr || m_pCtl == nullptr)
        return;
    HighlightBandLabel(0, FALSE);
    HighlightEdit(0, EDIT_FREQ, FALSE);
    CFStatic& graph = m_pCtl->graph;
    graph.EnableGraph(graph.isEnabled());
    graph.Redraw(-1);
    CBitButton& button = Button(IDC_IN_ALL_BYPASS);
    const BOOL bWanted = button.GetCheck() ? FALSE : TRUE;
    m_pMusic->SetAllBypass(bWanted);
    if (!bWanted && m_pMusic->CheckAllBypass()) {
        // Every band stays bypassed by its own setting: nothing to restore.
        m_pMusic->SetAllBypass(TRUE);
        button.SetCheck(TRUE);
        return;
    }
    m_bAllBypass = m_pMusic->CheckAllBypass();
    const QString strQuestion = m_bAllBypass ? Question(g_strBypassAllEqCn, g_strBypassAllEqEn)
                                             : Question(g_strRestoreAllEqCn, g_strRestoreAllEqEn);
    if (AfxMessageBox(strQuestion, MB_YESNO, PromptCaption()) != IDYES) {
        m_bAllBypass = m_bAllBypass ? FALSE : TRUE;
        m_pMusic->SetAllBypass(m_bAllBypass);
        button.SetCheck(m_bAllBypass);
        return;
    }
    {
        const CSetPosErrorBatch batch;
        for (int b = 0; b < BAND_SETS; ++b) {
            const CFilter* pBand = m_pMusic->GetBand(b);
            if (pBand == nullptr)
                continue;
            if (!m_bAllBypass) {
                Spin(EDIT_GAIN, b).SetPos(pBand->GetGainPos());
                Fader(b).SetValue(pBand->GetGainPos());
            }
            ShowBandBypass(pBand->IsBypassed(), b);
        }
    }
    m_pView->SendInputBlock(g_byInputChannel, 0);
    button.SetCheck(m_bAllBypass);
    graph.Redraw(-1);
}

void CInPutDlg::OnResetEq()
{
    if (m_pMusic == nullptr || m_pCtl == nullptr)
        return;
    const QString strQuestion = Question(g_strResetAllEqCn, g_strResetAllEqEn);
    if (AfxMessageBox(strQuestion, MB_YESNO, PromptCaption()) != IDYES)
        return;
    m_pView->ResetInputEq(g_byInputChannel);
    LoadInput();
}

void CInPutDlg::OnEqMode()
{
    if (m_pMusic == nullptr || m_pCtl == nullptr)
        return;
    CBitButton& button = Button(IDC_IN_EQ_MODE);
    const BOOL bWanted = button.GetCheck() ? FALSE : TRUE;
    const QString strQuestion = bWanted ? Question(g_strPeqToGeqCn, g_strPeqToGeqEn)
                                        : Question(g_strGeqToPeqCn, g_strGeqToPeqEn);
    if (AfxMessageBox(strQuestion, MB_YESNO, PromptCaption()) != IDYES)
        return;
    button.SetCheck(bWanted);
    ApplyEqMode(bWanted);
    m_pMusic->SetGeqMode(bWanted);
    m_pView->ResetInputEq(g_byInputChannel);
    m_pCtl->graph.Redraw(-1);
    LoadInput();
}

// ---- commands

bool CInPutDlg::OnSelectorCommand(UINT nId)
{
    if (nId >= IDC_IN_CHANNEL_FIRST && nId < IDC_IN_CHANNEL_FIRST + kChannelButtons) {
        OnChannelButton(static_cast<int>(nId - IDC_IN_CHANNEL_FIRST));
        return true;
    }
    if (nId >= IDC_IN_CONFIG_FIRST && nId < IDC_IN_CONFIG_FIRST + kConfigs) {
        SelectConfig(static_cast<int>(nId - IDC_IN_CONFIG_FIRST));
        return true;
    }
    if (nId >= ID_SOURCE_FIRST && nId < ID_SOURCE_FIRST + SOURCE_COUNT) {
        SetSource(static_cast<int>(nId - ID_SOURCE_FIRST));
        return true;
    }
    switch (nId) {
    case IDC_IN_SOURCE:
        OnSourceButton();
        return true;
    case IDC_IN_SELECT_A:
        OnSelectA();
        return true;
    case IDC_IN_SELECT_B:
        OnSelectB();
        return true;
    case IDC_IN_ALL_BYPASS:
        OnBypassAll();
        return true;
    case IDC_IN_RESET_EQ:
        OnResetEq();
        return true;
    case IDC_IN_EQ_MODE:
        OnEqMode();
        return true;
    default:
        return false;
    }
}
