/*
 * Implements the tip window declared in CTitleTip.h. Show maps the cell to the screen, measures
 * the padded text in the cell's font, and shows the tip only when the text overflows. While shown,
 * the tip grabs the mouse and filters every application event to catch keys. Mouse events then
 * reach the tip and leave through PassOn. Hide undoes the grab and the filter, and the destructor
 * calls it.
 */
#include "tables/CTitleTip.h"

#include "res/CFont.h"
#include "tables/GridSysColors.h"
#include "tables/InPlaceText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CTitleTip::CTitleTip() = default;

CTitleTip::~CTitleTip()
{
    Hide();
}

BOOL CTitleTip::Create(QWidget* pParentWnd)
{
    if (pParentWnd == nullptr)
        return FALSE;
    m_pParentWnd = pParentWnd;
    setParent(pParentWnd, Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("TitleTip"));
    hide();
    return TRUE;
}

QWidget* CTitleTip::ClientOfParent() const
{
    return InPlaceText::ParentFor(m_pParentWnd.data());
}

void CTitleTip::Show(CRect rectTitle, const std::string& strTitleText, int xoffset,
                     const CRect* pHoverRect, const LOGFONT* pLogFont)
{
    QWidget* pClient = ClientOfParent();
    if (pClient == nullptr || rectTitle.IsRectEmpty())
        return;
    // The hover area is stored even when the tip is already shown, so a repeated call moves the
    // area that keeps the tip open without redrawing it.
    const CRect hover = pHoverRect != nullptr ? *pHoverRect : rectTitle;
    m_rectHover = QRect(pClient->mapToGlobal(QPoint(hover.left, hover.top)),
                        QSize(hover.Width(), hover.Height()));
    if (isVisible() || QApplication::focusWidget() == nullptr)
        return;

    const QPoint ptTitle = pClient->mapToGlobal(QPoint(rectTitle.left, rectTitle.top));
    const QString strDisplay = QStringLiteral(" %1 ").arg(QString::fromStdString(strTitleText));
    QFont font = m_pParentWnd->font();
    if (pLogFont != nullptr) {
        font =
            CFont::MakeFont(pLogFont->lfHeight, pLogFont->lfWeight, pLogFont->lfFaceName.c_str());
        font.setItalic(pLogFont->lfItalic != 0);
        font.setUnderline(pLogFont->lfUnderline != 0);
    }
    const int nTextWidth = QFontMetrics(font).horizontalAdvance(strDisplay);
    const int nLeft = ptTitle.x() + xoffset;
    // xoffset counts on both sides. With the title at screen x 100, xoffset 3, text 50 wide and a
    // cell 40 wide, nLeft is 103, nRight is 156 and the limit is 137, so the tip shows, 53 wide.
    const int nRight = nLeft + nTextWidth + xoffset;
    const int nTitleRight = ptTitle.x() + rectTitle.Width();
    if (nRight <= nTitleRight - xoffset)
        return; // the text fits its cell

    m_strText = strDisplay;
    m_font = font;
    setGeometry(nLeft, ptTitle.y(), nRight - nLeft, rectTitle.Height());
    raise();
    show();
    // The grab makes moves outside the tip arrive here, which is how leaving the hover area hides
    // it.
    grabMouse();
    qApp->installEventFilter(this);
    update();
}

void CTitleTip::Hide()
{
    // The filter is removed before the visibility test, so it goes even when the tip was hidden
    // some other way.
    qApp->removeEventFilter(this);
    if (!isVisible())
        return;
    if (mouseGrabber() == this)
        releaseMouse();
    hide();
}

void CTitleTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GridQColor(GridSysColor(COLOR_INFOBK)));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(m_font);
    painter.setPen(GridQColor(GridSysColor(COLOR_INFOTEXT)));
    painter.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter, m_strText);
}

void CTitleTip::PassOn(QMouseEvent* pEvent)
{
    // The position is read first and the tip hidden before widgetAt, so the lookup finds the
    // window beneath rather than the tip.
    const QPointF ptGlobal = pEvent->globalPosition();
    Hide();
    QWidget* pTarget = QApplication::widgetAt(ptGlobal.toPoint());
    if (pTarget == nullptr || pTarget == this)
        pTarget = ClientOfParent();
    if (pTarget == nullptr)
        return;
    // Qt takes ownership of the posted event, which carries the point in the target's own
    // coordinates.
    QCoreApplication::postEvent(
        pTarget, new QMouseEvent(pEvent->type(), pTarget->mapFromGlobal(ptGlobal), ptGlobal,
                                 pEvent->button(), pEvent->buttons(), pEvent->modifiers()));
}

void CTitleTip::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_rectHover.contains(pEvent->globalPosition().toPoint()))
        return;
    PassOn(pEvent);
}

void CTitleTip::mousePressEvent(QMouseEvent* pEvent)
{
    PassOn(pEvent);
}

bool CTitleTip::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A key while the tip shows hides it and goes on to where it was going (the grid).
    if (pEvent->type() == QEvent::KeyPress)
        Hide();
    // The base result is returned, so the key is not consumed.
    return QWidget::eventFilter(pWatched, pEvent);
}
