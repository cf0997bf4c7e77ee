/*
 * Paints a label whose text and colours all follow one on/off flag, and reports left clicks to its
 * parent. Each setter stores its values and repaints at once, except SetChineseText, which only
 * resets the two texts.
 */
#include "controls/labels/CMuteStatic.h"

#include "controls/base/DrawText.h"
#include "res/ProgramColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CMuteStatic::CMuteStatic(QWidget* pParent) : CControlWnd<QWidget>(pParent)
{
    SetAccessibleBase(QStringLiteral("Mute indicator"));
    UseHandCursor();
}

void CMuteStatic::SetTextColors(COLORREF crOn, COLORREF crOff)
{
    m_crTextOn = crOn;
    m_crTextOff = crOff;
    RedrawNow();
}

void CMuteStatic::SetBkColors(COLORREF crOn, COLORREF crOff)
{
    m_crBackOn = crOn;
    m_crBackOff = crOff;
    RedrawNow();
}

void CMuteStatic::SetTexts(const QString& strOn, const QString& strOff)
{
    m_strOn = strOn;
    m_strOff = strOff;
    RedrawNow();
}

void CMuteStatic::SetState(BOOL bOn)
{
    m_bOn = bOn;
    RedrawNow();
}

void CMuteStatic::SetFont(int nHeight, int nWeight)
{
    m_nFontHeight = nHeight;
    m_nFontWeight = nWeight;
    RedrawNow();
}

void CMuteStatic::SetChineseText(BOOL bChinese)
{
    m_bChinese = bChinese;
    m_strOn = QStringLiteral("On");
    m_strOff = QStringLiteral("OFF");
}

QFont CMuteStatic::TextFont() const
{
    QFont font(QStringLiteral("Arial"));
    // A height below 1 becomes 1 pixel and the weight is held in the 1..1000 range QFont takes, so
    // 900 stays the black weight.
    font.setPixelSize(std::max(1, m_nFontHeight));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(m_nFontWeight, 1, 1000)));
    return font;
}

void CMuteStatic::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        SendCommandToParent(this);
    // Every press is accepted, so no click on the indicator reaches the parent widget as a mouse
    // event.
    pEvent->accept();
}

void CMuteStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorRefToQColor(ShownBackColor()));
    painter.setFont(TextFont());
    painter.setPen(ColorRefToQColor(ShownTextColor()));
    DrawText(painter, ShownText(), rect(), DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}
