// Screenshot entries of the grid control: 40 rows by 8 columns with one fixed row and
// column, texts in several alignments (Chinese in the Chinese drawing), a focus cell, a
// selected block and a read-only cell in colours of its own, scrolled so both bars show;
// and the same with an in-place edit open.
#include "controls/base/DrawText.h"
#include "res/CWindowShots.h"
#include "res/WinResTypes.h"
#include "tables/CGridCtrl.h"

#include <QApplication>
#include <QWidget>
#include <string>

namespace {

constexpr UINT kGridId = 2724;

std::string CellText(bool bChinese, int nRow, int nCol)
{
    static const char* const kEnglish[] = {"Load",   "Save", "Front left", "Rear right",
                                           "Centre", "Sub",  "Tweeter",    "Woofer"};
    static const char* const kChinese[] = {"加载", "保存", "前左", "后右",
                                           "中置", "低音", "高音", "中低音"};
    const char* pszWord = (bChinese ? kChinese : kEnglish)[(nRow + nCol) % 8];
    return std::string(pszWord) + " " + std::to_string(nRow * 10 + nCol);
}

void FillGrid(CGridCtrl& grid, bool bChinese)
{
    grid.SetRowCount(40);
    grid.SetColumnCount(8);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetColumnWidth(0, 44);
    const UINT formats[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (int nCol = 0; nCol < 8; ++nCol) {
        grid.SetItemText(0, nCol,
                         nCol == 0 ? std::string(bChinese ? "序号" : "No.")
                                   : (bChinese ? "列 " : "Column ") + std::to_string(nCol));
        grid.SetItemFormat(0, nCol, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    for (int nRow = 1; nRow < 40; ++nRow) {
        grid.SetItemText(nRow, 0, std::to_string(nRow));
        grid.SetItemFormat(nRow, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        for (int nCol = 1; nCol < 8; ++nCol) {
            grid.SetItemText(nRow, nCol, CellText(bChinese, nRow, nCol));
            grid.SetItemFormat(nRow, nCol,
                               formats[nCol % 3] | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
    }
    grid.SetGridLineColour(RGB(0x33, 0x99, 0xFF));
    // A read-only cell in its own colours, a selected block, the focus cell.
    grid.SetItemState(5, 3, GRID_STATE_READONLY);
    grid.SetItemBkColour(5, 3, RGB(255, 236, 180));
    grid.SetItemFgColour(5, 3, RGB(160, 40, 0));
    grid.SetSelectedRange(7, 4, 9, 5);
    grid.SetFocusCell(6, 3);
    // Scrolled a little both ways, so both bars show and are not at their start.
    grid.SetScrollPos32(SB_VERT, grid.GetRowHeight(1) * 2);
    grid.SetScrollPos32(SB_HORZ, grid.GetColumnWidth(1));
}

QImage DrawGrid(const ShotContext& context, bool bEdit)
{
    QWidget window;
    window.setObjectName(QStringLiteral("GridShotWindow"));
    window.resize(460, 300);
    window.setAutoFillBackground(true);
    CGridCtrl grid;
    grid.Create(CRect(10, 10, 450, 290), &window, kGridId, WS_CHILD | WS_VISIBLE | WS_BORDER);
    FillGrid(grid, context.bChinese);
    if (bEdit) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        QCoreApplication::processEvents();
        grid.SetFocusCell(6, 3);
        grid.OnEditCell(6, 3, VK_TAB); // the text selected, as when editing goes on by Tab
    }
    return CWindowShots::Grab(window);
}

QImage DrawGridShot(const ShotContext& context)
{
    return DrawGrid(context, false);
}

QImage DrawGridEditShot(const ShotContext& context)
{
    return DrawGrid(context, true);
}

const CWindowShots::Registrar s_grid({"grid",
                                      "grid control: headings, focus cell, selection, read-only "
                                      "cell, both scroll bars",
                                      &DrawGridShot});
const CWindowShots::Registrar s_gridEdit({"grid-edit", "grid control with an in-place edit open",
                                          &DrawGridEditShot});

} // namespace
