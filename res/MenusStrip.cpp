// Menus of the output strips: the link-group menu (962), whose popup 0 holds the four link
// commands 32771..32774 (new group, join, leave, dissolve). Nothing shows it.
#include "res/CMenuTemplates.h"
#include "res/ResourceIdsStrip.h"

namespace {

constexpr MenuItemDef kLinkGroupMenu[] = {
    {MenuRow::Popup, 0, 0, 0},
    {MenuRow::Item, ID_LINK_NEW_GROUP, IDS_LINK_MENU_NEW, IDS_LINK_MENU_NEW},
    {MenuRow::Item, ID_LINK_JOIN_GROUP, IDS_LINK_MENU_JOIN, IDS_LINK_MENU_JOIN},
    {MenuRow::Item, ID_LINK_LEAVE_GROUP, IDS_LINK_MENU_LEAVE, IDS_LINK_MENU_LEAVE},
    {MenuRow::Item, ID_LINK_DISSOLVE_GROUP, IDS_LINK_MENU_DISSOLVE, IDS_LINK_MENU_DISSOLVE},
    {MenuRow::End, 0, 0, 0},
};

constexpr MenuTemplateDef kMenus[] = {
    {IDR_LINK_GROUP_MENU, MenuLanguage::Current, kLinkGroupMenu},
};

} // namespace

const std::span<const MenuTemplateDef> g_MenusStrip{kMenus};
