// Skins of the input and mix pages: the mix panel's background with its leader lines, the
// columns' backgrounds, fader tracks, thumbs and source toggles (a normal and a selected
// look, the selected one for the current output's column), the gain strip's backgrounds,
// fader channel, mute faces and delay-unit list, and the backgrounds and switch of the
// advanced settings and noise threshold dialogs.
//
// The mix panel is dark (the legend is grey text on it); the columns' level fields and the
// strip's and dialogs' fields draw white text, so the skins put dark wells under them.
#include "res/CDialogBuilder.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/InputLayout.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsInput.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

using namespace SkinPalette;
using namespace InputLayout;

namespace {

using S = SkinState;

constexpr QRgb kMixBack = 0xFF525252; // RGB(82, 82, 82)
constexpr QRgb kMixFrame = 0xFF343434;
constexpr QRgb kMixLeader = 0xFFB4B4B4;

// A recessed dark field under a white-text numeric edit.
void PaintWell(QPainter& painter, const QRectF& rect)
{
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(QColor(0x2A, 0x2F, 0x40));
    painter.drawRoundedRect(rect.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
    painter.setPen(QPen(QColor(0, 0, 0, 70), 1.0));
    painter.drawLine(QPointF(rect.left() + 1, rect.top() - 0.5),
                     QPointF(rect.right() - 1, rect.top() - 0.5));
}

// Words in a rectangle, shrunk (down to the smallest text) and then wrapped to fit.
void PaintWords(QPainter& painter, const QRectF& rect, const QString& strText, int nPixels,
                int nWeight, const QColor& ink, Qt::Alignment align)
{
    QFont font = CFont::MakeFont(-nPixels, nWeight);
    while (font.pixelSize() > CFont::SmallestTextPixels() &&
           QFontMetrics(font).horizontalAdvance(strText) > rect.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(rect, align | Qt::TextWordWrap, strText);
}

// ---- mix panel and columns

void PaintMixPanel(QPainter& painter, const SkinDef&, const QSize& size, bool)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kMixBack));
    painter.setPen(QColor::fromRgba(kMixFrame));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.drawRect(1, 1, size.width() - 3, size.height() - 3);
    for (const int y : kLeaderY)
        painter.fillRect(QRect(kLeaderLeft, y, kLeaderRight - kLeaderLeft + 1, 1),
                         QColor::fromRgba(kMixLeader));
}

// Source groups share a colour: high level (rows 1-10), AUX, S/PDIF, Bluetooth.
QColor GroupColour(int nGroup, bool bLit)
{
    static constexpr QRgb kLit[] = {0xFF3A82FF, 0xFF2EAD67, 0xFFE0A030, 0xFFA070E0};
    static constexpr QRgb kDim[] = {0xFF4B5F86, 0xFF46735A, 0xFF86704A, 0xFF6E5F88};
    const int i = nGroup < 0 ? 0 : (nGroup > 3 ? 3 : nGroup);
    return QColor::fromRgba(bLit ? kLit[i] : kDim[i]);
}

int GroupOfRow(int nRow) // nRow 0..15
{
    return nRow < 10 ? 0 : 1 + (nRow - 10) / 2;
}

void PaintMixColumn(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const bool bSelected = skin.nArg != 0;
    const QRectF body(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, bSelected ? QColor(0x2C, 0x3D, 0x62) : QColor(0x44, 0x46, 0x4C));
    fill.setColorAt(1.0, bSelected ? QColor(0x22, 0x30, 0x4E) : QColor(0x3A, 0x3C, 0x42));
    painter.setPen(QPen(bSelected ? QColor::fromRgba(kAccent) : QColor(0x2C, 0x2C, 0x30), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 4, 4);
    // A faint band behind every row, tinted by its source group.
    painter.setPen(Qt::NoPen);
    for (int r = 0; r < kMixSources; ++r) {
        QColor band = GroupColour(GroupOfRow(r), bSelected);
        band.setAlpha(bSelected ? 34 : 22);
        painter.setBrush(band);
        painter.drawRoundedRect(QRectF(2, RowCentreY(r) - 9, size.width() - 4, 18), 3, 3);
    }
}

// Fader track: a horizontal groove where the thumb centre runs (x 12 to 43, the margins
// 2 and 1 and the 20-pixel thumb), in the colour of the row's source group.
void PaintMixTrack(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const bool bSelected = skin.state == S::Checked;
    const QColor colour = GroupColour(skin.nArg, bSelected);
    const qreal y = size.height() / 2.0;
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    for (int i = 0; i <= 4; ++i) {
        const qreal x = 12.5 + (43 - 12) * i / 4.0;
        painter.drawLine(QPointF(x, y + 4), QPointF(x, y + (i % 2 == 0 ? 7 : 6)));
    }
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(colour.darker(bSelected ? 130 : 115));
    painter.drawRoundedRect(QRectF(9.5, y - 2, 37, 4), 2, 2);
    painter.setPen(QPen(colour.lighter(150), 1.0));
    painter.drawLine(QPointF(11, y - 0.5), QPointF(45, y - 0.5));
}

void PaintMixThumb(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    if (skin.nArg == 0) {
        // The thumb of a column that is not the current output: a quiet grey cap.
        const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
        QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
        fill.setColorAt(0.0, QColor(0xB8, 0xBB, 0xC4));
        fill.setColorAt(1.0, QColor(0x8C, 0x90, 0x9C));
        painter.setPen(QPen(QColor(0x30, 0x33, 0x3C), 1.0));
        painter.setBrush(fill);
        painter.drawRoundedRect(rect, 2.5, 2.5);
        painter.fillRect(QRectF(size.width() / 2.0 - 0.5, 2, 1, size.height() - 4),
                         QColor(0x40, 0x44, 0x50));
        return;
    }
    CSkinPainter::PaintThumb(painter, QSize(size.width(), size.height()), skin.state == S::Checked);
}

// Source toggle: a small switch with a lamp, lit while the source is on.
void PaintMixToggle(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const bool bSelected = (skin.nArg & 1) != 0;
    const bool bOn = (skin.nArg & 2) != 0;
    const bool bPressed = skin.state == S::Pressed;
    const QRectF body(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, bPressed ? QColor(0x26, 0x2A, 0x36) : QColor(0x5A, 0x5F, 0x70));
    fill.setColorAt(1.0, bPressed ? QColor(0x30, 0x35, 0x44) : QColor(0x3A, 0x3F, 0x50));
    painter.setPen(
        QPen(bSelected ? QColor::fromRgba(kAccentLight) : QColor(0x1C, 0x1F, 0x28), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 3, 3);
    const qreal d = size.height() * 0.5;
    const QPointF c(size.width() / 2.0, size.height() / 2.0 + (bPressed ? 0.5 : 0));
    painter.setPen(QPen(QColor(0x10, 0x12, 0x18), 1.0));
    painter.setBrush(bOn ? QColor::fromRgba(kGoodLight) : QColor::fromRgba(kLampOff));
    painter.drawEllipse(c, d / 2, d / 2);
}

// ---- gain strip

bool IsLockedStrip(const SkinDef& skin)
{
    return (skin.nArg & SKIN_BG_LOCKED) != 0;
}

void PaintGainStrip(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    const bool bLocked = IsLockedStrip(skin);
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, QColor::fromRgba(kPanelLight));
    fill.setColorAt(1.0, QColor::fromRgba(kPanel));
    painter.setPen(QPen(QColor::fromRgba(kLineStrong), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 4, 4);

    QPainterPath outline;
    outline.addRoundedRect(rect, 4, 4);
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(QRectF(0, 0, size.width(), kStripTitleHeight),
                     bLocked ? QColor(0xF6, 0xD9, 0xD9) : QColor(0xD6, 0xE4, 0xFF));
    painter.fillRect(QRectF(0, kStripTitleHeight, size.width(), 1), QColor::fromRgba(kLine));
    painter.fillRect(QRectF(0, 0, size.width(), 2), QColor::fromRgba(bLocked ? kAlert : kAccent));
    painter.restore();

    // Locked, a lock stands left of the level field: the title takes the band's whole
    // width ("SOURCE LEVEL" beside the lock wrapped to two lines and ran out of the band).
    if (bLocked)
        CSkinPainter::PaintGlyph(painter, SkinGlyph::Lock,
                                 QRectF(4, kGainEditY + (kGainEditHeight - 11) / 2.0, 11, 11),
                                 QColor::fromRgba(kAlert));
    PaintWords(painter, QRectF(4, 2, size.width() - 8, kStripTitleHeight - 2),
               CStringTable::Text(IDS_SKIN_GAIN_TITLE, bChinese), 11, 700, QColor::fromRgba(kInk),
               Qt::AlignCenter);
    PaintWell(painter, QRectF(kGainEditX, kGainEditY, kGainEditWidth, kGainEditHeight));
    PaintWords(painter, QRectF(1, kMuteY, kMuteX - 3, kMuteHeight),
               CStringTable::Text(IDS_SKIN_MASTER_VOLUME, bChinese), 11, 700,
               QColor::fromRgba(kInkMuted), Qt::AlignRight | Qt::AlignVCenter);
}

// The gain fader's channel: a dB scale left of the thumb (which runs at x 33, 22 wide)
// and the groove under the thumb centre. Levels 0..66 map to positions 66..0 over a
// track of 110 pixels starting at pixel 5 (margins -1 and 1, thumb 12 high).
void PaintGainChannel(QPainter& painter, const SkinDef&, const QSize& size, bool)
{
    const qreal cx = 44;
    auto yOf = [](int nLevel) { return 5 + (66 - nLevel) * 110 / 66 + 0.5; };
    painter.setPen(QPen(QColor(0x1A, 0x1E, 0x2B), 1.0));
    painter.setBrush(QColor(0x3A, 0x40, 0x55));
    painter.drawRoundedRect(QRectF(cx - 2, yOf(66) - 3, 4, yOf(0) - yOf(66) + 6), 2, 2);
    struct Mark
    {
        int nLevel;
        const char* pszText;
    };
    static constexpr Mark kMarks[] = {{66, "+6"},  {60, "0"},   {50, "-10"}, {40, "-20"},
                                      {30, "-30"}, {20, "-40"}, {10, "-50"}, {0, "-60"}};
    painter.setFont(CFont::MakeFont(-CFont::SmallestTextPixels(), 400));
    for (const Mark& mark : kMarks) {
        const qreal y = yOf(mark.nLevel);
        const bool bZero = mark.nLevel == 60;
        painter.setPen(QPen(QColor::fromRgba(bZero ? kAccentDark : kLineStrong), 1.0));
        painter.drawLine(QPointF(26, y), QPointF(31, y));
        painter.drawLine(QPointF(57, y), QPointF(61, y));
        painter.setPen(QColor::fromRgba(bZero ? kAccentDark : kInkMuted));
        painter.drawText(QRectF(0, y - 6, 25, 12), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(mark.pszText));
    }
    for (int nLevel = 5; nLevel < 66; nLevel += 10) {
        const qreal y = yOf(nLevel);
        painter.setPen(QPen(QColor::fromRgba(kLine), 1.0));
        painter.drawLine(QPointF(28, y), QPointF(31, y));
    }
    Q_UNUSED(size);
}

// Mute button of the main volume: a loudspeaker, crossed out while muted.
void PaintMuteFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const bool bMuted = skin.nArg != 0;
    SkinDef face = skin;
    face.tone = bMuted ? SkinTone::Alert : SkinTone::Neutral;
    CSkinPainter::PaintFace(painter, face, size, QString());
    const bool bPressed = skin.state == S::Pressed;
    const QColor ink = bMuted ? QColor(Qt::white) : QColor::fromRgba(kInk);
    const qreal h = size.height() - 8.0;
    const QPointF o(size.width() / 2.0 - h * 0.55 + (bPressed ? 1 : 0), 4 + (bPressed ? 1 : 0));
    QPainterPath speaker;
    speaker.moveTo(o.x(), o.y() + h * 0.32);
    speaker.lineTo(o.x() + h * 0.28, o.y() + h * 0.32);
    speaker.lineTo(o.x() + h * 0.62, o.y());
    speaker.lineTo(o.x() + h * 0.62, o.y() + h);
    speaker.lineTo(o.x() + h * 0.28, o.y() + h * 0.68);
    speaker.lineTo(o.x(), o.y() + h * 0.68);
    speaker.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(speaker);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
    const QPointF w(o.x() + h * 0.78, o.y() + h / 2);
    if (bMuted) {
        painter.drawLine(w + QPointF(0, -h * 0.25), w + QPointF(h * 0.45, h * 0.25));
        painter.drawLine(w + QPointF(0, h * 0.25), w + QPointF(h * 0.45, -h * 0.25));
    } else {
        painter.drawArc(QRectF(w.x() - h * 0.25, w.y() - h * 0.25, h * 0.5, h * 0.5), -50 * 16,
                        100 * 16);
        painter.drawArc(QRectF(w.x() - h * 0.5, w.y() - h * 0.5, h, h), -50 * 16, 100 * 16);
    }
}

// ---- advanced settings and noise threshold dialogs

QRectF FieldRect(UINT nTemplate, UINT nControl)
{
    return CDialogBuilder(nTemplate).ControlRect(nControl);
}

void PaintDialogBack(QPainter& painter, const QSize& size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kDialogBack));
    painter.setPen(QPen(QColor::fromRgba(kLine), 1.0));
    painter.drawLine(QPointF(0, 0.5), QPointF(size.width(), 0.5));
}

// One labelled row: the words left of the field and a well under the field.
void PaintFieldRow(QPainter& painter, const QRectF& field, UINT nText, bool bChinese)
{
    const QRectF label(8, field.top() - 8, field.left() - 14, field.height() + 16);
    PaintWords(painter, label, CStringTable::Text(nText, bChinese), 12, 700, QColor::fromRgba(kInk),
               Qt::AlignRight | Qt::AlignVCenter);
    PaintWell(painter, field);
}

void PaintAdvancedBack(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    PaintDialogBack(painter, size);
    const QRectF atten = FieldRect(IDD_INPUT_NOISE_DLG, 3581);
    if (skin.nArg & SKIN_BG_V5) {
        // The version-5 layout: the noise field takes the first row.
        PaintFieldRow(painter, atten, IDS_SKIN_NOISE_GATE, bChinese);
        return;
    }
    PaintFieldRow(painter, atten, IDS_SKIN_ATTENUATION, bChinese);
    PaintFieldRow(painter, FieldRect(IDD_INPUT_NOISE_DLG, 3582), IDS_SKIN_NOISE_THRESHOLD,
                  bChinese);
}

// The noise gate's on/off switch: a track with the knob at the right while on.
void PaintGateSwitch(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    const bool bOn = skin.nArg != 0;
    const QRectF track(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    const qreal r = track.height() / 2;
    painter.setPen(QPen(bOn ? QColor(0x1C, 0x7A, 0x45) : QColor::fromRgba(kLineStrong), 1.0));
    painter.setBrush(bOn ? QColor::fromRgba(kGood) : QColor(0xC9, 0xCC, 0xD8));
    painter.drawRoundedRect(track, r, r);
    const qreal d = track.height() - 4;
    const QRectF knob(bOn ? track.right() - d - 2 : track.left() + 2, track.top() + 2, d, d);
    QLinearGradient fill(knob.topLeft(), knob.bottomLeft());
    fill.setColorAt(0.0, Qt::white);
    fill.setColorAt(1.0, QColor(0xE0, 0xE3, 0xEC));
    painter.setPen(QPen(QColor(0x6E, 0x75, 0x8E), 1.0));
    painter.setBrush(fill);
    painter.drawEllipse(knob);
    const QRectF words =
        bOn ? QRectF(track.left() + 4, 0, track.width() - d - 8, size.height())
            : QRectF(knob.right() + 2, 0, track.right() - knob.right() - 6, size.height());
    PaintWords(painter, words,
               CStringTable::Text(bOn ? IDS_SKIN_GATE_ON : IDS_SKIN_GATE_OFF, bChinese), 11, 700,
               bOn ? QColor(Qt::white) : QColor::fromRgba(kInkMuted), Qt::AlignCenter);
}

// ---- rows

constexpr SkinDef Own(UINT nId, SkinKind kind, short cx, short cy, SkinState state, SkinLang lang,
                      int nArg, SkinPaintFn pfn)
{
    return {nId, kind, cx, cy, state, SkinTone::Neutral, SkinGlyph::None, lang, 0, nArg, pfn};
}

constexpr SkinLang kNeutral = SkinLang::Neutral;
constexpr SkinLang CN = SkinLang::Chinese;
constexpr SkinLang EN = SkinLang::English;

constexpr SkinDef Track(UINT nId, int nGroup, bool bSelected)
{
    return Own(nId, SkinKind::Channel, kFaderWidth, kFaderHeight,
               bSelected ? S::Checked : S::Normal, kNeutral, nGroup, &PaintMixTrack);
}

constexpr SkinDef Toggle(UINT nId, SkinState state, bool bSelected, bool bOn)
{
    return Own(nId, SkinKind::Face, kToggleWidth, kToggleHeight, state, kNeutral,
               (bSelected ? 1 : 0) | (bOn ? 2 : 0), &PaintMixToggle);
}

constexpr SkinDef GainBack(UINT nId, SkinLang lang, int nFlags)
{
    return Own(nId, SkinKind::Panel, kStripWidth, kStripHeight, S::Normal, lang, nFlags,
               &PaintGainStrip);
}

constexpr SkinDef Mute(UINT nId, SkinState state, bool bMuted)
{
    return Own(nId, SkinKind::Face, kMuteWidth, kMuteHeight, state, kNeutral, bMuted ? 1 : 0,
               &PaintMuteFace);
}

constexpr SkinDef kSkins[] = {
    // Mix panel background and the column backgrounds (normal, current output).
    Own(993, SkinKind::Panel, kPanelWidth, kPanelHeight, S::Normal, kNeutral, 0, &PaintMixPanel),
    Own(995, SkinKind::Panel, kColumnWidth, kColumnSkinHeight, S::Normal, kNeutral, 0,
        &PaintMixColumn),
    Own(1172, SkinKind::Panel, kColumnWidth, kColumnSkinHeight, S::Normal, kNeutral, 1,
        &PaintMixColumn),

    // Fader tracks by source group: normal 1096, 1095, 1097, 1098; selected 1182-1185.
    Track(1096, 0, false),
    Track(1095, 1, false),
    Track(1097, 2, false),
    Track(1098, 3, false),
    Track(1182, 0, true),
    Track(1183, 1, true),
    Track(1184, 2, true),
    Track(1185, 3, true),
    // Thumbs: 1192 in the other columns; 1099 and 1100 (active) in the current one.
    Own(1192, SkinKind::Thumb, 20, 12, S::Normal, kNeutral, 0, &PaintMixThumb),
    Own(1099, SkinKind::Thumb, 20, 12, S::Normal, kNeutral, 1, &PaintMixThumb),
    Own(1100, SkinKind::Thumb, 20, 12, S::Checked, kNeutral, 1, &PaintMixThumb),
    // Source toggles: off 1220 / 1223 (selected), on 1219 / 1222, pressed 1218 / 1221.
    Toggle(1220, S::Normal, false, false),
    Toggle(1219, S::Normal, false, true),
    Toggle(1218, S::Pressed, false, false),
    Toggle(1223, S::Normal, true, false),
    Toggle(1222, S::Normal, true, true),
    Toggle(1221, S::Pressed, true, false),

    // Gain strip: backgrounds by language and tuning lock, the fader channel, mute faces
    // (loudspeaker 1007/1006, crossed out 1008/1009, and each one's hover face), the
    // delay-unit list's faces.
    GainBack(739, CN, 0),
    GainBack(1153, EN, 0),
    GainBack(1211, CN, SKIN_BG_LOCKED),
    GainBack(1212, EN, SKIN_BG_LOCKED),
    Own(357, SkinKind::Channel, kGainFaderWidth, kGainFaderHeight, S::Normal, kNeutral, 0,
        &PaintGainChannel),
    Mute(1007, S::Normal, false),
    Mute(1006, S::Pressed, false),
    Mute(IDB_GAIN_MUTE_HOVER, S::Hover, false),
    Mute(1008, S::Normal, true),
    Mute(1009, S::Pressed, true),
    Mute(IDB_GAIN_MUTED_HOVER, S::Hover, true),
    {1148, SkinKind::DropFace, 38, 20, S::Normal, SkinTone::Neutral, SkinGlyph::None, kNeutral, 0,
     0},
    {1147, SkinKind::DropFace, 38, 20, S::Hover, SkinTone::Neutral, SkinGlyph::None, kNeutral, 0,
     0},

    // Advanced settings: both fields (1190/1191), the version-5 layout (1261/1262); the
    // noise gate switch off (1215) and on (1216).
    Own(1190, SkinKind::Panel, 247, 139, S::Normal, CN, 0, &PaintAdvancedBack),
    Own(1191, SkinKind::Panel, 247, 139, S::Normal, EN, 0, &PaintAdvancedBack),
    Own(1261, SkinKind::Panel, 240, 88, S::Normal, CN, SKIN_BG_V5, &PaintAdvancedBack),
    Own(1262, SkinKind::Panel, 240, 88, S::Normal, EN, SKIN_BG_V5, &PaintAdvancedBack),
    Own(1215, SkinKind::Face, 62, 20, S::Normal, SkinLang::Current, 0, &PaintGateSwitch),
    Own(1216, SkinKind::Face, 62, 20, S::Checked, SkinLang::Current, 1, &PaintGateSwitch),
};

} // namespace

const std::span<const SkinDef> g_SkinsInput{kSkins};
