// Off-screen drawing context: the paint routines of the slider, the graphs and the grid
// draw into it and it reaches the target in one copy, so nothing half-drawn is shown.
//
//     void CFoo::paintEvent(QPaintEvent*)
//     {
//         QPainter dc(this);
//         CMemoryDC memDC(&dc, nullptr, false);  // the area being painted, plain fill
//         memDC->drawLine(...);                  // the target's own coordinates
//     }                                          // copied to the widget here
//
// The target is an active QPainter. The covered area is the rectangle given, in the
// target's logical coordinates, or the painter's clip box (the part being repainted).
// The off-screen image has the covered area's size in device pixels (twice the logical
// size each way on a screen scaled by 2) and the target's pixel ratio; its painter gets
// the target's transform and font, translated so that callers draw with the target's
// coordinates and every stroke lands on the pixels it would on the target. It starts as a fill in the target painter's background colour, or, with
// bBg, as a copy of what the target shows there: the pixels of an image or pixmap
// target, and for a widget the paint of the widgets under it (its parent chain), so a
// control with transparent parts starts from the skin beneath it.
//
// The image reaches the target exactly once: at Flush, or at destruction when Flush was
// not called; drawing after Flush reaches nothing. A target that is not a pixel surface
// (a paged device: printer or PDF writer; a recording device, as the window check's text
// recorder) is drawn on directly, clipped to the covered area until Flush, and nothing is
// buffered.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>

class CMemoryDC
{
public:
    CMemoryDC(QPainter* pDC, const QRect* pRect = nullptr, bool bBg = false);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // The painter to draw with: the off-screen one, or the target's when drawing directly.
    QPainter* operator->() { return Painter(); }
    operator QPainter*() { return Painter(); }
    QPainter* Painter() { return m_bMemDC ? &m_painter : m_pDC; }

    void Flush();

    bool IsMemDC() const { return m_bMemDC; }
    // The covered area in the target's logical coordinates, and in device pixels.
    const QRect& GetRect() const { return m_rect; }
    const QRect& DeviceRect() const { return m_rcDevice; }
    // The off-screen image (empty when drawing directly).
    const QImage& Image() const { return m_bitmap; }

    // The target is a paged device (printer or PDF writer).
    static bool IsPrinting(const QPainter* pDC);
    // The target is drawn on directly: printing, or not painted by the raster engine.
    static bool DrawsDirectly(const QPainter* pDC);

private:
    QRect ClipBox() const;
    void CopyTargetContent(const QRect& rcOnDevice, qreal dRatio);

    QPainter* m_pDC;
    QRect m_rect;
    QRect m_rcDevice;
    QTransform m_toPixels; // what the target's combined transform adds to its world one
    QImage m_bitmap;
    QPainter m_painter;
    bool m_bMemDC;
    bool m_bCopied = false;
    bool m_bClipped = false; // drawn directly, clipped to the covered area until Flush
};
