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

COutputDlg::CrossoverSide COutputDlg::Side(bool bHigh)
{
    if (bHigh)
        return {CKTV_OutData::HIGH_PASS,    m_comboHpFamily,          m_comboHpSlope, m_spinHpFreq,
                &CKTV_OutData::GetHighPass, &CKTV_OutData::GetLowPass};
    return {CKTV_OutData::LOW_PASS, m_comboLpFamily,           m_comboLpSlope,
            m_spinLpFreq,           &CKTV_OutData::GetLowPass, &CKTV_OutData::GetHighPass};
}

void COutputDlg::OnHighPassFamily()
{
    OnCrossoverFamily(true);
}

void COutputDlg::OnLowPassFamily()
{
    OnCrossoverFamily(false);
}

void COutputDlg::OnHighPassSlope()
{
    OnCrossoverSlope(true);
}

void COutputDlg::OnLowPassSlope()
{
    OnCrossoverSlope(false);
}

void COutputDlg::OnHighPassFreq()
{
    OnCrossoverFreq(true);
}

void COutputDlg::OnLowPassFreq()
{
    OnCrossoverFreq(false);
}

// The list's selection, not the message's index, is the family chosen.
void COutputDlg::OnCrossoverFamily(bool bHigh)
{
    if (!ReadCurrentOutput())
        return;
    const CrossoverSide side = Side(bHigh);
    CFilter& filter = *(m_pCurOut->*side.pfnFilter)();
    const int nSel = side.family.GetCurSel();
    if (nSel >= 0 && nSel != filter.GetFamily()) {
        filter.SetFamily(nSel, true);
        ForEachLinked([&](CKTV_OutData& out) { (out.*side.pfnFilter)()->SetFamily(nSel, true); });
    }
    m_graph.Redraw(side.nElement);
    SetEditFlag();
}

// At 6 dB per octave the families coincide: the family list is hidden.
void COutputDlg::OnCrossoverSlope(bool bHigh)
{
    if (!ReadCurrentOutput())
        return;
    const CrossoverSide side = Side(bHigh);
    CFilter& filter = *(m_pCurOut->*side.pfnFilter)();
    const int nSel = side.slope.GetCurSel();
    if (nSel >= 0 && nSel != filter.GetSlope()) {
        side.family.setVisible(nSel != SLOPE_6DB);
        filter.SetSlope(nSel, true);
        ForEachLinked([&](CKTV_OutData& out) { (out.*side.pfnFilter)()->SetSlope(nSel, true); });
    }
    m_graph.Redraw(side.nElement);
    SetEditFlag();
}

// A high-pass above the low-pass is taken at the low-pass frequency, and a low-pass below
// the high-pass at the high-pass one; the edit shows it.
void COutputDlg::OnCrossoverFreq(bool bHigh)
{
    if (!ReadCurrentOutput())
        return;
    m_pHighPass = m_pCurOut->GetHighPass();
    m_pLowPass = m_pCurOut->GetLowPass();
    const CrossoverSide side = Side(bHigh);
    CFilter& filter = *(m_pCurOut->*side.pfnFilter)();
    const int nOther = (m_pCurOut->*side.pfnOther)()->GetFreq();
    int nFreq = side.spin.GetPos();
    if (nFreq != filter.GetFreq()) {
        if (bHigh ? nFreq > nOther : nFreq < nOther) {
            nFreq = nOther;
            side.spin.SetPos(nFreq);
        }
        filter.SetFreq(nFreq, true);
        UpdateGeqThumbs();
        if (bHigh)
            CopyHighPassFreq(nFreq);
        else
            CopyLowPassFreq(nFreq);
    }
    m_graph.Redraw(side.nElement);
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
