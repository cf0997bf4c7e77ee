// CButtonRadio: a radio button or check box (as its template row says; a radio button
// when created in code) that paints no background, so the dialog's skin shows behind
// its mark and text. Its text colour is its own (black by default); changing it does
// not repaint.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QAbstractButton>

class CButtonRadio : public CControlWnd<QAbstractButton>
{
    Q_OBJECT

public:
    explicit CButtonRadio(QWidget* pParent = nullptr);

    void PreSubclassWindow(DWORD dwStyle) override;

    void SetTextColor(COLORREF crText) { m_crText = crText; }
    COLORREF GetTextColor() const { return m_crText; }
    bool IsCheckBox() const { return m_bCheckBox; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void InitOption(class QStyleOptionButton* pOption) const;

    COLORREF m_crText = RGB(0, 0, 0);
    bool m_bCheckBox = false;
};
