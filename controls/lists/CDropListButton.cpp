/*
 * Holds what both drop-down buttons share: the popup window with its list (created once by
 * CreatePopup), the notify target and id, and the press that opens the list through the subclass's
 * ShowDropList. A WM_DROPLIST_SELECTED that reaches the button is checked against the list. It is
 * then shown by OnChoice, posted on to the notify parent and stored as the list's last selection.
 */
#include "controls/lists/CDropListButton.h"

#include "controls/lists/CDropListBox.h"
#include "controls/lists/CDropWnd.h"
#include "platform/ProgramMessages.h"

#include <QMouseEvent>

CDropListButton::CDropListButton(QWidget* pParent) : CControlWnd<QAbstractButton>(pParent) {}

CDropListButton::~CDropListButton() = default;

CDropListBox* CDropListButton::GetListBox() const
{
    return m_pDropWnd != nullptr ? m_pDropWnd->GetListBox() : nullptr;
}

bool CDropListButton::IsDropListShown() const
{
    return m_pDropWnd != nullptr && m_pDropWnd->IsShown();
}

bool CDropListButton::CreatePopup(QWidget* pNotifyParent, UINT nNotifyId, UINT nPopupId,
                                  CFont* pFont)
{
    // The list width is the button's width at this call and is taken again on every call.
    m_nListWidth = width();
    // The popup is made only once; later calls just change where notifications go.
    if (m_pDropWnd == nullptr) {
        auto* pDropWnd = new CDropWnd;
        if (!pDropWnd->Create(this, nPopupId)) {
            // A popup that failed to create is deleted, and the button keeps none.
            delete pDropWnd;
            return false;
        }
        m_pDropWnd = pDropWnd;
        m_pDropWnd->GetListBox()->SetFont(pFont);
        connect(m_pDropWnd, &CDropWnd::Closed, this, &CDropListButton::OnDropListClosed);
    }
    m_pNotifyParent = pNotifyParent;
    m_nNotifyId = nNotifyId;
    return true;
}

void CDropListButton::ShowPopupAt(const CRect& rcScreen)
{
    if (m_pDropWnd == nullptr)
        return;
    m_rcDropList = rcScreen;
    m_pDropWnd->ShowAt(rcScreen);
}

void CDropListButton::PostChoice(int nIndex)
{
    CQtMessageTarget::Post(m_pNotifyParent, WM_DROPLIST_SELECTED, m_nNotifyId, nIndex);
}

void CDropListButton::OnDropListClosed()
{
    update();
}

void CDropListButton::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        // Other buttons are ignored so the parent can handle them.
        pEvent->ignore();
        return;
    }
    pEvent->accept();
    // Hover is dropped before the list opens, because CDropBtn leaves hover unchanged while the
    // list is shown.
    m_bHover = false;
    setFocus(Qt::MouseFocusReason);
    ShowDropList();
    update();
}

void CDropListButton::mouseReleaseEvent(QMouseEvent* pEvent)
{
    pEvent->accept(); // the press did all there is to do
}

bool CDropListButton::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CDropListButton> kMap[] = {
        {WM_DROPLIST_SELECTED, &CDropListButton::OnDropListSelect},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CDropListButton::OnDropListSelect(WPARAM wParam, LPARAM)
{
    const int nIndex = static_cast<int>(wParam);
    CDropListBox* pList = GetListBox();
    // An index outside the list's items is dropped, and the handler returns 0.
    if (pList == nullptr || nIndex < 0 || nIndex >= pList->GetCount())
        return 0;
    // OnChoice updates the button before the parent receives the post. The stored last selection
    // is the one reselected when the list holds a single item and another is added.
    OnChoice(nIndex);
    PostChoice(nIndex);
    pList->SetLastSel(nIndex);
    return 1;
}
