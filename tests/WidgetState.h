// Conditions on widgets for the tests' waits (WaitFor.h).
#pragma once

#include <QWidget>
#include <QWindow>

// The widget's window is shown on the (offscreen) screen, so it paints and takes input.
inline bool IsExposed(const QWidget* pWidget)
{
    const QWindow* pWindow = pWidget->window()->windowHandle();
    return pWindow != nullptr && pWindow->isExposed();
}
