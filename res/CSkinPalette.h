// The program's palette: one quiet set of colours for every skin, dialog and control.
// It is built around the colours the program pins: the dialog background
// RGB(227, 228, 238) and the graph's line colour 0xFF3A82FF, which is the accent.
#pragma once

#include "model/image/ProgramColors.h"

#include <QColor>

namespace SkinPalette {

// RGB(227, 228, 238), the model's g_clrDialogBack.
inline constexpr QRgb kDialogBack = 0xFF000000u | (QRgb(GetRValue(g_clrDialogBack)) << 16) |
                                    (QRgb(GetGValue(g_clrDialogBack)) << 8) |
                                    QRgb(GetBValue(g_clrDialogBack));
inline constexpr QRgb kPanel = 0xFFEDEEF5;
inline constexpr QRgb kPanelLight = 0xFFF7F8FC;
inline constexpr QRgb kPanelShade = 0xFFD6D8E4;
inline constexpr QRgb kLine = 0xFFC3C6D6;
inline constexpr QRgb kLineStrong = 0xFF9EA3B8;
inline constexpr QRgb kInk = 0xFF23283A;
inline constexpr QRgb kInkMuted = 0xFF5B6178;
inline constexpr QRgb kInkDisabled = 0xFFA4A8B8;

// The header band of the main view and the faces that sit on it.
inline constexpr QRgb kHeaderTop = 0xFF2F354A;
inline constexpr QRgb kHeaderBottom = 0xFF21263A;
inline constexpr QRgb kHeaderEdge = 0xFF141826;
inline constexpr QRgb kHeaderInk = 0xFFE9ECF5;
inline constexpr QRgb kHeaderInkMuted = 0xFF9AA1BA;
inline constexpr QRgb kHeaderFace = 0xFF3B4259;
inline constexpr QRgb kHeaderFaceLow = 0xFF313749;
inline constexpr QRgb kHeaderFaceLine = 0xFF515A77;

inline constexpr QRgb kAccent = g_clrGraphLine; // the response graph's line colour
inline constexpr QRgb kAccentLight = 0xFF6AA2FF;
inline constexpr QRgb kAccentDark = 0xFF2563D9;
inline constexpr QRgb kGood = 0xFF2EAD67;
inline constexpr QRgb kGoodLight = 0xFF5CD08E;
inline constexpr QRgb kAlert = 0xFFE04848;
inline constexpr QRgb kAlertLight = 0xFFF06A6A;
inline constexpr QRgb kLampOff = 0xFF4A5066;

} // namespace SkinPalette
