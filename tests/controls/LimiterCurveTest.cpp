// The limiter transfer curve with the real model: where the line, knee and handle lie for
// a threshold, the threshold drag into the bound spins and edits and the output, the end
// of a drag whenever the release cannot arrive, the drawing modes and the channel index.
#include "controls/graph/CCOM_EXT_LIMStatic.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ParamDefaults.h"

#include "ControlTestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The size the limiter dialog gives its curves (67 x 90 dialog units, 8-point font).
constexpr int kWidth = 101;
// With CalcLayout these give the plot (20, 5)-(91, 120) that the layout test checks: 101 − 10 = 91
// and 135 − 15 = 120, so 71 pixels across and 115 down span the 0..420 threshold scale.
constexpr int kHeight = 135;

// Each test gets a fresh model and a shown, active parent that holds the curve and a second line
// edit able to take the focus. The curve starts in draw mode on output 0 at threshold 300. The
// spin and edit pairs exist only after BindPairs or MakePair.
class LimiterCurveTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ResetModelState();
        m_pModel = std::make_unique<CKTV_Data>();
        m_pParent = std::make_unique<CRecordingParent>();
        m_pCurve = new CCOM_EXT_LIMStatic(m_pParent.get());
        m_pCurve->setGeometry(10, 10, kWidth, kHeight);
        m_pOther = new QLineEdit(m_pParent.get());
        m_pOther->setGeometry(150, 10, 80, 20);
        // The mouse and focus tests need a visible, active window; a fatal failure here stops the
        // set up, and gtest then skips the test body.
        ASSERT_TRUE(ShowActive(m_pParent.get()));
        m_pCurve->SetData(m_pModel.get());
        // The layout comes before SetMode(DRAW_MODE): the layout test shows that mode 3 set before
        // CalcLayout leaves zero scales and no geometry.
        m_pCurve->CalcLayout();
        m_pCurve->SetMode(CCOM_EXT_LIMStatic::DRAW_MODE);
        // The threshold is set before SelectChannel, so the first selection builds the geometry
        // for 300: knee (70.7, 37.9), handle centre (70, 37).
        Output(0).SetLimitThreshold(300);
        m_pCurve->SelectChannel(0);
    }
    // The pairs go first because they are children of the parent and also owned by unique_ptr, so
    // deleting the parent first would delete them under their pointers. The curve and the other
    // line edit have no owner here but the parent. The model, handed to the curve through SetData,
    // goes last.
    void TearDown() override
    {
        m_pSpin1.reset();
        m_pEdit1.reset();
        m_pSpin2.reset();
        m_pEdit2.reset();
        m_pParent.reset();
        m_pModel.reset();
    }

    CKTV_OutData& Output(int i) { return *m_pModel->GetOutput(i); }
    CCOM_EXT_LIMStatic& Curve() { return *m_pCurve; }
    // Truncates the handle's float position toward zero. For threshold 300 the knee (70.71, 37.86)
    // gives (70, 37), which lies inside the handle rectangle (67, 34)-(73, 40).
    QPoint HandleCentre()
    {
        const PointF pt = Curve().GetHandle();
        return {static_cast<int>(pt.X), static_cast<int>(pt.Y)};
    }
    // A threshold pair as the advanced dialog binds it: level spin over 0..420.
    void MakePair(std::unique_ptr<CNumEdit>& pEdit, std::unique_ptr<CNumSpin>& pSpin)
    {
        pEdit = std::make_unique<CNumEdit>(m_pParent.get());
        pSpin = std::make_unique<CNumSpin>(m_pParent.get());
        pSpin->SetBuddy(pEdit.get());
        // These match the limiter level settings, under which spin value 300 shows 0.0dBu.
        pEdit->SetKind(NK_DBU);
        pEdit->SetScale(0.1);
        pEdit->SetOffset(30.0);
        pSpin->SetRange32(0, 420);
    }
    // Both pairs are bound because the drag test expects the two spins to follow together, and the
    // test without pairs shows that the second pair alone moves nothing.
    void BindPairs()
    {
        MakePair(m_pEdit1, m_pSpin1);
        MakePair(m_pEdit2, m_pSpin2);
        Curve().SetThresholdControls(m_pSpin1.get(), m_pEdit1.get());
        Curve().SetThresholdControls2(m_pSpin2.get(), m_pEdit2.get());
    }
    // Hovers first, then presses at the handle centre. An ASSERT in this void helper only returns
    // from the helper, so the calling test keeps running after a failure here.
    void StartDrag()
    {
        MoveTo(m_pCurve, HandleCentre());
        LeftDown(m_pCurve, HandleCentre());
        ASSERT_TRUE(Curve().IsDragging());
    }
    // Reads the curve's own drawing, not what the window shows; the tests grab the window for
    // that.
    QRgb Pixel(int x, int y) { return Curve().Canvas().pixel(x, y); }

    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<CRecordingParent> m_pParent;
    CCOM_EXT_LIMStatic* m_pCurve = nullptr;
    QLineEdit* m_pOther = nullptr;
    std::unique_ptr<CNumEdit> m_pEdit1;
    std::unique_ptr<CNumSpin> m_pSpin1;
    std::unique_ptr<CNumEdit> m_pEdit2;
    std::unique_ptr<CNumSpin> m_pSpin2;
};

TEST_F(LimiterCurveTest, LayoutGivesThePlotAndTheScales)
{
    EXPECT_EQ(Curve().GetClientRect(), CRect(0, 0, kWidth, kHeight));
    EXPECT_EQ(Curve().GetPlotRect(), CRect(20, 5, 91, 120));
    // 71 plot pixels over 420 units is about 0.169 pixels a unit; vertically, 115 / 420 is about
    // 0.274.
    EXPECT_DOUBLE_EQ(Curve().GetScaleX(), 71.0 / 420.0);
    EXPECT_DOUBLE_EQ(Curve().GetScaleY(), 115.0 / 420.0);
    // Another mode keeps the scales; zero scales (mode 3 before the layout) give no geometry.
    Curve().SetMode(0);
    EXPECT_DOUBLE_EQ(Curve().GetScaleY(), 115.0 / 420.0);
    // Unlike the fixture's curve, this one gets mode 3 before CalcLayout.
    CCOM_EXT_LIMStatic early(m_pParent.get());
    early.resize(kWidth, kHeight);
    early.SetData(m_pModel.get());
    early.SetMode(CCOM_EXT_LIMStatic::DRAW_MODE);
    early.CalcLayout();
    early.SelectChannel(0);
    EXPECT_FALSE(early.HasGeometry());
    EXPECT_FALSE(early.DrewTransferLine());
    // Without geometry, a move even at the origin finds no handle.
    early.OnMouseMove({0, 0});
    EXPECT_FALSE(early.IsOverHandle());
}

TEST_F(LimiterCurveTest, KneeEndAndHandleFollowTheThreshold)
{
    struct Row
    {
        int nThreshold;
        PointF ptKnee;
        CRect rcHandle;
    };
    // Plot (20, 5)-(91, 120): x = 20 + T * 71 / 420, y = 120 - T * 115 / 420.
    const Row rows[] = {
        {0, {20.0f, 120.0f}, CRect(17, 117, 23, 123)},
        {120, {20.0f + 120 * 71.0f / 420, 120.0f - 120 * 115.0f / 420}, CRect(37, 84, 43, 90)},
        {300, {20.0f + 300 * 71.0f / 420, 120.0f - 300 * 115.0f / 420}, CRect(67, 34, 73, 40)},
        {420, {91.0f, 5.0f}, CRect(88, 2, 94, 8)},
        {1000, {91.0f, 5.0f}, CRect(88, 2, 94, 8)}, // a device value beyond the scale
    };
    // Worked row: threshold 120 gives x = 20 + 120 × 71 / 420 = 40.29 and y = 120 − 120 × 115 /
    // 420 = 87.14. The handle rectangle is the truncated point (40, 87) widened by 3 each way,
    // (37, 84)-(43, 90). Threshold 1000 lands where 420 does, at the plot corner.
    for (const Row& row : rows) {
        Output(0).SetLimitThreshold(static_cast<WORD>(row.nThreshold));
        Curve().Refresh();
        ASSERT_TRUE(Curve().HasGeometry());
        EXPECT_NEAR(Curve().GetKnee().X, row.ptKnee.X, 1e-3) << row.nThreshold;
        EXPECT_NEAR(Curve().GetKnee().Y, row.ptKnee.Y, 1e-3) << row.nThreshold;
        EXPECT_EQ(Curve().GetHandle(), Curve().GetKnee());
        // In every row the line starts at (20, 118), two pixels above the plot bottom. The flat
        // part runs from the knee to the right edge at the knee's height.
        EXPECT_EQ(Curve().GetStart(), (PointF{20.0f, 118.0f}));
        EXPECT_EQ(Curve().GetEnd(), (PointF{91.0f, Curve().GetKnee().Y}));
        EXPECT_EQ(Curve().GetHandleRect(), row.rcHandle) << row.nThreshold;
    }
}

TEST_F(LimiterCurveTest, DrawsFrameGridLineAndHandleInTheirColours)
{
    Curve().Refresh(); // threshold 300: knee (70.7, 37.9), the flat part covers row 37
    ASSERT_TRUE(Curve().DrewTransferLine());
    EXPECT_EQ(Pixel(20, 60), qRgb(0, 180, 0));                          // frame, left edge
    // Value 200 lies 220 units below the top, and 200 × 0.1 − 30 = −10. Then 220 × 115 / 420 =
    // 60.24, so the grid row is 5 + 60 = 65.
    const int nGridY = 5 + static_cast<int>(Curve().GetScaleY() * 220); // -10 dB line
    EXPECT_EQ(Pixel(50, nGridY), qRgb(21, 100, 21));
    // Column 85 lies between the knee's x, 70.7, and the right edge, 91, so row 37 there is on the
    // flat part, drawn in output 1's colour.
    EXPECT_EQ(Pixel(85, 37), QColor::fromRgba(g_clrOutput1).rgb()); // flat part, red
    EXPECT_EQ(Pixel(70, 37), qRgb(255, 255, 0));                    // handle
    EXPECT_EQ(Pixel(60, 110), qRgb(0, 0, 0));                       // empty plot
    // What the window shows is the drawing.
    const QImage shown = m_pCurve->grab().toImage();
    EXPECT_EQ(shown.pixel(70, 37), qRgb(255, 255, 0));
}

TEST_F(LimiterCurveTest, DraggingTheHandleSetsTheThresholdInTheBoundControlsAndTheOutput)
{
    BindPairs();
    // Worked rows: 1 pixel up is 1 × 420 / 115 = 3.65, so 3; 31 up is 113.2; 114 up is 416.3; 100
    // up is 365.2. Below the plot gives 0. One pixel above the top is 116 pixels up, 423.6, and is
    // held to 420.
    const int nBottom = Curve().GetPlotRect().bottom;
    const int nTop = Curve().GetPlotRect().top;
    struct Row
    {
        const char* name;
        int y;
        int nValue;
    };
    // Units per pixel: 420 / 115; the value is the whole number of units below the pointer.
    const Row rows[] = {
        {"below the plot", nBottom + 20, 0}, {"one pixel up", nBottom - 1, 3},
        {"31 pixels up", nBottom - 31, 113}, {"114 pixels up", nBottom - 114, 416},
        {"above the plot", nTop - 1, 420},   {"far above", nTop - 40, 420},
        {"back down", nBottom - 100, 365},
    };
    StartDrag();
    for (const Row& row : rows) {
        // The pointer keeps the handle's current column. Each move commits the new value to the
        // output, both spins and both edits together, and the knee follows within the same move.
        MoveTo(m_pCurve, QPoint(HandleCentre().x(), row.y), Qt::LeftButton);
        EXPECT_EQ(Output(0).GetLimitThreshold(), row.nValue) << row.name;
        EXPECT_EQ(m_pSpin1->GetPos(), row.nValue) << row.name;
        EXPECT_EQ(m_pSpin2->GetPos(), row.nValue) << row.name;
        EXPECT_TRUE(m_pEdit1->IsHighlighted());
        EXPECT_TRUE(m_pEdit2->IsHighlighted());
        EXPECT_NEAR(Curve().GetKnee().Y, nBottom - row.nValue * 115.0 / 420, 1e-3) << row.name;
    }
    // Releasing at the last row's height ends the drag and keeps its value, 365.
    LeftUp(m_pCurve, QPoint(HandleCentre().x(), nBottom - 100));
    EXPECT_FALSE(Curve().IsDragging());
    EXPECT_EQ(Output(0).GetLimitThreshold(), 365);
}

TEST_F(LimiterCurveTest, WithoutABoundPairTheDragChangesNothing)
{
    StartDrag();
    // While no first pair is bound, the curve is not redrawn either.
    const int nDraws = Curve().GetDrawCount();
    MoveTo(m_pCurve, QPoint(HandleCentre().x(), 20), Qt::LeftButton);
    EXPECT_EQ(Output(0).GetLimitThreshold(), 300);
    EXPECT_EQ(Curve().GetDrawCount(), nDraws);
    // Only the second pair bound: still nothing.
    std::unique_ptr<CNumEdit> pEdit;
    std::unique_ptr<CNumSpin> pSpin;
    MakePair(pEdit, pSpin);
    // Binding only the second pair in mid-drag still leaves the output, and that pair's edit,
    // untouched.
    Curve().SetThresholdControls2(pSpin.get(), pEdit.get());
    MoveTo(m_pCurve, QPoint(HandleCentre().x(), 30), Qt::LeftButton);
    EXPECT_EQ(Output(0).GetLimitThreshold(), 300);
    EXPECT_FALSE(pEdit->IsHighlighted());
}

TEST_F(LimiterCurveTest, TheDragEndsWheneverTheReleaseCannotArrive)
{
    BindPairs();
    struct Row
    {
        const char* name;
        std::function<void(LimiterCurveTest&)> end;
    };
    const Row rows[] = {
        {"release", [](LimiterCurveTest& t) { LeftUp(t.m_pCurve, t.HandleCentre()); }},
        {"move without the button",
         [](LimiterCurveTest& t) { MoveTo(t.m_pCurve, QPoint(60, 20)); }},
        {"focus taken", [](LimiterCurveTest& t) { t.m_pOther->setFocus(); }},
        {"hidden", [](LimiterCurveTest& t) { t.m_pCurve->hide(); }},
        {"grab taken",
         [](LimiterCurveTest& t) {
             // Delivers a mouse ungrab event straight to the curve.
             QEvent ungrab(QEvent::UngrabMouse);
             QApplication::sendEvent(t.m_pCurve, &ungrab);
         }},
        {"disabled", [](LimiterCurveTest& t) { t.m_pCurve->setEnabled(false); }},
    };
    for (const Row& row : rows) {
        // Each row starts over: an earlier row may have hidden or disabled the curve or moved the
        // handle, and StartDrag needs the handle back at threshold 300.
        m_pCurve->show();
        m_pCurve->setEnabled(true);
        Output(0).SetLimitThreshold(300);
        Curve().Refresh();
        StartDrag();
        row.end(*this);
        EXPECT_FALSE(Curve().IsDragging()) << row.name;
        // Later moves, with or without the button, only hover.
        MoveTo(m_pCurve, QPoint(HandleCentre().x(), 10), Qt::LeftButton);
        MoveTo(m_pCurve, QPoint(HandleCentre().x(), 120));
        EXPECT_EQ(Output(0).GetLimitThreshold(), 300) << row.name;
    }
}

TEST_F(LimiterCurveTest, HoverShowsTheSizingCursorOverTheHandleOnly)
{
    MoveTo(m_pCurve, HandleCentre());
    EXPECT_TRUE(Curve().IsOverHandle());
    EXPECT_EQ(m_pCurve->cursor().shape(), Qt::SizeBDiagCursor);
    // Right and bottom edges of the handle are outside it.
    const CRect rc = Curve().GetHandleRect();
    MoveTo(m_pCurve, QPoint(rc.right, rc.top));
    EXPECT_FALSE(Curve().IsOverHandle());
    MoveTo(m_pCurve, QPoint(rc.left, rc.top));
    EXPECT_TRUE(Curve().IsOverHandle());
    MoveTo(m_pCurve, QPoint(rc.left, rc.bottom));
    EXPECT_FALSE(Curve().IsOverHandle());
    EXPECT_EQ(m_pCurve->cursor().shape(), Qt::ArrowCursor);
    // A press away from the handle starts no drag but takes the focus.
    m_pOther->setFocus();
    LeftDown(m_pCurve, QPoint(30, 120));
    EXPECT_FALSE(Curve().IsDragging());
    EXPECT_TRUE(m_pCurve->hasFocus());
    LeftUp(m_pCurve, QPoint(30, 120));
}

TEST_F(LimiterCurveTest, OutsideModeThreeNoPaintOrMouseButRefreshStillDraws)
{
    BindPairs();
    Curve().SetMode(0);
    const int nDraws = Curve().GetDrawCount();
    // Both repaint and grab paint the window; outside mode 3 neither one draws, so the count
    // stays.
    m_pCurve->repaint();
    (void)m_pCurve->grab();
    EXPECT_EQ(Curve().GetDrawCount(), nDraws);
    // In mode 0 the handle neither hovers nor drags, even with pairs bound, so the threshold stays
    // 300.
    MoveTo(m_pCurve, HandleCentre());
    LeftDown(m_pCurve, HandleCentre());
    EXPECT_FALSE(Curve().IsOverHandle());
    EXPECT_FALSE(Curve().IsDragging());
    MoveTo(m_pCurve, QPoint(HandleCentre().x(), 20), Qt::LeftButton);
    LeftUp(m_pCurve, HandleCentre());
    EXPECT_EQ(Output(0).GetLimitThreshold(), 300);
    // Refresh and SelectChannel draw in any mode, and the window shows it.
    Output(0).SetLimitThreshold(120);
    Curve().Refresh();
    EXPECT_EQ(Curve().GetDrawCount(), nDraws + 1);
    EXPECT_TRUE(Curve().DrewTransferLine());
    // At threshold 120 the knee's y is 87.14, so row 87 at column 85 is on the flat part.
    EXPECT_EQ(m_pCurve->grab().toImage().pixel(85, 87), QColor::fromRgba(g_clrOutput1).rgb());
    // Back in mode 3 a paint draws again.
    Curve().SetMode(CCOM_EXT_LIMStatic::DRAW_MODE);
    (void)m_pCurve->grab();
    EXPECT_EQ(Curve().GetDrawCount(), nDraws + 2);
}

TEST_F(LimiterCurveTest, ChannelIndexChoosesOutputAndColour)
{
    struct Row
    {
        int nIndex;
        ARGB clrExpected;
        bool bLine;
    };
    const Row rows[] = {
        {2, g_clrOutput3, true},   {7, g_clrOutput8, true},
        {9, g_clrOutput8, true},   // outputs 9..12: the colour stays
        {12, g_clrOutput8, false}, // no such output: no line, nothing packed
        {-1, g_clrOutput8, false}, {0, g_clrOutput1, true},
    };
    // Index 9 keeps g_clrOutput8, and for 12 and −1 no line is drawn. GetOutput is compared with
    // whatever the model returns for each index, invalid ones included.
    for (const Row& row : rows) {
        Curve().SelectChannel(row.nIndex);
        EXPECT_EQ(Curve().GetChannelColor(), row.clrExpected) << row.nIndex;
        EXPECT_EQ(Curve().DrewTransferLine(), row.bLine) << row.nIndex;
        EXPECT_EQ(Curve().GetOutput(), m_pModel->GetOutput(row.nIndex));
    }
    // The record is the output's: its attack (phase) and release.
    Output(4).SetLimitAttack(77);
    Output(4).SetLimitRelease(1234);
    Curve().SelectChannel(4);
    EXPECT_EQ(Curve().GetLimiter().byAttack, 77);
    EXPECT_EQ(Curve().GetLimiter().wRelease, 1234);
    // Selecting the missing output 12 leaves output 4's record in place.
    Curve().SelectChannel(12);
    EXPECT_EQ(Curve().GetLimiter().byAttack, 77);
}

} // namespace
