/*
 * Moves the main window while the left button drags on a widget's bare background. Press records
 * the cursor's global position and the window's position, Move places the window at its start plus
 * the cursor's offset, and Release or Watch end the drag. The mouse is grabbed and tracking forced
 * on for the drag's length; End restores the earlier tracking and does nothing when no drag is
 * running.
 */
#include "app/CWindowDrag.h"

#include "app/CMainFrame.h"
#include "app/CVXM350App.h"
#include "controls/base/MouseCapture.h"

#include <QMouseEvent>
#include <QWidget>

void CWindowDrag::Press(const QMouseEvent& event)
{
    const QPoint pt = event.position().toPoint();
    if (event.button() != Qt::LeftButton || !m_rcArea.contains(pt) ||
        m_widget.childAt(pt) != nullptr)
        return;
    QWidget* pMain = theApp.GetMainWnd();
    m_ptDragStart = event.globalPosition().toPoint();
    m_ptWindowStart = pMain != nullptr ? pMain->pos() : QPoint();
    m_bDragging = true;
    // Moves without a button reach a widget only while it tracks the mouse: the one that
    // shows the release went elsewhere must arrive.
    m_bTrackedBeforeDrag = m_widget.hasMouseTracking();
    m_widget.setMouseTracking(true);
    m_widget.grabMouse();
}

void CWindowDrag::Move(const QMouseEvent& event)
{
    if (!m_bDragging)
        return;
    if (QWidget* pMain = theApp.GetMainWnd())
        pMain->move(m_ptWindowStart + event.globalPosition().toPoint() - m_ptDragStart);
}

void CWindowDrag::Release(const QMouseEvent& event)
{
    if (event.button() == Qt::LeftButton)
        End();
}

void CWindowDrag::Watch(QEvent& event)
{
    if (m_bDragging && MouseCapture::EndsDrag(m_widget, event))
        End();
}

void CWindowDrag::End()
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    m_widget.releaseMouse();
    m_widget.setMouseTracking(m_bTrackedBeforeDrag);
}
