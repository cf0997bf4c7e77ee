// What the frequency-response graph decided to draw, in drawing order and in the graph's
// client pixels. CFStatic fills it from the data objects (which compute every shape) and
// CGraphPainter turns it into pixels; tests read it to check what is shown.
//
// The plot is drawn in this order: frame, the selected band's response area, grid, curves
// (with the "All Bypass" text), band labels, bandwidth handles, the selected band's text.
// The axis labels lie outside the plot and are drawn only when the whole graph is painted.
#pragma once

#include "model/image/ProgramColors.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"

#include <QPoint>
#include <QPointF>
#include <string>
#include <vector>

struct GraphCurve
{
    int nSource; // output index in the output display; -1 for the item of another display
    ARGB clr;
    int nWidth;   // pen width in pixels
    bool bBezier; // a chain of cubic Bezier segments through the points; else a polyline
    std::vector<QPointF> points;
};

enum class GraphLabelAlign {
    Left,
    Centre,
    Right,
};

// A band's number ("1".."n", "H", "L"), top-aligned in its marker rectangle.
struct GraphLabel
{
    int nBand; // element index in the band array
    std::string strText;
    CRect rcMarker;
    GraphLabelAlign eAlign;
    COLORREF clr;
};

// An axis label: its text with the top-left corner of its cell.
struct GraphText
{
    std::string strText;
    CPoint pt;
};

struct CGraphItems
{
    // False when the display draws nothing in the plot (the output display outside view
    // modes 1 and 2); the plot then keeps the graph's background colour.
    bool bPlot = false;
    CRect rcClient;
    CRect rcPlot;
    COLORREF clrPlotBrush = 0;
    COLORREF clrFramePen = 0;

    // The selected band: its index in the band array (-1: none) and response area.
    int nSelBand = -1;
    std::vector<QPoint> area;

    std::vector<int> gridX; // vertical lines, plot top to bottom
    std::vector<int> gridY; // horizontal lines, plot left to right
    std::vector<GraphCurve> curves;
    bool bBypassText = false; // the bypass text over the curves: every element bypassed
    std::string strBypassText;
    CPoint ptBypassText; // top centre of the text
    std::vector<GraphLabel> labels;
    std::vector<CRect> handles; // bandwidth handles of the current band
    COLORREF clrHandlePen = 0;
    std::string strText; // the selected band's text, centred in rcText ("" : none)
    CRect rcText;
    CRect rcTextMarker; // the selected band's marker, which its text keeps clear of
    COLORREF clrText = 0;

    std::vector<GraphText> axisLabels; // gain labels, then frequency labels
};
