/*
 * Spawns a child with posix_spawnp, sending its standard output and standard error into one pipe.
 * The pipe is drained in short polls until it closes, the limit passes or the quit event is set.
 * The child is then reaped, and killed first if time or the quit event ends the wait. All times
 * are nominal and converted through CTiming.
 */
#include "platform/CChildProcess.h"

#include "platform/CTiming.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Nominal slice of the waits, so that a quit event is seen promptly.
constexpr double SLICE_MS = 20;

// Nominal milliseconds become real ones, rounded up and clamped to 1..1000, so a 0.3 ms slice
// still waits 1 ms instead of polling with 0.
int RealPollMs(double dNominalMs)
{
    const auto real = std::chrono::ceil<std::chrono::milliseconds>(CTiming::Scaled(dNominalMs));
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(real.count(), 1, 1000));
}

// The blocking waitpid, retried on EINTR, reaps the killed child so no zombie is left.
void KillAndReap(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int nStatus = 0;
    while (::waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

CChildProcess::Result CChildProcess::Run(const std::vector<std::string>& argv, double dLimitMs,
                                         const CEvent* pQuit)
{
    Result result;
    if (argv.empty())
        return result;
    int pipeFds[2];
    // With O_CLOEXEC the child does not keep the read end; the dup2 copies on its descriptors 1
    // and 2 do not carry the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);

    std::vector<char*> args;
    for (const std::string& str : argv)
        args.push_back(const_cast<char*>(str.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    const int nSpawn = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (nSpawn != 0) {
        ::close(pipeFds[0]);
        return result;
    }

    const std::int64_t nStart = CTiming::PerfCounter();
    auto timeLeft = [&] { return dLimitMs - CTiming::ElapsedNominalMs(nStart); };
    auto stopped = [&] { return pQuit != nullptr && pQuit->IsSet(); };

    // Read until the output closes (the child ended, normally).
    bool bOpen = true;
    char buffer[4096];
    while (bOpen) {
        if (stopped() || timeLeft() <= 0)
            break;
        pollfd fd = {pipeFds[0], POLLIN, 0};
        const int nReady = ::poll(&fd, 1, RealPollMs(std::min(SLICE_MS, timeLeft())));
        if (nReady < 0 && errno != EINTR)
            break;
        // A timeout or an interrupted poll loops back, so the limit and the quit event are checked
        // again.
        if (nReady <= 0)
            continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            // Once MAX_OUTPUT bytes are kept, nKeep is 0 and later output is read and dropped.
            const std::size_t nKeep = std::min<std::size_t>(static_cast<std::size_t>(n),
                                                            MAX_OUTPUT - result.strOutput.size());
            result.strOutput.append(buffer, nKeep);
        } else if (n == 0 || errno != EINTR) {
            bOpen = false;
        }
    }
    ::close(pipeFds[0]);

    // Then wait for it to end, within what is left of the limit.
    while (true) {
        int nStatus = 0;
        const pid_t nDone = ::waitpid(pid, &nStatus, WNOHANG);
        if (nDone == pid) {
            result.eOutcome = Outcome::Exited;
            // A child ended by a signal reports -1.
            result.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
            return result;
        }
        if (nDone < 0 && errno != EINTR) {
            result.eOutcome = Outcome::Failed;
            return result;
        }
        // Stopped or TimedOut is returned only after the child has been killed and reaped.
        if (stopped() || timeLeft() <= 0) {
            KillAndReap(pid);
            result.eOutcome = stopped() ? Outcome::Stopped : Outcome::TimedOut;
            return result;
        }
        // Pauses at most 1 ms nominal between WNOHANG checks; waiting on the quit event lets a Set
        // end the pause early.
        if (pQuit != nullptr)
            pQuit->Wait(std::min(1.0, std::max(timeLeft(), 0.0)));
        else
            CTiming::Sleep(std::min(1.0, std::max(timeLeft(), 0.0)));
    }
}
