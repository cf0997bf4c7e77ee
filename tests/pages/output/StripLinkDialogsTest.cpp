// The strips' dialogs that nothing opens, each run through the modal runner's hook and
// driven through its real controls: the phase dialog, the channel-pair and join-group
// questions.
#include "QtPrinters.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/numeric/CNumEdit.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "pages/output/CCH_Link_Dlg.h"
#include "pages/output/CChangeGroupNum.h"
#include "pages/output/CPhaseSettingDlg.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsStrip.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Looks up the child with this id under the parent and casts it to T. A missing id, or a control
// of another type, fails the expectation with the id printed.
template <class T>
T& Control(QWidget& parent, UINT nId)
{
    T* pControl = qobject_cast<T*>(CDialogBuilder::GetDlgItem(&parent, nId));
    EXPECT_NE(pControl, nullptr) << nId;
    return *pControl;
}

// ResetModelState runs before and after every test, around tests that change g_bChineseUi and
// g_bDeviceSynced.
class StripLinkDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        CreateProgramFonts();
    }
    void TearDown() override { ResetModelState(); }

    // Runs a dialog; the hook drives it and answers with what the dialog ended with.
    template <class TDialog>
    int Run(TDialog& dialog, const std::function<void(TDialog&)>& drive)
    {
        // m_bShown is cleared for each run and set only inside the hook. After Run it tells
        // whether DoModal went as far as showing the dialog.
        m_bShown = false;
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            m_bShown = true;
            // The shown dialog is made the active window before drive sends its clicks and keys to
            // it.
            QApplication::setActiveWindow(&shown);
            // A dialog of a type other than TDialog makes this dynamic_cast throw std::bad_cast.
            drive(dynamic_cast<TDialog&>(shown));
            return shown.result();
        });
        return dialog.DoModal();
    }

    bool m_bShown = false;
};

// ---- phase dialog

TEST_F(StripLinkDialogsTest, PhaseDialogShowsAndStoresPhaseFrequencyAndPolarity)
{
    CKTV_Data model;
    CKTV_OutData& output = *model.GetOutput(3);
    // With limit attack 110, the dialog shows phase 180° and the phase slider at 90. With limit
    // release 1000, the frequency slider sits at 980. Typing 90 later must store attack 65 and
    // move the slider to 45, so the phase is kept in the output's limiter fields.
    output.SetLimitAttack(110);
    output.SetLimitRelease(1000);
    CPhaseSettingDlg dialog;
    dialog.SetOutput(3, &output);
    Run<CPhaseSettingDlg>(dialog, [&](CPhaseSettingDlg& d) {
        auto& phase = Control<CNumEdit>(d, IDC_PHASE_EDIT);
        EXPECT_EQ(phase.text(), QStringLiteral("180°"));
        EXPECT_EQ(Control<CBitmapSlider>(d, IDC_PHASE_SLIDER).GetPos(), 90);
        EXPECT_EQ(Control<CBitmapSlider>(d, IDC_PHASE_FREQ_SLIDER).GetPos(), 980);

        // The stored phase typed again marks nothing; a new one is stored and shown.
        g_bDeviceSynced = 1;
        // The limiter's changed flag is cleared just before typing, so afterwards it shows only
        // what the two entries did. Entering the stored 180 again must leave it clear.
        output.SetLimiterChanged(0);
        phase.setFocus();
        phase.selectAll();
        QTest::keyClicks(&phase, QStringLiteral("180"));
        QTest::keyClick(&phase, Qt::Key_Return);
        EXPECT_FALSE(output.IsLimiterChanged());
        phase.setFocus();
        phase.selectAll();
        QTest::keyClicks(&phase, QStringLiteral("90"));
        QTest::keyClick(&phase, Qt::Key_Return);
        EXPECT_EQ(output.GetLimitAttack(), 65);
        EXPECT_TRUE(output.IsLimiterChanged());
        EXPECT_EQ(Control<CBitmapSlider>(d, IDC_PHASE_SLIDER).GetPos(), 45);
        g_bDeviceSynced = 0;

        // Enter and Esc never close it.
        QTest::keyClick(&d, Qt::Key_Escape);
        // Escape is sent first to the dialog and then to the focused edit; the dialog must still
        // be visible after both.
        QTest::keyClick(&phase, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
    });
}

TEST_F(StripLinkDialogsTest, PolarityClickedTwiceReturnsToItsFirstLook)
{
    CKTV_Data model;
    CKTV_OutData& output = *model.GetOutput(0);
    for (const int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        CPhaseSettingDlg dialog;
        dialog.SetOutput(0, &output);
        Run<CPhaseSettingDlg>(dialog, [&](CPhaseSettingDlg& d) {
            auto& button = Control<CBitButton>(d, IDC_PHASE_POLARITY);
            auto& indicator = Control<CBitmapSlider>(d, IDC_PHASE_POLARITY_SLIDER);
            // Each language has its own polarity faces: ids start at 4370 for English and at 4380
            // for Chinese.
            const UINT nBase = bChinese ? 4380 : 4370;
            // With all five flags false, FaceFor gives the resting face; with the fourth flag
            // true, it gives the other one. One click swaps the two, nBase and nBase + 3, and sets
            // the indicator's thumb to IDB_PHASE_THUMB_INV. A second click restores the first face
            // and the first thumb.
            const CBitButton::Face first = button.FaceFor(false, false, false, false, false);
            EXPECT_EQ(first.nBitmap, nBase);
            EXPECT_EQ(indicator.GetThumbId(), static_cast<int>(IDB_PHASE_THUMB));
            QTest::mouseClick(&button, Qt::LeftButton);
            EXPECT_EQ(output.GetPolarity(), 1);
            EXPECT_EQ(button.FaceFor(false, false, false, false, false).nBitmap, nBase + 3);
            EXPECT_EQ(button.FaceFor(false, false, false, true, false).nBitmap, nBase);
            EXPECT_EQ(indicator.GetThumbId(), static_cast<int>(IDB_PHASE_THUMB_INV));
            QTest::mouseClick(&button, Qt::LeftButton);
            EXPECT_EQ(output.GetPolarity(), 0);
            EXPECT_EQ(button.FaceFor(false, false, false, false, false), first);
            EXPECT_EQ(button.FaceFor(false, false, false, true, false).nBitmap, nBase + 3);
            EXPECT_EQ(indicator.GetThumbId(), static_cast<int>(IDB_PHASE_THUMB));
            // The caption follows g_bChineseUi, which is set before each dialog is built.
            EXPECT_EQ(d.windowTitle(),
                      bChinese ? QStringLiteral("相位设置") : QStringLiteral("Sets of Phase"));
        });
    }
}

// Without SetOutput, DoModal returns IDCANCEL before the hook is ever called, since m_bShown stays
// false. The same dialog object runs once an output has been set.
TEST_F(StripLinkDialogsTest, PhaseDialogWithoutADataObjectRefusesToRun)
{
    CPhaseSettingDlg dialog;
    EXPECT_EQ(Run<CPhaseSettingDlg>(dialog, [](CPhaseSettingDlg&) {}), IDCANCEL);
    EXPECT_FALSE(m_bShown);
    // Given one later, it runs.
    CKTV_Data model;
    dialog.SetOutput(0, model.GetOutput(1));
    Run<CPhaseSettingDlg>(dialog, [](CPhaseSettingDlg&) {});
    EXPECT_TRUE(m_bShown);
}

// ---- channel-pair question

TEST_F(StripLinkDialogsTest, ChannelPairTextsPerPairInBothLanguages)
{
    struct Row
    {
        int nPair;
        int bChinese;
        const char* pszCaption;
        const char* pszFirst;
        const char* pszSecond;
    };
    // Pairs 0 to 2 get a caption and radio texts naming their own two channels. Pair 7 and pair -1
    // keep the template's texts, whose CH1 and CH2 radios match pair 0's; only the caption
    // differs.
    const Row rows[] = {
        {0, 0, "Linking of CH1 and CH2 channel", "CH1 be applied?", "CH2 be applied? "},
        {1, 0, "Linking of CH3 and CH4 channel", "CH3 be applied? ", "CH4 be applied? "},
        {2, 0, "Linking of CH5 and CH6 channel", "CH5 be applied? ", "CH6 be applied? "},
        {7, 0, "Link", "CH1 be applied?", "CH2 be applied? "}, // the template's texts
        {0, 1, "CH1与CH2通道联动", "应用CH1?", "应用CH2?"},
        {1, 1, "CH3与CH4通道联动", "应用CH3?", "应用CH4?"},
        {2, 1, "CH5与CH6通道联动", "应用CH5?", "应用CH6?"},
        {-1, 1, "联动", "应用CH1?", "应用CH2?"},
    };
    for (const Row& row : rows) {
        // g_bChineseUi is set before each dialog is built, and each run ends with OK without
        // touching the radios.
        g_bChineseUi = row.bChinese;
        CCH_Link_Dlg dialog;
        dialog.SetPair(row.nPair);
        const int nResult = Run<CCH_Link_Dlg>(dialog, [&](CCH_Link_Dlg& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(row.pszCaption)) << row.nPair;
            EXPECT_EQ(Control<QRadioButton>(d, IDC_CHLINK_FIRST).text(),
                      QString::fromUtf8(row.pszFirst));
            EXPECT_EQ(Control<QRadioButton>(d, IDC_CHLINK_SECOND).text(),
                      QString::fromUtf8(row.pszSecond));
            EXPECT_EQ(Control<QLabel>(d, IDC_CHLINK_PROMPT).text(),
                      row.bChinese ? QStringLiteral("应用哪个通道的数据?")
                                   : QStringLiteral("Which channel data should be applied? "));
            QTest::mouseClick(&Control<QPushButton>(d, IDOK), Qt::LeftButton);
        });
        // OK at once: the first channel.
        EXPECT_EQ(nResult, IDOK);
        EXPECT_EQ(dialog.Choice(), 0);
    }
}

TEST_F(StripLinkDialogsTest, ChannelPairSecondChoiceAndCancel)
{
    // Clicking the second radio before OK makes Choice 1; Cancel on its own ends with IDCANCEL.
    CCH_Link_Dlg second;
    EXPECT_EQ(Run<CCH_Link_Dlg>(second,
                                [](CCH_Link_Dlg& d) {
                                    QTest::mouseClick(&Control<QRadioButton>(d, IDC_CHLINK_SECOND),
                                                      Qt::LeftButton);
                                    QTest::mouseClick(&Control<QPushButton>(d, IDOK),
                                                      Qt::LeftButton);
                                }),
              IDOK);
    EXPECT_EQ(second.Choice(), 1);
    CCH_Link_Dlg cancelled;
    EXPECT_EQ(Run<CCH_Link_Dlg>(cancelled,
                                [](CCH_Link_Dlg& d) {
                                    QTest::mouseClick(&Control<QPushButton>(d, IDCANCEL),
                                                      Qt::LeftButton);
                                }),
              IDCANCEL);
}

// ---- join-group question

TEST_F(StripLinkDialogsTest, JoinGroupOnlyEnabledGroupsCanBeChosen)
{
    // Only group 2: buttons 1, 3 and 4 do nothing; 2 ends with IDOK and 2.
    CChangeGroupNum dialog;
    dialog.EnableGroup(2, 1);
    EXPECT_EQ(Run<CChangeGroupNum>(
                  dialog,
                  [](CChangeGroupNum& d) {
                      // The IDOK button is the group 4 button; the texts test finds 4 on it. So
                      // clicking it here, or pressing Return, asks for group 4, which is disabled.
                      for (UINT nId : {IDC_JOIN_GROUP1, IDC_JOIN_GROUP3, UINT(IDOK)})
                          QTest::mouseClick(&Control<QPushButton>(d, nId), Qt::LeftButton);
                      QTest::keyClick(&d, Qt::Key_Return); // 4 disabled
                      EXPECT_TRUE(d.isVisible());
                      // Group stays 0 until an enabled group has been chosen.
                      EXPECT_EQ(d.Group(), 0);
                      QTest::mouseClick(&Control<QPushButton>(d, IDC_JOIN_GROUP2), Qt::LeftButton);
                  }),
              IDOK);
    EXPECT_EQ(dialog.Group(), 2);

    CChangeGroupNum cancelled;
    // Even with group 1 enabled, Escape ends with IDCANCEL and leaves Group at 0.
    cancelled.EnableGroup(1, 1);
    EXPECT_EQ(Run<CChangeGroupNum>(cancelled,
                                   [](CChangeGroupNum& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
              IDCANCEL);
    EXPECT_EQ(cancelled.Group(), 0);

    // Enter is group 4 while its button is enabled.
    CChangeGroupNum enter;
    enter.EnableGroup(4, 1);
    EXPECT_EQ(Run<CChangeGroupNum>(enter,
                                   [](CChangeGroupNum& d) { QTest::keyClick(&d, Qt::Key_Return); }),
              IDOK);
    EXPECT_EQ(enter.Group(), 4);
}

TEST_F(StripLinkDialogsTest, JoinGroupTextsInBothLanguages)
{
    for (const int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        CChangeGroupNum dialog;
        // No group is enabled and nothing is clicked; only the texts are read, and the run's
        // result is not checked.
        Run<CChangeGroupNum>(dialog, [&](CChangeGroupNum& d) {
            EXPECT_EQ(d.windowTitle(),
                      bChinese ? QStringLiteral("加入组") : QStringLiteral("Join Group"));
            EXPECT_EQ(Control<QLabel>(d, IDC_JOIN_PROMPT).text(),
                      bChinese ? QStringLiteral("请选择要加入的组:")
                               : QStringLiteral("Please select the group you want to join:"));
            // The IDOK button carries the digit 4 in both languages.
            EXPECT_EQ(Control<QPushButton>(d, IDOK).text(), QStringLiteral("4"));
        });
    }
}

} // namespace
