// A menu loaded from the menu tables: a menu bar whose items are popups, built as a
// tree of QMenus. Command items carry their command id (QAction::data); the owner greys
// and checks them before it shows a popup.
//
// A check mark is the program's alone: an item shows one only while the program has
// checked it (CheckMenuItem, CheckItem), and choosing an item never toggles it. A Qt
// action that can be checked flips its check when triggered, so an item is made checkable
// only while it is checked, and a trigger puts the check back as the program left it.
#pragma once

#include "platform/WinTypes.h"

#include <QString>
#include <functional>
#include <memory>

class QAction;
class QMenu;

class CMenu
{
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Builds the menu in the template's language (the current one where the template
    // has none); false for an unknown id. A loaded menu is replaced.
    bool LoadMenu(UINT nId);
    bool LoadMenu(UINT nId, bool bChinese);
    void DestroyMenu();

    bool IsLoaded() const { return m_pMenu != nullptr; }
    UINT GetMenuId() const { return m_nId; }
    QMenu* GetMenu() const { return m_pMenu.get(); }
    // Popup at a position of the bar, counting separators as the resource does.
    QMenu* GetSubMenu(int nPos) const;

    QAction* FindItem(UINT nCommandId) const;
    bool SetItemText(UINT nCommandId, const QString& strText);
    bool CheckMenuItem(UINT nCommandId, bool bChecked);
    bool EnableMenuItem(UINT nCommandId, bool bEnabled);
    // Checks or unchecks one item of a loaded menu.
    static void CheckItem(QAction* pAction, bool bChecked);

    static QMenu* GetSubMenu(const QMenu* pMenu, int nPos);
    static QAction* FindItem(const QMenu* pMenu, UINT nCommandId);
    // Command id of an item; 0 for popups and separators.
    static UINT CommandId(const QAction* pAction);

private:
    bool ForItem(UINT nCommandId, const std::function<void(QAction*)>& fn) const;

    std::unique_ptr<QMenu> m_pMenu;
    UINT m_nId = 0;
};
