/*
 * Implements a drop-down button painted with a pen and brush instead of skin images. Create sets
 * the colours and font and has the base class build the popup. A left press, handled in the base,
 * calls ShowDropList, which sizes the list with the combo button's height rule and opens it below.
 * Hover is left unchanged while the list is shown and is set again from the cursor when the list
 * closes.
 */
#include "controls/lists/CDropBtn.h"

#include "controls/lists/CComBoxBtn.h"
#include "controls/lists/CDropListBox.h"
#include "controls/lists/CDropWnd.h"
#include "res/CFont.h"
#include "res/ProgramColors.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

CDropBtn::CDropBtn(QWidget* pParent) : CDropListButton(pParent)
{
    SetAccessibleBase(QStringLiteral("Drop button"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CDropBtn::~CDropBtn() = default;

bool CDropBtn::Create(const QString& strCaption, QWidget* pParent, UINT nId, COLORREF crNormal,
                      COLORREF crHover, COLORREF crText, COLORREF crListText, CFont* pFont)
{
    setText(strCaption);
    // A default normal colour also replaces the hover colour, so crHover is ignored in that case.
    if (crNormal == kDefaultColor) {
        m_crNormal = kNormalColor;
        m_crHover = kHoverColor;
    } else {
        m_crNormal = crNormal;
        m_crHover = crHover;
    }
    if (pFont == nullptr) {
        m_pOwnFont = std::make_unique<CFont>();
        m_pOwnFont->CreateFont(15, 400, "Arial");
        pFont = m_pOwnFont.get();
    }
    m_pFont = pFont;
    m_crText = crText == kDefaultColor ? kTextColor : crText;
    m_crListText = crListText == kDefaultColor ? 0 : crListText;
    // The popup gets nId + 1 as its own id, and choices are posted with nId.
    if (!CreatePopup(pParent, nId, nId + 1, m_pFont))
        return false;
    GetDropWnd()->SetCloseOnLeave(true);
    update();
    return true;
}

void CDropBtn::ShowDropList()
{
    CDropListBox* pList = GetListBox();
    if (pList == nullptr)
        return;
    const QPoint ptTopLeft = mapToGlobal(QPoint(0, 0));
    const int nBottom = ptTopLeft.y() + height();
    const int nHeight =
        CComBoxBtn::DropListHeight(pList->GetCount(), pList->GetItemHeight(), m_nListHeightLimit);
    // The list's top lies on the button's last row (nBottom - 1) and its width is the one stored
    // by CreatePopup. It is never flipped above the button or checked against the work area.
    ShowPopupAt(CRect(ptTopLeft.x(), nBottom - 1, ptTopLeft.x() + m_nListWidth, nBottom + nHeight));
}

std::array<CPoint, 3> CDropBtn::ArrowPoints(const CRect& rcClient, int nW, int nH, int nY0)
{
    // Example: right 100, "M" width 10, line height 15 and y0 3 give the corners (85,8), (94,8)
    // and (90,13). That is a downward triangle whose right corner sits 6 pixels inside the right
    // edge.
    const int nX = rcClient.right - nW - 5;
    const int nY = nH / 3 + nY0;
    return {CPoint(nX, nY), CPoint(nX + nW - 1, nY), CPoint(nX + nW / 2, nY + nW / 2)};
}

CRect CDropBtn::CaptionRect(const CRect& rcClient, int nW)
{
    // With right 100 and "M" width 10 the caption ends at 80, which leaves 5 pixels before the
    // arrow starts at 85.
    return {5, 0, rcClient.right - nW - 10, rcClient.bottom};
}

void CDropBtn::OnChoice(int nIndex)
{
    if (m_bCaptionFollowsChoice) {
        setText(GetListBox()->GetText(nIndex));
        update();
    }
}

void CDropBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CRect rcClient(0, 0, width(), height());
    painter.setPen(Qt::black);
    painter.setBrush(ColorRefToQColor(m_bHover ? m_crHover : m_crNormal));
    // The size is one less because a one-pixel pen draws its outline a pixel past the rectangle's
    // right and bottom.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));

    const QFont font = m_pFont != nullptr ? m_pFont->Font() : this->font();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int nW = metrics.horizontalAdvance(QLatin1Char('M'));
    const int nH = metrics.height();
    const int nY0 = (rcClient.Height() - metrics.height()) / 2;
    const QColor textColor = ColorRefToQColor(m_crText);

    const std::array<CPoint, 3> arrow = ArrowPoints(rcClient, nW, nH, nY0);
    QPolygon polygon;
    for (const CPoint& pt : arrow)
        polygon << QPoint(pt.x, pt.y);
    painter.setPen(textColor);
    painter.setBrush(textColor);
    painter.drawPolygon(polygon);

    const CRect rcCaption = CaptionRect(rcClient, nW);
    const QRect rcText(rcCaption.left, rcCaption.top, rcCaption.Width(), rcCaption.Height());
    painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text(), Qt::ElideRight, rcText.width()));
}

void CDropBtn::enterEvent(QEnterEvent* pEvent)
{
    // While the list is shown, hover is left alone, and OnDropListClosed sets it from the pointer
    // instead.
    if (!IsDropListShown()) {
        m_bHover = true;
        update();
    }
    CDropListButton::enterEvent(pEvent);
}

void CDropBtn::leaveEvent(QEvent* pEvent)
{
    if (!IsDropListShown()) {
        m_bHover = false;
        update();
    }
    CDropListButton::leaveEvent(pEvent);
}

void CDropBtn::focusInEvent(QFocusEvent* pEvent)
{
    CDropListButton::focusInEvent(pEvent);
    // Focus that comes back to the button while the list is open is passed on to the list, so keys
    // keep reaching it.
    if (IsDropListShown())
        GetListBox()->setFocus(Qt::OtherFocusReason);
}

bool CDropBtn::PointerOnButton() const
{
    return rect().contains(mapFromGlobal(CDropWnd::CursorPos()));
}

void CDropBtn::OnDropListClosed()
{
    // Enter and leave were ignored while the popup was open, so the real pointer position decides
    // hover now.
    m_bHover = PointerOnButton();
    update();
}
