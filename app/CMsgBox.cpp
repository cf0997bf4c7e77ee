/*
 * A hidden, zero-sized child window that answers its own message box. Create runs once and makes
 * the one-shot timer. Show starts the timer on the scaled clock before raising the box. When it
 * fires, PressEnter posts a Return press and release to the active modal widget, or to the focus
 * widget when there is none.
 */
#include "app/CMsgBox.h"

#include "platform/CTiming.h"
#include "res/AfxMessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>

CMsgBox::CMsgBox()
{
    setObjectName(QString::fromLatin1(kWindowName));
    hide();
}

CMsgBox::CMsgBox(QWidget* pParent) : CMsgBox()
{
    Create(pParent);
}

bool CMsgBox::Create(QWidget* pParent)
{
    if (m_bCreated)
        return true;
    setParent(pParent);
    setProperty("ctrlId", kControlId);
    setGeometry(0, 0, 0, 0);
    hide();
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &CMsgBox::OnTimer);
    m_bCreated = true;
    return true;
}

void CMsgBox::Show(const QString& strText)
{
    m_strText = strText;
    // Before Create there is no timer, so the box waits for a real answer.
    if (m_pTimer != nullptr)
        m_pTimer->start(
            std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(1000)));
    AfxMessageBox(strText, MB_OK, 0);
}

void CMsgBox::OnTimer()
{
    PressEnter();
}

void CMsgBox::PressEnter()
{
    QWidget* pTarget = QApplication::activeModalWidget();
    if (pTarget == nullptr)
        pTarget = QApplication::focusWidget();
    if (pTarget == nullptr)
        return;
    QApplication::postEvent(pTarget,
                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QApplication::postEvent(pTarget,
                            new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
}
