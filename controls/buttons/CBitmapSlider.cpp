#include "controls/buttons/CBitmapSlider.h"

#include "controls/base/CMemoryDC.h"
#include "controls/base/MouseCapture.h"
#include "model/image/Conversions.h"
#include "model/image/FreqTables.h"
#include "platform/ProgramMessages.h"
#include "res/CSkinCatalogue.h"
#include "res/CUiLanguage.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>

namespace {

int SaturateToInt(long long llValue)
{
    return static_cast<int>(std::clamp<long long>(llValue, INT_MIN, INT_MAX));
}

int TruncSaturated(double dValue)
{
    if (std::isnan(dValue))
        return 0;
    return static_cast<int>(
        std::clamp(std::trunc(dValue), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The image with the pixels of the alpha mask's transparent pixels made transparent.
QImage Masked(const QImage& image, const QImage& mask)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height() && y < mask.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* pMask = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < result.width() && x < mask.width(); ++x) {
            if (qAlpha(pMask[x]) == 0)
                pLine[x] = 0;
        }
    }
    return result;
}

// What a skin is made from: the catalogue's image (its pixmap's cache key) and the key
// colour taken out of it.
struct SkinSource
{
    qint64 nImage;
    bool bTransparent;
    COLORREF crKey;
    int nKeyX, nKeyY;

    auto operator<=>(const SkinSource&) const = default;
};

} // namespace

CBitmapSlider::CBitmapSlider(QWidget* pParent) : CControlWnd<QWidget>(pParent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    UseHandCursor();
    SetAccessibleBase(QStringLiteral("Slider"));
}

// ---- range, position and values

void CBitmapSlider::SetRangeMax(int nMax, BOOL bRedraw)
{
    m_nMax = nMax;
    if (bRedraw)
        update();
}

void CBitmapSlider::SetRangeMin(int, BOOL bRedraw)
{
    m_nMin = 0;
    if (bRedraw)
        update();
}

void CBitmapSlider::SetRange(int, int nMax, BOOL bRedraw)
{
    m_nMin = 0;
    m_nMax = nMax;
    if (bRedraw)
        update();
}

int CBitmapSlider::ClampPos(int nPos) const
{
    if (nPos < m_nMin)
        return m_nMin;
    if (nPos > m_nMax)
        return m_nMax;
    return nPos;
}

// The slider is drawn again only when the thumb lands elsewhere than it was last drawn (or
// a paint is due anyway): a value set again, as every status reply does, costs no paint.
void CBitmapSlider::MoveThumb(int nPos)
{
    m_nPos = nPos;
    if (!m_drawnThumb || *m_drawnThumb != ThumbTopLeft())
        update();
}

void CBitmapSlider::SetPos(int nPos)
{
    MoveThumb(ClampPos(nPos));
}

int CBitmapSlider::SetPageSize(int nSize)
{
    const int nPrevious = m_nPage;
    m_nPage = nSize;
    return nPrevious;
}

void CBitmapSlider::SetInvertedPos(int nValue)
{
    MoveThumb(SaturateToInt(static_cast<long long>(m_nMax) - nValue));
}

void CBitmapSlider::SetValue(int nValue)
{
    const long long llMax = m_nMax;
    long long llPos = 0;
    switch (m_nValueMode) {
    case SVM_INVERTED_80:
        llPos = llMax - nValue + 80;
        break;
    case SVM_DIRECT:
        llPos = nValue;
        break;
    case SVM_MINUS_20:
        llPos = static_cast<long long>(nValue) - 20;
        break;
    default:
        llPos = llMax - nValue;
        break;
    }
    MoveThumb(SaturateToInt(llPos));
}

int CBitmapSlider::GetValue() const
{
    const long long llMax = m_nMax;
    switch (m_nValueMode) {
    case SVM_INVERTED_80:
        return SaturateToInt(llMax - m_nPos + 80);
    case SVM_DIRECT:
        return m_nPos;
    case SVM_MINUS_20:
        return SaturateToInt(static_cast<long long>(m_nPos) + 20);
    default:
        return SaturateToInt(llMax - m_nPos);
    }
}

void CBitmapSlider::SetFreqValue(int nHz)
{
    const int nIndex = FreqToAxisIndex(nHz);
    int nPos = m_nPos;
    if (m_nValueMode == SVM_FREQ)
        nPos = SaturateToInt(static_cast<long long>(m_nMax) - nIndex);
    else if (m_nValueMode == SVM_FREQ_SHIFTED)
        nPos = SaturateToInt(static_cast<long long>(m_nMax) - nIndex + 192);
    MoveThumb(ClampPos(nPos));
}

int CBitmapSlider::GetFreqValue()
{
    if (m_nValueMode == SVM_FREQ && m_nPos == 136)
        MoveThumb(135);
    long long llIndex = static_cast<long long>(m_nMax) - m_nPos;
    if (m_nValueMode == SVM_FREQ_SHIFTED)
        llIndex += 192;
    // The index reads the 241-point axis: a position outside the range must not read
    // past it.
    const int nIndex = static_cast<int>(std::clamp<long long>(llIndex, 0, FREQ_AXIS_POINTS - 1));
    return static_cast<int>(CurrentFreqAxis()[nIndex]);
}

// ---- geometry

int CBitmapSlider::Pos2Pixel(int nPos) const
{
    const int nBase = MarginStart() + ThumbLength() / 2;
    if (m_nMax == m_nMin)
        return nBase; // an empty range: the thumb stays at the start
    const double dOffset = (static_cast<double>(nPos) - m_nMin) /
                           (static_cast<double>(m_nMax) - m_nMin) * static_cast<double>(Track());
    return SaturateToInt(static_cast<long long>(TruncSaturated(dOffset)) + nBase);
}

int CBitmapSlider::Pixel2Pos(int nPixel) const
{
    const int nTrack = Track();
    if (nTrack <= 0)
        return m_nMin; // no room to move: every pixel is the start
    const double dPos = m_nMin + (static_cast<double>(nPixel) - MarginStart() - ThumbLength() / 2) /
                                     nTrack * (static_cast<double>(m_nMax) - m_nMin);
    return TruncSaturated(dPos);
}

int CBitmapSlider::ClampToTrack(int nPixel) const
{
    const int nLow = MarginStart() + ThumbLength() / 2;
    const int nHigh = AxisLength() - MarginEnd() - ThumbLength() / 2;
    if (nPixel > nHigh)
        nPixel = nHigh;
    if (nPixel < nLow)
        nPixel = nLow;
    return nPixel;
}

QPoint CBitmapSlider::ThumbTopLeft() const
{
    const int nCentre = Pos2Pixel(m_nPos);
    if (m_bVertical)
        return {m_nMarginLeft, nCentre - m_nThumbHeight / 2};
    return {nCentre - m_nThumbWidth / 2, m_nMarginTop};
}

// ---- appearance

bool CBitmapSlider::LoadSkin(UINT nId, BOOL bTransparent, COLORREF crKey, int nKeyX, int nKeyY,
                             Skin* pSkin)
{
    *pSkin = Skin();
    if (nId == 0 || !CSkinCatalogue::Exists(nId))
        return false;
    // The sliders of a page share their skins: each is converted and keyed once. Keyed by
    // their pixels, the images stay at one pixel per logical pixel; a scaled screen
    // enlarges them as they are.
    static std::map<SkinSource, Skin> s_skins;
    const QPixmap pixmap =
        CSkinCatalogue::Pixmap(nId, SkinType::Bitmap, CUiLanguage::IsChinese(), 1.0);
    const SkinSource source = bTransparent
                                  ? SkinSource{pixmap.cacheKey(), true, crKey, nKeyX, nKeyY}
                                  : SkinSource{pixmap.cacheKey(), false, 0, 0, 0};
    if (const auto it = s_skins.find(source); it != s_skins.end()) {
        *pSkin = it->second;
        return true;
    }
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    if (bTransparent) {
        // The key colour: the pixel at (x, y) for CLR_DEFAULT (none when outside the
        // bitmap), else the colour given.
        bool bKey = true;
        QRgb key = 0;
        if (crKey == CLR_DEFAULT) {
            bKey = image.valid(nKeyX, nKeyY);
            if (bKey)
                key = image.pixel(nKeyX, nKeyY) & 0xFFFFFFu;
        } else {
            key = qRgb(GetRValue(crKey), GetGValue(crKey), GetBValue(crKey)) & 0xFFFFFFu;
        }
        for (int y = 0; bKey && y < image.height(); ++y) {
            auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((pLine[x] & 0xFFFFFFu) == key)
                    pLine[x] = 0;
            }
        }
    }
    pSkin->image = image;
    CSkinCatalogue::NoteDerived(pSkin->image, pixmap);
    pSkin->bLoaded = true;
    pSkin->bSeeThrough = !CSkinCatalogue::IsOpaque(image);
    s_skins.emplace(source, *pSkin);
    return true;
}

BOOL CBitmapSlider::SetBitmapChannel(UINT nChannelId, UINT nActiveId, BOOL bTransparent,
                                     COLORREF crKey, int nKeyX, int nKeyY)
{
    // The channel shown already, set again (the link lamp is, with every status reply):
    // nothing to load and nothing to draw; the size follows the bitmap as always. The
    // images count by their cache keys, so a skin drawn anew (another language) loads.
    const auto imageKey = [](UINT nId) {
        return nId != 0 && CSkinCatalogue::Exists(nId)
                   ? CSkinCatalogue::Pixmap(nId, SkinType::Bitmap, CUiLanguage::IsChinese(), 1.0)
                         .cacheKey()
                   : qint64{0};
    };
    const ChannelSource source{nChannelId,
                               nActiveId,
                               imageKey(nChannelId),
                               imageKey(nActiveId),
                               bTransparent != FALSE,
                               crKey,
                               nKeyX,
                               nKeyY};
    if (m_bChannel && source == m_channelSource) {
        if (size() != QSize(m_nWidth, m_nHeight))
            resize(m_nWidth, m_nHeight);
        return TRUE;
    }
    m_channel = Skin();
    m_channelActive = Skin();
    m_bChannel = FALSE;
    m_bChannelActive = FALSE;
    if (nChannelId == 0)
        return TRUE;
    if (!LoadSkin(nChannelId, bTransparent, crKey, nKeyX, nKeyY, &m_channel))
        return FALSE;
    if (nActiveId != 0) {
        if (!LoadSkin(nActiveId, bTransparent, crKey, nKeyX, nKeyY, &m_channelActive)) {
            m_channel = Skin();
            return FALSE;
        }
        m_bChannelActive = TRUE;
    }
    m_nWidth = m_channel.image.width();
    m_nHeight = m_channel.image.height();
    resize(m_nWidth, m_nHeight);
    m_bTransparentChannel = bTransparent;
    m_bChannel = TRUE;
    m_channelSource = source;
    InvalidateInParent();
    return TRUE;
}

BOOL CBitmapSlider::SetBitmapThumb(UINT nThumbId, UINT nActiveId, BOOL bTransparent, COLORREF crKey,
                                   int nKeyX, int nKeyY)
{
    if (static_cast<int>(nThumbId) == m_nThumbId)
        return TRUE;
    m_thumb = Skin();
    m_thumbActive = Skin();
    m_bThumb = FALSE;
    m_bThumbActive = FALSE;
    m_nThumbId = -1;
    if (nThumbId == 0)
        return TRUE;
    if (!LoadSkin(nThumbId, bTransparent, crKey, nKeyX, nKeyY, &m_thumb))
        return FALSE;
    if (nActiveId != 0) {
        if (!LoadSkin(nActiveId, bTransparent, crKey, nKeyX, nKeyY, &m_thumbActive)) {
            m_thumb = Skin();
            return FALSE;
        }
        m_bThumbActive = TRUE;
    }
    m_nThumbWidth = m_thumb.image.width();
    m_nThumbHeight = m_thumb.image.height();
    if (!m_bChannel) {
        m_nWidth = width();
        m_nHeight = height();
    }
    m_bTransparentThumb = bTransparent;
    m_bThumb = TRUE;
    m_nThumbId = static_cast<int>(nThumbId);
    InvalidateInParent();
    return TRUE;
}

void CBitmapSlider::SetBitmapThumbMask(UINT nId)
{
    // The image is the disabled thumb; its key colour (its top-left pixel) also marks
    // the transparent pixels of the normal thumb from now on.
    if (!LoadSkin(nId, TRUE, CLR_DEFAULT, 0, 0, &m_thumbDisabled)) {
        m_thumbMask = QImage();
        return;
    }
    m_thumbMask = m_thumbDisabled.image;
    m_thumbDisabled.image = CSkinCatalogue::Image(nId).convertToFormat(QImage::Format_ARGB32);
}

void CBitmapSlider::SetMargins(int nLeft, int nTop, int nRight, int nBottom)
{
    m_nMarginLeft = nLeft;
    m_nMarginTop = nTop;
    m_nMarginRight = nRight;
    m_nMarginBottom = nBottom;
}

void CBitmapSlider::SetDrawFocusRect(BOOL bDraw, BOOL bRedraw)
{
    m_bDrawFocusRect = bDraw;
    if (bRedraw)
        update();
}

// ---- behaviour

void CBitmapSlider::Enable(BOOL bEnable)
{
    m_bEnable = bEnable;
    if (!bEnable && m_bDragging) {
        m_bDragging = FALSE;
        releaseMouse();
        KillTimer(kDragTimer);
    }
    update();
}

void CBitmapSlider::SetFocusRect(BOOL bFocus)
{
    if (m_bFocus == bFocus)
        return;
    m_bFocus = bFocus;
    update();
}

void CBitmapSlider::HighlightLinkedEdit(BOOL bOn)
{
    if (m_pLinkedEdit != nullptr)
        m_pLinkedEdit->SetHighlight(bOn);
}

bool CBitmapSlider::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CBitmapSlider> kMap[] = {
        {WM_SLIDER_FOCUS, &CBitmapSlider::OnFocusRequest},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CBitmapSlider::OnFocusRequest(WPARAM, LPARAM)
{
    setFocus(Qt::OtherFocusReason);
    m_bFocus = TRUE;
    update();
    return 0;
}

// ---- painting

CBitmapSlider::ThumbLook CBitmapSlider::ChooseThumb() const
{
    if (m_bThumb && m_bEnable)
        return m_bThumbActive && (m_bDragging || m_bFocus) ? THUMB_ACTIVE : THUMB_NORMAL;
    return m_thumbDisabled.bLoaded ? THUMB_DISABLED : THUMB_NONE;
}

void CBitmapSlider::DrawChannel(QPainter& painter) const
{
    if (!ChannelSplit()) {
        painter.drawImage(0, 0, m_channel.image);
        return;
    }
    // Before the thumb centre the active bitmap, from there on the normal one, each
    // from the same place of its bitmap.
    const int nSplit = std::clamp(Pos2Pixel(m_nPos), 0, AxisLength());
    const QRect before =
        m_bVertical ? QRect(0, 0, m_nWidth, nSplit) : QRect(0, 0, nSplit, m_nHeight);
    const QRect after = m_bVertical ? QRect(0, nSplit, m_nWidth, m_nHeight - nSplit)
                                    : QRect(nSplit, 0, m_nWidth - nSplit, m_nHeight);
    painter.drawImage(before.topLeft(), m_channelActive.image, before);
    painter.drawImage(after.topLeft(), m_channel.image, after);
}

bool CBitmapSlider::PaintsIntoBackingStore(const QPainter& dc) const
{
    QBackingStore* pStore = backingStore();
    const QPaintEngine* pEngine = dc.paintEngine();
    return pStore != nullptr && pEngine != nullptr && pEngine->paintDevice() != nullptr &&
           pEngine->paintDevice() == pStore->paintDevice();
}

void CBitmapSlider::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.setBackground(palette().window());
    const QRect client = rect();
    // What lies under the slider shows where the channel lets it: by its key colour, or
    // because the skin itself has transparent pixels. On screen the window system has
    // painted it into the window's backing store just before (the slider is not opaque),
    // and the slider draws over it there, the window shown once it is all drawn. Anywhere
    // else (a grab, a render into an image) the off-screen image starts from the paint of
    // the widgets under it; that render walks every widget of the window, far too much for
    // a fader that follows the device.
    const bool bSeeThrough =
        m_bTransparentChannel || (m_bChannel && m_channel.bSeeThrough) || !m_bChannel;
    std::optional<CMemoryDC> memDC;
    if (!bSeeThrough || !PaintsIntoBackingStore(dc))
        memDC.emplace(&dc, &client, bSeeThrough);
    QPainter& painter = memDC ? *memDC->Painter() : dc;

    if (m_bChannel)
        DrawChannel(painter);

    const QPoint at = ThumbTopLeft();
    m_drawnThumb = at;
    switch (ChooseThumb()) {
    case THUMB_NORMAL:
        painter.drawImage(at, m_bTransparentThumb && !m_thumbMask.isNull()
                                  ? Masked(m_thumb.image, m_thumbMask)
                                  : m_thumb.image);
        break;
    case THUMB_ACTIVE:
        painter.drawImage(at, m_thumbActive.image);
        break;
    case THUMB_DISABLED:
        painter.drawImage(at, m_bTransparentThumb ? m_thumbMask : m_thumbDisabled.image);
        break;
    case THUMB_NONE:
        break;
    }

    // Sliders without an opaque channel mark the focus with a dotted frame; the others
    // show it by their active thumb.
    if (m_bDrawFocusRect && m_bFocus && m_bEnable && (m_bTransparentChannel || !m_bChannel)) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = client;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// ---- mouse, keys, wheel, focus

void CBitmapSlider::mousePressEvent(QMouseEvent* pEvent)
{
    if (!m_bEnable || pEvent->button() != Qt::LeftButton) {
        pEvent->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_bDragging = TRUE;
    const int nCentre = Pos2Pixel(m_nPos);
    const int nMouse = AxisCoord(pEvent->position().toPoint());
    m_nMouseOffset = std::abs(nMouse - nCentre) <= ThumbLength() / 2 ? nMouse - nCentre : 0;
    StepTowardClick(nMouse);
    SetTimer(kDragTimer, 50);
    update();
    if (GetStyle() & SS_NOTIFY)
        SendCommandToParent(this);
}

void CBitmapSlider::StepTowardClick(int nMouse)
{
    const int nPixel = ClampToTrack(nMouse - m_nMouseOffset);
    if (nPixel == Pos2Pixel(m_nPos))
        return; // on the thumb: the drag goes on
    m_nPos = ClampPos(Pixel2Pos(nPixel) < m_nPos ? m_nPos - 1 : m_nPos + 1);
    m_bDragging = FALSE;
    m_bNotifyPending = TRUE;
    update();
}

void CBitmapSlider::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (m_bDragging && m_bEnable) {
        const int nPixel = ClampToTrack(AxisCoord(pt) - m_nMouseOffset);
        if (nPixel != Pos2Pixel(m_nPos)) {
            m_nPos = ClampPos(Pixel2Pos(nPixel));
            m_bNotifyPending = TRUE;
            update();
        }
        return;
    }
    if (m_bHoverNotify)
        NotifyHover(pEvent);
}

void CBitmapSlider::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (!m_bEnable || pEvent->button() != Qt::LeftButton) {
        pEvent->accept();
        return;
    }
    EndDrag();
}

// The release: the thumb stays where it is and the owner is told its final place.
void CBitmapSlider::EndDrag()
{
    m_bDragging = FALSE;
    update();
    PostPos(WM_SLIDER_MOVED);
    m_bNotifyPending = FALSE;
    KillTimer(kDragTimer);
}

// A thumb drag whose release cannot come (the button went up elsewhere, the focus or the
// window went, the slider was hidden or disabled) ends here as a release would, before the
// event is handled: a move without the button never moves the thumb.
bool CBitmapSlider::event(QEvent* pEvent)
{
    if (m_bDragging && MouseCapture::EndsDrag(*this, *pEvent))
        EndDrag();
    return CControlWnd<QWidget>::event(pEvent);
}

void CBitmapSlider::OnTimer(UINT nIdEvent)
{
    if (nIdEvent != kDragTimer || !m_bNotifyPending)
        return;
    PostPos(WM_SLIDER_MOVING);
    m_bNotifyPending = FALSE;
}

void CBitmapSlider::keyPressEvent(QKeyEvent* pEvent)
{
    if (!m_bEnable) {
        pEvent->accept();
        return;
    }
    int nPos = m_nPos;
    switch (pEvent->key()) {
    case Qt::Key_PageUp:
        nPos = m_nPos - m_nPage;
        break;
    case Qt::Key_PageDown:
        nPos = m_nPos + m_nPage;
        break;
    case Qt::Key_End:
        nPos = m_nMax;
        break;
    case Qt::Key_Home:
        nPos = m_nMin;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        nPos = m_nPos - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        nPos = m_nPos + 1;
        break;
    default:
        QWidget::keyPressEvent(pEvent);
        return;
    }
    SetPos(nPos);
    PostPos(WM_SLIDER_MOVED);
}

void CBitmapSlider::wheelEvent(QWheelEvent* pEvent)
{
    // A slider shown as disabled takes no changes from the wheel either.
    if (!m_bEnable) {
        pEvent->accept();
        return;
    }
    const int nDelta = pEvent->angleDelta().y();
    if (nDelta == -120)
        SetPos(m_nPos + 1);
    else if (nDelta == 120)
        SetPos(m_nPos - 1);
    PostPos(WM_SLIDER_MOVED);
    pEvent->ignore();
}

void CBitmapSlider::focusInEvent(QFocusEvent* pEvent)
{
    QWidget::focusInEvent(pEvent);
    HighlightLinkedEdit(TRUE);
    m_bFocus = TRUE;
    PostPos(WM_SLIDER_MOVING);
    update();
}

void CBitmapSlider::focusOutEvent(QFocusEvent* pEvent)
{
    QWidget::focusOutEvent(pEvent);
    m_bFocus = FALSE;
    HighlightLinkedEdit(FALSE);
    update();
}
