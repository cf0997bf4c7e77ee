// Menu resources as tables. A template is a menu bar whose items are popups (as a
// loaded menu resource is); rows open a popup, add a command or a separator, or close
// the popup they are in. Texts are string-table ids, one per language, because some
// items name the other language (729 reads "English" in Chinese and "Chinese" in English).
#pragma once

#include "platform/WinTypes.h"

#include <span>

enum class MenuRow : BYTE {
    Popup, // opens a popup; the rows up to its End are its items
    Item,  // a command
    Separator,
    End, // closes the innermost open popup
};

struct MenuItemDef
{
    MenuRow row;
    UINT nCommandId; // Item only
    UINT nTextCn;    // string id of the Chinese text (0 = none)
    UINT nTextEn;    // string id of the English text
};

enum class MenuLanguage : BYTE { Current, Chinese, English };

struct MenuTemplateDef
{
    UINT nId;
    MenuLanguage language;
    std::span<const MenuItemDef> rows;
};

class CMenuTemplates
{
public:
    static const MenuTemplateDef* Find(UINT nId);
};

extern const std::span<const MenuTemplateDef> g_MenusShell;
extern const std::span<const MenuTemplateDef> g_MenusInput;
extern const std::span<const MenuTemplateDef> g_MenusStrip;
