// CMuteStatic: a two-state indicator label. On, it shows "On" in white on dark grey; off,
// "OFF" in red on light grey; centred in a heavy Arial face, under the program's hand
// pointer. A click only tells the parent (WM_COMMAND, code 0): the owner decides the new
// state and sets it. The setters redraw at once; SetChineseText puts the texts back to
// "On" and "OFF" in either language (the indicator's words are the same in both).
#pragma once

#include "controls/base/CControlWnd.h"

#include <QWidget>

class CMuteStatic : public CControlWnd<QWidget>
{
    Q_OBJECT

public:
    explicit CMuteStatic(QWidget* pParent = nullptr);

    void SetTextColors(COLORREF crOn, COLORREF crOff);
    void SetBkColors(COLORREF crOn, COLORREF crOff);
    void SetTexts(const QString& strOn, const QString& strOff);
    void SetState(BOOL bOn);
    BOOL GetState() const { return m_bOn; }
    void SetFont(int nHeight, int nWeight);
    void SetChineseText(BOOL bChinese);

    // What is drawn now.
    QString ShownText() const { return m_bOn ? m_strOn : m_strOff; }
    COLORREF ShownTextColor() const { return m_bOn ? m_crTextOn : m_crTextOff; }
    COLORREF ShownBackColor() const { return m_bOn ? m_crBackOn : m_crBackOff; }
    QFont TextFont() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    void RedrawNow() { repaint(); }

    COLORREF m_crBackOn = RGB(100, 105, 109);
    COLORREF m_crBackOff = RGB(200, 200, 205);
    COLORREF m_crTextOn = RGB(255, 255, 255);
    COLORREF m_crTextOff = RGB(255, 0, 0);
    QString m_strOn = QStringLiteral("On");
    QString m_strOff = QStringLiteral("OFF");
    BOOL m_bOn = 1;
    int m_nFontHeight = 16;
    int m_nFontWeight = 900;
    BOOL m_bChinese = 0; // kept for the owner; the texts do not depend on it
};
