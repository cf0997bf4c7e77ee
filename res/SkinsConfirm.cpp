// Skins of the confirmation dialogs: the background of the boot-default-source dialog
// (1260), the size of its client area (202 x 76 dialog units of Arial 7).
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/ResourceIdsConfirm.h"

namespace {

// A plain panel: the question starts near the top, where a strip's head band would cut
// through its first line.
void PaintDialogBack(QPainter& painter, const SkinDef&, const QSize& size, bool)
{
    CSkinPainter::PaintPanel(painter, size, false, false);
}

constexpr SkinDef kSkins[] = {
    {IDB_DEF_SOURCE_BACK, SkinKind::Panel, 253, 95, SkinState::Normal, SkinTone::Neutral,
     SkinGlyph::None, SkinLang::Neutral, 0, 0, &PaintDialogBack},
};

} // namespace

const std::span<const SkinDef> g_SkinsConfirm{kSkins};
