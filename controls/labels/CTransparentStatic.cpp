/*
 * Draws a label's text over whatever lies beneath it, in its own colour and with a DrawText format
 * built from its static style word. Text changes go through SetWindowText, which also invalidates
 * the part of the parent under the label.
 */
#include "controls/labels/CTransparentStatic.h"

#include "controls/base/DrawText.h"

#include <QPainter>

CTransparentStatic::CTransparentStatic(QWidget* pParent) : CControlWnd<QLabel>(pParent)
{
    SetAccessibleBase(QStringLiteral("Label"));
}

void CTransparentStatic::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    update();
}

void CTransparentStatic::SetText(const QString& strText)
{
    // Compares with the text last passed to SetText, not the label's current text, so text set
    // directly through SetWindowText does not count as a match.
    if (strText == m_strText)
        return;
    m_strText = strText;
    SetWindowText(strText);
}

void CTransparentStatic::SetWindowText(const QString& strText)
{
    setText(strText);
    InvalidateInParent();
}

UINT CTransparentStatic::StaticFormat(DWORD dwStyle)
{
    UINT nFormat = 0;
    if (dwStyle & SS_RIGHT_STYLE)
        nFormat |= DT_RIGHT;
    if (dwStyle & SS_CENTER_STYLE)
        nFormat |= DT_CENTER;
    if (dwStyle & SS_CENTERIMAGE)
        nFormat |= DT_VCENTER | DT_SINGLELINE;
    if (dwStyle & SS_NOPREFIX)
        nFormat |= DT_NOPREFIX;
    // SS_WORDELLIPSIS is both other ellipsis bits, so it is tested as a whole first: 0xC000 gives
    // word ellipsis, 0x4000 end ellipsis, 0x8000 path ellipsis.
    if ((dwStyle & SS_WORDELLIPSIS) == SS_WORDELLIPSIS)
        nFormat |= DT_WORD_ELLIPSIS;
    else if (dwStyle & SS_ENDELLIPSIS)
        nFormat |= DT_END_ELLIPSIS;
    else if (dwStyle & SS_PATHELLIPSIS)
        nFormat |= DT_PATH_ELLIPSIS;
    // The mask covers SS_CENTERIMAGE and the ellipsis bits, so a style of 0x0200 or 0x4000 gets no
    // word break.
    if ((dwStyle & 0xC20C) == 0)
        nFormat |= DT_WORDBREAK;
    return nFormat;
}

void CTransparentStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(QColor(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText)));
    // Nothing fills the rectangle first, so the parent's painting shows around the letters.
    DrawText(painter, text(), rect(), StaticFormat(GetStyle()));
}
