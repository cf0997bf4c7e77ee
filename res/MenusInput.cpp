// Menus of the input pages: the source menu (173), whose popup 0 lists the seven input
// sources as commands 174..180 in source order (S/PDIF, Hi.Level, Phone, AUX1..AUX3,
// OFF). The input EQ page opens it from its source button; its owner greys the sources
// the current input channel does not allow.
#include "res/CMenuTemplates.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsInput.h"

namespace {

constexpr MenuItemDef Source(UINT nSource)
{
    return {MenuRow::Item, ID_SOURCE_FIRST + nSource, IDS_IN_SOURCE_FIRST + nSource,
            IDS_IN_SOURCE_FIRST + nSource};
}

constexpr MenuItemDef kSourceMenu[] = {
    {MenuRow::Popup, 0, 0, 0},
    Source(0),
    Source(1),
    Source(2),
    Source(3),
    Source(4),
    Source(5),
    Source(6),
    {MenuRow::End, 0, 0, 0},
};

constexpr MenuTemplateDef kMenus[] = {
    {IDR_SOURCE_MENU, MenuLanguage::Current, kSourceMenu},
};

} // namespace

const std::span<const MenuTemplateDef> g_MenusInput{kMenus};
