#include "controls/base/CMemoryDC.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPixmap>
#include <QWidget>
#include <vector>

CMemoryDC::CMemoryDC(QPainter* pDC, const QRect* pRect, bool bBg)
    : m_pDC(pDC), m_bMemDC(pDC != nullptr && pDC->isActive() && !DrawsDirectly(pDC))
{
    Q_ASSERT(pDC != nullptr);
    if (pDC == nullptr)
        return;
    m_rect = pRect != nullptr ? pRect->normalized() : ClipBox();
    if (!m_bMemDC) {
        // Drawn directly: what is drawn still reaches only the covered area.
        if (pDC->isActive()) {
            pDC->save();
            pDC->setClipRect(m_rect, Qt::IntersectClip);
            m_bClipped = true;
        }
        return;
    }

    // The painter's combined transform takes logical coordinates to the target's pixels: on
    // a scaled screen (or an image of a pixel ratio above 1) it includes the ratio, which is
    // what it adds to the world transform.
    const QTransform toDevice = pDC->combinedTransform();
    m_rcDevice = toDevice.mapRect(m_rect);
    m_toPixels = pDC->worldTransform().inverted() * toDevice;
    const qreal dRatio = m_toPixels.m11() > 0 ? m_toPixels.m11() : 1.0;
    m_bitmap = QImage(m_rcDevice.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_bitmap.isNull()) {
        // Nothing to cover (an empty area): draw straight through.
        m_bMemDC = false;
        return;
    }
    m_bitmap.fill(pDC->background().color());
    if (bBg)
        CopyTargetContent(pDC->worldTransform().mapRect(m_rect), dRatio);

    // At the target's ratio, so that the off-screen painter works as the target's does (its
    // device has the ratio; lines, texts and images land on the same pixels); its world
    // transform takes the ratio back out of the combined one.
    m_bitmap.setDevicePixelRatio(dRatio);
    m_painter.begin(&m_bitmap);
    m_painter.setWorldTransform(toDevice *
                                QTransform::fromTranslate(-m_rcDevice.left(), -m_rcDevice.top()) *
                                QTransform::fromScale(1 / dRatio, 1 / dRatio));
    m_painter.setFont(pDC->font());
    m_painter.setBackground(pDC->background());
    m_painter.setRenderHints(pDC->renderHints());
}

CMemoryDC::~CMemoryDC()
{
    Flush();
}

void CMemoryDC::Flush()
{
    if (m_bClipped) {
        m_bClipped = false;
        m_pDC->restore();
    }
    if (!m_bMemDC || m_bCopied)
        return;
    m_bCopied = true;
    m_painter.end();
    // Pixel for pixel: a world transform that undoes the rest of the combined one.
    m_pDC->save();
    m_pDC->setWorldTransform(m_toPixels.inverted());
    m_pDC->setCompositionMode(QPainter::CompositionMode_Source);
    m_pDC->drawImage(m_rcDevice, m_bitmap, QRect(QPoint(0, 0), m_bitmap.size()));
    m_pDC->restore();
}

bool CMemoryDC::IsPrinting(const QPainter* pDC)
{
    return pDC != nullptr && dynamic_cast<QPagedPaintDevice*>(pDC->device()) != nullptr;
}

bool CMemoryDC::DrawsDirectly(const QPainter* pDC)
{
    if (pDC == nullptr)
        return false;
    if (IsPrinting(pDC))
        return true;
    const QPaintEngine* pEngine = pDC->paintEngine();
    return pEngine != nullptr && pEngine->type() != QPaintEngine::Raster;
}

QRect CMemoryDC::ClipBox() const
{
    // The whole device, narrowed to the part being painted (a widget's invalid region,
    // which the paint engine keeps in its own device's pixels, hence the device
    // transform with any redirection) and to the caller's own clip; logical coordinates.
    // A widget's size is in logical pixels, an image's or a pixmap's in its own.
    const QPaintDevice* pDevice = m_pDC->device();
    QRect rect = m_pDC->worldTransform().inverted().mapRect(
        pDevice->devType() == QInternal::Widget
            ? QRect(0, 0, pDevice->width(), pDevice->height())
            : QRectF(0, 0, pDevice->width() / pDevice->devicePixelRatioF(),
                     pDevice->height() / pDevice->devicePixelRatioF())
                  .toAlignedRect());
    if (const QPaintEngine* pEngine = m_pDC->paintEngine();
        pEngine != nullptr && !pEngine->systemClip().isEmpty())
        rect &= m_pDC->deviceTransform().inverted().mapRect(pEngine->systemClip().boundingRect());
    if (m_pDC->hasClipping())
        rect &= m_pDC->clipBoundingRect().toAlignedRect();
    return rect;
}

void CMemoryDC::CopyTargetContent(const QRect& rcOnDevice, qreal dRatio)
{
    QPaintDevice* pDevice = m_pDC->device();
    switch (pDevice->devType()) {
    case QInternal::Image:
        m_bitmap = static_cast<QImage*>(pDevice)
                       ->copy(m_rcDevice)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return;
    case QInternal::Pixmap:
        m_bitmap = static_cast<QPixmap*>(pDevice)
                       ->toImage()
                       .copy(m_rcDevice)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return;
    case QInternal::Widget:
        break;
    default:
        return; // the plain fill stands
    }
    // A widget's own pixels cannot be read back while it paints; what shows through its
    // transparent parts is what its ancestors paint there. Render them, outermost first,
    // each without its children (so the widget itself is not drawn again).
    // In the widget's logical coordinates (rcOnDevice), drawn at the target's ratio.
    auto* pWidget = static_cast<QWidget*>(pDevice);
    std::vector<QWidget*> ancestors;
    for (QWidget* p = pWidget->parentWidget(); p != nullptr;
         p = p->isWindow() ? nullptr : p->parentWidget())
        ancestors.insert(ancestors.begin(), p);
    if (ancestors.empty())
        return;
    m_bitmap.fill(Qt::transparent);
    m_bitmap.setDevicePixelRatio(dRatio);
    for (QWidget* pAncestor : ancestors) {
        const QPoint at = pWidget->mapTo(pAncestor, rcOnDevice.topLeft());
        pAncestor->render(&m_bitmap, QPoint(), QRegion(QRect(at, rcOnDevice.size())),
                          QWidget::DrawWindowBackground);
    }
}
