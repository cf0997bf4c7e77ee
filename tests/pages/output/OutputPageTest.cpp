// The output page's structure, set-up, language and refresh, the per-channel setters, the
// delay-unit bar and the curve toggles, with the real model and widgets offscreen.
#include "OutputPageControls.h"
#include "OutputPageFixture.h"
#include "controls/numeric/CSetPosErrorBatch.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"

#include <functional>

namespace {

// Every control the page shows, with its rectangle in page pixels.
std::vector<std::pair<QWidget*, QRect>> ShownControls(QWidget& page)
{
    // Collects each child the page would show, with its rectangle mapped into page coordinates, so
    // the visible-area check can compare every control against one frame.
    std::vector<std::pair<QWidget*, QRect>> shown;
    for (QWidget* pWidget : page.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the page showed, so the hidden page-2
        // and polarity buttons drop out; widgets with control id 0 are not template controls and
        // are skipped too.
        if (!pWidget->isVisibleTo(&page) || CDialogBuilder::GetDlgCtrlId(pWidget) == 0)
            continue;
        // mapTo adds up the offsets of every parent, so a button inside the delay bar or the curve
        // column is measured where it lands on the page, not inside its own parent.
        shown.emplace_back(pWidget, QRect(pWidget->mapTo(&page, QPoint(0, 0)), pWidget->size()));
    }
    return shown;
}

TEST_F(OutputPageTest, EveryShownControlLiesInTheVisibleAreaInBothLanguages)
{
    for (bool bChinese : {false, true}) {
        // Start reads the language before the page is built, so each language needs a full
        // teardown and a fresh page rather than a language switch.
        Stop();
        Start(bChinese);
        const QRect rcVisible(QPoint(0, 0), kVisibleArea);
        const auto shown = ShownControls(Page());
        // 31 band columns of 6 controls make 186, so fewer than 187 shown controls means whole
        // columns went missing.
        EXPECT_GT(shown.size(), 31u * 6) << "the band columns at least";
        for (const auto& [pWidget, rc] : shown)
            EXPECT_TRUE(rcVisible.contains(rc))
                << pWidget->objectName().toStdString() << " at " << rc.x() << "," << rc.y() << " "
                << rc.width() << "x" << rc.height() << " (zh " << bChinese << ")";
        // The bar's three unit buttons are among them.
        for (QWidget* pUnit :
             std::initializer_list<QWidget*>{&BarButton(Page().DelayBar(), IDC_UNIT_MS),
                                             &BarButton(Page().DelayBar(), IDC_UNIT_CM),
                                             &BarButton(Page().DelayBar(), IDC_UNIT_INCH)})
            EXPECT_TRUE(pUnit->isVisibleTo(&Page()));
        for (int b = 0; b < COutputDlg::BANDS; ++b) {
            const QRect rcSlider = BandSlider(Page(), b).geometry();
            // QRect::bottom is top + height - 1, so a strict less-than means the fader and the
            // bypass button do not share even one pixel row.
            EXPECT_LT(rcSlider.bottom(), BandBypass(Page(), b).geometry().top()) << b;
        }
    }
}

TEST_F(OutputPageTest, GraphAndBandColumnsSitAtTheTemplatePlaces)
{
    // The expected places come from the page's own template resource, so this checks that the page
    // keeps the template's pixels rather than laying itself out again.
    const CDialogBuilder layout(IDD_OUTPUT_DLG);
    EXPECT_EQ(GraphOf(Page()).geometry(), layout.ControlRect(IDC_OUTPUT_GRAPH));
    for (const auto& [b, x] : {std::pair{0, 145}, {12, 581}, {30, 1234}}) {
        EXPECT_EQ(BandFreqEdit(Page(), b).x(), x) << b;
        EXPECT_EQ(BandGainEdit(Page(), b).x(), x) << b;
        EXPECT_EQ(BandSlider(Page(), b).pos(), QPoint(x, 275)) << b;
        // Band controls take consecutive ids from IDC_BAND_FREQ, so ControlOf must resolve base +
        // b to the edit of column b.
        EXPECT_EQ(Page().ControlOf(IDC_BAND_FREQ + static_cast<UINT>(b)), &BandFreqEdit(Page(), b));
    }
    // The toggle column ends below its CURVES line, above the band rows.
    EXPECT_EQ(Page().CurveToggles().geometry(), QRect(1223, 20, 50, 152));
    // 93 x 111 is also the size the resources test requires of the delay bar's skins, so the bar
    // shows its image without scaling.
    EXPECT_EQ(Page().DelayBar().geometry(), QRect(5, 333, 93, 111));
}

TEST_F(OutputPageTest, AfterSetUpTheBarShowsMsAndNothingWasPosted)
{
    // The fixture's page and message-box handler are torn down first; this test builds its own
    // page with its own host, never shown, so only set-up itself can have produced calls.
    // TearDown's second Stop then finds nothing to free.
    Stop();
    ResetGlobals();
    CreateProgramFonts();
    m_pModel = std::make_unique<CKTV_Data>();
    CFakeOutputHost host;
    COutputDlg page(host, m_pModel.get(), nullptr);
    page.SetChannelArray(m_pModel.get());
    page.RefreshPage();
    page.ApplyLanguage();
    // Lets anything the set-up posted reach the host before the host's call list is checked.
    KeepRunning(50);
    const CDelayDlg& bar = page.DelayBar();
    // One flag per unit button, in the order ms, cm, inch; only ms is set after set-up.
    EXPECT_EQ(bar.UnitStates(), std::tuple(1, 0, 0));
    EXPECT_EQ(BarButton(bar, IDC_UNIT_MS).CurrentFace().nBitmap, 4322u) << "English ms, selected";
    EXPECT_EQ(BarButton(bar, IDC_UNIT_CM).CurrentFace().nBitmap, 4323u);
    // Set-up shows ms without telling the view, so no "unit" call is recorded.
    EXPECT_TRUE(host.m_calls.empty());
}

// The start-up model shows without a range message.
TEST_F(OutputPageTest, TheStartUpModelShowsWithoutAMessage)
{
    // gtest evaluates the streamed message only on failure, so front() is read only when the list
    // is non-empty.
    EXPECT_TRUE(m_bootBoxes.empty()) << m_bootBoxes.front().toStdString();
}

// The crossover spins snap to the frequency axis, the band spins step by one unit.
TEST_F(OutputPageTest, SpinsStepByTheirModes)
{
    // Load writes the values with no change marks, as a device read would, so RefreshChannel has
    // something to show that the page did not set.
    Load([&] {
        Output(0).GetHighPass()->SetFreq(1000, false);
        Output(0).GetLowPass()->SetFreq(20000, false);
    });
    Page().RefreshChannel();
    HighPassFreqEdit(Page()).setFocus();
    // An Up key on the crossover edit moves the high-pass frequency to the next point of the
    // frequency axis; from 1000 that must land above 1001 and below 1100.
    QTest::keyClick(&HighPassFreqEdit(Page()), Qt::Key_Up);
    const int nHigh = Output(0).GetHighPass()->GetFreq();
    EXPECT_GT(nHigh, 1001) << "the next point of the axis";
    EXPECT_LT(nHigh, 1100);

    // Band 17 of the start-up model sits at 1000, which makes the one-unit step to 1001 below
    // exact.
    ASSERT_EQ(Band(17).GetFreq(), 1000);
    BandFreqEdit(Page(), 17).setFocus();
    QTest::keyClick(&BandFreqEdit(Page(), 17), Qt::Key_Up);
    EXPECT_EQ(Band(17).GetFreq(), 1001);
    EXPECT_EQ(BandGainSpin(Page(), 3).GetMode(), 0);
}

TEST_F(OutputPageTest, ABypassedBandShowsZeroWhateverItsGain)
{
    Load([&] {
        // Gain position 200 shows as 0.0 and 260 as 6.0 below, so 60 positions make 6.0 dB, ten
        // per tenth... that is, 10 positions per 1.0.
        Band(5).SetGainPos(260);
        Band(5).SetBypass(true);
    });
    Page().RefreshChannel();
    const auto shows = [&](const char* pszText, int nPos, int bChecked) {
        EXPECT_EQ(BandGainEdit(Page(), 5).text(), QString::fromLatin1(pszText));
        EXPECT_EQ(BandGainSpin(Page(), 5).GetPos(), nPos);
        EXPECT_EQ(BandSlider(Page(), 5).GetValue(), nPos);
        EXPECT_EQ(BandBypass(Page(), 5).GetCheck(), bChecked);
    };
    // While bypassed, the edit, spin and slider all show the zero position 200, not the stored
    // 260.
    shows("0.0", 200, 1);
    // Clicking the bypass button clears the model's bypass and the controls go back to the stored
    // gain.
    QTest::mouseClick(&BandBypass(Page(), 5), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(Band(5).IsBypassed());
    shows("6.0", 260, 0);
}

TEST_F(OutputPageTest, ALanguageRoundTripKeepsSelectionsAndUnitAndSwapsImages)
{
    Load([&] {
        Output(0).GetHighPass()->SetSlope(SLOPE_OFF, false);
        Output(0).GetHighPass()->SetFamily(FAMILY_BESSEL, false);
        Output(0).GetLowPass()->SetFamily(FAMILY_BUTTER_W, false);
        Output(0).GetLowPass()->SetSlope(SLOPE_24DB, false);
    });
    Page().RefreshChannel();
    // The unit is changed to cm first so the round trip must carry the bar's state through both
    // language switches.
    QTest::mouseClick(&BarButton(Page().DelayBar(), IDC_UNIT_CM), Qt::LeftButton);
    Pump();
    const auto selections = [&] {
        return std::vector<int>{
            HighPassFamilyList(Page()).GetCurSel(), HighPassSlopeList(Page()).GetCurSel(),
            LowPassFamilyList(Page()).GetCurSel(), LowPassSlopeList(Page()).GetCurSel()};
    };
    // List indexes equal the family and slope values, so the selections compare directly with the
    // enum constants.
    const std::vector<int> expected{FAMILY_BESSEL, SLOPE_OFF, FAMILY_BUTTER_W, SLOPE_24DB};
    ASSERT_EQ(selections(), expected);
    const struct
    {
        int bChinese;
        UINT nMenu, nReset, nAllBypass, nGeq, nCm;
    } rows[] = {{1, 106, 7004, 7002, 744, 4335}, {0, 107, 359, 8822, 740, 4325}};
    ASSERT_EQ(AllBypassButton(Page()).GetCheck(), 1) << "every element of the output is bypassed";
    ASSERT_EQ(GeqModeButton(Page()).GetCheck(), 0);
    for (const auto& row : rows) {
        // The view switches language the same way: it sets the global and then asks the page to
        // apply it.
        g_bChineseUi = row.bChinese;
        Page().ApplyLanguage();
        Pump();
        EXPECT_EQ(selections(), expected) << row.bChinese;
        EXPECT_EQ(HighPassSlopeList(Page()).text(),
                  CStringTable::Text(IDS_SLOPE_FIRST + SLOPE_OFF, row.bChinese != 0));
        // ApplyLanguage also swaps the program's main menu, not only the page's own images.
        EXPECT_EQ(g_hMainMenu.GetMenuId(), row.nMenu);
        EXPECT_EQ(ResetEqButton(Page()).ShownBitmap(), row.nReset);
        EXPECT_EQ(AllBypassButton(Page()).ShownBitmap(), row.nAllBypass);
        EXPECT_EQ(GeqModeButton(Page()).ShownBitmap(), row.nGeq);
        const CDelayDlg& bar = Page().DelayBar();
        EXPECT_EQ(bar.UnitStates(), std::tuple(0, 1, 0));
        EXPECT_EQ(BarButton(bar, IDC_UNIT_CM).CurrentFace().nBitmap, row.nCm);
    }
}

TEST_F(OutputPageTest, PerChannelSettersMarkOnlyANewValue)
{
    CKTV_OutData& out = Output(3);
    const struct
    {
        const char* pszName;
        std::function<void(int)> set;
        int nStored, nNew;
        std::function<int()> marked;
    } rows[] = {
        {"on", [&](int v) { Page().SetChannelOn(3, v); }, out.GetOn(), 1 - out.GetOn(),
         [&] { return out.IsMainChanged(); }},
        {"polarity", [&](int v) { Page().SetChannelPolarity(3, v); }, out.GetPolarity(),
         1 - out.GetPolarity(), [&] { return out.IsMainChanged(); }},
        {"delay", [&](int v) { Page().SetChannelDelay(3, v); }, out.GetDelay(), 480,
         [&] { return out.IsMainChanged(); }},
        {"phase", [&](int v) { Page().SetChannelPhase(3, v); }, out.GetLimitAttack(), 110,
         [&] { return out.IsLimiterChanged(); }},
    };
    for (const auto& row : rows) {
        out.SetChangedFlags(0);
        // Writing back the stored value must leave both the main and the limiter marks clear.
        row.set(row.nStored);
        EXPECT_FALSE(out.IsMainChanged() || out.IsLimiterChanged()) << row.pszName;
        // A new value marks its own group: on, polarity and delay mark main, the phase setter
        // marks the limiter group and is read back through GetLimitAttack.
        row.set(row.nNew);
        EXPECT_TRUE(row.marked()) << row.pszName;
    }
    // Guards each row against testing nothing: 1 - x differs from x only while the stored value is
    // 0 or 1.
    for (const auto& row : rows)
        EXPECT_FALSE(row.nStored == row.nNew) << row.pszName;
    EXPECT_EQ(std::tuple(out.GetDelay(), out.GetLimitAttack()), std::tuple(WORD{480}, BYTE{110}));

    // A source switched on takes its level from this list, so source n gets 11 * n, e.g. source 3
    // gets 33, and switching it off stores 0.
    Page().SetMixLevels({11, 22, 33, 44, 55, 66});
    const std::function<void(int, BOOL)> sources[] = {
        [&](int c, BOOL b) { Page().SetMixSource1(c, b); },
        [&](int c, BOOL b) { Page().SetMixSource2(c, b); },
        [&](int c, BOOL b) { Page().SetMixSource3(c, b); },
        [&](int c, BOOL b) { Page().SetMixSource4(c, b); },
        [&](int c, BOOL b) { Page().SetMixSource5(c, b); },
        [&](int c, BOOL b) { Page().SetMixSource6(c, b); }};
    for (int n = 1; n <= 6; ++n) {
        sources[n - 1](3, TRUE);
        EXPECT_EQ(out.GetMixLevel(n), 11 * n) << n;
        sources[n - 1](3, FALSE);
        EXPECT_EQ(out.GetMixLevel(n), 0) << n;
    }
}

// The sliders follow the output shown and no other.
TEST_F(OutputPageTest, AnOutputShownBeforeNoLongerMovesTheSliders)
{
    g_nCurOutput = 3;
    Page().RefreshChannel();
    EXPECT_EQ(Page().SliderOutput(), 3);
    const int nShown = BandSlider(Page(), 5).GetValue();
    // Drags a band's marker 40 pixels up from its centre, as a mouse drag on the graph would.
    const auto drag = [](CFilter& band) {
        const CPoint pt = band.GetMarkerRect().CenterPoint();
        band.BeginDrag(pt);
        band.DragMarker(CPoint(pt.x, pt.y - 40));
    };
    drag(Band(5, 0));
    // Proves output 0's band really changed, so an unmoved slider below means the page ignored it,
    // not that nothing happened.
    EXPECT_NE(Band(5, 0).GetGainPos(), 200);
    EXPECT_EQ(BandSlider(Page(), 5).GetValue(), nShown) << "output 0's band 5 moved slider 5";
    drag(Band(5, 3));
    // The output shown at last refresh is 3, so its drag moves the slider to the band's new gain
    // position.
    EXPECT_EQ(BandSlider(Page(), 5).GetValue(), Band(5, 3).GetGainPos());
}

// Loaded gains beyond the edits' range: one box per refresh, none during a drag, and the
// model keeps its values.
TEST_F(OutputPageTest, GainsBeyondTheRangeShowOneBoxPerRefresh)
{
    Load([&] {
        for (int b : {2, 6, 10, 14, 18})
            Band(b, 2).SetGainPos(350);
    });
    g_nCurOutput = 2;
    m_boxes.clear();
    Page().RefreshChannel();
    // Five bands out of range still give one box: the refresh gathers the errors and reports them
    // once.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], QStringLiteral("Set Pos Error!"));
    for (int b : {2, 6, 10, 14, 18}) {
        // The spins stop at 320 while the model keeps 350, so the display clamps but never writes
        // back.
        EXPECT_EQ(BandGainSpin(Page(), b).GetPos(), 320) << b;
        EXPECT_EQ(Band(b, 2).GetGainPos(), 350) << b;
    }
    m_boxes.clear();
    // The band-changed message a drag sends refreshes that band without reopening the error batch.
    Page().SendMessage(WM_EQ_BAND_CHANGED, 6, 0);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_FALSE(CSetPosErrorBatch::IsOpen());
}

// ---- delay-unit bar

TEST_F(OutputPageTest, ChoosingCmSwitchesTheStripsToCentimetres)
{
    CDelayDlg& bar = Page().DelayBar();
    QTest::mouseClick(&BarButton(bar, IDC_UNIT_CM), Qt::LeftButton);
    // The unit reaches the host asynchronously, so the test waits for the first call; 2 is the
    // value the host receives for cm.
    ASSERT_TRUE(WaitFor([&] { return !m_host.m_calls.empty(); }, 500));
    EXPECT_EQ(Calls(), "unit 2");
    EXPECT_EQ(bar.UnitStates(), std::tuple(0, 1, 0));
    EXPECT_EQ(BarButton(bar, IDC_UNIT_MS).CurrentFace().nBitmap, 4320u) << "ms not selected";
    EXPECT_EQ(BarButton(bar, IDC_UNIT_INCH).CurrentFace().nBitmap, 4326u) << "inch not selected";
    // The selected unit posts again; Enter and Esc stay in the bar.
    QTest::mouseClick(&BarButton(bar, IDC_UNIT_CM), Qt::LeftButton);
    // Clicking the selected unit again still posts, which makes the second recorded call.
    ASSERT_TRUE(WaitFor([&] { return m_host.m_calls.size() == 2; }, 500));
    BarButton(bar, IDC_UNIT_INCH).setFocus();
    QTest::keyClick(&BarButton(bar, IDC_UNIT_INCH), Qt::Key_Escape);
    QTest::keyClick(&bar, Qt::Key_Return);
    // Escape and Return are kept by the bar: it stays shown and keeps focus.
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.hasFocus());
}

TEST_F(OutputPageTest, HiddenBarButtonsFlipOnlyWhenThePageReportsAChange)
{
    CBitButton& lock = BarButton(Page().DelayBar(), IDC_BAR_LOCK_MAP);
    const struct
    {
        BOOL bBefore;
        int nResult;
        BOOL bAfter;
    } rows[] = {{FALSE, 0, FALSE},
                {TRUE, 0, TRUE},
                {FALSE, 1, TRUE},
                {TRUE, 0x101, FALSE},
                {TRUE, 0x100, TRUE}};
    for (const auto& row : rows) {
        lock.SetCheck(row.bBefore);
        CDelayDlg::FlipOnChange(lock, row.nResult, row.bBefore);
        EXPECT_EQ(lock.GetCheck(), row.bAfter) << row.bBefore << " " << row.nResult;
    }
    // Today the page's lock reports no change: the button keeps its check.
    lock.SetCheck(TRUE);
    Page().DelayBar().OnLockMapButton();
    EXPECT_EQ(lock.GetCheck(), TRUE);
}

// ---- curve toggles

TEST_F(OutputPageTest, CurveTogglesFlipTheFlagsAndRefreshForOtherOutputs)
{
    CChangnal_Line& column = Page().CurveToggles();
    // A refresh shows a band value changed behind the page's back.
    int nGain = 210;
    // Each call raises the gain by 10 and loads it without marks, so only a page refresh can bring
    // it into the spin.
    const auto changeBehind = [&] {
        nGain += 10;
        Load([&] { Band(9, 0).SetGainPos(nGain); });
    };
    const auto refreshed = [&] { return BandGainSpin(Page(), 9).GetPos() == nGain; };

    changeBehind();
    // Output 0 is the current output; its toggle flips the flag but does not refresh the page.
    QTest::mouseClick(&column.CurveButton(0), Qt::LeftButton);
    EXPECT_EQ(g_bShowCurve[0], 1);
    EXPECT_FALSE(refreshed()) << "the current output's toggle does not refresh";
    QTest::mouseClick(&column.CurveButton(0), Qt::LeftButton);
    EXPECT_EQ(g_bShowCurve[0], 0);

    for (int nExpected : {1, 0}) {
        changeBehind();
        // Output 7's toggle refreshes on both the on and the off click, and the button's check
        // follows the flag.
        QTest::mouseClick(&column.CurveButton(7), Qt::LeftButton);
        EXPECT_EQ(g_bShowCurve[7], nExpected);
        EXPECT_EQ(column.CurveButton(7).GetCheck(), nExpected);
        EXPECT_TRUE(refreshed());
    }

    // With app mode 1 the other outputs' shown curves draw grey; by now output 0's toggle is off,
    // so its third click turns it back on.
    g_nAppMode = 1;
    QTest::mouseClick(&column.CurveButton(4), Qt::LeftButton);
    QTest::mouseClick(&column.CurveButton(11), Qt::LeftButton);
    QTest::mouseClick(&column.CurveButton(0), Qt::LeftButton);
    std::vector<int> grey;
    for (const GraphCurve& curve : GraphOf(Page()).BuildItems().curves) {
        // Source 0 is the current output and is left out, leaving only the toggled outputs 4 and
        // 11; output 7 was toggled off above.
        if (curve.clr == g_clrGraphGrey && curve.nSource != 0)
            grey.push_back(curve.nSource);
    }
    EXPECT_EQ(grey, (std::vector<int>{4, 11}));
}

TEST_F(OutputPageTest, CurveTogglesOfChannelsFiveAndSixSwapTheirHoverImages)
{
    const CChangnal_Line& column = Page().CurveToggles();
    const auto hover = [&](int c) {
        return column.CurveButton(c).FaceFor(false, false, false, true, false).nBitmap;
    };
    // Channels 5 and 6 each use the other's hover image, while channel 7 keeps its own.
    EXPECT_EQ(hover(5), 987u);
    EXPECT_EQ(hover(6), 986u);
    EXPECT_EQ(hover(7), 992u);
    EXPECT_EQ(column.CurveButton(6).FaceFor(false, true, false, false, false).nBitmap, 986u)
        << "the checked faces are the hover image";
}

} // namespace

namespace {

// The hidden polarity button toggles the current output's polarity; the hidden page-2
// button posts WM_SHOW_PAGE_2(0, 0) to the view.
TEST_F(OutputPageTest, HiddenControlsOfTheCurrentOutput)
{
    g_nCurOutput = 4;
    Page().RefreshChannel();
    const BYTE byBefore = Output(4).GetPolarity();
    EXPECT_EQ(ChannelPolarityButton(Page()).GetCheck(), byBefore);
    // The hidden polarity button acts on the current output, 4 here: the model flips, the button
    // follows and the main mark is set.
    Page().SendMessage(WM_COMMAND, IDC_CHANNEL_POLARITY, 0);
    EXPECT_EQ(Output(4).GetPolarity(), byBefore ? 0 : 1);
    EXPECT_EQ(ChannelPolarityButton(Page()).GetCheck(), byBefore ? 0 : 1);
    EXPECT_TRUE(Output(4).IsMainChanged());

    // Clears the view's recorder so only the page-2 message is compared.
    m_host.m_view.Clear();
    Page().SendMessage(WM_COMMAND, IDC_SHOW_PAGE_2, 0);
    EXPECT_EQ(m_host.m_view.Messages(),
              (std::vector<RecordedMessage>{{WM_SHOW_PAGE_2, 0, 0, false}}));
}

} // namespace
