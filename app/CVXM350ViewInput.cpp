// What the mix panel and the gain strip ask of the view: showing the mix panel in place of
// the output page, the columns' skins around a change of the current output, a mix
// source's state on its output strip, and the level of the current input channel.
#include "app/CVXM350View.h"
#include "controls/buttons/CBitButton.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/input/MixSourceSwitch.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"

namespace {

QRect ToQRect(const CRect& rc)
{
    return {rc.left, rc.top, rc.Width(), rc.Height()};
}

} // namespace

// Button 2855: the mix panel in place of the output page, and back.
void CVXM350View::OnMixPanelButton()
{
    const BOOL bShow = m_btnMixPanel->GetCheck() ? FALSE : TRUE;
    ShowMixPanel(0, bShow);
    m_btnMixPanel->SetCheck(bShow);
}

LRESULT CVXM350View::ShowMixPanel(WPARAM, LPARAM lParam)
{
    if (lParam != 0) {
        m_OutputDlg->ShowPage(SW_HIDE);
        m_MixInPutCom->show();
    } else {
        m_OutputDlg->ShowPage(SW_SHOW);
        m_MixInPutCom->hide();
    }
    update();
    return 0;
}

LRESULT CVXM350View::OnSelectChannelMsg(WPARAM wParam, LPARAM)
{
    return OnSelectChannel(wParam, 0);
}

void CVXM350View::ResetMixColumnSkins()
{
    m_MixInPutCom->ResetColumnSkins();
    if (g_nCurOutput >= 0 && g_nCurOutput < kOutputs)
        m_MixInPutCom->update(ToQRect(m_rcMixColumns[g_nCurOutput]));
}

void CVXM350View::UpdateMixColumnSkins()
{
    m_MixInPutCom->UpdateColumnSkins();
    if (g_nCurOutput >= 0 && g_nCurOutput < kOutputs)
        m_MixInPutCom->update(ToQRect(m_rcMixColumns[g_nCurOutput]));
}

// A new speaker type or the output-map reset: the output's column and data object take
// the type's default mix.
LRESULT CVXM350View::OnSetDefaultMix(WPARAM wParam, LPARAM lParam)
{
    // The column ignores a type outside 0..30; it is not cut to a byte first.
    const int nOutput = static_cast<int>(wParam);
    if (nOutput >= 0 && nOutput < kOutputs)
        m_MixInPutCom->SetDefaultMix(nOutput, static_cast<int>(lParam));
    return 0;
}

void CVXM350View::SetDefaultMix(int nOutput, BYTE byType)
{
    if (nOutput >= 0 && nOutput < kOutputs)
        m_MixInPutCom->SetDefaultMix(nOutput, byType);
}

// An output strip switched mix source s of output wParam on (lParam != 0) or off: the
// column's row shows its restore level (100 when it had none) or 0, its toggle as it was;
// the output takes that level, sources 1-6 through the output page.
LRESULT CVXM350View::OnMixSourceSwitch(int nSource, WPARAM wParam, LPARAM lParam)
{
    const int nOutput = static_cast<int>(wParam);
    if (nSource < 1 || nSource > 16 || nOutput < 0 || nOutput >= kOutputs)
        return 0;
    const BOOL bOn = lParam != 0 ? TRUE : FALSE;
    CRouteMixCom& column = m_MixInPutCom->Column(nOutput);
    const int nLevel = column.SwitchFromStrip(nSource, bOn);
    if (nSource <= 6) {
        using SetMixSource = void (COutputDlg::*)(int, BOOL);
        static constexpr SetMixSource kSetters[6] = {
            &COutputDlg::SetMixSource1, &COutputDlg::SetMixSource2, &COutputDlg::SetMixSource3,
            &COutputDlg::SetMixSource4, &COutputDlg::SetMixSource5, &COutputDlg::SetMixSource6};
        m_OutputDlg->m_nMixLevel[static_cast<std::size_t>(nSource - 1)] =
            column.m_nRestoreLevel[static_cast<std::size_t>(nSource - 1)];
        (m_OutputDlg->*kSetters[nSource - 1])(nOutput, bOn);
    } else if (m_pKTVData != nullptr) {
        m_pKTVData->GetOutput(nOutput)->SetMixLevel(nSource, static_cast<BYTE>(nLevel));
    }
    return 0;
}

// A level changed in a mix column: the output strip shows the source on or off. The
// change travels by value, so a late handling still shows the row that was posted.
LRESULT CVXM350View::OnStripMixSwitch(WPARAM wParam, LPARAM lParam)
{
    const MixSourceSwitch change = UnpackMixSourceSwitch(wParam);
    if (change.nRow < 1 || change.nRow > 16 || change.nChannel < 0 || change.nChannel >= kOutputs)
        return 0;
    m_OutRouteDlg[change.nChannel]->SetSourceButton(change.nRow, lParam != 0 ? 1 : 0);
    return 0;
}

// The gain strip's level changed: it becomes the level of the current input channel, the
// main volume comes back on, and the levels go to the device at once. The strip is read
// back rather than the message, which may be older than what the strip now shows.
// Item 2 carries a level byte for each of the channels 0..5 (the strip shows channel 4's
// as well), so each of them keeps its level; a channel byte from the device or a file
// above 5 has none: its level counts as 0 and nothing is stored, but a level other than 0
// still switches the volume on and is sent.
LRESULT CVXM350View::OnSourceGainChanged(WPARAM, LPARAM)
{
    StartHoldTimer();
    const int nLevel = m_GainDlg->GetSliderValue();
    const bool bHasLevel = g_byInputChannel < g_byChannelLevel.size();
    const int nCurrent = bHasLevel ? g_byChannelLevel[g_byInputChannel] : 0;
    if (nLevel == nCurrent)
        return 0;
    if (bHasLevel)
        g_byChannelLevel[g_byInputChannel] = static_cast<BYTE>(nLevel);
    if (g_byVolumeOn == 0)
        g_byVolumeOn = 1;
    if (m_GainDlg->GetMuteCheck())
        m_GainDlg->SetMuteCheck(FALSE);
    RequestSendItem5(TRUE);
    SendCommand(2, 0);
    return 0;
}
