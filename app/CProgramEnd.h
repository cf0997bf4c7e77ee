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
//
// It owns the view's closing state: the close path's steps run once, by the end or by the
// view's going (Stop), and from then on the view counts as closing (HasStopped).
#pragma once

#include "platform/WinTypes.h"

#include <functional>
#include <memory>

class CConnectionRole;
class CDeviceSession;
class QObject;
class QTimer;

class CProgramEnd
{
public:
    // owner: the timer's parent, which outlives this. connection: the view's connection role
    // (null before the view's initial update), whose session is flushed and whose threads
    // the close path stops.
    CProgramEnd(QObject& owner, const std::unique_ptr<CConnectionRole>& connection);
    CProgramEnd(const CProgramEnd&) = delete;
    CProgramEnd& operator=(const CProgramEnd&) = delete;

    // Begins the end, or adds fnEnd to one under way; fnEnd runs once the flush is over, at
    // once when nothing waits for the device or the close path's steps have run already.
    void Begin(std::function<void()> fnEnd);
    // The view goes: an end still writing is over, its step dropped, and the close path's
    // steps run unless they have.
    void Abandon();
    // The close path's steps (the worker stopped, the USB claim released, the probe
    // stopped), once.
    void Stop();
    bool HasStopped() const { return m_bClosing; }
    // Tests see each step of the close path ("worker", "usb", "ping") as it is taken.
    static void SetCloseObserver(std::function<void(const char* pszStep)> observer);
    // A program message the view leaves alone once the end has begun: one that would open,
    // lose, close or read the link again.
    bool Refuses(UINT nMsg) const;

private:
    CDeviceSession* Session() const;
    // Once the flush no longer writes: the close path's steps, the box, the end's step.
    void Look();
    static bool ChangesTheLink(UINT nMsg);

    QObject& m_owner;
    const std::unique_ptr<CConnectionRole>& m_connection;
    bool m_bEnding = false;  // Begin has come and its step has not run yet
    bool m_bClosing = false; // the close path's steps have run
    std::function<void()> m_fnEnd;
    QTimer* m_pTimer = nullptr;
};
