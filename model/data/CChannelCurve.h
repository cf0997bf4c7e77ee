// The response curve of one channel on the graph: 241 points in the graph's client pixels,
// as integer points and as float points for anti-aliased drawing. x follows the frequency
// axis (plot origin 40 pixels from the left edge); y comes from the channel's EQ, which
// sums the responses of its elements. The channel gain does not shift the curve.
//
// Every data object with an EQ holds one; it is guarded by g_csSendQueue like its owner.
#pragma once

#include "model/image/FreqTables.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/PointF.h"

class CKTVEQ;

class CChannelCurve
{
public:
    static constexpr int POINTS = FREQ_AXIS_POINTS;

    // Takes the plot size; every point's x from the axis, the integer points' y at half the
    // plot height. The owner then hands the rectangle to its EQ and recomputes.
    void SetRect(const CRect& rc);
    // The baseline row: the pixel row of 0 dB plus 10.
    int CalcBaseY();
    // y of the float points from the EQ's float curve; the integer points keep theirs.
    void TakeFloatY(const CKTVEQ& eq);
    // y of the integer points from the EQ's integer curve.
    void TakeIntY(const CKTVEQ& eq);
    // Both.
    void TakeY(const CKTVEQ& eq);

    const CPoint* GetPoints() const { return m_ptCurve; }
    const PointF* GetPointsF() const { return m_ptfCurve; }
    int GetBaseY() const { return m_nBaseY; }
    int GetPlotWidth() const { return m_nPlotWidth; }
    int GetPlotHeight() const { return m_nPlotHeight; }

private:
    CPoint m_ptCurve[POINTS];
    PointF m_ptfCurve[POINTS];
    int m_nBaseY = 0;
    int m_nPlotHeight = 0;
    int m_nPlotWidth = 0;
};
