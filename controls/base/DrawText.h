// Text drawing with the DrawText format flags the controls are configured with
// (DT_CENTER, DT_VCENTER | DT_SINGLELINE ...), mapped onto QPainter:
// - horizontal: DT_LEFT (0), DT_CENTER, DT_RIGHT;
// - vertical: DT_VCENTER and DT_BOTTOM act only together with DT_SINGLELINE, as they
//   do for the window system; otherwise the text starts at the top;
// - DT_WORDBREAK wraps at word boundaries; without it and without DT_SINGLELINE only
//   line breaks in the text start new lines;
// - "&" marks a mnemonic (shown underlined, "&&" shows one "&") unless DT_NOPREFIX;
// - DT_END_ELLIPSIS, DT_PATH_ELLIPSIS and DT_WORD_ELLIPSIS shorten a line that does not
//   fit (at the end, in the middle, or at a word boundary followed by "...").
// DT_NOCLIP is accepted; a widget never paints outside itself anyway.
#pragma once

#include "platform/WinTypes.h"

#include <QRect>
#include <QString>

class QPainter;

constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_PATH_ELLIPSIS = 0x4000;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
constexpr UINT DT_WORD_ELLIPSIS = 0x40000;

// Qt alignment and text flags of a format (without the ellipsis, which DrawText applies).
int DrawTextQtFlags(UINT nFormat);

// The line as it is drawn with the ellipsis flags of nFormat in nWidth pixels.
QString ElideForFormat(const class QFontMetrics& metrics, const QString& strText, int nWidth,
                       UINT nFormat);

void DrawText(QPainter& painter, const QString& strText, const QRect& rect, UINT nFormat);
