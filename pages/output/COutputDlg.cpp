/*
 * Runs the output page: it builds its controls from a dialog template into an id map, sets up
 * spins, edits and sliders in a fixed order, and shows the current output's bands and crossover
 * from the data set by SetChannelArray. Every refresh first resolves g_nCurOutput to m_pCurOut
 * through ReadCurrentOutput and stops when that fails. The band sliders are attached to the
 * filters of one output at a time and detached before another output, new data or the page's end
 * takes over. Per-channel setters write only changed values, and program messages reach handlers
 * through a static message map.
 */
#include "pages/output/COutputDlg.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"
#include "pages/output/IOutputHost.h"
#include "platform/IMessageTarget.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// InitCrossoverList and RefillList add this many strings, starting at IDS_FAMILY_FIRST, to each
// family list.
constexpr int kFamilies = 3; // FilterFamily 0..2
constexpr int kSlopes = 9;   // FilterSlope 0..7 and SLOPE_OFF

// The three buttons over the graph, CXPButton::SetBitmaps order, per language.
struct GraphButtonSkin
{
    // Looked up through ControlOf, so the id must be bound or found among the page's children.
    UINT nId;
    UINT cn[6], en[6];
};
// ApplyButtonSkins passes cn or en, chosen by g_bChineseUi, to SetBitmaps in this order.
constexpr GraphButtonSkin kGraphButtonSkins[] = {
    {IDC_RESET_EQ, {7004, 7003, 7003, 7004, 7003, 7003}, {359, 360, 360, 359, 360, 360}},
    {IDC_ALL_BYPASS, {7002, 7001, 7001, 7000, 7005, 7005}, {8822, 8823, 8823, 8820, 8821, 8821}},
    {IDC_GEQ_MODE, {746, 745, 745, 744, 747, 747}, {742, 743, 743, 740, 741, 741}},
};

} // namespace

COutputDlg::COutputDlg(IOutputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CMsgWnd<QWidget>(pParent), m_pView(&host), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("OutputPage"));
    setAccessibleName(QStringLiteral("Output page"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // The widgets are bound and laid out before InitControls configures them, and the highlight
    // pointers start empty so no band label or edit counts as highlighted.
    BuildFromTemplate();
    m_pHighlightLabel = nullptr;
    m_pHighlightEdit = nullptr;
    InitControls();
}

COutputDlg::~COutputDlg()
{
    // The bands must not move the page's sliders once they are gone.
    DetachSliders();
}

void COutputDlg::BuildFromTemplate()
{
    // bind registers each widget with the builder and records it in m_controls, so ControlOf can
    // return it by its template id.
    CDialogBuilder builder(IDD);
    const auto bind = [&](UINT nId, QWidget* pWidget) {
        builder.Bind(nId, pWidget);
        m_controls[nId] = pWidget;
    };
    bind(IDC_LOAD_MAP, &m_btnLoadMap);
    bind(IDC_SAVE_MAP, &m_btnSaveMap);
    for (int i = 0; i < SPEAKER_BUTTONS; ++i)
        bind(IDC_SPEAKER_FIRST + static_cast<UINT>(i), &m_btnSpeaker[static_cast<std::size_t>(i)]);
    bind(IDC_CHANNEL_POLARITY, &m_btnChannelPolarity);
    bind(IDC_DELAY_MS_SPIN, &m_spinDelayMs);
    bind(IDC_DELAY_CM_SPIN, &m_spinDelayCm);
    bind(IDC_DELAY_INCH_SPIN, &m_spinDelayInch);
    bind(IDC_DELAY_MS, &m_editDelayMs);
    bind(IDC_DELAY_CM, &m_editDelayCm);
    bind(IDC_DELAY_INCH, &m_editDelayInch);
    bind(IDC_CHANNEL_GAIN_SPIN, &m_spinChannelGain);
    bind(IDC_CHANNEL_GAIN, &m_editChannelGain);
    bind(IDC_CHANNEL_GAIN_SLIDER, &m_sliderChannelGain);
    bind(IDC_OUTPUT_GRAPH, &m_graph);
    bind(IDC_RESET_EQ, &m_btnResetEq);
    bind(IDC_GEQ_MODE, &m_btnGeqMode);
    bind(IDC_ALL_BYPASS, &m_btnAllBypass);
    for (int b = 0; b < BANDS; ++b) {
        const UINT n = static_cast<UINT>(b);
        const auto i = static_cast<std::size_t>(b);
        bind(IDC_BAND_FREQ_SPIN + n, &m_spinFreq[i]);
        bind(IDC_BAND_FREQ + n, &m_editFreq[i]);
        bind(IDC_BAND_BYPASS + n, &m_btnBypass[i]);
        bind(IDC_BAND_SLIDER + n, &m_sliderGain[i]);
        bind(IDC_BAND_LABEL + n, &m_lblBand[i]);
        bind(IDC_BAND_GAIN_SPIN + n, &m_spinGain[i]);
        bind(IDC_BAND_Q_SPIN + n, &m_spinQ[i]);
        bind(IDC_BAND_GAIN + n, &m_editGain[i]);
        bind(IDC_BAND_Q + n, &m_editQ[i]);
    }
    bind(IDC_LP_FAMILY, &m_comboLpFamily);
    bind(IDC_LP_SLOPE, &m_comboLpSlope);
    bind(IDC_HP_FAMILY, &m_comboHpFamily);
    bind(IDC_HP_SLOPE, &m_comboHpSlope);
    bind(IDC_HP_FREQ_SPIN, &m_spinHpFreq);
    bind(IDC_HP_FREQ, &m_editHpFreq);
    bind(IDC_LP_FREQ_SPIN, &m_spinLpFreq);
    bind(IDC_LP_FREQ, &m_editLpFreq);
    // Build runs only after every bind above has been registered.
    builder.Build(this);
    // The view gives the page the tab control's client area.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The template rows nothing binds (hidden labels, the page-2 button) are found too.
    for (QObject* pChild : children()) {
        auto* pWidget = qobject_cast<QWidget*>(pChild);
        const UINT nId = pWidget != nullptr ? CDialogBuilder::GetDlgCtrlId(pWidget) : 0;
        // A bound widget is never replaced by a child found here, and children without an id (0)
        // are skipped.
        if (nId != 0 && !m_controls.contains(nId))
            m_controls[nId] = pWidget;
    }
    for (int b = 0; b < BANDS; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // Names count from 1, so band index 4 is named "Band 5 gain" and so on.
        const QString strBand = QString::number(b + 1);
        m_editFreq[i].setAccessibleName(QStringLiteral("Band %1 frequency").arg(strBand));
        m_editQ[i].setAccessibleName(QStringLiteral("Band %1 Q").arg(strBand));
        m_editGain[i].setAccessibleName(QStringLiteral("Band %1 gain").arg(strBand));
        m_sliderGain[i].setAccessibleName(QStringLiteral("Band %1 gain slider").arg(strBand));
        m_btnBypass[i].setAccessibleName(QStringLiteral("Band %1 bypass").arg(strBand));
    }
    m_graph.setAccessibleName(QStringLiteral("Response graph"));
    m_editHpFreq.setAccessibleName(QStringLiteral("High-pass frequency"));
    m_editLpFreq.setAccessibleName(QStringLiteral("Low-pass frequency"));
    m_btnAllBypass.setAccessibleName(QStringLiteral("All bypass"));
    m_btnGeqMode.setAccessibleName(QStringLiteral("GEQ mode"));
    m_btnResetEq.setAccessibleName(QStringLiteral("Reset EQ"));
}

QWidget* COutputDlg::ControlOf(UINT nId) const
{
    const auto it = m_controls.find(nId);
    // Returns nullptr for an id that was neither bound nor found among the children.
    return it != m_controls.end() ? it->second : nullptr;
}

// ---- set-up

// The order matters: a spin takes its stepping mode from its buddy's kind when its range
// is set. The crossover spins snap to the frequency axis (their kind comes first); the
// band spins step by one unit (their ranges are set while the edits have their first kind).
void COutputDlg::InitControls()
{
    // Set first, because InitCrossoverFreq and InitBand read it for their spin ranges: 40000 in
    // 96k mode, otherwise 20000.
    m_nMaxFreq = g_b96kMode ? 40000 : 20000;
    InitCrossoverList(m_comboHpFamily, IDN_HP_FAMILY, IDS_FAMILY_FIRST, kFamilies);
    InitCrossoverList(m_comboHpSlope, IDN_HP_SLOPE, IDS_SLOPE_FIRST, kSlopes);
    InitCrossoverFreq(m_editLpFreq, m_spinLpFreq);
    InitCrossoverFreq(m_editHpFreq, m_spinHpFreq);
    InitCrossoverList(m_comboLpFamily, IDN_LP_FAMILY, IDS_FAMILY_FIRST, kFamilies);
    InitCrossoverList(m_comboLpSlope, IDN_LP_SLOPE, IDS_SLOPE_FIRST, kSlopes);
    for (CComBoxBtn* pList : {&m_comboHpFamily, &m_comboHpSlope, &m_comboLpFamily, &m_comboLpSlope})
        pList->SetFonts(&g_fontText14, &g_fontText14);
    for (int b = 0; b < BANDS; ++b)
        InitBand(b);

    // Both the curve toggles and the delay bar are created with this page as parent, and the delay
    // bar starts with its ms button set.
    m_dlgCurveToggles.Create(this);
    InitSpeakerButtons();
    m_dlgDelayBar.Create(this);
    m_dlgDelayBar.SetMsButton(TRUE);
    InitHiddenChannelControls();
}

// The lists are filled in Chinese first; the language application refills them.
void COutputDlg::InitCrossoverList(CComBoxBtn& list, UINT nNotifyId, UINT nFirstText, int nCount)
{
    list.SetBitmap(IDB_XOVER_LIST_FACE, IDB_XOVER_LIST_FACE_HOVER);
    list.CreateDropList(this, nNotifyId);
    list.ResetContent();
    for (int i = 0; i < nCount; ++i)
        list.AddString(CStringTable::Text(nFirstText + static_cast<UINT>(i), true));
    list.EnableHoverNotify(true);
}

void COutputDlg::InitCrossoverFreq(CNumEdit& edit, CNumSpin& spin)
{
    // The kind is set before SetRange32, so the spin takes frequency stepping; the range is 20 to
    // m_nMaxFreq and the edit takes at most 7 characters.
    edit.SetKind(NK_FREQ_RANGE, QString());
    spin.SetBuddy(&edit);
    spin.SetRange32(20, m_nMaxFreq);
    edit.setFont(g_fontText14);
    edit.setMaxLength(7);
}

void COutputDlg::InitBand(int b)
{
    const auto i = static_cast<std::size_t>(b);
    m_spinFreq[i].SetBuddy(&m_editFreq[i]);
    // The range is set before the edit's kind, which by the rule in InitControls gives this spin
    // one-unit steps.
    m_spinFreq[i].SetRange32(20, m_nMaxFreq);
    // Each edit takes its font before its first text, which is then laid out once.
    m_editFreq[i].setFont(g_fontText12);
    m_editFreq[i].SetKind(NK_INT, QString());

    m_spinQ[i].SetBuddy(&m_editQ[i]);
    m_editQ[i].setFont(g_fontText12);
    m_editQ[i].SetKind(NK_BAND_Q, QString());
    // Here the kind comes before the range, and the range counts bandwidth indexes (0 to
    // Q_INDEX_MAX), matching GetBandwidthIndex in ShowBands.
    m_spinQ[i].SetRange32(0, Q_INDEX_MAX);

    m_spinGain[i].SetBuddy(&m_editGain[i]);
    m_spinGain[i].SetRange32(GAIN_POS_MIN, GAIN_POS_MAX);
    // The scale and offset apply to the spin's positions, GAIN_POS_MIN to GAIN_POS_MAX.
    m_editGain[i].SetScale(0.1);
    m_editGain[i].SetOffset(20.0);
    m_editGain[i].setFont(g_fontText12);
    m_editGain[i].SetKind(NK_DB, QString());

    CBitmapSlider& slider = m_sliderGain[i];
    slider.SetBitmapChannel(IDB_EQ_CHANNEL, IDB_EQ_CHANNEL_LIT, FALSE, CLR_DEFAULT, 0, 0);
    slider.SetBitmapThumb(IDB_EQ_THUMB, IDB_EQ_THUMB_ACTIVE, FALSE, CLR_DEFAULT, 0, 0);
    // The slider counts from 0 over the same span as the spin, while ShowBands passes the same
    // GetGainPos value to both.
    slider.SetRange(0, GAIN_POS_MAX - GAIN_POS_MIN, FALSE);
    slider.EnableHoverNotify(TRUE);
    slider.SetMargins(4, 1, 1, 1);
    slider.SetValueMode(SVM_INVERTED_80);
    // The slider and the edit are linked in both directions, so either one can update the other.
    slider.SetLinkedEdit(&m_editGain[i]);
    m_editGain[i].SetLinkedSlider(&slider);

    m_lblBand[i].SetFont(QString(), 14, LABEL_GREY, 1);
    m_btnBypass[i].SetBitmaps(IDB_BYPASS_CHECKED, IDB_BYPASS_CHECKED_HOVER,
                              IDB_BYPASS_CHECKED_HOVER, IDB_BYPASS, IDB_BYPASS_HOVER,
                              IDB_BYPASS_HOVER);
    m_btnBypass[i].EnableHoverNotify(TRUE);
}

void COutputDlg::SetChannelArray(CKTV_Data* pData)
{
    // The sliders still point into the old data's filters, so they are detached before the pointer
    // changes.
    DetachSliders();
    m_pKTVData = pData;
    m_graph.SetOwner(MessageTarget());
    m_graph.BindData(pData, GDT_OUTPUT);
    // New data always shows output 0 on the graph until a refresh shows the current output.
    m_graph.ShowOutput(0);
    m_graph.SetDisplayType(GDT_OUTPUT);
    m_pGraph = &m_graph;
}

void COutputDlg::ShowPage(int nCmdShow)
{
    // SW_HIDE hides the page; any other show code shows it.
    setVisible(nCmdShow != SW_HIDE);
}

// ---- language

void COutputDlg::RefillList(CComBoxBtn& list, UINT nFirstText, int nCount)
{
    // The selection is kept across the refill; the count is unchanged, so the index stays valid.
    const int nSel = list.GetCurSel();
    list.ResetContent();
    for (int i = 0; i < nCount; ++i)
        list.AddString(CStringTable::Text(nFirstText + static_cast<UINT>(i)));
    list.SetCurSel(nSel);
}

void COutputDlg::FillHighPassSlopes()
{
    RefillList(m_comboHpSlope, IDS_SLOPE_FIRST, kSlopes);
}

void COutputDlg::ApplyButtonSkins()
{
    const bool bChinese = g_bChineseUi != 0;
    for (const GraphButtonSkin& skin : kGraphButtonSkins) {
        auto* pButton = static_cast<CXPButton*>(ControlOf(skin.nId));
        const UINT* f = bChinese ? skin.cn : skin.en;
        pButton->SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
}

void COutputDlg::ApplyLanguage()
{
    RefillList(m_comboHpFamily, IDS_FAMILY_FIRST, kFamilies);
    FillHighPassSlopes();
    RefillList(m_comboLpFamily, IDS_FAMILY_FIRST, kFamilies);
    RefillList(m_comboLpSlope, IDS_SLOPE_FIRST, kSlopes);
    // Menu resource 106 is loaded for the Chinese interface and 107 otherwise.
    LoadMainMenu(g_bChineseUi ? 106 : 107);
    ApplyButtonSkins();
    for (CNumEdit* pEdit : {&m_editChannelGain, &m_editDelayMs, &m_editDelayCm, &m_editDelayInch})
        pEdit->RefreshLanguage();
    m_graph.RefreshLanguage();
    m_dlgCurveToggles.ApplyLanguage();
    // The bar keeps its own unit: only its images follow the language.
    const auto [bMs, bCm, bInch] = m_dlgDelayBar.UnitStates();
    m_dlgDelayBar.SetUnitStates(bMs, bCm, bInch);
    update();
}

// ---- painting

// The background of the interface language, drawn on its first paint (the catalogue keeps it).
void COutputDlg::paintEvent(QPaintEvent* pEvent)
{
    const bool bChinese = g_bChineseUi != 0;
    QPainter painter(this);
    CSkinCatalogue::Paint(painter, pEvent->rect(),
                          bChinese ? IDB_OUTPUT_BACK_CN : IDB_OUTPUT_BACK_EN, bChinese);
}

// ---- refresh

bool COutputDlg::ReadCurrentOutput()
{
    // m_pCurOut is null when no data is set or the current output is not found, and every refresh
    // returns early in that case.
    m_pCurOut = m_pKTVData != nullptr ? m_pKTVData->GetOutput(g_nCurOutput) : nullptr;
    return m_pCurOut != nullptr;
}

void COutputDlg::RefreshPage()
{
    RefreshChannel();
    HideSpeakerButtons();
    m_dlgDelayBar.SetLrLinkCheck(g_bLinkEnabled);
    m_dlgDelayBar.SetLockMapCheck(g_bOutputMapLocked);
}

void COutputDlg::RefreshChannel()
{
    if (!ReadCurrentOutput())
        return;
    // Held across all the SetPos calls below and released when the method returns.
    const CSetPosErrorBatch batch;
    ShowBands();
    ShowCrossover();
    UpdateGeqThumbs();
    // Band 0 with FALSE clears the label and the frequency-edit highlight.
    HighlightBandLabel(0, FALSE);
    HighlightBandEdit(0, EDIT_FREQ, FALSE);
    m_btnChannelPolarity.SetCheck(m_pCurOut->GetPolarity());
    RefreshHiddenChannelControls();
    // The graph is switched to the current output last, after the controls are set.
    m_graph.ShowOutput(g_nCurOutput);
}

void COutputDlg::RefreshEqBands()
{
    if (!ReadCurrentOutput())
        return;
    const CSetPosErrorBatch batch;
    ShowBands();
    HighlightBandLabel(0, FALSE);
    HighlightBandEdit(0, EDIT_FREQ, FALSE);
}

// The all-bypass and GEQ buttons, the GEQ mode and the 31 bands of the current output.
void COutputDlg::ShowBands()
{
    m_btnAllBypass.SetCheck(m_pCurOut->CheckAllBypass());
    m_bGeqMode = m_pCurOut->GetGeqMode();
    m_btnGeqMode.SetCheck(m_bGeqMode);
    // The GEQ mode is applied before the sliders are attached and the band values are written.
    ApplyGeqMode(m_bGeqMode);
    // Attached before SetPos and SetValue, so each band's filter refers to the slider being set.
    AttachSliders();
    for (int b = 0; b < BANDS; ++b) {
        const auto i = static_cast<std::size_t>(b);
        const CFilter* pBand = m_pCurOut->GetBand(b);
        m_spinFreq[i].SetPos(pBand->GetFreq());
        m_spinQ[i].SetPos(pBand->GetBandwidthIndex());
        m_spinGain[i].SetPos(pBand->GetGainPos());
        m_sliderGain[i].SetValue(pBand->GetGainPos());
        ShowBandBypass(pBand->IsBypassed(), b);
    }
}

// The sliders follow the bands of the output shown, and no other's: a link copy, a device
// read or a file load on an output shown before must not move them.
void COutputDlg::AttachSliders()
{
    // Attaching the same output again skips the detach and simply sets the same pointers once
    // more.
    if (m_pSliderOut != m_pCurOut)
        DetachSliders();
    for (int b = 0; b < BANDS; ++b)
        m_pCurOut->GetBand(b)->SetSlider(&m_sliderGain[static_cast<std::size_t>(b)]);
    m_pSliderOut = m_pCurOut;
    // The index is recorded next to the pointer; DetachSliders resets both to nullptr and -1.
    m_nSliderOutput = g_nCurOutput;
}

void COutputDlg::DetachSliders()
{
    // The model may be gone before the page (the document goes first): an output that
    // still exists is in the link table.
    const bool bAlive = std::find(std::begin(g_pLinkOutput), std::end(g_pLinkOutput),
                                  m_pSliderOut) != std::end(g_pLinkOutput);
    if (m_pSliderOut != nullptr && bAlive) {
        for (int b = 0; b < BANDS; ++b) {
            CFilter* pBand = m_pSliderOut->GetBand(b);
            if (pBand != nullptr)
                pBand->SetSlider(nullptr);
        }
    }
    m_pSliderOut = nullptr;
    m_nSliderOutput = -1;
}

void COutputDlg::RefreshCrossover()
{
    if (!ReadCurrentOutput())
        return;
    const CSetPosErrorBatch batch;
    ShowCrossover();
    UpdateGeqThumbs();
    m_graph.Redraw(-1);
}

// The crossover controls of the current output, without the graph.
void COutputDlg::ShowCrossover()
{
    // Refills the high-pass slope list on every show, keeping its selection, before the selections
    // below are set.
    FillHighPassSlopes();
    m_pHighPass = m_pCurOut->GetHighPass();
    m_pLowPass = m_pCurOut->GetLowPass();
    const struct
    {
        CFilter* pFilter;
        CNumSpin& spin;
        CComBoxBtn& family;
        CComBoxBtn& slope;
    } rows[] = {{m_pHighPass, m_spinHpFreq, m_comboHpFamily, m_comboHpSlope},
                {m_pLowPass, m_spinLpFreq, m_comboLpFamily, m_comboLpSlope}};
    for (const auto& row : rows) {
        row.spin.SetPos(row.pFilter->GetFreq());
        row.family.SetCurSel(row.pFilter->GetFamily());
        row.slope.SetCurSel(row.pFilter->GetSlope());
        // A 6 dB slope hides its family list; every other slope shows it.
        row.family.setVisible(row.pFilter->GetSlope() != SLOPE_6DB);
    }
}

void COutputDlg::RedrawLinkedCurves(int)
{
    // The argument is ignored: the graph always redraws every curve (-1).
    m_graph.Redraw(-1);
}

void COutputDlg::RedrawGraph()
{
    m_graph.Redraw(-1);
}

// ---- per-channel setters

// Output nChannel's value through its setter only when it differs from the stored one.
void COutputDlg::SetChannelValue(int nChannel, int nValue, int (*pfnGet)(const CKTV_OutData&),
                                 void (*pfnSet)(CKTV_OutData&, int))
{
    // Nothing happens when there is no data or no such output. Because each getter masks its
    // value, SetChannelDelay with 70000 never equals a stored value of at most 65535, so the
    // setter always runs and stores 70000 cast to WORD, which is 4464.
    CKTV_OutData* pOut = m_pKTVData != nullptr ? m_pKTVData->GetOutput(nChannel) : nullptr;
    if (pOut != nullptr && pfnGet(*pOut) != nValue)
        pfnSet(*pOut, nValue);
}

void COutputDlg::SetChannelPolarity(int nChannel, int nValue)
{
    SetChannelValue(
        nChannel, nValue, [](const CKTV_OutData& out) -> int { return out.GetPolarity(); },
        [](CKTV_OutData& out, int v) { out.SetPolarity(static_cast<BYTE>(v)); });
}

// The phase is the limiter's attack byte.
void COutputDlg::SetChannelPhase(int nChannel, int nValue)
{
    SetChannelValue(
        nChannel, nValue,
        [](const CKTV_OutData& out) -> int { return out.GetLimitAttack() & 0xFF; },
        [](CKTV_OutData& out, int v) { out.SetLimitAttack(static_cast<BYTE>(v)); });
}

void COutputDlg::SetChannelDelay(int nChannel, int nValue)
{
    SetChannelValue(
        nChannel, nValue, [](const CKTV_OutData& out) -> int { return out.GetDelay() & 0xFFFF; },
        [](CKTV_OutData& out, int v) { out.SetDelay(static_cast<WORD>(v)); });
}

void COutputDlg::SetChannelOn(int nChannel, int nValue)
{
    SetChannelValue(
        nChannel, nValue, [](const CKTV_OutData& out) -> int { return out.GetOn(); },
        [](CKTV_OutData& out, int v) { out.SetOn(static_cast<BYTE>(v)); });
}

void COutputDlg::SetMixSource(int nSource, int nChannel, BOOL bOn)
{
    CKTV_OutData* pOut = m_pKTVData != nullptr ? m_pKTVData->GetOutput(nChannel) : nullptr;
    if (pOut == nullptr)
        return;
    // bOn false writes level 0; otherwise the level stored by ApplyMixSource for this source is
    // used. nSource runs from 1 to 6 through the wrappers below.
    const int nLevel = bOn ? m_nMixLevel[static_cast<std::size_t>(nSource - 1)] : 0;
    pOut->SetMixLevel(nSource, static_cast<BYTE>(nLevel));
}

void COutputDlg::ApplyMixSource(int nSource, int nChannel, BOOL bOn, int nLevel)
{
    // Sources outside 1..6 are ignored before the level table is touched.
    if (nSource < 1 || nSource > 6)
        return;
    m_nMixLevel[static_cast<std::size_t>(nSource - 1)] = nLevel;
    SetMixSource(nSource, nChannel, bOn);
}

void COutputDlg::SetMixSource1(int nChannel, BOOL bOn)
{
    SetMixSource(1, nChannel, bOn);
}
void COutputDlg::SetMixSource2(int nChannel, BOOL bOn)
{
    SetMixSource(2, nChannel, bOn);
}
void COutputDlg::SetMixSource3(int nChannel, BOOL bOn)
{
    SetMixSource(3, nChannel, bOn);
}
void COutputDlg::SetMixSource4(int nChannel, BOOL bOn)
{
    SetMixSource(4, nChannel, bOn);
}
void COutputDlg::SetMixSource5(int nChannel, BOOL bOn)
{
    SetMixSource(5, nChannel, bOn);
}
void COutputDlg::SetMixSource6(int nChannel, BOOL bOn)
{
    SetMixSource(6, nChannel, bOn);
}

// ---- output map, lock and links: the output strips' part of the page

// ApplyOutputMapLock, CheckOutputMapLock, ToggleLrLink, ToggleOutputMapLock and
// ResetOutputMap are in COutputDlgMap.cpp.

void COutputDlg::SetOutputMapLockCheck(BOOL bCheck)
{
    m_dlgDelayBar.SetLockMapCheck(bCheck);
}

void COutputDlg::SetLrLinkCheck(BOOL bCheck)
{
    m_dlgDelayBar.SetLrLinkCheck(bCheck);
}

// ---- messages

bool COutputDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // Built once; DispatchMessageMap reports through its return value whether a handler took nMsg.
    static constexpr MessageMapEntry<COutputDlg> kMap[] = {
        {WM_COMMAND, &COutputDlg::OnCommand},
        {WM_SLIDER_MOVING, &COutputDlg::OnSliderMoving},
        {WM_SLIDER_MOVED, &COutputDlg::OnSliderMoved},
        {WM_EQ_BAND_CHANGED, &COutputDlg::OnEqBandChanged},
        {WM_EQ_BAND_FOCUS, &COutputDlg::OnEqBandFocus},
        {WM_EQ_EDIT_KILLFOCUS, &COutputDlg::OnEqEditKillFocus},
        {WM_DROPLIST_SELECTED, &COutputDlg::OnDropListSelected},
        {WM_CONTROL_HOVER, &COutputDlg::OnControlHover},
        {WM_DELAY_UNIT_CHANGED, &COutputDlg::OnDelayUnitChanged},
        {WM_PASTE_CHANNEL, &COutputDlg::OnPasteChannel},
        {WM_APPLY_LINK_GROUP, &COutputDlg::OnApplyLinkGroup},
        {WM_EDIT_ARROW_NAV, &COutputDlg::OnEditArrowNav},
        {WM_EDIT_ENTER_NAV, &COutputDlg::OnEditEnterNav},
        {WM_SPIN_DELTA, &COutputDlg::OnSpinDelta},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT COutputDlg::OnCommand(WPARAM wParam, LPARAM)
{
    // The control id is the low 16 bits of wParam.
    const UINT nId = static_cast<UINT>(wParam & 0xFFFF);
    // The band, speaker and hidden-control handlers are tried in that order, and the first one
    // that claims the id ends the command.
    if (OnBandCommand(nId) || OnSpeakerButton(nId) || OnHiddenChannelCommand(nId))
        return 0;
    switch (nId) {
    case IDC_ALL_BYPASS:
        OnAllBypass();
        break;
    case IDC_GEQ_MODE:
        OnGeqModeButton();
        break;
    case IDC_RESET_EQ:
        OnResetEqButton();
        break;
    case IDC_LOAD_MAP:
        OnLoadOutputMap();
        break;
    case IDC_SAVE_MAP:
        OnSaveOutputMap();
        break;
    case IDC_HP_FREQ:
    case IDC_HP_FREQ_SPIN:
        OnHighPassFreq();
        break;
    case IDC_LP_FREQ:
    case IDC_LP_FREQ_SPIN:
        OnLowPassFreq();
        break;
    case IDC_CHANNEL_POLARITY:
        OnChannelPolarityButton();
        break;
    case IDC_SHOW_PAGE_2:
        // Page 2 is requested from the view's target only when the view has one.
        if (IMessageTarget* pView = m_pView->ViewTarget())
            pView->PostMessage(WM_SHOW_PAGE_2, 0, 0);
        break;
    default:
        break;
    }
    return 0;
}

// The hidden polarity button of the current output.
void COutputDlg::OnChannelPolarityButton()
{
    if (!ReadCurrentOutput())
        return;
    // Toggles: a checked button stores 0, an unchecked one stores 1, first in the model and then
    // on the button.
    const BYTE byNew = m_btnChannelPolarity.GetCheck() ? 0 : 1;
    m_pCurOut->SetPolarity(byNew);
    m_btnChannelPolarity.SetCheck(byNew);
}

LRESULT COutputDlg::OnEqEditKillFocus(WPARAM, LPARAM)
{
    return 0;
}

LRESULT COutputDlg::OnControlHover(WPARAM, LPARAM)
{
    return 0;
}

LRESULT COutputDlg::OnDelayUnitChanged(WPARAM wParam, LPARAM lParam)
{
    // The unit change is handled by the host, and its result is returned as the message result.
    return m_pView->SetDelayUnit(wParam, lParam);
}

void COutputDlg::ForEachLinked(const std::function<void(CKTV_OutData&)>& fn) const
{
    if (g_nCurOutput < 0 || g_nCurOutput >= OUTPUT_CHANNELS)
        return;
    // Outputs share a group when their g_nLinkGroup ids match. With ids {0, 0, 2} and output 1
    // current, fn runs once, on output 0; the current output itself is never passed.
    const int nGroup = g_nLinkGroup[g_nCurOutput];
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
        if (j != g_nCurOutput && g_nLinkGroup[j] == nGroup && g_pLinkOutput[j] != nullptr)
            fn(*g_pLinkOutput[j]);
    }
}

void COutputDlg::SetEditFlag()
{
    // The host holds 12 flags; a current output outside 0..11 leaves them unchanged.
    const std::span<int, 12> flags = m_pView->ChannelEditedFlags();
    if (g_nCurOutput >= 0 && g_nCurOutput < 12)
        flags[static_cast<std::size_t>(g_nCurOutput)] = 1;
}
