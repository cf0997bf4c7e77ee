// Draws the response graph's items (CGraphItems) with a QPainter whose coordinates are the
// graph's client pixels. It decides nothing: what to draw, where and in which colour is
// in the items; the painter only knows how each kind of item looks.
//
// Frame, grid, response area, handles and texts are drawn without anti-aliasing, one pixel
// wide, rectangles with their right and bottom edges outside (as the model's rectangles
// are). Curves and the bypass text are anti-aliased and clipped to the plot.
//
// Speed (a drag paints the plot at every mouse move): a curve is drawn as its segments
// with square ends, which the rasteriser fills many times faster than the outline of a
// wide polyline and which looks the same for opaque colours. The curves under the last
// one (the other outputs beneath the output shown) are kept in a transparent layer that
// is drawn again as long as they stay the same, so a drag step strokes one curve. When
// some of them change (another output edited, a linked band), the unchanged ones are kept
// in a layer of their own and the changed ones stroked over it at each paint while they go
// on changing; as they are all grey, the order makes no difference (curves of several
// colours are stroked in their order instead). The bypass text with its seven-stroke halo
// is kept as an image per text, shared by every graph (and drawn ahead on a thread of its
// own when the graph is bound, PrepareBypassText).
//
// On a scaled screen (a device pixel ratio of 2) the layers and the bypass text are kept at
// the painter's ratio, so that what they hold shows at the screen's resolution as the
// curves stroked directly do.
#pragma once

#include "controls/graph/CGraphItems.h"

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QStaticText>
#include <map>
#include <string>
#include <vector>

class QFont;
class QPainter;
class QPainterPath;

class CGraphPainter
{
public:
    // Colours of the graph that do not depend on the display.
    static constexpr COLORREF CLR_BACKGROUND = RGB(44, 44, 44); // around the plot, output plot
    static constexpr COLORREF CLR_AXIS_TEXT = RGB(100, 100, 100);
    static constexpr COLORREF CLR_GRID = RGB(100, 100, 100);
    static constexpr COLORREF CLR_AREA = RGB(68, 86, 98); // selected band's area, handle fill
    static constexpr ARGB CLR_BYPASS_HALO = 0x205E6874;   // ARGB(32, 94, 104, 116)
    static constexpr COLORREF CLR_BYPASS_TEXT = RGB(155, 155, 155);

    // The background of the whole client area and the axis labels.
    void PaintBackground(QPainter& dc, const CGraphItems& items);
    // Everything inside the plot rectangle.
    void PaintPlot(QPainter& dc, const CGraphItems& items);

    // The font of the band and axis labels: the small bold face a fresh device context
    // starts with (a 16-pixel cell).
    static const QFont& LabelFont();
    // The outline of the bypass text (Arial, 48-pixel em) with the top centre of its cell
    // at (0, 0).
    static QPainterPath BypassTextPath(const std::string& strText);
    // Starts drawing the bypass text's image with its halo on a thread of its own, so that
    // the first paint that shows it finds it drawn. The images are kept per text and
    // shared by every graph.
    static void PrepareBypassText(const std::string& strText);
    // Drops the kept images (after waiting for one being drawn); the next paint draws anew.
    static void ForgetBypassTexts();

    // The rectangle the selected band's text is centred in: the band's label rectangle,
    // moved as far as the letters need to lie a pixel inside the plot and off the band's
    // marker (above it, else below it, else beside it).
    static QRectF SelectedTextRect(const CGraphItems& items);

private:
    void PaintFrameAndGrid(QPainter& dc, const CGraphItems& items);
    void PaintCurves(QPainter& dc, const CGraphItems& items);
    void DrawCurve(QPainter& dc, const GraphCurve& curve, const CRect& rcPlot);
    void PaintUnderCurves(QPainter& dc, const CGraphItems& items, std::size_t nUnder);
    void DrawUnderCurves(QPainter& dc, const CRect& rcPlot);
    QImage StrokeOthers(const CRect& rcPlot, qreal dRatio);
    void PaintBypassText(QPainter& dc, const CGraphItems& items);
    void PaintMarks(QPainter& dc, const CGraphItems& items);
    const QStaticText& LabelText(const std::string& strText);

    std::vector<QLineF> m_segments;
    std::map<std::string, QStaticText> m_labelTexts;

    // The curves under the last one as last painted, in the plot m_rcLayer. m_layer holds
    // them all when m_bLayerCurrent; m_others holds all but m_nLiveFrom .. m_nLiveTo - 1
    // (a null image when it holds none), which are stroked over it at each paint until
    // they stay the same for one paint.
    std::vector<GraphCurve> m_under;
    CRect m_rcLayer;
    qreal m_dLayerRatio = 1.0;
    QImage m_layer;
    bool m_bLayerCurrent = false;
    QImage m_others;
    std::size_t m_nLiveFrom = 0;
    std::size_t m_nLiveTo = 0;

    // The bypass text with its halo; the image's top-left corner lies at m_ptTextOffset
    // from the text's top centre.
    QImage m_bypassText;
    std::string m_strBypassText;
    QPoint m_ptTextOffset;
};
