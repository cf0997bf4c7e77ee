// Where the pointer goes after a keyboard step between a page's band fields: a pointer that
// rests on the response graph is moved to the graph's bottom-left corner (screen pixels),
// off the band points, so that a point under it does not take the next step's value by a
// slight movement of the mouse. A pointer elsewhere stays; where the platform cannot move
// the pointer (a Wayland session), nothing happens.
//
// The pages read and move the pointer through a seam, which tests replace.
#pragma once

#include <QCursor>
#include <QPoint>
#include <functional>

class QWidget;

class CGraphPointer
{
public:
    struct Seam
    {
        std::function<QPoint()> pos = [] { return QCursor::pos(); };
        std::function<void(const QPoint&)> setPos = [](const QPoint& pt) { QCursor::setPos(pt); };
    };

    // The graph's bottom-left pixel in screen coordinates.
    static QPoint WarpPoint(const QWidget& graph);
    // Moves the pointer there when the graph is shown and the pointer lies inside it.
    static void WarpToGraph(const QWidget& graph, const Seam& seam);
};
