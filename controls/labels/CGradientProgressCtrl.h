// A progress bar that paints itself: the done part is a run of colour bands from a start
// colour (red) to an end colour (blue), the rest is a background colour, and a
// percentage text can sit in the middle.
//
// SetPos may be called from any thread (the communication worker moves the bar for every
// reply). It stores the position in an atomic and posts PBM_SETPOS to the bar's own
// window; the underlying bar and the painting are updated on the interface thread only.
// While one such post is pending, further positions are only stored: the handler takes
// the newest.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QProgressBar>
#include <atomic>
#include <vector>

class QPainter;

// One band of the gradient along the bar: [nFrom, nTo) in pixels from the bar's start.
struct GradientBand
{
    int nFrom;
    int nTo;
    COLORREF cr;

    bool operator==(const GradientBand&) const = default;
};

// The bands to draw for a done extent, and where the background starts after the last
// band drawn (-1: the bands fill the bar).
struct GradientLayout
{
    std::vector<GradientBand> bands;
    int nBackFrom = -1;
};

class CGradientProgressCtrl : public CControlWnd<QProgressBar>
{
    Q_OBJECT

public:
    static constexpr UINT PBM_SETPOS = WM_USER + 2;

    explicit CGradientProgressCtrl(QWidget* pParent = nullptr);
    ~CGradientProgressCtrl() override;

    // Interface thread: the bounds; the position goes to the lower bound.
    void SetRange(int nLower, int nUpper);
    void SetRange32(int nLower, int nUpper) { SetRange(nLower, nUpper); }
    int GetRangeMin() const { return m_nLower.load(); }
    int GetRangeMax() const { return m_nUpper.load(); }

    // Any thread: a position above the upper bound becomes the upper bound (there is no
    // lower clamp). Returns the previous position.
    int SetPos(int nPos);
    int GetPos() const { return m_nPos.load(); }

    // Interface thread. The background takes effect at the next paint.
    void SetBkColor(COLORREF cr) { m_crBack = cr; }
    COLORREF GetBkColor() const { return m_crBack; }
    void SetStep(int nStep);
    int StepIt();
    // Draws the percentage text over the bar (the firmware-upgrade dialog's bar).
    void SetShowPercent(bool bShow);
    bool GetShowPercent() const { return m_bShowPercent; }
    COLORREF GetStartColor() const { return m_crStart; }
    COLORREF GetEndColor() const { return m_crEnd; }

    // The painting rules as pure functions.
    // True when only the background shows: at or below the lower bound, above the upper.
    static bool IsEmptyBar(int nPos, int nLower, int nUpper);
    // Pixels done: pos / upper of the bar's length (relative to 0, not to the lower bound).
    static int DoneExtent(int nPos, int nUpper, int nLength);
    static GradientLayout LayoutBands(int nDone, int nLength, COLORREF crStart, COLORREF crEnd);
    // "%3.0f %%" at the upper bound, "%3.2f %%" below it.
    static QString PercentText(int nPos, int nLower, int nUpper);

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnSetPos(WPARAM wParam, LPARAM lParam);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void DrawGradient(QPainter& painter, const QRect& rcClient, int nDone, bool bVertical) const;

    std::atomic<int> m_nLower{0};
    std::atomic<int> m_nUpper{100};
    int m_nStep = 10;
    std::atomic<int> m_nPos{0};
    std::atomic<bool> m_bPosPosted{false};
    COLORREF m_crStart = RGB(255, 0, 0);
    COLORREF m_crEnd = RGB(0, 0, 255);
    COLORREF m_crBack = 0; // the button-face colour, read at construction
    COLORREF m_crPercentText = RGB(0, 0, 0);
    bool m_bShowPercent = false;
};
