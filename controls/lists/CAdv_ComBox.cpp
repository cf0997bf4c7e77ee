/*
 * Left presses are accepted and turned into a WM_COMMAND with id 2729 to the parent, so the list
 * never drops; other buttons keep the combo box's own handling.
 */
#include "controls/lists/CAdv_ComBox.h"

#include "platform/qt/CQtMessageTarget.h"

#include <QMouseEvent>

CAdv_ComBox::CAdv_ComBox(QWidget* pParent) : CControlWnd<QComboBox>(pParent)
{
    SetAccessibleBase(QStringLiteral("Source list"));
}

void CAdv_ComBox::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        CControlWnd<QComboBox>::mousePressEvent(pEvent);
        return;
    }
    pEvent->accept();
    SendToParent(WM_COMMAND, MAKEWPARAM(kClickCommand, 0), reinterpret_cast<LPARAM>(this));
}
