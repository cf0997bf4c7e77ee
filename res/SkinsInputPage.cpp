// Skins of the input EQ page and its input selector strip.
//
// The page's background is drawn from its template: a panel of selectors on the left with
// their captions, a panel under the graph with the page's title, and a panel under the
// fifteen band columns with the band numbers' row and a dark console below it, on which the
// numeric edits draw their light text (with nothing of their own beneath them, so an edit
// that GEQ mode hides leaves no trace). The selector strip's place stays bare: the strip
// paints its own picture there.
//
// The buttons' faces have the sizes of their template rectangles (a skinned button takes
// its face's size). The EQ commands reuse the output page's faces and add their disabled
// looks here at the same size. The fader channels are drawn for the margins the page gives
// its faders (left 0 for band 1, 15 for the others; 1 at the top and bottom) and the 17 x 9
// thumb, whose corners are black (the key colour the page gives it) and whose mask has its
// key colour at the same corners.
//
// The strip's images are PNGs with transparency: a rear-panel plate (654) and one
// connector picture per button, with the connector's name under it in the row's language.
// Images at the strip's right end keep their picture where the strip shows it.
#include "res/CDialogBuilder.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsInput.h"
#include "res/ResourceIdsOutput.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

using namespace SkinPalette;

namespace {

using S = SkinState;
constexpr SkinLang CN = SkinLang::Chinese;
constexpr SkinLang EN = SkinLang::English;

// ---- the page's background

// The panels of the page, in page pixels (the template places the controls inside them).
constexpr QRectF kSelectorPanel(8.5, 8.5, 196, 446);
constexpr QRectF kGraphPanel(212.5, 8.5, 1028, 240);
constexpr QRectF kBandPanel(212.5, 254.5, 1028, 198);
// The dark console of the band columns (from above the frequency row to under the bypass
// buttons) and the words on it.
constexpr QRectF kConsole(214.5, 273.5, 1024, 173);
constexpr QRgb kConsoleFill = 0xFF262B3D;
constexpr QRgb kConsoleInk = 0xFFB8BED2;

QRectF PageRect(UINT nId)
{
    static const CDialogBuilder page(IDD_INPUT_DLG);
    return QRectF(page.ControlRect(nId));
}

QLinearGradient PanelFill(const QRectF& panel)
{
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0.0, QColor::fromRgba(kPanelLight));
    fill.setColorAt(1.0, QColor::fromRgba(kPanel));
    return fill;
}

void FillPanel(QPainter& painter, const QRectF& panel)
{
    painter.setPen(QPen(QColor::fromRgba(kLine), 1.0));
    painter.setBrush(PanelFill(panel));
    painter.drawRoundedRect(panel, 5, 5);
}

void PaintCaption(QPainter& painter, const QRectF& rect, const QString& strText, int nAlign,
                  bool bTitle = false, QRgb ink = 0)
{
    QFont font = CFont::MakeFont(bTitle ? -12 : -11, bTitle ? 700 : 400);
    if (bTitle)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    while (font.pixelSize() > 9 && QFontMetricsF(font).horizontalAdvance(strText) > rect.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(ink != 0 ? ink : (bTitle ? kInkMuted : kInk)));
    painter.drawText(rect, nAlign, strText);
}

void PaintSelectorPanel(QPainter& painter, bool bChinese)
{
    auto text = [bChinese](UINT nId) { return CStringTable::Text(nId, bChinese); };
    FillPanel(painter, kSelectorPanel);
    const qreal x = kSelectorPanel.left() + 7;
    const qreal cx = kSelectorPanel.width() - 14;
    const QRectF rcName = PageRect(IDC_IN_CHANNEL_NAME);
    PaintCaption(painter, QRectF(x, rcName.top() - 22, cx, 18), text(IDS_IN_SKIN_TITLE),
                 Qt::AlignLeft | Qt::AlignVCenter, true);
    // Each group's caption sits over its first button, a rule over every caption but the
    // first.
    const struct
    {
        UINT nFirstId;
        UINT nText;
    } groups[] = {{IDC_IN_CHANNEL_FIRST, IDS_IN_SKIN_CHANNEL},
                  {IDC_IN_CONFIG_FIRST, IDS_IN_SKIN_CONFIG},
                  {IDC_IN_SOURCE, IDS_IN_SKIN_SOURCE},
                  {IDC_IN_SELECT_A, IDS_IN_SKIN_SELECT}};
    for (const auto& group : groups) {
        const QRectF rc = PageRect(group.nFirstId);
        PaintCaption(painter, QRectF(x, rc.top() - 19, cx, 16), text(group.nText),
                     Qt::AlignLeft | Qt::AlignVCenter, true);
        painter.fillRect(QRectF(x, rc.top() - 24, cx, 1), QColor::fromRgba(kLine));
    }
}

// The band columns stand on a dark console (the edits draw light text on it), under a
// light row of band numbers; a fine line parts the columns.
void PaintBandPanel(QPainter& painter, bool bChinese)
{
    auto text = [bChinese](UINT nId) { return CStringTable::Text(nId, bChinese); };
    FillPanel(painter, kBandPanel);
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(QColor::fromRgba(kConsoleFill));
    painter.drawRoundedRect(kConsole, 4, 4);
    for (int b = 1; b < INPUT_BANDS; ++b) {
        const qreal x = std::round((PageRect(IDC_IN_BAND_GAIN + static_cast<UINT>(b - 1)).right() +
                                    PageRect(IDC_IN_BAND_GAIN + static_cast<UINT>(b)).left()) /
                                   2) +
                        0.5;
        painter.fillRect(QRectF(x - 0.5, kConsole.top() + 4, 1, kConsole.height() - 8),
                         QColor(255, 255, 255, 18));
    }
    const QRectF rcLabel = PageRect(IDC_IN_GAIN_ROW_LABEL);
    const QRectF rcBand = PageRect(IDC_IN_BAND_LABEL);
    PaintCaption(painter,
                 QRectF(rcLabel.left(), rcBand.top() - 2, rcLabel.width() - 4, rcBand.height() + 4),
                 text(IDS_SKIN_BAND_ROW), Qt::AlignRight | Qt::AlignVCenter);
    const struct
    {
        UINT nRowId;
        UINT nText;
    } rows[] = {{IDC_IN_BAND_FREQ, IDS_SKIN_FREQ_ROW},
                {IDC_IN_BAND_Q, IDS_SKIN_Q_ROW},
                {IDC_IN_BAND_GAIN, IDS_SKIN_GAIN_ROW}};
    for (const auto& row : rows) {
        const QRectF rc = PageRect(row.nRowId);
        PaintCaption(painter,
                     QRectF(rcLabel.left(), rc.top() - 2, rcLabel.width() - 4, rc.height() + 4),
                     text(row.nText), Qt::AlignRight | Qt::AlignVCenter, false, kConsoleInk);
    }
}

void PaintInputPage(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kDialogBack));
    PaintSelectorPanel(painter, bChinese);
    FillPanel(painter, kGraphPanel);
    const QRectF rcReset = PageRect(IDC_IN_RESET_EQ);
    PaintCaption(
        painter, QRectF(kGraphPanel.left() + 8, rcReset.top() - 1, 400, rcReset.height() + 2),
        CStringTable::Text(IDS_IN_SKIN_EQ_TITLE, bChinese), Qt::AlignLeft | Qt::AlignVCenter, true);
    PaintBandPanel(painter, bChinese);
}

constexpr SkinDef PageBackground(UINT nId, SkinLang lang)
{
    return {nId, SkinKind::Panel, 1248, 652, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
            0,   &PaintInputPage};
}

// ---- faces with words

constexpr SkinDef Face(UINT nId, short cx, short cy, SkinState state, SkinLang lang, UINT nText,
                       SkinTone tone = SkinTone::Neutral)
{
    return {nId, SkinKind::Face, cx, cy, state, tone, SkinGlyph::None, lang, nText, 0};
}

// A button's three faces: normal, pressed, and the hover face that is also the checked one.
#define FACE_SET(normal, pressed, lit, cx, cy, lang, text)                                         \
    Face(normal, cx, cy, S::Normal, lang, text), Face(pressed, cx, cy, S::Pressed, lang, text),    \
        Face(lit, cx, cy, S::Checked, lang, text)

// The channel buttons (88 x 26): channel i named as source i.
#define CHANNEL_SET(i)                                                                             \
    FACE_SET(IDB_IN_CHANNEL_EN + (i), IDB_IN_CHANNEL_DOWN_EN + (i), IDB_IN_CHANNEL_LIT_EN + (i),   \
             88, 26, EN, IDS_IN_SOURCE_FIRST + (i)),                                               \
        FACE_SET(IDB_IN_CHANNEL_CN + (i), IDB_IN_CHANNEL_DOWN_CN + (i),                            \
                 IDB_IN_CHANNEL_LIT_CN + (i), 88, 26, CN, IDS_IN_SOURCE_FIRST + (i))

// The checked channel button while the input EQ is disabled: an alert look.
#define CHANNEL_EQ_OFF(i)                                                                          \
    Face(IDB_IN_CHANNEL_EQ_OFF_EN + (i), 88, 26, S::Normal, EN, IDS_IN_SOURCE_FIRST + (i),         \
         SkinTone::Alert),                                                                         \
        Face(IDB_IN_CHANNEL_EQ_OFF_CN + (i), 88, 26, S::Normal, CN, IDS_IN_SOURCE_FIRST + (i),     \
             SkinTone::Alert)

// The configuration buttons (58 x 26).
#define CONFIG_SET(k)                                                                              \
    FACE_SET(679 + 3 * (k), 680 + 3 * (k), 681 + 3 * (k), 58, 26, EN, IDS_IN_CONFIG_FIRST + (k)),  \
        FACE_SET(4420 + 3 * (k), 4421 + 3 * (k), 4422 + 3 * (k), 58, 26, CN,                       \
                 IDS_IN_CONFIG_FIRST + (k))

// The source button (180 x 26): a drop face with the source's name left of the arrow.
void PaintSourceFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    CSkinPainter::PaintFace(painter, skin, size, QString());
    if (skin.nTextId == 0)
        return;
    const qreal rArrow = size.height() * 0.36 + 12;
    const QRectF area(8, 0, size.width() - 8 - rArrow, size.height());
    PaintCaption(painter, area, CStringTable::Text(skin.nTextId, bChinese),
                 Qt::AlignLeft | Qt::AlignVCenter);
}

constexpr SkinDef SourceFace(UINT nId, SkinState state, SkinLang lang, UINT nText)
{
    return {
        nId, SkinKind::DropFace, 180, 26, state, SkinTone::Neutral, SkinGlyph::None, lang, nText,
        0,   &PaintSourceFace};
}

#define SOURCE_SET(s)                                                                              \
    SourceFace(IDB_IN_SOURCE_EN + (s), S::Normal, EN, IDS_IN_SOURCE_FIRST + (s)),                  \
        SourceFace(IDB_IN_SOURCE_HOVER_EN + (s), S::Hover, EN, IDS_IN_SOURCE_FIRST + (s)),         \
        SourceFace(IDB_IN_SOURCE_CN + (s), S::Normal, CN, IDS_IN_SOURCE_FIRST + (s)),              \
        SourceFace(IDB_IN_SOURCE_HOVER_CN + (s), S::Hover, CN, IDS_IN_SOURCE_FIRST + (s))

// The channel's name (180 x 30): light words on a dark display.
void PaintChannelName(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, QColor::fromRgba(kHeaderTop));
    fill.setColorAt(1.0, QColor::fromRgba(kHeaderBottom));
    painter.setPen(QPen(QColor::fromRgba(kHeaderEdge), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kAccent));
    painter.drawRoundedRect(QRectF(6, 8, 4, size.height() - 16), 2, 2);
    QFont font = CFont::MakeFont(-16, 700);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(kHeaderInk));
    painter.drawText(QRectF(16, 0, size.width() - 24, size.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, CStringTable::Text(skin.nTextId, bChinese));
}

constexpr SkinDef ChannelName(UINT nId, SkinLang lang, UINT nText)
{
    return {
        nId, SkinKind::Face,   180, 30, S::Disabled, SkinTone::Header, SkinGlyph::None, lang, nText,
        0,   &PaintChannelName};
}

#define NAME_SET(c, text)                                                                          \
    ChannelName(IDB_IN_CHANNEL_NAME_EN + (c), EN, text),                                           \
        ChannelName(IDB_IN_CHANNEL_NAME_CN + (c), CN, text)

// The gain row label (50 x 58): the console as it lies there, with the word on the
// frequency row, so that in GEQ mode it stands over the row captions of the hidden edits.
void PaintGainRowLabel(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    const QRectF rcLabel = PageRect(IDC_IN_GAIN_ROW_LABEL);
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kConsoleFill));
    const QRectF rcFreq = PageRect(IDC_IN_BAND_FREQ);
    PaintCaption(painter,
                 QRectF(0, rcFreq.top() - rcLabel.top() - 2, size.width() - 4, rcFreq.height() + 4),
                 CStringTable::Text(skin.nTextId, bChinese), Qt::AlignRight | Qt::AlignVCenter,
                 false, kConsoleInk);
}

constexpr SkinDef GainRowLabel(UINT nId, SkinState state, SkinLang lang)
{
    return {nId,
            SkinKind::Face,
            50,
            58,
            state,
            SkinTone::Neutral,
            SkinGlyph::None,
            lang,
            IDS_IN_GAIN_ROW,
            0,
            &PaintGainRowLabel};
}

// ---- disabled looks of the EQ commands (26 x 17, the size of the output page's faces)

// Words centred in a small face: one line, squeezed sideways when wider, or two lines.
void DrawSmallWords(QPainter& painter, const QRectF& area, const QString& strWords,
                    const QColor& ink)
{
    painter.setPen(ink);
    QFont font = CFont::MakeFont(-11, 400);
    const auto drawLine = [&painter](const QRectF& box, const QString& strLine) {
        const qreal rWidth = QFontMetricsF(painter.font()).horizontalAdvance(strLine);
        const qreal rScale = rWidth > box.width() ? box.width() / rWidth : 1.0;
        painter.save();
        painter.translate(box.center().x(), box.top());
        painter.scale(rScale, 1.0);
        const qreal rHalf = std::max(rWidth, box.width()) / 2 + 1;
        painter.drawText(QRectF(-rHalf, 0, 2 * rHalf, box.height()),
                         Qt::AlignCenter | Qt::TextDontClip, strLine);
        painter.restore();
    };
    for (int nPixels = 11; nPixels >= 8; --nPixels) {
        font.setPixelSize(nPixels);
        if (QFontMetricsF(font).horizontalAdvance(strWords) <= area.width() * 1.35) {
            painter.setFont(font);
            drawLine(area, strWords);
            return;
        }
    }
    int nSplit = static_cast<int>(strWords.indexOf(QLatin1Char(' ')));
    if (nSplit < 0)
        nSplit = static_cast<int>(strWords.size() / 2);
    const qreal rLine = area.height() / 2;
    font.setPixelSize(std::max(6, static_cast<int>(rLine)));
    painter.setFont(font);
    drawLine(QRectF(area.left(), area.top(), area.width(), rLine), strWords.left(nSplit).trimmed());
    drawLine(QRectF(area.left(), area.top() + rLine, area.width(), rLine),
             strWords.mid(nSplit).trimmed());
}

void PaintDisabledCommand(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    CSkinPainter::PaintFace(painter, skin, size, QString());
    DrawSmallWords(painter, QRectF(1.5, 0.5, size.width() - 3.0, size.height() - 1.0),
                   CStringTable::Text(skin.nTextId, bChinese),
                   QColor::fromRgba(skin.state == S::DisabledChecked ? 0xFF7D8BA8 : kInkDisabled));
}

// As wide as the command's other faces (the reset and all-bypass faces hold their words).
constexpr SkinDef DisabledCommand(UINT nId, SkinState state, SkinLang lang, UINT nText,
                                  short cx = 26)
{
    return {
        nId, SkinKind::Face,       cx, 17, state, SkinTone::Neutral, SkinGlyph::None, lang, nText,
        0,   &PaintDisabledCommand};
}

// ---- fader channels and thumb

constexpr int kThumbWidth = 17;
constexpr int kThumbHeight = 9;

enum FaderKind { FADER_FIRST, FADER_MIDDLE, FADER_LAST };

// The groove where the thumb centre runs, a scale beside it (left in the margin of the
// bands after the first, right of the groove on every band), the 0 dB mark in accent.
void PaintFaderChannel(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const auto kind = static_cast<FaderKind>(skin.nArg);
    const int nMarginLeft = kind == FADER_FIRST ? 0 : 15;
    const qreal cx = nMarginLeft + kThumbWidth / 2.0;
    const qreal top = 1 + kThumbHeight / 2;
    const qreal bottom = size.height() - 1 - kThumbHeight / 2;
    constexpr int kDivisions = 8; // +12 .. -12 dB by 3 dB
    for (int i = 0; i <= kDivisions * 2; ++i) {
        const qreal y = std::round(top + (bottom - top) * i / (kDivisions * 2.0)) + 0.5;
        const bool bMajor = i % 2 == 0;
        const bool bCentre = i == kDivisions;
        painter.setPen(
            QPen(QColor::fromRgba(bCentre ? kAccentDark : (bMajor ? kLineStrong : kLine)), 1.0));
        const qreal len = bCentre ? 5 : (bMajor ? 4 : 2.5);
        if (nMarginLeft > 0)
            painter.drawLine(QPointF(nMarginLeft - 2 - len, y), QPointF(nMarginLeft - 2, y));
        painter.drawLine(QPointF(cx + 4, y), QPointF(cx + 4 + len, y));
        if (kind == FADER_LAST && bMajor)
            painter.drawLine(QPointF(size.width() - 1 - len, y), QPointF(size.width() - 1, y));
    }
    const QRectF groove(cx - 2, top - 3, 4, bottom - top + 6);
    painter.setPen(QPen(QColor(0x5A, 0x62, 0x7E), 1.0));
    painter.setBrush(QColor(0x12, 0x15, 0x22));
    painter.drawRoundedRect(groove, 2, 2);
}

constexpr SkinDef FaderChannel(UINT nId, short cx, short cy, FaderKind kind)
{
    return {nId,
            SkinKind::Channel,
            cx,
            cy,
            S::Normal,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            kind,
            &PaintFaderChannel};
}

// The thumb: a graded cap on a key-coloured ground (black for the thumbs, magenta for the
// mask), which the slider makes transparent. The mask is also the look of a disabled fader.
void PaintFaderThumb(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const bool bActive = skin.state == S::Checked;
    const bool bMask = skin.state == S::Disabled;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), bMask ? QColor(255, 0, 255) : QColor(0, 0, 0));
    const QRect body(1, 0, size.width() - 2, size.height());
    const QRect inner = body.adjusted(0, 1, 0, -1);
    // A cap with cut corners: the corner pixels keep the key colour.
    painter.fillRect(inner, bMask ? QColor(0xC6, 0xC9, 0xD3) : QColor(0x6E, 0x75, 0x8E));
    painter.fillRect(body.adjusted(1, 0, -1, 0),
                     bMask ? QColor(0xC6, 0xC9, 0xD3)
                           : (bActive ? QColor::fromRgba(kAccentDark) : QColor(0x6E, 0x75, 0x8E)));
    QLinearGradient fill(QPointF(0, 1), QPointF(0, size.height() - 1));
    fill.setColorAt(0.0, bMask ? QColor(0xE6, 0xE7, 0xEC) : QColor(0xFC, 0xFD, 0xFF));
    fill.setColorAt(1.0, bMask ? QColor(0xD0, 0xD3, 0xDC) : QColor(0xC9, 0xCE, 0xDC));
    painter.fillRect(inner.adjusted(1, 0, -1, 0), fill);
    const int y = size.height() / 2;
    painter.fillRect(QRect(3, y, size.width() - 6, 1),
                     bMask ? QColor(0xA4, 0xA8, 0xB8)
                           : (bActive ? QColor::fromRgba(kAccent) : QColor::fromRgba(kInk)));
}

constexpr SkinDef FaderThumb(UINT nId, SkinState state)
{
    return {nId,
            SkinKind::Thumb,
            kThumbWidth,
            kThumbHeight,
            state,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            0,
            &PaintFaderThumb};
}

constexpr SkinDef kSkins[] = {
    PageBackground(IDB_INPUT_BACK_EN, EN),
    PageBackground(IDB_INPUT_BACK_CN, CN),

    // Channel buttons 3960..3965, and the checked look of 3960..3963 while the input EQ
    // is disabled.
    CHANNEL_SET(0),
    CHANNEL_SET(1),
    CHANNEL_SET(2),
    CHANNEL_SET(3),
    CHANNEL_SET(4),
    CHANNEL_SET(5),
    CHANNEL_EQ_OFF(0),
    CHANNEL_EQ_OFF(1),
    CHANNEL_EQ_OFF(2),
    CHANNEL_EQ_OFF(3),

    // Configuration buttons 3956..3958.
    CONFIG_SET(0),
    CONFIG_SET(1),
    CONFIG_SET(2),

    // A (3980) and B (3981).
    FACE_SET(3150, 3151, 3152, 88, 26, EN, IDS_IN_SELECT_A),
    FACE_SET(3153, 3154, 3155, 88, 26, EN, IDS_IN_SELECT_B),
    FACE_SET(3140, 3141, 3142, 88, 26, CN, IDS_IN_SELECT_A),
    FACE_SET(3143, 3144, 3145, 88, 26, CN, IDS_IN_SELECT_B),

    // Source button 3967: before its first source, then per source.
    SourceFace(IDB_IN_SOURCE_FACE, S::Normal, SkinLang::Neutral, 0),
    SourceFace(IDB_IN_SOURCE_FACE_HOVER, S::Hover, SkinLang::Neutral, 0),
    SOURCE_SET(0),
    SOURCE_SET(1),
    SOURCE_SET(2),
    SOURCE_SET(3),
    SOURCE_SET(4),
    SOURCE_SET(5),
    SOURCE_SET(6),

    // Channel name 3953: channels 0..5, and 6 (none).
    NAME_SET(0, IDS_IN_SOURCE_FIRST + 0),
    NAME_SET(1, IDS_IN_SOURCE_FIRST + 1),
    NAME_SET(2, IDS_IN_SOURCE_FIRST + 2),
    NAME_SET(3, IDS_IN_SOURCE_FIRST + 3),
    NAME_SET(4, IDS_IN_SOURCE_FIRST + 4),
    NAME_SET(5, IDS_IN_SOURCE_FIRST + 5),
    NAME_SET(6, IDS_IN_CHANNEL_NONE),

    // Gain row label 3881: English unchecked, Chinese checked.
    GainRowLabel(IDB_IN_GAIN_ROW_EN, S::Disabled, EN),
    GainRowLabel(IDB_IN_GAIN_ROW_CN, S::DisabledChecked, CN),

    // Disabled looks of reset 3951, bypass-all 3950 and EQ mode 3940 (unchecked, checked).
    DisabledCommand(7022, S::Disabled, EN, IDS_SKIN_RESET_EQ, 36),
    DisabledCommand(7023, S::DisabledChecked, EN, IDS_SKIN_RESET_EQ, 36),
    DisabledCommand(7012, S::Disabled, CN, IDS_SKIN_RESET_EQ, 36),
    DisabledCommand(7013, S::DisabledChecked, CN, IDS_SKIN_RESET_EQ, 36),
    DisabledCommand(7020, S::Disabled, EN, IDS_SKIN_ALL_BYPASS, 62),
    DisabledCommand(7021, S::DisabledChecked, EN, IDS_SKIN_ALL_BYPASS, 62),
    DisabledCommand(7010, S::Disabled, CN, IDS_SKIN_ALL_BYPASS, 62),
    DisabledCommand(7011, S::DisabledChecked, CN, IDS_SKIN_ALL_BYPASS, 62),
    DisabledCommand(749, S::Disabled, EN, IDS_SKIN_PEQ),
    DisabledCommand(751, S::DisabledChecked, EN, IDS_SKIN_GEQ),
    DisabledCommand(753, S::Disabled, CN, IDS_SKIN_PEQ),
    DisabledCommand(755, S::DisabledChecked, CN, IDS_SKIN_GEQ),

    // Band faders: the channels of GEQ (121 high) and PEQ (83 high) mode for band 1, bands
    // 2-14 and band 15, the thumb, its active look and its mask.
    FaderChannel(IDB_IN_FADER_GEQ, 38, 121, FADER_MIDDLE),
    FaderChannel(IDB_IN_FADER_GEQ_FIRST, 22, 121, FADER_FIRST),
    FaderChannel(IDB_IN_FADER_GEQ_LAST, 38, 121, FADER_LAST),
    FaderChannel(IDB_IN_FADER_PEQ, 38, 83, FADER_MIDDLE),
    FaderChannel(IDB_IN_FADER_PEQ_FIRST, 22, 83, FADER_FIRST),
    FaderChannel(IDB_IN_FADER_PEQ_LAST, 38, 83, FADER_LAST),
    FaderThumb(IDB_IN_THUMB, S::Normal),
    FaderThumb(IDB_IN_THUMB_ACTIVE, S::Checked),
    FaderThumb(IDB_IN_THUMB_MASK, S::Disabled),
};

#undef FACE_SET
#undef CHANNEL_SET
#undef CHANNEL_EQ_OFF
#undef CONFIG_SET
#undef SOURCE_SET
#undef NAME_SET

// ---- the selector strip (PNG)

// The strip's plate: a rounded dark rear panel with a screw in each corner.
void PaintStripPlate(QPainter& painter, const SkinDef&, const QSize& size, bool)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF plate(1.5, 1.5, size.width() - 3.0, size.height() - 3.0);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0.0, QColor(0x4A, 0x50, 0x66));
    fill.setColorAt(1.0, QColor(0x2A, 0x2F, 0x40));
    painter.setPen(QPen(QColor::fromRgba(kHeaderEdge), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(plate, 8, 8);
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
    painter.drawLine(QPointF(plate.left() + 8, plate.top() + 1.5),
                     QPointF(plate.right() - 8, plate.top() + 1.5));
    for (const QPointF c :
         {QPointF(14, 14), QPointF(size.width() - 14.0, 14), QPointF(14, size.height() - 14.0),
          QPointF(size.width() - 14.0, size.height() - 14.0)}) {
        QRadialGradient screw(c - QPointF(1.5, 1.5), 6);
        screw.setColorAt(0.0, QColor(0xD8, 0xDB, 0xE4));
        screw.setColorAt(1.0, QColor(0x7A, 0x80, 0x94));
        painter.setPen(QPen(QColor(0x1A, 0x1E, 0x2B), 1.0));
        painter.setBrush(screw);
        painter.drawEllipse(c, 5, 5);
        painter.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    }
}

// What a connector button shows: the kind of jack, and which of its three looks.
enum ConnectorKind {
    JACK_RCA1, // one AUX pair
    JACK_RCA2, // two pairs joined
    JACK_RCA3, // three pairs joined
    JACK_SPDIF,
    JACK_HILEVEL,
    JACK_BLUETOOTH,
};
enum ConnectorLook { LOOK_NORMAL, LOOK_HOVER, LOOK_PRESSED };

constexpr int ConnectorArg(ConnectorKind kind, ConnectorLook look)
{
    return kind * 4 + look;
}

// The width the picture takes: the button at the strip's right end starts 6 pixels short
// of the end and keeps its picture inside.
qreal PictureWidth(ConnectorKind kind, const QSize& size)
{
    return kind == JACK_BLUETOOTH ? std::min<qreal>(size.width(), 108) : size.width();
}

void PaintRcaJack(QPainter& painter, const QPointF& c, qreal r, const QColor& ring)
{
    QRadialGradient body(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
    body.setColorAt(0.0, QColor(0xF2, 0xF3, 0xF7));
    body.setColorAt(1.0, QColor(0x9A, 0x9F, 0xB0));
    painter.setPen(QPen(QColor(0x1A, 0x1E, 0x2B), 1.0));
    painter.setBrush(body);
    painter.drawEllipse(c, r, r);
    painter.setPen(QPen(ring, r * 0.28));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, r * 0.68, r * 0.68);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x12, 0x14, 0x1C));
    painter.drawEllipse(c, r * 0.3, r * 0.3);
}

void PaintRcaPairs(QPainter& painter, const QRectF& area, int nPairs)
{
    const qreal pitch = area.width() / nPairs;
    const qreal r = std::min(pitch / 5.2, area.height() / 2.6);
    for (int p = 0; p < nPairs; ++p) {
        const qreal cx = area.left() + pitch * (p + 0.5);
        PaintRcaJack(painter, QPointF(cx - r * 1.25, area.center().y()), r,
                     QColor(0xF5, 0xF5, 0xF5));
        PaintRcaJack(painter, QPointF(cx + r * 1.25, area.center().y()), r,
                     QColor(0xE0, 0x48, 0x48));
    }
}

void PaintSpdif(QPainter& painter, const QRectF& area)
{
    const qreal r = area.height() / 2.6;
    PaintRcaJack(painter, QPointF(area.center().x() - r * 1.3, area.center().y()), r,
                 QColor(0xF0, 0x90, 0x30));
    // The optical port beside the coaxial jack.
    const QRectF port(area.center().x() + r * 0.3, area.center().y() - r, r * 2, r * 2);
    painter.setPen(QPen(QColor(0x1A, 0x1E, 0x2B), 1.0));
    painter.setBrush(QColor(0x30, 0x34, 0x44));
    painter.drawRoundedRect(port, 2, 2);
    painter.setBrush(QColor(0xC0, 0x30, 0x30));
    painter.drawRoundedRect(port.adjusted(r * 0.5, r * 0.5, -r * 0.5, -r * 0.5), 1.5, 1.5);
}

void PaintTerminals(QPainter& painter, const QRectF& area)
{
    constexpr int kColumns = 5;
    const qreal cell = std::min(area.width() / kColumns, area.height() / 2);
    const QRectF block(area.center().x() - cell * kColumns / 2, area.center().y() - cell,
                       cell * kColumns, cell * 2);
    painter.setPen(QPen(QColor(0x1A, 0x1E, 0x2B), 1.0));
    painter.setBrush(QColor(0x26, 0x6A, 0x45));
    painter.drawRoundedRect(block.adjusted(-3, -3, 3, 3), 3, 3);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const QRectF pin(block.left() + col * cell + 2, block.top() + row * cell + 2, cell - 4,
                             cell - 4);
            QRadialGradient metal(pin.center() - QPointF(2, 2), pin.width());
            metal.setColorAt(0.0, QColor(0xF4, 0xE7, 0xB8));
            metal.setColorAt(1.0, QColor(0xA8, 0x92, 0x4C));
            painter.setBrush(metal);
            painter.drawRoundedRect(pin, 2, 2);
            painter.drawLine(pin.center() + QPointF(-pin.width() / 4, 0),
                             pin.center() + QPointF(pin.width() / 4, 0));
        }
    }
}

void PaintBluetoothRune(QPainter& painter, const QRectF& area)
{
    const qreal r = area.height() / 2.2;
    const QPointF c = area.center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x6F, 0xE0));
    painter.drawEllipse(c, r, r);
    const qreal h = r * 0.62;
    const qreal w = r * 0.34;
    QPainterPath rune;
    rune.moveTo(c.x() - w, c.y() - h / 2);
    rune.lineTo(c.x() + w, c.y() + h / 2);
    rune.lineTo(c.x(), c.y() + h);
    rune.lineTo(c.x(), c.y() - h);
    rune.lineTo(c.x() + w, c.y() - h / 2);
    rune.lineTo(c.x() - w, c.y() + h / 2);
    painter.setPen(QPen(Qt::white, std::max<qreal>(1.5, r * 0.12), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rune);
}

void PaintConnector(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    const auto kind = static_cast<ConnectorKind>(skin.nArg / 4);
    const auto look = static_cast<ConnectorLook>(skin.nArg % 4);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF plate(2.5, 2.5, PictureWidth(kind, size) - 5.0, size.height() - 5.0);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    if (look == LOOK_PRESSED) {
        fill.setColorAt(0.0, QColor(0x2F, 0x5E, 0xB8));
        fill.setColorAt(1.0, QColor(0x1D, 0x3E, 0x80));
    } else {
        fill.setColorAt(0.0,
                        look == LOOK_HOVER ? QColor(0x4E, 0x58, 0x78) : QColor(0x3B, 0x42, 0x59));
        fill.setColorAt(1.0,
                        look == LOOK_HOVER ? QColor(0x36, 0x3E, 0x58) : QColor(0x2A, 0x2F, 0x40));
    }
    const QColor edge = look == LOOK_NORMAL
                            ? QColor(0x5A, 0x62, 0x7E)
                            : QColor::fromRgba(look == LOOK_HOVER ? kAccentLight : 0xFF9CC2FF);
    painter.setPen(QPen(edge, look == LOOK_NORMAL ? 1.0 : 2.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(plate, 6, 6);

    constexpr qreal kLabelHeight = 20;
    const QRectF picture(plate.left() + 6, plate.top() + 6, plate.width() - 12,
                         plate.height() - kLabelHeight - 10);
    switch (kind) {
    case JACK_RCA1:
    case JACK_RCA2:
    case JACK_RCA3:
        PaintRcaPairs(painter, picture, kind - JACK_RCA1 + 1);
        break;
    case JACK_SPDIF:
        PaintSpdif(painter, picture);
        break;
    case JACK_HILEVEL:
        PaintTerminals(painter, picture);
        break;
    case JACK_BLUETOOTH:
        PaintBluetoothRune(painter, picture);
        break;
    }
    const QRectF label(plate.left() + 4, plate.bottom() - kLabelHeight - 2, plate.width() - 8,
                       kLabelHeight);
    QFont font = CFont::MakeFont(-13, 700);
    const QString strWords = CStringTable::Text(skin.nTextId, bChinese);
    while (font.pixelSize() > 9 && QFontMetricsF(font).horizontalAdvance(strWords) > label.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(look == LOOK_NORMAL ? QColor::fromRgba(kHeaderInk) : QColor(Qt::white));
    painter.drawText(label, Qt::AlignCenter, strWords);
}

constexpr SkinDef Connector(UINT nId, short cx, short cy, SkinLang lang, ConnectorKind kind,
                            ConnectorLook look, UINT nConnector)
{
    return {nId,
            SkinKind::Face,
            cx,
            cy,
            S::Normal,
            SkinTone::Header,
            SkinGlyph::None,
            lang,
            IDS_IN_CONNECTOR_FIRST + nConnector,
            ConnectorArg(kind, look),
            &PaintConnector};
}

// Normal, hover and pressed images of one button in one language; the pressed one is
// also its checked look.
#define CONNECTOR_SET(first, cx, cy, lang, kind, words)                                            \
    Connector(first, cx, cy, lang, kind, LOOK_NORMAL, words),                                      \
        Connector(first + 1, cx, cy, lang, kind, LOOK_HOVER, words),                               \
        Connector(first + 2, cx, cy, lang, kind, LOOK_PRESSED, words)

// The buttons of one configuration lie side by side: S/PDIF's images end where the Bluetooth
// button begins (116 pixels on), the joined AUX1+AUX2 images where the third pair's begin
// (228 pixels on).
constexpr SkinDef kPngs[] = {
    {IDP_INMODE_BACK, SkinKind::Panel, 860, 175, S::Normal, SkinTone::Header, SkinGlyph::None,
     SkinLang::Neutral, 0, 0, &PaintStripPlate},
    CONNECTOR_SET(673, 116, 100, EN, JACK_SPDIF, 0),
    CONNECTOR_SET(4448, 116, 100, CN, JACK_SPDIF, 0),
    CONNECTOR_SET(676, 194, 120, EN, JACK_HILEVEL, 1),
    CONNECTOR_SET(4451, 194, 120, CN, JACK_HILEVEL, 1),
    CONNECTOR_SET(688, 114, 100, EN, JACK_BLUETOOTH, 2),
    CONNECTOR_SET(4454, 114, 100, CN, JACK_BLUETOOTH, 2),
    CONNECTOR_SET(655, 114, 100, EN, JACK_RCA1, 3),
    CONNECTOR_SET(4430, 114, 100, CN, JACK_RCA1, 3),
    CONNECTOR_SET(658, 114, 100, EN, JACK_RCA1, 4),
    CONNECTOR_SET(4433, 114, 100, CN, JACK_RCA1, 4),
    CONNECTOR_SET(661, 114, 100, EN, JACK_RCA1, 5),
    CONNECTOR_SET(4436, 114, 100, CN, JACK_RCA1, 5),
    CONNECTOR_SET(667, 228, 100, EN, JACK_RCA2, 6),
    CONNECTOR_SET(4439, 228, 100, CN, JACK_RCA2, 6),
    CONNECTOR_SET(700, 114, 100, EN, JACK_RCA1, 5),
    CONNECTOR_SET(4442, 114, 100, CN, JACK_RCA1, 5),
    CONNECTOR_SET(703, 114, 100, EN, JACK_RCA1, 5),
    CONNECTOR_SET(670, 343, 100, EN, JACK_RCA3, 7),
    CONNECTOR_SET(4445, 343, 100, CN, JACK_RCA3, 7),
    CONNECTOR_SET(710, 114, 100, EN, JACK_RCA1, 4),
};

#undef CONNECTOR_SET

} // namespace

const std::span<const SkinDef> g_SkinsInputPage{kSkins};
const std::span<const SkinDef> g_PngsInputPage{kPngs};
