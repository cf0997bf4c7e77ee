// What the grid paints, rendered into an image and probed at a few pixels: the focus frame
// against the selection highlight, the default background against black, which grid
// lines show, headings raised or sunken, colours after a palette change; and the title
// tip.
#include "GridWidgetFixture.h"
#include "tables/CTitleTip.h"
#include "tables/GridSysColors.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

namespace {

constexpr COLORREF kLines = RGB(255, 0, 0);
constexpr COLORREF kCellBack = RGB(10, 200, 10);

QRgb Rgb(COLORREF cr)
{
    return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

class GridPaintTest : public CGridWidgetFixture<>
{
protected:
    // 7 x 5 cells without texts, distinct grid-line and cell colours.
    void BuildPlain()
    {
        Build(7, 5);
        for (int nRow = 0; nRow < 7; ++nRow)
            for (int nCol = 0; nCol < 5; ++nCol)
                grid->SetItemText(nRow, nCol, "");
        grid->SetGridLineColour(kLines);
        grid->SetTextBkColour(kCellBack);
    }

    QImage Render()
    {
        QImage image(grid->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        grid->OnDraw(&painter);
        painter.end();
        return image;
    }

    static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    static QRgb Colour(COLORREF cr) { return Rgb(cr) & 0xFFFFFF; }
};

// Cell (r, c) covers x 60c .. 60c + 59 and y 20r .. 20r + 19; its grid lines lie on its
// last column and row.
TEST_F(GridPaintTest, AFocusCellIsFramedNotHighlightedASelectedCellIsHighlighted)
{
    BuildPlain();
    grid->SetSelectedRange(3, 2, 3, 2);
    grid->SetFocusCell(2, 2);
    grid->SetSelectedRange(2, 2, 3, 2); // the focus cell selected too
    const QImage image = Render();
    // Focus cell (2, 2): x 120..179, y 40..59: black frame inside, its background within.
    EXPECT_EQ(At(image, 120, 45), Colour(RGB(0, 0, 0)));
    EXPECT_EQ(At(image, 150, 40), Colour(RGB(0, 0, 0)));
    EXPECT_EQ(At(image, 178, 50), Colour(RGB(0, 0, 0)));
    EXPECT_EQ(At(image, 150, 58), Colour(RGB(0, 0, 0)));
    EXPECT_EQ(At(image, 150, 50), Colour(kCellBack));
    EXPECT_EQ(At(image, 179, 50), Colour(kLines)); // its grid line
    // Selected cell (3, 2): the highlight.
    EXPECT_EQ(At(image, 150, 70), Colour(CGridCtrl::GetSysColor(COLOR_HIGHLIGHT)));
    // In a grid that is not editable the focus cell is shown selected.
    grid->SetEditable(FALSE);
    EXPECT_EQ(At(Render(), 150, 50), Colour(CGridCtrl::GetSysColor(COLOR_HIGHLIGHT)));
}

TEST_F(GridPaintTest, TheDefaultBackgroundIsTheGridsAndBlackIsBlack)
{
    BuildPlain();
    grid->SetItemBkColour(4, 2, CLR_GRID_DEFAULT);
    grid->SetItemBkColour(5, 2, RGB(0, 0, 0));
    grid->SetItemBkColour(5, 3, RGB(1, 2, 3));
    const QImage image = Render();
    EXPECT_EQ(At(image, 150, 90), Colour(kCellBack));
    EXPECT_EQ(At(image, 150, 110), Colour(RGB(0, 0, 0)));
    EXPECT_EQ(At(image, 210, 110), Colour(RGB(1, 2, 3)));
    // Beyond the last row and column: the grid's outer background.
    EXPECT_EQ(At(image, 350, 100), Colour(grid->GetBkColour()));
    EXPECT_EQ(At(image, 100, 200), Colour(grid->GetBkColour()));
}

TEST_F(GridPaintTest, GridLinesBothHorizontalOrNone)
{
    BuildPlain();
    struct Case
    {
        const char* pszName;
        int nLines;
        bool bHorizontal;
        bool bVertical;
    };
    const Case cases[] = {
        {"both", GRID_LINES_BOTH, true, true},      {"horizontal", GRID_LINES_HORZ, true, false},
        {"vertical", GRID_LINES_VERT, false, true}, {"none", GRID_LINES_NONE, false, false},
        {"any other value: none", 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        grid->SetGridLines(c.nLines);
        const QImage image = Render();
        EXPECT_EQ(At(image, 150, 59) == Colour(kLines), c.bHorizontal);
        EXPECT_EQ(At(image, 179, 50) == Colour(kLines), c.bVertical);
        // Never in the headings, which have their own borders.
        EXPECT_NE(At(image, 30, 59), Colour(kLines));
        EXPECT_NE(At(image, 179, 10), Colour(kLines));
    }
}

TEST_F(GridPaintTest, TheFocusCellsHeadingsAreSunkenTheOthersRaised)
{
    BuildPlain();
    grid->SetFocusCell(2, 2);
    const QRgb dark = Colour(CGridCtrl::GetSysColor(COLOR_3DDKSHADOW));
    const QRgb light = Colour(CGridCtrl::GetSysColor(COLOR_3DHIGHLIGHT));
    ASSERT_NE(dark, light);
    const QImage image = Render();
    // Column heading (0, 2), x 120..179: dark along its top and left.
    EXPECT_EQ(At(image, 130, 0), dark);
    EXPECT_EQ(At(image, 120, 10), dark);
    // Column heading (0, 3), x 180..239: light along its top and left, dark on the right.
    EXPECT_EQ(At(image, 190, 0), light);
    EXPECT_EQ(At(image, 180, 10), light);
    EXPECT_EQ(At(image, 239, 10), dark);
    EXPECT_EQ(At(image, 200, 19), dark);
    // Row heading (2, 0) sunken, (3, 0) raised.
    EXPECT_EQ(At(image, 0, 45), dark);
    EXPECT_EQ(At(image, 0, 65), light);
    // Without a focus cell all are raised.
    grid->SetFocusCell(-1, -1);
    EXPECT_EQ(At(Render(), 130, 0), light);
}

TEST_F(GridPaintTest, AfterAPaletteChangeOnlyColoursNeverSetFollow)
{
    BuildPlain();
    grid->SetFixedBkColour(RGB(9, 9, 9)); // set by the owner
    const COLORREF crOldText = grid->GetTextColour();
    const QPalette old = QApplication::palette();
    QPalette changed = old;
    changed.setColor(QPalette::WindowText, QColor(1, 2, 3));
    changed.setColor(QPalette::Dark, QColor(4, 5, 6));
    changed.setColor(QPalette::Button, QColor(7, 8, 9));
    QApplication::setPalette(changed);
    Settle();
    EXPECT_NE(grid->GetTextColour(), crOldText);
    EXPECT_EQ(grid->GetTextColour(), RGB(1, 2, 3));
    EXPECT_EQ(grid->GetFixedTextColour(), RGB(1, 2, 3));
    EXPECT_EQ(grid->GetBkColour(), RGB(4, 5, 6));
    EXPECT_EQ(grid->GetFixedBkColour(), RGB(9, 9, 9));
    EXPECT_EQ(grid->GetTextBkColour(), kCellBack);
    EXPECT_EQ(grid->GetGridLineColour(), kLines);
    QApplication::setPalette(old);
    Settle();
    EXPECT_EQ(grid->GetTextColour(), crOldText);
}

using GridTitleTipTest = CGridWidgetFixture<>;

TEST_F(GridTitleTipTest, ATextThatDoesNotFitShowsTheTipAndAKeyHidesIt)
{
    Build(7, 3);
    Click(2, 1);
    CTitleTip* pTip = grid->GetTitleTip();
    ASSERT_NE(pTip, nullptr);
    EXPECT_FALSE(pTip->isVisible()); // made hidden with the grid
    CRect rc;
    ASSERT_TRUE(grid->GetCellRect(2, 1, &rc));
    pTip->Show(rc, "ab");
    EXPECT_FALSE(pTip->isVisible());
    pTip->Show(rc, "a text much wider than its cell");
    ASSERT_TRUE(pTip->isVisible());
    EXPECT_EQ(pTip->GetText(), QStringLiteral(" a text much wider than its cell "));
    EXPECT_GT(pTip->width(), rc.Width());

    Key(Qt::Key_Down); // hides the tip and reaches the grid
    EXPECT_FALSE(pTip->isVisible());
    EXPECT_EQ(grid->GetFocusCell(), CGridCellId(3, 1));

    // A scroll hides it too; an empty rectangle shows nothing.
    pTip->Show(rc, "a text much wider than its cell");
    ASSERT_TRUE(pTip->isVisible());
    grid->OnVScroll(SB_LINEDOWN);
    EXPECT_FALSE(pTip->isVisible());
    pTip->Show(CRect(), "a text much wider than its cell");
    EXPECT_FALSE(pTip->isVisible());
}

} // namespace
