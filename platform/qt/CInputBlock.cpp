/*
 * Holds back input from a chosen set of widgets with one application event filter, without
 * disabling them. eventFilter sorts each event by its receiver. A QWindow is checked for presses,
 * wheel, tablet and touch against the widget they would reach. A widget is checked for every other
 * kind of input. Any other object is checked only for a Shortcut whose owner widget is blocked.
 * TrackPress notes which widget holds the pressed mouse, and Remember keeps the crossings that
 * were swallowed. Block replaces the set and replays stored crossings to widgets it lets go; while
 * anything is blocked, it also reinstalls the filter, cancels the held mouse and closes popups.
 * Deliver lets the block's own events past the filter through m_pDelivering.
 */
#include "platform/qt/CInputBlock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

namespace {

// What a window hands on only after QApplication::notify has moved the focus for it.
bool IsTakenAtWindow(QEvent::Type eType)
{
    switch (eType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// The input a blocked widget does not get.
bool IsInput(QEvent::Type eType)
{
    switch (eType) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
        return true;
    default:
        // The window-level kinds count here too, so a press that still arrives at a blocked widget
        // is dropped there as well.
        return IsTakenAtWindow(eType);
    }
}

bool IsEntering(QEvent::Type eType)
{
    return eType == QEvent::Enter || eType == QEvent::HoverEnter;
}

// The widget a QShortcut or QAction belongs to: the first widget among its parents.
const QWidget* OwnerWidget(const QObject& object)
{
    for (const QObject* pParent = object.parent(); pParent != nullptr;
         pParent = pParent->parent()) {
        if (pParent->isWidgetType())
            return static_cast<const QWidget*>(pParent);
    }
    // No widget among the parents: IsBlocked(nullptr) is false, so such a shortcut runs.
    return nullptr;
}

} // namespace

CInputBlock::CInputBlock()
{
    // Installed on the application object, so the filter sees events to every window, widget and
    // shortcut.
    QCoreApplication::instance()->installEventFilter(this);
}

CInputBlock::~CInputBlock()
{
    // The block may be destroyed after the application object, so the instance is checked before
    // the filter is removed.
    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->removeEventFilter(this);
}

void CInputBlock::Block(const QList<QWidget*>& widgets)
{
    // Null pointers in the list are skipped. A duplicate is kept but changes nothing, since
    // IsBlocked only asks whether any entry matches.
    m_blocked.clear();
    for (QWidget* pWidget : widgets) {
        if (pWidget != nullptr)
            m_blocked.emplace_back(pWidget);
    }
    // This runs before the IsActive check so that Unblock, with an empty list, still gives
    // swallowed crossings back. Crossings of widgets that stay blocked are kept for later.
    ReplayCrossings();
    if (!IsActive())
        return;
    // Installing again moves the filter ahead of application filters installed since the
    // constructor.
    QCoreApplication::instance()->installEventFilter(this);
    // The mouse is let go before popups close.
    CancelMouse();
    ClosePopups();
}

bool CInputBlock::IsBlocked(const QWidget* pWidget) const
{
    if (pWidget == nullptr)
        return false;
    return std::any_of(m_blocked.begin(), m_blocked.end(), [pWidget](const QPointer<QWidget>& p) {
        // An entry reads null once its widget is destroyed. isAncestorOf does not cross into
        // separate top-level windows, so a window opened from a blocked one is not covered.
        return p != nullptr && (p == pWidget || p->isAncestorOf(pWidget));
    });
}

bool CInputBlock::IsActive() const
{
    // True only while at least one blocked widget still exists. If every entry was destroyed it is
    // false, even though m_blocked is not empty.
    return std::any_of(m_blocked.begin(), m_blocked.end(),
                       [](const QPointer<QWidget>& p) { return p != nullptr; });
}

bool CInputBlock::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // A window is checked first; other objects reach the widget check or the shortcut check.
    if (pObject->isWindowType())
        return FiltersAtWindow(*static_cast<QWindow*>(pObject), *pEvent);
    if (pObject->isWidgetType())
        return FiltersAtWidget(*static_cast<QWidget*>(pObject), *pEvent);
    return pEvent->type() == QEvent::Shortcut && IsBlocked(OwnerWidget(*pObject));
}

bool CInputBlock::FiltersAtWindow(const QWindow& window, QEvent& event)
{
    // Tracking comes before any early return, so the press record stays right even while nothing
    // is blocked.
    TrackPress(nullptr, event);
    if (m_blocked.empty() || !IsTakenAtWindow(event.type()))
        return false;
    // Every kind IsTakenAtWindow accepts is a pointer event in Qt 6, which makes the cast hold.
    return IsBlocked(TargetInWindow(window, static_cast<const QPointerEvent&>(event)));
}

bool CInputBlock::FiltersAtWidget(QWidget& widget, QEvent& event)
{
    TrackPress(&widget, event);
    const QEvent::Type eType = event.type();
    // Events the block sends itself through Deliver go to m_pDelivering and pass untouched.
    if (m_blocked.empty() || &widget == m_pDelivering)
        return false;
    if (eType == QEvent::Hide) {
        // Only an entry that is this exact window is removed; a blocked child inside it stays
        // listed. The hide itself is never stopped.
        if (widget.isWindow() && !event.spontaneous())
            std::erase_if(m_blocked,
                          [&widget](const QPointer<QWidget>& p) { return p == &widget; });
        return false;
    }
    if (!IsInput(eType) || !IsBlocked(&widget))
        return false;
    if (eType == QEvent::ShortcutOverride)
        event.accept(); // the key goes on as a key, to this filter, and no shortcut runs
    else if (IsEntering(eType) || eType == QEvent::Leave || eType == QEvent::HoverLeave)
        Remember(widget, eType);
    return true;
}

QWidget* CInputBlock::TargetInWindow(const QWindow& window, const QPointerEvent& event) const
{
    // The first live blocked widget in this window decides which widget is found. The result may
    // itself be unblocked, and IsBlocked decides afterwards.
    for (const QPointer<QWidget>& pBlocked : m_blocked) {
        if (pBlocked == nullptr)
            continue;
        QWidget* pTop = pBlocked->window();
        if (pTop->windowHandle() != &window)
            continue;
        // A widget grabbing the mouse in this window receives the event whatever lies under the
        // pointer.
        QWidget* pGrabber = QWidget::mouseGrabber();
        if (pGrabber != nullptr && pGrabber->window() == pTop)
            return pGrabber;
        const QList<QEventPoint>& points = event.points();
        QWidget* pChild =
            points.isEmpty() ? nullptr : pTop->childAt(points.front().position().toPoint());
        // With no child under the first point, or no points at all, the top-level widget is the
        // target.
        return pChild != nullptr ? pChild : pTop;
    }
    // No blocked widget lives in this window, so nullptr is returned and the event passes.
    return nullptr;
}

// Qt's own note of the widget a press went to is private; the block keeps its own. A new
// press seen at its window forgets the last, the first widget it reaches is the one that
// holds the mouse, and the release of the last button ends it.
void CInputBlock::TrackPress(QWidget* pWidget, const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        // buttons() already includes the pressed one. With the left button held and the right
        // pressed, buttons() is Left|Right, not Right, so the press is ignored.
        if (mouse.buttons() != mouse.button())
            return; // another button while one is held
        if (pWidget == nullptr)
            m_pPressed = nullptr;
        else if (m_pPressed == nullptr)
            m_pPressed = pWidget;
        return;
    }
    case QEvent::MouseButtonRelease:
        // buttons() here lists those still held; NoButton means the last one was released.
        if (static_cast<const QMouseEvent&>(event).buttons() == Qt::NoButton)
            m_pPressed = nullptr;
        return;
    default:
        return;
    }
}

void CInputBlock::Remember(QWidget& widget, QEvent::Type eType)
{
    const bool bHover = eType == QEvent::HoverEnter || eType == QEvent::HoverLeave;
    for (Crossing& crossing : m_crossings) {
        // Enter/Leave and HoverEnter/HoverLeave are kept apart, so one widget has at most one
        // entry of each. Enter then Leave on a widget leaves a single Leave entry.
        const bool bSameKind = (crossing.eType == QEvent::HoverEnter ||
                                crossing.eType == QEvent::HoverLeave) == bHover;
        if (crossing.pWidget == &widget && bSameKind) {
            crossing.eType = eType;
            return;
        }
    }
    m_crossings.push_back({&widget, eType});
}

void CInputBlock::CancelMouse()
{
    // A QPointer, because the events sent below may destroy the widget.
    const QPointer<QWidget> pGrabber = QWidget::mouseGrabber();
    if (pGrabber != nullptr && IsBlocked(pGrabber)) {
        pGrabber->releaseMouse();
        QEvent lost(QEvent::UngrabMouse);
        Deliver(*pGrabber, lost);
    }
    const QPointer<QWidget> pPressed = m_pPressed;
    if (pPressed == nullptr || !IsBlocked(pPressed))
        return;
    // A grabber that was also the pressed widget already got its UngrabMouse above.
    if (pPressed != pGrabber) {
        QEvent lost(QEvent::UngrabMouse);
        Deliver(*pPressed, lost);
    }
    // The release at (-1, -1) lies outside the button, so QAbstractButton lets it back up without
    // a click. Left is the released button and none remain held.
    if (auto* pButton = qobject_cast<QAbstractButton*>(pPressed.data())) {
        const QPointF ptOutside(-1, -1);
        QMouseEvent release(QEvent::MouseButtonRelease, ptOutside,
                            QPointF(pButton->mapToGlobal(ptOutside)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        Deliver(*pButton, release);
    }
}

void CInputBlock::ClosePopups()
{
    // Closing one popup may leave another active, so the loop runs until none is left.
    for (QWidget* pPopup = QApplication::activePopupWidget(); pPopup != nullptr;) {
        pPopup->close();
        QWidget* pNext = QApplication::activePopupWidget();
        if (pNext == pPopup)
            return; // it would not close
        pPopup = pNext;
    }
}

void CInputBlock::ReplayCrossings()
{
    std::vector<Crossing> replay;
    // Entries of destroyed widgets are dropped, those of still-blocked widgets stay, and the rest
    // move into replay.
    std::erase_if(m_crossings, [this, &replay](const Crossing& crossing) {
        if (crossing.pWidget == nullptr)
            return true;
        if (IsBlocked(crossing.pWidget))
            return false;
        replay.push_back(crossing);
        return true;
    });
    // All replayed events take the cursor's position at this moment.
    const QPointF ptGlobal(QCursor::pos());
    // Leaves first, as Qt sends them.
    for (const bool bEnters : {false, true}) {
        for (const Crossing& crossing : replay) {
            if (crossing.pWidget == nullptr || IsEntering(crossing.eType) != bEnters)
                continue;
            QWidget& widget = *crossing.pWidget;
            const QPointF ptLocal = widget.mapFromGlobal(ptGlobal);
            if (crossing.eType == QEvent::Enter) {
                QEnterEvent enter(ptLocal, widget.window()->mapFromGlobal(ptGlobal), ptGlobal);
                Deliver(widget, enter);
            } else if (crossing.eType == QEvent::Leave) {
                QEvent leave(QEvent::Leave);
                Deliver(widget, leave);
            } else {
                // A hover leave carries (-1, -1), a point outside the widget; a hover enter
                // carries the cursor's local position.
                const QPointF ptHover = bEnters ? ptLocal : QPointF(-1, -1);
                QHoverEvent hover(crossing.eType, ptHover, ptGlobal, ptHover);
                Deliver(widget, hover);
            }
        }
    }
}

void CInputBlock::Deliver(QWidget& widget, QEvent& event)
{
    // The outer value is restored afterwards, so a Deliver nested inside an event handler leaves
    // the outer one intact.
    const QObject* pBefore = m_pDelivering;
    m_pDelivering = &widget;
    QCoreApplication::sendEvent(&widget, &event);
    m_pDelivering = pBefore;
}
