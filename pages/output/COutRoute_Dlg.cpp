/*
 * Builds and runs one output channel's strip. The constructor binds the template's controls to
 * members, widens the gain and phase edits, sets ranges, scales and skins, and filters the events
 * of the strip and its direct children. The view's display setters change what the controls show
 * and the fields that record it (m_bOn, m_bPolarity, m_nDelay, m_bSource). User actions arrive as
 * WM_COMMAND and slider messages through OnProgramMessage, update those fields and go to the
 * view's target through Post. Until Bind or SetChannel runs, m_nChannel is 0, so every posted
 * message names output 0.
 */
#include "pages/output/COutRoute_Dlg.h"

#include "controls/base/DrawText.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SpeakerMap.h"
#include "pages/output/CPhaseSettingDlg.h"
#include "pages/output/IOutputHost.h"
#include "platform/IMessageTarget.h"
#include "platform/MessageMap.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CMenu.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>

// The snapshot buffers in OnTypeButton are copied with memcpy using sizeof of both the member copy
// and the local buffer, so the two sizes must equal the program map's size.
static_assert(COutRoute_Dlg::kSpeakerMapSize == SPEAKER_MAP_SIZE);

namespace {

// Gain positions 0..600 shared by the gain spin and the fader; with the edit's scale of 0.1 they
// span 60 units.
constexpr int kGainMax = 600;
// Phase positions 20..200; the phase edit's offset of 20 matches the lower bound.
constexpr int kPhaseMin = 20;
constexpr int kPhaseMax = 200;
// Delay positions 0..960, the same range the delay window clamps stored delays to.
constexpr int kDelayMax = 960;

// Type-button caption colours: normal, hot (hover and pressed) and disabled.
constexpr COLORREF kTypeText = RGB(220, 220, 220);
constexpr COLORREF kTypeTextHot = RGB(255, 102, 0);
constexpr COLORREF kTypeTextDisabled = RGB(210, 210, 210);

// Polarity faces (normal, pressed, hover) by style (0 degree images, 1 word images) and
// polarity (0 normal, 1 inverted). The hover face is the polarity's own (not the other
// polarity's, which left a click looking undone while the pointer stayed on the button).
constexpr UINT kPolarityFaces[2][2][3] = {
    {{4370, 4371, 4372}, {4373, 4374, 4375}},
    {{4380, 4381, 4382}, {4383, 4384, 4385}},
};

// The six faces of each mix-source toggle, on and off.
struct SourceFaces
{
    UINT on[6];
    UINT off[6];
};
// Row s - 1 belongs to mix source s; its six ids go to SetBitmaps in order, from the on or the off
// row.
constexpr SourceFaces kSourceFaces[COutRoute_Dlg::kSources] = {
    {{1061, 1117, 1060, 1060, 1061, 1061}, {1060, 1059, 1061, 1061, 1059, 1060}},
    {{1064, 1118, 1063, 1063, 1062, 1064}, {1063, 1062, 1064, 1064, 1062, 1063}},
    {{1067, 1119, 1066, 1066, 1065, 1067}, {1066, 1065, 1067, 1067, 1065, 1066}},
    {{1070, 1120, 1069, 1069, 1068, 1070}, {1069, 1068, 1070, 1070, 1068, 1069}},
    {{1073, 1121, 1072, 1072, 1071, 1073}, {1072, 1071, 1073, 1073, 1071, 1072}},
    {{1076, 1122, 1075, 1075, 1074, 1076}, {1075, 1074, 1076, 1076, 1074, 1075}},
    {{1078, 1123, 1088, 1088, 1077, 1078}, {1088, 1077, 1078, 1078, 1077, 1088}},
    {{1081, 1124, 1080, 1080, 1079, 1081}, {1080, 1079, 1081, 1081, 1079, 1080}},
    {{1049, 1109, 1047, 1047, 1048, 1049}, {1047, 1048, 1049, 1049, 1048, 1047}},
    {{1052, 1110, 1051, 1051, 1050, 1052}, {1051, 1050, 1052, 1052, 1050, 1051}},
    {{1055, 1111, 1054, 1054, 1053, 1055}, {1054, 1053, 1055, 1055, 1053, 1054}},
    {{1058, 1112, 1057, 1057, 1056, 1058}, {1057, 1056, 1058, 1058, 1056, 1057}},
    {{1091, 1115, 1090, 1090, 1089, 1091}, {1090, 1089, 1091, 1091, 1089, 1090}},
    {{1094, 1116, 1093, 1093, 1092, 1094}, {1093, 1092, 1094, 1094, 1092, 1093}},
    {{1084, 1113, 1083, 1083, 1082, 1084}, {1083, 1082, 1084, 1084, 1082, 1083}},
    {{1087, 1114, 1086, 1086, 1085, 1087}, {1086, 1085, 1087, 1087, 1085, 1086}},
};

// Where each speaker type's item sits in the popup: the submenu path (positions from the
// popup down, none for the popup itself) and the position in that submenu. The rear
// midrange types 25..30 are interleaved with the rear tweeters and woofers.
struct TypeItemPlace
{
    // Submenu positions from the popup downward; only the first nDepth entries are read.
    int nPath[2];
    // 0 for the popup itself (type 0), 1 for the centre and sub submenus, 2 for the front and rear
    // side submenus.
    int nDepth;
    int nPosition;
};
// kFront, kRear, kCenter and kSub are positions in the popup, and position 0 holds the item of
// type 0; kLeft and kRight are positions inside the front or rear submenu.
constexpr int kFront = 1, kRear = 2, kCenter = 3, kSub = 4, kLeft = 0, kRight = 1;
// Indexed by type. For example, type 14 walks popup submenu 2 (kRear), then its submenu 0 (kLeft),
// and its item is at position 2, between types 13 and 25.
constexpr TypeItemPlace kTypePlaces[SPEAKER_TYPE_MAX + 1] = {
    {{0, 0}, 0, 0},                                                               // 0 NULL
    {{kFront, kLeft}, 2, 0},  {{kFront, kLeft}, 2, 1},  {{kFront, kLeft}, 2, 2},  // 1-3
    {{kFront, kLeft}, 2, 3},  {{kFront, kLeft}, 2, 4},  {{kFront, kLeft}, 2, 5},  // 4-6
    {{kFront, kRight}, 2, 0}, {{kFront, kRight}, 2, 1}, {{kFront, kRight}, 2, 2}, // 7-9
    {{kFront, kRight}, 2, 3}, {{kFront, kRight}, 2, 4}, {{kFront, kRight}, 2, 5}, // 10-12
    {{kRear, kLeft}, 2, 0},   {{kRear, kLeft}, 2, 2},   {{kRear, kLeft}, 2, 5},   // 13-15
    {{kRear, kRight}, 2, 0},  {{kRear, kRight}, 2, 2},  {{kRear, kRight}, 2, 5},  // 16-18
    {{kCenter, 0}, 1, 0},     {{kCenter, 0}, 1, 1},     {{kCenter, 0}, 1, 2},     // 19-21
    {{kSub, 0}, 1, 0},        {{kSub, 0}, 1, 1},        {{kSub, 0}, 1, 2},        // 22-24
    {{kRear, kLeft}, 2, 1},   {{kRear, kLeft}, 2, 3},   {{kRear, kLeft}, 2, 4},   // 25-27
    {{kRear, kRight}, 2, 1},  {{kRear, kRight}, 2, 3},  {{kRear, kRight}, 2, 4},  // 28-30
};

// A printable character typed into an edit that already holds its limit of nLimit
// characters (the selection, which the character replaces, not counted; 0: no limit).
bool ExceedsLimit(const QObject* pWatched, const QKeyEvent& key, int nLimit)
{
    // Non-printable keys (arrows, Backspace, Delete) and an empty key text always pass, so a full
    // edit can still be edited.
    if (nLimit == 0 || key.text().isEmpty() || !key.text().at(0).isPrint())
        return false;
    // Only reached for the three numeric edits, because TypingLimit returns 0 for every other
    // object. For example, the gain edit holding "123456" with two characters selected counts 6 -
    // 2 = 4 < 6 and takes the character; with nothing selected it counts 6 and the key is
    // swallowed.
    const auto* pEdit = static_cast<const QLineEdit*>(pWatched);
    return pEdit->text().size() - pEdit->selectedText().size() >= nLimit;
}

// These keys end typing in an edit: the filter moves the focus to the strip and stops them.
bool IsStopKey(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape ||
           nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab;
}

// A name of the string table as it reads on the button ("FL-M && T" reads "FL-M & T").
QString ShownName(QString strName)
{
    // Every "&&" pair becomes one "&", so the width test and the accessible name use the text as
    // it is drawn.
    return strName.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The caption's font: the program's 14-pixel text font, or its 12-pixel one for a name
// that would not fit the button ("R-Subwoofer", the five-character Chinese names; the
// button is as wide as the longest name needs at that size).
const CFont& CaptionFont(const QString& strShown, int nWidth)
{
    // nWidth is the button width minus 4 pixels, a margin left for the button's frame.
    if (QFontMetrics(g_fontText14.Font()).horizontalAdvance(strShown) <= nWidth)
        return g_fontText14;
    return g_fontText12;
}

} // namespace

// Control ids of sources 1..16 in order; OnCommand maps an id back to its source by searching this
// array.
const std::array<UINT, COutRoute_Dlg::kSources> COutRoute_Dlg::kSourceIds = {
    2819, 2820, 2821, 2822, 2823, 2824, 2831, 2832, 2833, 2834, 2835, 2836, 2837, 2838, 2839, 2840,
};

// m_pParent is taken once from the host; a host whose ViewTarget is null, such as CNullOutputHost,
// makes every Post do nothing.
COutRoute_Dlg::COutRoute_Dlg(IOutputHost& host, QWidget* pParent)
    : CMsgWnd<QWidget>(pParent), m_pView(&host), m_pParent(host.ViewTarget())
{
    setObjectName(QStringLiteral("OutputStrip"));
    setFocusPolicy(Qt::ClickFocus);
    // Each Bind pairs a template control id with a member; Build then creates and places all of
    // them as children of the strip.
    CDialogBuilder builder(IDD_OUTROUTE_DLG);
    builder.Bind(IDC_STRIP_SELECT, &m_btnSelect);
    builder.Bind(IDC_STRIP_TYPE, &m_btnType);
    builder.Bind(IDC_STRIP_FADER, &m_sliderGain);
    builder.Bind(IDC_STRIP_GAIN, &m_editGain);
    builder.Bind(IDC_STRIP_PHASE, &m_editPhase);
    builder.Bind(IDC_STRIP_POLARITY, &m_btnPolarity);
    builder.Bind(IDC_STRIP_MUTE, &m_btnMute);
    builder.Bind(IDC_STRIP_DELAY, &m_editDelay);
    builder.Bind(IDC_STRIP_GAIN_SPIN, &m_spinGain);
    builder.Bind(IDC_STRIP_PHASE_SPIN, &m_spinPhase);
    builder.Bind(IDC_STRIP_DELAY_SPIN, &m_spinDelay);
    builder.Bind(IDC_STRIP_LINK, &m_btnLink);
    for (int s = 0; s < kSources; ++s)
        builder.Bind(kSourceIds[s], &m_btnSource[s]);
    builder.Build(this);
    // The view gives the strip its size (91 x 210 pixels, narrower than the template,
    // whose right edge holds only the hidden mix-source toggles).
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The gain and phase edits take the width right of the fader (the skin's wells), so
    // that their longest texts ("-60.0dB") show whole.
    for (CNumEdit* pEdit : {&m_editGain, &m_editPhase}) {
        const QRect rc = pEdit->geometry();
        // Only left and width change; the template's top and height are kept.
        pEdit->setGeometry(kWideEditLeft, rc.top(), kWideEditWidth, rc.height());
    }
    // The select button's skin carries the channel's name.
    m_btnSelect.setText(QString());
    InitControls();

    // Installed on the strip and on direct children only; a widget nested deeper inside a control
    // is not filtered.
    installEventFilter(this);
    for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        pChild->installEventFilter(this);
}

COutRoute_Dlg::~COutRoute_Dlg()
{
    // The controls go before the strip's base: none may reach the filter on the way.
    for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        pChild->removeEventFilter(this);
    removeEventFilter(this);
}

void COutRoute_Dlg::InitControls()
{
    // Each spin holds the numeric value of its buddy edit; the command handlers read the value
    // back from the spin.
    m_spinGain.SetBuddy(&m_editGain);
    m_spinGain.SetRange32(0, kGainMax);
    m_editGain.SetScale(0.1);
    m_editGain.SetOffset(60.0);
    m_editGain.setFont(g_fontText12);
    m_editGain.SetKind(NK_DB_OFF_20, QString());
    // Edit and fader are linked both ways (see SetLinkedEdit below), so typing moves the fader and
    // dragging updates the edit.
    m_editGain.SetLinkedSlider(&m_sliderGain);
    m_editGain.setAccessibleName(QStringLiteral("Gain"));

    m_spinPhase.SetBuddy(&m_editPhase);
    m_spinPhase.SetRange32(kPhaseMin, kPhaseMax);
    m_editPhase.SetScale(1.0);
    m_editPhase.SetOffset(20.0);
    // The phase font is set before SetKind writes the first text, unlike the gain and delay edits,
    // whose fonts are set and then laid out again.
    m_editPhase.setFont(g_fontText14); // before the first text, laid out once
    m_editPhase.SetKind(NK_PHASE, QString());
    m_editPhase.setAccessibleName(QStringLiteral("Phase"));

    m_sliderGain.SetRange(0, kGainMax);
    m_sliderGain.SetMargins(6, 6, 1, 5);
    m_sliderGain.SetLinkedEdit(&m_editGain);
    m_sliderGain.setAccessibleName(QStringLiteral("Gain fader"));

    m_spinDelay.SetBuddy(&m_editDelay);
    m_spinDelay.SetRange32(0, kDelayMax);
    m_editDelay.setFont(g_fontText12);
    m_editDelay.SetKind(NK_DELAY_MS, QString());
    // The delay starts at position 0 until the view calls SetDelay.
    m_spinDelay.SetPos(0);
    m_editDelay.setAccessibleName(QStringLiteral("Delay"));

    m_btnMute.SetBitmaps(526, 527, 528, 0, 0, 0);
    m_btnMute.setAccessibleName(QStringLiteral("Mute"));
    m_btnLink.SetBitmaps(1018, 1018, 1018, 0, 0, 0);
    // The hover face repeats for the three checked states, so a checked type button draws like a
    // hovered one.
    m_btnType.SetBitmaps(594, 595, 596, 596, 596, 596);
    m_btnType.SetTextColors(kTypeText, kTypeTextHot, kTypeTextHot, kTypeText, kTypeText, kTypeText);
    m_btnType.SetDisabledBitmaps(641, 641);
    m_btnType.SetDisabledTextColor(kTypeTextDisabled);
    m_btnType.SetTextFormat(DT_CENTER);
    m_btnType.SetStateFonts(&g_fontText14, &g_fontText14, &g_fontText14, &g_fontText14,
                            &g_fontText14, &g_fontText14);
    m_btnType.SetDisabledFont(&g_fontText14);
    m_btnPolarity.setAccessibleName(QStringLiteral("Polarity"));
    m_btnSelect.setAccessibleName(QStringLiteral("Select"));
    // The style defaults to 1 (word images) and the polarity to 0.
    ShowPolarityImages();
    // All sixteen sources start off, which also fills m_bSource with 0.
    for (int s = 1; s <= kSources; ++s)
        SetSourceButton(s, 0);
}

// ---- display setters ------------------------------------------------------------------

void COutRoute_Dlg::SetGain(WORD wGain)
{
    // The slider and spin are set directly; nothing is posted and the channel is not marked
    // edited.
    m_sliderGain.SetValue(wGain);
    m_spinGain.SetPos(wGain);
}

void COutRoute_Dlg::SetDelay(WORD wDelay)
{
    m_spinDelay.SetPos(wDelay);
    // m_nDelay records the unclamped WORD given, which ShownDelay returns.
    m_nDelay = wDelay;
}

void COutRoute_Dlg::SetPhase(BYTE byPhase)
{
    m_spinPhase.SetPos(byPhase);
}

void COutRoute_Dlg::SetMute(BYTE byOn)
{
    // Any non-zero value counts as on in ShowMuteImages.
    m_bOn = byOn;
    ShowMuteImages();
}

// Each state with its own hover face: a click shows the new state at once, the pointer
// still on the button (the other state's face as the hover face looked like the old state).
void COutRoute_Dlg::ShowMuteImages()
{
    if (m_bOn != 0)
        m_btnMute.SetBitmaps(526, 527, IDB_STRIP_MUTE_ON_HOVER, 0, 0, 0);
    else
        m_btnMute.SetBitmaps(528, 530, IDB_STRIP_MUTED_HOVER, 0, 0, 0);
}

void COutRoute_Dlg::SetPolarity(BYTE byPolarity)
{
    m_bPolarity = byPolarity;
    ShowPolarityImages();
}

void COutRoute_Dlg::SetPolarityButtonStyle(int nStyle)
{
    m_nPolarityStyle = nStyle;
    ShowPolarityImages();
}

void COutRoute_Dlg::ShowPolarityImages()
{
    // Any non-zero style picks the word images and any non-zero polarity the inverted faces; the
    // checked faces repeat the unchecked ones.
    const UINT(&f)[3] = kPolarityFaces[m_nPolarityStyle != 0 ? 1 : 0][m_bPolarity != 0 ? 1 : 0];
    m_btnPolarity.SetBitmaps(f[0], f[1], f[2], f[0], f[1], f[2]);
}

void COutRoute_Dlg::SetSourceButton(int nSource, BYTE byLevel)
{
    // Sources count from 1; 0 or 17 and above are ignored without any change.
    if (nSource < 1 || nSource > kSources)
        return;
    m_bSource[nSource - 1] = byLevel;
    const SourceFaces& faces = kSourceFaces[nSource - 1];
    const UINT* f = byLevel != 0 ? faces.on : faces.off;
    m_btnSource[nSource - 1].SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
}

void COutRoute_Dlg::SetSelectButtonCheck(BOOL bCheck)
{
    m_btnSelect.SetCheck(bCheck);
}

BOOL COutRoute_Dlg::GetSelectButtonCheck() const
{
    return m_btnSelect.GetCheck();
}

void COutRoute_Dlg::SetSelectButtonBitmaps(UINT nNormal, UINT nDown, UINT nHover)
{
    // The hover id fills the hover slot and all three checked slots, so a checked select button
    // shows its hover face.
    m_btnSelect.SetBitmaps(nNormal, nDown, nHover, nHover, nHover, nHover);
}

void COutRoute_Dlg::SetBackgroundBitmap(UINT nId)
{
    m_nBackBitmap = nId;
    update();
}

void COutRoute_Dlg::SetFaderChannelBitmap(UINT nChannel, UINT nActive, BOOL bTransparent,
                                          COLORREF crKey)
{
    m_sliderGain.SetBitmapChannel(nChannel, nActive, bTransparent, crKey);
}

void COutRoute_Dlg::SetFaderThumbBitmap(UINT nThumb, UINT nActive, BOOL bTransparent,
                                        COLORREF crKey)
{
    m_sliderGain.SetBitmapThumb(nThumb, nActive, bTransparent, crKey);
}

void COutRoute_Dlg::ShowSpeakerTypeName()
{
    // The channel indexes g_bySpeakerMap past SPEAKER_MAP_OUTPUTS; an unbound or out-of-range
    // channel leaves the caption as it was.
    if (m_nChannel < 0 || m_nChannel >= OUTPUT_CHANNELS)
        return;
    const int nType = g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + m_nChannel];
    // The string id is the language's base id plus the type number, so type 0 reads the base
    // string itself.
    const QString strName =
        CStringTable::Text((g_bChineseUi ? IDS_SPEAKER_TYPE_CN : IDS_SPEAKER_TYPE_EN) + nType);
    // The button draws "&&" as one "&"; its accessible name is the caption as it reads.
    const QString strShown = ShownName(strName);
    // The font is picked from the shown text, and the same font is set for all six states and the
    // disabled state, so the caption does not change size on hover.
    const CFont& font = CaptionFont(strShown, m_btnType.width() - 4);
    m_btnType.SetStateFonts(&font, &font, &font, &font, &font, &font);
    m_btnType.SetDisabledFont(&font);
    m_btnType.setText(strName);
    m_btnType.setAccessibleName(strShown);
    m_btnType.update();
}

void COutRoute_Dlg::SetDelayUnit(int nUnit)
{
    switch (nUnit) {
    // 1 milliseconds, 2 centimetres, 3 inches; only the edit's kind changes, not the spin's
    // position or range.
    case 1:
        m_editDelay.SetKind(NK_DELAY_MS, QString());
        break;
    case 2:
        m_editDelay.SetKind(NK_DELAY_CM, QString());
        break;
    case 3:
        m_editDelay.SetKind(NK_DELAY_INCH, QString());
        break;
    default:
        break;
    }
}

void COutRoute_Dlg::RefreshLanguage()
{
    m_editGain.RefreshLanguage();
    m_editPhase.RefreshLanguage();
    m_editDelay.RefreshLanguage();
}

void COutRoute_Dlg::SetLinkButtonCheck(BOOL bCheck)
{
    m_btnLink.SetCheck(bCheck);
}

BOOL COutRoute_Dlg::GetLinkButtonCheck() const
{
    return m_btnLink.GetCheck();
}

// ---- the speaker-type menu ------------------------------------------------------------

QMenu* COutRoute_Dlg::GetTypeSubmenu(QMenu& popup, int nType)
{
    // Types outside 0..SPEAKER_TYPE_MAX have no row in kTypePlaces.
    if (nType < 0 || nType > SPEAKER_TYPE_MAX)
        return nullptr;
    const TypeItemPlace& place = kTypePlaces[nType];
    QMenu* pMenu = &popup;
    // Stops as soon as a submenu is missing, and the nullptr is returned to the caller.
    for (int d = 0; d < place.nDepth && pMenu != nullptr; ++d)
        pMenu = CMenu::GetSubMenu(pMenu, place.nPath[d]);
    return pMenu;
}

int COutRoute_Dlg::GetTypeItemPosition(int nType)
{
    if (nType < 0 || nType > SPEAKER_TYPE_MAX)
        return 0;
    return kTypePlaces[nType].nPosition;
}

void COutRoute_Dlg::UpdateTypeMenuStates(QMenu& popup)
{
    // The channel's own type, read from the snapshot whose channel byte OnTypeButton put back.
    const int nOwnType = m_bySpeakerMapCopy[SPEAKER_MAP_OUTPUTS + m_nChannel];
    for (int t = 0; t <= SPEAKER_TYPE_MAX; ++t) {
        QMenu* pMenu = GetTypeSubmenu(popup, t);
        if (pMenu == nullptr)
            continue;
        const QList<QAction*> actions = pMenu->actions();
        const int nPos = GetTypeItemPosition(t);
        // A menu with fewer items than the table expects leaves that type's item untouched.
        if (nPos >= actions.size())
            continue;
        QAction* pItem = actions[nPos];
        // Item 0 (no type) is always enabled and its check mark is left as it is.
        if (t == 0) {
            pItem->setEnabled(true);
            continue;
        }
        // Byte t of the snapshot holds the state of type t; a state matching none of the three
        // branches below leaves the item as it was.
        const BYTE byState = m_bySpeakerMapCopy[t];
        // The channel's own type is checked and stays choosable even though the snapshot marks it
        // in use by this channel.
        if (t == nOwnType) {
            CMenu::CheckItem(pItem, true);
            pItem->setEnabled(true);
        } else if (byState == SPEAKER_BLOCKED) {
            CMenu::CheckItem(pItem, false);
            pItem->setEnabled(false);
        } else if (byState == SPEAKER_IN_USE) {
            CMenu::CheckItem(pItem, true);
            pItem->setEnabled(false);
        } else if (byState == SPEAKER_FREE) {
            CMenu::CheckItem(pItem, false);
            pItem->setEnabled(true);
        }
    }
}

void COutRoute_Dlg::OnTypeButton()
{
    if (m_nChannel < 0 || m_nChannel >= OUTPUT_CHANNELS)
        return;
    // The popup in the interface language (the shared menu follows the language switch;
    // it is loaded here when it has not yet).
    const UINT nMenuId = g_bChineseUi ? IDR_SPEAKER_MENU_CN : IDR_SPEAKER_MENU_EN;
    // The shared menu is reloaded only when its id differs from the current language's menu.
    if (g_hMainMenu.GetMenuId() != nMenuId)
        LoadMainMenu(nMenuId);
    QMenu* pPopup = g_hMainMenu.GetSubMenu(0);
    if (pPopup == nullptr)
        return;

    // The states as if this channel had no type, taken on the program's map, which is then
    // put back byte for byte.
    const int nIndex = SPEAKER_MAP_OUTPUTS + m_nChannel;
    // Saves the channel's current type and the whole map, so everything below can be undone byte
    // for byte.
    const BYTE byOld = g_bySpeakerMap[nIndex];
    BYTE bySaved[SPEAKER_MAP_SIZE];
    std::memcpy(bySaved, g_bySpeakerMap, sizeof bySaved);
    // Release and Take act on the program's map as if the channel had given up its type, so the
    // snapshot shows every type this channel blocks as free.
    ReleaseSpeakerType(byOld, m_nChannel);
    g_bySpeakerMap[nIndex] = 0;
    TakeSpeakerType(0, 0);
    std::memcpy(m_bySpeakerMapCopy, g_bySpeakerMap, sizeof m_bySpeakerMapCopy);
    std::memcpy(g_bySpeakerMap, bySaved, sizeof bySaved);
    // The snapshot keeps the channel's real type in its own byte, which UpdateTypeMenuStates uses
    // to check the owned item.
    m_bySpeakerMapCopy[nIndex] = byOld;
    UpdateTypeMenuStates(*pPopup);

    // The popup opens 2 pixels below the button's lower left corner.
    const QPoint ptScreen = m_btnType.mapToGlobal(QPoint(0, m_btnType.height() + 2));
    const UINT nChosen = m_pView->TrackPopupMenu(*pPopup, ptScreen);
    // A dismissed menu returns 0, which is below the range, so nothing happens. Item 4107, for
    // example, passes the test and becomes type 7.
    if (nChosen < kFirstTypeItem || nChosen > kFirstTypeItem + SPEAKER_TYPE_MAX)
        return;
    // A greyed item cannot be chosen.
    const QAction* pItem = CMenu::FindItem(pPopup, nChosen);
    if (pItem == nullptr || !pItem->isEnabled())
        return;
    OnSpeakerTypeItem(static_cast<int>(nChosen - kFirstTypeItem));
}

void COutRoute_Dlg::OnSpeakerTypeItem(int nType)
{
    if (m_nChannel < 0 || m_nChannel >= OUTPUT_CHANNELS)
        return;
    // Compared with the live map, not the snapshot, so choosing the current type posts nothing.
    if (g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + m_nChannel] == nType)
        return;
    Post(WM_SET_OUTPUT_TYPE, static_cast<WPARAM>(m_nChannel), nType);
}

// ---- messages -------------------------------------------------------------------------

bool COutRoute_Dlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // Any message not listed is reported unhandled, so it falls through to the base window.
    static constexpr MessageMapEntry<COutRoute_Dlg> kMap[] = {
        {WM_COMMAND, &COutRoute_Dlg::OnCommand},
        {WM_SLIDER_MOVED, &COutRoute_Dlg::OnSliderMoved},
        {WM_SLIDER_MOVING, &COutRoute_Dlg::OnSliderMoving},
        {WM_COPY_CHANNEL, &COutRoute_Dlg::OnCopyChannel},
        {WM_PASTE_CHANNEL, &COutRoute_Dlg::OnPasteChannel},
        {WM_BITBUTTON_REPEAT, &COutRoute_Dlg::OnLinkButtonRepeat},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT COutRoute_Dlg::OnCommand(WPARAM wParam, LPARAM)
{
    // The control id is in the low 16 bits of wParam; the high word is ignored.
    const UINT nId = static_cast<UINT>(wParam & 0xFFFF);
    switch (nId) {
    case IDC_STRIP_MUTE:
        OnMuteButton();
        return 0;
    case IDC_STRIP_POLARITY:
        OnPolarityButton();
        return 0;
    case IDC_STRIP_SELECT:
        OnSelectButton();
        return 0;
    case IDC_STRIP_TYPE:
        OnTypeButton();
        return 0;
    case IDC_STRIP_GAIN:
    case IDC_STRIP_GAIN_SPIN:
        OnGainEditCommand();
        return 0;
    case IDC_STRIP_DELAY:
        OnDelayEditCommand();
        return 0;
    case IDC_STRIP_DELAY_SPIN:
        OnDelaySpinCommand();
        return 0;
    case IDC_STRIP_PHASE:
        OnPhaseEditCommand();
        return 0;
    case IDC_STRIP_PHASE_SPIN:
        OnPhaseSpinCommand();
        return 0;
    default:
        break;
    }
    // An id that matches no named control is looked up among the sixteen mix-source toggles; an
    // unknown id is dropped.
    for (int s = 0; s < kSources; ++s) {
        if (nId == kSourceIds[s]) {
            OnSourceButton(s + 1);
            break;
        }
    }
    return 0;
}

void COutRoute_Dlg::Post(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pParent != nullptr)
        m_pParent->PostMessage(nMsg, wParam, lParam);
}

void COutRoute_Dlg::MarkChannelEdited()
{
    // Writes 1 into the host's flag for this channel; an out-of-range channel writes nothing.
    if (m_nChannel >= 0 && m_nChannel < OUTPUT_CHANNELS)
        m_pView->ChannelEditedFlags()[static_cast<std::size_t>(m_nChannel)] = 1;
}

void COutRoute_Dlg::OnMuteButton()
{
    // Toggles between 0 and 1; a stored value such as 2 counts as on and turns off.
    m_bOn = m_bOn != 0 ? 0 : 1;
    ShowMuteImages();
    Post(WM_STRIP_MUTE_CHANGED, static_cast<WPARAM>(m_nChannel), m_bOn);
}

void COutRoute_Dlg::OnPolarityButton()
{
    m_bPolarity = m_bPolarity != 0 ? 0 : 1;
    ShowPolarityImages();
    Post(WM_STRIP_POLARITY_CHANGED, static_cast<WPARAM>(m_nChannel), m_bPolarity);
}

void COutRoute_Dlg::OnSelectButton()
{
    Post(WM_SELECT_OUTPUT_CHANNEL, static_cast<WPARAM>(m_nChannel), 0);
}

LRESULT COutRoute_Dlg::OnSliderMoved(WPARAM wParam, LPARAM)
{
    // Moved is the release or a key or wheel step, Moving a drag step; both post the gain.
    OnFaderMessage(wParam, true);
    return TRUE;
}

LRESULT COutRoute_Dlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    OnFaderMessage(wParam, false);
    return TRUE;
}

// Any slider marks the channel edited; the fader also reports its gain, and on its release
// (and keys and wheel) hands the focus to the gain edit.
void COutRoute_Dlg::OnFaderMessage(WPARAM wParam, bool bMoved)
{
    MarkChannelEdited();
    // wParam is the sending slider's control id; any other slider marks the channel edited but
    // posts nothing.
    if (wParam != IDC_STRIP_FADER)
        return;
    m_nGain = m_sliderGain.GetValue();
    // The spin follows the fader so the gain edit shows the same position.
    m_spinGain.SetPos(m_nGain);
    if (bMoved)
        m_editGain.setFocus(Qt::OtherFocusReason);
    Post(WM_STRIP_GAIN_CHANGED, static_cast<WPARAM>(m_nChannel), m_nGain);
}

void COutRoute_Dlg::OnGainEditCommand()
{
    MarkChannelEdited();
    // Reads the spin, not the edit, for both the edit and spin commands.
    m_nGain = m_spinGain.GetPos();
    m_sliderGain.SetValue(m_nGain);
    Post(WM_STRIP_GAIN_CHANGED, static_cast<WPARAM>(m_nChannel), m_nGain);
}

void COutRoute_Dlg::OnDelayEditCommand()
{
    // The edit's value is posted as typed; SetDelay stores it as a WORD.
    const int nDelay = m_editDelay.GetValue();
    SetDelay(static_cast<WORD>(nDelay));
    Post(WM_STRIP_DELAY_CHANGED, static_cast<WPARAM>(m_nChannel), nDelay);
}

void COutRoute_Dlg::OnDelaySpinCommand()
{
    // Posts the spin's position without writing m_nDelay, so ShownDelay keeps the last value set.
    Post(WM_STRIP_DELAY_CHANGED, static_cast<WPARAM>(m_nChannel), m_spinDelay.GetPos());
}

void COutRoute_Dlg::OnPhaseEditCommand()
{
    const int nPhase = m_editPhase.GetValue();
    // SetPhase keeps the value as a BYTE, while the message carries the full int.
    SetPhase(static_cast<BYTE>(nPhase));
    Post(WM_STRIP_PHASE_CHANGED, static_cast<WPARAM>(m_nChannel), nPhase);
}

void COutRoute_Dlg::OnPhaseSpinCommand()
{
    Post(WM_STRIP_PHASE_CHANGED, static_cast<WPARAM>(m_nChannel), m_spinPhase.GetPos());
}

void COutRoute_Dlg::OnSourceButton(int nSource)
{
    // Toggles between 0 and 1. For example, source 3 posts WM_STRIP_MIX1_TOGGLED + 2 with the new
    // state.
    const int nState = m_bSource[nSource - 1] != 0 ? 0 : 1;
    SetSourceButton(nSource, static_cast<BYTE>(nState));
    Post(WM_STRIP_MIX1_TOGGLED + static_cast<UINT>(nSource - 1), static_cast<WPARAM>(m_nChannel),
         nState);
}

// Copy and paste of a channel do nothing on a strip.
LRESULT COutRoute_Dlg::OnCopyChannel(WPARAM, LPARAM)
{
    return 0;
}

LRESULT COutRoute_Dlg::OnPasteChannel(WPARAM, LPARAM)
{
    return 0;
}

// ---- keys, mouse and paint ------------------------------------------------------------

bool COutRoute_Dlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton)
            setFocus(Qt::MouseFocusReason);
        return false; // the press goes on to the control
    case QEvent::KeyPress: {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->modifiers() & Qt::ControlModifier) {
            if (pKey->key() == Qt::Key_C) {
                // Posted to the strip itself, so the copy and paste handlers run later from the
                // queue.
                PostMessage(WM_COPY_CHANNEL, 0, 0);
                return true;
            }
            if (pKey->key() == Qt::Key_V) {
                PostMessage(WM_PASTE_CHANNEL, 0, 0);
                return true;
            }
        }
        if (IsStopKey(pKey->key())) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Returning true swallows a printable character once the edit is full; every other key
        // goes on to its control.
        return ExceedsLimit(pWatched, *pKey, TypingLimit(pWatched));
    }
    default:
        return QWidget::eventFilter(pWatched, pEvent);
    }
}

void COutRoute_Dlg::mousePressEvent(QMouseEvent* pEvent)
{
    // Nothing beneath the strip (the view) takes the press.
    pEvent->accept();
}

void COutRoute_Dlg::paintEvent(QPaintEvent*)
{
    // Until the view gives a background, the strip paints nothing of its own.
    if (m_nBackBitmap == 0)
        return;
    QPainter painter(this);
    // Drawn at its natural size from the top left corner, with no scaling to the strip's size.
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(m_nBackBitmap));
}

// The edits show longer texts, with their units, than a user may type.
int COutRoute_Dlg::TypingLimit(const QObject* pEdit) const
{
    // Six characters for gain and phase, five for delay; every other object has no limit.
    if (pEdit == &m_editGain || pEdit == &m_editPhase)
        return 6;
    if (pEdit == &m_editDelay)
        return 5;
    return 0;
}

int COutRoute_Dlg::ShownSourceLevel(int nSource) const
{
    if (nSource < 1 || nSource > kSources)
        return 0;
    // Sources count from 1; out of range reads 0.
    return m_bSource[static_cast<std::size_t>(nSource - 1)];
}

void COutRoute_Dlg::EnableTypeButton(bool bEnable)
{
    m_btnType.setEnabled(bEnable);
}

void COutRoute_Dlg::Bind(int nChannel, CKTV_OutData* pOut)
{
    m_nChannel = nChannel;
    m_pOutData = pOut;
    // One bit per output, so channel 5 gives 1 << 5 = 32. It is replaced by SetChannelMask when
    // the strip joins a link group.
    m_nChannelMask = 1 << nChannel;
}
