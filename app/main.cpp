// The program: 96 DPI at the desktop's scale factor before anything is on screen, then the application's start-up
// and the event loop until the main frame closes or a signal asks the program to end.
#include "app/CVXM350App.h"
#include "platform/CProcessEnd.h"
#include "res/CDisplaySetup.h"

#include <QApplication>
#include <QStringList>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <thread>

namespace {

// Set while the event loop runs: an exit() in that time comes from inside it.
std::atomic<bool> s_bInEventLoop{false};

// The longest the stop below may take (nominal ms); it takes milliseconds.
constexpr double kStopBoundMs = 3000;

// exit() from inside the event loop, as the display's platform plugin calls it when the
// connection to the display breaks: the program's threads are stopped and the device link
// closed before anything static is destroyed, and the process ends here. The windows,
// whose display is gone, and the rest of the statics are left to the system. The stop
// waits for the worker, which may in turn wait for what the interface thread holds
// further up its stack, where exit never returns: the process then ends at the bound.
void EndFromInsideTheEventLoop(int nStatus, void*)
{
    if (!s_bInEventLoop.exchange(false))
        return;
    CProcessEnd::EndAfter(kStopBoundMs, nStatus);
    if (!theApp.StopThreadsAtExit())
        return;
    std::fflush(nullptr);
    std::_Exit(nStatus);
}

} // namespace

int main(int argc, char** argv)
{
    // The system's font configuration and font list take a good part of the start: read
    // on a thread while the application object connects to the display, so that the
    // font database finds them loaded when the first font is measured.
    std::thread fontConfig([] { FcInit(); });
    CDisplaySetup::FollowDesktopScale();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CDisplaySetup::ApplyProgramLook(app);
    fontConfig.join();

    QStringList args = QCoreApplication::arguments();
    args.removeFirst(); // the command line proper, without the program's path
    theApp.SetCommandLine(args);
    if (!theApp.InitInstance())
        return theApp.ExitInstance();
    // Registered last, so that it runs before every exit handler and static destructor
    // registered until now.
    ::on_exit(EndFromInsideTheEventLoop, nullptr);
    theApp.WatchQuitSignals();
    s_bInEventLoop = true;
    QApplication::exec();
    s_bInEventLoop = false;
    return theApp.ExitInstance();
}
