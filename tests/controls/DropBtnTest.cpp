// The brush-drawn drop button: its defaults, arrow and caption geometry, the list that
// always opens below, and one message per choice.
#include "DropTestSupport.h"
#include "WaitFor.h"
#include "WidgetState.h"
#include "controls/lists/CDropBtn.h"
#include "controls/lists/CDropListBox.h"
#include "controls/lists/CDropWnd.h"
#include "platform/ProgramMessages.h"

#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Fixture for the button tests: a recording parent holding a button created with control id 700
// and three entries, shown and exposed before each test starts.
class DropBtnTest : public ::testing::Test
{
protected:
    // The offscreen notes are quieted before anything can open a popup, and the geometry is set
    // before Create so the button is already 120 by 22 when it is first laid out.
    void SetUp() override
    {
        QuietOffscreenPopupNotes();
        m_parent.setGeometry(100, 100, 300, 200);
        m_pButton = new CDropBtn(&m_parent);
        m_pButton->setGeometry(10, 10, 120, 22);
        // The 700 passed here is the control id that later comes back as the wParam of the
        // selection message.
        ASSERT_TRUE(m_pButton->Create(QStringLiteral("Choose"), &m_parent, 700));
        for (int i = 0; i < 3; ++i)
            m_pButton->GetListBox()->AddString(QStringLiteral("entry %1").arg(i));
        m_parent.show();
        // Clicks and grabs act on a shown window, so each test waits up to 2000 ms for the parent
        // to be exposed.
        ASSERT_TRUE(WaitFor([&] { return IsExposed(&m_parent); }, 2000));
    }

    // One test points the drop window's cursor reading at a fixed point; the empty function put
    // back here keeps that lambda from reaching later tests.
    void TearDown() override { CDropWnd::SetCursorPosSource({}); }

    CRecordingParent m_parent;
    // Created with m_parent as its parent and never deleted by the fixture.
    CDropBtn* m_pButton = nullptr;
};

} // namespace

// Pure geometry with no widget: a 120 by 22 client rect and values 12, 15 and 3.
TEST(DropBtnGeometry, ArrowSitsRightOfTheCaptionFromTheSizeOfM)
{
    const CRect rcClient(0, 0, 120, 22);
    const std::array<CPoint, 3> arrow = CDropBtn::ArrowPoints(rcClient, 12, 15, 3);
    // x = right - w - 5 = 103, y = h / 3 + y0 = 8.
    EXPECT_EQ(arrow[0], CPoint(103, 8));
    // The second point is on the same row, w - 1 = 11 to the right: 103 + 11 = 114.
    EXPECT_EQ(arrow[1], CPoint(114, 8));
    // The tip is at 103 + 12 / 2 = 109, and 6 below the top row: 8 + 6 = 14.
    EXPECT_EQ(arrow[2], CPoint(109, 14));
    const CRect rcCaption = CDropBtn::CaptionRect(rcClient, 12);
    // The caption runs from 5 to 98, which is five pixels short of the arrow's left edge at 103.
    EXPECT_EQ(rcCaption, CRect(5, 0, 98, 22));
}

TEST_F(DropBtnTest, DefaultsOfCreate)
{
    EXPECT_EQ(m_pButton->text(), QStringLiteral("Choose"));
    // 15 is the button's own font, not the list's default item height of 16.
    EXPECT_EQ(m_pButton->GetListBox()->GetItemHeight(), 15); // its own Arial 15
    EXPECT_EQ(m_pButton->GetListTextColor(), 0u);
    EXPECT_FALSE(m_pButton->accessibleName().isEmpty());
    const QImage face = m_pButton->grab().toImage();
    EXPECT_EQ(face.pixelColor(0, 0), QColor(Qt::black));        // the frame
    // Read back as red 0xFF, green 0xD9, blue 0xCD, so the low byte of the stored value is red.
    EXPECT_EQ(face.pixelColor(2, 2), QColor(0xFF, 0xD9, 0xCD)); // 0xCDD9FF
}

TEST_F(DropBtnTest, ListAlwaysOpensBelowEvenAtTheScreensEnd)
{
    const QRect rcScreen = m_parent.screen()->availableGeometry();
    // Places the parent's top 40 pixels above the available bottom edge, which leaves too little
    // room under the button for the list.
    m_parent.move(100, rcScreen.bottom() + 1 - 40);
    QCoreApplication::processEvents();
    QTest::mouseClick(m_pButton, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(m_pButton->IsDropListShown());
    const QPoint ptButton = m_pButton->mapToGlobal(QPoint(0, 0));
    // The list's left edge matches the button's, its top is 21 = 22 - 1 below the button's top, it
    // is 120 wide like the button, and it is 46 high for the three entries.
    EXPECT_EQ(m_pButton->GetDropWnd()->geometry(), QRect(ptButton.x(), ptButton.y() + 21, 120, 46));
}

TEST_F(DropBtnTest, AChoiceSetsTheCaptionAndPostsOnce)
{
    QTest::mouseClick(m_pButton, Qt::LeftButton, {}, QPoint(5, 5));
    CDropListBox* pList = m_pButton->GetListBox();
    const QPoint ptItem = pList->visualItemRect(pList->item(2)).center();
    const QPoint ptGlobal = pList->viewport()->mapToGlobal(ptItem);
    // The drop window reads the cursor through this source; pointing it at item 2's centre makes
    // the click land on item 2 whatever the real cursor is.
    CDropWnd::SetCursorPosSource([ptGlobal] { return ptGlobal; });
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, ptItem);
    EXPECT_FALSE(m_pButton->IsDropListShown());
    EXPECT_EQ(m_pButton->text(), QStringLiteral("entry 2"));
    // The selection message is posted, so it reaches the parent only after the event loop runs.
    QCoreApplication::processEvents();
    const std::vector<Received> posted = m_parent.Of(WM_DROPLIST_SELECTED);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 700u);
    // wParam carries the button's id 700 and lParam the chosen index.
    EXPECT_EQ(posted[0].lParam, 2);
    EXPECT_EQ(pList->GetLastSel(), 2);
}
