/*
 * Draws a push button from skin images for normal, pressed, hover, focus and disabled faces, plus
 * a mask, and falls back to a palette fill. SetSkin loads the images and, given a mask, clips the
 * widget to the mask's non-white pixels. ChooseFace and DrawBitmap pick and draw a face, and
 * paintEvent adds the border, focus frame and caption. The draw mode read in PreSubclassWindow
 * decides whether the button can be checked; a checked mode-4 button posts WM_SKINBUTTON_UNCHECK
 * to the rest of its group, which OnUncheck handles. While the left button is held, a repeat timer
 * posts a value to the parent.
 */
#include "controls/buttons/CxSkinButton.h"

#include "controls/base/DrawText.h"
#include "controls/buttons/SkinButtonStyle.h"
#include "platform/ProgramMessages.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <qdrawutil.h>

namespace {

QColor ToQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

DWORD StyleOf(const QWidget* pWidget)
{
    // The template style is read back from the "ctrlStyle" property; a widget without it yields 0.
    return pWidget->property("ctrlStyle").toUInt();
}

} // namespace

CxSkinButton::CxSkinButton(QWidget* pParent)
    : CControlWnd<QAbstractButton>(pParent), m_font(CFont::MakeFont(18, 500))
{
    setCheckable(false);
    setMouseTracking(true);
    // Strong focus lets the focus face and frame show, and lets the space key reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    UseHandCursor();
    SetAccessibleBase(QStringLiteral("Skin button"));
    NotifyClicks();
}

void CxSkinButton::PreSubclassWindow(DWORD dwStyle)
{
    CControlWnd::PreSubclassWindow(dwStyle);
    m_nDrawMode = ButtonDrawMode(dwStyle);
    update();
}

void CxSkinButton::SetSkin(UINT nNormal, UINT nPressed, UINT nHover, UINT nDisabled, UINT nFocus,
                           UINT nMask, short nBitmapMode, int bBorder, int nTextOffset)
{
    auto load = [](UINT nId) {
        // An id of 0, or one missing from the catalogue, gives a null image, which ChooseFace
        // treats as absent.
        return nId != 0 && CSkinCatalogue::Exists(nId) ? CSkinCatalogue::Image(nId) : QImage();
    };
    for (QImage& image : m_bitmaps)
        image = QImage();
    m_bitmaps[BMP_NORMAL] = load(nNormal);
    m_bitmaps[BMP_PRESSED] = load(nPressed);
    m_bitmaps[BMP_HOVER] = load(nHover);
    m_bitmaps[BMP_FOCUS] = load(nFocus);
    // Without a disabled id, the normal image serves as the disabled face.
    m_bitmaps[BMP_DISABLED] = load(nDisabled != 0 ? nDisabled : nNormal);

    // The mode is clamped: negatives become 0 and anything above 1 becomes 2, so 5 tiles like 2
    // and -3 draws unscaled like 0.
    m_nBitmapMode = nBitmapMode < 0 ? 0 : (nBitmapMode > 1 ? 2 : nBitmapMode);
    m_bBorder = bBorder;
    m_nTextOffset = std::max(0, nTextOffset);

    if (nMask != 0) {
        m_bitmaps[BMP_MASK] = load(nMask);
        // White is the transparent key: the widget is clipped to the rest of the mask, and in mode
        // 0 it also takes the mask's size.
        m_region = CreateRgnFromBitmap(m_bitmaps[BMP_MASK], qRgb(255, 255, 255));
        setMask(m_region);
        if (m_nBitmapMode == 0 && !m_bitmaps[BMP_MASK].isNull())
            resize(m_bitmaps[BMP_MASK].size());
    }
    // The parent repaints as well, since a new mask can uncover parts of it.
    if (QWidget* pParent = parentWidget())
        pParent->update();
    update();
}

COLORREF CxSkinButton::SetTextColor(COLORREF crText)
{
    const COLORREF crOld = m_crText;
    m_crText = crText;
    return crOld;
}

void CxSkinButton::SetToolTipText(const QString& strText)
{
    m_bToolTip = true;
    setToolTip(strText);
}

void CxSkinButton::SetToolTipColors(COLORREF crText, COLORREF crBack)
{
    if (!m_bToolTip)
        return;
    m_crToolTipText = ToQColor(crText);
    m_crToolTipBack = ToQColor(crBack);
}

void CxSkinButton::SetRepeat(int nValue)
{
    // Each call switches repeating on; the value is what every tick posts.
    m_bRepeat = 1;
    m_nRepeatValue = nValue;
}

void CxSkinButton::ResetState()
{
    m_bChecked = false;
    m_bPressed = false;
    update();
}

void CxSkinButton::SetCheck(BOOL bCheck)
{
    m_bChecked = bCheck != 0;
    if (m_nDrawMode == 0)
        m_bChecked = false; // a push button cannot be checked
    else if (m_nDrawMode == 4 && m_bChecked)
        PostUncheckToGroup();
    update();
}

void CxSkinButton::PostUncheckToGroup()
{
    QWidget* pParent = parentWidget();
    if (pParent == nullptr)
        return;
    const QList<QWidget*> siblings = pParent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const qsizetype nSelf = siblings.indexOf(this);
    // The group runs from the last WS_GROUP mark at or before the button to the next one.
    qsizetype nStart = 0;
    // With no mark found at or before the button, the group starts at the first sibling.
    for (qsizetype i = nSelf; i >= 0; --i) {
        if (StyleOf(siblings[i]) & WS_GROUP_STYLE) {
            nStart = i;
            break;
        }
    }
    qsizetype nEnd = siblings.size();
    for (qsizetype i = nStart + 1; i < siblings.size(); ++i) {
        if (StyleOf(siblings[i]) & WS_GROUP_STYLE) {
            nEnd = i;
            break;
        }
    }
    // Example: siblings 0 to 5 with WS_GROUP on 1 and 4 and the button at 2 give nStart 1, nEnd 4
    // and nCount 3; k = 1 and 2 post to siblings 3 and 1, wrapping past the group's end and
    // skipping the button itself.
    const qsizetype nCount = nEnd - nStart;
    for (qsizetype k = 1; k < nCount; ++k)
        CQtMessageTarget::Post(siblings[nStart + (nSelf - nStart + k) % nCount],
                               WM_SKINBUTTON_UNCHECK, 0, 0);
}

bool CxSkinButton::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CxSkinButton> kMap[] = {
        {WM_SKINBUTTON_UNCHECK, &CxSkinButton::OnUncheck},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CxSkinButton::OnUncheck(WPARAM, LPARAM)
{
    // Only a checked button changes and repaints; otherwise the message has no effect.
    if (m_bChecked) {
        m_bChecked = false;
        update();
    }
    return 0;
}

CxSkinButton::Face CxSkinButton::ChooseFace() const
{
    // The order is: disabled first, then pressed or checked, then a missing normal image forces
    // the fill, then hover, then focus. Example: checked and hovered with a pressed image shows
    // FACE_PRESSED.
    if (!isEnabled())
        return m_bitmaps[BMP_DISABLED].isNull() ? FACE_FILL : FACE_DISABLED;
    if (isDown() || m_bChecked)
        return m_bitmaps[BMP_PRESSED].isNull() ? FACE_FILL : FACE_PRESSED;
    if (m_bitmaps[BMP_NORMAL].isNull())
        return FACE_FILL;
    if (m_bOver && !m_bitmaps[BMP_HOVER].isNull())
        return FACE_HOVER;
    if (hasFocus() && !m_bitmaps[BMP_FOCUS].isNull())
        return FACE_FOCUS;
    return FACE_NORMAL;
}

QRegion CxSkinButton::CreateRgnFromBitmap(const QImage& image, QRgb transparent)
{
    QRegion region;
    if (image.isNull())
        return region;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // RGB32 pixels carry alpha 0xFF, so the key gets the same alpha to compare equal.
    const QRgb key = transparent | 0xFF000000u;
    // Each row is cut into 1-pixel-high runs of non-key pixels; e.g. a row of white, black, black,
    // white, black adds rects at x 1 width 2 and at x 4 width 1.
    for (int y = pixels.height() - 1; y >= 0; --y) {
        const auto* pRow = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width();) {
            if (pRow[x] == key) {
                ++x;
                continue;
            }
            const int nStart = x;
            while (x < pixels.width() && pRow[x] != key)
                ++x;
            region += QRect(nStart, y, x - nStart, 1);
        }
    }
    return region;
}

void CxSkinButton::DrawBitmap(QPainter& painter, const QRect& rect, const QImage& image) const
{
    if (image.isNull())
        return;
    QImage skin = image;
    if (!m_bitmaps[BMP_MASK].isNull() && m_nBitmapMode != 2) {
        // The skin shows only where the mask is black.
        QImage mask = m_bitmaps[BMP_MASK].convertToFormat(QImage::Format_RGB32);
        if (m_nBitmapMode == 1)
            mask = mask.scaled(rect.size());
        skin = (m_nBitmapMode == 1 ? image.scaled(rect.size()) : image)
                   .convertToFormat(QImage::Format_ARGB32);
        // Pixels beyond either image's edge are left as they are.
        for (int y = 0; y < skin.height() && y < mask.height(); ++y) {
            auto* pSkin = reinterpret_cast<QRgb*>(skin.scanLine(y));
            const auto* pMask = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < skin.width() && x < mask.width(); ++x) {
                if ((pMask[x] & 0xFFFFFFu) != 0)
                    pSkin[x] = 0;
            }
        }
        // Only the part of the masked skin inside rect is drawn, from its top-left.
        painter.drawImage(rect.topLeft(), skin, QRect(QPoint(0, 0), rect.size()));
        return;
    }
    // Mode 2 tiles and ignores the mask, mode 1 stretches to rect, and mode 0 draws at natural
    // size cropped to rect.
    switch (m_nBitmapMode) {
    case 2:
        painter.drawTiledPixmap(rect, QPixmap::fromImage(image));
        break;
    case 1:
        painter.drawImage(rect, image);
        break;
    default:
        painter.drawImage(rect.topLeft(), image, QRect(QPoint(0, 0), rect.size()));
        break;
    }
}

void CxSkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rect = this->rect();
    // The caption area is inset by the text offset plus 2 pixels on each side; e.g. offset 3 on a
    // 100-wide button leaves 90 pixels.
    QRect rcText = rect.adjusted(m_nTextOffset + 2, 0, -(m_nTextOffset + 2), 0);
    const QString strText = text();
    const Face face = ChooseFace();
    auto fill = [&] { painter.fillRect(rect, palette().button()); };

    if (face == FACE_FILL)
        fill();
    else
        DrawBitmap(painter, rect,
                   m_bitmaps[face == FACE_DISABLED  ? BMP_DISABLED
                             : face == FACE_PRESSED ? BMP_PRESSED
                             : face == FACE_HOVER   ? BMP_HOVER
                             : face == FACE_FOCUS   ? BMP_FOCUS
                                                    : BMP_NORMAL]);

    if (!isEnabled()) {
        if (m_bBorder)
            qDrawShadePanel(&painter, rect, palette(), false, 1);
        // An embossed caption: a light copy, and the grey text one pixel up and left of it.
        painter.setFont(font());
        const QRect rcLight = m_bChecked ? rcText.translated(1, 1) : rcText;
        painter.setPen(palette().color(QPalette::Light));
        DrawText(painter, strText, rcLight, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
        DrawText(painter, strText, rcLight.translated(-1, -1),
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    // The pushed look, held or checked, moves the caption one pixel down and right and sinks the
    // border.
    const bool bPushed = isDown() || m_bChecked;
    if (bPushed)
        rcText.translate(1, 1);
    if (m_bBorder)
        qDrawShadePanel(&painter, rect, palette(), bPushed, 1);
    // The focus frame is inset by the text offset and is drawn only when that offset is positive.
    if (hasFocus() && m_nTextOffset > 0) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect.adjusted(m_nTextOffset, m_nTextOffset, -m_nTextOffset, -m_nTextOffset);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    painter.setFont(m_font);
    // Hover or a held press switches to the hover text colour.
    painter.setPen(ToQColor(m_bOver || m_bPressed ? m_crTextOver : m_crText));
    DrawText(painter, strText, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

bool CxSkinButton::event(QEvent* pEvent)
{
    // Only with colours set (a default QColor is invalid) is the tooltip shown here, in the
    // button's own colours.
    if (pEvent->type() == QEvent::ToolTip && m_bToolTip && m_crToolTipBack.isValid()) {
        const QPalette previous = QToolTip::palette();
        QPalette palette = previous;
        palette.setColor(QPalette::ToolTipText, m_crToolTipText);
        palette.setColor(QPalette::ToolTipBase, m_crToolTipBack);
        QToolTip::setPalette(palette);
        QToolTip::showText(static_cast<QHelpEvent*>(pEvent)->globalPos(), toolTip(), this);
        // The shared tooltip palette is put back straight away, so later tooltips elsewhere keep
        // the previous colours.
        QToolTip::setPalette(previous);
        return true;
    }
    return CControlWnd::event(pEvent);
}

void CxSkinButton::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        // Pressing clears the hover flag, and mouseMoveEvent does not set it again while pressed,
        // so m_bPressed alone drives the caption colour until release.
        m_bOver = false;
        m_bPressed = true;
        // Ticks come every 200 ms from the press until release or loss of focus.
        if (m_bRepeat)
            SetTimer(kRepeatTimer, 200);
    }
    QAbstractButton::mousePressEvent(pEvent);
}

void CxSkinButton::mouseMoveEvent(QMouseEvent* pEvent)
{
    // While pressed the pushed look follows the pointer (the base button does that).
    if (!m_bPressed && !m_bOver) {
        m_bOver = true;
        update();
    }
    QAbstractButton::mouseMoveEvent(pEvent);
}

void CxSkinButton::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        // A mode-4 button checks itself only when released inside; SetCheck then posts the uncheck
        // to its group.
        if (m_nDrawMode == 4 && rect().contains(pEvent->position().toPoint()))
            SetCheck(TRUE);
        m_bPressed = false;
        update();
        if (m_bRepeat)
            KillTimer(kRepeatTimer);
    }
    QAbstractButton::mouseReleaseEvent(pEvent);
}

void CxSkinButton::leaveEvent(QEvent* pEvent)
{
    m_bOver = false;
    update();
    QAbstractButton::leaveEvent(pEvent);
}

void CxSkinButton::focusOutEvent(QFocusEvent* pEvent)
{
    // Losing focus mid-press cancels the held state and any repeat ticks, so the button is not
    // left pushed.
    if (m_bPressed) {
        setDown(false);
        m_bPressed = false;
        KillTimer(kRepeatTimer);
    }
    QAbstractButton::focusOutEvent(pEvent);
}

void CxSkinButton::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Space && !pEvent->isAutoRepeat()) {
        // Space toggles the check in mode 2 and sets it in mode 4; auto-repeats are ignored, so a
        // held key acts once.
        if (m_nDrawMode == 2)
            SetCheck(!m_bChecked);
        else if (m_nDrawMode == 4)
            SetCheck(TRUE);
    }
    QAbstractButton::keyPressEvent(pEvent);
}

void CxSkinButton::OnTimer(UINT nIdEvent)
{
    if (nIdEvent == kRepeatTimer)
        PostToParent(WM_COMMAND_RESULT, GetDlgCtrlID(), m_nRepeatValue);
}
