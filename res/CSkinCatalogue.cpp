#include "res/CSkinCatalogue.h"

#include "res/CFont.h"
#include "res/CSkinPainter.h"
#include "res/CUiLanguage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>
#include <QThread>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using CacheKey = std::tuple<int, UINT, bool>;

struct SkinCache
{
    std::map<CacheKey, QPixmap> pixmaps;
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

void ClearAtExit()
{
    Cache().pixmaps.clear();
    Cache().bCleanupRegistered = false;
}

// The rows of every subsystem, by resource type.
std::vector<std::span<const SkinDef>> TablesOf(SkinType type)
{
    switch (type) {
    case SkinType::Bitmap:
        return {g_SkinsShell, g_SkinsControls, g_SkinsNumeric, g_SkinsOutput,
                g_SkinsStrip, g_SkinsInput,    g_SkinsConfirm};
    case SkinType::Icon:
        return {g_IconsShell};
    case SkinType::Png:
        return {g_PngsControls};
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

} // namespace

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

QPixmap CSkinCatalogue::Pixmap(UINT nId, SkinType type)
{
    return Pixmap(nId, type, CUiLanguage::IsChinese());
}

QPixmap CSkinCatalogue::Pixmap(UINT nId, SkinType type, bool bChinese)
{
    if (!OnInterfaceThread()) {
        qWarning("skins: image %u requested outside the interface thread", nId);
        return {};
    }
    SkinCache& cache = Cache();
    if (!cache.bCleanupRegistered) {
        qAddPostRoutine(ClearAtExit);
        cache.bCleanupRegistered = true;
    }
    const SkinDef* pSkin = Find(nId, type);
    bool bWordsChinese = bChinese;
    if (pSkin != nullptr && pSkin->lang == SkinLang::Chinese)
        bWordsChinese = true;
    else if (pSkin != nullptr && pSkin->lang != SkinLang::Current)
        bWordsChinese = false;
    const CacheKey key{static_cast<int>(type), nId, bWordsChinese};
    if (auto it = cache.pixmaps.find(key); it != cache.pixmaps.end())
        return it->second;

    QPixmap pixmap;
    if (pSkin == nullptr) {
        if (cache.logged.insert({static_cast<int>(type), nId}).second)
            qWarning("skins: no image %u; drawing a placeholder", nId);
        pixmap = Placeholder(nId, kPlaceholderSize);
    } else {
        QImage image(pSkin->cx, pSkin->cy, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        CSkinPainter::Paint(painter, *pSkin, image.size(), bWordsChinese);
        painter.end();
        pixmap = QPixmap::fromImage(std::move(image)); // takes the pixels over, no copy
        ++cache.nDrawn;
    }
    cache.pixmaps.emplace(key, pixmap);
    return pixmap;
}

QImage CSkinCatalogue::Image(UINT nId, SkinType type)
{
    return Pixmap(nId, type).toImage();
}

QSize CSkinCatalogue::Size(UINT nId, SkinType type)
{
    const SkinDef* pSkin = Find(nId, type);
    return pSkin != nullptr ? QSize(pSkin->cx, pSkin->cy) : kPlaceholderSize;
}

int CSkinCatalogue::CachedCount()
{
    return static_cast<int>(Cache().pixmaps.size());
}

int CSkinCatalogue::DrawCount()
{
    return Cache().nDrawn;
}

void CSkinCatalogue::ClearCache()
{
    Cache().pixmaps.clear();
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
