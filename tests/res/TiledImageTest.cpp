#include "res/CSkinCatalogue.h"
#include "res/CTiledImage.h"
#include "res/ResourceIdsOutput.h"

#include "QtPrinters.h"
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A destination that is not even, so that a piece painted in the wrong place shows.
QImage Destination(const QSize& size, QImage::Format format)
{
    QImage image(size, format);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(200, 30, 60));
    gradient.setColorAt(1, QColor(20, 180, 90));
    painter.fillRect(image.rect(), gradient);
    return image;
}

// The whole image painted at pt, clipped to rcExposed, as a widget's paint would.
QImage PaintWhole(const QImage& image, const QImage& destination, QPoint pt, const QRect& rcExposed)
{
    QImage out = destination;
    QPainter painter(&out);
    painter.setClipRect(rcExposed);
    painter.drawImage(pt, image);
    return out;
}

QImage PaintTiles(const CTiledImage& tiles, const QImage& destination, QPoint pt,
                  const QRect& rcExposed, bool bAntialiased = false)
{
    QImage out = destination;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing, bAntialiased);
    painter.setClipRect(rcExposed);
    tiles.Paint(painter, pt, rcExposed);
    return out;
}

// Translucent and transparent areas, even and uneven, with edges off the tile grid.
QImage TranslucentImage()
{
    QImage image(150, 37, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 100, 20), QColor(10, 20, 200, 128));
    painter.fillRect(QRect(64, 8, 86, 29), QColor(250, 250, 250));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 120, 0, 200));
    painter.drawEllipse(QRectF(20.5, 3.3, 90, 30));
    return image;
}

// The window-sized skins: painted from their tiles, whole or in part, onto either format of
// a window's backing store, they set exactly the pixels of the whole image.
TEST(TiledImage, PaintsThePixelsOfTheWholeImage)
{
    // The main view's backgrounds, the output page's, the lock overlay's and the mix panel's.
    const UINT ids[] = {284,  285,  1208, 1265, IDB_OUTPUT_BACK_CN, IDB_OUTPUT_BACK_EN,
                        1135, 1136, 993};
    const QRect exposed[] = {{0, 0, 1280, 728},  {0, 0, 1, 1},         {31, 7, 2, 2},
                             {100, 50, 333, 97}, {1200, 600, 80, 128}, {-5, 700, 40, 40}};
    for (UINT nId : ids) {
        const QImage image =
            CSkinCatalogue::Image(nId).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const CTiledImage tiles(image);
        ASSERT_EQ(tiles.Size(), image.size()) << nId;
        EXPECT_EQ(tiles.ToImage(), image) << nId;
        // A sixth of the memory or less.
        EXPECT_LT(tiles.Bytes() * 6, static_cast<std::size_t>(image.sizeInBytes())) << nId;
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            const QImage destination = Destination(QSize(1280, 728), format);
            for (const QRect& rc : exposed) {
                EXPECT_EQ(PaintTiles(tiles, destination, QPoint(0, 0), rc, true),
                          PaintWhole(image, destination, QPoint(0, 0), rc))
                    << nId << " format " << format << " exposed " << rc.x() << "," << rc.y();
            }
        }
    }
}

TEST(TiledImage, KeepsTranslucencyAndOffsets)
{
    const QImage image = TranslucentImage();
    const CTiledImage tiles(image);
    EXPECT_EQ(tiles.ToImage(), image);
    const QImage destination = Destination(QSize(200, 80), QImage::Format_ARGB32_Premultiplied);
    for (const QPoint pt : {QPoint(0, 0), QPoint(7, 3), QPoint(-9, 41)}) {
        for (const QRect& rc : {QRect(0, 0, 200, 80), QRect(10, 5, 40, 9)}) {
            EXPECT_EQ(PaintTiles(tiles, destination, pt, rc),
                      PaintWhole(image, destination, pt, rc))
                << pt.x() << "," << pt.y();
        }
    }
}

// A painter that scales or fades samples and blends the whole image, as it would without
// tiles: no seams between the tiles.
TEST(TiledImage, AScalingOrFadingPainterGetsTheWholeImage)
{
    const QImage image = TranslucentImage();
    const CTiledImage tiles(image);
    const QImage destination = Destination(QSize(400, 120), QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&](auto&& draw) {
        QImage out = destination;
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(0.5, 2);
        painter.scale(2.3, 1.7);
        painter.setOpacity(0.6);
        draw(painter);
        return out;
    };
    EXPECT_EQ(paint([&](QPainter& p) { tiles.Paint(p, QPoint(3, 4), QRect(0, 0, 400, 120)); }),
              paint([&](QPainter& p) { p.drawImage(QPoint(3, 4), image); }));
}

// An image drawn for a scaled screen keeps its ratio: on a target of that ratio, at a place
// on a whole device pixel or between two (1.5 x 3), its tiles set exactly the pixels the
// whole image does; on a target of another ratio it is scaled as the whole image is.
TEST(TiledImage, AnImageOfAScaledScreenPaintsAsTheWholeImage)
{
    const struct Case
    {
        qreal dImageRatio;
        qreal dTargetRatio;
    } cases[] = {{2.0, 2.0}, {1.5, 1.5}, {2.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dImageRatio);
        SCOPED_TRACE(c.dTargetRatio);
        const QImage image = CSkinCatalogue::Pixmap(285, SkinType::Bitmap, false, c.dImageRatio)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(image.devicePixelRatio(), c.dImageRatio);
        const CTiledImage tiles(image);
        EXPECT_EQ(tiles.Ratio(), c.dImageRatio);
        EXPECT_EQ(tiles.ToImage().devicePixelRatio(), c.dImageRatio);
        EXPECT_EQ(tiles.ToImage(), image);
        QImage destination =
            Destination((QSizeF(700, 300) * c.dTargetRatio).toSize(), QImage::Format_RGB32);
        destination.setDevicePixelRatio(c.dTargetRatio);
        for (const QPoint pt : {QPoint(0, 0), QPoint(-4, -6), QPoint(3, 5)}) {
            for (const QRect& rc :
                 {QRect(0, 0, 700, 300), QRect(31, 7, 2, 2), QRect(100, 50, 333, 97)}) {
                EXPECT_EQ(PaintTiles(tiles, destination, pt, rc),
                          PaintWhole(image, destination, pt, rc))
                    << pt.x() << "," << pt.y() << " exposed " << rc.x() << "," << rc.y();
            }
        }
    }
    CSkinCatalogue::ClearCache();
}

TEST(TiledImage, AnEmptyImagePaintsNothing)
{
    const CTiledImage tiles{QImage()};
    EXPECT_TRUE(tiles.IsNull());
    const QImage destination = Destination(QSize(20, 20), QImage::Format_RGB32);
    EXPECT_EQ(PaintTiles(tiles, destination, QPoint(0, 0), QRect(0, 0, 20, 20)), destination);
}

// The catalogue paints a window-sized skin from its tiles, drawn once: its pixmap, asked for
// afterwards, is put together from them, not drawn again.
TEST(TiledImage, TheCataloguePaintsLargeSkinsFromTiles)
{
    for (bool bChinese : {false, true}) {
        const UINT nId = bChinese ? IDB_OUTPUT_BACK_CN : IDB_OUTPUT_BACK_EN;
        CSkinCatalogue::ClearCache();
        const int nBefore = CSkinCatalogue::DrawCount();
        QImage painted = Destination(CSkinCatalogue::Size(nId), QImage::Format_RGB32);
        {
            QPainter painter(&painted);
            CSkinCatalogue::Paint(painter, painted.rect(), nId, bChinese);
        }
        const QImage whole = CSkinCatalogue::Pixmap(nId, SkinType::Bitmap, bChinese).toImage();
        EXPECT_EQ(CSkinCatalogue::DrawCount(), nBefore + 1);
        EXPECT_EQ(CSkinCatalogue::CachedCount(), 1);
        EXPECT_EQ(painted, whole.convertToFormat(QImage::Format_RGB32));
        // A small skin is painted from its pixmap.
        QImage face = Destination(CSkinCatalogue::Size(1011), QImage::Format_RGB32);
        {
            QPainter painter(&face);
            CSkinCatalogue::Paint(painter, face.rect(), 1011, bChinese);
        }
        EXPECT_EQ(face, PaintWhole(CSkinCatalogue::Image(1011),
                                   Destination(face.size(), QImage::Format_RGB32), QPoint(0, 0),
                                   face.rect()));
    }
}

} // namespace
