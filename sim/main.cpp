// vxm350-sim: the simulated processor on a loopback TCP port (see CSimOptions for the
// command line).
#include "platform/CTiming.h"
#include "sim/CSimLog.h"
#include "sim/CSimOptions.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {
// Waits for SIGINT or SIGTERM, or until the nominal time limit (0: none) has passed.
void WaitForStop(const sigset_t& signals, double dMaxSeconds)
{
    // The time limit is measured in nominal time, matching the other scaled timers.
    const std::int64_t nStart = CTiming::PerfCounter();
    while (true) {
        double dSliceMs = 1000;
        if (dMaxSeconds > 0) {
            const double dLeftMs = dMaxSeconds * 1000 - CTiming::ElapsedNominalMs(nStart);
            if (dLeftMs <= 0)
                return;
            // Example: a 2.5 s limit waits slices of 1000, 1000 and then 500 nominal ms.
            dSliceMs = dLeftMs < dSliceMs ? dLeftMs : dSliceMs;
        }
        const auto ns = CTiming::Scaled(dSliceMs).count();
        const timespec slice{static_cast<time_t>(ns / 1000000000),
                             static_cast<long>(ns % 1000000000)};
        // sigtimedwait returns the signal number when SIGINT or SIGTERM arrives, and -1 on timeout
        // or interruption; -1 just starts another slice.
        if (sigtimedwait(&signals, nullptr, &slice) > 0)
            return;
    }
}
} // namespace

int main(int argc, char** argv)
{
    CSimOptions options;
    std::string strError;
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), &strError)) {
        std::fprintf(stderr, "vxm350-sim: %s\n\n%s", strError.c_str(),
                     CSimOptions::Usage().c_str());
        // Exit code 2 for a bad command line, 1 when the log or the listening socket cannot be
        // opened.
        return 2;
    }
    if (options.m_bHelp) {
        std::fputs(CSimOptions::Usage().c_str(), stdout);
        return 0;
    }

    // The signals are taken by WaitForStop only; the server threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Declared before the simulator and the server, so it is destroyed after them, and the
    // simulator's log pointer stays valid while any thread can still log.
    CSimLog log;
    if (!options.m_strLogPath.empty() && !log.Open(options.m_strLogPath, &strError)) {
        std::fprintf(stderr, "vxm350-sim: %s\n", strError.c_str());
        return 1;
    }
    CSimulator sim(options.m_bTuned ? CSimulator::Start::Tuned : CSimulator::Start::Factory);
    sim.SetLog(&log);
    // The silent period in the faults starts here, before the server accepts anything.
    sim.SetFaults(options.m_faults);
    if (!options.m_strVersion.empty())
        sim.Device().SetVersion(options.m_strVersion);
    sim.Device().SetNeedsFirmware(options.m_bNeedsFirmware);

    CSimTcpServer server(sim);
    if (!server.Start(static_cast<std::uint16_t>(options.m_nPort), &strError)) {
        std::fprintf(stderr, "vxm350-sim: %s\n", strError.c_str());
        return 1;
    }
    // Prints the real port, which matters when port 0 let the system choose one.
    std::printf("vxm350-sim: listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.Port()));
    // Flushed at once, because stdout is fully buffered when it is a pipe, and a process reading
    // this line would otherwise not see it.
    std::fflush(stdout);

    WaitForStop(signals, options.m_dMaxSeconds);
    server.Stop();
    // Written after Stop has joined every connection thread, so the frame count is final.
    sim.LogNote("stopped after " + std::to_string(sim.FramesReceived()) + " frames");
    return 0;
}
