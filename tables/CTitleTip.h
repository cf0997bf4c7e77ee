// A small frameless tip window that shows the whole text of a cell whose text does not fit
// it. The grid makes one, hidden, when it gets its window and hides it when it scrolls;
// nothing in the grid shows it (its mouse moves do nothing). While shown it holds the
// mouse: a move outside its hover area hides it; a button press hides it and goes on to
// the window under the point; a key hides it and goes on to the grid.
#pragma once

#include "platform/CRect.h"
#include "platform/WinTypes.h"
#include "tables/GridDefs.h"

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <string>

class CTitleTip : public QWidget
{
    Q_OBJECT

public:
    CTitleTip();
    ~CTitleTip() override;

    // Makes the tip window (hidden) for the parent's cells; the parent owns it from then.
    virtual BOOL Create(QWidget* pParentWnd);

    // rectTitle and pHoverRect are in the parent's client coordinates. Shows the text
    // (with a space either side) from rectTitle's left + xoffset when it is wider than
    // the title rectangle allows; nothing for an empty rectangle, while shown already, or
    // when no window has the keyboard focus.
    void Show(CRect rectTitle, const std::string& strTitleText, int xoffset = 0,
              const CRect* pHoverRect = nullptr, const LOGFONT* pLogFont = nullptr);
    void Hide();

    const QString& GetText() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QWidget* ClientOfParent() const;
    // Hides the tip and passes the mouse event to the window under the point.
    void PassOn(QMouseEvent* pEvent);

    QPointer<QWidget> m_pParentWnd;
    QRect m_rectHover; // on the screen
    QString m_strText;
    QFont m_font;
};
