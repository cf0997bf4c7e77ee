// Hands a file or a web address to the desktop's handler (the help files, the link
// labels). Tests and the screenshot tool install a hook that records what would be
// opened and answers for the desktop, so nothing here starts a process under test. They
// install it through ScopedHook, which puts the hook before it back when it goes.
//
// A file goes to the desktop's opener command (OPENER, looked up in PATH), whose exit status
// tells whether a program on the desktop took it: it ends in failure when no program handles
// the file's type, or when the one it started failed at once. Only a status within
// OPENER_WAIT_MS (nominal) counts: an opener still running then is taken to show the file
// (a viewer may run in its foreground until the user closes it). The wait holds nothing up:
// a refusal comes back later, on the interface thread, through the caller's callback.
#pragma once

#include "res/CScopedHook.h"

#include <QString>
#include <QUrl>
#include <functional>

class CDesktopOpener
{
public:
    // Returns whether the desktop took the address.
    using Hook = std::function<bool(const QUrl& url)>;
    // Called when nothing on the desktop took a file.
    using Refused = std::function<void()>;

    static constexpr const char* OPENER = "xdg-open";
    static constexpr double OPENER_WAIT_MS = 5000;

private:
    // Installs a hook (an empty one restores the desktop) and returns the one before.
    // Tests and the screenshot tool install through ScopedHook.
    static Hook SetHook(Hook hook);

public:
    using ScopedHook = CScopedHook<Hook, &CDesktopOpener::SetHook>;

    static bool Open(const QUrl& url);
    // A local file: onRefused runs when the opener cannot be started, or ends in failure
    // within its wait (with a hook: at once, when the hook answers false).
    static void OpenFile(const QString& strPath, Refused onRefused);
};
