// The output page's band editing, all-bypass, GEQ/PEQ and reset flows, the changes that
// come from the response graph, and the crossovers, with the real model and widgets.
#include "ImagePixels.h"
#include "OutputPageControls.h"
#include "OutputPageFixture.h"
#include "model/data/FilterTypes.h"
#include "model/image/FreqTables.h"
#include "res/CDialogBuilder.h"

#include <algorithm>
#include <functional>

namespace {

// Helpers that drive the output page the way a user or a child control would, through the page's
// own messages.
class OutputEqTest : public OutputPageTest
{
protected:
    // What a spin step does: the spin takes the position and tells the page.
    void Step(CNumSpin& spin, int nPos)
    {
        // No key or mouse event is involved: the position is set, then WM_COMMAND with the spin's
        // own id tells the page, as the spin's notification would.
        spin.SetPos(nPos);
        Page().SendMessage(WM_COMMAND, CDialogBuilder::GetDlgCtrlId(&spin), 0);
    }
    void Click(QAbstractButton& button)
    {
        // A real mouse click, followed by Pump before any check reads the result.
        QTest::mouseClick(&button, Qt::LeftButton);
        Pump();
    }
    void Choose(CComBoxBtn& list, UINT nNotifyId, int nIndex)
    {
        // The selection is set first, then the drop-list notification carries the notify id and
        // the same index to the page.
        list.SetCurSel(nIndex);
        Page().SendMessage(WM_DROPLIST_SELECTED, nNotifyId, nIndex);
    }
    void Activate()
    {
        // Focus checks need the page to be the active window; activation is waited for up to 1000
        // ms, and the test stops if it never comes.
        QApplication::setActiveWindow(&Page());
        ASSERT_TRUE(WaitFor([&] { return Page().isActiveWindow(); }, 1000));
    }
    // The band's own changed flag, which each table row clears through SetChangedFlags(0) before
    // editing.
    bool Changed(int b, int nOutput) { return Band(b, nOutput).IsChanged(); }
    // No highlight, no band selected, no edit flag.
    void HighlightOff()
    {
        // Clears every channel's edit flag as well as the selection, so each check sees only what
        // the last edit set.
        Page().ClearBandSelection();
        std::ranges::fill(m_host.ChannelEditedFlags(), 0);
    }
};

// One table over the four band controls: an unchanged value changes and copies nothing but
// still redraws, highlights and sets the edit flag; a new value reaches the linked outputs
// 1 and 4 and never 2.
TEST_F(OutputEqTest, BandEditsChangeTheBandAndItsLinkGroupOnly)
{
    // Outputs 0, 1 and 4 form the link group, with 2 left out as the control; all four start at
    // gain 260 and 1000 Hz, so an unchanged edit is a no-op on every member.
    constexpr int b = 9;
    Link({0, 1, 4});
    Load([&] {
        for (int nOut : {0, 1, 2, 4}) {
            Band(b, nOut).SetGainPos(260);
            Band(b, nOut).SetFreq(1000, false);
        }
    });
    // After Load changes the model, RefreshChannel puts the current output's values into the
    // controls.
    Page().RefreshChannel();
    const struct
    {
        const char* pszName;
        std::function<void(bool bNew)> edit;
        std::function<int(const CFilter&)> value;
        int nNew;
        // The edit expected to be highlighted; bypass has no edit of its own, so the gain edit
        // stands in for it.
        CNumEdit* pEdit;
    } rows[] = {
        {"frequency", [&](bool bNew) { Step(BandFreqSpin(Page(), b), bNew ? 1200 : 1000); },
         [](const CFilter& f) { return f.GetFreq(); }, 1200, &BandFreqEdit(Page(), b)},
        {"Q",
         [&](bool bNew) { Step(BandQSpin(Page(), b), bNew ? 120 : Band(b).GetBandwidthIndex()); },
         [](const CFilter& f) { return f.GetBandwidthIndex(); }, 120, &BandQEdit(Page(), b)},
        {"gain", [&](bool bNew) { Step(BandGainSpin(Page(), b), bNew ? 300 : 260); },
         [](const CFilter& f) { return f.GetGainPos(); }, 300, &BandGainEdit(Page(), b)},
        {"bypass",
         [&](bool bNew) {
             // Bypass has no unchanged action, so its first pass does nothing, and the highlight
             // checks for that pass are skipped below.
             if (bNew)
                 Click(BandBypass(Page(), b));
         },
         [](const CFilter& f) { return f.IsBypassed() ? 1 : 0; }, 1, &BandGainEdit(Page(), b)},
    };
    for (const auto& row : rows) {
        // Output 2 is never edited, so its value is also the old value for the whole group.
        const int nOld = row.value(Band(b, 2));
        for (int nOut : {0, 1, 2, 4})
            Output(nOut).SetChangedFlags(0);
        HighlightOff();
        // The unchanged edit re-applies the current value; for Q that is the band's own bandwidth
        // index read back from the model.
        row.edit(false);
        EXPECT_EQ(row.value(Band(b, 0)), nOld) << row.pszName;
        for (int nOut : {0, 1, 4})
            EXPECT_FALSE(Changed(b, nOut)) << row.pszName << " " << nOut;
        if (std::string_view(row.pszName) != "bypass") {
            EXPECT_EQ(m_host.ChannelEditedFlags()[0], 1) << row.pszName;
            EXPECT_EQ(GraphOf(Page()).GetSelBand(), b) << row.pszName;
            EXPECT_EQ(BandLabel(Page(), b).GetTextColor(), COutputDlg::LABEL_RED) << row.pszName;
            EXPECT_EQ(Page().HighlightedEdit(), row.pEdit) << row.pszName;
        }

        HighlightOff();
        // The new values: 1200 Hz, Q index 120, gain 300, or bypass switched on, which reads as 1.
        row.edit(true);
        for (int nOut : {0, 1, 4})
            EXPECT_EQ(row.value(Band(b, nOut)), row.nNew) << row.pszName << " " << nOut;
        EXPECT_EQ(row.value(Band(b, 2)), nOld) << row.pszName << ": output 2 is not linked";
        EXPECT_EQ(m_host.ChannelEditedFlags()[0], 1) << row.pszName;
        EXPECT_EQ(GraphOf(Page()).GetSelBand(), b) << row.pszName;
        EXPECT_EQ(Page().HighlightedEdit(), row.pEdit) << row.pszName;
        EXPECT_TRUE(row.pEdit->IsHighlighted()) << row.pszName;
    }
}

// 0.0 dB bypasses a band; a band at 0.0 dB cannot be un-bypassed.
TEST_F(OutputEqTest, ZeroGainShowsTheBandBypassed)
{
    // Gain 260 leaves the box unchecked; stepping to 200, shown as 0.0, bypasses the band and
    // checks the box.
    Load([&] { Band(4).SetGainPos(260); });
    Page().RefreshChannel();
    ASSERT_EQ(BandBypass(Page(), 4).GetCheck(), 0);
    Step(BandGainSpin(Page(), 4), 200);
    EXPECT_TRUE(Band(4).IsBypassed());
    EXPECT_EQ(BandBypass(Page(), 4).GetCheck(), 1);
    EXPECT_EQ(BandGainEdit(Page(), 4).text(), QStringLiteral("0.0"));
    // Clicking the checked box while the gain is 0.0 leaves both the band and the box bypassed.
    Click(BandBypass(Page(), 4));
    EXPECT_TRUE(Band(4).IsBypassed());
    EXPECT_EQ(BandBypass(Page(), 4).GetCheck(), 1);
}

TEST_F(OutputEqTest, TheSliderSetsTheGainLikeTheEdit)
{
    Link({0, 3});
    // The slider tells the page through WM_SLIDER_MOVED with its own id; gain 250, shown as 5.0,
    // reaches linked output 3, the gain spin and output 0's edit flag.
    BandSlider(Page(), 6).SetValue(250);
    Page().SendMessage(WM_SLIDER_MOVED, IDC_BAND_SLIDER + 6, 0);
    EXPECT_EQ(Band(6).GetGainPos(), 250);
    EXPECT_EQ(Band(6, 3).GetGainPos(), 250);
    EXPECT_EQ(BandGainSpin(Page(), 6).GetPos(), 250);
    EXPECT_EQ(BandGainEdit(Page(), 6).text(), QStringLiteral("5.0"));
    EXPECT_EQ(m_host.ChannelEditedFlags()[0], 1);
}

// The all-bypass flows, one row each: the question, the button, the bands and what the
// view was asked to send. Outputs 0 and 1 are linked; bands 3 and 8 carry gain.
TEST_F(OutputEqTest, AllBypassFlows)
{
    const std::string strBypass = "Whether ByPass All EQ?";
    const std::string strRestore = "Whether Restore All EQ?";
    // The same four view calls are expected for every confirmed switch, whether it turns
    // all-bypass on or off.
    const std::string strSends = "mute 0, block 0, progress 0 0, progress 1 0";
    const struct
    {
        const char* pszName;
        bool bGain;    // bands 3 and 8 carry gain (else every element is own-bypassed)
        bool bStartOn; // the all-bypass is set (answered Yes) before the click
        int nAnswer;
        std::string strQuestion; // "" : none
        int nCheck;
        bool bBandsBypassed;
        std::string strCalls;
    } rows[] = {
        {"off to on, Yes", true, false, IDYES, strBypass, 1, true, strSends},
        {"off to on, No", true, false, IDNO, strBypass, 0, false, ""},
        {"on to off, own bypass", false, false, IDYES, "", 1, true, ""},
        {"on to off, Yes", true, true, IDYES, strRestore, 0, false, strSends},
        {"on to off, No", true, true, IDNO, strRestore, 1, true, ""},
    };
    // Each row restarts the page and relinks 0 and 1, so the all-bypass state of the previous row
    // is gone.
    for (const auto& row : rows) {
        Stop();
        Start(false);
        Link({0, 1});
        // Rows without gain load nothing; the click then switches all-bypass on with no question
        // and no view calls.
        if (row.bGain) {
            Load([&] {
                for (int nOut : {0, 1}) {
                    Band(3, nOut).SetGainPos(260);
                    Band(8, nOut).SetGainPos(150);
                }
            });
        }
        Page().RefreshChannel();
        // The on-to-off rows first switch all-bypass on with a Yes, so the row's own click goes
        // the other way.
        if (row.bStartOn) {
            m_answers = {IDYES};
            Click(AllBypassButton(Page()));
            ASSERT_EQ(AllBypassButton(Page()).GetCheck(), 1) << row.pszName;
        }
        // Records are cleared after the setup click, so only the row's own click is checked.
        m_boxes.clear();
        m_nBoxValues.clear();
        m_host.m_calls.clear();
        m_answers = {row.nAnswer};
        Click(AllBypassButton(Page()));

        if (row.strQuestion.empty()) {
            EXPECT_TRUE(m_boxes.empty()) << row.pszName;
        } else {
            ASSERT_EQ(m_boxes.size(), 1u) << row.pszName;
            EXPECT_EQ(m_boxes[0].toStdString(), row.strQuestion) << row.pszName;
            EXPECT_EQ(m_nBoxValues[0], -3) << row.pszName << ": the English prompt caption";
        }
        EXPECT_EQ(AllBypassButton(Page()).GetCheck(), row.nCheck) << row.pszName;
        // Whatever the answer, no band is left selected in the graph.
        EXPECT_EQ(GraphOf(Page()).GetCurFilter(), nullptr) << row.pszName << ": no band selected";
        for (int nOut : {0, 1}) {
            for (int b : {3, 8})
                EXPECT_EQ(Band(b, nOut).IsBypassed(), row.bBandsBypassed)
                    << row.pszName << " output " << nOut << " band " << b;
        }
        // The page's bypass box for band 3 follows the model's state for output 0.
        EXPECT_EQ(BandBypass(Page(), 3).GetCheck(), row.bBandsBypassed ? 1 : 0) << row.pszName;
        EXPECT_EQ(Calls(), row.strCalls) << row.pszName;
    }
}

TEST_F(OutputEqTest, GeqSwitchAsksAndHasTheViewResetTheEq)
{
    // No keeps PEQ mode: the button stays unchecked, the band frequency stays editable and nothing
    // is sent, though the question is shown once.
    m_answers = {IDNO};
    Click(GeqModeButton(Page()));
    EXPECT_EQ(GeqModeButton(Page()).GetCheck(), 0);
    EXPECT_TRUE(BandFreqEdit(Page(), 0).isEnabled());
    EXPECT_EQ(Calls(), "");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], QStringLiteral("Whether the PEQ Mode convert to GEQ Mode?"));

    m_answers = {IDYES};
    Click(GeqModeButton(Page()));
    // Yes checks the button, stores mode 1, makes frequency and Q read-only on the sampled bands
    // 0, 15 and 30 while gain stays editable, and asks the view for one EQ reset.
    EXPECT_EQ(GeqModeButton(Page()).GetCheck(), 1);
    EXPECT_EQ(Output(0).GetGeqMode(), 1);
    for (int b : {0, 15, 30}) {
        EXPECT_FALSE(BandFreqEdit(Page(), b).isEnabled()) << b;
        EXPECT_FALSE(BandQEdit(Page(), b).isEnabled()) << b;
        EXPECT_TRUE(BandGainEdit(Page(), b).isEnabled()) << b;
    }
    EXPECT_EQ(Calls(), "reset eq");
    EXPECT_EQ(m_nBoxValues.back(), -3);

    m_host.m_calls.clear();
    // Two reset clicks answered No then Yes produce a single reset request.
    m_answers = {IDNO, IDYES};
    Click(ResetEqButton(Page()));
    Click(ResetEqButton(Page()));
    EXPECT_EQ(Calls(), "reset eq");
    EXPECT_EQ(m_boxes.back(), QStringLiteral("Whether the reset All EQ?"));
    EXPECT_EQ(Output(0).GetGeqMode(), 1) << "a reset keeps the mode";
}

// In GEQ mode the frequency and Q fields take no input and show it: their text light grey on
// the page, the gain fields white; back in PEQ mode all are white again. A band's fields
// are small and their texts fitted: few pixels lie wholly under a letter, so the brightest
// tells the colour (grey text, 200, draws nothing brighter over the page's dark skin).
TEST_F(OutputEqTest, InGeqModeTheFrequencyAndQFieldsAreGreyed)
{
    // Sorts the measured text ink: darkest channel 225 or above is white; every channel between
    // 150 and 208 is grey; anything else is returned as its colour name so a failure shows the
    // actual ink.
    const auto look = [](CNumEdit& edit) {
        const QColor ink = TextInk(edit);
        const int nBrightest = std::max({ink.red(), ink.green(), ink.blue()});
        const int nDarkest = std::min({ink.red(), ink.green(), ink.blue()});
        if (nDarkest >= 225)
            return std::string("white");
        if (nDarkest >= 150 && nBrightest <= 208)
            return std::string("grey");
        return ink.name().toStdString();
    };
    // GEQ first, then PEQ, so the second pass shows the grey being removed again.
    for (const int nGeq : {1, 0}) {
        Load([&] { Output(0).SetGeqMode(nGeq); });
        Page().RefreshChannel();
        // Pumped so the refreshed fields are repainted before their pixels are read.
        Pump();
        const std::string strFixed = nGeq ? "grey" : "white";
        for (int b : {0, 15, 30}) {
            SCOPED_TRACE("band " + std::to_string(b) + (nGeq ? " GEQ" : " PEQ"));
            EXPECT_EQ(look(BandFreqEdit(Page(), b)), strFixed);
            EXPECT_EQ(look(BandQEdit(Page(), b)), strFixed);
            EXPECT_EQ(look(BandGainEdit(Page(), b)), "white");
        }
    }
}

// In GEQ mode the bands outside [high-pass, low-pass] show the grey thumb; both ends
// count as inside.
TEST_F(OutputEqTest, GeqThumbsMarkTheBandsOutsideThePassBand)
{
    Load([&] {
        Output(0).SetGeqMode(1);
        Output(0).GetHighPass()->SetFreq(100, false);
        Output(0).GetLowPass()->SetFreq(10000, false);
    });
    Page().RefreshChannel();
    for (int b = 0; b < COutputDlg::BANDS; ++b) {
        // Only frequencies strictly below 100 Hz or above 10000 Hz count as outside.
        const bool bOutside = g_nIsoFreq31[b] < 100 || g_nIsoFreq31[b] > 10000;
        EXPECT_EQ(BandSlider(Page(), b).GetThumbId(),
                  static_cast<int>(bOutside ? IDB_EQ_THUMB_OUTSIDE : IDB_EQ_THUMB))
            << g_nIsoFreq31[b] << " Hz";
    }
    // Bands 7 and 27 lie exactly on the two limits, so the loop above has tested both inclusive
    // ends.
    EXPECT_EQ(g_nIsoFreq31[7], 100);
    EXPECT_EQ(g_nIsoFreq31[27], 10000);
    // PEQ mode: every band normal.
    Load([&] { Output(0).SetGeqMode(0); });
    Page().RefreshChannel();
    EXPECT_EQ(BandSlider(Page(), 0).GetThumbId(), static_cast<int>(IDB_EQ_THUMB));
}

// A band dragged in the graph: the page shows it and copies it to the link group; the
// focus goes to the gain edit only once the graph saw the button go up.
TEST_F(OutputEqTest, GraphChangesAreShownAndCopied)
{
    Link({2, 3});
    // The page shows output 2, linked with 3, while output 4 is left out.
    g_nCurOutput = 2;
    Page().RefreshChannel();
    Activate();
    // The focus is first put on another field, so the gain edit taking it later is a real change.
    HighPassFreqEdit(Page()).setFocus();
    // The model is changed directly, as a drag in the graph would, then WM_EQ_BAND_CHANGED with
    // the band index tells the page.
    Band(5).SetFreq(1500, true);
    Band(5).SetBandwidthIndex(140);
    Band(5).SetGainPos(280);
    Page().SendMessage(WM_EQ_BAND_CHANGED, 5, 0);
    EXPECT_EQ(BandFreqSpin(Page(), 5).GetPos(), 1500);
    EXPECT_EQ(BandQSpin(Page(), 5).GetPos(), 140);
    EXPECT_EQ(BandGainSpin(Page(), 5).GetPos(), 280);
    EXPECT_EQ(BandSlider(Page(), 5).GetValue(), 280);
    EXPECT_EQ(
        std::tuple(Band(5, 3).GetFreq(), Band(5, 3).GetBandwidthIndex(), Band(5, 3).GetGainPos()),
        std::tuple(1500, 140, 280));
    EXPECT_EQ(Band(5, 4).GetGainPos(), 200) << "output 4 is not linked";
    EXPECT_FALSE(BandGainEdit(Page(), 5).hasFocus()) << "the button is still down";
    EXPECT_EQ(m_host.ChannelEditedFlags()[2], 1);

    // Setting the flag imitates the graph seeing the button go up; the page clears it and only
    // then moves the focus to the gain edit.
    GraphOf(Page()).m_bMouseReleased = true;
    Page().SendMessage(WM_EQ_BAND_CHANGED, 5, 0);
    EXPECT_FALSE(GraphOf(Page()).m_bMouseReleased);
    EXPECT_TRUE(BandGainEdit(Page(), 5).hasFocus());

    // The crossovers: 31 the high-pass, 32 the low-pass; each member keeps its own order.
    Load([&] { Output(3).GetLowPass()->SetFreq(3000, false); });
    // Output 3's low-pass was loaded at 3000, so the 4000 high-pass copied from output 2 stops
    // there.
    Output(2).GetLowPass()->SetFreq(18000, true);
    Output(2).GetHighPass()->SetFreq(4000, true);
    // The crossover numbers travel through the same message as ordinary bands, and the highlight
    // moves to that filter's frequency edit.
    Page().SendMessage(WM_EQ_BAND_CHANGED, CKTV_OutData::HIGH_PASS, 0);
    EXPECT_EQ(HighPassFreqSpin(Page()).GetPos(), 4000);
    EXPECT_EQ(Output(3).GetHighPass()->GetFreq(), 3000) << "kept at output 3's low-pass";
    EXPECT_EQ(Page().HighlightedEdit(), &HighPassFreqEdit(Page()));
    Output(2).GetLowPass()->SetFreq(9000, true);
    Page().SendMessage(WM_EQ_BAND_CHANGED, CKTV_OutData::LOW_PASS, 0);
    EXPECT_EQ(LowPassFreqSpin(Page()).GetPos(), 9000);
    // 9000 stays above output 3's high-pass of 3000, so it is copied unchanged.
    EXPECT_EQ(Output(3).GetLowPass()->GetFreq(), 9000);
    EXPECT_EQ(Page().HighlightedEdit(), &LowPassFreqEdit(Page()));

    // The focus message: label and gain edit of the band.
    Page().PostMessage(WM_EQ_BAND_FOCUS, 12, 0);
    // The focus request is posted, not sent, so the check waits up to 500 ms for the event loop to
    // deliver it.
    ASSERT_TRUE(WaitFor([&] { return BandGainEdit(Page(), 12).hasFocus(); }, 500));
    EXPECT_EQ(Page().HighlightedLabel(), &BandLabel(Page(), 12));
    EXPECT_TRUE(BandGainEdit(Page(), 12).IsHighlighted());
}

// ---- crossovers

TEST_F(OutputEqTest, SixDbSlopeHidesTheFamilyList)
{
    const struct
    {
        CComBoxBtn& slope;
        CComBoxBtn& family;
        UINT nNotify;
        CFilter* pFilter;
    } filters[] = {
        {HighPassSlopeList(Page()), HighPassFamilyList(Page()), IDN_HP_SLOPE,
         Output(0).GetHighPass()},
        {LowPassSlopeList(Page()), LowPassFamilyList(Page()), IDN_LP_SLOPE, Output(0).GetLowPass()},
    };
    // Each filter goes 6 dB, off, 6 dB, 24 dB: only the 6 dB slope hides the family list, and
    // leaving it shows the list again.
    for (const auto& f : filters) {
        for (const auto& [nSlope, bShown] : {std::pair{SLOPE_6DB, false},
                                             {SLOPE_OFF, true},
                                             {SLOPE_6DB, false},
                                             {SLOPE_24DB, true}}) {
            Choose(f.slope, f.nNotify, nSlope);
            EXPECT_EQ(f.pFilter->GetSlope(), nSlope);
            EXPECT_EQ(f.family.isVisibleTo(&Page()), bShown) << nSlope;
        }
        // The same rule holds when the slope comes from the model on refresh rather than from the
        // list.
        Load([&] { f.pFilter->SetSlope(SLOPE_6DB, false); });
        Page().RefreshChannel();
        EXPECT_FALSE(f.family.isVisibleTo(&Page())) << "on refresh";
        Load([&] { f.pFilter->SetSlope(SLOPE_OFF, false); });
        Page().RefreshChannel();
        EXPECT_TRUE(f.family.isVisibleTo(&Page())) << "on refresh";
    }
}

// A typed high-pass above the low-pass takes the low-pass frequency, and the mirror.
TEST_F(OutputEqTest, TypedCrossoversNeverCross)
{
    Load([&] {
        Output(0).GetHighPass()->SetFreq(100, false);
        Output(0).GetLowPass()->SetFreq(5000, false);
    });
    Page().RefreshChannel();
    Activate();
    // 8000 lies above the low-pass of 5000, so the high-pass is stored and shown as 5000 while the
    // low-pass stays put.
    Type(HighPassFreqEdit(Page()), QStringLiteral("8000"));
    EXPECT_EQ(Output(0).GetHighPass()->GetFreq(), 5000);
    EXPECT_EQ(Output(0).GetLowPass()->GetFreq(), 5000);
    EXPECT_EQ(HighPassFreqSpin(Page()).GetPos(), 5000);

    Load([&] { Output(0).GetHighPass()->SetFreq(300, false); });
    Page().RefreshChannel();
    // Mirror case: 50 lies below the high-pass of 300, so the low-pass becomes 300.
    Type(LowPassFreqEdit(Page()), QStringLiteral("50"));
    EXPECT_EQ(Output(0).GetLowPass()->GetFreq(), 300);
    EXPECT_EQ(Output(0).GetHighPass()->GetFreq(), 300);
    EXPECT_EQ(LowPassFreqSpin(Page()).GetPos(), 300);
}

TEST_F(OutputEqTest, RechoosingTheSelectedEntryRedrawsAndSetsTheEditFlag)
{
    Page().RefreshChannel();
    Output(0).SetChangedFlags(0);
    const int nFamily = Output(0).GetHighPass()->GetFamily();
    // The graph is redrawn before the choice; afterwards the high-pass must be the selected band.
    GraphOf(Page()).Redraw(-1);
    // Choosing the family already set leaves the filter unchanged, yet still selects the high-pass
    // and sets output 0's edit flag.
    Choose(HighPassFamilyList(Page()), IDN_HP_FAMILY, nFamily);
    EXPECT_FALSE(Output(0).GetHighPass()->IsChanged());
    EXPECT_EQ(GraphOf(Page()).GetSelBand(), CKTV_OutData::HIGH_PASS);
    EXPECT_EQ(m_host.ChannelEditedFlags()[0], 1);
}

// Family, slope and frequency reach every linked output; each member's high-pass stays at
// or below its own low-pass.
TEST_F(OutputEqTest, LinkedCrossoversReachEveryMemberWithinItsOwnLimits)
{
    Link({0, 1, 4});
    // Output 4's low-pass at 2000 lies below the 3000 high-pass stepped in below, so that member
    // shows its own limit.
    Load([&] {
        for (int nOut : {0, 1, 2, 4}) {
            Output(nOut).GetHighPass()->SetFreq(50, false);
            Output(nOut).GetHighPass()->SetFamily(FAMILY_LINK_RIL, false);
            Output(nOut).GetLowPass()->SetFreq(nOut == 4 ? 2000 : 20000, false);
        }
    });
    Page().RefreshChannel();
    // Three edits on output 0: high-pass family, low-pass slope, high-pass frequency; each must
    // reach outputs 1 and 4 but not 2.
    Choose(HighPassFamilyList(Page()), IDN_HP_FAMILY, FAMILY_BESSEL);
    Choose(LowPassSlopeList(Page()), IDN_LP_SLOPE, SLOPE_36DB);
    Step(HighPassFreqSpin(Page()), 3000);
    const struct
    {
        int nOut, nHigh, nFamily, nLowSlope;
    } expected[] = {{0, 3000, FAMILY_BESSEL, SLOPE_36DB},
                    {1, 3000, FAMILY_BESSEL, SLOPE_36DB},
                    {4, 2000, FAMILY_BESSEL, SLOPE_36DB}};
    for (const auto& e : expected) {
        CKTV_OutData& out = Output(e.nOut);
        EXPECT_EQ(out.GetHighPass()->GetFreq(), e.nHigh) << e.nOut;
        EXPECT_EQ(out.GetHighPass()->GetFamily(), e.nFamily) << e.nOut;
        EXPECT_EQ(out.GetLowPass()->GetSlope(), e.nLowSlope) << e.nOut;
    }
    EXPECT_EQ(Output(2).GetHighPass()->GetFreq(), 50) << "output 2 is not linked";
    EXPECT_NE(Output(2).GetHighPass()->GetFamily(), FAMILY_BESSEL);

    // The low-pass mirror: output 4's high-pass now stands at 2000.
    Step(LowPassFreqSpin(Page()), 1000);
    // Output 0's high-pass is 3000, so a low-pass of 1000 stops at 3000 on output 0.
    EXPECT_EQ(Output(0).GetLowPass()->GetFreq(), 3000) << "not below its own high-pass";
    // Output 4's high-pass is 2000, so its low-pass moves freely up to 8000.
    Step(LowPassFreqSpin(Page()), 8000);
    EXPECT_EQ(Output(4).GetLowPass()->GetFreq(), 8000);
    // Only output 1's high-pass is raised to 9000; the 6000 step then holds output 1's low-pass at
    // 9000, each member bounded by its own high-pass.
    Load([&] { Output(1).GetHighPass()->SetFreq(9000, false); });
    Step(LowPassFreqSpin(Page()), 6000);
    EXPECT_EQ(Output(1).GetLowPass()->GetFreq(), 9000) << "kept at output 1's high-pass";
}

} // namespace
