// Skins of the confirmation dialogs: the background of the boot-default-source dialog
// (1260), the size of its client area (202 x 76 dialog units of Arial 7).
#include "res/CSkinCatalogue.h"
#include "res/ResourceIdsConfirm.h"

namespace {

constexpr SkinDef kSkins[] = {
    {IDB_DEF_SOURCE_BACK, SkinKind::Panel, 253, 95, SkinState::Normal, SkinTone::Neutral,
     SkinGlyph::None, SkinLang::Neutral, 0, 0},
};

} // namespace

const std::span<const SkinDef> g_SkinsConfirm{kSkins};
