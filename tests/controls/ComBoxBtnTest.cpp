// The combo button and its drop list: opening and placement, choosing by mouse and by
// keyboard, the messages to the parent, the caption, the wheel and hover notification.
#include "DropTestSupport.h"
#include "WaitFor.h"
#include "WidgetState.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/lists/CDropListBox.h"
#include "controls/lists/CDropWnd.h"
#include "platform/ProgramMessages.h"

#include "res/CFont.h"

#include <QFontMetricsF>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// kNotifyId is given to CreateDropList and comes back as the wParam of WM_DROPLIST_SELECTED.
// kButtonId is the button's ctrlId, which comes back as the lParam of WM_CONTROL_HOVER.
constexpr UINT kNotifyId = 36941;
constexpr UINT kButtonId = 2824;

// CRect holds right and bottom edges, while QRect takes a width and height. Both sides are
// converted so that one QRect compare covers all four values.
QRect ToQRect(const CRect& rc)
{
    return {rc.left, rc.top, rc.Width(), rc.Height()};
}

class ComBoxBtnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QuietOffscreenPopupNotes();
        m_parent.setGeometry(100, 100, 400, 300);
        m_pButton = new CComBoxBtn(&m_parent);
        m_pButton->setProperty("ctrlId", kButtonId);
        m_pButton->move(20, 30);
        // The face bitmap 701 sets the button's size to 68 by 18, which the placement tests below
        // rely on.
        m_pButton->SetBitmap(701, 702);
        ASSERT_TRUE(m_pButton->CreateDropList(&m_parent, kNotifyId));
        m_parent.show();
        // Popup placement uses mapToGlobal and the screen's work area, so the parent must be
        // exposed before any test opens the list.
        ASSERT_TRUE(WaitFor([&] { return IsExposed(&m_parent); }, 2000));
    }

    void TearDown() override
    {
        // The empty source sends the popup back to the real pointer. g_DropListState is shared by
        // every drop list, so it is reset here so that one test's state cannot reach the next.
        CDropWnd::SetCursorPosSource({});
        g_DropListState.Reset();
    }

    void Fill(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            m_pButton->AddString(QStringLiteral("item %1").arg(i));
    }

    CDropListBox* List() const { return m_pButton->GetListBox(); }
    CDropWnd* Popup() const { return m_pButton->GetDropWnd(); }

    // The button opens the popup within the click itself. An ASSERT failing in here returns only
    // from Open, so the caller goes on unless the test is already marked failed.
    void Open()
    {
        QTest::mouseClick(m_pButton, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(Popup()->isVisible());
        ASSERT_TRUE(WaitFor([&] { return IsExposed(Popup()); }, 2000));
    }

    QPoint ItemCentre(int nIndex) const
    {
        return List()->visualItemRect(List()->item(nIndex)).center();
    }

    // The pointer as the popup sees it, in screen coordinates.
    void PointAt(const QPoint& ptGlobal)
    {
        // The popup asks this source, not the real cursor, where the pointer is. This fixes the
        // point, so whether the pointer is inside the list depends only on the test.
        CDropWnd::SetCursorPosSource([ptGlobal] { return ptGlobal; });
    }
    void PointAtItem(int nIndex) { PointAt(List()->viewport()->mapToGlobal(ItemCentre(nIndex))); }

    std::vector<Received> Posted()
    {
        // WM_DROPLIST_SELECTED is posted, so the event loop has to run before the parent has
        // recorded it.
        QCoreApplication::processEvents();
        return m_parent.Of(WM_DROPLIST_SELECTED);
    }

    CRecordingParent m_parent;
    CComBoxBtn* m_pButton = nullptr;
};

} // namespace

TEST(ComBoxBtnPlacement, ListRectangleBelowAboveAndInsideTheWorkArea)
{
    const CRect rcWork(0, 0, 800, 600);
    struct Case
    {
        const char* pszName;
        CRect rcButton;
        int nWidth, nHeight;
        CRect expected;
    };
    // When the list opens below, it starts one row above the button's bottom edge and is one pixel
    // taller than nHeight. For example, a bottom of 118 gives 117 to 160. If it would end past
    // 600, it ends at the button's top instead: 541 − 42 = 499. Then it is shifted sideways to
    // fit, or moved down to the top edge.
    const Case cases[] = {
        {"below, overlapping the bottom row", CRect(100, 100, 157, 118), 57, 42,
         CRect(100, 117, 157, 160)},
        {"ends exactly at the work area's end", CRect(100, 540, 157, 558), 57, 42,
         CRect(100, 557, 157, 600)},
        {"one pixel too low: opens upward", CRect(100, 541, 157, 559), 57, 42,
         CRect(100, 499, 157, 541)},
        {"at the bottom edge: upward", CRect(100, 570, 157, 588), 57, 130,
         CRect(100, 440, 157, 570)},
        {"past the right edge: shifted left", CRect(780, 100, 837, 118), 57, 42,
         CRect(743, 117, 800, 160)},
        {"past the left edge: shifted right", CRect(-20, 100, 37, 118), 57, 42,
         CRect(0, 117, 57, 160)},
        {"upward past the top: moved down", CRect(100, 20, 157, 590), 57, 130,
         CRect(100, 0, 157, 130)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CRect rc = CComBoxBtn::PlaceDropList(c.rcButton, c.nWidth, c.nHeight, rcWork);
        EXPECT_EQ(ToQRect(rc), ToQRect(c.expected));
    }
}

TEST(ComBoxBtnPlacement, ListHeightIsTheItemsUpToTheLimit)
{
    // The height is count × item height up to the limit: 3 × 14 = 42, 9 × 14 = 126, and 10 × 14 =
    // 140, which is capped to 130.
    EXPECT_EQ(CComBoxBtn::DropListHeight(3, 14, 130), 42);
    EXPECT_EQ(CComBoxBtn::DropListHeight(9, 14, 130), 126);
    EXPECT_EQ(CComBoxBtn::DropListHeight(10, 14, 130), 130);
    EXPECT_EQ(CComBoxBtn::DropListHeight(20, 14, 130), 130);
    EXPECT_EQ(CComBoxBtn::DropListHeight(0, 14, 130), 130); // an empty list opens at the limit
}

TEST_F(ComBoxBtnTest, ButtonTakesTheFaceSizeAndTheListItsFont)
{
    EXPECT_EQ(m_pButton->size(), QSize(68, 18)); // the list face 701
    EXPECT_EQ(List()->GetItemHeight(), 14);
    EXPECT_FALSE(m_pButton->accessibleName().isEmpty());
    EXPECT_FALSE(Popup()->isVisible());
}

TEST_F(ComBoxBtnTest, PressOpensThreeItemsBelowTheButton)
{
    Fill(3);
    Open();
    const QPoint ptButton = m_pButton->mapToGlobal(QPoint(0, 0));
    // The 42 pixels of items plus one give 43. The top at +17 is the button's last row, because
    // the button is 18 high. The popup takes the button's width of 68.
    EXPECT_EQ(Popup()->geometry(), QRect(ptButton.x(), ptButton.y() + 17, 68, 43));
    EXPECT_EQ(ToQRect(m_pButton->GetDropListRect()), Popup()->geometry());
    EXPECT_FALSE(List()->verticalScrollBar()->isVisible());
    // Opening alone posts nothing.
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ComBoxBtnTest, TwentyItemsOpenAtTheLimitWithAScrollBar)
{
    Fill(20);
    Open();
    // Twenty items need 280 pixels, so the list is capped at 130, plus the one overlapping pixel.
    EXPECT_EQ(Popup()->height(), 131);
    EXPECT_TRUE(List()->verticalScrollBar()->isVisible());
}

TEST_F(ComBoxBtnTest, NearTheBottomOfTheScreenTheListOpensUpward)
{
    const QRect rcWork = m_parent.screen()->availableGeometry();
    // The parent's top is 60 pixels above the work area's end, and the button sits 30 down and is
    // 18 high. That leaves too little room below, so the list opens upward, ends at the button's
    // top, and loses the overlapping pixel.
    m_parent.move(100, rcWork.bottom() + 1 - 60);
    QCoreApplication::processEvents();
    Fill(3);
    Open();
    const QPoint ptButton = m_pButton->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(Popup()->geometry(), QRect(ptButton.x(), ptButton.y() - 42, 68, 42));
    EXPECT_TRUE(rcWork.contains(Popup()->geometry()));
}

TEST_F(ComBoxBtnTest, HotTrackingSelectsQuietlyAndAClickChoosesOnce)
{
    Fill(3);
    Open();
    // Hovering moves the selection but neither posts a message nor closes the popup.
    QTest::mouseMove(List()->viewport(), ItemCentre(2));
    QTest::mouseMove(List()->viewport(), ItemCentre(1));
    EXPECT_EQ(List()->GetCurSel(), 1);
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(Popup()->isVisible());

    // The pointer source is set to the clicked item, so the popup sees the pointer inside the list
    // when the click arrives.
    PointAtItem(1);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, ItemCentre(1));
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(m_pButton->text(), QStringLiteral("item 1"));
    // Posted, not sent: the parent has it only once the event loop ran.
    EXPECT_TRUE(m_parent.m_messages.empty());
    const std::vector<Received> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, kNotifyId);
    EXPECT_EQ(posted[0].lParam, 1);
    // A choice by click updates the last confirmed choice as well as the current one.
    EXPECT_EQ(List()->GetLastSel(), 1);
    EXPECT_EQ(m_pButton->GetCurSel(), 1);
}

TEST_F(ComBoxBtnTest, AKeyWithThePointerInsideChooses)
{
    Fill(3);
    m_pButton->SetCurSel(0);
    Open();
    // With the pointer inside the list, a key that moves the selection also chooses. Here Down
    // moves from 0 to 1 and closes the popup.
    PointAtItem(0);
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(m_pButton->text(), QStringLiteral("item 1"));
    const std::vector<Received> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].lParam, 1);
}

TEST_F(ComBoxBtnTest, AKeyWithThePointerOutsideClosesAndRestores)
{
    Fill(3);
    Open();
    PointAtItem(2);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, ItemCentre(2));
    ASSERT_EQ(Posted().size(), 1u);

    Open();
    // This point lies above and left of the button, so it is outside the list. There the key only
    // closes the popup, the selection returns to the last choice, 2, and nothing more is posted.
    PointAt(m_pButton->mapToGlobal(QPoint(-50, -50)));
    QTest::keyClick(List(), Qt::Key_Up);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(List()->GetCurSel(), 2);
    EXPECT_EQ(m_pButton->text(), QStringLiteral("item 2"));
    EXPECT_EQ(Posted().size(), 1u);
}

// The list never disagrees with the caption after a close without a choice, also when
// the caption came from SetCurSel (which does not change the last confirmed choice).
TEST_F(ComBoxBtnTest, ClosingWithoutAChoiceKeepsTheShownItem)
{
    Fill(6);
    m_pButton->SetCurSel(2);
    // SetCurSel sets the caption but not the last confirmed choice, which stays at its start of 0.
    ASSERT_EQ(List()->GetLastSel(), 0);

    Open();
    QTest::mouseMove(List()->viewport(), ItemCentre(4));
    ASSERT_EQ(List()->GetCurSel(), 4);
    // Escape after hovering item 4 returns to the shown item 2, not to GetLastSel's 0.
    QTest::keyClick(List(), Qt::Key_Escape);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(m_pButton->GetCurSel(), 2);

    Open();
    PointAt(QPoint(-100, -100));
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(m_pButton->GetCurSel(), 2);
    EXPECT_EQ(m_pButton->text(), QStringLiteral("item 2"));

    Open();
    QTest::mouseMove(List()->viewport(), ItemCentre(5));
    // A plain close after hovering 5 also restores 2. No close in this test posts anything.
    Popup()->close(); // a click elsewhere
    EXPECT_EQ(m_pButton->GetCurSel(), 2);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ComBoxBtnTest, AGroupHeaderIsNoChoice)
{
    List()->AddGroupItem(QStringLiteral("Group"), 1, 0xFFFFFF, 0xFFFFFF);
    List()->AddGroupItem(QStringLiteral("member"), 1, 0xFFFFFF, 0xFFFFFF);
    Open();
    PointAtItem(0);
    // Item 0 is a group header: a click on it leaves the popup open and posts nothing, while a
    // click on the member in row 1 chooses it.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, ItemCentre(0));
    EXPECT_TRUE(Popup()->isVisible());
    EXPECT_TRUE(Posted().empty());
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, ItemCentre(1));
    EXPECT_FALSE(Popup()->isVisible());
    ASSERT_EQ(Posted().size(), 1u);
}

TEST_F(ComBoxBtnTest, ThePressThatOpensTheListChoosesNothing)
{
    Fill(3);
    Open();
    // The release of the opening press lands on the list's first row (the overlap).
    PointAtItem(0);
    // The list's y 0 is the row it shares with the button, so this release is where the opening
    // press comes up. It must not choose item 0.
    QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, QPoint(5, 0));
    EXPECT_TRUE(Popup()->isVisible());
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ComBoxBtnTest, SetCurSelShowsTheItemWithoutAMessage)
{
    Fill(3);
    m_pButton->SetCurSel(2);
    EXPECT_EQ(m_pButton->text(), QStringLiteral("item 2"));
    EXPECT_EQ(m_pButton->GetCurSel(), 2);
    // With three items, index 3 is out of range and leaves both the caption and the selection as
    // they were, while -1 clears both.
    m_pButton->SetCurSel(3); // beyond the items: ignored
    EXPECT_EQ(m_pButton->text(), QStringLiteral("item 2"));
    EXPECT_EQ(m_pButton->GetCurSel(), 2);
    m_pButton->SetCurSel(-1);
    EXPECT_EQ(m_pButton->text(), QString());
    EXPECT_EQ(m_pButton->GetCurSel(), -1);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ComBoxBtnTest, WheelNotchesStepAndReport)
{
    struct Case
    {
        const char* pszName;
        int nItems;
        int nStart;
        std::vector<int> deltas;
        std::vector<LPARAM> posted;
        int nFinal;
    };
    // 120 is one notch. Down (negative) steps to the next item and up to the previous one. Halves
    // add up to a notch, and a larger turn still moves a single item. At either end, the current
    // item is posted again. With no selection, down gives item 0, and an empty list posts nothing.
    const Case cases[] = {
        {"one notch down", 3, 0, {-120}, {1}, 1},
        {"one notch up", 3, 2, {120}, {1}, 1},
        {"two half notches act as one", 3, 0, {-60, -60}, {1}, 1},
        {"a half notch waits", 3, 0, {-60}, {}, 0},
        {"down on the last item reports it again", 3, 2, {-120}, {2}, 2},
        {"up on the first item reports it again", 3, 0, {120}, {0}, 0},
        {"a big turn counts once", 3, 0, {-360}, {1}, 1},
        {"opposite halves cancel", 3, 1, {60, -60}, {}, 1},
        {"no selection yet: down gives the first", 3, -1, {-120}, {0}, 0},
        {"an empty list reports nothing", 0, -1, {-120, 120, -120}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pButton->ResetContent();
        Fill(c.nItems);
        m_pButton->SetCurSel(c.nStart);
        // Clearing here keeps messages from earlier cases out of this case's check.
        m_parent.Clear();
        for (int nDelta : c.deltas)
            Wheel(m_pButton, nDelta);
        std::vector<LPARAM> posted;
        for (const Received& msg : Posted()) {
            EXPECT_EQ(msg.wParam, kNotifyId);
            posted.push_back(msg.lParam);
        }
        EXPECT_EQ(posted, c.posted);
        EXPECT_EQ(m_pButton->GetCurSel(), c.nFinal);
        Wheel(m_pButton, 0); // the accumulator of one case must not leak into the next
    }
}

TEST_F(ComBoxBtnTest, HoverNotificationOncePerNewPoint)
{
    m_pButton->EnableHoverNotify(true);
    m_pButton->clearFocus(); // a focused button does not report hovering
    auto move = [this](QPoint pt, Qt::MouseButtons buttons) {
        SendMouse(m_pButton, QEvent::MouseMove, pt, Qt::NoButton, buttons, Qt::ShiftModifier);
    };
    // The repeated (3, 3) reports nothing. The move to (4, 3) with the left button held is the
    // second report, and its wParam gains kKeyLeftButton.
    move(QPoint(3, 3), Qt::NoButton);
    move(QPoint(3, 3), Qt::NoButton);
    move(QPoint(4, 3), Qt::LeftButton);
    const std::vector<Received> sent = m_parent.Of(WM_CONTROL_HOVER); // sent: no event loop needed
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].wParam, kKeyShift);
    EXPECT_EQ(sent[1].wParam, kKeyShift | kKeyLeftButton);
    EXPECT_EQ(sent[0].lParam, static_cast<LPARAM>(kButtonId));
    // After disabling, a move to a new point sends no third report.
    EXPECT_TRUE(m_pButton->IsHover());

    m_pButton->EnableHoverNotify(false);
    move(QPoint(9, 9), Qt::NoButton);
    EXPECT_EQ(m_parent.Of(WM_CONTROL_HOVER).size(), 2u);
}

TEST_F(ComBoxBtnTest, FaceAndCaptionColourByState)
{
    CComBoxBtn source(&m_parent);
    source.setProperty("ctrlId", CComBoxBtn::kSourceListId);
    source.SetBitmap(701, 702);
    struct Case
    {
        const char* pszName;
        CComBoxBtn* pButton;
        bool bEnabled, bHover, bHighlight, bSourceIsCurrent;
        UINT nFace;
        COLORREF crCaption;
    };
    // Hover changes the face from 701 to 702. Disabled gives face 0 and grey even when
    // highlighted. Highlight gives 0x0000FF, as does the current-source flag, but only for a
    // button whose ctrlId is kSourceListId.
    const Case cases[] = {
        {"normal", m_pButton, true, false, false, false, 701, 0xFFFFFF},
        {"hover", m_pButton, true, true, true, false, 702, 0xFFFFFF},
        {"highlighted", m_pButton, true, false, true, false, 701, 0x0000FF},
        {"disabled", m_pButton, false, false, true, false, 0, 0x9B9B9B},
        {"other list ignores the source flag", m_pButton, true, false, false, true, 701, 0xFFFFFF},
        {"source list, current source", &source, true, false, false, true, 701, 0x0000FF},
        {"source list, other source", &source, true, false, false, false, 701, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        c.pButton->setEnabled(c.bEnabled);
        c.pButton->SetHighlight(c.bHighlight);
        g_bSourceIsCurrent = c.bSourceIsCurrent;
        // The Leave event clears any hover left over from the previous case before this case's
        // state is set.
        Leave(c.pButton);
        if (c.bHover)
            MoveTo(c.pButton, QPoint(2, 2));
        EXPECT_EQ(c.pButton->FaceBitmap(), c.nFace);
        EXPECT_EQ(c.pButton->CaptionColor(), c.crCaption);
    }
}

TEST_F(ComBoxBtnTest, CaptionIsDrawnInsideItsInsets)
{
    // With no face bitmap, the button is filled with the palette's button colour. Any pixel of the
    // far too long caption in the sampled columns would then differ from it.
    m_pButton->SetBitmap(0, 0);
    m_pButton->resize(120, 20);
    m_pButton->AddString(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    m_pButton->SetCurSel(0);
    const QImage image = m_pButton->grab().toImage();
    const QColor face = m_pButton->palette().button().color();
    for (int y = 0; y < image.height(); ++y) {
        // Columns 0 to 4 and 100 to 119 must stay bare, so the caption starts at x 5 or later and
        // is clipped before x 100.
        for (int x : {0, 1, 2, 3, 4, 100, 105, 110, 119})
            ASSERT_EQ(image.pixelColor(x, y), face) << "at " << x << ", " << y;
    }
}

// The caption shrinks until its letters fit the box, across and between the face's edge
// lines (the crossover lists' "Link_Ril" has an underscore below the line), and never
// below the smallest text.
TEST(ComBoxBtnCaption, ALongOrLowCaptionGetsASmallerFontAndAShortOneKeepsItsOwn)
{
    QFont given;
    given.setFamily(QStringLiteral("Liberation Sans"));
    given.setPixelSize(14);
    const struct
    {
        const char* pszText;
        QRect rcCaption;
    } cases[] = {{"AUX", {5, 0, 43, 18}},      {"低电平", {5, 0, 43, 18}},
                 {"Hi.Level", {5, 0, 43, 18}}, {"Bluetooth", {5, 0, 43, 18}},
                 {"S/PDIF", {5, 0, 60, 18}},   {"Link_Ril", {5, 0, 60, 16}}};
    const int nSmallest = CFont::SmallestTextPixels();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        const QString strText = QString::fromUtf8(c.pszText);
        const QFont fitted = CComBoxBtn::FittedFont(given, strText, c.rcCaption);
        const QFontMetricsF metrics(fitted);
        // The baseline is placed as if the font's full height were centred in the box. The
        // letters' ink must then stay at least one pixel inside the top and bottom, and the
        // advance must fit the width.
        const qreal rBaseline =
            c.rcCaption.top() + (c.rcCaption.height() - metrics.height()) / 2 + metrics.ascent();
        const QRectF rcInk = metrics.tightBoundingRect(strText).translated(0, rBaseline);
        const bool bFits = metrics.horizontalAdvance(strText) <= c.rcCaption.width() &&
                           rcInk.top() >= 1 && rcInk.bottom() <= c.rcCaption.height() - 1;
        EXPECT_GE(fitted.pixelSize(), nSmallest);
        EXPECT_TRUE(bFits || fitted.pixelSize() == nSmallest);
        if (fitted != given) {
            // One pixel more would not have fitted.
            QFont larger = fitted;
            larger.setPixelSize(fitted.pixelSize() + 1);
            // Starting one size larger must give the same result, which shows that the fitted size
            // is the largest one that fits.
            EXPECT_EQ(CComBoxBtn::FittedFont(larger, strText, c.rcCaption), fitted);
        }
    }
    EXPECT_LT(CComBoxBtn::FittedFont(given, QStringLiteral("Link_Ril"), {5, 0, 60, 16}).pixelSize(),
              14);
    // Nothing fits in no room: the smallest size, never less.
    EXPECT_EQ(CComBoxBtn::FittedFont(given, QStringLiteral("AUX"), QRect()).pixelSize(), nSmallest);
}
