/*
 * Draws a limiter transfer curve for one output channel and lets the user drag its threshold.
 * SelectChannel or Refresh packs the output's limiter data, works out the three-point line and its
 * handle from the threshold, and then DrawCurve renders the background and line into an off-screen
 * image that paintEvent copies to the widget. In draw mode, a press on the handle starts a drag,
 * and each move turns the pointer's height into a threshold. That threshold goes to the linked
 * spin boxes and edits and to the output, and the curve is redrawn. CalcLayout must run before
 * SetMode(DRAW_MODE), because SetMode takes both scales from the plot rectangle.
 */
#include "controls/graph/CCOM_EXT_LIMStatic.h"

#include "controls/base/MouseCapture.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/Conversions.h"
#include "res/CFont.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Indexed by channel. SelectChannel reads it only for indexes 0 to 7.
constexpr ARGB kChannelColors[8] = {g_clrOutput1, g_clrOutput2, g_clrOutput3, g_clrOutput4,
                                    g_clrOutput5, g_clrOutput6, g_clrOutput7, g_clrOutput8};

// Plot inside the client rectangle.
constexpr int kPlotLeft = 20;
// The plot is inset from the client rectangle by 20 on the left, 5 at the top, 10 on the right and
// 15 at the bottom.
constexpr int kPlotTop = 5;
constexpr int kPlotRight = 10;
constexpr int kPlotBottom = 15;
// The handle is a 6-pixel square centred on the knee.
constexpr int kHandleSize = 6;

QColor Colour(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

QColor ColourArgb(ARGB clr)
{
    return QColor::fromRgba(clr);
}

// Text with its cell's top-left corner at (x, y).
void TextOut(QPainter& dc, int x, int y, const QString& strText)
{
    // drawText places the baseline at y, so the font's ascent is added to turn the top of the cell
    // into the baseline.
    dc.drawText(QPoint(x, y + QFontMetrics(dc.font()).ascent()), strText);
}

CPoint ClientPoint(const QMouseEvent* pEvent)
{
    // The event's fractional position is rounded to whole client pixels.
    const QPoint pt = pEvent->position().toPoint();
    return {pt.x(), pt.y()};
}

} // namespace

// On a scale of zero or below it returns false and leaves out untouched. Otherwise the threshold,
// clamped to 0 to SCALE_UNITS, sets the knee. With scales 0.5 and 0.4, a threshold of 300 puts the
// knee 150 pixels right of the plot's left and 120 above its bottom.
bool CCOM_EXT_LIMStatic::ComputeGeometry(const CRect& rcPlot, double dScaleX, double dScaleY,
                                         int nThreshold, Geometry& out)
{
    if (dScaleX <= 0.0 || dScaleY <= 0.0)
        return false;
    const int nT = std::clamp(nThreshold, 0, SCALE_UNITS);
    const auto x = static_cast<float>(rcPlot.left + nT * dScaleX);
    const auto y = static_cast<float>(rcPlot.bottom - nT * dScaleY);
    // The line starts 2 pixels above the bottom-left corner and ends at the right edge, level with
    // the knee.
    out.ptStart = {static_cast<float>(rcPlot.left), static_cast<float>(rcPlot.bottom - 2.0)};
    out.ptKnee = {x, y};
    out.ptEnd = {static_cast<float>(rcPlot.right), y};
    out.ptHandle = out.ptKnee;
    // The casts cut toward zero: a knee at (170.0, 65.0) gives a handle from 167 to 173 across and
    // 62 to 68 down.
    const int nLeft = static_cast<int>(out.ptHandle.X - kHandleSize / 2.0f);
    const int nTop = static_cast<int>(out.ptHandle.Y - kHandleSize / 2.0f);
    out.rcHandle = CRect(nLeft, nTop, nLeft + kHandleSize, nTop + kHandleSize);
    return true;
}

CCOM_EXT_LIMStatic::CCOM_EXT_LIMStatic(QWidget* pParent)
    : CControlWnd<QWidget>(pParent), m_font(CFont::MakeFont(14, 400))
{
    SetAccessibleBase(QStringLiteral("Limiter curve"));
    setMouseTracking(true); // the handle's hover needs moves without a button
}

CCOM_EXT_LIMStatic::~CCOM_EXT_LIMStatic() = default;

void CCOM_EXT_LIMStatic::CalcLayout()
{
    m_rcClient = CRect(0, 0, width(), height());
    m_rcPlot = CRect(m_rcClient.left + kPlotLeft, m_rcClient.top + kPlotTop,
                     m_rcClient.right - kPlotRight, m_rcClient.bottom - kPlotBottom);
    // The guide's start is the same point as the line's start, fixed whenever the layout is
    // computed.
    m_ptGuide = {static_cast<float>(m_rcPlot.left), static_cast<float>(m_rcPlot.bottom - 2.0)};
}

void CCOM_EXT_LIMStatic::SetMode(int nMode)
{
    m_nMode = nMode;
    if (nMode != DRAW_MODE)
        return;
    // The scales are set only in draw mode, from the current plot. A negative plot size gives a
    // scale of 0, and ComputeGeometry then fails, so no line is drawn.
    m_dScaleY = std::max(0, m_rcPlot.Height()) / static_cast<double>(SCALE_UNITS);
    m_dScaleX = std::max(0, m_rcPlot.Width()) / static_cast<double>(SCALE_UNITS);
}

void CCOM_EXT_LIMStatic::SetThresholdControls(CNumSpin* pSpin, CNumEdit* pEdit)
{
    m_pThresholdSpin = pSpin;
    m_pThresholdEdit = pEdit;
}

void CCOM_EXT_LIMStatic::SetThresholdControls2(CNumSpin* pSpin, CNumEdit* pEdit)
{
    m_pThresholdSpin2 = pSpin;
    m_pThresholdEdit2 = pEdit;
}

void CCOM_EXT_LIMStatic::SelectChannel(int nIndex)
{
    m_nChannel = nIndex;
    // Without data the output is null, and PackLimiter and PlaceTransferLine then do nothing.
    m_pOutput = m_pData != nullptr ? m_pData->GetOutput(nIndex) : nullptr;
    PackLimiter();
    // The start point is reset here, so it has a value even when no geometry can be computed for
    // the new channel.
    m_ptStart = {static_cast<float>(m_rcPlot.left), static_cast<float>(m_rcPlot.bottom - 2.0)};
    // An index outside 0 to 7 keeps the previous channel's colour.
    if (nIndex >= 0 && nIndex < 8)
        m_clrChannel = kChannelColors[nIndex];
    PlaceTransferLine();
    DrawCurve();
}

void CCOM_EXT_LIMStatic::Refresh()
{
    PackLimiter();
    PlaceTransferLine();
    DrawCurve();
}

void CCOM_EXT_LIMStatic::PackLimiter()
{
    if (m_pOutput != nullptr)
        m_pOutput->PackLimiterGroup(m_Limiter);
}

void CCOM_EXT_LIMStatic::PlaceTransferLine()
{
    Geometry geometry;
    // On failure the old points stay in the members. DrawCurve tests m_bGeometry, so they are not
    // drawn.
    m_bGeometry = m_pOutput != nullptr && ComputeGeometry(m_rcPlot, m_dScaleX, m_dScaleY,
                                                          m_pOutput->GetLimitThreshold(), geometry);
    if (!m_bGeometry)
        return;
    m_ptStart = geometry.ptStart;
    m_ptKnee = geometry.ptKnee;
    m_ptEnd = geometry.ptEnd;
    m_ptHandle = geometry.ptHandle;
    m_rcHandle = geometry.rcHandle;
}

// ---- Drawing

void CCOM_EXT_LIMStatic::DrawCurve()
{
    // Counts every call, including calls on an empty client.
    ++m_nDrawCount;
    if (m_rcClient.IsRectEmpty()) {
        // A null image makes paintEvent draw nothing.
        m_canvas = QImage();
        m_bDrewLine = false;
        return;
    }
    // At the screen's pixel ratio, so that the lines and labels keep its resolution.
    const qreal dRatio = devicePixelRatioF();
    // The image is sized in device pixels: a 300 by 200 client at ratio 2 gives 600 by 400, while
    // painting coordinates stay 300 by 200.
    m_canvas = QImage((QSizeF(m_rcClient.Width(), m_rcClient.Height()) * dRatio).toSize(),
                      QImage::Format_ARGB32_Premultiplied);
    m_canvas.setDevicePixelRatio(dRatio);
    QPainter dc(&m_canvas);
    DrawBackground(dc);
    m_bDrewLine = m_pOutput != nullptr && m_bGeometry;
    if (m_bDrewLine)
        DrawTransferCurve(dc);
    dc.end();
    // Tells the next paintEvent that this image is current, so it does not render again.
    m_bCanvasFresh = true;
    update();
}

void CCOM_EXT_LIMStatic::DrawBackground(QPainter& dc) const
{
    dc.fillRect(QRect(0, 0, m_rcClient.Width(), m_rcClient.Height()), Qt::black);
    dc.setFont(m_font);

    // Output levels at the left, input levels under the plot.
    dc.setPen(Colour(CLR_LABEL));
    const int nTop = m_rcPlot.top;
    // The labels pair units with decibels at 100 units per 10 dB. Output 0 dB is 120 units below
    // the top, and input 0 dB is 300 units right of the left edge.
    TextOut(dc, 2, nTop - 5, QStringLiteral(" 12"));
    const std::pair<int, const char*> outputLabels[] = {
        {120, "  0"}, {220, "-10"}, {320, "-20"}, {420, "-30"}};
    for (const auto& [nUnits, pszText] : outputLabels)
        TextOut(dc, 2, nTop + static_cast<int>(m_dScaleY * nUnits - 7),
                QString::fromLatin1(pszText));
    // Input labels sit at the top plus the full scaled height, which is the bottom of the plot.
    const int nInputY = nTop + static_cast<int>(m_dScaleY * SCALE_UNITS);
    const int nLeft = m_rcPlot.left;
    TextOut(dc, nLeft - 8 + static_cast<int>(m_dScaleX * 100), nInputY, QStringLiteral("-20"));
    TextOut(dc, nLeft - 8 + static_cast<int>(m_dScaleX * 200), nInputY, QStringLiteral("-10"));
    TextOut(dc, nLeft - 3 + static_cast<int>(m_dScaleX * 300), nInputY, QStringLiteral("0"));
    TextOut(dc, nLeft - 7 + static_cast<int>(m_dScaleX * 420), nInputY, QStringLiteral("12"));

    // Frame and grid (0, -10 and -20 dB on both axes), one pixel, no anti-aliasing.
    dc.setPen(QPen(Colour(CLR_FRAME), 1));
    dc.setBrush(Qt::NoBrush);
    if (!m_rcPlot.IsRectEmpty())
        dc.drawRect(
            QRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.Width() - 1, m_rcPlot.Height() - 1));
    dc.setPen(QPen(Colour(CLR_GRID), 1));
    for (const int nUnits : {120, 220, 320}) {
        // kPlotTop and kPlotLeft equal the plot's top and left, because the client rectangle
        // starts at 0,0.
        const int y = static_cast<int>(m_dScaleY * nUnits) + kPlotTop;
        dc.drawLine(m_rcPlot.left, y, m_rcPlot.right - 1, y);
    }
    for (const int nUnits : {100, 200, 300}) {
        const int x = static_cast<int>(m_dScaleX * nUnits) + kPlotLeft;
        dc.drawLine(x, m_rcPlot.bottom - 1, x, m_rcPlot.top);
    }
}

void CCOM_EXT_LIMStatic::DrawTransferCurve(QPainter& dc) const
{
    // save and restore keep the anti-aliasing, clip, pen and brush changes inside the curve.
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing);
    dc.setClipRect(QRect(0, 0, m_rcClient.Width(), m_rcClient.Height()));

    QPen guide(ColourArgb(CLR_GUIDE), 2);
    guide.setStyle(Qt::DashLine);
    dc.setPen(guide);
    // The dashed guide runs from the bottom-left start to the knee, under the solid line.
    dc.drawLine(QPointF(m_ptGuide.X, m_ptGuide.Y), QPointF(m_ptKnee.X, m_ptKnee.Y));

    QPen line(ColourArgb(m_clrChannel), 2);
    line.setJoinStyle(Qt::MiterJoin);
    dc.setPen(line);
    const QPointF points[] = {QPointF(m_ptStart.X, m_ptStart.Y), QPointF(m_ptKnee.X, m_ptKnee.Y),
                              QPointF(m_ptEnd.X, m_ptEnd.Y)};
    dc.drawPolyline(points, 3);

    dc.setPen(QPen(ColourArgb(CLR_HANDLE), 2));
    dc.setBrush(ColourArgb(CLR_HANDLE));
    dc.drawEllipse(QRectF(m_rcHandle.left, m_rcHandle.top, kHandleSize, kHandleSize));
    dc.restore();
}

void CCOM_EXT_LIMStatic::paintEvent(QPaintEvent*)
{
    // A paint that did not come from DrawCurve renders again in draw mode first. The flag is
    // cleared afterwards, so the next such paint renders again too.
    if (m_nMode == DRAW_MODE && !m_bCanvasFresh)
        DrawCurve();
    m_bCanvasFresh = false;
    if (m_canvas.isNull())
        return;
    QPainter dc(this);
    dc.drawImage(0, 0, m_canvas);
}

// ---- Mouse

void CCOM_EXT_LIMStatic::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown(ClientPoint(pEvent));
    pEvent->accept();
}

void CCOM_EXT_LIMStatic::mouseMoveEvent(QMouseEvent* pEvent)
{
    OnMouseMove(ClientPoint(pEvent));
    pEvent->accept();
}

void CCOM_EXT_LIMStatic::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonUp(ClientPoint(pEvent));
    pEvent->accept();
}

// A drag lasts from the press to the release; when the release cannot come to this
// control, the drag ends before the event is handled.
bool CCOM_EXT_LIMStatic::event(QEvent* pEvent)
{
    if (m_bDragging && MouseCapture::EndsDrag(*this, *pEvent))
        EndDrag();
    return CControlWnd<QWidget>::event(pEvent);
}

// The press takes the focus in every mode; in mode 3 a press on the handle starts a drag.
void CCOM_EXT_LIMStatic::OnLButtonDown(CPoint pt)
{
    setFocus(Qt::MouseFocusReason);
    if (m_nMode != DRAW_MODE)
        return;
    UpdateHover(pt);
    // A drag needs valid geometry as well as the pointer over the handle.
    if (m_bOverHandle && m_bGeometry)
        m_bDragging = true;
}

void CCOM_EXT_LIMStatic::OnMouseMove(CPoint pt)
{
    if (m_nMode != DRAW_MODE)
        return;
    if (!m_bDragging)
        UpdateHover(pt);
    else if (m_bOverHandle)
        DragThreshold(pt);
}

void CCOM_EXT_LIMStatic::OnLButtonUp(CPoint pt)
{
    // The drag ends on any left release, in every mode.
    EndDrag();
    if (m_nMode == DRAW_MODE)
        UpdateHover(pt);
}

void CCOM_EXT_LIMStatic::EndDrag()
{
    m_bDragging = false;
}

void CCOM_EXT_LIMStatic::UpdateHover(CPoint pt)
{
    m_bOverHandle = m_bGeometry && m_rcHandle.PtInRect(pt);
    UpdateCursor();
}

void CCOM_EXT_LIMStatic::UpdateCursor()
{
    setCursor(m_bOverHandle ? Qt::SizeBDiagCursor : Qt::ArrowCursor);
}

void CCOM_EXT_LIMStatic::DragThreshold(CPoint pt)
{
    if (!m_bGeometry || m_dScaleY <= 0.0)
        return;
    // This inverts the knee's height. With scale 0.4, a pointer 120 pixels above the bottom gives
    // 300. A pointer below the plot gives a negative value, which is clamped to 0.
    const int nValue = std::clamp(static_cast<int>((m_rcPlot.bottom - pt.y) / m_dScaleY), 0,
                                  static_cast<int>(SCALE_UNITS));
    // Both primary controls must be linked; otherwise nothing is written, not even to the output.
    if (m_pThresholdSpin == nullptr || m_pThresholdEdit == nullptr)
        return;
    m_pThresholdSpin->SetPos(nValue);
    m_pThresholdEdit->SetHighlight(TRUE);
    if (m_pThresholdSpin2 != nullptr)
        m_pThresholdSpin2->SetPos(nValue);
    if (m_pThresholdEdit2 != nullptr)
        m_pThresholdEdit2->SetHighlight(TRUE);
    // The value is already clamped to 0 to SCALE_UNITS before it is narrowed to a WORD.
    if (m_pOutput != nullptr)
        m_pOutput->SetLimitThreshold(static_cast<WORD>(nValue));
    PlaceTransferLine();
    DrawCurve();
}

void CCOM_EXT_LIMStatic::DragRatio(CPoint pt)
{
    if (!m_bGeometry || m_pOutput == nullptr)
        return;
    // The span is measured from the pointer up to the knee. A pointer at or below the knee counts
    // as a span of 1 pixel.
    double dSpan = m_ptKnee.Y - pt.y;
    if (dSpan <= 0.0)
        dSpan = 1.0;
    // With the knee 100 pixels below the top and the pointer 50 above the knee, the result is 100
    // / 50 * 10 - 9 = 11, before quantising and clamping to 1 to 191.
    int nRatio = static_cast<int>((m_ptKnee.Y - m_rcPlot.top) / dSpan * 10.0 - 9.0);
    nRatio = std::clamp(QuantizeRatioIndex2(nRatio), 1, 191);
    m_pOutput->SetCompRatio(nRatio);
    // The curve is redrawn here only when a ratio spin is linked.
    if (m_pRatioSpin != nullptr) {
        m_pRatioSpin->SetPos(QuantizeRatioIndex(nRatio));
        DrawCurve();
    }
}
