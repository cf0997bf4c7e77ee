// Skins of the output strips (91 x 210 pixels each, built from template 110): their
// backgrounds, the speaker-type button, the polarity and mute buttons, the hidden link
// button and the hidden mix-source toggles. Each face has the size of the template
// rectangle its button stands in (the buttons take the size of their face).
//
// The strip's numeric edits draw white text on a transparent background, so the
// background gives each edit a dark well at the edit's place in the template.
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace SkinPalette;

namespace {

using S = SkinState;
constexpr SkinLang CN = SkinLang::Chinese;
constexpr SkinLang EN = SkinLang::English;

// ---- strip background

// Where the strip's edits and its two labels sit (pixels of template 110 at 96 DPI; the
// gain and phase edits take the whole width right of the fader, so "-60.0dB" shows whole).
constexpr QRect kGainWell(40, 62, 48, 13);
constexpr QRect kPhaseWell(40, 83, 48, 13);
constexpr QRect kDelayWell(37, 155, 44, 14);
constexpr QRect kGainLabel(40, 50, 48, 12);
constexpr QRect kDelayLabel(37, 142, 44, 12);

void PaintWell(QPainter& painter, const QRect& rect)
{
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(QColor(0x2A, 0x2F, 0x40));
    painter.drawRoundedRect(r, 2.5, 2.5);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    painter.drawLine(QPointF(r.left() + 2, r.bottom() + 0.5),
                     QPointF(r.right() - 2, r.bottom() + 0.5));
}

void PaintLabel(QPainter& painter, const QRect& rect, UINT nText, bool bChinese)
{
    QFont font = CFont::MakeFont(-CFont::SmallestTextPixels(), bChinese ? 400 : 700);
    if (!bChinese)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(kInkMuted));
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignBottom, CStringTable::Text(nText, bChinese));
}

void PaintStripBackground(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    CSkinPainter::PaintPanel(painter, size, false);
    PaintLabel(painter, kGainLabel, IDS_SKIN_STRIP_GAIN, bChinese);
    PaintLabel(painter, kDelayLabel, IDS_SKIN_STRIP_DELAY, bChinese);
    PaintWell(painter, kGainWell);
    PaintWell(painter, kPhaseWell);
    PaintWell(painter, kDelayWell);
}

constexpr SkinDef Background(UINT nId, SkinLang lang)
{
    return {
        nId, SkinKind::Panel,      91, 210, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
        0,   &PaintStripBackground};
}

// ---- faces

constexpr SkinDef Face(UINT nId, short cx, short cy, SkinState state, SkinTone tone,
                       SkinLang lang = SkinLang::Neutral, UINT nText = 0,
                       SkinGlyph glyph = SkinGlyph::None)
{
    return {nId, SkinKind::Face, cx, cy, state, tone, glyph, lang, nText, 0};
}

// Mute button: a loudspeaker, with sound waves while the output is on and a cross while
// it is muted. The row's tone says which (Good: on, Alert: muted).
void PaintMuteFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    CSkinPainter::PaintFace(painter, skin, size, QString());
    const bool bOn = skin.tone == SkinTone::Good;
    const qreal h = size.height();
    const QPointF c(size.width() / 2.0 - 3 + (skin.state == S::Pressed ? 1 : 0),
                    h / 2.0 + (skin.state == S::Pressed ? 1 : 0));
    QPainterPath speaker;
    speaker.moveTo(c.x() - 5, c.y() - 1.6);
    speaker.lineTo(c.x() - 2.5, c.y() - 1.6);
    speaker.lineTo(c.x() + 1, c.y() - 4);
    speaker.lineTo(c.x() + 1, c.y() + 4);
    speaker.lineTo(c.x() - 2.5, c.y() + 1.6);
    speaker.lineTo(c.x() - 5, c.y() + 1.6);
    speaker.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(speaker);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap));
    if (bOn) {
        painter.drawArc(QRectF(c.x() - 1, c.y() - 3, 5, 6), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(c.x() - 1, c.y() - 5, 9, 10), -50 * 16, 100 * 16);
    } else {
        painter.drawLine(QPointF(c.x() + 3, c.y() - 2.5), QPointF(c.x() + 8, c.y() + 2.5));
        painter.drawLine(QPointF(c.x() + 8, c.y() - 2.5), QPointF(c.x() + 3, c.y() + 2.5));
    }
}

constexpr SkinDef Mute(UINT nId, SkinState state, bool bOn)
{
    return {nId,
            SkinKind::Face,
            32,
            12,
            state,
            bOn ? SkinTone::Good : SkinTone::Alert,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            0,
            &PaintMuteFace};
}

// Mix-source toggle: the source number on a small face, lit (accent) while the source is on.
// The toggles are never shown; their faces are 22 x 12 all the same (wider than the 11 x 9
// units of their template boxes, past the strip's right edge where nothing else lies), so
// that the numbers up to 16 fit whole at the smallest text size.
void PaintSourceFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    CSkinPainter::PaintFace(painter, skin, size, QString::number(skin.nArg));
}

constexpr SkinDef Source(UINT nId, int nSource, SkinState state, bool bLit)
{
    return {nId,
            SkinKind::Face,
            22,
            12,
            state,
            bLit ? SkinTone::Accent : SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            nSource,
            &PaintSourceFace};
}

// The four faces of a source: lit, unlit, unlit pressed, lit pressed.
#define SOURCE_SET(n, lit, unlit, unlitPressed, litPressed)                                        \
    Source(lit, n, S::Normal, true), Source(unlit, n, S::Normal, false),                           \
        Source(unlitPressed, n, S::Pressed, false), Source(litPressed, n, S::Pressed, true)

// The link button's faces. Unchecked (1018, 1019): a chain on the plain face. Checked, one
// colour per link group (nArg = group 0..11): the chain and the group's number (1..12) in
// the smallest readable bold size, together centred, so that the 26 x 12 face tells the
// groups apart by number as well as by colour. A word for link would not fit readably
// beside the number; the chain says it in both languages.
constexpr QRgb kLinkGroupColours[12] = {
    qRgb(0xE0, 0x4B, 0x3A), qRgb(0x2E, 0x8B, 0x57), qRgb(0x27, 0x6F, 0xC8), qRgb(0xC0, 0x6E, 0x0A),
    qRgb(0x8E, 0x44, 0xAD), qRgb(0x13, 0x84, 0x8F), qRgb(0xC2, 0x3B, 0x80), qRgb(0x5E, 0x7D, 0x1F),
    qRgb(0x8B, 0x5A, 0x2B), qRgb(0x4B, 0x5C, 0xC4), qRgb(0xB0, 0x3A, 0x2E), qRgb(0x3D, 0x7D, 0x6E)};

constexpr qreal kChainWidth = 11.0;
constexpr qreal kChainHeight = 5.0;

// Two interlocked rounded links, dWidth wide, centred on the face's height.
void PaintChain(QPainter& painter, qreal dLeft, qreal dWidth, const QSize& size,
                const QColor& colour)
{
    const qreal dLinkWidth = dWidth * 0.62;
    const qreal dTop = (size.height() - kChainHeight) / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(dLeft, dTop, dLinkWidth, kChainHeight), 2.2, 2.2);
    painter.drawRoundedRect(QRectF(dLeft + dWidth - dLinkWidth, dTop, dLinkWidth, kChainHeight),
                            2.2, 2.2);
    painter.restore();
}

void PaintLinkFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    CSkinPainter::PaintFace(painter, skin, size, QString());
    PaintChain(painter, (size.width() - kChainWidth) / 2.0, kChainWidth, size,
               QColor::fromRgba(kInkMuted));
}

constexpr SkinDef Link(UINT nId, SkinLang lang)
{
    return {nId, SkinKind::Face, 26, 12, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
            0,   &PaintLinkFace};
}

void PaintLinkGroupFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const QColor colour = QColor::fromRgb(kLinkGroupColours[skin.nArg % 12]);
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), 1.0));
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, 3.0, 3.0);

    // The number in the house's smallest text size (a 12-pixel cell); the chain narrows
    // for a number of two digits.
    const QString strNumber = QString::number(skin.nArg % 12 + 1);
    const QFont font = CFont::MakeFont(12, 700);
    const qreal dNumberWidth = QFontMetricsF(font).horizontalAdvance(strNumber);
    constexpr qreal kMargin = 2.0;
    constexpr qreal kGap = 1.5;
    const qreal dChainWidth =
        std::clamp(size.width() - 2 * kMargin - kGap - dNumberWidth, 7.0, kChainWidth);
    const qreal dLeft = (size.width() - dChainWidth - kGap - dNumberWidth) / 2.0;
    PaintChain(painter, dLeft, dChainWidth, size, Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(dLeft + dChainWidth + kGap, 0, dNumberWidth, size.height()),
                     Qt::AlignCenter, strNumber);
}

constexpr SkinDef LinkGroup(UINT nId, int nGroup, SkinLang lang)
{
    return {
        nId,    SkinKind::Face,     26, 12, S::Checked, SkinTone::Accent, SkinGlyph::None, lang, 0,
        nGroup, &PaintLinkGroupFace};
}

// The twelve group faces of one language: groups 0..7 from `first`, 8..11 from `later`.
#define LINK_SET(first, later, lang)                                                               \
    LinkGroup(first, 0, lang), LinkGroup(first + 1, 1, lang), LinkGroup(first + 2, 2, lang),       \
        LinkGroup(first + 3, 3, lang), LinkGroup(first + 4, 4, lang),                              \
        LinkGroup(first + 5, 5, lang), LinkGroup(first + 6, 6, lang),                              \
        LinkGroup(first + 7, 7, lang), LinkGroup(later, 8, lang), LinkGroup(later + 1, 9, lang),   \
        LinkGroup(later + 2, 10, lang), LinkGroup(later + 3, 11, lang)

// Polarity faces: 0°/180° (English) or the words for normal and inverted (Chinese);
// normal, pressed and hover of each.
#define POLARITY_SET(first, lang)                                                                  \
    Face(first, 34, 14, S::Normal, SkinTone::Neutral, lang, IDS_SKIN_POLARITY_NORMAL),             \
        Face(first + 1, 34, 14, S::Pressed, SkinTone::Neutral, lang, IDS_SKIN_POLARITY_NORMAL),    \
        Face(first + 2, 34, 14, S::Hover, SkinTone::Neutral, lang, IDS_SKIN_POLARITY_NORMAL),      \
        Face(first + 3, 34, 14, S::Normal, SkinTone::Accent, lang, IDS_SKIN_POLARITY_INVERTED),    \
        Face(first + 4, 34, 14, S::Pressed, SkinTone::Accent, lang, IDS_SKIN_POLARITY_INVERTED),   \
        Face(first + 5, 34, 14, S::Hover, SkinTone::Accent, lang, IDS_SKIN_POLARITY_INVERTED)

constexpr SkinDef kSkins[] = {
    Background(1151, CN),
    Background(1152, EN),

    // Speaker-type button (2847): a dark face under the type's name, which the button
    // draws itself; 641 while the output map is locked. 15 pixels high: the Chinese names
    // are 13 pixels high in the button's font.
    Face(594, 71, 15, S::Normal, SkinTone::Header),
    Face(595, 71, 15, S::Pressed, SkinTone::Header),
    Face(596, 71, 15, S::Hover, SkinTone::Header),
    Face(641, 71, 15, S::Disabled, SkinTone::Header),

    // Mute button (1001): on 526, pressed 527, hover 532; muted 528 (also 529), pressed
    // 530, hover 533. Each state's hover face shows that state, so that a click shows its
    // new state at once, the pointer still on the button.
    Mute(526, S::Normal, true),
    Mute(527, S::Pressed, true),
    Mute(IDB_STRIP_MUTE_ON_HOVER, S::Hover, true),
    Mute(528, S::Normal, false),
    Mute(529, S::Normal, false),
    Mute(530, S::Pressed, false),
    Mute(IDB_STRIP_MUTED_HOVER, S::Hover, false),

    // Polarity button (2825): 4370.. in English, 4380.. in Chinese.
    POLARITY_SET(4370, EN),
    POLARITY_SET(4380, CN),

    // Link button (2830), hidden: Chinese 1018, English 1019.
    Link(1018, CN),
    Link(1019, EN),
    // Its checked faces by link group: Chinese 1020..1027, 1101..1104; English 1028..1035,
    // 1105..1108.
    LINK_SET(1020, 1101, CN),
    LINK_SET(1028, 1105, EN),

    // Mix-source toggles (2819..2824, 2831..2840), hidden.
    SOURCE_SET(1, 1061, 1060, 1059, 1117),
    SOURCE_SET(2, 1064, 1063, 1062, 1118),
    SOURCE_SET(3, 1067, 1066, 1065, 1119),
    SOURCE_SET(4, 1070, 1069, 1068, 1120),
    SOURCE_SET(5, 1073, 1072, 1071, 1121),
    SOURCE_SET(6, 1076, 1075, 1074, 1122),
    SOURCE_SET(7, 1078, 1088, 1077, 1123),
    SOURCE_SET(8, 1081, 1080, 1079, 1124),
    SOURCE_SET(9, 1049, 1047, 1048, 1109),
    SOURCE_SET(10, 1052, 1051, 1050, 1110),
    SOURCE_SET(11, 1055, 1054, 1053, 1111),
    SOURCE_SET(12, 1058, 1057, 1056, 1112),
    SOURCE_SET(13, 1091, 1090, 1089, 1115),
    SOURCE_SET(14, 1094, 1093, 1092, 1116),
    SOURCE_SET(15, 1084, 1083, 1082, 1113),
    SOURCE_SET(16, 1087, 1086, 1085, 1114),
};

#undef SOURCE_SET
#undef LINK_SET
#undef POLARITY_SET

} // namespace

const std::span<const SkinDef> g_SkinsStrip{kSkins};
