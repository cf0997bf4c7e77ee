// How a control tells its parent that the user acted on it: WM_COMMAND, sent (the parent's
// handler runs before the call returns) to the parent widget's message map, with
// wParam = the control id in the low word and the notification code (0 for a click or a
// committed value) in the high word, and lParam = the sending widget (a QWidget*), where
// the classic API passed the control's window handle. The parent reads the value from
// the control inside its handler (CNumEdit::GetValue, CNumSpin::GetPos ...).
#pragma once

#include "platform/WinTypes.h"

class QWidget;

// Sends WM_COMMAND for pControl to its parent widget; 0 when it has none.
LRESULT SendCommandToParent(QWidget* pControl, WORD nCode = 0);
