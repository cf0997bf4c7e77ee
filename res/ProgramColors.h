// The program's colours as Qt takes them. The values themselves are the model's
// (model/image/ProgramColors.h: curve colours as ARGB, the dialog background as a COLORREF).
#pragma once

#include "model/image/ProgramColors.h"

#include <QColor>

// ARGB: alpha in the top byte, then red, green, blue (as the curve colours are written).
constexpr QColor ArgbToQColor(ARGB argb)
{
    return QColor(ArgbRed(argb), ArgbGreen(argb), ArgbBlue(argb), ArgbAlpha(argb));
}

// COLORREF: red in the low byte (0x00BBGGRR), opaque.
constexpr QColor ColorRefToQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}
