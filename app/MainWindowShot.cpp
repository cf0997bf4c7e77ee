// Drawing the main window for the screenshot entries, and the entry of the main window.
#include "app/MainWindowShot.h"
#include "app/AppGlobals.h"
#include "app/CDisplayDlg.h"
#include "app/CMainFrame.h"
#include "app/CMessageBox.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "model/image/ModelGlobals.h"
#include "res/CWindowShots.h"
#include "res/WinResTypes.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegion>
#include <cstdio>

namespace {

constexpr int kConnectWaitMs = 10000;

void Settle(int nMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The main window connected to the simulator with the demo tuning.
QImage DrawMain(const ShotContext& context)
{
    return DrawConnectedMainWindow(context, {});
}

const CWindowShots::Registrar s_main({"main", "the main window", &DrawMain});

} // namespace

// On a loopback port the system chooses: the program finds the simulator, connects and
// reads it by itself; prepare runs once the device is read.
QImage DrawConnectedMainWindow(const ShotContext& context,
                               const std::function<void(CVXM350View&)>& prepare)
{
    CSimulator sim(CSimulator::Start::Tuned);
    CSimTcpServer server(sim);
    std::string strError;
    if (!server.Start(0, &strError)) {
        std::fprintf(stderr, "no simulator (%s); drawn unconnected\n", strError.c_str());
        return DrawMainWindow(context, prepare);
    }
    qputenv("VXM350_DEVICE_ADDRESS", "127.0.0.1");
    qputenv("VXM350_DEVICE_PORT", QByteArray::number(server.Port()));
    const QImage shot = DrawMainWindow(context, [&](CVXM350View& view) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kConnectWaitMs &&
               !(g_bDeviceSynced == 1 && g_pDisplayDlg != nullptr && !g_pDisplayDlg->isVisible()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (g_bDeviceSynced != 1)
            std::fprintf(stderr, "the device was not read in time; drawn unconnected\n");
        if (prepare)
            prepare(view);
    });
    server.Stop();
    return shot;
}

QImage DrawMainWindow(const ShotContext&, const std::function<void(CVXM350View&)>& prepare)
{
    // A box would wait for a click nobody gives: it is named on stderr and answered.
    CMessageBox::ScopedHook boxHook([](CMessageBox& box) {
        std::fprintf(stderr, "message box: %s\n",
                     box.TextLabel()->text().toLocal8Bit().constData());
        return IDOK;
    });
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "the program did not start\n");
        return {};
    }
    Settle(300);
    if (prepare && g_pView != nullptr) {
        prepare(*g_pView);
        Settle(100);
    }
    // What the user sees: the frame's mask cuts its outer band, which stays transparent. The
    // mask is in logical pixels, the picture in the screen's (two to one at ratio 2).
    CMainFrame* pFrame = theApp.GetMainWnd();
    QImage shot = pFrame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal dRatio = shot.devicePixelRatio();
    const QRegion visible = pFrame->mask().isEmpty() ? QRegion(pFrame->rect()) : pFrame->mask();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!visible.contains(
                    QPoint(static_cast<int>(x / dRatio), static_cast<int>(y / dRatio))))
                shot.setPixel(x, y, qRgba(0, 0, 0, 0));
    CWindowShots::Inspect(*pFrame, shot);
    theApp.ExitInstance();
    return shot;
}
