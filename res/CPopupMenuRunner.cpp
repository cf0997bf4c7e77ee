/*
 * Tracks a popup with QMenu::exec, or, when a test hook is installed, flattens the menu into
 * PopupMenuItems and lets the hook choose the command id; the hook lives in one function-local
 * static.
 */
#include "res/CPopupMenuRunner.h"

#include "res/CMenu.h"

#include <QAction>
#include <QMenu>

namespace {

CPopupMenuRunner::Hook& TheHook()
{
    static CPopupMenuRunner::Hook hook;
    return hook;
}

// Depth-first: a submenu's items follow its own entry one level deeper, so a popup whose entry
// "View" holds two items gives View at depth 0, then both at 1.
void DescribeInto(const QMenu& menu, int nDepth, std::vector<PopupMenuItem>& items)
{
    for (const QAction* pAction : menu.actions()) {
        PopupMenuItem item;
        item.nDepth = nDepth;
        item.bSeparator = pAction->isSeparator();
        item.strText = pAction->text();
        item.bEnabled = pAction->isEnabled();
        item.bChecked = pAction->isChecked();
        item.nId = CMenu::CommandId(pAction);
        items.push_back(item);
        if (const QMenu* pSub = pAction->menu())
            DescribeInto(*pSub, nDepth + 1, items);
    }
}

} // namespace

CPopupMenuRunner::Hook CPopupMenuRunner::SetHook(Hook hook)
{
    Hook previous = std::move(TheHook());
    TheHook() = std::move(hook);
    return previous;
}

std::vector<PopupMenuItem> CPopupMenuRunner::Describe(const QMenu& menu)
{
    std::vector<PopupMenuItem> items;
    DescribeInto(menu, 0, items);
    return items;
}

UINT CPopupMenuRunner::Track(QMenu& menu, const QPoint& ptScreen)
{
    if (TheHook()) {
        // Copied so that a hook replacing itself during the call keeps running intact.
        const Hook hook = TheHook();
        return hook(Describe(menu), ptScreen);
    }
    const QAction* pChosen = menu.exec(ptScreen);
    // A dismissed menu or a disabled item yields 0.
    return pChosen != nullptr && pChosen->isEnabled() ? CMenu::CommandId(pChosen) : 0;
}
