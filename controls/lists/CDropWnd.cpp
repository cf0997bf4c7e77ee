/*
 * Runs the drop-list popup: Create turns it into a frameless popup over its owner with a
 * CDropListBox as focus proxy, ShowAt saves the selection at open and shows it, and the list's
 * SelChange and FocusLost signals decide how it closes. Every hide passes through hideEvent, which
 * puts back the opening selection unless a choice is in progress, and always emits Closed. The
 * pointer position comes from one replaceable source shared by all popups.
 */
#include "controls/lists/CDropWnd.h"

#include "controls/lists/CDropListBox.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/CQtMessageTarget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

std::function<QPoint()>& CursorPosSource()
{
    // One source for every popup, built on first use; while it is empty the real cursor position
    // is used.
    static std::function<QPoint()> fnSource;
    return fnSource;
}

} // namespace

CDropWnd::CDropWnd() = default;

CDropWnd::~CDropWnd() = default;

bool CDropWnd::Create(QWidget* pOwner, UINT)
{
    // Refuses a missing owner and a second call, since the list box is created only once.
    if (pOwner == nullptr || m_pListBox != nullptr)
        return false;
    setParent(pOwner, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAccessibleName(QStringLiteral("Drop list"));
    m_pListBox = new CDropListBox(this);
    setFocusProxy(m_pListBox);
    connect(m_pListBox, &CDropListBox::SelChange, this, &CDropWnd::OnListSelChange);
    connect(m_pListBox, &CDropListBox::FocusLost, this, &CDropWnd::OnListFocusLost);
    m_pOwner = pOwner;
    return true;
}

void CDropWnd::ShowAt(const CRect& rcScreen)
{
    if (m_pListBox == nullptr)
        return;
    // Saved before showing so that any close without a choice can put the list back on this item.
    m_nSelAtOpen = m_pListBox->GetCurSel();
    setGeometry(rcScreen.left, rcScreen.top, rcScreen.Width(), rcScreen.Height());
    show();
    m_pListBox->setFocus(Qt::PopupFocusReason);
    if (m_nSelAtOpen >= 0)
        m_pListBox->scrollToItem(m_pListBox->item(m_nSelAtOpen));
}

void CDropWnd::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    if (m_pListBox != nullptr)
        m_pListBox->setGeometry(rect());
}

void CDropWnd::OnListSelChange()
{
    const int nSel = m_pListBox->GetCurSel();
    if (nSel < 0 || m_pListBox->IsHeader(nSel))
        return; // a group header is no choice: the list stays open
    const QRect rcWindow = geometry();
    // The flag stops hideEvent from restoring the opening selection; hide() runs hideEvent and
    // emits Closed before the choice is sent, so the owner hears of the close first.
    m_bChoosing = true;
    hide();
    m_bChoosing = false;
    // A key that moved the selection leaves the pointer wherever it was, so only a pointer inside
    // the popup counts as a choice.
    if (rcWindow.contains(CursorPos()))
        CQtMessageTarget::Send(m_pOwner, WM_DROPLIST_SELECTED, static_cast<WPARAM>(nSel), 0);
    else
        m_pListBox->SetCurSel(m_nSelAtOpen);
}

void CDropWnd::OnListFocusLost()
{
    if (isVisible())
        hide();
}

void CDropWnd::hideEvent(QHideEvent* pEvent)
{
    QWidget::hideEvent(pEvent);
    if (!m_bChoosing && m_pListBox != nullptr)
        m_pListBox->SetCurSel(m_nSelAtOpen);
    emit Closed();
}

void CDropWnd::mousePressEvent(QMouseEvent* pEvent)
{
    // A press on the owner closes the list and nothing more: it must not open it again.
    const QPoint ptGlobal = pEvent->globalPosition().toPoint();
    const bool bOnOwner =
        m_pOwner != nullptr && m_pOwner->rect().contains(m_pOwner->mapFromGlobal(ptGlobal));
    // Set again on every press, so a press anywhere else is still replayed to the widget under it.
    setAttribute(Qt::WA_NoMouseReplay, bOnOwner);
    QWidget::mousePressEvent(pEvent); // a press outside the popup closes it
}

void CDropWnd::mouseMoveEvent(QMouseEvent* pEvent)
{
    QWidget::mouseMoveEvent(pEvent);
    if (!m_bCloseOnLeave || m_pOwner == nullptr)
        return;
    const QPoint ptGlobal = pEvent->globalPosition().toPoint();
    const bool bInOwner = m_pOwner->rect().contains(m_pOwner->mapFromGlobal(ptGlobal));
    if (!bInOwner && !geometry().contains(ptGlobal))
        hide();
}

void CDropWnd::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

QPoint CDropWnd::CursorPos()
{
    const std::function<QPoint()>& fnSource = CursorPosSource();
    return fnSource ? fnSource() : QCursor::pos();
}

void CDropWnd::SetCursorPosSource(std::function<QPoint()> fnSource)
{
    CursorPosSource() = std::move(fnSource);
}
