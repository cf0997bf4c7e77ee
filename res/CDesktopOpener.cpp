#include "res/CDesktopOpener.h"

#include "platform/CTiming.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <cstdint>
#include <memory>

namespace {

CDesktopOpener::Hook& CurrentHook()
{
    static CDesktopOpener::Hook hook;
    return hook;
}

} // namespace

CDesktopOpener::Hook CDesktopOpener::SetHook(Hook hook)
{
    Hook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}

bool CDesktopOpener::Open(const QUrl& url)
{
    if (CurrentHook())
        return CurrentHook()(url);
    return QDesktopServices::openUrl(url);
}

void CDesktopOpener::OpenFile(const QString& strPath, Refused onRefused)
{
    if (CurrentHook()) {
        if (!CurrentHook()(QUrl::fromLocalFile(strPath)) && onRefused)
            onRefused();
        return;
    }
    // The process object lives until the opener ends (with the application at the latest);
    // its output goes where the program's does, so that a viewer it starts never writes
    // into a pipe that closes under it.
    auto* pOpener = new QProcess(QCoreApplication::instance());
    pOpener->setProgram(QString::fromLatin1(OPENER));
    pOpener->setArguments({strPath});
    pOpener->setStandardInputFile(QProcess::nullDevice());
    pOpener->setProcessChannelMode(QProcess::ForwardedChannels);
    const auto pRefused = std::make_shared<Refused>(std::move(onRefused));
    auto refuse = [pRefused] {
        if (*pRefused)
            (*pRefused)();
    };
    QObject::connect(pOpener, &QProcess::errorOccurred, pOpener,
                     [pOpener, refuse](QProcess::ProcessError eError) {
                         if (eError != QProcess::FailedToStart)
                             return; // a crash also ends in finished
                         pOpener->deleteLater();
                         refuse();
                     });
    const std::int64_t nStart = CTiming::PerfCounter();
    QObject::connect(pOpener, &QProcess::finished, pOpener,
                     [pOpener, refuse, nStart](int nExitCode, QProcess::ExitStatus eStatus) {
                         pOpener->deleteLater();
                         const bool bFailed = eStatus != QProcess::NormalExit || nExitCode != 0;
                         if (bFailed && CTiming::ElapsedNominalMs(nStart) <= OPENER_WAIT_MS)
                             refuse();
                     });
    pOpener->start();
}
