// The drag of the main window by a widget's bare background: a left press where no child
// control lies moves the whole main window until the button comes up. A press that lands on
// a child control is the control's, even when the control passes it on.
#pragma once

#include <QPoint>
#include <QRect>

class QEvent;
class QMouseEvent;
class QWidget;

class CWindowDrag
{
public:
    explicit CWindowDrag(QWidget& widget) : m_widget(widget) {}

    // Where a press may start the drag, in the widget's coordinates.
    void SetArea(const QRect& rc) { m_rcArea = rc; }
    void Press(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void Release(const QMouseEvent& event);
    // A drag whose release went elsewhere ends with the next event that shows it.
    void Watch(QEvent& event);

private:
    void End();

    QWidget& m_widget;
    QRect m_rcArea;
    bool m_bDragging = false;
    bool m_bTrackedBeforeDrag = false;
    QPoint m_ptDragStart;
    QPoint m_ptWindowStart;
};
