// The up-down control that steps a numeric edit, its buddy.
//
// The spin keeps its own range and position and writes every new position into the edit
// (CNumEdit::SetValue), which shows it by its kind. Up and Down pressed in the edit step
// it (the spin installs a key filter on its buddy); a visible spin also steps while its
// arrows are held. Each step tells the parent with WM_COMMAND (controls/base/ControlNotify.h):
// key steps at once, held arrows at most every 400 ms and once more on release.
//
// The mode, taken from the buddy's kind when the range is set or given with SetMode:
//   2        distance mode: delay edits shown in cm or inches step to the next whole unit
//            shown, and every key step also posts WM_SPIN_DELTA(id, delta) to the parent;
//   4, 8, 9  frequency edits snap to the points of the 241-point frequency axis;
//   40       ratio stepping: by 1 up to 10, by 5 above.
// The knob of a read-only edit steps through ApplyDelta, without snapping.
#pragma once

#include "controls/numeric/ISpinStepper.h"
#include "controls/numeric/NumEditKind.h"
#include "platform/WinTypes.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class CNumEdit;

class CNumSpin : public QWidget, public ISpinStepper
{
    Q_OBJECT

public:
    static constexpr UINT kNotifyTimerId = 550;
    static constexpr int MODE_DISTANCE = 2;
    static constexpr int MODE_RATIO = 40;

    explicit CNumSpin(QWidget* pParent = nullptr);

    // The buddy must be set before the range.
    void SetBuddy(CNumEdit* pBuddy);
    CNumEdit* GetBuddy() const;
    void GetRange32(int& nMin, int& nMax) const;
    // Stores the range, gives it to the buddy (its value becomes the minimum, its text is
    // not reformatted) and takes the buddy's kind as the mode.
    void SetRange32(int nMin, int nMax);
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }

    // The buddy's value, re-read from typed text; also the new position.
    int GetPos();
    // Gives the position to the buddy; outside the range it shows "Set Pos Error!" (or,
    // inside a CSetPosErrorBatch, leaves that to the batch) and clamps. No notification.
    void SetPos(int nPos);
    BOOL GetModified() const;
    NumEditKind GetKind() const;
    // The buddy's delay commit; its value becomes the position.
    int CommitPos();

    // The knob's step: from the buddy's value, clamped, no snapping or ratio stepping.
    void ApplyDelta(int nDelta) override;

    void SetChannel(int nChannel) { m_nChannel = nChannel; }
    int GetChannel() const { return m_nChannel; }

protected:
    // One step the control asks for: +1 for the up arrow or Up key, -1 for down.
    void OnDeltaPos(int nDelta);
    void OnTimer(UINT nIdEvent);

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

    int m_nNotifyInterval = 400;   // ms between notifications while an arrow is held
    bool m_bHeld = false;          // the left button is down on an arrow
    bool m_bNotifyPending = false; // the position changed since the parent was last told

private:
    void SnapFrequency();
    // A step taken without the button held: the buddy shows it and the parent is told.
    void FinishStep(int nStart, int nDelta);
    void Notify();
    void OnAutoRepeat();
    // The release of a held arrow: the steps stop and the parent hears of the last one.
    void EndHold();

    QPointer<CNumEdit> m_pBuddy;
    int m_nPos = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nMode = 0;
    int m_nChannel = -1;
    int m_nHeldDelta = 0; // +1 while the up arrow is held, -1 for the down arrow
    QTimer m_notifyTimer;
    QTimer m_repeatTimer;
};
