/*
 * Runs each typed key and each committed input-method string through IsAccepted. A key press
 * holding a refused character is consumed before QLineEdit sees it; committed text is cut down to
 * the accepted characters and inserted.
 */
#include "controls/edits/CPassWordEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

CPassWordEdit::CPassWordEdit(QWidget* pParent) : CControlWnd<QLineEdit>(pParent)
{
    SetAccessibleBase(QStringLiteral("Password"));
}

bool CPassWordEdit::IsAccepted(char32_t ch)
{
    // 8 is the character that Backspace carries.
    return ch == 8 || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') ||
           (ch >= 'a' && ch <= 'z');
}

void CPassWordEdit::keyPressEvent(QKeyEvent* pEvent)
{
    const QString strText = pEvent->text();
    // Keys that type nothing, and control characters other than Backspace (Ctrl+V ...),
    // are not characters for the filter.
    const bool bTypes = !strText.isEmpty() && strText.at(0).unicode() >= 0x20;
    if (bTypes) {
        for (const char32_t ch : strText.toUcs4()) {
            // One refused character drops the whole key press.
            if (!IsAccepted(ch)) {
                pEvent->accept();
                return;
            }
        }
    }
    CControlWnd<QLineEdit>::keyPressEvent(pEvent);
}

void CPassWordEdit::inputMethodEvent(QInputMethodEvent* pEvent)
{
    QString strKept;
    // Composition text is never shown; a commit of "a1é" inserts "a1".
    for (const char32_t ch : pEvent->commitString().toUcs4()) {
        if (IsAccepted(ch))
            strKept += QString::fromUcs4(&ch, 1);
    }
    if (!strKept.isEmpty())
        insert(strKept);
    pEvent->accept();
}
