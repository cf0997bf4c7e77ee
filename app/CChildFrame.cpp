/*
 * Hosts one view's widget in the main frame's client area, keeps it filling the frame on each
 * resize, and removes the frame after telling the view to stop.
 */
#include "app/CChildFrame.h"

#include "app/CMainFrame.h"
#include "app/CViewBase.h"

CChildFrame::CChildFrame(QWidget* pClientArea) : QWidget(pClientArea)
{
    setObjectName(QStringLiteral("ChildFrame"));
    setGeometry(0, 0, kCreateWidth, kCreateHeight);
}

void CChildFrame::SetView(CViewBase* pView)
{
    m_pView = pView;
    // A null view only clears the stored pointer.
    if (QWidget* pWidget = pView != nullptr ? pView->GetWidget() : nullptr) {
        pWidget->setParent(this);
        pWidget->setGeometry(rect());
    }
}

void CChildFrame::ShowMaximized()
{
    setGeometry(CMainFrame::ChildClientRect());
    m_bMaximized = true;
    show();
    raise();
}

void CChildFrame::DestroyWindow()
{
    if (m_pView != nullptr)
        m_pView->OnDestroy();
    hide();
    deleteLater();
}

void CChildFrame::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    if (QWidget* pWidget = m_pView != nullptr ? m_pView->GetWidget() : nullptr)
        pWidget->setGeometry(rect());
}
