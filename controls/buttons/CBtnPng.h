// CBtnPng: a push button whose faces are PNG images with an alpha channel, drawn over
// whatever the parent paints beneath it, so the page's skin shows through the
// transparent parts.
//
// Faces: normal, hover and pressed for each check state, a disabled pair, and an
// optional Chinese set of the six, used while the interface is Chinese. The pressed
// face shows only while the pointer is over the button. A state without an image shows
// the normal image of its check state (or the unchecked normal one). The button takes
// the size of its first normal image and goes to the top of its siblings.
//
// The check state belongs to the owner (SetCheck; a click only reports WM_COMMAND).
// Partners: up to two buttons whose hover look follows this one while it is unchecked;
// unchecking it clears theirs; hiding it forgets them. With hover notification, each
// new mouse point over it sends WM_CONTROL_HOVER (mouse-key flags, control id) to the
// parent. A caller-defined tag (-1 at start) goes with it.
//
// The faces are composed over the parent's background at every paint, so a background
// that changes (another language's skin) shows at once.
#pragma once

#include "controls/base/CControlWnd.h"
#include "controls/base/CPngResourceImage.h"

#include <QAbstractButton>
#include <QPoint>
#include <array>
#include <memory>

class CBtnPng : public CControlWnd<QAbstractButton>
{
    Q_OBJECT

public:
    // Image slots, in the order of the faces.
    enum Slot {
        NORMAL,
        HOVER,
        DOWN,
        CHECKED_NORMAL,
        CHECKED_HOVER,
        CHECKED_DOWN,
        DISABLED,
        CHECKED_DISABLED,
        CN_NORMAL,
        CN_HOVER,
        CN_DOWN,
        CN_CHECKED_NORMAL,
        CN_CHECKED_HOVER,
        CN_CHECKED_DOWN,
        SLOT_COUNT
    };

    explicit CBtnPng(QWidget* pParent = nullptr);

    void PreSubclassWindow(DWORD dwStyle) override;
    int GetDrawMode() const { return m_nDrawMode; }

    void SetPngImages(UINT nNormal, UINT nHover, UINT nDown);
    void SetPngCheckedImages(UINT nNormal, UINT nHover, UINT nDown);
    void SetPngImagePair(UINT nDisabled, UINT nCheckedDisabled);
    void SetAllPngImages(UINT nNormal, UINT nHover, UINT nDown, UINT nCheckedNormal,
                         UINT nCheckedHover, UINT nCheckedDown);

    void SetCheck(int nCheck);
    int GetCheck() const { return m_bChecked; }
    void SetHover(int nHover);
    void SetPartners(CBtnPng* pFirst, CBtnPng* pSecond);
    void SetPartnerHover(int nHover);
    void SetTag(int nTag) { m_nTag = nTag; }
    int GetTag() const { return m_nTag; }
    void EnableHoverNotify(BOOL bNotify) { m_bHoverNotify = bNotify; }
    void Redraw() { update(); }
    virtual void ShowWindow(int nCmdShow);

    int IsHover() const { return m_bHover; }
    int IsPressed() const { return m_bPressed; }

    // The face the present state chooses (before falling back to a normal image).
    Slot ChooseSlot() const;
    // The image painted for the present state (null: none at all).
    const QImage* CurrentImage() const;
    // The PNG id given for a face (0: none).
    UINT ImageId(Slot slot) const { return m_nImageIds[slot]; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void LoadSlots(int nFirst, std::initializer_list<UINT> ids);
    void SizeFrom(Slot slot);
    void OnMouseLeave();
    const QImage* ImageOf(int nSlot) const;

    std::array<UINT, SLOT_COUNT> m_nImageIds{}; // 0: none
    // Loaded the first time a face is painted or asked for: a button that never shows
    // some faces (hover, pressed; a hidden button any) never draws them.
    mutable std::array<std::unique_ptr<CPngResourceImage>, SLOT_COUNT> m_images;
    int m_bHover = 0;
    int m_bPressed = 0;
    int m_bChecked = 0;
    int m_nDrawMode = 0;
    int m_bCnImages = 0;
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_bHoverNotify = 0;
    int m_nTag = -1;
    CBtnPng* m_pPartner1 = nullptr;
    CBtnPng* m_pPartner2 = nullptr;
};
