/*
 * Implements the typed-text helpers. A key event becomes the character code the editors expect, a
 * character's GBK width is found by encoding it, and a grid that is a scroll area hands its
 * viewport to an editor as parent.
 */
#include "tables/InPlaceText.h"

#include "platform/CTextBytes.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QString>

namespace InPlaceText {

UINT CharCodeOf(const QKeyEvent* pEvent)
{
    // These keys are matched first because their event text is a control character, which the test
    // below would turn into 0.
    switch (pEvent->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Backspace:
        return VK_BACK;
    default:
        break;
    }
    const QList<uint> codes = pEvent->text().toUcs4();
    // Only the first code point counts. Empty text (arrows, Delete), control characters and DEL
    // give 0.
    if (codes.isEmpty() || codes[0] < 0x20 || codes[0] == 0x7F)
        return 0;
    return codes[0];
}

bool IsDoubleByte(UINT nChar)
{
    // ASCII is always one byte, so the GBK encoding is skipped.
    if (nChar < 0x80)
        return false;
    const char32_t code = nChar;
    return CTextBytes::GbkLength(QString::fromUcs4(&code, 1).toStdString()) > 1;
}

bool HasDoubleByte(const QString& strText)
{
    for (const uint code : strText.toUcs4()) {
        if (IsDoubleByte(code))
            return true;
    }
    return false;
}

QWidget* ParentFor(QWidget* pGrid)
{
    if (auto* pArea = qobject_cast<QAbstractScrollArea*>(pGrid))
        return pArea->viewport();
    return pGrid;
}

} // namespace InPlaceText
