// The child frame: a borderless window inside the main frame's client area that holds
// one view. It is created at (0, 0) with 1204 x 704 pixels and shown maximised, which
// fills the client area inside its 2-pixel edge.
#pragma once

#include <QWidget>

class CViewBase;

class CChildFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCreateWidth = 1204;
    static constexpr int kCreateHeight = 704;

    explicit CChildFrame(QWidget* pClientArea);

    // The frame takes the view's widget as its only child.
    void SetView(CViewBase* pView);
    CViewBase* GetView() const { return m_pView; }

    void ShowMaximized();
    // Lets the view stop what it runs, then removes the frame once control returns to the
    // event loop (a close can come from a button of the very view it destroys).
    void DestroyWindow();
    bool IsMaximized() const { return m_bMaximized; }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    CViewBase* m_pView = nullptr;
    bool m_bMaximized = false;
};
