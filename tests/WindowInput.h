// Pointer input as the platform delivers it: through the window (QWindow) that shows the
// widget, so that Qt's own handling before any event filter (the focus a press or wheel
// gives, the widget that keeps the mouse between press and release) takes part. QTest's
// widget overloads send straight to the widget and skip it.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace window_input {

inline QPoint InWindow(const QWidget& widget, QPoint ptLocal)
{
    return widget.mapTo(widget.window(), ptLocal);
}

inline QWindow* WindowOf(const QWidget& widget)
{
    return widget.window()->windowHandle();
}

} // namespace window_input

inline void ClickThroughWindow(const QWidget& widget, Qt::MouseButton eButton = Qt::LeftButton)
{
    using namespace window_input;
    QTest::mouseClick(WindowOf(widget), eButton, {}, InWindow(widget, widget.rect().center()));
}

inline void DoubleClickThroughWindow(const QWidget& widget, QPoint ptLocal)
{
    using namespace window_input;
    QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, ptLocal));
}

inline void MoveThroughWindow(const QWidget& widget)
{
    using namespace window_input;
    QTest::mouseMove(WindowOf(widget), InWindow(widget, widget.rect().center()));
}

// One notch of the wheel over the widget's centre: nDelta 120 up, -120 down.
inline void WheelThroughWindow(const QWidget& widget, int nDelta)
{
    using namespace window_input;
    const QPointF pt(InWindow(widget, widget.rect().center()));
    QWheelEvent wheel(pt, widget.window()->mapToGlobal(pt), QPoint(), QPoint(0, nDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(WindowOf(widget), &wheel);
}
