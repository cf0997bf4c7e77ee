/*
 * Keeps the label's settings and draws them in paintEvent: first a back fill if one was set, then
 * the text at the stored height in normal weight, in the colour CurrentTextColor picks. FormatFor
 * sets the alignment and wrapping, and the blink state overrides it. StartBlink arms a one-second
 * timer whose ticks flip the phase and redraw through RedrawText; StopBlink kills it and redraws
 * in the label's own colour.
 */
#include "controls/labels/CFontStatic.h"

#include "controls/base/DrawText.h"
#include "res/CFont.h"

#include <QPainter>

namespace {

constexpr COLORREF kBlinkRed = RGB(255, 0, 0);
constexpr COLORREF kBlinkWhite = RGB(250, 250, 250);

QColor ToQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

} // namespace

CFontStatic::CFontStatic(QWidget* pParent) : CControlWnd<QLabel>(pParent)
{
    SetAccessibleBase(QStringLiteral("Label"));
}

void CFontStatic::PreSubclassWindow(DWORD dwStyle)
{
    // Kept as given, before the notify bit is added, for GetOrigStyle.
    m_dwOrigStyle = dwStyle;
    CControlWnd::PreSubclassWindow(dwStyle | SS_NOTIFY);
}

void CFontStatic::SetFont(const QString& strFace, int nHeight, COLORREF crText, DWORD dwStyle)
{
    m_strText = strFace;
    m_nFontHeight = nHeight;
    // The face goes into m_strText, the field SetText also writes; the QLabel text that paintEvent
    // draws is not changed here.
    if (crText == m_crText)
        return;
    m_crText = crText;
    SetStyle(dwStyle);
    InvalidateInParent();
}

void CFontStatic::SetStyle(DWORD dwStyle)
{
    // At most one alignment flag ends up set; with none of the three bits all stay zero and
    // FormatFor centres. Style 0xA0 sets the centre flag only.
    m_bCenter = 0;
    m_bLeft = 0;
    m_bRight = 0;
    if (dwStyle & 0x01)
        m_bHeavy = 0;
    // Bits 0x02 to 0x10 set decorations 0 to 3; nothing here clears a decoration.
    for (int i = 0; i < 4; ++i) {
        if (dwStyle & (0x02u << i))
            m_bDecoration[i] = 1;
    }
    if (dwStyle & 0x20)
        m_bCenter = 1;
    else if (dwStyle & 0x80)
        m_bRight = 1;
    else if (dwStyle & 0x40)
        m_bLeft = 1;
}

void CFontStatic::SetFontSize(int nHeight)
{
    m_nFontHeight = nHeight;
    InvalidateInParent();
}

void CFontStatic::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    repaint();
    InvalidateInParent();
}

void CFontStatic::SetBkColor(COLORREF crBack)
{
    m_crBack = crBack;
    m_bBackFill = 1;
    repaint();
}

void CFontStatic::SetText(const QString& strText)
{
    m_strText = strText;
    setText(strText);
    InvalidateInParent();
}

void CFontStatic::SetValueFormat(int nA, int nB, int nOffset, const QString& strUnit)
{
    m_nValueA = nA;
    m_nValueB = nB;
    m_nValueOffset = nOffset;
    m_strUnit = strUnit;
}

void CFontStatic::SetValue(int nValue)
{
    // Widened so the offset subtraction cannot overflow: value 10, offset 40 and unit " dB" show
    // "-30 dB".
    SetText(QString::number(static_cast<long long>(nValue) - m_nValueOffset) + m_strUnit);
}

void CFontStatic::InvalidateInParent()
{
    CControlWnd::InvalidateInParent();
}

void CFontStatic::StartBlink()
{
    m_bBlink = 1;
    // Phase 0 is red, so a blink starts red.
    m_bBlinkPhase = 0;
    SetTimer(kBlinkTimer, 1000);
}

void CFontStatic::StopBlink()
{
    m_bBlink = 0;
    m_bBlinkPhase = 0;
    KillTimer(kBlinkTimer);
    RedrawText();
}

void CFontStatic::RedrawText()
{
    // repaint() paints at once, so paintEvent sees the flag only during this call.
    m_bBlinkRedraw = true;
    repaint();
    m_bBlinkRedraw = false;
}

COLORREF CFontStatic::CurrentTextColor() const
{
    if (!m_bBlink)
        return m_crText;
    return m_bBlinkPhase == 0 ? kBlinkRed : kBlinkWhite;
}

UINT CFontStatic::FormatFor(bool bBlinkRedraw) const
{
    if (m_bMultiLine && !bBlinkRedraw)
        return DT_WORDBREAK | DT_VCENTER;
    const UINT nLine = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
    if (m_bLeft)
        return DT_LEFT | nLine;
    if (m_bRight)
        return DT_RIGHT | nLine;
    return DT_CENTER | nLine;
}

void CFontStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_bBackFill)
        painter.fillRect(rect(), ToQColor(m_crBack));
    painter.setFont(CFont::MakeFont(m_nFontHeight, 400));
    painter.setPen(ToQColor(CurrentTextColor()));
    // While blinking every paint is a blink redraw: the text does not jump between the
    // wrapped and the one-line form from one second to the next.
    DrawText(painter, text(), rect(), FormatFor(m_bBlinkRedraw || m_bBlink));
}

void CFontStatic::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // A release outside the label, after dragging off it, sends nothing.
    if (pEvent->button() == Qt::LeftButton && rect().contains(pEvent->position().toPoint()))
        SendCommandToParent(this);
    QLabel::mouseReleaseEvent(pEvent);
}

void CFontStatic::OnTimer(UINT nIdEvent)
{
    if (nIdEvent != kBlinkTimer)
        return;
    m_bBlinkPhase = !m_bBlinkPhase;
    RedrawText();
}
