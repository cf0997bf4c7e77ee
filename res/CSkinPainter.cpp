/*
 * Paints every skin image from its SkinDef. Paint hands a row to its own paint function when it
 * has one, and otherwise picks a painter by the row's kind. A face takes its colours from LookOf,
 * which maps tone and state to a FaceLook, and then draws its fill, highlight, glyph and label;
 * the label shrinks and is finally cut with an ellipsis. Each cut is counted in a thread-local
 * counter that ShortenedCount reads. The background lays out the header band, page area and strip
 * rack at fixed pixel positions.
 */
#include "res/CSkinPainter.h"

#include "res/CFont.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

using namespace SkinPalette;

namespace {

// Labels shortened by PaintFace on this thread (skins are also drawn ahead on a worker).
thread_local int t_nShortened = 0;

// Colours and flags for one face: a vertical gradient from top to bottom, a one-pixel border, and
// the ink for its glyphs and label.
struct FaceLook
{
    QRgb top;
    QRgb bottom;
    QRgb border;
    // A flat face ignores this and draws with the muted header ink instead.
    QRgb ink;
    bool bPressed; // the label sinks by one pixel
    bool bFlat;    // no fill at all (the glyph buttons of the header at rest)
};

// True for the three checked states only. DisabledChecked does not count, so a disabled checked
// face keeps its own colours and is drawn at normal weight.
bool IsChecked(SkinState state)
{
    return state == SkinState::Checked || state == SkinState::CheckedHover ||
           state == SkinState::CheckedPressed;
}

// The look shared by accent-toned faces and by every checked face. Each checked variant falls into
// the same case as its unchecked one, and any other state, disabled ones included, gets the rest
// look.
FaceLook AccentLook(SkinState state)
{
    switch (state) {
    case SkinState::Hover:
    case SkinState::CheckedHover:
        return {kAccentLight, kAccent, 0xFF2458C0, 0xFFFFFFFF, false, false};
    case SkinState::Pressed:
    case SkinState::CheckedPressed:
        return {kAccentDark, 0xFF1F56C2, 0xFF1A48A0, 0xFFFFFFFF, true, false};
    default:
        return {0xFF4A8DFF, kAccentDark, 0xFF1D4FB0, 0xFFFFFFFF, false, false};
    }
}

// Picks the colours in order of precedence: accent tone or a checked state first, then the Good
// and Alert tones, then the header tone, then the plain face. For example, a Header face in
// CheckedHover never reaches the header branch and is drawn with the accent hover look.
FaceLook LookOf(const SkinDef& skin)
{
    const SkinState state = skin.state;
    if (skin.tone == SkinTone::Accent || IsChecked(state))
        return AccentLook(state);
    if (skin.tone == SkinTone::Good) {
        if (state == SkinState::Hover)
            return {0xFF45C783, 0xFF2BA462, 0xFF1C7A45, 0xFFFFFFFF, false, false};
        if (state == SkinState::Pressed)
            return {0xFF208A4F, 0xFF279A5A, 0xFF176A3B, 0xFFFFFFFF, true, false};
        return {0xFF35B872, 0xFF249556, 0xFF1C7A45, 0xFFFFFFFF, false, false};
    }
    // Alert has one look for every state, with no pressed sink.
    if (skin.tone == SkinTone::Alert)
        return {kAlertLight, kAlert, 0xFFB83434, 0xFFFFFFFF, false, false};
    // A face with a glyph but no text id. Only the header rest look uses this, and it draws such a
    // button with no fill.
    const bool bGlyphOnly = skin.nTextId == 0 && skin.glyph != SkinGlyph::None;
    if (skin.tone == SkinTone::Header) {
        switch (state) {
        case SkinState::Hover:
            return {0xFF4A5472, 0xFF3D4560, kAccentLight, 0xFFFFFFFF, false, false};
        case SkinState::Pressed:
            return {0xFF262B3C, 0xFF2F3549, 0xFF5A6482, kHeaderInk, true, false};
        case SkinState::Disabled:
            return {0xFF2B3042, 0xFF2B3042, 0xFF3C4358, 0xFF6B7290, false, false};
        case SkinState::DisabledChecked:
            return {0xFF33415F, 0xFF33415F, 0xFF43557A, 0xFF8C9BBD, false, false};
        default:
            return {kHeaderFace, kHeaderFaceLow, kHeaderFaceLine, kHeaderInk, false, bGlyphOnly};
        }
    }
    switch (state) {
    case SkinState::Hover:
        return {0xFFFFFFFF, 0xFFEEF3FF, kAccent, kInk, false, false};
    case SkinState::Pressed:
        return {0xFFD9DDEA, 0xFFE6E9F2, 0xFF8A90A8, kInk, true, false};
    case SkinState::Disabled:
        return {0xFFECEDF3, 0xFFECEDF3, kLine, kInkDisabled, false, false};
    case SkinState::DisabledChecked:
        return {0xFFDCE4F5, 0xFFDCE4F5, 0xFFB9C7E6, 0xFF7D8BA8, false, false};
    default:
        return {0xFFFDFDFF, 0xFFE8EAF2, kLineStrong, kInk, false, false};
    }
}

// Label size is the face height less six, clamped between the smallest text size and 14. A
// 24-pixel face gives 18, which is clamped to 14. std::clamp requires SmallestTextPixels() to be
// at most 14.
QFont LabelFont(int nHeight, int nWeight = 400)
{
    return CFont::MakeFont(-std::clamp(nHeight - 6, CFont::SmallestTextPixels(), 14), nWeight);
}

// Leaves this border pen and gradient brush set on the painter.
void FillRounded(QPainter& painter, const QRectF& rect, qreal rRadius, QRgb top, QRgb bottom,
                 QRgb border)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, QColor::fromRgba(top));
    gradient.setColorAt(1.0, QColor::fromRgba(bottom));
    painter.setPen(QPen(QColor::fromRgba(border), 1.0));
    painter.setBrush(gradient);
    painter.drawRoundedRect(rect, rRadius, rRadius);
}

// A mark of the program: a rounded square with an equaliser curve.
void PaintMark(QPainter& painter, const QRectF& rect)
{
    // Every proportion is a fraction of the width s, so the mark scales with its square.
    const qreal s = rect.width();
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0.0, QColor::fromRgba(kAccentLight));
    gradient.setColorAt(1.0, QColor::fromRgba(kAccentDark));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(rect, s * 0.22, s * 0.22);

    // The curve starts below the centre line, rises to a peak at the horizontal middle, dips, and
    // ends just below centre at the right. The dot drawn afterwards sits on that peak.
    QPainterPath curve;
    const qreal x0 = rect.left() + s * 0.16;
    const qreal x1 = rect.right() - s * 0.16;
    const qreal yMid = rect.center().y();
    curve.moveTo(x0, yMid + s * 0.12);
    curve.cubicTo(x0 + (x1 - x0) * 0.30, yMid + s * 0.12, x0 + (x1 - x0) * 0.30, yMid - s * 0.26,
                  x0 + (x1 - x0) * 0.50, yMid - s * 0.26);
    curve.cubicTo(x0 + (x1 - x0) * 0.70, yMid - s * 0.26, x0 + (x1 - x0) * 0.72, yMid + s * 0.20,
                  x1, yMid + s * 0.02);
    painter.setBrush(Qt::NoBrush);
    // The stroke width has a floor of 1.2, and the dot radius a floor of 1.0, so a tiny icon keeps
    // a visible curve.
    painter.setPen(QPen(Qt::white, std::max<qreal>(1.2, s * 0.09), Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(curve);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal r = std::max<qreal>(1.0, s * 0.07);
    painter.drawEllipse(QPointF(x0 + (x1 - x0) * 0.50, yMid - s * 0.26), r, r);
}

// A pill shape, since the corner radius is half the height. The lock glyph is a square inset three
// pixels top and bottom at the left, and the localised text is centred in the space to its right.
void PaintLockBanner(QPainter& painter, const QRectF& rect, bool bChinese)
{
    painter.setPen(QPen(QColor(0xB8, 0x34, 0x34), 1.0));
    painter.setBrush(QColor::fromRgba(kAlert));
    painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    const QRectF glyph(rect.left() + 7, rect.top() + 3, rect.height() - 6, rect.height() - 6);
    CSkinPainter::PaintGlyph(painter, SkinGlyph::Lock, glyph, Qt::white);
    painter.setFont(CFont::MakeFont(-11, 700));
    painter.setPen(Qt::white);
    painter.drawText(rect.adjusted(glyph.width() + 10, 0, -8, 0), Qt::AlignCenter,
                     CStringTable::Text(IDS_SKIN_LOCKED, bChinese));
}

// The outline is inset half a pixel so its one-pixel border stays inside rect. A faint line just
// under the top edge acts as a shadow. A non-empty strNumber is drawn large and translucent in the
// middle.
void PaintSlot(QPainter& painter, const QRectF& rect, const QString& strNumber)
{
    painter.setPen(QPen(QColor(0xB4, 0xB8, 0xCA), 1.0));
    painter.setBrush(QColor(0xCB, 0xCE, 0xDC));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(QPen(QColor(0x00, 0x00, 0x00, 28), 1.0));
    painter.drawLine(QPointF(rect.left() + 4, rect.top() + 1.5),
                     QPointF(rect.right() - 4, rect.top() + 1.5));
    if (!strNumber.isEmpty()) {
        painter.setFont(CFont::MakeFont(-30, 700));
        painter.setPen(QColor(0xFF, 0xFF, 0xFF, 110));
        painter.drawText(rect, Qt::AlignCenter, strNumber);
    }
}

// at is the baseline origin of the text, as drawText with a point uses it.
void PaintSectionTitle(QPainter& painter, const QPointF& at, const QString& strText)
{
    QFont font = CFont::MakeFont(-11, 700);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(kInkMuted));
    painter.drawText(at, strText);
}

} // namespace

// A row's own pfnPaint takes precedence over its kind.
void CSkinPainter::Paint(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    if (skin.pfnPaint != nullptr) {
        skin.pfnPaint(painter, skin, size, bChinese);
        return;
    }
    switch (skin.kind) {
    case SkinKind::Face:
    case SkinKind::DropFace:
        // A text id of 0 means no label, so PaintFace draws just the glyph, if the row has one.
        PaintFace(painter, skin, size,
                  skin.nTextId != 0 ? CStringTable::Text(skin.nTextId, bChinese) : QString());
        break;
    case SkinKind::Background:
        PaintBackground(painter, skin, size, bChinese);
        break;
    case SkinKind::Panel:
        // Accent tone tints the panel head. The head itself comes from PaintPanel's bHead default.
        PaintPanel(painter, size, skin.tone == SkinTone::Accent);
        break;
    case SkinKind::Channel:
        PaintChannel(painter, size);
        break;
    case SkinKind::Thumb:
        // Thumbs and lamps take only whether the state is checked, so hover and pressed variants
        // look the same.
        PaintThumb(painter, size, IsChecked(skin.state));
        break;
    case SkinKind::Lamp:
        PaintLamp(painter, size, IsChecked(skin.state));
        break;
    case SkinKind::AppIcon:
        PaintAppIcon(painter, size);
        break;
    }
}

void CSkinPainter::PaintFace(QPainter& painter, const SkinDef& skin, const QSize& size,
                             const QString& strText)
{
    const FaceLook look = LookOf(skin);
    // The outline is inset half a pixel so the border stays inside size. The corner radius is 4,
    // or a quarter of the height when the face is shorter than 16 pixels.
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    const qreal rRadius = std::min<qreal>(4.0, size.height() / 4.0);
    if (!look.bFlat)
        FillRounded(painter, rect, rRadius, look.top, look.bottom, look.border);
    // Skipped for flat faces, pressed faces and both disabled states.
    if (!look.bFlat && !look.bPressed && skin.state != SkinState::Disabled &&
        skin.state != SkinState::DisabledChecked) {
        // A one-pixel highlight under the top edge gives the face a little depth.
        painter.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
        // The line stops rRadius short of each side to stay clear of the rounded corners, and it
        // sits one pixel below the border line at 0.5.
        painter.drawLine(QPointF(rect.left() + rRadius, 1.5), QPointF(rect.right() - rRadius, 1.5));
    }

    const QColor ink = QColor::fromRgba(look.bFlat ? kHeaderInkMuted : look.ink);
    // Content keeps four pixels clear of each side. A pressed face shifts the area one pixel right
    // and down, which moves the glyph and label together.
    QRectF area = rect.adjusted(4, 0, -4, 0);
    if (look.bPressed)
        area.translate(1, 1);

    // A drop face draws only an arrow at its right end and a divider to its left, then returns
    // with no label, whatever strText holds.
    if (skin.kind == SkinKind::DropFace) {
        // The arrow's half-width a is 18% of the height. A 22-pixel face gives a of about 3.96, so
        // the divider lands about 13.9 pixels left of area.right().
        const qreal a = size.height() * 0.18;
        const QPointF c(area.right() - a - 2, area.center().y() + a * 0.4);
        QPainterPath arrow;
        arrow.moveTo(c.x() - a, c.y() - a);
        arrow.lineTo(c.x() + a, c.y() - a);
        arrow.lineTo(c.x(), c.y() + a * 0.2);
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(arrow);
        painter.setPen(QPen(QColor::fromRgba(look.border), 1.0));
        painter.drawLine(QPointF(area.right() - 2 * a - 6, 4),
                         QPointF(area.right() - 2 * a - 6, size.height() - 4));
        return;
    }

    // The glyph box is the face height less eight. A glyph with no text is centred in area, and
    // nothing else is drawn.
    const qreal rGlyph = size.height() - 8.0;
    if (skin.glyph != SkinGlyph::None && strText.isEmpty()) {
        const QRectF glyph(area.center().x() - rGlyph / 2, area.center().y() - rGlyph / 2, rGlyph,
                           rGlyph);
        PaintGlyph(painter, skin.glyph, glyph, ink);
        return;
    }
    // The menu arrow is a fixed 7 x 6 at the right, and the label area loses 8 pixels so the text
    // does not run under it.
    if (skin.glyph == SkinGlyph::Menu) {
        PaintGlyph(painter, SkinGlyph::Menu, QRectF(area.right() - 7, area.center().y() - 3, 7, 6),
                   ink);
        area.adjust(0, 0, -8, 0);
    } else if (skin.glyph != SkinGlyph::None) {
        // A dot is 70% of the glyph box; other leading glyphs use the full box. The label then
        // starts rSize + 3 further right. For example, a 24-pixel face gives rGlyph 16, a dot of
        // 11.2 and a label start 14.2 further in.
        const qreal rSize = skin.glyph == SkinGlyph::Dot ? rGlyph * 0.7 : rGlyph;
        QRectF glyph(area.left() + 1, area.center().y() - rSize / 2, rSize, rSize);
        QColor glyphInk = ink;
        // A dot takes its colour from the tone rather than from the look's ink.
        if (skin.glyph == SkinGlyph::Dot)
            glyphInk = skin.tone == SkinTone::Good ? QColor(0xD4, 0xFF, 0xE4)
                                                   : QColor::fromRgba(kHeaderInkMuted);
        PaintGlyph(painter, skin.glyph, glyph, glyphInk);
        area.adjust(rSize + 3, 0, 0, 0);
    }
    // Text is empty here only when the face has no glyph, so just the fill remains.
    if (strText.isEmpty())
        return;
    // The label shrinks to fit, down to the smallest text, before it is shortened (a face
    // is made wide enough for its words: the window check sees any shortened one).
    const int nWeight = IsChecked(skin.state) ? 700 : 400;
    QFont font = LabelFont(size.height(), nWeight);
    // Shrinks the font one pixel at a time. The loop stops at the smallest size even if the text
    // still overflows.
    while (font.pixelSize() > CFont::SmallestTextPixels() &&
           QFontMetrics(font).horizontalAdvance(strText) > area.width())
        font.setPixelSize(font.pixelSize() - 1);
    // A checked face's bold words that still do not fit are drawn at the normal weight.
    if (QFontMetrics(font).horizontalAdvance(strText) > area.width())
        font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(ink);
    // Anything still too wide is cut with a trailing ellipsis. The area width is truncated to
    // whole pixels for the measurement.
    const QString strShown =
        QFontMetrics(font).elidedText(strText, Qt::ElideRight, static_cast<int>(area.width()));
    // Each cut label adds one to this thread's counter.
    if (strShown != strText)
        ++t_nShortened;
    painter.drawText(area, Qt::AlignCenter, strShown);
}

// Returns only the calling thread's count. It only ever grows, so a caller compares readings taken
// before and after drawing.
int CSkinPainter::ShortenedCount()
{
    return t_nShortened;
}

// Saves the painter state first and restores it at the end, so the caller's pen, brush and clip
// survive. The default stroke width is w/8 with a floor of 1.2, so a 16-pixel box gives 2.
void CSkinPainter::PaintGlyph(QPainter& painter, SkinGlyph glyph, const QRectF& rect,
                              const QColor& colour)
{
    painter.save();
    const qreal w = rect.width();
    const qreal h = rect.height();
    QPen pen(colour, std::max<qreal>(1.2, w / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (glyph) {
    case SkinGlyph::None:
        break;
    case SkinGlyph::Minimise:
        painter.setPen(pen);
        painter.drawLine(QPointF(rect.left() + w * 0.2, rect.bottom() - h * 0.25),
                         QPointF(rect.right() - w * 0.2, rect.bottom() - h * 0.25));
        break;
    case SkinGlyph::Close:
        painter.setPen(pen);
        painter.drawLine(QPointF(rect.left() + w * 0.22, rect.top() + h * 0.22),
                         QPointF(rect.right() - w * 0.22, rect.bottom() - h * 0.22));
        painter.drawLine(QPointF(rect.right() - w * 0.22, rect.top() + h * 0.22),
                         QPointF(rect.left() + w * 0.22, rect.bottom() - h * 0.22));
        break;
    // A filled body over the lower 55%, with a shackle arc whose two legs run from the arc's
    // vertical middle down to the top of the body.
    case SkinGlyph::Lock: {
        const QRectF body(rect.left() + w * 0.12, rect.top() + h * 0.45, w * 0.76, h * 0.55);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(body, 1.5, 1.5);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, std::max<qreal>(1.2, w / 7.0)));
        const QRectF shackle(rect.left() + w * 0.27, rect.top() + h * 0.05, w * 0.46, h * 0.70);
        // Arc angles are in sixteenths of a degree, so this draws the upper half of the ellipse.
        painter.drawArc(shackle, 0, 180 * 16);
        painter.drawLine(QPointF(shackle.left(), shackle.center().y()),
                         QPointF(shackle.left(), body.top()));
        painter.drawLine(QPointF(shackle.right(), shackle.center().y()),
                         QPointF(shackle.right(), body.top()));
        break;
    }
    // Two rounded outlines, each 60% of the width, overlapping by 20% in the middle.
    case SkinGlyph::Link: {
        painter.setPen(QPen(colour, std::max<qreal>(1.2, w / 9.0)));
        painter.setBrush(Qt::NoBrush);
        const QRectF left(rect.left(), rect.top() + h * 0.28, w * 0.6, h * 0.44);
        const QRectF right(rect.left() + w * 0.4, rect.top() + h * 0.28, w * 0.6, h * 0.44);
        painter.drawRoundedRect(left, h * 0.22, h * 0.22);
        painter.drawRoundedRect(right, h * 0.22, h * 0.22);
        break;
    }
    case SkinGlyph::Dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(rect);
        break;
    // A downward triangle that fills rect, also used by PaintFace for its menu arrow.
    case SkinGlyph::Menu: {
        QPainterPath arrow;
        arrow.moveTo(rect.left(), rect.top());
        arrow.lineTo(rect.right(), rect.top());
        arrow.lineTo(rect.center().x(), rect.bottom());
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(arrow);
        break;
    }
    }
    painter.restore();
}

// Positions are fixed in pixels; only the widths and the rack's height follow size.
void CSkinPainter::PaintBackground(QPainter& painter, const SkinDef& skin, const QSize& size,
                                   bool bChinese)
{
    const int w = size.width();
    const int h = size.height();
    // The dialog background fills the whole image first and shows through in the gaps between the
    // header, page and rack.
    painter.fillRect(QRect(0, 0, w, h), QColor::fromRgba(kDialogBack));

    // Header band: every button row of the form sits on it.
    constexpr int kHeaderHeight = 52;
    QLinearGradient header(0, 0, 0, kHeaderHeight);
    header.setColorAt(0.0, QColor::fromRgba(kHeaderTop));
    header.setColorAt(1.0, QColor::fromRgba(kHeaderBottom));
    painter.fillRect(QRect(0, 0, w, kHeaderHeight), header);
    // Two one-pixel lines close the band, at y 52 and y 53.
    painter.fillRect(QRect(0, kHeaderHeight, w, 1), QColor::fromRgba(kHeaderEdge));
    painter.fillRect(QRect(0, kHeaderHeight + 1, w, 1), QColor(0x3A, 0x82, 0xFF, 90));

    PaintMark(painter, QRectF(8, 4, 17, 17));
    QFont name = CFont::MakeFont(-12, 700);
    painter.setFont(name);
    painter.setPen(QColor::fromRgba(kHeaderInk));
    const QString strProduct = CStringTable::Text(IDS_APP_TITLE, bChinese);
    painter.drawText(QRectF(30, 3, 80, 19), Qt::AlignLeft | Qt::AlignVCenter, strProduct);
    // The badge is placed from the title's measured width plus five pixels, so it follows the
    // title in either language.
    if (skin.nArg & SKIN_BG_V5) {
        const qreal x = 30 + QFontMetricsF(name).horizontalAdvance(strProduct) + 5;
        painter.setPen(QPen(QColor::fromRgba(kAccentLight), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(x, 6.5, 19, 12), 3, 3);
        painter.setFont(CFont::MakeFont(-CFont::SmallestTextPixels(), 700));
        painter.drawText(QRectF(x, 6.5, 19, 12), Qt::AlignCenter, QStringLiteral("V5"));
    }
    painter.setFont(CFont::MakeFont(-11, 400));
    painter.setPen(QColor::fromRgba(kHeaderInkMuted));
    // The subtitle is right-aligned in a box from x 990 to 1205, whatever w is.
    painter.drawText(QRectF(990, 3, 215, 19), Qt::AlignRight | Qt::AlignVCenter,
                     CStringTable::Text(IDS_SKIN_SUBTITLE, bChinese));
    // SKIN_BG_LOCKED adds the lock banner under the subtitle.
    if (skin.nArg & SKIN_BG_LOCKED)
        PaintLockBanner(painter, QRectF(880.5, 31.5, 128, 17), bChinese);

    // Page area: the pages and the mix panel are placed over it.
    const QRectF page(4.5, 58.5, w - 9.0, 380.0);
    painter.setPen(QPen(QColor::fromRgba(kLine), 1.0));
    painter.setBrush(QColor::fromRgba(kPanel));
    painter.drawRoundedRect(page, 5, 5);
    painter.save();
    // The mark is drawn at 10% opacity as a watermark. The save and restore stop that opacity from
    // reaching the rack.
    painter.setOpacity(0.10);
    PaintMark(painter, QRectF(page.center().x() - 60, page.center().y() - 60, 120, 120));
    painter.restore();

    // Rack of the channel strips: the gain strip at the left, the twelve outputs beside it.
    const QRectF rack(2.5, 490.5, w - 5.0, h - 492.0);
    QLinearGradient shade(rack.topLeft(), rack.bottomLeft());
    shade.setColorAt(0.0, QColor::fromRgba(kPanelShade));
    shade.setColorAt(1.0, QColor(0xCC, 0xCF, 0xDD));
    painter.setPen(QPen(QColor::fromRgba(kLine), 1.0));
    painter.setBrush(shade);
    painter.drawRoundedRect(rack, 5, 5);
    painter.setPen(QPen(QColor::fromRgba(kLineStrong), 1.0));
    // A divider between the gain slot, which ends at x 100, and the first output slot, which
    // starts at x 111.
    painter.drawLine(QPointF(105.5, 497), QPointF(105.5, h - 6));
    // Recessed slots where the strips sit: the gain strip at (6, 516), 94 x 203, and
    // output strip i at (111 + 97 i, 516), 91 x 210.
    PaintSlot(painter, QRectF(6, 516, 94, 203), QString());
    // Twelve output slots at a 97-pixel pitch, numbered 1 to 12. The last one ends at x 111 + 97 *
    // 11 + 91 = 1269.
    for (int i = 0; i < 12; ++i)
        PaintSlot(painter, QRectF(111 + 97 * i, 516, 91, 210), QString::number(i + 1));
    // Titles sit on baseline y 509, just above the slots that start at 516.
    PaintSectionTitle(painter, QPointF(9, 509), CStringTable::Text(IDS_SKIN_INPUT, bChinese));
    PaintSectionTitle(painter, QPointF(114, 509), CStringTable::Text(IDS_SKIN_OUTPUTS, bChinese));
}

// Fills the whole panel with a vertical gradient and a strong border.
void CSkinPainter::PaintPanel(QPainter& painter, const QSize& size, bool bAccent, bool bHead)
{
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    FillRounded(painter, rect, 4, kPanelLight, kPanel, kLineStrong);
    if (!bHead)
        return;
    // A tinted head where the channel's select button and name sit.
    QPainterPath head;
    head.addRoundedRect(rect, 4, 4);
    painter.save();
    // Clipping to the rounded outline keeps the square head fill off the top corners. The restore
    // removes the clip.
    painter.setClipPath(head);
    painter.fillRect(QRectF(0, 0, size.width(), 19),
                     bAccent ? QColor(0xD6, 0xE4, 0xFF) : QColor(0xE1, 0xE4, 0xEF));
    // A one-pixel line at y 19 closes the head band. Accent panels also get a two-pixel accent
    // stripe along the top.
    painter.fillRect(QRectF(0, 19, size.width(), 1), QColor::fromRgba(kLine));
    if (bAccent)
        painter.fillRect(QRectF(0, 0, size.width(), 2), QColor::fromRgba(kAccent));
    painter.restore();
}

void CSkinPainter::PaintChannel(QPainter& painter, const QSize& size)
{
    // Eleven tick pairs are spaced evenly from y 6 to height - 6, starting six pixels either side
    // of centre. Ticks 0, 5 and 10 are 7 pixels long and the rest 4. A height of 106 gives one
    // tick every 9.4 pixels.
    const qreal cx = size.width() / 2.0;
    const qreal top = 6;
    const qreal bottom = size.height() - 6;
    painter.setPen(QPen(QColor::fromRgba(kLineStrong), 1.0));
    for (int i = 0; i <= 10; ++i) {
        const qreal y = top + (bottom - top) * i / 10.0;
        const qreal len = (i % 5 == 0) ? 7 : 4;
        painter.drawLine(QPointF(cx - 6 - len, y), QPointF(cx - 6, y));
        painter.drawLine(QPointF(cx + 6, y), QPointF(cx + 6 + len, y));
    }
    painter.setPen(QPen(QColor(0x1A, 0x1E, 0x2B), 1.0));
    painter.setBrush(QColor(0x2A, 0x2F, 0x40));
    // The groove runs two pixels past the tick range at each end.
    painter.drawRoundedRect(QRectF(cx - 2.5, top - 2, 5, bottom - top + 4), 2.5, 2.5);
}

void CSkinPainter::PaintPlate(QPainter& painter, const QRectF& rcEdit)
{
    // Antialiasing is switched on only for the plate, inside save and restore. The plate reaches
    // 2.5 pixels beyond rcEdit on the left and right, and 1.5 above and below.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(QColor(0x26, 0x2B, 0x3D));
    painter.drawRoundedRect(rcEdit.adjusted(-2.5, -1.5, 2.5, 1.5), 3, 3);
    painter.restore();
}

void CSkinPainter::PaintThumb(QPainter& painter, const QSize& size, bool bActive)
{
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    FillRounded(painter, rect, 3, 0xFFFBFCFF, 0xFFD4D8E5, 0xFF7C839C);
    // A two-pixel line across the middle, three pixels in from each side, in the accent colour
    // when active and in ink otherwise.
    painter.setPen(QPen(bActive ? QColor::fromRgba(kAccent) : QColor::fromRgba(kInk), 2.0));
    painter.drawLine(QPointF(3, size.height() / 2.0),
                     QPointF(size.width() - 3, size.height() / 2.0));
}

void CSkinPainter::PaintLamp(QPainter& painter, const QSize& size, bool bLit)
{
    // d is the shorter side less six. A lit lamp first gets a fading glow ellipse with radii d and
    // 0.9 d. The body has radius d/2, with its gradient centre shifted up-left. A 20 x 20 lamp
    // gives d 14, body radius 7 and glow radii 14 and 12.6.
    const qreal d = std::min(size.width(), size.height()) - 6.0;
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    if (bLit) {
        QRadialGradient glow(c, d);
        glow.setColorAt(0.0, QColor(0x5C, 0xD0, 0x8E, 120));
        glow.setColorAt(1.0, QColor(0x5C, 0xD0, 0x8E, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(c, d, d * 0.9);
    }
    QRadialGradient body(c - QPointF(d * 0.15, d * 0.15), d * 0.6);
    body.setColorAt(0.0, bLit ? QColor(0xC8, 0xF7, 0xDA) : QColor(0x8A, 0x90, 0xA6));
    body.setColorAt(1.0, bLit ? QColor::fromRgba(kGood) : QColor::fromRgba(kLampOff));
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(body);
    painter.drawEllipse(c, d / 2, d / 2);
}

void CSkinPainter::PaintAppIcon(QPainter& painter, const QSize& size)
{
    // The mark fills a square of the shorter side at the top-left; any extra width or height stays
    // blank.
    const qreal s = std::min(size.width(), size.height());
    PaintMark(painter, QRectF(0, 0, s, s));
}
