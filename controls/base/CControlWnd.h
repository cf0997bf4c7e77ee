// Base of the skinned controls: a Qt widget class with the program's message target
// (CMsgWnd) plus what every control of a dialog has: its control id, the style word of
// its template row, window timers with ids, and messages to its parent.
//
// The dialog builder gives a bound control the properties "ctrlId" and "ctrlStyle"; the
// control takes its style when the property arrives (PreSubclassWindow), as a control
// subclassed from a template would. Controls created in code call PreSubclassWindow
// and SetDlgCtrlID themselves.
//
// Timers: SetTimer(id, nominal ms) and KillTimer(id) as a window has them; OnTimer(id)
// runs on the interface thread. Periods are nominal and go through the time scale
// (ScaledTimerMs), so tests run them fast.
//
// Messages to the parent: a "sent" message runs the parent's handler before the call
// returns; a "posted" one is queued (CQtMessageTarget). A parent without a message map
// ignores them. A click is the command notification of controls/base/ControlNotify.h
// (WM_COMMAND, sent); buttons also keep Qt's clicked() signal.
#pragma once

#include "controls/base/ControlNotify.h"
#include "controls/base/ScaledTimer.h"
#include "platform/ProgramMessages.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "platform/qt/CQtMessageTarget.h"
#include "platform/qt/MouseKeyFlags.h"
#include "res/CCursors.h"
#include "res/CDialogBuilder.h"
#include "res/ResourceIds.h"

#include <QAbstractButton>
#include <QDynamicPropertyChangeEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWidget>
#include <map>
#include <type_traits>

template <class TBase>
class CControlWnd : public CMsgWnd<TBase>
{
public:
    explicit CControlWnd(QWidget* pParent = nullptr) : CMsgWnd<TBase>(pParent) {}
    CControlWnd(const CControlWnd&) = delete;
    CControlWnd& operator=(const CControlWnd&) = delete;
    ~CControlWnd() override
    {
        for (const auto& [nId, nQtId] : m_timers)
            this->killTimer(nQtId);
    }

    UINT GetDlgCtrlID() const { return CDialogBuilder::GetDlgCtrlId(this); }
    void SetDlgCtrlID(UINT nId) { CDialogBuilder::SetDlgCtrlId(this, nId); }

    // The template style the control was subclassed with (0 before).
    DWORD GetStyle() const { return m_dwStyle; }
    virtual void PreSubclassWindow(DWORD dwStyle) { m_dwStyle = dwStyle; }

    // Starts or restarts timer nIdEvent with a nominal period in milliseconds.
    void SetTimer(UINT nIdEvent, UINT nElapseMs)
    {
        KillTimer(nIdEvent);
        m_timers[nIdEvent] = this->startTimer(ScaledTimerMs(nElapseMs));
    }
    void KillTimer(UINT nIdEvent)
    {
        if (auto it = m_timers.find(nIdEvent); it != m_timers.end()) {
            this->killTimer(it->second);
            m_timers.erase(it);
        }
    }
    bool IsTimerSet(UINT nIdEvent) const { return m_timers.count(nIdEvent) != 0; }

    // The mouse-key flags of a mouse message (0x01 left button, 0x04 Shift ...).
    static WPARAM MouseKeyFlags(const QMouseEvent* pEvent)
    {
        return ::MouseKeyFlags(pEvent->buttons(), pEvent->modifiers());
    }

protected:
    virtual void OnTimer(UINT nIdEvent) {}

    bool PostToParent(UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        return CQtMessageTarget::Post(this->parentWidget(), nMsg, wParam, lParam);
    }
    LRESULT SendToParent(UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        return CQtMessageTarget::Send(this->parentWidget(), nMsg, wParam, lParam);
    }

    // Repaints the part of the parent under the control (the control on top of it).
    void InvalidateInParent()
    {
        if (QWidget* pParent = this->parentWidget())
            pParent->update(this->geometry());
        else
            this->update();
    }

    // The accessible name: the given words, followed by the control id once it has one
    // (unless the owner named the control itself).
    void SetAccessibleBase(const QString& strName)
    {
        m_strAccessibleBase = strName;
        UpdateAccessibleName();
    }

    // Hover notification: when the pointer stands on a new point over the control, the
    // parent is sent WM_CONTROL_HOVER (mouse-key flags of the move, control id).
    void NotifyHover(const QMouseEvent* pEvent)
    {
        const QPoint pt = pEvent->position().toPoint();
        if (!this->rect().contains(pt) || pt == m_ptLastHover)
            return;
        m_ptLastHover = pt;
        SendToParent(WM_CONTROL_HOVER, MouseKeyFlags(pEvent), GetDlgCtrlID());
    }

    // A button's click tells the parent with the command notification.
    void NotifyClicks()
    {
        if constexpr (std::is_base_of_v<QAbstractButton, TBase>)
            QObject::connect(this, &QAbstractButton::clicked, this,
                             [this] { SendCommandToParent(this); });
    }

    // The program's hand cursor (213) over the control.
    void UseHandCursor() { this->setCursor(CCursors::Load(IDC_HAND)); }

    void timerEvent(QTimerEvent* pEvent) override
    {
        for (const auto& [nId, nQtId] : m_timers) {
            if (nQtId == pEvent->timerId()) {
                OnTimer(nId);
                return;
            }
        }
        TBase::timerEvent(pEvent);
    }

    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name =
                static_cast<QDynamicPropertyChangeEvent*>(pEvent)->propertyName();
            if (name == "ctrlStyle")
                PreSubclassWindow(this->property("ctrlStyle").toUInt());
            else if (name == "ctrlId")
                UpdateAccessibleName();
        }
        return CMsgWnd<TBase>::event(pEvent);
    }

private:
    void UpdateAccessibleName()
    {
        if (m_strAccessibleBase.isEmpty())
            return;
        const QString strCurrent = this->accessibleName();
        if (!strCurrent.isEmpty() && strCurrent != m_strShownName)
            return; // named by its owner
        const UINT nId = GetDlgCtrlID();
        m_strShownName = nId != 0 ? QStringLiteral("%1 %2").arg(m_strAccessibleBase).arg(nId)
                                  : m_strAccessibleBase;
        this->setAccessibleName(m_strShownName);
    }

    DWORD m_dwStyle = 0;
    QPoint m_ptLastHover;
    std::map<UINT, int> m_timers; // program timer id -> Qt timer id
    QString m_strAccessibleBase;
    QString m_strShownName;
};
