// The grid driven by the mouse, offscreen: clicks and their posted BN_CLICKED, headings that
// select nothing, column 0 acting on column 1, Shift and Ctrl, double-clicks in editable
// and read-only grids, the right-click menu and what follows it, and the keys after it.
#include "GridWidgetFixture.h"

namespace {

using GridMouseTest = CGridWidgetFixture<>;

// The value a BN_CLICKED command from this grid carries in its WPARAM: the grid's id in the low
// word, the notification code in the high word. CommandsOf counts the owner's commands with
// exactly this value.
const WPARAM kClicked = MAKEWPARAM(static_cast<int>(kTestGridId), BN_CLICKED);

TEST_F(GridMouseTest, EveryReleaseAfterAPressOnACellPostsOneClick)
{
    Build(7, 3);
    struct Case
    {
        const char* pszName;
        QPoint point;
        int nClicks;
    };
    // The two empty-space points lie 10 pixels past the grid's extent: seven rows end at 7 *
    // kCellHeight and three columns at 3 * kCellWidth, so nothing there counts as a cell.
    const Case cases[] = {
        {"a cell", CentreOf(3, 2), 1},
        {"a heading in row 0", CentreOf(0, 2), 1},
        {"a row heading", CentreOf(4, 0), 1},
        {"below the last row", {70, 7 * kCellHeight + 10}, 0},
        {"right of the last column", {3 * kCellWidth + 10, 30}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case starts from an empty record, so a click left over from an earlier case cannot
        // be counted again.
        owner->Clear();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, c.point);
        // Posted: nothing arrives before the event loop runs.
        EXPECT_EQ(owner->CommandsOf(kClicked), 0);
        // Running the event loop delivers the posted command; only then may its count match the
        // case.
        Settle();
        EXPECT_EQ(owner->CommandsOf(kClicked), c.nClicks);
        if (c.nClicks > 0) {
            // The command's lParam is the grid widget's pointer, taken through QWidget*, so the
            // owner can tell which control sent it.
            EXPECT_EQ(owner->commands.back().lParam,
                      reinterpret_cast<LPARAM>(static_cast<QWidget*>(grid.get())));
        }
    }
}

TEST_F(GridMouseTest, APressInRowZeroSelectsNothingAndColumnZeroActsOnColumnOne)
{
    Build(7, 3);
    Click(0, 2);
    Settle();
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(-1, -1));
    EXPECT_FALSE(grid->GetSelectedCellRange().IsValid());

    // A press in the heading column moves both focus and selection one column right. Row 3 column
    // 0 becomes (3, 1), and column 0 itself stays unselected.
    Click(3, 0);
    Settle();
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(3, 1));
    EXPECT_TRUE(grid->GetItemState(3, 1) & GRID_STATE_SELECTED);
    EXPECT_FALSE(grid->GetItemState(3, 0) & GRID_STATE_SELECTED);
    ASSERT_EQ(owner->NoticesOf(GRID_NOTIFY_FOCUS_CHANGED).size(), 1u);
    // Exactly one focus-change notice arrives, and it names cell (3, 1), the cell moved to.
    EXPECT_EQ(owner->NoticesOf(GRID_NOTIFY_FOCUS_CHANGED)[0], (OwnerNotice{-101, 3, 1, {3, 1}}));
    EXPECT_EQ(grid->GetMouseMode(), GRID_MOUSE_IDLE);
}

TEST_F(GridMouseTest, ShiftExtendsFromTheFocusCellAndCtrlKeepsTheEarlierBlock)
{
    Build(10, 6);
    Click(2, 2);
    // Shift spans from the focus cell (2, 2) to (4, 3), which covers rows 2 to 4 and columns 2 to
    // 3, and the focus follows the pressed cell.
    Click(4, 3, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedCellRange(), CGridCellRange(2, 2, 4, 3));
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(4, 3));

    Click(7, 5, Qt::ControlModifier);
    EXPECT_TRUE(grid->GetItemState(2, 2) & GRID_STATE_SELECTED);
    EXPECT_TRUE(grid->GetItemState(4, 3) & GRID_STATE_SELECTED);
    EXPECT_TRUE(grid->GetItemState(7, 5) & GRID_STATE_SELECTED);
    // Ctrl keeps the first block, so the reported range is the bounding box of both blocks: rows 2
    // to 7 and columns 2 to 5.
    EXPECT_EQ(grid->GetSelectedCellRange(), CGridCellRange(2, 2, 7, 5));

    // A plain click drops the rest.
    Click(8, 1);
    EXPECT_EQ(grid->GetSelectedCellRange(), CGridCellRange(8, 1, 8, 1));
}

TEST_F(GridMouseTest, AClickedReadOnlyCellStaysReadOnly)
{
    // Both editable settings are checked. The preset READONLY and MODIFIED flags must survive the
    // click, which only adds SELECTED.
    for (BOOL bEditable : {TRUE, FALSE}) {
        SCOPED_TRACE(bEditable ? "editable" : "not editable");
        Build(7, 3);
        grid->SetEditable(bEditable);
        grid->SetItemState(2, 2, GRID_STATE_READONLY | GRID_STATE_MODIFIED);
        Click(2, 2);
        EXPECT_TRUE(grid->GetItemState(2, 2) & GRID_STATE_READONLY);
        EXPECT_TRUE(grid->GetItemState(2, 2) & GRID_STATE_MODIFIED);
        EXPECT_TRUE(grid->GetItemState(2, 2) & GRID_STATE_SELECTED);
        // And keeps it after a keyboard move away and back.
        Key(Qt::Key_Down);
        Key(Qt::Key_Up);
        EXPECT_TRUE(grid->GetItemState(2, 2) & GRID_STATE_READONLY);
    }
}

TEST_F(GridMouseTest, ADoubleClickInAGridNotEditableTellsTheOwnerForTheFirstColumns)
{
    Build(7, 3);
    grid->SetEditable(FALSE);
    DoubleClick(2, 1);
    Settle();
    // With editing off, a double-click in column 1 gives the owner one NM_DBLCLK for (2, 1) and
    // opens no editor.
    const auto doubles = owner->NoticesOf(NM_DBLCLK);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].nRow, 2);
    EXPECT_EQ(doubles[0].nCol, 1);
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(2, 1));
    EXPECT_EQ(Editor(), nullptr);
    // Each of the double-click's two releases posts its own click.
    EXPECT_EQ(owner->CommandsOf(kClicked), 2); // one per release

    owner->Clear();
    DoubleClick(3, 2);
    Settle();
    // A double-click in column 2 sends the owner no NM_DBLCLK.
    EXPECT_TRUE(owner->NoticesOf(NM_DBLCLK).empty());
}

TEST_F(GridMouseTest, ADoubleClickInAnEditableGridOpensTheEditorAtTheRelease)
{
    Build(7, 3);
    const QPoint point = CentreOf(2, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    // The second press arrives as a double-click event, but no editor may open before the button
    // is released.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(Editor(), nullptr);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    // The editor opened at the release, with the text as it was.
    CInPlaceEdit* pEditor = Editor();
    ASSERT_NE(pEditor, nullptr);
    // The editor starts with the cell's text unchanged and is bound to the double-clicked row and
    // column.
    EXPECT_EQ(pEditor->text(), QStringLiteral("2,2"));
    EXPECT_EQ(pEditor->GetRow(), 2);
    EXPECT_EQ(pEditor->GetColumn(), 2);
    EXPECT_EQ(owner->NoticesOf(GRID_NOTIFY_BEGIN_EDIT).size(), 1u);
}

TEST_F(GridMouseTest, TheRightClickMenuChoosesForThePressedCell)
{
    const QString strLoad[] = {QStringLiteral("Load Machine Preset(&E)"),
                               QStringLiteral("加载 机器预置场景(&E)")};
    const QString strSave[] = {QStringLiteral("Save As Machine Preset(&I)"),
                               QStringLiteral("另存为 机器预置场景(&I)")};
    const QString strDelete[] = {QStringLiteral("Delete Machine Preset(&D)"),
                                 QStringLiteral("删除 机器预置场景(&D)")};
    for (bool bChinese : {false, true}) {
        SCOPED_TRACE(bChinese ? "made in Chinese" : "made in English");
        // Load and save keep the language the grid was made in; delete takes the one of
        // the moment.
        g_bChineseUi = bChinese;
        Build(7, 2);
        g_bChineseUi = !bChinese;
        std::vector<PopupMenuItem> shown;
        // The hook stands in for showing the menu. It records the items and returns 715, as if
        // Delete had been chosen.
        const CPopupMenuRunner::ScopedHook hook(
            [&shown](const std::vector<PopupMenuItem>& items, const QPoint&) {
                shown = items;
                return 715u;
            });
        Click(4, 1, Qt::NoModifier, Qt::RightButton);
        g_bChineseUi = false;
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].nId, 714u);
        EXPECT_EQ(shown[1].nId, 713u);
        EXPECT_EQ(shown[2].nId, 715u);
        EXPECT_EQ(shown[0].strText, strLoad[bChinese]);
        EXPECT_EQ(shown[1].strText, strSave[bChinese]);
        EXPECT_EQ(shown[2].strText, strDelete[!bChinese]);
        // The chosen id reaches the owner as a command whose WPARAM has 715 in the low word and 0
        // in the high word.
        EXPECT_EQ(owner->CommandsOf(MAKEWPARAM(715, 0)), 1);
        // The right-click records the pressed cell, moves the focus there and leaves the mouse
        // idle, so the next Down key moves the focus from (4, 1) to (5, 1).
        EXPECT_EQ(grid->GetRightClickedCell(), CGridCellId(4, 1));
        EXPECT_EQ(grid->GetFocusCell(), CGridCellId(4, 1));
        EXPECT_EQ(owner->NoticesOf(GRID_NOTIFY_FOCUS_CHANGED).back().nRow, 4);
        EXPECT_EQ(grid->GetMouseMode(), GRID_MOUSE_IDLE);

        // After the menu the keys work.
        Key(Qt::Key_Down);
        EXPECT_EQ(grid->GetFocusCell(), CGridCellId(5, 1));
    }
}

TEST_F(GridMouseTest, RowZeroShowsNoMenuAndAClosedMenuSendsNothing)
{
    Build(7, 2);
    int nShown = 0;
    // Returning 0 stands for a menu closed without a choice.
    const CPopupMenuRunner::ScopedHook hook(
        [&nShown](const std::vector<PopupMenuItem>&, const QPoint&) {
            ++nShown;
            return 0u;
        });
    Click(0, 1, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(nShown, 0);
    EXPECT_EQ(grid->GetMouseMode(), GRID_MOUSE_IDLE);

    Click(3, 1); // the focus cell: the menu shows, nothing is chosen
    // A left-click first makes (3, 1) the focus cell. The right-click on it then shows the menu
    // once, and neither 714 nor 713 reaches the owner.
    Click(3, 1, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(nShown, 1);
    EXPECT_TRUE(owner->CommandsOf(MAKEWPARAM(714, 0)) == 0 &&
                owner->CommandsOf(MAKEWPARAM(713, 0)) == 0);
    // Typing still opens the editor, so the closed menu left no mouse mode that blocks editing.
    Type(QStringLiteral("x")); // typing starts an edit again
    EXPECT_NE(Editor(), nullptr);
}

TEST_F(GridMouseTest, HeadingClicksInARowListSortByTheColumn)
{
    Build(5, 2, 2, 1);
    grid->SetListMode(TRUE);
    // The data rows 2 to 4 hold b, a, b. The first heading click sorts them to a, b, b; the second
    // reverses them to b, b, a.
    grid->SetItemText(2, 1, "b");
    grid->SetItemText(3, 1, "a");
    grid->SetItemText(4, 1, "b");
    Click(1, 1); // the second fixed row: a heading click
    EXPECT_EQ(grid->GetItemText(2, 1), "a");
    EXPECT_EQ(grid->GetItemText(4, 1), "b");
    Click(1, 1);
    EXPECT_EQ(grid->GetItemText(2, 1), "b");
    EXPECT_EQ(grid->GetItemText(4, 1), "a");
}

} // namespace
