/*
 * Cuts a premultiplied ARGB image into TILE_WIDTH x TILE_HEIGHT tiles, band by band and left to
 * right. A tile of one opaque colour becomes a fill piece, and a run of such tiles in one colour
 * shares a piece. Other tiles are matched by hash and then by pixel compare, and only the first
 * copy of each is kept in a 64-column atlas. Tiles that lie side by side in the atlas too are
 * merged into one blit piece. m_bandStart indexes the pieces of each band, so Paint visits only
 * the bands that meet the exposed area; when IsPlainPaint fails, ToImage rebuilds the whole image
 * instead.
 */
#include "res/CTiledImage.h"

#include <QColor>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// Tile n sits at column n % 64 and row n / 64 of the atlas, so tile 70 lands at atlas pixel (96,
// 8) in a 1024-pixel-wide atlas.
constexpr int ATLAS_COLUMNS = 64; // tiles per atlas row

struct TileRect
{
    int x, y, cx, cy;
};

const QRgb* Pixels(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y)) + x;
}

// The tile's one colour, when every pixel has it and it is opaque.
bool EvenOpaque(const QImage& image, const TileRect& tile, QRgb& rgb)
{
    // Only opaque colours become fills, so the first pixel's alpha settles a translucent tile
    // before any scan.
    rgb = *Pixels(image, tile.x, tile.y);
    if (qAlpha(rgb) != 255)
        return false;
    for (int y = tile.y; y < tile.y + tile.cy; ++y) {
        const QRgb* p = Pixels(image, tile.x, y);
        for (int x = 0; x < tile.cx; ++x) {
            if (p[x] != rgb)
                return false;
        }
    }
    return true;
}

std::uint64_t TileHash(const QImage& image, const TileRect& tile)
{
    // The size is mixed into the seed so that edge tiles of other sizes rarely collide. Equal
    // hashes only make candidates, which SameTile confirms.
    std::uint64_t h = (static_cast<std::uint64_t>(tile.cx) << 32) ^ static_cast<unsigned>(tile.cy);
    for (int y = tile.y; y < tile.y + tile.cy; ++y) {
        const QRgb* p = Pixels(image, tile.x, y);
        for (int x = 0; x < tile.cx; ++x)
            h = (h ^ p[x]) * 0x100000001B3ULL;
    }
    return h;
}

bool SameTile(const QImage& image, const TileRect& a, const TileRect& b)
{
    if (a.cx != b.cx || a.cy != b.cy)
        return false;
    for (int y = 0; y < a.cy; ++y) {
        // The image is compared row by row because both tiles lie inside the image's scanlines
        // rather than in contiguous memory.
        if (std::memcmp(Pixels(image, a.x, a.y + y), Pixels(image, b.x, b.y + y),
                        static_cast<std::size_t>(a.cx) * sizeof(QRgb)) != 0)
            return false;
    }
    return true;
}

} // namespace

CTiledImage::CTiledImage(const QImage& source)
{
    // Every pixel is then one 32-bit QRgb, which Pixels, memcmp and memcpy rely on, and the atlas
    // uses the same format so copies stay exact.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_size = image.size();
    m_dRatio = image.devicePixelRatio();
    if (m_size.isEmpty())
        return;

    // The distinct tiles, by their place in the image (the first one seen).
    std::vector<TileRect> distinct;
    std::unordered_multimap<std::uint64_t, int> byHash;
    // The band's last piece so far, which a tile that continues it widens.
    const auto lastInBand = [&]() -> Piece* {
        // Null while the current band has no piece yet, so a run never merges into the last piece
        // of the band above.
        return m_pieces.size() > m_bandStart.back() ? &m_pieces.back() : nullptr;
    };
    for (int y = 0; y < m_size.height(); y += TILE_HEIGHT) {
        m_bandStart.push_back(static_cast<std::uint32_t>(m_pieces.size()));
        // The last band may be shorter: a height of 20 gives bands at 0, 8 and 16 with cy 8, 8 and
        // 4.
        const int cy = std::min(TILE_HEIGHT, m_size.height() - y);
        for (int x = 0; x < m_size.width(); x += TILE_WIDTH) {
            const TileRect tile{x, y, std::min(TILE_WIDTH, m_size.width() - x), cy};
            QRgb rgb = 0;
            if (EvenOpaque(image, tile, rgb)) {
                Piece* pLast = lastInBand();
                // Tiles arrive left to right and each piece ends where the next tile starts, so
                // widening a same-colour fill keeps it contiguous.
                if (pLast != nullptr && pLast->xAtlas < 0 && pLast->rgbFill == rgb)
                    pLast->cx = static_cast<std::int16_t>(pLast->cx + tile.cx);
                else
                    m_pieces.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                        static_cast<std::int16_t>(tile.cx),
                                        static_cast<std::int16_t>(cy), -1, -1, rgb});
                continue;
            }
            const std::uint64_t hash = TileHash(image, tile);
            int nTile = -1;
            const auto [first, last] = byHash.equal_range(hash);
            // Several distinct tiles may share a hash, so the bucket is walked until an identical
            // one is found.
            for (auto it = first; it != last && nTile < 0; ++it) {
                if (SameTile(image, distinct[static_cast<std::size_t>(it->second)], tile))
                    nTile = it->second;
            }
            // A new tile takes the next index, and its atlas place follows from that index alone.
            if (nTile < 0) {
                nTile = static_cast<int>(distinct.size());
                distinct.push_back(tile);
                byHash.emplace(hash, nTile);
            }
            const auto xAtlas = static_cast<std::int16_t>(nTile % ATLAS_COLUMNS * TILE_WIDTH);
            const auto yAtlas = static_cast<std::int16_t>(nTile / ATLAS_COLUMNS * TILE_HEIGHT);
            // A tile that follows the previous one in the atlas too (new tiles side by side,
            // or a run repeated) widens its piece: one blit for both.
            Piece* pLast = lastInBand();
            // The previous piece must end on a whole tile and in the same atlas row. For example,
            // new tiles 5, 6 and 7 in a row give one piece at xAtlas 80 that grows to 48 wide.
            // When the next tile wraps to the next atlas row, yAtlas differs and a new piece
            // starts.
            if (pLast != nullptr && pLast->xAtlas >= 0 && pLast->yAtlas == yAtlas &&
                pLast->xAtlas + pLast->cx == xAtlas && pLast->cx % TILE_WIDTH == 0) {
                pLast->cx = static_cast<std::int16_t>(pLast->cx + tile.cx);
                continue;
            }
            m_pieces.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                static_cast<std::int16_t>(tile.cx), static_cast<std::int16_t>(cy),
                                xAtlas, yAtlas, 0});
        }
    }
    // The closing entry lets the last band also read its pieces as m_bandStart[b] up to
    // m_bandStart[b + 1].
    m_bandStart.push_back(static_cast<std::uint32_t>(m_pieces.size()));
    m_pieces.shrink_to_fit();
    m_bandStart.shrink_to_fit();

    // When every tile is a fill, the atlas stays null and paints need no blits.
    if (distinct.empty())
        return;
    // Rows are rounded up: 130 distinct tiles give 3 rows, an atlas of 1024 x 24.
    const int nRows = (static_cast<int>(distinct.size()) + ATLAS_COLUMNS - 1) / ATLAS_COLUMNS;
    m_atlas = QImage(ATLAS_COLUMNS * TILE_WIDTH, nRows * TILE_HEIGHT,
                     QImage::Format_ARGB32_Premultiplied);
    // The transparent fill covers the unused slots of the last row and the uncovered parts of
    // short edge tiles.
    m_atlas.fill(Qt::transparent);
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        const TileRect& tile = distinct[i];
        const int xAtlas = static_cast<int>(i) % ATLAS_COLUMNS * TILE_WIDTH;
        const int yAtlas = static_cast<int>(i) / ATLAS_COLUMNS * TILE_HEIGHT;
        for (int y = 0; y < tile.cy; ++y)
            std::memcpy(reinterpret_cast<QRgb*>(m_atlas.scanLine(yAtlas + y)) + xAtlas,
                        Pixels(image, tile.x, tile.y + y),
                        static_cast<std::size_t>(tile.cx) * sizeof(QRgb));
    }
}

std::size_t CTiledImage::Bytes() const
{
    return static_cast<std::size_t>(m_atlas.sizeInBytes()) + m_pieces.size() * sizeof(Piece) +
           m_bandStart.size() * sizeof(std::uint32_t);
}

// A blit of the same pixels, or a fill with the colour every pixel there has, sets what the
// whole image would only where each destination pixel takes one source pixel as it is: the
// device scales by the image's own ratio (1 for an image of one pixel per logical pixel),
// and the image's corner falls on a device pixel.
bool CTiledImage::IsPlainPaint(const QPainter& painter, const QPoint& pt) const
{
    const QTransform transform = painter.deviceTransform();
    const QPointF ptDevice = transform.map(QPointF(pt));
    const auto whole = [](qreal d) { return std::abs(d - std::round(d)) < 1e-6; };
    const QPainter::CompositionMode mode = painter.compositionMode();
    // For example, a pure scale of 2 on a ratio-2 image, with pt mapping to (20.0, 30.0), passes.
    return transform.type() <= QTransform::TxScale && qFuzzyCompare(transform.m11(), m_dRatio) &&
           qFuzzyCompare(transform.m22(), m_dRatio) && whole(ptDevice.x()) && whole(ptDevice.y()) &&
           painter.opacity() == 1.0 &&
           (mode == QPainter::CompositionMode_SourceOver ||
            mode == QPainter::CompositionMode_Source);
}

void CTiledImage::Paint(QPainter& painter, const QPoint& pt, const QRect& rcExposed) const
{
    if (IsNull())
        return;
    if (!IsPlainPaint(painter, pt)) {
        painter.drawImage(pt, ToImage());
        return;
    }
    // From here on in device pixels: the image's top left at its device pixel, one image
    // pixel to a device pixel (the world transform undoes the rest of the device's scale).
    const QTransform device = painter.deviceTransform();
    const QPointF ptCorner = device.map(QPointF(pt));
    const QPoint ptDevice(static_cast<int>(std::round(ptCorner.x())),
                          static_cast<int>(std::round(ptCorner.y())));
    // The exposed area is turned into whole image pixels and clipped to the image. With ratio 2
    // and pt (10, 5), exposed (0, 0, 20, 20) becomes device (0, 0, 40, 40), then (-20, -10, 40,
    // 40), then (0, 0, 20, 30).
    const QRect rc = device.mapRect(QRectF(rcExposed)).toAlignedRect().translated(-ptDevice) &
                     QRect(QPoint(0, 0), m_size);
    if (rc.isEmpty())
        return;
    // This is the part of the device transform beyond the world transform, such as the device's
    // scale. Setting the world transform to the translation times its inverse leaves the full
    // device transform a pure translation to ptDevice.
    const QTransform beyondWorld = painter.worldTransform().inverted() * device;
    painter.save();
    painter.setWorldTransform(QTransform::fromTranslate(ptDevice.x(), ptDevice.y()) *
                              beyondWorld.inverted());
    PaintPieces(painter, rc);
    painter.restore();
}

void CTiledImage::PaintPieces(QPainter& painter, const QRect& rc) const
{
    // rc is clipped to the image, so nBand + 1 always indexes m_bandStart. For example, rows 5 to
    // 20 visit bands 0 to 2.
    const int nLastBand = rc.bottom() / TILE_HEIGHT;
    for (int nBand = rc.top() / TILE_HEIGHT; nBand <= nLastBand; ++nBand) {
        const std::size_t nEnd = m_bandStart[static_cast<std::size_t>(nBand) + 1];
        for (std::size_t i = m_bandStart[static_cast<std::size_t>(nBand)]; i < nEnd; ++i) {
            const Piece& piece = m_pieces[i];
            const QRect rcPiece(piece.x, piece.y, piece.cx, piece.cy);
            // A band's pieces run left to right, so the first piece starting right of rc ends the
            // band.
            if (rcPiece.left() > rc.right())
                break;
            const QRect rcPart = rcPiece & rc;
            if (rcPart.isEmpty())
                continue;
            if (piece.xAtlas < 0) {
                painter.fillRect(rcPart, QColor::fromRgba(piece.rgbFill));
            } else {
                // A merged piece is contiguous in the atlas, so the offset inside the piece is
                // also the offset inside its atlas run.
                const QPoint ptInTile = rcPart.topLeft() - rcPiece.topLeft();
                painter.drawImage(
                    rcPart.topLeft(), m_atlas,
                    QRect(QPoint(piece.xAtlas, piece.yAtlas) + ptInTile, rcPart.size()));
            }
        }
    }
}

QImage CTiledImage::ToImage() const
{
    // No fill is needed first, because every pixel of the image lies in exactly one piece.
    QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_dRatio);
    for (const Piece& piece : m_pieces) {
        for (int y = 0; y < piece.cy; ++y) {
            QRgb* pLine = reinterpret_cast<QRgb*>(image.scanLine(piece.y + y)) + piece.x;
            if (piece.xAtlas < 0)
                std::fill(pLine, pLine + piece.cx, piece.rgbFill);
            else
                std::memcpy(pLine, Pixels(m_atlas, piece.xAtlas, piece.yAtlas + y),
                            static_cast<std::size_t>(piece.cx) * sizeof(QRgb));
        }
    }
    return image;
}
