// What the output page and the output strips ask of the view: the page's block transfers
// and EQ resets, the delay unit of the strips, the strips' messages (speaker
// type, gain, mute, polarity, delay, phase) and the strips' share of the language.
#include "app/CVXM350View.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"

void CVXM350View::SendOutputBlock(int) {}
void CVXM350View::SendOutputBlockWithProgress(int, int) {}
void CVXM350View::MuteOutputOnDevice(int) {}
void CVXM350View::ResetCurrentOutputEq() {}
void CVXM350View::ResetLinkedOutputEq() {}
void CVXM350View::ResetOutputEq(int) {}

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

LRESULT CVXM350View::OnStripMute(WPARAM wParam, LPARAM lParam)
{
    if (IsOutput(wParam))
        m_OutputDlg->SetChannelOn(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CVXM350View::OnStripPolarity(WPARAM wParam, LPARAM lParam)
{
    if (IsOutput(wParam))
        m_OutputDlg->SetChannelPolarity(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CVXM350View::OnStripDelay(WPARAM wParam, LPARAM lParam)
{
    if (IsOutput(wParam))
        m_OutputDlg->SetChannelDelay(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CVXM350View::OnStripPhase(WPARAM wParam, LPARAM lParam)
{
    if (IsOutput(wParam))
        m_OutputDlg->SetChannelPhase(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}
