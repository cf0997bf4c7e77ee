/*
 * Turns the plain list into the colour list: a CHeaderCtrlCl replaces the header, and a delegate
 * paints each cell in colours chosen from four record lists (column and cell, background and
 * text). Records are kept in vectors searched in order; setting a colour updates the first
 * matching record or appends one, and every colour setter repaints. A cell's colour starts from
 * the list default, then a column record, then a cell record, each overriding the one before.
 * Header settings are passed on to the header control.
 */
#include "controls/lists/CListCtrlCl.h"

#include "controls/lists/CHeaderCtrlCl.h"
#include "res/CUiLanguage.h"
#include "res/ProgramColors.h"
#include "res/ProgramObjects.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kTextInset = 2; // the label's room beside the cell's edges

// The font of the cells and the captions in the interface language.
const QFont& ListFont()
{
    return CUiLanguage::IsChinese() ? g_fontBold16.Font() : g_fontList16.Font();
}

// Paints a cell as the colour list's records say.
class CColourItemDelegate : public QStyledItemDelegate
{
public:
    explicit CColourItemDelegate(CListCtrlCl* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const int nRow = index.row();
        const int nCol = index.column();
        const bool bSelected = (option.state & QStyle::State_Selected) != 0;
        pPainter->save();
        // A selected cell takes the palette's highlight instead of its own background, but its
        // text keeps the cell's text colour.
        pPainter->fillRect(option.rect, bSelected
                                            ? m_pList->palette().color(QPalette::Highlight)
                                            : ColorRefToQColor(m_pList->CellBackColor(nRow, nCol)));
        // Cell text follows the header's alignment codes, not the list's column formats.
        const QChar chCode = m_pList->GetHeaderCtrlCl()->AlignCode(nCol);
        const int nAlign = chCode == QChar('0')   ? Qt::AlignLeft
                           : chCode == QChar('2') ? Qt::AlignRight
                                                  : Qt::AlignHCenter;
        const QFont& font = ListFont();
        QRect rcText = option.rect.adjusted(kTextInset, 0, -kTextInset, 0);
        // Shifted so the top-aligned line sits centred in the cell.
        rcText.translate(0, (rcText.height() - QFontMetrics(font).height()) / 2);
        pPainter->setFont(font);
        pPainter->setPen(ColorRefToQColor(m_pList->CellForeColor(nRow, nCol)));
        pPainter->drawText(rcText, nAlign | Qt::AlignTop | Qt::TextSingleLine,
                           index.data(Qt::DisplayRole).toString());
        pPainter->restore();
    }

private:
    CListCtrlCl* m_pList;
};

const CellColorRecord* Find(const std::vector<CellColorRecord>& records, int nRow, int nCol,
                            bool bColumnOnly)
{
    for (const CellColorRecord& record : records) {
        // Column lists match on the column alone; cell lists need both row and column.
        if (record.nCol == nCol && (bColumnOnly || record.nRow == nRow))
            return &record;
    }
    return nullptr;
}

} // namespace

CListCtrlCl::CListCtrlCl(QWidget* pParent)
    : CListCtrl(pParent), m_pHeaderCtrl(new CHeaderCtrlCl(this))
{
    // setHorizontalHeader replaces the header that CListCtrl set up, so the header settings are
    // applied again.
    setHorizontalHeader(m_pHeaderCtrl);
    SetUpHeader(m_pHeaderCtrl);
    m_pHeaderCtrl->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new CColourItemDelegate(this));
}

CListCtrlCl::~CListCtrlCl() = default;

int CListCtrlCl::InsertColumn(int nCol, const QString& strHeading, int nFormat, int nWidth)
{
    // LVCFMT_LEFT maps to '0' and LVCFMT_RIGHT to '2'; any other format, centre included, maps to
    // the centred '1'.
    QChar chCode('1');
    if (nFormat == LVCFMT_LEFT)
        chCode = QChar('0');
    else if (nFormat == LVCFMT_RIGHT)
        chCode = QChar('2');
    // The header keeps its own caption list, so both it and the table's header item get the
    // heading.
    m_pHeaderCtrl->AddColumn(strHeading, chCode);
    return CListCtrl::InsertColumn(nCol, strHeading, nFormat, nWidth);
}

int CListCtrlCl::FittingWidth(const QString& strText) const
{
    // The letters (their ink can reach a pixel beyond their advance on either side), the
    // insets on both sides and the grid line at the cell's right edge; a header caption
    // has as much room (its inset is at most 3 on one side).
    const QFontMetricsF metrics(ListFont());
    const qreal rLetters =
        std::max(metrics.horizontalAdvance(strText), metrics.tightBoundingRect(strText).width());
    // Example: letters 40.3 pixels wide round up to 41, plus 2 for ink overhang, 4 for both insets
    // and 1 for the grid line, giving 48.
    return static_cast<int>(std::ceil(rLetters)) + 2 + 2 * kTextInset + 1;
}

BOOL CListCtrlCl::ResetHeaderCaptions()
{
    m_pHeaderCtrl->ResetCaptions();
    return TRUE;
}

void CListCtrlCl::SetHeaderGradient(int nRed, int nGreen, int nBlue, int nStep)
{
    m_pHeaderCtrl->SetGradient(nRed, nGreen, nBlue, nStep);
}

void CListCtrlCl::SetHeaderScale(float fFactor)
{
    m_pHeaderCtrl->SetHeightFactor(fFactor);
    // The list relayouts so that its viewport follows the header's new height.
    updateGeometries();
}

void CListCtrlCl::StoreHeaderFontSize(int nHeight, int nWidth)
{
    m_pHeaderCtrl->StoreFontSize(nHeight, nWidth);
}

void CListCtrlCl::SetHeaderCaptionColor(COLORREF cr)
{
    m_pHeaderCtrl->SetCaptionColor(cr);
}

void CListCtrlCl::SetRowHeight(int nHeight)
{
    // Stored even when not positive, though only a positive height reaches the rows.
    m_nRowPixels = nHeight;
    if (m_nRowPixels > 0)
        SetItemHeight(m_nRowPixels);
}

BOOL CListCtrlCl::SetTextColor(COLORREF cr)
{
    // Kept as the default cell text colour, used before any column or cell record is consulted.
    m_clrDefaultFore = cr;
    return CListCtrl::SetTextColor(cr);
}

void CListCtrlCl::StoreFontSize(int nHeight, int nWidth)
{
    m_nFontHeight = nHeight;
    m_nFontWidth = nWidth;
}

void CListCtrlCl::SetRecord(std::vector<CellColorRecord>& records, int nRow, int nCol, COLORREF cr,
                            bool bColumnOnly)
{
    for (CellColorRecord& record : records) {
        if (record.nCol == nCol && (bColumnOnly || record.nRow == nRow)) {
            // For column records the row is rewritten too, though column lookups ignore it.
            record.nRow = nRow;
            record.clr = cr;
            return;
        }
    }
    // Only a missing match appends, so each column (or cell) has at most one record per list.
    records.push_back({nRow, nCol, cr});
}

void CListCtrlCl::SetColumnBackColor(int nCol, COLORREF cr)
{
    SetRecord(m_lstColumnBack, 0, nCol, cr, true);
    viewport()->update();
}

void CListCtrlCl::SetColumnForeColor(int nCol, COLORREF cr)
{
    SetRecord(m_lstColumnFore, 0, nCol, cr, true);
    viewport()->update();
}

void CListCtrlCl::SetItemBkColor(int nCol, int nRow, COLORREF cr)
{
    SetRecord(m_lstCellBack, nRow, nCol, cr, false);
    viewport()->update();
}

void CListCtrlCl::SetCellForeColor(int nCol, int nRow, COLORREF cr)
{
    SetRecord(m_lstCellFore, nRow, nCol, cr, false);
    viewport()->update();
}

void CListCtrlCl::SetRowBackColor(int nRow, COLORREF cr)
{
    // Writes one cell record per current column; columns added later get no colour from this call.
    for (int nCol = 0; nCol < columnCount(); ++nCol)
        SetRecord(m_lstCellBack, nRow, nCol, cr, false);
    viewport()->update();
}

void CListCtrlCl::SetRowForeColor(int nRow, COLORREF cr)
{
    for (int nCol = 0; nCol < columnCount(); ++nCol)
        SetRecord(m_lstCellFore, nRow, nCol, cr, false);
    viewport()->update();
}

bool CListCtrlCl::LookupColumnBackColor(int nCol, COLORREF& cr) const
{
    // Column lookups pass row 0, which the column-only search ignores.
    const CellColorRecord* pRecord = Find(m_lstColumnBack, 0, nCol, true);
    if (pRecord != nullptr)
        cr = pRecord->clr;
    return pRecord != nullptr;
}

bool CListCtrlCl::LookupColumnForeColor(int nCol, COLORREF& cr) const
{
    const CellColorRecord* pRecord = Find(m_lstColumnFore, 0, nCol, true);
    if (pRecord != nullptr)
        cr = pRecord->clr;
    return pRecord != nullptr;
}

bool CListCtrlCl::LookupCellBackColor(int nCol, int nRow, COLORREF& cr) const
{
    const CellColorRecord* pRecord = Find(m_lstCellBack, nRow, nCol, false);
    if (pRecord != nullptr)
        cr = pRecord->clr;
    return pRecord != nullptr;
}

bool CListCtrlCl::LookupCellForeColor(int nCol, int nRow, COLORREF& cr) const
{
    const CellColorRecord* pRecord = Find(m_lstCellFore, nRow, nCol, false);
    if (pRecord != nullptr)
        cr = pRecord->clr;
    return pRecord != nullptr;
}

COLORREF CListCtrlCl::CellBackColor(int nRow, int nCol) const
{
    COLORREF cr = GetBkColor();
    // Each lookup writes cr only when it finds a record: with a column set to grey and one of its
    // cells set to red, that cell paints red and the rest of the column grey.
    LookupColumnBackColor(nCol, cr);
    LookupCellBackColor(nCol, nRow, cr);
    return cr;
}

COLORREF CListCtrlCl::CellForeColor(int nRow, int nCol) const
{
    // Starts from the colour last given to SetTextColor.
    COLORREF cr = m_clrDefaultFore;
    LookupColumnForeColor(nCol, cr);
    LookupCellForeColor(nCol, nRow, cr);
    return cr;
}

void CListCtrlCl::keyPressEvent(QKeyEvent* pEvent)
{
    // These navigation and delete keys are accepted and dropped, so the table neither moves its
    // current cell nor scrolls on them; other keys reach the base list.
    switch (pEvent->key()) {
    case Qt::Key_Tab:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Delete:
        pEvent->accept();
        return;
    default:
        CListCtrl::keyPressEvent(pEvent);
        return;
    }
}
