/*
 * Draws the status caption in a draw mode taken from the button style, and blinks its text colour
 * on a window timer. StartBlink and StopBlink set the blink flag and phase. UpdateBlinkTimer keeps
 * the timer running only while blinking and not explicitly hidden. Each tick flips the phase and
 * repaints, so TextColor picks the other colour.
 */
#include "controls/labels/CShow_Link.h"

#include "res/CFont.h"
#include "res/ProgramColors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

CShow_Link::CShow_Link(QWidget* pParent) : CControlWnd<QAbstractButton>(pParent)
{
    SetAccessibleBase(QStringLiteral("Connection status"));
    setFocusPolicy(Qt::NoFocus);
}

CShow_Link::~CShow_Link() = default;

void CShow_Link::PreSubclassWindow(DWORD dwStyle)
{
    CControlWnd<QAbstractButton>::PreSubclassWindow(dwStyle);
    // Style 0xB holds both 3 and 9 and takes mode 2, because the check-box test comes first.
    if ((dwStyle & 0x3) == 0x3)
        m_nDrawMode = 2;
    else if ((dwStyle & 0x9) == 0x9)
        m_nDrawMode = 4;
    else
        m_nDrawMode = 0;
    update();
}

void CShow_Link::SetText(const QString& strText)
{
    setText(strText);
    update();
}

void CShow_Link::StartBlink()
{
    m_bBlink = 1;
    m_bBlinkPhase = 0;
    KillTimer(kBlinkTimerId); // a second call restarts the period
    UpdateBlinkTimer();
}

void CShow_Link::setVisible(bool bVisible)
{
    CControlWnd<QAbstractButton>::setVisible(bVisible);
    UpdateBlinkTimer();
}

void CShow_Link::UpdateBlinkTimer()
{
    // Hidden by its owner; a window not shown yet still blinks (it may be grabbed).
    const bool bHidden =
        testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden);
    // The timer is started only when not already running, so showing a blinking caption again does
    // not restart its period.
    if (m_bBlink == 0 || bHidden)
        KillTimer(kBlinkTimerId);
    else if (!IsTimerSet(kBlinkTimerId))
        SetTimer(kBlinkTimerId, kBlinkPeriodMs);
}

void CShow_Link::StopBlink()
{
    m_bBlink = 0;
    m_bBlinkPhase = 0;
    KillTimer(kBlinkTimerId);
    update();
}

void CShow_Link::OnTimer(UINT nIdEvent)
{
    if (nIdEvent != kBlinkTimerId)
        return;
    m_bBlinkPhase = !m_bBlinkPhase;
    update();
}

COLORREF CShow_Link::TextColor() const
{
    if (!m_bBlink)
        return m_crText;
    return m_bBlinkPhase ? m_crBlinkOn : m_crBlinkOff;
}

void CShow_Link::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_nDrawMode == 0) {
        DrawLink(painter);
    } else if (m_nDrawMode == 2) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.text = text();
        style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
    }
}

void CShow_Link::DrawLink(QPainter& painter)
{
    painter.fillRect(rect(), ColorRefToQColor(m_crBack));
    // The caption does not own m_pFont; it is read at each paint, so the font must live as long as
    // it stays set.
    if (m_pFont != nullptr)
        painter.setFont(m_pFont->Font());
    painter.setPen(ColorRefToQColor(TextColor()));
    const QRect rcText = rect().adjusted(0, 0, -kRightInset, 0);
    painter.drawText(rcText, Qt::AlignCenter | Qt::TextSingleLine, text());
}
