// Qt keys as the classic virtual-key codes the grid and its editors pass as data (the key
// that ended an edit, the first key of an edit): Tab 9, Enter 13, Esc 27, the page and
// arrow keys 0x21-0x28, Delete, Backspace, letters and digits as their capitals.
#pragma once

#include "platform/WinTypes.h"

// 0 for a key without a code here.
UINT GridVirtualKey(int nQtKey);
