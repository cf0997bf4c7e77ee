// The system colours the grid and its title tip are drawn in, by their classic indices,
// read from the application palette; and COLORREF (red in the low byte) to QColor.
#pragma once

#include "platform/WinTypes.h"

#include <QColor>

constexpr int COLOR_WINDOW = 5;         // palette Base
constexpr int COLOR_WINDOWTEXT = 8;     // WindowText
constexpr int COLOR_HIGHLIGHT = 13;     // Highlight
constexpr int COLOR_HIGHLIGHTTEXT = 14; // HighlightedText
constexpr int COLOR_BTNFACE = 15;       // Button
constexpr int COLOR_BTNSHADOW = 16;     // Dark
constexpr int COLOR_3DHIGHLIGHT = 20;   // Light
constexpr int COLOR_3DDKSHADOW = 21;    // Shadow
constexpr int COLOR_3DLIGHT = 22;       // Midlight
constexpr int COLOR_INFOTEXT = 23;      // ToolTipText
constexpr int COLOR_INFOBK = 24;        // ToolTipBase

// The colour of index nIndex in the application palette; black for an unknown index.
COLORREF GridSysColor(int nIndex);

// The COLORREF as a QColor. Never given CLR_GRID_DEFAULT, which is not a colour.
inline QColor GridQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}
