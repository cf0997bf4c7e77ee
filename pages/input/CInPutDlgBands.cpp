// The input EQ page's band area: the layout of the 31 band sets, loading the shown input
// into bands 1-15, the PEQ and GEQ layouts, the band edits from the fields, faders, bypass
// buttons and the graph, the focus marks and the keyboard walk between the band fields.
//
// Keys: a filter on the page, its edits and its buttons takes Enter, Tab and Esc before Qt
// does. Enter in a band edit walks to the next field (PEQ: frequency, Q, gain, then the
// next band's frequency; GEQ: the next gain), Tab walks right in both modes, Esc gives the
// page the focus; elsewhere they do nothing. Moving the focus commits the edit that loses
// it. After a step, a pointer resting on the graph is moved to the graph's bottom-left
// corner (CGraphPointer).
#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CMusic_InData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInPutDlg.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsOutput.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// kVkLeft and kVkRight are the only lParam values OnEditArrowNav tells apart; any other value
// moves no focus, though the pointer is still warped.
constexpr LPARAM kVkLeft = 0x25;
constexpr LPARAM kVkRight = 0x27;
// kLastBand is the index of the last loaded band. The nav ring wraps at it, and ApplyEqMode gives
// that band the "last" channel bitmap.
constexpr int kLastBand = CInPutDlg::BANDS - 1;
constexpr COLORREF kThumbKey = RGB(0, 0, 0); // the thumbs' transparent colour, opaque black

// Band b of an id in [nFirst, nFirst + 31), else -1.
int BandIn(UINT nId, UINT nFirst)
{
    // The compare is unsigned, so an id below nFirst fails the first test. With nFirst =
    // IDC_IN_BAND_Q, the id IDC_IN_BAND_Q + 4 gives band 4, and IDC_IN_BAND_Q + 31 gives -1.
    return nId >= nFirst && nId < nFirst + CInPutDlg::BAND_SETS ? static_cast<int>(nId - nFirst)
                                                                : -1;
}

// The range is all BAND_SETS control sets, not only the BANDS sets that LoadInput fills.
bool IsBandSet(int b)
{
    return b >= 0 && b < CInPutDlg::BAND_SETS;
}

} // namespace

// ---- layout

void CInPutDlg::LayoutBands()
{
    // Every control set is set up, including those at or above BANDS, which EnableBandArea keeps
    // disabled.
    for (int b = 0; b < BAND_SETS; ++b)
        InitBand(b);
    SkinLayoutButtons();
    CInMode_Dlg& strip = m_pCtl->strip;
    // The strip is created before it is given the page as its message target and before it is
    // placed at the fixed strip position.
    strip.Create(this);
    strip.SetPage(MessageTarget());
    strip.move(STRIP_X, STRIP_Y);
    strip.show();
}

// The order matters: a spin takes its stepping from its buddy's kind when its range is set.
void CInPutDlg::InitBand(int b)
{
    const auto i = static_cast<std::size_t>(b);
    Controls& c = *m_pCtl;
    // The upper frequency limit doubles in 96k mode, so the spin range is 20..40000 there and
    // 20..20000 otherwise.
    const int nMaxFreq = g_b96kMode ? 40000 : 20000;

    // Each edit takes its font before its first text, which is then laid out once.
    for (CNumEdit* pEdit : {&c.editFreq[i], &c.editQ[i], &c.editGain[i]})
        pEdit->setFont(g_fontText12);
    c.editFreq[i].setMaxLength(5);
    c.spinFreq[i].SetBuddy(&c.editFreq[i]);
    c.spinFreq[i].SetRange32(20, nMaxFreq);
    c.editFreq[i].SetKind(NK_INT, QString());
    // m_rcFreq keeps the frequency edit's PEQ rect; in GEQ mode the gain edit is moved to its
    // top-left.
    m_rcFreq[i] = c.editFreq[i].geometry();

    c.editQ[i].setMaxLength(5);
    c.spinQ[i].SetBuddy(&c.editQ[i]);
    c.editQ[i].SetKind(NK_BAND_Q, QString());
    c.spinQ[i].SetRange32(0, Q_INDEX_MAX);
    // The Q edit's top is kept so that m_rcSliderGeq starts there. ApplyEqMode uses only that
    // rect's top-left, so in GEQ mode the fader moves up into the room left by the hidden
    // frequency and Q edits.
    const int nQTop = c.editQ[i].geometry().top();

    c.editGain[i].setMaxLength(5);
    c.spinGain[i].SetBuddy(&c.editGain[i]);
    // The gain spin counts positions in GEQ units from GAIN_POS_MIN to GAIN_POS_MAX, and the edit
    // shows them through its scale 0.1 and offset 20.0.
    c.spinGain[i].SetRange32(GAIN_POS_MIN, GAIN_POS_MAX);
    c.editGain[i].SetScale(0.1);
    c.editGain[i].SetOffset(20.0);
    c.editGain[i].SetKind(NK_DB, QString());
    m_rcGain[i] = c.editGain[i].geometry();

    CBitmapSlider& fader = c.fader[i];
    fader.SetBitmapChannel(IDB_EQ_CHANNEL_LIT, IDB_EQ_CHANNEL_LIT, FALSE);
    fader.SetBitmapThumb(IDB_IN_THUMB, IDB_IN_THUMB_ACTIVE, TRUE, kThumbKey, 0, 0);
    fader.SetBitmapThumbMask(IDB_IN_THUMB_MASK);
    // The fader range begins at 0 and spans the same number of positions as the gain spin.
    // ShowBands and the edit handlers pass it gain positions directly.
    fader.SetRange(0, GAIN_POS_MAX - GAIN_POS_MIN, FALSE);
    fader.EnableHoverNotify(TRUE);
    // Only the first fader has no left margin; every other fader gets 15.
    fader.SetMargins(b == 0 ? 0 : 15, 1, 1, 1);
    fader.SetValueMode(SVM_INVERTED_80);
    // The fader and the gain edit are linked in both directions, so each can follow the other.
    fader.SetLinkedEdit(&c.editGain[i]);
    c.editGain[i].SetLinkedSlider(&fader);
    m_rcSlider[i] = fader.geometry();
    // The GEQ rect starts as a copy of the PEQ fader rect; only its top changes.
    m_rcSliderGeq[i] = m_rcSlider[i];
    m_rcSliderGeq[i].setTop(nQTop);

    c.lblBand[i].SetFont(QString(), 14, LABEL_BLACK, 1);

    CXPButton& bypass = c.btnBypass[i];
    bypass.SetBitmaps(IDB_BYPASS_CHECKED, IDB_BYPASS_CHECKED_HOVER, IDB_BYPASS_CHECKED_HOVER,
                      IDB_BYPASS, IDB_BYPASS_HOVER, IDB_BYPASS_HOVER);
    bypass.EnableHoverNotify(TRUE);
    // From the third set on, each bypass button is placed relative to its fader: 17 pixels right
    // of it, or 18 for set 10, keeping its own y.
    if (b >= 2)
        bypass.move(fader.x() + (b == 10 ? 18 : 17), bypass.y());
}

// ---- the shown input and the faders

void CInPutDlg::BindShownInput()
{
    // GetMusic is null outside the four music inputs.
    m_pMusic = m_pKTVData != nullptr ? m_pKTVData->GetMusic(g_byInputChannel) : nullptr;
    // Rebinding happens only when the shown input differs from the one holding the faders.
    // Detaching first clears the old input's bands, so they point at no fader of this page.
    if (m_pFaderInput != m_pMusic) {
        DetachFaders();
        AttachFaders();
    }
}

void CInPutDlg::AttachFaders()
{
    if (m_pMusic == nullptr || m_pCtl == nullptr)
        return;
    for (int b = 0; b < BANDS; ++b)
        m_pMusic->GetBand(b)->SetSlider(&Fader(b));
    // Recording which input holds the faders lets DetachFaders clear exactly those bands later.
    m_pFaderInput = m_pMusic;
}

// The model outlives the page: its owner destroys the page first.
void CInPutDlg::DetachFaders()
{
    if (m_pFaderInput != nullptr) {
        for (int b = 0; b < BANDS; ++b) {
            if (CFilter* pBand = m_pFaderInput->GetBand(b))
                pBand->SetSlider(nullptr);
        }
    }
    // The record is cleared even when no input held the faders, so a later BindShownInput always
    // compares against null.
    m_pFaderInput = nullptr;
}

// Returns null when no input is shown or when nBand lies outside the band sets. Every handler
// below returns early on null.
CFilter* CInPutDlg::BandOf(int nBand) const
{
    return m_pMusic != nullptr && IsBandSet(nBand) ? m_pMusic->GetBand(nBand) : nullptr;
}

// ---- loading

void CInPutDlg::LoadInput()
{
    if (m_pCtl == nullptr)
        return;
    // The batch is scoped to the whole load, so every SetPos made by the calls below falls inside
    // it.
    const CSetPosErrorBatch batch;
    BindShownInput();
    if (m_pMusic == nullptr) {
        ShowNoInput();
    } else {
        // The band area is enabled only while the input-EQ-disabled flag is zero. Each load
        // re-applies that rule.
        EnableBandArea(g_byInputEqDisabled == 0);
        RefreshBypassAll();
        // The mode comes from the model. The button, then the layout, then the values follow it,
        // so ShowBands fills controls that are already placed.
        m_bGeqMode = m_pMusic->GetGeqMode() != 0;
        Button(IDC_IN_EQ_MODE).SetCheck(m_bGeqMode);
        ApplyEqMode(m_bGeqMode);
        ShowBands();
    }
    // Both marks are dropped after every load, with or without an input; band 0 is ignored when
    // bOn is FALSE.
    HighlightBandLabel(0, FALSE);
    HighlightEdit(0, EDIT_FREQ, FALSE);
    UpdateInputNameLabel();
    RefreshSourceAndAB();
    // The graph is pointed at the channel even when ShowNoInput ran.
    m_pCtl->graph.ShowMusic(g_byInputChannel);
    m_pCtl->graph.SetDisplayType(GDT_MUSIC);
}

void CInPutDlg::ShowBands()
{
    for (int b = 0; b < BANDS; ++b) {
        // m_pBand is left pointing at the last band once the loop ends.
        m_pBand = m_pMusic->GetBand(b);
        Spin(EDIT_FREQ, b).SetPos(m_pBand->GetFreq());
        Spin(EDIT_Q, b).SetPos(m_pBand->GetBandwidthIndex());
        Spin(EDIT_GAIN, b).SetPos(m_pBand->GetGainPos());
        Fader(b).SetValue(m_pBand->GetGainPos());
        // This call runs after the gain spin and fader are set, so a bypassed band ends showing
        // 0.0 and GAIN_POS_ZERO instead of its stored gain.
        ShowBandBypass(m_pBand->IsBypassed(), b);
    }
}

// A channel without a music input: every band field blank, nothing checked, the band area,
// the graph and the EQ commands disabled.
void CInPutDlg::ShowNoInput()
{
    EnableBandArea(false);
    // m_pBand is cleared so no band of the previous input stays current.
    m_pBand = nullptr;
    for (int b = 0; b < BAND_SETS; ++b) {
        for (int nKind : {EDIT_FREQ, EDIT_Q, EDIT_GAIN})
            Edit(nKind, b).clear();
        Bypass(b).SetCheck(FALSE);
    }
    // The bypass-all state is reset without consulting any model, since there is none to ask.
    m_bAllBypass = FALSE;
    Button(IDC_IN_ALL_BYPASS).SetCheck(FALSE);
}

void CInPutDlg::EnableBandArea(bool bEnable)
{
    for (int b = 0; b < BAND_SETS; ++b) {
        // A set at or above BANDS stays disabled even when bEnable is true. For example, with
        // BANDS 15 and BAND_SETS 31, sets 15..30 are never enabled.
        const bool bBand = bEnable && b < BANDS;
        for (int nKind : {EDIT_FREQ, EDIT_Q, EDIT_GAIN})
            Edit(nKind, b).EnableWindow(bBand);
        Fader(b).Enable(bBand);
        Bypass(b).setEnabled(bBand);
    }
    for (UINT nId : {IDC_IN_ALL_BYPASS, IDC_IN_EQ_MODE, IDC_IN_RESET_EQ})
        Button(nId).setEnabled(bEnable);
    // Disabling also drops both marks, so no disabled label or edit stays lit.
    if (!bEnable) {
        HighlightBandLabel(0, FALSE);
        HighlightEdit(0, EDIT_FREQ, FALSE);
    }
    m_pCtl->graph.EnableGraph(bEnable);
}

// ---- PEQ and GEQ layouts

void CInPutDlg::ApplyEqMode(BOOL bGraphic)
{
    // ApplyEqMode relies on the rects InitBand stored, so LayoutBands must run first. Only the
    // BANDS loaded bands change layout.
    if (m_pCtl == nullptr)
        return;
    for (int b = 0; b < BANDS; ++b) {
        const auto i = static_cast<std::size_t>(b);
        CBitmapSlider& fader = Fader(b);
        // GEQ hides the frequency and Q edits and moves the gain edit and the fader up. The thumb
        // bitmaps are set again before the channel bitmap.
        if (bGraphic) {
            Edit(EDIT_FREQ, b).ShowWindow(SW_HIDE);
            Edit(EDIT_Q, b).ShowWindow(SW_HIDE);
            Edit(EDIT_GAIN, b).move(m_rcFreq[i].topLeft());
            fader.move(m_rcSliderGeq[i].topLeft());
            fader.SetBitmapThumb(IDB_IN_THUMB, IDB_IN_THUMB_ACTIVE, TRUE, kThumbKey, 0, 0);
            // The first and last bands get their own channel bitmap, and every band between them
            // shares the middle one; PEQ below picks the same way.
            const UINT nChannel = b == 0           ? IDB_IN_FADER_GEQ_FIRST
                                  : b == kLastBand ? IDB_IN_FADER_GEQ_LAST
                                                   : IDB_IN_FADER_GEQ;
            fader.SetBitmapChannel(nChannel, nChannel, FALSE);
        } else {
            Edit(EDIT_FREQ, b).ShowWindow(SW_SHOW);
            Edit(EDIT_Q, b).ShowWindow(SW_SHOW);
            Edit(EDIT_GAIN, b).move(m_rcGain[i].topLeft());
            fader.move(m_rcSlider[i].topLeft());
            const UINT nChannel = b == 0           ? IDB_IN_FADER_PEQ_FIRST
                                  : b == kLastBand ? IDB_IN_FADER_PEQ_LAST
                                                   : IDB_IN_FADER_PEQ;
            fader.SetBitmapChannel(nChannel, nChannel, FALSE);
        }
    }
    // The gain row label is shown only in GEQ.
    Button(IDC_IN_GAIN_ROW_LABEL).ShowWindow(bGraphic ? SW_SHOW : SW_HIDE);
}

// ---- the looks of the bands

void CInPutDlg::ShowBandBypass(BOOL bBypassed, int nBand)
{
    if (m_pCtl == nullptr || !IsBandSet(nBand))
        return;
    // A bypassed band shows 0.0 in every gain control, but the model's gain is left as it is.
    // Unbypassing only unchecks the button, so callers such as OnBypassClicked restore the gain
    // fields themselves.
    if (bBypassed) {
        Bypass(nBand).SetCheck(TRUE);
        Edit(EDIT_GAIN, nBand).setText(QStringLiteral("0.0"));
        Spin(EDIT_GAIN, nBand).SetPos(GAIN_POS_ZERO);
        Fader(nBand).SetValue(GAIN_POS_ZERO);
    } else {
        Bypass(nBand).SetCheck(FALSE);
    }
}

void CInPutDlg::RefreshBypassAll()
{
    if (m_pMusic == nullptr || m_pCtl == nullptr)
        return;
    // The button follows the model's answer, not the button's own last state.
    m_bAllBypass = m_pMusic->CheckAllBypass();
    Button(IDC_IN_ALL_BYPASS).SetCheck(m_bAllBypass);
}

void CInPutDlg::HighlightBandLabel(int nBand, BOOL bOn)
{
    // At most one label is lit. The previous one goes back to black before any other turns red,
    // and bOn FALSE just clears.
    if (m_pLitLabel != nullptr)
        m_pLitLabel->SetFont(QString(), 14, LABEL_BLACK, 1);
    m_pLitLabel = nullptr;
    if (!bOn || m_pCtl == nullptr || !IsBandSet(nBand))
        return;
    m_pLitLabel = &Label(nBand);
    m_pLitLabel->SetFont(QString(), 14, LABEL_RED, 1);
}

void CInPutDlg::FocusBand(int nBand)
{
    // FocusBand marks the label and redraws the band on the graph, but leaves the edit mark as it
    // is.
    HighlightBandLabel(nBand, TRUE);
    if (m_pCtl != nullptr)
        m_pCtl->graph.Redraw(nBand);
}

void CInPutDlg::HighlightEdit(int nBand, int nKind, BOOL bOn)
{
    // The same one-at-a-time rule as the label applies to the highlighted edit.
    if (m_pLitEdit != nullptr)
        m_pLitEdit->SetHighlight(FALSE);
    m_pLitEdit = nullptr;
    if (!bOn || m_pCtl == nullptr || !IsBandSet(nBand))
        return;
    m_pLitEdit = &Edit(nKind, nBand);
    m_pLitEdit->SetHighlight(TRUE);
}

// ---- band edits

bool CInPutDlg::OnBandCommand(UINT nId)
{
    // Each family maps an edit id range and a spin id range, each BAND_SETS long, to one handler.
    // The bypass family uses the same range twice.
    const struct
    {
        UINT nEdit, nSpin;
        void (CInPutDlg::*pfnHandler)(int);
    } families[] = {
        {IDC_IN_BAND_FREQ, IDC_IN_BAND_FREQ_SPIN, &CInPutDlg::OnFreqChanged},
        {IDC_IN_BAND_Q, IDC_IN_BAND_Q_SPIN, &CInPutDlg::OnQChanged},
        {IDC_IN_BAND_GAIN, IDC_IN_BAND_GAIN_SPIN, &CInPutDlg::OnGainChanged},
        {IDC_IN_BAND_BYPASS, IDC_IN_BAND_BYPASS, &CInPutDlg::OnBypassClicked},
    };
    // Families are tried in table order and the first band match wins. For example,
    // IDC_IN_BAND_GAIN_SPIN + 2 reaches OnGainChanged(2) unless an earlier family's range holds
    // it.
    for (const auto& family : families) {
        int b = BandIn(nId, family.nEdit);
        if (b < 0)
            b = BandIn(nId, family.nSpin);
        if (b >= 0) {
            (this->*family.pfnHandler)(b);
            return true;
        }
    }
    // False tells the caller that the id belongs to no band family.
    return false;
}

void CInPutDlg::OnFreqChanged(int nBand)
{
    m_pBand = BandOf(nBand);
    if (m_pBand == nullptr || m_pCtl == nullptr)
        return;
    // The value is read from the spin, not the edit text.
    m_nFreq = Spin(EDIT_FREQ, nBand).GetPos();
    // The model is written only on a real change, but the graph is redrawn and the marks set
    // either way.
    if (m_nFreq != m_pBand->GetFreq())
        m_pBand->SetFreq(m_nFreq, true);
    m_pCtl->graph.Redraw(nBand);
    HighlightBandLabel(nBand, TRUE);
    HighlightEdit(nBand, EDIT_FREQ, TRUE);
}

void CInPutDlg::OnQChanged(int nBand)
{
    m_pBand = BandOf(nBand);
    if (m_pBand == nullptr || m_pCtl == nullptr)
        return;
    m_nQIndex = Spin(EDIT_Q, nBand).GetPos();
    if (m_nQIndex != m_pBand->GetBandwidthIndex())
        m_pBand->SetBandwidthIndex(m_nQIndex);
    m_pCtl->graph.Redraw(nBand);
    HighlightBandLabel(nBand, TRUE);
    HighlightEdit(nBand, EDIT_Q, TRUE);
}

void CInPutDlg::OnGainChanged(int nBand)
{
    m_pBand = BandOf(nBand);
    if (m_pBand == nullptr || m_pCtl == nullptr)
        return;
    m_nGainPos = Spin(EDIT_GAIN, nBand).GetPos();
    // The fader follows the spin on every call, even when the model already holds the value.
    Fader(nBand).SetValue(m_nGainPos);
    // Setting a gain can change the band's bypass state, so the bypass look and bypass-all are
    // refreshed only after a real change.
    if (m_nGainPos != m_pBand->GetGainPos()) {
        m_pBand->SetGainPos(m_nGainPos);
        ShowBandBypass(m_pBand->IsBypassed(), nBand);
        RefreshBypassAll();
    }
    m_pCtl->graph.Redraw(nBand);
    HighlightBandLabel(nBand, TRUE);
    HighlightEdit(nBand, EDIT_GAIN, TRUE);
}

void CInPutDlg::OnSliderChanged(int nBand)
{
    m_pBand = BandOf(nBand);
    if (m_pBand == nullptr || m_pCtl == nullptr)
        return;
    // The fader path mirrors OnGainChanged, but here the spin is updated only when the model value
    // differs.
    m_nGainPos = Fader(nBand).GetValue();
    if (m_nGainPos != m_pBand->GetGainPos()) {
        Spin(EDIT_GAIN, nBand).SetPos(m_nGainPos);
        m_pBand->SetGainPos(m_nGainPos);
        ShowBandBypass(m_pBand->IsBypassed(), nBand);
        RefreshBypassAll();
    }
    m_pCtl->graph.Redraw(nBand);
    HighlightBandLabel(nBand, TRUE);
    HighlightEdit(nBand, EDIT_GAIN, TRUE);
}

// The button's check never changes by itself: the wanted state is its opposite, and the
// band may refuse it (a band at 0.0 dB stays bypassed).
void CInPutDlg::OnBypassClicked(int nBand)
{
    m_pBand = BandOf(nBand);
    if (m_pBand == nullptr || m_pCtl == nullptr)
        return;
    // The wanted state is read from the unchanged check. A cleared check means bypass is wanted.
    const bool bWanted = Bypass(nBand).GetCheck() == 0;
    m_pBand->SetBypass(bWanted);
    // The state is read back from the band, since SetBypass may refuse the wanted state.
    m_bBandBypass = m_pBand->IsBypassed();
    if (m_bBandBypass) {
        ShowBandBypass(TRUE, nBand);
    } else {
        // On unbypass, the gain spin and fader are restored from the model inside a batch, and the
        // button is unchecked.
        const CSetPosErrorBatch batch;
        Spin(EDIT_GAIN, nBand).SetPos(m_pBand->GetGainPos());
        Fader(nBand).SetValue(m_pBand->GetGainPos());
        Bypass(nBand).SetCheck(FALSE);
    }
    RefreshBypassAll();
    m_pCtl->graph.Redraw(nBand);
    HighlightBandLabel(nBand, TRUE);
    HighlightEdit(nBand, EDIT_GAIN, TRUE);
    // Focus lands on the gain edit, which matches the edit mark just set.
    Edit(EDIT_GAIN, nBand).setFocus(Qt::OtherFocusReason);
}

LRESULT CInPutDlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    // The band comes from the fader's id, offset from IDC_IN_BAND_FADER; an id outside the fader
    // range is ignored.
    const int b = BandIn(static_cast<UINT>(wParam), IDC_IN_BAND_FADER);
    if (b >= 0)
        OnSliderChanged(b);
    // This handler returns 1 whether or not a band matched; OnSliderMoved does the same.
    return 1;
}

LRESULT CInPutDlg::OnSliderMoved(WPARAM wParam, LPARAM)
{
    const int b = BandIn(static_cast<UINT>(wParam), IDC_IN_BAND_FADER);
    // After a move ends, focus goes to the lit edit. OnSliderChanged just marked it, so this is
    // the band's gain edit.
    if (b >= 0 && m_pMusic != nullptr) {
        OnSliderChanged(b);
        if (m_pLitEdit != nullptr)
            m_pLitEdit->setFocus(Qt::OtherFocusReason);
    }
    return 1;
}

// ---- the graph's changes

// Every 200 ms while a band point is dragged: the band's fields and fader follow it, a
// value beyond the fields' range clamped without a message.
void CInPutDlg::RefreshBand(int nBand)
{
    m_pBand = BandOf(nBand);
    if (m_pBand == nullptr || m_pCtl == nullptr)
        return;
    {
        // The values are read into the page's fields and pushed to the controls inside a Silent
        // batch.
        const CSetPosErrorBatch batch(CSetPosErrorBatch::Silent);
        m_nFreq = m_pBand->GetFreq();
        m_nQIndex = m_pBand->GetBandwidthIndex();
        m_nGainPos = m_pBand->GetGainPos();
        m_bBandBypass = m_pBand->IsBypassed();
        Spin(EDIT_FREQ, nBand).SetPos(m_nFreq);
        Spin(EDIT_Q, nBand).SetPos(m_nQIndex);
        Spin(EDIT_GAIN, nBand).SetPos(m_nGainPos);
        Fader(nBand).SetValue(m_nGainPos);
        ShowBandBypass(m_bBandBypass, nBand);
    }
    RefreshBypassAll();
    HighlightBandLabel(nBand, TRUE);
    HighlightEdit(nBand, EDIT_GAIN, TRUE);
    // The mouse-release flag is consumed once, so the gain edit takes focus only on the refresh
    // after the drag ends.
    if (m_pCtl->graph.m_bMouseReleased) {
        m_pCtl->graph.m_bMouseReleased = false;
        Edit(EDIT_GAIN, nBand).setFocus(Qt::OtherFocusReason);
    }
}

LRESULT CInPutDlg::OnEqBandChanged(WPARAM wParam, LPARAM lParam)
{
    // Changes for any channel other than the shown one are ignored.
    if (lParam == g_byInputChannel)
        RefreshBand(static_cast<int>(wParam));
    return 0;
}

// Nothing in the program sends it.
LRESULT CInPutDlg::OnEqBandFocus(WPARAM wParam, LPARAM lParam)
{
    const int nBand = static_cast<int>(wParam);
    // The channel must match, the band must be a band set, and an input must be shown before marks
    // or focus change.
    if (lParam != g_byInputChannel || !IsBandSet(nBand) || m_pMusic == nullptr || m_pCtl == nullptr)
        return 0;
    HighlightBandLabel(nBand, TRUE);
    HighlightEdit(nBand, EDIT_GAIN, TRUE);
    Edit(EDIT_GAIN, nBand).setFocus(Qt::OtherFocusReason);
    return 0;
}

// ---- keys

bool CInPutDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Only key presses are filtered; every other event goes to the base filter.
    if (pEvent->type() != QEvent::KeyPress)
        return CMsgWnd<QWidget>::eventFilter(pWatched, pEvent);
    const auto* pEdit = qobject_cast<CNumEdit*>(pWatched);
    // nId is 0 when the watched object is not a CNumEdit. Enter and Tab then post nothing, but are
    // still consumed.
    const UINT nId = pEdit != nullptr ? CDialogBuilder::GetDlgCtrlId(pEdit) : 0;
    // GEQ is read from the mode button's check, not from m_bGeqMode.
    const bool bGeq = m_pCtl != nullptr && Button(IDC_IN_EQ_MODE).GetCheck() != 0;
    switch (static_cast<QKeyEvent*>(pEvent)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (pEdit != nullptr) {
            // In GEQ, Enter walks right like Tab, since GEQ has only the gain edits.
            if (bGeq)
                PostMessage(WM_EDIT_ARROW_NAV, nId, kVkRight);
            else
                PostMessage(WM_EDIT_ENTER_NAV, nId, 0);
        }
        return true;
    case Qt::Key_Tab:
        if (pEdit != nullptr)
            PostMessage(WM_EDIT_ARROW_NAV, nId, kVkRight);
        return true;
    // Backtab is swallowed, so keys never walk left. NavigateLeft is reached only through a
    // message carrying kVkLeft.
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Escape:
        setFocus(Qt::OtherFocusReason);
        return true;
    default:
        // Keys this filter does not handle return false and pass on to Qt.
        return false;
    }
}

// Nothing in the program calls it.
void CInPutDlg::StartNavigation()
{
    // Nothing happens while an edit already has the focus.
    if (m_pCtl == nullptr || qobject_cast<CNumEdit*>(QApplication::focusWidget()) != nullptr)
        return;
    const bool bGeq = Button(IDC_IN_EQ_MODE).GetCheck() != 0;
    // The posted id is one below the ring's first field, so NavigateRight steps onto it. In GEQ,
    // for example, IDC_IN_BAND_GAIN - 1 plus 1 gives IDC_IN_BAND_GAIN.
    PostMessage(WM_EDIT_ARROW_NAV, bGeq ? IDC_IN_BAND_GAIN - 1 : IDC_IN_BAND_FREQ - 1, kVkRight);
    HighlightEdit(0, EDIT_FREQ, FALSE);
    FocusBand(0);
}

// The ring of the band fields: PEQ frequencies, Q values, gains of bands 1-15 and round;
// GEQ the gains alone. The id just before the ring's first field leads to it.
UINT CInPutDlg::NavigateRight(UINT nId) const
{
    // A return of 0 means no move. OnEditArrowNav then focuses nothing.
    const bool bGeq = m_pCtl != nullptr && Button(IDC_IN_EQ_MODE).GetCheck() != 0;
    const UINT nLastGain = IDC_IN_BAND_GAIN + kLastBand;
    if (bGeq) {
        if (nId == nLastGain)
            return IDC_IN_BAND_GAIN;
        // In GEQ, IDC_IN_BAND_GAIN + 3 gives IDC_IN_BAND_GAIN + 4. An id whose successor lies
        // outside the gains gives 0.
        return nId + 1 >= IDC_IN_BAND_GAIN && nId + 1 <= nLastGain ? nId + 1 : 0;
    }
    // Each family's last band leads to the next family's first band, and the last gain leads back
    // to the first frequency.
    if (nId == IDC_IN_BAND_FREQ + kLastBand)
        return IDC_IN_BAND_Q;
    if (nId == IDC_IN_BAND_Q + kLastBand)
        return IDC_IN_BAND_GAIN;
    if (nId == nLastGain)
        return IDC_IN_BAND_FREQ;
    // Inside a family, the next id is the next band. One below a family's first id also leads to
    // that first id.
    for (UINT nFirst : {IDC_IN_BAND_FREQ, IDC_IN_BAND_Q, IDC_IN_BAND_GAIN}) {
        if (nId + 1 >= nFirst && nId + 1 <= nFirst + kLastBand)
            return nId + 1;
    }
    return 0;
}

UINT CInPutDlg::NavigateLeft(UINT nId) const
{
    const bool bGeq = m_pCtl != nullptr && Button(IDC_IN_EQ_MODE).GetCheck() != 0;
    const UINT nLastGain = IDC_IN_BAND_GAIN + kLastBand;
    // The left walk mirrors NavigateRight. The first field of a family leads to the previous
    // family's last band.
    if (bGeq) {
        if (nId == IDC_IN_BAND_GAIN)
            return nLastGain;
        return nId > IDC_IN_BAND_GAIN && nId <= nLastGain ? nId - 1 : 0;
    }
    if (nId == IDC_IN_BAND_FREQ)
        return nLastGain;
    if (nId == IDC_IN_BAND_Q)
        return IDC_IN_BAND_FREQ + kLastBand;
    if (nId == IDC_IN_BAND_GAIN)
        return IDC_IN_BAND_Q + kLastBand;
    // The upper bound is inclusive here, so every id above a family's first band steps down one.
    for (UINT nFirst : {IDC_IN_BAND_FREQ, IDC_IN_BAND_Q, IDC_IN_BAND_GAIN}) {
        if (nId > nFirst && nId <= nFirst + kLastBand)
            return nId - 1;
    }
    return 0;
}

void CInPutDlg::FocusEdit(UINT nId)
{
    // TabFocusReason is passed on the new focus; a non-edit id focuses nothing.
    if (auto* pEdit = qobject_cast<CNumEdit*>(ControlOf(nId)))
        pEdit->setFocus(Qt::TabFocusReason);
    // The band of the id is found within any of the three families. That band's label is lit, but
    // the edit mark is left as it is.
    for (UINT nFirst : {IDC_IN_BAND_FREQ, IDC_IN_BAND_Q, IDC_IN_BAND_GAIN}) {
        if (const int b = BandIn(nId, nFirst); b >= 0)
            FocusBand(b);
    }
}

LRESULT CInPutDlg::OnEditArrowNav(WPARAM wParam, LPARAM lParam)
{
    if (m_pCtl == nullptr)
        return 0;
    const UINT nId = static_cast<UINT>(wParam);
    // A direction other than kVkRight or kVkLeft gives 0, so no field is focused.
    const UINT nNext = lParam == kVkRight  ? NavigateRight(nId)
                       : lParam == kVkLeft ? NavigateLeft(nId)
                                           : 0;
    if (nNext != 0)
        FocusEdit(nNext);
    // The pointer is warped after every arrow message, whether or not the focus moved.
    CGraphPointer::WarpToGraph(m_pCtl->graph, m_cursor);
    return 0;
}

// PEQ: frequency to Q to gain of the same band, gain to the next band's frequency, the
// last band's gain to the first band's frequency.
LRESULT CInPutDlg::OnEditEnterNav(WPARAM wParam, LPARAM)
{
    if (m_pCtl == nullptr)
        return 0;
    const UINT nId = static_cast<UINT>(wParam);
    // n is the offset of the last band within each family.
    const UINT n = static_cast<UINT>(kLastBand);
    // For example, IDC_IN_BAND_GAIN + 2 goes to IDC_IN_BAND_FREQ + 3, and an id outside the three
    // families moves nothing.
    if (nId >= IDC_IN_BAND_FREQ && nId <= IDC_IN_BAND_FREQ + n)
        FocusEdit(nId - IDC_IN_BAND_FREQ + IDC_IN_BAND_Q);
    else if (nId >= IDC_IN_BAND_Q && nId <= IDC_IN_BAND_Q + n)
        FocusEdit(nId - IDC_IN_BAND_Q + IDC_IN_BAND_GAIN);
    else if (nId >= IDC_IN_BAND_GAIN && nId < IDC_IN_BAND_GAIN + n)
        FocusEdit(nId - IDC_IN_BAND_GAIN + IDC_IN_BAND_FREQ + 1);
    else if (nId == IDC_IN_BAND_GAIN + n)
        FocusEdit(IDC_IN_BAND_FREQ);
    return 0;
}
