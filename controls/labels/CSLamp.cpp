/*
 * Keeps two copies of the twelve cell states: what the last status byte asked for, and what was
 * last drawn. SetLevel updates the first copy and copies changes into the second. It asks for a
 * paint only when a cell changed or the dirty flag is set. paintEvent then draws each cell from
 * the first copy with the layout CalcLayout computed.
 */
#include "controls/labels/CSLamp.h"

#include "res/ProgramColors.h"

#include <QPainter>

namespace {

constexpr BYTE kBarMask = 0x0F;
// The indicator cells and the status bit of each.
constexpr struct
{
    int nCell;
    BYTE byBit;
} kIndicators[] = {{9, 0x40}, {10, 0x20}, {11, 0x10}};

} // namespace

CSLamp::CSLamp(QWidget* pParent) : CControlWnd<QWidget>(pParent)
{
    // A lamp painted before its first level shows every cell lit.
    m_bLit.fill(1);
    m_bShown.fill(1);
    SetAccessibleBase(QStringLiteral("Level lamp"));
    setFocusPolicy(Qt::NoFocus);
}

void CSLamp::CalcLayout()
{
    m_rcClient = CRect(0, 0, width(), height());
    // At 156 pixels wide each cell is 12 pixels wide, so cells start at x = 0, 13, 26 ... 143;
    // cells take the full client height.
    m_sizeCell = QSize(m_rcClient.Width() / 13, m_rcClient.bottom);
    m_rcCell = CRect(0, 0, m_sizeCell.width(), m_sizeCell.height());
}

void CSLamp::SetLevel(BYTE byStatus)
{
    for (const auto& indicator : kIndicators)
        m_bLit[indicator.nCell] = (byStatus & indicator.byBit) != 0 ? 1 : 0;
    const int nLevel = byStatus & kBarMask;
    // A count of 10..15 leaves the bar untouched: status 0x43 lights cells 0..2 and cell 9, while
    // 0x4C changes only the indicators.
    if (nLevel <= kBarCells) {
        for (int i = 0; i < kBarCells; ++i)
            m_bLit[i] = i < nLevel ? 1 : 0;
    }

    bool bChanged = false;
    for (int i = 0; i < kCells; ++i) {
        if (m_bLit[i] != m_bShown[i]) {
            m_bShown[i] = m_bLit[i];
            bChanged = true;
        }
    }
    // m_bDirty starts at 1 and Reset sets it, so the first SetLevel after construction or Reset
    // draws even when no cell differs.
    if (bChanged || m_bDirty != 0) {
        Draw();
        m_bDirty = 0;
    }
}

void CSLamp::Reset()
{
    m_bLit.fill(0);
    m_bShown.fill(0);
    m_bDirty = 1;
    Draw();
}

COLORREF CSLamp::CellColor(int nCell) const
{
    if (!IsLit(nCell))
        return kUnlitColor;
    switch (nCell) {
    case 9:
        return kYellowColor;
    case 10:
        return kOrangeColor;
    case 11:
        return kRedColor;
    default:
        return kBarColor;
    }
}

void CSLamp::Draw()
{
    ++m_nDrawCount;
    update();
}

void CSLamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorRefToQColor(kBackColor));
    // Each cell leaves its top pixel row in the background colour; a gap of one pixel
    // follows it.
    CRect rcCell = m_rcCell;
    for (int i = 0; i < kCells; ++i) {
        rcCell.top += 1;
        if (!rcCell.IsRectEmpty()) {
            painter.fillRect(QRect(rcCell.left, rcCell.top, rcCell.Width(), rcCell.Height()),
                             ColorRefToQColor(CellColor(i)));
        }
        rcCell.top -= 1;
        rcCell.OffsetRect(m_sizeCell.width() + 1, 0);
    }
}
