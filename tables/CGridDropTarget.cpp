/*
 * Drag-and-drop events on a grid's viewport are passed to the grid itself. Register installs this
 * object as an event filter on the viewport and turns on drops there. eventFilter turns each Qt
 * drag event into a call to OnDragEnter, OnDragOver, OnDragLeave or OnDrop, which hand it to the
 * CGridCtrl only when the event comes from that same viewport. The grid is held through a
 * QPointer, so once it is destroyed GridWindow() yields null and every handler refuses. The
 * destructor calls Revoke, so drops are switched off again when the target goes away.
 */
#include "tables/CGridDropTarget.h"

#include "tables/CGridCtrl.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLoggingCategory>

// Only declares the category used by the qCDebug calls; its definition has to exist once elsewhere
// in the program for the link to succeed.
Q_DECLARE_LOGGING_CATEGORY(lcGrid)

namespace {

// Qt reports the position as floating point; toPoint rounds it to the nearest pixel. Drag-move and
// drag-enter events derive from QDropEvent, so this serves all three kinds.
CPoint PointOf(const QDropEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    return {pt.x(), pt.y()};
}

} // namespace

CGridDropTarget::CGridDropTarget() = default;

CGridDropTarget::~CGridDropTarget()
{
    // If the grid is already gone, GridWindow() is null and Revoke only clears the flag.
    Revoke();
}

BOOL CGridDropTarget::Register(QObject* pGridCtrl)
{
    // A second Register is refused and the first grid stays the target.
    if (m_bRegistered)
        return FALSE;
    // qobject_cast yields null both for a null object and for an object that is not a CGridCtrl.
    auto* pGrid = qobject_cast<CGridCtrl*>(pGridCtrl);
    if (pGrid == nullptr)
        return FALSE;
    m_pGridCtrl = pGrid;
    // The filter and the accept-drops flag go on the viewport, which is the window that
    // GridWindow() later compares every event's source against.
    QWidget* pWindow = pGrid->viewport();
    pWindow->setAcceptDrops(true);
    pWindow->installEventFilter(this);
    m_bRegistered = TRUE;
    return m_bRegistered;
}

void CGridDropTarget::Revoke()
{
    // The flag is cleared first, so eventFilter passes everything to the base class from here on,
    // even when the grid is already gone.
    m_bRegistered = FALSE;
    if (QWidget* pWindow = GridWindow()) {
        pWindow->removeEventFilter(this);
        pWindow->setAcceptDrops(false);
    }
}

QWidget* CGridDropTarget::GridWindow() const
{
    return m_pGridCtrl != nullptr ? m_pGridCtrl->viewport() : nullptr;
}

Qt::DropAction CGridDropTarget::OnDragEnter(QWidget* pWnd, const QMimeData* pDataObject,
                                            Qt::KeyboardModifiers keyState, CPoint point)
{
    qCDebug(lcGrid, "In CGridDropTarget::OnDragEnter");
    // The null test matters: after the grid is destroyed GridWindow() is null too, and without it
    // a null pWnd would match and m_pGridCtrl would be dereferenced.
    if (pWnd == nullptr || pWnd != GridWindow())
        return Qt::IgnoreAction;
    return m_pGridCtrl->OnDragEnter(pDataObject, keyState, point);
}

Qt::DropAction CGridDropTarget::OnDragOver(QWidget* pWnd, const QMimeData* pDataObject,
                                           Qt::KeyboardModifiers keyState, CPoint point)
{
    if (pWnd == nullptr || pWnd != GridWindow())
        return Qt::IgnoreAction;
    return m_pGridCtrl->OnDragOver(pDataObject, keyState, point);
}

BOOL CGridDropTarget::OnDrop(QWidget* pWnd, const QMimeData* pDataObject, Qt::DropAction dropEffect,
                             CPoint point)
{
    qCDebug(lcGrid, "In CGridDropTarget::OnDrop");
    if (pWnd == nullptr || pWnd != GridWindow())
        return FALSE;
    return m_pGridCtrl->OnDrop(pDataObject, dropEffect, point);
}

void CGridDropTarget::OnDragLeave(QWidget* pWnd)
{
    qCDebug(lcGrid, "In CGridDropTarget::OnDragLeave");
    if (pWnd != nullptr && pWnd == GridWindow())
        m_pGridCtrl->OnDragLeave();
}

Qt::DropAction CGridDropTarget::OnDragScroll(QWidget* pWnd, Qt::KeyboardModifiers keyState, CPoint)
{
    if (pWnd == nullptr || pWnd != GridWindow())
        return Qt::IgnoreAction;
    // The key state alone picks the action; the point is not used.
    return (keyState & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

// The window's drag events, answered by the grid: an accepted event carries the grid's
// action, a refused one shows the no-drop cursor.
bool CGridDropTarget::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    auto* pWnd = qobject_cast<QWidget*>(pWatched);
    // Events of other objects, and all events after Revoke, go to the base class untouched.
    if (!m_bRegistered || pWnd == nullptr || pWnd != GridWindow())
        return QObject::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* pDrag = static_cast<QDragMoveEvent*>(pEvent);
        const CPoint point = PointOf(pDrag);
        const Qt::DropAction action =
            pEvent->type() == QEvent::DragEnter
                ? OnDragEnter(pWnd, pDrag->mimeData(), pDrag->modifiers(), point)
                : OnDragOver(pWnd, pDrag->mimeData(), pDrag->modifiers(), point);
        if (action != Qt::IgnoreAction) {
            pDrag->setDropAction(action);
            pDrag->accept();
        } else {
            pDrag->ignore();
        }
        // Returning true keeps the viewport from handling drag events on its own, whether the grid
        // took the drag or not.
        return true;
    }
    case QEvent::DragLeave:
        OnDragLeave(pWnd);
        pEvent->accept();
        return true;
    case QEvent::Drop: {
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        // The drop is accepted only when the grid reports that it used the data; the action passed
        // on is the one Qt proposes.
        if (OnDrop(pWnd, pDrop->mimeData(), pDrop->dropAction(), PointOf(pDrop)))
            pDrop->accept();
        else
            pDrop->ignore();
        return true;
    }
    default:
        return QObject::eventFilter(pWatched, pEvent);
    }
}
