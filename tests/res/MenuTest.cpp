/*
 * Checks the menus CMenu loads by resource id. The speaker-type menus must place each type's
 * command at a fixed popup path and position, with English or Chinese text. The preset and
 * settings menus must follow the requested language, and their items must be found, checked and
 * greyed by command id. Every loaded command item must start neither checkable nor checked. The
 * last test clicks items in the shown popup with QTest and counts the triggered signals, so that
 * each click demonstrably reaches the item while the check stays as the program set it.
 */
#include "res/CMenu.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"

#include "QtPrinters.h"
#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>
#include <vector>

namespace {

// Positions of a speaker type's item: the popup path from the top-level popup, then the
// item's position in its submenu.
struct TypePlace
{
    // Offset added to ID_SPEAKER_TYPE_FIRST, so type 25 expects command ID_SPEAKER_TYPE_FIRST +
    // 25.
    UINT nType;
    // Submenu indexes walked from the top-level popup; empty means the item sits in that popup
    // itself. For example, type 10's {1, 1} means the second entry's submenu, then that submenu's
    // second submenu.
    std::vector<int> path;
    int nPos;
    const char* pszEnglish;
    const char* pszChinese;
};

// A sample of types covering each submenu's first and last places; the whole range of ids is
// checked separately by FindItem below.
const TypePlace kPlaces[] = {
    {0, {}, 0, "NULL", "空"},
    {1, {1, 0}, 0, "Tweeter", "高频"},
    {6, {1, 0}, 5, "Full", "全频"},
    {10, {1, 1}, 3, "Midrange Tweeter", "中高频"},
    {13, {2, 0}, 0, "Tweeter", "高频"},
    {25, {2, 0}, 1, "Midrange", "中频"},
    {14, {2, 0}, 2, "Woofer", "低频"},
    {18, {2, 1}, 5, "Full", "全频"},
    {20, {3}, 1, "Woofer", "低频"},
    {22, {4}, 0, "L-Subwoofer", "左超低频"},
    {24, {4}, 2, "Subwoofer", "超低频"},
};

TEST(Menu, SpeakerTypeMenusHaveTheLayoutOfTheTypeTable)
{
    for (UINT nMenu : {IDR_SPEAKER_MENU_CN, IDR_SPEAKER_MENU_EN}) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(nMenu));
        QMenu* pPopup = menu.GetSubMenu(0);
        ASSERT_NE(pPopup, nullptr);
        ASSERT_EQ(pPopup->actions().size(), 5); // NULL, Front, Rear, Center, Subwoofer
        for (const TypePlace& place : kPlaces) {
            QMenu* pSub = pPopup;
            for (int nPos : place.path)
                pSub = CMenu::GetSubMenu(pSub, nPos);
            ASSERT_NE(pSub, nullptr) << place.nType;
            // QList::value gives nullptr for a position past the end, so a wrong place fails the
            // assertion instead of reading out of range.
            QAction* pItem = pSub->actions().value(place.nPos);
            ASSERT_NE(pItem, nullptr) << place.nType;
            EXPECT_EQ(CMenu::CommandId(pItem), ID_SPEAKER_TYPE_FIRST + place.nType);
            const char* pszText =
                nMenu == IDR_SPEAKER_MENU_CN ? place.pszChinese : place.pszEnglish;
            EXPECT_EQ(pItem->text(), QString::fromUtf8(pszText))
                << nMenu << " type " << place.nType;
        }
        // Types 0 to 30 must all be present and 31 absent, which pins the end of the type range.
        for (UINT t = 0; t <= 30; ++t)
            EXPECT_NE(menu.FindItem(ID_SPEAKER_TYPE_FIRST + t), nullptr) << t;
        EXPECT_EQ(menu.FindItem(ID_SPEAKER_TYPE_FIRST + 31), nullptr);
    }
}

TEST(Menu, ViewMenusFollowTheRequestedLanguage)
{
    CMenu presets;
    ASSERT_TRUE(presets.LoadMenu(IDR_PRESET_MENU, false));
    const QList<QAction*> items = presets.GetSubMenu(0)->actions();
    std::vector<UINT> order;
    for (QAction* pAction : items)
        order.push_back(pAction->isSeparator() ? 0 : CMenu::CommandId(pAction));
    EXPECT_EQ(order, (std::vector<UINT>{720, 721, 722, 0, 723, 725, 0, 724, 726}));
    EXPECT_EQ(presets.FindItem(720)->text(), QStringLiteral("Load Machine Preset(&E)"));

    CMenu settings;
    ASSERT_TRUE(settings.LoadMenu(IDR_SETTINGS_MENU, true));
    // Loaded in Chinese, the language item names the other language.
    EXPECT_EQ(settings.FindItem(ID_LANGUAGE)->text(), QStringLiteral("English"));
    EXPECT_EQ(settings.FindItem(ID_RESTORE_FACTORY)->text(), QString::fromUtf8("恢复出厂设置"));
    // The same CMenu is loaded again in the other language, and its items must take the new texts.
    ASSERT_TRUE(settings.LoadMenu(IDR_SETTINGS_MENU, false));
    EXPECT_EQ(settings.FindItem(ID_LANGUAGE)->text(), QStringLiteral("Chinese"));
    EXPECT_EQ(settings.FindItem(ID_BOOT_DEFAULT_SOURCE)->text(),
              QStringLiteral("Boot default source"));

    // Items can be checked and greyed by id; an unknown menu does not load.
    EXPECT_TRUE(settings.CheckMenuItem(ID_ADVANCED, true));
    EXPECT_TRUE(settings.FindItem(ID_ADVANCED)->isChecked());
    EXPECT_TRUE(settings.EnableMenuItem(ID_ADVANCED, false));
    EXPECT_FALSE(settings.FindItem(ID_ADVANCED)->isEnabled());
    // An id with no item makes the call fail rather than do nothing silently.
    EXPECT_FALSE(settings.CheckMenuItem(9999, true));
    CMenu unknown;
    EXPECT_FALSE(unknown.LoadMenu(9999));
    EXPECT_FALSE(unknown.IsLoaded());
    EXPECT_EQ(unknown.GetSubMenu(0), nullptr);
}

// Every command item of a popup and its submenus.
void CollectItems(const QMenu* pMenu, std::vector<QAction*>& items)
{
    for (QAction* pAction : pMenu->actions()) {
        // Submenu entries are descended into rather than collected, and actions with command id 0
        // are left out.
        if (const QMenu* pSub = pAction->menu())
            CollectItems(pSub, items);
        else if (CMenu::CommandId(pAction) != 0)
            items.push_back(pAction);
    }
}

// A click on the item of the popup shown, as the user gives it.
void ClickItem(QMenu& popup, QAction* pItem)
{
    // The popup is shown first so that actionGeometry gives the item's place on screen for the
    // click; it is hidden afterwards so the next call starts from a closed popup.
    popup.popup(QPoint(0, 0));
    QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(pItem).center());
    popup.hide();
}

TEST(Menu, EveryItemLoadsWithoutACheckOrAPlaceForOne)
{
    for (UINT nMenu : {IDR_PRESET_MENU, IDR_SETTINGS_MENU, IDR_LINK_MENU, IDR_SPEAKER_MENU_CN,
                       IDR_SPEAKER_MENU_EN, IDR_LINK_GROUP_MENU, IDR_SOURCE_MENU}) {
        for (bool bChinese : {false, true}) {
            CMenu menu;
            ASSERT_TRUE(menu.LoadMenu(nMenu, bChinese));
            std::vector<QAction*> items;
            CollectItems(menu.GetMenu(), items);
            // A menu yielding no items would pass the loop below without checking anything.
            EXPECT_FALSE(items.empty()) << nMenu;
            for (const QAction* pItem : items) {
                EXPECT_FALSE(pItem->isCheckable()) << nMenu << " item " << CMenu::CommandId(pItem);
                EXPECT_FALSE(pItem->isChecked()) << nMenu << " item " << CMenu::CommandId(pItem);
            }
        }
    }
}

// Clicks never change a check: an item the program checked keeps its check, one it did
// not never gets one (the language item in Chinese reads "English", never "✓ English").
TEST(Menu, ClicksNeverTickOrUntickAnItem)
{
    struct Row
    {
        UINT nId;
        bool bChecked; // as the program left it before the clicks
        int nClicks;
    };
    const Row rows[] = {
        {ID_LANGUAGE, false, 1},
        {ID_ABOUT, false, 2},
        {ID_ADVANCED, true, 1},
        {ID_HELP_FILE, true, 2},
    };
    CMenu settings;
    ASSERT_TRUE(settings.LoadMenu(IDR_SETTINGS_MENU, true));
    QMenu* pPopup = settings.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    for (const Row& row : rows) {
        QAction* pItem = settings.FindItem(row.nId);
        ASSERT_NE(pItem, nullptr) << row.nId;
        // The program's state is set before the clicks, so any change afterwards can only come
        // from a click.
        ASSERT_TRUE(settings.CheckMenuItem(row.nId, row.bChecked));
        int nTriggered = 0;
        const QMetaObject::Connection counter =
            QObject::connect(pItem, &QAction::triggered, [&nTriggered] { ++nTriggered; });
        for (int n = 0; n < row.nClicks; ++n)
            ClickItem(*pPopup, pItem);
        // Disconnecting matters because the lambda holds a reference to nTriggered, which goes out
        // of scope at the end of this iteration.
        QObject::disconnect(counter);
        // Equal counts show the clicks landed, so an unchanged check is not simply the result of a
        // missed click.
        EXPECT_EQ(nTriggered, row.nClicks) << row.nId << ": the clicks reached the item";
        EXPECT_EQ(pItem->isChecked(), row.bChecked) << row.nId;
    }
    EXPECT_EQ(settings.FindItem(ID_LANGUAGE)->text(), QStringLiteral("English"));

    // Unchecked by the program, an item has no check and no place for one again.
    ASSERT_TRUE(settings.CheckMenuItem(ID_ADVANCED, false));
    EXPECT_FALSE(settings.FindItem(ID_ADVANCED)->isChecked());
    // Unchecking also drops checkability, which is what keeps the reserved place for a tick away.
    EXPECT_FALSE(settings.FindItem(ID_ADVANCED)->isCheckable());
}

} // namespace
