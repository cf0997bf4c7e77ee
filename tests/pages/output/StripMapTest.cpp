// The output page's map operations with the real model and twelve real strips, a stand-in
// for the view, the message boxes and the left/right question answered by hooks: the map
// reset, the lock, the left/right link, the position buttons, the selection of a channel
// with its link set and the link-set services.
#include "QtPrinters.h"
#include "StripControls.h"
#include "StripTestHost.h"
#include "controls/ControlTestSupport.h"
#include "controls/buttons/CBtnPng.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/output/CAll_Link_Dlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsStrip.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// Number of output strips and map slots every loop here walks; the link-group table in the last
// test also has this many entries.
constexpr int kOutputs = 12;

// Rebuilds the speaker map from nothing: clears it, zeroes every output's type byte, writes only
// the listed output-to-type pairs, then derives the remaining entries. Outputs that are not listed
// end untyped, so SetTypes({}) leaves all twelve at type 0.
void SetTypes(const std::map<int, int>& types)
{
    ClearSpeakerMap();
    for (int o = 0; o < kOutputs; ++o)
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = 0;
    for (const auto& [nOutput, nType] : types)
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nOutput] = static_cast<BYTE>(nType);
    // Must run after the type bytes are written, since the derived entries come from them; the
    // reset test reads one of these, slot 6 back at SPEAKER_FREE.
    RecalcSpeakerMap();
}

// Each test gets a fresh model loaded from the parameter image, reset link groups, an empty
// speaker map, a recording message-box handler and a page on a 1280 x 740 widget with twelve
// strips made by the host.
class StripMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the globals a previous test left behind (current output, lock, link flags) before
        // anything reads them.
        ResetModelState();
        CreateProgramFonts();
        m_pModel = std::make_unique<CKTV_Data>();
        m_pModel->LoadFromImage(g_ParamImage, CKTV_Data::KIND_LIVE);
        // Link groups are reset after the image load, so link tests start from the reset table
        // rather than whatever the image held.
        m_pModel->ResetLinkGroups();
        SetTypes({});
        // Records each box's text and its integer argument, runs m_beforeAnswer so a test can
        // change the map while a box is up, then returns m_nAnswer (IDYES unless a test sets it).
        // The previous handler is kept for TearDown.
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT, int nValue) {
            m_boxes.push_back(strText);
            m_nBoxValue = nValue;
            if (m_beforeAnswer)
                m_beforeAnswer(strText);
            return m_nAnswer;
        });
        m_pView = std::make_unique<QWidget>();
        m_pView->resize(1280, 740);
        // The page is built with the model pointer, so the model must exist first.
        m_pPage = std::make_unique<COutputDlg>(m_host, m_pModel.get(), m_pView.get());
        // Position buttons start hidden, so ShownButtons reports only what a test's own calls
        // show.
        Page().HideSpeakerButtons();
        m_host.CreateStrips(m_pView.get(), *m_pModel);
    }

    // The modal hook and box handler are restored first, then the page is destroyed while the view
    // it was built on still exists.
    void TearDown() override
    {
        m_modalHook.reset();
        SetMessageBoxHandler(m_oldBoxes);
        m_pPage.reset();
        m_pView.reset();
        ResetModelState();
    }

    // Indexes the host's strip array; i must lie in 0..11.
    COutRoute_Dlg& Strip(int i) { return *m_host.m_pStrips[static_cast<std::size_t>(i)]; }
    COutputDlg& Page() { return *m_pPage; }
    CBtnPng* Button(int nType) { return Page().SpeakerButton(nType); }

    // Indices of strips whose select button is checked, ascending, for direct comparison with
    // expected vectors.
    std::vector<int> SelectedStrips()
    {
        std::vector<int> selected;
        for (int i = 0; i < kOutputs; ++i) {
            if (Strip(i).GetSelectButtonCheck())
                selected.push_back(i);
        }
        return selected;
    }
    // Types 1..24 whose position buttons are not hidden, ascending, so it compares directly with a
    // sorted list of mapped types.
    std::vector<int> ShownButtons()
    {
        std::vector<int> shown;
        for (int t = 1; t <= 24; ++t) {
            if (!Button(t)->isHidden())
                shown.push_back(t);
        }
        return shown;
    }
    // True only when every strip's type button matches bEnabled; the first mismatch returns false.
    bool TypeButtonsEnabled(bool bEnabled)
    {
        for (int i = 0; i < kOutputs; ++i) {
            if (TypeButtonOf(Strip(i)).isEnabled() != bEnabled)
                return false;
        }
        return true;
    }
    // Answers the left/right question: the direction (0 or 1) then OK, or Cancel (-1).
    void AnswerLinkDialog(int nDirection)
    {
        // Runs when the page shows its modal dialog. The reference dynamic_cast throws
        // std::bad_cast if another dialog appears. Only 1 clicks the right-to-left radio, so 0
        // keeps the dialog's own default; the dialog's result is returned as the modal result.
        m_modalHook.emplace([nDirection](QDialog& shown) {
            auto& dialog = dynamic_cast<CAll_Link_Dlg&>(shown);
            if (nDirection == 1)
                QTest::mouseClick(&LrLinkControl<CButtonRadio>(dialog, IDC_LRLINK_RIGHT_TO_LEFT),
                                  Qt::LeftButton);
            QTest::mouseClick(nDirection < 0 ? &LrLinkControl<QPushButton>(dialog, IDCANCEL)
                                             : &LrLinkControl<QPushButton>(dialog, IDOK),
                              Qt::LeftButton);
            return shown.result();
        });
    }

    CStripTestHost m_host;
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<QWidget> m_pView;
    std::unique_ptr<COutputDlg> m_pPage;
    std::vector<QString> m_boxes;
    int m_nBoxValue = 0;
    // The default answer is yes, so prompts go ahead unless a test sets another answer.
    int m_nAnswer = IDYES;
    std::function<void(const QString&)> m_beforeAnswer;
    MessageBoxHandler m_oldBoxes;
    // Optional so a hook exists only when a test installs one; emplace replaces the previous hook.
    std::optional<CModalRunner::ScopedHook> m_modalHook;
};

// Output 1 current, output 3 typed 19, map locked and strip 4 selected; the factory reset must
// overwrite all of it, unlock, clear the links once and leave only output 1 selected.
TEST_F(StripMapTest, ResetToDefaultGivesTheFactoryMapAndShowsThePositions)
{
    g_nCurOutput = 1;
    SetTypes({{3, 19}});
    g_bOutputMapLocked = 1;
    Strip(4).SetSelectButtonCheck(TRUE);
    // The host's answer to the reset question: 2 loads the factory map here, while the next test
    // uses 0 to cancel and 1 to empty the map.
    m_host.m_nResetAnswer = 2;
    EXPECT_EQ(Page().ResetOutputMap(), 2);

    std::vector<int> mapped;
    for (int i = 0; i < kOutputs; ++i) {
        const int t = g_bySpeakerMapDefault[SPEAKER_MAP_OUTPUTS + i];
        EXPECT_EQ(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i], t) << i;
        EXPECT_EQ(g_byOutputMap[static_cast<std::size_t>(i)], t) << i;
        EXPECT_EQ(m_pModel->GetOutput(i)->GetOutputType(), t) << i;
        EXPECT_EQ(m_host.m_mixes[static_cast<std::size_t>(i)], std::make_pair(i, t)) << i;
        // Only types 1..24 have position buttons, so only those are collected and checked for
        // their tag and check state.
        if (t >= 1 && t <= 24) {
            mapped.push_back(t);
            EXPECT_EQ(Button(t)->GetTag(), i);
            EXPECT_EQ(Button(t)->GetCheck() != 0, i == 1) << "only the current output's";
        }
    }
    ASSERT_FALSE(mapped.empty()) << "the factory map has types";

    // Sorted because ShownButtons lists by type, while mapped was filled in output order.
    std::sort(mapped.begin(), mapped.end());
    EXPECT_EQ(ShownButtons(), mapped);
    EXPECT_EQ(m_host.m_sends, (std::vector<std::pair<int, BOOL>>{{0, TRUE}}));
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(m_host.m_nClearLinks, 1) << "the unlock dissolves the links";
    EXPECT_TRUE(TypeButtonsEnabled(true));
    EXPECT_EQ(SelectedStrips(), std::vector<int>{1});
    // The caption is the string-table name with the doubled mnemonic "&&" reduced to one "&".
    EXPECT_EQ(TypeButtonOf(Strip(0)).accessibleName(),
              CStringTable::Text(IDS_SPEAKER_TYPE_EN + g_bySpeakerMapDefault[SPEAKER_MAP_OUTPUTS])
                  .replace(QStringLiteral("&&"), QStringLiteral("&")));
}

// Answer 0 changes nothing: output 9 keeps type 24 and nothing is sent or mixed. Answer 1 zeroes
// all twelve types, hides every button and makes twelve mix calls.
TEST_F(StripMapTest, ResetEmptiedClearsEveryTypeAndCancelChangesNothing)
{
    SetTypes({{0, 6}, {1, 12}, {9, 24}});
    m_host.m_nResetAnswer = 0;
    EXPECT_EQ(Page().ResetOutputMap(), 0);
    EXPECT_EQ(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 9], 24);
    EXPECT_TRUE(m_host.m_sends.empty());
    EXPECT_TRUE(m_host.m_mixes.empty());

    m_host.m_nResetAnswer = 1;
    EXPECT_EQ(Page().ResetOutputMap(), 1);
    for (int i = 0; i < kOutputs; ++i) {
        EXPECT_EQ(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i], 0) << i;
        EXPECT_EQ(g_byOutputMap[static_cast<std::size_t>(i)], 0) << i;
        EXPECT_EQ(m_pModel->GetOutput(i)->GetOutputType(), 0) << i;
    }
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_EQ(g_bySpeakerMap[6], SPEAKER_FREE) << "the full range is free again";
    EXPECT_EQ(m_host.m_sends.size(), 2u) << "the map goes out twice, as it always did";
    EXPECT_EQ(m_host.m_mixes.size(), 12u);
}

// Each row sets the types and starting lock, the box answer, and whether the map is emptied while
// the lock question is up. The first row is refused before any question because outputs 0..7 are
// all untyped. The last row answers yes, but the map is checked again afterwards and
// IDS_MAP_ALL_NULL keeps the lock off.
TEST_F(StripMapTest, LockToggleAsksAndRefusesAnEmptyMap)
{
    const QString strEmpty = CStringTable::Text(IDS_MAP_EMPTY_NO_LOCK);
    const QString strNull = CStringTable::Text(IDS_MAP_ALL_NULL);
    const QString strLock = CStringTable::Text(IDS_MAP_LOCK_QUESTION);
    const QString strUnlock = CStringTable::Text(IDS_MAP_UNLOCK_QUESTION);
    const struct
    {
        const char* pszName;
        std::map<int, int> types;
        int bLocked;
        int nAnswer;
        bool bEmptyWhileAsked;
        int nResult;
        int bLockedAfter;
        std::vector<QString> boxes;
    } rows[] = {
        {"only outputs 8..11 typed", {{9, 24}}, 0, IDYES, false, FALSE, 0, {strEmpty}},
        {"lock, yes", {{0, 6}}, 0, IDYES, false, TRUE, 1, {strLock}},
        {"lock, no", {{0, 6}}, 0, IDNO, false, FALSE, 0, {strLock}},
        {"unlock, yes", {{0, 6}}, 1, IDYES, false, TRUE, 0, {strUnlock}},
        {"unlock, no", {{0, 6}}, 1, IDNO, false, FALSE, 1, {strUnlock}},
        {"emptied while asked", {{0, 6}}, 0, IDYES, true, FALSE, 0, {strLock, strNull}},
    };
    for (const auto& row : rows) {
        SetTypes(row.types);
        g_bOutputMapLocked = row.bLocked;
        // One page serves every row, so the type buttons are brought into line with the row's
        // starting lock before the toggle.
        Page().ApplyOutputMapLock();
        m_nAnswer = row.nAnswer;
        m_boxes.clear();
        // Only the "emptied while asked" row clears the map, and only while the lock question is
        // the box on screen.
        m_beforeAnswer = [&](const QString& strText) {
            if (row.bEmptyWhileAsked && strText == strLock)
                SetTypes({});
        };
        EXPECT_EQ(Page().ToggleOutputMapLock(), row.nResult) << row.pszName;
        EXPECT_EQ(g_bOutputMapLocked, row.bLockedAfter) << row.pszName;
        EXPECT_EQ(m_boxes, row.boxes) << row.pszName;
        // Every box here carries -3 as its integer argument.
        EXPECT_EQ(m_nBoxValue, -3) << row.pszName << ": the prompt caption";
        EXPECT_TRUE(TypeButtonsEnabled(row.bLockedAfter == 0)) << row.pszName;
    }
}

// Output 0 is current but untyped; applying the lock posts a select for output 4, the lowest typed
// output, and disables every type button.
TEST_F(StripMapTest, LockingSelectsATypedOutputWhenTheCurrentHasNone)
{
    SetTypes({{4, 2}, {7, 8}});
    g_nCurOutput = 0;
    g_bOutputMapLocked = 1;
    Page().ApplyOutputMapLock();
    EXPECT_TRUE(TypeButtonsEnabled(false));
    EXPECT_EQ(m_host.m_recorder.Messages(),
              (std::vector<RecordedMessage>{{WM_SELECT_OUTPUT_CHANNEL, 4, 0, false}}));
}

TEST_F(StripMapTest, LeftRightLinkCases)
{
    SetTypes({});
    // With no pair in the map, the page shows the fixed box text and returns FALSE without opening
    // the dialog.
    EXPECT_EQ(Page().ToggleLrLink(), FALSE) << "no pair";
    EXPECT_EQ(m_boxes, std::vector<QString>{QStringLiteral("No link L&R output !")});
    EXPECT_EQ(m_nBoxValue, -3);

    // Five typed outputs; the link groups below show outputs 0 and 1, and 2 and 3, treated as
    // left/right pairs.
    SetTypes({{0, 6}, {1, 12}, {2, 15}, {3, 18}, {4, 22}});
    AnswerLinkDialog(-1);
    EXPECT_EQ(Page().ToggleLrLink(), FALSE) << "cancelled";
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(g_bLinkEnabled, 0);
    EXPECT_TRUE(m_host.m_directions.empty());

    // Direction 1 locks the map, enables links, reports direction 1 to the host once, refreshes
    // all strips once and selects the current output together with its partner.
    AnswerLinkDialog(1);
    EXPECT_EQ(Page().ToggleLrLink(), TRUE);
    EXPECT_EQ(g_bOutputMapLocked, 1);
    EXPECT_EQ(g_bLinkEnabled, 1);
    EXPECT_EQ(m_host.m_directions, std::vector<int>{1});
    EXPECT_EQ(m_host.m_nRefreshAll, 1);
    EXPECT_TRUE(TypeButtonsEnabled(false));
    EXPECT_EQ(SelectedStrips(), (std::vector<int>{0, 1})) << "the current output's partner";
    // Right to left: each left output joins its right partner's group.
    EXPECT_EQ(g_nLinkGroup[0], 1);
    EXPECT_EQ(g_nLinkGroup[1], 1);
    EXPECT_EQ(g_nLinkGroup[2], 3);
    EXPECT_EQ(g_nLinkGroup[3], 3);

    // Kept so the check below requires the switch-off itself to clear the links at least once
    // more, whatever earlier calls did.
    const int nClears = m_host.m_nClearLinks;
    EXPECT_EQ(Page().ToggleLrLink(), TRUE) << "switched off";
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(g_bLinkEnabled, 0);
    EXPECT_TRUE(TypeButtonsEnabled(true));
    EXPECT_GT(m_host.m_nClearLinks, nClears);
    EXPECT_EQ(g_nLinkGroup[1], 1);
}

// Outputs 0..4 get buttons for types 6, 12, 20, 21 and 24, with output 0's checked. The buttons
// must not overlap, and button 6 must carry a non-empty mask so its transparent parts take no
// clicks.
TEST_F(StripMapTest, PositionButtonsMakeTheirOutputCurrent)
{
    SetTypes({{0, 6}, {1, 12}, {2, 20}, {3, 21}, {4, 24}});
    for (int i = 0; i <= 4; ++i)
        Page().ShowSpeakerButton(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i], i == 0, i);
    // The buttons stand apart and take no clicks where they are transparent.
    for (int a = 0; a <= 4; ++a) {
        for (int b = a + 1; b <= 4; ++b) {
            EXPECT_FALSE(
                Button(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + a])
                    ->geometry()
                    .intersects(Button(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + b])->geometry()))
                << a << " " << b;
        }
    }
    EXPECT_FALSE(Button(6)->mask().isEmpty());

    EXPECT_TRUE(Page().OnSpeakerButton(4608));
    EXPECT_EQ(g_nCurOutput, 0) << "the checked button of the current output";

    // The check moves to the new output's button, but strip selection is left alone.
    EXPECT_TRUE(Page().OnSpeakerButton(4614));
    EXPECT_EQ(g_nCurOutput, 1);
    EXPECT_TRUE(Button(12)->GetCheck());
    EXPECT_FALSE(Button(6)->GetCheck());
    EXPECT_EQ(SelectedStrips(), std::vector<int>{0}) << "the strips keep their selection";

    // Centre woofer: compared with the output last chosen by a button.
    EXPECT_TRUE(Page().OnSpeakerButton(4600));
    EXPECT_EQ(g_nCurOutput, 2);
    // Current is changed directly. The next click finds output 2 as the last output chosen by a
    // button and its button checked, so it does nothing although current is 0.
    g_nCurOutput = 0;
    EXPECT_TRUE(Page().OnSpeakerButton(4600));
    EXPECT_EQ(g_nCurOutput, 0) << "checked and last chosen: nothing";
    // Subwoofer: nothing while checked, whatever is current.
    Page().CheckSpeakerButton(24, TRUE);
    EXPECT_TRUE(Page().OnSpeakerButton(4623));
    EXPECT_EQ(g_nCurOutput, 0);
    Page().CheckSpeakerButton(24, FALSE);
    EXPECT_TRUE(Page().OnSpeakerButton(4623));
    EXPECT_EQ(g_nCurOutput, 4);

    // Command id 4624 is not handled and returns FALSE.
    EXPECT_FALSE(Page().OnSpeakerButton(4624));
    Page().HideSpeakerButtons();
    EXPECT_TRUE(ShownButtons().empty());
}

// After a load, a locked map with only output 5 typed keeps the lock and makes output 5 current
// and selected. With only output 9 typed, nothing in 0..7 is typed, so the page unlocks and
// enables the type buttons.
TEST_F(StripMapTest, LockCheckAfterALoad)
{
    SetTypes({{5, 3}});
    g_bOutputMapLocked = 1;
    g_nCurOutput = 0;
    Page().CheckOutputMapLock();
    EXPECT_EQ(g_nCurOutput, 5) << "the first typed output";
    EXPECT_EQ(SelectedStrips(), std::vector<int>{5});
    EXPECT_EQ(g_bOutputMapLocked, 1);

    SetTypes({{9, 24}});
    Page().CheckOutputMapLock();
    EXPECT_EQ(g_bOutputMapLocked, 0) << "nothing in 0..7 typed: unlocked";
    EXPECT_TRUE(TypeButtonsEnabled(true));
}

// Strips 0 and 1 share mask 0b11 with strip 1 selected. Selecting 9, whose mask has bits 9 and 10,
// selects exactly 9 and 10 and drops strip 1, so bits above 8 count.
TEST_F(StripMapTest, SelectChannelLooksAtAllTwelveOutputs)
{
    Strip(0).SetChannelMask(0b11);
    Strip(1).SetChannelMask(0b11);
    Strip(1).SetSelectButtonCheck(TRUE);
    Strip(9).SetChannelMask((1 << 9) | (1 << 10));
    Page().SelectChannel(9);
    EXPECT_EQ(g_nCurOutput, 9);
    EXPECT_EQ(SelectedStrips(), (std::vector<int>{9, 10}));
    Page().SelectChannel(9);
    EXPECT_EQ(SelectedStrips(), (std::vector<int>{9, 10})) << "already current: nothing";
}

TEST_F(StripMapTest, AppliedLinkSetTakesTheLowestIdsAndCopiesTheOwner)
{
    // Set before the apply; the six frame requests counted below are made with the device marked
    // synced.
    g_bDeviceSynced = 1;
    CKTV_OutData& owner = *m_pModel->GetOutput(5);
    owner.SetGain(420);
    owner.SetDelay(96);
    owner.SetPolarity(1);
    Strip(2).SetChannelMask((1 << 2) | (1 << 5) | (1 << 7));
    Strip(5).SetChannelMask(Strip(2).ChannelMask());
    Strip(7).SetChannelMask(Strip(2).ChannelMask());
    Strip(7).SetSelectButtonCheck(TRUE);
    m_pModel->GetOutput(7)->SetOn(0);
    // Cleared so only requests made by the apply are counted.
    m_host.m_requests.clear();

    Page().OnApplyLinkGroup(5, 0);
    // Members 2, 5 and 7 all take 2, the lowest member index; outputs outside the set keep their
    // own index as group id.
    const int expected[kOutputs] = {0, 1, 2, 3, 4, 2, 6, 2, 8, 9, 10, 11};
    for (int i = 0; i < kOutputs; ++i)
        EXPECT_EQ(g_nLinkGroup[i], expected[i]) << i;
    // The owner (5) is copied to each other member in ascending order, 2 then 7.
    EXPECT_EQ(m_host.m_copies, (std::vector<std::pair<int, int>>{{5, 2}, {5, 7}}));
    EXPECT_EQ(g_bLinkEnabled, 1);
    // Mute and un-mute of the three members, each its main group.
    ASSERT_EQ(m_host.m_requests.size(), 6u);
    for (const FrameRequest& request : m_host.m_requests)
        EXPECT_EQ(request.nGroup, CKTV_OutData::GROUP_MAIN);
    EXPECT_EQ(m_pModel->GetOutput(7)->GetOn(), 0) << "each member gets its own switch back";
    EXPECT_EQ(SelectedStrips(), (std::vector<int>{0, 2, 5, 7})) << "one member was selected";
    EXPECT_EQ(GainSpinOf(Strip(2)).GetPos(), 420);
    EXPECT_EQ(Strip(7).ShownDelay(), 96);
    EXPECT_EQ(Strip(2).ShownPolarity(), 1);

    // Pasting a channel passes its source and target straight to the host as one crossover copy, 2
    // to 9.
    Page().OnPasteChannel(2, 9);
    EXPECT_EQ(m_host.m_crossoverCopies, (std::vector<std::pair<int, int>>{{2, 9}}));
}

} // namespace
