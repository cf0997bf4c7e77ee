// The grid's in-place drop list, for the cells of a column that carries a list of options
// (the option-column grid): a combo box laid over the cell with the options, four lines
// of list, at least as wide as its widest option plus a scroll bar and two spaces. With
// CBS_DROPDOWN it has an edit field (CInPlaceComboEdit), with CBS_DROPDOWNLIST a pure list.
// The cell's text selects the first option it begins (letter case ignored); with an edit
// field a text that begins none is shown as it is.
//
// Tab, Enter and Esc (Esc first restoring the text) end the edit when they are released;
// the navigation keys end it only with Ctrl. The end sends the grid the same GRID_DISPINFO
// as the edit (GRID_NOTIFY_END_EDIT, the cell, the field's text, the ending key) and the
// list deletes itself. A focus change ends it too, except one into its own popup.
#pragma once

#include "platform/CRect.h"
#include "platform/WinTypes.h"

#include <QComboBox>
#include <QPointer>
#include <string>
#include <vector>

class CInPlaceComboEdit;
class QFocusEvent;

class CInPlaceList : public QComboBox
{
    Q_OBJECT

public:
    CInPlaceList(QWidget* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow,
                 int nColumn, const std::vector<std::string>& items, const std::string& strInitText,
                 UINT nFirstChar);
    ~CInPlaceList() override;

    void EndEdit();

    // Whether a focus change stays inside the list (its popup, its field, itself).
    bool IsFocusWithinList(const QFocusEvent* pEvent) const;

    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nColumn; }
    CInPlaceComboEdit* GetComboEdit() const { return m_pEdit; }

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void keyReleaseEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    void EndWithKey(UINT nChar);
    void ApplyFirstChar(UINT nFirstChar);

    QPointer<QWidget> m_pOwner;
    CInPlaceComboEdit* m_pEdit = nullptr;
    int m_nNumLines = 4;
    QString m_sInitText;
    int m_nRow;
    int m_nColumn;
    UINT m_nID;
    UINT m_nLastChar = 0;
    bool m_bExitOnArrows = false;
    bool m_bEnded = false;
};
