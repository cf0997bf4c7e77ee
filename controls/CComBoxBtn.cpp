/*
 * A skinned drop-list button: it shows the chosen item's text on a face bitmap and, when pressed,
 * opens a CDropWnd list placed below or above it inside the screen's work area. A choice in that
 * list arrives as WM_DROPLIST_SELECTED through OnProgramMessage. The button then takes the item's
 * text and posts the same message, with its notify id, to the parent given to CreateDropList. The
 * wheel steps through the list and sends the same notification. CreateDropList must run first;
 * until then the list calls return LB_ERR or do nothing.
 */
#include "controls/CComBoxBtn.h"

#include "comm/ProgramMessages.h"
#include "controls/CDropListBox.h"
#include "controls/CDropWnd.h"
#include "platform/qt/MouseKeyFlags.h"
#include "res/CCursors.h"
#include "res/CDialogBuilder.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/ProgramColors.h"
#include "res/ResourceIds.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

// Read only by CaptionColor: nonzero draws the caption of the control with id kSourceListId in the
// highlight colour.
int g_bSourceIsCurrent = 0;

namespace {

constexpr int kWheelNotch = 120;

}  // namespace

// Both fonts are owned until SetFonts replaces them with borrowed pointers; font 1 draws the
// normal caption and is given to the list, font 2 draws the hovered caption.
CComBoxBtn::CComBoxBtn(QWidget* pParent)
    : CMsgWnd<QAbstractButton>(pParent),
      m_pOwnFont1(std::make_unique<CFont>()),
      m_pOwnFont2(std::make_unique<CFont>())
{
    m_pOwnFont1->CreateFont(14, 400, "Arial");
    m_pOwnFont2->CreateFont(14, 400, "Arial");
    m_pFont1 = m_pOwnFont1.get();
    m_pFont2 = m_pOwnFont2.get();
    setAccessibleName(QStringLiteral("Drop list button"));
    setCursor(CCursors::Load(IDC_HAND));
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CComBoxBtn::~CComBoxBtn() = default;

bool CComBoxBtn::CreateDropList(QWidget* pParent, UINT nNotifyId)
{
    // The list keeps the button's width at this moment until CreateDropList runs again.
    m_nListWidth = width();
    // The drop window is made only once; later calls change only the width and the parent and id
    // that selections are posted to.
    if (m_pDropWnd == nullptr) {
        auto* pDropWnd = new CDropWnd;
        if (!pDropWnd->Create(this, nNotifyId)) {
            delete pDropWnd;
            return false;
        }
        m_pDropWnd = pDropWnd;
        m_pDropWnd->GetListBox()->SetFont(m_pFont1);
        connect(m_pDropWnd, &CDropWnd::Closed, this, qOverload<>(&QWidget::update));
    }
    m_pNotifyParent = pParent;
    m_nNotifyId = nNotifyId;
    return true;
}

void CComBoxBtn::SetBitmap(UINT nNormal, UINT nHover)
{
    m_nNormalBitmap = nNormal;
    m_nHoverBitmap = nHover;
    // A zero bitmap leaves the size alone and makes paintEvent fall back to the palette's button
    // fill.
    if (nNormal != 0)
        resize(CSkinCatalogue::Size(nNormal));
}

CDropListBox* CComBoxBtn::GetListBox() const
{
    return m_pDropWnd != nullptr ? m_pDropWnd->GetListBox() : nullptr;
}

bool CComBoxBtn::IsDropListShown() const
{
    return m_pDropWnd != nullptr && m_pDropWnd->IsShown();
}

int CComBoxBtn::AddString(const QString& strText)
{
    CDropListBox* pList = GetListBox();
    return pList != nullptr ? pList->AddString(strText) : LB_ERR;
}

int CComBoxBtn::InsertString(int nIndex, const QString& strText)
{
    CDropListBox* pList = GetListBox();
    return pList != nullptr ? pList->InsertString(nIndex, strText) : LB_ERR;
}

void CComBoxBtn::ResetContent()
{
    if (CDropListBox* pList = GetListBox())
        pList->ResetContent();
}

void CComBoxBtn::SetCurSel(int nIndex)
{
    CDropListBox* pList = GetListBox();
    // Index -1 clears the selection and the caption; any other index outside the list is ignored.
    // Unlike a list choice or a wheel step, nothing is posted to the parent.
    if (pList == nullptr || nIndex < -1 || nIndex >= pList->GetCount())
        return;
    pList->SetCurSel(nIndex);
    setText(nIndex >= 0 ? pList->GetText(nIndex) : QString());
    update();
}

int CComBoxBtn::GetCurSel() const
{
    const CDropListBox* pList = GetListBox();
    return pList != nullptr ? pList->GetCurSel() : LB_ERR;
}

void CComBoxBtn::SetFonts(CFont* pFirst, CFont* pSecond)
{
    m_pOwnFont1.reset();
    m_pOwnFont2.reset();
    m_pFont1 = pFirst;
    m_pFont2 = pSecond;
}

void CComBoxBtn::SetTextColors(COLORREF crNormal, COLORREF crHover)
{
    m_crText = crNormal;
    m_crHoverText = crHover;
}

void CComBoxBtn::SetHighlightColor(int, COLORREF crHighlight)
{
    m_crHighlight = crHighlight;
}

void CComBoxBtn::SetHighlight(bool bHighlight)
{
    if (m_bHighlight == bHighlight)
        return;
    m_bHighlight = bHighlight;
    update();
}

// A list that fits shows whole: 5 items of 20 px under a limit of 200 give 100, and 12 items give
// 240, which is cut to 200. An empty list gets the full limit.
int CComBoxBtn::DropListHeight(int nCount, int nItemHeight, int nLimit)
{
    const int nItems = nCount * nItemHeight;
    return nCount > 0 && nItems < nLimit ? nItems : nLimit;
}

// Example: a button at (100,500)-(200,520), a list height of 100 and a work area ending at 560.
// Below, the list would end at 620, so it moves above the button to 400-500.
CRect CComBoxBtn::PlaceDropList(const CRect& rcButton, int nWidth, int nHeight, const CRect& rcWork)
{
    // Below the button, overlapping its bottom row by one pixel ...
    CRect rc(rcButton.left, rcButton.bottom - 1, rcButton.left + nWidth, rcButton.bottom + nHeight);
    // ... or above it, ending at its top edge, when the work area ends first.
    if (rc.bottom > rcWork.bottom)
        rc = CRect(rcButton.left, rcButton.top - nHeight, rcButton.left + nWidth, rcButton.top);
    // Never outside the work area: shift sideways, then down, then cut what still sticks out.
    if (rc.right > rcWork.right)
        rc.OffsetRect(rcWork.right - rc.right, 0);
    if (rc.left < rcWork.left)
        rc.OffsetRect(rcWork.left - rc.left, 0);
    if (rc.top < rcWork.top)
        rc.OffsetRect(0, rcWork.top - rc.top);
    rc.right = std::min(rc.right, rcWork.right);
    rc.bottom = std::min(rc.bottom, rcWork.bottom);
    return rc;
}

// The screen under the button's centre is used, else the widget's own screen, else an empty
// rectangle; right and bottom come out exclusive (left plus width), unlike QRect::right().
CRect CComBoxBtn::WorkAreaOf(const QWidget* pWidget)
{
    const QPoint ptCentre = pWidget->mapToGlobal(pWidget->rect().center());
    const QScreen* pScreen = QGuiApplication::screenAt(ptCentre);
    if (pScreen == nullptr)
        pScreen = pWidget->screen();
    const QRect rc = pScreen != nullptr ? pScreen->availableGeometry() : QRect();
    return {rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}

void CComBoxBtn::ShowDropList()
{
    CDropListBox* pList = GetListBox();
    if (pList == nullptr)
        return;
    // The button rectangle is built in global coordinates to match the screen work area it is
    // placed in.
    const QPoint ptTopLeft = mapToGlobal(QPoint(0, 0));
    const CRect rcButton(ptTopLeft.x(), ptTopLeft.y(), ptTopLeft.x() + width(), ptTopLeft.y() + height());
    const int nHeight = DropListHeight(pList->GetCount(), pList->GetItemHeight(), m_nListHeightLimit);
    m_rcDropList = PlaceDropList(rcButton, m_nListWidth, nHeight, WorkAreaOf(this));
    m_pDropWnd->ShowAt(m_rcDropList);
}

bool CComBoxBtn::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CComBoxBtn> kMap[] = {
        {WM_DROPLIST_SELECTED, &CComBoxBtn::OnDropListSelect},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

// wParam carries the chosen index; an index outside the list is dropped and returns 0. The
// notification is posted, so the parent handles it only after this handler and SetLastSel have
// run.
LRESULT CComBoxBtn::OnDropListSelect(WPARAM wParam, LPARAM)
{
    const int nIndex = static_cast<int>(wParam);
    CDropListBox* pList = GetListBox();
    if (pList == nullptr || nIndex < 0 || nIndex >= pList->GetCount())
        return 0;
    setText(pList->GetText(nIndex));
    // Hover is set so that the hover face and caption show after the choice.
    m_bHover = true;
    FitToFace();
    update();
    CQtMessageTarget::Post(m_pNotifyParent, WM_DROPLIST_SELECTED, m_nNotifyId, nIndex);
    pList->SetLastSel(nIndex);
    return 1;
}

UINT CComBoxBtn::ControlId() const
{
    return CDialogBuilder::GetDlgCtrlId(this);
}

UINT CComBoxBtn::FaceBitmap() const
{
    if (!isEnabled())
        return m_nDisabledBitmap;
    return m_bHover ? m_nHoverBitmap : m_nNormalBitmap;
}

// Precedence: disabled, then hover, then highlight, then the source-list flag, then the normal
// colour.
COLORREF CComBoxBtn::CaptionColor() const
{
    if (!isEnabled())
        return m_crDisabledText;
    if (m_bHover)
        return m_crHoverText;
    if (m_bHighlight)
        return m_crHighlight;
    if (ControlId() == kSourceListId)
        return g_bSourceIsCurrent ? m_crHighlight : m_crText;
    return m_crText;
}

QFont CComBoxBtn::CaptionFont() const
{
    // A disabled button draws its caption in the window's own font.
    const CFont* pFont = !isEnabled() ? nullptr : (m_bHover ? m_pFont2 : m_pFont1);
    // A null font pointer, left by SetFonts with nullptr, also falls back to the widget's font.
    return pFont != nullptr ? pFont->Font() : font();
}

void CComBoxBtn::FitToFace()
{
    const UINT nFace = FaceBitmap();
    if (nFace != 0)
        resize(CSkinCatalogue::Size(nFace));
}

void CComBoxBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const UINT nFace = FaceBitmap();
    // The widget is marked opaque, so each paint covers the whole rectangle, with the face or with
    // the button colour.
    if (nFace != 0)
        painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(nFace));
    else
        painter.fillRect(rect(), palette().button());
    const QString strCaption = text();
    if (strCaption.isEmpty())
        return;
    painter.setFont(CaptionFont());
    painter.setPen(ColorRefToQColor(CaptionColor()));
    const QRect rcCaption = rect().adjusted(kCaptionInsetLeft, 0, -kCaptionInsetRight, 0);
    painter.drawText(rcCaption, Qt::AlignCenter | Qt::TextSingleLine, strCaption);
}

void CComBoxBtn::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        pEvent->ignore();
        return;
    }
    pEvent->accept();
    // Every left press opens the list again, with no toggle, and the normal face shows while the
    // list is open.
    m_bHover = false;
    setFocus(Qt::MouseFocusReason);
    ShowDropList();
    FitToFace();
    update();
}

void CComBoxBtn::mouseReleaseEvent(QMouseEvent* pEvent)
{
    pEvent->accept();  // the press did all there is to do
}

void CComBoxBtn::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!m_bHover) {
        m_bHover = true;
        FitToFace();
        update();
    }
    const QPoint pt = pEvent->position().toPoint();
    // Only when hover notification is on and the pointer has moved. With the list open but its
    // window inactive, the parent gets wParam -1 and the list takes the focus; with the list
    // closed, only a button without focus reports the mouse-key flags.
    if (m_bHoverNotify && pt != m_ptLast) {
        m_ptLast = pt;
        if (IsDropListShown()) {
            if (!m_pDropWnd->isActiveWindow()) {
                CQtMessageTarget::Send(parentWidget(), WM_CONTROL_HOVER, static_cast<WPARAM>(-1), ControlId());
                GetListBox()->setFocus(Qt::OtherFocusReason);
            }
        } else if (!hasFocus()) {
            const WPARAM wFlags = MouseKeyFlags(pEvent->buttons(), pEvent->modifiers());
            CQtMessageTarget::Send(parentWidget(), WM_CONTROL_HOVER, wFlags, ControlId());
        }
    }
    pEvent->accept();
}

void CComBoxBtn::leaveEvent(QEvent* pEvent)
{
    m_bHover = false;
    FitToFace();
    update();
    CMsgWnd<QAbstractButton>::leaveEvent(pEvent);
}

void CComBoxBtn::wheelEvent(QWheelEvent* pEvent)
{
    pEvent->accept();
    const CDropListBox* pList = GetListBox();
    const int nCount = pList != nullptr ? pList->GetCount() : 0;
    if (nCount == 0) {
        m_nWheelAccum = 0;  // nothing to choose: no step, no message
        return;
    }
    // Half notches add up; one notch (120) down chooses the next item, up the previous
    // one, and is reported even when the selection stays at an end of the list.
    m_nWheelAccum = std::clamp(m_nWheelAccum + pEvent->angleDelta().y(), -kWheelNotch, kWheelNotch);
    int nSel = GetCurSel();
    if (m_nWheelAccum == -kWheelNotch)
        nSel = std::min(nSel + 1, nCount - 1);
    else if (m_nWheelAccum == kWheelNotch)
        nSel = std::max(nSel - 1, 0);
    else
        return;
    m_nWheelAccum = 0;
    SetCurSel(nSel);
    CQtMessageTarget::Post(m_pNotifyParent, WM_DROPLIST_SELECTED, m_nNotifyId, nSel);
}

void CComBoxBtn::focusOutEvent(QFocusEvent* pEvent)
{
    m_bHover = false;
    FitToFace();
    CMsgWnd<QAbstractButton>::focusOutEvent(pEvent);
}

void CComBoxBtn::changeEvent(QEvent* pEvent)
{
    // Enabling or disabling switches to the disabled or normal face, resized to that bitmap.
    if (pEvent->type() == QEvent::EnabledChange)
        FitToFace();
    CMsgWnd<QAbstractButton>::changeEvent(pEvent);
}
