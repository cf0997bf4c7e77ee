// Cursors by resource id: the program's hand cursor 213, the sizing cursor 106, and the
// system cursors by their standard ids. Unknown ids give the arrow.
#pragma once

#include "platform/WinTypes.h"

#include <QCursor>

constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;
constexpr UINT IDC_SIZEALL = 32646;
constexpr UINT IDC_NO = 32648;
constexpr UINT IDC_SYSTEM_HAND = 32649;

class CCursors
{
public:
    static QCursor Load(UINT nId);
    static Qt::CursorShape Shape(UINT nId);
};
