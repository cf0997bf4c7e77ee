// Hands a file or a web address to the desktop's handler (the help files, the link
// labels). Tests and the screenshot tool install a hook that records what would be
// opened and answers for the desktop, so nothing here starts a process under test. They
// install it through ScopedHook, which puts the hook before it back when it goes.
#pragma once

#include "res/CScopedHook.h"

#include <QUrl>
#include <functional>

class CDesktopOpener
{
public:
    // Returns whether the desktop took the address.
    using Hook = std::function<bool(const QUrl& url)>;

private:
    // Installs a hook (an empty one restores the desktop) and returns the one before.
    // Tests and the screenshot tool install through ScopedHook.
    static Hook SetHook(Hook hook);

public:
    using ScopedHook = CScopedHook<Hook, &CDesktopOpener::SetHook>;

    static bool Open(const QUrl& url);
};
