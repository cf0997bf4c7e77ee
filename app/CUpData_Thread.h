// The upgrade dialog's reconnection probe: a thread of its own that, once its timer is
// started, probes the link every 500 ms until it opens. Probes 1..20 retry (a failed one
// shows "Connected Usb" / "Connected NetWork" and the timer goes on); the 21st tick is the
// final probe, whose failure is reported by the one who handles the result. After a
// successful or the final probe the timer stops and the result (1 opened, 0 failed) is posted
// to the dialog as WM_UPGRADE_PROBE_RESULT (0, result).
//
// The tick is the thread's own wait on the scaled clock, so nothing of it runs on the
// interface thread; only the probe's blocking part runs here (opening the USB device, or the
// reachability check and the connect). Quit ends a wait and a connect in progress at once
// and joins the thread; the destructor quits. QuitAll does so for every probe thread that
// runs, for the program's end from inside a dialog (the display gone while the upgrade
// dialog is open), before the session the probes use goes.
#pragma once

#include "platform/CEvent.h"
#include "platform/IMessageTarget.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CUpData_Thread
{
public:
    static constexpr int kRetryProbes = 20;

    // One probe: true when the link opened. bRetry is false for the final one; quit is set
    // when the thread is asked to end.
    using Probe = std::function<bool(bool bRetry, const CEvent& quit)>;

    CUpData_Thread(Probe probe, std::shared_ptr<IMessageTarget> pDialog);
    ~CUpData_Thread();
    CUpData_Thread(const CUpData_Thread&) = delete;
    CUpData_Thread& operator=(const CUpData_Thread&) = delete;

    // Starts the thread (InitInstance); it waits for StartTimer.
    void CreateThread();
    // Arms the timer (nominal ms per tick); the probe count starts at 0.
    void StartTimer(double dElapseMs);
    // Disarms the timer; a probe already running finishes.
    void StopTimer();
    // Ends the thread: the wait and a connect in progress end, then it is joined.
    void Quit();
    // Quit for every probe thread that runs. Interface thread, as every Quit.
    static void QuitAll();

    bool IsRunning() const { return m_bRunning.load(); }
    bool IsAlive() const { return m_thread.joinable(); }
    // Ticks handled since StartTimer.
    int ProbeCount() const { return m_nProbeCount.load(); }
    // The result of the last probe that was posted: 1 opened, 0 failed, -1 none yet.
    int Result() const { return m_nResult.load(); }

private:
    void Run();
    void OnTimer();

    Probe m_probe;
    std::shared_ptr<IMessageTarget> m_pDialog;
    std::thread m_thread;
    CEvent m_hQuit{true};
    CEvent m_hWake{false}; // auto-reset: the timer was started or stopped
    std::atomic<bool> m_bRunning{false};
    std::atomic<double> m_dElapseMs{500};
    std::atomic<int> m_nProbeCount{0};
    std::atomic<int> m_nResult{-1};
};
