// CXPButton: the flat bitmap button: one skin bitmap per state and no caption (the words
// are in the bitmaps).
//
// The state picks the bitmap: a disabled look overrides everything; otherwise the
// selected id of the check state replaces every choice; under the mouse the hover id,
// and with the left button held the pressed id; away from it the normal id. A hover or
// normal id of 0 draws nothing new: the button keeps the image it last showed (the
// hover id is looked at first, so without one the pressed id never shows). The button
// starts checked, and only SetCheck changes that.
//
// Setters draw at once. The first image shown is stretched to the size the button had
// from its template, and the button then takes the bitmap's size; later images are
// shown at their own size.
//
// Clicks reach the page as WM_COMMAND (ControlNotify.h). With hover notification the parent is sent
// WM_CONTROL_HOVER (mouse-key flags, control id) once each time the pointer enters.
// With repeat on, a held left button posts WM_SHOW_PAGE_2 (control id, count 1, 2 ...)
// every 80 ms. An entry sound (a beep) and a label repainted after every draw are
// available; no page switches them on.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QAbstractButton>
#include <QPoint>
#include <QSize>

class CFontStatic;

class CXPButton : public CControlWnd<QAbstractButton>
{
    Q_OBJECT

public:
    static constexpr UINT kRepeatTimer = 7;

    explicit CXPButton(QWidget* pParent = nullptr);

    void SetBitmaps(UINT nCheckedNormal, UINT nCheckedHover, UINT nCheckedPressed, UINT nNormal,
                    UINT nHover, UINT nPressed);
    void SetCheck(int nCheck);
    int GetCheck() const { return m_bChecked; }
    // The first face given to SetBitmaps (the one the button shows at rest).
    UINT GetFirstBitmap() const { return m_nBmpCheckedNormal; }
    void EnableHoverNotify(BOOL bNotify) { m_bHoverNotify = bNotify; }

    void SetSelectedBitmaps(UINT nChecked, UINT nUnchecked);
    void SetSelected(BOOL bSelected);
    BOOL GetSelected() const { return m_bSelected; }
    void SetDisabledBitmaps(UINT nChecked, UINT nUnchecked);
    void SetDisabled(BOOL bDisabled);
    void EnableRepeat(BOOL bRepeat) { m_bRepeat = bRepeat; }
    int GetRepeatCount() const { return m_nRepeatCount; }
    void SetSoundEnabled(BOOL bSound) { m_bSound = bSound; }
    BOOL GetSoundEnabled() const { return m_bSound; }
    void SetSound(BOOL bSet, const QString& strName);
    void SetLinkedLabel(CFontStatic* pLabel) { m_pLinkedLabel = pLabel; }
    void SetHandCursor(BOOL bHand);
    BOOL IsHover() const { return m_bHover; }
    BOOL IsPressed() const { return m_bPressed; }

    // The bitmap the present state asks for; 0 when it asks for nothing new.
    UINT ChooseBitmap() const;
    // The bitmap a check state asks for, at rest, under the pointer or pressed there (the
    // selected and disabled looks aside).
    UINT BitmapFor(bool bChecked, bool bHover, bool bPressed) const;
    // The bitmap on show (0 before the first one).
    UINT ShownBitmap() const { return m_nShown; }
    // The size the bitmap on show is drawn at by the next paint.
    QSize DrawSize() const { return m_szStretch; }
    // How many entry sounds were played (the sound itself is a beep).
    int EntrySoundCount() const { return m_nSounds; }

    void DrawButton();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void OnTimer(UINT nIdEvent) override;

private:
    void PlayEntrySound();

    UINT m_nBmpNormal = 0, m_nBmpHover = 0, m_nBmpDown = 0;
    UINT m_nBmpCheckedNormal = 0, m_nBmpCheckedHover = 0, m_nBmpCheckedDown = 0;
    UINT m_nBmpCheckedDisabled = 0, m_nBmpDisabled = 0;
    UINT m_nBmpSelected = 0, m_nBmpCheckedSelected = 0;
    BOOL m_bSound = 0;
    int m_bChecked = 1;
    BOOL m_bSelected = 0;
    BOOL m_bHandCursor = 1;
    BOOL m_bHover = 0;
    BOOL m_bPressed = 0;
    QString m_strSound;
    BOOL m_bSoundSet = 0;
    BOOL m_bDisabledLook = 0;
    BOOL m_bRepeat = 0;
    CFontStatic* m_pLinkedLabel = nullptr;
    int m_nRepeatCount = 0;
    BOOL m_bHoverNotify = 0;

    UINT m_nShown = 0; // bitmap on show
    QSize m_szStretch; // the size it is drawn at (the template's, for the first one)
    int m_nSounds = 0;
};
