// Skins of the level and delay page.
//
// The page's background is drawn from its template: a title at the top left; a panel with
// the main volume and the six input columns along the top; a panel with the eight output
// columns (CH1-CH8) on the right; and, on the left, the car seen from above under the
// heading of the delay section, with the unit words beside the unit buttons. Every numeric
// edit draws light text over a dark display plate: the background's at its template place,
// or, for the delay fields, one the page draws under each field it shows.
//
// The faders' channels put their groove under the thumb at the margins the page gives them
// (level faders 38, gain faders 35 from the left); the thumbs have the size of the shared
// active thumb (282) and black corners, the key colour the page gives them.
//
// Ids that have rows elsewhere are reused as they are (the gain strip's fader, the strips'
// mute and polarity faces, the delay-unit bar's faces, the output page's speaker images, the
// knob faces). The Chinese type labels have rows of their own (IDB_LD_TYPE_LABEL_CN_ROW + t):
// 4230 + t would overlap the English series at 4230.
#include "res/CDialogBuilder.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsInput.h"
#include "res/ResourceIdsLevelDelay.h"
#include "res/ResourceIdsStrip.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

using namespace SkinPalette;

namespace {

using S = SkinState;
constexpr SkinLang CN = SkinLang::Chinese;
constexpr SkinLang EN = SkinLang::English;
constexpr SkinLang NEUTRAL = SkinLang::Neutral;

constexpr QRgb kConsoleFill = 0xFF262B3D;
constexpr QRgb kConsoleInk = 0xFFB8BED2;

// The panels of the page, in page pixels.
constexpr QRectF kTitlePanel(8.5, 8.5, 292, 174);
constexpr QRectF kLevelPanel(308.5, 8.5, 932, 174);
constexpr QRectF kOutputPanel(446.5, 188.5, 794, 356);
constexpr QRectF kCarPanel(8.5, 188.5, 430, 455);

QRectF PageRect(UINT nId)
{
    static const CDialogBuilder page(IDD_LEVEL_DELAY_DLG);
    return QRectF(page.ControlRect(nId));
}

void FillPanel(QPainter& painter, const QRectF& panel)
{
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0.0, QColor::fromRgba(kPanelLight));
    fill.setColorAt(1.0, QColor::fromRgba(kPanel));
    painter.setPen(QPen(QColor::fromRgba(kLine), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(panel, 5, 5);
}

void PaintCaption(QPainter& painter, const QRectF& rect, const QString& strText, int nAlign,
                  int nPixels = 11, int nWeight = 400, QRgb ink = kInk)
{
    QFont font = CFont::MakeFont(-nPixels, nWeight);
    while (font.pixelSize() > 9 && QFontMetricsF(font).horizontalAdvance(strText) > rect.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(ink));
    painter.drawText(rect, nAlign, strText);
}

// A dark display plate under an edit's light text.
void PaintPlate(QPainter& painter, UINT nId)
{
    CSkinPainter::PaintPlate(painter, PageRect(nId));
}

// The car seen from above, nose up, between the left and right delay fields.
void PaintCar(QPainter& painter)
{
    const QRectF body(128.5, 236.5, 200, 300);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient paint(body.topLeft(), body.topRight());
    paint.setColorAt(0.0, QColor(0xB9, 0xC0, 0xD2));
    paint.setColorAt(0.5, QColor(0xE8, 0xEB, 0xF3));
    paint.setColorAt(1.0, QColor(0xB9, 0xC0, 0xD2));
    painter.setPen(QPen(QColor(0x6E, 0x75, 0x8E), 1.5));
    painter.setBrush(paint);
    painter.drawRoundedRect(body, 60, 46);
    // Windscreen, roof and rear window.
    painter.setBrush(QColor(0x4A, 0x55, 0x72));
    QPainterPath screen;
    screen.moveTo(150, 312);
    screen.quadTo(228, 282, 306, 312);
    screen.lineTo(296, 344);
    screen.quadTo(228, 330, 160, 344);
    screen.closeSubpath();
    painter.drawPath(screen);
    QPainterPath rear;
    rear.moveTo(162, 462);
    rear.quadTo(228, 472, 294, 462);
    rear.lineTo(302, 488);
    rear.quadTo(228, 502, 154, 488);
    rear.closeSubpath();
    painter.drawPath(rear);
    painter.setBrush(QColor(0xD6, 0xDA, 0xE6));
    painter.drawRoundedRect(QRectF(164, 350, 128, 106), 14, 14);
    // Mirrors and wheels.
    painter.setBrush(QColor(0x6E, 0x75, 0x8E));
    painter.drawRoundedRect(QRectF(116, 336, 14, 10), 3, 3);
    painter.drawRoundedRect(QRectF(326, 336, 14, 10), 3, 3);
    painter.setBrush(QColor(0x2A, 0x2F, 0x40));
    for (const QPointF& pt :
         {QPointF(122, 276), QPointF(326, 276), QPointF(122, 472), QPointF(326, 472)})
        painter.drawRoundedRect(QRectF(pt.x() - 6, pt.y() - 22, 12, 44), 4, 4);
}

void PaintLevelDelayPage(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    auto text = [bChinese](UINT nId) { return CStringTable::Text(nId, bChinese); };
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kDialogBack));
    for (const QRectF& panel : {kTitlePanel, kLevelPanel, kOutputPanel, kCarPanel})
        FillPanel(painter, panel);
    PaintCaption(painter, kTitlePanel.adjusted(12, 12, -12, -120), text(IDS_LD_SKIN_TITLE),
                 Qt::AlignLeft | Qt::AlignVCenter, 16, 700, kInkMuted);

    // Input levels: the caption beside the first fader. The main volume's fader has no
    // caption of its own (the room left of it is narrower than any readable word): the
    // volume-on switch under it names it.
    const QRectF rcFirstLevel = PageRect(IDC_LD_LEVEL_FADER);
    PaintCaption(painter, QRectF(rcFirstLevel.left() - 104, rcFirstLevel.top(), 96, 16),
                 text(IDS_LD_SKIN_INPUTS), Qt::AlignRight | Qt::AlignVCenter, 11, 700);

    // Output columns: the panel's heading and CH1..CH8 over the faders.
    PaintCaption(painter, QRectF(kOutputPanel.left() + 8, kOutputPanel.top() + 2, 200, 14),
                 text(IDS_LD_SKIN_OUTPUTS), Qt::AlignLeft | Qt::AlignVCenter, 11, 700, kInkMuted);
    for (UINT c = 0; c < static_cast<UINT>(LD_OUTPUT_COLUMNS); ++c) {
        const QRectF rcEdit = PageRect(IDC_LD_GAIN + c);
        PaintCaption(painter, QRectF(rcEdit.left(), kOutputPanel.top() + 16, rcEdit.width(), 15),
                     text(IDS_LD_SKIN_CHANNEL) + QString::number(c + 1), Qt::AlignCenter, 12, 700);
    }

    // The car and its delay section.
    PaintCaption(painter, QRectF(kCarPanel.left() + 8, kCarPanel.top() + 2, 260, 16),
                 text(IDS_LD_SKIN_DELAY), Qt::AlignLeft | Qt::AlignVCenter, 12, 700, kInkMuted);
    PaintCar(painter);
    const char* const pszUnits[3] = {"Ms", "Cm", "In"};
    for (UINT u = 0; u < 3; ++u) {
        const QRectF rc = PageRect(IDC_LD_UNIT_MS + u);
        PaintCaption(painter, QRectF(rc.left() + 24, rc.top() - 2, 48, rc.height() + 4),
                     QString::fromLatin1(pszUnits[u]), Qt::AlignLeft | Qt::AlignVCenter, 12, 700);
    }
    PaintCaption(
        painter,
        QRectF(PageRect(IDC_LD_UNIT_MS).left(), PageRect(IDC_LD_UNIT_MS).top() - 20, 90, 16),
        text(IDS_LD_SKIN_UNIT), Qt::AlignLeft | Qt::AlignVCenter, 11, 700);

    // Display plates under the edits that are always shown. The delay fields show only
    // for the speakers the outputs use, some at other places than the template's, and
    // the subwoofers' three template places overlap: the page draws their plates under
    // the fields it shows.
    painter.setRenderHint(QPainter::Antialiasing, true);
    PaintPlate(painter, IDC_LD_VOLUME);
    for (UINT i = 0; i < static_cast<UINT>(LD_INPUT_COLUMNS); ++i)
        PaintPlate(painter, IDC_LD_LEVEL + i);
    for (UINT c = 0; c < static_cast<UINT>(LD_OUTPUT_COLUMNS); ++c)
        PaintPlate(painter, IDC_LD_GAIN + c);
}

constexpr SkinDef PageBackground(UINT nId, SkinLang lang)
{
    return {
        nId, SkinKind::Panel,     1248, 652, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
        0,   &PaintLevelDelayPage};
}

// ---- fader channels and thumbs

constexpr short kThumbWidth = 22; // the active thumb's size (282)
constexpr short kThumbHeight = 12;

// A dark channel with the groove under the thumb (nArg: the groove's x) and ticks beside it.
void PaintFaderChannel(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kPanel));
    const qreal cx = skin.nArg;
    const qreal top = kThumbHeight / 2.0 + 1;
    const qreal bottom = size.height() - kThumbHeight / 2.0 - 3;
    painter.setPen(QPen(QColor::fromRgba(kLineStrong), 1.0));
    for (int i = 0; i <= 10; ++i) {
        const qreal y = std::round(top + (bottom - top) * i / 10.0) + 0.5;
        const qreal len = (i % 5 == 0) ? 7 : 4;
        painter.drawLine(QPointF(cx - 14 - len, y), QPointF(cx - 14, y));
        painter.drawLine(QPointF(cx + 14, y), QPointF(cx + 14 + len, y));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x1A, 0x1E, 0x2B), 1.0));
    painter.setBrush(QColor(0x2A, 0x2F, 0x40));
    painter.drawRoundedRect(QRectF(cx - 2.5, top - 2, 5, bottom - top + 4), 2.5, 2.5);
}

constexpr SkinDef FaderChannel(UINT nId, short cx, short cy, int nGrooveX)
{
    return {nId,
            SkinKind::Channel,
            cx,
            cy,
            S::Normal,
            SkinTone::Neutral,
            SkinGlyph::None,
            NEUTRAL,
            0,
            nGrooveX,
            &PaintFaderChannel};
}

void PaintFaderThumb(QPainter& painter, const SkinDef&, const QSize& size, bool)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(0, 0, 0));
    const QRect body(1, 0, size.width() - 2, size.height());
    painter.fillRect(body.adjusted(1, 0, -1, 0), QColor(0x6E, 0x75, 0x8E));
    painter.fillRect(body.adjusted(0, 1, 0, -1), QColor(0x6E, 0x75, 0x8E));
    QLinearGradient fill(QPointF(0, 1), QPointF(0, size.height() - 1));
    fill.setColorAt(0.0, QColor(0xFC, 0xFD, 0xFF));
    fill.setColorAt(1.0, QColor(0xC9, 0xCE, 0xDC));
    painter.fillRect(body.adjusted(1, 1, -1, -1), fill);
    painter.fillRect(QRect(3, size.height() / 2, size.width() - 6, 1), QColor::fromRgba(kInk));
}

constexpr SkinDef FaderThumb(UINT nId)
{
    return {nId,
            SkinKind::Thumb,
            kThumbWidth,
            kThumbHeight,
            S::Normal,
            SkinTone::Neutral,
            SkinGlyph::None,
            NEUTRAL,
            0,
            0,
            &PaintFaderThumb};
}

// ---- faces with words

constexpr SkinDef Face(UINT nId, short cx, short cy, SkinState state, SkinLang lang, UINT nText,
                       SkinTone tone = SkinTone::Neutral)
{
    return {nId, SkinKind::Face, cx, cy, state, tone, SkinGlyph::None, lang, nText, 0};
}

// The input buttons (63 x 15, channel 5 94 x 15): channel i named as source i; normal,
// pressed, and the hover face that is also the checked one.
constexpr short InputWidth(UINT i)
{
    return i == 5 ? 94 : 63;
}

#define INPUT_SET(i, normal, down, lit, lang)                                                      \
    Face((normal) + (i), InputWidth(i), 15, S::Normal, lang, IDS_IN_SOURCE_FIRST + (i)),           \
        Face((down) + (i), InputWidth(i), 15, S::Pressed, lang, IDS_IN_SOURCE_FIRST + (i)),        \
        Face((lit) + (i), InputWidth(i), 15, S::Checked, lang, IDS_IN_SOURCE_FIRST + (i))

#define INPUT_SETS(i)                                                                              \
    INPUT_SET(i, IDB_LD_INPUT_EN, IDB_LD_INPUT_DOWN_EN, IDB_LD_INPUT_LIT_EN, EN),                  \
        INPUT_SET(i, IDB_LD_INPUT_CN, IDB_LD_INPUT_DOWN_CN, IDB_LD_INPUT_LIT_CN, CN)

// The checked input button while the input EQ is disabled: an alert look.
#define INPUT_EQ_OFF(i)                                                                            \
    Face(IDB_LD_INPUT_EQ_OFF_EN + (i), 63, 15, S::Normal, EN, IDS_IN_SOURCE_FIRST + (i),           \
         SkinTone::Alert),                                                                         \
        Face(IDB_LD_INPUT_EQ_OFF_CN + (i), 63, 15, S::Normal, CN, IDS_IN_SOURCE_FIRST + (i),       \
             SkinTone::Alert)

// The volume-on button: its faces read Total Volume, with a lamp lit (good) while the main
// volume is on and dark (alert) while it is off. 88 x 15, wider than its template box (the
// row beside it is free up to the first input button), so that the words fit whole at the
// smallest text size.
constexpr SkinDef VolumeOn(UINT nId, SkinState state, SkinLang lang, bool bOn)
{
    return {nId,
            SkinKind::Face,
            88,
            15,
            state,
            bOn ? SkinTone::Good : SkinTone::Alert,
            SkinGlyph::Dot,
            lang,
            IDS_LD_SKIN_VOLUME,
            0};
}

#define VOLUME_ON_SET(first, lang)                                                                 \
    VolumeOn((first) + 0, S::Normal, lang, false), VolumeOn((first) + 1, S::Pressed, lang, false), \
        VolumeOn((first) + 2, S::Hover, lang, false),                                              \
        VolumeOn((first) + 3, S::Checked, lang, true),                                             \
        VolumeOn((first) + 4, S::CheckedPressed, lang, true),                                      \
        VolumeOn((first) + 5, S::CheckedHover, lang, true)

// A speaker type's label (74 x 14): the type's short name, light on a dark plate; type 0 is
// the blank plate. The label is wider than its template box (the gap to the next column is
// free) so that the longest names fit whole; a name shrinks to the smallest text size at most.
void PaintTypeLabel(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(QColor::fromRgba(kConsoleFill));
    painter.drawRoundedRect(rect, 3, 3);
    if (skin.nArg == 0)
        return;
    QString strName = CStringTable::Text(skin.nTextId, bChinese);
    strName.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QFont font = CFont::MakeFont(-12, 400);
    const qreal rRoom = size.width() - 4.0;
    while (font.pixelSize() > CFont::SmallestTextPixels() &&
           QFontMetricsF(font).horizontalAdvance(strName) > rRoom)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(kConsoleInk));
    // The letters, a capital's top to a descender's foot on every label of the row alike,
    // stand in the middle of the plate, clear of its edge ("Midrange" reached the bottom
    // edge when the line of the font was centred).
    const QFontMetricsF metrics(font);
    const QRectF ink =
        metrics.tightBoundingRect(strName) | metrics.tightBoundingRect(QStringLiteral("Mg"));
    const QPointF origin(2 + (rRoom - metrics.horizontalAdvance(strName)) / 2,
                         (size.height() - ink.height()) / 2 - ink.top());
    painter.drawText(origin, strName);
}

constexpr SkinDef TypeLabel(UINT nFirst, SkinLang lang, UINT nTextFirst, int t)
{
    return {nFirst + static_cast<UINT>(t),
            SkinKind::Face,
            74,
            14,
            S::Disabled,
            SkinTone::Header,
            SkinGlyph::None,
            lang,
            nTextFirst + static_cast<UINT>(t),
            t,
            &PaintTypeLabel};
}

#define TYPE_LABELS(t)                                                                             \
    TypeLabel(IDB_LD_TYPE_LABEL_EN, EN, IDS_SPEAKER_TYPE_EN, t),                                   \
        TypeLabel(IDB_LD_TYPE_LABEL_CN_ROW, CN, IDS_SPEAKER_TYPE_CN, t)

// The on buttons' own faces (32 x 12, the strips' mute faces' size): the hover face of a
// muted output and the disabled pair, a loudspeaker crossed out or sounding.
void PaintOnFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    CSkinPainter::PaintFace(painter, skin, size, QString());
    const bool bOn = skin.nArg != 0;
    const QColor ink = skin.state == S::Disabled || skin.state == S::DisabledChecked
                           ? QColor(0xA4, 0xA8, 0xB8)
                           : QColor(Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c(size.width() / 2.0 - 3, size.height() / 2.0);
    QPainterPath speaker;
    speaker.moveTo(c.x() - 5, c.y() - 2);
    speaker.lineTo(c.x() - 2, c.y() - 2);
    speaker.lineTo(c.x() + 2, c.y() - 5);
    speaker.lineTo(c.x() + 2, c.y() + 5);
    speaker.lineTo(c.x() - 2, c.y() + 2);
    speaker.lineTo(c.x() - 5, c.y() + 2);
    speaker.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(speaker);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
    if (bOn) {
        painter.drawArc(QRectF(c.x() - 1, c.y() - 3, 5, 6), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(c.x() - 1, c.y() - 5, 9, 10), -50 * 16, 100 * 16);
    } else {
        painter.drawLine(QPointF(c.x() + 3, c.y() - 2.5), QPointF(c.x() + 8, c.y() + 2.5));
        painter.drawLine(QPointF(c.x() + 8, c.y() - 2.5), QPointF(c.x() + 3, c.y() + 2.5));
    }
}

constexpr SkinDef OnFace(UINT nId, SkinState state, bool bOn)
{
    return {nId,
            SkinKind::Face,
            32,
            12,
            state,
            bOn ? SkinTone::Good : SkinTone::Alert,
            SkinGlyph::None,
            NEUTRAL,
            0,
            bOn ? 1 : 0,
            &PaintOnFace};
}

// The phase buttons' disabled pair (34 x 14, the strips' polarity faces' size, which the
// enabled phase faces are).
#define PHASE_DISABLED(first, lang)                                                                \
    Face(first, 34, 14, S::Disabled, lang, IDS_SKIN_POLARITY_NORMAL),                              \
        Face((first) + 1, 34, 14, S::DisabledChecked, lang, IDS_SKIN_POLARITY_INVERTED)

constexpr SkinDef kSkins[] = {
    PageBackground(IDB_LD_BACK_EN, EN),
    PageBackground(IDB_LD_BACK_CN, CN),
    {IDB_LD_LINK_PICTURE, SkinKind::Face, 30, 11, S::Checked, SkinTone::Accent, SkinGlyph::Link,
     NEUTRAL, 0, 0},

    // Level faders 3020-3025 and gain faders 3050-3057.
    FaderChannel(IDB_LD_LEVEL_CHANNEL, 98, 116, 38 + kThumbWidth / 2),
    FaderThumb(IDB_LD_LEVEL_THUMB),
    FaderChannel(IDB_LD_GAIN_CHANNEL, 86, 170, 35 + kThumbWidth / 2),
    FaderThumb(IDB_LD_GAIN_THUMB),

    // Input buttons 4460-4465 and the checked look of 4460-4463 while the input EQ is
    // disabled.
    INPUT_SETS(0),
    INPUT_SETS(1),
    INPUT_SETS(2),
    INPUT_SETS(3),
    INPUT_SETS(4),
    INPUT_SETS(5),
    INPUT_EQ_OFF(0),
    INPUT_EQ_OFF(1),
    INPUT_EQ_OFF(2),
    INPUT_EQ_OFF(3),

    // Volume-on button 2755.
    VOLUME_ON_SET(IDB_LD_VOLUME_ON_EN, EN),
    VOLUME_ON_SET(IDB_LD_VOLUME_ON_CN, CN),

    // On buttons 3060-3067: the hover face of a muted output, the disabled pair.
    OnFace(IDB_LD_ON_HOVER, S::Hover, false),
    OnFace(IDB_LD_ON_DISABLED, S::Disabled, false),
    OnFace(IDB_LD_ON_DISABLED + 1, S::DisabledChecked, true),

    // Phase buttons 3070-3077: the disabled pairs.
    PHASE_DISABLED(IDB_LD_PHASE_DISABLED_EN, EN),
    PHASE_DISABLED(IDB_LD_PHASE_DISABLED_CN, CN),

    // Speaker-type labels 2696-2703 and the blank labels 2791-2798 (type 0).
    TYPE_LABELS(0),
    TYPE_LABELS(1),
    TYPE_LABELS(2),
    TYPE_LABELS(3),
    TYPE_LABELS(4),
    TYPE_LABELS(5),
    TYPE_LABELS(6),
    TYPE_LABELS(7),
    TYPE_LABELS(8),
    TYPE_LABELS(9),
    TYPE_LABELS(10),
    TYPE_LABELS(11),
    TYPE_LABELS(12),
    TYPE_LABELS(13),
    TYPE_LABELS(14),
    TYPE_LABELS(15),
    TYPE_LABELS(16),
    TYPE_LABELS(17),
    TYPE_LABELS(18),
    TYPE_LABELS(19),
    TYPE_LABELS(20),
    TYPE_LABELS(21),
    TYPE_LABELS(22),
    TYPE_LABELS(23),
    TYPE_LABELS(24),
    TYPE_LABELS(25),
    TYPE_LABELS(26),
    TYPE_LABELS(27),
    TYPE_LABELS(28),
    TYPE_LABELS(29),
    TYPE_LABELS(30),
};

#undef INPUT_SET
#undef INPUT_SETS
#undef INPUT_EQ_OFF
#undef VOLUME_ON_SET
#undef TYPE_LABELS
#undef PHASE_DISABLED

// ---- set toggles (PNG): a bar with a chain link beside the icons of its set, lit while
// the set is linked. Normal, hover, pressed, then the same three checked.

enum ToggleLook { TG_NORMAL, TG_HOVER, TG_PRESSED };

void PaintSetToggle(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const auto look = static_cast<ToggleLook>(skin.nArg % 3);
    const bool bLinked = skin.nArg >= 3;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QColor fill = bLinked ? QColor::fromRgba(kAccent) : QColor(0xD4, 0xD8, 0xE5);
    if (look == TG_HOVER)
        fill = fill.lighter(112);
    else if (look == TG_PRESSED)
        fill = fill.darker(115);
    painter.setPen(QPen(bLinked ? QColor::fromRgba(kAccentDark) : QColor(0x7C, 0x83, 0x9C), 1.0));
    painter.setBrush(fill);
    const qreal r = std::min(size.width(), size.height()) / 2.0;
    painter.drawRoundedRect(rect, r, r);
    const QRectF glyph(size.width() / 2.0 - 5, size.height() / 2.0 - 5, 10, 10);
    CSkinPainter::PaintGlyph(painter, SkinGlyph::Link, glyph,
                             bLinked ? QColor(Qt::white) : QColor::fromRgba(kInk));
}

constexpr SkinDef Toggle(UINT nId, short cx, short cy, int nLook)
{
    return {
        nId,   SkinKind::Face, cx, cy, S::Normal, SkinTone::Neutral, SkinGlyph::None, NEUTRAL, 0,
        nLook, &PaintSetToggle};
}

#define TOGGLE_SET(first, cx, cy)                                                                  \
    Toggle(first, cx, cy, 0), Toggle((first) + 1, cx, cy, 1), Toggle((first) + 2, cx, cy, 2),      \
        Toggle((first) + 3, cx, cy, 3), Toggle((first) + 4, cx, cy, 4),                            \
        Toggle((first) + 5, cx, cy, 5)

// Three-member sets span three icons, two-member sets two; the subwoofers' bar lies across.
constexpr SkinDef kPngs[] = {
    TOGGLE_SET(IDP_LD_SET_CENTRE, 12, 40), TOGGLE_SET(IDP_LD_SET_FL4, 12, 70),
    TOGGLE_SET(IDP_LD_SET_FR4, 12, 70),    TOGGLE_SET(IDP_LD_SET_RL, 12, 40),
    TOGGLE_SET(IDP_LD_SET_RR, 12, 40),     TOGGLE_SET(IDP_LD_SET_SUB, 70, 12),
    TOGGLE_SET(IDP_LD_SET_FL2, 12, 70),    TOGGLE_SET(IDP_LD_SET_FL1, 12, 40),
    TOGGLE_SET(IDP_LD_SET_FL3, 12, 40),    TOGGLE_SET(IDP_LD_SET_FR2, 12, 70),
    TOGGLE_SET(IDP_LD_SET_FR1, 12, 40),    TOGGLE_SET(IDP_LD_SET_FR3, 12, 40),
};

#undef TOGGLE_SET

} // namespace

const std::span<const SkinDef> g_SkinsLevelDelay{kSkins};
const std::span<const SkinDef> g_PngsLevelDelay{kPngs};
