/*
 * Fills the curve's points in two passes. SetRect fixes every x from the frequency axis for the
 * plot width and places the integer y at mid-plot. TakeY then copies both sets of y from an EQ
 * whose curves are already summed.
 */
#include "model/data/CChannelCurve.h"

#include "model/data/CFilter.h"
#include "model/data/CKTVEQ.h"
#include "model/image/Conversions.h"

void CChannelCurve::SetRect(const CRect& rc)
{
    m_nPlotHeight = rc.Height();
    m_nPlotWidth = rc.Width();
    const double* pAxis = CurrentFreqAxis();
    for (int i = 0; i < POINTS; ++i) {
        m_ptCurve[i] =
            CPoint(FreqToX(pAxis[i], m_nPlotWidth) + CFilter::PLOT_LEFT, m_nPlotHeight / 2);
        m_ptfCurve[i].X = static_cast<float>(FreqToXF(pAxis[i], m_nPlotWidth) + CFilter::PLOT_LEFT);
    }
}

int CChannelCurve::CalcBaseY()
{
    m_nBaseY = DbToY(0.0, m_nPlotHeight) + CFilter::PLOT_TOP;
    return m_nBaseY;
}

void CChannelCurve::TakeFloatY(const CKTVEQ& eq)
{
    const PointF* pEq = eq.GetCurveF();
    for (int i = 0; i < POINTS; ++i)
        m_ptfCurve[i].Y = pEq[i].Y;
}

void CChannelCurve::TakeIntY(const CKTVEQ& eq)
{
    const CPoint* pEq = eq.GetCurve();
    for (int i = 0; i < POINTS; ++i)
        m_ptCurve[i].y = pEq[i].y;
}

void CChannelCurve::TakeY(const CKTVEQ& eq)
{
    TakeIntY(eq);
    // Calling TakeFloatY alone would leave the integer points at their old y.
    TakeFloatY(eq);
}
