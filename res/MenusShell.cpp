// Menus of the application shell: the speaker-type menus (106 Chinese, 107 English, the
// same layout; command 4100 + speaker type) and the three menus of the main view
// (112 presets and files, 113 settings, 114 connection).
#include "res/CMenuTemplates.h"
#include "res/ResourceIds.h"

namespace {

// Opens a popup row with the same text in both languages; Popup(0) opens an untitled top popup.
// Every row after it, down to its matching End(), belongs to it, so each nested popup needs its
// own End().
constexpr MenuItemDef Popup(UINT nText)
{
    return {MenuRow::Popup, 0, nText, nText};
}
// The one-text form puts nText in both the Chinese and the English column.
constexpr MenuItemDef Item(UINT nId, UINT nText)
{
    return {MenuRow::Item, nId, nText, nText};
}
// Separate Chinese and English text ids for one command.
constexpr MenuItemDef Item(UINT nId, UINT nTextCn, UINT nTextEn)
{
    return {MenuRow::Item, nId, nTextCn, nTextEn};
}
constexpr MenuItemDef Separator()
{
    return {MenuRow::Separator, 0, 0, 0};
}
constexpr MenuItemDef End()
{
    return {MenuRow::End, 0, 0, 0};
}
// Speaker type t becomes command 4100 + t, for example Type(25, ...) gives 4125. The label is only
// the role word, so the front left and right tweeters both read IDS_MENU_TWEETER and differ only
// by their popup.
constexpr MenuItemDef Type(UINT t, UINT nText)
{
    return Item(ID_SPEAKER_TYPE_FIRST + t, nText);
}

// Front and rear sides hold six roles each; the rear midrange types are numbered 25..30.
constexpr MenuItemDef kSpeakerMenu[] = {
    Popup(0),
    Type(0, IDS_SPEAKER_TYPE_EN + 0),
    Popup(IDS_MENU_FRONT),
    Popup(IDS_MENU_LEFT),
    Type(1, IDS_MENU_TWEETER),
    Type(2, IDS_MENU_MIDRANGE),
    Type(3, IDS_MENU_WOOFER),
    Type(4, IDS_MENU_MID_TWEETER),
    Type(5, IDS_MENU_MID_WOOFER),
    Type(6, IDS_MENU_FULL),
    End(),
    Popup(IDS_MENU_RIGHT),
    Type(7, IDS_MENU_TWEETER),
    Type(8, IDS_MENU_MIDRANGE),
    Type(9, IDS_MENU_WOOFER),
    Type(10, IDS_MENU_MID_TWEETER),
    Type(11, IDS_MENU_MID_WOOFER),
    Type(12, IDS_MENU_FULL),
    End(),
    End(),
    Popup(IDS_MENU_REAR),
    Popup(IDS_MENU_LEFT),
    Type(13, IDS_MENU_TWEETER),
    Type(25, IDS_MENU_MIDRANGE),
    Type(14, IDS_MENU_WOOFER),
    Type(26, IDS_MENU_MID_TWEETER),
    Type(27, IDS_MENU_MID_WOOFER),
    Type(15, IDS_MENU_FULL),
    End(),
    Popup(IDS_MENU_RIGHT),
    Type(16, IDS_MENU_TWEETER),
    Type(28, IDS_MENU_MIDRANGE),
    Type(17, IDS_MENU_WOOFER),
    Type(29, IDS_MENU_MID_TWEETER),
    Type(30, IDS_MENU_MID_WOOFER),
    Type(18, IDS_MENU_FULL),
    End(),
    End(),
    Popup(IDS_MENU_CENTER),
    Type(19, IDS_MENU_TWEETER),
    Type(20, IDS_MENU_WOOFER),
    Type(21, IDS_MENU_FULL),
    End(),
    Popup(IDS_MENU_SUBWOOFER),
    Type(22, IDS_MENU_L_SUBWOOFER),
    Type(23, IDS_MENU_R_SUBWOOFER),
    Type(24, IDS_MENU_SUBWOOFER_ITEM),
    End(),
    End(),
};

// Each English text id is its Chinese one plus 20, for example 6100 and 6120 for loading a machine
// preset; the ids here are the string-table entries listed in ResourceIds.h.
constexpr MenuItemDef kPresetMenu[] = {
    Popup(0),
    Item(ID_LOAD_MACHINE_PRESET, 6100, 6120),
    Item(ID_SAVE_MACHINE_PRESET, 6101, 6121),
    Item(ID_DELETE_MACHINE_PRESET, 6102, 6122),
    Separator(),
    Item(ID_LOAD_PRESET_FILE, 6103, 6123),
    Item(ID_SAVE_PRESET_FILE, 6105, 6125),
    Separator(),
    Item(ID_LOAD_ALL_PRESETS_FILE, 6104, 6124),
    Item(ID_SAVE_ALL_PRESETS_FILE, 6106, 6126),
    End(),
};

// The first five rows follow the same plus-20 pairing (6110..6114 and 6130..6134); the
// boot-default row uses one id for both languages, and the factory-reset row has its own pair,
// 61446 and 61447.
constexpr MenuItemDef kSettingsMenu[] = {
    Popup(0),
    Item(ID_LANGUAGE, 6112, 6132),
    Item(ID_ADVANCED, 6111, 6131),
    Item(ID_FIRMWARE_UPGRADE, 6110, 6130),
    Item(ID_HELP_FILE, 6113, 6133),
    Item(ID_ABOUT, 6114, 6134),
    Item(ID_BOOT_DEFAULT_SOURCE, IDS_BOOT_DEFAULT_SOURCE),
    Item(ID_RESTORE_FACTORY, IDS_RESTORE_FACTORY_CN, IDS_RESTORE_FACTORY_EN),
    End(),
};

// The connection menu's two commands, 732 and 733, each with one text for both languages.
constexpr MenuItemDef kLinkMenu[] = {
    Popup(0),
    Item(ID_CONNECT_USB, IDS_MENU_USB),
    Item(ID_CONNECT_NETWORK, IDS_MENU_NETWORK),
    End(),
};

// Both speaker menus use the same row table and differ only in their language tag; the other three
// carry MenuLanguage::Current.
constexpr MenuTemplateDef kMenus[] = {
    {IDR_SPEAKER_MENU_CN, MenuLanguage::Chinese, kSpeakerMenu},
    {IDR_SPEAKER_MENU_EN, MenuLanguage::English, kSpeakerMenu},
    {IDR_PRESET_MENU, MenuLanguage::Current, kPresetMenu},
    {IDR_SETTINGS_MENU, MenuLanguage::Current, kSettingsMenu},
    {IDR_LINK_MENU, MenuLanguage::Current, kLinkMenu},
};

} // namespace

// Exposes the five menu templates of this file as one span.
const std::span<const MenuTemplateDef> g_MenusShell{kMenus};
