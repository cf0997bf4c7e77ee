// CHyLink: a text label that behaves like a link. Its text turns red while the pointer
// is over it, the pointer is the program's hand, and a click hands the label's own text
// to the desktop to open (a web address or a file). The text is read as a URL
// (QUrl::fromUserInput); only http, https and file URLs are handed over.
//
// The opening goes through an opener that tests replace (SetOpener); the desktop's opener
// hands the address to the program's desktop runner (CDesktopOpener), so no test opens
// anything. The label fills its background with RGB(229, 229, 229) and draws its text
// with the format its static style asks for (centred, vertically centred single line,
// ellipses; wrapped when no such style is set).
#pragma once

#include "controls/base/CControlWnd.h"

#include <QLabel>
#include <functional>

class CHyLink : public CControlWnd<QLabel>
{
    Q_OBJECT

public:
    static constexpr COLORREF kNormalColor = RGB(0, 0, 0);
    static constexpr COLORREF kHoverColor = RGB(255, 0, 0);
    static constexpr COLORREF kBackColor = RGB(229, 229, 229);

    // Opens a text; returns whether something was handed to the desktop.
    using Opener = std::function<bool(const QString& strText)>;
    // Installs an opener (an empty one restores the desktop's) and returns the previous.
    static Opener SetOpener(Opener opener);
    // The desktop's opener: http, https and file URLs only.
    static bool OpenWithDesktop(const QString& strText);

    explicit CHyLink(QWidget* pParent = nullptr);

    bool IsHovered() const { return m_bHover != 0; }
    COLORREF TextColor() const { return m_bHover ? m_crHover : m_crNormal; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    void SetHover(bool bHover);

    int m_bHover = 0;
    COLORREF m_crNormal = kNormalColor;
    COLORREF m_crHover = kHoverColor;
    COLORREF m_crBack = kBackColor;
};
