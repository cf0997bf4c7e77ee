// CColorMenu: a menu whose owner-drawn items are plain coloured boxes 150 pixels wide and
// one menu item high, without text: a blue-grey box with a dark-blue outline while the
// item is highlighted, the menu colour otherwise. Items not marked owner-drawn look as
// usual.
//
// An item is owner-drawn when it is added with AppendOwnerDrawn or marked with
// SetOwnerDrawn; its own text stays on the action (ItemText) and is never drawn.
#pragma once

#include "platform/WinTypes.h"

#include <QMenu>

class CColorMenu : public QMenu
{
    Q_OBJECT

public:
    static constexpr int kItemWidth = 150;
    static constexpr COLORREF kSelectedFill = RGB(182, 189, 210);
    static constexpr COLORREF kSelectedOutline = RGB(10, 36, 106);

    explicit CColorMenu(QWidget* pParent = nullptr);

    // Appends an owner-drawn item with a command id.
    QAction* AppendOwnerDrawn(UINT nId, const QString& strText = QString());
    static void SetOwnerDrawn(QAction* pAction, bool bOwnerDrawn);
    static bool IsOwnerDrawn(const QAction* pAction);
    // The text an owner-drawn item keeps for its owner.
    static QString ItemText(const QAction* pAction);

    // The size of an owner-drawn item: 150 x the style's menu item height.
    QSize OwnerDrawnItemSize() const;
    // The item look: fill and outline (outline width 0 means none).
    struct ItemLook
    {
        COLORREF crFill;
        COLORREF crOutline;
        int nOutlineWidth;
    };
    ItemLook LookOf(bool bSelected) const;
};
