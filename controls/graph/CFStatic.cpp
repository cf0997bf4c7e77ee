// CFStatic: binding, layout, the Redraw protocol and the decision of what each display
// draws. The mouse editing is in CFStaticMouse.cpp, the drawing itself in CGraphPainter.
#include "controls/graph/CFStatic.h"

#include "controls/base/CMemoryDC.h"
#include "controls/graph/CGraphPainter.h"
#include "model/data/CEffect_Data.h"
#include "model/data/CFilter.h"
#include "model/data/CKTVEQ.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_MicRoute.h"
#include "model/data/CKTV_MusicRoute.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CKTV_OutRoute.h"
#include "model/data/CMIC_InData.h"
#include "model/data/CMusic_InData.h"
#include "model/data/FilterTypes.h"
#include "model/image/Conversions.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SendQueueLock.h"
#include "platform/CTiming.h"
#include "res/ProgramColors.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

namespace {

// The plot inside the client area: 40 pixels for the gain labels on the left, 10 above,
// 10 on the right, 20 below for the frequency labels. The data objects place their shapes
// at the same offset, so both sides take it from CFilter.
constexpr int PLOT_LEFT = CFilter::PLOT_LEFT;
constexpr int PLOT_TOP = CFilter::PLOT_TOP;
constexpr int PLOT_RIGHT_MARGIN = 10;
constexpr int PLOT_BOTTOM_MARGIN = 20;

// Vertical grid lines: 20..100 Hz by 10, 200..1000 by 100, 2000..10000 by 1000; the 28th
// (20 kHz) exists only while the axis runs to 40 kHz.
constexpr int GRID_FREQS = 27;
constexpr int GRID_FREQ[GRID_FREQS] = {20,   30,   40,   50,   60,   70,   80,   90,   100,
                                       200,  300,  400,  500,  600,  700,  800,  900,  1000,
                                       2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
constexpr int GRID_20K = 27;
constexpr int GRID_ROWS = 8;

// Frequency labels under the plot, each shifted left by its own amount so that it sits
// under its grid line.
struct FreqLabel
{
    const char* pszText;
    int nHz;
    int nShift;
};
constexpr FreqLabel FREQ_LABELS_20K[] = {
    {"30", 30, 8},      {"40", 40, 8},      {"50", 50, 8},    {"70", 70, 8},    {"100", 100, 10},
    {"200", 200, 10},   {"300", 300, 10},   {"500", 500, 10}, {"700", 700, 10}, {"1K", 1000, 8},
    {"2K", 2000, 8},    {"3K", 3000, 8},    {"4K", 4000, 8},  {"5K", 5000, 8},  {"7K", 7000, 8},
    {"10K", 10000, 10}, {"20K", 20000, 15},
};
constexpr FreqLabel FREQ_LABELS_40K[] = {
    {"100", 100, 10}, {"1K", 1000, 8}, {"10K", 10000, 10}, {"20K", 20000, 15}, {"40K", 40000, 15},
};
constexpr const char* GAIN_LABELS[GRID_ROWS - 1] = {"+9", "+6", "+3", "0dB", "-3", "-6", "-9"};

constexpr COLORREF CLR_BLACK = RGB(0, 0, 0);
constexpr COLORREF CLR_WHITE = RGB(255, 255, 255);
constexpr COLORREF CLR_RED = RGB(255, 0, 0);
constexpr COLORREF CLR_GREEN_FRAME = RGB(0, 180, 0);
constexpr COLORREF CLR_GREY_FRAME = RGB(149, 149, 149);

// At most one paint of the plot per frame of a 60 Hz screen.
constexpr double FRAME_MS = 1000.0 / 60;

// The bypass text of the interface language.
const char* BypassText()
{
    return g_bChineseUi ? "直通" : "All Bypass";
}

QRect ToQRect(const CRect& rc)
{
    return {rc.left, rc.top, rc.Width(), rc.Height()};
}

std::vector<QPointF> CurvePoints(const PointF* pPoints)
{
    std::vector<QPointF> points(FREQ_AXIS_POINTS);
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        points[static_cast<std::size_t>(i)] = QPointF(pPoints[i].X, pPoints[i].Y);
    return points;
}

} // namespace

// What distinguishes the displays' drawing.
struct CFStatic::DisplayStyle
{
    COLORREF clrPlotBrush;
    COLORREF clrFramePen;
    bool bSelectionRed; // music and output: the selected band's label, text and handles red;
                        // the selected band becomes current; no handles in GEQ mode
};

const CFStatic::DisplayStyle& CFStatic::StyleOf(GraphDisplayType eType)
{
    static const DisplayStyle STYLES[] = {
        {CLR_BLACK, CLR_WHITE, false},                         // overlay: frame and grid only
        {CLR_BLACK, CLR_GREEN_FRAME, false},                   // effect
        {CLR_BLACK, CLR_GREEN_FRAME, false},                   // microphone
        {CLR_BLACK, CLR_GREY_FRAME, true},                     // music
        {CGraphPainter::CLR_BACKGROUND, CLR_GREY_FRAME, true}, // output
    };
    const int i = static_cast<int>(eType);
    return STYLES[i >= 0 && i <= GDT_OUTPUT ? i : 0];
}

CFStatic::CFStatic(QWidget* pParent) : CControlWnd<QWidget>(pParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    SetAccessibleBase(QStringLiteral("Frequency response graph"));
}

CFStatic::~CFStatic()
{
    m_pOwner.reset();
}

void CFStatic::SetOwner(std::shared_ptr<IMessageTarget> pOwner)
{
    m_pOwner = std::move(pOwner);
}

void CFStatic::BindData(CKTV_Data* pData, int nType)
{
    m_pData = pData;
    if (pData == nullptr)
        return;
    m_pEffect = pData->GetEffect();
    m_pMicArray = &pData->GetMicRoute();
    m_pMusicArray = &pData->GetMusicRoute();
    m_pOutArray = &pData->GetOutRoute();
    // The bypass text's halo takes a while: drawn ahead, for the first paint that shows it.
    CGraphPainter::PrepareBypassText(BypassText());
    Layout();
    if (nType == GDT_MUSIC)
        pData->SetMusicCurveRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom);
    else if (nType == GDT_OUTPUT)
        pData->SetOutputCurveRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom);
    m_bOthersStale = true;
    update();
}

void CFStatic::Layout()
{
    const QPoint ptScreen = mapToGlobal(QPoint(0, 0));
    m_rcWindow = CRect(ptScreen.x(), ptScreen.y(), ptScreen.x() + width(), ptScreen.y() + height());
    m_rcClient = CRect(0, 0, width(), height());
    m_rcPlot = CRect(m_rcClient.left + PLOT_LEFT, m_rcClient.top + PLOT_TOP,
                     m_rcClient.right - PLOT_RIGHT_MARGIN, m_rcClient.bottom - PLOT_BOTTOM_MARGIN);
    const int nWidth = m_rcPlot.Width();
    for (int i = 0; i < GRID_FREQS; ++i)
        m_nGridX[i] = PLOT_LEFT + FreqToX(GRID_FREQ[i], nWidth);
    if (g_b96kMode)
        m_nGridX[GRID_20K] = PLOT_LEFT + FreqToX(20000, nWidth);
    // The ticks' rhythm starts here; a pending notification's timer restarts on it.
    m_nNotifyOrigin = CTiming::PerfCounter();
    if (IsTimerSet(NOTIFY_TIMER)) {
        m_bNotifyRealign = false;
        SetTimer(NOTIFY_TIMER, NOTIFY_PERIOD_MS);
    }
}

void CFStatic::StopTimer()
{
    KillTimer(NOTIFY_TIMER);
    m_nNotifyOrigin = 0;
}

void CFStatic::ArmNotifyTimer()
{
    if (m_nNotifyOrigin == 0 || m_pOwner == nullptr || IsTimerSet(NOTIFY_TIMER))
        return;
    // The next tick of the rhythm, as if the timer had run all along.
    const double dPhase = std::fmod(CTiming::ElapsedNominalMs(m_nNotifyOrigin), NOTIFY_PERIOD_MS);
    const UINT nFirst =
        std::clamp(static_cast<UINT>(std::ceil(NOTIFY_PERIOD_MS - dPhase)), 1u, NOTIFY_PERIOD_MS);
    m_bNotifyRealign = nFirst != NOTIFY_PERIOD_MS;
    SetTimer(NOTIFY_TIMER, nFirst);
}

void CFStatic::ShowItem(CKTVEQ* pEq, int nKind, GraphDisplayType eType, int nSourceCode)
{
    CancelDrag(); // the band it held may no longer be shown
    m_pEq = pEq;
    m_nSourceKind = nKind;
    m_pCurFilter = nullptr;
    m_nDisplayType = eType;
    m_nSourceCode = nSourceCode;
    Redraw(-1);
}

void CFStatic::ShowEffect()
{
    if (m_pEffect != nullptr)
        ShowItem(&m_pEffect->GetFilterArray(), 0, GDT_EFFECT, 0);
}

void CFStatic::ShowMic(int nIndex)
{
    m_pMic = m_pMicArray != nullptr ? m_pMicArray->GetMic(nIndex) : nullptr;
    if (m_pMic != nullptr)
        ShowItem(&m_pMic->GetEq(), 1, GDT_MIC, 256 + nIndex);
}

// An index without a music input (the input channels 4 and 5, none) shows the empty plot:
// no curve, no band to drag.
void CFStatic::ShowMusic(int nIndex)
{
    m_pMusic = m_pMusicArray != nullptr ? m_pMusicArray->GetMusic(nIndex) : nullptr;
    ShowItem(m_pMusic != nullptr ? &m_pMusic->GetEq() : nullptr, 2, GDT_MUSIC, nIndex);
}

void CFStatic::ShowOutput(int nIndex)
{
    m_pOutput = m_pOutArray != nullptr ? m_pOutArray->GetOutput(nIndex) : nullptr;
    if (m_pOutput == nullptr)
        return;
    m_nShownOutput = nIndex;
    ShowItem(&m_pOutput->GetEq(), 3, GDT_OUTPUT, 768 + nIndex);
}

void CFStatic::SetDisplayType(GraphDisplayType eType)
{
    m_nDisplayType = eType;
    Redraw(-1);
}

void CFStatic::EnableWindow(bool bEnable)
{
    update();
    setEnabled(bEnable);
}

void CFStatic::EnableGraph(bool bEnable)
{
    CancelDrag();
    m_pCurFilter = nullptr;
    EnableWindow(bEnable);
}

// ---- Redraw protocol

void CFStatic::Redraw(int nSelBand)
{
    m_bOthersStale = true;
    SelectBand(nSelBand);
    RequestPlotPaint();
}

// Nothing but the texts changed: the selection and the curves stay as they are. The new
// language's bypass text is drawn ahead while the rest of the switch runs.
void CFStatic::RefreshLanguage()
{
    CGraphPainter::PrepareBypassText(BypassText());
    RequestPlotPaint();
}

void CFStatic::RedrawTracked()
{
    SelectBand(-1);
    RequestPlotPaint();
}

void CFStatic::SelectBand(int nSelBand)
{
    m_nSelBand = nSelBand;
    m_nTopFreq = g_b96kMode ? 40000 : 20000;
    // The music and output displays make the owner's band the current one (the output
    // display only in the view modes it draws in).
    const bool bDraws = m_nDisplayType == GDT_MUSIC ||
                        (m_nDisplayType == GDT_OUTPUT && (g_nAppMode == 1 || g_nAppMode == 2));
    if (bDraws && nSelBand >= 0 && m_pEq != nullptr) {
        if (CFilter* pFilter = m_pEq->GetAt(nSelBand)) {
            if (pFilter != m_pDragFilter)
                CancelDrag(); // the owner chose another band: the pointer holds none
            m_pCurFilter = pFilter;
            m_nCurBand = nSelBand;
        }
    }
}

void CFStatic::RequestPlotPaint()
{
    if (m_bPaintRequested || !isVisible())
        return;
    m_bPaintRequested = true;
    const double dSince = m_nLastPaint != 0 ? CTiming::ElapsedNominalMs(m_nLastPaint) : FRAME_MS;
    if (dSince >= FRAME_MS)
        update(ToQRect(m_rcPlot));
    else
        SetTimer(FRAME_TIMER, static_cast<UINT>(std::ceil(FRAME_MS - dSince)));
}

void CFStatic::OnFrameTimer()
{
    KillTimer(FRAME_TIMER);
    update(ToQRect(m_rcPlot));
}

void CFStatic::paintEvent(QPaintEvent* pEvent)
{
    QPainter dc(this);
    if (m_rcClient.IsRectEmpty()) {
        // Not bound yet: no layout, no plot.
        dc.fillRect(rect(), ColorRefToQColor(CGraphPainter::CLR_BACKGROUND));
        return;
    }
    // A Redraw asks for the plot alone; anything larger repaints the axis labels too.
    Paint(dc, !ToQRect(m_rcPlot).contains(pEvent->rect()));
}

void CFStatic::Paint(QPainter& dc, bool bWhole)
{
    m_bPaintRequested = false;
    m_nLastPaint = CTiming::PerfCounter();
    ++m_nPaintCount;
    const CGraphItems& items = BuildItems();
    // Each part through an off-screen image of its own area, copied in one piece.
    if (bWhole) {
        const QRect rcClient = ToQRect(m_rcClient);
        CMemoryDC memDC(&dc, &rcClient, false);
        m_painter.PaintBackground(*memDC.Painter(), items);
        memDC.Flush();
    }
    const QRect rcPlot = ToQRect(m_rcPlot);
    CMemoryDC memDC(&dc, &rcPlot, false);
    m_painter.PaintPlot(*memDC.Painter(), items);
    memDC.Flush();
}

// ---- What each display draws

const CGraphItems& CFStatic::BuildItems()
{
    std::scoped_lock lock(g_csSendQueue);
    CGraphItems& items = m_items;
    items.bPlot = false;
    items.rcClient = m_rcClient;
    items.rcPlot = m_rcPlot;
    items.nSelBand = -1;
    items.area.clear();
    items.gridX.clear();
    items.gridY.clear();
    items.curves.clear();
    items.bBypassText = false;
    items.strBypassText.clear();
    items.labels.clear();
    items.handles.clear();
    items.strText.clear();
    DrawAxisLabels();
    if (m_rcPlot.IsRectEmpty())
        return items;
    switch (m_nDisplayType) {
    case GDT_OVERLAY:
        DrawOverlay();
        break;
    case GDT_EFFECT:
        DrawEffectCurve();
        break;
    case GDT_MIC:
        DrawMicCurve();
        break;
    case GDT_MUSIC:
        DrawMusicCurve();
        break;
    case GDT_OUTPUT:
        if (g_nAppMode == 1 || g_nAppMode == 2)
            DrawOutputCurve();
        break;
    }
    return items;
}

void CFStatic::DrawAxisLabels()
{
    std::vector<GraphText>& labels = m_items.axisLabels;
    labels.clear();
    const int nHeight = m_rcPlot.Height();
    const int nWidth = m_rcPlot.Width();
    // Gain labels: from the plot height alone, each row's label 7 pixels or more above
    // its grid line.
    labels.push_back({"+12", {6, m_rcClient.top + 5}});
    for (int k = 1; k < GRID_ROWS; ++k)
        labels.push_back({GAIN_LABELS[k - 1], {6, k * (nHeight / GRID_ROWS) + 3}});
    labels.push_back({"-12", {6, nHeight}});
    // Frequency labels under the plot.
    const int y = m_rcPlot.bottom;
    if (g_b96kMode) {
        for (const FreqLabel& label : FREQ_LABELS_40K)
            labels.push_back(
                {label.pszText, {PLOT_LEFT + FreqToX(label.nHz, nWidth) - label.nShift, y}});
    } else {
        labels.push_back({"20", {30, y}});
        for (const FreqLabel& label : FREQ_LABELS_20K)
            labels.push_back(
                {label.pszText, {PLOT_LEFT + FreqToX(label.nHz, nWidth) - label.nShift, y}});
    }
}

void CFStatic::DrawFrameAndGrid(const DisplayStyle& style)
{
    m_items.bPlot = true;
    m_items.clrPlotBrush = style.clrPlotBrush;
    m_items.clrFramePen = style.clrFramePen;
    for (int i = 1; i < GRID_FREQS; ++i)
        m_items.gridX.push_back(m_nGridX[i]);
    if (m_nDisplayType == GDT_OUTPUT && g_b96kMode)
        m_items.gridX.push_back(m_nGridX[GRID_20K]);
    const double dRow = m_rcPlot.Height() / static_cast<double>(GRID_ROWS);
    for (int k = 1; k <= GRID_ROWS; ++k)
        m_items.gridY.push_back(m_rcPlot.top + static_cast<int>(dRow * k));
}

void CFStatic::DrawOverlay()
{
    DrawFrameAndGrid(StyleOf(GDT_OVERLAY));
}

void CFStatic::DrawEffectCurve()
{
    const DisplayStyle& style = StyleOf(GDT_EFFECT);
    DrawFrameAndGrid(style);
    if (m_pEffect == nullptr)
        return;
    m_pEffect->UpdateResponseCurve();
    DrawBezierCurve(m_pEffect->GetCurvePointsF(), m_pEffect->GetCurveColor());
    DrawBandMarks(style, SelectedFilter(), m_pEffect->GetMarkerColor());
}

void CFStatic::DrawMicCurve()
{
    const DisplayStyle& style = StyleOf(GDT_MIC);
    DrawFrameAndGrid(style);
    if (m_pMic == nullptr)
        return;
    m_pMic->CalcCurve();
    DrawBezierCurve(m_pMic->GetCurvePointsF(), m_pMic->GetCurveColor());
    DrawBandMarks(style, SelectedFilter(), m_pMic->GetColor());
}

void CFStatic::DrawMusicCurve()
{
    const DisplayStyle& style = StyleOf(GDT_MUSIC);
    DrawFrameAndGrid(style);
    if (m_pMusic == nullptr)
        return;
    m_pMusic->CalcCurve();
    DrawBezierCurve(m_pMusic->GetCurvePointsF(), g_clrGraphLine);
    if (m_pMusic->CheckAllBypass())
        DrawAllBypassText();
    DrawBandMarks(style, SelectedFilter(), CLR_RED);
}

void CFStatic::DrawOutputCurve()
{
    const DisplayStyle& style = StyleOf(GDT_OUTPUT);
    DrawFrameAndGrid(style);
    if (m_pOutput == nullptr)
        return;
    m_pOutput->CalcCurve();
    DrawChannelCurve();
    DrawBandMarks(style, SelectedFilter(), CLR_RED);
}

// The other outputs chosen for showing in grey, then the output shown over them. The
// others' curves are recomputed only when the data may have changed (not for a drag
// step, which moves a band of the output shown).
void CFStatic::DrawChannelCurve()
{
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
        CKTV_OutData* pOther = m_pOutArray->GetOutput(j);
        if (j == m_nShownOutput || !g_bShowCurve[j] || pOther == nullptr)
            continue;
        if (m_bOthersStale)
            pOther->CalcCurve();
        m_items.curves.push_back(
            {j, g_clrGraphGrey, 3, false, CurvePoints(pOther->GetCurvePointsF())});
    }
    m_bOthersStale = false;
    m_items.curves.push_back(
        {m_nShownOutput, g_clrGraphLine, 2, false, CurvePoints(m_pOutput->GetCurvePointsF())});
    if (m_pOutput->CheckAllBypass())
        DrawAllBypassText();
}

void CFStatic::DrawBezierCurve(const PointF* pPoints, ARGB clr)
{
    m_items.curves.push_back({-1, clr, 2, true, CurvePoints(pPoints)});
}

// Centred at half the plot width and a third of its height, measured from the client
// area's corner rather than the plot's.
void CFStatic::DrawAllBypassText()
{
    m_items.bBypassText = true;
    m_items.strBypassText = BypassText();
    m_items.ptBypassText = CPoint(m_rcPlot.Width() / 2, m_rcPlot.Height() / 3);
}

CFilter* CFStatic::SelectedFilter() const
{
    if (m_nSelBand >= 0)
        return m_pEq != nullptr ? m_pEq->GetAt(m_nSelBand) : nullptr;
    return m_pCurFilter;
}

int CFStatic::LabelledBands() const
{
    const int nSize = m_pEq != nullptr ? m_pEq->GetSize() : 0;
    if (m_nDisplayType != GDT_MUSIC)
        return nSize;
    if (g_nAppMode == 1)
        return std::min(14, nSize);
    if (g_nAppMode == 2)
        return std::max(0, nSize - 1);
    return 0;
}

void CFStatic::DrawSelectedArea(const CFilter* pSel)
{
    const CPoint* pCurve = pSel->GetCurve();
    m_items.area.resize(CFilter::CURVE_POINTS);
    for (int i = 0; i < CFilter::CURVE_POINTS; ++i)
        m_items.area[static_cast<std::size_t>(i)] = QPoint(pCurve[i].x, pCurve[i].y);
}

void CFStatic::DrawBandMarks(const DisplayStyle& style, CFilter* pSel, COLORREF clrHandlePen)
{
    if (m_pEq == nullptr)
        return;
    if (pSel != nullptr) {
        m_items.nSelBand = m_nSelBand >= 0 ? m_nSelBand : m_nCurBand;
        DrawSelectedArea(pSel);
    }

    // Labels from the last band to the first, so that band 1's is on top where they meet.
    for (int i = LabelledBands() - 1; i >= 0; --i) {
        CFilter* pBand = m_pEq->GetAt(i);
        GraphLabel label{i, {}, pBand->GetMarkerRect(), GraphLabelAlign::Centre, CLR_WHITE};
        if (pBand->GetType() == FILTER_HIGH_PASS)
            label.strText = "H";
        else if (pBand->GetType() == FILTER_LOW_PASS)
            label.strText = "L";
        else
            label.strText = std::to_string(i + 1);
        const bool bSelected = i == m_nSelBand || (m_nSelBand < 0 && pBand == m_pCurFilter);
        if (style.bSelectionRed && bSelected)
            label.clr = CLR_RED;
        if (label.rcMarker.right == m_rcPlot.right)
            label.eAlign = GraphLabelAlign::Left;
        else if (pBand->GetFreq() <= 20)
            label.eAlign = GraphLabelAlign::Right;
        else if (pBand->GetFreq() >= m_nTopFreq)
            label.eAlign = GraphLabelAlign::Left;
        m_items.labels.push_back(std::move(label));
    }

    // Handles of the current band (in the music and output displays the selected one).
    const CFilter* pCur = style.bSelectionRed ? pSel : m_pCurFilter;
    if (pCur != nullptr && pCur->GetType() == FILTER_PEQ &&
        !(style.bSelectionRed && pCur->GetGeqMode())) {
        m_items.handles = {pCur->GetLowHandleRect(), pCur->GetHighHandleRect()};
        m_items.clrHandlePen = clrHandlePen;
    }

    if (pSel != nullptr) {
        m_items.strText = pSel->FormatLabel();
        m_items.rcText = pSel->GetLabelRect();
        m_items.rcTextMarker = pSel->GetMarkerRect();
        m_items.clrText = style.bSelectionRed ? CLR_RED : CLR_WHITE;
    }
}
