#include "controls/lists/CJodeListCtrl.h"

#include <QMouseEvent>

CJodeListCtrl::CJodeListCtrl(QWidget* pParent) : CControlWnd<QTreeWidget>(pParent)
{
    SetAccessibleBase(QStringLiteral("List"));
    setRootIsDecorated(false);
    // A click must not take the focus either: the list is reached by Tab only.
    setFocusPolicy(Qt::TabFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
}

void CJodeListCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
}

void CJodeListCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
}

void CJodeListCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
}

void CJodeListCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
}
