// Skins of the windows around the output page: the delay window with its delay strips, and
// the phase dialog. Each face has the size of the template rectangle it stands in (the
// skinned controls take the size of their image): the delay window's reset button
// 75 x 21, a delay strip's group buttons 19 x 17, its up and down buttons 16 x 15 and its
// slider channel 22 x 49 (between the up and down buttons); the phase dialog's sliders run
// across, their channels 216 and 190 pixels long.
//
// The backgrounds carry a dark well under every numeric edit (the edits draw light text on
// what lies beneath) and the words beside them.
#include "res/CDialogBuilder.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsOutput.h"
#include "res/ResourceIdsStrip.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace SkinPalette;

namespace {

using S = SkinState;
// Short names for the languages, so each table row fits on a line; CUR goes on skins that are not
// kept per language, and their painter picks the words from the bChinese flag it is given.
constexpr SkinLang CN = SkinLang::Chinese;
constexpr SkinLang EN = SkinLang::English;
constexpr SkinLang CUR = SkinLang::Current;

// Fills a rounded panel with a light-to-darker vertical gradient and a 1-pixel outline. Callers
// pass rectangles on half-pixel coordinates so the centred 1-pixel pen lands on whole pixels.
void FillPanel(QPainter& painter, const QRectF& rect)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, QColor::fromRgba(kPanelLight));
    fill.setColorAt(1.0, QColor::fromRgba(kPanel));
    painter.setPen(QPen(QColor::fromRgba(kLine), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 5, 5);
}

// Paints the dark well under a numeric edit so that the edit's light text shows on it.
void PaintWell(QPainter& painter, const QRectF& rcEdit)
{
    // Grows the edit's rectangle by 1.5 on each side, so the well's 1-pixel border sits just
    // outside the edit; a 100 x 20 edit gets a 103 x 23 well.
    const QRectF well = rcEdit.adjusted(-1.5, -1.5, 1.5, 1.5);
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(QColor::fromRgba(kHeaderBottom));
    painter.drawRoundedRect(well, 2.5, 2.5);
}

// Draws one line of words in rect with the given Qt alignment. Titles are bold, slightly
// letter-spaced and in the muted ink; other captions are regular weight in the normal ink.
void PaintCaption(QPainter& painter, const QRectF& rect, const QString& strText, int nAlign,
                  bool bTitle = false)
{
    QFont font = CFont::MakeFont(bTitle ? -13 : -11, bTitle ? 700 : 400);
    if (bTitle)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(bTitle ? kInkMuted : kInk));
    painter.drawText(rect, nAlign, strText);
}

// ---- delay window

void PaintDelayWindow(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    // The captions depend on where the dialog template puts the reset button, so they move with
    // the template rather than with fixed numbers.
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kDialogBack));
    const QRectF rcReset(CDialogBuilder(IDD_NEW_DELAY_DLG).ControlRect(IDC_DELAY_RESET));
    // The title runs from x 50 to 10 pixels short of the reset button and shares its height, so
    // the two are vertically centred together.
    PaintCaption(painter, QRectF(50, rcReset.top(), rcReset.left() - 60, rcReset.height()),
                 CStringTable::Text(IDS_SKIN_DELAY_TITLE, bChinese),
                 Qt::AlignLeft | Qt::AlignVCenter, true);
    // A 1-pixel rule 12 pixels under the reset button, inset 50 pixels from each side (width minus
    // 100).
    painter.fillRect(QRectF(50, rcReset.bottom() + 12, size.width() - 100, 1),
                     QColor::fromRgba(kLine));
}

constexpr SkinDef DelayWindowBackground(UINT nId)
{
    // 949 x 551, with no text id and no argument: its only words are the title, taken from the
    // string table at paint time.
    return {nId, SkinKind::Panel,  949, 551, S::Normal, SkinTone::Neutral, SkinGlyph::None, CUR, 0,
            0,   &PaintDelayWindow};
}

void PaintDelayStrip(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    // Inset by half a pixel so the 1-pixel outline stays inside the image.
    FillPanel(painter, QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    const CDialogBuilder strip(IDD_DELAY_ROUTE);
    // Each unit edit paired with the word painted to its right.
    const struct
    {
        UINT nEdit;
        UINT nText;
    } units[] = {{IDC_DROUTE_MS, IDS_SKIN_DELAY_MS},
                 {IDC_DROUTE_CM, IDS_SKIN_DELAY_CM},
                 {IDC_DROUTE_INCH, IDS_SKIN_DELAY_INCH}};
    // The up button bounds the captions on the right.
    const QRectF rcUp(strip.ControlRect(IDC_DROUTE_UP));
    for (const auto& unit : units) {
        const QRectF rcEdit(strip.ControlRect(unit.nEdit));
        PaintWell(painter, rcEdit);
        // The caption starts 4 pixels right of the edit and ends 2 pixels before the up button
        // (width = up.left - edit.right - 6). It reaches 2 pixels above and below the edit, so its
        // text is centred on the edit.
        PaintCaption(painter,
                     QRectF(rcEdit.right() + 4, rcEdit.top() - 2, rcUp.left() - rcEdit.right() - 6,
                            rcEdit.height() + 4),
                     CStringTable::Text(unit.nText, bChinese), Qt::AlignLeft | Qt::AlignVCenter);
    }
}

constexpr SkinDef DelayStripBackground(UINT nId)
{
    // One 104 x 201 image is shared by every delay strip.
    return {nId, SkinKind::Panel, 104, 201, S::Normal, SkinTone::Neutral, SkinGlyph::None, CUR, 0,
            0,   &PaintDelayStrip};
}

// The reset button: its words on a face.
constexpr SkinDef ResetFace(UINT nId, SkinState state, SkinLang lang)
{
    // No painter is given, so the face is drawn from its state, tone and text id alone.
    return {nId,  SkinKind::Face,       75, 21, state, SkinTone::Neutral, SkinGlyph::None,
            lang, IDS_SKIN_DELAY_RESET, 0};
}

// Group button k (1..6): its number; lit in the group's own colour while checked.
constexpr QRgb kGroupColours[6] = {0xFFE04848, 0xFF2EAD67, 0xFF3A82FF,
                                   0xFFE0A020, 0xFF9A5AD8, 0xFF20A8B8};

// nArg carries the group number. Only Checked lights the face in the group's colour; Pressed
// changes the unlit gradient and moves the number.
void PaintGroupFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const int nGroup = skin.nArg;
    const bool bLit = skin.state == S::Checked;
    const bool bPressed = skin.state == S::Pressed;
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    // Groups 1..6 map to entries 0..5; a seventh group would wrap round to the first colour.
    const QColor colour = QColor::fromRgba(kGroupColours[(nGroup - 1) % 6]);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    // An unlit pressed face starts from a darker top (red 0xE2 instead of 0xFB), which reads as
    // pushed in.
    fill.setColorAt(0.0, bLit ? colour.lighter(115) : QColor(bPressed ? 0xE2 : 0xFB, 0xE4, 0xEE));
    fill.setColorAt(1.0, bLit ? colour : QColor(0xDD, 0xE0, 0xEA));
    painter.setPen(QPen(bLit ? colour.darker(130) : QColor::fromRgba(kLineStrong), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 3, 3);
    if (!bLit) { // the group's colour as a mark under the number
        // On a 19 x 17 face this mark is 11 x 2 pixels at x 4, y 13.
        painter.fillRect(QRectF(4, size.height() - 4, size.width() - 8, 2), colour);
    }
    painter.setFont(CFont::MakeFont(-11, 700));
    painter.setPen(bLit ? QColor(Qt::white) : QColor::fromRgba(kInk));
    // A normal or checked face draws the number 1 pixel high; a pressed face draws it 1 pixel to
    // the right at the true centre, so it appears to sink.
    painter.drawText(rect.translated(bPressed ? 1 : 0, bPressed ? 0 : -1), Qt::AlignCenter,
                     QString::number(nGroup));
}

// The face's words are the number itself, so it has no text id and no language.
constexpr SkinDef GroupFace(UINT nId, int nGroup, SkinState state)
{
    return {nId,
            SkinKind::Face,
            19,
            17,
            state,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            nGroup,
            &PaintGroupFace};
}

// Expands to three entries in the order normal, pressed, checked. The ids in a set are not in
// sequence, so each must be given explicitly.
#define GROUP_SET(k, normal, pressed, checked)                                                     \
    GroupFace(normal, k, S::Normal), GroupFace(pressed, k, S::Pressed),                            \
        GroupFace(checked, k, S::Checked)

// Up and down: a triangle pointing the way the delay goes.
void PaintStepFace(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    // The plain face is drawn first with no text, and the arrow is drawn over it.
    CSkinPainter::PaintFace(painter, skin, size, QString());
    const bool bUp = skin.nArg != 0;
    // Pressing moves the arrow 1 pixel right and down: on a 16 x 15 face its centre goes from (8,
    // 7.5) to (9, 8.5).
    const qreal d = skin.state == S::Pressed ? 1 : 0;
    const QPointF c(size.width() / 2.0 + d, size.height() / 2.0 + d);
    QPainterPath arrow;
    // The triangle is 8 pixels wide and 5 tall. For up, the base is 2 below the centre and the tip
    // 3 above; down mirrors this.
    arrow.moveTo(c.x() - 4, c.y() + (bUp ? 2 : -2));
    arrow.lineTo(c.x() + 4, c.y() + (bUp ? 2 : -2));
    arrow.lineTo(c.x(), c.y() + (bUp ? -3 : 3));
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kInk));
    painter.drawPath(arrow);
}

constexpr SkinDef StepFace(UINT nId, bool bUp, SkinState state)
{
    // nArg is 1 for up and 0 for down, which PaintStepFace reads back.
    return {nId,
            SkinKind::Face,
            16,
            15,
            state,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            bUp ? 1 : 0,
            &PaintStepFace};
}

// ---- phase dialog

// Horizontal slider channels. The sliders place their thumb 62 pixels below the channel's
// top (their top margin), so the groove runs at the thumb's middle with ticks under it and
// the channel above it is clear.
constexpr int kGrooveY = 73;

// Ticks and the groove run from 8 pixels inside each end. Example with a 190-pixel channel: they
// span x 8..182, the 11 ticks are 17.4 pixels apart, and ticks 0, 5 and 10 are 6 pixels long while
// the rest are 3.
void PaintHorizontalChannel(QPainter& painter, const SkinDef&, const QSize& size, bool)
{
    const qreal left = 8;
    const qreal right = size.width() - 8;
    painter.setPen(QPen(QColor::fromRgba(kLineStrong), 1.0));
    for (int i = 0; i <= 10; ++i) {
        const qreal x = left + (right - left) * i / 10.0;
        const qreal len = (i % 5 == 0) ? 6 : 3;
        // Ticks start 13 pixels under the groove's centre (y 86), which clears a 22-pixel thumb
        // centred there, since it reaches down to y 84.
        painter.drawLine(QPointF(x, kGrooveY + 13), QPointF(x, kGrooveY + 13 + len));
    }
    painter.setPen(QPen(QColor(0x1A, 0x1E, 0x2B), 1.0));
    painter.setBrush(QColor(0x2A, 0x2F, 0x40));
    // The groove is 5 pixels tall, centred on kGrooveY (y 70.5..75.5), and stretches 2 pixels past
    // the outer ticks.
    painter.drawRoundedRect(QRectF(left - 2, kGrooveY - 2.5, right - left + 4, 5), 2.5, 2.5);
}

constexpr SkinDef HorizontalChannel(UINT nId, short cx)
{
    // Every channel is 96 pixels tall so that kGrooveY lies inside it; only the length varies.
    return {nId,
            SkinKind::Channel,
            cx,
            96,
            S::Normal,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            0,
            &PaintHorizontalChannel};
}

// An upright thumb; nArg: 0 plain, 1 accent (the frequency), 2 alert (inverted polarity).
void PaintUprightThumb(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const QRectF rect(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    painter.setPen(QPen(QColor(0x7C, 0x83, 0x9C), 1.0));
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, QColor(0xFB, 0xFC, 0xFF));
    fill.setColorAt(1.0, QColor(0xD4, 0xD8, 0xE5));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 3, 3);
    // Any nArg other than 1 or 2 gives the plain ink mark.
    const QRgb mark = skin.nArg == 2 ? kAlert : skin.nArg == 1 ? kAccent : kInk;
    painter.setPen(QPen(QColor::fromRgba(mark), 2.0));
    // A 2-pixel vertical line down the thumb's middle, 4 pixels short of each end: 14 pixels long
    // on a 22-pixel thumb.
    painter.drawLine(QPointF(size.width() / 2.0, 4),
                     QPointF(size.width() / 2.0, size.height() - 4));
}

constexpr SkinDef UprightThumb(UINT nId, int nLook)
{
    return {nId,
            SkinKind::Thumb,
            12,
            22,
            S::Normal,
            SkinTone::Neutral,
            SkinGlyph::None,
            SkinLang::Neutral,
            0,
            nLook,
            &PaintUprightThumb};
}

void PaintPhaseBackground(QPainter& painter, const SkinDef&, const QSize& size, bool bChinese)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kDialogBack));
    const CDialogBuilder dialog(IDD_PHASE_SETTING_DLG);
    // The panel starts at (6.5, 64.5), is 150 tall and leaves a 6.5-pixel margin on each side.
    FillPanel(painter, QRectF(6.5, 64.5, size.width() - 13.0, 150));
    // Columns whose title sits above a control; only the two edits get a well, and polarity gets
    // its title alone.
    const struct
    {
        UINT nControl;
        UINT nText;
        bool bWell;
    } columns[] = {{IDC_PHASE_POLARITY, IDS_SKIN_PHASE_POLARITY, false},
                   {IDC_PHASE_EDIT, IDS_SKIN_PHASE_PHASE, true},
                   {IDC_PHASE_FREQ_EDIT, IDS_SKIN_PHASE_FREQ, true}};
    for (const auto& column : columns) {
        const QRectF rc(dialog.ControlRect(column.nControl));
        if (column.bWell)
            PaintWell(painter, rc);
        // The title is 80 pixels wider than the control, centred over it, and ends 2 pixels above
        // it (16 above the top, 14 tall).
        PaintCaption(painter, QRectF(rc.left() - 40, rc.top() - 16, rc.width() + 80, 14),
                     CStringTable::Text(column.nText, bChinese), Qt::AlignCenter, true);
    }
    const QRectF rcFreq(dialog.ControlRect(IDC_PHASE_FREQ_EDIT));
    // The unit is written directly rather than taken from the string table, so it is the same in
    // both languages; it sits 4 pixels right of the frequency edit.
    PaintCaption(painter, QRectF(rcFreq.right() + 4, rcFreq.top() - 2, 24, rcFreq.height() + 4),
                 QStringLiteral("Hz"), Qt::AlignLeft | Qt::AlignVCenter);
}

constexpr SkinDef PhaseBackground(UINT nId, SkinLang lang)
{
    // Unlike the delay backgrounds, the phase background has one image per language, chosen by
    // lang.
    return {
        nId, SkinKind::Panel,      678, 299, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
        0,   &PaintPhaseBackground};
}

// Each entry pairs a resource id with its size, state and look. Entries that name no painter carry
// only the data their face or channel is drawn from.
constexpr SkinDef kSkins[] = {
    // Delay window: backgrounds, reset (1231 and 1232 Chinese, 1250 and 1251 English),
    // groups 1..6 (normal, pressed, checked), up, down and the slider's channel.
    DelayWindowBackground(IDB_DELAY_WINDOW_BACK),
    DelayStripBackground(IDB_DROUTE_BACK),
    ResetFace(IDB_DELAY_RESET_CN, S::Normal, CN),
    ResetFace(IDB_DELAY_RESET_CN_PRESSED, S::Pressed, CN),
    ResetFace(IDB_DELAY_RESET_EN, S::Normal, EN),
    ResetFace(IDB_DELAY_RESET_EN_PRESSED, S::Pressed, EN),
    GROUP_SET(1, 1242, 1243, 1244),
    GROUP_SET(2, 1240, 1237, 1239),
    GROUP_SET(3, 1236, 1241, 1238),
    GROUP_SET(4, 1233, 1234, 1235),
    GROUP_SET(5, 1268, 1269, 1270),
    GROUP_SET(6, 1271, 1272, 1273),
    StepFace(IDB_DROUTE_UP, true, S::Normal),
    StepFace(IDB_DROUTE_UP_PRESSED, true, S::Pressed),
    StepFace(IDB_DROUTE_DOWN, false, S::Normal),
    StepFace(IDB_DROUTE_DOWN_PRESSED, false, S::Pressed),
    {IDB_DROUTE_CHANNEL, SkinKind::Channel, 22, 49, S::Normal, SkinTone::Neutral, SkinGlyph::None,
     SkinLang::Neutral, 0, 0},

    // Phase dialog: backgrounds, the sliders' channels and thumbs.
    PhaseBackground(IDB_PHASE_BACK_CN, CN),
    PhaseBackground(IDB_PHASE_BACK_EN, EN),
    HorizontalChannel(IDB_PHASE_CHANNEL, 190),
    HorizontalChannel(IDB_PHASE_CHANNEL_2, 216),
    UprightThumb(IDB_PHASE_THUMB, 0),
    UprightThumb(IDB_PHASE_THUMB_INV, 2),
    UprightThumb(IDB_PHASE_FREQ_THUMB, 1),
};

#undef GROUP_SET

} // namespace

// The span views the static array, so it stays valid for the life of the program.
const std::span<const SkinDef> g_SkinsOutputWindows{kSkins};
