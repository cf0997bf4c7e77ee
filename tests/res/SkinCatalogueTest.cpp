#include "ImagePixels.h"
#include "TextRecorder.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsAdvSetting.h"

#include "QtPrinters.h"
#include <QImage>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_warnings;

void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& strMessage)
{
    if (type == QtWarningMsg)
        g_warnings.push_back(strMessage.toStdString());
}

// The faults of the words one skin draws in one language: shortened, cut by the image's
// edge, or smaller than nSmallest pixels.
void CheckWordsOf(const SkinDef& skin, bool bChinese, int nSmallest,
                  std::vector<std::string>& faults)
{
    const QSize size(skin.cx, skin.cy);
    CTextRecorder recorder(size);
    const int nShortenedBefore = CSkinPainter::ShortenedCount();
    {
        QPainter painter(&recorder);
        CSkinPainter::Paint(painter, skin, size, bChinese);
    }
    const std::string strSkin = "skin " + std::to_string(skin.nId) + " (" +
                                std::to_string(skin.cx) + "x" + std::to_string(skin.cy) + ")" +
                                (bChinese ? " zh" : " en");
    if (CSkinPainter::ShortenedCount() != nShortenedBefore)
        faults.push_back("shortened: " + strSkin + " by the face painter");
    const QRectF rcImage = QRectF(QPointF(), size).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const DrawnText& text : recorder.Texts()) {
        if (text.strText.trimmed().isEmpty())
            continue;
        const std::string strWhere = strSkin + " \"" + text.strText.toStdString() + "\"";
        if (text.strText.contains(QChar(0x2026)))
            faults.push_back("shortened: " + strWhere);
        if (!rcImage.contains(text.rcInk))
            faults.push_back("cut: " + strWhere);
        const int nPixels = text.font.pixelSize() > 0
                                ? text.font.pixelSize()
                                : static_cast<int>(text.font.pointSizeF() * 96 / 72);
        if (nPixels < nSmallest)
            faults.push_back("small: " + strWhere + " " + std::to_string(nPixels) + " px");
    }
}

TEST(SkinCatalogue, EveryRowDrawsAVisibleImageOfItsSize)
{
    for (SkinType type : {SkinType::Bitmap, SkinType::Icon}) {
        std::set<UINT> ids;
        for (const SkinDef& skin : type == SkinType::Bitmap ? g_SkinsShell : g_IconsShell) {
            EXPECT_TRUE(ids.insert(skin.nId).second) << "duplicate id " << skin.nId;
            const QImage image = CSkinCatalogue::Image(skin.nId, type);
            ASSERT_EQ(image.size(), QSize(skin.cx, skin.cy)) << skin.nId;
            EXPECT_GT(OpaquePixels(image), 0) << skin.nId;
        }
    }
}

// A pixmap has an alpha channel exactly when its picture has a pixel that is not opaque,
// whether the picture was drawn ahead or when asked for.
TEST(SkinCatalogue, PixmapsHaveAlphaWhereThePictureIsNotOpaque)
{
    std::vector<UINT> ids;
    for (const SkinDef& skin : g_SkinsShell)
        ids.push_back(skin.nId);
    for (bool bPrepared : {false, true}) {
        CSkinCatalogue::ClearCache();
        if (bPrepared)
            CSkinCatalogue::Prepare(ids, false);
        for (UINT nId : ids) {
            const QPixmap pixmap = CSkinCatalogue::Pixmap(nId, SkinType::Bitmap, false);
            const QImage image = pixmap.toImage();
            bool bTranslucent = false;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    bTranslucent = bTranslucent || qAlpha(image.pixel(x, y)) != 255;
            }
            EXPECT_EQ(pixmap.hasAlphaChannel(), bTranslucent)
                << nId << (bPrepared ? " prepared" : "");
        }
    }
    CSkinCatalogue::ClearCache();
}

TEST(SkinCatalogue, SizesTheFormPins)
{
    struct Case
    {
        UINT nId;
        QSize size;
    };
    const Case cases[] = {{284, {1278, 728}}, {1151, {91, 210}}, {1153, {94, 203}},
                          {8741, {57, 18}},   {4949, {20, 15}},  {4303, {120, 21}},
                          {1274, {23, 18}}};
    for (const Case& c : cases)
        EXPECT_EQ(CSkinCatalogue::Size(c.nId), c.size) << c.nId;
}

TEST(SkinCatalogue, ImagesAreDrawnOnceAndCached)
{
    CSkinCatalogue::ClearCache();
    const int nBefore = CSkinCatalogue::DrawCount();
    const QPixmap first = CSkinCatalogue::Pixmap(1011);
    const QPixmap second = CSkinCatalogue::Pixmap(1011);
    EXPECT_EQ(CSkinCatalogue::DrawCount(), nBefore + 1);
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(CSkinCatalogue::CachedCount(), 1);
}

// Pictures drawn ahead on their own thread are the ones drawn when asked for, taken over
// once (each counts as one drawing), in either language; ids without a row are skipped.
TEST(SkinCatalogue, PreparedPicturesEqualTheOnesDrawnWhenAskedFor)
{
    const UINT ids[] = {284, 285, 4946, 1, 284};
    for (bool bChinese : {false, true}) {
        CSkinCatalogue::ClearCache();
        std::vector<QImage> drawn;
        for (UINT nId : {284u, 285u, 4946u})
            drawn.push_back(CSkinCatalogue::Pixmap(nId, SkinType::Bitmap, bChinese).toImage());
        CSkinCatalogue::ClearCache();
        const int nBefore = CSkinCatalogue::DrawCount();
        CSkinCatalogue::Prepare(ids, bChinese);
        std::size_t i = 0;
        for (UINT nId : {284u, 285u, 4946u})
            EXPECT_EQ(CSkinCatalogue::Pixmap(nId, SkinType::Bitmap, bChinese).toImage(), drawn[i++])
                << nId << (bChinese ? " Chinese" : " English");
        EXPECT_EQ(CSkinCatalogue::DrawCount(), nBefore + 3);
        EXPECT_EQ(CSkinCatalogue::CachedCount(), 3);
    }
    // Prepared but never asked for: clearing the cache waits for the drawing and drops it.
    CSkinCatalogue::Prepare(ids, false);
    CSkinCatalogue::ClearCache();
    EXPECT_EQ(CSkinCatalogue::CachedCount(), 0);
}

// For a scaled screen an image is drawn at the ratio, not enlarged: a face with words, a
// glyph button, a panel and a window-sized background at 2 and 1.5 have the row's logical
// size, the ratio's pixels, edges inside the pixel blocks an enlarged copy would fill with
// one colour, and, averaged back over the blocks at 2, the picture of ratio 1. Each ratio is
// cached apart.
TEST(SkinCatalogue, AScaledScreenGetsImagesDrawnAtItsRatio)
{
    CSkinCatalogue::ClearCache();
    const UINT ids[] = {1011, 4946, 1151, 284};
    for (UINT nId : ids) {
        SCOPED_TRACE(nId);
        const QSize size = CSkinCatalogue::Size(nId);
        const QImage one = CSkinCatalogue::Pixmap(nId, SkinType::Bitmap, false, 1.0)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
        for (qreal dRatio : {2.0, 1.5}) {
            const QPixmap pixmap = CSkinCatalogue::Pixmap(nId, SkinType::Bitmap, false, dRatio);
            // Whole pixels: at 1.5 an odd size takes the half pixel left over.
            EXPECT_EQ(pixmap.devicePixelRatio(), dRatio);
            EXPECT_EQ(pixmap.width(), static_cast<int>(std::ceil(size.width() * dRatio)));
            EXPECT_EQ(pixmap.height(), static_cast<int>(std::ceil(size.height() * dRatio)));
            if (dRatio == 2.0) {
                EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(size));
            }
            if (dRatio != 2.0)
                continue;
            const QImage two = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            int nUneven = 0;
            int nLargest = 0;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb block[] = {two.pixel(2 * x, 2 * y), two.pixel(2 * x + 1, 2 * y),
                                          two.pixel(2 * x, 2 * y + 1),
                                          two.pixel(2 * x + 1, 2 * y + 1)};
                    nUneven +=
                        !(block[0] == block[1] && block[0] == block[2] && block[0] == block[3]);
                    using Channel = int (*)(QRgb);
                    for (Channel channel :
                         std::initializer_list<Channel>{qRed, qGreen, qBlue, qAlpha}) {
                        int nSum = 0;
                        for (QRgb rgb : block)
                            nSum += channel(rgb);
                        nLargest =
                            std::max(nLargest, std::abs((nSum + 2) / 4 - channel(one.pixel(x, y))));
                    }
                }
            }
            EXPECT_GT(nUneven, 0);
            EXPECT_LT(nLargest, 160); // an anti-aliased edge may fall otherwise, nothing moves
        }
    }
    const int nCached = CSkinCatalogue::CachedCount();
    EXPECT_EQ(nCached, 3 * static_cast<int>(std::size(ids)));
    CSkinCatalogue::ClearCache();
}

TEST(SkinCatalogue, WordsFollowTheRowsLanguage)
{
    // The Chinese and English faces of one button differ by their words only.
    EXPECT_NE(CSkinCatalogue::Image(1011), CSkinCatalogue::Image(1013));
    EXPECT_NE(CSkinCatalogue::Image(285), CSkinCatalogue::Image(284));
    // A face without words looks the same in both languages.
    EXPECT_EQ(CSkinCatalogue::Image(4946, SkinType::Bitmap),
              CSkinCatalogue::Pixmap(4946, SkinType::Bitmap, true).toImage());
    // A row fixed to one language ignores the interface language.
    EXPECT_EQ(CSkinCatalogue::Pixmap(1011, SkinType::Bitmap, false).toImage(),
              CSkinCatalogue::Pixmap(1011, SkinType::Bitmap, true).toImage());
}

// Words drawn on a skin are whole (not shortened), inside the image, and at least as
// large as a 12-pixel Arial (letters of 9 pixels), in every language the row is drawn in,
// for every row of every table the catalogue knows. A face label the painter had to
// shorten counts, whatever the ellipsis it used looks like.
TEST(SkinCatalogue, EveryWordOnASkinIsWholeInsideAndReadable)
{
    const int nSmallest = CFont::PixelSizeForHeight(12);
    std::vector<std::string> faults;
    for (SkinType type : {SkinType::Bitmap, SkinType::Png, SkinType::Icon}) {
        for (std::span<const SkinDef> table : CSkinCatalogue::Tables(type)) {
            for (const SkinDef& skin : table) {
                for (const bool bChinese : {false, true}) {
                    if ((skin.lang == SkinLang::Chinese && !bChinese) ||
                        (skin.lang == SkinLang::English && bChinese))
                        continue;
                    CheckWordsOf(skin, bChinese, nSmallest, faults);
                }
            }
        }
    }
    std::string strFaults;
    for (const std::string& strFault : faults)
        strFaults += "  " + strFault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << strFaults;
}

// The check above sees a label shortened inside a face: a face far too narrow for its
// words fails it.
TEST(SkinCatalogue, TheWordCheckSeesAShortenedFace)
{
    const SkinDef narrow = {1,
                            SkinKind::Face,
                            30,
                            21,
                            SkinState::Normal,
                            SkinTone::Neutral,
                            SkinGlyph::None,
                            SkinLang::English,
                            IDS_ADV_DEFAULT,
                            0};
    std::vector<std::string> faults;
    CheckWordsOf(narrow, false, CFont::PixelSizeForHeight(12), faults);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].rfind("shortened: ", 0), 0u) << faults[0];
}

TEST(SkinCatalogue, AnUnknownIdDrawsAPlaceholderAndIsLoggedOnce)
{
    g_warnings.clear();
    QtMessageHandler previous = qInstallMessageHandler(CaptureWarnings);
    const QPixmap first = CSkinCatalogue::Pixmap(54321);
    const QPixmap second = CSkinCatalogue::Pixmap(54321);
    qInstallMessageHandler(previous);

    EXPECT_FALSE(CSkinCatalogue::Exists(54321));
    EXPECT_EQ(first.size(), CSkinCatalogue::kPlaceholderSize);
    EXPECT_GT(OpaquePixels(first.toImage()), 0);
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    ASSERT_EQ(g_warnings.size(), 1u);
    EXPECT_NE(g_warnings[0].find("54321"), std::string::npos);
    EXPECT_FALSE(CSkinCatalogue::Exists(285, SkinType::Png));
}

} // namespace
