// The reachability thread: while its timer runs it ticks every 500 ms (nominal) and each
// tick runs the tick callback its owner gave it (CNet_Socket::CheckLink). A tick takes a second or more; ticks that fall due
// while one runs are dropped, not queued. Stopping the timer interrupts the waits of a
// running tick (and kills its ping) and then waits for the tick to end.
#pragma once

#include "platform/CEvent.h"
#include "platform/WinTypes.h"

#include <atomic>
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
    // Ends the thread (the timer should be stopped first); waits for it.
    void Quit();
    bool IsAlive() const { return m_thread.joinable(); }

    std::atomic<BYTE> m_bRunning{0}; // timer armed
    std::atomic<int> m_bBusy{0};     // a tick runs
    std::atomic<UINT> m_nTimerId{0}; // current timer; 0 when none

private:
    void Run();

    const Tick m_tick;

    std::thread m_thread;
    CEvent m_wake;     // timer armed, disarmed or quit
    CEvent m_stopTick; // set while disarmed: interrupts the waits of a tick
    std::atomic<bool> m_bQuit{false};
    std::atomic<UINT> m_nElapse{500};
    UINT m_nLastId = 0;
    std::mutex m_quitMutex;
};
