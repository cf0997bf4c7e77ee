// The knob: a bitmap button that covers a read-only numeric edit, shows the edit's text and
// steps the edit's value through a spin (ISpinStepper, which the numeric spin implements).
//
// Its face has three zones across its width, z = width / 5.5: the left one steps down,
// the right one up, the middle one does nothing. Zones show only while the knob is
// active, which the edit switches on while it has the focus. The value moves once per
// double click, and every 100 ms while the button is held on a zone, from the hover
// notification on: 1000 ms after the press if the mouse stays still, 1 ms after it comes
// to rest if it moved. A single click and the wheel never step. After every press the
// knob posts a left-button press at (0, 0) to its edit, which takes the focus.
#pragma once

#include "controls/numeric/ISpinStepper.h"
#include "platform/WinTypes.h"

#include <QAbstractButton>
#include <QRect>
#include <QTimer>

class CSpinBtn : public QAbstractButton
{
    Q_OBJECT

public:
    enum Zone { ZONE_NONE = 0, ZONE_DOWN = 1, ZONE_MIDDLE = 2, ZONE_UP = 3 };

    explicit CSpinBtn(QWidget* pParent = nullptr);

    // Looks of zones 0 (inactive) to 3; the knob takes the size of the first.
    void SetBitmaps(UINT nIdle, UINT nDown, UINT nMiddle, UINT nUp);
    void SetDisabledBitmap(UINT nId) { m_nDisabledBitmap = nId; }
    void Attach(UINT nId, ISpinStepper* pSpin);
    void SetActive(BOOL bActive);

    // One step of the attached spin by the current zone.
    void Step();
    // The wheel's steps: they do nothing.
    void StepUp(int) {}
    void StepDown(int) {}

    int GetZone() const { return m_nZone; }
    bool IsActive() const { return m_bActive; }
    bool IsPressed() const { return m_bPressed; }
    // The zone of a point; points outside the knob count as the nearest point inside.
    int ZoneAt(const QPoint& pt) const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    void ComputeZones();
    void SetZone(int nZone);
    // The hover notification: while the button is still held, stepping starts.
    void OnMouseHover();
    // Asks for the hover notification after nNominalMs at rest.
    void TrackHover(double dNominalMs);

    UINT m_nBitmaps[4] = {0, 0, 0, 0};
    UINT m_nDisabledBitmap = 0;
    COLORREF m_crText = RGB(255, 255, 255);
    COLORREF m_crDisabledText = 0x9B9B9B;
    bool m_bFocused = false;
    bool m_bActive = false;
    bool m_bPressed = false;
    int m_nRepeatMs = 100;
    QRect m_rcDown;
    QRect m_rcMiddle;
    QRect m_rcUp;
    int m_nZone = ZONE_NONE;
    UINT m_nAttachedId = 0;
    ISpinStepper* m_pSpin = nullptr;
    bool m_bAttached = false;
    short m_nWheel = 0;
    QTimer m_hoverTimer;
    QTimer m_repeatTimer;
};
