/*
 * Checks CMemoryDC, which puts an off-screen image between callers and a QPainter target. Drawing
 * through it lands in the image, and the image is copied to the target once: at Flush, or
 * otherwise at destruction. The image covers a given logical rectangle or the painter's clip box.
 * It starts either from the painter's background colour or from a copy of the target's pixels
 * there. Callers draw in the target's own coordinates, world transform and device pixel ratio
 * included, and get the pixels a direct drawing sets; a printing target gets no image and is drawn
 * on directly.
 */
#include "controls/base/CMemoryDC.h"

#include "ControlTestSupport.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

QImage Filled(QColor colour)
{
    QImage image(100, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(MemoryDC, TheImageReachesTheTargetOnceAtFlush)
{
    QImage target = Filled(Qt::white);
    QPainter dc(&target);
    const QRect area(10, 10, 30, 20);
    {
        // The last argument false starts the image from the painter's background rather than from
        // a copy of the target.
        CMemoryDC memDC(&dc, &area, false);
        memDC->fillRect(area, Qt::red);
        EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::white)) << "nothing shows before the copy";
        memDC.Flush();
        EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::red));
        dc.fillRect(area, Qt::blue); // the target moves on
        // After the first copy, neither this Flush nor the destructor copies again, so the blue
        // painted straight onto the target survives.
        memDC.Flush();
    }
    EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::blue)) << "no second copy";
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white)) << "outside the area";
}

TEST(MemoryDC, WithoutFlushTheDestructorCopies)
{
    QImage target = Filled(Qt::white);
    QPainter dc(&target);
    const QRect area(0, 0, 20, 20);
    {
        // No Flush is called; leaving the scope is what copies the image.
        CMemoryDC memDC(&dc, &area, false);
        memDC->fillRect(QRect(0, 0, 10, 10), Qt::green);
    }
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::green));
}

TEST(MemoryDC, StartsFromTheBackgroundColourOrFromTheTarget)
{
    QImage target = Filled(Qt::yellow);
    QPainter dc(&target);
    const QRect area(20, 20, 10, 10);
    {
        CMemoryDC plain(&dc, &area, false);
        EXPECT_EQ(plain.Image().pixelColor(0, 0), QColor(Qt::white))
            << "a fresh painter's background";
    }
    // The plain image's white replaced the yellow when it was copied back, so the whole rectangle
    // is written, not only what was drawn.
    EXPECT_EQ(target.pixelColor(25, 25), QColor(Qt::white));

    dc.fillRect(area, Qt::yellow);
    // The painter's background sets the colour the next plain image starts from.
    dc.setBackground(QColor(227, 228, 238));
    {
        CMemoryDC fill(&dc, &area, false);
        EXPECT_EQ(fill.Image().pixelColor(3, 3), QColor(227, 228, 238));
    }
    dc.fillRect(area, Qt::yellow);
    dc.fillRect(QRect(22, 22, 2, 2), Qt::magenta);
    {
        // true copies the target's pixels into the image. Image (2, 2) is target (22, 22), since
        // the image's origin is the area's corner.
        CMemoryDC copy(&dc, &area, true);
        EXPECT_EQ(copy.Image().pixelColor(0, 0), QColor(Qt::yellow));
        EXPECT_EQ(copy.Image().pixelColor(2, 2), QColor(Qt::magenta));
    }
    EXPECT_EQ(target.pixelColor(22, 22), QColor(Qt::magenta))
        << "the copied pixels went back unchanged";
}

TEST(MemoryDC, CallersDrawInTheTargetsOwnCoordinates)
{
    QImage target = Filled(Qt::white);
    QPainter dc(&target);
    dc.translate(40, 20);
    dc.scale(2, 2);
    const QRect logical(0, 0, 10, 10);
    {
        CMemoryDC memDC(&dc, &logical, false);
        // Logical (0, 0, 10, 10) under translate (40, 20) and scale 2 is device (40, 20, 20, 20).
        EXPECT_EQ(memDC.DeviceRect(), QRect(40, 20, 20, 20));
        memDC->fillRect(QRect(5, 5, 5, 5), Qt::red);
    }
    // Logical (5, 5, 5, 5) lands on device (50, 30)-(59, 39): (55, 35) is inside it, while (45,
    // 25) and (61, 41) lie outside.
    EXPECT_EQ(target.pixelColor(55, 35), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(45, 25), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(61, 41), QColor(Qt::white));
}

TEST(MemoryDC, WithoutARectangleItCoversTheClipBox)
{
    QImage target = Filled(Qt::white);
    QPainter dc(&target);
    CMemoryDC whole(&dc);
    // Without a rectangle the buffer covers the whole 100 × 80 device; after setClipRect it covers
    // the clip box.
    EXPECT_EQ(whole.GetRect(), QRect(0, 0, 100, 80));
    dc.setClipRect(QRect(10, 12, 20, 8));
    CMemoryDC clipped(&dc);
    EXPECT_EQ(clipped.GetRect(), QRect(10, 12, 20, 8));
}

// A widget that paints through a CMemoryDC over what lies beneath it.
class BufferedChild : public QWidget
{
public:
    using QWidget::QWidget;
    QRect m_rcCovered;
    bool m_bCopyBackground = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter dc(this);
        // With no rectangle, the buffer covers this paint's clip box.
        CMemoryDC memDC(&dc, nullptr, m_bCopyBackground);
        m_rcCovered = memDC.GetRect();
        memDC->fillRect(QRect(0, 0, 4, 4), Qt::black);
    }
};

TEST(MemoryDC, OnAWidgetItStartsFromThePaintBeneathAndCoversTheInvalidArea)
{
    CColourParent parent(QColor(30, 120, 60));
    parent.resize(120, 80);
    BufferedChild child(&parent);
    child.setGeometry(20, 20, 60, 40);
    ASSERT_TRUE(ShowActive(&parent));
    Pump();
    // The first paint after showing covers the whole 60 × 40 child.
    EXPECT_EQ(child.m_rcCovered, QRect(0, 0, 60, 40));
    child.repaint(QRect(30, 10, 8, 6));
    EXPECT_EQ(child.m_rcCovered, QRect(30, 10, 8, 6)) << "the clip box of the paint";

    const QImage image = parent.grab().toImage();
    EXPECT_EQ(image.pixelColor(20 + 30, 20 + 20), QColor(30, 120, 60))
        << "the parent's paint under the child";
    // Child (1, 1) lies in the black 4 × 4 square.
    EXPECT_EQ(image.pixelColor(21, 21), QColor(Qt::black));

    // With copying off, the grab repaints the child, and the plain fill replaces the parent's
    // paint at child (30, 20).
    child.m_bCopyBackground = false;
    EXPECT_NE(parent.grab().toImage().pixelColor(50, 40), QColor(30, 120, 60))
        << "a plain fill instead";
}

// On a target of pixel ratio 2 (a screen scaled by 2), or 1.5, what is drawn through the
// off-screen image lands on exactly the pixels a direct drawing sets, text and anti-aliased
// lines included, with and without a world transform, from a plain fill or a copy.
TEST(MemoryDC, OnAScaledTargetItSetsThePixelsADirectDrawingSets)
{
    const auto draw = [](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(12, 11, 30, 20), QColor(200, 40, 40));
        painter.setPen(QPen(QColor(20, 20, 160), 1.5));
        painter.drawLine(QPointF(10, 10), QPointF(55, 37));
        painter.setPen(Qt::black);
        painter.drawText(QRect(10, 30, 50, 16), Qt::AlignCenter, QStringLiteral("Hz 48"));
    };
    const struct Case
    {
        qreal dRatio;
        QPoint ptWorld; // a translation of the target's painter
        bool bBg;
    } cases[] = {
        {2.0, {0, 0}, false}, {2.0, {7, 3}, true}, {1.5, {0, 0}, true}, {1.5, {4, 6}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dRatio);
        SCOPED_TRACE(c.ptWorld.x());
        // The device size is the logical 100 × 80 times the ratio: 200 × 160 or 150 × 120.
        QImage expected((QSizeF(100, 80) * c.dRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        expected.setDevicePixelRatio(c.dRatio);
        QImage target = expected;
        {
            QPainter dc(&expected);
            dc.translate(c.ptWorld);
            // The direct drawing fills the area green where the buffer copies a green target.
            // Otherwise it fills white, the colour a fresh painter's buffer starts from.
            dc.fillRect(QRect(8, 8, 60, 44), c.bBg ? QColor(Qt::green) : QColor(Qt::white));
            draw(dc);
        }
        {
            QPainter dc(&target);
            dc.translate(c.ptWorld);
            const QRect area(8, 8, 60, 44);
            if (c.bBg)
                dc.fillRect(area, Qt::green);
            CMemoryDC memDC(&dc, &area, c.bBg);
            EXPECT_EQ(memDC.Image().devicePixelRatio(), c.dRatio);
            // The image holds device pixels: 60 × 44 becomes 120 × 88 at ratio 2 and 90 × 66 at
            // 1.5.
            EXPECT_EQ(memDC.Image().size(), (QSizeF(60, 44) * c.dRatio).toSize());
            draw(*memDC.Painter());
        }
        EXPECT_EQ(target, expected);
    }
}

// A widget painted for a screen of ratio 2 (rendered into an image of that ratio): its
// off-screen image starts from the parent's paint at the widget's place, and what it draws
// lands at the widget's place, twice as large in pixels.
TEST(MemoryDC, AWidgetOnAScaledScreenStartsFromThePaintBeneath)
{
    CColourParent parent(QColor(30, 120, 60));
    parent.resize(120, 80);
    BufferedChild child(&parent);
    child.setGeometry(20, 20, 60, 40);
    // Twice the parent's 120 × 80 in pixels, so logical (x, y) is pixel (2x, 2y).
    QImage image(240, 160, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    parent.render(&image);
    EXPECT_EQ(child.m_rcCovered, QRect(0, 0, 60, 40));
    EXPECT_EQ(image.pixelColor(2 * 20, 2 * 20), QColor(Qt::black));
    // The black 4 × 4 square at child (0, 0) covers pixels 40..47 each way. Pixel 48 is back to
    // the parent's green, and the child's last pixel, (159, 119), shows green copied from beneath.
    EXPECT_EQ(image.pixelColor(2 * 24 - 1, 2 * 24 - 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2 * 24, 2 * 24), QColor(30, 120, 60)) << "beneath the child";
    EXPECT_EQ(image.pixelColor(2 * 80 - 1, 2 * 60 - 1), QColor(30, 120, 60));
    EXPECT_EQ(image.pixelColor(2 * 20 - 1, 2 * 20 - 1), QColor(30, 120, 60)) << "the parent";
}

TEST(MemoryDC, APrintingTargetIsDrawnOnDirectly)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter dc(&writer);
    {
        CMemoryDC memDC(&dc, nullptr, false);
        // On a PDF writer no image is made: the buffer reports no memory DC, Painter is the
        // target's own painter, and Image is null.
        EXPECT_FALSE(memDC.IsMemDC());
        EXPECT_EQ(memDC.Painter(), &dc);
        EXPECT_TRUE(memDC.Image().isNull());
        memDC->drawLine(0, 0, 100, 100);
    }
    // The buffer's destruction leaves the target's painter active, so the caller still ends it,
    // and ending it writes the PDF into the buffer.
    EXPECT_TRUE(dc.isActive()) << "the printer's painter lives on";
    dc.end();
    EXPECT_GT(buffer.size(), 0);
}

} // namespace
