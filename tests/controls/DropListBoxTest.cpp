// The drop list's items and records: the count rules of adding, groups and their
// headers, deleting, the font and item height, and how an item is painted.
#include "QtPrinters.h"
#include "controls/lists/CDropListBox.h"
#include "res/CFont.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// Colours are stored with red in the low byte, the same order the painting test reads back.
TEST(DropListBox, DefaultsAreTheListColoursAndHeight)
{
    CDropListBox list;
    EXPECT_EQ(list.GetBackColor(), 0x32221Bu);
    EXPECT_EQ(list.GetSelColor(), 0x8A850Du);
    EXPECT_EQ(list.GetItemHeight(), 16);
    // The list carries 1825 as its control id in a dynamic property.
    EXPECT_EQ(list.property("ctrlId").toUInt(), 1825u);
}

// The first item leaves nothing selected; adding the second selects the last confirmed selection,
// which starts at 0.
TEST(DropListBox, AddingTheSecondItemSelectsTheLastConfirmedSelection)
{
    CDropListBox list;
    EXPECT_EQ(list.AddString(QStringLiteral("a")), 0);
    EXPECT_EQ(list.GetCurSel(), -1);
    // A plain add already counts as one group.
    EXPECT_EQ(list.GetGroupCount(), 1);
    EXPECT_EQ(list.AddString(QStringLiteral("b")), 1);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.AddString(QStringLiteral("c")), 2);
    EXPECT_EQ(list.GetGroupCount(), 1);

    const DropListItemRecord* pRecord = list.GetItemRecord(2);
    ASSERT_NE(pRecord, nullptr);
    // A plain item is not a header, and both its text and selected-text colours are white.
    EXPECT_EQ(pRecord->byHeader, 0);
    EXPECT_EQ(pRecord->crText, 0xFFFFFFu);
    EXPECT_EQ(pRecord->crSelText, 0xFFFFFFu);

    // After a reset the last confirmed selection is 0 again.
    list.SetLastSel(2);
    // The reset empties the items and the groups, and puts the last confirmed selection back to 0.
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetLastSel(), 0);
    EXPECT_EQ(list.GetGroupCount(), 0);
    list.SetLastSel(1);
    list.AddString(QStringLiteral("x"));
    list.AddString(QStringLiteral("y"));
    EXPECT_EQ(list.GetCurSel(), -1); // index 1 did not exist when the second item came
}

// The header is added at index 2; inserting at 1 shifts it to 3, and its record and colours move
// with it.
TEST(DropListBox, InsertPutsTheItemAndItsRecordAtTheIndex)
{
    CDropListBox list;
    list.AddString(QStringLiteral("a"));
    list.AddString(QStringLiteral("c"));
    list.AddGroupItem(QStringLiteral("head"), 2, 0x0000FF, 0x00FF00);
    EXPECT_EQ(list.InsertString(1, QStringLiteral("b")), 1);
    // An index of -1 appends, and the return is the new index 4, the count before the insert.
    EXPECT_EQ(list.InsertString(-1, QStringLiteral("end")), 4);
    // Index 9 is past the count of 4, so the insert is refused.
    EXPECT_EQ(list.InsertString(9, QStringLiteral("far")), LB_ERR);
    EXPECT_EQ(list.GetText(1), QStringLiteral("b"));
    EXPECT_TRUE(list.IsHeader(3));
    EXPECT_FALSE(list.IsHeader(1));
    EXPECT_EQ(list.GetItemRecord(3)->crText, 0x0000FFu);
}

// A group number may be at most one more than the groups already open, and the first item added to
// a new group becomes its header.
TEST(DropListBox, GroupsOpenInOrderAndHeadersDeleteTheirGroup)
{
    CDropListBox list;
    EXPECT_EQ(list.AddGroupItem(QStringLiteral("skip"), 2, 0, 0),
              LB_ERR); // beyond the next new group
    EXPECT_EQ(list.AddGroupItem(QStringLiteral("G1"), 1, 0, 0), 0);
    EXPECT_EQ(list.AddGroupItem(QStringLiteral("g1 a"), 1, 0, 0), 1);
    EXPECT_EQ(list.AddGroupItem(QStringLiteral("g1 b"), 1, 0, 0), 2);
    EXPECT_EQ(list.AddGroupItem(QStringLiteral("G2"), 2, 0, 0), 3);
    EXPECT_EQ(list.AddGroupItem(QStringLiteral("g2 a"), 2, 0, 0), 4);
    EXPECT_EQ(list.GetGroupCount(), 2);
    EXPECT_TRUE(list.IsHeader(0));
    EXPECT_TRUE(list.IsHeader(3));
    EXPECT_FALSE(list.IsHeader(4));

    // 5 equals the count and -1 is negative; both are refused.
    EXPECT_EQ(list.DeleteString(5), LB_ERR);
    EXPECT_EQ(list.DeleteString(-1), LB_ERR);
    // The return is the number of items left: five minus the header and its two members gives 2.
    EXPECT_EQ(list.DeleteString(0), 2); // the header and its two members
    EXPECT_EQ(list.GetGroupCount(), 1);
    EXPECT_EQ(list.GetText(0), QStringLiteral("G2"));
    // Index 1 is now "g2 a", a plain member; deleting it removes only that item and leaves 1.
    EXPECT_EQ(list.DeleteString(1), 1); // a member alone
    EXPECT_EQ(list.GetText(0), QStringLiteral("G2"));
}

// The first SetFont fixes the item height from the font's pixel size; later fonts are not taken.
TEST(DropListBox, FontIsTakenOnceAndSetsTheItemHeight)
{
    CFont font14;
    font14.CreateFont(14, 400, "Arial");
    CFont font20;
    font20.CreateFont(20, 400, "Arial");
    CDropListBox list;
    list.SetFont(&font14);
    EXPECT_EQ(list.GetItemHeight(), 14);
    EXPECT_EQ(list.font().pixelSize(), font14.Font().pixelSize());
    list.SetFont(&font20);
    // The 20-pixel font is ignored, so the height stays at 14.
    EXPECT_EQ(list.GetItemHeight(), 14);
}

TEST(DropListBox, ItemsArePaintedInTheirRecordsColours)
{
    CFont font;
    font.CreateFont(14, 400, "Arial");
    CDropListBox list;
    list.resize(120, 100);
    list.SetFont(&font);
    list.AddString(QStringLiteral("plain"));
    list.AddGroupItem(QStringLiteral("Head"), 2, 0x00FFFF, 0x00FFFF);

    // One item tall, refilled with black before each paint so that every pixel checked is one
    // DrawListItem drew.
    QImage image(120, 14, QImage::Format_RGB32);
    auto paintItem = [&](int nIndex, bool bHighlighted) {
        image.fill(Qt::black);
        QPainter painter(&image);
        list.DrawListItem(painter, QRect(0, 0, 120, 14), nIndex, bHighlighted);
    };
    paintItem(0, false);
    // The back colour 0x32221B comes out as red 0x1B, green 0x22, blue 0x32.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0x1B, 0x22, 0x32));
    paintItem(0, true);
    // A highlighted plain item is filled with the selection colour 0x8A850D.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0x0D, 0x85, 0x8A));
    // A header keeps the back colour when highlighted and has a rule in its text colour.
    paintItem(1, true);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0x1B, 0x22, 0x32));
    // Counts pixels in the header's text colour, 0x00FFFF read back as yellow, over columns 60 to
    // 109; at least 40 of those 700 pixels must match, so a rule crosses most of that span.
    int nRulePixels = 0;
    for (int x = 60; x < 110; ++x) {
        for (int y = 0; y < 14; ++y)
            nRulePixels += image.pixelColor(x, y) == QColor(0xFF, 0xFF, 0x00) ? 1 : 0;
    }
    EXPECT_GE(nRulePixels, 40);
}
