// The output page's band editing: the 31 bands' edits, spins, sliders and bypass buttons,
// the all-bypass, GEQ/PEQ and EQ-reset buttons, and the bands and crossovers dragged in
// the response graph.
#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "pages/output/COutputDlg.h"
#include "pages/output/IOutputHost.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/Utf8.h"
#include "res/AfxMessageBox.h"

namespace {

// The caption selector of the program's message box: the prompt caption of the language.
int PromptCaption()
{
    // The value goes to the caption argument of AfxMessageBox and MessageBoxTimeout; g_bChineseUi
    // alone picks between the two.
    return g_bChineseUi ? -2 : -3;
}

QString Question(std::string_view strCn, std::string_view strEn)
{
    // UiText picks the Chinese or the English text, and FromUtf8 turns its UTF-8 bytes into the
    // QString the message boxes take.
    return FromUtf8(UiText(strCn, strEn));
}

bool IsBand(int b)
{
    // Accepts 0..BANDS-1 only, so the size_t casts in the callers never wrap and never index past
    // the 31-element control arrays.
    return b >= 0 && b < COutputDlg::BANDS;
}

// Band b of a control id in [first, first + 31), -1 for another id.
int BandOf(UINT nId, UINT nFirst)
{
    // The compare is unsigned: an id below nFirst fails the first test. With nFirst = IDC_BAND_Q,
    // id IDC_BAND_Q + 30 gives band 30 and IDC_BAND_Q + 31 gives -1.
    return nId >= nFirst && nId < nFirst + COutputDlg::BANDS ? static_cast<int>(nId - nFirst) : -1;
}

} // namespace

// The 124 band commands: edit and spin of the frequency, Q and gain, and the bypass button.
bool COutputDlg::OnBandCommand(UINT nId)
{
    // Each family's 31 edits start at nEdit and its 31 spins at nSpin. The bypass row repeats one
    // id because it has no spin, so both checks test the same range.
    const struct
    {
        UINT nEdit, nSpin;
        void (COutputDlg::*pfnHandler)(int);
    } families[] = {
        {IDC_BAND_FREQ, IDC_BAND_FREQ_SPIN, &COutputDlg::OnBandFreq},
        {IDC_BAND_Q, IDC_BAND_Q_SPIN, &COutputDlg::OnBandQ},
        {IDC_BAND_GAIN, IDC_BAND_GAIN_SPIN, &COutputDlg::OnBandGain},
        {IDC_BAND_BYPASS, IDC_BAND_BYPASS, &COutputDlg::OnBandBypass},
    };
    // Families are tried in table order and the first range holding the id wins. False tells the
    // caller the id is not a band command.
    for (const auto& family : families) {
        int b = BandOf(nId, family.nEdit);
        if (b < 0)
            b = BandOf(nId, family.nSpin);
        if (b >= 0) {
            (this->*family.pfnHandler)(b);
            return true;
        }
    }
    return false;
}

void COutputDlg::OnBandFreq(int b)
{
    // Both guards run before m_pCurOut or any array is touched.
    if (!ReadCurrentOutput() || !IsBand(b))
        return;
    const auto i = static_cast<std::size_t>(b);
    // m_pCurFilter is state shared with ApplyBandGain and ClearBandSelection, so it must point at
    // band b before any later step uses it.
    m_pCurFilter = m_pCurOut->GetBand(b);
    // The value comes from the spin position, not from the edit text.
    const int nFreq = m_spinFreq[i].GetPos();
    // Only a real change reaches the model and the linked outputs. The redraw and highlights run
    // every time, so a command without a change still selects the band.
    if (nFreq != m_pCurFilter->GetFreq()) {
        m_pCurFilter->SetFreq(nFreq, true);
        // The callback gets each output handed out by ForEachLinked and sets its band b to the
        // same frequency with the same flag.
        ForEachLinked([&](CKTV_OutData& out) { out.GetBand(b)->SetFreq(nFreq, true); });
    }
    m_graph.Redraw(b);
    HighlightBandLabel(b, TRUE);
    HighlightBandEdit(b, EDIT_FREQ, TRUE);
    SetEditFlag();
}

void COutputDlg::OnBandQ(int b)
{
    if (!ReadCurrentOutput() || !IsBand(b))
        return;
    const auto i = static_cast<std::size_t>(b);
    m_pCurFilter = m_pCurOut->GetBand(b);
    const int nQ = m_spinQ[i].GetPos();
    // Q is kept and compared as a bandwidth index, not as a Q value.
    if (nQ != m_pCurFilter->GetBandwidthIndex()) {
        m_pCurFilter->SetBandwidthIndex(nQ);
        ForEachLinked([&](CKTV_OutData& out) { out.GetBand(b)->SetBandwidthIndex(nQ); });
    }
    m_graph.Redraw(b);
    HighlightBandLabel(b, TRUE);
    HighlightBandEdit(b, EDIT_Q, TRUE);
    SetEditFlag();
}

// A new gain position: the band, its bypass look, the link group, the all-bypass button.
void COutputDlg::ApplyBandGain(int b, int nGainPos)
{
    // The band is updated first so IsBypassed reflects the new gain. UpdateAllBypassButton runs
    // last, after the linked outputs are updated, so it sees the final state.
    m_pCurFilter->SetGainPos(nGainPos);
    ShowBandBypass(m_pCurFilter->IsBypassed(), b);
    ForEachLinked([&](CKTV_OutData& out) { out.GetBand(b)->SetGainPos(nGainPos); });
    UpdateAllBypassButton();
}

void COutputDlg::OnBandGain(int b)
{
    if (!ReadCurrentOutput() || !IsBand(b))
        return;
    const auto i = static_cast<std::size_t>(b);
    m_pCurFilter = m_pCurOut->GetBand(b);
    const int nGainPos = m_spinGain[i].GetPos();
    // The slider follows the spin before the model changes, so both controls show the same
    // position.
    m_sliderGain[i].SetValue(nGainPos);
    if (nGainPos != m_pCurFilter->GetGainPos())
        ApplyBandGain(b, nGainPos);
    m_graph.Redraw(b);
    HighlightBandLabel(b, TRUE);
    HighlightBandEdit(b, EDIT_GAIN, TRUE);
    SetEditFlag();
}

// The slider messages set the edit flag.
void COutputDlg::OnBandSlider(int b)
{
    if (!ReadCurrentOutput() || !IsBand(b))
        return;
    const auto i = static_cast<std::size_t>(b);
    m_pCurFilter = m_pCurOut->GetBand(b);
    const int nGainPos = m_sliderGain[i].GetValue();
    // This mirrors OnBandGain: here the spin follows the slider.
    m_spinGain[i].SetPos(nGainPos);
    if (nGainPos != m_pCurFilter->GetGainPos())
        ApplyBandGain(b, nGainPos);
    m_graph.Redraw(b);
    HighlightBandLabel(b, TRUE);
    HighlightBandEdit(b, EDIT_GAIN, TRUE);
}

// The button's check never changes by itself: the new state is the opposite of it, and
// the filter may refuse it (a band at 0.0 dB stays bypassed).
void COutputDlg::OnBandBypass(int b)
{
    if (!ReadCurrentOutput() || !IsBand(b))
        return;
    const auto i = static_cast<std::size_t>(b);
    m_pCurFilter = m_pCurOut->GetBand(b);
    // An unchecked button means the click asks for bypass. For example, check 0 gives bNew true.
    const bool bNew = m_btnBypass[i].GetCheck() == 0;
    m_pCurFilter->SetBypass(bNew);
    // The state is read back because SetBypass may refuse the request, and the linked outputs get
    // the state actually reached.
    const bool bBypass = m_pCurFilter->IsBypassed();
    if (bBypass) {
        ShowBandBypass(TRUE, b);
    } else {
        // Leaving bypass restores the stored gain position to the spin and the slider, which
        // ShowBandBypass had parked at GAIN_POS_ZERO.
        m_spinGain[i].SetPos(m_pCurFilter->GetGainPos());
        m_sliderGain[i].SetValue(m_pCurFilter->GetGainPos());
        m_btnBypass[i].SetCheck(FALSE);
    }
    ForEachLinked([&](CKTV_OutData& out) { out.GetBand(b)->SetBypass(bBypass); });
    UpdateAllBypassButton();
    m_graph.Redraw(b);
    HighlightBandLabel(b, TRUE);
    HighlightBandEdit(b, EDIT_GAIN, TRUE);
    // The focus goes to the band's gain edit so that keyboard entry continues there.
    m_editGain[i].setFocus(Qt::OtherFocusReason);
    SetEditFlag();
}

void COutputDlg::OnAllBypass()
{
    // The selection is cleared even when there is no current output.
    ClearBandSelection();
    if (!ReadCurrentOutput())
        return;
    // The request is the opposite of the button's current check: 1 bypasses every element, 0
    // restores them.
    const int bNew = m_btnAllBypass.GetCheck() ? 0 : 1;
    m_pCurOut->SetAllBypass(bNew);
    if (!bNew && m_pCurOut->CheckAllBypass()) {
        // Every element stays bypassed by its own setting: nothing to restore.
        m_pCurOut->SetAllBypass(TRUE);
        m_btnAllBypass.SetCheck(TRUE);
        return;
    }
    // The model's state after the change picks the question: the bypass wording if everything
    // ended bypassed, the restore wording otherwise.
    const int bAll = m_pCurOut->CheckAllBypass();
    const QString strQuestion = bAll ? Question(g_strBypassAllEqCn, g_strBypassAllEqEn)
                                     : Question(g_strRestoreAllEqCn, g_strRestoreAllEqEn);
    // On No, the model and the button are set to the opposite of bAll, which undoes the bulk
    // change before anything is sent.
    if (AfxMessageBox(strQuestion, MB_YESNO, PromptCaption()) != IDYES) {
        m_pCurOut->SetAllBypass(bAll ? 0 : 1);
        m_btnAllBypass.SetCheck(bAll ? 0 : 1);
        return;
    }
    {
        // The batch lives only while the 31 bands are refreshed, and it ends before the device
        // sends. The graph path further down uses the Silent mode instead.
        const CSetPosErrorBatch batch;
        for (int b = 0; b < BANDS; ++b) {
            const CFilter* pBand = m_pCurOut->GetBand(b);
            // Gains are reloaded only when restoring. When bypassing, ShowBandBypass parks each
            // spin and slider at GAIN_POS_ZERO.
            if (!bAll) {
                const auto i = static_cast<std::size_t>(b);
                m_spinGain[i].SetPos(pBand->GetGainPos());
                m_sliderGain[i].SetValue(pBand->GetGainPos());
            }
            ShowBandBypass(pBand->IsBypassed(), b);
        }
    }
    const int nCur = g_nCurOutput;
    // The current output is muted on the device and its block sent before the group loop sends
    // each member again.
    m_pView->MuteOutputOnDevice(nCur);
    m_pView->SendOutputBlock(nCur);
    // Every output of the group, the current one included, goes to the device whole.
    const int nGroup = g_nLinkGroup[nCur];
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
        if (g_nLinkGroup[j] != nGroup)
            continue;
        // Other members take bAll through g_pLinkOutput. A member with a null entry is not changed
        // but is still sent.
        if (j != nCur && g_pLinkOutput[j] != nullptr)
            g_pLinkOutput[j]->SetAllBypass(bAll);
        m_pView->SendOutputBlockWithProgress(j, 0);
    }
    m_btnAllBypass.SetCheck(bAll);
    m_graph.Redraw(-1);
    SetEditFlag();
}

void COutputDlg::OnGeqModeButton()
{
    // The request is the opposite of the button's check: 1 switches to GEQ, 0 switches to PEQ.
    const int bNew = m_btnGeqMode.GetCheck() ? 0 : 1;
    const QString strQuestion = bNew ? Question(g_strPeqToGeqCn, g_strPeqToGeqEn)
                                     : Question(g_strGeqToPeqCn, g_strGeqToPeqEn);
    // The question comes before ReadCurrentOutput, so answering No changes nothing.
    if (MessageBoxTimeout(nullptr, strQuestion, QString(), MB_YESNO, 0, PromptCaption()) != IDYES)
        return;
    if (!ReadCurrentOutput())
        return;
    // The order matters: UpdateGeqThumbs reads the mode from m_pCurOut, so SetGeqMode must run
    // before it.
    m_btnGeqMode.SetCheck(bNew);
    ApplyGeqMode(bNew);
    m_pCurOut->SetGeqMode(static_cast<BYTE>(bNew));
    m_bGeqMode = bNew;
    UpdateGeqThumbs();
    // Switching mode also resets the current output's EQ through the view, and then every band is
    // redrawn.
    m_pView->ResetCurrentOutputEq();
    m_graph.Redraw(-1);
}

void COutputDlg::OnResetEqButton()
{
    const QString strQuestion = Question(g_strResetAllEqCn, g_strResetAllEqEn);
    if (MessageBoxTimeout(nullptr, strQuestion, QString(), MB_YESNO, 0, PromptCaption()) != IDYES)
        return;
    m_pView->ResetCurrentOutputEq();
    m_graph.Redraw(-1);
}

// ---- the graph's changes

void COutputDlg::ShowBandFromGraph(int i)
{
    if (!ReadCurrentOutput())
        return;
    // The index i is either a band or one of the crossover ids; bands are handled first.
    if (IsBand(i)) {
        // Every 200 ms during a drag: a band beyond the edits' range is clamped silently.
        const CSetPosErrorBatch batch(CSetPosErrorBatch::Silent);
        const auto n = static_cast<std::size_t>(i);
        const CFilter* pBand = m_pCurOut->GetBand(i);
        // The values are read once and used both for the controls and for the linked outputs.
        const int nFreq = pBand->GetFreq();
        const int nQ = pBand->GetBandwidthIndex();
        const int nGainPos = pBand->GetGainPos();
        m_spinFreq[n].SetPos(nFreq);
        m_spinQ[n].SetPos(nQ);
        m_spinGain[n].SetPos(nGainPos);
        m_sliderGain[n].SetValue(nGainPos);
        ShowBandBypass(pBand->IsBypassed(), i);
        ForEachLinked([&](CKTV_OutData& out) {
            CFilter* pLinked = out.GetBand(i);
            pLinked->SetFreq(nFreq, true);
            pLinked->SetBandwidthIndex(nQ);
            pLinked->SetGainPos(nGainPos);
        });
        m_graph.Redraw(-1);
        UpdateAllBypassButton();
        HighlightBandLabel(i, TRUE);
        HighlightBandEdit(i, EDIT_GAIN, TRUE);
        // m_bMouseReleased is cleared here, so the focus moves only once per release and not on
        // each 200 ms update.
        if (m_graph.m_bMouseReleased) {
            m_graph.m_bMouseReleased = false;
            // HighlightBandEdit has just set m_pHighlightEdit to this band's gain edit.
            m_pHighlightEdit->setFocus(Qt::OtherFocusReason);
        }
        SetEditFlag();
        return;
    }
    // Only the two crossover ids go further; any other index is ignored.
    const bool bHighPass = i == CKTV_OutData::HIGH_PASS;
    if (!bHighPass && i != CKTV_OutData::LOW_PASS)
        return;
    // No band is selected while a crossover is dragged.
    HighlightBandLabel(-1, FALSE);
    CFilter* pFilter = bHighPass ? m_pCurOut->GetHighPass() : m_pCurOut->GetLowPass();
    const int nFreq = pFilter->GetFreq();
    CNumEdit& edit = bHighPass ? m_editHpFreq : m_editLpFreq;
    {
        // The silent batch covers only the spin update.
        const CSetPosErrorBatch batch(CSetPosErrorBatch::Silent);
        (bHighPass ? m_spinHpFreq : m_spinLpFreq).SetPos(nFreq);
    }
    if (bHighPass)
        CopyHighPassFreq(nFreq);
    else
        CopyLowPassFreq(nFreq);
    // Moving a crossover changes which GEQ bands lie outside the pass band, so the thumbs are
    // refreshed.
    UpdateGeqThumbs();
    m_graph.Redraw(i);
    // The highlight is swapped by hand because HighlightBandEdit accepts only band indexes.
    if (m_pHighlightEdit != nullptr)
        m_pHighlightEdit->SetHighlight(FALSE);
    edit.SetHighlight(TRUE);
    m_pHighlightEdit = &edit;
    if (m_graph.m_bMouseReleased) {
        m_graph.m_bMouseReleased = false;
        edit.setFocus(Qt::OtherFocusReason);
    }
}

LRESULT COutputDlg::OnEqBandChanged(WPARAM wParam, LPARAM)
{
    // wParam carries the band index or the crossover id.
    ShowBandFromGraph(static_cast<int>(wParam));
    return 0;
}

// Nothing in the program sends it; kept for a keyboard path.
LRESULT COutputDlg::OnEqBandFocus(WPARAM wParam, LPARAM)
{
    const int i = static_cast<int>(wParam);
    if (IsBand(i)) {
        HighlightBandLabel(i, TRUE);
        HighlightBandEdit(i, EDIT_GAIN, TRUE);
        m_editGain[static_cast<std::size_t>(i)].setFocus(Qt::OtherFocusReason);
    } else if (i == CKTV_OutData::HIGH_PASS || i == CKTV_OutData::LOW_PASS) {
        HighlightBandLabel(-1, FALSE);
        (i == CKTV_OutData::HIGH_PASS ? m_editHpFreq : m_editLpFreq).setFocus(Qt::OtherFocusReason);
    }
    return 0;
}

LRESULT COutputDlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    // Slider ids outside the band range give -1. The channel gain slider is still offered below,
    // and OnChannelGainSlider ignores any other id.
    const int b = BandOf(static_cast<UINT>(wParam), IDC_BAND_SLIDER);
    if (b >= 0)
        OnBandSlider(b);
    // FALSE marks a slider still moving, so the focus stays where it is.
    OnChannelGainSlider(wParam, FALSE);
    SetEditFlag();
    return 1;
}

LRESULT COutputDlg::OnSliderMoved(WPARAM wParam, LPARAM)
{
    const int b = BandOf(static_cast<UINT>(wParam), IDC_BAND_SLIDER);
    if (b >= 0) {
        OnBandSlider(b);
        // On release, the focus returns to the edit that OnBandSlider just highlighted, which is
        // the band's gain edit.
        if (m_pHighlightEdit != nullptr)
            m_pHighlightEdit->setFocus(Qt::OtherFocusReason);
    }
    OnChannelGainSlider(wParam, TRUE);
    SetEditFlag();
    return 1;
}

// ---- looks of the bands

void COutputDlg::ShowBandBypass(BOOL bBypassed, int b)
{
    if (!IsBand(b))
        return;
    const auto i = static_cast<std::size_t>(b);
    // Only the controls change: a bypassed band shows GAIN_POS_ZERO while the model keeps its own
    // gain position.
    if (bBypassed) {
        m_btnBypass[i].SetCheck(TRUE);
        m_spinGain[i].SetPos(GAIN_POS_ZERO);
        m_sliderGain[i].SetValue(GAIN_POS_ZERO);
    } else {
        m_btnBypass[i].SetCheck(FALSE);
    }
}

void COutputDlg::ApplyGeqMode(BOOL bGeq)
{
    for (int b = 0; b < BANDS; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // GEQ mode locks the frequency and Q edits and leaves only the gain editable.
        m_editFreq[i].EnableWindow(!bGeq);
        m_editQ[i].EnableWindow(!bGeq);
    }
}

// In GEQ mode a band whose standard frequency lies outside the crossovers' pass band shows
// the grey thumb; both ends count as inside.
void COutputDlg::UpdateGeqThumbs()
{
    if (m_pCurOut == nullptr)
        return;
    const bool bGeq = m_pCurOut->GetGeqMode() != 0;
    const int nHigh = m_pCurOut->GetHighPass()->GetFreq();
    const int nLow = m_pCurOut->GetLowPass()->GetFreq();
    for (int b = 0; b < BANDS; ++b) {
        CBitmapSlider& slider = m_sliderGain[static_cast<std::size_t>(b)];
        const int nIso = g_nIsoFreq31[b];
        // The high-pass frequency is the lower edge and the low-pass frequency the upper edge.
        // With high-pass 100 and low-pass 10000, a band whose g_nIsoFreq31 entry is 20 gets the
        // grey thumb, and one at exactly 100 does not.
        if (bGeq && (nIso < nHigh || nIso > nLow))
            slider.SetBitmapThumb(IDB_EQ_THUMB_OUTSIDE, IDB_EQ_THUMB_OUTSIDE, TRUE, CLR_DEFAULT, 0,
                                  0);
        else
            slider.SetBitmapThumb(IDB_EQ_THUMB, IDB_EQ_THUMB_ACTIVE, TRUE, CLR_DEFAULT, 0, 0);
    }
}

void COutputDlg::UpdateAllBypassButton()
{
    // The check always follows the model's CheckAllBypass rather than the clicks.
    if (m_pCurOut != nullptr)
        m_btnAllBypass.SetCheck(m_pCurOut->CheckAllBypass());
}

void COutputDlg::HighlightBandLabel(int b, BOOL bOn)
{
    // The previous label turns grey first, so at most one label is ever red.
    if (m_pHighlightLabel != nullptr)
        m_pHighlightLabel->SetFont(QString(), 14, LABEL_GREY, 1);
    m_pHighlightLabel = nullptr;
    // With bOn FALSE or an index outside the bands, the call only clears the highlight.
    if (!bOn || !IsBand(b))
        return;
    m_pHighlightLabel = &m_lblBand[static_cast<std::size_t>(b)];
    m_pHighlightLabel->SetFont(QString(), 14, LABEL_RED, 1);
}

void COutputDlg::FocusBandLabel(int b)
{
    HighlightBandLabel(b, TRUE);
    m_graph.Redraw(b);
}

void COutputDlg::HighlightBandEdit(int b, int nWhich, BOOL bOn)
{
    if (m_pHighlightEdit != nullptr)
        m_pHighlightEdit->SetHighlight(FALSE);
    m_pHighlightEdit = nullptr;
    if (!bOn || !IsBand(b))
        return;
    const auto i = static_cast<std::size_t>(b);
    // Any nWhich other than EDIT_FREQ or EDIT_Q selects the gain edit.
    CNumEdit* pEdit = nWhich == EDIT_FREQ ? &m_editFreq[i]
                      : nWhich == EDIT_Q  ? &m_editQ[i]
                                          : &m_editGain[i];
    pEdit->SetHighlight(TRUE);
    m_pHighlightEdit = pEdit;
}

void COutputDlg::ClearBandSelection()
{
    // Band 0 is only a placeholder here, because bOn FALSE just clears the highlight.
    HighlightBandLabel(0, FALSE);
    HighlightBandEdit(0, EDIT_FREQ, FALSE);
    // With m_pCurFilter cleared, no band is current until a band handler sets it again.
    m_pCurFilter = nullptr;
    // The graph forgets its current band; whether it takes input stays as it is.
    m_graph.EnableGraph(m_graph.isEnabled());
    m_graph.Redraw(-1);
}
