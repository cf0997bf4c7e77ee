// What the keyboard reaches in the program's windows. Qt gives the focus to a control whose
// panel is hidden (only a control hidden itself is refused), and a control keeps the focus
// when its panel goes, so the panels the lock or the panel switch hide (the output page, the
// mix panel, the strips, the header's editing buttons) would still take keys. The main view
// passes every event of every window of the program here (its application event filter),
// after its own handling of Enter, Esc and Tab, which reaches no such control: a key for a
// control that does not show within its window is dropped, and a window's focus leaves such
// a control for the view (in another window, for that window) as soon as it lands there or
// the control's panel goes, the window active or not.
#pragma once

class QEvent;
class QWidget;

class CKeyReach
{
public:
    // home: the view, which takes the focus its own window loses.
    explicit CKeyReach(QWidget& home) : m_home(home) {}

    // A control the keyboard can reach: it shows within its window (itself and every panel
    // above it). Keys for any other control are dropped and the focus never rests on one.
    static bool IsReachable(const QWidget& widget);

    // An event on its way to a widget: a focus out of reach is moved first; true when the
    // event is a key for a control out of reach, which is then to be dropped.
    bool Drops(QWidget& widget, const QEvent& event);

private:
    // A window's focus on a control that does not show goes to the view (in another window,
    // to that window).
    void KeepFocusInReach(QWidget& window);

    QWidget& m_home;
};
