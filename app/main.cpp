// The program: 96 DPI at the desktop's scale factor before anything is on screen, then the application's start-up
// and the event loop until the main frame closes.
#include "app/CVXM350App.h"
#include "res/CDisplaySetup.h"

#include <QApplication>
#include <QStringList>
#include <clocale>
#include <fontconfig/fontconfig.h>
#include <thread>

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
    QApplication::exec();
    return theApp.ExitInstance();
}
