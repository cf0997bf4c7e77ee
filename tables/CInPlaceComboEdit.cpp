/*
 * Makes the line edit of an in-place drop list. It swallows Alt with a character and offers no
 * context menu or drops. When it loses focus to anywhere outside the list, it ends the list's
 * edit.
 */
#include "tables/CInPlaceComboEdit.h"

#include "tables/CInPlaceList.h"

#include <QFocusEvent>
#include <QKeyEvent>

CInPlaceComboEdit::CInPlaceComboEdit(CInPlaceList* pList) : QLineEdit(pList), m_pList(pList)
{
    setObjectName(QStringLiteral("InPlaceComboEdit"));
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void CInPlaceComboEdit::keyPressEvent(QKeyEvent* pEvent)
{
    if ((pEvent->modifiers() & Qt::AltModifier) && !pEvent->text().isEmpty()) {
        pEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
}

void CInPlaceComboEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    if (!m_pList->IsFocusWithinList(pEvent))
        m_pList->EndEdit();
}
