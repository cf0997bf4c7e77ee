#include "res/CDesktopOpener.h"

#include <QDesktopServices>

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
