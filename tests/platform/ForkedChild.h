// Runs a test's body in a child process and waits a bounded time for it to end: for what a
// process does as it ends, which the test process itself must not do.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The child runs body and then exits with status 0 (through exit, as main's return would);
// the child's status as waitpid gives it, or nothing when it had not ended within the bound
// (it is then killed).
inline std::optional<int> RunInChild(const std::function<void()>& body,
                                     std::chrono::seconds bound = std::chrono::seconds(20))
{
    std::fflush(nullptr);
    const pid_t nChild = ::fork();
    if (nChild < 0)
        return std::nullopt;
    if (nChild == 0) {
        body();
        std::exit(0);
    }
    int nStatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (::waitpid(nChild, &nStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(nChild, SIGKILL);
            ::waitpid(nChild, &nStatus, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nStatus;
}
