// CBitButton: the program's skinned push and toggle button.
//
// Every look is a skin bitmap (by resource id) with a caption colour and font: unchecked
// and checked, each at rest, under the mouse ("hover") and under the mouse with the left
// button held ("pressed"); a "selected" look at rest; and a disabled look, unchecked and
// checked. The button takes the size of the bitmap it shows; an id of 0 (or one the
// catalogue does not know) paints the button-face colour instead.
//
// A click never changes the check state: the page reads GetCheck, acts, and calls
// SetCheck. A click reaches the page as WM_COMMAND (ControlNotify.h). Besides:
// - hover notification: each new mouse point over the button sends WM_CONTROL_HOVER
//   (mouse-key flags, control id) to the parent, synchronously;
// - the button with control id 2830 posts WM_BITBUTTON_REPEAT to its parent:
//   WM_LBUTTONDOWN about 210 ms after a left press (once per press, held or not),
//   WM_LBUTTONDBLCLK on a double click (which also cancels the pending one),
//   WM_RBUTTONDOWN at once on a right press;
// - partners: up to two buttons whose hover look follows this one while it is
//   unchecked; hiding the button (ShowWindow(SW_HIDE)) forgets them.
//
// A template row styled as a check box or radio button keeps the system's drawing
// (draw modes 2 and 4); every other button draws itself (mode 0).
#pragma once

#include "controls/base/CControlWnd.h"

#include <QAbstractButton>
#include <QPoint>
#include <QPointer>
#include <optional>

class CFont;

class CBitButton : public CControlWnd<QAbstractButton>
{
    Q_OBJECT

public:
    static constexpr UINT kRepeatButtonId = 2830;
    static constexpr UINT kRepeatTimer = 501;

    // What the button paints in a state.
    struct Face
    {
        UINT nBitmap;
        COLORREF crText;
        const CFont* pFont;
        bool operator==(const Face&) const = default;
    };

    explicit CBitButton(QWidget* pParent = nullptr);

    void PreSubclassWindow(DWORD dwStyle) override;
    int GetDrawMode() const { return m_nDrawMode; }

    // Faces, in the order callers pass them: normal, pressed, hover, then the same three
    // checked; a checked id of 0 takes the unchecked id of the same state.
    void SetBitmaps(UINT nNormal, UINT nPressed, UINT nHover, UINT nCheckedNormal,
                    UINT nCheckedPressed, UINT nCheckedHover);
    void SetCheckedBitmap(UINT nId);
    void SetDisabledBitmaps(UINT nUnchecked, UINT nChecked);
    void SetSelectedBitmaps(UINT nUnchecked, UINT nChecked);
    void SetTextColors(COLORREF crNormal, COLORREF crHover, COLORREF crPressed,
                       COLORREF crCheckedNormal, COLORREF crCheckedHover,
                       COLORREF crCheckedPressed);
    void SetStateFonts(const CFont* pNormal, const CFont* pHover, const CFont* pPressed,
                       const CFont* pCheckedNormal, const CFont* pCheckedHover,
                       const CFont* pCheckedPressed);
    void SetDisabledTextColor(COLORREF crText) { m_crDisabled = crText; }
    void SetDisabledFont(const CFont* pFont) { m_pFontDisabled = pFont; }
    void SetTextFormat(UINT nFormat) { m_nDisabledFormat = nFormat; }
    void SetTextLeftOffset(int nPixels) { m_nTextLeftOffset = nPixels; }
    void SetTextTopOffset(BOOL bTop, int nPixels);

    void EnableHoverNotify(BOOL bNotify) { m_bHoverNotify = bNotify; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    int GetIndex() const { return m_nIndex; }
    void SetPartners(CBitButton* pFirst, CBitButton* pSecond);

    void SetCheck(BOOL bCheck);
    BOOL GetCheck() const { return m_bChecked; }
    void SetSelected(BOOL bSelected);
    void SetHover(BOOL bHover);
    void SetPartnerHover(BOOL bHover);
    virtual void ShowWindow(int nCmdShow);

    BOOL IsHover() const { return m_bHover; }
    BOOL IsPressed() const { return m_bPressed; }

    // The face of a state, and of the button's present state.
    Face FaceFor(bool bDisabled, bool bChecked, bool bSelected, bool bHover, bool bPressed) const;
    Face CurrentFace() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void OnTimer(UINT nIdEvent) override;

private:
    struct Look
    {
        UINT nBitmap = 0;
        COLORREF crText = 0;
        const CFont* pFont = nullptr;
    };
    enum { NORMAL, HOVER, PRESSED };

    void OnMouseLeave();
    void Press(QMouseEvent* pEvent);
    void Redraw();
    void FitToFace();
    void DrawCaption(QPainter& painter, const Face& face);
    bool IsRepeatButton() const { return GetDlgCtrlID() == kRepeatButtonId; }

    int m_nDrawMode = 0;
    Look m_look[3];        // unchecked: normal, hover, pressed
    Look m_lookChecked[3]; // checked: normal, hover, pressed
    UINT m_nSelected = 0;
    UINT m_nCheckedSelected = 0;
    UINT m_nDisabled = 0;
    UINT m_nDisabledChecked = 0;
    COLORREF m_crDisabled = 0;
    const CFont* m_pFontDisabled = nullptr;
    UINT m_nDisabledFormat;
    UINT m_nAlign;
    BOOL m_bChecked = 0;
    BOOL m_bHover = 0;
    BOOL m_bSelected = 0;
    BOOL m_bPressed = 0;
    BOOL m_bTextTop = 0;
    int m_nTextTopOffset = 4;
    int m_nTextLeftOffset = 0;
    int m_nIndex = -1;
    BOOL m_bHoverNotify = 0;
    QPointer<QWidget> m_pRepeatTarget;
    CBitButton* m_pPartner1 = nullptr;
    CBitButton* m_pPartner2 = nullptr;
    std::optional<Face> m_drawnFace; // what the last paint showed (own drawing only)
};
