// Runs a program as a child process, without a shell, and captures what it writes to its
// standard output and standard error until it ends. Used for the system's ping.
#pragma once

#include "platform/CEvent.h"

#include <string>
#include <vector>

class CChildProcess
{
public:
    enum class Outcome {
        Exited,   // the program ended by itself; nExitCode holds its status
        TimedOut, // still running at the time limit: killed
        Stopped,  // the quit event was set: killed
        Failed,   // could not be started (not found, no pipes)
    };

    struct Result
    {
        Outcome eOutcome = Outcome::Failed;
        int nExitCode = -1;    // exit status, or -1 when it did not exit normally
        std::string strOutput; // standard output and error, as far as they came
    };

    // Output kept at most; the rest is read and dropped, so the child never blocks on a
    // full pipe.
    static constexpr std::size_t MAX_OUTPUT = 64 * 1024;

    // Starts argv[0] (looked up in PATH) with the other elements as its arguments, standard
    // input from /dev/null; waits at most dLimitMs (nominal) for it to end and its output
    // to close.
    static Result Run(const std::vector<std::string>& argv, double dLimitMs,
                      const CEvent* pQuit = nullptr);
};
