/*
 * Relabels the preset and settings menus for the current language and swaps the custom preset
 * caption between its English and Chinese forms. Each table row pairs a menu command with a
 * Chinese and an English string id. The id that is chosen is then read from the string table in
 * that same language.
 */
#include "app/CViewLanguage.h"

#include "app/AppGlobals.h"
#include "res/CMenu.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

namespace {

// Menu items and their string ids: Chinese, English.
struct MenuText
{
    UINT nCommand;
    UINT nCn;
    UINT nEn;
};

// Each item is found by its command id, so the order of the rows only sets the order of the
// SetItemText calls.
constexpr MenuText kPresetTexts[] = {
    {ID_LOAD_MACHINE_PRESET, 6100, 6120},   {ID_SAVE_MACHINE_PRESET, 6101, 6121},
    {ID_DELETE_MACHINE_PRESET, 6102, 6122}, {ID_LOAD_PRESET_FILE, 6103, 6123},
    {ID_SAVE_PRESET_FILE, 6105, 6125},      {ID_LOAD_ALL_PRESETS_FILE, 6104, 6124},
    {ID_SAVE_ALL_PRESETS_FILE, 6106, 6126},
};

constexpr MenuText kSettingsTexts[] = {
    {ID_ADVANCED, 6111, 6131},
    {ID_FIRMWARE_UPGRADE, 6110, 6130},
    {ID_HELP_FILE, 6113, 6133},
    {ID_ABOUT, 6114, 6134},
};

void Apply(CMenu& menu, const MenuText& text, bool bChinese)
{
    menu.SetItemText(text.nCommand, CStringTable::Text(bChinese ? text.nCn : text.nEn, bChinese));
}

// These are the only two captions that SwapCustomCaption changes; any other text passes through as
// it is.
const QString kCustom = QStringLiteral("Custom");
const QString kCustomCn = QStringLiteral("自定义");

} // namespace

// In the Chinese UI this is id 6112. In the English UI it is IDS_LANGUAGE_CHINESE_NATIVE when
// nLcid is LCID_CHINESE_PRC, and id 6132 in every other case.
QString CViewLanguage::LanguageItemText(bool bChinese, int nLcid)
{
    if (bChinese)
        return CStringTable::Text(6112, true);
    if (nLcid == LCID_CHINESE_PRC)
        return CStringTable::Text(IDS_LANGUAGE_CHINESE_NATIVE, false);
    return CStringTable::Text(6132, false);
}

void CViewLanguage::RelabelSettingsExtras(CMenu& menuSettings, bool bChinese)
{
    menuSettings.SetItemText(ID_BOOT_DEFAULT_SOURCE,
                             CStringTable::Text(IDS_BOOT_DEFAULT_SOURCE, bChinese));
    menuSettings.SetItemText(
        ID_RESTORE_FACTORY,
        CStringTable::Text(bChinese ? IDS_RESTORE_FACTORY_CN : IDS_RESTORE_FACTORY_EN, bChinese));
}

void CViewLanguage::RelabelMenus(CMenu& menuPreset, CMenu& menuSettings, bool bChinese, int nLcid)
{
    for (const MenuText& text : kPresetTexts)
        Apply(menuPreset, text, bChinese);
    // The language item has no row in kSettingsTexts because its text also depends on nLcid.
    menuSettings.SetItemText(ID_LANGUAGE, LanguageItemText(bChinese, nLcid));
    for (const MenuText& text : kSettingsTexts)
        Apply(menuSettings, text, bChinese);
}

// Only an exact match changes, and only when bSynced is set and nMachinePreset is 0. For example,
// bChinese with "Custom" gives kCustomCn, while "Custom" with bChinese false comes back unchanged.
QString CViewLanguage::SwapCustomCaption(const QString& strCaption, bool bChinese, bool bSynced,
                                         int nMachinePreset)
{
    if (!bSynced || nMachinePreset != 0)
        return strCaption;
    if (bChinese && strCaption == kCustom)
        return kCustomCn;
    if (!bChinese && strCaption == kCustomCn)
        return kCustom;
    return strCaption;
}
