// What the combo button and the drop button share: a button that owns a drop-list popup
// (CDropWnd), takes the popup's choice (WM_DROPLIST_SELECTED(index, 0), sent) and posts
// it to the parent given at creation as WM_DROPLIST_SELECTED(notify id, index).
#pragma once

#include "controls/base/CControlWnd.h"
#include "platform/CRect.h"

#include <QAbstractButton>
#include <QPointer>

class CDropListBox;
class CDropWnd;
class CFont;

class CDropListButton : public CControlWnd<QAbstractButton>
{
    Q_OBJECT

public:
    ~CDropListButton() override;

    CDropWnd* GetDropWnd() const { return m_pDropWnd; }
    CDropListBox* GetListBox() const;
    bool IsDropListShown() const;
    // Screen rectangle of the list when it was last shown.
    const CRect& GetDropListRect() const { return m_rcDropList; }
    bool IsHover() const { return m_bHover; }

    // Places and shows the list.
    virtual void ShowDropList() = 0;

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    // A choice from the popup: the button shows it (OnChoice), posts it to the parent and
    // makes it the list's last confirmed selection. 0 for an index outside the items.
    LRESULT OnDropListSelect(WPARAM wParam, LPARAM lParam);

protected:
    explicit CDropListButton(QWidget* pParent);

    // Creates the popup (once) with its list in the font, as wide as the button is now,
    // and sets where choices are posted. False when the popup cannot be created.
    bool CreatePopup(QWidget* pNotifyParent, UINT nNotifyId, UINT nPopupId, CFont* pFont);
    void ShowPopupAt(const CRect& rcScreen);
    // Posts WM_DROPLIST_SELECTED(notify id, index) to the parent.
    void PostChoice(int nIndex);

    // What a choice does to the button itself.
    virtual void OnChoice(int nIndex) = 0;
    // The popup was hidden, with or without a choice.
    virtual void OnDropListClosed();

    // A left press clears the hover look, takes the focus and shows the list.
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

    int m_nListWidth = 0;
    bool m_bHover = false; // the mouse is over the button

private:
    CDropWnd* m_pDropWnd = nullptr; // a child of this button
    QPointer<QWidget> m_pNotifyParent;
    UINT m_nNotifyId = 0;
    CRect m_rcDropList;
};
