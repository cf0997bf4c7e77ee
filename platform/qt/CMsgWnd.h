// Base of every window that takes program messages: a Qt widget class (QWidget,
// QDialog, QPushButton ...) with a message target and message-map dispatch.
//
//     class COutputDlg : public CMsgWnd<QDialog>
//     {
//         Q_OBJECT
//     protected:
//         bool OnProgramMessage(UINT, WPARAM, LPARAM, LRESULT&) override;  // the message map
//     };
//
// Others reach the window through MessageTarget() (any thread, posting) or
// CQtMessageTarget::Send (interface thread only).
#pragma once

#include "platform/MessageMap.h"
#include "platform/qt/CQtMessageTarget.h"

#include <QEvent>
#include <memory>

template <class TBase>
class CMsgWnd : public TBase, public IMessageHandler
{
public:
    template <class... Args>
    explicit CMsgWnd(Args&&... args)
        : TBase(std::forward<Args>(args)...),
          m_pTarget(std::make_shared<CQtMessageTarget>(this, this))
    {
    }
    ~CMsgWnd() override { m_pTarget->Detach(); }

    // The target stays valid as long as someone holds it; after the window is gone,
    // posting to it does nothing.
    std::shared_ptr<IMessageTarget> MessageTarget() const { return m_pTarget; }

    bool PostMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return m_pTarget->PostMessage(nMsg, wParam, lParam);
    }
    LRESULT SendMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return m_pTarget->SendMessage(nMsg, wParam, lParam);
    }

    bool OnProgramMessage(UINT, WPARAM, LPARAM, LRESULT&) override { return false; }

protected:
    bool event(QEvent* pEvent) override
    {
        if (CQtMessageTarget::Deliver(pEvent, this))
            return true;
        return TBase::event(pEvent);
    }

private:
    std::shared_ptr<CQtMessageTarget> m_pTarget;
};
