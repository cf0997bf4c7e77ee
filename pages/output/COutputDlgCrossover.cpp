// The output page's crossovers: the high-pass and low-pass filters of the current output
// (elements 31 and 32 in the graph), each with a family list, a frequency edit and a
// slope list. The page's edits keep every output's high-pass at or below its low-pass.
#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/FilterTypes.h"
#include "pages/output/COutputDlg.h"

#include <algorithm>

LRESULT COutputDlg::OnDropListSelected(WPARAM wParam, LPARAM)
{
    switch (static_cast<UINT>(wParam)) {
    case IDN_HP_FAMILY:
        OnHighPassFamily();
        break;
    case IDN_HP_SLOPE:
        OnHighPassSlope();
        break;
    case IDN_LP_FAMILY:
        OnLowPassFamily();
        break;
    case IDN_LP_SLOPE:
        OnLowPassSlope();
        break;
    default:
        break;
    }
    HighlightBandLabel(-1, FALSE);
    return 0;
}

void COutputDlg::OnHighPassFamily()
{
    if (!ReadCurrentOutput())
        return;
    m_pHighPass = m_pCurOut->GetHighPass();
    const int nSel = m_comboHpFamily.GetCurSel();
    if (nSel >= 0 && nSel != m_pHighPass->GetFamily()) {
        m_pHighPass->SetFamily(nSel, true);
        ForEachLinked([&](CKTV_OutData& out) { out.GetHighPass()->SetFamily(nSel, true); });
    }
    m_graph.Redraw(CKTV_OutData::HIGH_PASS);
    SetEditFlag();
}

void COutputDlg::OnLowPassFamily()
{
    if (!ReadCurrentOutput())
        return;
    m_pLowPass = m_pCurOut->GetLowPass();
    const int nSel = m_comboLpFamily.GetCurSel();
    if (nSel >= 0 && nSel != m_pLowPass->GetFamily()) {
        m_pLowPass->SetFamily(nSel, true);
        ForEachLinked([&](CKTV_OutData& out) { out.GetLowPass()->SetFamily(nSel, true); });
    }
    m_graph.Redraw(CKTV_OutData::LOW_PASS);
    SetEditFlag();
}

// At 6 dB per octave the families coincide: the family list is hidden.
void COutputDlg::OnHighPassSlope()
{
    if (!ReadCurrentOutput())
        return;
    m_pHighPass = m_pCurOut->GetHighPass();
    const int nSel = m_comboHpSlope.GetCurSel();
    if (nSel >= 0 && nSel != m_pHighPass->GetSlope()) {
        m_comboHpFamily.setVisible(nSel != SLOPE_6DB);
        m_pHighPass->SetSlope(nSel, true);
        ForEachLinked([&](CKTV_OutData& out) { out.GetHighPass()->SetSlope(nSel, true); });
    }
    m_graph.Redraw(CKTV_OutData::HIGH_PASS);
    SetEditFlag();
}

void COutputDlg::OnLowPassSlope()
{
    if (!ReadCurrentOutput())
        return;
    m_pLowPass = m_pCurOut->GetLowPass();
    const int nSel = m_comboLpSlope.GetCurSel();
    if (nSel >= 0 && nSel != m_pLowPass->GetSlope()) {
        m_comboLpFamily.setVisible(nSel != SLOPE_6DB);
        m_pLowPass->SetSlope(nSel, true);
        ForEachLinked([&](CKTV_OutData& out) { out.GetLowPass()->SetSlope(nSel, true); });
    }
    m_graph.Redraw(CKTV_OutData::LOW_PASS);
    SetEditFlag();
}

// A high-pass above the low-pass is taken at the low-pass frequency; the edit shows it.
void COutputDlg::OnHighPassFreq()
{
    if (!ReadCurrentOutput())
        return;
    m_pHighPass = m_pCurOut->GetHighPass();
    m_pLowPass = m_pCurOut->GetLowPass();
    int nFreq = m_spinHpFreq.GetPos();
    if (nFreq != m_pHighPass->GetFreq()) {
        if (nFreq > m_pLowPass->GetFreq()) {
            nFreq = m_pLowPass->GetFreq();
            m_spinHpFreq.SetPos(nFreq);
        }
        m_pHighPass->SetFreq(nFreq, true);
        UpdateGeqThumbs();
        CopyHighPassFreq(nFreq);
    }
    m_graph.Redraw(CKTV_OutData::HIGH_PASS);
    HighlightBandLabel(-1, FALSE);
    SetEditFlag();
}

void COutputDlg::OnLowPassFreq()
{
    if (!ReadCurrentOutput())
        return;
    m_pHighPass = m_pCurOut->GetHighPass();
    m_pLowPass = m_pCurOut->GetLowPass();
    int nFreq = m_spinLpFreq.GetPos();
    if (nFreq != m_pLowPass->GetFreq()) {
        if (nFreq < m_pHighPass->GetFreq()) {
            nFreq = m_pHighPass->GetFreq();
            m_spinLpFreq.SetPos(nFreq);
        }
        m_pLowPass->SetFreq(nFreq, true);
        UpdateGeqThumbs();
        CopyLowPassFreq(nFreq);
    }
    m_graph.Redraw(CKTV_OutData::LOW_PASS);
    HighlightBandLabel(-1, FALSE);
    SetEditFlag();
}

// Each linked output is limited by its own other filter, so that none passes nothing.
void COutputDlg::CopyHighPassFreq(int nHz)
{
    ForEachLinked([&](CKTV_OutData& out) {
        out.GetHighPass()->SetFreq(std::min(nHz, out.GetLowPass()->GetFreq()), true);
    });
}

void COutputDlg::CopyLowPassFreq(int nHz)
{
    ForEachLinked([&](CKTV_OutData& out) {
        out.GetLowPass()->SetFreq(std::max(nHz, out.GetHighPass()->GetFreq()), true);
    });
}
