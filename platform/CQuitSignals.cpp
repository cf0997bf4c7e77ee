/*
 * Turns quit signals into bytes on a non-blocking pipe. Install creates the pipe and the handlers
 * once, and the handler writes the signal's number. Take drains the pipe and reports the first
 * signal found, and Uninstall restores the saved actions and closes both ends.
 */
#include "platform/CQuitSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// The write end, read by the handler (a lock-free atomic may be read in a handler).
std::atomic<int> s_nWriteFd{-1};
int s_nReadFd = -1;
struct sigaction s_previous[kSignalCount];
bool s_bInstalled[kSignalCount] = {};

extern "C" void OnQuitSignal(int nSignal)
{
    // write may change errno, and the interrupted code must find its own errno unchanged
    // afterwards.
    const int nSavedErrno = errno;
    const int nFd = s_nWriteFd.load(std::memory_order_relaxed);
    if (nFd >= 0) {
        const unsigned char bySignal = static_cast<unsigned char>(nSignal);
        [[maybe_unused]] const ssize_t n = ::write(nFd, &bySignal, 1);
    }
    errno = nSavedErrno;
}

} // namespace

static_assert(std::atomic<int>::is_always_lock_free);

int CQuitSignals::Install()
{
    if (s_nReadFd >= 0)
        return s_nReadFd;
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    s_nReadFd = fds[0];
    s_nWriteFd = fds[1];
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action after one delivery; SA_RESTART lets interrupted
    // system calls continue.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < kSignalCount; ++i) {
        s_bInstalled[i] = false;
        // A signal that was ignored at start is left alone and not marked installed, so Uninstall
        // does not touch it.
        if (::sigaction(kSignals[i], nullptr, &s_previous[i]) != 0 ||
            s_previous[i].sa_handler == SIG_IGN)
            continue;
        s_bInstalled[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
    return s_nReadFd;
}

int CQuitSignals::Take()
{
    int nFirst = 0;
    unsigned char buffer[64];
    // Reads until read returns 0 or fails with anything other than EINTR, such as EAGAIN once the
    // non-blocking pipe is empty.
    for (ssize_t n; s_nReadFd >= 0 && (n = ::read(s_nReadFd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (nFirst == 0)
            nFirst = buffer[0];
    }
    return nFirst;
}

void CQuitSignals::Uninstall()
{
    if (s_nReadFd < 0)
        return;
    for (int i = 0; i < kSignalCount; ++i) {
        if (s_bInstalled[i])
            ::sigaction(kSignals[i], &s_previous[i], nullptr);
        s_bInstalled[i] = false;
    }
    // The write end is cleared before it is closed, so a handler that runs afterwards writes
    // nothing.
    const int nWriteFd = s_nWriteFd.exchange(-1);
    ::close(nWriteFd);
    ::close(s_nReadFd);
    s_nReadFd = -1;
}
