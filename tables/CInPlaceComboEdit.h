// The edit field of an in-place drop list with an edit field (CBS_DROPDOWN): when it
// loses the keyboard focus, other than to the drop list's own popup, the list's edit ends.
// Alt with a character does nothing; there is no context menu.
#pragma once

#include <QLineEdit>

class CInPlaceList;

class CInPlaceComboEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CInPlaceComboEdit(CInPlaceList* pList);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    CInPlaceList* m_pList;
};
