// The program's end (the exit button, the main window's close, a quit signal): what the user
// changed and the device has not acknowledged is written first (the session's flush,
// CDeviceSession::BeginFlush), while the window stays responsive and nothing connects,
// loses, closes or reads the link again (Refuses); then the close path's steps run (the
// worker, the USB claim and the probe stop), the user is told in a box that closes by itself
// when something could not be written, and the end's own step runs (the main window closes,
// the event loop ends). A request while the flush runs adds its step to the first.
//
// The flush is looked at every 10 ms (nominal), so the end follows the device's last
// acknowledgement at once; the session bounds it (CDeviceSession::FLUSH_BOUND_MS).
#pragma once

#include "platform/WinTypes.h"

#include <functional>

class CDeviceSession;
class QObject;
class QTimer;

class CProgramEnd
{
public:
    // owner: the timer's parent, which outlives this. fnSession: the session to flush (null:
    // none); fnStop: the close path's steps, after which the view counts as closing.
    CProgramEnd(QObject& owner, std::function<CDeviceSession*()> fnSession,
                std::function<void()> fnStop);
    CProgramEnd(const CProgramEnd&) = delete;
    CProgramEnd& operator=(const CProgramEnd&) = delete;

    // Begins the end, or adds fnEnd to one under way; fnEnd runs once the flush is over, at
    // once when nothing waits for the device.
    void Begin(std::function<void()> fnEnd);
    // The view goes: an end still writing is over, its step dropped.
    void Abandon();
    // A program message the view leaves alone once the end has begun: one that would open,
    // lose, close or read the link again.
    bool Refuses(UINT nMsg) const;

private:
    // Once the flush no longer writes: the close path's steps, the box, the end's step.
    void Look();
    static bool ChangesTheLink(UINT nMsg);

    QObject& m_owner;
    std::function<CDeviceSession*()> m_fnSession;
    std::function<void()> m_fnStop;
    bool m_bEnding = false;  // Begin has come and its step has not run yet
    bool m_bStopped = false; // the close path's steps have run
    std::function<void()> m_fnEnd;
    QTimer* m_pTimer = nullptr;
};
