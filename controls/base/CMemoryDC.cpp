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

    const QTransform toDevice = pDC->combinedTransform();
    m_rcDevice = toDevice.mapRect(m_rect);
    const qreal dRatio = pDC->device()->devicePixelRatioF();
    m_bitmap =
        QImage((QSizeF(m_rcDevice.size()) * dRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    m_bitmap.setDevicePixelRatio(dRatio);
    if (m_bitmap.isNull()) {
        // Nothing to cover (an empty area): draw straight through.
        m_bMemDC = false;
        return;
    }
    m_bitmap.fill(pDC->background().color());
    if (bBg)
        CopyTargetContent();

    m_painter.begin(&m_bitmap);
    m_painter.setTransform(toDevice *
                           QTransform::fromTranslate(-m_rcDevice.left(), -m_rcDevice.top()));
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
    m_pDC->save();
    m_pDC->resetTransform();
    m_pDC->setCompositionMode(QPainter::CompositionMode_Source);
    m_pDC->drawImage(m_rcDevice.topLeft(), m_bitmap);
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
    const QPaintDevice* pDevice = m_pDC->device();
    QRect rect = m_pDC->combinedTransform().inverted().mapRect(
        QRect(0, 0, pDevice->width(), pDevice->height()));
    if (const QPaintEngine* pEngine = m_pDC->paintEngine();
        pEngine != nullptr && !pEngine->systemClip().isEmpty())
        rect &= m_pDC->deviceTransform().inverted().mapRect(pEngine->systemClip().boundingRect());
    if (m_pDC->hasClipping())
        rect &= m_pDC->clipBoundingRect().toAlignedRect();
    return rect;
}

void CMemoryDC::CopyTargetContent()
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
    auto* pWidget = static_cast<QWidget*>(pDevice);
    std::vector<QWidget*> ancestors;
    for (QWidget* p = pWidget->parentWidget(); p != nullptr;
         p = p->isWindow() ? nullptr : p->parentWidget())
        ancestors.insert(ancestors.begin(), p);
    if (ancestors.empty())
        return;
    m_bitmap.fill(Qt::transparent);
    for (QWidget* pAncestor : ancestors) {
        const QPoint at = pWidget->mapTo(pAncestor, m_rcDevice.topLeft());
        pAncestor->render(&m_bitmap, QPoint(), QRegion(QRect(at, m_rcDevice.size())),
                          QWidget::DrawWindowBackground);
    }
}
