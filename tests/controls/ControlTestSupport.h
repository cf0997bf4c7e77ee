// What the control tests share: a parent window that records the program messages its
// controls send and post, and mouse, key and wheel events sent straight to a control.
#pragma once

#include "QtPrinters.h"
#include "WaitFor.h"
#include "platform/CTiming.h"
#include "platform/qt/CMsgWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

// Mouse-key flags as WM_CONTROL_HOVER carries them.
constexpr WPARAM kKeyLeftButton = 0x0001;
constexpr WPARAM kKeyShift = 0x0004;

struct Received
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

inline void PrintTo(const Received& msg, std::ostream* pOut)
{
    *pOut << "{msg 0x" << std::hex << msg.nMsg << std::dec << ", " << msg.wParam << ", "
          << msg.lParam << "}";
}

// A dialog stand-in: its message map records everything.
class CRecordingParent : public CMsgWnd<QWidget>
{
public:
    CRecordingParent() { resize(400, 300); }

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        m_messages.push_back({nMsg, wParam, lParam});
        lResult = 0;
        return true;
    }

    std::vector<Received> Of(UINT nMsg) const
    {
        std::vector<Received> result;
        for (const Received& msg : m_messages) {
            if (msg.nMsg == nMsg)
                result.push_back(msg);
        }
        return result;
    }
    void Clear() { m_messages.clear(); }

    std::vector<Received> m_messages;
};

// A parent that paints itself in one colour, to see what shows through a control.
class CColourParent : public QWidget
{
public:
    explicit CColourParent(QColor colour) : m_colour(colour) {}
    QColor m_colour;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }
};

// Counts the paints a widget receives.
class CPaintCounter : public QObject
{
public:
    explicit CPaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
};

// Lets posted events (program messages, updates) be delivered.
inline void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

inline void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint pt,
                      Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons buttons = Qt::NoButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pt), QPointF(pWidget->mapToGlobal(pt)), button, buttons,
                      modifiers);
    QApplication::sendEvent(pWidget, &event);
}

inline void MoveTo(QWidget* pWidget, QPoint pt, Qt::MouseButtons buttons = Qt::NoButton)
{
    SendMouse(pWidget, QEvent::MouseMove, pt, Qt::NoButton, buttons);
}
inline void LeftDown(QWidget* pWidget, QPoint pt)
{
    SendMouse(pWidget, QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton);
}
inline void LeftUp(QWidget* pWidget, QPoint pt)
{
    SendMouse(pWidget, QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton);
}
inline void LeftDoubleClick(QWidget* pWidget, QPoint pt)
{
    SendMouse(pWidget, QEvent::MouseButtonDblClick, pt, Qt::LeftButton, Qt::LeftButton);
}
inline void RightDown(QWidget* pWidget, QPoint pt)
{
    SendMouse(pWidget, QEvent::MouseButtonPress, pt, Qt::RightButton, Qt::RightButton);
}
inline void Leave(QWidget* pWidget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(pWidget, &event);
}
inline void Click(QWidget* pWidget, QPoint pt)
{
    MoveTo(pWidget, pt);
    LeftDown(pWidget, pt);
    LeftUp(pWidget, pt);
}

inline void Key(QWidget* pWidget, int nKey)
{
    QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, nKey, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &release);
}

inline void Wheel(QWidget* pWidget, int nDelta)
{
    const QPointF pt(pWidget->width() / 2.0, pWidget->height() / 2.0);
    QWheelEvent event(pt, pWidget->mapToGlobal(pt), QPoint(), QPoint(0, nDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pWidget, &event);
}

// Shows the window and makes it active, so focus changes reach its children.
inline bool ShowActive(QWidget* pWindow)
{
    pWindow->show();
    QApplication::setActiveWindow(pWindow);
    return WaitFor([pWindow] { return pWindow->isActiveWindow(); }, 2000);
}
