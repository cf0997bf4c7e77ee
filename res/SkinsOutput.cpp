// Skins of the output page, its delay-unit bar and its curve show toggles. Each image has
// the size of the template rectangle it stands in (the skinned controls take the size of
// their image): the buttons over the graph 26 x 17, the band bypass buttons 20 x 15, the
// unit buttons 19 x 15, the curve toggles 20 x 11.
//
// The page's background is drawn from its template: a dark well under every numeric edit
// (the edits draw light text on what lies beneath), panels behind the crossover column
// and the band columns, and the row captions beside the first band.
#include "res/CDialogBuilder.h"
#include "res/CDialogTemplates.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsOutput.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

using namespace SkinPalette;

namespace {

using S = SkinState;
constexpr SkinLang CN = SkinLang::Chinese;
constexpr SkinLang EN = SkinLang::English;

bool IsLit(SkinState state)
{
    return state == S::Checked || state == S::CheckedHover || state == S::CheckedPressed;
}

// ---- small word faces

// Draws one line of words centred in a box, squeezed sideways when it is wider.
void DrawSqueezed(QPainter& painter, const QRectF& box, const QString& strLine)
{
    const qreal rWidth = QFontMetricsF(painter.font()).horizontalAdvance(strLine);
    const qreal rScale = rWidth > box.width() ? box.width() / rWidth : 1.0;
    painter.save();
    painter.translate(box.center().x(), box.top());
    painter.scale(rScale, 1.0);
    const qreal rHalf = std::max(rWidth, box.width()) / 2 + 1;
    painter.drawText(QRectF(-rHalf, 0, 2 * rHalf, box.height()), Qt::AlignCenter | Qt::TextDontClip,
                     strLine);
    painter.restore();
}

// Draws words into a small face at the smallest text size: on one line when that needs no
// more than a slight squeeze (words run together after "ALL" get their blank back),
// otherwise on two lines (split at a blank, after "ALL", or in the middle of Chinese
// words) when the face is tall enough for them. A face too small for either gets one
// squeezed line; the faces are sized so that none is.
void DrawFittedWords(QPainter& painter, const QRectF& area, const QString& strWords,
                     const QColor& ink, bool bBold)
{
    constexpr qreal kMostSqueeze = 1.15;
    painter.setPen(ink);
    const QFont font = CFont::MakeFont(-CFont::SmallestTextPixels(), bBold ? 700 : 400);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    int nSplit = static_cast<int>(strWords.indexOf(QLatin1Char(' ')));
    QString strLine = strWords;
    if (nSplit < 0 && strWords.startsWith(QStringLiteral("ALL")) && strWords.size() > 3) {
        nSplit = 3;
        strLine = strWords.left(3) + QLatin1Char(' ') + strWords.mid(3);
    }
    if (nSplit < 0)
        nSplit = static_cast<int>(strWords.size() / 2);
    const bool bTwoLines = metrics.horizontalAdvance(strLine) > area.width() * kMostSqueeze &&
                           area.height() >= 2 * metrics.height();
    if (!bTwoLines) {
        DrawSqueezed(painter, area, strLine);
        return;
    }
    const qreal rLine = area.height() / 2;
    DrawSqueezed(painter, QRectF(area.left(), area.top(), area.width(), rLine),
                 strWords.left(nSplit).trimmed());
    DrawSqueezed(painter, QRectF(area.left(), area.top() + rLine, area.width(), rLine),
                 strWords.mid(nSplit).trimmed());
}

// A light face (lit in the accent colour when checked) with its words fitted into it.
void PaintWordFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese)
{
    CSkinPainter::PaintFace(painter, skin, size, QString());
    const bool bLit = IsLit(skin.state);
    const QColor ink = bLit ? QColor(Qt::white) : QColor::fromRgba(kInk);
    QRectF area(1.5, 0.5, size.width() - 3.0, size.height() - 1.0);
    if (skin.state == S::Pressed || skin.state == S::CheckedPressed)
        area.translate(0.5, 0.5);
    DrawFittedWords(painter, area, CStringTable::Text(skin.nTextId, bChinese), ink,
                    bLit || skin.nArg != 0);
}

constexpr SkinDef WordFace(UINT nId, short cx, short cy, SkinState state, SkinLang lang, UINT nText,
                           bool bBold = false)
{
    return {nId,   SkinKind::Face, cx, cy, state, SkinTone::Neutral, SkinGlyph::None, lang, nText,
            bBold, &PaintWordFace};
}

// ---- the page's background

// Rectangles of the page's template in pixels.
class PageLayout
{
public:
    PageLayout() : m_builder(IDD_OUTPUT_DLG) {}
    QRectF Rect(UINT nId) const { return QRectF(m_builder.ControlRect(nId)); }

private:
    CDialogBuilder m_builder;
};

void FillPanel(QPainter& painter, const QRectF& rect)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, QColor::fromRgba(kPanelLight));
    fill.setColorAt(1.0, QColor::fromRgba(kPanel));
    painter.setPen(QPen(QColor::fromRgba(kLine), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 5, 5);
}

// The dark well a numeric edit draws its text on.
void PaintWell(QPainter& painter, const QRectF& rcEdit)
{
    const QRectF well = rcEdit.adjusted(-1.5, -1.5, 1.5, 1.5);
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(QColor::fromRgba(kHeaderBottom));
    painter.drawRoundedRect(well, 2.5, 2.5);
}

void PaintCaption(QPainter& painter, const QRectF& rect, const QString& strText, int nAlign,
                  bool bTitle = false)
{
    QFont font = CFont::MakeFont(-CFont::SmallestTextPixels(), bTitle ? 700 : 400);
    if (bTitle)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(bTitle ? kInkMuted : kInk));
    painter.drawText(rect, nAlign, strText);
}

void PaintOutputPage(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kDialogBack));
    const PageLayout page;
    auto text = [bChinese](UINT nId) { return CStringTable::Text(nId, bChinese); };

    // Crossover column: the high-pass above the low-pass, each with its title.
    const QRectF rcHpFamily = page.Rect(IDC_HP_FAMILY);
    const QRectF rcLpFamily = page.Rect(IDC_LP_FAMILY);
    const QRectF rcLpSlope = page.Rect(IDC_LP_SLOPE);
    const qreal xColumn = 4.5;
    const qreal cxColumn = std::max(rcLpSlope.right(), rcHpFamily.right()) + 8 - xColumn;
    FillPanel(painter, QRectF(xColumn, 4.5, cxColumn, rcLpSlope.bottom() + 10 - 4.5));
    PaintCaption(painter, QRectF(xColumn + 6, rcHpFamily.top() - 20, cxColumn - 12, 16),
                 text(IDS_SKIN_HIGH_PASS), Qt::AlignLeft | Qt::AlignVCenter, true);
    PaintCaption(painter, QRectF(xColumn + 6, rcLpFamily.top() - 20, cxColumn - 12, 16),
                 text(IDS_SKIN_LOW_PASS), Qt::AlignLeft | Qt::AlignVCenter, true);
    painter.fillRect(QRectF(xColumn + 6,
                            (page.Rect(IDC_HP_SLOPE).bottom() + rcLpFamily.top()) / 2 - 10,
                            cxColumn - 12, 1),
                     QColor::fromRgba(kLine));
    for (UINT nId : {IDC_HP_FREQ, IDC_LP_FREQ}) {
        const QRectF rcEdit = page.Rect(nId);
        PaintWell(painter, rcEdit);
        PaintCaption(painter, QRectF(rcEdit.right() + 3, rcEdit.top() - 2, 20, rcEdit.height() + 4),
                     QStringLiteral("Hz"), Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The graph sits on a panel with the buttons over it and the page's title.
    const QRectF rcGraph = page.Rect(IDC_OUTPUT_GRAPH);
    const QRectF rcReset = page.Rect(IDC_RESET_EQ);
    FillPanel(painter, QRectF(rcGraph.left() - 4.5, 4.5, size.width() - rcGraph.left() - 1,
                              rcGraph.bottom() + 4 - 4.5));
    PaintCaption(painter, QRectF(rcGraph.left() + 4, rcReset.top(), 300, rcReset.height()),
                 text(IDS_SKIN_EQ_TITLE), Qt::AlignLeft | Qt::AlignVCenter, true);

    // Band columns: captions beside the first band, a well under every edit.
    const QRectF rcFirstLabel = page.Rect(IDC_BAND_LABEL);
    const QRectF rcLastBypass = page.Rect(IDC_BAND_BYPASS + OUTPUT_BANDS - 1);
    const QRectF rcFirstFreq = page.Rect(IDC_BAND_FREQ);
    const qreal xBands = rcFirstFreq.left() - 38;
    FillPanel(painter, QRectF(xBands, rcFirstLabel.top() - 5.5, size.width() - 6 - xBands,
                              rcLastBypass.bottom() + 5 - (rcFirstLabel.top() - 5.5)));
    const QRectF rcCaptions(xBands + 3, 0, rcFirstFreq.left() - xBands - 7, 0);
    const struct
    {
        UINT nRowId;
        UINT nText;
    } rows[] = {{IDC_BAND_LABEL, IDS_SKIN_BAND_ROW},
                {IDC_BAND_FREQ, IDS_SKIN_FREQ_ROW},
                {IDC_BAND_Q, IDS_SKIN_Q_ROW},
                {IDC_BAND_GAIN, IDS_SKIN_GAIN_ROW}};
    for (const auto& row : rows) {
        const QRectF rc = page.Rect(row.nRowId);
        PaintCaption(painter,
                     QRectF(rcCaptions.left(), rc.top() - 3, rcCaptions.width(), rc.height() + 6),
                     text(row.nText), Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int b = 0; b < OUTPUT_BANDS; ++b) {
        const UINT n = static_cast<UINT>(b);
        for (UINT nFirst : {IDC_BAND_FREQ, IDC_BAND_Q, IDC_BAND_GAIN})
            PaintWell(painter, page.Rect(nFirst + n));
    }
}

constexpr SkinDef PageBackground(UINT nId, SkinLang lang)
{
    return {nId, SkinKind::Panel, 1280, 665, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
            0,   &PaintOutputPage};
}

// ---- the delay-unit bar

void PaintDelayBar(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    FillPanel(painter, QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    const CDialogBuilder bar(IDD_DELAY_DLG);
    const QRectF rcMs(bar.ControlRect(IDC_UNIT_MS));
    PaintCaption(painter, QRectF(6, 3, size.width() - 12, rcMs.top() - 5),
                 CStringTable::Text(IDS_SKIN_DELAY_UNIT, bChinese),
                 Qt::AlignLeft | Qt::AlignVCenter, true);
    const struct
    {
        UINT nId;
        UINT nText;
    } units[] = {{IDC_UNIT_MS, IDS_SKIN_UNIT_MS},
                 {IDC_UNIT_CM, IDS_SKIN_UNIT_CM},
                 {IDC_UNIT_INCH, IDS_SKIN_UNIT_INCH}};
    for (const auto& unit : units) {
        const QRectF rc(bar.ControlRect(unit.nId));
        PaintCaption(
            painter,
            QRectF(rc.right() + 6, rc.top() - 2, size.width() - rc.right() - 10, rc.height() + 4),
            CStringTable::Text(unit.nText, bChinese), Qt::AlignLeft | Qt::AlignVCenter);
    }
}

constexpr SkinDef DelayBarBackground(UINT nId, SkinLang lang)
{
    return {nId, SkinKind::Panel, 93, 111, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
            0,   &PaintDelayBar};
}

// A unit button: a round selector, lit when its unit is chosen (and under the mouse).
enum UnitLook { UNIT_NORMAL, UNIT_PRESSED, UNIT_LIT };

void PaintUnitFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const auto look = static_cast<UnitLook>(skin.nArg);
    const qreal d = std::min(size.width(), size.height()) - 2.0;
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    QLinearGradient ring(c - QPointF(0, d / 2), c + QPointF(0, d / 2));
    ring.setColorAt(0.0, look == UNIT_PRESSED ? QColor(0xD9, 0xDD, 0xEA) : QColor(Qt::white));
    ring.setColorAt(1.0, QColor(0xE2, 0xE5, 0xEE));
    painter.setPen(QPen(
        look == UNIT_LIT ? QColor::fromRgba(kAccentDark) : QColor::fromRgba(kLineStrong), 1.0));
    painter.setBrush(ring);
    painter.drawEllipse(c, d / 2, d / 2);
    if (look != UNIT_NORMAL) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look == UNIT_LIT ? QColor::fromRgba(kAccent) : QColor::fromRgba(kLine));
        painter.drawEllipse(c, d * 0.27, d * 0.27);
    }
}

constexpr SkinDef UnitFace(UINT nId, SkinLang lang, UnitLook look)
{
    return {nId,  SkinKind::Face, 19, 15, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
            look, &PaintUnitFace};
}

// Normal, pressed and lit faces of one unit in one language.
#define UNIT_SET(first, lang)                                                                      \
    UnitFace(first, lang, UNIT_NORMAL), UnitFace(first + 1, lang, UNIT_PRESSED),                   \
        UnitFace(first + 2, lang, UNIT_LIT)

// Faces of the bar's hidden buttons: the map reset and the map lock (the left/right
// link uses the main view's faces).
constexpr SkinDef BarFace(UINT nId, SkinState state, SkinLang lang, UINT nText, SkinGlyph glyph)
{
    return {nId, SkinKind::Face, 72, 18, state, SkinTone::Neutral, glyph, lang, nText, 0};
}

// ---- the curve show toggles

void PaintCurveColumn(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    // The toggles take the top of the column; below them the page shows through.
    const CDialogBuilder column(IDD_CHANGNAL_LINE);
    const QRectF rcLast(column.ControlRect(IDC_CURVE_TOGGLE[11]));
    const QRectF panel(0.5, 0.5, size.width() - 1.0, rcLast.bottom() + 14);
    FillPanel(painter, panel);
    painter.setFont(CFont::MakeFont(-11, 700));
    painter.setPen(QColor::fromRgba(kInkMuted));
    for (int c = 0; c < 12; ++c) {
        const QRectF rc(column.ControlRect(IDC_CURVE_TOGGLE[c]));
        painter.drawText(
            QRectF(rc.right() + 1, rc.top() - 1, size.width() - rc.right() - 3, rc.height() + 2),
            Qt::AlignCenter, QString::number(c + 1));
    }
    painter.setFont(CFont::MakeFont(-11, 400));
    painter.drawText(QRectF(0, rcLast.bottom() + 1, size.width(), 13), Qt::AlignCenter,
                     CStringTable::Text(IDS_SKIN_CURVES, bChinese));
}

enum ToggleLook { TOGGLE_NORMAL, TOGGLE_PRESSED, TOGGLE_LIT, TOGGLE_HOVER };

SkinState StateOf(ToggleLook look)
{
    switch (look) {
    case TOGGLE_LIT:
        return S::Checked;
    case TOGGLE_PRESSED:
        return S::Pressed;
    case TOGGLE_HOVER:
        return S::Hover;
    default:
        return S::Normal;
    }
}

// A toggle: a small face with a curve on it, lit while the curve is shown.
void PaintCurveToggle(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const auto look = static_cast<ToggleLook>(skin.nArg);
    const SkinDef face{
        skin.nId,          SkinKind::Face,  skin.cx,           skin.cy, StateOf(look),
        SkinTone::Neutral, SkinGlyph::None, SkinLang::Neutral, 0,       0};
    CSkinPainter::PaintFace(painter, face, size, QString());
    QPainterPath curve;
    const qreal w = size.width();
    const qreal h = size.height();
    curve.moveTo(4, h * 0.62);
    curve.cubicTo(w * 0.35, h * 0.62, w * 0.4, h * 0.28, w * 0.55, h * 0.28);
    curve.cubicTo(w * 0.7, h * 0.28, w * 0.72, h * 0.62, w - 4, h * 0.62);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(look == TOGGLE_LIT ? QColor(Qt::white) : QColor::fromRgba(kInkMuted), 1.4,
                        Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(curve);
}

constexpr SkinDef CurveToggle(UINT nId, ToggleLook look)
{
    return {nId,
            SkinKind::Face,
            20,
            11,
            S::Normal,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            look,
            &PaintCurveToggle};
}

// Normal, pressed, lit and unlit-under-the-pointer faces of one channel's toggle.
#define TOGGLE_SET(normal, pressed, lit, hover)                                                    \
    CurveToggle(normal, TOGGLE_NORMAL), CurveToggle(pressed, TOGGLE_PRESSED),                      \
        CurveToggle(lit, TOGGLE_LIT), CurveToggle(hover, TOGGLE_HOVER)

constexpr SkinLang CUR = SkinLang::Current;

// Faces wide enough for their words at the smallest text size, in both languages.
constexpr short kResetW = 36;     // "RESET"
constexpr short kAllBypassW = 62; // "ALL BYPASS" on one line
constexpr short kBypassW = 23;    // "直通"

constexpr SkinDef kSkins[] = {
    // Page backgrounds.
    PageBackground(IDB_OUTPUT_BACK_CN, CN),
    PageBackground(IDB_OUTPUT_BACK_EN, EN),

    // EQ reset (5687): normal, hover.
    WordFace(7004, kResetW, 17, S::Normal, CN, IDS_SKIN_RESET_EQ),
    WordFace(7003, kResetW, 17, S::Hover, CN, IDS_SKIN_RESET_EQ),
    WordFace(359, kResetW, 17, S::Normal, EN, IDS_SKIN_RESET_EQ),
    WordFace(360, kResetW, 17, S::Hover, EN, IDS_SKIN_RESET_EQ),

    // All-bypass (1976): lit while every element is bypassed.
    WordFace(7002, kAllBypassW, 17, S::Checked, CN, IDS_SKIN_ALL_BYPASS),
    WordFace(7001, kAllBypassW, 17, S::CheckedHover, CN, IDS_SKIN_ALL_BYPASS),
    WordFace(7000, kAllBypassW, 17, S::Normal, CN, IDS_SKIN_ALL_BYPASS),
    WordFace(7005, kAllBypassW, 17, S::Hover, CN, IDS_SKIN_ALL_BYPASS),
    WordFace(8822, kAllBypassW, 17, S::Checked, EN, IDS_SKIN_ALL_BYPASS),
    WordFace(8823, kAllBypassW, 17, S::CheckedHover, EN, IDS_SKIN_ALL_BYPASS),
    WordFace(8820, kAllBypassW, 17, S::Normal, EN, IDS_SKIN_ALL_BYPASS),
    WordFace(8821, kAllBypassW, 17, S::Hover, EN, IDS_SKIN_ALL_BYPASS),

    // EQ mode (5686): the mode shown, graphic when checked.
    WordFace(746, 26, 17, S::Normal, CN, IDS_SKIN_GEQ, true),
    WordFace(745, 26, 17, S::Hover, CN, IDS_SKIN_GEQ, true),
    WordFace(744, 26, 17, S::Normal, CN, IDS_SKIN_PEQ, true),
    WordFace(747, 26, 17, S::Hover, CN, IDS_SKIN_PEQ, true),
    WordFace(742, 26, 17, S::Normal, EN, IDS_SKIN_GEQ, true),
    WordFace(743, 26, 17, S::Hover, EN, IDS_SKIN_GEQ, true),
    WordFace(740, 26, 17, S::Normal, EN, IDS_SKIN_PEQ, true),
    WordFace(741, 26, 17, S::Hover, EN, IDS_SKIN_PEQ, true),

    // Band bypass (5320 + b), words in the interface language: lit while bypassed.
    WordFace(IDB_BYPASS_CHECKED, kBypassW, 15, S::Checked, CUR, IDS_SKIN_BYPASS),
    WordFace(IDB_BYPASS_CHECKED_HOVER, kBypassW, 15, S::CheckedHover, CUR, IDS_SKIN_BYPASS),
    WordFace(IDB_BYPASS, kBypassW, 15, S::Normal, CUR, IDS_SKIN_BYPASS),
    WordFace(IDB_BYPASS_HOVER, kBypassW, 15, S::Hover, CUR, IDS_SKIN_BYPASS),

    // Delay-unit bar: backgrounds, and the ms, cm and inch buttons (normal, pressed, lit).
    DelayBarBackground(IDB_DELAY_BAR_CN, CN),
    DelayBarBackground(IDB_DELAY_BAR_EN, EN),
    UNIT_SET(4330, CN),
    UNIT_SET(4333, CN),
    UNIT_SET(4336, CN),
    UNIT_SET(4320, EN),
    UNIT_SET(4323, EN),
    UNIT_SET(4326, EN),

    // The bar's hidden map reset and map lock buttons (the lock on under the pointer: 1164,
    // 1165).
    BarFace(1166, S::Normal, CN, IDS_SKIN_RESET_MAP, SkinGlyph::None),
    BarFace(1167, S::Pressed, CN, IDS_SKIN_RESET_MAP, SkinGlyph::None),
    BarFace(1168, S::Hover, CN, IDS_SKIN_RESET_MAP, SkinGlyph::None),
    BarFace(1169, S::Normal, EN, IDS_SKIN_RESET_MAP, SkinGlyph::None),
    BarFace(1170, S::Pressed, EN, IDS_SKIN_RESET_MAP, SkinGlyph::None),
    BarFace(1171, S::Hover, EN, IDS_SKIN_RESET_MAP, SkinGlyph::None),
    BarFace(1146, S::Normal, CN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(1150, S::Pressed, CN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(1156, S::Hover, CN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(1160, S::Checked, CN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(1161, S::CheckedPressed, CN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(IDB_MAP_LOCK_ON_HOVER_CN, S::CheckedHover, CN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(1157, S::Normal, EN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(1158, S::Pressed, EN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(1159, S::Hover, EN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(1162, S::Checked, EN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(1163, S::CheckedPressed, EN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),
    BarFace(IDB_MAP_LOCK_ON_HOVER_EN, S::CheckedHover, EN, IDS_SKIN_MAP_LOCK, SkinGlyph::Lock),

    // Crossover lists.
    {IDB_XOVER_LIST_FACE, SkinKind::DropFace, 85, 16, S::Normal, SkinTone::Header, SkinGlyph::None,
     SkinLang::Neutral, 0, 0},
    {IDB_XOVER_LIST_FACE_HOVER, SkinKind::DropFace, 85, 16, S::Hover, SkinTone::Header,
     SkinGlyph::None, SkinLang::Neutral, 0, 0},

    // Curve show toggles: the column's background and each channel's faces (channels 5
    // and 6 have their lit faces swapped: 987 and 986). A toggle lit shows its lit face
    // under the pointer too, one off its own unlit hover face (950 + channel).
    {IDB_CURVE_COLUMN, SkinKind::Panel, 50, 222, S::Normal, SkinTone::Neutral, SkinGlyph::None, CUR,
     0, 0, &PaintCurveColumn},
    TOGGLE_SET(969, 970, 971, IDB_CURVE_HOVER_FIRST + 0),
    TOGGLE_SET(972, 973, 974, IDB_CURVE_HOVER_FIRST + 1),
    TOGGLE_SET(975, 976, 977, IDB_CURVE_HOVER_FIRST + 2),
    TOGGLE_SET(978, 979, 980, IDB_CURVE_HOVER_FIRST + 3),
    TOGGLE_SET(981, 982, 983, IDB_CURVE_HOVER_FIRST + 4),
    TOGGLE_SET(984, 985, 987, IDB_CURVE_HOVER_FIRST + 5),
    TOGGLE_SET(988, 989, 986, IDB_CURVE_HOVER_FIRST + 6),
    TOGGLE_SET(990, 991, 992, IDB_CURVE_HOVER_FIRST + 7),
    TOGGLE_SET(1193, 1194, 1195, IDB_CURVE_HOVER_FIRST + 8),
    TOGGLE_SET(1196, 1197, 1198, IDB_CURVE_HOVER_FIRST + 9),
    TOGGLE_SET(1199, 1200, 1201, IDB_CURVE_HOVER_FIRST + 10),
    TOGGLE_SET(1202, 1203, 1204, IDB_CURVE_HOVER_FIRST + 11),
};

#undef UNIT_SET
#undef TOGGLE_SET

} // namespace

const std::span<const SkinDef> g_SkinsOutput{kSkins};
