// What the skinned buttons read from the style word of their template row.
#pragma once

#include "controls/base/DrawText.h"
#include "platform/WinTypes.h"

constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_OWNERDRAW_TYPE = 0x000B;
constexpr DWORD BS_LEFT = 0x0100;
constexpr DWORD BS_RIGHT = 0x0200;
constexpr DWORD BS_CENTER = 0x0300;
constexpr DWORD WS_GROUP_STYLE = 0x00020000;

// Draw mode of a skinned button: 2 for a check box ((type & 3) == 3), 4 for a radio
// button ((type & 9) == 9), both drawn by the system; 0, drawn by the button, for every
// other type. A row that is owner-drawn already (type 11, which the bit tests would
// take for a check box) is a button that draws itself.
constexpr int ButtonDrawMode(DWORD dwStyle)
{
    const DWORD dwType = dwStyle & BS_TYPEMASK;
    if (dwType == BS_OWNERDRAW_TYPE)
        return 0;
    if ((dwType & 3) == 3)
        return 2;
    if ((dwType & 9) == 9)
        return 4;
    return 0;
}

// Horizontal alignment of the caption from BS_LEFT / BS_RIGHT / BS_CENTER.
constexpr UINT ButtonTextAlign(DWORD dwStyle)
{
    switch (dwStyle & BS_CENTER) {
    case BS_LEFT:
        return DT_LEFT;
    case BS_RIGHT:
        return DT_RIGHT;
    default:
        return DT_CENTER;
    }
}
