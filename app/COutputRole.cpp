/*
 * Connects the output side of the main view over the model and the device operations: the output
 * page, one routing strip per output, the delay window and two form buttons. CreatePage and
 * CreateStrips must run before the strip handlers and the form buttons, which use the page and the
 * strips directly. The IOutputHost methods mostly forward to the device operations, the view or
 * the application. The strip handlers check the channel, update shared globals (current output,
 * link groups, speaker and output maps) and ask the page to redraw.
 */
#include "app/COutputRole.h"

#include "app/CInputRole.h"
#include "app/CReMap_Dlg.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "comm/CDeviceOperations.h"
#include "controls/buttons/CBitButton.h"
#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/output/CNewDelayDlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CDialogBuilder.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIds.h"

namespace {

// The fader skins take no transparency; their colour argument is opaque black.
constexpr COLORREF kOpaqueBlack = 0xFF000000;

bool IsOutput(WPARAM wParam)
{
    // WPARAM is unsigned, so a negative channel wraps to a large value and fails this one
    // comparison too.
    return wParam < static_cast<WPARAM>(COutputRole::kOutputs);
}

} // namespace

// The delay window is made here with this role as its host. The two buttons are looked up among
// the view's dialog items.
COutputRole::COutputRole(CVXM350View& view, CKTV_Data* pModel, CDeviceOperations& operations)
    : m_view(view), m_pModel(pModel), m_ops(operations),
      m_pDelayDlg(std::make_unique<CNewDelayDlg>(*this, pModel, nullptr)),
      m_pLrLinkButton(CDialogBuilder::Item<CBitButton>(&view, IDC_MAIN_LR_LINK)),
      m_pOutputPanelButton(CDialogBuilder::Item<CBitButton>(&view, IDC_MAIN_OUTPUT_PANEL))
{
}

COutputRole::~COutputRole() = default;

void COutputRole::CreatePage(QWidget* pTab, const QRect& rcPage)
{
    m_pPage = new COutputDlg(*this, m_pModel, pTab);
    m_pPage->SetChannelArray(m_pModel);
    // The page starts hidden; OnShowOutputPanel shows it.
    m_pPage->ShowPage(SW_HIDE);
    m_pPage->setGeometry(rcPage);
}

void COutputRole::CreateStrips()
{
    for (int i = 0; i < kOutputs; ++i) {
        auto* pStrip = new COutRoute_Dlg(*this, &m_view);
        m_strips[static_cast<std::size_t>(i)] = pStrip;
        pStrip->SetBackgroundBitmap(1151);
        // Each strip takes three consecutive bitmap ids: output 0 gets 818, 817 and 819, and
        // output 2 gets 824, 823 and 825.
        pStrip->SetSelectButtonBitmaps(818 + 3 * i, 817 + 3 * i, 819 + 3 * i);
        pStrip->SetFaderChannelBitmap(281, 281, FALSE, kOpaqueBlack);
        pStrip->SetFaderThumbBitmap(358, 280, FALSE, kOpaqueBlack);
        pStrip->setGeometry(StripRect(i));
        pStrip->show();
        // Without a model a strip binds no output data, and LoadStrips then skips it.
        pStrip->Bind(i, m_pModel != nullptr ? m_pModel->GetOutput(i) : nullptr);
        pStrip->SetSelectButtonCheck(FALSE);
        pStrip->ShowSpeakerTypeName();
    }
    // Only the current output's select button is checked, and only when g_nCurOutput is a valid
    // output.
    if (g_nCurOutput >= 0 && g_nCurOutput < kOutputs)
        Strip(g_nCurOutput).SetSelectButtonCheck(TRUE);
}

QWidget* COutputRole::DelayWindow() const
{
    return m_pDelayDlg.get();
}

void COutputRole::LoadStrips()
{
    const CSetPosErrorBatch batch; // one box for the twelve strips
    for (COutRoute_Dlg* pStrip : m_strips) {
        const CKTV_OutData* pOut = pStrip->OutData();
        if (pOut == nullptr)
            continue;
        // Values are cut to the setters' widths. Gain and delay keep 16 bits, so 0x12345 shows as
        // 0x2345. The phase takes the low byte of the limit-attack value, and each of the 16
        // source mix levels keeps 8 bits.
        pStrip->SetGain(static_cast<WORD>(pOut->GetGain() & 0xFFFF));
        pStrip->SetDelay(static_cast<WORD>(pOut->GetDelay() & 0xFFFF));
        pStrip->SetPhase(static_cast<BYTE>(pOut->GetLimitAttack() & 0xFF));
        pStrip->SetMute(pOut->GetOn());
        pStrip->SetPolarity(pOut->GetPolarity());
        for (int s = 1; s <= 16; ++s)
            pStrip->SetSourceButton(s, static_cast<BYTE>(pOut->GetMixLevel(s) & 0xFF));
    }
}

void COutputRole::ApplyStripLanguage()
{
    const BOOL bChinese = g_bChineseUi ? TRUE : FALSE;
    for (COutRoute_Dlg* pStrip : m_strips) {
        // Chinese takes background 1151 and polarity style 1; English takes 1152 and style 0.
        pStrip->SetBackgroundBitmap(bChinese ? 1151 : 1152);
        pStrip->SetLinkButtonLanguage(bChinese);
        pStrip->SetPolarityButtonStyle(bChinese ? 1 : 0);
        pStrip->ShowSpeakerTypeName();
        pStrip->RefreshLanguage();
    }
}

void COutputRole::ShowStrips(bool bShow)
{
    for (COutRoute_Dlg* pStrip : m_strips)
        pStrip->setVisible(bShow);
}

void COutputRole::ShowSpeakerTypeNames()
{
    for (COutRoute_Dlg* pStrip : m_strips)
        pStrip->ShowSpeakerTypeName();
}

void COutputRole::ApplySpeakerMap(bool bKeepLock)
{
    m_ops.ApplyOutputTypes();
    RecalcSpeakerMap();
    // The map lock is cleared unless the caller keeps it, and the page is told only when the lock
    // was set.
    if (!bKeepLock && g_bOutputMapLocked) {
        g_bOutputMapLocked = 0;
        m_pPage->ApplyOutputMapLock();
    }
}

// --- IOutputHost

IMessageTarget* COutputRole::ViewTarget()
{
    return m_view.ViewTarget();
}

IMessageTarget* COutputRole::OutputPageTarget()
{
    // Null until CreatePage has run.
    return m_pPage != nullptr ? m_pPage->MessageTarget().get() : nullptr;
}

COutRoute_Dlg* COutputRole::GetOutputStrip(int nChannel)
{
    return nChannel >= 0 && nChannel < kOutputs ? m_strips[static_cast<std::size_t>(nChannel)]
                                                : nullptr;
}

std::span<int, 12> COutputRole::ChannelEditedFlags()
{
    // The fixed extent requires the application's edited flags to hold exactly 12 entries.
    return std::span<int, 12>(theApp.m_bChannelEdited);
}

UINT COutputRole::TrackPopupMenu(QMenu& menu, const QPoint& ptScreen)
{
    return CPopupMenuRunner::Track(menu, ptScreen);
}

std::optional<OutputLinkTables> COutputRole::LinkTables()
{
    return theApp.LinkTables();
}

int COutputRole::FindFreeLinkGroup()
{
    return theApp.FindFreeLinkGroup();
}

void COutputRole::ResetCurrentOutputEq()
{
    ResetLinkedOutputEq();
}

// The current output and every other output of its link group back to the standard
// bands, their blocks sent with the volume muted around them; the page shows them.
void COutputRole::ResetLinkedOutputEq()
{
    m_ops.ResetLinkedOutputEq(g_nCurOutput);
    m_pPage->RefreshEqBands();
}

void COutputRole::ResetOutputEq(int nOutput)
{
    m_ops.ResetOutputEq(nOutput);
}

void COutputRole::MuteOutputOnDevice(int nOutput)
{
    m_ops.MuteOutputOnDevice(nOutput);
}

void COutputRole::SendOutputBlock(int nOutput)
{
    m_ops.SendOutputBlock(nOutput);
}

// The same frames as SendOutputBlock; no progress window shows.
void COutputRole::SendOutputBlockWithProgress(int nOutput, int)
{
    SendOutputBlock(nOutput);
}

LRESULT COutputRole::SetDelayUnit(WPARAM, LPARAM nUnit)
{
    for (COutRoute_Dlg* pStrip : m_strips) {
        // Slots not yet filled by CreateStrips are skipped.
        if (pStrip != nullptr)
            pStrip->SetDelayUnit(static_cast<int>(nUnit));
    }
    return 0;
}

void COutputRole::ClearLinks()
{
    // The linked curves are redrawn while the old link groups still stand. Afterwards the links
    // are dissolved, the link flag and both L/R checks are cleared, and every select button except
    // the current output's is unchecked.
    m_pPage->RedrawLinkedCurves(g_nCurOutput);
    if (m_pModel != nullptr)
        m_pModel->ResetLinkGroups();
    COutRoute_Dlg::DissolveLinkGroups(*this);
    g_bLinkEnabled = 0;
    m_pLrLinkButton->SetCheck(FALSE);
    m_pPage->SetLrLinkCheck(FALSE);
    m_pPage->RedrawGraph();
    for (int i = 0; i < kOutputs; ++i) {
        if (i != g_nCurOutput)
            Strip(i).SetSelectButtonCheck(FALSE);
    }
}

BOOL COutputRole::CopyLeftRightPairs(int nDirection)
{
    return m_ops.CopyLeftRightPairs(nDirection);
}

// A strip's link button (channel, its group): the group is linked while any of its strips
// shows the link; all its strips then show that state, and the others channel's gain.
void COutputRole::UpdateLinkGroupStrips(int nChannel, int nGroup)
{
    if (nChannel < 0 || nChannel >= kOutputs || m_pModel == nullptr)
        return;
    // Example: outputs 4 and 5 are in group 2 and channel 4 has gain 0x0300. If either strip shows
    // its link, both then show it, and strip 5 is set to 0x0300.
    BOOL bLinked = FALSE;
    for (int i = 0; i < kOutputs; ++i) {
        if (g_nLinkGroup[i] == nGroup && Strip(i).GetLinkButtonCheck())
            bLinked = TRUE;
    }
    const WORD wGain = m_pModel->GetOutput(nChannel)->GetGain();
    for (int i = 0; i < kOutputs; ++i) {
        if (g_nLinkGroup[i] != nGroup)
            continue;
        Strip(i).SetLinkButtonCheck(bLinked);
        if (i != nChannel)
            Strip(i).SetGain(wGain);
    }
}

void COutputRole::CopyChannel(int nFrom, int nTo)
{
    m_ops.CopyChannel(nFrom, nTo);
}

void COutputRole::CopyChannelWithCrossover(int nFrom, int nTo)
{
    m_ops.CopyChannelWithCrossover(nFrom, nTo);
}

void COutputRole::SetDefaultMix(int nOutput, BYTE byType)
{
    m_view.Inputs().SetDefaultMix(nOutput, byType);
}

BOOL COutputRole::ReadOutputMapFile()
{
    return m_view.ReadOutputMapFile();
}

void COutputRole::SaveOutputMapFile()
{
    m_view.SaveOutputMapFile();
}

int COutputRole::AskOutputMapReset()
{
    CReMap_Dlg dialog(&m_view);
    // Any answer but IDOK counts as cancelled, whatever the dialog's own result.
    if (dialog.DoModal() != IDOK)
        return CReMap_Dlg::kCancelled;
    return dialog.GetResult();
}

void COutputRole::SendOutputChannels(int nChannel, BOOL bAll)
{
    m_ops.SendOutputChannels(nChannel, bAll);
}

void COutputRole::RefreshAllPanels()
{
    m_view.RefreshAllPanels();
}

void COutputRole::QueueRequest(const FrameRequest& request)
{
    m_ops.QueueRequest(request);
}

// --- the strips' messages

// A strip's select button or a press in a mix column: another output becomes current.
// The mix columns take their normal skins, the current output's its selected one, and the
// two columns whose background changes are repainted.
LRESULT COutputRole::OnSelectChannel(WPARAM wParam)
{
    const int nChannel = static_cast<int>(wParam);
    // Reselecting the current output, or an out-of-range channel, changes nothing.
    if (nChannel == g_nCurOutput || nChannel < 0 || nChannel >= kOutputs)
        return 0;
    for (COutRoute_Dlg* pStrip : m_strips)
        pStrip->SetSelectButtonCheck(FALSE);
    m_view.Inputs().ResetMixColumnSkins();
    // The old output's linked curves are redrawn before g_nCurOutput changes. Then every strip
    // whose group number equals the new channel's, that strip included, gets its select button
    // checked.
    m_pPage->RedrawLinkedCurves(g_nCurOutput);
    g_nCurOutput = nChannel;
    for (int i = 0; i < kOutputs; ++i) {
        if (g_nLinkGroup[i] == g_nLinkGroup[nChannel])
            Strip(i).SetSelectButtonCheck(TRUE);
    }
    m_view.Inputs().UpdateMixColumnSkins();
    m_pPage->RefreshChannel();
    return 0;
}

LRESULT COutputRole::OnSpeakerTypeChanged(WPARAM wParam, LPARAM lParam)
{
    // Accepted types run from 0 to SPEAKER_TYPE_MAX. The old type is released from this output
    // first. The new one is then stored in the speaker map (at SPEAKER_MAP_OUTPUTS plus the
    // channel) and in the output map, and the channel is sent alone with bAll FALSE.
    if (!IsOutput(wParam) || lParam < 0 || lParam > SPEAKER_TYPE_MAX)
        return 0;
    const int nChannel = static_cast<int>(wParam);
    const BYTE byType = static_cast<BYTE>(lParam);
    ReleaseSpeakerType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nChannel], nChannel);
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nChannel] = byType;
    TakeSpeakerType(byType, 0);
    Strip(nChannel).ShowSpeakerTypeName();
    g_byOutputMap[static_cast<std::size_t>(nChannel)] = byType;
    SendOutputChannels(nChannel, FALSE);
    // The crossover view follows only when the changed output is the current one.
    if (nChannel == g_nCurOutput)
        m_pPage->RefreshCrossover();
    m_pPage->RedrawGraph();
    // The input side then sets its default mix for the output from the same wParam and lParam.
    m_view.Inputs().OnSetDefaultMix(wParam, lParam);
    return 0;
}

LRESULT COutputRole::OnStripGain(WPARAM wParam, LPARAM lParam)
{
    if (!IsOutput(wParam) || m_pModel == nullptr)
        return 0;
    const int nChannel = static_cast<int>(wParam);
    CKTV_OutData* pOut = m_pModel->GetOutput(nChannel);
    // lParam is cut to 16 bits.
    const WORD wGain = static_cast<WORD>(lParam);
    // An unchanged gain touches neither the model nor the mute state. A changed one switches the
    // output on, and a strip showing it off is set to 1 to match.
    if (pOut->GetGain() != wGain) {
        // The model copies the gain to the channel's link group.
        pOut->SetGain(wGain);
        pOut->SetOn(1);
        if (Strip(nChannel).ShownOn() == 0)
            Strip(nChannel).SetMute(1);
    }
    // Linked strips are refreshed from the model in either case, so they show the gain the model
    // copied to them.
    for (int i = 0; i < kOutputs; ++i) {
        if (i != nChannel && g_nLinkGroup[i] == g_nLinkGroup[nChannel])
            Strip(i).SetGain(m_pModel->GetOutput(i)->GetGain());
    }
    return 0;
}

// Mute, polarity, delay and phase go to the page's per-channel setter of the value.
namespace {

using ChannelSetter = void (COutputDlg::*)(int, int);

LRESULT ToChannelSetter(COutputDlg* pPage, ChannelSetter pfnSet, WPARAM wParam, LPARAM lParam)
{
    // A missing page or an out-of-range channel drops the message; lParam is passed on as an int.
    if (pPage != nullptr && IsOutput(wParam))
        (pPage->*pfnSet)(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

} // namespace

LRESULT COutputRole::OnStripMute(WPARAM wParam, LPARAM lParam)
{
    return ToChannelSetter(m_pPage, &COutputDlg::SetChannelOn, wParam, lParam);
}

LRESULT COutputRole::OnStripPolarity(WPARAM wParam, LPARAM lParam)
{
    return ToChannelSetter(m_pPage, &COutputDlg::SetChannelPolarity, wParam, lParam);
}

LRESULT COutputRole::OnStripDelay(WPARAM wParam, LPARAM lParam)
{
    return ToChannelSetter(m_pPage, &COutputDlg::SetChannelDelay, wParam, lParam);
}

LRESULT COutputRole::OnStripPhase(WPARAM wParam, LPARAM lParam)
{
    return ToChannelSetter(m_pPage, &COutputDlg::SetChannelPhase, wParam, lParam);
}

// --- the form's buttons

void COutputRole::OnResetOutputMap()
{
    m_pPage->ResetOutputMap();
}

// The button takes the state the link was switched to, and keeps its own when the page
// refused (the page's toggle and ClearLinks set the check on the way).
void COutputRole::OnLeftRightLinkButton()
{
    // The new state is taken before ToggleLrLink, which may change the check itself. An unchecked
    // button gives TRUE, which is set only when the toggle succeeds.
    const BOOL bNew = m_pLrLinkButton->GetCheck() ? FALSE : TRUE;
    if (m_pPage->ToggleLrLink())
        m_pLrLinkButton->SetCheck(bNew);
}

// The delay window over the view's model.
void COutputRole::OnDelayPanel()
{
    m_pDelayDlg->DoModal();
}

void COutputRole::CloseDelayWindow()
{
    // EndDialog runs only for a window that is on screen, so a closed delay window is left alone.
    if (m_pDelayDlg->isVisible())
        m_pDelayDlg->EndDialog(IDCANCEL);
}

// The output page and the mix panel swap (the button is hidden by the form).
void COutputRole::OnShowOutputPanel()
{
    // Example: a checked button shows the page, turns the mix-panel-only mode off and then becomes
    // unchecked. The next press reverses all three.
    const BOOL bChecked = m_pOutputPanelButton->GetCheck();
    m_pPage->ShowPage(bChecked ? SW_SHOW : SW_HIDE);
    m_view.Inputs().ShowMixPanelOnly(!bChecked);
    m_pOutputPanelButton->SetCheck(bChecked ? FALSE : TRUE);
}
