#include "controls/graph/CGraphPainter.h"

#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/ProgramColors.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>
#include <QStaticText>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

QRect ToQRect(const CRect& rc)
{
    return {rc.left, rc.top, rc.Width(), rc.Height()};
}

// The one-pixel outline of a rectangle, inside its edges.
void FillOutline(QPainter& dc, const CRect& rc, const QColor& clr)
{
    if (rc.IsRectEmpty())
        return;
    dc.fillRect(rc.left, rc.top, rc.Width(), 1, clr);
    dc.fillRect(rc.left, rc.bottom - 1, rc.Width(), 1, clr);
    dc.fillRect(rc.left, rc.top, 1, rc.Height(), clr);
    dc.fillRect(rc.right - 1, rc.top, 1, rc.Height(), clr);
}

// The device pixels to a logical pixel where the painter draws: the scale of its device
// transform (2 on a screen scaled by 2, or in an image of that ratio).
qreal PixelRatio(const QPainter& dc)
{
    const QTransform transform = dc.deviceTransform();
    if (transform.type() <= QTransform::TxScale && qFuzzyCompare(transform.m11(), transform.m22()))
        return std::max<qreal>(1.0, transform.m11());
    return 1.0;
}

// A transparent image that covers size logical pixels at the ratio: what is drawn into it
// keeps the device's resolution.
QImage TransparentLayer(const QSize& size, qreal dRatio)
{
    QImage layer((QSizeF(size) * dRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dRatio);
    layer.fill(Qt::transparent);
    return layer;
}

QPen PlainPen(COLORREF clr)
{
    QPen pen(ColorRefToQColor(clr));
    pen.setWidth(1);
    return pen;
}

// The top-left corner of a text cell as a baseline point.
QPointF CellOrigin(const CPoint& pt, const QFontMetrics& metrics)
{
    return {static_cast<qreal>(pt.x), static_cast<qreal>(pt.y + metrics.ascent())};
}

// The bypass texts with their halos, one image per text and pixel ratio for every graph;
// the image's top-left corner lies at ptOffset from the text's top centre.
struct BypassImage
{
    QImage image;
    QPoint ptOffset;
};

// A text and the pixel ratio in thousandths.
using BypassKey = std::pair<std::string, int>;

BypassKey KeyOf(const std::string& strText, qreal dRatio)
{
    return {strText, static_cast<int>(std::lround(dRatio * 1000))};
}

struct BypassImages
{
    std::mutex mutex;
    std::condition_variable drawn;
    std::map<BypassKey, BypassImage> images;
    std::set<BypassKey> pending; // being drawn on the thread
    std::thread thread;
    bool bCleanupRegistered = false;

    // A program that ends without its application object's clean-up still waits for it.
    ~BypassImages()
    {
        if (thread.joinable())
            thread.join();
    }
};

BypassImages& SharedBypassImages()
{
    static BypassImages shared;
    return shared;
}

// Ends the drawing thread once it has nothing left to draw (or at the end, waiting for it).
void JoinBypassThread(bool bWait)
{
    BypassImages& shared = SharedBypassImages();
    {
        const std::scoped_lock lock(shared.mutex);
        if (!bWait && !shared.pending.empty())
            return;
    }
    if (shared.thread.joinable())
        shared.thread.join();
}

void DropBypassImages()
{
    CGraphPainter::ForgetBypassTexts();
    BypassImages& shared = SharedBypassImages();
    const std::scoped_lock lock(shared.mutex);
    shared.bCleanupRegistered = false;
}

BypassImage DrawBypassImage(const std::string& strText, qreal dRatio)
{
    const QPainterPath path = CGraphPainter::BypassTextPath(strText);
    // The widest halo stroke reaches 3.5 pixels out of the glyphs.
    const QRect rcImage = path.boundingRect().adjusted(-4, -4, 4, 4).toAlignedRect();
    BypassImage bypass{TransparentLayer(rcImage.size(), dRatio), rcImage.topLeft()};
    QPainter textDC(&bypass.image);
    textDC.setRenderHint(QPainter::Antialiasing, true);
    textDC.translate(-rcImage.left(), -rcImage.top());
    const QColor clrHalo = ArgbToQColor(CGraphPainter::CLR_BYPASS_HALO);
    for (int nWidth = 1; nWidth <= 7; ++nWidth)
        textDC.strokePath(path, QPen(clrHalo, nWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    textDC.fillPath(path, ColorRefToQColor(CGraphPainter::CLR_BYPASS_TEXT));
    textDC.end();
    return bypass;
}

// The shared image of a text: waits while the thread draws it, draws it here otherwise.
BypassImage BypassImageFor(const std::string& strText, qreal dRatio)
{
    BypassImages& shared = SharedBypassImages();
    const BypassKey key = KeyOf(strText, dRatio);
    {
        std::unique_lock lock(shared.mutex);
        shared.drawn.wait(lock, [&] { return shared.pending.count(key) == 0; });
        if (auto it = shared.images.find(key); it != shared.images.end()) {
            BypassImage bypass = it->second;
            lock.unlock();
            JoinBypassThread(false);
            return bypass;
        }
    }
    BypassImage bypass = DrawBypassImage(strText, dRatio);
    const std::scoped_lock lock(shared.mutex);
    shared.images.emplace(key, bypass);
    return bypass;
}

} // namespace

void CGraphPainter::PrepareBypassText(const std::string& strText)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    BypassImages& shared = SharedBypassImages();
    const qreal dRatio = CSkinCatalogue::Ratio();
    const BypassKey key = KeyOf(strText, dRatio);
    {
        const std::scoped_lock lock(shared.mutex);
        if (shared.images.count(key) != 0 || !shared.pending.empty())
            return; // drawn already, or the thread is busy: the paint draws what it misses
        if (!shared.bCleanupRegistered) {
            qAddPostRoutine(DropBypassImages);
            shared.bCleanupRegistered = true;
        }
    }
    JoinBypassThread(true); // a thread that has ended
    const std::scoped_lock lock(shared.mutex);
    shared.pending.insert(key);
    shared.thread = std::thread([&shared, key, dRatio] {
        BypassImage bypass = DrawBypassImage(key.first, dRatio);
        const std::scoped_lock threadLock(shared.mutex);
        shared.images.emplace(key, std::move(bypass));
        shared.pending.erase(key);
        shared.drawn.notify_all();
    });
}

void CGraphPainter::ForgetBypassTexts()
{
    JoinBypassThread(true);
    BypassImages& shared = SharedBypassImages();
    const std::scoped_lock lock(shared.mutex);
    shared.images.clear();
}

const QFont& CGraphPainter::LabelFont()
{
    static const QFont font = CFont::MakeFont(16, 700);
    return font;
}

QPainterPath CGraphPainter::BypassTextPath(const std::string& strText)
{
    const QFont font = CFont::MakeFont(-48, 400);
    const QString strQt = QString::fromStdString(strText);
    const QFontMetricsF metrics(font);
    QPainterPath path;
    path.addText(-metrics.horizontalAdvance(strQt) / 2, metrics.ascent(), font, strQt);
    return path;
}

void CGraphPainter::PaintBackground(QPainter& dc, const CGraphItems& items)
{
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.fillRect(ToQRect(items.rcClient), ColorRefToQColor(CLR_BACKGROUND));
    dc.setFont(LabelFont());
    dc.setPen(ColorRefToQColor(CLR_AXIS_TEXT));
    dc.setBackgroundMode(Qt::OpaqueMode);
    dc.setBackground(ColorRefToQColor(CLR_BACKGROUND));
    const QFontMetrics metrics(LabelFont());
    // A label at the right end (20K on a narrow plot) moves left until it ends inside the
    // graph, one pixel before its edge.
    const int nRight = items.rcClient.right - 1;
    for (const GraphText& text : items.axisLabels) {
        const QString strText = QString::fromStdString(text.strText);
        QPointF origin = CellOrigin(text.pt, metrics);
        origin.rx() =
            std::min<qreal>(origin.x(), nRight - metrics.boundingRect(strText).right() - 1);
        dc.drawText(origin, strText);
    }
    dc.restore();
}

void CGraphPainter::PaintPlot(QPainter& dc, const CGraphItems& items)
{
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    if (!items.bPlot) {
        dc.fillRect(ToQRect(items.rcPlot), ColorRefToQColor(CLR_BACKGROUND));
    } else {
        PaintFrameAndGrid(dc, items);
        PaintCurves(dc, items);
        PaintMarks(dc, items);
    }
    dc.restore();
}

// Plain lines and outlines are filled rectangles: the rasteriser fills a rectangle far
// faster than it draws a one-pixel line.
void CGraphPainter::PaintFrameAndGrid(QPainter& dc, const CGraphItems& items)
{
    const CRect& rc = items.rcPlot;
    dc.fillRect(ToQRect(rc), ColorRefToQColor(items.clrPlotBrush));
    FillOutline(dc, rc, ColorRefToQColor(items.clrFramePen));

    if (!items.area.empty()) {
        dc.setPen(PlainPen(CLR_AREA));
        dc.setBrush(ColorRefToQColor(CLR_AREA));
        dc.drawPolygon(items.area.data(), static_cast<int>(items.area.size()));
    }

    // Lines end one pixel short of their end point, as the window system draws them.
    const QColor clrGrid = ColorRefToQColor(CLR_GRID);
    for (int x : items.gridX)
        dc.fillRect(x, rc.top, 1, rc.Height(), clrGrid);
    for (int y : items.gridY)
        dc.fillRect(rc.left, y, rc.Width(), 1, clrGrid);
}

void CGraphPainter::PaintCurves(QPainter& dc, const CGraphItems& items)
{
    const CRect& rc = items.rcPlot;
    dc.save();
    dc.setClipRect(ToQRect(rc));
    dc.setRenderHint(QPainter::Antialiasing, true);
    std::size_t nFirst = 0;
    if (items.curves.size() >= 2) {
        nFirst = items.curves.size() - 1;
        PaintUnderCurves(dc, items, nFirst);
    }
    for (std::size_t i = nFirst; i < items.curves.size(); ++i)
        DrawCurve(dc, items.curves[i], rc);
    if (items.bBypassText)
        PaintBypassText(dc, items);
    dc.restore();
}

// The first nUnder curves of the items, from the layers wherever they still hold.
void CGraphPainter::PaintUnderCurves(QPainter& dc, const CGraphItems& items, std::size_t nUnder)
{
    const CRect& rc = items.rcPlot;
    auto same = [](const GraphCurve& a, const GraphCurve& b) {
        return a.clr == b.clr && a.nWidth == b.nWidth && a.bBezier == b.bBezier &&
               a.points == b.points;
    };
    const qreal dRatio = PixelRatio(dc);
    if (m_rcLayer != rc || m_dLayerRatio != dRatio || m_under.size() != nUnder) {
        // Nothing kept fits: every curve is stroked into a new layer below.
        m_rcLayer = rc;
        m_dLayerRatio = dRatio;
        m_under.assign(items.curves.begin(),
                       items.curves.begin() + static_cast<std::ptrdiff_t>(nUnder));
        m_others = QImage();
        m_nLiveFrom = 0;
        m_nLiveTo = nUnder;
        m_bLayerCurrent = false;
    } else {
        std::size_t nChangedFrom = nUnder;
        std::size_t nChangedTo = 0;
        for (std::size_t i = 0; i < nUnder; ++i) {
            if (same(m_under[i], items.curves[i]))
                continue;
            m_under[i] = items.curves[i];
            nChangedFrom = std::min(nChangedFrom, i);
            nChangedTo = i + 1;
        }
        if (nChangedFrom < nChangedTo) {
            if (nChangedFrom != m_nLiveFrom || nChangedTo != m_nLiveTo) {
                // Others changed than last time: the layer of the unchanged ones anew. Curves
                // of one colour (the grey outputs) look the same in any order, so the changed
                // ones can go on top; curves of several colours are all stroked in order.
                const bool bOneColour =
                    std::all_of(m_under.begin(), m_under.end(), [&](const GraphCurve& curve) {
                        return curve.clr == m_under.front().clr;
                    });
                m_nLiveFrom = bOneColour ? nChangedFrom : 0;
                m_nLiveTo = bOneColour ? nChangedTo : nUnder;
                m_others = StrokeOthers(rc, dRatio);
            }
            m_bLayerCurrent = false;
            DrawUnderCurves(dc, rc);
            return;
        }
    }
    if (!m_bLayerCurrent) {
        // They stayed the same since the last paint: one layer again.
        m_layer = TransparentLayer(QSize(rc.Width(), rc.Height()), dRatio);
        QPainter layerDC(&m_layer);
        layerDC.setRenderHint(QPainter::Antialiasing, true);
        layerDC.translate(-rc.left, -rc.top);
        DrawUnderCurves(layerDC, rc);
        m_bLayerCurrent = true;
    }
    dc.drawImage(rc.left, rc.top, m_layer);
}

// The layer of the unchanged curves, then the changed ones over it.
void CGraphPainter::DrawUnderCurves(QPainter& dc, const CRect& rcPlot)
{
    if (!m_others.isNull())
        dc.drawImage(rcPlot.left, rcPlot.top, m_others);
    for (std::size_t i = m_nLiveFrom; i < m_nLiveTo; ++i)
        DrawCurve(dc, m_under[i], rcPlot);
}

// The curves of m_under outside m_nLiveFrom .. m_nLiveTo - 1 in a transparent layer of the
// plot's size at the pixel ratio; a null image when there are none.
QImage CGraphPainter::StrokeOthers(const CRect& rcPlot, qreal dRatio)
{
    if (m_nLiveTo - m_nLiveFrom == m_under.size())
        return {};
    QImage layer = TransparentLayer(QSize(rcPlot.Width(), rcPlot.Height()), dRatio);
    QPainter layerDC(&layer);
    layerDC.setRenderHint(QPainter::Antialiasing, true);
    layerDC.translate(-rcPlot.left, -rcPlot.top);
    for (std::size_t i = 0; i < m_under.size(); ++i)
        if (i < m_nLiveFrom || i >= m_nLiveTo)
            DrawCurve(layerDC, m_under[i], rcPlot);
    return layer;
}

// Segments with square ends; those wholly above or below the plot are left out (a deep
// crossover slope runs far below it).
void CGraphPainter::DrawCurve(QPainter& dc, const GraphCurve& curve, const CRect& rcPlot)
{
    if (curve.points.size() < 2)
        return;
    QPolygonF flattened;
    const QPointF* pPoints = curve.points.data();
    std::size_t nPoints = curve.points.size();
    if (curve.bBezier) {
        QPainterPath path(curve.points.front());
        for (std::size_t i = 1; i + 2 < curve.points.size(); i += 3)
            path.cubicTo(curve.points[i], curve.points[i + 1], curve.points[i + 2]);
        flattened = path.toFillPolygon();
        flattened.removeLast(); // the closing point
        pPoints = flattened.constData();
        nPoints = static_cast<std::size_t>(flattened.size());
    }
    const double dTop = rcPlot.top - curve.nWidth;
    const double dBottom = rcPlot.bottom + curve.nWidth;
    m_segments.clear();
    for (std::size_t i = 0; i + 1 < nPoints; ++i) {
        const QPointF& a = pPoints[i];
        const QPointF& b = pPoints[i + 1];
        if ((a.y() < dTop && b.y() < dTop) || (a.y() > dBottom && b.y() > dBottom))
            continue;
        m_segments.emplace_back(a, b);
    }
    dc.setPen(
        QPen(ArgbToQColor(curve.clr), curve.nWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    dc.drawLines(m_segments.data(), static_cast<int>(m_segments.size()));
}

// Seven soft strokes of widening pens give the text a dark halo; the fill goes on top.
void CGraphPainter::PaintBypassText(QPainter& dc, const CGraphItems& items)
{
    const qreal dRatio = PixelRatio(dc);
    if (m_bypassText.isNull() || m_strBypassText != items.strBypassText ||
        m_bypassText.devicePixelRatio() != dRatio) {
        const BypassImage bypass = BypassImageFor(items.strBypassText, dRatio);
        m_bypassText = bypass.image;
        m_ptTextOffset = bypass.ptOffset;
        m_strBypassText = items.strBypassText;
    }
    const QPoint ptText(items.ptBypassText.x, items.ptBypassText.y);
    dc.drawImage(ptText + m_ptTextOffset, m_bypassText);
}

void CGraphPainter::PaintMarks(QPainter& dc, const CGraphItems& items)
{
    dc.setFont(LabelFont());
    dc.setBackgroundMode(Qt::TransparentMode);
    // A marker at the plot's bottom (a crossover at its lowest) has its label raised until
    // the letters end above the plot's edge.
    const qreal rAscent = QFontMetricsF(LabelFont()).ascent();
    const int nLowestTop = static_cast<int>(std::floor(items.rcPlot.bottom - 1 - rAscent));
    for (const GraphLabel& label : items.labels) {
        const QStaticText& text = LabelText(label.strText);
        const int nWidth = static_cast<int>(std::ceil(text.size().width()));
        const CRect& rc = label.rcMarker;
        int x = rc.left + (rc.Width() - nWidth) / 2;
        if (label.eAlign == GraphLabelAlign::Left)
            x = rc.left;
        else if (label.eAlign == GraphLabelAlign::Right)
            x = rc.right - nWidth;
        // A centred label of a marker near an edge (a high-pass just above the lowest
        // frequency) is moved in until its letters begin and end inside the plot.
        x = std::max(std::min(x, items.rcPlot.right - nWidth), items.rcPlot.left);
        dc.setPen(ColorRefToQColor(label.clr));
        dc.drawStaticText(x, std::min<int>(rc.top, nLowestTop), text);
    }

    if (!items.handles.empty()) {
        const QColor clrPen = ColorRefToQColor(items.clrHandlePen);
        const QColor clrFill = ColorRefToQColor(CLR_AREA);
        for (const CRect& rc : items.handles) {
            dc.fillRect(ToQRect(rc), clrFill);
            FillOutline(dc, rc, clrPen);
        }
    }

    if (!items.strText.empty()) {
        dc.setPen(ColorRefToQColor(items.clrText));
        dc.drawText(SelectedTextRect(items), Qt::AlignCenter,
                    QString::fromStdString(items.strText));
    }
}

// A crossover's label rectangle runs from above its marker to below it: centred there, its
// text would cover the marker, and near the plot's bottom run out of the plot.
QRectF CGraphPainter::SelectedTextRect(const CGraphItems& items)
{
    const QString strText = QString::fromStdString(items.strText);
    const QFontMetricsF metrics(LabelFont());
    const QRectF rcLabel(ToQRect(items.rcText));
    // The letters as centred in the label rectangle: the line's box, and the letters on its
    // baseline.
    const QRectF rcLine = metrics.boundingRect(rcLabel, Qt::AlignCenter, strText);
    const QRectF ink = metrics.tightBoundingRect(strText).translated(
        rcLine.left(), rcLine.top() + metrics.ascent());
    const QRectF rcPlot = QRectF(ToQRect(items.rcPlot)).adjusted(1, 1, -1, -1);
    QPointF shift;
    const auto fit = [](qreal rLow, qreal rHigh, qreal rRoomLow, qreal rRoomHigh) {
        return rHigh > rRoomHigh ? rRoomHigh - rHigh : (rLow < rRoomLow ? rRoomLow - rLow : 0.0);
    };
    shift.rx() = fit(ink.left(), ink.right(), rcPlot.left(), rcPlot.right());
    shift.ry() = fit(ink.top(), ink.bottom(), rcPlot.top(), rcPlot.bottom());
    const QRectF rcMarker(ToQRect(items.rcTextMarker));
    if (!rcMarker.isEmpty() && ink.translated(shift).intersects(rcMarker)) {
        const QPointF candidates[] = {
            {shift.x(), rcMarker.top() - 1 - ink.bottom()},
            {shift.x(), rcMarker.bottom() + 1 - ink.top()},
            {rcMarker.left() - 1 - ink.right(), shift.y()},
            {rcMarker.right() + 1 - ink.left(), shift.y()},
        };
        for (const QPointF& candidate : candidates) {
            if (rcPlot.contains(ink.translated(candidate))) {
                shift = candidate;
                break;
            }
        }
    }
    return rcLabel.translated(shift);
}

// The band numbers are few and drawn at every paint: their layout is kept.
const QStaticText& CGraphPainter::LabelText(const std::string& strText)
{
    auto it = m_labelTexts.find(strText);
    if (it == m_labelTexts.end()) {
        QStaticText text(QString::fromStdString(strText));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), LabelFont());
        it = m_labelTexts.emplace(strText, text).first;
    }
    return it->second;
}
