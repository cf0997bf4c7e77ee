/*
 * Moves a pointer that rests on the shown graph, through the seam, to the graph's bottom-left
 * screen pixel.
 */
#include "controls/graph/CGraphPointer.h"

#include <QRect>
#include <QWidget>

QPoint CGraphPointer::WarpPoint(const QWidget& graph)
{
    // Minus one: the last row inside the graph.
    return graph.mapToGlobal(QPoint(0, graph.height() - 1));
}

void CGraphPointer::WarpToGraph(const QWidget& graph, const Seam& seam)
{
    const QRect rcGraph(graph.mapToGlobal(QPoint(0, 0)), graph.size());
    if (!graph.isVisible() || !rcGraph.contains(seam.pos()))
        return;
    seam.setPos(WarpPoint(graph));
}
