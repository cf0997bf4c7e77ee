// A skinned button that works as a drop-down list: its face is a skin image, its caption
// the text of the selected item. A press opens the list in a popup (CDropWnd) under the
// button, or above it when the screen's work area ends below; choosing an item there, or
// turning the mouse wheel over the button, shows the item as the caption and posts
// WM_DROPLIST_SELECTED(notify id, index) to the parent given to CreateDropList.
//
// With hover notification on, moving over the button sends WM_CONTROL_HOVER(mouse-key
// flags, control id) to the parent (-1 as the flags while the list is shown).
#pragma once

#include "controls/lists/CDropListButton.h"

#include <QPoint>
#include <memory>

// The drop lists' program state: g_bSourceIsCurrent is a reference into g_DropListState,
// and g_DropListState.Reset() puts it back to the start.
struct DropListState
{
    int bSourceIsCurrent = 0;

    void Reset() { *this = DropListState{}; }
    friend bool operator==(const DropListState&, const DropListState&) = default;
};
extern DropListState g_DropListState;

// Set by the main view while the source shown in its source list (control 2822) is the
// device's current source; that button's caption then takes the highlight colour.
extern int& g_bSourceIsCurrent;

class CComBoxBtn : public CDropListButton
{
    Q_OBJECT

public:
    static constexpr UINT kSourceListId = 2822;
    static constexpr int kListHeightLimit = 130;
    static constexpr int kCaptionInsetLeft = 5;
    static constexpr int kCaptionInsetRight = 20;

    explicit CComBoxBtn(QWidget* pParent = nullptr);
    ~CComBoxBtn() override;

    // Creates the popup list, as wide as the button is now; choices are posted to pParent.
    bool CreateDropList(QWidget* pParent, UINT nNotifyId);

    // Face images (0: the button-face colour); the button takes the normal image's size.
    void SetBitmap(UINT nNormal, UINT nHover);
    void SetDisabledBitmap(UINT nDisabled) { m_nDisabledBitmap = nDisabled; }

    int AddString(const QString& strText);
    int InsertString(int nIndex, const QString& strText);
    void ResetContent();
    // Selects an item and shows it as the caption, without notification; -1 clears the
    // caption, an index beyond the items is ignored.
    void SetCurSel(int nIndex);
    int GetCurSel() const;

    void EnableHoverNotify(bool bEnable) { m_bHoverNotify = bEnable; }
    // Caption fonts with the mouse away and over the button; the caller keeps owning them.
    void SetFonts(CFont* pFirst, CFont* pSecond);
    void SetTextColors(COLORREF crNormal, COLORREF crHover);
    void SetHighlightColor(int nValue, COLORREF crHighlight);
    void SetHighlight(bool bHighlight);
    // The caption and face drawn as with the mouse away (after a choice made in the list).
    void ClearHover()
    {
        m_bHover = false;
        update();
    }

    // Places and shows the list (once CreateDropList has run).
    void ShowDropList() override;

    // What the next paint shows: the face image id, the caption colour and font.
    UINT FaceBitmap() const;
    COLORREF CaptionColor() const;
    QFont CaptionFont() const;
    // The caption font made smaller, a pixel at a time and not below the smallest text
    // (CFont::SmallestTextPixels), until the text's letters lie inside the caption's box
    // and off its edge lines when drawn centred in it (a long entry, a Chinese one, or one
    // with a low underscore, on a small face); a text that fits keeps the font.
    static QFont FittedFont(const QFont& font, const QString& strText, const QRect& rcCaption);

    // Height of the list: the limit, or count x item height when the list has items and
    // that is smaller.
    static int DropListHeight(int nCount, int nItemHeight, int nLimit);
    // Screen rectangle of the list under the button (its top on the button's bottom row),
    // or above it when the list would end below the work area; kept inside the work area.
    static CRect PlaceDropList(const CRect& rcButton, int nWidth, int nHeight, const CRect& rcWork);
    // The work area of the screen the widget is on.
    static CRect WorkAreaOf(const QWidget* pWidget);

protected:
    void OnChoice(int nIndex) override;

    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void FitToFace();

    UINT m_nNormalBitmap = 0;
    UINT m_nHoverBitmap = 0;
    UINT m_nDisabledBitmap = 0;
    COLORREF m_crText = 0xFFFFFF;
    COLORREF m_crHoverText = 0xFFFFFF;
    COLORREF m_crHighlight = 0x0000FF;
    COLORREF m_crDisabledText = 0x9B9B9B;
    CFont* m_pFont1 = nullptr; // mouse away
    CFont* m_pFont2 = nullptr; // mouse over
    std::unique_ptr<CFont> m_pOwnFont1;
    std::unique_ptr<CFont> m_pOwnFont2;
    bool m_bHighlight = false;
    int m_nListHeightLimit = kListHeightLimit;
    int m_nWheelAccum = 0;
    bool m_bHoverNotify = false;
    QPoint m_ptLast;
};
