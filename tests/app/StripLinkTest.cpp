// The output strips' link buttons and link-group menu on the started view and the real
// model: click scenarios with the group tables, the model's ids, byte 287 and the buttons'
// checks looked at after every click; the menu's four items through the popup hook.
#include "AppFixture.h"
#include "StripControls.h"
#include "WaitFor.h"
#include "app/CVXM350View.h"
#include "controls/buttons/CBitButton.h"
#include "controls/lists/CColorMenu.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "pages/output/CJoDeSet_Dlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/OutputLinkState.h"
#include "platform/ProgramMessages.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIdsStrip.h"

#include <QTest>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kOutputs = 12;
constexpr WPARAM kSingle = WM_LBUTTONDOWN;
constexpr WPARAM kDouble = WM_LBUTTONDBLCLK;
constexpr WPARAM kRight = WM_RBUTTONDOWN;

class StripLinkTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        g_bDeviceSynced = 1; // marks are set as with a device in step (nothing is connected)
        g_nCurOutput = 11;
        for (int i = 0; i < kOutputs; ++i) {
            Output(i).SetGain(static_cast<WORD>(100 + 10 * i));
            Output(i).SetLimiterChanged(0);
            g_ParamImage.Output(i)[287] = 0xEE; // not yet written by a click
        }
    }
    void TearDown() override
    {
        g_bDeviceSynced = 0;
        AppFixture::TearDown();
    }
    CVXM350View& View() { return *g_pView; }
    COutRoute_Dlg& Strip(int i) { return *View().GetOutputStrip(i); }
    CKTV_OutData& Output(int i) { return *View().Model()->GetOutput(i); }
    static int Number(int i) { return theApp.m_nLinkNumber[i]; }
    static int Byte287(int i) { return g_ParamImage.Output(i)[287]; }
    static UINT CheckedImage(COutRoute_Dlg& strip)
    {
        return LinkButtonOf(strip).FaceFor(false, true, false, false, false).nBitmap;
    }

    void Click(int nChannel, WPARAM nKind)
    {
        Strip(nChannel).SendMessage(WM_BITBUTTON_REPEAT, nKind, 0);
        m_clicked.insert(nChannel);
    }

    // What holds after every click: each output of a link number carries the lowest index
    // among them; a clicked output's byte 287 holds its number; a link button is checked
    // exactly while its output has a number (no left/right pairs in these scenarios).
    void ExpectConsistent(const std::string& strWhere)
    {
        for (int i = 0; i < kOutputs; ++i) {
            if (Number(i) != 0) {
                int nLowest = 0;
                while (Number(nLowest) != Number(i))
                    ++nLowest;
                EXPECT_EQ(g_nLinkGroup[i], nLowest) << strWhere << ": id of output " << i;
            } else if (m_clicked.count(i) != 0) {
                EXPECT_EQ(g_nLinkGroup[i], i) << strWhere << ": id of output " << i;
            }
            if (m_clicked.count(i) != 0) {
                EXPECT_EQ(Byte287(i), Number(i)) << strWhere << ": byte 287 of output " << i;
            }
            EXPECT_EQ(Strip(i).GetLinkButtonCheck() != 0, Number(i) != 0)
                << strWhere << ": link button of output " << i;
        }
    }

    std::set<int> m_clicked;
};

TEST_F(StripLinkTest, SingleClicksStartAGroupAndJoinItCopyingTheFirstMember)
{
    const struct
    {
        int bChinese;
        UINT nImage;
    } rows[] = {{0, 1028}, {1, 1020}};
    for (const auto& row : rows) {
        g_bChineseUi = row.bChinese;
        View().ClearLinks();
        Output(3).SetGain(333);
        Click(1, kSingle);
        EXPECT_EQ(Number(1), 1);
        EXPECT_EQ(CheckedImage(Strip(1)), row.nImage);
        EXPECT_EQ(g_nLastLinkChannel, 1);
        EXPECT_EQ(g_bLinkGroupOpen, 1);
        EXPECT_EQ(g_nCurOutput, 11) << "a single click leaves the current channel";
        Click(3, kSingle);
        EXPECT_EQ(Number(3), 1);
        EXPECT_EQ(CheckedImage(Strip(3)), row.nImage);
        EXPECT_EQ(Output(3).GetGain(), Output(1).GetGain()) << "B copies A";
        EXPECT_EQ(GainSpinOf(Strip(3)).GetPos(), Output(1).GetGain()) << "and shows it";
        EXPECT_EQ(theApp.m_nLinkGroupCount[0], 2);
        EXPECT_EQ(theApp.m_nLinkGroupMask[0], 0b1010);
        EXPECT_TRUE(Output(3).IsLimiterChanged());
        EXPECT_EQ(g_bLinkEnabled, 1);
        ExpectConsistent(row.bChinese ? "Chinese" : "English");
        // The language switch keeps the group's image.
        Strip(3).SetLinkButtonLanguage(!row.bChinese);
        EXPECT_EQ(CheckedImage(Strip(3)), COutRoute_Dlg::LinkBitmap(0, !row.bChinese));
    }
}

TEST_F(StripLinkTest, DoubleClickMakesTheChannelCurrentAndTheFirstOfANewGroup)
{
    for (int i = 0; i < kOutputs; ++i)
        Strip(i).SetSelectButtonCheck(TRUE);
    Click(4, kDouble);
    EXPECT_EQ(Number(4), 1);
    EXPECT_EQ(g_nCurOutput, 4);
    for (int i = 0; i < kOutputs; ++i)
        EXPECT_EQ(Strip(i).GetSelectButtonCheck() != 0, i == 4) << i;
    // Another strip's single click joins the current channel's group.
    Click(9, kSingle);
    EXPECT_EQ(Number(9), 1);
    EXPECT_EQ(Output(9).GetGain(), Output(4).GetGain());
    ExpectConsistent("double click");
}

TEST_F(StripLinkTest, ReleaseRejoinsUntilTheGainIsEdited)
{
    Click(1, kSingle);
    Click(3, kSingle);
    Click(5, kSingle);
    Click(3, kSingle); // released
    EXPECT_EQ(Number(3), 0);
    EXPECT_EQ(theApp.m_LinkState[3], (OutputLinkMember{1, 0}));
    EXPECT_EQ(theApp.m_nLinkGroupMask[0] & (1 << 3), 1 << 3) << "stays in the mask";
    EXPECT_EQ(theApp.m_nLinkGroupCount[0], 2);
    EXPECT_EQ(g_bLinkGroupOpen, 0);
    ExpectConsistent("released");

    Output(3).SetGain(50);
    Click(3, kSingle); // rejoins group 0, copying its lowest linked member
    EXPECT_EQ(Number(3), 1);
    EXPECT_EQ(Output(3).GetGain(), Output(1).GetGain());
    EXPECT_EQ(theApp.m_nLinkGroupCount[0], 3);
    ExpectConsistent("rejoined");

    Click(3, kSingle);              // released again, then its gain is edited
    theApp.m_bChannelEdited[3] = 1; // as every gain handler of the strip marks it
    Click(3, kSingle);              // no rejoin: nothing current is linked and no group is forming
    EXPECT_EQ(Number(3), 2);
    EXPECT_EQ(theApp.m_nLinkGroupMask[1], 1 << 3);
    ExpectConsistent("after an edit");
}

TEST_F(StripLinkTest, RightClickLeavesForGoodAndTheLastReleaseFreesTheGroup)
{
    Click(1, kSingle);
    Click(3, kSingle);
    Click(5, kSingle);
    Output(3).SetLimiterChanged(0);
    Click(3, kRight);
    EXPECT_EQ(Number(3), 0);
    EXPECT_EQ(Byte287(3), 0);
    EXPECT_TRUE(Output(3).IsLimiterChanged());
    EXPECT_EQ(theApp.m_nLinkGroupMask[0], 0b100010);
    EXPECT_EQ(theApp.m_LinkState[3], (OutputLinkMember{0, 0}));
    ExpectConsistent("right click");
    Click(3, kRight); // unchecked: nothing
    ExpectConsistent("right click on an unchecked button");

    Click(1, kSingle); // released
    Click(5, kSingle); // the last linked member released: the group is free again
    EXPECT_EQ(theApp.m_bLinkGroupUsed[0], 0);
    EXPECT_EQ(theApp.m_nLinkGroupMask[0], 0);
    EXPECT_EQ(theApp.m_LinkState[1].state, 0) << "released members lose their right";
    EXPECT_EQ(theApp.m_LinkState[5].state, 0);
    Output(1).SetGain(77);
    Click(1, kSingle); // starts afresh, copies nothing
    EXPECT_EQ(Number(1), 1);
    EXPECT_EQ(Output(1).GetGain(), 77);
    EXPECT_EQ(theApp.m_nLinkGroupCount[0], 1);
    ExpectConsistent("last release");
}

TEST_F(StripLinkTest, FaultsOfTheTablesAreRefusedOrCleanedUp)
{
    // A rejoin whose group has no linked member left drops its right and starts anew.
    theApp.m_bLinkGroupUsed[0] = 1;
    theApp.m_nLinkGroupMask[0] = 1 << 2;
    theApp.m_LinkState[2] = {1, 0};
    Output(2).SetGain(66);
    Click(2, kSingle);
    EXPECT_EQ(Number(2), 2) << "group 0 stays taken; a new group 1";
    EXPECT_EQ(Output(2).GetGain(), 66);
    EXPECT_EQ(theApp.m_nLinkGroupMask[0], 0);
    ExpectConsistent("rejoin without a member");
    View().ClearLinks();

    // Leaving by double click empties the group: its released members lose their right.
    Click(1, kSingle);
    Click(3, kSingle);
    Click(3, kSingle); // released
    Click(1, kDouble); // leaves group 0, which empties, and starts anew in it
    EXPECT_EQ(theApp.m_LinkState[3].state, 0);
    EXPECT_EQ(theApp.m_nLinkGroupMask[0], 1 << 1);
    EXPECT_EQ(theApp.m_nLinkGroupCount[0], 1);
    EXPECT_EQ(g_nCurOutput, 1);
    ExpectConsistent("double-click leave");
    View().ClearLinks();

    // All twelve groups in use: a new group is refused and nothing changes.
    for (int& nUsed : theApp.m_bLinkGroupUsed)
        nUsed = 1;
    for (const WPARAM nKind : {kSingle, kDouble}) {
        Click(6, nKind);
        EXPECT_EQ(Number(6), 0);
        EXPECT_FALSE(Strip(6).GetLinkButtonCheck());
        EXPECT_EQ(Byte287(6), 0xEE) << "not written";
        EXPECT_FALSE(Output(6).IsLimiterChanged());
        EXPECT_EQ(theApp.m_nLinkGroupCount[0], 0);
    }
    m_clicked.erase(6);
    for (int& nUsed : theApp.m_bLinkGroupUsed)
        nUsed = 0;

    // A checked button whose number names no group counts as in no group.
    Strip(8).SetLinkButtonCheck(TRUE);
    Click(8, kSingle);
    EXPECT_EQ(Number(8), 1);
    ExpectConsistent("checked without a number");
}

TEST_F(StripLinkTest, ClearLinksDissolvesTheStripsGroups)
{
    Click(1, kSingle);
    Click(3, kSingle);
    Click(7, kDouble);
    for (int i = 0; i < kOutputs; ++i)
        Output(i).SetLimiterChanged(0);
    View().ClearLinks();
    for (int i = 0; i < kOutputs; ++i) {
        EXPECT_EQ(Number(i), 0) << i;
        EXPECT_EQ(theApp.m_LinkState[i], OutputLinkMember{}) << i;
        EXPECT_EQ(theApp.m_bLinkGroupUsed[i], 0) << i;
        EXPECT_EQ(theApp.m_nLinkGroupCount[i], 0) << i;
        EXPECT_EQ(theApp.m_nLinkGroupMask[i], 0) << i;
        EXPECT_EQ(g_nLinkGroup[i], i) << i;
        const bool bWasLinked = i == 1 || i == 3 || i == 7;
        EXPECT_EQ(Output(i).IsLimiterChanged() != 0, bWasLinked) << i;
    }
    EXPECT_TRUE(g_OutputLinkState == OutputLinkState{});
    ExpectConsistent("cleared");
}

TEST_F(StripLinkTest, ALeftRightPairKeepsItsIdsThroughClicksElsewhere)
{
    g_nLinkGroup[1] = 0; // outputs 1 and 2 linked as a left/right pair
    Click(5, kSingle);
    Click(7, kSingle);
    Click(5, kSingle);
    Click(7, kRight);
    EXPECT_EQ(g_nLinkGroup[0], 0);
    EXPECT_EQ(g_nLinkGroup[1], 0);
    ExpectConsistent("pair kept");
}

// The real button: a single click reports after the button's timer, a double click at once
// and without a single click before it.
TEST_F(StripLinkTest, TheShownButtonsClicksReachTheStrip)
{
    CBitButton& button = LinkButtonOf(Strip(2));
    button.setEnabled(true);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return Number(2) == 1; }, 5000));
    EXPECT_EQ(g_nCurOutput, 11);
    QTest::mouseClick(&button, Qt::RightButton);
    EXPECT_TRUE(WaitFor([&] { return Number(2) == 0; }, 5000));
    QTest::mouseDClick(&button, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return Number(2) == 1 && g_nCurOutput == 2; }, 5000));
    KeepRunning(400); // no late single click releases it
    EXPECT_EQ(Number(2), 1);
    EXPECT_TRUE(Strip(2).GetLinkButtonCheck());
}

TEST_F(StripLinkTest, MenuOpensTheChannelLinkDialogAndRewritesMasks)
{
    std::vector<PopupMenuItem> shown;
    UINT nChoice = 0;
    CPopupMenuRunner::ScopedHook menuHook(
        [&](const std::vector<PopupMenuItem>& items, const QPoint&) {
            shown = items;
            return nChoice;
        });
    int nRuns = 0;
    CJoDeSet_Dlg* pDialog = nullptr;
    int bNew = -1;
    int bJoin = -1;
    int nOwner = -1;
    CModalRunner::ScopedHook modalHook([&](QDialog& dialog) {
        ++nRuns;
        pDialog = dynamic_cast<CJoDeSet_Dlg*>(&dialog);
        if (pDialog != nullptr) {
            bNew = pDialog->NewGroupMode();
            bJoin = pDialog->JoinGroupMode();
            nOwner = pDialog->OwnerChannel();
        }
        return IDCANCEL;
    });
    const struct
    {
        int bChinese;
        const char* pszTexts[4];
    } languages[] = {
        {0, {"New link group", "Join link group", "Leave link group", "Dissolve link group"}},
        {1, {"新建联调组", "加入联调组", "退出联调组", "解散联调组"}},
    };
    for (const auto& language : languages) {
        g_bChineseUi = language.bChinese;
        Strip(2).ShowLinkMenu(QPoint(10, 10));
        ASSERT_EQ(shown.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(shown[static_cast<std::size_t>(i)].nId, ID_LINK_NEW_GROUP + i);
            EXPECT_EQ(shown[static_cast<std::size_t>(i)].strText.toStdString(),
                      language.pszTexts[i]);
        }
        // It is the strip's own colour menu, built again in the new language, and none of
        // its items is owner-drawn, so they show their texts.
        const auto* pMenu = Strip(2).findChild<CColorMenu*>(QStringLiteral("LinkGroupMenu"));
        ASSERT_NE(pMenu, nullptr);
        ASSERT_EQ(pMenu->actions().size(), 4);
        for (const QAction* pAction : pMenu->actions())
            EXPECT_FALSE(CColorMenu::IsOwnerDrawn(pAction)) << pAction->text().toStdString();
    }
    g_bChineseUi = 0;

    const struct
    {
        UINT nItem;
        int bNew, bJoin;
    } opens[] = {{ID_LINK_NEW_GROUP, 1, 0}, {ID_LINK_JOIN_GROUP, 0, 1}};
    for (const auto& open : opens) {
        nChoice = open.nItem;
        nRuns = 0;
        Strip(2).ShowLinkMenu(QPoint(10, 10));
        EXPECT_EQ(nRuns, 1) << open.nItem;
        EXPECT_NE(pDialog, nullptr) << open.nItem;
        EXPECT_EQ(bNew, open.bNew) << open.nItem;
        EXPECT_EQ(bJoin, open.bJoin) << open.nItem;
        EXPECT_EQ(nOwner, 2) << open.nItem;
    }

    // Leave: outputs 1, 3 and 4 (mask 0b11010) linked; output 3 leaves. Its own mask is its
    // bit, the others lose it; the ids follow the masks' lowest bits.
    const int nMask = 0b11010;
    for (int i : {1, 3, 4}) {
        Strip(i).SetChannelMask(nMask);
        g_nLinkGroup[i] = 1;
        Strip(i).SetSelectButtonCheck(TRUE);
    }
    Strip(9).SetChannelMask(0b11010 | (1 << 9)); // outputs beyond 8 are not the menu's
    nChoice = ID_LINK_LEAVE_GROUP;
    Strip(3).ShowLinkMenu(QPoint(10, 10));
    EXPECT_EQ(Strip(3).ChannelMask(), 1 << 3);
    EXPECT_EQ(Strip(1).ChannelMask(), 0b10010);
    EXPECT_EQ(Strip(4).ChannelMask(), 0b10010);
    EXPECT_EQ(g_nLinkGroup[3], 3);
    EXPECT_EQ(g_nLinkGroup[1], 1);
    EXPECT_EQ(g_nLinkGroup[4], 1);
    EXPECT_FALSE(Strip(1).GetSelectButtonCheck());
    EXPECT_FALSE(Strip(4).GetSelectButtonCheck());

    // Dissolve from output 1: each output of its mask takes its own bit and index.
    nChoice = ID_LINK_DISSOLVE_GROUP;
    Strip(1).ShowLinkMenu(QPoint(10, 10));
    EXPECT_EQ(Strip(1).ChannelMask(), 1 << 1);
    EXPECT_EQ(Strip(4).ChannelMask(), 1 << 4);
    EXPECT_EQ(g_nLinkGroup[4], 4);
    EXPECT_EQ(g_nLinkGroup[1], 1);
    EXPECT_EQ(Strip(9).ChannelMask(), 0b11010 | (1 << 9)) << "untouched";
}

} // namespace
