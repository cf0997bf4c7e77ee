#include "res/CSkinCatalogue.h"

#include "res/CFont.h"
#include "res/CSkinPainter.h"
#include "res/CTiledImage.h"
#include "res/CUiLanguage.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <malloc.h>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/mman.h>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

extern const std::span<const SkinDef> g_SkinsSetup; // SkinsSetup.cpp

namespace {

// Type, id, words in Chinese, and the device pixel ratio in thousandths.
using CacheKey = std::tuple<int, UINT, bool, int>;

int RatioKey(qreal dRatio)
{
    return static_cast<int>(std::lround(dRatio * 1000));
}

qreal RatioOf(const CacheKey& key)
{
    return std::get<3>(key) / 1000.0;
}

// The pixels of an image of the row's size at the ratio: whole pixels, the last one taking
// what a fractional ratio leaves over.
QSize DeviceSize(const SkinDef& skin, qreal dRatio)
{
    return {static_cast<int>(std::ceil(skin.cx * dRatio - 1e-6)),
            static_cast<int>(std::ceil(skin.cy * dRatio - 1e-6))};
}

// An image as the catalogue keeps it: a pixmap, and for a large image its tiles, which paint
// it (Paint) without a whole copy; its pixmap is put together only when asked for.
struct CachedSkin
{
    QPixmap pixmap;
    CTiledImage tiles;
};

// A drawn picture (ahead on the thread, or on the interface thread when it is asked for
// first): a large one as its tiles only.
struct DrawnSkin
{
    QImage image;
    CTiledImage tiles;
    bool bOpaque = false; // image: every pixel opaque (and the image read as RGB32)
};

struct SkinCache
{
    std::map<CacheKey, CachedSkin> skins;
    std::map<qint64, qint64> derived; // a picture made from a skin pixmap: that pixmap's key
    std::set<std::pair<int, UINT>> logged;
    int nDrawn = 0;
    bool bCleanupRegistered = false;
};

// The cache lives on the interface thread (pixmaps exist only there) and is emptied
// when the application object goes away, before the window system does.
SkinCache& Cache()
{
    static SkinCache cache;
    return cache;
}

// Images drawn ahead on a thread of their own (Prepare); the interface thread takes each
// one over the first time it is asked for.
struct PreparedImages
{
    std::mutex mutex;
    std::condition_variable drawn;
    std::set<CacheKey> pending;           // queued or being drawn
    std::optional<CacheKey> drawing;      // the one being drawn now
    std::map<CacheKey, DrawnSkin> images; // drawn, not yet taken
    std::thread thread;

    // A program that ends without its application object's clean-up still waits for the
    // drawing in progress.
    ~PreparedImages()
    {
        {
            const std::scoped_lock lock(mutex);
            pending.clear();
        }
        if (thread.joinable())
            thread.join();
    }
};

PreparedImages& Prepared()
{
    static PreparedImages prepared;
    return prepared;
}

// Waits for the drawing in progress to end and forgets what was drawn; the rest of the
// queue is not drawn.
void DropPrepared()
{
    PreparedImages& prepared = Prepared();
    {
        const std::scoped_lock lock(prepared.mutex);
        prepared.pending.clear();
    }
    if (prepared.thread.joinable())
        prepared.thread.join();
    const std::scoped_lock lock(prepared.mutex);
    prepared.images.clear();
}

void ClearAtExit()
{
    DropPrepared();
    Cache().skins.clear();
    Cache().derived.clear();
    Cache().bCleanupRegistered = false;
}

void RegisterCleanup()
{
    SkinCache& cache = Cache();
    if (!cache.bCleanupRegistered) {
        qAddPostRoutine(ClearAtExit);
        cache.bCleanupRegistered = true;
    }
}

// Once the drawing thread has ended, when the event loop next gets to it (after the paint
// that took the last picture): glibc keeps what is freed in its arenas, and the thread's
// arena holds what its painters freed (its font caches, the scratch of the drawing) in pages
// no later allocation of the interface thread reuses. malloc_trim gives every arena's free
// pages back to the system; it frees nothing in use, and costs well under a millisecond.
void ReleaseFreedMemory()
{
#ifdef __GLIBC__
    QTimer::singleShot(0, [] { malloc_trim(0); });
#endif
}

// A drawn image prepared for the key, once its drawing is done; none when it was not
// prepared, or is still queued: the caller draws it, the thread then skips it (so the
// interface thread waits at most for the drawing in progress). The drawing thread is
// joined when it has nothing left to draw.
std::optional<DrawnSkin> TakePrepared(const CacheKey& key)
{
    PreparedImages& prepared = Prepared();
    std::unique_lock lock(prepared.mutex);
    prepared.drawn.wait(lock, [&] { return prepared.drawing != key; });
    prepared.pending.erase(key);
    std::optional<DrawnSkin> image;
    if (auto it = prepared.images.find(key); it != prepared.images.end()) {
        image = std::move(it->second);
        prepared.images.erase(it);
    }
    const bool bAllDrawn = prepared.pending.empty();
    lock.unlock();
    if (bAllDrawn && prepared.thread.joinable()) {
        prepared.thread.join();
        ReleaseFreedMemory();
    }
    return image;
}

// The language of a row's words: its own, or the one asked for where it follows the interface.
bool WordsChinese(const SkinDef* pSkin, bool bChinese)
{
    if (pSkin != nullptr && pSkin->lang == SkinLang::Chinese)
        return true;
    if (pSkin != nullptr && pSkin->lang != SkinLang::Current)
        return false;
    return bChinese;
}

// Draws the row into image (premultiplied ARGB of the row's size at the image's pixel
// ratio): the painter works in the row's own pixels, and lines, shapes and words land on
// the device's pixels, drawn at their resolution rather than stretched.
void DrawInto(QImage& image, const SkinDef& skin, bool bWordsChinese)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    CSkinPainter::Paint(painter, skin, QSize(skin.cx, skin.cy), bWordsChinese);
    painter.end();
}

QImage Draw(const SkinDef& skin, bool bWordsChinese, qreal dRatio)
{
    QImage image(DeviceSize(skin, dRatio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dRatio);
    DrawInto(image, skin, bWordsChinese);
    return image;
}

// The window-sized images (a megabyte and more) are kept as their tiles.
bool IsLarge(const SkinDef& skin)
{
    constexpr int LARGE_PIXELS = 1 << 18;
    return skin.cx * skin.cy >= LARGE_PIXELS;
}

// The tiles of a large row. Its whole picture lives only while they are made, in pages
// mapped for it and unmapped right after: from the allocator, a freed block of megabytes
// raises glibc's threshold for mapping blocks, so that the next ones stay in the heap and
// their pages are kept when freed.
CTiledImage DrawTiles(const SkinDef& skin, bool bWordsChinese, qreal dRatio)
{
    const QSize size = DeviceSize(skin, dRatio);
    const qsizetype nBytesPerLine = qsizetype{size.width()} * 4;
    const std::size_t nBytes = static_cast<std::size_t>(nBytesPerLine) * size.height();
    void* pPixels =
        mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pPixels == MAP_FAILED)
        return CTiledImage(Draw(skin, bWordsChinese, dRatio));
    CTiledImage tiles;
    {
        QImage image(static_cast<uchar*>(pPixels), size.width(), size.height(), nBytesPerLine,
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dRatio);
        DrawInto(image, skin, bWordsChinese);
        tiles = CTiledImage(image);
    }
    munmap(pPixels, nBytes);
    return tiles;
}

// Draws the row as the catalogue keeps it: a large image as its tiles only.
DrawnSkin DrawToKeep(const SkinDef& skin, const CacheKey& key)
{
    DrawnSkin drawn;
    if (IsLarge(skin)) {
        drawn.tiles = DrawTiles(skin, std::get<2>(key), RatioOf(key));
    } else {
        drawn.image = Draw(skin, std::get<2>(key), RatioOf(key));
        // A pixmap made of a premultiplied image looks at every pixel for one that is not
        // opaque, and takes an opaque image as RGB32. Looked at here (on the drawing thread,
        // for a prepared picture), an opaque image is read as RGB32 at once (the same bytes:
        // its alpha is 0xFF everywhere), and a translucent one is made a pixmap unlooked at.
        drawn.bOpaque = CSkinCatalogue::IsOpaque(drawn.image);
        if (drawn.bOpaque)
            drawn.image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    return drawn;
}

// The cached form of a row, drawn (or taken over from Prepare) on first use.
CachedSkin& CachedOrDrawn(const CacheKey& key, const SkinDef& skin)
{
    SkinCache& cache = Cache();
    if (auto it = cache.skins.find(key); it != cache.skins.end())
        return it->second;
    std::optional<DrawnSkin> drawn = TakePrepared(key);
    if (!drawn)
        drawn = DrawToKeep(skin, key);
    ++cache.nDrawn;
    CachedSkin& cached = cache.skins[key];
    cached.tiles = std::move(drawn->tiles);
    if (!drawn->image.isNull())
        cached.pixmap = QPixmap::fromImage(std::move(drawn->image), // takes the pixels over
                                           drawn->bOpaque ? Qt::AutoColor : Qt::NoOpaqueDetection);
    return cached;
}

// The rows of every subsystem, by resource type.
std::vector<std::span<const SkinDef>> TablesOf(SkinType type)
{
    switch (type) {
    case SkinType::Bitmap:
        return {g_SkinsShell,         g_SkinsControls,   g_SkinsNumeric,    g_SkinsOutput,
                g_SkinsStrip,         g_SkinsInput,      g_SkinsInputPage,  g_SkinsConfirm,
                g_SkinsOutputWindows, g_SkinsLevelDelay, g_SkinsAdvSetting, g_SkinsSetup};
    case SkinType::Icon:
        return {g_IconsShell};
    case SkinType::Png:
        return {g_PngsControls, g_PngsInputPage, g_PngsLevelDelay};
    }
    return {};
}

std::uint64_t IndexKey(UINT nId, SkinType type)
{
    return (static_cast<std::uint64_t>(type) << 32) | nId;
}

bool OnInterfaceThread()
{
    const QCoreApplication* pApp = QCoreApplication::instance();
    return pApp != nullptr && QThread::currentThread() == pApp->thread();
}

// The pixels per image pixel of what the painter paints on: the scale of its device
// transform when that only scales and moves (a widget on a screen scaled by 2, an image of
// ratio 2, a render into an image of ratio 1), else the screens' ratio.
qreal PaintRatio(const QPainter& painter)
{
    const QTransform transform = painter.deviceTransform();
    if (transform.type() <= QTransform::TxScale && qFuzzyCompare(transform.m11(), transform.m22()))
        return std::max<qreal>(1.0, transform.m11());
    return CSkinCatalogue::Ratio();
}

} // namespace

std::vector<std::span<const SkinDef>> CSkinCatalogue::Tables(SkinType type)
{
    return TablesOf(type);
}

const SkinDef* CSkinCatalogue::Find(UINT nId, SkinType type)
{
    // Every paint looks its image up: the rows by type and id, indexed once (the first row
    // of an id wins, as a scan of the tables in order would find it).
    using Index = std::unordered_map<std::uint64_t, const SkinDef*>;
    static const Index index = [] {
        Index rows;
        for (SkinType t : {SkinType::Bitmap, SkinType::Png, SkinType::Icon}) {
            for (std::span<const SkinDef> table : TablesOf(t)) {
                for (const SkinDef& skin : table)
                    rows.try_emplace(IndexKey(skin.nId, t), &skin);
            }
        }
        return rows;
    }();
    const auto it = index.find(IndexKey(nId, type));
    return it != index.end() ? it->second : nullptr;
}

qreal CSkinCatalogue::Ratio()
{
    const auto* pApp = qobject_cast<const QGuiApplication*>(QCoreApplication::instance());
    return pApp != nullptr ? std::max<qreal>(1.0, pApp->devicePixelRatio()) : 1.0;
}

QPixmap CSkinCatalogue::Pixmap(UINT nId, SkinType type)
{
    return Pixmap(nId, type, CUiLanguage::IsChinese());
}

QPixmap CSkinCatalogue::Pixmap(UINT nId, SkinType type, bool bChinese)
{
    return Pixmap(nId, type, bChinese, Ratio());
}

QPixmap CSkinCatalogue::Pixmap(UINT nId, SkinType type, bool bChinese, qreal dRatio)
{
    if (!OnInterfaceThread()) {
        qWarning("skins: image %u requested outside the interface thread", nId);
        return {};
    }
    SkinCache& cache = Cache();
    RegisterCleanup();
    const SkinDef* pSkin = Find(nId, type);
    const CacheKey key{static_cast<int>(type), nId, WordsChinese(pSkin, bChinese),
                       RatioKey(dRatio)};
    if (pSkin == nullptr) {
        CachedSkin& cached = cache.skins[key];
        if (cached.pixmap.isNull()) {
            if (cache.logged.insert({static_cast<int>(type), nId}).second)
                qWarning("skins: no image %u; drawing a placeholder", nId);
            cached.pixmap = Placeholder(nId, kPlaceholderSize);
        }
        return cached.pixmap;
    }
    CachedSkin& cached = CachedOrDrawn(key, *pSkin);
    if (cached.pixmap.isNull())
        cached.pixmap = QPixmap::fromImage(cached.tiles.ToImage());
    return cached.pixmap;
}

void CSkinCatalogue::Paint(QPainter& painter, const QRect& rcExposed, UINT nId, bool bChinese)
{
    const SkinDef* pSkin = Find(nId, SkinType::Bitmap);
    const qreal dRatio = PaintRatio(painter);
    if (pSkin == nullptr || !IsLarge(*pSkin) || !OnInterfaceThread()) {
        painter.drawPixmap(0, 0, Pixmap(nId, SkinType::Bitmap, bChinese, dRatio));
        return;
    }
    RegisterCleanup();
    const CacheKey key{static_cast<int>(SkinType::Bitmap), nId, WordsChinese(pSkin, bChinese),
                       RatioKey(dRatio)};
    const CachedSkin& cached = CachedOrDrawn(key, *pSkin);
    if (!cached.tiles.IsNull())
        cached.tiles.Paint(painter, QPoint(0, 0), rcExposed);
    else
        painter.drawPixmap(0, 0, cached.pixmap);
}

void CSkinCatalogue::Prepare(std::span<const UINT> ids, bool bChinese)
{
    if (!OnInterfaceThread())
        return;
    RegisterCleanup();
    PreparedImages& prepared = Prepared();
    if (prepared.thread.joinable()) {
        {
            const std::scoped_lock lock(prepared.mutex);
            if (!prepared.pending.empty())
                return; // one drawing thread at a time; what it misses is drawn when asked for
        }
        prepared.thread.join();
    }
    std::vector<std::pair<CacheKey, const SkinDef*>> work;
    const int nRatioKey = RatioKey(Ratio());
    {
        const std::scoped_lock lock(prepared.mutex);
        for (UINT nId : ids) {
            const SkinDef* pSkin = Find(nId, SkinType::Bitmap);
            const CacheKey key{static_cast<int>(SkinType::Bitmap), nId,
                               WordsChinese(pSkin, bChinese), nRatioKey};
            if (pSkin == nullptr || Cache().skins.count(key) != 0 ||
                prepared.images.count(key) != 0 || !prepared.pending.insert(key).second)
                continue;
            work.emplace_back(key, pSkin);
        }
    }
    if (work.empty())
        return;
    prepared.thread = std::thread([&prepared, work = std::move(work)] {
        for (const auto& [key, pSkin] : work) {
            {
                const std::scoped_lock lock(prepared.mutex);
                if (prepared.pending.count(key) == 0)
                    continue; // asked for before its turn: drawn by the interface thread
                prepared.drawing = key;
            }
            DrawnSkin image = DrawToKeep(*pSkin, key);
            const std::scoped_lock lock(prepared.mutex);
            prepared.images.emplace(key, std::move(image));
            prepared.pending.erase(key);
            prepared.drawing.reset();
            prepared.drawn.notify_all();
        }
    });
}

QImage CSkinCatalogue::Image(UINT nId, SkinType type)
{
    return Pixmap(nId, type, CUiLanguage::IsChinese(), 1.0).toImage();
}

bool CSkinCatalogue::IsOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* pLine = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(pLine[x]) != 255)
                return false;
        }
    }
    return true;
}

QSize CSkinCatalogue::Size(UINT nId, SkinType type)
{
    const SkinDef* pSkin = Find(nId, type);
    return pSkin != nullptr ? QSize(pSkin->cx, pSkin->cy) : kPlaceholderSize;
}

int CSkinCatalogue::CachedCount()
{
    return static_cast<int>(Cache().skins.size());
}

int CSkinCatalogue::DrawCount()
{
    return Cache().nDrawn;
}

void CSkinCatalogue::ClearCache()
{
    DropPrepared();
    Cache().skins.clear();
    Cache().derived.clear();
}

std::optional<CSkinCatalogue::Origin> CSkinCatalogue::OriginOf(qint64 nCacheKey)
{
    const SkinCache& cache = Cache();
    if (const auto it = cache.derived.find(nCacheKey); it != cache.derived.end())
        nCacheKey = it->second;
    // Asked only by the window check: a walk over the cache is quick enough. A pixmap's
    // image shares its pixels, and so its key, as long as neither is changed.
    for (const auto& [key, cached] : cache.skins) {
        if (cached.pixmap.isNull() || (cached.pixmap.cacheKey() != nCacheKey &&
                                       cached.pixmap.toImage().cacheKey() != nCacheKey))
            continue;
        const SkinDef* pSkin = Find(std::get<1>(key), static_cast<SkinType>(std::get<0>(key)));
        if (pSkin == nullptr)
            return std::nullopt; // a placeholder
        return Origin{pSkin, std::get<2>(key)};
    }
    return std::nullopt;
}

void CSkinCatalogue::NoteDerived(const QImage& derived, const QPixmap& source)
{
    if (!derived.isNull() && !source.isNull())
        Cache().derived[derived.cacheKey()] = source.cacheKey();
}

QPixmap CSkinCatalogue::Placeholder(UINT nId, const QSize& size)
{
    // Magenta hatching with the id: impossible to mistake for a finished skin.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 240, 250));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(230, 0, 150), 1));
    for (int x = -size.height(); x < size.width(); x += 6)
        painter.drawLine(x, size.height(), x + size.height(), 0);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.setFont(CFont::MakeFont(-11, 700));
    painter.setPen(QColor(120, 0, 80));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QString::number(nId));
    painter.end();
    return QPixmap::fromImage(image);
}
