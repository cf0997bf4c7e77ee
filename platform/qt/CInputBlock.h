// Holds back the input of a set of windows the way a disabled window takes none, while every
// control in them keeps its own look: QWidget::setEnabled(false) would paint each child in
// its disabled face, so a window blocked for a few seconds would look broken.
//
// A widget is blocked with everything it holds within its window (QWidget::isAncestorOf).
// One application event filter, installed for the object's life, takes away from a blocked
// widget: mouse presses, releases, double clicks and moves (the frame's too), the wheel,
// keys, the shortcut override, shortcuts and mnemonics (a QShortcut or QAction counts by
// the widget it belongs to), input-method text, context menus, drag and drop, tablet and
// touch, and the crossings that change a control's face (enter, leave, hover, tool tips).
//
// What Qt 6 does before any event filter sees an event sets the layers:
// - A press, double click or wheel is stopped where the window receives it (its QWindow):
//   QApplication::notify gives a widget the keyboard focus for a spontaneous press or wheel
//   before the filters run, and the focus would move into a blocked window.
// - A release and a move pass the window and stop at the widget: Qt's window forgets the
//   widget that took a press only when the release reaches it, and until then every later
//   move would go to that widget and no control would see the pointer arrive.
// - The shortcut override is accepted for a blocked focus widget, so the shortcut map is
//   never asked and the key goes on as a key, which is dropped.
//
// The mouse held when a block begins is let go, as a window being disabled cancels what it
// tracks: the widget holding it (the implicit grab of a press, or QWidget::mouseGrabber)
// gets QEvent::UngrabMouse, the lost capture that ends a drag, and a button gets its release
// where no click lands. Open popup menus close. Crossings taken from a widget are given to it
// when its block ends (the last one of each kind), so a control the pointer left meanwhile
// does not keep its hover face. A blocked window the program hides is let go: shown again
// it is a new opening, which a block begun before does not cover. The window manager's
// close, the paint, the focus and the activation pass.
//
// The filter has to see events before other application filters (the view's key handling):
// each Block installs it again, which puts it first.
#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class QPointerEvent;
class QWindow;

class CInputBlock : public QObject
{
public:
    CInputBlock();
    ~CInputBlock() override;

    // Blocks exactly these widgets from now on: one blocked before and not given is let go.
    // Each newly blocked one loses the mouse it held; popups close when any is blocked.
    void Block(const QList<QWidget*>& widgets);
    // Lets every widget go, whatever became of them meanwhile.
    void Unblock() { Block({}); }

    // The widget is a blocked one or lies inside one, within its window.
    bool IsBlocked(const QWidget* pWidget) const;
    bool IsActive() const;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    struct Crossing
    {
        QPointer<QWidget> pWidget;
        QEvent::Type eType; // the last one taken: Enter, Leave, HoverEnter or HoverLeave
    };

    bool FiltersAtWindow(const QWindow& window, QEvent& event);
    bool FiltersAtWidget(QWidget& widget, QEvent& event);
    // The widget a press, double click, wheel, tablet or touch event of the window goes to.
    QWidget* TargetInWindow(const QWindow& window, const QPointerEvent& event) const;
    void TrackPress(QWidget* pWidget, const QEvent& event);
    void Remember(QWidget& widget, QEvent::Type eType);
    void CancelMouse();
    static void ClosePopups();
    // Gives the crossings taken from widgets no longer blocked back to them.
    void ReplayCrossings();
    // An event of the block's own, delivered to the widget past the filter.
    void Deliver(QWidget& widget, QEvent& event);

    std::vector<QPointer<QWidget>> m_blocked;
    std::vector<Crossing> m_crossings;
    QPointer<QWidget> m_pPressed; // the widget a press still held went to
    const QObject* m_pDelivering = nullptr;
};
