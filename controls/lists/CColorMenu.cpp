/*
 * Lets a QMenu draw marked items as plain coloured boxes. Marking an action swaps its text for a
 * marker string and parks the real text in a dynamic property; a proxy style installed on the menu
 * intercepts size and paint requests for menu items carrying that text. Size comes from
 * OwnerDrawnItemSize and colours from LookOf, both asked of the menu at the time of each request.
 */
#include "controls/lists/CColorMenu.h"

#include "res/ProgramColors.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// An owner-drawn action shows this text to the style, so the style recognises the item
// when it measures and draws it; the owner's text is kept in a property.
const QString kMarker = QStringLiteral("\u200B\uE000owner-drawn");
constexpr const char* kTextProperty = "ownerDrawnText";

COLORREF ToColorRef(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

bool IsMarked(const QStyleOption* pOption)
{
    const auto* pItem = qstyleoption_cast<const QStyleOptionMenuItem*>(pOption);
    // Only Normal items match, so a separator or submenu item is left to the wrapped style
    // whatever its text.
    return pItem != nullptr && pItem->menuItemType == QStyleOptionMenuItem::Normal &&
           pItem->text == kMarker;
}

class CColorMenuStyle : public QProxyStyle
{
public:
    explicit CColorMenuStyle(CColorMenu* pMenu) : m_pMenu(pMenu) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* pOption, const QSize& size,
                           const QWidget* pWidget) const override
    {
        // Any other content type, or an unmarked item, goes to the wrapped style unchanged.
        if (type == CT_MenuItem && IsMarked(pOption))
            return m_pMenu->OwnerDrawnItemSize();
        return QProxyStyle::sizeFromContents(type, pOption, size, pWidget);
    }

    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget) const override
    {
        if (element != CE_MenuItem || !IsMarked(pOption)) {
            QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
            return;
        }
        // Only the selected state decides the look; no text, icon or check is drawn.
        const CColorMenu::ItemLook look = m_pMenu->LookOf((pOption->state & State_Selected) != 0);
        pPainter->save();
        pPainter->fillRect(pOption->rect, ColorRefToQColor(look.crFill));
        if (look.nOutlineWidth > 0) {
            pPainter->setPen(QPen(ColorRefToQColor(look.crOutline), look.nOutlineWidth));
            pPainter->setBrush(Qt::NoBrush);
            // Shrunk by one on the right and bottom so a one-pixel outline stays inside the item's
            // rectangle.
            pPainter->drawRect(pOption->rect.adjusted(0, 0, -1, -1));
        }
        pPainter->restore();
    }

private:
    CColorMenu* m_pMenu;
};

} // namespace

CColorMenu::CColorMenu(QWidget* pParent) : QMenu(pParent)
{
    auto* pStyle = new CColorMenuStyle(this);
    // QWidget::setStyle does not take ownership, so parenting the style to the menu deletes it
    // along with the menu.
    pStyle->setParent(this);
    setStyle(pStyle);
}

QAction* CColorMenu::AppendOwnerDrawn(UINT nId, const QString& strText)
{
    QAction* pAction = addAction(strText);
    // The command id is kept as the action's data for the owner to read back when the action
    // fires.
    pAction->setData(static_cast<uint>(nId));
    SetOwnerDrawn(pAction, true);
    return pAction;
}

void CColorMenu::SetOwnerDrawn(QAction* pAction, bool bOwnerDrawn)
{
    // Null actions and actions already in the requested state are ignored, so marking twice cannot
    // overwrite the parked text with the marker.
    if (pAction == nullptr || IsOwnerDrawn(pAction) == bOwnerDrawn)
        return;
    if (bOwnerDrawn) {
        pAction->setProperty(kTextProperty, pAction->text());
        pAction->setText(kMarker);
    } else {
        pAction->setText(pAction->property(kTextProperty).toString());
        // The property is cleared so an unmarked action carries no stale text.
        pAction->setProperty(kTextProperty, QVariant());
    }
}

bool CColorMenu::IsOwnerDrawn(const QAction* pAction)
{
    return pAction != nullptr && pAction->text() == kMarker;
}

QString CColorMenu::ItemText(const QAction* pAction)
{
    if (pAction == nullptr)
        return {};
    return IsOwnerDrawn(pAction) ? pAction->property(kTextProperty).toString() : pAction->text();
}

QSize CColorMenu::OwnerDrawnItemSize() const
{
    // The height of a plain text item of the menu's style and font.
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    // style() is the proxy itself, but this sample text is not the marker, so the request passes
    // through instead of returning here; only the height is kept, and the width is always
    // kItemWidth.
    option.text = QStringLiteral("M");
    const QSize text = fontMetrics().size(Qt::TextSingleLine, option.text);
    const QSize item = style()->sizeFromContents(QStyle::CT_MenuItem, &option, text, this);
    return {kItemWidth, item.height()};
}

CColorMenu::ItemLook CColorMenu::LookOf(bool bSelected) const
{
    if (bSelected)
        return {kSelectedFill, kSelectedOutline, 1};
    // Unselected items use the palette's window colour for both fill and outline, with width 0 so
    // no outline is drawn.
    const COLORREF crMenu = ToColorRef(palette().color(QPalette::Window));
    return {crMenu, crMenu, 0};
}
