// The delay window with the real model and a stand-in view with its twelve output strips,
// driven through its real controls inside the modal runner's hook: the value and step
// rules, the delay link groups and their propagation, the reset question, the selection,
// the ring of the unit edits, the keys that never close it, and stored delays beyond the
// range.
#include "StripTestHost.h"

#include "QtPrinters.h"
#include "WaitFor.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/numeric/CNumEdit.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "pages/output/CDelayRoute.h"
#include "pages/output/CNewDelayDlg.h"
#include "platform/qt/CQtMessageTarget.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsOutput.h"
#include "res/ResourceIdsStrip.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test builds the model, a view with twelve output strips and the delay window over both, so
// the window's strips can be checked against the model and the view's strips.
class DelayWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        CreateProgramFonts();
        m_pModel = std::make_unique<CKTV_Data>();
        m_pView = std::make_unique<QWidget>();
        // Gives the view a fixed size before the strips are created on it.
        m_pView->resize(1280, 732);
        m_host.CreateStrips(m_pView.get(), *m_pModel);
        // The window is made once per test and reopened by each Run, which lets one test check
        // what survives a second opening.
        m_pDialog = std::make_unique<CNewDelayDlg>(m_host, m_pModel.get());
        // Box texts are kept for the reset question and the range report; each is answered with
        // m_nAnswer.
        SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_boxes.push_back(strText);
            return m_nAnswer;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler({});
        // The window goes first, then the view that holds the strips it works with.
        m_pDialog.reset();
        m_pView.reset();
        ResetModelState();
    }

    // Opens the window; the hook drives it and the window then closes.
    void Run(const std::function<void(CNewDelayDlg&)>& drive)
    {
        // The hook drives the window and returns IDCANCEL as its result; drive may still close the
        // window itself.
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            QApplication::setActiveWindow(&shown);
            drive(dynamic_cast<CNewDelayDlg&>(shown));
            return IDCANCEL;
        });
        m_pDialog->DoModal();
    }

    CKTV_OutData& Output(int i) { return *m_pModel->GetOutput(i); }
    static CDelayRoute& Strip(CNewDelayDlg& dialog, int i) { return *dialog.GetStrip(i); }
    template <class T>
    static T& Control(QWidget& parent, UINT nId)
    {
        // GetDlgItem finds the control by ID under parent; the qobject_cast checks it has the
        // expected type.
        T* pControl = qobject_cast<T*>(CDialogBuilder::GetDlgItem(&parent, nId));
        EXPECT_NE(pControl, nullptr) << nId;
        return *pControl;
    }
    // What the view's strip of output i shows as its delay.
    int HostDelay(int i)
    {
        // Reads the view's own strip, not the window's, to check that a change in the window also
        // reaches the view.
        return Control<CNumEdit>(*m_host.m_pStrips[I(i)], IDC_STRIP_DELAY).GetValue();
    }
    static std::size_t I(int i) { return static_cast<std::size_t>(i); }
    // A new value typed into a unit edit and committed by Enter.
    static void Type(CNumEdit& edit, const QString& strText)
    {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        // Return commits the value and fires its propagation at once; no event pump follows.
        QTest::keyClick(&edit, Qt::Key_Return);
    }
    // The slider's value set as a drag would leave it, and its move reported.
    static void Slide(CDelayRoute& strip, int nValue)
    {
        auto& slider = Control<CBitmapSlider>(strip, IDC_DROUTE_SLIDER);
        // SetValue alone moves the slider as a drag would; the message sent next is what makes the
        // strip act on it.
        slider.SetValue(nValue);
        // Send delivers WM_SLIDER_MOVED right away with the slider's position, so the model is
        // updated before Slide returns.
        CQtMessageTarget::Send(&strip, WM_SLIDER_MOVED, IDC_DROUTE_SLIDER, slider.GetPos());
    }
    static void Click(QWidget& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<QWidget> m_pView;
    CStripTestHost m_host;
    std::unique_ptr<CNewDelayDlg> m_pDialog;
    std::vector<QString> m_boxes;
    int m_nAnswer = IDYES;
};

TEST_F(DelayWindowTest, TheStripsStandAtTheirPlacesInAWindowLargeEnough)
{
    Run([](CNewDelayDlg& dialog) {
        // The bottom-right strip reaches 50 + 149 * 5 + 104 = 899 across and 300 + 201 = 501 down,
        // which a window of at least 949x551 contains.
        EXPECT_GE(dialog.width(), 949);
        EXPECT_GE(dialog.height(), 551);
        for (int i = 0; i < 12; ++i) {
            const QRect rc = Strip(dialog, i).geometry();
            // Six strips per row, 149 apart from x 50; the first six at y 90 and the rest at 300.
            // Output 7, for example, is at (199, 300).
            EXPECT_EQ(rc, QRect(50 + 149 * (i % 6), i < 6 ? 90 : 300, 104, 201)) << i;
            EXPECT_TRUE(QRect(QPoint(0, 0), dialog.size()).contains(rc));
            // The strip's controls lie inside it.
            for (QWidget* pChild : Strip(dialog, i).findChildren<QWidget*>()) {
                if (pChild->isVisible()) {
                    // Only visible children are checked, since hidden ones take no room on screen.
                    EXPECT_TRUE(QRect(0, 0, 104, 201).contains(pChild->geometry()))
                        << pChild->objectName().toStdString();
                }
            }
        }
    });
}

TEST_F(DelayWindowTest, AGroupMovesItsMembersByTheSameStepStoppingAtTheEnds)
{
    Output(0).SetDelay(100);
    Output(2).SetDelay(150);
    Output(4).SetDelay(950);
    // Outputs 0, 2 and 4 share delay link group 2; the other outputs stay out of it.
    g_nDelayLinkGroup[0] = 2;
    g_nDelayLinkGroup[2] = 2;
    g_nDelayLinkGroup[4] = 2;
    Run([&](CNewDelayDlg& dialog) {
        // Sliding output 0 from 100 to 130 is a step of +30, which every member of the group
        // receives.
        Slide(Strip(dialog, 0), 130);
        EXPECT_EQ(Output(0).GetDelay(), 130);
        EXPECT_EQ(Output(2).GetDelay(), 180);
        EXPECT_EQ(Output(4).GetDelay(), 960); // 950 + 30 stops at the end
        // The strip reports the step it applied, 30 here, even though output 4 moved only 10
        // before reaching 960.
        EXPECT_EQ(Strip(dialog, 0).GetDelayStep(), 30);
        for (int i : {0, 2, 4}) {
            EXPECT_EQ(HostDelay(i), Output(i).GetDelay()) << i;
            // Every unit edit's GetValue returns the delay in samples, so the ms and inch edits
            // must equal the stored delay.
            EXPECT_EQ(Control<CNumEdit>(Strip(dialog, i), IDC_DROUTE_MS).GetValue(),
                      Output(i).GetDelay());
            EXPECT_EQ(Control<CNumEdit>(Strip(dialog, i), IDC_DROUTE_INCH).GetValue(),
                      Output(i).GetDelay());
        }
        // -20 from the cm edit of output 3: the member at 960 goes to 940 (its offset is lost).
        auto& cm = Control<CNumEdit>(Strip(dialog, 2), IDC_DROUTE_CM);
        cm.SetValue(160);
        // The WM_COMMAND from the cm edit is what commits the value set just above; the step is
        // 160 - 180 = -20.
        CQtMessageTarget::Send(&Strip(dialog, 2), WM_COMMAND, IDC_DROUTE_CM, 0);
        EXPECT_EQ(Output(2).GetDelay(), 160);
        EXPECT_EQ(Output(0).GetDelay(), 110);
        // 960 - 20 = 940, not 950 - 20: the clamp at 960 already changed output 4's position
        // within the group.
        EXPECT_EQ(Output(4).GetDelay(), 940);
        // The member's slider follows the change made to the member's delay.
        EXPECT_EQ(Control<CBitmapSlider>(Strip(dialog, 4), IDC_DROUTE_SLIDER).GetValue(), 940);
        // Outputs outside the group keep their delays.
        EXPECT_EQ(Output(1).GetDelay(), 0);
    });
}

TEST_F(DelayWindowTest, UnitEditsAndStepButtonsFollowTheRules)
{
    Output(5).SetDelay(960);
    Output(6).SetDelay(0);
    Run([&](CNewDelayDlg& dialog) {
        // Up at 960 and down at 0 change nothing.
        Click(Control<CBitButton>(Strip(dialog, 5), IDC_DROUTE_UP));
        // The down button at 0 changes nothing, like the up button at 960 above.
        Click(Control<CBitButton>(Strip(dialog, 6), IDC_DROUTE_DOWN));
        EXPECT_EQ(Output(5).GetDelay(), 960);
        EXPECT_EQ(Output(6).GetDelay(), 0);
        // One down click steps a single sample, 960 to 959, and the view's strip shows the result
        // too.
        Click(Control<CBitButton>(Strip(dialog, 5), IDC_DROUTE_DOWN));
        EXPECT_EQ(Output(5).GetDelay(), 959);
        EXPECT_EQ(HostDelay(5), 959);

        // 2.708 ms is 130 samples; the other units and the slider follow.
        CDelayRoute& strip = Strip(dialog, 6);
        // At about 48 samples per millisecond, 2.708 ms rounds to 130 samples.
        Type(Control<CNumEdit>(strip, IDC_DROUTE_MS), QStringLiteral("2.708"));
        EXPECT_EQ(Output(6).GetDelay(), 130);
        EXPECT_EQ(Control<CNumEdit>(strip, IDC_DROUTE_CM).GetValue(), 130);
        EXPECT_EQ(Control<CBitmapSlider>(strip, IDC_DROUTE_SLIDER).GetValue(), 130);
        EXPECT_EQ(HostDelay(6), 130);
        // The same value again changes nothing.
        Output(6).SetMainChanged(FALSE);
        // With the device marked as synced, a commit that changed the value would mark the output;
        // restoring 0 afterwards keeps later tests unaffected.
        g_bDeviceSynced = 1;
        Type(Control<CNumEdit>(strip, IDC_DROUTE_MS), QStringLiteral("2.708"));
        // Typing the stored value again leaves the output unmarked.
        EXPECT_FALSE(Output(6).IsMainChanged());
        g_bDeviceSynced = 0;
    });
}

TEST_F(DelayWindowTest, GroupButtonsFormAClearableRadioGroup)
{
    // Output 3 starts in link group 1, so its group-1 button is shown checked on opening.
    g_nDelayLinkGroup[3] = 1;
    Run([&](CNewDelayDlg& dialog) {
        CDelayRoute& strip = Strip(dialog, 3);
        EXPECT_TRUE(strip.GetGroupCheck(1));
        // Pressing another group button moves the output to that group and unchecks the old one,
        // like a radio group.
        Click(Control<CBitButton>(strip, IDC_DROUTE_GROUP3));
        EXPECT_EQ(g_nDelayLinkGroup[3], 3);
        EXPECT_FALSE(strip.GetGroupCheck(1));
        EXPECT_TRUE(strip.GetGroupCheck(3));
        Click(Control<CBitButton>(strip, IDC_DROUTE_GROUP3)); // the checked one: leaves
        // Pressing the checked button again removes the output from every group, which a plain
        // radio group could not do.
        EXPECT_EQ(g_nDelayLinkGroup[3], 0);
        for (int k = 1; k <= 6; ++k)
            EXPECT_FALSE(strip.GetGroupCheck(k)) << k;
        Click(Control<CBitButton>(strip, IDC_DROUTE_GROUP6));
        EXPECT_EQ(g_nDelayLinkGroup[3], 6);
    });
    // The groups outlive the window, and the strips made at the next opening show them.
    Run([&](CNewDelayDlg& dialog) { EXPECT_TRUE(Strip(dialog, 3).GetGroupCheck(6)); });
    // The group number stays in the global after the window closes, where the next opening read it
    // from.
    EXPECT_EQ(g_nDelayLinkGroup[3], 6);
}

TEST_F(DelayWindowTest, ResetAsksAndClearsTheGroupsNotTheDelays)
{
    // Outputs 1, 2 and 7 share group 4, and output 1 carries a delay that a reset must not clear.
    for (int i : {1, 2, 7})
        g_nDelayLinkGroup[i] = 4;
    Output(1).SetDelay(33);
    Run([&](CNewDelayDlg& dialog) {
        m_nAnswer = IDNO;
        // Answering no leaves every group and every check as it was.
        Click(Control<CBitButton>(dialog, IDC_DELAY_RESET));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0],
                  QStringLiteral("Do you want to reset the delayed\njoint debugging settings?"));
        EXPECT_EQ(g_nDelayLinkGroup[7], 4);
        EXPECT_TRUE(Strip(dialog, 7).GetGroupCheck(4));
        m_nAnswer = IDYES;
        // Answering yes clears all twelve group numbers and every group check, but no delay.
        Click(Control<CBitButton>(dialog, IDC_DELAY_RESET));
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(g_nDelayLinkGroup[i], 0) << i;
            for (int k = 1; k <= 6; ++k)
                EXPECT_FALSE(Strip(dialog, i).GetGroupCheck(k)) << i << " " << k;
        }
        EXPECT_EQ(Output(1).GetDelay(), 33);
    });
}

TEST_F(DelayWindowTest, SelectionMarksTheCurrentChannelsGroupAndTellsTheView)
{
    // Output 2 is current and shares group 5 with outputs 5 and 9, so all three show the select
    // mark on opening.
    g_nCurOutput = 2;
    for (int i : {2, 5, 9})
        g_nDelayLinkGroup[i] = 5;
    // Output 4 is alone in group 1, so selecting it marks it alone.
    g_nDelayLinkGroup[4] = 1;
    Run([&](CNewDelayDlg& dialog) {
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(Strip(dialog, i).GetSelectCheck(), i == 2 || i == 5 || i == 9 ? TRUE : FALSE)
                << i;
        m_host.m_recorder.Clear();
        // Selecting a strip tells the view through one message with the output index, 4, and moves
        // the mark from the old group to the new channel.
        Click(Control<CBitButton>(Strip(dialog, 4), IDC_DROUTE_SELECT));
        EXPECT_EQ(m_host.m_recorder.MessagesOf(WM_SELECT_OUTPUT_CHANNEL),
                  (std::vector<RecordedMessage>{{WM_SELECT_OUTPUT_CHANNEL, 4, 0, false}}));
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(Strip(dialog, i).GetSelectCheck(), i == 4 ? TRUE : FALSE) << i;
    });
}

TEST_F(DelayWindowTest, KeysMoveAroundTheRingOfUnitEditsAndNeverCloseTheWindow)
{
    Run([&](CNewDelayDlg& dialog) {
        struct Move
        {
            int nChannel;
            UINT nFrom;
            int nKey;
            int nToChannel;
            UINT nTo;
        };
        // Right walks the twelve strips and, past output 11, wraps to output 0 on the next unit in
        // the order ms, cm, inch; Left walks back the same way. Return and Tab move to the same
        // unit on the next output.
        const Move moves[] = {
            {11, IDC_DROUTE_INCH, Qt::Key_Right, 0, IDC_DROUTE_MS},
            {0, IDC_DROUTE_MS, Qt::Key_Left, 11, IDC_DROUTE_INCH},
            {11, IDC_DROUTE_MS, Qt::Key_Right, 0, IDC_DROUTE_CM},
            {0, IDC_DROUTE_CM, Qt::Key_Left, 11, IDC_DROUTE_MS},
            {4, IDC_DROUTE_CM, Qt::Key_Return, 5, IDC_DROUTE_CM},
            {7, IDC_DROUTE_INCH, Qt::Key_Tab, 8, IDC_DROUTE_INCH},
        };
        for (const Move& move : moves) {
            auto& from = Control<CNumEdit>(Strip(dialog, move.nChannel), move.nFrom);
            auto& to = Control<CNumEdit>(Strip(dialog, move.nToChannel), move.nTo);
            from.setFocus();
            QTest::keyClick(&from, static_cast<Qt::Key>(move.nKey));
            // Allows up to 500 ms for the focus to arrive, in case it moves after the key event
            // has been handled.
            EXPECT_TRUE(WaitFor([&] { return to.hasFocus(); }, 500))
                << move.nChannel << " " << move.nFrom << " key " << move.nKey;
        }
        // Enter, Esc and Tab in the window, or Esc in an edit: still open.
        for (int nKey : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
            // None of these keys closes the window at window level.
            QTest::keyClick(&dialog, static_cast<Qt::Key>(nKey));
            EXPECT_TRUE(dialog.isVisible()) << nKey;
        }
        auto& edit = Control<CNumEdit>(Strip(dialog, 3), IDC_DROUTE_MS);
        edit.setFocus();
        // Esc inside a unit edit does not close the window either.
        QTest::keyClick(&edit, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        // The close box ends it.
        dialog.close();
        // The close box is the way out, and it leaves IDCANCEL as the result.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.GetResult(), IDCANCEL);
    });
}

TEST_F(DelayWindowTest, StoredDelaysBeyondTheRangeShowClampedWithOneMessage)
{
    // Both delays lie beyond the 960 top of the range.
    Output(3).SetDelay(1000);
    Output(8).SetDelay(2000);
    Run([&](CNewDelayDlg& dialog) {
        for (int i : {3, 8}) {
            // The ms and cm edits and the slider show 960 for both outputs.
            EXPECT_EQ(Control<CNumEdit>(Strip(dialog, i), IDC_DROUTE_MS).GetValue(), 960) << i;
            EXPECT_EQ(Control<CNumEdit>(Strip(dialog, i), IDC_DROUTE_CM).GetValue(), 960) << i;
            EXPECT_EQ(Control<CBitmapSlider>(Strip(dialog, i), IDC_DROUTE_SLIDER).GetValue(), 960);
        }
    });
    // Both out-of-range delays together raise a single report.
    EXPECT_EQ(m_boxes, std::vector<QString>{QStringLiteral("Set Pos Error!")});
    // Clamping is only for display; the model keeps the stored delays.
    EXPECT_EQ(Output(3).GetDelay(), 1000);
    EXPECT_EQ(Output(8).GetDelay(), 2000);
}

TEST_F(DelayWindowTest, CaptionAndResetFaceFollowTheLanguage)
{
    for (const int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        Run([&](CNewDelayDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(),
                      bChinese ? QStringLiteral("延时") : QStringLiteral("Delay"));
            // The reset button's face is a bitmap chosen by language, not a text.
            EXPECT_EQ(Control<CBitButton>(dialog, IDC_DELAY_RESET).CurrentFace().nBitmap,
                      bChinese ? IDB_DELAY_RESET_CN : IDB_DELAY_RESET_EN);
        });
    }
}

} // namespace
