/*
 * Finds a menu template by id, searching the shell, input and strip tables in order; nullptr when
 * none matches.
 */
#include "res/CMenuTemplates.h"

const MenuTemplateDef* CMenuTemplates::Find(UINT nId)
{
    for (std::span<const MenuTemplateDef> table : {g_MenusShell, g_MenusInput, g_MenusStrip}) {
        for (const MenuTemplateDef& menu : table) {
            if (menu.nId == nId)
                return &menu;
        }
    }
    return nullptr;
}
