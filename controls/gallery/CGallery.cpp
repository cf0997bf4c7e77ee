/*
 * Collects the sections that static Registrar objects add, and renders them as an English page and
 * a Chinese page side by side with a one-pixel line between them. RenderPage switches g_bChineseUi
 * for the life of an off-screen page, so Text() and the section builders pick that page's
 * language. It lets pending events run, grabs the page, then restores the previous flag.
 */
#include "controls/gallery/CGallery.h"

#include "model/image/ModelGlobals.h"
#include "res/CFont.h"
#include "res/CSkinPalette.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>

using namespace SkinPalette;

namespace {

// A function-local static is built on its first call, so Registrar objects constructed during any
// translation unit's static initialisation find it ready.
std::vector<GallerySection>& Registry()
{
    static std::vector<GallerySection> sections;
    return sections;
}

constexpr int kMargin = 16;   // page edge to section frame
constexpr int kInset = 14;    // section frame to content
constexpr int kTitleH = 30;   // section title band
constexpr int kHeadingH = 54; // page heading
constexpr int kSectionGap = 14;

// The page of one language: a heading, then each section in a frame with its title.
class CGalleryPage : public QWidget
{
public:
    explicit CGalleryPage(bool bChinese) : m_bChinese(bChinese)
    {
        // show() then lays out and paints the page without it appearing, which grab needs.
        setAttribute(Qt::WA_DontShowOnScreen);
        setAccessibleName(QStringLiteral("Control gallery"));
        int y = kHeadingH;
        for (const GallerySection& section : CGallery::Sections()) {
            auto* pContent = new QWidget(this);
            // The builder fills and sizes the content widget; its height is read only after
            // building.
            section.pfnBuild(pContent);
            pContent->move(kMargin + kInset, y + kTitleH);
            const QRect frame(kMargin, y, CGallery::kPageWidth - 2 * kMargin,
                              kTitleH + pContent->height() + kInset);
            m_frames.push_back(
                {frame, QString::fromUtf8(bChinese ? section.pszTitleCn : section.pszTitleEn)});
            // With content 100 high, a frame at y 54 is 30+100+14 = 144 high and ends at 197, so
            // the next section starts at 212.
            y = frame.bottom() + 1 + kSectionGap;
        }
        // The last section gap is replaced by the bottom margin.
        setFixedSize(CGallery::kPageWidth, y - kSectionGap + kMargin);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor::fromRgba(kDialogBack));

        painter.setFont(CFont::MakeFont(-18, 700));
        painter.setPen(QColor::fromRgba(kInk));
        // The heading and the language label share one rect, one aligned left and one aligned
        // right.
        painter.drawText(QRect(kMargin, 12, width() - 2 * kMargin, 24),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         m_bChinese ? QStringLiteral("控件一览") : QStringLiteral("Controls"));
        painter.setFont(CFont::MakeFont(-12, 400));
        painter.setPen(QColor::fromRgba(kInkMuted));
        painter.drawText(
            QRect(kMargin, 12, width() - 2 * kMargin, 24), Qt::AlignRight | Qt::AlignVCenter,
            m_bChinese ? QStringLiteral("中文界面") : QStringLiteral("English interface"));

        for (const auto& [frame, strTitle] : m_frames) {
            // Shrinking by half a pixel puts the 1-pixel antialiased edges on pixel centres.
            const QRectF box = QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5);
            painter.setPen(QPen(QColor::fromRgba(kLine), 1));
            painter.setBrush(QColor::fromRgba(kPanel));
            painter.drawRoundedRect(box, 6, 6);
            painter.setPen(QPen(QColor::fromRgba(kAccent), 2));
            painter.drawLine(QPointF(box.left() + kInset, box.top() + kTitleH - 6),
                             QPointF(box.left() + kInset + 22, box.top() + kTitleH - 6));
            painter.setFont(CFont::MakeFont(-13, 700));
            painter.setPen(QColor::fromRgba(kInk));
            painter.drawText(
                QRectF(box.left() + kInset, box.top() + 4, box.width() - 2 * kInset, kTitleH - 12),
                Qt::AlignLeft | Qt::AlignVCenter, strTitle);
        }
    }

private:
    bool m_bChinese;
    std::vector<std::pair<QRect, QString>> m_frames;
};

void Settle()
{
    // Five rounds of up to 10 ms let pending layout and paint events run before the grab.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

CGallery::Registrar::Registrar(const GallerySection& section)
{
    Registry().push_back(section);
}

std::vector<GallerySection> CGallery::Sections()
{
    std::vector<GallerySection> sections = Registry();
    // stable_sort keeps the registration order among sections with equal nOrder.
    std::stable_sort(
        sections.begin(), sections.end(),
        [](const GallerySection& a, const GallerySection& b) { return a.nOrder < b.nOrder; });
    return sections;
}

QString CGallery::Text(const char* pszEnglish, const char* pszChinese)
{
    // The flag is read at call time, so strings built during RenderPage follow the page's
    // language.
    return QString::fromUtf8(g_bChineseUi.load() != 0 ? pszChinese : pszEnglish);
}

QImage CGallery::RenderPage(bool bChinese)
{
    const int bWasChinese = g_bChineseUi.exchange(bChinese ? 1 : 0);
    QImage image;
    {
        CGalleryPage page(bChinese);
        page.show();
        Settle();
        image = page.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // The page is destroyed at the end of the block above, before the flag is restored.
    g_bChineseUi.store(bWasChinese);
    return image;
}

QImage CGallery::Render()
{
    const QImage english = RenderPage(false);
    const QImage chinese = RenderPage(true);
    // One extra column holds the separator; the shorter page leaves a strip filled with the dialog
    // background.
    QImage image(english.width() + chinese.width() + 1,
                 std::max(english.height(), chinese.height()), QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(kDialogBack));
    QPainter painter(&image);
    painter.drawImage(0, 0, english);
    painter.fillRect(english.width(), 0, 1, image.height(), QColor::fromRgba(kLine));
    painter.drawImage(english.width() + 1, 0, chinese);
    return image;
}
