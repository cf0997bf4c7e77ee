// Starts a program under an X server and reports, on one line of key=value pairs:
//   mapped_ms  from the launch to its first top-level window being mapped
//   drawn_ms   from the launch to the first drawing in that window (the X server without a
//              window manager shows black, "Xvfb -br", until the program draws)
//   startcpu_ms the processor time its threads had used when the first drawing was seen
//              (less sensitive than the clock to other work on a busy machine)
//   rss_kb     the program's resident memory (VmRSS) SETTLE seconds after the launch
//   wakeups_s  how often its threads were switched in per second over the IDLE seconds after
//              that (voluntary and involuntary context switches of every thread still there
//              at their end)
//   woken      the threads that were switched in over those seconds, by name, with their
//              switches per second ("-" when none was): NAME:RATE,NAME:RATE
//   cpu_ms     the processor time it used in those IDLE seconds
// Then it ends the program. Usage: startup_watch SETTLE IDLE PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

long StatusField(const std::string& strFile, const std::string& strKey)
{
    std::ifstream in(strFile);
    std::string strLine;
    while (std::getline(in, strLine))
        if (strLine.rfind(strKey, 0) == 0)
            return std::atol(strLine.c_str() + strKey.size());
    return 0;
}

// Context switches of each thread, by thread id, with the thread's name (spaces become '_').
std::map<std::string, std::pair<std::string, long>> SwitchesByThread(pid_t pid)
{
    std::map<std::string, std::pair<std::string, long>> threads;
    std::error_code ec;
    const std::string strTasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(strTasks, ec)) {
        const std::string strStatus = task.path().string() + "/status";
        std::string strName;
        std::getline(std::ifstream(task.path().string() + "/comm"), strName);
        std::replace(strName.begin(), strName.end(), ' ', '_');
        threads[task.path().filename().string()] = {
            strName, StatusField(strStatus, "voluntary_ctxt_switches:") +
                         StatusField(strStatus, "nonvoluntary_ctxt_switches:")};
    }
    return threads;
}

// The threads switched in between two samples, with their switches per second; their
// sum in *pnTotal. A thread that ended in between is not counted (its last switches are
// gone with it), so an idle thread pool letting its threads go never makes the sum negative.
std::string WokenThreads(const std::map<std::string, std::pair<std::string, long>>& before,
                         const std::map<std::string, std::pair<std::string, long>>& after,
                         double dSeconds, long* pnTotal)
{
    std::string strWoken;
    char szRate[32];
    *pnTotal = 0;
    for (const auto& [strTid, thread] : after) {
        const auto it = before.find(strTid);
        const long nSwitches = thread.second - (it != before.end() ? it->second.second : 0);
        if (nSwitches <= 0)
            continue;
        *pnTotal += nSwitches;
        std::snprintf(szRate, sizeof szRate, "%.1f", static_cast<double>(nSwitches) / dSeconds);
        strWoken += (strWoken.empty() ? "" : ",") + thread.first + ":" + szRate;
    }
    return strWoken.empty() ? "-" : strWoken;
}

// Processor time of every live thread of the process in milliseconds, from the
// scheduler's nanosecond counts.
double CpuMsNow(pid_t pid)
{
    double dNs = 0;
    std::error_code ec;
    const std::string strTasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(strTasks, ec)) {
        std::ifstream in(task.path().string() + "/schedstat");
        double dTaskNs = 0;
        if (in >> dTaskNs)
            dNs += dTaskNs;
    }
    return dNs / 1e6;
}

// User and system time of the process in clock ticks.
long CpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string strStat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(strStat.substr(strStat.rfind(')') + 2));
    std::string strField;
    long nTicks = 0;
    for (int i = 3; i <= 15 && fields >> strField; ++i)
        if (i == 14 || i == 15)
            nTicks += std::atol(strField.c_str());
    return nTicks;
}

// True when any pixel of the window's middle row is not black.
bool Drawn(Display* pDisplay, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(pDisplay, window, &attributes) || attributes.width <= 0)
        return false;
    XImage* pImage = XGetImage(pDisplay, window, 0, attributes.height / 2,
                               static_cast<unsigned>(attributes.width), 1, AllPlanes, ZPixmap);
    if (pImage == nullptr)
        return false;
    bool bDrawn = false;
    for (int x = 0; x < attributes.width && !bDrawn; ++x)
        bDrawn = (XGetPixel(pImage, x, 0) & 0xFFFFFF) != 0;
    XDestroyImage(pImage);
    return bDrawn;
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0; // a window that went away while it was examined
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_watch SETTLE_S IDLE_S PROGRAM [ARGS...]\n");
        return 2;
    }
    const double dSettle = std::atof(argv[1]);
    const double dIdle = std::atof(argv[2]);
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "startup_watch: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(pDisplay);
    XSelectInput(pDisplay, root, SubstructureNotifyMask);
    XSync(pDisplay, False);

    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        std::_Exit(127);
    }

    // The first top-level window mapped (within 30 s), then its first drawing (polled).
    double dMapped = -1;
    double dDrawn = -1;
    double dStartCpu = -1;
    Window window = 0;
    while (dMapped < 0 && MsSince(t0) < 30000) {
        while (XPending(pDisplay) > 0) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && dMapped < 0) {
                dMapped = MsSince(t0);
                window = event.xmap.window;
            }
        }
        if (dMapped < 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    while (window != 0 && dDrawn < 0 && MsSince(t0) < 30000) {
        if (Drawn(pDisplay, window)) {
            dDrawn = MsSince(t0);
            dStartCpu = CpuMsNow(pid);
        } else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    const auto settle =
        t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dSettle));
    std::this_thread::sleep_until(settle);
    const long nRssKb = StatusField("/proc/" + std::to_string(pid) + "/status", "VmRSS:");
    const auto threadsBefore = SwitchesByThread(pid);
    const long nTicks = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(dIdle));
    long nSwitches = 0;
    const std::string strWoken =
        WokenThreads(threadsBefore, SwitchesByThread(pid), dIdle, &nSwitches);
    const double dWakeups = static_cast<double>(nSwitches) / dIdle;
    const double dCpuMs = 1000.0 * static_cast<double>(CpuTicks(pid) - nTicks) /
                          static_cast<double>(sysconf(_SC_CLK_TCK));

    kill(pid, SIGTERM);
    int nStatus = 0;
    for (int i = 0; i < 100 && waitpid(pid, &nStatus, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(pid, &nStatus, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &nStatus, 0);
    }
    XCloseDisplay(pDisplay);
    std::printf("mapped_ms=%.1f drawn_ms=%.1f startcpu_ms=%.1f rss_kb=%ld wakeups_s=%.1f "
                "cpu_ms=%.0f woken=%s\n",
                dMapped, dDrawn, dStartCpu, nRssKb, dWakeups, dCpuMs, strWoken.c_str());
    return dMapped < 0 || dDrawn < 0 ? 1 : 0;
}
