// A paint device that keeps the texts drawn on it, with their fonts and where their
// letters lie, and the pictures drawn on it (which ones and where), and draws nothing
// else. Tests render a widget or paint a skin into it to see whether every text is whole,
// inside its area and readable; the words a picture carries (a skin's) are found from the
// picture's key.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <vector>

struct DrawnText
{
    QString strText;
    QFont font;
    QRectF rcInk;    // the letters' extent in the device's pixels
    QRectF rcClip;   // the painter's clip then, in the device's pixels (empty: none)
    QString strSkin; // the skin whose words these are ("": drawn as text)
};

// A picture (pixmap or image) drawn on the device: the part rcSource of it, into rcTarget.
struct DrawnPicture
{
    qint64 nKey;     // the picture's cache key
    QSizeF size;     // the whole picture's size
    QRectF rcSource; // in the picture's pixels
    QRectF rcTarget; // in the device's pixels (where the painter's transform put it)
    QRectF rcClip;   // the painter's clip then, in the device's pixels (empty: none)
};

// A paint engine that keeps the texts drawn with it and nothing else.
class CTextEngine : public QPaintEngine
{
public:
    CTextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
        if (dirty & QPaintEngine::DirtyClipEnabled)
            m_bClip = state.isClipEnabled();
        if (dirty & (QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath)) {
            const QRectF rc = (dirty & QPaintEngine::DirtyClipPath)
                                  ? state.clipPath().boundingRect()
                                  : QRectF(state.clipRegion().boundingRect());
            const QRectF rcDevice = state.transform().mapRect(rc);
            switch (state.clipOperation()) {
            case Qt::NoClip:
                m_bClip = false;
                break;
            case Qt::ReplaceClip:
                m_rcClip = rcDevice;
                m_bClip = true;
                break;
            case Qt::IntersectClip:
                m_rcClip = m_bClip ? (m_rcClip & rcDevice) : rcDevice;
                m_bClip = true;
                break;
            }
        }
    }
    void drawTextItem(const QPointF& pt, const QTextItem& item) override
    {
        const QRectF rcInk = QFontMetricsF(item.font()).tightBoundingRect(item.text());
        m_texts.push_back({item.text(), item.font(), m_transform.mapRect(rcInk.translated(pt)),
                           m_bClip ? m_rcClip : QRectF(), QString()});
    }
    void drawPixmap(const QRectF& rcTarget, const QPixmap& pixmap, const QRectF& rcSource) override
    {
        m_pictures.push_back({pixmap.cacheKey(), QSizeF(pixmap.size()), rcSource,
                              m_transform.mapRect(rcTarget), m_bClip ? m_rcClip : QRectF()});
    }
    void drawImage(const QRectF& rcTarget, const QImage& image, const QRectF& rcSource,
                   Qt::ImageConversionFlags) override
    {
        m_pictures.push_back({image.cacheKey(), QSizeF(image.size()), rcSource,
                              m_transform.mapRect(rcTarget), m_bClip ? m_rcClip : QRectF()});
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}

    std::vector<DrawnText> m_texts;
    std::vector<DrawnPicture> m_pictures;

private:
    QTransform m_transform;
    bool m_bClip = false;
    QRectF m_rcClip;
};

class CTextRecorder : public QPaintDevice
{
public:
    explicit CTextRecorder(QSize size) : m_size(size) {}
    ~CTextRecorder() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<DrawnText>& Texts() const { return m_engine.m_texts; }
    const std::vector<DrawnPicture>& Pictures() const { return m_engine.m_pictures; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    mutable CTextEngine m_engine;
};
