// The reachability thread: while its timer runs it ticks every 500 ms (nominal) and each
// tick runs the tick callback its owner gave it (CNet_Socket::CheckLink). A tick takes a
// second or more; ticks that fall due while one runs are dropped, not queued. A tick that
// ends in a pause holds the thread up to the next tick's due time (HoldTick), so that
// tick follows without waking the thread once more. Stopping the timer interrupts the
// waits of a running tick (and kills its ping) and then waits for the tick to end; arming
// it again ends that pause, and the new arming's first tick comes one period after it.
#pragma once

#include "platform/CEvent.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class CPing_Net_Thread
{
public:
    // One tick: the timer flag (cleared when the timer stops) and the event that interrupts
    // the tick's waits.
    using Tick = std::function<void(const std::atomic<BYTE>* pbRunning, const CEvent* pStop)>;

    // Starts the thread, idle (InitInstance); every tick runs tick.
    explicit CPing_Net_Thread(Tick tick);
    // Stops the timer and ends the thread.
    ~CPing_Net_Thread();
    CPing_Net_Thread(const CPing_Net_Thread&) = delete;
    CPing_Net_Thread& operator=(const CPing_Net_Thread&) = delete;

    // Arms the timer with a period in nominal ms; returns the new timer id (never 0).
    UINT StartTimer(UINT nElapse);
    // Disarms the timer; returns once a running tick has ended. Nothing when not armed.
    void StopTimer();
    // One tick of timer nId: runs the tick callback unless the id is stale or the timer
    // has been stopped.
    void OnTimer(UINT nId);
    // The pause that ends a tick: at least dMinMs (nominal) and on to the next tick's due
    // time, which then runs at once; it ends early when the timer is armed again. Outside a
    // tick of this thread a plain pause of dMinMs. False when pStop ended it.
    bool HoldTick(double dMinMs, const CEvent* pStop);
    // Ends the thread (the timer should be stopped first); waits for it.
    void Quit();
    bool IsAlive() const { return m_thread.joinable(); }

    std::atomic<BYTE> m_bRunning{0};   // timer armed
    std::atomic<int> m_bBusy{0};       // a tick runs
    std::atomic<UINT> m_nTimerId{0};   // current timer; 0 when none
    std::atomic<int> m_nTimerWaits{0}; // how often the thread has waited for a tick

private:
    void Run();
    // Waits until dDue ms after the arming; false when the timer changed or the thread quits.
    bool WaitForTick(UINT nId, double dDue);

    const Tick m_tick;

    std::thread m_thread;
    CEvent m_wake;     // timer armed, disarmed or quit
    CEvent m_stopTick; // set while disarmed: interrupts the waits of a tick
    std::atomic<bool> m_bQuit{false};
    std::atomic<UINT> m_nElapse{500};
    UINT m_nLastId = 0;
    // The thread's own: the current arming, and whether the tick running held the thread
    // to the next tick's due time.
    double m_dPeriod = 500;
    UINT m_nArmedId = 0;
    std::int64_t m_nArmedAt = 0;
    bool m_bHeld = false;
    std::mutex m_quitMutex;
};
