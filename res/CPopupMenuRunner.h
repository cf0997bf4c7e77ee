// Tracks every popup menu of the program. A test installs a hook that sees the menu as
// it would be shown (each item's text, command id, grey and check state, separators and
// submenus flattened with their depth) and returns the chosen command id, or 0 for none;
// no menu is shown then, and nothing blocks on a nested event loop. Tests install it
// through ScopedHook, which puts the hook before it back when it goes.
#pragma once

#include "platform/WinTypes.h"
#include "res/CScopedHook.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QMenu;

struct PopupMenuItem
{
    UINT nId = 0;    // command id; 0 for separators and submenus
    QString strText; // as shown, mnemonic '&' included
    bool bEnabled = true;
    bool bChecked = false;
    bool bSeparator = false;
    int nDepth = 0; // 0 for the popup's own items, 1 inside a submenu ...
};

class CPopupMenuRunner
{
public:
    using Hook =
        std::function<UINT(const std::vector<PopupMenuItem>& items, const QPoint& ptScreen)>;

private:
    // Returns the hook that was installed before. Tests install through ScopedHook.
    static Hook SetHook(Hook hook);

public:
    using ScopedHook = CScopedHook<Hook, &CPopupMenuRunner::SetHook>;

    // The items of a popup in order, submenus expanded after their own entry.
    static std::vector<PopupMenuItem> Describe(const QMenu& menu);

    // Shows the popup with its top-left corner at ptScreen and returns the command id of
    // the item chosen, 0 when the menu was closed without a choice.
    static UINT Track(QMenu& menu, const QPoint& ptScreen);
};
