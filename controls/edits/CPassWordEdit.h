// CPassWordEdit: an edit that takes only Backspace, the digits and the ASCII letters as
// typed characters; every other character (space, punctuation, anything beyond ASCII,
// typed or from the input method) is dropped. Keys without a character (arrows, Delete,
// shortcuts such as paste) keep their usual meaning.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QLineEdit>

class CPassWordEdit : public CControlWnd<QLineEdit>
{
    Q_OBJECT

public:
    explicit CPassWordEdit(QWidget* pParent = nullptr);

    // Backspace, '0'..'9', 'A'..'Z' or 'a'..'z'.
    static bool IsAccepted(char32_t ch);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;
};
