// The channel-link dialog on a stand-in view with twelve strips that carry the link masks,
// run through the modal runner's hook: the lists it fills in both modes, moves by mouse
// selection with the partner question, undo, and what OK writes into the masks and posts
// to the output page.
#include "StripTestHost.h"

#include "QtPrinters.h"
#include "controls/buttons/CBitButton.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "pages/output/CJoDeSet_Dlg.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsStrip.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Row = CJoDeSet_Dlg::Row;

} // namespace

// A list row as "ID name" in failure messages.
void PrintTo(const CJoDeSet_Dlg::Row& row, std::ostream* pOut)
{
    *pOut << row.strId.toStdString() << ' ' << row.strName.toStdString();
}

namespace {

// Each test builds a fresh model and view with twelve strips whose channel masks the dialog reads
// and writes. Message boxes are answered with m_nAnswer and their texts are kept.
class ChannelLinkDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        CreateProgramFonts();
        // The model and view are owned here; the strips live in m_host and are parented to the
        // view.
        m_pModel = std::make_unique<CKTV_Data>();
        m_pView = std::make_unique<QWidget>();
        m_host.CreateStrips(m_pView.get(), *m_pModel);
        // Every question the dialog asks is recorded and answered with m_nAnswer, which tests
        // change between moves to pick yes or no.
        SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_questions.push_back(strText);
            return m_nAnswer;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler({});
        // The view goes before ResetModelState, taking the strips parented to it while the model
        // still exists.
        m_pView.reset();
        ResetModelState();
    }

    COutRoute_Dlg& StripOf(int i) { return *m_host.m_pStrips[static_cast<std::size_t>(i)]; }
    int Mask(int i) { return StripOf(i).ChannelMask(); }
    void SetMask(int i, int nMask) { StripOf(i).SetChannelMask(nMask); }
    // Every member gets the same mask, the OR of all members' bits, for example {3, 4} gives
    // 0b11000 (24) on both, which is how a linked pair looks to the dialog.
    void Group(std::initializer_list<int> members)
    {
        int nMask = 0;
        for (int i : members)
            nMask |= 1 << i;
        for (int i : members)
            SetMask(i, nMask);
    }

    // Returns what DoModal returns. drive runs only if the dialog is actually shown, and m_bShown
    // records whether it was, because some owners are refused before showing.
    int Run(int nOwner, bool bNewGroup, const std::function<void(CJoDeSet_Dlg&)>& drive)
    {
        CJoDeSet_Dlg dialog;
        // The owner is given as both the strip and its index; bNewGroup picks new-group mode over
        // joining an existing group.
        dialog.SetOwner(m_host.m_pStrips[static_cast<std::size_t>(nOwner)], nOwner);
        dialog.SetNewGroup(bNewGroup);
        m_bShown = false;
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            m_bShown = true;
            // Makes the dialog the active window so mouse clicks and Ctrl-selection reach its
            // lists as they would for a user.
            QApplication::setActiveWindow(&shown);
            drive(dynamic_cast<CJoDeSet_Dlg&>(shown));
            // The dialog's own result is handed back, so pressing IDOK inside drive makes DoModal
            // return IDOK.
            return shown.result();
        });
        return dialog.DoModal();
    }

    // true gives the relations list (the group being built), false the operable list of outputs
    // that can be moved into it.
    static QTableWidget& List(CJoDeSet_Dlg& d, bool bRelations)
    {
        return *qobject_cast<QTableWidget*>(
            CDialogBuilder::GetDlgItem(&d, bRelations ? IDC_JODE_RELATIONS : IDC_JODE_OPERABLE));
    }
    static CBitButton& Button(CJoDeSet_Dlg& d, UINT nId)
    {
        return *qobject_cast<CBitButton*>(CDialogBuilder::GetDlgItem(&d, nId));
    }
    // Clicks the rows of these channels in a list, Ctrl held after the first.
    static void ClickRows(CJoDeSet_Dlg& d, bool bRelations, std::initializer_list<int> channels)
    {
        QTableWidget& list = List(d, bRelations);
        bool bFirst = true;
        for (int c : channels) {
            for (int r = 0; r < list.rowCount(); ++r) {
                // Column 1 holds the name, 1-based, so channel index c is found as "Channel"
                // followed by c + 1. Rows for channels not in the list are simply not clicked.
                if (list.item(r, 1)->text() != QStringLiteral("Channel%1").arg(c + 1))
                    continue;
                const QRect rc = list.visualItemRect(list.item(r, 1));
                // Ctrl on every click after the first extends the selection instead of replacing
                // it, so several rows can be moved at once.
                QTest::mouseClick(list.viewport(), Qt::LeftButton,
                                  bFirst ? Qt::NoModifier : Qt::ControlModifier, rc.center());
                bFirst = false;
            }
        }
    }
    static void Press(CJoDeSet_Dlg& d, UINT nId)
    {
        QTest::mouseClick(&Button(d, nId), Qt::LeftButton);
    }
    std::vector<RecordedMessage> Applied()
    {
        // Only link-group applications are compared, so other messages the page receives do not
        // affect the checks.
        return m_host.m_pageRecorder.MessagesOf(WM_APPLY_LINK_GROUP);
    }

    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<QWidget> m_pView;
    CStripTestHost m_host;
    std::vector<QString> m_questions;
    int m_nAnswer = IDYES;
    bool m_bShown = false;
};

// Each pair is a row's ID text and its 1-based channel number, matching what the dialog lists.
std::vector<Row> Rows(std::initializer_list<std::pair<const char*, int>> rows)
{
    std::vector<Row> result;
    for (const auto& [pszId, nChannel] : rows)
        result.push_back({QString::fromLatin1(pszId), QStringLiteral("Channel%1").arg(nChannel)});
    return result;
}

TEST_F(ChannelLinkDialogTest, NewGroupAroundAnUnlinkedOutput)
{
    const int nResult = Run(2, true, [&](CJoDeSet_Dlg& d) {
        // Owner 2 starts alone in the relations list as Channel3 with ID 1; the operable list
        // holds the other outputs of the first eight, numbered 1 to 7.
        EXPECT_EQ(d.Rows(true), Rows({{"1", 3}}));
        EXPECT_EQ(d.Rows(false),
                  Rows({{"1", 1}, {"2", 2}, {"3", 4}, {"4", 5}, {"5", 6}, {"6", 7}, {"7", 8}}));
        EXPECT_TRUE(Button(d, IDC_JODE_ADD).isVisible());
        for (UINT nId :
             {IDC_JODE_ADD_TO_1, IDC_JODE_ADD_TO_2, IDC_JODE_ADD_TO_3, IDC_JODE_ADD_TO_4})
            EXPECT_FALSE(Button(d, nId).isVisible()) << nId;
        // Channels 4 and 5 are Channel5 and Channel6; after the move the remaining operable rows
        // are renumbered 1 to 5.
        ClickRows(d, false, {4, 5});
        Press(d, IDC_JODE_ADD);
        EXPECT_EQ(d.Rows(true), Rows({{"1", 3}, {"1", 5}, {"1", 6}}));
        EXPECT_EQ(d.Rows(false), Rows({{"1", 1}, {"2", 2}, {"3", 4}, {"4", 7}, {"5", 8}}));
        EXPECT_TRUE(m_host.m_pageRecorder.Messages().empty()); // nothing before OK
        Press(d, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    // 52 is bits 2, 4 and 5 (4 + 16 + 32): every member of the new group carries the whole group's
    // mask.
    for (int i : {2, 4, 5})
        EXPECT_EQ(Mask(i), 52) << i;
    // Output 0 was not moved and keeps just its own bit.
    EXPECT_EQ(Mask(0), 1);
    // A single application is posted, with the owner's index 2 as its first parameter and 0 as its
    // second.
    EXPECT_EQ(Applied(), (std::vector<RecordedMessage>{{WM_APPLY_LINK_GROUP, 2, 0, false}}));
}

TEST_F(ChannelLinkDialogTest, TheQuestionTakesAPartnerAlongOrLeavesIt)
{
    for (const int nAnswer : {IDYES, IDNO}) {
        m_nAnswer = nAnswer;
        m_questions.clear();
        m_host.m_pageRecorder.Clear();
        // Every output is first reset to its own bit only, so the yes and no rounds start from the
        // same masks.
        for (int i = 0; i < 12; ++i)
            SetMask(i, 1 << i);
        Group({3, 4});
        Run(0, true, [&](CJoDeSet_Dlg& d) {
            // Moving Channel4 alone, whose partner Channel5 is linked to it, raises the one
            // partner question, checked below.
            ClickRows(d, false, {3});
            Press(d, IDC_JODE_ADD);
            if (nAnswer == IDYES)
                EXPECT_EQ(d.Rows(true), Rows({{"1", 1}, {"1", 4}, {"1", 5}}));
            else
                EXPECT_EQ(d.Rows(true), Rows({{"1", 1}, {"1", 4}}));
            Press(d, IDOK);
        });
        ASSERT_EQ(m_questions.size(), 1u);
        EXPECT_EQ(m_questions[0],
                  QStringLiteral("Channel4与channel5  joint debugging, whether to add unselected "
                                 "joint debugging item?"));
        if (nAnswer == IDYES) {
            // Yes takes the partner along: outputs 0, 3 and 4 share 0b11001 (25).
            EXPECT_EQ(Mask(0), 0b11001);
            EXPECT_EQ(Mask(4), 0b11001);
        } else {
            // No leaves the partner behind: outputs 0 and 3 share 0b1001 (9), and output 4 keeps
            // only its own bit, 16.
            EXPECT_EQ(Mask(0), 0b1001);
            EXPECT_EQ(Mask(3), 0b1001);
            EXPECT_EQ(Mask(4), 0b10000) << "the partner left behind loses output 4's bit";
        }
    }
}

TEST_F(ChannelLinkDialogTest, JoinModeListsTheGroupsAndAppliesTheChosenOne)
{
    // Two existing groups, {0, 2} with mask 0b101 and {5, 6, 7} with 0b11100000; owner 1 is
    // unlinked and opens in join mode.
    Group({0, 2});
    Group({5, 6, 7});
    const int nResult = Run(1, false, [&](CJoDeSet_Dlg& d) {
        // In join mode the relations list shows the existing groups, the ID column giving each
        // row's group number, and the operable list holds only the owner.
        EXPECT_EQ(d.Rows(true), Rows({{"1", 1}, {"1", 3}, {"2", 6}, {"2", 7}, {"2", 8}}));
        EXPECT_EQ(d.Rows(false), Rows({{"1", 2}}));
        EXPECT_FALSE(Button(d, IDC_JODE_ADD).isVisible());
        // One add-to button is shown per existing group, so with two groups only the first two
        // appear, and the single add button is hidden.
        EXPECT_TRUE(Button(d, IDC_JODE_ADD_TO_1).isVisible());
        EXPECT_TRUE(Button(d, IDC_JODE_ADD_TO_2).isVisible());
        EXPECT_FALSE(Button(d, IDC_JODE_ADD_TO_3).isVisible());
        EXPECT_FALSE(Button(d, IDC_JODE_ADD_TO_4).isVisible());
        ClickRows(d, false, {1});
        Press(d, IDC_JODE_ADD_TO_2);
        // Channel2 joins group 2, which becomes the target group reported by GetTargetGroup.
        EXPECT_EQ(d.Rows(true), Rows({{"1", 1}, {"1", 3}, {"2", 2}, {"2", 6}, {"2", 7}, {"2", 8}}));
        EXPECT_EQ(d.GetTargetGroup(), QStringLiteral("2"));
        Press(d, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    // 0b11100010 is bits 1, 5, 6 and 7; the untouched group {0, 2} keeps 0b101.
    for (int i : {1, 5, 6, 7})
        EXPECT_EQ(Mask(i), 0b11100010) << i;
    EXPECT_EQ(Mask(0), 0b101);
    // One application is posted, with 5 and 1 as its two parameters.
    EXPECT_EQ(Applied(), (std::vector<RecordedMessage>{{WM_APPLY_LINK_GROUP, 5, 1, false}}));
}

TEST_F(ChannelLinkDialogTest, UndoRestoresTheListsAndOkWithoutMovesPostsNothing)
{
    Group({3, 4});
    // The lists are copied before any move so the undo can be compared against them row by row.
    Run(0, true, [&](CJoDeSet_Dlg& d) {
        const std::vector<Row> left = d.Rows(false);
        const std::vector<Row> right = d.Rows(true);
        Press(d, IDC_JODE_UNDO); // nothing moved: nothing happens
        EXPECT_FALSE(d.IsChanged());
        m_nAnswer = IDYES;
        // Channel4's partner Channel5 comes along because the answer is yes; undo must put back
        // all of that.
        ClickRows(d, false, {1, 3});
        Press(d, IDC_JODE_ADD);
        ASSERT_NE(d.Rows(false), left);
        // A single undo takes back the whole move, partner included, leaving the lists and the
        // changed flag as they were on opening.
        Press(d, IDC_JODE_UNDO);
        EXPECT_EQ(d.Rows(false), left);
        EXPECT_EQ(d.Rows(true), right);
        EXPECT_FALSE(d.IsChanged());
        Press(d, IDOK);
    });
    // With nothing left changed, OK writes no mask and posts nothing, and output 3 keeps the pair
    // mask 0b11000.
    EXPECT_TRUE(Applied().empty());
    EXPECT_EQ(Mask(3), 0b11000);
}

TEST_F(ChannelLinkDialogTest, OnlyMouseClicksSelectRowsForAMove)
{
    Run(0, true, [&](CJoDeSet_Dlg& d) {
        QTableWidget& left = List(d, false);
        left.setFocus();
        // selectRow is a selection made without a mouse click; the dialog does not take it as a
        // choice, so Add below moves nothing.
        left.selectRow(2); // as the keyboard selects: not recorded
        Press(d, IDC_JODE_ADD);
        EXPECT_EQ(d.Rows(true).size(), 1u);
        EXPECT_FALSE(d.IsChanged());
        // Channel index 2 (Channel3) clicked by mouse is taken, and Add moves it next to the
        // owner.
        ClickRows(d, false, {2});
        Press(d, IDC_JODE_ADD);
        EXPECT_EQ(d.Rows(true).size(), 2u);
        Press(d, IDOK);
    });
}

TEST_F(ChannelLinkDialogTest, OwnersBeyondOutputEightAndMoreThanFourGroups)
{
    // Outputs 9..12 have no row in the matrix: refused at once.
    EXPECT_EQ(Run(8, true, [](CJoDeSet_Dlg&) {}), IDCANCEL);
    // The hook never ran, so the refusal came before the dialog was shown.
    EXPECT_FALSE(m_bShown);
    EXPECT_EQ(Run(11, false, [](CJoDeSet_Dlg&) {}), IDCANCEL);

    // Masks no page writes (rows without their own bit): every row of outputs 1, 3, 4, 5
    // and 6 marks output 2, a group each. Four records are kept; output 6 counts as
    // unlinked and, not being the owner, is in neither list of join mode.
    for (int i : {0, 2, 3, 4, 5})
        SetMask(i, 0b10);
    // Owner 7 in join mode over masks that name output 1 from five rows; the dialog keeps only
    // kRecords group records, each containing output 1.
    Run(7, false, [&](CJoDeSet_Dlg& d) {
        for (int k = 0; k < CJoDeSet_Dlg::kRecords; ++k) {
            EXPECT_TRUE(d.GetGroup(k).Contains(1)) << k;
            // Output 5 (Channel6) falls beyond the records kept, so no record holds it.
            EXPECT_FALSE(d.GetGroup(k).Contains(5)) << k;
        }
        // Being neither the owner nor in a kept group, Channel6 appears in neither list.
        for (bool bRelations : {false, true}) {
            for (const Row& row : d.Rows(bRelations))
                EXPECT_NE(row.strName, QStringLiteral("Channel6"));
        }
    });
    EXPECT_TRUE(m_bShown);
}

TEST_F(ChannelLinkDialogTest, TextsInBothLanguages)
{
    // The language flag is read when the dialog is built, so each round opens a fresh dialog after
    // setting it.
    for (const int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        Run(0, true, [&](CJoDeSet_Dlg& d) {
            EXPECT_EQ(d.windowTitle(), bChinese ? QStringLiteral("联调设置")
                                                : QStringLiteral("Joint Debug Settings"));
            QTableWidget& list = List(d, true);
            EXPECT_EQ(list.horizontalHeaderItem(0)->text(), QStringLiteral("ID"));
            EXPECT_EQ(list.horizontalHeaderItem(1)->text(),
                      bChinese ? QStringLiteral("通道名称:") : QStringLiteral("Channel Name:"));
            // The first relations row is owner 0, named in the current language.
            EXPECT_EQ(list.item(0, 1)->text(),
                      bChinese ? QStringLiteral("通道1") : QStringLiteral("Channel1"));
            EXPECT_EQ(Button(d, IDOK).text(),
                      bChinese ? QStringLiteral("确定") : QStringLiteral("OK"));
        });
    }
}

} // namespace
