// The level and delay page's delay section offscreen with the real model: the centre
// speakers' places, the set toggles by kind, linking and the knobs, linked steps in every
// unit with their clamps, shared fields and spins, the unit switch, clicks on the icons and
// the values from a device beyond the fields' range.
#include "LevelDelayPageFixture.h"
#include "controls/numeric/CSpinBtn.h"
#include "model/image/DelayDistance.h"

namespace {

class LevelDelayPageDelays : public LevelDelayPageFixture
{
protected:
    void SetUp() override
    {
        LevelDelayPageFixture::SetUp();
        ASSERT_TRUE(ShowActive(&Page()));
    }

    // The toggles of 6800..6811 that are shown.
    std::vector<UINT> ShownToggles()
    {
        std::vector<UINT> shown;
        for (UINT nId = 6800; nId <= 6811; ++nId) {
            if (Shown(nId))
                shown.push_back(nId);
        }
        return shown;
    }

    void LoadDelays(const std::vector<std::pair<int, int>>& delays)
    {
        Load([&] {
            for (const auto& [o, d] : delays)
                Out(o).SetDelay(static_cast<WORD>(d));
        });
        Page().RefreshAll();
        Pump();
    }

    // One knob step of a field as the knob makes it: the spin's step (its command at once),
    // then the posted WM_SPIN_DELTA.
    void KnobStep(int nField, int nDelta, int nTimes = 1)
    {
        CNumEdit& edit = Edit(IDC_LD_DELAY + static_cast<UINT>(nField));
        ASSERT_NE(edit.GetKnob(), nullptr);
        for (int i = 0; i < nTimes; ++i)
            Spin(IDC_LD_DELAY_SPIN + static_cast<UINT>(nField)).ApplyDelta(nDelta);
        Pump();
    }
};

// A centre tweeter and woofer end in the same places whatever the outputs' order; a centre
// full range shows icon 6054 and field 6007; a lone centre speaker's field stays at its own
// template place.
TEST_F(LevelDelayPageDelays, CentreSpeakersPlaces)
{
    const QRect rcTweeterIcon = Icon(6052).geometry();
    const QRect rcWooferIcon = Icon(6053).geometry();
    const QRect rcTweeterEdit = Edit(6006).geometry();
    const QRect rcWooferEdit = Edit(6007).geometry();
    EXPECT_EQ(Page().CentrePlace(0).topLeft(), rcTweeterIcon.topLeft());
    EXPECT_EQ(Page().CentrePlace(2).topLeft(), rcWooferIcon.topLeft());
    for (const auto& types : {std::array<int, 12>{19, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                              std::array<int, 12>{20, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                              std::array<int, 12>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 19}}) {
        SetTypes(types);
        EXPECT_TRUE(Shown(6052));
        EXPECT_TRUE(Shown(6053));
        EXPECT_TRUE(Shown(6006));
        EXPECT_TRUE(Shown(6007));
        EXPECT_FALSE(Shown(6054));
        EXPECT_EQ(Icon(6052).geometry(), rcTweeterIcon);
        EXPECT_EQ(Icon(6053).geometry(), rcWooferIcon);
        EXPECT_EQ(Edit(6006).geometry(), rcTweeterEdit);
        EXPECT_EQ(Edit(6007).geometry(), rcWooferEdit);
        EXPECT_TRUE(Shown(IDC_LD_SET_CENTRE));
    }
    SetTypes({21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(Shown(6054));
    EXPECT_TRUE(Shown(6007));
    EXPECT_FALSE(Shown(6006));
    EXPECT_FALSE(Shown(6052));
    EXPECT_EQ(Page().Slot(0).pIcon, &Icon(6054));
    EXPECT_EQ(Edit(6007).geometry(), rcWooferEdit);
    EXPECT_FALSE(Shown(IDC_LD_SET_CENTRE));
    SetTypes({0, 0, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Edit(6006).geometry(), rcTweeterEdit);
    EXPECT_EQ(Icon(6052).geometry(), rcTweeterIcon);
    SetTypes({0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Edit(6007).geometry(), rcWooferEdit);
    EXPECT_EQ(Page().Slot(3).pSpin, &Spin(6027));
    EXPECT_EQ(Spin(6027).GetChannel(), 3);
}

TEST_F(LevelDelayPageDelays, TheFrontTogglesFollowTheSetsKind)
{
    const struct
    {
        std::array<int, 12> types;
        std::vector<UINT> toggles;
    } cases[] = {
        {{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {6802}},
        {{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {6800}},
        {{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {6801}},
        {{2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {6803}},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {{7, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {6806}},
        {{7, 8, 9, 13, 14, 16, 17, 22, 23, 0, 0, 0}, {6804, 6808, 6809, 6811}},
    };
    for (const auto& c : cases) {
        SetTypes(c.types);
        EXPECT_EQ(ShownToggles(), c.toggles) << ::testing::PrintToString(c.types);
    }
}

// Linking makes the members' fields read-only with their knobs; unlinking makes them
// writable, and a typed delay then changes only its output.
TEST_F(LevelDelayPageDelays, LinkingAndUnlinking)
{
    SetTypes({1, 2, 3, 7, 0, 0, 0, 0, 0, 0, 0, 0});
    LoadDelays({{0, 100}, {1, 200}, {2, 300}});
    ClickOn(6800);
    EXPECT_EQ(g_SpeakerGroups.m_FrontLeft.m_nState, 1);
    EXPECT_TRUE(Page().PngButton(6800).GetCheck());
    for (UINT nId : {6000u, 6001u, 6002u}) {
        EXPECT_TRUE(Edit(nId).isReadOnly()) << nId;
        EXPECT_TRUE(Edit(nId).GetKnob()->isVisibleTo(&Edit(nId))) << nId;
    }
    EXPECT_FALSE(Edit(6003).isReadOnly());
    // A refresh keeps the link (it lives in the speaker sets).
    Page().RefreshAll();
    EXPECT_TRUE(Edit(6001).isReadOnly());

    ClickOn(6800);
    EXPECT_EQ(g_SpeakerGroups.m_FrontLeft.m_nState, 0);
    EXPECT_FALSE(Page().PngButton(6800).GetCheck());
    for (UINT nId : {6000u, 6001u, 6002u}) {
        EXPECT_FALSE(Edit(nId).isReadOnly()) << nId;
        EXPECT_FALSE(Edit(nId).GetKnob()->isVisibleTo(&Edit(nId))) << nId;
    }
    g_nDelayUnit = 1;
    Page().SetDelayUnit(1);
    Spin(6021).SetPos(250);
    Command(6021);
    EXPECT_EQ(Out(1).GetDelay(), 250);
    EXPECT_EQ(Out(0).GetDelay(), 100);
    EXPECT_EQ(Out(2).GetDelay(), 300);
    EXPECT_EQ(Page().HighlightedOutput(), 1);
}

// One knob step moves the spun output and every other member by one step of the shown
// unit, each from its own delay and clamped at 0 and 960 on its own.
TEST_F(LevelDelayPageDelays, AKnobStepMovesEveryMemberInEveryUnit)
{
    SetTypes({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ClickOn(6800);
    const struct
    {
        UINT nUnitButton;
        int (*pfnStep)(int, int);
    } units[] = {
        {IDC_LD_UNIT_MS, [](int d, int s) { return std::clamp(d + s, 0, 960); }},
        {IDC_LD_UNIT_CM, &StepDelayCm},
        {IDC_LD_UNIT_INCH, &StepDelayInch},
    };
    for (const auto& u : units) {
        ClickOn(u.nUnitButton);
        for (const int nDelta : {1, -1}) {
            const int start[3] = {480, nDelta > 0 ? 960 : 0, 37};
            LoadDelays({{0, start[0]}, {1, start[1]}, {2, start[2]}});
            KnobStep(0, nDelta);
            for (int o = 0; o < 3; ++o) {
                EXPECT_EQ(Out(o).GetDelay(), u.pfnStep(start[o], nDelta))
                    << u.nUnitButton << " " << nDelta << " output " << o;
                EXPECT_EQ(Spin(IDC_LD_DELAY_SPIN + static_cast<UINT>(o)).GetPos(),
                          Out(o).GetDelay())
                    << u.nUnitButton << " " << o;
            }
            EXPECT_EQ(Out(1).GetDelay(), start[1]) << "clamped";
        }
    }
}

// A knob held for several steps moves the spun output and every member by as many steps.
TEST_F(LevelDelayPageDelays, AHeldKnobMovesEveryoneByAsManySteps)
{
    SetTypes({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ClickOn(6800);
    LoadDelays({{0, 100}, {1, 200}, {2, 300}});
    KnobStep(1, 1, 4);
    EXPECT_EQ(Out(0).GetDelay(), 104);
    EXPECT_EQ(Out(1).GetDelay(), 204);
    EXPECT_EQ(Out(2).GetDelay(), 304);
}

// A member without a field here (a rear midrange, type 25) is skipped by linking and steps.
TEST_F(LevelDelayPageDelays, MembersWithoutAFieldAreIgnored)
{
    SetTypes({13, 14, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(g_SpeakerGroups.m_RearLeft.m_nMembers[2], 2);
    ASSERT_EQ(Page().Slot(2).pEdit, nullptr);
    LoadDelays({{0, 100}, {1, 200}, {2, 300}});
    ASSERT_EQ(g_SpeakerGroups.m_RearLeft.m_nState, 0);
    ClickOn(IDC_LD_SET_REAR_LEFT);
    EXPECT_EQ(g_SpeakerGroups.m_RearLeft.m_nState, 1);
    EXPECT_TRUE(Edit(6008).isReadOnly());
    KnobStep(8, 1);
    EXPECT_EQ(Out(0).GetDelay(), 101);
    EXPECT_EQ(Out(1).GetDelay(), 201);
    EXPECT_EQ(Out(2).GetDelay(), 300);
    // A step of a field whose spin has no output, and deltas from other spins, do nothing.
    Page().SendMessage(WM_SPIN_DELTA, 6034, 1);
    Page().SendMessage(WM_SPIN_DELTA, IDC_LD_GAIN_SPIN, 1);
    Page().SendMessage(WM_SPIN_DELTA, 6019, 1);
    EXPECT_EQ(Out(0).GetDelay(), 101);
    EXPECT_EQ(Out(1).GetDelay(), 201);
}

// Front left midrange and full range share field 6001: it shows and edits the later
// output. A linked step moves the earlier one from its own delay, not from the shared spin.
TEST_F(LevelDelayPageDelays, SharedFieldsAndSpins)
{
    SetTypes({1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    LoadDelays({{0, 100}, {1, 200}, {2, 500}});
    EXPECT_EQ(Spin(6021).GetChannel(), 2);
    EXPECT_EQ(Spin(6021).GetPos(), 500);
    EXPECT_EQ(Page().Slot(1).pSpin, &Spin(6021));
    EXPECT_EQ(g_SpeakerGroups.m_FrontLeft.m_nKind, 4);
    ClickOn(6800);
    KnobStep(0, 1);
    EXPECT_EQ(Out(0).GetDelay(), 101);
    EXPECT_EQ(Out(1).GetDelay(), 201) << "stepped from its own delay";
    EXPECT_EQ(Out(2).GetDelay(), 501);
    EXPECT_EQ(Spin(6021).GetPos(), 501) << "the spin shows its own output";
    // Unlinked, typing into the shared field changes the later output only.
    ClickOn(6800);
    Spin(6021).SetPos(600);
    Command(6001);
    EXPECT_EQ(Out(2).GetDelay(), 600);
    EXPECT_EQ(Out(1).GetDelay(), 201);
}

// The unit changes the texts and no stored delay; the current unit's button does nothing.
TEST_F(LevelDelayPageDelays, TheUnitSwitchChangesTextsOnly)
{
    SetTypes({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    LoadDelays({{0, 480}, {1, 96}, {2, 0}});
    EXPECT_TRUE(Button(IDC_LD_UNIT_MS).GetCheck());
    const QString strMs = Edit(6000).text();
    ClickOn(IDC_LD_UNIT_CM);
    EXPECT_EQ(g_nDelayUnit, 2);
    EXPECT_TRUE(Button(IDC_LD_UNIT_CM).GetCheck());
    EXPECT_FALSE(Button(IDC_LD_UNIT_MS).GetCheck());
    EXPECT_NE(Edit(6000).text(), strMs);
    EXPECT_EQ(Edit(6000).GetKind(), NK_DELAY_CM);
    const QString strCm = Edit(6000).text();
    ClickOn(IDC_LD_UNIT_CM);
    EXPECT_EQ(Edit(6000).text(), strCm);
    ClickOn(IDC_LD_UNIT_INCH);
    EXPECT_EQ(Edit(6002).GetKind(), NK_DELAY_INCH);
    for (int o = 0; o < 3; ++o)
        EXPECT_FALSE(Out(o).IsMainChanged()) << o;
    EXPECT_EQ(Out(0).GetDelay(), 480);
    // The unit outlives the page.
    m_pPage.reset();
    EXPECT_EQ(g_nDelayUnit, 3);
}

// A click on an icon marks its output and gives its field the focus; a typed delay is
// stored in samples.
TEST_F(LevelDelayPageDelays, IconsAndTypedDelays)
{
    SetTypes({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ClickOn(6042);
    EXPECT_EQ(Page().HighlightedOutput(), 2);
    EXPECT_TRUE(Icon(6042).GetCheck());
    EXPECT_TRUE(Edit(6002).hasFocus());
    Type(Edit(6001), QStringLiteral("5"));
    EXPECT_EQ(Out(1).GetDelay(), 240) << "5 ms";
    EXPECT_TRUE(Out(1).IsMainChanged());
}

// Delays and gains from a device beyond the fields' range are shown clamped with one
// message; the model keeps them.
TEST_F(LevelDelayPageDelays, ValuesBeyondTheRangeShowClampedWithOneMessage)
{
    SetTypes({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Load([&] {
        Out(0).SetDelay(2000);
        Out(1).SetDelay(1500);
        Out(2).SetGain(700);
    });
    Page().RefreshAll();
    Pump();
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(Spin(6020).GetPos(), 960);
    EXPECT_EQ(Spin(IDC_LD_GAIN_SPIN + 2).GetPos(), 600);
    EXPECT_EQ(Out(0).GetDelay(), 2000);
    EXPECT_EQ(Out(2).GetGain(), 700);
}

} // namespace
