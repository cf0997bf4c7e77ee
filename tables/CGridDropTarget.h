// The grid's drop target: Register turns on drops for the grid's window (its viewport)
// and forwards the window's drag events to the grid (OnDragEnter, OnDragOver, OnDragLeave,
// OnDrop), which decides what a drop does; Revoke turns them off. Text is the only thing
// a grid takes. The grid never scrolls while something is dragged over it.
#pragma once

#include "platform/CPoint.h"
#include "platform/WinTypes.h"

#include <QObject>
#include <QPointer>

class CGridCtrl;
class QMimeData;
class QWidget;

class CGridDropTarget : public QObject
{
    Q_OBJECT

public:
    CGridDropTarget();
    ~CGridDropTarget() override;

    // FALSE when already registered, or when the object is not a grid.
    BOOL Register(QObject* pGridCtrl);
    void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }

    // For the registered grid's window, the grid's answer; for any other window none.
    Qt::DropAction OnDragEnter(QWidget* pWnd, const QMimeData* pDataObject,
                               Qt::KeyboardModifiers keyState, CPoint point);
    Qt::DropAction OnDragOver(QWidget* pWnd, const QMimeData* pDataObject,
                              Qt::KeyboardModifiers keyState, CPoint point);
    BOOL OnDrop(QWidget* pWnd, const QMimeData* pDataObject, Qt::DropAction dropEffect,
                CPoint point);
    void OnDragLeave(QWidget* pWnd);
    // Copy with Ctrl held, else move; never a scroll.
    Qt::DropAction OnDragScroll(QWidget* pWnd, Qt::KeyboardModifiers keyState, CPoint point);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QWidget* GridWindow() const;

    QPointer<CGridCtrl> m_pGridCtrl;
    BOOL m_bRegistered = FALSE;
};
