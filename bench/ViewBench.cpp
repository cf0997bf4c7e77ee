// view_bench: the connect as the program does it, through the real main view, against the
// simulated processor in this process (TCP on 127.0.0.1 only), offscreen, on the real clock.
//
//   view_bench [CONNECTS [IDLE_SECONDS]]     defaults 10 and 5
//
// Connect through the view: from WM_DEVICE_REACHABLE posted to the view (the reachability
// thread's message) until the view has handled the image's arrival: the port probe, the
// TCP connect, handshake, version, six names, seven system items, 4 music and 12 output
// blocks, then the image loaded into the model and every panel refreshed. Compare it with
// link_bench's "connect read sequence over TCP" (the worker alone, no view) and its floor
// (30 pauses of 5 ms plus the exchanges). The view's own share is given too: the time the
// interface thread spent handling the connect's messages (the version check, the system
// data, the image with the panels' refresh).
//
// Idle polling: with the link open and nothing to send, the worker polls the status; the
// interface thread's time per second (and per poll) spent handling the replies that reach
// it (WM_LEVEL_DATA_RECEIVED: those that change what the window shows, at most one a
// display frame, and one every 100 ms), and its time per second in all program messages. Offscreen, without a display
// server; scripts/bench-idle measures the whole program under Xvfb.
#include "BenchStats.h"
#include "app/AppGlobals.h"
#include "app/CDisplayDlg.h"
#include "app/CMessageBox.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "comm/CDeviceSession.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/SendQueueLock.h"
#include "platform/CLoopbackGuard.h"
#include "platform/CMemorySettingsStore.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/CProgramMessageEvent.h"
#include "res/CDisplaySetup.h"
#include "res/CFileDialogRunner.h"
#include "res/WinResTypes.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Times every program message the interface thread handles, by message; the outermost
// delivery only, so a message sent from inside a handler counts once.
class BenchApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* pReceiver, QEvent* pEvent) override
    {
        if (pEvent->type() != CProgramMessageEvent::EventType() || m_nDepth > 0)
            return QApplication::notify(pReceiver, pEvent);
        const UINT nMsg = static_cast<CProgramMessageEvent*>(pEvent)->m_nMsg;
        ++m_nDepth;
        const Clock::time_point start = Clock::now();
        const bool bDone = QApplication::notify(pReceiver, pEvent);
        const Clock::time_point end = Clock::now();
        --m_nDepth;
        Handled& handled = m_handled[nMsg];
        handled.dMs += Ms(end - start);
        ++handled.nCount;
        if (nMsg == m_nWatched && m_pLoop != nullptr) {
            m_watchedEnd = end;
            m_pLoop->quit();
        }
        return bDone;
    }

    struct Handled
    {
        double dMs = 0;
        long long nCount = 0;
    };

    // Runs the event loop until message nMsg has been handled or nLimitMs passed; the
    // moment its handler returned, or nothing.
    bool RunUntilHandled(UINT nMsg, int nLimitMs, Clock::time_point* pWhen)
    {
        QEventLoop loop;
        QTimer::singleShot(nLimitMs, &loop, &QEventLoop::quit);
        m_nWatched = nMsg;
        m_pLoop = &loop;
        m_watchedEnd = {};
        loop.exec();
        m_pLoop = nullptr;
        m_nWatched = 0;
        *pWhen = m_watchedEnd;
        return m_watchedEnd != Clock::time_point{};
    }

    // Runs the event loop for nMs.
    static void RunFor(int nMs)
    {
        QEventLoop loop;
        QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
        loop.exec();
    }

    std::map<UINT, Handled> m_handled;

private:
    int m_nDepth = 0;
    UINT m_nWatched = 0;
    QEventLoop* m_pLoop = nullptr;
    Clock::time_point m_watchedEnd;
};

double HandledMs(const BenchApplication& app, UINT nMsg)
{
    const auto it = app.m_handled.find(nMsg);
    return it == app.m_handled.end() ? 0 : it->second.dMs;
}

long long HandledCount(const BenchApplication& app, UINT nMsg)
{
    const auto it = app.m_handled.find(nMsg);
    return it == app.m_handled.end() ? 0 : it->second.nCount;
}

double AllHandledMs(const BenchApplication& app)
{
    double dMs = 0;
    for (const auto& [nMsg, handled] : app.m_handled)
        dMs += handled.dMs;
    return dMs;
}

} // namespace

int main(int argc, char** argv)
{
    const int nConnects = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int nIdleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CDisplaySetup::Force96Dpi();
    BenchApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CDisplaySetup::ApplyProgramLook(app);
    CLoopbackGuard::SetEnabled(true);
    CTiming::SetScale(1.0);

    CSimulator sim{CSimulator::Start::Tuned};
    CSimTcpServer server{sim};
    std::string strError;
    if (!server.Start(0, &strError)) {
        std::fprintf(stderr, "view_bench: %s\n", strError.c_str());
        return 1;
    }
    ::setenv("VXM350_DEVICE_ADDRESS", "127.0.0.1", 1);
    ::setenv("VXM350_DEVICE_PORT", std::to_string(server.Port()).c_str(), 1);

    CMemorySettingsStore settings;
    CFakeHidBackend hid; // no USB device: the view connects over the network
    std::vector<std::string> boxes;
    std::optional<CMessageBox::ScopedHook> boxHook(std::in_place, [&](CMessageBox& box) {
        boxes.push_back(box.TextLabel()->text().toStdString());
        return IDOK;
    });
    theApp.SetSettingsStore(&settings);
    theApp.SetHidBackend(&hid);
    theApp.SetNetProbe(nullptr); // the product's probe: a port probe on loopback
    theApp.SetCommandLine({});
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "view_bench: the program did not start\n");
        return 1;
    }

    // The connect at start-up (the reachability thread finds the simulator) warms up.
    Clock::time_point when;
    if (!app.RunUntilHandled(WM_DEVICE_IMAGE_RECEIVED, 30000, &when) || g_bDeviceSynced != 1) {
        std::fprintf(stderr, "view_bench: the program did not connect at start-up\n");
        theApp.ExitInstance();
        return 1;
    }
    BenchApplication::RunFor(500);

    CVXM350View& view = *g_pView;
    std::vector<double> connects, viewShares;
    long long nFrames = 0;
    for (int i = 0; i < nConnects; ++i) {
        view.Disconnect();
        BenchApplication::RunFor(200);
        if (view.IsConnected() || g_nLinkType != LINK_NONE) {
            std::fprintf(stderr, "view_bench: the view did not disconnect\n");
            break;
        }
        const double dViewBefore = HandledMs(app, WM_DEVICE_VERSION_RECEIVED) +
                                   HandledMs(app, WM_SYSTEM_DATA_RECEIVED) +
                                   HandledMs(app, WM_DEVICE_IMAGE_RECEIVED);
        const long long nFramesBefore = sim.FramesReceived();
        const Clock::time_point start = Clock::now();
        view.PostMessage(WM_DEVICE_REACHABLE, 0, 0);
        if (!app.RunUntilHandled(WM_DEVICE_IMAGE_RECEIVED, 10000, &when) || g_bDeviceSynced != 1) {
            std::fprintf(stderr, "view_bench: connect %d: the image was not loaded\n", i + 1);
            break;
        }
        connects.push_back(Ms(when - start));
        viewShares.push_back(HandledMs(app, WM_DEVICE_VERSION_RECEIVED) +
                             HandledMs(app, WM_SYSTEM_DATA_RECEIVED) +
                             HandledMs(app, WM_DEVICE_IMAGE_RECEIVED) - dViewBefore);
        nFrames += sim.FramesReceived() - nFramesBefore;
        BenchApplication::RunFor(300); // the name write, the transfer window closing
    }
    if (!connects.empty()) {
        const Stats s = Summarise(connects);
        const Stats v = Summarise(viewShares);
        std::printf("connect through the view over TCP (%zu runs): median %6.1f ms  min %6.1f  "
                    "max %6.1f; frames to the image per run %.1f\n",
                    connects.size(), s.dMedian, s.dMin, s.dMax,
                    static_cast<double>(nFrames) / static_cast<double>(connects.size()));
        std::printf("  of which the interface thread's handlers (version check, system data, "
                    "image and every panel refreshed): median %5.2f ms  min %5.2f  max %5.2f\n",
                    v.dMedian, v.dMin, v.dMax);
        std::printf("  the worker alone and its floor: run link_bench (connect read sequence "
                    "over TCP; floor 30 x 5 ms + the exchanges)\n");
    }

    // Idle: connected, synchronised, nothing to send; the worker polls the status.
    if (view.IsConnected() && g_bDeviceSynced == 1) {
        BenchApplication::RunFor(1000);
        const double dLevelBefore = HandledMs(app, WM_LEVEL_DATA_RECEIVED);
        const long long nLevelBefore = HandledCount(app, WM_LEVEL_DATA_RECEIVED);
        const double dAllBefore = AllHandledMs(app);
        const int nPollsBefore = sim.Device().StatusPolls();
        const Clock::time_point start = Clock::now();
        BenchApplication::RunFor(nIdleSeconds * 1000);
        const double dSeconds = Ms(Clock::now() - start) / 1000;
        const double dLevel = HandledMs(app, WM_LEVEL_DATA_RECEIVED) - dLevelBefore;
        const long long nLevel = HandledCount(app, WM_LEVEL_DATA_RECEIVED) - nLevelBefore;
        const int nPolls = sim.Device().StatusPolls() - nPollsBefore;
        std::printf("idle polling over TCP (%.1f s): %.1f status polls and %.1f status replies "
                    "handled per second; the interface thread spends %.3f ms per second on the "
                    "replies (%.1f us each, %.2f us per poll) and %.3f ms per second on all "
                    "program messages\n",
                    dSeconds, nPolls / dSeconds, static_cast<double>(nLevel) / dSeconds,
                    dLevel / dSeconds, nLevel > 0 ? 1000 * dLevel / static_cast<double>(nLevel) : 0,
                    nPolls > 0 ? 1000 * dLevel / nPolls : 0,
                    (AllHandledMs(app) - dAllBefore) / dSeconds);
    }
    // Bulk transfers over TCP, then over the fake HID backend: the whole presets sent
    // (SendAllPresets) and the 96 reads of "Save All Presets", each until the busy state ends,
    // next to one 5 ms pause per exchange.
    auto untilIdle = [](int nLimitMs) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(nLimitMs);
        while (g_bTransferBusy != 0 && Clock::now() < end)
            BenchApplication::RunFor(1);
        return g_bTransferBusy == 0;
    };
    const QString strFile = QDir::temp().filePath(QStringLiteral("view_bench.kzaa"));
    std::optional<CFileDialogRunner::ScopedHook> fileHook(
        std::in_place, [&](const FileDialogRequest&) { return strFile; });
    for (const char* pszLink : {"TCP", "USB"}) {
        if (std::string(pszLink) == "USB") {
            view.Disconnect();
            BenchApplication::RunFor(200);
            hid.Plug(sim);
            view.OnMenuConnectUsb();
            if (!app.RunUntilHandled(WM_DEVICE_IMAGE_RECEIVED, 10000, &when))
                break;
            BenchApplication::RunFor(500);
        }
        if (!view.IsConnected() || g_bDeviceSynced != 1)
            break;
        for (int nKind = 0; nKind < 2; ++nKind) {
            untilIdle(5000);
            BenchApplication::RunFor(300);
            const long long nFramesBefore = sim.FramesReceived();
            const Clock::time_point start = Clock::now();
            if (nKind == 0) {
                std::scoped_lock lock(g_csSendQueue);
                view.SendAllPresets();
            } else {
                view.ReadAllPresetsForSave();
            }
            const bool bDone = untilIdle(60000);
            const double dMs = Ms(Clock::now() - start);
            const long long nSent = sim.FramesReceived() - nFramesBefore;
            std::printf("%s over %s: %s in %.1f ms, %lld frames received until the batch end "
                        "was answered; floor of one 5 ms pause per exchange %.1f ms\n",
                        nKind == 0 ? "SendAllPresets" : "Save All Presets (96 reads)", pszLink,
                        bDone ? "done" : "NOT done", dMs, nSent,
                        5.0 * static_cast<double>(nKind == 0 ? 123 : 96));
        }
    }
    fileHook.reset();
    QFile::remove(strFile);
    if (!boxes.empty())
        std::printf("message boxes during the run: %zu, the first \"%s\"\n", boxes.size(),
                    boxes.front().c_str());

    theApp.ExitInstance();
    boxHook.reset();
    theApp.SetHidBackend(nullptr);
    theApp.SetSettingsStore(nullptr);
    server.Stop();
    return connects.size() == static_cast<std::size_t>(nConnects) ? 0 : 1;
}
