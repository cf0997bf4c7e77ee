// The popup of a drop list: a frameless top-level window, owned by its button, that
// holds one CDropListBox filling it.
//
// A choice (a click on an item, or a key that changed the selection) hides the popup.
// When the pointer is then inside the popup's rectangle, the popup sends its owner
// WM_DROPLIST_SELECTED(index, 0); otherwise nothing was chosen. Whenever the popup
// closes without a choice (a key with the pointer outside, a click elsewhere, Esc, the
// list losing the focus) the list returns to the item it showed when it opened, so that
// the list and its button's caption never disagree.
#pragma once

#include "platform/CRect.h"
#include "platform/WinTypes.h"

#include <QPoint>
#include <QWidget>
#include <functional>

class CDropListBox;

class CDropWnd : public QWidget
{
    Q_OBJECT

public:
    CDropWnd();
    ~CDropWnd() override;

    // Makes this a popup owned by pOwner (which receives the choice) with its list; the
    // popup stays hidden until ShowAt. The id is not used.
    bool Create(QWidget* pOwner, UINT nId);

    CDropListBox* GetListBox() const { return m_pListBox; }
    QWidget* GetOwner() const { return m_pOwner; }

    // Places the popup at a rectangle in screen coordinates, shows it and gives the list
    // the keyboard focus.
    void ShowAt(const CRect& rcScreen);
    bool IsShown() const { return isVisible(); }

    // Closes the popup when the pointer leaves both it and its owner (the drop button).
    void SetCloseOnLeave(bool bClose) { m_bCloseOnLeave = bClose; }

    // Where the pointer is, in screen coordinates. Tests may supply their own source.
    static QPoint CursorPos();
    static void SetCursorPosSource(std::function<QPoint()> fnSource);

signals:
    // The popup was hidden, with or without a choice.
    void Closed();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void OnListSelChange();
    void OnListFocusLost();

    QWidget* m_pOwner = nullptr;
    CDropListBox* m_pListBox = nullptr;
    int m_nSelAtOpen = -1;
    bool m_bChoosing = false;
    bool m_bCloseOnLeave = false;
};
