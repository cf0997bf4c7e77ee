/*
 * Paints an image button from PNG resource ids kept per slot, loading each slot's image the first
 * time it is needed. The setters store ids and drop cached images. ChooseSlot turns enabled,
 * checked, hover, pressed and the Chinese-interface flag into a slot. CurrentImage falls back
 * through the normal slots, and paintEvent draws the result. The mouse handlers keep m_bHover and
 * m_bPressed, and pass hover on to up to two partner buttons while this one is unchecked.
 */
#include "controls/buttons/CBtnPng.h"

#include "controls/buttons/SkinButtonStyle.h"
#include "model/image/ModelGlobals.h"
#include "platform/ProgramMessages.h"
#include "res/CSkinCatalogue.h"

#include <QPainter>

CBtnPng::CBtnPng(QWidget* pParent) : CControlWnd<QAbstractButton>(pParent)
{
    setCheckable(false);
    // Tracking delivers moves without a held button, which the hover look depends on.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    UseHandCursor();
    SetAccessibleBase(QStringLiteral("Image button"));
    NotifyClicks();
}

void CBtnPng::PreSubclassWindow(DWORD dwStyle)
{
    CControlWnd::PreSubclassWindow(dwStyle);
    m_nDrawMode = ButtonDrawMode(dwStyle);
    update();
}

void CBtnPng::LoadSlots(int nFirst, std::initializer_list<UINT> ids)
{
    // Slots are filled one after another from nFirst; resetting the cached image makes the next
    // paint load the new id.
    int nSlot = nFirst;
    for (UINT nId : ids) {
        m_nImageIds[nSlot] = nId;
        m_images[nSlot++].reset();
    }
}

void CBtnPng::SizeFrom(Slot slot)
{
    // The catalogue knows the size without drawing the image.
    const UINT nId = m_nImageIds[slot];
    if (nId == 0 || !CSkinCatalogue::Exists(nId, SkinType::Png))
        return; // a missing first image leaves the size as it was
    const QSize size = CSkinCatalogue::Size(nId, SkinType::Png);
    m_nWidth = size.width();
    m_nHeight = size.height();
    // The catalogue size becomes both the widget size and the size every later paint draws at.
    resize(m_nWidth, m_nHeight);
    raise();
}

void CBtnPng::SetPngImages(UINT nNormal, UINT nHover, UINT nDown)
{
    LoadSlots(NORMAL, {nNormal, nHover, nDown});
    SizeFrom(NORMAL);
}

void CBtnPng::SetPngCheckedImages(UINT nNormal, UINT nHover, UINT nDown)
{
    LoadSlots(CHECKED_NORMAL, {nNormal, nHover, nDown});
}

void CBtnPng::SetPngImagePair(UINT nDisabled, UINT nCheckedDisabled)
{
    LoadSlots(DISABLED, {nDisabled, nCheckedDisabled});
    // The pair sizes the button from the disabled image, as SetPngImages does from the normal one.
    SizeFrom(DISABLED);
}

void CBtnPng::SetAllPngImages(UINT nNormal, UINT nHover, UINT nDown, UINT nCheckedNormal,
                              UINT nCheckedHover, UINT nCheckedDown)
{
    // All six ids go to the Chinese slots and switch that set on; the ordinary slots keep their
    // ids.
    LoadSlots(CN_NORMAL, {nNormal, nHover, nDown, nCheckedNormal, nCheckedHover, nCheckedDown});
    m_bCnImages = 1;
}

void CBtnPng::SetCheck(int nCheck)
{
    if (nCheck == m_bChecked)
        return;
    m_bChecked = nCheck;
    // m_bChecked is already updated here, so checking leaves the partners alone (SetPartnerHover
    // returns while checked) and unchecking clears their hover.
    SetPartnerHover(nCheck);
    update();
}

void CBtnPng::SetHover(int nHover)
{
    m_bHover = nHover;
    update();
}

void CBtnPng::SetPartners(CBtnPng* pFirst, CBtnPng* pSecond)
{
    m_pPartner1 = pFirst;
    m_pPartner2 = pSecond;
}

void CBtnPng::SetPartnerHover(int nHover)
{
    if (m_bChecked)
        return;
    for (CBtnPng* pPartner : {m_pPartner1, m_pPartner2}) {
        if (pPartner != nullptr)
            pPartner->SetHover(nHover);
    }
}

void CBtnPng::ShowWindow(int nCmdShow)
{
    // Hiding drops the partner pointers, so a hidden button stops setting their hover.
    if (nCmdShow == SW_HIDE) {
        m_pPartner1 = nullptr;
        m_pPartner2 = nullptr;
    }
    update();
    setVisible(nCmdShow != SW_HIDE);
}

CBtnPng::Slot CBtnPng::ChooseSlot() const
{
    // Disabled faces ignore hover, press and the Chinese set.
    if (!isEnabled())
        return m_bChecked ? CHECKED_DISABLED : DISABLED;
    int nSlot = m_bChecked ? CHECKED_NORMAL : NORMAL;
    // Pressed counts only with the pointer over the button. Example: checked, hovered and pressed
    // with the Chinese set on gives 3 + 2 + 8 = 13, CN_CHECKED_DOWN.
    if (m_bHover && m_bPressed)
        nSlot += DOWN - NORMAL;
    else if (m_bHover)
        nSlot += HOVER - NORMAL;
    if (m_bCnImages && g_bChineseUi.load() != 0)
        nSlot += CN_NORMAL - NORMAL;
    return static_cast<Slot>(nSlot);
}

const QImage* CBtnPng::ImageOf(int nSlot) const
{
    std::unique_ptr<CPngResourceImage>& pImage = m_images[nSlot];
    // An id of 0 leaves the slot empty without creating a loader; any other id is loaded once and
    // kept until LoadSlots resets it.
    if (pImage == nullptr && m_nImageIds[nSlot] != 0) {
        pImage = std::make_unique<CPngResourceImage>();
        pImage->Load(m_nImageIds[nSlot], "PNG");
    }
    return pImage != nullptr ? pImage->GetBitmap() : nullptr;
}

const QImage* CBtnPng::CurrentImage() const
{
    // A face without an image shows the normal image of its check state, else the
    // unchecked normal one (of the Chinese set first, while that is chosen).
    const Slot slot = ChooseSlot();
    const int nSet = slot >= CN_NORMAL ? CN_NORMAL : NORMAL;
    const int nStateNormal = nSet + (m_bChecked ? CHECKED_NORMAL : NORMAL);
    // Example: an unchecked hover in the Chinese set (CN_HOVER) with no image tries CN_NORMAL
    // twice, then NORMAL.
    for (int nSlot : {static_cast<int>(slot), nStateNormal, nSet, static_cast<int>(NORMAL)}) {
        if (const QImage* pImage = ImageOf(nSlot))
            return pImage;
    }
    return nullptr;
}

void CBtnPng::paintEvent(QPaintEvent*)
{
    if (m_nDrawMode != 0)
        return; // a check-box or radio-styled row is left to a default that draws nothing
    const QImage* pImage = CurrentImage();
    if (pImage == nullptr)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The catalogue width wins; before any sizing, the image's own logical size is used.
    const QSize size =
        m_nWidth > 0 ? QSize(m_nWidth, m_nHeight) : pImage->deviceIndependentSize().toSize();
    painter.drawImage(QRect(QPoint(0, 0), size), *pImage);
}

void CBtnPng::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const bool bInside = rect().contains(pt);
    // Only crossing the edge changes state, so further moves inside do not repaint.
    if (bInside && !m_bHover) {
        update();
        SetPartnerHover(1);
        m_bHover = 1;
    } else if (!bInside && m_bHover) {
        OnMouseLeave();
    }
    // The hover notice goes out on every move event this widget receives, not only on entry.
    if (m_bHoverNotify)
        NotifyHover(pEvent);
    QAbstractButton::mouseMoveEvent(pEvent);
}

void CBtnPng::leaveEvent(QEvent* pEvent)
{
    // Leaving the widget ends hover even when no move outside was seen.
    if (m_bHover)
        OnMouseLeave();
    QAbstractButton::leaveEvent(pEvent);
}

void CBtnPng::OnMouseLeave()
{
    m_bHover = 0;
    update();
    SetPartnerHover(0);
}

void CBtnPng::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bPressed = 1;
        update();
    }
    QAbstractButton::mousePressEvent(pEvent);
}

void CBtnPng::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bPressed = 0;
        update();
    }
    QAbstractButton::mouseReleaseEvent(pEvent);
}
