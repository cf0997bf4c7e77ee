/*
 * Paints the colour list's header: paintSection fills each section with gradient stripes and draws
 * its caption, and paintEvent carries the stripes over the empty area right of the last section.
 * Captions and alignment codes sit in two parallel lists that only AddColumn fills and
 * ResetCaptions empties together, looked up by logical section index. Setters repaint or relayout
 * at once; the stored font size is only kept for its getters.
 */
#include "controls/lists/CHeaderCtrlCl.h"

#include "res/CUiLanguage.h"
#include "res/ProgramColors.h"
#include "res/ProgramObjects.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kCaptionInset = 3;

} // namespace

CHeaderCtrlCl::CHeaderCtrlCl(QWidget* pParent) : QHeaderView(Qt::Horizontal, pParent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(0);
}

CHeaderCtrlCl::~CHeaderCtrlCl() = default;

void CHeaderCtrlCl::AddColumn(const QString& strCaption, QChar chAlignCode)
{
    m_arrCaptions.append(strCaption);
    m_strAlignCodes.append(chAlignCode);
    viewport()->update();
}

void CHeaderCtrlCl::ResetCaptions()
{
    m_arrCaptions.clear();
    m_strAlignCodes.clear();
    viewport()->update();
}

void CHeaderCtrlCl::SetGradient(int nRed, int nGreen, int nBlue, int nStep)
{
    m_nTopRed = nRed;
    m_nTopGreen = nGreen;
    m_nTopBlue = nBlue;
    m_nGradientStep = nStep;
    viewport()->update();
}

void CHeaderCtrlCl::SetHeightFactor(float fFactor)
{
    m_fHeightFactor = fFactor;
    updateGeometry();
    // Asks the owning view to relayout so the new height takes effect; the call has no effect when
    // the parent has no such slot.
    if (parentWidget() != nullptr)
        QMetaObject::invokeMethod(parentWidget(), "updateGeometries");
}

void CHeaderCtrlCl::StoreFontSize(int nHeight, int nWidth)
{
    m_nCaptionFontHeight = nHeight;
    m_nCaptionFontWidth = nWidth;
}

void CHeaderCtrlCl::SetCaptionColor(COLORREF cr)
{
    m_clrCaption = cr;
    viewport()->update();
}

QString CHeaderCtrlCl::Caption(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_arrCaptions.size() ? m_arrCaptions[nColumn] : QString();
}

QChar CHeaderCtrlCl::AlignCode(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_strAlignCodes.size() ? m_strAlignCodes[nColumn] : QChar('1');
}

QColor CHeaderCtrlCl::StripeColor(int nLine) const
{
    const int nDrop = m_nGradientStep * nLine;
    return QColor(std::clamp(m_nTopRed - nDrop, 0, 255), std::clamp(m_nTopGreen - nDrop, 0, 255),
                  std::clamp(m_nTopBlue - nDrop, 0, 255));
}

int CHeaderCtrlCl::ScaledHeight(int nHeight, float fFactor)
{
    // For instance a height of 23 with factor 1.5 gives 34.5, truncated to 34.
    return static_cast<int>(static_cast<float>(nHeight) * fFactor);
}

QSize CHeaderCtrlCl::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(ScaledHeight(size.height(), m_fHeightFactor));
    return size;
}

void CHeaderCtrlCl::PaintGradient(QPainter& painter, const QRect& rc) const
{
    // The line index restarts at rc's top, so each section begins with the top colour.
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        painter.fillRect(QRect(rc.left(), y, rc.width(), 1), StripeColor(y - rc.top()));
}

void CHeaderCtrlCl::paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const
{
    if (!rect.isValid())
        return;
    pPainter->save();
    // The section's leftmost pixel column is left unpainted.
    PaintGradient(*pPainter, rect.adjusted(1, 0, 0, 0));

    const QFont& font = CUiLanguage::IsChinese() ? g_fontBold16.Font() : g_fontList16.Font();
    pPainter->setFont(font);
    pPainter->setPen(ColorRefToQColor(m_clrCaption));
    QRect rcText = rect;
    int nAlign = Qt::AlignHCenter;
    const QChar chCode = AlignCode(nLogicalIndex);
    if (chCode == QChar('0')) {
        nAlign = Qt::AlignLeft;
        rcText.setLeft(rcText.left() + kCaptionInset);
    } else if (chCode == QChar('2')) {
        nAlign = Qt::AlignRight;
        rcText.setRight(rcText.right() - kCaptionInset);
    }
    // The text is top-aligned after this shift, which centres the font's line height: a 30-pixel
    // section with a 19-pixel font moves down 5.
    rcText.translate(0, (rect.height() - QFontMetrics(font).height()) / 2);
    pPainter->drawText(rcText, nAlign | Qt::AlignTop | Qt::TextSingleLine, Caption(nLogicalIndex));
    pPainter->restore();
}

void CHeaderCtrlCl::paintEvent(QPaintEvent* pEvent)
{
    QHeaderView::paintEvent(pEvent);
    if (count() == 0)
        return;
    // The last visual section, which may differ from the last logical one.
    const int nLast = logicalIndex(count() - 1);
    const int nRight = sectionViewportPosition(nLast) + sectionSize(nLast);
    if (nRight + 1 >= viewport()->width())
        return;
    QPainter painter(viewport());
    // With the last section ending at 300 in a 400-wide viewport, the stripes fill x 301 to 399.
    PaintGradient(painter, QRect(nRight + 1, 0, viewport()->width() - nRight - 1, height()));
}
