// CxSkinButton: a button skinned with up to six bitmaps (normal, pressed, hover,
// disabled, focus, and a mask whose white pixels are cut out of the window), working as
// a push button, a check box or a radio button as its template style says. Without a
// skin it draws a flat face in the button-face colour with its caption (Arial 18,
// weight 500; red while the pointer is over it or it is pressed).
//
// The pushed look follows the pointer during a press. A check box toggles with Space
// (a click only reports WM_COMMAND); a radio button checks itself on a release over it
// or on Space, and a radio button that becomes checked posts WM_SKINBUTTON_UNCHECK to
// every other control of its dialog group (the siblings between WS_GROUP marks, in
// order, starting after itself), which uncheck themselves. A push button cannot be
// checked. With repeat on, a held button posts WM_COMMAND_RESULT (control id, repeat
// value) every 200 ms.
//
// Bitmap modes: 0 natural size, 1 stretched to the button, 2 tiled. The face has a raised
// edge (sunken while pushed) unless SetSkin turns the border off.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>

class CxSkinButton : public CControlWnd<QAbstractButton>
{
    Q_OBJECT

public:
    static constexpr UINT kRepeatTimer = 6;

    // What a paint shows.
    enum Face { FACE_FILL, FACE_NORMAL, FACE_PRESSED, FACE_HOVER, FACE_FOCUS, FACE_DISABLED };

    explicit CxSkinButton(QWidget* pParent = nullptr);

    void PreSubclassWindow(DWORD dwStyle) override;
    int GetDrawMode() const { return m_nDrawMode; }

    void SetSkin(UINT nNormal, UINT nPressed, UINT nHover, UINT nDisabled, UINT nFocus, UINT nMask,
                 short nBitmapMode, int bBorder, int nTextOffset);
    COLORREF SetTextColor(COLORREF crText);
    void SetToolTipText(const QString& strText);
    void SetToolTipColors(COLORREF crText, COLORREF crBack);
    void SetRepeat(int nValue);
    void ResetState();

    // The check state (the button's BM_SETCHECK and BM_GETCHECK).
    void SetCheck(BOOL bCheck);
    BOOL GetCheck() const { return m_bChecked; }

    bool IsOver() const { return m_bOver; }
    bool IsPressed() const { return m_bPressed; }
    const QRegion& Region() const { return m_region; }
    Face ChooseFace() const;

    // Every pixel of the image that differs from the transparent colour, as a region of
    // one-pixel-high runs, collected from the bottom row up.
    static QRegion CreateRgnFromBitmap(const QImage& image, QRgb transparent);

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnUncheck(WPARAM wParam, LPARAM lParam);

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void OnTimer(UINT nIdEvent) override;

private:
    enum { BMP_NORMAL, BMP_PRESSED, BMP_DISABLED, BMP_MASK, BMP_HOVER, BMP_FOCUS, BMP_COUNT };

    void DrawBitmap(QPainter& painter, const QRect& rect, const QImage& image) const;
    void PostUncheckToGroup();

    bool m_bChecked = false;
    int m_nDrawMode = 0;
    bool m_bOver = false;
    bool m_bPressed = false;
    bool m_bToolTip = false;
    QColor m_crToolTipText, m_crToolTipBack;
    QImage m_bitmaps[BMP_COUNT];
    int m_nTextOffset = 0;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crTextOver = RGB(255, 0, 0);
    QRegion m_region;
    int m_bBorder = 1; // before SetSkin: the unskinned face gets its edge
    short m_nBitmapMode = 1;
    QFont m_font;
    int m_bRepeat = 0;
    int m_nRepeatValue = 0;
};
