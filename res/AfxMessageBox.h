// Raising the program's message box from any window of the program.
//
// The value argument is the box's time-out or caption selector, never a help id:
// 2000 a notice (closes after 2 s), 2001 a failure (after 2.001 s), another positive
// value a time-out in milliseconds, -2..-5 a fixed caption without time-out, 0 a plain
// box. Raised with a string id and no value, the id itself is the value.
//
// The application installs the handler that shows the box (its DoMessageBox); tests
// install one that answers without a window. Without a handler nothing is shown and
// the box answers as if it had timed out.
#pragma once

#include "platform/WinTypes.h"
#include "res/WinResTypes.h"

#include <QString>
#include <functional>

class QWidget;

using MessageBoxHandler = std::function<int(const QString& strText, UINT nType, int nValue)>;

// Returns the handler that was installed before.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

constexpr int kMessageValueFromId = -1;

int AfxMessageBox(const QString& strText, UINT nType = MB_OK, int nValue = 0);
int AfxMessageBox(UINT nIdPrompt, UINT nType = MB_OK, int nValue = kMessageValueFromId);

// Owner, caption and language are not used: the caption comes from the value.
int MessageBoxTimeout(QWidget* pOwner, const QString& strText, const QString& strCaption,
                      UINT nType, int nLanguage, int nValue);

// The answer of a box of this type that closes by its time-out.
int TimeoutAnswer(UINT nType);
