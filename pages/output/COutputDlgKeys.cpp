// The output page's keyboard walk and its hidden channel controls.
//
// Enter, Tab and Esc in any of the page's edits never reach Qt's own focus chain or a
// default button: a key filter on the edits posts WM_EDIT_ARROW_NAV (Tab, and Enter in GEQ
// mode) or WM_EDIT_ENTER_NAV (Enter in PEQ mode) to the page, or gives the page the focus
// (Esc). The page moves the focus along a closed ring: in PEQ mode the 31 frequencies, the
// 31 Q values, the 31 gains, the channel gain, the two crossover frequencies, the delay in
// ms, cm and inch, and back (99 edits); in GEQ mode the 31 gains and the same tail (37).
// Enter in PEQ mode runs down a band's column instead. The band reached is marked in the
// label row and the graph.
//
// The channel gain (4002 with its spin 4003 and slider 4004) and the three delay edits
// (4010..4012, spins 4013..4015) are in the ring although the page never shows them: they
// are shown to Qt at 1 x 1 pixel, drawing nothing and letting the mouse through, so they
// can hold the focus. A gain typed there goes into the current output (and its link group,
// by the model), switches a muted output on and shows on its strip; a delay typed in one
// unit shows in the other two and on the strip. The page loads them with the current
// output's gain and delay at every refresh, so a step starts from that output's value.
//
// After each step, a pointer resting on the graph is moved to the graph's bottom-left
// corner (screen coordinates; nothing happens where the platform cannot move it).
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/DelayDistance.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SpeakerMap.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "pages/output/IOutputHost.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

namespace {

constexpr int kOutputs = OUTPUT_CHANNELS;
constexpr int kLastBand = COutputDlg::BANDS - 1;
constexpr LPARAM kVkLeft = 0x25;
constexpr LPARAM kVkRight = 0x27;
constexpr int kGainMax = 600;
constexpr int kDelayMax = 960;
constexpr QSize kHiddenSize(1, 1);

// The band b (0..30) of an id inside [nFirst, nFirst + 30], else -1.
int BandIn(UINT nId, UINT nFirst)
{
    return nId >= nFirst && nId <= nFirst + kLastBand ? static_cast<int>(nId - nFirst) : -1;
}

// The band whose frequency, Q or gain edit has this id, else -1.
int BandOfEdit(UINT nId)
{
    for (UINT nFirst : {IDC_BAND_FREQ, IDC_BAND_Q, IDC_BAND_GAIN}) {
        const int b = BandIn(nId, nFirst);
        if (b >= 0)
            return b;
    }
    return -1;
}

// The multi-way speaker set of a speaker type, nullptr for a type without one.
SpeakerSet* SetOfType(int nType)
{
    if ((nType >= 1 && nType <= 5))
        return &g_SpeakerGroups.m_FrontLeft;
    if (nType >= 7 && nType <= 11)
        return &g_SpeakerGroups.m_FrontRight;
    if (nType == 13 || nType == 14 || (nType >= 25 && nType <= 27))
        return &g_SpeakerGroups.m_RearLeft;
    if (nType == 16 || nType == 17 || (nType >= 28 && nType <= 30))
        return &g_SpeakerGroups.m_RearRight;
    if (nType == 19 || nType == 20)
        return &g_SpeakerGroups.m_Centre;
    if (nType == 22 || nType == 23)
        return &g_SpeakerGroups.m_Subwoofer;
    return nullptr;
}

} // namespace

// ---- set-up -------------------------------------------------------------------------------

void COutputDlg::InitHiddenChannelControls()
{
    m_spinChannelGain.SetBuddy(&m_editChannelGain);
    m_spinChannelGain.SetRange32(0, kGainMax);
    m_editChannelGain.SetScale(0.1);
    m_editChannelGain.SetOffset(60.0);
    m_editChannelGain.SetKind(NK_DB_OFF_20, QString());
    m_editChannelGain.setFont(g_fontText14);
    m_editChannelGain.SetLinkedSlider(&m_sliderChannelGain);
    m_sliderChannelGain.SetBitmapChannel(281, 283, FALSE);
    m_sliderChannelGain.SetBitmapThumb(280, 282, TRUE);
    m_sliderChannelGain.SetRange(0, kGainMax);
    m_sliderChannelGain.SetMargins(11, 4, 1, 4);
    m_sliderChannelGain.SetLinkedEdit(&m_editChannelGain);
    m_sliderChannelGain.EnableHoverNotify(TRUE);

    const struct
    {
        CNumEdit& edit;
        CNumSpin& spin;
        NumEditKind kind;
        const char* pszUnit;
        UINT nKnob;
    } delays[] = {
        {m_editDelayMs, m_spinDelayMs, NK_DELAY_MS, "MS", IDC_DELAY_MS_KNOB},
        {m_editDelayCm, m_spinDelayCm, NK_DELAY_CM, "CM", IDC_DELAY_CM_KNOB},
        {m_editDelayInch, m_spinDelayInch, NK_DELAY_INCH, "INCH", IDC_DELAY_INCH_KNOB},
    };
    for (const auto& d : delays) {
        d.edit.SetKind(d.kind, QString::fromLatin1(d.pszUnit));
        d.spin.SetBuddy(&d.edit);
        d.spin.SetRange32(0, kDelayMax);
        d.spin.SetMode(CNumSpin::MODE_DISTANCE);
        d.spin.SetPos(0);
        d.edit.setFont(g_fontText14);
        d.edit.CreateKnob(d.nKnob);
        d.edit.AttachKnob(d.nKnob, &d.spin);
    }

    // In the focus ring but never seen: a pixel in the page's top-left corner, beneath the
    // page's other controls, that takes no clicks.
    for (CNumEdit* pEdit : HiddenChannelEdits()) {
        pEdit->setGeometry(QRect(QPoint(0, 0), kHiddenSize));
        pEdit->setAttribute(Qt::WA_TransparentForMouseEvents);
        pEdit->ShowWindow(SW_SHOW);
        pEdit->lower();
    }
    InstallEditKeyFilter();
}

std::array<CNumEdit*, 4> COutputDlg::HiddenChannelEdits()
{
    return {&m_editChannelGain, &m_editDelayMs, &m_editDelayCm, &m_editDelayInch};
}

void COutputDlg::InstallEditKeyFilter()
{
    for (CNumEdit* pEdit : findChildren<CNumEdit*>(Qt::FindDirectChildrenOnly))
        pEdit->installEventFilter(this);
}

// The current output's gain and delay in the hidden controls.
void COutputDlg::RefreshHiddenChannelControls()
{
    const CKTV_OutData* pOut =
        m_pKTVData != nullptr ? m_pKTVData->GetOutput(g_nCurOutput) : nullptr;
    if (pOut == nullptr)
        return;
    const int nGain = pOut->GetGain();
    m_spinChannelGain.SetPos(nGain);
    m_sliderChannelGain.SetValue(std::clamp(nGain, 0, kGainMax));
    for (CNumSpin* pSpin : {&m_spinDelayMs, &m_spinDelayCm, &m_spinDelayInch})
        pSpin->SetPos(pOut->GetDelay());
}

// ---- keys ---------------------------------------------------------------------------------

bool COutputDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::KeyPress)
        return CMsgWnd<QWidget>::eventFilter(pWatched, pEvent);
    const auto* pEdit = qobject_cast<CNumEdit*>(pWatched);
    if (pEdit == nullptr)
        return false;
    const UINT nId = CDialogBuilder::GetDlgCtrlId(pEdit);
    switch (static_cast<QKeyEvent*>(pEvent)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_btnGeqMode.GetCheck())
            PostMessage(WM_EDIT_ARROW_NAV, nId, kVkRight);
        else
            PostMessage(WM_EDIT_ENTER_NAV, nId, 0);
        return true;
    case Qt::Key_Tab:
        PostMessage(WM_EDIT_ARROW_NAV, nId, kVkRight);
        return true;
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Escape:
        setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

void COutputDlg::StartKeyNavigation()
{
    if (qobject_cast<CNumEdit*>(QApplication::focusWidget()) != nullptr)
        return;
    PostMessage(WM_EDIT_ARROW_NAV, m_btnGeqMode.GetCheck() ? 4999 : 5199, kVkRight);
    HighlightBandEdit(0, 0, FALSE);
}

LRESULT COutputDlg::OnEditArrowNav(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = static_cast<UINT>(wParam);
    if (lParam == kVkLeft)
        FocusPreviousEdit(nId);
    else if (lParam == kVkRight)
        FocusNextEdit(nId);
    WarpPointerToGraph();
    return 0;
}

LRESULT COutputDlg::OnEditEnterNav(WPARAM wParam, LPARAM)
{
    const UINT nId = static_cast<UINT>(wParam);
    if (int b = BandIn(nId, IDC_BAND_FREQ); b >= 0) {
        FocusEditId(IDC_BAND_Q + static_cast<UINT>(b));
        FocusBandLabel(b);
    } else if (b = BandIn(nId, IDC_BAND_Q); b >= 0) {
        FocusEditId(IDC_BAND_GAIN + static_cast<UINT>(b));
        FocusBandLabel(b);
    } else if (b = BandIn(nId, IDC_BAND_GAIN); b >= 0 && b < kLastBand) {
        FocusEditId(IDC_BAND_FREQ + static_cast<UINT>(b + 1));
        FocusBandLabel(b + 1);
    } else {
        FocusNextEdit(nId);
    }
    WarpPointerToGraph();
    return 0;
}

bool COutputDlg::FocusEditId(UINT nId)
{
    auto* pEdit = qobject_cast<CNumEdit*>(ControlOf(nId));
    if (pEdit == nullptr)
        return false;
    pEdit->setFocus(Qt::TabFocusReason);
    return true;
}

void COutputDlg::FocusNextEdit(UINT nId)
{
    const bool bGeq = m_btnGeqMode.GetCheck() != 0;
    switch (nId) {
    case IDC_CHANNEL_GAIN:
        FocusEditId(IDC_HP_FREQ);
        m_graph.Redraw(CKTV_OutData::HIGH_PASS);
        return;
    case IDC_HP_FREQ:
        FocusEditId(IDC_LP_FREQ);
        m_graph.Redraw(CKTV_OutData::LOW_PASS);
        return;
    case IDC_LP_FREQ:
        ClearBandSelection();
        FocusEditId(IDC_DELAY_MS);
        return;
    case IDC_DELAY_MS:
        FocusEditId(IDC_DELAY_CM);
        return;
    case IDC_DELAY_CM:
        FocusEditId(IDC_DELAY_INCH);
        return;
    case IDC_DELAY_INCH:
        FocusEditId(bGeq ? IDC_BAND_GAIN : IDC_BAND_FREQ);
        FocusBandLabel(0);
        return;
    default:
        break;
    }
    if (bGeq) {
        if (nId == IDC_BAND_GAIN + kLastBand) {
            FocusEditId(IDC_CHANNEL_GAIN);
        } else if (FocusEditId(nId + 1)) {
            FocusBandLabel(static_cast<int>(nId) - 4999);
        }
        return;
    }
    if (nId == IDC_BAND_FREQ + kLastBand) {
        FocusEditId(IDC_BAND_Q);
        FocusBandLabel(0);
    } else if (nId == IDC_BAND_Q + kLastBand) {
        FocusEditId(IDC_BAND_GAIN);
        FocusBandLabel(0);
    } else if (nId == IDC_BAND_GAIN + kLastBand) {
        FocusEditId(IDC_CHANNEL_GAIN);
    } else if (FocusEditId(nId + 1)) {
        if (const int b = BandOfEdit(nId + 1); b >= 0)
            FocusBandLabel(b);
    }
}

void COutputDlg::FocusPreviousEdit(UINT nId)
{
    const bool bGeq = m_btnGeqMode.GetCheck() != 0;
    switch (nId) {
    case IDC_CHANNEL_GAIN:
        FocusEditId(IDC_BAND_GAIN + kLastBand);
        FocusBandLabel(kLastBand);
        return;
    case IDC_HP_FREQ:
        ClearBandSelection();
        FocusEditId(IDC_CHANNEL_GAIN);
        return;
    case IDC_LP_FREQ:
        FocusEditId(IDC_HP_FREQ);
        m_graph.Redraw(CKTV_OutData::HIGH_PASS);
        return;
    case IDC_DELAY_MS:
        FocusEditId(IDC_LP_FREQ);
        m_graph.Redraw(CKTV_OutData::LOW_PASS);
        return;
    case IDC_DELAY_CM:
        FocusEditId(IDC_DELAY_MS);
        return;
    case IDC_DELAY_INCH:
        FocusEditId(IDC_DELAY_CM);
        return;
    default:
        break;
    }
    if (bGeq) {
        if (nId == IDC_BAND_GAIN) {
            FocusEditId(IDC_DELAY_INCH);
        } else if (FocusEditId(nId - 1)) {
            FocusBandLabel(static_cast<int>(nId) - 5001);
        }
        return;
    }
    if (nId == IDC_BAND_FREQ) {
        FocusEditId(IDC_DELAY_INCH);
    } else if (nId == IDC_BAND_Q) {
        FocusEditId(IDC_BAND_FREQ + kLastBand);
        FocusBandLabel(kLastBand);
    } else if (nId == IDC_BAND_GAIN) {
        FocusEditId(IDC_BAND_Q + kLastBand);
        FocusBandLabel(kLastBand);
    } else if (FocusEditId(nId - 1)) {
        if (const int b = BandOfEdit(nId - 1); b >= 0)
            FocusBandLabel(b);
    }
}

// ---- the pointer ----------------------------------------------------------------------------

QPoint COutputDlg::GraphWarpPoint() const
{
    return CGraphPointer::WarpPoint(m_graph);
}

void COutputDlg::WarpPointerToGraph()
{
    CGraphPointer::WarpToGraph(m_graph, m_cursor);
}

// ---- hidden channel controls ----------------------------------------------------------------

BOOL COutputDlg::OnHiddenChannelCommand(UINT nId)
{
    switch (nId) {
    case IDC_CHANNEL_GAIN:
    case IDC_CHANNEL_GAIN_SPIN:
        ApplyChannelGain(m_spinChannelGain.GetPos());
        return TRUE;
    case IDC_DELAY_MS:
    case IDC_DELAY_MS_SPIN:
        ApplyChannelDelay(m_spinDelayMs);
        return TRUE;
    case IDC_DELAY_CM:
    case IDC_DELAY_CM_SPIN:
        ApplyChannelDelay(m_spinDelayCm);
        return TRUE;
    case IDC_DELAY_INCH:
    case IDC_DELAY_INCH_SPIN:
        ApplyChannelDelay(m_spinDelayInch);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL COutputDlg::OnChannelGainSlider(WPARAM wParam, BOOL bMoved)
{
    if (wParam != IDC_CHANNEL_GAIN_SLIDER)
        return FALSE;
    const int nGain = m_sliderChannelGain.GetValue();
    m_spinChannelGain.SetPos(nGain);
    ApplyChannelGain(nGain);
    if (bMoved)
        m_editChannelGain.setFocus(Qt::OtherFocusReason);
    return TRUE;
}

// The model copies the gain to the link group; the strips of the group show their gains.
void COutputDlg::ApplyChannelGain(int nGain)
{
    CKTV_OutData* pOut = m_pKTVData != nullptr ? m_pKTVData->GetOutput(g_nCurOutput) : nullptr;
    if (pOut == nullptr)
        return;
    if (nGain != pOut->GetGain()) {
        pOut->SetGain(static_cast<WORD>(nGain));
        if (pOut->GetOn() == 0) {
            pOut->SetOn(1);
            if (COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(g_nCurOutput))
                pStrip->SetMute(1);
        }
    }
    m_sliderChannelGain.SetValue(std::clamp(nGain, 0, kGainMax));
    for (int i = 0; i < kOutputs; ++i) {
        if (g_nLinkGroup[i] != g_nLinkGroup[g_nCurOutput])
            continue;
        COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(i);
        const CKTV_OutData* pMember = m_pKTVData->GetOutput(i);
        if (pStrip != nullptr && pMember != nullptr)
            pStrip->SetGain(pMember->GetGain());
    }
}

// The other two units show the same delay; no copy to the link group.
void COutputDlg::ApplyChannelDelay(CNumSpin& source)
{
    const int nDelay = source.GetPos();
    for (CNumSpin* pSpin : {&m_spinDelayMs, &m_spinDelayCm, &m_spinDelayInch}) {
        if (pSpin != &source)
            pSpin->SetPos(nDelay);
    }
    CKTV_OutData* pOut = m_pKTVData != nullptr ? m_pKTVData->GetOutput(g_nCurOutput) : nullptr;
    if (pOut == nullptr)
        return;
    if (nDelay != pOut->GetDelay())
        pOut->SetDelay(static_cast<WORD>(nDelay));
    if (COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(g_nCurOutput))
        pStrip->SetDelay(static_cast<WORD>(nDelay));
}

// A distance step moves the other members of a linked multi-way set alike.
LRESULT COutputDlg::OnSpinDelta(WPARAM wParam, LPARAM lParam)
{
    SpeakerSet* pSet = SetOfType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + g_nCurOutput]);
    if (pSet == nullptr || pSet->m_nState != 1 || m_pKTVData == nullptr)
        return 0;
    for (int m : pSet->m_nMembers) {
        if (m < 0 || m >= kOutputs || m == g_nCurOutput)
            continue;
        CKTV_OutData* pMember = m_pKTVData->GetOutput(m);
        const int nOld = pMember->GetDelay();
        int nDelay = nOld;
        const int nStep = static_cast<int>(lParam);
        switch (wParam) {
        case IDC_DELAY_MS_SPIN:
            nDelay = nOld + nStep;
            break;
        case IDC_DELAY_CM_SPIN:
            nDelay = StepDelayCm(nOld, nStep);
            break;
        case IDC_DELAY_INCH_SPIN:
            nDelay = StepDelayInch(nOld, nStep);
            break;
        default:
            break;
        }
        nDelay = std::clamp(nDelay, 0, kDelayMax);
        if (nDelay != nOld)
            pMember->SetDelay(static_cast<WORD>(nDelay));
    }
    return 0;
}
