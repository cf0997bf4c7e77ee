// CFStatic: mouse editing. Hovering a band's marker makes it the current band; dragging a
// marker, a bandwidth handle or a crossover marker forwards the pointer to the band's own
// drag operation (CFilter), which changes the band within its limits and recomputes its
// shapes. The graph keeps the pointer state in the band's six flags, redraws, and tells
// its owner on the 200 ms timer.
#include "controls/graph/CFStatic.h"

#include "controls/base/MouseCapture.h"
#include "model/data/CEffect_Data.h"
#include "model/data/CFilter.h"
#include "model/data/CKTVEQ.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMIC_InData.h"
#include "model/data/CMusic_InData.h"
#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"
#include "platform/ProgramMessages.h"
#include "res/CCursors.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// The music display lets the mouse pick only its first 15 bands.
constexpr int MUSIC_SCAN_BANDS = 15;

CPoint ClientPoint(const QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    return {pt.x(), pt.y()};
}

bool IsPassFilter(const CFilter& filter)
{
    return filter.GetType() == FILTER_HIGH_PASS || filter.GetType() == FILTER_LOW_PASS;
}

bool HasMarkerAndHandles(const CFilter& filter)
{
    return filter.GetType() == FILTER_PEQ || filter.GetType() == FILTER_LOW_SHELF ||
           filter.GetType() == FILTER_HIGH_SHELF;
}

} // namespace

// ---- Qt events

// The graph keeps every press, release and move it is given: a press passed on to the
// parents would reach the view, whose window drag would take the mouse from the graph.
void CFStatic::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown(ClientPoint(pEvent));
    pEvent->accept();
}

void CFStatic::mouseMoveEvent(QMouseEvent* pEvent)
{
    OnMouseMove(ClientPoint(pEvent));
    pEvent->accept();
}

void CFStatic::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonUp(ClientPoint(pEvent));
    pEvent->accept();
}

void CFStatic::focusOutEvent(QFocusEvent* pEvent)
{
    QWidget::focusOutEvent(pEvent);
    OnKillFocus();
}

// A drag lasts from the press to the release. When the release cannot come (the button
// went up elsewhere, the focus or the window went, the graph was hidden or disabled), the
// drag ends before the event is handled, so a move without a button only hovers.
bool CFStatic::event(QEvent* pEvent)
{
    if (m_pDragFilter != nullptr && MouseCapture::EndsDrag(*this, *pEvent))
        CancelDrag();
    return CControlWnd<QWidget>::event(pEvent);
}

// ---- Handlers

bool CFStatic::IsEditDisplay() const
{
    return m_nDisplayType >= GDT_EFFECT && m_nDisplayType <= GDT_OUTPUT;
}

// The widget grabs the mouse while the button is down, so moves outside it still arrive.
void CFStatic::OnLButtonDown(CPoint pt)
{
    setFocus(Qt::MouseFocusReason);
    if (IsEditDisplay())
        BeginDragAt(pt);
    m_bMouseReleased = false;
    UpdateCursor();
}

void CFStatic::OnMouseMove(CPoint pt)
{
    if (IsEditDisplay() && (g_nAppMode == 1 || g_nAppMode == 2))
        TrackMouse(pt);
    UpdateCursor();
}

void CFStatic::OnLButtonUp(CPoint pt)
{
    (void)pt;
    m_bMouseReleased = true;
    ArmNotifyTimer();
    if (IsEditDisplay())
        EndDrag();
    UpdateCursor();
}

// One message per tick at most: while a drag keeps changing the band, and after a
// release until the owner clears m_bMouseReleased.
void CFStatic::OnTimer(UINT nIdEvent)
{
    if (nIdEvent == FRAME_TIMER) {
        OnFrameTimer();
        return;
    }
    if (nIdEvent != NOTIFY_TIMER)
        return;
    if (m_pOwner != nullptr && (m_bChangePending || m_bMouseReleased)) {
        m_bChangePending = false;
        m_pOwner->PostMessage(WM_EQ_BAND_CHANGED, static_cast<WPARAM>(m_nCurBand), m_nSourceCode);
    }
    if (!m_bMouseReleased || m_pOwner == nullptr) {
        KillTimer(NOTIFY_TIMER); // nothing pending: the next change starts it again
    } else if (m_bNotifyRealign) {
        m_bNotifyRealign = false;
        SetTimer(NOTIFY_TIMER, NOTIFY_PERIOD_MS);
    }
}

void CFStatic::OnKillFocus()
{
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(WM_EQ_EDIT_KILLFOCUS, 0, 0);
}

// ---- Tracking

void CFStatic::TrackMouse(CPoint pt)
{
    bool bHit = false;
    if (CFilter* pBand = m_pCurFilter) {
        if (IsPassFilter(*pBand)) {
            TrackCrossover(pt);
            return;
        }
        if (HasMarkerAndHandles(*pBand) && TrackBand(*pBand, pt, bHit)) {
            m_bHit = bHit;
            return;
        }
    }
    ScanMarkers(pt, bHit);
    m_bHit = bHit;
}

// The current band's marker, then (not in GEQ mode) its handles, lower first. False when
// the pointer is on none of them and the band is not being dragged: the caller scans.
bool CFStatic::TrackBand(CFilter& band, CPoint pt, bool& bHit)
{
    const bool bInMarker = band.GetMarkerRect().PtInRect(pt);
    if (band.m_bDragMarker && !bInMarker) {
        // A fast move off the marker keeps the drag: the dragged flag decides, not the hover.
        DragCurrentMarker(band, pt);
        RedrawTracked();
        return true;
    }
    if (bInMarker) {
        band.m_bHoverMarker = true;
        band.m_bHoverLowHandle = false;
        band.m_bHoverHighHandle = false;
        if (band.m_bDragMarker && DragCurrentMarker(band, pt))
            RedrawTracked();
        bHit = true;
        return true;
    }
    if (band.GetGeqMode())
        return false;
    return TrackHandle(band, pt, true, bHit) || TrackHandle(band, pt, false, bHit);
}

// One bandwidth handle: the pointer on it hovers it (and drops the other handle's state);
// while it is dragged, every move sets the bandwidth, on it or off it.
bool CFStatic::TrackHandle(CFilter& band, CPoint pt, bool bLower, bool& bHit)
{
    bool& bHover = bLower ? band.m_bHoverLowHandle : band.m_bHoverHighHandle;
    bool& bDrag = bLower ? band.m_bDragLowHandle : band.m_bDragHighHandle;
    bool& bOtherHover = bLower ? band.m_bHoverHighHandle : band.m_bHoverLowHandle;
    bool& bOtherDrag = bLower ? band.m_bDragHighHandle : band.m_bDragLowHandle;
    const bool bInside = (bLower ? band.GetLowHandleRect() : band.GetHighHandleRect()).PtInRect(pt);
    if (!bInside && !bDrag)
        return false;
    if (bInside) {
        band.m_bHoverMarker = false;
        bHover = true;
        bOtherHover = false;
        bOtherDrag = false;
        bHit = true;
    }
    if (bDrag) {
        m_bDragChanged = band.DragBandwidth(pt);
        if (m_bDragChanged) {
            m_bChangePending = true;
            ArmNotifyTimer();
            RedrawTracked();
        }
    }
    return true;
}

bool CFStatic::DragCurrentMarker(CFilter& band, CPoint pt)
{
    m_bDragChanged = band.DragMarker(pt);
    if (m_bDragChanged) {
        m_bChangePending = true;
        ArmNotifyTimer();
    }
    return m_bDragChanged;
}

// A crossover marker stays current only while the pointer is on it or drags it.
void CFStatic::TrackCrossover(CPoint pt)
{
    CFilter& band = *m_pCurFilter;
    const bool bInMarker = band.GetMarkerRect().PtInRect(pt);
    if (!bInMarker && !band.m_bDragMarker) {
        m_pCurFilter = nullptr;
        m_bHit = false;
        RequestPlotPaint(); // its area and red label go
        return;
    }
    if (band.m_bDragMarker) {
        const CFilter* pPartner = PartnerOf(band);
        // Without a partner nothing limits the frequency from the other side.
        const int nPartnerFreq = pPartner != nullptr                  ? pPartner->GetFreq()
                                 : band.GetType() == FILTER_HIGH_PASS ? m_nTopFreq
                                                                      : 20;
        m_bDragChanged = band.DragPassMarker(pt, nPartnerFreq);
        if (m_bDragChanged) {
            m_bChangePending = true;
            ArmNotifyTimer();
        }
        if (m_bDragChanged || !bInMarker)
            RedrawTracked();
    }
    m_bHit = true;
}

// The other filter of the crossover pair, from the item shown.
const CFilter* CFStatic::PartnerOf(const CFilter& band) const
{
    const bool bHighPass = band.GetType() == FILTER_HIGH_PASS;
    switch (m_nDisplayType) {
    case GDT_EFFECT:
        return m_pEffect == nullptr ? nullptr
               : bHighPass          ? m_pEffect->GetLowPass()
                                    : m_pEffect->GetHighPass();
    case GDT_MIC:
        return m_pMic == nullptr ? nullptr
               : bHighPass       ? m_pMic->GetLowPass()
                                 : m_pMic->GetHighPass();
    case GDT_MUSIC:
        return m_pMusic == nullptr ? nullptr
               : bHighPass         ? m_pMusic->GetLowPass()
                                   : m_pMusic->GetHighPass();
    case GDT_OUTPUT:
        return m_pOutput == nullptr ? nullptr
               : bHighPass          ? m_pOutput->GetLowPass()
                                    : m_pOutput->GetHighPass();
    case GDT_OVERLAY:
        break;
    }
    return nullptr;
}

int CFStatic::ScanCount() const
{
    const int nSize = m_pEq != nullptr ? m_pEq->GetSize() : 0;
    return m_nDisplayType == GDT_MUSIC ? std::min(MUSIC_SCAN_BANDS, nSize) : nSize;
}

// The first band whose marker holds the pointer becomes current; crossover filters become
// current only here, with their index in the band array. The band left behind keeps its
// flags.
void CFStatic::ScanMarkers(CPoint pt, bool& bHit)
{
    for (int i = 0; i < ScanCount(); ++i) {
        CFilter* pBand = m_pEq->GetAt(i);
        if (!pBand->GetMarkerRect().PtInRect(pt))
            continue;
        m_pCurFilter = pBand;
        pBand->m_bHoverMarker = true;
        bHit = true;
        m_nCurBand = i;
        RedrawTracked();
        return;
    }
}

// ---- Press and release

void CFStatic::BeginDragAt(CPoint pt)
{
    CFilter* pBand = m_pCurFilter;
    if (!m_bHit || pBand == nullptr)
        return;
    if (pBand->m_bHoverMarker) {
        pBand->m_bDragMarker = true;
        pBand->BeginDrag(pt);
        m_pDragFilter = pBand;
    } else if (pBand->GetType() == FILTER_PEQ) {
        if (pBand->m_bHoverLowHandle) {
            pBand->m_bDragLowHandle = true;
            pBand->BeginBandwidthDrag(pt);
            m_pDragFilter = pBand;
        } else if (pBand->m_bHoverHighHandle) {
            pBand->m_bDragHighHandle = true;
            pBand->BeginBandwidthDrag(pt);
            m_pDragFilter = pBand;
        }
    }
}

void CFStatic::EndDrag()
{
    CFilter* pBand = m_pCurFilter;
    if (pBand != nullptr) {
        bool bCleared = false;
        if (pBand->m_bHoverMarker) {
            pBand->m_bHoverMarker = pBand->m_bHoverLowHandle = pBand->m_bHoverHighHandle = false;
            pBand->m_bDragMarker = pBand->m_bDragLowHandle = pBand->m_bDragHighHandle = false;
            bCleared = true;
        } else {
            if (pBand->m_bHoverLowHandle) {
                pBand->m_bHoverLowHandle = pBand->m_bDragLowHandle = false;
                bCleared = true;
            }
            if (pBand->m_bHoverHighHandle) {
                pBand->m_bHoverHighHandle = pBand->m_bDragHighHandle = false;
                bCleared = true;
            }
        }
        if (bCleared)
            m_bHit = false;
    }
    // Whatever the hover flags say, the band the press took is let go.
    CancelDrag();
}

void CFStatic::CancelDrag()
{
    if (m_pDragFilter == nullptr)
        return;
    m_pDragFilter->m_bDragMarker = false;
    m_pDragFilter->m_bDragLowHandle = false;
    m_pDragFilter->m_bDragHighHandle = false;
    m_pDragFilter = nullptr;
    UpdateCursor();
}

// Size-WE over handles and crossover markers, size-NS over a band in GEQ mode (it moves
// only in gain), size-all over other markers, the arrow elsewhere.
void CFStatic::UpdateCursor()
{
    UINT nCursor = IDC_ARROW;
    if (const CFilter* pBand = m_pCurFilter; pBand != nullptr && m_bHit) {
        if (pBand->m_bHoverLowHandle || pBand->m_bHoverHighHandle || IsPassFilter(*pBand))
            nCursor = IDC_SIZEWE;
        else if (pBand->GetGeqMode())
            nCursor = IDC_SIZENS;
        else
            nCursor = IDC_SIZEALL;
    }
    const Qt::CursorShape eShape = CCursors::Shape(nCursor);
    if (eShape != m_eCursor) {
        m_eCursor = eShape;
        setCursor(CCursors::Load(nCursor));
    }
}
