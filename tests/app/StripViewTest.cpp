// The output-map reset question driven through its real buttons by the modal runner's
// hook: the dialog result and the choice the output page reads, and its texts in both
// languages; the view's handlers of the strips' messages and its left/right link button.
#include "AppFixture.h"
#include "QtPrinters.h"
#include "StripControls.h"
#include "WaitFor.h"
#include "app/CReMap_Dlg.h"
#include "app/CVXM350View.h"
#include "controls/buttons/CBitButton.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/output/CAll_Link_Dlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class RemapDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateProgramFonts(); }
    void TearDown() override { ResetModelState(); }

    // Installs a modal-runner hook for the length of the call: when DoModal shows the dialog, the
    // hook hands it to drive and returns the dialog's result, which the tests compare with
    // DoModal's value. The reference dynamic_cast throws std::bad_cast if the shown dialog is not
    // a CReMap_Dlg.
    int Run(CReMap_Dlg& dialog, const std::function<void(CReMap_Dlg&)>& drive)
    {
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            drive(dynamic_cast<CReMap_Dlg&>(shown));
            return shown.result();
        });
        return dialog.DoModal();
    }
};

// Each row is one way to answer the dialog, with the DoModal result and the m_nChoice value it
// must leave. Return needs no button: the row expects it to act as Emptied, the default button,
// giving IDOK and kEmptied.
TEST_F(RemapDialogTest, EachAnswerEndsWithItsResultAndChoice)
{
    const struct
    {
        const char* pszName;
        std::function<void(CReMap_Dlg&)> answer;
        int nResult, nChoice;
    } rows[] = {
        {"Emptied", [](CReMap_Dlg& d) { QTest::mouseClick(&d.m_btnEmptied, Qt::LeftButton); }, IDOK,
         CReMap_Dlg::kEmptied},
        {"Default", [](CReMap_Dlg& d) { QTest::mouseClick(&d.m_btnDefault, Qt::LeftButton); }, IDOK,
         CReMap_Dlg::kDefault},
        {"Cancel", [](CReMap_Dlg& d) { QTest::mouseClick(&d.m_btnCancel, Qt::LeftButton); },
         IDCANCEL, CReMap_Dlg::kCancelled},
        {"Esc", [](CReMap_Dlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, IDCANCEL,
         CReMap_Dlg::kCancelled},
        {"Enter: the default button", [](CReMap_Dlg& d) { QTest::keyClick(&d, Qt::Key_Return); },
         IDOK, CReMap_Dlg::kEmptied},
    };
    // A fresh dialog per row keeps one row's choice from being read by the next; the row name tags
    // any failing expectation.
    for (const auto& row : rows) {
        CReMap_Dlg dialog;
        EXPECT_EQ(Run(dialog, row.answer), row.nResult) << row.pszName;
        EXPECT_EQ(dialog.m_nChoice, row.nChoice) << row.pszName;
    }
}

// Both rows answer with Cancel only to end the modal run after the texts have been read while the
// dialog is shown.
TEST_F(RemapDialogTest, TextsAndCaptionInTheInterfaceLanguage)
{
    const struct
    {
        int bChinese;
        const char *pszCaption, *pszQuestion, *pszEmptied, *pszDefault, *pszCancel;
    } rows[] = {
        {0, "Prompting", "The output map emptied or restore default", "Emptied", "Default",
         "Cancel"},
        {1, "提示", "输出配置清空或恢复默认", "清空", "默认", "取消"},
    };
    for (const auto& row : rows) {
        // Set before the dialog is built, so the dialog is built for that row's language.
        g_bChineseUi = row.bChinese;
        CReMap_Dlg dialog;
        Run(dialog, [&](CReMap_Dlg& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(row.pszCaption));
            EXPECT_EQ(d.m_stQuestion.text(), QString::fromUtf8(row.pszQuestion));
            EXPECT_EQ(d.m_btnEmptied.text(), QString::fromUtf8(row.pszEmptied));
            EXPECT_EQ(d.m_btnDefault.text(), QString::fromUtf8(row.pszDefault));
            EXPECT_EQ(d.m_btnCancel.text(), QString::fromUtf8(row.pszCancel));
            QTest::mouseClick(&d.m_btnCancel, Qt::LeftButton);
        });
    }
}

} // namespace

// ---- the view's side of the strips, unconnected ---------------------------------------------

namespace {

// Starts the whole program through AppFixture and clears g_bDeviceSynced, so the view's handlers
// run as for a program with no device, as the section heading says.
class StripViewTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        g_bDeviceSynced = 0;
    }
    CVXM350View& View() { return *g_pView; }
    COutRoute_Dlg& Strip(int i) { return *&View().Outputs().Strip(static_cast<std::size_t>(i)); }
    CKTV_OutData& Output(int i) { return *View().Model()->GetOutput(i); }
};

// Outputs 4 and 7 share link group 4 and output 5 is outside it. With output 4 switched off, a
// gain of 450 for it must switch it on, show it on its strip, and carry 450 to output 7 and its
// strip but not to output 5.
TEST_F(StripViewTest, StripGainSwitchesTheOutputOnAndMovesItsLinkGroup)
{
    g_nLinkGroup[4] = g_nLinkGroup[7] = 4;
    Output(4).SetOn(0);
    Strip(4).SetMute(0);
    View().SendMessage(WM_STRIP_GAIN_CHANGED, 4, 450);
    EXPECT_EQ(Output(4).GetGain(), 450);
    EXPECT_EQ(Output(4).GetOn(), 1);
    EXPECT_EQ(Strip(4).ShownOn(), 1);
    EXPECT_EQ(Output(7).GetGain(), 450) << "the model copies it";
    EXPECT_EQ(GainSpinOf(Strip(7)).GetPos(), 450) << "the member's strip shows it";
    EXPECT_NE(GainSpinOf(Strip(5)).GetPos(), 450);
}

// Type 19 on output 6 is written to that output's slot in the speaker map, marks slot 19 in use
// and is mirrored in g_byOutputMap. Type 31 is refused and leaves the slot unchanged. Type 0
// releases slot 19 again.
TEST_F(StripViewTest, NewSpeakerTypeTakesTheMapAndTheCaption)
{
    View().SendMessage(WM_SET_OUTPUT_TYPE, 6, 19);
    EXPECT_EQ(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 6], 19);
    EXPECT_EQ(g_bySpeakerMap[19], SPEAKER_IN_USE);
    EXPECT_EQ(g_byOutputMap[6], 19);
    EXPECT_EQ(TypeButtonOf(Strip(6)).accessibleName(), QStringLiteral("C-Tweeter"));
    View().SendMessage(WM_SET_OUTPUT_TYPE, 6, 31);
    EXPECT_EQ(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 6], 19) << "no such type";
    View().SendMessage(WM_SET_OUTPUT_TYPE, 6, 0);
    EXPECT_EQ(g_bySpeakerMap[19], SPEAKER_FREE);
}

// The button takes the new state only when the page switched the link.
TEST_F(StripViewTest, LeftRightButtonFollowsThePagesAnswer)
{
    // All 12 outputs are cleared first so that the pair below is the only typed output, then the
    // map is rebuilt from them.
    for (int o = 0; o < 12; ++o)
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = 0;
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 2] = 12; // FR-Full on output 2 ...
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 5] = 6;  // ... FL-Full on output 5
    RecalcSpeakerMap();
    // The first press is answered with Cancel, so the link button must stay unchecked.
    CModalRunner::ScopedHook cancelHook([](QDialog& shown) {
        QTest::mouseClick(
            &LrLinkControl<QPushButton>(dynamic_cast<CAll_Link_Dlg&>(shown), IDCANCEL),
            Qt::LeftButton);
        return shown.result();
    });
    View().OnLeftRightLinkButton();
    EXPECT_FALSE(View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->GetCheck()) << "cancelled";

    // Made while cancelHook is still alive. The checks that follow show that this newer hook
    // answers the next presses, clicking OK.
    CModalRunner::ScopedHook okHook([](QDialog& shown) {
        QTest::mouseClick(&LrLinkControl<QPushButton>(dynamic_cast<CAll_Link_Dlg&>(shown), IDOK),
                          Qt::LeftButton);
        return shown.result();
    });
    View().OnLeftRightLinkButton();
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->GetCheck());
    EXPECT_EQ(g_bLinkEnabled, 1);
    // Left to right: the pair (left 5, right 2) is one group under the source's number.
    EXPECT_EQ(g_nLinkGroup[5], 5);
    EXPECT_EQ(g_nLinkGroup[2], 5);

    // A third press, with okHook still in place, turns the link off and puts output 2 back in its
    // own group.
    View().OnLeftRightLinkButton();
    EXPECT_FALSE(View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->GetCheck());
    EXPECT_EQ(g_nLinkGroup[2], 2) << "switched off: each output in its own group again";
}

// Tab on the output page starts its walk at the first frequency edit; Enter and Esc give
// the view the focus.
TEST_F(StripViewTest, ViewKeysStartThePagesWalk)
{
    // Page 1 is the output page. The window is made active and waited for because Qt gives
    // keyboard focus only inside the active window.
    View().SelectPage(1, TRUE);
    QWidget* pWindow = View().window();
    QApplication::setActiveWindow(pWindow);
    ASSERT_TRUE(WaitFor([pWindow] { return pWindow->isActiveWindow(); }, 2000));
    // Esc in the preset name edit must move focus to the view itself, where Tab starts the page's
    // walk at control 5200 and a second Tab goes on to 5201.
    View().ControlOf<QLineEdit>(IDC_MAIN_PRESET_NAME_EDIT)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClick(View().ControlOf<QLineEdit>(IDC_MAIN_PRESET_NAME_EDIT), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &View());
    QTest::keyClick(&View(), Qt::Key_Tab);
    ASSERT_TRUE(WaitFor(
        [] { return CDialogBuilder::GetDlgCtrlId(QApplication::focusWidget()) == 5200u; }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(WaitFor(
        [] { return CDialogBuilder::GetDlgCtrlId(QApplication::focusWidget()) == 5201u; }, 2000));
}

} // namespace
