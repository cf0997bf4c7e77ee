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
        CMemoryDC memDC(&dc, &area, false);
        memDC->fillRect(area, Qt::red);
        EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::white)) << "nothing shows before the copy";
        memDC.Flush();
        EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::red));
        dc.fillRect(area, Qt::blue); // the target moves on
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
    EXPECT_EQ(target.pixelColor(25, 25), QColor(Qt::white));

    dc.fillRect(area, Qt::yellow);
    dc.setBackground(QColor(227, 228, 238));
    {
        CMemoryDC fill(&dc, &area, false);
        EXPECT_EQ(fill.Image().pixelColor(3, 3), QColor(227, 228, 238));
    }
    dc.fillRect(area, Qt::yellow);
    dc.fillRect(QRect(22, 22, 2, 2), Qt::magenta);
    {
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
        EXPECT_EQ(memDC.DeviceRect(), QRect(40, 20, 20, 20));
        memDC->fillRect(QRect(5, 5, 5, 5), Qt::red);
    }
    EXPECT_EQ(target.pixelColor(55, 35), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(45, 25), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(61, 41), QColor(Qt::white));
}

TEST(MemoryDC, WithoutARectangleItCoversTheClipBox)
{
    QImage target = Filled(Qt::white);
    QPainter dc(&target);
    CMemoryDC whole(&dc);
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
    EXPECT_EQ(child.m_rcCovered, QRect(0, 0, 60, 40));
    child.repaint(QRect(30, 10, 8, 6));
    EXPECT_EQ(child.m_rcCovered, QRect(30, 10, 8, 6)) << "the clip box of the paint";

    const QImage image = parent.grab().toImage();
    EXPECT_EQ(image.pixelColor(20 + 30, 20 + 20), QColor(30, 120, 60))
        << "the parent's paint under the child";
    EXPECT_EQ(image.pixelColor(21, 21), QColor(Qt::black));

    child.m_bCopyBackground = false;
    EXPECT_NE(parent.grab().toImage().pixelColor(50, 40), QColor(30, 120, 60))
        << "a plain fill instead";
}

TEST(MemoryDC, APrintingTargetIsDrawnOnDirectly)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter dc(&writer);
    {
        CMemoryDC memDC(&dc, nullptr, false);
        EXPECT_FALSE(memDC.IsMemDC());
        EXPECT_EQ(memDC.Painter(), &dc);
        EXPECT_TRUE(memDC.Image().isNull());
        memDC->drawLine(0, 0, 100, 100);
    }
    EXPECT_TRUE(dc.isActive()) << "the printer's painter lives on";
    dc.end();
    EXPECT_GT(buffer.size(), 0);
}

} // namespace
