// The end of a mouse drag. A widget that keeps a drag from a left press (the graph's
// markers, a slider's thumb, a spin's held arrow, the view's window drag) ends it when the
// button goes up, and also when it can no longer see the button go up: a move arrives with
// the left button no longer held (the release went elsewhere), the widget lost the
// keyboard focus or was hidden or disabled, its window stopped being the active one, or
// the mouse grab was taken from it. So a drag never outlives the press that started it,
// and a move without a button never changes a value.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace MouseCapture {

// True when pEvent, delivered to pWidget in the middle of a left-button drag, means that
// the drag is over.
inline bool EndsDrag(const QWidget& widget, const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove:
        return !(static_cast<const QMouseEvent&>(event).buttons() & Qt::LeftButton);
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
        return true;
    case QEvent::EnabledChange:
        return !widget.isEnabled();
    case QEvent::ActivationChange:
        return !widget.isActiveWindow();
    default:
        return false;
    }
}

} // namespace MouseCapture
