/*
 * A fixed-size strip for a host view that shows the source level as a spin-backed edit and a
 * fader, plus a main mute button, a delay-unit drop list and a mix-panel toggle. The constructor
 * builds the controls from the template, configures them and moves them to the skin's places; the
 * view then feeds bitmaps, combo entries, the level and the mute state through the setters. User
 * changes go back as messages posted to the view's target: WM_GAIN_CHANGED with the level,
 * WM_SHOW_MIX_PANEL and WM_DELAY_UNIT_CHANGED with a one-based index. Mute instead writes
 * g_byVolumeOn and asks the view to send item 5. Return, Enter and Escape only move the focus to
 * the strip so the edit commits, and the background is chosen at each paint from the language and
 * lock flags.
 */
#include "pages/input/CGainDlg.h"

#include "model/image/ModelGlobals.h"
#include "model/image/SystemSettings.h"
#include "pages/input/IInputHost.h"
#include "platform/IMessageTarget.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/InputLayout.h"
#include "res/ResourceIdsInput.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

using namespace InputLayout;

namespace {

// Faces of the hidden mix-panel toggle: off normal, pressed, hover; on normal, pressed, hover.
constexpr UINT kMixToggleCn[6] = {1011, 1010, 1012, 1012, 1016, 1011};
constexpr UINT kMixToggleEn[6] = {1013, 1014, 1015, 1015, 1017, 1013};

// Backgrounds by language, unlocked and locked.
constexpr UINT kBackCn = 739;
constexpr UINT kBackEn = 1153;
// paintEvent chooses the locked faces while g_bDeviceLocked is set.
constexpr UINT kBackCnLocked = 1211;
constexpr UINT kBackEnLocked = 1212;

bool IsCloseKey(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape;
}

} // namespace

CGainDlg::CGainDlg(IInputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CMsgWnd<QWidget>(pParent), m_pView(&host), m_pData(pData)
{
    setObjectName(QStringLiteral("GainStrip"));
    setAccessibleName(QStringLiteral("Gain strip"));
    // The strip takes the focus from clicks but not from Tab.
    setFocusPolicy(Qt::ClickFocus);
    // Its skin has rounded corners: the view shows through them (no opaque paint).
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_GAIN_EDIT, &m_editGain);
    builder.Bind(IDC_GAIN_SPIN, &m_spinGain);
    builder.Bind(IDC_GAIN_FADER, &m_sliderGain);
    builder.Bind(IDC_DELAY_UNIT, &m_cbDelayUnit);
    builder.Bind(IDC_MUTE, &m_btnMute);
    builder.Bind(IDC_MIX_PANEL, &m_btnMixPanel);
    builder.Build(this);
    setFixedSize(kStripWidth, kStripHeight);
    m_editGain.setAccessibleName(QStringLiteral("Source level"));
    m_sliderGain.setAccessibleName(QStringLiteral("Source level fader"));
    m_btnMute.setAccessibleName(QStringLiteral("Main mute"));
    // The filter sees close keys before the edit handles them.
    m_editGain.installEventFilter(this);
    // Set-up runs directly in the constructor; PlaceControls then overrides the template's
    // positions.
    OnInitDialog();
    PlaceControls();
}

CGainDlg::~CGainDlg()
{
    m_editGain.removeEventFilter(this);
}

void CGainDlg::OnInitDialog()
{
    m_spinGain.SetBuddy(&m_editGain);
    // The range 0..kLevelMax is shared by the spin, the fader and SetGain's clamp.
    m_spinGain.SetRange32(0, kLevelMax);
    m_editGain.SetScale(1.0);
    m_editGain.SetOffset(60.0);
    m_editGain.SetKind(NK_DB_OFF_MIN, QString());
    m_editGain.SetLinkedSlider(&m_sliderGain);
    m_sliderGain.SetRange(0, kLevelMax, FALSE);
    m_sliderGain.SetMargins(33, -1, 1, 1);
    // Each state with its own hover face: a click shows the new state at once, the pointer
    // still on the button.
    m_btnMute.SetBitmaps(1007, 1006, IDB_GAIN_MUTE_HOVER, 1008, 1009, IDB_GAIN_MUTED_HOVER);
    m_cbDelayUnit.CreateDropList(this, IDC_DELAY_UNIT);
    m_cbDelayUnit.EnableHoverNotify(true);
    const UINT* f = kMixToggleCn; // the language application sets the interface's
    m_btnMixPanel.SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
}

// The template's places are for a larger font: the field sits in the skin's well, the
// fader below it, the mute beside the skin's words for the main volume.
void CGainDlg::PlaceControls()
{
    m_editGain.setGeometry(kGainEditX, kGainEditY, kGainEditWidth, kGainEditHeight);
    m_sliderGain.move(kGainFaderX, kGainFaderY);
    m_btnMute.move(kMuteX, kMuteY);
}

// ---- the view's set-up

void CGainDlg::SetBackgroundBitmap(UINT) {}

void CGainDlg::SetComboBitmap(UINT nNormal, UINT nHover)
{
    m_cbDelayUnit.SetBitmap(nNormal, nHover);
}

void CGainDlg::AddComboString(const QString& strText)
{
    m_cbDelayUnit.AddString(strText);
}

void CGainDlg::SetComboCurSel(int nIndex)
{
    m_cbDelayUnit.SetCurSel(nIndex);
}

int CGainDlg::GetComboCurSel() const
{
    return m_cbDelayUnit.GetCurSel();
}

void CGainDlg::ResetComboContent()
{
    m_cbDelayUnit.ResetContent();
}

void CGainDlg::SetSliderChannelBitmap(UINT nChannel, UINT nActive, BOOL bTransparent,
                                      COLORREF crKey)
{
    m_sliderGain.SetBitmapChannel(nChannel, nActive, bTransparent, crKey);
    // Placement is redone after a new channel bitmap so the fader returns to its fixed spot.
    PlaceControls();
}

void CGainDlg::SetSliderThumbBitmap(UINT nThumb, UINT nActive, BOOL bTransparent, COLORREF crKey)
{
    m_sliderGain.SetBitmapThumb(nThumb, nActive, bTransparent, crKey);
}

void CGainDlg::SetSliderThumbMask(UINT nId)
{
    m_sliderGain.SetBitmapThumbMask(nId);
}

void CGainDlg::SetSliderRange(int nMin, int nMax, BOOL bRedraw)
{
    m_sliderGain.SetRange(nMin, nMax, bRedraw);
}

// ---- level and mute

void CGainDlg::SetGain(int nLevel)
{
    // Out-of-range levels are clamped for display only: -3 shows as 0. Nothing is posted back to
    // the view.
    const int nShown = std::clamp(nLevel, 0, kLevelMax);
    m_sliderGain.SetValue(nShown);
    m_editGain.SetValue(nShown);
}

int CGainDlg::GetSliderValue() const
{
    return m_sliderGain.GetValue();
}

void CGainDlg::SetMuteCheck(BOOL bCheck)
{
    m_btnMute.SetCheck(bCheck);
}

BOOL CGainDlg::GetMuteCheck() const
{
    return m_btnMute.GetCheck();
}

void CGainDlg::RefreshEditLanguage()
{
    m_editGain.RefreshLanguage();
}

void CGainDlg::ApplyLanguage()
{
    // update() repaints the strip because its background also depends on the language.
    const UINT* f = g_bChineseUi ? kMixToggleCn : kMixToggleEn;
    m_btnMixPanel.SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
    update();
}

// ---- messages

bool CGainDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CGainDlg> kMap[] = {
        {WM_COMMAND, &CGainDlg::OnCommand},
        {WM_SLIDER_MOVED, &CGainDlg::OnSliderMoved},
        {WM_SLIDER_MOVING, &CGainDlg::OnSliderMoving},
        {WM_DROPLIST_SELECTED, &CGainDlg::OnDropListSelected},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CGainDlg::OnCommand(WPARAM wParam, LPARAM)
{
    // The low word of wParam is the control id; commits from both the edit and the spin go to
    // OnGainCommand.
    switch (wParam & 0xFFFF) {
    case IDC_GAIN_EDIT:
    case IDC_GAIN_SPIN:
        OnGainCommand();
        break;
    case IDC_MUTE:
        OnMute();
        break;
    case IDC_MIX_PANEL:
        OnMixPanelToggle();
        break;
    default:
        break;
    }
    return 0;
}

void CGainDlg::PostToView(UINT nMsg, LPARAM lParam)
{
    // Nothing is posted when the view has no target. wParam is always IDD, which identifies the
    // strip.
    if (IMessageTarget* pView = m_pView->ViewTarget())
        pView->PostMessage(nMsg, IDD, lParam);
}

// Released, stepped by a key or the wheel: the field shows the level and takes the focus.
LRESULT CGainDlg::OnSliderMoved(WPARAM wParam, LPARAM)
{
    if (wParam != IDC_GAIN_FADER)
        return 1;
    // This differs from OnSliderMoving only in moving the focus to the edit.
    m_spinGain.SetPos(m_sliderGain.GetValue());
    m_editGain.setFocus(Qt::OtherFocusReason);
    PostToView(WM_GAIN_CHANGED, m_sliderGain.GetValue());
    return 1;
}

// Dragged, or the fader took the focus.
LRESULT CGainDlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    if (wParam != IDC_GAIN_FADER)
        return 1;
    m_spinGain.SetPos(m_sliderGain.GetValue());
    PostToView(WM_GAIN_CHANGED, m_sliderGain.GetValue());
    return 1;
}

void CGainDlg::OnGainCommand()
{
    // The spin position is the level, and the fader follows it before the post.
    const int nLevel = m_spinGain.GetPos();
    m_sliderGain.SetValue(nLevel);
    PostToView(WM_GAIN_CHANGED, nLevel);
}

// The button does not change its own state: the wanted state is the other one.
void CGainDlg::OnMute()
{
    m_pView->StartHoldTimer();
    // For example, a checked (muted) button gives bMuted FALSE, so g_byVolumeOn becomes 1 and the
    // button ends up unchecked.
    const BOOL bMuted = m_btnMute.GetCheck() ? FALSE : TRUE;
    g_byVolumeOn = bMuted ? 0 : 1;
    m_pView->RequestSendItem5(TRUE);
    m_btnMute.SetCheck(bMuted);
}

void CGainDlg::OnMixPanelToggle()
{
    // The toggle follows the same pattern as mute, with lParam TRUE asking the view to show the
    // panel.
    const BOOL bShow = m_btnMixPanel.GetCheck() ? FALSE : TRUE;
    PostToView(WM_SHOW_MIX_PANEL, bShow);
    m_btnMixPanel.SetCheck(bShow);
}

LRESULT CGainDlg::OnDropListSelected(WPARAM, LPARAM)
{
    // The zero-based selection is posted one-based, so the first entry gives 1.
    PostToView(WM_DELAY_UNIT_CHANGED, m_cbDelayUnit.GetCurSel() + 1);
    return 1;
}

// ---- keys and paint

bool CGainDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress && IsCloseKey(static_cast<QKeyEvent*>(pEvent)->key())) {
        // Returning true swallows the key, so the edit never handles it.
        setFocus(Qt::OtherFocusReason); // the field commits what was typed
        return true;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CGainDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // The same keys reaching the strip itself are accepted so they go no further up.
    if (IsCloseKey(pEvent->key())) {
        setFocus(Qt::OtherFocusReason);
        pEvent->accept();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

void CGainDlg::paintEvent(QPaintEvent*)
{
    // The background is read at every paint, so a change in language or lock needs a repaint to
    // show.
    const UINT nBack = g_bChineseUi ? (g_bDeviceLocked ? kBackCnLocked : kBackCn)
                                    : (g_bDeviceLocked ? kBackEnLocked : kBackEn);
    QPainter painter(this);
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(nBack));
}
