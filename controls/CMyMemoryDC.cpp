/*
 * Buffers drawing in a pixmap the size of the area and copies it to the target at the area's
 * top-left on destruction; printers and empty areas draw straight into the target and nothing is
 * copied.
 */
#include "controls/CMyMemoryDC.h"

#include <QPaintDevice>

CMyMemoryDC::CMyMemoryDC(QPainter& target, const QRect& rcArea) : m_target(target), m_rect(rcArea)
{
    const QPaintDevice* pDevice = target.device();
    const bool bPrinter = pDevice != nullptr && pDevice->devType() == QInternal::Printer;
    if (bPrinter || rcArea.isEmpty()) {
        m_pPainter = &m_target;
        return;
    }
    m_bMemDC = true;
    m_bitmap = QPixmap(rcArea.size());
    m_memPainter.emplace(&m_bitmap);
    // Drawing uses the target's coordinates.
    m_memPainter->translate(-rcArea.topLeft());
    m_memPainter->setFont(target.font());
    m_pPainter = &*m_memPainter;
}

CMyMemoryDC::~CMyMemoryDC()
{
    if (!m_bMemDC)
        return;
    // The pixmap's painter must end before the pixmap is drawn.
    m_memPainter->end();
    m_target.drawPixmap(m_rect.topLeft(), m_bitmap);
}
