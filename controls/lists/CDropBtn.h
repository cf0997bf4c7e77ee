// A drop-down button drawn with brushes: a filled rectangle with a black frame, the
// caption at the left and a small triangle at the right. A press opens its list
// (the same popup as the combo button's) under the button; a choice becomes the caption
// and is posted to the parent as WM_DROPLIST_SELECTED(notify id, index). The list
// closes when the pointer leaves both the button and the list.
#pragma once

#include "controls/lists/CDropListButton.h"

#include <array>
#include <memory>

class CDropBtn : public CDropListButton
{
    Q_OBJECT

public:
    static constexpr int kListHeightLimit = 100;
    static constexpr COLORREF kDefaultColor = 0xFFFFFFFF; // "use the default" (-1)
    static constexpr COLORREF kNormalColor = 0xCDD9FF;
    static constexpr COLORREF kHoverColor = 0xFFE5E9;
    static constexpr COLORREF kTextColor = 0x00FF00;

    explicit CDropBtn(QWidget* pParent = nullptr);
    ~CDropBtn() override;

    // Sets the caption, colours (kDefaultColor picks the defaults above; the list text
    // colour defaults to black and is only stored) and font (null: an own Arial of
    // height 15), and creates the popup list. Choices are posted to pParent with nId.
    bool Create(const QString& strCaption, QWidget* pParent, UINT nId,
                COLORREF crNormal = kDefaultColor, COLORREF crHover = kDefaultColor,
                COLORREF crText = kDefaultColor, COLORREF crListText = kDefaultColor,
                CFont* pFont = nullptr);

    COLORREF GetListTextColor() const { return m_crListText; }

    // Opens the list under the button (always below).
    void ShowDropList() override;
    // Item measuring of an owner-drawn button: the list has fixed heights, nothing to do.
    virtual void MeasureItem(int) {}

    // The arrow's corners: w x h is the size of "M" in the caption font, y0 the top of
    // the caption line.
    static std::array<CPoint, 3> ArrowPoints(const CRect& rcClient, int nW, int nH, int nY0);
    // The caption's rectangle for an "M" width of w.
    static CRect CaptionRect(const CRect& rcClient, int nW);

protected:
    void OnChoice(int nIndex) override;
    void OnDropListClosed() override;

    void paintEvent(QPaintEvent* pEvent) override;
    void enterEvent(QEnterEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;

private:
    bool PointerOnButton() const;

    int m_nListHeightLimit = kListHeightLimit;
    bool m_bCaptionFollowsChoice = true;
    CFont* m_pFont = nullptr;
    std::unique_ptr<CFont> m_pOwnFont;
    COLORREF m_crNormal = kNormalColor;
    COLORREF m_crHover = kHoverColor;
    COLORREF m_crText = kTextColor;
    COLORREF m_crListText = 0;
};
