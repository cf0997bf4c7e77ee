// What the grid and its in-place editors share about typed text: the character a key
// types (as the window system's character message carries it), whether a character takes
// two bytes in the device's code page (GBK), and the widget an editor lives in.
#pragma once

#include "platform/WinTypes.h"

class QKeyEvent;
class QString;
class QWidget;

namespace InPlaceText {

// Tab 9, Enter 13, Esc 27, Backspace 8, or the printable character; 0 for a key that types
// none (Delete, the arrows, control characters).
UINT CharCodeOf(const QKeyEvent* pEvent);

// True for a character that takes two bytes in GBK.
bool IsDoubleByte(UINT nChar);
bool HasDoubleByte(const QString& strText);

// The grid's viewport for a grid (a scroll area), else the widget itself.
QWidget* ParentFor(QWidget* pGrid);

} // namespace InPlaceText
