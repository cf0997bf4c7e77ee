// The parts of the language switch that the view's own controls do not hold: the texts of
// the preset menu (112) and the settings menu (113) in the interface language, the
// language item that always names the other language, and the preset-name caption's
// "Custom" / "自定义" swap. The link menu (114) is never re-labelled.
#pragma once

#include <QString>

class CMenu;

class CViewLanguage
{
public:
    // Item 729: "English" in the Chinese interface; in the English one "中文" on a Chinese
    // (PRC) system locale, else "Chinese".
    static QString LanguageItemText(bool bChinese, int nLcid);
    // Items 32776 and 32775 of menu 113 (the first menu step of the switch).
    static void RelabelSettingsExtras(CMenu& menuSettings, bool bChinese);
    // Items 720-726 of menu 112 and 727-731 of menu 113 (the second).
    static void RelabelMenus(CMenu& menuPreset, CMenu& menuSettings, bool bChinese, int nLcid);
    // The preset-name caption after a switch: while a device is synchronised and no
    // machine preset is selected, "Custom" reads "自定义" in Chinese and back in English;
    // any other caption stays.
    static QString SwapCustomCaption(const QString& strCaption, bool bChinese, bool bSynced,
                                     int nMachinePreset);
};
