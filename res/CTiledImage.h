// A large image kept as its distinct tiles. The window-sized backgrounds are mostly even
// panels, gradients that repeat along a row and edges that repeat down a column: cut into
// 16 x 8 tiles, some hundreds of their several thousand tiles differ. So the image keeps one
// copy of each distinct tile in an atlas, and a plain fill for a run of tiles of one opaque
// colour (tiles that follow each other in the atlas as in the image are one blit); painted
// at a whole-pixel offset, it sets exactly the pixels the whole image would (a blit of the
// same pixels, or a fill of the colour every pixel there has), for a sixth of the memory or
// less, in some 0.3 ms for a whole window (the whole image: about 0.25 ms).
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
    // The tiles of an image (any format; kept as premultiplied ARGB, as the skins are drawn).
    explicit CTiledImage(const QImage& image);

    bool IsNull() const { return m_size.isEmpty(); }
    QSize Size() const { return m_size; }
    // Bytes held: the atlas and the list of pieces.
    std::size_t Bytes() const;

    // Paints the image with its top left at pt, only the pieces that meet rcExposed (in the
    // painter's coordinates; the painter clips the rest as it would the whole image). A
    // painter that scales, rotates, fades or blends otherwise than over gets the whole
    // image, put together for the call, so its sampling and blending see what they would.
    void Paint(QPainter& painter, const QPoint& pt, const QRect& rcExposed) const;
    // The whole image again.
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

    bool IsPlainPaint(const QPainter& painter) const;

    QSize m_size;
    QImage m_atlas;
    std::vector<Piece> m_pieces;
    std::vector<std::uint32_t> m_bandStart; // first piece of each band, and the end
};
