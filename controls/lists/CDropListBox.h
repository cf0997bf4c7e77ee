// The list inside a drop-down popup (CDropWnd): an owner-drawn list with its own colours
// and one record per item. A record says whether its item heads a group (drawn in a bold
// copy of the item font, followed by a rule) and which colours its text takes, plain and
// highlighted. Items added as plain strings are white on both.
//
// Moving the mouse over the list selects the item under the pointer without telling
// anyone (hot tracking). SelChange() is emitted for a click on an item, and for a key
// that changed the selection: the popup treats both as a choice.
#pragma once

#include "platform/WinTypes.h"

#include <QFont>
#include <QListWidget>
#include <memory>
#include <vector>

class CFont;
class QPainter;

constexpr int LB_ERR = -1;
constexpr UINT IDC_DROP_LIST = 1825; // control id of the list in its popup

struct DropListItemRecord
{
    BYTE byHeader = 0;             // 1: the item heads a group
    COLORREF crText = 0xFFFFFF;    // text colour
    COLORREF crSelText = 0xFFFFFF; // text colour while highlighted
};

class CDropListBox : public QListWidget
{
    Q_OBJECT

public:
    static constexpr COLORREF kBackColor = 0x32221B;
    static constexpr COLORREF kSelColor = 0x8A850D;
    static constexpr int kDefaultItemHeight = 16;

    explicit CDropListBox(QWidget* pParent = nullptr);
    ~CDropListBox() override;

    // Appends (or inserts) an item with a default record. The first item of an empty list
    // opens group 1; when the list already holds exactly one item, it first selects the
    // last confirmed selection. Returns the item's index, or LB_ERR.
    int AddString(const QString& strText);
    int InsertString(int nIndex, const QString& strText);
    // Appends an item of a group: group must be at most the group count + 1; the next new
    // group number opens that group with this item as its header. LB_ERR otherwise.
    int AddGroupItem(const QString& strText, int nGroup, COLORREF crText, COLORREF crSelText);
    // Deletes an item and its record; a header takes the items of its group with it.
    // Returns the number of items left, or LB_ERR for an index beyond the items.
    int DeleteString(int nIndex);
    void ResetContent();

    int GetCount() const { return count(); }
    int GetCurSel() const { return currentRow(); }
    // Selects an item without notification; an index outside the items clears the
    // selection and returns LB_ERR.
    int SetCurSel(int nIndex);
    QString GetText(int nIndex) const;
    bool IsHeader(int nIndex) const;
    int GetGroupCount() const { return m_nGroupCount; }

    // Only the first call acts: the font becomes the item font, a bold copy the header
    // font, and the item height the font's height.
    void SetFont(CFont* pFont, bool bRedraw = true);
    void SetColor(COLORREF cr);
    void SetSelColor(COLORREF cr);
    COLORREF GetBackColor() const { return m_crBack; }
    COLORREF GetSelColor() const { return m_crSel; }
    int GetItemHeight() const { return m_nItemHeight; }

    void SetLastSel(int nIndex) { m_nLastSel = nIndex; }
    int GetLastSel() const { return m_nLastSel; }
    // The record of the selected item (null when nothing is selected).
    const DropListItemRecord* GetItemRecord() const;
    const DropListItemRecord* GetItemRecord(int nIndex) const;

    // Paints one item into its rectangle (the item delegate calls it).
    void DrawListItem(QPainter& painter, const QRect& rcItem, int nIndex, bool bHighlighted) const;

signals:
    void SelChange();
    void FocusLost();

protected:
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    int AddItem(int nIndex, const QString& strText, std::unique_ptr<DropListItemRecord> pRecord);
    int InsertWithRecord(int nIndex, const QString& strText);
    void ApplyColors();

    int m_nGroupCount = 0;
    int m_nLastSel = 0;
    std::vector<std::unique_ptr<DropListItemRecord>> m_records;
    bool m_bFontSet = false;
    QFont m_fontItem;
    QFont m_fontHeader;
    COLORREF m_crBack = kBackColor; // the pen takes the same colour
    COLORREF m_crSel = kSelColor;
    int m_nItemHeight = kDefaultItemHeight;
    bool m_bPressedInList = false; // a press began in the list since it was shown
};
