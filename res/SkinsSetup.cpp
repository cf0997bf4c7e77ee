// Skins of the version dialog (its picture), the setup dialog (backgrounds and the faces
// of its seventeen buttons) and the administrator password dialog (background, OK faces,
// close). Faces with words come in a Chinese and an English set.
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsSetup.h"

#include <QPainter>

// Collected by the table of its kind.
extern const std::span<const SkinDef> g_SkinsSetup;

namespace {

using S = SkinState;
constexpr SkinLang CN = SkinLang::Chinese;
constexpr SkinLang EN = SkinLang::English;
constexpr SkinLang NL = SkinLang::Neutral;

constexpr SkinDef Face(UINT nId, short cx, short cy, SkinState state, SkinLang lang, UINT nText,
                       SkinGlyph glyph = SkinGlyph::None, SkinTone tone = SkinTone::Neutral)
{
    return {nId, SkinKind::Face, cx, cy, state, tone, glyph, lang, nText, 0};
}

// The version dialog's picture: the program's icon on a light panel.
void PaintPicture(QPainter& painter, const SkinDef&, const QSize& size, bool)
{
    CSkinPainter::PaintPanel(painter, size, false, false);
    const int s = std::min(size.width(), size.height()) * 3 / 5;
    painter.save();
    painter.translate((size.width() - s) / 2, (size.height() - s) / 2);
    CSkinPainter::PaintAppIcon(painter, QSize(s, s));
    painter.restore();
}

// A window background: a panel with a header band carrying a line of words (none for 0).
void PaintWindowBack(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    CSkinPainter::PaintPanel(painter, size, false, true);
    if (skin.nTextId == 0)
        return;
    painter.setFont(CFont::MakeFont(-15, 700));
    painter.setPen(QColor(0x3A, 0x40, 0x56));
    painter.drawText(QRect(0, skin.nArg, size.width(), 24), Qt::AlignCenter,
                     CStringTable::Text(skin.nTextId, bChinese));
}

constexpr SkinDef Back(UINT nId, short cx, short cy, SkinLang lang, UINT nText, int nTextTop)
{
    return {nId,
            SkinKind::Panel,
            cx,
            cy,
            S::Normal,
            SkinTone::Neutral,
            SkinGlyph::None,
            lang,
            nText,
            nTextTop,
            &PaintWindowBack};
}

// Sizes in pixels: the setup window and its faces.
constexpr short kSetupW = 330, kSetupH = 210;
constexpr short kWideW = 110, kWideH = 30; // connect, administrator, pages, language
constexpr short kPresetW = 70, kPresetH = 36;
constexpr short kBoxW = 20, kBoxH = 20; // minimise, close
constexpr short kPwW = 260, kPwH = 130;
constexpr short kOkW = 80, kOkH = 28;

constexpr UINT P(int n)
{
    return IDS_SKIN_SETUP_PRESET_FIRST + static_cast<UINT>(n);
}

constexpr SkinDef kSkins[] = {
    {IDB_VERSION_PICTURE, SkinKind::Panel, 128, 133, S::Normal, SkinTone::Neutral, SkinGlyph::None,
     NL, 0, 0, &PaintPicture},

    // Setup backgrounds: page 0, and page 1 by language (the presets' heading).
    Back(IDB_SETUP_BACK, kSetupW, kSetupH, NL, 0, 0),
    Back(IDB_SETUP_BACK_CN, kSetupW, kSetupH, CN, IDS_SETUP_PRESETS, 4),
    Back(IDB_SETUP_BACK_EN, kSetupW, kSetupH, EN, IDS_SETUP_PRESETS, 4),

    // Connect: normal and pressed per language, lit (connected) and hover per language.
    Face(878, kWideW, kWideH, S::Normal, CN, IDS_SKIN_SETUP_CONNECT),
    Face(879, kWideW, kWideH, S::Pressed, CN, IDS_SKIN_SETUP_CONNECT),
    Face(880, kWideW, kWideH, S::Normal, EN, IDS_SKIN_SETUP_CONNECT),
    Face(881, kWideW, kWideH, S::Pressed, EN, IDS_SKIN_SETUP_CONNECT),
    Face(928, kWideW, kWideH, S::Checked, CN, IDS_SKIN_SETUP_CONNECT, SkinGlyph::None,
         SkinTone::Good),
    Face(929, kWideW, kWideH, S::Checked, EN, IDS_SKIN_SETUP_CONNECT, SkinGlyph::None,
         SkinTone::Good),
    Face(936, kWideW, kWideH, S::Hover, CN, IDS_SKIN_SETUP_CONNECT),
    Face(937, kWideW, kWideH, S::Hover, EN, IDS_SKIN_SETUP_CONNECT),

    // Presets 1..10: normal and pressed (882 + 2n), highlighted (902 + n); digits only.
    Face(882, kPresetW, kPresetH, S::Normal, NL, P(0)),
    Face(883, kPresetW, kPresetH, S::Pressed, NL, P(0)),
    Face(884, kPresetW, kPresetH, S::Normal, NL, P(1)),
    Face(885, kPresetW, kPresetH, S::Pressed, NL, P(1)),
    Face(886, kPresetW, kPresetH, S::Normal, NL, P(2)),
    Face(887, kPresetW, kPresetH, S::Pressed, NL, P(2)),
    Face(888, kPresetW, kPresetH, S::Normal, NL, P(3)),
    Face(889, kPresetW, kPresetH, S::Pressed, NL, P(3)),
    Face(890, kPresetW, kPresetH, S::Normal, NL, P(4)),
    Face(891, kPresetW, kPresetH, S::Pressed, NL, P(4)),
    Face(892, kPresetW, kPresetH, S::Normal, NL, P(5)),
    Face(893, kPresetW, kPresetH, S::Pressed, NL, P(5)),
    Face(894, kPresetW, kPresetH, S::Normal, NL, P(6)),
    Face(895, kPresetW, kPresetH, S::Pressed, NL, P(6)),
    Face(896, kPresetW, kPresetH, S::Normal, NL, P(7)),
    Face(897, kPresetW, kPresetH, S::Pressed, NL, P(7)),
    Face(898, kPresetW, kPresetH, S::Normal, NL, P(8)),
    Face(899, kPresetW, kPresetH, S::Pressed, NL, P(8)),
    Face(900, kPresetW, kPresetH, S::Normal, NL, P(9)),
    Face(901, kPresetW, kPresetH, S::Pressed, NL, P(9)),
    Face(902, kPresetW, kPresetH, S::Checked, NL, P(0), SkinGlyph::None, SkinTone::Accent),
    Face(903, kPresetW, kPresetH, S::Checked, NL, P(1), SkinGlyph::None, SkinTone::Accent),
    Face(904, kPresetW, kPresetH, S::Checked, NL, P(2), SkinGlyph::None, SkinTone::Accent),
    Face(905, kPresetW, kPresetH, S::Checked, NL, P(3), SkinGlyph::None, SkinTone::Accent),
    Face(906, kPresetW, kPresetH, S::Checked, NL, P(4), SkinGlyph::None, SkinTone::Accent),
    Face(907, kPresetW, kPresetH, S::Checked, NL, P(5), SkinGlyph::None, SkinTone::Accent),
    Face(908, kPresetW, kPresetH, S::Checked, NL, P(6), SkinGlyph::None, SkinTone::Accent),
    Face(909, kPresetW, kPresetH, S::Checked, NL, P(7), SkinGlyph::None, SkinTone::Accent),
    Face(910, kPresetW, kPresetH, S::Checked, NL, P(8), SkinGlyph::None, SkinTone::Accent),
    Face(911, kPresetW, kPresetH, S::Checked, NL, P(9), SkinGlyph::None, SkinTone::Accent),

    // Administrator, page 1, page 0, language: normal and pressed per language.
    Face(912, kWideW, kWideH, S::Normal, CN, IDS_SKIN_SETUP_ADMIN),
    Face(913, kWideW, kWideH, S::Pressed, CN, IDS_SKIN_SETUP_ADMIN),
    Face(914, kWideW, kWideH, S::Normal, EN, IDS_SKIN_SETUP_ADMIN),
    Face(915, kWideW, kWideH, S::Pressed, EN, IDS_SKIN_SETUP_ADMIN),
    Face(916, kWideW, kWideH, S::Normal, CN, IDS_SKIN_SETUP_PAGE1),
    Face(917, kWideW, kWideH, S::Pressed, CN, IDS_SKIN_SETUP_PAGE1),
    Face(918, kWideW, kWideH, S::Normal, EN, IDS_SKIN_SETUP_PAGE1),
    Face(919, kWideW, kWideH, S::Pressed, EN, IDS_SKIN_SETUP_PAGE1),
    Face(920, kWideW, kWideH, S::Normal, CN, IDS_SKIN_SETUP_PAGE0),
    Face(921, kWideW, kWideH, S::Pressed, CN, IDS_SKIN_SETUP_PAGE0),
    Face(922, kWideW, kWideH, S::Normal, EN, IDS_SKIN_SETUP_PAGE0),
    Face(923, kWideW, kWideH, S::Pressed, EN, IDS_SKIN_SETUP_PAGE0),
    Face(924, kWideW, kWideH, S::Normal, CN, IDS_SKIN_SETUP_LANGUAGE),
    Face(925, kWideW, kWideH, S::Pressed, CN, IDS_SKIN_SETUP_LANGUAGE),
    Face(926, kWideW, kWideH, S::Normal, EN, IDS_SKIN_SETUP_LANGUAGE),
    Face(927, kWideW, kWideH, S::Pressed, EN, IDS_SKIN_SETUP_LANGUAGE),

    // Close and minimise (the minimise faces serve both dialogs).
    Face(930, kBoxW, kBoxH, S::Normal, NL, 0, SkinGlyph::Close),
    Face(931, kBoxW, kBoxH, S::Pressed, NL, 0, SkinGlyph::Close),
    Face(932, kBoxW, kBoxH, S::Hover, NL, 0, SkinGlyph::Close),
    Face(933, kBoxW, kBoxH, S::Hover, NL, 0, SkinGlyph::Minimise),
    Face(934, kBoxW, kBoxH, S::Normal, NL, 0, SkinGlyph::Minimise),
    Face(935, kBoxW, kBoxH, S::Pressed, NL, 0, SkinGlyph::Minimise),

    // Administrator password: the background with its prompt, OK per language, close.
    Back(IDB_ADMIN_BACK, kPwW, kPwH, SkinLang::Current, IDS_ADMIN_PROMPT, 30),
    Face(940, kOkW, kOkH, S::Normal, CN, IDS_SKIN_ADMIN_OK),
    Face(941, kOkW, kOkH, S::Pressed, CN, IDS_SKIN_ADMIN_OK),
    Face(942, kOkW, kOkH, S::Normal, EN, IDS_SKIN_ADMIN_OK),
    Face(943, kOkW, kOkH, S::Pressed, EN, IDS_SKIN_ADMIN_OK),
    Face(944, kBoxW, kBoxH, S::Normal, NL, 0, SkinGlyph::Close),
};

} // namespace

const std::span<const SkinDef> g_SkinsSetup{kSkins};
