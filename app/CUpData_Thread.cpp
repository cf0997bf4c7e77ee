/*
 * Runs the upgrade dialog's reconnection probes on a worker thread. The thread waits on its quit
 * and wake events, and each elapsed interval while the timer is armed runs one probe. Results are
 * posted to the dialog as a message. A process-wide set records the live threads, so QuitAll can
 * end and join every one of them.
 */
#include "app/CUpData_Thread.h"

#include "platform/ProgramMessages.h"

#include <mutex>
#include <pthread.h>
#include <set>
#include <utility>

namespace {

// The probe threads that run. Never destroyed: the program's end from inside the event
// loop (exit) may reach QuitAll after the statics made later are gone.
std::mutex& RunningMutex()
{
    static auto* s_pMutex = new std::mutex;
    return *s_pMutex;
}
std::set<CUpData_Thread*>& Running()
{
    static auto* s_pRunning = new std::set<CUpData_Thread*>;
    return *s_pRunning;
}

} // namespace

CUpData_Thread::CUpData_Thread(Probe probe, std::shared_ptr<IMessageTarget> pDialog)
    : m_probe(std::move(probe)), m_pDialog(std::move(pDialog))
{
}

CUpData_Thread::~CUpData_Thread()
{
    Quit();
}

void CUpData_Thread::CreateThread()
{
    if (m_thread.joinable())
        return;
    // The quit event is cleared here, so a quit left over from an earlier Quit does not end the
    // new thread's first wait.
    m_hQuit.Reset();
    m_thread = std::thread([this] { Run(); });
    ::pthread_setname_np(m_thread.native_handle(), "upgrade-probe");
    std::scoped_lock lock(RunningMutex());
    Running().insert(this);
}

void CUpData_Thread::StartTimer(double dElapseMs)
{
    m_dElapseMs = dElapseMs;
    m_nProbeCount = 0;
    m_bRunning = true;
    m_hWake.Set();
}

void CUpData_Thread::StopTimer()
{
    m_bRunning = false;
    m_hWake.Set();
}

void CUpData_Thread::Quit()
{
    m_bRunning = false;
    m_hQuit.Set();
    if (m_thread.joinable())
        m_thread.join();
    std::scoped_lock lock(RunningMutex());
    Running().erase(this);
}

void CUpData_Thread::QuitAll()
{
    // The set is copied before any Quit runs, because Quit locks the same non-recursive mutex to
    // erase its entry.
    std::set<CUpData_Thread*> running;
    {
        std::scoped_lock lock(RunningMutex());
        running = Running();
    }
    for (CUpData_Thread* pThread : running)
        pThread->Quit();
}

void CUpData_Thread::Run()
{
    for (;;) {
        const double dWait = m_bRunning ? m_dElapseMs.load() : -1.0;
        const int nWoken = CEvent::WaitAny({&m_hQuit, &m_hWake}, dWait);
        // Index 0 is the quit event, and a negative result is taken as the interval elapsing. A
        // wake only loops round to read the armed state and the interval again.
        if (nWoken == 0)
            return;
        if (nWoken < 0)
            OnTimer();
    }
}

void CUpData_Thread::OnTimer()
{
    if (!m_bRunning)
        return;
    bool bOpened = false;
    // Counts 0 to 19 retry, and count 20 is the final probe. At 500 ms a tick, a link that never
    // opens gets its final probe on the 21st tick, about 10.5 s after StartTimer.
    if (m_nProbeCount == kRetryProbes) {
        // The final probe: it reports its failure itself.
        m_bRunning = false;
        bOpened = m_probe(false, m_hQuit);
    } else {
        bOpened = m_probe(true, m_hQuit);
        if (!bOpened) {
            ++m_nProbeCount;
            return;
        }
        m_bRunning = false;
    }
    // A failed probe that was cut short by Quit posts nothing.
    if (m_hQuit.IsSet() && !bOpened)
        return;
    m_nResult = bOpened ? 1 : 0;
    m_pDialog->PostMessage(WM_UPGRADE_PROBE_RESULT, 0, bOpened ? 1 : 0);
    ++m_nProbeCount;
}
