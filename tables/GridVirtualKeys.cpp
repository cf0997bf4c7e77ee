/*
 * Translates a Qt key code into the classic virtual-key code the grid and its editors carry as
 * data. Named keys come from a table, letters and digits from a range rule, and any other key
 * gives 0.
 */
#include "tables/GridVirtualKeys.h"

#include <Qt>

UINT GridVirtualKey(int nQtKey)
{
    switch (nQtKey) {
    // Backtab (Shift+Tab) maps to plain Tab; the result does not carry the shift state.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    // Both the main Return key and the keypad Enter give VK_RETURN.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        break;
    }
    // Qt's codes of letters and digits are their capitals' ASCII codes, as the virtual keys.
    if ((nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z) ||
        (nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9))
        return static_cast<UINT>(nQtKey);
    // Keys such as function keys or punctuation give 0.
    return 0;
}
