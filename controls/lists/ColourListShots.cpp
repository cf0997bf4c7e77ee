// Screenshot entry of the colour list: four columns in three alignments under a taller
// gradient header, a coloured column, a few coloured cells and a selected row.
#include "controls/lists/CHeaderCtrlCl.h"
#include "controls/lists/CListCtrlCl.h"
#include "res/CWindowShots.h"

namespace {

QImage DrawColourList(const ShotContext& context)
{
    const bool bZh = context.bChinese;
    CListCtrlCl list;
    list.setAccessibleName(QStringLiteral("Colour list"));
    list.resize(430, 190);
    list.SetBkColor(RGB(247, 247, 255));
    list.SetTextColor(RGB(0, 0, 128));
    list.SetHeaderScale(1.4f);
    list.SetRowHeight(22);
    // Columns must go in from left to right, because each call appends its caption and alignment
    // code; the three formats give left, centre and right text.
    list.InsertColumn(0, bZh ? QStringLiteral("通道") : QStringLiteral("Channel"), LVCFMT_LEFT,
                      110);
    list.InsertColumn(1, bZh ? QStringLiteral("限幅电平") : QStringLiteral("Threshold"),
                      LVCFMT_CENTER, 110);
    list.InsertColumn(2, bZh ? QStringLiteral("响应时间") : QStringLiteral("Attack"), LVCFMT_RIGHT,
                      100);
    list.InsertColumn(3, bZh ? QStringLiteral("释放时间") : QStringLiteral("Release"),
                      LVCFMT_CENTER, 100);
    // Row 0 reads 0dBu, 10ms and 100ms; row 5 reads -10dBu, 35ms and 350ms.
    for (int nRow = 0; nRow < 6; ++nRow) {
        list.InsertItem(
            nRow, (bZh ? QStringLiteral("输出%1") : QStringLiteral("Output %1")).arg(nRow + 1));
        list.SetItemText(nRow, 1, QStringLiteral("%1dBu").arg(-2 * nRow));
        list.SetItemText(nRow, 2, QStringLiteral("%1ms").arg(10 + 5 * nRow));
        list.SetItemText(nRow, 3, QStringLiteral("%1ms").arg(100 + 50 * nRow));
    }
    list.SetColumnBackColor(0, RGB(220, 230, 250));
    list.SetColumnForeColor(3, RGB(128, 0, 0));
    // The column comes before the row, so this colours column 1 of row 1. The next calls colour
    // column 2 of row 3, and its text turns green as well.
    list.SetItemBkColor(1, 1, RGB(255, 230, 160));
    list.SetItemBkColor(2, 3, RGB(200, 240, 200));
    list.SetCellForeColor(2, 3, RGB(0, 110, 0));
    // Row 4 shows the highlight colour over the column 0 background, but column 3 keeps its dark
    // red text.
    list.SetItemState(4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return CWindowShots::Grab(list);
}

const CWindowShots::Registrar s_colourList(
    {"colour-list", "colour list with column and cell colours, a selected row and a taller header",
     &DrawColourList});

} // namespace
