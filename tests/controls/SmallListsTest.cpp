// The owner-drawn menu, the click-reporting combo, the display-only list and the
// cell-coloured list.
#include "ControlTestSupport.h"
#include "controls/lists/CAdv_ComBox.h"
#include "controls/lists/CColorListCtrl.h"
#include "controls/lists/CColorMenu.h"
#include "controls/lists/CJodeListCtrl.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionMenuItem>
#include <gtest/gtest.h>

namespace {

// These are COLORREF values because CellColors and the setters take and return that form.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// GetRValue and the other macros pull out the channels, and qRgb sets alpha to 255, so the result
// compares equal to pixels of opaque grabbed images.
QRgb Rgb(COLORREF cr)
{
    return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// A menu item drawn by the menu's style into an image of its size.
QImage DrawItem(CColorMenu& menu, QAction* pAction, bool bSelected)
{
    // The image takes the action's size from the menu's own layout. The green fill means any pixel
    // the style leaves undrawn counts as neither outline nor fill.
    const QRect rcItem = menu.actionGeometry(pAction);
    QImage image(rcItem.size(), QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    QStyleOptionMenuItem option;
    option.initFrom(&menu);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = pAction->text();
    option.rect = QRect(QPoint(0, 0), rcItem.size());
    // Only State_Selected differs between the two calls, so it alone picks the highlighted look.
    option.state =
        QStyle::State_Enabled | (bSelected ? QStyle::State_Selected : QStyle::State_None);
    // Drawing goes through the menu's own style, so the look under test is the one the menu
    // installs.
    menu.style()->drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    return image;
}

// Counts exact matches of the whole QRgb, alpha included.
int CountColour(const QImage& image, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == rgb;
    return n;
}

} // namespace

TEST(ColorMenu, OwnerDrawnItemsAreBoxesWithoutText)
{
    CColorMenu menu;
    QAction* pPlain = menu.addAction(QStringLiteral("Plain"));
    // The id is kept as the action's data and the text is kept apart from the shown text, as the
    // checks below read back.
    QAction* pOwner = menu.AppendOwnerDrawn(9621, QStringLiteral("Join group"));
    // Polishing and resizing first gives actionGeometry laid-out values rather than empty ones.
    menu.ensurePolished();
    menu.adjustSize();

    EXPECT_FALSE(CColorMenu::IsOwnerDrawn(pPlain));
    EXPECT_TRUE(CColorMenu::IsOwnerDrawn(pOwner));
    EXPECT_EQ(CColorMenu::ItemText(pOwner), QStringLiteral("Join group"));
    EXPECT_EQ(pOwner->data().toUInt(), 9621u);
    EXPECT_EQ(menu.OwnerDrawnItemSize().width(), CColorMenu::kItemWidth);
    EXPECT_EQ(menu.actionGeometry(pOwner).height(), menu.OwnerDrawnItemSize().height());
    EXPECT_GE(menu.actionGeometry(pOwner).height(), menu.fontMetrics().height());

    // Highlighted: a one-pixel dark-blue outline round a blue-grey fill, nothing else.
    const QImage selected = DrawItem(menu, pOwner, true);
    const int nArea = selected.width() * selected.height();
    const int nOutline = CountColour(selected, Rgb(CColorMenu::kSelectedOutline));
    const int nFill = CountColour(selected, Rgb(CColorMenu::kSelectedFill));
    // A one-pixel ring holds 2(w+h)-4 pixels, since the four corners would otherwise be counted
    // twice; a 100 x 20 item gives 236.
    EXPECT_EQ(nOutline, 2 * (selected.width() + selected.height()) - 4);
    // Outline plus fill filling the whole area leaves no room for text pixels or any green left
    // unpainted.
    EXPECT_EQ(nOutline + nFill, nArea);

    // Plain: the menu colour all over, no outline and no text.
    const QImage plain = DrawItem(menu, pOwner, false);
    const CColorMenu::ItemLook look = menu.LookOf(false);
    EXPECT_EQ(look.nOutlineWidth, 0);
    // Unselected, every pixel must be the look's fill colour.
    EXPECT_EQ(CountColour(plain, Rgb(look.crFill)), nArea);

    // Marked back, the item shows its text again.
    CColorMenu::SetOwnerDrawn(pOwner, false);
    EXPECT_EQ(pOwner->text(), QStringLiteral("Join group"));
}

TEST(Adv_ComBox, LeftPressSendsTheSourceCommandAndOpensNothing)
{
    CRecordingParent parent;
    auto* pCombo = new CAdv_ComBox(&parent);
    pCombo->SetDlgCtrlID(2796);
    pCombo->addItem(QStringLiteral("S/PDIF"));
    pCombo->setGeometry(10, 10, 100, 22);
    // Showing and activating the parent lets the presses travel the normal event path.
    ASSERT_TRUE(ShowActive(&parent));

    LeftDown(pCombo, {10, 10});
    LeftUp(pCombo, {10, 10});
    // Pending events are processed before the received messages are read.
    Pump();
    const std::vector<Received> commands = parent.Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(CAdv_ComBox::kClickCommand, 0));
    // lParam carries the combo itself, so the parent can tell which control sent the command.
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(pCombo));
    // The press must not open the drop-down list.
    EXPECT_FALSE(pCombo->view()->isVisible());
}

TEST(JodeListCtrl, MouseChangesNeitherSelectionNorFocus)
{
    CRecordingParent parent;
    auto* pOther = new QLineEdit(&parent);
    auto* pList = new CJodeListCtrl(&parent);
    pList->setColumnCount(1);
    for (int i = 0; i < 3; ++i)
        pList->addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Row %1").arg(i))));
    pList->setGeometry(10, 40, 200, 100);
    ASSERT_TRUE(ShowActive(&parent));
    pOther->setFocus();
    // WaitFor polls for up to 1000 ms until the edit holds focus, so the later check starts from a
    // known focus owner.
    ASSERT_TRUE(WaitFor([&] { return pOther->hasFocus(); }, 1000));

    // The centre of row 1, in viewport coordinates, is the target of every mouse action below.
    const QPoint ptRow = pList->visualItemRect(pList->topLevelItem(1)).center();
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, ptRow);
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, ptRow);
    QTest::mouseMove(pList->viewport(), ptRow);
    // After a click, a double click and a move, nothing is selected, no current item is set, and
    // focus stays on the edit.
    EXPECT_TRUE(pList->selectedItems().isEmpty());
    EXPECT_EQ(pList->currentItem(), nullptr);
    EXPECT_TRUE(pOther->hasFocus());
}

class ColorListTest : public ::testing::Test
{
protected:
    ColorListTest()
    {
        // The list is wide enough for three 60-pixel columns, and each test starts with five rows.
        m_list.resize(300, 200);
        for (int i = 0; i < 3; ++i)
            m_list.InsertColumn(i, QStringLiteral("C%1").arg(i), 60);
        for (int i = 0; i < 5; ++i)
            m_list.InsertItem(i, QStringLiteral("Row %1").arg(i));
    }

    // CellColors returns a pair of text colour first and background second; these helpers read one
    // half each.
    COLORREF Back(int nRow, int nColumn) const { return m_list.CellColors(nRow, nColumn).second; }
    COLORREF Text(int nRow, int nColumn) const { return m_list.CellColors(nRow, nColumn).first; }

    CColorListCtrl m_list;
};

TEST_F(ColorListTest, LastRecordOfACellWins)
{
    m_list.SetCellColor(1, 1, kBlack, kRed);
    // A second record for the same cell replaces the first rather than adding to it.
    m_list.SetCellColor(1, 1, kWhite, kBlue);
    EXPECT_EQ(Text(1, 1), kWhite);
    EXPECT_EQ(Back(1, 1), kBlue);
    // A cell that was never coloured falls back to the default background.
    EXPECT_EQ(Back(1, 0), m_list.DefaultBackColor());

    // The colour reaches the drawn cell.
    m_list.show();
    const QRect rcCell = m_list.visualItemRect(m_list.topLevelItem(1));
    const QImage image = m_list.viewport()->grab().toImage();
    // The probe point sits 3 pixels inside column 1's left edge, at the vertical centre of row 1.
    const int nX = m_list.header()->sectionViewportPosition(1) + 3;
    EXPECT_EQ(image.pixel(nX, rcCell.center().y()), Rgb(kBlue));

    m_list.ClearColors();
    EXPECT_EQ(Back(1, 1), m_list.DefaultBackColor());
}

TEST_F(ColorListTest, RowColoursCoverTheColumnsThatExist)
{
    // The row colour is recorded for each of the three existing columns only.
    m_list.SetRowColor(2, kWhite, kRed);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Back(2, i), kRed) << i;
    m_list.InsertColumn(3, QStringLiteral("C3"), 60);
    // A column added later has no record for that row, so it shows the default.
    EXPECT_EQ(Back(2, 3), m_list.DefaultBackColor());

    // With no columns there is no cell to record, so the record list stays empty.
    CColorListCtrl bare; // no columns: nothing is recorded
    bare.SetRowColor(0, kWhite, kRed);
    EXPECT_TRUE(bare.Records().empty());
}

TEST_F(ColorListTest, DeletingARowMovesLaterColoursUpWithTheirRows)
{
    m_list.SetCellColor(2, 0, kWhite, kRed);
    m_list.SetCellColor(3, 0, kWhite, kBlue);
    m_list.SetCellColor(4, 1, kWhite, kBlue);
    // Row 9 is past the five rows, so nothing is deleted and all three records stay.
    EXPECT_FALSE(m_list.DeleteItem(9)); // no such row: records kept
    EXPECT_EQ(m_list.Records().size(), 3u);

    // Deleting row 2 drops its red record, and the records of rows 3 and 4 shift to rows 2 and 3,
    // so the count goes from 3 to 2.
    ASSERT_TRUE(m_list.DeleteItem(2));
    EXPECT_EQ(m_list.GetItemText(2, 0), QStringLiteral("Row 3"));
    EXPECT_EQ(Back(2, 0), kBlue); // former row 3
    EXPECT_EQ(Back(3, 1), kBlue); // former row 4
    EXPECT_EQ(Back(3, 0), m_list.DefaultBackColor());
    EXPECT_EQ(m_list.Records().size(), 2u);

    // Clearing all rows also empties the colour records.
    m_list.DeleteAllItems();
    EXPECT_EQ(m_list.GetItemCount(), 0);
    EXPECT_TRUE(m_list.Records().empty());
}

TEST_F(ColorListTest, DividersDoNotResizeColumns)
{
    m_list.show();
    QHeaderView* pHeader = m_list.header();
    // Every column is set to Fixed, so the header ignores drags on its dividers.
    for (int i = 0; i < m_list.GetColumnCount(); ++i)
        EXPECT_EQ(pHeader->sectionResizeMode(i), QHeaderView::Fixed);
    // The last pixel of section 0 is its divider; with position 0 and size 60 that is x = 59.
    const int nDivider = pHeader->sectionViewportPosition(0) + pHeader->sectionSize(0) - 1;
    const QPoint ptDivider(nDivider, pHeader->height() / 2);
    QTest::mousePress(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, ptDivider);
    QTest::mouseMove(pHeader->viewport(), ptDivider + QPoint(40, 0));
    QTest::mouseRelease(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier,
                        ptDivider + QPoint(40, 0));
    // The width stays 60 after a 40-pixel drag to the right.
    EXPECT_EQ(pHeader->sectionSize(0), 60);
}
