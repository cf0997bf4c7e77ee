/*
 * Implements a skinned drop-list button that shows a face bitmap chosen by enabled and hover
 * state, with the selected entry's text centred on it and the font shrunk until it fits. It opens
 * its CDropListBox in a popup placed inside the screen's work area. Selection calls pass through
 * to the list box and do nothing, or return LB_ERR, until one exists. Hover, wheel and choices
 * update caption and face, and the shared g_DropListState decides whether the source list's
 * caption is highlighted.
 */
#include "controls/lists/CComBoxBtn.h"

#include "controls/lists/CDropListBox.h"
#include "controls/lists/CDropWnd.h"
#include "platform/ProgramMessages.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/ProgramColors.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

DropListState g_DropListState;
// A reference into the shared state, so writes through either name reach the same int.
int& g_bSourceIsCurrent = g_DropListState.bSourceIsCurrent;

namespace {

constexpr int kWheelNotch = 120;

} // namespace

CComBoxBtn::CComBoxBtn(QWidget* pParent)
    : CDropListButton(pParent), m_pOwnFont1(std::make_unique<CFont>()),
      m_pOwnFont2(std::make_unique<CFont>())
{
    m_pOwnFont1->CreateFont(14, 400, "Arial");
    m_pOwnFont2->CreateFont(14, 400, "Arial");
    m_pFont1 = m_pOwnFont1.get();
    m_pFont2 = m_pOwnFont2.get();
    SetAccessibleBase(QStringLiteral("Drop list"));
    UseHandCursor();
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
}

CComBoxBtn::~CComBoxBtn() = default;

bool CComBoxBtn::CreateDropList(QWidget* pParent, UINT nNotifyId)
{
    return CreatePopup(pParent, nNotifyId, nNotifyId, m_pFont1);
}

void CComBoxBtn::SetBitmap(UINT nNormal, UINT nHover)
{
    m_nNormalBitmap = nNormal;
    m_nHoverBitmap = nHover;
    // The size follows the normal bitmap; a zero id leaves the size as it is.
    if (nNormal != 0)
        resize(CSkinCatalogue::Size(nNormal));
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
    // -1 is accepted and clears the caption; any other out-of-range index, or a missing list,
    // changes nothing.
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
    // The owned fonts are freed; from here the pointers borrow the caller's fonts, and a null one
    // makes CaptionFont fall back to the widget's font.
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

int CComBoxBtn::DropListHeight(int nCount, int nItemHeight, int nLimit)
{
    const int nItems = nCount * nItemHeight;
    // The items' total height, capped at nLimit, with an empty list also getting nLimit: 5 items
    // of 18 under a limit of 200 give 90, 20 items give 200, 0 items give 200.
    return nCount > 0 && nItems < nLimit ? nItems : nLimit;
}

// Example: button (100,700,180,720), width 150, height 200, work area (0,0,1024,768); below would
// end at 919, past 768, so the list goes above as (100,500,250,700).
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
    // Applied after the right-edge shift, so a list wider than the work area ends flush with its
    // left edge.
    if (rc.left < rcWork.left)
        rc.OffsetRect(rcWork.left - rc.left, 0);
    if (rc.top < rcWork.top)
        rc.OffsetRect(0, rcWork.top - rc.top);
    // The cut only trims a list larger than the work area: height 900 in a 768-pixel area is
    // shifted to top 0, then cut to bottom 768.
    rc.right = std::min(rc.right, rcWork.right);
    rc.bottom = std::min(rc.bottom, rcWork.bottom);
    return rc;
}

CRect CComBoxBtn::WorkAreaOf(const QWidget* pWidget)
{
    // Uses the screen under the button's centre, else the widget's own screen; with neither, the
    // result is an empty rectangle.
    const QPoint ptCentre = pWidget->mapToGlobal(pWidget->rect().center());
    const QScreen* pScreen = QGuiApplication::screenAt(ptCentre);
    if (pScreen == nullptr)
        pScreen = pWidget->screen();
    const QRect rc = pScreen != nullptr ? pScreen->availableGeometry() : QRect();
    return {rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}

void CComBoxBtn::ShowDropList()
{
    // The face is fitted first so that the size read below for rcButton matches the bitmap shown
    // now.
    FitToFace();
    CDropListBox* pList = GetListBox();
    if (pList == nullptr)
        return;
    const QPoint ptTopLeft = mapToGlobal(QPoint(0, 0));
    const CRect rcButton(ptTopLeft.x(), ptTopLeft.y(), ptTopLeft.x() + width(),
                         ptTopLeft.y() + height());
    const int nHeight =
        DropListHeight(pList->GetCount(), pList->GetItemHeight(), m_nListHeightLimit);
    ShowPopupAt(PlaceDropList(rcButton, m_nListWidth, nHeight, WorkAreaOf(this)));
}

void CComBoxBtn::OnChoice(int nIndex)
{
    setText(GetListBox()->GetText(nIndex));
    m_bHover = true;
    FitToFace();
    update();
}

UINT CComBoxBtn::FaceBitmap() const
{
    if (!isEnabled())
        return m_nDisabledBitmap;
    return m_bHover ? m_nHoverBitmap : m_nNormalBitmap;
}

COLORREF CComBoxBtn::CaptionColor() const
{
    if (!isEnabled())
        return m_crDisabledText;
    if (m_bHover)
        return m_crHoverText;
    if (m_bHighlight)
        return m_crHighlight;
    if (GetDlgCtrlID() == kSourceListId)
        return g_bSourceIsCurrent ? m_crHighlight : m_crText;
    return m_crText;
}

QFont CComBoxBtn::CaptionFont() const
{
    // A disabled button draws its caption in the window's own font.
    const CFont* pFont = !isEnabled() ? nullptr : (m_bHover ? m_pFont2 : m_pFont1);
    return pFont != nullptr ? pFont->Font() : font();
}

QFont CComBoxBtn::FittedFont(const QFont& font, const QString& strText, const QRect& rcCaption)
{
    QFont fitted = font;
    // Text fits when its advance fits the width and its ink, placed where the centred line's
    // baseline falls, keeps one pixel clear at top and bottom.
    const auto fits = [&] {
        const QFontMetricsF metrics(fitted);
        if (metrics.horizontalAdvance(strText) > rcCaption.width())
            return false;
        // Centred as drawText centres one line: the line's box in the middle of the rect.
        const qreal rBaseline =
            rcCaption.top() + (rcCaption.height() - metrics.height()) / 2 + metrics.ascent();
        const QRectF rcInk = metrics.tightBoundingRect(strText).translated(0, rBaseline);
        return rcInk.top() >= rcCaption.top() + 1 &&
               rcInk.bottom() <= rcCaption.top() + rcCaption.height() - 1;
    };
    // A font sized in points reports pixelSize -1, so the resolved size comes from QFontInfo;
    // shrinking stops at CFont::SmallestTextPixels even if the text still does not fit.
    int nPixels = fitted.pixelSize() > 0 ? fitted.pixelSize() : QFontInfo(fitted).pixelSize();
    while (!fits() && nPixels > CFont::SmallestTextPixels())
        fitted.setPixelSize(--nPixels);
    return fitted;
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
    // Without a face bitmap the button's palette colour fills the whole rectangle.
    if (nFace != 0)
        painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(nFace));
    else
        painter.fillRect(rect(), palette().button());
    const QString strCaption = text();
    if (strCaption.isEmpty())
        return;
    const QRect rcCaption = rect().adjusted(kCaptionInsetLeft, 0, -kCaptionInsetRight, 0);
    painter.setFont(FittedFont(CaptionFont(), strCaption, rcCaption));
    painter.setPen(ColorRefToQColor(CaptionColor()));
    painter.drawText(rcCaption, Qt::AlignCenter | Qt::TextSingleLine, strCaption);
}

void CComBoxBtn::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!m_bHover) {
        m_bHover = true;
        FitToFace();
        update();
    }
    if (m_bHoverNotify && IsDropListShown()) {
        // The list is open but has not got the keyboard yet: report -1 and hand it over.
        const QPoint pt = pEvent->position().toPoint();
        // Reported only on a real move while the popup window is not yet active; the stored point
        // stops events at the same position from sending again.
        if (pt != m_ptLast && !GetDropWnd()->isActiveWindow()) {
            m_ptLast = pt;
            SendToParent(WM_CONTROL_HOVER, static_cast<WPARAM>(-1), GetDlgCtrlID());
            GetListBox()->setFocus(Qt::OtherFocusReason);
        }
    } else if (m_bHoverNotify && !hasFocus()) {
        // With the list closed, hover is reported only while the button lacks focus.
        NotifyHover(pEvent);
    }
    pEvent->accept();
}

void CComBoxBtn::leaveEvent(QEvent* pEvent)
{
    m_bHover = false;
    FitToFace();
    update();
    CDropListButton::leaveEvent(pEvent);
}

void CComBoxBtn::wheelEvent(QWheelEvent* pEvent)
{
    pEvent->accept();
    const CDropListBox* pList = GetListBox();
    const int nCount = pList != nullptr ? pList->GetCount() : 0;
    if (nCount == 0) {
        m_nWheelAccum = 0; // nothing to choose: no step, no message
        return;
    }
    // Half notches add up; one notch (120) down chooses the next item, up the previous
    // one, and is reported even when the selection stays at an end of the list.
    m_nWheelAccum = std::clamp(m_nWheelAccum + pEvent->angleDelta().y(), -kWheelNotch, kWheelNotch);
    // Two +60 deltas reach +120 and select one entry up; +60 then -60 returns to 0 and does
    // nothing; a single +360 is clamped to one step.
    int nSel = GetCurSel();
    if (m_nWheelAccum == -kWheelNotch)
        nSel = std::min(nSel + 1, nCount - 1);
    else if (m_nWheelAccum == kWheelNotch)
        nSel = std::max(nSel - 1, 0);
    else
        return;
    // Reset only after a full notch, so the next step again needs a full notch in one direction.
    m_nWheelAccum = 0;
    SetCurSel(nSel);
    PostChoice(nSel);
}

void CComBoxBtn::focusOutEvent(QFocusEvent* pEvent)
{
    m_bHover = false;
    // Losing focus ends the hover state, and the button takes the normal face's size.
    FitToFace();
    CDropListButton::focusOutEvent(pEvent);
}

void CComBoxBtn::changeEvent(QEvent* pEvent)
{
    // Enabling or disabling switches to or from the disabled face, whose size may differ.
    if (pEvent->type() == QEvent::EnabledChange)
        FitToFace();
    CDropListButton::changeEvent(pEvent);
}
