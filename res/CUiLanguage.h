// The interface language as the resource layer sees it: the program's one language flag,
// g_bChineseUi. Strings, menus, templates and skins that follow "the current language"
// read it here.
#pragma once

class CUiLanguage
{
public:
    static bool IsChinese();
};
