// Skins of the skinned controls as the pages place them: the output strips' gain fader
// and channel-select buttons, the EQ faders of the output page (with the thumb of a band
// outside the crossover pass band), and the PNG speaker-position buttons.
//
// Fader channels are drawn for their margins: the thumb's left edge sits at the left
// margin and its centre travels between (top margin + thumb/2) and (height - bottom
// margin - thumb/2), so the groove and the scale are drawn there. An "active" channel is
// the same with the groove lit; the slider shows it before the thumb centre.
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CSkinPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

using namespace SkinPalette;

namespace {

using S = SkinState;

// ---- fader channels and thumbs

// Where a fader's thumb runs over its channel (the margins the pages give the slider).
struct FaderGeometry
{
    int nMarginLeft, nMarginTop, nMarginBottom;
    int nThumbW, nThumbH;
    int nMajorTicks; // scale divisions
    int nCentreTick; // division drawn as the centre mark (-1: none)
};

constexpr FaderGeometry kStripFader{6, 6, 5, 22, 12, 6, -1};     // the output strips' fader
constexpr FaderGeometry kPageGainFader{11, 4, 4, 22, 12, 6, -1}; // the output page's hidden one
constexpr FaderGeometry kEqFader{4, 1, 1, 17, 9, 8, 4};

void PaintChannelFor(QPainter& painter, const QSize& size, const FaderGeometry& g, bool bLit)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kPanelLight));
    const qreal cx = g.nMarginLeft + g.nThumbW / 2.0;
    const qreal top = g.nMarginTop + g.nThumbH / 2;
    const qreal bottom = size.height() - g.nMarginBottom - g.nThumbH / 2;

    // Scale marks left of the thumb's reach and right of the groove.
    for (int i = 0; i <= g.nMajorTicks * 2; ++i) {
        const qreal y = std::round(top + (bottom - top) * i / (g.nMajorTicks * 2.0)) + 0.5;
        const bool bMajor = i % 2 == 0;
        const bool bCentre = bMajor && i / 2 == g.nCentreTick;
        painter.setPen(
            QPen(QColor::fromRgba(bCentre ? kAccentDark : (bMajor ? kLineStrong : kLine)), 1.0));
        const qreal len = bCentre ? 5 : (bMajor ? 4 : 2.5);
        if (g.nMarginLeft >= 8)
            painter.drawLine(QPointF(g.nMarginLeft - 2 - len, y), QPointF(g.nMarginLeft - 2, y));
        painter.drawLine(QPointF(cx + 4, y), QPointF(cx + 4 + len, y));
    }

    const QRectF groove(cx - 2, top - 3, 4, bottom - top + 6);
    painter.setPen(QPen(QColor(0x1A, 0x1E, 0x2B), 1.0));
    painter.setBrush(bLit ? QColor::fromRgba(kAccent) : QColor(0x3A, 0x40, 0x55));
    painter.drawRoundedRect(groove, 2, 2);
    if (bLit) {
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
        painter.drawLine(QPointF(cx - 0.5, top - 1), QPointF(cx - 0.5, bottom + 1));
    }
}

void PaintStripChannel(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    PaintChannelFor(painter, size, skin.state == S::Checked ? kPageGainFader : kStripFader,
                    skin.state == S::Checked);
}

void PaintEqChannel(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    PaintChannelFor(painter, size, kEqFader, skin.state == S::Checked);
}

// A fader cap: a graded body with a grip line; the active look has an accent line.
void PaintFaderThumb(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const bool bActive = skin.state == S::Checked;
    const bool bOutside = skin.state == S::Disabled;
    QRectF body(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    if (bOutside) {
        // Transparent by its key colour (the top-left pixel): a smaller, muted cap.
        painter.fillRect(QRect(QPoint(0, 0), size), QColor(255, 0, 255));
        body.adjust(1, 1, -1, -1);
    }
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, bOutside ? QColor(0xE6, 0xE7, 0xEC) : QColor(0xFC, 0xFD, 0xFF));
    fill.setColorAt(0.55, bOutside ? QColor(0xD5, 0xD7, 0xDF) : QColor(0xE3, 0xE6, 0xEF));
    fill.setColorAt(1.0, bOutside ? QColor(0xC6, 0xC9, 0xD3) : QColor(0xC9, 0xCE, 0xDC));
    painter.setRenderHint(QPainter::Antialiasing, !bOutside);
    painter.setPen(QPen(bActive ? QColor::fromRgba(kAccentDark) : QColor(0x6E, 0x75, 0x8E), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 2.5, 2.5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int y = size.height() / 2;
    painter.fillRect(QRect(3, y - (bActive ? 1 : 0), size.width() - 6, bActive ? 2 : 1),
                     bOutside ? QColor(0xA4, 0xA8, 0xB8)
                              : (bActive ? QColor::fromRgba(kAccent) : QColor::fromRgba(kInk)));
    if (!bOutside) {
        painter.setPen(QColor(255, 255, 255, 160));
        painter.drawLine(3, 2, size.width() - 4, 2);
    }
}

constexpr SkinDef Channel(UINT nId, short cx, short cy, SkinState state, SkinPaintFn pfn)
{
    return {nId,
            SkinKind::Channel,
            cx,
            cy,
            state,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            0,
            pfn};
}

constexpr SkinDef Thumb(UINT nId, short cx, short cy, SkinState state)
{
    return {nId,
            SkinKind::Thumb,
            cx,
            cy,
            state,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            0,
            &PaintFaderThumb};
}

// ---- channel-select buttons of the output strips: "CH1" .. "CH12"

void PaintSelectFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    CSkinPainter::PaintFace(painter, skin, size, QStringLiteral("CH%1").arg(skin.nArg));
}

constexpr SkinDef Select(UINT nId, int nChannel, SkinState state)
{
    return {nId,
            SkinKind::Face,
            68,
            15,
            state,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            nChannel,
            &PaintSelectFace};
}

// ---- speaker-position images (PNG): a loudspeaker seen from the front, sized by its kind

enum SpeakerLook { SPK_NORMAL, SPK_HOVER, SPK_PRESSED };

void PaintSpeaker(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const auto look = static_cast<SpeakerLook>(skin.nArg);
    const qreal d = std::min(size.width(), size.height()) - 3.0;
    const QPointF c(size.width() / 2.0, size.height() / 2.0 - 0.5);

    // Soft shadow, so the image sits on any skin.
    QRadialGradient shadow(c + QPointF(0, 1.5), d / 2 + 1.5);
    shadow.setColorAt(0.75, QColor(0, 0, 0, 70));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(c + QPointF(0, 1.5), d / 2 + 1.5, d / 2 + 1.5);

    // Basket ring.
    const QColor ring =
        look == SPK_NORMAL ? QColor(0x4A, 0x50, 0x66) : QColor::fromRgba(kAccentDark);
    QLinearGradient rim(c - QPointF(0, d / 2), c + QPointF(0, d / 2));
    rim.setColorAt(0.0, ring.lighter(135));
    rim.setColorAt(1.0, ring.darker(120));
    painter.setBrush(rim);
    painter.drawEllipse(c, d / 2, d / 2);

    // Cone.
    const qreal rCone = d / 2 - std::max<qreal>(2.0, d * 0.1);
    QRadialGradient cone(c - QPointF(rCone * 0.3, rCone * 0.35), rCone * 1.3);
    if (look == SPK_PRESSED) {
        cone.setColorAt(0.0, QColor::fromRgba(kAccentLight));
        cone.setColorAt(1.0, QColor::fromRgba(kAccentDark));
    } else if (look == SPK_HOVER) {
        cone.setColorAt(0.0, QColor(0xF4, 0xF8, 0xFF));
        cone.setColorAt(1.0, QColor(0xA9, 0xC4, 0xF2));
    } else {
        cone.setColorAt(0.0, QColor(0xE9, 0xEB, 0xF2));
        cone.setColorAt(1.0, QColor(0x8E, 0x94, 0xA8));
    }
    painter.setBrush(cone);
    painter.drawEllipse(c, rCone, rCone);

    // Dust cap.
    const qreal rCap = rCone * 0.38;
    QRadialGradient cap(c - QPointF(rCap * 0.3, rCap * 0.3), rCap * 1.2);
    cap.setColorAt(0.0, look == SPK_PRESSED ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x6B, 0x72, 0x8A));
    cap.setColorAt(1.0, look == SPK_PRESSED ? QColor(0xC6, 0xDA, 0xFF) : QColor(0x2A, 0x2F, 0x40));
    painter.setBrush(cap);
    painter.drawEllipse(c, rCap, rCap);
}

constexpr SkinDef Speaker(UINT nId, short nSize, SpeakerLook look)
{
    return {nId,
            SkinKind::Face,
            nSize,
            nSize,
            S::Normal,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            look,
            &PaintSpeaker};
}

// Three faces (normal, hover, pressed) of one speaker image set.
#define SPEAKER_SET(first, size)                                                                   \
    Speaker(first, size, SPK_NORMAL), Speaker(first + 1, size, SPK_HOVER),                         \
        Speaker(first + 2, size, SPK_PRESSED)

// The sizes fit the places the level and delay page gives its speaker icons: a left icon
// ends where the left sets' link bars begin, a right one before the right delay fields, a
// centre one above its delay field, and a subwoofer above the subwoofers' fields.
constexpr short kTweeter = 20;
constexpr short kMidrange = 22;
constexpr short kWoofer = 24;
constexpr short kSubwoofer = 28;

#define SELECT_SET(i)                                                                              \
    Select(818 + 3 * (i), (i) + 1, S::Normal), Select(817 + 3 * (i), (i) + 1, S::Pressed),         \
        Select(819 + 3 * (i), (i) + 1, S::Checked)

constexpr SkinDef kSkins[] = {
    // Gain fader of the output strips: channel 281, thumbs 358 and 280, margins 6, 6, 1, 5.
    // The hidden gain fader of the output page: channel 281 and 283 (lit), thumbs 280 and
    // 282, margins 11, 4, 1, 4.
    Channel(281, 36, 98, S::Normal, &PaintStripChannel),
    Channel(283, 36, 98, S::Checked, &PaintStripChannel),
    Thumb(358, 22, 12, S::Normal),
    Thumb(280, 22, 12, S::Checked),
    Thumb(282, 22, 12, S::Checked),

    // EQ gain faders of the output page: channel 615 (610 lit), thumbs 611 and 613, and
    // 612 for a band outside the crossover pass band (transparent by its key colour);
    // margins 4, 1, 1, 1. The channel fits the fader's template rectangle (22 x 61
    // dialog units), so the column ends above the band's bypass button.
    Channel(615, 22, 76, S::Normal, &PaintEqChannel),
    Channel(610, 22, 76, S::Checked, &PaintEqChannel),
    Thumb(611, 17, 9, S::Normal),
    Thumb(613, 17, 9, S::Checked),
    Thumb(612, 17, 9, S::Disabled),

    // Channel-select buttons of the twelve output strips: normal 818 + 3i, pressed
    // 817 + 3i, hover and checked 819 + 3i.
    SELECT_SET(0),
    SELECT_SET(1),
    SELECT_SET(2),
    SELECT_SET(3),
    SELECT_SET(4),
    SELECT_SET(5),
    SELECT_SET(6),
    SELECT_SET(7),
    SELECT_SET(8),
    SELECT_SET(9),
    SELECT_SET(10),
    SELECT_SET(11),
};

constexpr SkinDef kPngs[] = {
    SPEAKER_SET(7100, kTweeter),  // front/rear left tweeter
    SPEAKER_SET(7103, kMidrange), // left midrange, M&T, M&WF, full range
    SPEAKER_SET(7106, kWoofer),   // left woofer, rear-left full range
    SPEAKER_SET(7110, kTweeter),  // right tweeter
    SPEAKER_SET(7113, kMidrange), // right midrange and the mixed kinds
    SPEAKER_SET(7116, kWoofer),   // right woofer, rear-right full range
    SPEAKER_SET(7120, kTweeter),  // centre tweeter
    SPEAKER_SET(7123, kWoofer),   // centre woofer and full range
    SPEAKER_SET(582, kSubwoofer), // subwoofer
    SPEAKER_SET(585, kSubwoofer), // left subwoofer
    SPEAKER_SET(588, kSubwoofer), // right subwoofer
};

#undef SPEAKER_SET
#undef SELECT_SET

} // namespace

const std::span<const SkinDef> g_SkinsControls{kSkins};
const std::span<const SkinDef> g_PngsControls{kPngs};
