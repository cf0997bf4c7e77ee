// CFilter on the response graph: the element's shapes in the graph's client pixels and
// the mouse drags that edit it.
//
// The plot of W x H pixels lies at (40, 10) of the graph's client area: shapes are
// computed in plot pixels and shifted by (+40, +10). Rectangles have exclusive right and
// bottom edges. Frequency maps to x = FreqToX(f, W) (three decades from 20 Hz), level to
// y = DbToY(dB, H) (+12 dB at the top, -12 dB at the bottom).
#include "model/data/CFilter.h"

#include "model/data/ISliderSink.h"
#include "model/image/Conversions.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SendQueueLock.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr int MARKER_SIZE = 16;
constexpr int HALF_MARKER = MARKER_SIZE / 2;
constexpr int HANDLE_HALF = 4;
constexpr double MAX_DRAG_DB = 12.0;
constexpr int SHELF_LIMIT_HZ = 2000;

// Right edge of the x range that a drag may reach: the plot width, stretched in the
// 96 kHz mode whose axis goes on to 40 kHz.
int DragRightEdge(int nWidth)
{
    return g_b96kMode ? static_cast<int>(nWidth / 0.912) : nWidth;
}

// Horizontal extent of a band label centred on its marker: spread pixels on each side,
// or pinned to an edge of the plot when the marker comes within the given distances.
struct LabelSpan
{
    int nRightReach; // pinned right (width nWidthAtRight) when M.right + this passes the plot
    int nWidthAtRight;
    int nLeftReach; // pinned left (right edge nRightAtLeft) when M.left - this passes it
    int nRightAtLeft;
    int nSpread;
};
constexpr LabelSpan GEQ_LABEL{20, 50, 20, 16 + 70, 25};
constexpr LabelSpan PEQ_LABEL{80, 160, 60, 16 + 160, 80};

} // namespace

void CFilter::SetPlotRect(const CRect& rc)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nPlotHeight = rc.Height();
    m_nPlotWidth = rc.Width();
    CalcMarker();
    m_bPlotPlaced = true;
    m_bPlot96k = g_b96kMode != 0;
    if (m_pCurve)
        PlaceCurvePoints();
    CalcResponse();
}

void CFilter::PlaceCurvePoints() const
{
    if (!m_bPlotPlaced)
        return; // no plot yet: every point at (0, 0)
    const int y0 = DbToY(0.0, m_nPlotHeight) + PLOT_TOP;
    m_pCurve->pt[0] = CPoint(PLOT_LEFT, y0);
    m_pCurve->pt[CURVE_POINTS - 1] = CPoint(m_nPlotWidth + PLOT_LEFT, y0);
    const double* pAxis = FreqAxis(m_bPlot96k);
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        m_pCurve->pt[i + 1].x = FreqToX(pAxis[i], m_nPlotWidth, m_bPlot96k) + PLOT_LEFT;
}

// ---- Shapes

void CFilter::CalcBandMarker()
{
    const int W = m_nPlotWidth;
    const int H = m_nPlotHeight;
    const double dShownGain = IsBypassed() ? 0.0 : m_dGain;
    int x = std::max(FreqToX(m_nFreq, W) - HALF_MARKER, -HALF_MARKER);
    int y = std::max(DbToY(dShownGain, H) - HALF_MARKER, 0);
    // Bands 0..8 may sit half outside the left edge, later bands may not.
    if (x <= 0 && m_nIndex >= 9)
        x = 0;
    int nRight = x + MARKER_SIZE;
    if (nRight > W) {
        nRight = W;
        x = W - MARKER_SIZE;
    }
    int nBottom = y + MARKER_SIZE;
    if (nBottom > H) {
        nBottom = H;
        y = H - MARKER_SIZE;
    }
    m_rcMarker = CRect(x + PLOT_LEFT, y + PLOT_TOP, nRight + PLOT_LEFT, nBottom + PLOT_TOP);
    CalcBandLabel();
    CalcBandwidthHandles();
}

// The label goes 25 pixels below the marker (above it near the bottom of the plot),
// widened around it and pushed back inside the plot at the edges.
void CFilter::CalcBandLabel()
{
    const CRect& M = m_rcMarker;
    const int nPlotRight = m_nPlotWidth + PLOT_LEFT;
    int nLeft = 0;
    int nRight = 0;
    if (m_nType == FILTER_PEQ) {
        const LabelSpan& span = m_bGeqMode ? GEQ_LABEL : PEQ_LABEL;
        if (M.right + span.nRightReach > nPlotRight) {
            nRight = nPlotRight;
            nLeft = nRight - span.nWidthAtRight;
        } else if (M.left - span.nLeftReach < PLOT_LEFT) {
            nLeft = PLOT_LEFT;
            nRight = span.nRightAtLeft;
        } else {
            nLeft = M.left - span.nSpread;
            nRight = M.right + span.nSpread;
        }
    } else if (m_nType == FILTER_LOW_SHELF || m_nType == FILTER_HIGH_SHELF) {
        // Shelves put their label to the right of the marker.
        if (M.right + 110 > nPlotRight) {
            nRight = nPlotRight;
            nLeft = nRight - 116;
        } else {
            nLeft = M.left;
            nRight = M.right + 90;
        }
    } else {
        return; // no label of this kind
    }
    const bool bAbove = M.bottom >= m_nPlotHeight - 15;
    const int dy = bAbove ? -25 : 25;
    m_rcLabel = CRect(nLeft, M.top + dy, nRight, M.bottom + dy);
}

void CFilter::CalcPassMarker()
{
    const int W = m_nPlotWidth;
    int x = std::max(FreqToX(m_nFreq, W) - HALF_MARKER, -HALF_MARKER);
    // The marker hangs below -7 dB (high-pass) or -10 dB (low-pass).
    const int y = DbToY(m_nType == FILTER_HIGH_PASS ? -7.0 : -10.0, m_nPlotHeight);
    int nRight = x + MARKER_SIZE;
    if (nRight > W + HALF_MARKER) {
        nRight = W + HALF_MARKER;
        x = W - HALF_MARKER;
    }
    m_rcMarker = CRect(x + PLOT_LEFT, y + PLOT_TOP, nRight + PLOT_LEFT, y + MARKER_SIZE + PLOT_TOP);
    CalcPassLabel();
}

void CFilter::CalcPassLabel()
{
    if (m_nType != FILTER_HIGH_PASS && m_nType != FILTER_LOW_PASS)
        return;
    const CRect& M = m_rcMarker;
    const int nPlotRight = m_nPlotWidth + PLOT_LEFT;
    CRect rc;
    rc.top = M.top - 15;
    if (M.right + 50 > nPlotRight) {
        rc.right = nPlotRight;
        rc.left = rc.right - 66;
    } else {
        rc.left = M.left;
        rc.right = M.right + 50;
    }
    rc.bottom = M.bottom + (m_nType == FILTER_HIGH_PASS ? 25 : 20);
    m_rcLabel = rc;
}

void CFilter::CalcBandwidthHandles()
{
    CalcHandles();
}

void CFilter::CalcBandwidthHandlesDrag()
{
    CalcHandles();
}

// Each handle sits 10 pixels outside its band edge, above the marker centre for a cut and
// below it otherwise (the raw gain decides, even while bypassed).
void CFilter::CalcHandles()
{
    const CPoint c = m_rcMarker.CenterPoint();
    const int hy = m_dGain >= 0 ? c.y + 10 : c.y - 10;
    const double dHalfWidth = std::pow(2.0, m_dBandwidth / 2);
    const double dUpper = std::trunc(m_nFreq * dHalfWidth);
    const double dLower = m_nFreq / dHalfWidth;
    const int xu = FreqToX(dUpper, m_nPlotWidth) + PLOT_LEFT + 10;
    const int xl = FreqToX(dLower, m_nPlotWidth) + PLOT_LEFT - 10;
    m_rcHighHandle = CRect(xu - HANDLE_HALF, hy - HANDLE_HALF, xu + HANDLE_HALF, hy + HANDLE_HALF);
    m_rcLowHandle = CRect(xl - HANDLE_HALF, hy - HANDLE_HALF, xl + HANDLE_HALF, hy + HANDLE_HALF);
}

// ---- Drags

void CFilter::BeginDrag(CPoint pt)
{
    std::scoped_lock lock(g_csSendQueue);
    m_ptDragOffset = pt - m_rcMarker.CenterPoint();
}

void CFilter::BeginBandwidthDrag(CPoint pt)
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_bDragLowHandle)
        m_nHandleDragOffset = pt.x - m_rcLowHandle.right;
    else if (m_bDragHighHandle)
        m_nHandleDragOffset = pt.x - m_rcHighHandle.left;
}

bool CFilter::DragMarker(CPoint pt)
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_nType != FILTER_PEQ && m_nType != FILTER_LOW_SHELF && m_nType != FILTER_HIGH_SHELF)
        return false;
    const CPoint p = pt - m_ptDragOffset;
    const int x = std::clamp(p.x - PLOT_LEFT, 0, std::max(0, DragRightEdge(m_nPlotWidth)));
    const int y = std::clamp(p.y - PLOT_TOP, 0, std::max(0, m_nPlotHeight));

    const int nOldFreq = m_nFreq;
    const int nOldPos = GetGainPos();
    if (!m_bGeqMode)
        m_nFreq = XToFreq(x, m_nPlotWidth);
    // YToDb keeps 0.5 dB away from zero, so a drag never gives 0 dB and always un-bypasses.
    m_dGain = std::clamp(YToDb(y, m_nPlotHeight), -MAX_DRAG_DB, MAX_DRAG_DB);
    m_bBypass = false;
    m_bBypassAll = false;
    const int nPos = GetGainPos();
    const bool bChanged = m_nFreq != nOldFreq || nPos != nOldPos || y == 0;
    if (bChanged) {
        StoreFreq(m_nFreq, true);
        SetFlag();
    }
    if ((m_nType == FILTER_LOW_SHELF && m_nFreq > SHELF_LIMIT_HZ) ||
        (m_nType == FILTER_HIGH_SHELF && m_nFreq < SHELF_LIMIT_HZ)) {
        StoreFreq(SHELF_LIMIT_HZ, true);
        SetFlag();
    }
    // 0.1 dB steps.
    m_dGain = nPos * 0.1 - 20;
    if (m_pSlider != nullptr)
        m_pSlider->SetValue(nPos);
    CalcBandMarker();
    CalcResponse();
    return bChanged;
}

bool CFilter::DragBandwidth(CPoint pt)
{
    std::scoped_lock lock(g_csSendQueue);
    const double f = XToFreq(pt.x - PLOT_LEFT, m_nPlotWidth);
    double dOctaves = 0;
    if (m_bDragLowHandle)
        dOctaves = 2 * std::log10(m_nFreq / f) / std::log10(2.0);
    else if (m_bDragHighHandle)
        dOctaves = 2 * std::log10(f / m_nFreq) / std::log10(2.0);
    else
        return true;
    if (dOctaves > 3.0)
        dOctaves = 3.0;
    if (dOctaves < 0.05)
        dOctaves = 0.05;
    m_dBandwidth = dOctaves;
    SetBandwidthIndexDrag(GetBandwidthIndex());
    return true;
}

bool CFilter::DragPassMarker(CPoint pt, int nPartnerFreq)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nTopFreq = TopFrequency();
    switch (m_nDragMode) {
    case 11:
        return DragPassTweeter(pt, nPartnerFreq, false);
    case 10:
        return DragPassTweeter(pt, nPartnerFreq, true);
    case 9:
        return DragPassGeneral(pt, nPartnerFreq, {0, 0, true});
    default:
        return DragPassGeneral(pt, nPartnerFreq, {0, 0, false});
    }
}

bool CFilter::DragPassMarkerCap100(CPoint pt, int nPartnerFreq)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nTopFreq = TopFrequency();
    return DragPassGeneral(pt, nPartnerFreq, {100, 0, false});
}

bool CFilter::DragPassMarkerCap1000(CPoint pt, int nPartnerFreq)
{
    std::scoped_lock lock(g_csSendQueue);
    m_nTopFreq = TopFrequency();
    return DragPassGeneral(pt, nPartnerFreq, {1000, 5000, false});
}

// The general rule: a high-pass never passes its low-pass and is switched off (20 Hz,
// flat) at the left edge, reporting a change on every move there; a low-pass never
// passes its high-pass and is flat at the top frequency.
bool CFilter::DragPassGeneral(CPoint pt, int nPartnerFreq, const PassDragLimits& limits)
{
    const bool bHighPass = m_nType == FILTER_HIGH_PASS;
    if (!bHighPass && m_nType != FILTER_LOW_PASS)
        return false;
    int x = (pt - m_ptDragOffset).x - PLOT_LEFT;
    if (x <= 0) {
        if (bHighPass) {
            SetFreq(20, true);
            return true;
        }
        x = 0;
    }
    x = std::min(x, DragRightEdge(m_nPlotWidth));
    const int f = XToFreq(x, m_nPlotWidth);
    if (f == m_nFreq)
        return false;
    int nNew = 0;
    if (bHighPass) {
        nNew = std::min(f, nPartnerFreq);
        if (limits.nHighPassMax > 0)
            nNew = std::min(nNew, limits.nHighPassMax);
        if (limits.bTopLimit)
            nNew = std::min(nNew, m_nTopFreq);
    } else {
        nNew = std::max(f, nPartnerFreq);
        if (limits.nLowPassMin > 0)
            nNew = std::max(nNew, limits.nLowPassMin);
        if (limits.bTopLimit)
            nNew = std::clamp(nNew, 20, m_nTopFreq);
    }
    SetFreq(nNew, true);
    return true;
}

// The tweeter rule: no left-edge switch-off; a high-pass stops at its low-pass unless it
// is pulled to the top frequency itself (bPartnerMin: always stops at the low-pass).
bool CFilter::DragPassTweeter(CPoint pt, int nPartnerFreq, bool bPartnerMin)
{
    const bool bHighPass = m_nType == FILTER_HIGH_PASS;
    if (!bHighPass && m_nType != FILTER_LOW_PASS)
        return false;
    const int x = std::min((pt - m_ptDragOffset).x - PLOT_LEFT, m_nPlotWidth);
    int f = XToFreq(x, m_nPlotWidth);
    if (f == m_nFreq)
        return false;
    f = std::clamp(f, 20, m_nTopFreq);
    int nNew = 0;
    if (bHighPass) {
        if (bPartnerMin)
            nNew = std::min(f, nPartnerFreq);
        else if (nPartnerFreq < f)
            nNew = f == m_nTopFreq ? m_nTopFreq : nPartnerFreq;
        else
            nNew = f;
    } else {
        nNew = std::clamp(std::max(f, nPartnerFreq), 20, m_nTopFreq);
    }
    SetFreq(nNew, true);
    return true;
}
