// The grid's clipboard and drag and drop: the text a copy makes, how pasted text spreads
// over the cells, cut, the enable rules, the system clipboard through the keys, and the
// drop side driven by drag events sent to the grid's window.
#include "GridWidgetFixture.h"

#include "tables/CGridDropTarget.h"

#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

namespace {

class GridClipboardTest : public CGridWidgetFixture<>
{
protected:
    // Selects exactly these cells.
    void Select(std::initializer_list<CGridCellId> cells)
    {
        // The selection is cleared first so only the listed cells end up selected.
        grid->ResetSelectedRange();
        for (const CGridCellId& cell : cells)
            grid->SetItemState(cell.row, cell.col,
                               grid->GetItemState(cell.row, cell.col) | GRID_STATE_SELECTED);
    }

    QString CopiedText()
    {
        std::unique_ptr<QMimeData> pData(grid->CopyTextFromGrid());
        return pData != nullptr ? pData->text() : QStringLiteral("<none>");
    }

    static std::unique_ptr<QMimeData> TextData(const QString& strText)
    {
        auto pData = std::make_unique<QMimeData>();
        pData->setText(strText);
        return pData;
    }

    // Every non-fixed cell's text, row by row, cells separated by '|'.
    std::string Cells() const
    {
        std::string strCells;
        // Row and column 0 are the fixed headings and are skipped. '|' separates cells with none
        // after the last, and each row ends with a line feed.
        for (int nRow = 1; nRow < grid->GetRowCount(); ++nRow) {
            for (int nCol = 1; nCol < grid->GetColumnCount(); ++nCol)
                strCells +=
                    grid->GetItemText(nRow, nCol) + (nCol + 1 < grid->GetColumnCount() ? "|" : "");
            strCells += "\n";
        }
        return strCells;
    }
};

TEST_F(GridClipboardTest, CopyMakesTabsBetweenCellsAndLineFeedsBetweenRows)
{
    // Build fills each non-fixed cell with "row,col", which the expected texts rely on.
    Build(5, 4);
    grid->SetItemText(1, 1, "A");
    grid->SetItemText(1, 2, "");
    grid->SetItemText(2, 1, "B");
    grid->SetItemText(3, 3, "场景");
    struct Row
    {
        const char* pszName;
        std::vector<CGridCellId> cells;
        const char* pszText;
    };
    // The copy covers the bounding rectangle of the selected cells: tabs between cells, line feeds
    // between rows, none at the end. In the first row the rectangle is rows 1–2, columns 1–2. (1,
    // 2) is selected but empty and gives a space, while (2, 2) is unselected and gives nothing,
    // hence "B\t".
    const Row rows[] = {
        // An empty selected cell gives a space; an unselected cell inside the range nothing.
        {"A, empty, B", {{1, 1}, {1, 2}, {2, 1}}, "A\t \nB\t"},
        {"one cell", {{2, 1}}, "B"},
        {"a row", {{1, 1}, {1, 2}, {1, 3}}, "A\t \t1,3"},
        {"corners only", {{1, 1}, {3, 3}}, "A\t\t\n\t\t\n\t\t场景"},
        {"nothing", {}, "<none>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        grid->ResetSelectedRange();
        for (const CGridCellId& cell : row.cells)
            grid->SetItemState(cell.row, cell.col,
                               grid->GetItemState(cell.row, cell.col) | GRID_STATE_SELECTED);
        EXPECT_EQ(CopiedText(), QString::fromUtf8(row.pszText));
    }
}

TEST_F(GridClipboardTest, PasteSpreadsTheValuesFromTheTargetCell)
{
    struct Row
    {
        const char* pszName;
        QString strText;
        CGridCellId at;
        CGridCellId readOnly; // (-1, -1): none
        BOOL bResult;
        const char* pszCells; // rows 1..4, columns 1..3 afterwards
    };
    // Commas and tabs both separate values, and line feeds start the next row at the target's
    // column. For example, "1,2\t3\n4" at (2, 1) puts 1, 2, 3 in row 2 and 4 at (3, 1). Empty
    // values are dropped without taking a cell, a wholly empty line clears its first cell, and
    // values are trimmed. Anything past the grid's last row or column is dropped. A read-only
    // later cell keeps its text while the next value still moves on, and a read-only first target
    // refuses everything.
    const Row rows[] = {
        {"comma, tab and line",
         QStringLiteral("1,2\t3\n4"),
         {2, 1},
         {},
         TRUE,
         "1,1|1,2|1,3\n1|2|3\n4|3,2|3,3\n4,1|4,2|4,3\n"},
        {"empty values skipped",
         QStringLiteral("x\t\ty"),
         {1, 1},
         {},
         TRUE,
         "x|y|1,3\n2,1|2,2|2,3\n3,1|3,2|3,3\n4,1|4,2|4,3\n"},
        {"CR LF lines",
         QStringLiteral("a \r\n b\r\n"),
         {1, 2},
         {},
         TRUE,
         "1,1|a|1,3\n2,1|b|2,3\n3,1|3,2|3,3\n4,1|4,2|4,3\n"},
        {"past the last row and column",
         QStringLiteral("p,q,r\ns"),
         {4, 2},
         {},
         TRUE,
         "1,1|1,2|1,3\n2,1|2,2|2,3\n3,1|3,2|3,3\n4,1|p|q\n"},
        {"an empty line empties its first cell",
         QStringLiteral("\nz"),
         {1, 1},
         {},
         TRUE,
         "|1,2|1,3\nz|2,2|2,3\n3,1|3,2|3,3\n4,1|4,2|4,3\n"},
        {"text ends at a NUL",
         QStringLiteral("m") + QChar(0) + QStringLiteral("n"),
         {3, 3},
         {},
         TRUE,
         "1,1|1,2|1,3\n2,1|2,2|2,3\n3,1|3,2|m\n4,1|4,2|4,3\n"},
        {"a read-only first target refuses all",
         QStringLiteral("x,y"),
         {1, 1},
         {1, 1},
         FALSE,
         "1,1|1,2|1,3\n2,1|2,2|2,3\n3,1|3,2|3,3\n4,1|4,2|4,3\n"},
        {"a read-only later target is skipped",
         QStringLiteral("x,y,z\nw"),
         {1, 1},
         {1, 2},
         TRUE,
         "x|1,2|z\nw|2,2|2,3\n3,1|3,2|3,3\n4,1|4,2|4,3\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        Build(5, 4);
        grid->SetEditable(TRUE);
        if (row.readOnly.IsValid())
            grid->SetItemState(row.readOnly.row, row.readOnly.col, GRID_STATE_READONLY);
        // All cells are selected first, so the loop below can check that each written cell lost
        // its selection.
        grid->SetSelectedRange(1, 1, 4, 3);
        const auto pData = TextData(row.strText);
        EXPECT_EQ(grid->PasteTextToGrid(row.at, pData.get()), row.bResult);
        EXPECT_EQ(Cells(), row.pszCells);
        // Each written cell: begin and end of an edit around it, marked modified and no
        // longer selected.
        const auto begins = owner->NoticesOf(GRID_NOTIFY_BEGIN_EDIT);
        // Every begin-edit notice has a matching end-edit notice.
        EXPECT_EQ(begins.size(), owner->NoticesOf(GRID_NOTIFY_END_EDIT).size());
        for (const OwnerNotice& notice : begins) {
            EXPECT_TRUE(grid->GetModified(notice.nRow, notice.nCol));
            EXPECT_FALSE(grid->GetItemState(notice.nRow, notice.nCol) & GRID_STATE_SELECTED);
        }
        if (row.readOnly.IsValid()) {
            EXPECT_FALSE(grid->GetModified(row.readOnly.row, row.readOnly.col));
        }
    }
    // A grid that is not editable takes nothing.
    Build(5, 4);
    // A grid that is not editable returns FALSE and leaves the cell's text as it was.
    grid->SetEditable(FALSE);
    const auto pData = TextData(QStringLiteral("x"));
    EXPECT_FALSE(grid->PasteTextToGrid({1, 1}, pData.get()));
    EXPECT_EQ(grid->GetItemText(1, 1), "1,1");
}

TEST_F(GridClipboardTest, CutEmptiesTheEditableSelectedCellsAndLeavesReadOnlyOnes)
{
    Build(5, 4);
    grid->SetEditable(FALSE);
    grid->SetSelectedRange(1, 1, 2, 2);
    grid->OnEditCut(); // not editable: nothing
    EXPECT_EQ(grid->GetItemText(1, 1), "1,1");

    grid->SetEditable(TRUE);
    grid->SetItemState(2, 2, GRID_STATE_READONLY);
    grid->SetSelectedRange(1, 1, 2, 2);
    grid->SetFocusCell(1, 1); // the keys act only with a focus cell
    QGuiApplication::clipboard()->clear();
    // Ctrl+X copies the whole selection, read-only (2, 2) included, then empties only the three
    // editable cells. That gives three begin and three end notices.
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1,1\t1,2\n2,1\t2,2"));
    EXPECT_EQ(Cells(), "||1,3\n|2,2|2,3\n3,1|3,2|3,3\n4,1|4,2|4,3\n");
    EXPECT_EQ(owner->NoticesOf(GRID_NOTIFY_BEGIN_EDIT).size(), 3u);
    EXPECT_EQ(owner->NoticesOf(GRID_NOTIFY_END_EDIT).size(), 3u);
}

TEST_F(GridClipboardTest, TheEnableRulesOfTheEditCommands)
{
    Build(5, 4);
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    struct Row
    {
        const char* pszName;
        BOOL bEditable;
        bool bSelection;
        bool bFocus;
        bool bReadOnlyFocus;
        bool bClipboardText;
        BOOL bEnableSelection;
        bool bCopy, bCut, bPaste, bSelectAll;
    };
    // The rows show the rules. Copy needs a selection. Cut needs a selection and an editable grid.
    // Paste needs an editable grid, a focus cell that is not read-only, and text on the clipboard.
    // Select all needs selection enabled.
    const Row rows[] = {
        {"editable, all there", TRUE, true, true, false, true, TRUE, true, true, true, true},
        {"not editable", FALSE, true, true, false, true, TRUE, true, false, false, true},
        {"no selection", TRUE, false, true, false, true, TRUE, false, false, true, true},
        {"no focus cell", TRUE, true, false, false, true, TRUE, true, true, false, true},
        {"read-only focus", TRUE, true, true, true, true, TRUE, true, true, false, true},
        {"clipboard empty", TRUE, true, true, false, false, TRUE, true, true, false, true},
        {"selection off", TRUE, true, true, false, true, FALSE, true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        grid->SetEditable(row.bEditable);
        // Selection is enabled before the range is set and switched to the row's value only
        // afterwards. Every row then starts from the same range, whatever the previous row left.
        grid->EnableSelection(TRUE);
        // The one grid carries state across rows, so (2, 2) is reset here for rows that do not
        // want it read-only.
        grid->SetItemState(2, 2, row.bReadOnlyFocus ? GRID_STATE_READONLY : 0);
        if (row.bSelection)
            grid->SetSelectedRange(1, 1, 2, 2);
        else
            grid->ResetSelectedRange();
        // (-1, -1) leaves the grid without a focus cell.
        grid->SetFocusCell(row.bFocus ? 2 : -1, row.bFocus ? 2 : -1);
        grid->EnableSelection(row.bEnableSelection);
        if (row.bClipboardText)
            QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        else
            QGuiApplication::clipboard()->clear();
        EXPECT_EQ(grid->OnUpdateEditCopy(), row.bCopy);
        EXPECT_EQ(grid->OnUpdateEditCut(), row.bCut);
        EXPECT_EQ(grid->OnUpdateEditPaste(), row.bPaste);
        EXPECT_EQ(grid->OnUpdateEditSelectAll(), row.bSelectAll);
    }
}

// The keys reach the system clipboard: a copy from one grid pastes into another with every
// selected text, Chinese included.
TEST_F(GridClipboardTest, CopyAndPasteThroughTheSystemClipboard)
{
    Build(5, 4);
    grid->SetEditable(FALSE);
    // Texts without commas: a comma in pasted text separates values.
    grid->SetItemText(2, 1, "a");
    grid->SetItemText(2, 2, "场景 二");
    grid->SetItemText(3, 1, "b");
    grid->SetItemText(3, 2, "c");
    Click(2, 1);
    // A shift-click extends the selection from (2, 1) to (3, 2), a two-by-two rectangle.
    Click(3, 2, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\t场景 二\nb\tc"));

    // Into a second grid, editable, at its focus cell.
    CGridOwner otherOwner;
    // The second grid is built by hand: one fixed row and one fixed column, leaving cells 1..3 by
    // 1..3.
    CTestGrid other;
    ASSERT_TRUE(
        other.Create(CRect(0, 0, 300, 200), &otherOwner, kTestGridId, WS_CHILD | WS_VISIBLE));
    other.SetRowCount(4);
    other.SetColumnCount(4);
    other.SetFixedRowCount(1);
    other.SetFixedColumnCount(1);
    other.SetEditable(TRUE);
    // The paste starts at the focus cell, so the copied rectangle lands at (1, 2) through (2, 3).
    other.SetFocusCell(1, 2);
    otherOwner.show();
    // The key event only reaches a grid that has keyboard focus.
    other.setFocus();
    QTest::keyClick(&other, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(other.GetItemText(1, 2), "a");
    EXPECT_EQ(other.GetItemText(1, 3), "场景 二");
    EXPECT_EQ(other.GetItemText(2, 2), "b");
    EXPECT_EQ(other.GetItemText(2, 3), "c");

    // Ctrl+V in a grid that is not editable changes nothing; Ctrl+A then Ctrl+C takes all.
    QTest::keyClick(grid.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->GetItemText(2, 1), "a");
    QTest::keyClick(grid.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("1,1\t1,2\t1,3\n")));
    // Select all covers the four non-fixed rows, so the copy has three line feeds between them and
    // none at the end.
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), 3);
}

// Drag events sent to the grid's window, as a drag from another window delivers them.
class GridDropTest : public GridClipboardTest
{
protected:
    bool Enter(const QMimeData& data, int nRow, int nCol,
               Qt::KeyboardModifiers keys = Qt::NoModifier, Qt::DropAction* pAction = nullptr)
    {
        // Both copy and move are offered, as an outside drag would. The grid's choice is read back
        // from the event.
        QDragEnterEvent event(CentreOf(nRow, nCol), Qt::CopyAction | Qt::MoveAction, &data,
                              Qt::LeftButton, keys);
        QApplication::sendEvent(grid->viewport(), &event);
        if (pAction != nullptr)
            *pAction = event.dropAction();
        return event.isAccepted();
    }
    bool Over(const QMimeData& data, int nRow, int nCol,
              Qt::KeyboardModifiers keys = Qt::NoModifier, Qt::DropAction* pAction = nullptr)
    {
        QDragMoveEvent event(CentreOf(nRow, nCol), Qt::CopyAction | Qt::MoveAction, &data,
                             Qt::LeftButton, keys);
        QApplication::sendEvent(grid->viewport(), &event);
        if (pAction != nullptr)
            *pAction = event.dropAction();
        return event.isAccepted();
    }
    bool Drop(const QMimeData& data, int nRow, int nCol)
    {
        QDropEvent event(QPointF(CentreOf(nRow, nCol)), Qt::CopyAction | Qt::MoveAction, &data,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
        return event.isAccepted();
    }
    bool Highlighted(int nRow, int nCol) const
    {
        return (grid->GetItemState(nRow, nCol) & GRID_STATE_DROPHILITED) != 0;
    }
};

TEST_F(GridDropTest, DroppedTextFillsTheCellsFromTheCellUnderThePoint)
{
    Build(5, 4);
    grid->SetEditable(TRUE);
    grid->EnableDragAndDrop(TRUE);
    const auto pData = TextData(QStringLiteral("a\tb\nc"));
    Qt::DropAction action = Qt::IgnoreAction;
    ASSERT_TRUE(Enter(*pData, 1, 1, Qt::NoModifier, &action));
    // Without a modifier the grid chooses a move, and with Ctrl a copy. The highlight follows the
    // cell under the point.
    EXPECT_EQ(action, Qt::MoveAction);
    EXPECT_TRUE(Highlighted(1, 1));
    ASSERT_TRUE(Over(*pData, 2, 2, Qt::ControlModifier, &action));
    EXPECT_EQ(action, Qt::CopyAction); // Ctrl: copy
    EXPECT_FALSE(Highlighted(1, 1));
    EXPECT_TRUE(Highlighted(2, 2));
    ASSERT_TRUE(Over(*pData, 2, 2, Qt::NoModifier, &action));
    EXPECT_EQ(action, Qt::MoveAction);
    EXPECT_TRUE(Drop(*pData, 2, 2));
    EXPECT_FALSE(Highlighted(2, 2));
    // The dropped text is spread from the cell under the point, (2, 2), by the same rules as
    // paste, and the highlight is cleared.
    EXPECT_EQ(Cells(), "1,1|1,2|1,3\n2,1|a|b\n3,1|c|3,3\n4,1|4,2|4,3\n");

    // A read-only cell under the point is refused and the highlight stays where it was.
    grid->SetItemState(3, 3, GRID_STATE_READONLY);
    ASSERT_TRUE(Enter(*pData, 1, 1));
    // Moving over a read-only cell is refused, and the highlight stays on the last accepted cell
    // until the drag leaves.
    EXPECT_FALSE(Over(*pData, 3, 3));
    EXPECT_TRUE(Highlighted(1, 1));
    QDragLeaveEvent leave;
    QApplication::sendEvent(grid->viewport(), &leave);
    EXPECT_FALSE(Highlighted(1, 1));

    // Data without text is refused at the enter.
    QMimeData noText;
    noText.setData(QStringLiteral("application/octet-stream"), QByteArray("x"));
    EXPECT_FALSE(Enter(noText, 1, 1));
}

TEST_F(GridDropTest, AGridWithDragAndDropOffRefusesAtTheEnter)
{
    Build(5, 4);
    grid->SetEditable(TRUE);
    const auto pData = TextData(QStringLiteral("q"));
    // Build leaves drag and drop off, so the grid refuses at the enter, shows no highlight, and
    // ignores a drop.
    EXPECT_FALSE(Enter(*pData, 1, 1));
    EXPECT_FALSE(Highlighted(1, 1));
    EXPECT_FALSE(Drop(*pData, 1, 1));
    EXPECT_EQ(grid->GetItemText(1, 1), "1,1");
}

TEST_F(GridDropTest, TheDropTargetRegistersOnceAndOnlyForAGrid)
{
    Build(3, 3);
    CGridDropTarget target;
    QObject notAGrid;
    // Register takes only a grid, and only once until Revoke.
    EXPECT_FALSE(target.Register(nullptr));
    EXPECT_FALSE(target.Register(&notAGrid));
    EXPECT_TRUE(target.Register(grid.get()));
    EXPECT_FALSE(target.Register(grid.get()));
    // OnDragScroll chooses copy with Ctrl and move otherwise, and ignores any widget other than
    // the registered grid's viewport.
    EXPECT_EQ(target.OnDragScroll(grid->viewport(), Qt::ControlModifier, {}), Qt::CopyAction);
    EXPECT_EQ(target.OnDragScroll(grid->viewport(), Qt::NoModifier, {}), Qt::MoveAction);
    EXPECT_EQ(target.OnDragScroll(owner.get(), Qt::NoModifier, {}), Qt::IgnoreAction);
    target.Revoke();
    EXPECT_FALSE(target.IsRegistered());
    EXPECT_TRUE(target.Register(grid.get()));
}

// A drag of the selection offers its text; after a move the source cells are cut.
TEST_F(GridDropTest, ADragOffersTheSelectionAndAMoveCutsIt)
{
    Build(5, 4);
    grid->SetEditable(TRUE);
    grid->SetSelectedRange(1, 1, 1, 2);
    // With drag and drop off, OnBeginDrag sends no begin-drag notice.
    grid->OnBeginDrag(); // drag and drop off: nothing
    EXPECT_TRUE(owner->NoticesOf(GRID_NOTIFY_BEGIN_DRAG).empty());

    grid->EnableDragAndDrop(TRUE);
    for (const Qt::DropAction result : {Qt::CopyAction, Qt::MoveAction}) {
        QString strOffered;
        Qt::DropActions offered;
        int nModeDuring = -1;
        // The hook replaces running the real drag and returns the result chosen for this pass. It
        // records what was offered and the mouse mode while dragging. The old hook is put back
        // right after so later code gets the real drag.
        const CGridCtrl::DragHook old =
            CGridCtrl::SetDragHook([&](QDrag& drag, Qt::DropActions actions) {
                strOffered = drag.mimeData()->text();
                offered = actions;
                nModeDuring = grid->GetMouseMode();
                return result;
            });
        // The range is set again for each pass, so both drags offer the same cells.
        grid->SetSelectedRange(1, 1, 1, 2);
        grid->OnBeginDrag();
        CGridCtrl::SetDragHook(old);
        EXPECT_EQ(offered, Qt::CopyAction | Qt::MoveAction);
        EXPECT_EQ(nModeDuring, GRID_MOUSE_DRAGGING);
        // The mouse mode is dragging only while the drag runs and idle again once it returns.
        EXPECT_EQ(grid->GetMouseMode(), GRID_MOUSE_IDLE);
        if (result == Qt::CopyAction) {
            EXPECT_EQ(strOffered, QStringLiteral("1,1\t1,2"));
            EXPECT_EQ(grid->GetItemText(1, 1), "1,1");
        } else {
            // After a move the source cells are cut, leaving them empty.
            EXPECT_EQ(grid->GetItemText(1, 1), "");
            EXPECT_EQ(grid->GetItemText(1, 2), "");
        }
    }
    const auto notices = owner->NoticesOf(GRID_NOTIFY_BEGIN_DRAG);
    // Each drag with drag and drop on sends one begin-drag notice, and the first one reports (1,
    // 1).
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].nRow, 1);
    EXPECT_EQ(notices[0].nCol, 1);

    // The drag image: the focus cell, its hot spot the bottom-right corner.
    grid->SetFocusCell(2, 2);
    QPoint hotSpot;
    const QPixmap image = grid->CreateDragImage(&hotSpot);
    EXPECT_EQ(image.size(), QSize(kCellWidth, kCellHeight));
    // The drag image is one cell's size, with its hot spot on the last pixel at the bottom right.
    // Without a focus cell there is no image.
    EXPECT_EQ(hotSpot, QPoint(kCellWidth - 1, kCellHeight - 1));
    grid->SetFocusCell(-1, -1);
    EXPECT_TRUE(grid->CreateDragImage(&hotSpot).isNull());
}

} // namespace
