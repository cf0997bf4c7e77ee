/*
 * Draws a label as a link and hands its text to an opener on a left click released over it. The
 * opener is one function-local static shared by every link. When it is empty, the click falls back
 * to OpenWithDesktop. Pointer moves and leaving set a hover flag, which picks the text colour.
 */
#include "controls/labels/CHyLink.h"

#include "controls/base/DrawText.h"
#include "controls/labels/CTransparentStatic.h"
#include "res/CDesktopOpener.h"
#include "res/ProgramColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

CHyLink::Opener& TheOpener()
{
    static CHyLink::Opener opener;
    return opener;
}

} // namespace

CHyLink::Opener CHyLink::SetOpener(Opener opener)
{
    // The old opener is moved out before the new one goes in, so the caller gets it back whole.
    Opener previous = std::move(TheOpener());
    TheOpener() = std::move(opener);
    return previous;
}

bool CHyLink::OpenWithDesktop(const QString& strText)
{
    // fromUserInput turns a bare host name into an http URL and a local path into a file URL; the
    // scheme is lowercased before the check.
    const QUrl url = QUrl::fromUserInput(strText.trimmed());
    const QString strScheme = url.scheme().toLower();
    if (!url.isValid() ||
        (strScheme != QLatin1String("http") && strScheme != QLatin1String("https") &&
         strScheme != QLatin1String("file")))
        return false;
    return CDesktopOpener::Open(url);
}

CHyLink::CHyLink(QWidget* pParent) : CControlWnd<QLabel>(pParent)
{
    SetAccessibleBase(QStringLiteral("Link"));
    setMouseTracking(true);
    UseHandCursor();
}

void CHyLink::SetHover(bool bHover)
{
    // An unchanged hover state returns early, so moves inside the label do not repaint it.
    if ((m_bHover != 0) == bHover)
        return;
    m_bHover = bHover ? 1 : 0;
    repaint();
}

void CHyLink::mouseMoveEvent(QMouseEvent* pEvent)
{
    CControlWnd<QLabel>::mouseMoveEvent(pEvent);
    // A move outside arrives while a button is held; the label then lets go of the look.
    SetHover(rect().contains(pEvent->position().toPoint()));
}

void CHyLink::leaveEvent(QEvent* pEvent)
{
    CControlWnd<QLabel>::leaveEvent(pEvent);
    SetHover(false);
}

void CHyLink::mouseReleaseEvent(QMouseEvent* pEvent)
{
    CControlWnd<QLabel>::mouseReleaseEvent(pEvent);
    if (pEvent->button() != Qt::LeftButton || !rect().contains(pEvent->position().toPoint()))
        return;
    repaint();
    // The opener is copied before the call, so one that calls SetOpener while it runs still runs
    // to its end.
    const Opener opener = TheOpener();
    if (opener)
        opener(text());
    else
        OpenWithDesktop(text());
}

void CHyLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorRefToQColor(m_crBack));
    painter.setFont(font());
    painter.setPen(ColorRefToQColor(TextColor()));
    DrawText(painter, text(), rect(), CTransparentStatic::StaticFormat(GetStyle()));
}
