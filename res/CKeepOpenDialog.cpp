/*
 * Stops Enter, Return and Escape from ending a modal dialog, whether pressed in the dialog or in a
 * watched control, by moving focus to the dialog instead. Only a close event ends it, and that
 * reports IDCANCEL.
 */
#include "res/CKeepOpenDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

CKeepOpenDialog::CKeepOpenDialog(QWidget* pParent) : CModalDialog(pParent)
{
    setFocusPolicy(Qt::ClickFocus);
}

CKeepOpenDialog::~CKeepOpenDialog()
{
    // Controls already destroyed read as null through QPointer and are skipped. The rest stop
    // reporting key events to this dialog as it goes away.
    for (const QPointer<QWidget>& pControl : m_watched) {
        if (pControl != nullptr)
            pControl->removeEventFilter(this);
    }
}

bool CKeepOpenDialog::IsCloseKey(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape;
}

void CKeepOpenDialog::WatchKeys(QWidget* pControl)
{
    pControl->installEventFilter(this);
    m_watched.push_back(pControl);
}

void CKeepOpenDialog::reject()
{
    setFocus(Qt::OtherFocusReason);
}

void CKeepOpenDialog::closeEvent(QCloseEvent* pEvent)
{
    EndDialog(IDCANCEL);
    pEvent->accept();
}

void CKeepOpenDialog::keyPressEvent(QKeyEvent* pEvent)
{
    if (IsCloseKey(pEvent->key())) {
        setFocus(Qt::OtherFocusReason);
        pEvent->accept();
        return;
    }
    CModalDialog::keyPressEvent(pEvent);
}

bool CKeepOpenDialog::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress && IsCloseKey(static_cast<QKeyEvent*>(pEvent)->key())) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return CModalDialog::eventFilter(pWatched, pEvent);
}
