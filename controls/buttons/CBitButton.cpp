/*
 * Draws a button from skin bitmaps and picks its bitmap, text colour and font by state. The
 * disabled, checked, selected, hover and pressed flags feed FaceFor through CurrentFace, which
 * both paintEvent and FitToFace use. Most state changes go through Redraw: it first resizes the
 * button to the chosen bitmap, then schedules a repaint. paintEvent records the skin face it drew,
 * so SetCheck can skip a repaint that would change nothing. A nonzero draw mode from the style
 * paints a system check box instead, or an auto-exclusive radio button for mode 4. Hover spreads
 * to up to two partner buttons while this one is unchecked, and a repeat button reports presses
 * with WM_BITBUTTON_REPEAT.
 */
#include "controls/buttons/CBitButton.h"

#include "controls/base/DrawText.h"
#include "controls/buttons/SkinButtonStyle.h"
#include "platform/ProgramMessages.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"

#include <QPainter>
#include <QStyleOptionButton>

CBitButton::CBitButton(QWidget* pParent)
    : CControlWnd<QAbstractButton>(pParent), m_nDisabledFormat(DT_CENTER), m_nAlign(DT_CENTER)
{
    // The button stays uncheckable until PreSubclassWindow reads a check-box or radio draw mode
    // from the style.
    setCheckable(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    UseHandCursor();
    SetAccessibleBase(QStringLiteral("Bitmap button"));
    NotifyClicks();
}

void CBitButton::PreSubclassWindow(DWORD dwStyle)
{
    CControlWnd::PreSubclassWindow(dwStyle);
    m_nAlign = ButtonTextAlign(dwStyle);
    m_nDrawMode = ButtonDrawMode(dwStyle);
    // Check boxes and radio buttons stay the system's: they toggle themselves.
    setCheckable(m_nDrawMode != 0);
    // Mode 4 draws as a radio button, so checking it unchecks its auto-exclusive sibling buttons.
    setAutoExclusive(m_nDrawMode == 4);
    update();
}

void CBitButton::SetBitmaps(UINT nNormal, UINT nPressed, UINT nHover, UINT nCheckedNormal,
                            UINT nCheckedPressed, UINT nCheckedHover)
{
    m_look[NORMAL].nBitmap = nNormal;
    m_look[PRESSED].nBitmap = nPressed;
    m_look[HOVER].nBitmap = nHover;
    // A zero checked id falls back to the matching unchecked bitmap. For example, nCheckedHover 0
    // with nHover 12 shows 12 when the button is hovered while checked.
    m_lookChecked[NORMAL].nBitmap = nCheckedNormal != 0 ? nCheckedNormal : nNormal;
    m_lookChecked[PRESSED].nBitmap = nCheckedPressed != 0 ? nCheckedPressed : nPressed;
    m_lookChecked[HOVER].nBitmap = nCheckedHover != 0 ? nCheckedHover : nHover;
    Redraw();
}

void CBitButton::SetCheckedBitmap(UINT nId)
{
    // All three checked looks get one bitmap, so a checked button shows the same image at rest, on
    // hover and when pressed.
    for (Look& look : m_lookChecked)
        look.nBitmap = nId;
    Redraw();
}

void CBitButton::SetDisabledBitmaps(UINT nUnchecked, UINT nChecked)
{
    m_nDisabled = nUnchecked;
    m_nDisabledChecked = nChecked;
    Redraw();
}

void CBitButton::SetSelectedBitmaps(UINT nUnchecked, UINT nChecked)
{
    // Unlike the other bitmap setters this one calls no Redraw, so new selected bitmaps show at
    // the next repaint.
    m_nSelected = nUnchecked;
    m_nCheckedSelected = nChecked;
}

void CBitButton::SetTextColors(COLORREF crNormal, COLORREF crHover, COLORREF crPressed,
                               COLORREF crCheckedNormal, COLORREF crCheckedHover,
                               COLORREF crCheckedPressed)
{
    // Colours are only read at paint time, and checked colours have no fallback to the unchecked
    // ones.
    m_look[NORMAL].crText = crNormal;
    m_look[HOVER].crText = crHover;
    m_look[PRESSED].crText = crPressed;
    m_lookChecked[NORMAL].crText = crCheckedNormal;
    m_lookChecked[HOVER].crText = crCheckedHover;
    m_lookChecked[PRESSED].crText = crCheckedPressed;
}

void CBitButton::SetStateFonts(const CFont* pNormal, const CFont* pHover, const CFont* pPressed,
                               const CFont* pCheckedNormal, const CFont* pCheckedHover,
                               const CFont* pCheckedPressed)
{
    m_look[NORMAL].pFont = pNormal;
    m_look[HOVER].pFont = pHover;
    m_look[PRESSED].pFont = pPressed;
    // A null checked font falls back to the matching unchecked font.
    m_lookChecked[NORMAL].pFont = pCheckedNormal != nullptr ? pCheckedNormal : pNormal;
    m_lookChecked[HOVER].pFont = pCheckedHover != nullptr ? pCheckedHover : pHover;
    m_lookChecked[PRESSED].pFont = pCheckedPressed != nullptr ? pCheckedPressed : pPressed;
}

void CBitButton::SetTextTopOffset(BOOL bTop, int nPixels)
{
    m_bTextTop = bTop;
    m_nTextTopOffset = nPixels;
}

void CBitButton::SetPartners(CBitButton* pFirst, CBitButton* pSecond)
{
    m_pPartner1 = pFirst;
    m_pPartner2 = pSecond;
}

void CBitButton::SetCheck(BOOL bCheck)
{
    m_bChecked = bCheck;
    // SetPartnerHover returns early once the button is checked, so checking leaves partners alone
    // and unchecking clears their hover.
    SetPartnerHover(bCheck);
    // A state set again, as the status replies set the gain strip's mute, draws nothing
    // when the face it asks for is the one on screen.
    FitToFace();
    // m_drawnFace stays empty until the first skin paint, so the first SetCheck always repaints.
    if (!m_drawnFace || *m_drawnFace != CurrentFace())
        update();
}

void CBitButton::SetSelected(BOOL bSelected)
{
    // Setting the same value again causes neither a resize nor a repaint.
    if (m_bSelected == bSelected)
        return;
    m_bSelected = bSelected;
    Redraw();
}

void CBitButton::SetHover(BOOL bHover)
{
    m_bHover = bHover;
    Redraw();
}

void CBitButton::SetPartnerHover(BOOL bHover)
{
    if (m_bChecked)
        return;
    for (CBitButton* pPartner : {m_pPartner1, m_pPartner2}) {
        if (pPartner != nullptr)
            pPartner->SetHover(bHover);
    }
}

void CBitButton::ShowWindow(int nCmdShow)
{
    // Hiding drops both partners, so a hidden button no longer changes their hover.
    if (nCmdShow == SW_HIDE) {
        m_pPartner1 = nullptr;
        m_pPartner2 = nullptr;
    }
    setVisible(nCmdShow != SW_HIDE);
}

CBitButton::Face CBitButton::FaceFor(bool bDisabled, bool bChecked, bool bSelected, bool bHover,
                                     bool bPressed) const
{
    // A disabled button ignores hover, press and selection.
    if (bDisabled)
        return {bChecked ? m_nDisabledChecked : m_nDisabled, m_crDisabled, m_pFontDisabled};
    const Look* looks = bChecked ? m_lookChecked : m_look;
    // Without hover, the selected bitmap replaces the normal one, but colour and font stay the
    // normal look's. For example, checked and selected gives m_nCheckedSelected with
    // m_lookChecked[NORMAL]'s colour.
    if (!bHover) {
        const Look& normal = looks[NORMAL];
        const UINT nSelected = bChecked ? m_nCheckedSelected : m_nSelected;
        return {bSelected ? nSelected : normal.nBitmap, normal.crText, normal.pFont};
    }
    // A press counts only while hovering, so a press dragged off the button shows the look at
    // rest.
    const Look& look = looks[bPressed ? PRESSED : HOVER];
    return {look.nBitmap, look.crText, look.pFont};
}

CBitButton::Face CBitButton::CurrentFace() const
{
    return FaceFor(!isEnabled(), m_bChecked != 0, m_bSelected != 0, m_bHover != 0, m_bPressed != 0);
}

void CBitButton::Redraw()
{
    FitToFace();
    update();
}

void CBitButton::FitToFace()
{
    // The button takes the size of the bitmap it is about to show (position kept).
    const UINT nBitmap = CurrentFace().nBitmap;
    // Only skin mode resizes, and only to a bitmap the catalogue has. A zero or missing id keeps
    // the current size.
    if (m_nDrawMode == 0 && nBitmap != 0 && CSkinCatalogue::Exists(nBitmap)) {
        const QSize size = CSkinCatalogue::Size(nBitmap);
        if (size != this->size())
            resize(size);
    }
}

void CBitButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Check box and radio modes ignore the skin looks and draw through the widget style with the
    // checked state.
    if (m_nDrawMode != 0) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.text = text();
        option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
        style()->drawControl(m_nDrawMode == 4 ? QStyle::CE_RadioButton : QStyle::CE_CheckBox,
                             &option, &painter, this);
        return;
    }
    const Face face = CurrentFace();
    // The face is recorded before drawing, for the comparison in SetCheck.
    m_drawnFace = face;
    if (face.nBitmap != 0 && CSkinCatalogue::Exists(face.nBitmap))
        painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(face.nBitmap));
    else
        painter.fillRect(rect(), palette().button());
    DrawCaption(painter, face);
}

void CBitButton::DrawCaption(QPainter& painter, const Face& face)
{
    const QString strText = text();
    QRect rect = this->rect();
    painter.setFont(face.pFont != nullptr ? face.pFont->Font() : font());
    painter.setPen(QColor(GetRValue(face.crText), GetGValue(face.crText), GetBValue(face.crText)));
    // Disabled captions use their own left offset and horizontal format, always as one vertically
    // centred line.
    if (!isEnabled()) {
        rect.setLeft(rect.left() + m_nTextLeftOffset);
        DrawText(painter, strText, rect, m_nDisabledFormat | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    if (strText.isEmpty())
        return;
    if (m_bTextTop) {
        rect.setTop(rect.top() + m_nTextTopOffset);
        // DT_VCENTER does nothing here without DT_SINGLELINE, so the text starts at the offset.
        // DT_CENTER is always added, so m_nAlign DT_LEFT still centres while DT_RIGHT still aligns
        // right.
        DrawText(painter, strText, rect, m_nAlign | DT_VCENTER | DT_CENTER);
    } else {
        DrawText(painter, strText, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CBitButton::mouseMoveEvent(QMouseEvent* pEvent)
{
    // "Over the button" follows the pointer also while the left button holds the mouse,
    // so a press dragged off shows the look at rest until the pointer returns.
    const QPoint pt = pEvent->position().toPoint();
    const bool bInside = rect().contains(pt);
    // Hover changes only when the pointer crosses the edge, so moves inside the button repaint
    // nothing.
    if (bInside && !m_bHover) {
        m_bHover = TRUE;
        SetPartnerHover(TRUE);
        Redraw();
    } else if (!bInside && m_bHover) {
        OnMouseLeave();
    }
    if (m_bHoverNotify)
        NotifyHover(pEvent);
    QAbstractButton::mouseMoveEvent(pEvent);
}

void CBitButton::leaveEvent(QEvent* pEvent)
{
    if (m_bHover)
        OnMouseLeave();
    QAbstractButton::leaveEvent(pEvent);
}

void CBitButton::OnMouseLeave()
{
    m_bHover = FALSE;
    Redraw();
    SetPartnerHover(FALSE);
}

void CBitButton::mousePressEvent(QMouseEvent* pEvent)
{
    if (IsRepeatButton()) {
        if (pEvent->button() == Qt::RightButton) {
            PostToParent(WM_BITBUTTON_REPEAT, WM_RBUTTONDOWN, 0);
        } else if (pEvent->button() == Qt::LeftButton) {
            // The single-click report leaves 10 ms after the 200 ms timer.
            m_pRepeatTarget = parentWidget();
            // The parent is captured at press time, and OnTimer posts the single-click report to
            // it.
            SetTimer(kRepeatTimer, 200 + 10);
        }
    }
    Press(pEvent);
}

void CBitButton::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // A double click within the wait kills the pending timer, so no single-click report follows
    // the double-click one.
    if (IsRepeatButton() && pEvent->button() == Qt::LeftButton) {
        PostToParent(WM_BITBUTTON_REPEAT, WM_LBUTTONDBLCLK, 0);
        KillTimer(kRepeatTimer);
    }
    // The second click of a double click presses the button like the first.
    Press(pEvent);
}

void CBitButton::Press(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bPressed = TRUE;
        Redraw();
    }
    // The base class sees every press, right presses of repeat buttons included.
    QAbstractButton::mousePressEvent(pEvent);
}

void CBitButton::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // Pressed clears on any left release, inside or outside the button, before the base class
    // decides whether it was a click.
    if (pEvent->button() == Qt::LeftButton) {
        m_bPressed = FALSE;
        Redraw();
    }
    QAbstractButton::mouseReleaseEvent(pEvent);
}

void CBitButton::changeEvent(QEvent* pEvent)
{
    // Enabling or disabling switches to or from the disabled face, which may also change the size.
    if (pEvent->type() == QEvent::EnabledChange)
        Redraw();
    QAbstractButton::changeEvent(pEvent);
}

void CBitButton::OnTimer(UINT nIdEvent)
{
    // The timer is one-shot whatever its id, so each left press posts at most one report.
    KillTimer(nIdEvent);
    if (nIdEvent == kRepeatTimer && m_pRepeatTarget != nullptr)
        CQtMessageTarget::Post(m_pRepeatTarget, WM_BITBUTTON_REPEAT, WM_LBUTTONDOWN, 0);
}
