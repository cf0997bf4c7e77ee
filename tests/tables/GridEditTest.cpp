// In-place editing, offscreen: how the first key starts an edit, the keys that end one
// and where editing goes on, the 8-byte limit in the device's code page, the editor
// widening, the edit ending before a scroll or a resize, and the drop list of an option
// column.
#include "GridWidgetFixture.h"
#include "tables/CComboGridCtrl.h"
#include "tables/CInPlaceList.h"

namespace {

// The grid, with the scroll maximum seen when each edit ended.
class CEndRecordingGrid : public CTestGrid
{
public:
    void OnEndEditCell(int nRow, int nCol, std::string strText) override
    {
        maxAtEnd.push_back(Core().Geometry().GetScrollMax(SB_VERT));
        CTestGrid::OnEndEditCell(nRow, nCol, std::move(strText));
    }
    std::vector<int> maxAtEnd;
};

using GridEditTest = CGridWidgetFixture<CEndRecordingGrid>;

TEST_F(GridEditTest, TheFirstKeyDecidesWhatTheEditorStartsWith)
{
    struct Case
    {
        const char* pszName;
        int nKey;
        QString strText;
        QString strTyped; // by keyClicks when not empty
        QString strExpected;
        bool bAllSelected;
    };
    const Case cases[] = {
        {"a letter replaces the text", 0, {}, QStringLiteral("x"), QStringLiteral("x"), false},
        {"Backspace removes the last character",
         Qt::Key_Backspace,
         {},
         {},
         QStringLiteral("2,"),
         false},
        {"Enter keeps the text", Qt::Key_Return, {}, {}, QStringLiteral("2,2"), false},
        {"space selects it all", 0, {}, QStringLiteral(" "), QStringLiteral("2,2"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Build(7, 3);
        Click(2, 2);
        if (c.nKey != 0)
            Key(c.nKey);
        else
            Type(c.strTyped);
        CInPlaceEdit* pEditor = Editor();
        ASSERT_NE(pEditor, nullptr);
        EXPECT_EQ(pEditor->text(), c.strExpected);
        EXPECT_EQ(pEditor->hasSelectedText(), c.bAllSelected);
        if (!c.bAllSelected) {
            EXPECT_EQ(pEditor->cursorPosition(), c.strExpected.size());
        }
        EXPECT_TRUE(pEditor->hasFocus());
    }

    // The navigation keys and Tab (which arrive when an edit goes on to the next cell)
    // select the whole text.
    for (UINT nKey : {VK_TAB, VK_DOWN, VK_PRIOR, VK_HOME}) {
        Build(7, 3);
        grid->SetFocusCell(3, 1);
        grid->OnEditCell(3, 1, nKey);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->selectedText(), QStringLiteral("3,1"));
    }
}

TEST_F(GridEditTest, EscRestoresTheTextAndReports27)
{
    Build(7, 3);
    Click(2, 2);
    Type(QStringLiteral("xy"));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("xy"));
    Key(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Editor(), nullptr);
    ASSERT_EQ(grid->endEdits.size(), 1u);
    EXPECT_EQ(grid->endEdits[0].lParam, 27);
    EXPECT_EQ(grid->endEdits[0].mask, GRID_ITEM_TEXT | GRID_ITEM_PARAM);
    EXPECT_EQ(grid->endEdits[0].strText, "2,2");
    EXPECT_EQ(grid->GetItemText(2, 2), "2,2");
    EXPECT_FALSE(grid->GetModified(2, 2));
    ASSERT_EQ(owner->NoticesOf(GRID_NOTIFY_END_EDIT).size(), 1u);
    EXPECT_EQ(owner->NoticesOf(GRID_NOTIFY_END_EDIT)[0].nRow, 2);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(GridEditTest, TabStoresTheTextAndEditingGoesOnInTheNextCell)
{
    Build(7, 3);
    Click(2, 1);
    Type(QStringLiteral("ab"));
    Key(Qt::Key_Tab);
    Settle();
    EXPECT_EQ(grid->GetItemText(2, 1), "ab");
    EXPECT_TRUE(grid->GetModified(2, 1));
    ASSERT_EQ(grid->endEdits.size(), 1u);
    EXPECT_EQ(grid->endEdits[0].lParam, VK_TAB);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetRow(), 2);
    EXPECT_EQ(Editor()->GetColumn(), 2);
    EXPECT_EQ(Editor()->selectedText(), QStringLiteral("2,2"));
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(2, 2));

    // From the last cell on to the first non-fixed row and column; Enter stays.
    Key(Qt::Key_Escape);
    Settle();
    Click(6, 2);
    Type(QStringLiteral("z"));
    Key(Qt::Key_Tab);
    Settle();
    EXPECT_EQ(grid->GetItemText(6, 2), "z");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetRow(), 1);
    EXPECT_EQ(Editor()->GetColumn(), 1);
    Type(QStringLiteral("q"));
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(grid->GetItemText(1, 1), "q");
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(1, 1));
}

TEST_F(GridEditTest, ArrowsEndOnlyAnEditStartedFromTheKeyboardOrWithCtrl)
{
    Build(7, 3);
    Click(2, 2);
    Type(QStringLiteral("k"));
    Key(Qt::Key_Down);
    Settle();
    EXPECT_EQ(grid->GetItemText(2, 2), "k");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetRow(), 3); // editing went on below
    Key(Qt::Key_Escape);
    Settle();

    // Started by the mouse: the arrows move the caret; with Ctrl they end the edit.
    DoubleClick(4, 1);
    ASSERT_NE(Editor(), nullptr);
    Key(Qt::Key_Left);
    Key(Qt::Key_Down);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetRow(), 4);
    Key(Qt::Key_Down, Qt::ControlModifier);
    Settle();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetRow(), 5);
    ASSERT_FALSE(grid->endEdits.empty());
    EXPECT_EQ(grid->endEdits.back().lParam, VK_DOWN);
}

TEST_F(GridEditTest, TheTextKeepsToEightBytesOfTheDevicesCodePage)
{
    Build(7, 3);
    Click(2, 1);
    Type(QStringLiteral("abcdefghij"));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("abcdefgh"));
    // A character of two bytes there is refused, even with room for it.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type(QStringLiteral("中"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("abcdef"));
    Key(Qt::Key_Return);
    Settle();

    // A longer text the cell had is shown whole, and Backspace still works on it.
    grid->SetItemText(3, 1, "九个字节的名字");
    grid->SetFocusCell(3, 1);
    grid->OnEditCell(3, 1, VK_RETURN);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("九个字节的名字"));
    Type(QStringLiteral("x"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("九个字节的名字"));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Editor()->text(), QStringLiteral("九个字节的名"));
}

TEST_F(GridEditTest, TypingWidensTheEditorUpToTheGridsRightEdge)
{
    Build(7, 3, 1, 1, 150, 140);
    const int nClientWidth = grid->viewport()->width(); // less the vertical bar
    ASSERT_LT(nClientWidth, 3 * kCellWidth);
    Click(2, 1);
    ASSERT_EQ(Editor(), nullptr);
    Type(QStringLiteral("WWWWWWWW"));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_GT(Editor()->width(), kCellWidth);
    EXPECT_EQ(Editor()->x(), kCellWidth);
    EXPECT_LE(Editor()->x() + Editor()->width(), nClientWidth);
    Key(Qt::Key_Escape);
    Settle();

    Click(2, 2); // the last column, cut off by the edge
    Type(QStringLiteral("WWWWWWWW"));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->x() + Editor()->width(), nClientWidth);
}

TEST_F(GridEditTest, AScrollOrAResizeEndsTheEditBeforeTheBarsAreRecomputed)
{
    Build(30, 3);
    ASSERT_GT(grid->Core().Geometry().GetScrollMax(SB_VERT), 0);
    Click(2, 1);
    Type(QStringLiteral("s"));
    grid->OnVScroll(SB_LINEDOWN);
    Settle();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(grid->GetItemText(2, 1), "s");

    Click(5, 1);
    Type(QStringLiteral("r"));
    const int nMaxBefore = grid->Core().Geometry().GetScrollMax(SB_VERT);
    grid->resize(400, 900); // everything fits now
    Settle();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(grid->GetItemText(5, 1), "r");
    ASSERT_EQ(grid->maxAtEnd.size(), 2u);
    EXPECT_EQ(grid->maxAtEnd[1], nMaxBefore);
    EXPECT_EQ(grid->Core().Geometry().GetScrollMax(SB_VERT), 0);
}

TEST_F(GridEditTest, AGridNotEditableOrAReadOnlyCellOpensNoEditor)
{
    Build(7, 3);
    grid->SetItemState(3, 2, GRID_STATE_READONLY);
    Click(3, 2);
    Type(QStringLiteral("x"));
    EXPECT_EQ(Editor(), nullptr);
    grid->SetEditable(FALSE);
    Click(2, 2);
    Type(QStringLiteral("x"));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(owner->NoticesOf(GRID_NOTIFY_BEGIN_EDIT).empty());
}

class CTestComboGrid : public CComboGridCtrl
{
public:
    using CComboGridCtrl::CComboGridCtrl;
};

using ComboGridEditTest = CGridWidgetFixture<CTestComboGrid>;

TEST_F(ComboGridEditTest, AnOptionColumnEditsWithADropListAndRefusesOtherTexts)
{
    Build(7, 3);
    ASSERT_TRUE(grid->SetColumnOptions(1, {"Alpha", "Beta"}));
    ASSERT_TRUE(grid->SetItemText(2, 1, "Beta"));
    EXPECT_FALSE(grid->SetItemText(2, 1, "beta"));

    // Typing opens the drop list with the options; the typed text replaces the field.
    Click(2, 1);
    Type(QStringLiteral("Gamma"));
    auto* pList = grid->viewport()->findChild<CInPlaceList*>();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->count(), 2);
    EXPECT_EQ(pList->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(pList->itemText(1), QStringLiteral("Beta"));
    EXPECT_EQ(pList->currentText(), QStringLiteral("Gamma"));
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(grid->viewport()->findChild<CInPlaceList*>(), nullptr);
    EXPECT_EQ(grid->GetItemText(2, 1), "Beta"); // not an option: refused

    // An option is taken; the plain column opens the plain edit.
    grid->SetFocusCell(3, 1);
    grid->OnEditCell(3, 1, VK_RETURN);
    pList = grid->viewport()->findChild<CInPlaceList*>();
    ASSERT_NE(pList, nullptr);
    pList->setEditText(QStringLiteral("Alpha"));
    Key(Qt::Key_Tab);
    Settle();
    EXPECT_EQ(grid->GetItemText(3, 1), "Alpha");
    EXPECT_NE(Editor(), nullptr); // editing went on in column 2, a plain column
}

TEST_F(ComboGridEditTest, TheDropListSelectsTheOptionTheTextBeginsOrShowsTheText)
{
    Build(7, 3);
    grid->SetColumnOptions(1, {"Front left", "Front right", "Rear"});
    struct Case
    {
        const char* pszName;
        const char* pszCell;
        int nIndex;
        const char* pszShown;
    };
    const Case cases[] = {
        {"a prefix, letter case ignored", "front R", 1, "Front right"},
        {"the first option it begins", "Fr", 0, "Front left"},
        {"no option begins it", "Side", -1, "Side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        grid->CGridCtrl::SetItemText(4, 1, c.pszCell);
        grid->SetFocusCell(4, 1);
        grid->OnEditCell(4, 1, VK_RETURN);
        auto* pList = grid->viewport()->findChild<CInPlaceList*>();
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(pList->currentIndex(), c.nIndex);
        EXPECT_EQ(pList->currentText(), QString::fromUtf8(c.pszShown));
        // As wide as the widest option with a scroll bar and two spaces.
        EXPECT_GE(pList->width(),
                  pList->fontMetrics().horizontalAdvance(QStringLiteral("Front right")));
        pList->EndEdit();
        Settle();
    }

    // Without an edit field, the list shows only options.
    grid->SetComboStyle(CBS_DROPDOWNLIST);
    grid->SetFocusCell(4, 1);
    grid->OnEditCell(4, 1, VK_RETURN);
    auto* pList = grid->viewport()->findChild<CInPlaceList*>();
    ASSERT_NE(pList, nullptr);
    EXPECT_FALSE(pList->isEditable());
    EXPECT_EQ(pList->GetComboEdit(), nullptr);
}

} // namespace
