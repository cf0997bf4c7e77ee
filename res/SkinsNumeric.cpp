// Skins of the knob that covers a read-only numeric edit: one face per zone look, 800-803
// for the input side and 804-807 for the output page (the same look). The left fifth and
// a half steps down ("-"), the right one up ("+"); the idle face shows no zones, the
// middle face shows both marks, and the down and up faces light their zone.
#include "res/CSkinCatalogue.h"
#include "res/CSkinPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace SkinPalette;

namespace {

void PaintMark(QPainter& painter, const QRectF& zone, bool bPlus, const QColor& colour)
{
    const QPointF c = zone.center() - QPointF(0, 2.5); // the caption keeps the bottom 5 pixels
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c - QPointF(3, 0), c + QPointF(3, 0));
    if (bPlus)
        painter.drawLine(c - QPointF(0, 3), c + QPointF(0, 3));
}

void PaintKnob(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const int nZone = skin.nArg; // 0 idle, 1 down, 2 middle, 3 up
    const QRectF body(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QPainterPath outline;
    outline.addRoundedRect(body, 3, 3);

    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor::fromRgba(kHeaderTop));
    fill.setColorAt(1, QColor::fromRgba(kHeaderBottom));
    painter.fillPath(outline, fill);
    if (nZone != 0) {
        const double z = size.width() / 5.5;
        const QRectF down(0, 0, z, size.height());
        const QRectF up(size.width() - z, 0, z, size.height());
        painter.save();
        painter.setClipPath(outline);
        if (nZone == 1 || nZone == 3)
            painter.fillRect(nZone == 1 ? down : up, QColor::fromRgba(kAccentDark));
        painter.setPen(QPen(QColor::fromRgba(kHeaderFaceLine), 1.0));
        painter.drawLine(QPointF(z, 2), QPointF(z, size.height() - 2));
        painter.drawLine(QPointF(size.width() - z, 2),
                         QPointF(size.width() - z, size.height() - 2));
        painter.restore();
        PaintMark(painter, down, false,
                  QColor::fromRgba(nZone == 1 ? kHeaderInk : kHeaderInkMuted));
        PaintMark(painter, up, true, QColor::fromRgba(nZone == 3 ? kHeaderInk : kHeaderInkMuted));
    }
    painter.setPen(QPen(QColor::fromRgba(nZone == 0 ? kHeaderEdge : kAccent), 1.0));
    painter.drawPath(outline);
}

constexpr SkinDef Knob(UINT nId, int nZone)
{
    return {nId,
            SkinKind::Face,
            64,
            20,
            SkinState::Normal,
            SkinTone::Header,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            nZone,
            &PaintKnob};
}

constexpr SkinDef kSkins[] = {
    Knob(800, 0), Knob(801, 1), Knob(802, 2), Knob(803, 3), // input side
    Knob(804, 0), Knob(805, 1), Knob(806, 2), Knob(807, 3), // output page
};

} // namespace

const std::span<const SkinDef> g_SkinsNumeric{kSkins};
