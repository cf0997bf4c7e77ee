// The one owner of the reconnect schedule: the back-off (CReconnectBackoff: the delay, the
// outage and whether its failure has been told), the timer that waits out a delay for a
// device already found, and the clock both go by. The connection control asks it at every
// step, through one verb per event:
//   OnUserAttempt    the user connects (connect button, link menu, USB device popup): no
//                    wait, the timer stopped, the attempt's failure told
//   HoldAttempts     a link is being lost: no automatic attempt until the loss is counted
//                    (its failure box runs the event loop, and the link is closed already);
//                    the timer stopped
//   OnLoss           the lost link counted: the next automatic attempt waits the delay
//   OnNotFound       an attempt found no device
//   OnDeviceGone     a probe of the device went unanswered (any thread): its port closed
//                    or it is switched off
//   OnDeviceFound    the device answers the probe: connect now, or the timer waits
//   OnLinkOpened     a connection was opened (the device accepted it)
//   OnDeviceAnswered the device answered a frame
//   EndOutage        the device is online again, or the user closed the link
//   OnDue            the timer ended: connect now, look at the device found again, or it
//                    has gone
//   Stop             the session goes: the timer stopped
//
// A port that closes and opens again restarts the schedule. A device whose network module
// accepts the connection and answers nothing is lost again and again: it is connected less
// and less often (the back-off). A device that did not answer a probe since the last
// connection was opened has gone (its port refused the probe, or the machine does not
// answer a ping) and has come back: it is connected as soon as it is found, and its next
// loss waits the first delay again. The failure already told for the outage stays told.
// While the schedule waits out a delay for a device found, the timer ends at least every
// LOOK_AGAIN_MS, so that the owner looks at the device again: one that has gone meanwhile
// is then looked for anew, and connected as soon as it answers again.
//
// Kept on the interface thread, except OnDeviceGone. Times are nominal milliseconds.
#pragma once

#include "comm/CReconnectBackoff.h"

#include <atomic>
#include <cstdint>
#include <functional>

// The wait of the schedule: one shot, a later start replaces the one running. Its owner
// acts when it ends.
class IReconnectTimer
{
public:
    virtual ~IReconnectTimer() = default;
    virtual void Start(double dNominalMs) = 0;
    virtual void Stop() = 0;
};

class CReconnectSchedule
{
public:
    static constexpr double LOOK_AGAIN_MS = 2000;

    enum class Due {
        Connect,   // the wait is over
        LookAgain, // the wait goes on (the timer runs again): look at the device again
        Gone,      // it went unanswered: look for it anew (the timer runs again, until it
                   // is found again, which then connects it at once)
    };

    // clock: nominal ms; without one, CTiming's since the schedule was made.
    explicit CReconnectSchedule(IReconnectTimer& timer, std::function<double()> clock = {});
    CReconnectSchedule(const CReconnectSchedule&) = delete;
    CReconnectSchedule& operator=(const CReconnectSchedule&) = delete;

    void OnUserAttempt();
    void HoldAttempts();
    // True when this loss is the first failure of its outage, which the caller tells.
    bool OnLoss();
    // True when the caller tells the user, as for OnLoss.
    bool OnNotFound() { return m_backoff.OnNotFound(); }
    void OnDeviceGone() { m_bGone = true; }
    // True: connect now. False: not yet (the timer runs to the wait's end, or attempts are
    // held while a loss is told).
    bool OnDeviceFound();
    Due OnDue();
    void OnLinkOpened() { m_bGone = false; }
    void OnDeviceAnswered() { m_backoff.OnDeviceAnswered(); }
    void EndOutage();
    void Stop();

    bool IsFailureTold() const { return m_backoff.IsFailureTold(); }
    const CReconnectBackoff& Backoff() const { return m_backoff; }

private:
    double NowMs() const;
    // The back-off still waits: the timer runs to its end, or for LOOK_AGAIN_MS at most.
    bool WaitsOn();

    IReconnectTimer& m_timer;
    std::function<double()> m_clock;
    std::int64_t m_nClockStart;
    CReconnectBackoff m_backoff;
    bool m_bHeld = false;
    // A probe went unanswered since the last connection was opened (set on other threads).
    std::atomic<bool> m_bGone{false};
};
