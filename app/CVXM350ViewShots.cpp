// Screenshot entries of the main window.
#include "app/AppGlobals.h"
#include "app/CMainFrame.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "res/CWindowShots.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegion>
#include <cstdio>

namespace {

// Pumps the event loop for at least nMs milliseconds, each pass capped at 10 ms, so pending paints
// and timers have run before the frame is grabbed.
void Settle(int nMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QImage DrawMain(const ShotContext& context)
{
    std::fprintf(stderr, "main: drawn unconnected (no device)\n");
    return DrawMainWindow(context, {});
}

const CWindowShots::Registrar s_main({"main", "the main window", &DrawMain});

} // namespace

// Starts the whole program, waits 300 ms, lets prepare change the view and waits 100 ms more,
// grabs the frame, then ends the program. An empty image means the start failed.
QImage DrawMainWindow(const ShotContext&, const std::function<void(CVXM350View&)>& prepare)
{
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "the program did not start\n");
        return {};
    }
    Settle(300);
    if (prepare && g_pView != nullptr) {
        prepare(*g_pView);
        Settle(100);
    }
    // What the user sees: the frame's mask cuts its outer band, which stays transparent.
    CMainFrame* pFrame = theApp.GetMainWnd();
    QImage shot = pFrame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Without a mask every pixel counts as visible. Otherwise each pixel outside the mask is set
    // to transparent black, with one contains test per pixel.
    const QRegion visible = pFrame->mask().isEmpty() ? QRegion(shot.rect()) : pFrame->mask();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!visible.contains(QPoint(x, y)))
                shot.setPixel(x, y, qRgba(0, 0, 0, 0));
    // This runs only after the grab, so the image is taken while the program is still up.
    theApp.ExitInstance();
    return shot;
}
