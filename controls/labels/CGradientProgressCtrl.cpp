/*
 * Draws a progress bar as bands of colour stepping from m_crStart to m_crEnd, with the back colour
 * after them. The position lives in atomics: SetPos stores it and posts PBM_SETPOS only while no
 * such message is pending, and OnSetPos moves it into the base QProgressBar. paintEvent reads
 * position and range once and fills everything with the back colour when IsEmptyBar holds.
 * Otherwise it turns the position into pixels (DoneExtent), lays out the bands (LayoutBands) and
 * fills them (DrawGradient), with an optional centred percentage on top.
 */
#include "controls/labels/CGradientProgressCtrl.h"

#include "controls/base/CMyMemoryDC.h"
#include "platform/CNumberText.h"
#include "res/ProgramColors.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

CGradientProgressCtrl::CGradientProgressCtrl(QWidget* pParent) : CControlWnd<QProgressBar>(pParent)
{
    // The back colour starts as the palette's button face.
    const QColor face = palette().color(QPalette::Button);
    m_crBack = RGB(face.red(), face.green(), face.blue());
    SetAccessibleBase(QStringLiteral("Progress"));
    setTextVisible(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QProgressBar::setRange(m_nLower, m_nUpper);
    QProgressBar::setValue(m_nLower);
}

CGradientProgressCtrl::~CGradientProgressCtrl() = default;

void CGradientProgressCtrl::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    m_nPos = nLower;
    // The base range is never inverted: an upper bound below the lower one gives it lower..lower,
    // while m_nUpper keeps the value given.
    QProgressBar::setRange(nLower, std::max(nLower, nUpper));
    QProgressBar::setValue(nLower);
    update();
}

int CGradientProgressCtrl::SetPos(int nPos)
{
    // Only the top is clamped; a position at or below the lower bound is stored and paints as an
    // empty bar.
    nPos = std::min(nPos, m_nUpper.load());
    const int nPrevious = m_nPos.exchange(nPos);
    // The exchange lets only the first SetPos since the last OnSetPos post; later calls just
    // replace m_nPos, which OnSetPos reads. A failed post clears the mark so the next call tries
    // again.
    if (!m_bPosPosted.exchange(true) && !PostMessage(PBM_SETPOS, static_cast<WPARAM>(nPos), 0))
        m_bPosPosted = false;
    return nPrevious;
}

bool CGradientProgressCtrl::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam,
                                             LRESULT& lResult)
{
    static constexpr MessageMapEntry<CGradientProgressCtrl> kMap[] = {
        {PBM_SETPOS, &CGradientProgressCtrl::OnSetPos},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CGradientProgressCtrl::OnSetPos(WPARAM, LPARAM)
{
    // Clear the mark first: a position stored after this read posts again.
    m_bPosPosted = false;
    const int nPos = m_nPos.load();
    QProgressBar::setValue(std::clamp(nPos, minimum(), maximum()));
    update();
    return 0;
}

void CGradientProgressCtrl::SetStep(int nStep)
{
    m_nStep = nStep;
}

int CGradientProgressCtrl::StepIt()
{
    // m_nPos grows without limit while the base bar wraps: with range 0..100, step 10 and both at
    // 100, the base bar goes to 0 and m_nPos to 110, which paints empty.
    const int nPrevious = m_nPos.fetch_add(m_nStep);
    // The underlying bar starts over when a step passes its end.
    int nValue = value() + m_nStep;
    if (nValue > maximum())
        nValue = minimum();
    QProgressBar::setValue(nValue);
    update();
    return nPrevious;
}

void CGradientProgressCtrl::SetShowPercent(bool bShow)
{
    if (m_bShowPercent == bShow)
        return;
    m_bShowPercent = bShow;
    update();
}

bool CGradientProgressCtrl::IsEmptyBar(int nPos, int nLower, int nUpper)
{
    // A position equal to the upper bound is full, not empty.
    return nPos <= nLower || nPos > nUpper;
}

int CGradientProgressCtrl::DoneExtent(int nPos, int nUpper, int nLength)
{
    // Measured from zero, not from the lower bound: position 50, upper 200 and length 100 give 25
    // pixels.
    if (nUpper == 0)
        return 0;
    const double dDone = static_cast<double>(nPos) / nUpper * nLength;
    return std::clamp(static_cast<int>(dDone), 0, std::max(nLength, 0));
}

GradientLayout CGradientProgressCtrl::LayoutBands(int nDone, int nLength, COLORREF crStart,
                                                  COLORREF crEnd)
{
    GradientLayout layout;
    const int nStart[3] = {GetRValue(crStart), GetGValue(crStart), GetBValue(crStart)};
    const int nDiff[3] = {GetRValue(crEnd) - nStart[0], GetGValue(crEnd) - nStart[1],
                          GetBValue(crEnd) - nStart[2]};
    // One band per step of the channel that changes most, so no channel moves by more than one per
    // band: black to (0, 100, 50) makes 100 bands.
    const int nBands = std::max({std::abs(nDiff[0]), std::abs(nDiff[1]), std::abs(nDiff[2])});
    if (nBands == 0) {
        // Equal colours: one band of that colour up to the done extent.
        layout.bands.push_back({0, nDone, crStart});
        // -1 means no back fill, which DrawGradient skips.
        layout.nBackFrom = nDone < nLength ? nDone : -1;
        return layout;
    }
    const double dBandSize = static_cast<double>(nLength) / nBands;
    for (int i = 0; i < nBands; ++i) {
        // With length 200 and 100 bands each band is 2 pixels, band i covering 2i to 2i + 2.
        const int nFrom = static_cast<int>(i * dBandSize);
        const int nTo = static_cast<int>((i + 1) * dBandSize);
        int nChannel[3];
        for (int c = 0; c < 3; ++c)
            nChannel[c] =
                static_cast<int>(nStart[c] + i * (static_cast<double>(nDiff[c]) / nBands)) & 0xFF;
        layout.bands.push_back({nFrom, nTo, RGB(nChannel[0], nChannel[1], nChannel[2])});
        // The done part ends on the first band boundary at or past the done extent.
        if (nDone < nTo) {
            layout.nBackFrom = nTo;
            break;
        }
    }
    return layout;
}

QString CGradientProgressCtrl::PercentText(int nPos, int nLower, int nUpper)
{
    // Equal bounds give no text rather than a division by zero.
    if (nUpper == nLower)
        return {};
    const float fPercent =
        static_cast<float>(nPos - nLower) * 100.0f / static_cast<float>(nUpper - nLower);
    // Only a full bar drops the decimals: position 1 of 0..3 shows "33.33 %".
    const std::string str = nPos == nUpper ? CNumberText::Format("%3.0f %%", fPercent)
                                           : CNumberText::Format("%3.2f %%", fPercent);
    return QString::fromStdString(str);
}

void CGradientProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rcClient = rect();
    const int nPos = m_nPos.load();
    const int nLower = m_nLower.load();
    const int nUpper = m_nUpper.load();
    if (IsEmptyBar(nPos, nLower, nUpper)) {
        painter.fillRect(rcClient.adjusted(-2, -2, 2, 2), ColorRefToQColor(m_crBack));
        return;
    }
    const bool bVertical = orientation() == Qt::Vertical;
    const int nDone = DoneExtent(nPos, nUpper, bVertical ? rcClient.height() : rcClient.width());
    DrawGradient(painter, rcClient, nDone, bVertical);
    if (m_bShowPercent) {
        painter.setPen(ColorRefToQColor(m_crPercentText));
        painter.drawText(rcClient, Qt::AlignCenter | Qt::TextSingleLine,
                         PercentText(nPos, nLower, nUpper));
    }
}

void CGradientProgressCtrl::DrawGradient(QPainter& painter, const QRect& rcClient, int nDone,
                                         bool bVertical) const
{
    CMyMemoryDC dc(&painter);
    const int nWidth = rcClient.width();
    const int nHeight = rcClient.height();
    const GradientLayout layout =
        LayoutBands(nDone, bVertical ? nHeight : nWidth, m_crStart, m_crEnd);
    // Across the bar every band reaches one pixel past the far edge; a vertical bar fills
    // from the top down.
    for (const GradientBand& band : layout.bands) {
        const QRect rcBand = bVertical ? QRect(0, band.nFrom, nWidth + 1, band.nTo - band.nFrom)
                                       : QRect(band.nFrom, 0, band.nTo - band.nFrom, nHeight + 1);
        dc->fillRect(rcBand, ColorRefToQColor(band.cr));
    }
    if (layout.nBackFrom >= 0) {
        const QRect rcBack = bVertical
                                 ? QRect(0, layout.nBackFrom, nWidth, nHeight - layout.nBackFrom)
                                 : QRect(layout.nBackFrom, 0, nWidth - layout.nBackFrom, nHeight);
        dc->fillRect(rcBack, ColorRefToQColor(m_crBack));
    }
}
