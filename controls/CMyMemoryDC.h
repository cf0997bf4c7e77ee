// A small off-screen drawing context: drawing goes into a pixmap the size of the target
// area and reaches the target in one copy when the context ends, so that a picture built
// from many fills never shows half-drawn. For a printing device it draws straight into
// the target.
//
//     {
//         CMyMemoryDC dc(painter, rcArea);
//         dc->fillRect(...);            // target coordinates
//     }                                  // copied to painter here
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <optional>

class CMyMemoryDC
{
public:
    CMyMemoryDC(QPainter& target, const QRect& rcArea);
    ~CMyMemoryDC();
    CMyMemoryDC(const CMyMemoryDC&) = delete;
    CMyMemoryDC& operator=(const CMyMemoryDC&) = delete;

    QPainter* operator->() { return m_pPainter; }
    QPainter& Painter() { return *m_pPainter; }
    bool IsOffScreen() const { return m_bMemDC; }

private:
    QPainter& m_target;
    QRect m_rect;
    QPixmap m_bitmap;
    std::optional<QPainter> m_memPainter;
    QPainter* m_pPainter = nullptr;
    bool m_bMemDC = false;
};
