// Skins of the main view: its backgrounds, the faces of its header buttons and the link
// lamp. Sizes are those of the form's controls at 96 DPI (the buttons take the size of
// their face).
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <QPainter>

namespace {

using S = SkinState;
constexpr SkinLang CN = SkinLang::Chinese;
constexpr SkinLang EN = SkinLang::English;

constexpr SkinDef Face(UINT nId, short cx, short cy, SkinState state, SkinLang lang, UINT nText,
                       SkinGlyph glyph = SkinGlyph::None, SkinTone tone = SkinTone::Header)
{
    return {nId, SkinKind::Face, cx, cy, state, tone, glyph, lang, nText, 0};
}

constexpr SkinDef Background(UINT nId, SkinLang lang, int nFlags)
{
    return {nId,
            SkinKind::Background,
            1278,
            728,
            S::Normal,
            SkinTone::Neutral,
            SkinGlyph::None,
            lang,
            0,
            nFlags};
}

// The lock overlay: a panel over the page area with a large lock and its words.
void PaintLockOverlay(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    CSkinPainter::PaintPanel(painter, size, false);
    const qreal s = std::min(size.width(), size.height()) * 0.28;
    const QRectF glyph(size.width() / 2.0 - s / 2, size.height() / 2.0 - s * 0.75, s, s);
    CSkinPainter::PaintGlyph(painter, SkinGlyph::Lock, glyph, QColor(0x8A, 0x90, 0xA6));
    painter.setFont(CFont::MakeFont(-22, 700));
    painter.setPen(QColor(0x5A, 0x60, 0x76));
    painter.drawText(QRectF(0, glyph.bottom() + 12, size.width(), 40), Qt::AlignCenter,
                     CStringTable::Text(IDS_SKIN_LOCKED, bChinese));
}

constexpr SkinDef LockOverlay(UINT nId, SkinLang lang)
{
    return {
        nId, SkinKind::Panel,  1272, 430, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
        0,   &PaintLockOverlay};
}

// Header buttons of the form: 38 x 12 dialog units, 57 x 18 pixels.
constexpr short kBtnW = 57;
// The left/right link's words and glyph need more room than the other header buttons.
constexpr short kLrLinkW = 67;
// The input lists' faces (701, 702) hold their longest entry ("Hi.Level") at the smallest
// text size beside the arrow.
constexpr short kListW = 68;
constexpr short kBtnH = 18;

constexpr SkinDef kSkins[] = {
    // Backgrounds: by language, tuning lock and device family.
    Background(285, CN, 0),
    Background(284, EN, 0),
    Background(1208, CN, SKIN_BG_LOCKED),
    Background(1209, EN, SKIN_BG_LOCKED),
    Background(1263, CN, SKIN_BG_V5),
    Background(1264, EN, SKIN_BG_V5),
    Background(1265, CN, SKIN_BG_V5 | SKIN_BG_LOCKED),
    Background(1266, EN, SKIN_BG_V5 | SKIN_BG_LOCKED),

    // Mix panel on/off (2855, and the gain strip's hidden one): off 1011, pressed 1010, hover
    // 996; on 1012, pressed 1016, hover 997 (English 1013, 1014, 998; 1015, 1017, 999). Each
    // state's hover face shows that state, so that a click shows its new state at once, the
    // pointer still on the button.
    Face(1011, kBtnW, kBtnH, S::Normal, CN, IDS_SKIN_MIX),
    Face(1010, kBtnW, kBtnH, S::Pressed, CN, IDS_SKIN_MIX),
    Face(IDB_MIX_PANEL_HOVER_CN, kBtnW, kBtnH, S::Hover, CN, IDS_SKIN_MIX),
    Face(1012, kBtnW, kBtnH, S::Checked, CN, IDS_SKIN_MIX),
    Face(1016, kBtnW, kBtnH, S::CheckedPressed, CN, IDS_SKIN_MIX),
    Face(IDB_MIX_PANEL_ON_HOVER_CN, kBtnW, kBtnH, S::CheckedHover, CN, IDS_SKIN_MIX),
    Face(1013, kBtnW, kBtnH, S::Normal, EN, IDS_SKIN_MIX),
    Face(1014, kBtnW, kBtnH, S::Pressed, EN, IDS_SKIN_MIX),
    Face(IDB_MIX_PANEL_HOVER_EN, kBtnW, kBtnH, S::Hover, EN, IDS_SKIN_MIX),
    Face(1015, kBtnW, kBtnH, S::Checked, EN, IDS_SKIN_MIX),
    Face(1017, kBtnW, kBtnH, S::CheckedPressed, EN, IDS_SKIN_MIX),
    Face(IDB_MIX_PANEL_ON_HOVER_EN, kBtnW, kBtnH, S::CheckedHover, EN, IDS_SKIN_MIX),

    // Left/right link (1417, and the delay-unit bar's hidden one): off 1138, pressed 1139,
    // hover 1036; on 1140, pressed 1141, hover 1037 (English 1142, 1143, 1038; 1144, 1145,
    // 1039), each state's hover face showing that state.
    Face(1138, kLrLinkW, kBtnH, S::Normal, CN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(1139, kLrLinkW, kBtnH, S::Pressed, CN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(IDB_LR_LINK_HOVER_CN, kLrLinkW, kBtnH, S::Hover, CN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(1140, kLrLinkW, kBtnH, S::Checked, CN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(1141, kLrLinkW, kBtnH, S::CheckedPressed, CN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(IDB_LR_LINK_ON_HOVER_CN, kLrLinkW, kBtnH, S::CheckedHover, CN, IDS_SKIN_LR_LINK,
         SkinGlyph::Link),
    Face(1142, kLrLinkW, kBtnH, S::Normal, EN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(1143, kLrLinkW, kBtnH, S::Pressed, EN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(IDB_LR_LINK_HOVER_EN, kLrLinkW, kBtnH, S::Hover, EN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(1144, kLrLinkW, kBtnH, S::Checked, EN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(1145, kLrLinkW, kBtnH, S::CheckedPressed, EN, IDS_SKIN_LR_LINK, SkinGlyph::Link),
    Face(IDB_LR_LINK_ON_HOVER_EN, kLrLinkW, kBtnH, S::CheckedHover, EN, IDS_SKIN_LR_LINK,
         SkinGlyph::Link),

    // Tuning lock (1415).
    Face(1125, kBtnW, kBtnH, S::Normal, CN, IDS_SKIN_LOCK, SkinGlyph::Lock),
    Face(1126, kBtnW, kBtnH, S::Hover, CN, IDS_SKIN_LOCK, SkinGlyph::Lock),
    Face(1127, kBtnW, kBtnH, S::Checked, CN, IDS_SKIN_LOCK, SkinGlyph::Lock),
    Face(1128, kBtnW, kBtnH, S::CheckedHover, CN, IDS_SKIN_LOCK, SkinGlyph::Lock),
    Face(1129, kBtnW, kBtnH, S::Normal, EN, IDS_SKIN_LOCK, SkinGlyph::Lock),
    Face(1130, kBtnW, kBtnH, S::Hover, EN, IDS_SKIN_LOCK, SkinGlyph::Lock),
    Face(1131, kBtnW, kBtnH, S::Checked, EN, IDS_SKIN_LOCK, SkinGlyph::Lock),
    Face(1210, kBtnW, kBtnH, S::CheckedHover, EN, IDS_SKIN_LOCK, SkinGlyph::Lock),

    // Delay window (2823).
    Face(1252, kBtnW, kBtnH, S::Normal, CN, IDS_SKIN_DELAY),
    Face(1253, kBtnW, kBtnH, S::Hover, CN, IDS_SKIN_DELAY),
    Face(1254, kBtnW, kBtnH, S::Checked, CN, IDS_SKIN_DELAY),
    Face(1255, kBtnW, kBtnH, S::Normal, EN, IDS_SKIN_DELAY),
    Face(1256, kBtnW, kBtnH, S::Hover, EN, IDS_SKIN_DELAY),
    Face(1257, kBtnW, kBtnH, S::Checked, EN, IDS_SKIN_DELAY),

    // Output-map reset (2821): 39 x 12 dialog units.
    Face(4403, 59, kBtnH, S::Normal, CN, IDS_SKIN_RESET_MAP),
    Face(4402, 59, kBtnH, S::Pressed, CN, IDS_SKIN_RESET_MAP),
    Face(4407, 59, kBtnH, S::Normal, EN, IDS_SKIN_RESET_MAP),
    Face(4406, 59, kBtnH, S::Pressed, EN, IDS_SKIN_RESET_MAP),

    // Switch (2561): 55 x 12 dialog units. Off shows its pressed face under the pointer,
    // on its checked face.
    Face(4300, 83, kBtnH, S::Normal, EN, IDS_SKIN_SWITCH),
    Face(4301, 83, kBtnH, S::Pressed, EN, IDS_SKIN_SWITCH),
    Face(4302, 83, kBtnH, S::Checked, EN, IDS_SKIN_SWITCH),
    Face(4310, 83, kBtnH, S::Normal, CN, IDS_SKIN_SWITCH),
    Face(4311, 83, kBtnH, S::Pressed, CN, IDS_SKIN_SWITCH),
    Face(4312, 83, kBtnH, S::Checked, CN, IDS_SKIN_SWITCH),

    // Page buttons 2562 and 2563: 80 x 14 dialog units.
    Face(4303, 120, 21, S::Normal, EN, IDS_SKIN_PAGE0),
    Face(4304, 120, 21, S::Pressed, EN, IDS_SKIN_PAGE0),
    Face(4305, 120, 21, S::Checked, EN, IDS_SKIN_PAGE0),
    Face(4306, 120, 21, S::Normal, EN, IDS_SKIN_PAGE2),
    Face(4307, 120, 21, S::Pressed, EN, IDS_SKIN_PAGE2),
    Face(4308, 120, 21, S::Checked, EN, IDS_SKIN_PAGE2),
    Face(4313, 120, 21, S::Normal, CN, IDS_SKIN_PAGE0),
    Face(4314, 120, 21, S::Pressed, CN, IDS_SKIN_PAGE0),
    Face(4315, 120, 21, S::Checked, CN, IDS_SKIN_PAGE0),
    Face(4316, 120, 21, S::Normal, CN, IDS_SKIN_PAGE2),
    Face(4317, 120, 21, S::Pressed, CN, IDS_SKIN_PAGE2),
    Face(4318, 120, 21, S::Checked, CN, IDS_SKIN_PAGE2),

    // Preset menu (8801) and settings menu (8802).
    Face(8701, kBtnW, kBtnH, S::Normal, CN, IDS_SKIN_PRESET, SkinGlyph::Menu),
    Face(8710, kBtnW, kBtnH, S::Hover, CN, IDS_SKIN_PRESET, SkinGlyph::Menu),
    Face(8720, kBtnW, kBtnH, S::Normal, EN, IDS_SKIN_PRESET, SkinGlyph::Menu),
    Face(8730, kBtnW, kBtnH, S::Hover, EN, IDS_SKIN_PRESET, SkinGlyph::Menu),
    Face(8702, kBtnW, kBtnH, S::Normal, CN, IDS_SKIN_SETTINGS, SkinGlyph::Menu),
    Face(8711, kBtnW, kBtnH, S::Hover, CN, IDS_SKIN_SETTINGS, SkinGlyph::Menu),
    Face(8721, kBtnW, kBtnH, S::Normal, EN, IDS_SKIN_SETTINGS, SkinGlyph::Menu),
    Face(8731, kBtnW, kBtnH, S::Hover, EN, IDS_SKIN_SETTINGS, SkinGlyph::Menu),

    // Connect button (1413): the 874x faces show a synchronised device, the 875x faces
    // none, each at rest and under the pointer: the face under the pointer shows the state
    // (a click that disconnects or connects shows its new state at once).
    Face(8741, kBtnW, kBtnH, S::Normal, CN, IDS_SKIN_ONLINE, SkinGlyph::Dot, SkinTone::Good),
    Face(8740, kBtnW, kBtnH, S::Hover, CN, IDS_SKIN_ONLINE, SkinGlyph::Dot, SkinTone::Good),
    Face(8743, kBtnW, kBtnH, S::Normal, EN, IDS_SKIN_ONLINE, SkinGlyph::Dot, SkinTone::Good),
    Face(8742, kBtnW, kBtnH, S::Hover, EN, IDS_SKIN_ONLINE, SkinGlyph::Dot, SkinTone::Good),
    Face(8751, kBtnW, kBtnH, S::Normal, CN, IDS_SKIN_OFFLINE, SkinGlyph::Dot),
    Face(8750, kBtnW, kBtnH, S::Hover, CN, IDS_SKIN_OFFLINE, SkinGlyph::Dot),
    Face(8753, kBtnW, kBtnH, S::Normal, EN, IDS_SKIN_OFFLINE, SkinGlyph::Dot),
    Face(8752, kBtnW, kBtnH, S::Hover, EN, IDS_SKIN_OFFLINE, SkinGlyph::Dot),

    // Minimise (2772) and exit (2773): 13 x 10 dialog units.
    Face(4946, 20, 15, S::Normal, SkinLang::Neutral, 0, SkinGlyph::Minimise),
    Face(4947, 20, 15, S::Hover, SkinLang::Neutral, 0, SkinGlyph::Minimise),
    Face(4948, 20, 15, S::Normal, SkinLang::Neutral, 0, SkinGlyph::Close),
    Face(4949, 20, 15, S::Hover, SkinLang::Neutral, 0, SkinGlyph::Close, SkinTone::Alert),

    // Drop-list faces of the input kind (2824) and source (2822) lists.
    {701, SkinKind::DropFace, kListW, kBtnH, S::Normal, SkinTone::Header, SkinGlyph::None,
     SkinLang::Neutral, 0, 0},
    {702, SkinKind::DropFace, kListW, kBtnH, S::Hover, SkinTone::Header, SkinGlyph::None,
     SkinLang::Neutral, 0, 0},

    // Preset-name button (2770) drawn disabled: 50 x 11 dialog units.
    Face(718, 75, 17, S::Disabled, SkinLang::Neutral, 0),
    Face(716, 75, 17, S::DisabledChecked, SkinLang::Neutral, 0),

    // Link lamp (2905): lit while linked.
    {1274, SkinKind::Lamp, 23, 18, S::Checked, SkinTone::Good, SkinGlyph::None, SkinLang::Neutral,
     0, 0},
    {1275, SkinKind::Lamp, 23, 18, S::Normal, SkinTone::Neutral, SkinGlyph::None, SkinLang::Neutral,
     0, 0},

    // Lock overlay (the child window over the pages), by language.
    LockOverlay(IDB_LOCK_OVERLAY_CN, CN),
    LockOverlay(IDB_LOCK_OVERLAY_EN, EN),

    // The backgrounds of the output strips are in SkinsStrip.cpp, the gain strip's in
    // SkinsInput.cpp.
};

constexpr SkinDef kIcons[] = {
    {IDR_MAINFRAME, SkinKind::AppIcon, 32, 32, S::Normal, SkinTone::Accent, SkinGlyph::None,
     SkinLang::Neutral, 0, 0},
    {IDI_SMALL_ICON, SkinKind::AppIcon, 16, 16, S::Normal, SkinTone::Accent, SkinGlyph::None,
     SkinLang::Neutral, 0, 0},
};

} // namespace

const std::span<const SkinDef> g_SkinsShell{kSkins};
const std::span<const SkinDef> g_IconsShell{kIcons};
