/*
 * Sets up the input EQ page and routes its messages. The constructor only keeps the view and the
 * model. Create, once, makes the Controls block and has BuildFromTemplate bind each control to its
 * template id and record it in m_controls for id lookup; OnInitDialog then registers the page in
 * g_pInputPage, lays out the bands and installs the key filter. SetData swaps the root model and
 * rebinds the graph, and the per-band accessors assume Create has run. The destructor detaches the
 * faders, clears the global, removes the filters and then destroys the controls.
 */
#include "pages/input/CInPutDlg.h"

#include "model/data/CKTV_Data.h"
#include "model/data/CMusic_InData.h"
#include "model/image/ModelGlobals.h"
#include "pages/input/IInputHost.h"
#include "pages/input/InputPageState.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"

#include <QPaintEvent>
#include <QPainter>

// Until Create, m_pCtl is null, so ControlOf, Strip and Graph return nullptr and OnCommand ignores
// every command.
CInPutDlg::CInPutDlg(IInputHost& host, CKTV_Data* pData)
    : CMsgWnd<QWidget>(nullptr), m_pView(&host), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("InputPage"));
    setAccessibleName(QStringLiteral("Input EQ page"));
}

CInPutDlg::~CInPutDlg()
{
    // The bands must not move the page's faders once they are gone.
    DetachFaders();
    // The global is cleared only when it still names this page, so another page's registration
    // survives.
    if (g_pInputPage == this)
        g_pInputPage = nullptr;
    // A page that was never created installed no filters and has no controls to tear down.
    if (m_pCtl == nullptr)
        return;
    for (auto& [nId, pControl] : m_controls)
        pControl->removeEventFilter(this);
    removeEventFilter(this);
    // The controls go while the page still takes messages: an edit that commits as it loses
    // the focus finds no controls and changes nothing.
    const std::unique_ptr<Controls> pControls = std::move(m_pCtl);
    // The map and the raw pointers point into *pControls, so they are cleared first. The controls
    // themselves are destroyed when pControls goes out of scope at the closing brace.
    m_controls.clear();
    m_pGraph = nullptr;
    m_pLitLabel = nullptr;
    m_pLitEdit = nullptr;
}

void CInPutDlg::Create(QWidget* pParent)
{
    // A second call returns at once, so the template is built only once.
    if (m_pCtl != nullptr)
        return;
    setParent(pParent);
    // The paint covers its whole rect with the background, so Qt need not erase the rect first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    m_pCtl = std::make_unique<Controls>();
    BuildFromTemplate();
    OnInitDialog();
}

void CInPutDlg::BuildFromTemplate()
{
    Controls& c = *m_pCtl;
    CDialogBuilder builder(IDD);
    // Each control is bound for the builder and also recorded in m_controls, which ControlOf,
    // Button and the filter set-up read.
    const auto bind = [&](UINT nId, QWidget* pWidget) {
        builder.Bind(nId, pWidget);
        m_controls[nId] = pWidget;
    };
    // All 31 sets are bound although the page works with 15. Ids are base + b; for example, band
    // index 4 gets frequency edit 3554 and spin 3704.
    for (int b = 0; b < BAND_SETS; ++b) {
        const UINT n = static_cast<UINT>(b);
        const auto i = static_cast<std::size_t>(b);
        bind(IDC_IN_BAND_LABEL + n, &c.lblBand[i]);
        bind(IDC_IN_BAND_FREQ + n, &c.editFreq[i]);
        bind(IDC_IN_BAND_Q + n, &c.editQ[i]);
        bind(IDC_IN_BAND_GAIN + n, &c.editGain[i]);
        bind(IDC_IN_BAND_FREQ_SPIN + n, &c.spinFreq[i]);
        bind(IDC_IN_BAND_Q_SPIN + n, &c.spinQ[i]);
        bind(IDC_IN_BAND_GAIN_SPIN + n, &c.spinGain[i]);
        bind(IDC_IN_BAND_FADER + n, &c.fader[i]);
        bind(IDC_IN_BAND_BYPASS + n, &c.btnBypass[i]);
    }
    bind(IDC_IN_GRAPH, &c.graph);
    bind(IDC_IN_GAIN_ROW_LABEL, &c.btnGainRow);
    bind(IDC_IN_EQ_MODE, &c.btnEqMode);
    bind(IDC_IN_ALL_BYPASS, &c.btnAllBypass);
    bind(IDC_IN_RESET_EQ, &c.btnResetEq);
    bind(IDC_IN_CHANNEL_NAME, &c.btnChannelName);
    bind(IDC_IN_SOURCE, &c.btnSource);
    bind(IDC_IN_SELECT_A, &c.btnSelectA);
    bind(IDC_IN_SELECT_B, &c.btnSelectB);
    for (int k = 0; k < 3; ++k)
        bind(IDC_IN_CONFIG_FIRST + static_cast<UINT>(k), &c.btnConfig[static_cast<std::size_t>(k)]);
    for (int i = 0; i < 6; ++i)
        bind(IDC_IN_CHANNEL_FIRST + static_cast<UINT>(i),
             &c.btnChannel[static_cast<std::size_t>(i)]);
    builder.Build(this);
    // The page takes the size of its background, which is taller than the template.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(PAGE_WIDTH, PAGE_HEIGHT);

    for (int b = 0; b < BAND_SETS; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // Accessible names count bands from 1, so index 0 is "Band 1", while configurations and
        // channels below keep their 0-based index.
        const QString strBand = QString::number(b + 1);
        c.editFreq[i].setAccessibleName(QStringLiteral("Band %1 frequency").arg(strBand));
        c.editQ[i].setAccessibleName(QStringLiteral("Band %1 Q").arg(strBand));
        c.editGain[i].setAccessibleName(QStringLiteral("Band %1 gain").arg(strBand));
        c.fader[i].setAccessibleName(QStringLiteral("Band %1 gain fader").arg(strBand));
        c.btnBypass[i].setAccessibleName(QStringLiteral("Band %1 bypass").arg(strBand));
    }
    c.graph.setAccessibleName(QStringLiteral("Input response graph"));
    c.btnAllBypass.setAccessibleName(QStringLiteral("All bypass"));
    c.btnEqMode.setAccessibleName(QStringLiteral("EQ mode"));
    c.btnResetEq.setAccessibleName(QStringLiteral("Reset EQ"));
    c.btnSource.setAccessibleName(QStringLiteral("Source"));
    c.btnSelectA.setAccessibleName(QStringLiteral("Input A"));
    c.btnSelectB.setAccessibleName(QStringLiteral("Input B"));
    c.btnChannelName.setAccessibleName(QStringLiteral("Channel name"));
    c.btnGainRow.setAccessibleName(QStringLiteral("Gain row"));
    for (int k = 0; k < 3; ++k)
        c.btnConfig[static_cast<std::size_t>(k)].setAccessibleName(
            QStringLiteral("Configuration %1").arg(k));
    for (int i = 0; i < 6; ++i)
        c.btnChannel[static_cast<std::size_t>(i)].setAccessibleName(
            QStringLiteral("Input channel %1").arg(i));
}

BOOL CInPutDlg::OnInitDialog()
{
    m_pLitLabel = nullptr;
    m_pLitEdit = nullptr;
    g_pInputPage = this;
    LayoutBands();
    // Enter, Tab and Esc never reach Qt's focus chain or a default button.
    installEventFilter(this);
    // This loop relies on BuildFromTemplate having filled m_controls, which Create does just
    // before.
    for (auto& [nId, pControl] : m_controls)
        pControl->installEventFilter(this);
    return TRUE;
}

QWidget* CInPutDlg::ControlOf(UINT nId) const
{
    const auto it = m_controls.find(nId);
    return it != m_controls.end() ? it->second : nullptr;
}

CInMode_Dlg* CInPutDlg::Strip() const
{
    return m_pCtl != nullptr ? &m_pCtl->strip : nullptr;
}

CNumEdit& CInPutDlg::Edit(int nKind, int nBand) const
{
    const auto i = static_cast<std::size_t>(nBand);
    // Any kind other than EDIT_FREQ or EDIT_Q selects the gain edit. This accessor and the ones
    // below need Create to have run and a band from 0 to BAND_SETS - 1.
    return nKind == EDIT_FREQ ? m_pCtl->editFreq[i]
           : nKind == EDIT_Q  ? m_pCtl->editQ[i]
                              : m_pCtl->editGain[i];
}

CNumSpin& CInPutDlg::Spin(int nKind, int nBand) const
{
    const auto i = static_cast<std::size_t>(nBand);
    return nKind == EDIT_FREQ ? m_pCtl->spinFreq[i]
           : nKind == EDIT_Q  ? m_pCtl->spinQ[i]
                              : m_pCtl->spinGain[i];
}

CBitmapSlider& CInPutDlg::Fader(int nBand) const
{
    return m_pCtl->fader[static_cast<std::size_t>(nBand)];
}

CXPButton& CInPutDlg::Bypass(int nBand) const
{
    return m_pCtl->btnBypass[static_cast<std::size_t>(nBand)];
}

CFontStatic& CInPutDlg::Label(int nBand) const
{
    return m_pCtl->lblBand[static_cast<std::size_t>(nBand)];
}

CBitButton& CInPutDlg::Button(UINT nId) const
{
    // The id must name a control bound as a CBitButton, such as IDC_IN_SOURCE, because static_cast
    // does no type check.
    return *static_cast<CBitButton*>(ControlOf(nId));
}

void CInPutDlg::SetData(CKTV_Data* pData)
{
    // The faders let go of the old model's bands before the pointer changes, and m_pMusic stays
    // null until an input is bound again.
    DetachFaders();
    m_pKTVData = pData;
    m_pMusic = nullptr;
    // Before Create, only the model is kept; the graph is bound only by a SetData call that
    // follows Create.
    if (m_pCtl == nullptr)
        return;
    CFStatic& graph = m_pCtl->graph;
    graph.SetOwner(MessageTarget());
    graph.BindData(pData, GDT_MUSIC);
    graph.ShowMusic(0);
    graph.SetDisplayType(GDT_MUSIC);
    m_pGraph = &graph;
}

// ---- painting

// The background of the interface language; the strip paints over its part of it.
void CInPutDlg::paintEvent(QPaintEvent* pEvent)
{
    // The language flag picks the background id and is also handed to the painter; only the
    // event's rect is repainted.
    const bool bChinese = g_bChineseUi != 0;
    QPainter painter(this);
    CSkinCatalogue::Paint(painter, pEvent->rect(), bChinese ? IDB_INPUT_BACK_CN : IDB_INPUT_BACK_EN,
                          bChinese);
    if (m_pCtl != nullptr)
        m_pCtl->strip.CaptureParentBackground();
}

// ---- messages

bool CInPutDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CInPutDlg> kMap[] = {
        {WM_COMMAND, &CInPutDlg::OnCommand},
        {WM_SLIDER_MOVING, &CInPutDlg::OnSliderMoving},
        {WM_SLIDER_MOVED, &CInPutDlg::OnSliderMoved},
        {WM_EQ_BAND_CHANGED, &CInPutDlg::OnEqBandChanged},
        {WM_EQ_BAND_FOCUS, &CInPutDlg::OnEqBandFocus},
        {WM_CONTROL_HOVER, &CInPutDlg::OnControlHover},
        {WM_EDIT_ARROW_NAV, &CInPutDlg::OnEditArrowNav},
        {WM_EDIT_ENTER_NAV, &CInPutDlg::OnEditEnterNav},
        {WM_INPUT_MODE_CHANGED, &CInPutDlg::OnInputModeChanged},
        {WM_INPUT_TYPE_SELECT, &CInPutDlg::OnInputTypeSelect},
        {WM_INPUT_TYPE_CHANGED, &CInPutDlg::OnInputTypeChanged},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CInPutDlg::OnCommand(WPARAM wParam, LPARAM)
{
    if (m_pCtl == nullptr)
        return 0;
    // The low word of wParam is the control id.
    const UINT nId = static_cast<UINT>(wParam & 0xFFFF);
    // Band controls are tried first; the selector handler sees only ids that the band handler
    // declines.
    if (!OnBandCommand(nId))
        OnSelectorCommand(nId);
    return 0;
}

LRESULT CInPutDlg::OnControlHover(WPARAM, LPARAM)
{
    // WM_CONTROL_HOVER is mapped to this handler, which changes nothing.
    return 0;
}
