/*
 * Shows one skin bitmap per state for a flat button. Setters and mouse handlers change the state
 * fields and call DrawButton. DrawButton asks ChooseBitmap for an id, records it as m_nShown along
 * with a draw size, and resizes the widget; paintEvent then draws m_nShown. A left-button press
 * can start a repeat timer whose ticks post a running count to the parent.
 */
#include "controls/buttons/CXPButton.h"

#include "controls/labels/CFontStatic.h"
#include "platform/ProgramMessages.h"
#include "res/CSkinCatalogue.h"

#include <QApplication>
#include <QPainter>

CXPButton::CXPButton(QWidget* pParent) : CControlWnd<QAbstractButton>(pParent)
{
    setCheckable(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    UseHandCursor();
    SetAccessibleBase(QStringLiteral("Flat bitmap button"));
    NotifyClicks();
}

void CXPButton::SetBitmaps(UINT nCheckedNormal, UINT nCheckedHover, UINT nCheckedPressed,
                           UINT nNormal, UINT nHover, UINT nPressed)
{
    m_nBmpCheckedNormal = nCheckedNormal;
    m_nBmpCheckedHover = nCheckedHover;
    m_nBmpCheckedDown = nCheckedPressed;
    m_nBmpNormal = nNormal;
    m_nBmpHover = nHover;
    m_nBmpDown = nPressed;
    DrawButton();
}

void CXPButton::SetCheck(int nCheck)
{
    m_bChecked = nCheck;
    DrawButton();
}

void CXPButton::SetSelectedBitmaps(UINT nChecked, UINT nUnchecked)
{
    m_nBmpCheckedSelected = nChecked;
    m_nBmpSelected = nUnchecked;
    DrawButton();
}

void CXPButton::SetSelected(BOOL bSelected)
{
    if (m_bSelected == bSelected)
        return;
    m_bSelected = bSelected;
    DrawButton();
}

void CXPButton::SetDisabledBitmaps(UINT nChecked, UINT nUnchecked)
{
    m_nBmpCheckedDisabled = nChecked;
    // These setters do not redraw; the disabled look appears at the next DrawButton.
    m_nBmpDisabled = nUnchecked;
}

void CXPButton::SetDisabled(BOOL bDisabled)
{
    // m_bDisabledLook, not isEnabled, is what selects the disabled bitmaps.
    m_bDisabledLook = bDisabled;
    DrawButton();
    setEnabled(!bDisabled);
}

void CXPButton::SetSound(BOOL bSet, const QString& strName)
{
    m_bSoundSet = bSet;
    m_strSound = strName;
}

void CXPButton::SetHandCursor(BOOL bHand)
{
    m_bHandCursor = bHand;
    if (bHand)
        UseHandCursor();
    else
        setCursor(Qt::ArrowCursor);
}

UINT CXPButton::ChooseBitmap() const
{
    const bool bChecked = m_bChecked != 0;
    if (m_bDisabledLook)
        return bChecked ? m_nBmpCheckedDisabled : m_nBmpDisabled;
    if (m_bSelected)
        return bChecked ? m_nBmpCheckedSelected : m_nBmpSelected;
    if (!m_bHover)
        return bChecked ? m_nBmpCheckedNormal : m_nBmpNormal;
    // Without a hover bitmap nothing new is drawn, pressed or not.
    const UINT nHover = bChecked ? m_nBmpCheckedHover : m_nBmpHover;
    // Example: unchecked, under the pointer, left button held and m_nBmpHover 0 returns 0, so
    // DrawButton keeps the old image even when m_nBmpDown is set.
    if (nHover == 0 || !m_bPressed)
        return nHover;
    return bChecked ? m_nBmpCheckedDown : m_nBmpDown;
}

void CXPButton::DrawButton()
{
    const UINT nBitmap = ChooseBitmap();
    if (nBitmap == 0 || !CSkinCatalogue::Exists(nBitmap))
        return; // the image on show stays
    m_nShown = nBitmap;
    // The size before any resize becomes the draw size, so the first bitmap is stretched to the
    // template size; e.g. a 120x40 template and a 100x32 bitmap paint once at 120x40, clipped to
    // the widget's new 100x32.
    m_szStretch = size();
    const QSize bitmapSize = CSkinCatalogue::Size(nBitmap);
    if (bitmapSize != size())
        resize(bitmapSize);
    update();
    if (m_pLinkedLabel != nullptr)
        m_pLinkedLabel->InvalidateInParent();
}

void CXPButton::paintEvent(QPaintEvent*)
{
    if (m_nShown == 0)
        return;
    QPainter painter(this);
    const QPixmap pixmap = CSkinCatalogue::Pixmap(m_nShown);
    // In logical pixels: the image carries the screens' pixel ratio.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    if (m_szStretch.isValid() && m_szStretch != size) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(0, 0), m_szStretch), pixmap);
    } else {
        painter.drawPixmap(0, 0, pixmap);
    }
    // After a paint the draw size is the bitmap's own, so later paints draw it unscaled until
    // DrawButton records the widget size again.
    m_szStretch = size;
}

void CXPButton::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const bool bInside = rect().contains(pt);
    // Only entering redraws, plays the entry sound and notifies, so each happens once per entry.
    if (bInside && !m_bHover) {
        m_bHover = TRUE;
        DrawButton();
        if (m_bSound)
            PlayEntrySound();
        if (m_bHoverNotify)
            NotifyHover(pEvent);
    } else if (!bInside && m_bHover) {
        m_bHover = FALSE;
        DrawButton();
    }
    QAbstractButton::mouseMoveEvent(pEvent);
}

void CXPButton::leaveEvent(QEvent* pEvent)
{
    if (m_bHover) {
        m_bHover = FALSE;
        DrawButton();
    }
    QAbstractButton::leaveEvent(pEvent);
}

void CXPButton::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bPressed = TRUE;
        if (m_bRepeat) {
            // The count restarts at each press, so the first tick, 80 ms later, posts 1.
            m_nRepeatCount = 0;
            SetTimer(kRepeatTimer, 80);
        }
        DrawButton();
    }
    QAbstractButton::mousePressEvent(pEvent);
}

void CXPButton::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bPressed = FALSE;
        if (m_bRepeat) {
            // Release stops the ticks, and GetRepeatCount then reads 0.
            KillTimer(kRepeatTimer);
            m_nRepeatCount = 0;
        }
        DrawButton();
    }
    QAbstractButton::mouseReleaseEvent(pEvent);
}

void CXPButton::OnTimer(UINT nIdEvent)
{
    if (nIdEvent != kRepeatTimer)
        return;
    ++m_nRepeatCount;
    // Posts the control id and the running count: 1, 2, 3 at 80, 160 and 240 ms after the press.
    PostToParent(WM_SHOW_PAGE_2, GetDlgCtrlID(), m_nRepeatCount);
}

void CXPButton::PlayEntrySound()
{
    // The program carries no sound resource; a named sound plays nothing.
    if (!m_bSoundSet || !m_strSound.isEmpty())
        return;
    // Only a sound set on with an empty name beeps and is counted.
    ++m_nSounds;
    QApplication::beep();
}
