/*
 * Builds a QMenu tree from a template's rows, taking the template's fixed language or else the
 * interface's. Popup rows open a nested menu and End rows close it, tracked on a stack. Each item
 * carries its command id in its data, so later calls can find, retext, check or enable it by id
 * through a depth-first search.
 */
#include "res/CMenu.h"

#include "res/CMenuTemplates.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"

#include <QAction>
#include <QDebug>
#include <QMenu>
#include <vector>

namespace {

// A trigger flips a checkable action's check before it reports the new state: the state
// before is put back.
void KeepCheckOnTrigger(QAction* pAction)
{
    // Triggering has already flipped the check, so this puts it back. A checkmark then changes
    // only through CheckMenuItem or CheckItem.
    QObject::connect(pAction, &QAction::triggered, pAction, [pAction](bool bChecked) {
        if (pAction->isCheckable())
            pAction->setChecked(!bChecked);
    });
}

} // namespace

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

bool CMenu::LoadMenu(UINT nId)
{
    const MenuTemplateDef* pTemplate = CMenuTemplates::Find(nId);
    if (pTemplate == nullptr)
        return LoadMenu(nId, false);
    // A template tied to Chinese or English overrides the interface language; any other setting
    // keeps it.
    bool bChinese = CUiLanguage::IsChinese();
    if (pTemplate->language == MenuLanguage::Chinese)
        bChinese = true;
    else if (pTemplate->language == MenuLanguage::English)
        bChinese = false;
    return LoadMenu(nId, bChinese);
}

bool CMenu::LoadMenu(UINT nId, bool bChinese)
{
    const MenuTemplateDef* pTemplate = CMenuTemplates::Find(nId);
    if (pTemplate == nullptr) {
        qWarning("menu table: no menu %u", nId);
        return false;
    }
    auto pBar = std::make_unique<QMenu>();
    pBar->setObjectName(QStringLiteral("IDR_%1").arg(nId));
    // Stack of menus being filled. The bar at its bottom is never popped, so extra End rows are
    // ignored.
    std::vector<QMenu*> open{pBar.get()};
    for (const MenuItemDef& row : pTemplate->rows) {
        const UINT nText = bChinese ? row.nTextCn : row.nTextEn;
        // A text id of 0 gives an empty label.
        const QString strText = nText != 0 ? CStringTable::Text(nText, bChinese) : QString();
        QMenu* pCurrent = open.back();
        switch (row.row) {
        case MenuRow::Popup: {
            auto* pPopup = new QMenu(strText, pCurrent);
            pCurrent->addMenu(pPopup);
            open.push_back(pPopup);
            break;
        }
        case MenuRow::Item: {
            QAction* pAction = pCurrent->addAction(strText);
            // The command id kept in the action's data is what CommandId reads back for FindItem.
            pAction->setData(row.nCommandId);
            pAction->setObjectName(QStringLiteral("ID_%1").arg(row.nCommandId));
            KeepCheckOnTrigger(pAction);
            break;
        }
        case MenuRow::Separator:
            pCurrent->addSeparator();
            break;
        case MenuRow::End:
            if (open.size() > 1)
                open.pop_back();
            break;
        }
    }
    // The previous menu is replaced only after a complete build; an unknown id returns earlier and
    // leaves it untouched.
    m_pMenu = std::move(pBar);
    m_nId = nId;
    return true;
}

void CMenu::DestroyMenu()
{
    m_pMenu.reset();
    m_nId = 0;
}

QMenu* CMenu::GetSubMenu(int nPos) const
{
    return GetSubMenu(m_pMenu.get(), nPos);
}

QAction* CMenu::FindItem(UINT nCommandId) const
{
    return FindItem(m_pMenu.get(), nCommandId);
}

bool CMenu::SetItemText(UINT nCommandId, const QString& strText)
{
    return ForItem(nCommandId, [&strText](QAction* pAction) { pAction->setText(strText); });
}

bool CMenu::CheckMenuItem(UINT nCommandId, bool bChecked)
{
    return ForItem(nCommandId, [bChecked](QAction* pAction) { CheckItem(pAction, bChecked); });
}

void CMenu::CheckItem(QAction* pAction, bool bChecked)
{
    // Checkable follows the state, so unchecking removes the item's checkbox entirely, not just
    // its mark.
    pAction->setCheckable(bChecked);
    pAction->setChecked(bChecked);
}

bool CMenu::EnableMenuItem(UINT nCommandId, bool bEnabled)
{
    return ForItem(nCommandId, [bEnabled](QAction* pAction) { pAction->setEnabled(bEnabled); });
}

bool CMenu::ForItem(UINT nCommandId, const std::function<void(QAction*)>& fn) const
{
    QAction* pAction = FindItem(nCommandId);
    if (pAction == nullptr)
        return false;
    fn(pAction);
    return true;
}

// nPos counts every action, including separators and plain items; a non-popup at that position
// gives nullptr.
QMenu* CMenu::GetSubMenu(const QMenu* pMenu, int nPos)
{
    if (pMenu == nullptr)
        return nullptr;
    const QList<QAction*> actions = pMenu->actions();
    if (nPos < 0 || nPos >= actions.size())
        return nullptr;
    return actions[nPos]->menu();
}

QAction* CMenu::FindItem(const QMenu* pMenu, UINT nCommandId)
{
    if (pMenu == nullptr || nCommandId == 0)
        return nullptr;
    // Searches depth-first: a popup's items come before its later siblings, so the first match in
    // that order wins. Id 0 is never found.
    for (QAction* pAction : pMenu->actions()) {
        if (QMenu* pPopup = pAction->menu()) {
            if (QAction* pFound = FindItem(pPopup, nCommandId))
                return pFound;
        } else if (CommandId(pAction) == nCommandId) {
            return pAction;
        }
    }
    return nullptr;
}

UINT CMenu::CommandId(const QAction* pAction)
{
    // Popups and separators report 0, so they never match a command id.
    if (pAction == nullptr || pAction->menu() != nullptr || pAction->isSeparator())
        return 0;
    return pAction->data().toUInt();
}
