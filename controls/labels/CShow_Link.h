// The connection-status caption of the main window: a disabled owner-drawn button that
// shows one line of text centred on a dark-grey field, steady in near-white or blinking
// between near-white and red once a second. The main view sets its text and starts or
// stops the blinking; the caption knows nothing of the connection itself.
//
// The blink runs on a window timer of the program's scaled clock (CControlWnd), so
// tests that scale time down see the phases change quickly. While the caption is hidden
// the timer rests (a blink nobody sees wakes nobody); showing it goes on blinking.
#pragma once

#include "controls/base/CControlWnd.h"

class CFont;

class CShow_Link : public CControlWnd<QAbstractButton>
{
    Q_OBJECT

public:
    static constexpr UINT kBlinkTimerId = 1000;
    static constexpr int kBlinkPeriodMs = 1001; // nominal
    static constexpr int kRightInset = 19;      // the text is centred left of the right edge

    explicit CShow_Link(QWidget* pParent = nullptr);
    ~CShow_Link() override;

    // The draw mode from the template's button style: a check-box style (both bits of 3)
    // keeps the standard check-box look, a radio style (both bits of 9) draws nothing,
    // any other style is drawn here.
    void PreSubclassWindow(DWORD dwStyle) override;
    int GetDrawMode() const { return m_nDrawMode; }

    // Sets the text and repaints.
    void SetText(const QString& strText);
    // Blinking starts in the off phase without a repaint; the first change shows at the
    // first tick. A second call restarts the timer and the phase.
    void StartBlink();
    // Stops blinking and repaints at once in the steady colour.
    void StopBlink();
    // Caption font (no repaint); null keeps the window's font.
    void SetTextFont(CFont* pFont) { m_pFont = pFont; }

    bool IsBlinking() const { return m_bBlink != 0; }
    bool BlinkPhase() const { return m_bBlinkPhase != 0; }
    // The colour the text is drawn in now.
    COLORREF TextColor() const;
    COLORREF BackColor() const { return m_crBack; }

    // A tick of timer nIdEvent: timer 1000 turns the blink phase over and repaints.
    void OnTimer(UINT nIdEvent) override;
    bool IsBlinkTimerRunning() const { return IsTimerSet(kBlinkTimerId); }

    void setVisible(bool bVisible) override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void DrawLink(class QPainter& painter);
    // Runs the blink timer while blinking and not hidden, rests it otherwise.
    void UpdateBlinkTimer();

    int m_nDrawMode = 0;
    COLORREF m_crText = RGB(250, 250, 250);
    COLORREF m_crBlinkOff = RGB(250, 250, 250);
    COLORREF m_crBlinkOn = RGB(255, 0, 0);
    COLORREF m_crBack = RGB(76, 76, 76);
    CFont* m_pFont = nullptr;
    int m_bBlink = 0;
    int m_bBlinkPhase = 0;
};
