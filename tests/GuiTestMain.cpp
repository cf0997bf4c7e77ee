// Main of the widget test binaries: an offscreen QApplication at 96 DPI.
#include "WaitFor.h"
#include "platform/CLoopbackGuard.h"
#include "platform/CTiming.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale.h>

int main(int argc, char** argv)
{
    CLoopbackGuard::SetEnabled(true);
    if (std::getenv("VXM350_TIME_SCALE") == nullptr)
        CTiming::SetScale(0.01);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    // Waits deliver events, timers and deferred deletions, as a running event loop would.
    SetWaitPump([] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    return RUN_ALL_TESTS();
}
