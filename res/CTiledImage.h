// A large image kept as its distinct tiles. The window-sized backgrounds are mostly even
// panels, gradients that repeat along a row and edges that repeat down a column: cut into
// 16 x 8 tiles, some hundreds of their several thousand tiles differ. So the image keeps one
// copy of each distinct tile in an atlas, and a plain fill for a run of tiles of one opaque
// colour (tiles that follow each other in the atlas as in the image are one blit); painted
// at a whole-pixel offset, it sets exactly the pixels the whole image would (a blit of the
// same pixels, or a fill of the colour every pixel there has), for a sixth of the memory or
// less, in some 0.3 ms for a whole window (the whole image: about 0.25 ms).
//
// An image drawn for a scaled screen (device pixel ratio 2: two pixels to a logical pixel)
// keeps its ratio: its tiles are cut in its own pixels, and a painter whose device has that
// ratio gets them blitted pixel for pixel.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

class QPainter;

class CTiledImage
{
public:
    static constexpr int TILE_WIDTH = 16;
    static constexpr int TILE_HEIGHT = 8;

    CTiledImage() = default;
    // The tiles of an image (any format; kept as premultiplied ARGB, as the skins are drawn),
    // with its device pixel ratio.
    explicit CTiledImage(const QImage& image);

    bool IsNull() const { return m_size.isEmpty(); }
    // In the image's own pixels, and the pixels per logical pixel.
    QSize Size() const { return m_size; }
    qreal Ratio() const { return m_dRatio; }
    // Bytes held: the atlas and the list of pieces.
    std::size_t Bytes() const;

    // Paints the image with its top left at pt, only the pieces that meet rcExposed (in the
    // painter's coordinates; the painter clips the rest as it would the whole image). A
    // painter whose device is scaled otherwise than by the image's ratio, or that rotates,
    // fades or blends otherwise than over, or that puts the image between device pixels,
    // gets the whole image, put together for the call, so its sampling and blending see
    // what they would.
    void Paint(QPainter& painter, const QPoint& pt, const QRect& rcExposed) const;
    // The whole image again, with its ratio.
    QImage ToImage() const;

private:
    // One piece of a band of TILE_HEIGHT rows: a run of tiles of one opaque colour, or a run
    // of tiles side by side in the atlas. In image coordinates; the pieces of a band run left
    // to right.
    struct Piece
    {
        std::int16_t x, y, cx, cy;
        std::int16_t xAtlas, yAtlas; // a tile; -1 for a fill
        QRgb rgbFill;
    };

    bool IsPlainPaint(const QPainter& painter, const QPoint& pt) const;
    // The pieces that meet rc (image pixels), with the painter in the image's pixels.
    void PaintPieces(QPainter& painter, const QRect& rc) const;

    QSize m_size;
    qreal m_dRatio = 1.0;
    QImage m_atlas;
    std::vector<Piece> m_pieces;
    std::vector<std::uint32_t> m_bandStart; // first piece of each band, and the end
};
