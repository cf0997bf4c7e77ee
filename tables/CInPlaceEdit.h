// The grid's in-place editor of a cell: a single-line edit laid over the cell, in the
// grid's font and the cell's alignment. It lives for one edit: it shows itself and takes
// the keyboard focus when made, applies the key that started the edit, and when the edit
// ends (Tab, Enter, Esc, a navigation key, or the focus going elsewhere) it sends the grid
// a GRID_DISPINFO (GRID_NOTIFY_END_EDIT, mask GRID_ITEM_TEXT | GRID_ITEM_PARAM, the cell,
// its text, lParam = the key that ended it or 0) and then deletes itself. The grid keeps no
// pointer to it.
//
// The text holds at most 8 bytes of the device's code page (GBK): typing past that is
// refused, and so is a character that takes two bytes there; a longer text the cell
// already had is shown whole. Alt with a character does nothing; there is no context menu.
#pragma once

#include "platform/CRect.h"
#include "platform/WinTypes.h"

#include <QLineEdit>
#include <QPointer>
#include <string>

class CInPlaceEdit : public QLineEdit
{
    Q_OBJECT

public:
    // The text limit in GBK bytes.
    static constexpr std::size_t kTextLimit = 8;

    // pParent is the grid (the editor is a child of its viewport); rect the cell's
    // rectangle in the viewport; dwStyle ES_RIGHT or ES_CENTER; nFirstChar the key that
    // started the edit (VK_LBUTTON for the mouse).
    CInPlaceEdit(QWidget* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow,
                 int nColumn, const std::string& strInitText, UINT nFirstChar);
    ~CInPlaceEdit() override;

    void EndEdit();

    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nColumn; }

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;

private:
    // A character typed (or applied as the first key).
    void OnChar(UINT nChar);
    // Ends the edit with nChar: the grid takes the keyboard focus.
    void EndWithKey(UINT nChar);
    // Inserts strText in place of the selection when the result keeps to the limit.
    bool InsertWithinLimit(const QString& strText);
    // Widens the editor for its text, up to the grid's right edge.
    void Widen();

    QPointer<QWidget> m_pOwner;
    UINT m_nID;
    int m_nRow;
    int m_nColumn;
    QString m_sInitText;
    UINT m_nLastChar = 0;
    bool m_bExitOnArrows;
    CRect m_Rect; // in the grid's client area, window edges
    bool m_bEnded = false;
};
