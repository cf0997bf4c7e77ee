// The mouse-key flags that accompany a mouse message (wParam of WM_CONTROL_HOVER and
// the like): which buttons are down and whether Shift or Ctrl is held.
#pragma once

#include "platform/WinTypes.h"

#include <Qt>

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

inline WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM wFlags = 0;
    if (buttons & Qt::LeftButton)
        wFlags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        wFlags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        wFlags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        wFlags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        wFlags |= MK_CONTROL;
    return wFlags;
}
