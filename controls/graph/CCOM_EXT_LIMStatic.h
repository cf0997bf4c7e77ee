// The limiter transfer curve of one output: input level across, output level upward, both
// from -30 dB to +12 dB over 420 units of 0.1 dB (unit u is u * 0.1 - 30 dB, the scale of
// the output's limiter threshold). It draws a grid, a dashed guide, the channel's transfer
// line in the channel's colour and a yellow handle on the threshold, which can be dragged.
//
// Geometry, with T the output's threshold (0..420), X(u) = plot left + u * scaleX and
// Y(u) = plot bottom - u * scaleY: the line runs from the start (plot left, plot bottom - 2)
// to the knee (X(T), Y(T)) on the unity line, then flat to the end (plot right, Y(T)): the
// output follows the input up to the threshold and stays there above it. The handle is
// centred on the knee; the dashed guide runs from the start to the knee. A threshold
// outside 0..420 is drawn at the nearer end of the scale. The scales come from
// SetMode(3) after CalcLayout; while either is zero there is no geometry, no line and no
// drag.
//
// Calling order of an owner: SetData, CalcLayout (once the control has its size),
// SetMode(3), optionally SetThresholdControls / SetThresholdControls2, SelectChannel;
// Refresh after each change of the channel's limiter values.
//
// Drawing: SelectChannel and Refresh draw at once in any mode; a paint of the window
// draws the curve again only in mode 3 (in another mode the window keeps what was last
// drawn). Mouse: only in mode 3. A press on the handle starts a threshold drag; each move
// with the left button held sets the threshold from the pointer's height (clamped to
// 0..420): the bound spins show it, the bound edits light up and the output stores it
// (SetLimitThreshold). Without a bound first pair the drag changes nothing. The drag
// ends on release and also when the release cannot arrive: a move without the left
// button, the focus or the window lost, the mouse grab taken, the control hidden or
// disabled; so a move with no button held never changes a value.
#pragma once

#include "controls/base/CControlWnd.h"
#include "model/data/LimiterRecord.h"
#include "model/image/ProgramColors.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/PointF.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class CKTV_Data;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class QPainter;

class CCOM_EXT_LIMStatic : public CControlWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr int SCALE_UNITS = 420; // -30 dB .. +12 dB in 0.1 dB
    static constexpr int DRAW_MODE = 3;
    static constexpr COLORREF CLR_FRAME = RGB(0, 180, 0);
    static constexpr COLORREF CLR_GRID = RGB(21, 100, 21);
    static constexpr COLORREF CLR_LABEL = RGB(200, 200, 200);
    static constexpr ARGB CLR_GUIDE = 0xFFC3C3C3;  // opaque RGB(195, 195, 195)
    static constexpr ARGB CLR_HANDLE = 0xFFFFFF00; // opaque yellow
    static constexpr ARGB CLR_START = 0xFF000000;  // opaque black until a channel is chosen

    // Where the transfer line and the handle lie for a threshold.
    struct Geometry
    {
        PointF ptStart;
        PointF ptKnee;
        PointF ptEnd;
        PointF ptHandle;
        CRect rcHandle; // the handle's 6 x 6 square and hit area
    };
    // The geometry on a plot with its scales (pixels per unit); false when a scale is zero.
    static bool ComputeGeometry(const CRect& rcPlot, double dScaleX, double dScaleY, int nThreshold,
                                Geometry& out);

    explicit CCOM_EXT_LIMStatic(QWidget* pParent = nullptr);
    ~CCOM_EXT_LIMStatic() override;

    void SetData(CKTV_Data* pData) { m_pData = pData; }
    // Reads the client rectangle: plot = client + (20, 5, -10, -15).
    void CalcLayout();
    // Mode 3 also sets the scales from the plot; another mode keeps them.
    void SetMode(int nMode);
    void SetThresholdControls(CNumSpin* pSpin, CNumEdit* pEdit);
    void SetThresholdControls2(CNumSpin* pSpin, CNumEdit* pEdit);
    // Shows output nIndex (its record, its colour for 0..7; another index keeps the
    // colour, and an index without an output draws no line) and draws at once.
    void SelectChannel(int nIndex);
    // Reads the channel's limiter values again and draws at once.
    void Refresh();

    // The threshold from a pointer height, as a drag step does.
    void DragThreshold(CPoint pt);
    // The compressor ratio from a pointer height (nothing in the program calls it).
    void DragRatio(CPoint pt);

    // ---- State (tests and the owner read it)
    int GetMode() const { return m_nMode; }
    int GetChannel() const { return m_nChannel; }
    CKTV_OutData* GetOutput() const { return m_pOutput; }
    const LimiterRecord& GetLimiter() const { return m_Limiter; }
    const CRect& GetClientRect() const { return m_rcClient; }
    const CRect& GetPlotRect() const { return m_rcPlot; }
    double GetScaleX() const { return m_dScaleX; }
    double GetScaleY() const { return m_dScaleY; }
    // The transfer line and handle as last placed (valid only while HasGeometry).
    bool HasGeometry() const { return m_bGeometry; }
    PointF GetStart() const { return m_ptStart; }
    PointF GetKnee() const { return m_ptKnee; }
    PointF GetEnd() const { return m_ptEnd; }
    PointF GetHandle() const { return m_ptHandle; }
    const CRect& GetHandleRect() const { return m_rcHandle; }
    ARGB GetChannelColor() const { return m_clrChannel; }
    bool IsOverHandle() const { return m_bOverHandle; }
    bool IsDragging() const { return m_bDragging; }
    // Times the curve was drawn (SelectChannel, Refresh, a drag step, a paint in mode 3).
    int GetDrawCount() const { return m_nDrawCount; }
    // True when the last drawing included the transfer line.
    bool DrewTransferLine() const { return m_bDrewLine; }
    // What the window shows (the last drawing; null before the first).
    const QImage& Canvas() const { return m_canvas; }

    // ---- Mouse, in client pixels (the Qt events call these)
    void OnLButtonDown(CPoint pt);
    void OnMouseMove(CPoint pt);
    void OnLButtonUp(CPoint pt);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    void DrawCurve();
    void DrawBackground(QPainter& dc) const;
    void DrawTransferCurve(QPainter& dc) const;
    void PlaceTransferLine();
    void PackLimiter();
    void EndDrag();
    void UpdateHover(CPoint pt);
    void UpdateCursor();

    CKTV_Data* m_pData = nullptr;
    CKTV_OutData* m_pOutput = nullptr;
    LimiterRecord m_Limiter;
    PointF m_ptStart;
    PointF m_ptKnee;
    PointF m_ptEnd;
    PointF m_ptHandle;
    PointF m_ptGuide;
    double m_dScaleY = 0.0;
    double m_dScaleX = 0.0;
    CRect m_rcClient;
    CRect m_rcPlot;
    CRect m_rcHandle;
    int m_nMode = 0;
    int m_nChannel = 0;
    QFont m_font;
    bool m_bOverHandle = false;
    bool m_bDragging = false;
    CNumSpin* m_pThresholdSpin = nullptr;
    CNumEdit* m_pThresholdEdit = nullptr;
    CNumSpin* m_pThresholdSpin2 = nullptr;
    CNumEdit* m_pThresholdEdit2 = nullptr;
    CNumSpin* m_pRatioSpin = nullptr; // nothing binds one
    ARGB m_clrChannel = CLR_START;

    bool m_bGeometry = false;
    bool m_bDrewLine = false;
    bool m_bCanvasFresh = false; // drawn since the last paint: the paint only shows it
    int m_nDrawCount = 0;
    QImage m_canvas;
};
