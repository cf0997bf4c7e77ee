// The option-column grid: the grid control in which a non-fixed column may carry a list of
// options. A cell of such a column takes only a text equal to one of its options (byte for
// byte) unless its row is fixed, and is edited with a drop list of them (CInPlaceList, in
// m_dwComboStyle: CBS_DROPDOWN with an edit field, CBS_DROPDOWNLIST without). Columns
// without options behave as in the plain grid.
#pragma once

#include "tables/CGridColumnOptions.h"
#include "tables/CGridCtrl.h"

#include <string>
#include <vector>

class CComboGridCtrl : public CGridCtrl
{
    Q_OBJECT

public:
    explicit CComboGridCtrl(QWidget* pParent = nullptr);
    ~CComboGridCtrl() override;

    // FALSE for a fixed column; a second list for a column replaces the first.
    BOOL SetColumnOptions(int nCol, const std::vector<std::string>& options);
    int FindColumnOptions(int nCol) const { return m_options.FindColumnOptions(nCol); }
    // The grid's text setter with option nIndex of the column; FALSE without one.
    BOOL SetItemTextFromOption(int nRow, int nCol, int nIndex);
    // The style of the drop lists made from now on.
    void SetComboStyle(DWORD dwStyle) { m_dwComboStyle = dwStyle; }
    DWORD GetComboStyle() const { return m_dwComboStyle; }

    BOOL SetItemText(int nRow, int nCol, const std::string& strText) override;
    BOOL SetItem(const GRID_ITEM* pItem) override;
    void CreateInPlaceEditControl(CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                                  const std::string& strText, int nChar) override;

private:
    CGridColumnOptions m_options;
    DWORD m_dwComboStyle;
};
