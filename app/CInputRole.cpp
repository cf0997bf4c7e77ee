#include "app/CInputRole.h"
#include "app/AppGlobals.h"

#include "app/COutputRole.h"
#include "app/CVXM350View.h"
#include "comm/CDeviceOperations.h"
#include "controls/base/ScaledTimer.h"
#include "controls/buttons/CBitButton.h"
#include "controls/lists/CComBoxBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/input/CInPutDlg.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/input/CLevel_Delay_Dlg.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/input/InputPageState.h"
#include "pages/input/MixSourceSwitch.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <QTimer>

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

// List entry -> the device's code (the source list's entry 4 is "OFF").
constexpr std::array<int, 5> kCodeOfEntry = {1, 3, 0, 2, 255};

QRect ToQRect(const CRect& rc)
{
    return {rc.left, rc.top, rc.Width(), rc.Height()};
}

} // namespace

CInputRole::CInputRole(CVXM350View& view, CKTV_Data* pModel, CDeviceOperations& operations)
    : m_view(view), m_pModel(pModel), m_ops(operations),
      m_pInputPage(std::make_unique<CInPutDlg>(*this, nullptr)),
      m_pInputKind(CDialogBuilder::Item<CComBoxBtn>(&view, IDC_MAIN_INPUT_KIND)),
      m_pInputSource(CDialogBuilder::Item<CComBoxBtn>(&view, IDC_MAIN_INPUT_SOURCE)),
      m_pMixPanelButton(CDialogBuilder::Item<CBitButton>(&view, IDC_MAIN_MIX_PANEL)),
      m_pHoldTimer(new QTimer(&view))
{
    m_pHoldTimer->setSingleShot(true);
    QObject::connect(m_pHoldTimer, &QTimer::timeout, &view,
                     [&view] { view.OnTimer(CVXM350View::kHoldTimerId, 0); });
}

CInputRole::~CInputRole()
{
    m_pHoldTimer->stop();
}

QWidget* CInputRole::InputPage() const
{
    return m_pInputPage.get();
}

void CInputRole::CreateMixPanel(QWidget* pTab, const QRect& rcPage)
{
    m_pMixPanel = new CMixInPutCom(*this, m_pModel, pTab);
    m_pMixPanel->hide();
    m_pMixPanel->setGeometry(rcPage);
}

// The lists' faces leave about 32 pixels for the caption: "Hi.level" needs a small font.
void CInputRole::CreateLists()
{
    m_pInputKind->SetBitmap(701, 702);
    m_pInputKind->CreateDropList(&m_view, kInputKindNotifyId);
    for (int i = 0; i < 4; ++i)
        m_pInputKind->AddString(CStringTable::Text(IDS_INPUT_KIND_FIRST + i, true));
    m_pInputKind->EnableHoverNotify(true);
    // The lists' faces are as wide as "Hi.Level" at the smallest text size (a 12-pixel
    // Arial) needs beside the arrow.
    m_fontInputLists.CreateFont(12, 400, "Arial");
    m_pInputKind->SetFonts(&m_fontInputLists, &m_fontInputLists);
    m_pInputSource->SetFonts(&m_fontInputLists, &m_fontInputLists);
    m_pInputSource->SetBitmap(701, 702);
    m_pInputSource->CreateDropList(&m_view, kInputSourceNotifyId);
    m_pInputSource->EnableHoverNotify(true);
}

void CInputRole::CreateGainStrip()
{
    m_pMixPanel->hide();
    m_pMixPanel->CreateColumns();
    m_pGainDlg = new CGainDlg(*this, m_pModel, &m_view);
    m_pGainDlg->SetBackgroundBitmap(739);
    m_pGainDlg->SetComboBitmap(1148, 1147);
    for (int i = 0; i < 3; ++i)
        m_pGainDlg->AddComboString(CStringTable::Text(IDS_GAIN_UNIT_FIRST + i, true));
    m_pGainDlg->SetComboCurSel(0);
    m_pGainDlg->SetSliderChannelBitmap(357, 357, FALSE, kOpaqueBlack);
    m_pGainDlg->SetSliderThumbBitmap(358, 282, FALSE, kOpaqueBlack);
    m_pGainDlg->SetSliderRange(0, 66, FALSE);
    m_pGainDlg->setGeometry(kGainStripRect);
    m_pGainDlg->show();
}

void CInputRole::ApplyLanguage()
{
    m_pMixPanel->ApplyLanguage();
    m_pGainDlg->RefreshEditLanguage();
    m_pGainDlg->ApplyLanguage();
}

void CInputRole::FillInputKindList()
{
    m_pInputKind->ResetContent();
    for (int i = 0; i < 4; ++i)
        m_pInputKind->AddString(CStringTable::Text(IDS_INPUT_KIND_FIRST + i));
    const int nEntry = KindListEntry(g_byInputChannel);
    if (nEntry >= 0)
        m_pInputKind->SetCurSel(nEntry);
}

void CInputRole::FillInputSourceList()
{
    m_pInputSource->ResetContent();
    for (int i = 0; i < 5; ++i)
        m_pInputSource->AddString(CStringTable::Text(IDS_INPUT_SOURCE_FIRST + i));
    m_pInputSource->SetCurSel(SourceListEntry(g_bySourceCode));
}

// The channel (g_byInputChannel) came from the device, a file or the input-kind list: the
// lists show it, and so do the input pages that exist.
void CInputRole::SelectInputSource(int nKind, BOOL bApply)
{
    ShowInputKind(nKind);
    if (bApply) {
        g_byInputChannel = static_cast<BYTE>(nKind);
        UpdateGainPanel();
        SendCommand(ITEM_INPUT, 0);
    }
    ShowInputSource();
    TellInputPages();
}

// An input page chose the channel or the configuration (and may have turned the source off):
// the lists and the gain strip show what the model holds. The pages tell each other.
void CInputRole::InputChannelChanged()
{
    ShowInputKind(g_byInputChannel);
    ShowInputSource();
    UpdateGainPanel();
}

// A kind without an entry (AUX2, AUX3) leaves the list's selection.
void CInputRole::ShowInputKind(int nKind)
{
    const int nEntry = KindListEntry(nKind);
    if (nEntry >= 0)
        m_pInputKind->SetCurSel(nEntry);
}

void CInputRole::ShowInputSource()
{
    FillInputSourceList();
    g_bSourceIsCurrent = g_byInputChannel == g_bySourceCode ? 1 : 0;
    m_pInputSource->update();
}

// Posted, so that a page reads the channel once the load that changed it (which may hold the
// send queue's lock) is over; the pages only read the model's channel, never the message's.
void CInputRole::TellInputPages()
{
    if (g_pInputPage != nullptr)
        g_pInputPage->MessageTarget()->PostMessage(WM_INPUT_TYPE_CHANGED, g_byInputEqDisabled,
                                                   g_byInputChannel);
    if (g_pLevelDelayPage != nullptr)
        g_pLevelDelayPage->MessageTarget()->PostMessage(WM_INPUT_TYPE_CHANGED, g_byInputEqDisabled,
                                                        g_byInputChannel);
}

void CInputRole::ShowSourceList()
{
    m_pInputSource->show();
}

void CInputRole::UpdateGainPanel()
{
    // A channel byte the device sent above 5 indexes nothing: the strip keeps what it shows.
    if (g_byInputChannel < g_byChannelLevel.size())
        m_pGainDlg->SetGain(g_byChannelLevel[g_byInputChannel]);
    m_pGainDlg->SetMuteCheck(g_byVolumeOn == 0 ? TRUE : FALSE);
}

void CInputRole::ShowDeviceStatus(const DeviceStatusChange& change)
{
    if (change.bInputChannel)
        SelectInputSource(g_byInputChannel, FALSE);
    if (change.bInputChannel || change.bLevels)
        UpdateGainPanel();
}

void CInputRole::SetMixPanelVisible(bool bVisible)
{
    m_pMixPanel->setVisible(bVisible);
}

bool CInputRole::IsMixPanelChosen() const
{
    return m_pMixPanelButton->GetCheck() != FALSE;
}

// The mix columns around a change of the current output: all take the normal skin and the
// old current column is repainted; then all take the skin of the new selection and the new
// current column is repainted.
void CInputRole::ResetMixColumnSkins()
{
    m_pMixPanel->ResetColumnSkins();
    if (g_nCurOutput >= 0 && g_nCurOutput < kOutputs)
        m_pMixPanel->update(ToQRect(m_rcMixColumns[static_cast<std::size_t>(g_nCurOutput)]));
}

void CInputRole::UpdateMixColumnSkins()
{
    m_pMixPanel->UpdateColumnSkins();
    if (g_nCurOutput >= 0 && g_nCurOutput < kOutputs)
        m_pMixPanel->update(ToQRect(m_rcMixColumns[static_cast<std::size_t>(g_nCurOutput)]));
}

void CInputRole::LoadColumnLevels()
{
    m_pMixPanel->LoadColumnLevels();
}

void CInputRole::OnAdvanced()
{
    CInputNoiseDlg dialog(*this, m_pModel);
    dialog.DoModal();
}

// --- IInputHost

IMessageTarget* CInputRole::ViewTarget()
{
    return m_view.ViewTarget();
}

void CInputRole::RequestSendItem5(BOOL bSet)
{
    m_ops.RequestSendItem5(bSet);
}

int& CInputRole::LineSet()
{
    return g_nLineSet;
}

int CInputRole::SaveLineSet()
{
    return m_view.SaveLineSet();
}

void CInputRole::SendCommand(int nItem, int nPreset)
{
    m_ops.SendCommand(nItem, nPreset);
}

// One second in which the device's level replies do not overwrite the gain strip.
void CInputRole::StartHoldTimer()
{
    m_bGainHold = true;
    m_pHoldTimer->start(ScaledTimerMs(kHoldMs));
}

void CInputRole::OnHoldTimer()
{
    m_pHoldTimer->stop();
    m_bGainHold = false;
}

// The input page's block send and reset (the page is never created).
void CInputRole::SendInputBlock(int nInput, int)
{
    m_ops.SendInputBlock(nInput);
}

void CInputRole::ResetInputEq(int nInput)
{
    m_ops.ResetInputEq(nInput);
}

void CInputRole::SetDefaultMix(int nOutput, BYTE byType)
{
    if (nOutput >= 0 && nOutput < kOutputs)
        m_pMixPanel->SetDefaultMix(nOutput, byType);
}

// --- messages and commands

// Button 2855: the mix panel in place of the output page, and back.
void CInputRole::OnMixPanelButton()
{
    const BOOL bShow = m_pMixPanelButton->GetCheck() ? FALSE : TRUE;
    ShowMixPanel(bShow);
    m_pMixPanelButton->SetCheck(bShow);
}

LRESULT CInputRole::ShowMixPanel(LPARAM lParam)
{
    m_view.Outputs().Page().ShowPage(lParam != 0 ? SW_HIDE : SW_SHOW);
    SetMixPanelVisible(lParam != 0);
    m_view.update();
    return 0;
}

// A new speaker type or the output-map reset: the output's column and data object take
// the type's default mix.
LRESULT CInputRole::OnSetDefaultMix(WPARAM wParam, LPARAM lParam)
{
    // The column ignores a type outside 0..30; it is not cut to a byte first.
    const int nOutput = static_cast<int>(wParam);
    if (nOutput >= 0 && nOutput < kOutputs)
        m_pMixPanel->SetDefaultMix(nOutput, static_cast<int>(lParam));
    return 0;
}

// An output strip switched mix source s of output wParam on (lParam != 0) or off: the
// column's row shows its restore level (100 when it had none) or 0, its toggle as it was;
// the output takes that level, sources 1-6 through the output page.
LRESULT CInputRole::OnMixSourceSwitch(int nSource, WPARAM wParam, LPARAM lParam)
{
    const int nOutput = static_cast<int>(wParam);
    if (nSource < 1 || nSource > 16 || nOutput < 0 || nOutput >= kOutputs)
        return 0;
    const BOOL bOn = lParam != 0 ? TRUE : FALSE;
    CRouteMixCom& column = m_pMixPanel->Column(nOutput);
    const int nLevel = column.SwitchFromStrip(nSource, bOn);
    if (nSource <= 6)
        m_view.Outputs().Page().ApplyMixSource(nSource, nOutput, bOn, column.RestoreLevel(nSource));
    else if (m_pModel != nullptr)
        m_pModel->GetOutput(nOutput)->SetMixLevel(nSource, static_cast<BYTE>(nLevel));
    return 0;
}

// A level changed in a mix column: the output strip shows the source on or off. The
// change travels by value, so a late handling still shows the row that was posted.
LRESULT CInputRole::OnStripMixSwitch(WPARAM wParam, LPARAM lParam)
{
    const MixSourceSwitch change = UnpackMixSourceSwitch(wParam);
    if (change.nRow < 1 || change.nRow > 16 || change.nChannel < 0 || change.nChannel >= kOutputs)
        return 0;
    m_view.Outputs().Strip(change.nChannel).SetSourceButton(change.nRow, lParam != 0 ? 1 : 0);
    return 0;
}

void CInputRole::ShowMixPanelOnly(bool bShow)
{
    m_pMixPanel->setVisible(bShow);
}

// The gain strip's level changed: it becomes the level of the current input channel, the
// main volume comes back on, and the levels go to the device at once. The strip is read
// back rather than the message, which may be older than what the strip now shows.
// Item 2 carries a level byte for each of the channels 0..5 (the strip shows channel 4's
// as well), so each of them keeps its level; a channel byte from the device or a file
// above 5 has none: its level counts as 0 and nothing is stored, but a level other than 0
// still switches the volume on and is sent.
LRESULT CInputRole::OnSourceGainChanged()
{
    StartHoldTimer();
    const int nLevel = m_pGainDlg->GetSliderValue();
    const bool bHasLevel = g_byInputChannel < g_byChannelLevel.size();
    const int nCurrent = bHasLevel ? g_byChannelLevel[g_byInputChannel] : 0;
    if (nLevel == nCurrent)
        return 0;
    if (bHasLevel)
        g_byChannelLevel[g_byInputChannel] = static_cast<BYTE>(nLevel);
    if (g_byVolumeOn == 0)
        g_byVolumeOn = 1;
    if (m_pGainDlg->GetMuteCheck())
        m_pGainDlg->SetMuteCheck(FALSE);
    RequestSendItem5(TRUE);
    SendCommand(ITEM_INPUT, 0);
    return 0;
}

// WM_DROPLIST_SELECTED (notify id, entry) from the input-kind list (2820) or the source
// list (1310); the entry is read from the list.
LRESULT CInputRole::OnDropListSelected(WPARAM wParam)
{
    if (wParam == kInputKindNotifyId)
        OnInputKindChosen();
    else if (wParam == kInputSourceNotifyId)
        OnInputSourceChosen();
    return 0;
}

void CInputRole::OnInputKindChosen()
{
    const int nEntry = m_pInputKind->GetCurSel();
    if (nEntry < 0 || nEntry > 3)
        return;
    const int nKind = kCodeOfEntry[static_cast<std::size_t>(nEntry)];
    if (nKind != g_byInputChannel) {
        StartHoldTimer();
        SelectInputSource(nKind, TRUE);
    }
}

void CInputRole::OnInputSourceChosen()
{
    const int nEntry = m_pInputSource->GetCurSel();
    if (nEntry < 0 || nEntry > 4)
        return;
    const int nCode = kCodeOfEntry[static_cast<std::size_t>(nEntry)];
    if (nCode != g_bySourceCode) {
        g_bySourceCode = static_cast<BYTE>(nCode);
        SendCommand(ITEM_OPTIONS, 0);
        m_pInputSource->update();
        g_bSourceIsCurrent = g_byInputChannel == g_bySourceCode ? 1 : 0;
        m_pInputSource->ClearHover();
    }
}
