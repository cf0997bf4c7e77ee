// CFontStatic: a transparent label that draws its text itself in Arial at a height of
// its own (pixels), in a colour of its own, centred, left- or right-aligned on one line,
// or word-wrapped (m_bMultiLine, set by the owner directly); optionally over a solid
// back fill (which, once set, stays), and optionally blinking red / near-white once a
// second. The style bits of SetFont / SetStyle choose the alignment (0x20 centre beats
// 0x80 right, which beats 0x40 left); the weight and decoration bits are kept but never
// change the drawing: the text is always normal weight without decoration.
//
// Changes of text, colour or height repaint the part of the parent under the label, so
// the parent's skin shows through; SetTextColor and SetBkColor redraw at once. A click
// sends the owner the command notification (the label takes the notify style).
//
// SetFont with the colour the label already has stores the height (and face) only:
// no restyle, no repaint; the new height shows at the next paint.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QLabel>

class CFontStatic : public CControlWnd<QLabel>
{
    Q_OBJECT

public:
    static constexpr UINT kBlinkTimer = 1001;
    static constexpr DWORD SS_NOTIFY = 0x0100;

    explicit CFontStatic(QWidget* pParent = nullptr);

    void PreSubclassWindow(DWORD dwStyle) override;

    void SetFont(const QString& strFace, int nHeight, COLORREF crText, DWORD dwStyle);
    void SetStyle(DWORD dwStyle);
    void SetFontSize(int nHeight);
    void SetTextColor(COLORREF crText);
    void SetBkColor(COLORREF crBack);
    void SetText(const QString& strText);
    void SetAlignLeft(BOOL bOn) { m_bLeft = bOn; }
    void SetAlignRight(BOOL bOn) { m_bRight = bOn; }
    void SetValueFormat(int nA, int nB, int nOffset, const QString& strUnit);
    void SetValue(int nValue);
    void InvalidateInParent();
    void StartBlink();
    void StopBlink();
    void RedrawText();

    COLORREF GetTextColor() const { return m_crText; }
    int GetFontHeight() const { return m_nFontHeight; }
    const QString& GetStoredText() const { return m_strText; }
    BOOL HasBackFill() const { return m_bBackFill; }
    BOOL IsBlinking() const { return m_bBlink; }
    DWORD GetOrigStyle() const { return m_dwOrigStyle; }
    // The colour the text is drawn in now (the blink colour while blinking).
    COLORREF CurrentTextColor() const;
    // The DrawText format of a paint; a blink redraw ignores the word-wrapped mode.
    UINT FormatFor(bool bBlinkRedraw) const;

    // Word-wrapped mode: set by the owner directly.
    int m_bMultiLine = 0;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void OnTimer(UINT nIdEvent) override;

private:
    BYTE m_bHeavy = 1;
    BYTE m_bDecoration[4] = {0, 0, 0, 0};
    BYTE m_bBackFill = 0;
    int m_bCenter = 1;
    int m_bLeft = 0;
    int m_bRight = 0;
    QString m_strText = QStringLiteral("Arial");
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBack = 0;
    int m_nFontHeight = 14;
    int m_nValueA = 0;
    int m_nValueB = 0;
    int m_nValueOffset = 0;
    QString m_strUnit;
    DWORD m_dwOrigStyle = 0;
    int m_bBlink = 0;
    int m_bBlinkPhase = 0;
    bool m_bBlinkRedraw = false; // the paint in progress is a blink redraw
};
