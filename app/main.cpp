// The program: 96 DPI before anything is on screen, then the application's start-up
// and the event loop until the main frame closes.
#include "app/CVXM350App.h"
#include "res/CDisplaySetup.h"

#include <QApplication>
#include <QStringList>
#include <clocale>

int main(int argc, char** argv)
{
    CDisplaySetup::Force96Dpi();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CDisplaySetup::ApplyProgramLook(app);

    QStringList args = QCoreApplication::arguments();
    args.removeFirst(); // the command line proper, without the program's path
    theApp.SetCommandLine(args);
    if (!theApp.InitInstance())
        return theApp.ExitInstance();
    QApplication::exec();
    return theApp.ExitInstance();
}
