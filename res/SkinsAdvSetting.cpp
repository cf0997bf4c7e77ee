// Skins of the advanced setting dialog: its backgrounds (660 x 256) with the group
// captions and the labels of its fields, the EQ-curve display switch, the Apply, Load
// default and quit buttons, and the faces of the (hidden) source button. Each face has the
// size of its template rectangle.
//
// The backgrounds carry a dark well under every numeric edit (the edits draw light text on
// what lies beneath) and the words beside and under them.
#include "res/CDialogBuilder.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsAdvSetting.h"
#include "res/ResourceIdsInput.h"

#include <QLinearGradient>
#include <QPainter>

using namespace SkinPalette;

namespace {

using S = SkinState;
constexpr SkinLang CN = SkinLang::Chinese;
constexpr SkinLang EN = SkinLang::English;

void FillPanel(QPainter& painter, const QRectF& rect)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, QColor::fromRgba(kPanelLight));
    fill.setColorAt(1.0, QColor::fromRgba(kPanel));
    painter.setPen(QPen(QColor::fromRgba(kLine), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 5, 5);
}

void PaintWell(QPainter& painter, const QRectF& rcEdit)
{
    const QRectF well = rcEdit.adjusted(-1.5, -1.5, 1.5, 1.5);
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(QColor::fromRgba(kHeaderBottom));
    painter.drawRoundedRect(well, 2.5, 2.5);
}

void PaintText(QPainter& painter, const QRectF& rect, UINT nText, bool bChinese, int nAlign,
               bool bTitle = false)
{
    QFont font = CFont::MakeFont(bTitle ? -12 : -11, bTitle ? 700 : 400);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(bTitle ? kInkMuted : kInk));
    painter.drawText(rect, nAlign | Qt::TextWordWrap, CStringTable::Text(nText, bChinese));
}

QRectF Rect(UINT nId)
{
    static const CDialogBuilder dialog(IDD_ADV_SETING);
    return QRectF(dialog.ControlRect(nId));
}

// A group: a panel from the caption's line down to the bottom given, the caption above.
void PaintGroup(QPainter& painter, const QRectF& panel, UINT nCaption, bool bChinese)
{
    FillPanel(painter, panel);
    PaintText(painter, QRectF(panel.left() + 8, panel.top() + 2, panel.width() - 16, 16), nCaption,
              bChinese, Qt::AlignLeft | Qt::AlignVCenter, true);
}

// The label left of a control, right-aligned against it.
void PaintLabelLeft(QPainter& painter, UINT nControl, UINT nText, bool bChinese, double dLeft)
{
    const QRectF rc = Rect(nControl);
    PaintText(painter, QRectF(dLeft, rc.top() - 3, rc.left() - dLeft - 6, rc.height() + 6), nText,
              bChinese, Qt::AlignRight | Qt::AlignVCenter);
}

void PaintBackground(QPainter& painter, const SkinDef& skin, const QSize& size, bool)
{
    const bool bChinese = skin.lang == CN;
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(kDialogBack));
    painter.setRenderHint(QPainter::Antialiasing);

    // Left column: network, input option, EQ curve display.
    const QRectF rcIp = Rect(IDC_ADV_IP);
    const QRectF rcApply = Rect(IDC_ADV_APPLY);
    const double dLeft = 6.5;
    const double dRight = Rect(IDC_ADV_CHANNELS).left() - 8.5;
    PaintGroup(painter, QRectF(dLeft, 6.5, dRight - dLeft, rcApply.bottom() + 6 - 6.5),
               IDS_ADV_SKIN_NETWORK, bChinese);
    PaintLabelLeft(painter, IDC_ADV_IP, IDS_ADV_SKIN_IP, bChinese, dLeft + 4);
    PaintLabelLeft(painter, IDC_ADV_PORT, IDS_ADV_SKIN_PORT, bChinese, dLeft + 4);
    PaintWell(painter, Rect(IDC_ADV_PORT));
    (void)rcIp;

    const QRectF rcNoise = Rect(IDC_ADV_NOISE);
    const double dInputTop = rcApply.bottom() + 12.5;
    PaintGroup(painter, QRectF(dLeft, dInputTop, dRight - dLeft, rcNoise.bottom() + 10 - dInputTop),
               IDS_ADV_SKIN_INPUT, bChinese);
    PaintLabelLeft(painter, IDC_ADV_NOISE, IDS_ADV_SKIN_NOISE, bChinese, dLeft + 4);
    PaintWell(painter, rcNoise);

    const QRectF rcAux = Rect(IDC_ADV_AUX_DISPLAY);
    const double dEqTop = rcNoise.bottom() + 16.5;
    PaintGroup(painter, QRectF(dLeft, dEqTop, dRight - dLeft, size.height() - 6.5 - dEqTop),
               IDS_ADV_SKIN_EQ_CURVE, bChinese);
    (void)rcAux;

    // Right: the output limiter with its list, curve and the four fields.
    const QRectF rcList = Rect(IDC_ADV_CHANNELS);
    const double dLimitLeft = rcList.left() - 4.5;
    PaintGroup(painter,
               QRectF(dLimitLeft, 6.5, size.width() - 6.5 - dLimitLeft, size.height() - 13.0),
               IDS_ADV_SKIN_LIMIT, bChinese);
    const struct
    {
        UINT nEdit;
        UINT nText;
    } fields[] = {{IDC_ADV_LIMIT_ATTACK, IDS_ADV_SKIN_ATTACK},
                  {IDC_ADV_LIMIT_RELEASE, IDS_ADV_SKIN_RELEASE},
                  {IDC_ADV_LIMIT_THRESHOLD, IDS_ADV_SKIN_DBU},
                  {IDC_ADV_LIMIT_LEVEL, IDS_ADV_SKIN_LEVEL}};
    for (const auto& field : fields) {
        const QRectF rcEdit = Rect(field.nEdit);
        PaintWell(painter, rcEdit);
        PaintText(painter, QRectF(rcEdit.center().x() - 45, rcEdit.bottom() + 3, 90, 14),
                  field.nText, bChinese, Qt::AlignHCenter | Qt::AlignTop);
    }
}

constexpr SkinDef Background(UINT nId, SkinLang lang)
{
    return {nId, SkinKind::Panel, 660, 256, S::Normal, SkinTone::Neutral, SkinGlyph::None, lang, 0,
            0,   &PaintBackground};
}

constexpr SkinDef Face(UINT nId, short cx, short cy, SkinState state, SkinLang lang, UINT nText,
                       SkinTone tone = SkinTone::Neutral)
{
    return {nId, SkinKind::Face, cx, cy, state, tone, SkinGlyph::None, lang, nText, 0};
}

// Button sizes: the template's 39 x 12 buttons, the 52 x 12 "Load default" button (its
// words fit whole at the smallest text size), the 50 x 9 switch and the 67 x 10 source
// button in pixels.
constexpr short kButtonCx = 59;
constexpr short kButtonCy = 21;
constexpr short kDefaultCx = 79;
constexpr short kSwitchCx = 75;
constexpr short kSwitchCy = 16;
constexpr short kSourceCx = 101;
constexpr short kSourceCy = 18;

#define BUTTON_SET(first, cx, lang, text)                                                          \
    Face((first), cx, kButtonCy, S::Normal, lang, text),                                           \
        Face((first) + 1, cx, kButtonCy, S::Pressed, lang, text),                                  \
        Face((first) + 2, cx, kButtonCy, S::Hover, lang, text),                                    \
        Face((first) + 3, cx, kButtonCy, S::Disabled, lang, text)

#define SOURCE_FACES(s)                                                                            \
    Face(IDB_ADV_SOURCE_CN + (s), kSourceCx, kSourceCy, S::Normal, CN, IDS_IN_SOURCE_FIRST + (s)), \
        Face(IDB_ADV_SOURCE_HOVER_CN + (s), kSourceCx, kSourceCy, S::Hover, CN,                    \
             IDS_IN_SOURCE_FIRST + (s)),                                                           \
        Face(IDB_ADV_SOURCE_EN + (s), kSourceCx, kSourceCy, S::Normal, EN,                         \
             IDS_IN_SOURCE_FIRST + (s)),                                                           \
        Face(IDB_ADV_SOURCE_HOVER_EN + (s), kSourceCx, kSourceCy, S::Hover, EN,                    \
             IDS_IN_SOURCE_FIRST + (s))

constexpr SkinDef kSkins[] = {
    Background(IDB_ADV_BACK_EN, EN),
    Background(IDB_ADV_BACK_CN, CN),
    // The EQ-curve display switch: its off look and its on look, at rest and under the
    // pointer.
    Face(IDB_ADV_AUX_OFF_EN, kSwitchCx, kSwitchCy, S::Normal, EN, IDS_ADV_AUX_OFF),
    Face(IDB_ADV_AUX_OFF_HOVER_EN, kSwitchCx, kSwitchCy, S::Hover, EN, IDS_ADV_AUX_OFF),
    Face(IDB_ADV_AUX_ON_EN, kSwitchCx, kSwitchCy, S::Checked, EN, IDS_ADV_AUX_ON, SkinTone::Good),
    Face(IDB_ADV_AUX_ON_HOVER_EN, kSwitchCx, kSwitchCy, S::CheckedHover, EN, IDS_ADV_AUX_ON,
         SkinTone::Good),
    Face(IDB_ADV_AUX_OFF_CN, kSwitchCx, kSwitchCy, S::Normal, CN, IDS_ADV_AUX_OFF),
    Face(IDB_ADV_AUX_OFF_HOVER_CN, kSwitchCx, kSwitchCy, S::Hover, CN, IDS_ADV_AUX_OFF),
    Face(IDB_ADV_AUX_ON_CN, kSwitchCx, kSwitchCy, S::Checked, CN, IDS_ADV_AUX_ON, SkinTone::Good),
    Face(IDB_ADV_AUX_ON_HOVER_CN, kSwitchCx, kSwitchCy, S::CheckedHover, CN, IDS_ADV_AUX_ON,
         SkinTone::Good),
    BUTTON_SET(IDB_ADV_APPLY_EN, kButtonCx, EN, IDS_ADV_APPLY),
    BUTTON_SET(IDB_ADV_APPLY_CN, kButtonCx, CN, IDS_ADV_APPLY),
    BUTTON_SET(IDB_ADV_DEFAULT_EN, kDefaultCx, EN, IDS_ADV_DEFAULT),
    BUTTON_SET(IDB_ADV_DEFAULT_CN, kDefaultCx, CN, IDS_ADV_DEFAULT),
    // The quit button: normal, hover, pressed.
    Face(IDB_ADV_QUIT_EN, kButtonCx, kButtonCy, S::Normal, EN, IDS_ADV_QUIT),
    Face(IDB_ADV_QUIT_EN + 1, kButtonCx, kButtonCy, S::Hover, EN, IDS_ADV_QUIT),
    Face(IDB_ADV_QUIT_EN + 2, kButtonCx, kButtonCy, S::Pressed, EN, IDS_ADV_QUIT),
    Face(IDB_ADV_QUIT_CN, kButtonCx, kButtonCy, S::Normal, CN, IDS_ADV_QUIT),
    Face(IDB_ADV_QUIT_CN + 1, kButtonCx, kButtonCy, S::Hover, CN, IDS_ADV_QUIT),
    Face(IDB_ADV_QUIT_CN + 2, kButtonCx, kButtonCy, S::Pressed, CN, IDS_ADV_QUIT),
    SOURCE_FACES(0),
    SOURCE_FACES(1),
    SOURCE_FACES(2),
    SOURCE_FACES(3),
    SOURCE_FACES(4),
    SOURCE_FACES(5),
    SOURCE_FACES(6),
};

#undef BUTTON_SET
#undef SOURCE_FACES

} // namespace

const std::span<const SkinDef> g_SkinsAdvSetting{kSkins};
