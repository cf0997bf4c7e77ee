// Main of the widget test binaries: an offscreen QApplication at 96 DPI.
#include "TestEnvironment.h"
#include "WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale.h>

namespace {

// A modal loop or popup menu that no test hook answers (a dialog run while its runner has
// no hook) would block its test until CTest's time-out. The watchdog fails the test by the
// window's class and closes it, so the test goes on to its end and the next ones run.
class CUnansweredModalWatchdog
{
public:
    static constexpr std::chrono::seconds kLimit{20};

    CUnansweredModalWatchdog()
    {
        m_timer.setInterval(1000);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start();
    }

private:
    void Look()
    {
        QWidget* pWindow = QApplication::activePopupWidget();
        if (pWindow == nullptr)
            pWindow = QApplication::activeModalWidget();
        const auto now = std::chrono::steady_clock::now();
        if (pWindow != m_pSeen) {
            m_pSeen = pWindow;
            m_since = now;
            return;
        }
        if (pWindow == nullptr || now - m_since < kLimit)
            return;
        ADD_FAILURE() << pWindow->metaObject()->className() << " stayed open " << kLimit.count()
                      << " s with nothing to answer it (no test hook)";
        m_pSeen = nullptr;
        if (auto* pDialog = qobject_cast<QDialog*>(pWindow))
            pDialog->reject();
        else
            pWindow->close();
    }

    QTimer m_timer;
    QPointer<QWidget> m_pSeen;
    std::chrono::steady_clock::time_point m_since;
};

} // namespace

int main(int argc, char** argv)
{
    TestEnvironment::Set();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // One pixel per logical pixel whatever the desktop's scale: the pictures the tests
    // compare are the same on every machine.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    // Waits deliver events, timers and deferred deletions, as a running event loop would.
    SetWaitPump([] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    CUnansweredModalWatchdog watchdog;
    return RUN_ALL_TESTS();
}
