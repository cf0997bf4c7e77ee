// A program message carried through Qt's event queue.
#pragma once

#include "platform/WinTypes.h"

#include <QEvent>

class CProgramMessageEvent : public QEvent
{
public:
    CProgramMessageEvent(UINT nMsg, WPARAM wParam, LPARAM lParam);

    static QEvent::Type EventType();

    const UINT m_nMsg;
    const WPARAM m_wParam;
    const LPARAM m_lParam;
};
