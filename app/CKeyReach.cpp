/*
 * Decides event by event whether a key is dropped: key events, focus arrivals and hides first pull
 * a window's stray focus back to the view or to the window itself, then a key for a widget hidden
 * within its window is refused.
 */
#include "app/CKeyReach.h"

#include <QEvent>
#include <QWidget>

namespace {

// The events that carry a key to a control.
bool IsKeyEvent(QEvent::Type eType)
{
    return eType == QEvent::KeyPress || eType == QEvent::KeyRelease ||
           eType == QEvent::ShortcutOverride || eType == QEvent::InputMethod;
}

} // namespace

bool CKeyReach::IsReachable(const QWidget& widget)
{
    return widget.isWindow() || widget.isVisibleTo(widget.window());
}

bool CKeyReach::Drops(QWidget& widget, const QEvent& event)
{
    const QEvent::Type eType = event.type();
    const bool bKey = IsKeyEvent(eType);
    if (bKey || eType == QEvent::FocusIn || eType == QEvent::Hide)
        KeepFocusInReach(*widget.window());
    return bKey && !IsReachable(widget);
}

void CKeyReach::KeepFocusInReach(QWidget& window)
{
    const QWidget* pFocus = window.focusWidget();
    if (pFocus == nullptr || IsReachable(*pFocus))
        return;
    // The view takes the focus only in its own window; in any other window the window itself takes
    // it.
    QWidget* pHome = &window == m_home.window() ? &m_home : &window;
    pHome->setFocus(Qt::OtherFocusReason);
}
