/*
 * Lays out and paints one row of a gallery section. AddCell only records a control and its
 * caption. LayoutCells later gives each cell a stage rectangle and centres its control on it, and
 * paintEvent draws the label, each stage's backdrop and each caption from those rectangles.
 * StackRows runs the layout for every row of a section, so cells must be added and controls sized
 * before it is called; until then the stage rectangles stay empty. Hover and Press put a control
 * into a mouse state by sending it synthetic events at its centre.
 */
#include "controls/gallery/CGalleryRow.h"

#include "controls/gallery/CGallery.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPalette.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

using namespace SkinPalette;

namespace {

constexpr int kPad = 10;      // stage padding around a control
constexpr int kCaptionH = 16; // caption line under a stage
constexpr int kGap = 8;       // between cells
constexpr int kLineGap = 10;  // between lines of cells
constexpr int kMinStageW = 64;

// One font for measuring captions in LayoutCells and for drawing them in paintEvent, so the
// measured widths match the drawn text.
QFont CaptionFont()
{
    return CFont::MakeFont(-11, 400);
}

void SendMouse(QWidget* pControl, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPointF local(pControl->width() / 2.0, pControl->height() / 2.0);
    QMouseEvent event(type, local, pControl->mapToGlobal(local), button, buttons, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the control has changed state before the
    // gallery paints it.
    QApplication::sendEvent(pControl, &event);
}

} // namespace

CGalleryRow::CGalleryRow(QWidget* pParent, const QString& strLabel, Backdrop backdrop, UINT nSkinId)
    : QWidget(pParent), m_strLabel(strLabel), m_backdrop(backdrop), m_nSkinId(nSkinId)
{
    setAccessibleName(strLabel);
}

void CGalleryRow::AddCell(QWidget* pControl, const QString& strCaption)
{
    // The stage rectangle stays empty until LayoutCells runs.
    m_cells.push_back({pControl, strCaption, {}});
}

void CGalleryRow::LayoutCells()
{
    // Every stage of the row has the same height: the tallest control plus padding on both sides.
    // Example: controls 18 and 20 px tall give stages 40 px tall.
    const QFontMetrics metrics(CaptionFont());
    int nStageH = 0;
    for (const Cell& cell : m_cells)
        nStageH = std::max(nStageH, cell.pControl->height() + 2 * kPad);

    int x = kLabelWidth;
    int y = 0;
    for (Cell& cell : m_cells) {
        // The width is the largest of control plus padding, caption plus 8, and the minimum.
        // Example: a 64 px edit gives 84, and a short caption does not change that.
        const int nW = std::max({cell.pControl->width() + 2 * kPad,
                                 metrics.horizontalAdvance(cell.strCaption) + 8, kMinStageW});
        // A cell wraps only when it is not the first on its line, so a cell wider than the row
        // stays on a line of its own instead of wrapping forever. Example: the content width is
        // 600; after a 300 px cell x is 118 + 308 = 426, and a second 300 px cell would reach 726,
        // so it starts a new line.
        if (x > kLabelWidth && x + nW > CGallery::kContentWidth) {
            x = kLabelWidth;
            y += nStageH + kCaptionH + kLineGap;
        }
        cell.rcStage = QRect(x, y, nW, nStageH);
        // Integer division puts an odd leftover pixel on the right or bottom side.
        cell.pControl->move(x + (nW - cell.pControl->width()) / 2,
                            y + (nStageH - cell.pControl->height()) / 2);
        x += nW + kGap;
    }
    // The height is the last line's top plus one stage and one caption. A row without cells is 16
    // px tall.
    setFixedSize(CGallery::kContentWidth, y + nStageH + kCaptionH);
}

void CGalleryRow::StackRows(QWidget* pContent)
{
    int y = 0;
    // children() lists children in the order they were created, so rows stack in creation order.
    // Other children, such as a model holder, are skipped.
    for (QObject* pChild : pContent->children()) {
        auto* pRow = dynamic_cast<CGalleryRow*>(pChild);
        if (pRow == nullptr)
            continue;
        pRow->LayoutCells();
        pRow->move(0, y);
        y += pRow->height() + kLineGap + 4;
    }
    // Removes the spacing added after the last row; content with no rows gets height 0.
    pContent->setFixedSize(CGallery::kContentWidth, std::max(0, y - kLineGap - 4));
}

void CGalleryRow::Hover(QWidget* pControl)
{
    SendMouse(pControl, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
}

void CGalleryRow::Press(QWidget* pControl)
{
    // The move comes first, so the control sees the pointer over it before the press. No release
    // follows, so the control stays pressed.
    Hover(pControl);
    SendMouse(pControl, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
}

QRect CGalleryRow::StageRect() const
{
    // Uniting with a null rectangle yields the other rectangle, so the result bounds only the
    // laid-out stages.
    QRect rect;
    for (const Cell& cell : m_cells)
        rect |= cell.rcStage;
    return rect;
}

void CGalleryRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The row's label, beside the first line of cells.
    const QRect stages = StageRect();
    // The label is centred on the first line of stages. With no cells it uses the whole row
    // height.
    const int nFirstLineH = m_cells.empty() ? height() : m_cells.front().rcStage.height();
    painter.setFont(CFont::MakeFont(-12, 400));
    painter.setPen(QColor::fromRgba(kInk));
    painter.drawText(QRect(0, stages.top(), kLabelWidth - 10, nFirstLineH),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_strLabel);

    for (const Cell& cell : m_cells) {
        // The half-pixel inset puts the 1 px antialiased frame on pixel centres inside the stage.
        const QRectF tile = QRectF(cell.rcStage).adjusted(0.5, 0.5, -0.5, -0.5);
        // save and restore keep the skin clip path and the backdrop brush from reaching the
        // caption drawn next.
        painter.save();
        switch (m_backdrop) {
        case Backdrop::Dialog:
            painter.setPen(QPen(QColor::fromRgba(kLine), 1));
            painter.setBrush(QColor::fromRgba(kDialogBack));
            painter.drawRoundedRect(tile, 4, 4);
            break;
        case Backdrop::Panel:
            painter.setPen(QPen(QColor::fromRgba(kLine), 1));
            painter.setBrush(QColor::fromRgba(kPanelLight));
            painter.drawRoundedRect(tile, 4, 4);
            break;
        case Backdrop::Header: {
            QLinearGradient band(tile.topLeft(), tile.bottomLeft());
            band.setColorAt(0.0, QColor::fromRgba(kHeaderTop));
            band.setColorAt(1.0, QColor::fromRgba(kHeaderBottom));
            painter.setPen(QPen(QColor::fromRgba(kHeaderEdge), 1));
            painter.setBrush(band);
            painter.drawRoundedRect(tile, 4, 4);
            break;
        }
        case Backdrop::Gradient: {
            QLinearGradient band(tile.topLeft(), tile.bottomRight());
            band.setColorAt(0.0, QColor(0xE4, 0xEA, 0xF8));
            band.setColorAt(1.0, QColor(0xB9, 0xC4, 0xDE));
            painter.setPen(QPen(QColor::fromRgba(kLine), 1));
            painter.setBrush(band);
            painter.drawRoundedRect(tile, 4, 4);
            break;
        }
        case Backdrop::Skin: {
            QPainterPath clip;
            clip.addRoundedRect(tile, 4, 4);
            painter.setClipPath(clip);
            painter.drawPixmap(cell.rcStage, CSkinCatalogue::Pixmap(m_nSkinId));
            break;
        }
        }
        painter.restore();

        painter.setFont(CaptionFont());
        painter.setPen(QColor::fromRgba(kInkMuted));
        // QRect::bottom() is the stage's last row, so the caption box starts just below it and
        // reaches half a gap past each side.
        painter.drawText(QRect(cell.rcStage.left() - kGap / 2, cell.rcStage.bottom() + 1,
                               cell.rcStage.width() + kGap, kCaptionH),
                         Qt::AlignHCenter | Qt::AlignVCenter, cell.strCaption);
    }
}
