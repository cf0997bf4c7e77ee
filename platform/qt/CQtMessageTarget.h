// The message target of one Qt window: posts program messages to the window's event
// queue from any thread, and sends them synchronously on the window's own thread.
// When the window is destroyed it detaches itself; later posts are dropped and
// return false, so a worker holding the target never touches a dead window.
#pragma once

#include "platform/IMessageTarget.h"
#include "platform/MessageMap.h"

#include <memory>
#include <mutex>

class QObject;

class CQtMessageTarget : public IMessageTarget
{
public:
    CQtMessageTarget(QObject* pReceiver, IMessageHandler* pHandler);

    bool PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

    void Detach();

    // Post or send to any QObject: a window with a message map handles the message,
    // other objects ignore it.
    static bool Post(QObject* pReceiver, UINT nMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT Send(QObject* pReceiver, UINT nMsg, WPARAM wParam, LPARAM lParam);

    // Delivers a CProgramMessageEvent to its handler; true when the event was one.
    static bool Deliver(class QEvent* pEvent, IMessageHandler* pHandler);

private:
    std::mutex m_mutex;
    QObject* m_pReceiver;
    IMessageHandler* m_pHandler;
};
