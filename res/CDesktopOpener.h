// Hands a file or a web address to the desktop's handler (the help files, the link
// labels). Tests and the screenshot tool install a hook that records what would be
// opened and answers for the desktop, so nothing here starts a process under test.
#pragma once

#include <QUrl>
#include <functional>

class CDesktopOpener
{
public:
    // Returns whether the desktop took the address.
    using Hook = std::function<bool(const QUrl& url)>;

    // Installs a hook (an empty one restores the desktop) and returns the one before.
    static Hook SetHook(Hook hook);

    static bool Open(const QUrl& url);
};
