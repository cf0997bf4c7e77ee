// The program's colours. Curve colours are ARGB (alpha in the top byte, as the drawing
// layer takes them); the dialog background is a COLORREF (red in the low byte).
#pragma once

#include "platform/WinTypes.h"

using ARGB = DWORD;

constexpr ARGB g_clrEffect = 0xDCFF0000; // curve of the effect block
constexpr ARGB g_clrMic1 = 0xFFFF8033;   // microphone 1
constexpr ARGB g_clrMusic1 = 0xFF00FFFF; // music inputs 1..4
constexpr ARGB g_clrMusic2 = 0xFFDF127B;
constexpr ARGB g_clrMusic3 = 0xFF027BC0;
constexpr ARGB g_clrMusic4 = 0xFFFFFF00;
constexpr ARGB g_clrOutput1 = 0xFFFF0000; // outputs 1..12
constexpr ARGB g_clrOutput2 = 0xFF00C000;
constexpr ARGB g_clrOutput3 = 0xFF8080C0;
constexpr ARGB g_clrOutput4 = 0xFFFF40FF;
constexpr ARGB g_clrOutput5 = 0xFF00C0C0;
constexpr ARGB g_clrOutput6 = 0xFFC0A800;
constexpr ARGB g_clrOutput7 = 0xFF7D8000;
constexpr ARGB g_clrOutput8 = 0xFF0000FF;
constexpr ARGB g_clrOutput9 = 0xFF7D8000;
constexpr ARGB g_clrOutput10 = 0xFF0000FF;
constexpr ARGB g_clrOutput11 = 0x963200FF;
constexpr ARGB g_clrOutput12 = 0x640032FF;
constexpr ARGB g_clrGraphLine = 0xFF3A82FF; // the shown curve of the response graph
constexpr ARGB g_clrGraphGrey = 0xFF646464; // other shown curves, bypassed curves

// Background of every dialog and of the main view: RGB(227, 228, 238).
constexpr COLORREF g_clrDialogBack = 0xEEE4E3;

constexpr int ArgbAlpha(ARGB c)
{
    return static_cast<int>(c >> 24);
}
constexpr int ArgbRed(ARGB c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int ArgbGreen(ARGB c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int ArgbBlue(ARGB c)
{
    return static_cast<int>(c & 0xFF);
}
