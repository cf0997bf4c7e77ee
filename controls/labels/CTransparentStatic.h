// CTransparentStatic: a static text that paints no background of its own, so a
// dialog's skin shows around its letters. It draws the text itself in its colour with
// the DrawText format its template style asks for (StaticFormat). A change of text
// repaints the part of the parent under the label first, so a longer old text leaves
// no trace.
//
// SetText changes nothing when the text is the one last given to it; SetWindowText
// always sets and repaints.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QLabel>

class CTransparentStatic : public CControlWnd<QLabel>
{
    Q_OBJECT

public:
    static constexpr DWORD SS_CENTER_STYLE = 0x0001;
    static constexpr DWORD SS_RIGHT_STYLE = 0x0002;
    static constexpr DWORD SS_NOPREFIX = 0x0080;
    static constexpr DWORD SS_CENTERIMAGE = 0x0200;
    static constexpr DWORD SS_ENDELLIPSIS = 0x4000;
    static constexpr DWORD SS_PATHELLIPSIS = 0x8000;
    static constexpr DWORD SS_WORDELLIPSIS = 0xC000;

    explicit CTransparentStatic(QWidget* pParent = nullptr);

    void SetTextColor(COLORREF crText);
    COLORREF GetTextColor() const { return m_crText; }
    virtual void SetText(const QString& strText);
    void SetWindowText(const QString& strText);

    // The DrawText format of a static style word.
    static UINT StaticFormat(DWORD dwStyle);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    COLORREF m_crText = RGB(0, 0, 0);
    QString m_strText;
};
