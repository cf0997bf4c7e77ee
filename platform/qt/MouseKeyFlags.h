// The mouse-key flags that accompany a mouse message (wParam of WM_CONTROL_HOVER and
// the like): 0x01 left button, 0x02 right button, 0x04 Shift, 0x08 Ctrl, 0x10 middle
// button.
#pragma once

#include "platform/WinTypes.h"

#include <Qt>

inline WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM wFlags = 0;
    if (buttons & Qt::LeftButton)
        wFlags |= 0x0001;
    if (buttons & Qt::RightButton)
        wFlags |= 0x0002;
    if (modifiers & Qt::ShiftModifier)
        wFlags |= 0x0004;
    if (modifiers & Qt::ControlModifier)
        wFlags |= 0x0008;
    if (buttons & Qt::MiddleButton)
        wFlags |= 0x0010;
    return wFlags;
}
