/*
 * Routes program messages to a window's handler. A post queues a CProgramMessageEvent to the
 * receiver, and Deliver later hands it to the handler from the window's event(). A send calls the
 * handler directly on the receiver's thread and falls back to a post from any other thread. The
 * mutex guards the receiver and handler pointers, which Detach clears, so later posts fail and
 * sends return 0. The static Post and Send serve any QObject and find the handler by dynamic_cast.
 */
#include "platform/qt/CQtMessageTarget.h"

#include "platform/qt/CProgramMessageEvent.h"

#include <QCoreApplication>
#include <QThread>

CQtMessageTarget::CQtMessageTarget(QObject* pReceiver, IMessageHandler* pHandler)
    : m_pReceiver(pReceiver), m_pHandler(pHandler)
{
}

bool CQtMessageTarget::PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    std::scoped_lock lock(m_mutex);
    if (m_pReceiver == nullptr)
        return false;
    // Posting under the lock keeps Detach from clearing the receiver between the check and the
    // post.
    QCoreApplication::postEvent(m_pReceiver, new CProgramMessageEvent(nMsg, wParam, lParam));
    return true;
}

LRESULT CQtMessageTarget::SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    QObject* pReceiver = nullptr;
    IMessageHandler* pHandler = nullptr;
    {
        std::scoped_lock lock(m_mutex);
        pReceiver = m_pReceiver;
        pHandler = m_pHandler;
    }
    if (pReceiver == nullptr || pHandler == nullptr)
        return 0;
    // A send from another thread returns 0, not the handler's result, which that thread never
    // sees.
    if (QThread::currentThread() != pReceiver->thread()) {
        // A send from another thread would block it on the interface thread: post instead.
        PostMessage(nMsg, wParam, lParam);
        return 0;
    }
    LRESULT lResult = 0;
    pHandler->OnProgramMessage(nMsg, wParam, lParam, lResult);
    return lResult;
}

void CQtMessageTarget::Detach()
{
    std::scoped_lock lock(m_mutex);
    m_pReceiver = nullptr;
    m_pHandler = nullptr;
}

bool CQtMessageTarget::Post(QObject* pReceiver, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (pReceiver == nullptr)
        return false;
    QCoreApplication::postEvent(pReceiver, new CProgramMessageEvent(nMsg, wParam, lParam));
    return true;
}

LRESULT CQtMessageTarget::Send(QObject* pReceiver, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pHandler = dynamic_cast<IMessageHandler*>(pReceiver);
    if (pHandler == nullptr)
        return 0;
    if (QThread::currentThread() != pReceiver->thread()) {
        Post(pReceiver, nMsg, wParam, lParam);
        return 0;
    }
    LRESULT lResult = 0;
    pHandler->OnProgramMessage(nMsg, wParam, lParam, lResult);
    return lResult;
}

bool CQtMessageTarget::Deliver(QEvent* pEvent, IMessageHandler* pHandler)
{
    if (pEvent->type() != CProgramMessageEvent::EventType())
        return false;
    const auto* pMessage = static_cast<const CProgramMessageEvent*>(pEvent);
    LRESULT lResult = 0;
    // A posted message has no caller waiting, so lResult is discarded.
    if (pHandler != nullptr)
        pHandler->OnProgramMessage(pMessage->m_nMsg, pMessage->m_wParam, pMessage->m_lParam,
                                   lResult);
    return true;
}
