// What the output page and the output strips ask of the view: the page's block transfers
// and EQ resets, the delay unit of the strips, the strips' messages (speaker
// type, gain, mute, polarity, delay, phase), the strips' share of the language, the
// output-map reset question and the left/right copies.
#include "app/CReMap_Dlg.h"
#include "app/CVXM350View.h"
#include "comm/CDeviceOperations.h"
#include "controls/buttons/CBitButton.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"

#include <QKeyEvent>
#include <mutex>

// --- the output page's block transfers and EQ resets (comm/CDeviceOperations.h)

void CVXM350View::SendOutputBlock(int nOutput)
{
    if (m_pOperations != nullptr)
        m_pOperations->SendOutputBlock(nOutput);
}

// The same frames as SendOutputBlock; no progress window shows.
void CVXM350View::SendOutputBlockWithProgress(int nOutput, int)
{
    SendOutputBlock(nOutput);
}

void CVXM350View::MuteOutputOnDevice(int nOutput)
{
    if (m_pOperations != nullptr)
        m_pOperations->MuteOutputOnDevice(nOutput);
}

void CVXM350View::ResetCurrentOutputEq()
{
    ResetLinkedOutputEq();
}

// The current output and every other output of its link group back to the standard
// bands, their blocks sent with the volume muted around them; the page shows them.
void CVXM350View::ResetLinkedOutputEq()
{
    if (m_pOperations != nullptr)
        m_pOperations->ResetLinkedOutputEq(g_nCurOutput);
    m_OutputDlg->RefreshEqBands();
}

void CVXM350View::ResetOutputEq(int nOutput)
{
    if (m_pOperations != nullptr)
        m_pOperations->ResetOutputEq(nOutput);
}

LRESULT CVXM350View::SetDelayUnit(WPARAM, LPARAM nUnit)
{
    for (COutRoute_Dlg* pStrip : m_OutRouteDlg) {
        if (pStrip != nullptr)
            pStrip->SetDelayUnit(static_cast<int>(nUnit));
    }
    return 0;
}

// --- the strips' language

void CVXM350View::ApplyStripLanguage()
{
    const BOOL bChinese = g_bChineseUi ? TRUE : FALSE;
    for (COutRoute_Dlg* pStrip : m_OutRouteDlg) {
        if (pStrip == nullptr)
            continue;
        pStrip->SetBackgroundBitmap(bChinese ? 1151 : 1152);
        pStrip->SetLinkButtonLanguage(bChinese);
        pStrip->SetPolarityButtonStyle(bChinese ? 1 : 0);
        pStrip->ShowSpeakerTypeName();
        pStrip->RefreshLanguage();
    }
}

// --- the strips' messages

namespace {

bool IsOutput(WPARAM wParam)
{
    return wParam < static_cast<WPARAM>(CVXM350View::kOutputs);
}

} // namespace

LRESULT CVXM350View::OnSpeakerTypeChanged(WPARAM wParam, LPARAM lParam)
{
    if (!IsOutput(wParam) || lParam < 0 || lParam > SPEAKER_TYPE_MAX)
        return 0;
    const int nChannel = static_cast<int>(wParam);
    const BYTE byType = static_cast<BYTE>(lParam);
    ReleaseSpeakerType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nChannel], nChannel);
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nChannel] = byType;
    TakeSpeakerType(byType, 0);
    m_OutRouteDlg[nChannel]->ShowSpeakerTypeName();
    g_byOutputMap[static_cast<std::size_t>(nChannel)] = byType;
    SendOutputChannels(nChannel, FALSE);
    if (nChannel == g_nCurOutput)
        m_OutputDlg->RefreshCrossover();
    m_OutputDlg->RedrawGraph();
    OnSetDefaultMix(wParam, lParam);
    return 0;
}

LRESULT CVXM350View::OnStripGain(WPARAM wParam, LPARAM lParam)
{
    if (!IsOutput(wParam) || m_pKTVData == nullptr)
        return 0;
    const int nChannel = static_cast<int>(wParam);
    m_pCurOutData = m_pKTVData->GetOutput(nChannel);
    const WORD wGain = static_cast<WORD>(lParam);
    if (m_pCurOutData->GetGain() != wGain) {
        // The model copies the gain to the channel's link group.
        m_pCurOutData->SetGain(wGain);
        m_pCurOutData->SetOn(1);
        if (m_OutRouteDlg[nChannel]->m_bOn == 0)
            m_OutRouteDlg[nChannel]->SetMute(1);
    }
    for (int i = 0; i < kOutputs; ++i) {
        if (i != nChannel && g_nLinkGroup[i] == g_nLinkGroup[nChannel])
            m_OutRouteDlg[i]->SetGain(m_pKTVData->GetOutput(i)->GetGain());
    }
    return 0;
}

// Mute, polarity, delay and phase go to the page's per-channel setter of the value.
namespace {

using ChannelSetter = void (COutputDlg::*)(int, int);

LRESULT ToChannelSetter(COutputDlg* pPage, ChannelSetter pfnSet, WPARAM wParam, LPARAM lParam)
{
    if (pPage != nullptr && IsOutput(wParam))
        (pPage->*pfnSet)(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

} // namespace

LRESULT CVXM350View::OnStripMute(WPARAM wParam, LPARAM lParam)
{
    return ToChannelSetter(m_OutputDlg, &COutputDlg::SetChannelOn, wParam, lParam);
}

LRESULT CVXM350View::OnStripPolarity(WPARAM wParam, LPARAM lParam)
{
    return ToChannelSetter(m_OutputDlg, &COutputDlg::SetChannelPolarity, wParam, lParam);
}

LRESULT CVXM350View::OnStripDelay(WPARAM wParam, LPARAM lParam)
{
    return ToChannelSetter(m_OutputDlg, &COutputDlg::SetChannelDelay, wParam, lParam);
}

LRESULT CVXM350View::OnStripPhase(WPARAM wParam, LPARAM lParam)
{
    return ToChannelSetter(m_OutputDlg, &COutputDlg::SetChannelPhase, wParam, lParam);
}

// --- the output map and the left/right link

int CVXM350View::AskOutputMapReset()
{
    CReMap_Dlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return CReMap_Dlg::kCancelled;
    return dialog.m_nChoice;
}

// Button 2821.
void CVXM350View::OnResetOutputMap()
{
    m_OutputDlg->ResetOutputMap();
}

// Button 1417: the button takes the state the link was switched to, and keeps its own when
// the page refused (the page's toggle and ClearLinks set the check on the way).
void CVXM350View::OnLeftRightLinkButton()
{
    const BOOL bNew = m_btnLrLink->GetCheck() ? FALSE : TRUE;
    if (m_OutputDlg->ToggleLrLink())
        m_btnLrLink->SetCheck(bNew);
}

// The output page's left/right link: each used pair copied in the direction chosen.
BOOL CVXM350View::CopyLeftRightPairs(int nDirection)
{
    return m_pOperations != nullptr ? m_pOperations->CopyLeftRightPairs(nDirection) : FALSE;
}

void CVXM350View::CopyChannel(int nFrom, int nTo)
{
    if (m_pOperations != nullptr)
        m_pOperations->CopyChannel(nFrom, nTo);
}

void CVXM350View::QueueRequest(const FrameRequest& request)
{
    if (m_pOperations != nullptr)
        m_pOperations->QueueRequest(request);
}

// --- the view's keys

void CVXM350View::keyPressEvent(QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape) {
        setFocus(Qt::OtherFocusReason);
        pEvent->accept();
        return;
    }
    CMsgWnd<QWidget>::keyPressEvent(pEvent);
}

// Tab anywhere in the view (the page's edits and the strips keep their own Tab): on the
// output page the walk through its edits starts; Qt's own focus chain never runs.
bool CVXM350View::focusNextPrevChild(bool)
{
    if (g_nCurPage == 1 && m_OutputDlg != nullptr)
        m_OutputDlg->StartKeyNavigation();
    return true;
}
