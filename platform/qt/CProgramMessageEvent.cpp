/*
 * Wraps a program message and its two parameters in a QEvent whose type EventType registers with
 * Qt once, on its first call, and then reuses.
 */
#include "platform/qt/CProgramMessageEvent.h"

CProgramMessageEvent::CProgramMessageEvent(UINT nMsg, WPARAM wParam, LPARAM lParam)
    : QEvent(EventType()), m_nMsg(nMsg), m_wParam(wParam), m_lParam(lParam)
{
}

QEvent::Type CProgramMessageEvent::EventType()
{
    static const auto s_type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return s_type;
}
