// The colour list offscreen: which colour a cell shows (cell over column over list, the
// highlight in a selected row), records replaced for the same cell, column and row, the
// header's gradient and height, the keys the list ignores, fixed column widths, captions
// reset and painted, and the click notice its parent receives.
#include "ControlTestSupport.h"
#include "controls/lists/CHeaderCtrlCl.h"
#include "controls/lists/CListCtrlCl.h"
#include "res/ProgramColors.h"
#include "res/ProgramObjects.h"

#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kListBack = RGB(247, 247, 255);
constexpr COLORREF kColumnBack = RGB(10, 200, 30);
constexpr COLORREF kCellBack = RGB(200, 20, 40);

// Each test gets a 400 by 200 list with four centred columns 90 wide and 30 rows 20 high. The
// columns end at x 360, which leaves an empty strip of header on the right. Only a few rows fit in
// the viewport, so row 20 can be reached only by scrolling.
class ColourListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateProgramFonts();
        m_list.resize(400, 200);
        m_list.SetBkColor(kListBack);
        m_list.SetRowHeight(20);
        for (int nCol = 0; nCol < 4; ++nCol)
            m_list.InsertColumn(nCol, QStringLiteral("C%1").arg(nCol), LVCFMT_CENTER, 90);
        for (int nRow = 0; nRow < 30; ++nRow)
            m_list.InsertItem(nRow, QStringLiteral("r%1").arg(nRow));
        m_list.show();
        // The shots and key clicks below need a shown list, so a list that is not visible within
        // 1000 ms stops the test here.
        ASSERT_TRUE(WaitFor([&] { return m_list.isVisible(); }, 1000));
    }

    // A pixel near the top-left corner of a cell, clear of its centred text.
    QColor CellPixel(const QImage& image, int nRow, int nCol) const
    {
        // visualRect gives the rectangle in viewport coordinates, which matches the image from
        // Viewport(), so the header's height never enters the sum.
        const QRect rc = m_list.visualRect(m_list.model()->index(nRow, nCol));
        // The offset of 3 stays inside a 90 by 20 cell and away from its centred caption, so the
        // pixel shows the background alone.
        return image.pixelColor(rc.left() + 3, rc.top() + 3);
    }
    QImage Viewport() { return m_list.viewport()->grab().toImage(); }

    CListCtrlCl m_list;
};

// The setters take the column first and the row second, while CellPixel takes the row first. So
// SetItemBkColor(1, 2) colours row 2, column 1.
TEST_F(ColourListTest, CellRecordOverColumnOverListAndHighlightOverAll)
{
    m_list.SetColumnBackColor(1, kColumnBack);
    m_list.SetItemBkColor(1, 2, kCellBack);
    // Column 3 has no column record, so this checks that a cell record paints without a column
    // record under it.
    m_list.SetItemBkColor(3, 2, kCellBack); // a cell record in a column without a record

    QImage image = Viewport();
    EXPECT_EQ(CellPixel(image, 0, 0), ColorRefToQColor(kListBack));
    EXPECT_EQ(CellPixel(image, 0, 1), ColorRefToQColor(kColumnBack));
    EXPECT_EQ(CellPixel(image, 2, 1), ColorRefToQColor(kCellBack));
    EXPECT_EQ(CellPixel(image, 2, 3), ColorRefToQColor(kCellBack));

    // Selection paints the highlight over every record, including the cell records in columns 1
    // and 3. Row 1 stays unselected and keeps its column colour.
    m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    image = Viewport();
    const QColor highlight = m_list.palette().color(QPalette::Highlight);
    for (int nCol = 0; nCol < 4; ++nCol)
        EXPECT_EQ(CellPixel(image, 2, nCol), highlight) << "column " << nCol;
    EXPECT_EQ(CellPixel(image, 1, 1), ColorRefToQColor(kColumnBack));
}

// This is checked through CellForeColor, without painting. Cell (7, 2) takes its cell record over
// column 2's record, (0, 2) takes the column over the list, and (0, 0) falls back to the list's
// text colour.
TEST_F(ColourListTest, TextColourTakesTheSamePrecedence)
{
    m_list.SetTextColor(RGB(1, 2, 3));
    m_list.SetColumnForeColor(2, RGB(4, 5, 6));
    m_list.SetCellForeColor(2, 7, RGB(7, 8, 9));
    EXPECT_EQ(m_list.CellForeColor(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(m_list.CellForeColor(0, 2), RGB(4, 5, 6));
    EXPECT_EQ(m_list.CellForeColor(7, 2), RGB(7, 8, 9));
}

TEST_F(ColourListTest, SettingAgainReplacesTheRecordOfTheSameCellColumnOrRow)
{
    COLORREF cr = 0;
    m_list.SetItemBkColor(3, 1, RGB(1, 1, 1));
    m_list.SetItemBkColor(3, 3, RGB(3, 3, 3));
    // This uses the same key (3, 1) again, so the record is replaced rather than added to. The
    // record of (3, 3) stays as it was, and (3, 2) was never set, so its lookup reports false.
    m_list.SetItemBkColor(3, 1, RGB(9, 9, 9));
    ASSERT_TRUE(m_list.LookupCellBackColor(3, 1, cr));
    EXPECT_EQ(cr, RGB(9, 9, 9));
    ASSERT_TRUE(m_list.LookupCellBackColor(3, 3, cr));
    EXPECT_EQ(cr, RGB(3, 3, 3));
    EXPECT_FALSE(m_list.LookupCellBackColor(3, 2, cr));

    m_list.SetColumnBackColor(2, RGB(1, 1, 1));
    m_list.SetColumnBackColor(2, RGB(2, 2, 2));
    m_list.SetColumnForeColor(2, RGB(1, 1, 1));
    m_list.SetColumnForeColor(2, RGB(4, 4, 4));
    ASSERT_TRUE(m_list.LookupColumnBackColor(2, cr));
    EXPECT_EQ(cr, RGB(2, 2, 2));
    ASSERT_TRUE(m_list.LookupColumnForeColor(2, cr));
    EXPECT_EQ(cr, RGB(4, 4, 4));

    // A row record reaches every column of its row, both in the getters and in the painted pixel
    // checked below.
    m_list.SetRowBackColor(5, RGB(1, 1, 1));
    m_list.SetRowBackColor(5, RGB(5, 5, 5));
    m_list.SetRowForeColor(5, RGB(1, 1, 1));
    m_list.SetRowForeColor(5, RGB(6, 6, 6));
    for (int nCol = 0; nCol < 4; ++nCol) {
        EXPECT_EQ(m_list.CellBackColor(5, nCol), RGB(5, 5, 5)) << "column " << nCol;
        EXPECT_EQ(m_list.CellForeColor(5, nCol), RGB(6, 6, 6)) << "column " << nCol;
    }
    EXPECT_EQ(CellPixel(Viewport(), 5, 2), QColor(5, 5, 5));
}

TEST_F(ColourListTest, HeaderIsAGradientFromItsTopColourAlsoRightOfTheLastColumn)
{
    const QImage image = m_list.GetHeaderCtrlCl()->grab().toImage();
    // The four columns end at 4 × 90 = 360, so x 370 lies on header with no column under it, which
    // is painted the same way.
    const int nEmptyX = 4 * 90 + 10; // right of the last column
    for (int nLine : {0, 1, 10}) {
        const int nDrop = 3 * nLine;
        const QColor expected(180 - nDrop, 179 - nDrop, 179 - nDrop);
        EXPECT_EQ(image.pixelColor(3, nLine), expected) << "line " << nLine;
        EXPECT_EQ(image.pixelColor(nEmptyX, nLine), expected) << "line " << nLine;
    }
    // A steep gradient floors at black.
    m_list.SetHeaderGradient(30, 20, 10, 10);
    EXPECT_EQ(m_list.GetHeaderCtrlCl()->StripeColor(2), QColor(10, 0, 0));
    EXPECT_EQ(m_list.GetHeaderCtrlCl()->grab().toImage().pixelColor(3, 5), QColor(0, 0, 0));
}

TEST_F(ColourListTest, HeightFactorScalesTheHeaderAndMovesTheRowsDown)
{
    // The product is truncated toward zero: 21 × 1.5 = 31.5 gives 31.
    EXPECT_EQ(CHeaderCtrlCl::ScaledHeight(20, 1.5f), 30);
    EXPECT_EQ(CHeaderCtrlCl::ScaledHeight(21, 1.5f), 31); // truncated
    const int nPlain = m_list.GetHeaderCtrlCl()->height();
    m_list.SetHeaderScale(1.5f);
    // The header gets its new height only later, so the test polls for up to 1000 ms before
    // checking the layout.
    ASSERT_TRUE(WaitFor(
        [&] {
            return m_list.GetHeaderCtrlCl()->height() == CHeaderCtrlCl::ScaledHeight(nPlain, 1.5f);
        },
        1000))
        << "plain " << nPlain << ", now " << m_list.GetHeaderCtrlCl()->height();
    // The viewport starts right at the header's bottom edge, so the taller header pushes the rows
    // down rather than covering them.
    EXPECT_EQ(m_list.viewport()->y(),
              m_list.GetHeaderCtrlCl()->y() + m_list.GetHeaderCtrlCl()->height());
}

TEST_F(ColourListTest, NavigationAndDeleteKeysDoNothingPageUpScrolls)
{
    m_list.SetItemState(20, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // Row 20 lies below the first screenful, so EnsureVisible has to scroll, and the assertion
    // after it proves that it did.
    m_list.EnsureVisible(20, FALSE);
    const int nScroll = m_list.verticalScrollBar()->value();
    ASSERT_GT(nScroll, 0);
    m_list.setFocus();
    // None of these keys may move the current row or the scroll position, and Delete must not
    // remove a row. Focus is set again after each key, in case Tab moved it elsewhere.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left,
                        Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Delete}) {
        QTest::keyClick(&m_list, key);
        EXPECT_EQ(m_list.currentIndex().row(), 20) << "key " << key;
        EXPECT_EQ(m_list.verticalScrollBar()->value(), nScroll) << "key " << key;
        EXPECT_EQ(m_list.GetItemCount(), 30) << "key " << key;
        m_list.setFocus();
    }
    // PageUp is the one key the list still handles: it moves the current row up and scrolls back.
    QTest::keyClick(&m_list, Qt::Key_PageUp);
    EXPECT_LT(m_list.currentIndex().row(), 20);
    EXPECT_LT(m_list.verticalScrollBar()->value(), nScroll);
}

TEST_F(ColourListTest, DraggingADividerChangesNoWidth)
{
    QHeaderView* pHeader = m_list.GetHeaderCtrlCl();
    // x 89 is the last pixel of column 0, which ends at 90, so the press lands on the divider
    // between columns 0 and 1.
    const QPoint ptDivider(90 - 1, pHeader->height() / 2);
    QTest::mousePress(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, ptDivider);
    // The move is built by hand so that it carries the held left button, as a real drag would, and
    // it pulls the divider 60 pixels to the right.
    QMouseEvent move(QEvent::MouseMove, QPointF(ptDivider + QPoint(60, 0)),
                     QPointF(pHeader->viewport()->mapToGlobal(ptDivider + QPoint(60, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pHeader->viewport(), &move);
    QTest::mouseRelease(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier,
                        ptDivider + QPoint(60, 0));
    for (int nCol = 0; nCol < 4; ++nCol)
        EXPECT_EQ(m_list.GetColumnWidth(nCol), 90) << "column " << nCol;
}

TEST_F(ColourListTest, ResetCaptionsPaintsEmptyCentredCaptionsAndNewColumnsTakeTheirOwnCode)
{
    CListCtrlCl list;
    list.resize(300, 100);
    list.InsertColumn(0, QStringLiteral("Left"), LVCFMT_LEFT, 100);
    list.InsertColumn(1, QStringLiteral("Right"), LVCFMT_RIGHT, 100);
    // Resetting leaves column 1 with an empty caption and align code '1', even though the column
    // was inserted right-aligned.
    EXPECT_TRUE(list.ResetHeaderCaptions());
    EXPECT_EQ(list.GetHeaderCtrlCl()->Caption(1), QString());
    EXPECT_EQ(list.GetHeaderCtrlCl()->AlignCode(1), QChar('1'));
    list.show();
    const QImage image = list.GetHeaderCtrlCl()->grab().toImage(); // paints without captions
    EXPECT_FALSE(image.isNull());

    // The new column is list column 2 but header index 0. It takes the caption and align code '2'
    // given here, not the code set by the reset.
    list.InsertColumn(2, QStringLiteral("Right again"), LVCFMT_RIGHT, 90);
    EXPECT_EQ(list.GetHeaderCtrlCl()->Caption(0), QStringLiteral("Right again"));
    EXPECT_EQ(list.GetHeaderCtrlCl()->AlignCode(0), QChar('2'));
}

// A parent that copies the click notices while they are sent.
class CClickParent : public CMsgWnd<QWidget>
{
public:
    // Every message is taken, with result 0, but only WM_NOTIFY is recorded. Its lParam is read as
    // an NMITEMACTIVATE and copied by value.
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        if (nMsg == WM_NOTIFY) {
            m_ids.push_back(wParam);
            m_clicks.push_back(*reinterpret_cast<const NMITEMACTIVATE*>(lParam));
        }
        lResult = 0;
        return true;
    }
    // This holds each notice's wParam, which the click test expects to equal the list's ctrlId.
    std::vector<WPARAM> m_ids;
    std::vector<NMITEMACTIVATE> m_clicks;
};

TEST(ColourListClick, ClickSendsTheRowAndColumnToTheParent)
{
    CClickParent parent;
    parent.resize(400, 200);
    // The list is a child of parent, so it is destroyed with parent at the end of the test.
    auto* pList = new CListCtrlCl(&parent);
    // The ctrlId of 1000 comes back both as the notice's wParam and as hdr.idFrom.
    pList->setProperty("ctrlId", 1000u);
    pList->setGeometry(0, 0, 400, 200);
    pList->SetRowHeight(20);
    pList->InsertColumn(0, QStringLiteral("A"), LVCFMT_LEFT, 100);
    pList->InsertColumn(1, QStringLiteral("B"), LVCFMT_LEFT, 100);
    for (int nRow = 0; nRow < 3; ++nRow)
        pList->InsertItem(nRow, QStringLiteral("x"));
    parent.show();

    const QRect rc = pList->visualRect(pList->model()->index(2, 1));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
    EXPECT_EQ(pList->GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    // The columns end at x 200 and the three rows at y 60, so (300, 150) hits no cell. It still
    // sends a notice, with item and subitem -1.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));

    ASSERT_EQ(parent.m_clicks.size(), 2u);
    EXPECT_EQ(parent.m_ids[0], 1000u);
    EXPECT_EQ(parent.m_clicks[0].hdr.code, static_cast<UINT>(NM_CLICK));
    EXPECT_EQ(parent.m_clicks[0].hdr.idFrom, 1000u);
    EXPECT_EQ(parent.m_clicks[0].iItem, 2);
    EXPECT_EQ(parent.m_clicks[0].iSubItem, 1);
    EXPECT_EQ(parent.m_clicks[1].iItem, -1);
    EXPECT_EQ(parent.m_clicks[1].iSubItem, -1);
}

} // namespace
