// The left/right link question driven through its real buttons by the modal runner's hook:
// the direction it gives, what Cancel gives, and its texts in both languages.
#include "QtPrinters.h"
#include "StripControls.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "pages/output/CAll_Link_Dlg.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test builds its own CAll_Link_Dlg and drives it only from inside the modal hook, then reads
// the dialog's state after DoModal has returned.
class LrLinkDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateProgramFonts(); }
    // ResetModelState runs after every test, including the texts test, which changes g_bChineseUi.
    void TearDown() override { ResetModelState(); }

    // Runs the dialog; the hook drives it and returns its result.
    int Run(CAll_Link_Dlg& dialog, const std::function<void(CAll_Link_Dlg&)>& drive)
    {
        // DoModal hands the shown QDialog to this hook. The value the hook returns is what these
        // tests expect back from DoModal: the dialog's result() after drive's clicks. The hook
        // object lives only until Run returns.
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            // A dynamic_cast to a reference throws std::bad_cast when the shown dialog is not a
            // CAll_Link_Dlg, so another dialog reaching the hook fails the test instead of being
            // driven.
            drive(dynamic_cast<CAll_Link_Dlg&>(shown));
            return shown.result();
        });
        return dialog.DoModal();
    }
};

// Before any click, left-to-right is the checked radio, so pressing OK straight away gives sync
// mode 0.
TEST_F(LrLinkDialogTest, OkAtOnceCopiesLeftToRight)
{
    CAll_Link_Dlg dialog;
    const int nResult = Run(dialog, [](CAll_Link_Dlg& d) {
        EXPECT_TRUE(LrLinkControl<CButtonRadio>(d, IDC_LRLINK_LEFT_TO_RIGHT).isChecked());
        EXPECT_FALSE(LrLinkControl<CButtonRadio>(d, IDC_LRLINK_RIGHT_TO_LEFT).isChecked());
        QTest::mouseClick(&LrLinkControl<QPushButton>(d, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dialog.SyncMode(), 0);
}

TEST_F(LrLinkDialogTest, RightToLeftThenOkOrCancel)
{
    CAll_Link_Dlg chosen;
    EXPECT_EQ(
        Run(chosen,
            [](CAll_Link_Dlg& d) {
                // Clicking right-to-left must uncheck left-to-right, because the two radios are
                // exclusive. OK then gives sync mode 1.
                QTest::mouseClick(&LrLinkControl<CButtonRadio>(d, IDC_LRLINK_RIGHT_TO_LEFT),
                                  Qt::LeftButton);
                EXPECT_TRUE(LrLinkControl<CButtonRadio>(d, IDC_LRLINK_RIGHT_TO_LEFT).isChecked());
                EXPECT_FALSE(LrLinkControl<CButtonRadio>(d, IDC_LRLINK_LEFT_TO_RIGHT).isChecked())
                    << "one group";
                QTest::mouseClick(&LrLinkControl<QPushButton>(d, IDOK), Qt::LeftButton);
            }),
        IDOK);
    EXPECT_EQ(chosen.SyncMode(), 1);

    // A fresh dialog is used for each run. A choice followed by Cancel and a bare Escape key both
    // end with IDCANCEL, whatever radio was picked.
    CAll_Link_Dlg cancelled;
    EXPECT_EQ(Run(cancelled,
                  [](CAll_Link_Dlg& d) {
                      QTest::mouseClick(&LrLinkControl<CButtonRadio>(d, IDC_LRLINK_RIGHT_TO_LEFT),
                                        Qt::LeftButton);
                      QTest::mouseClick(&LrLinkControl<QPushButton>(d, IDCANCEL), Qt::LeftButton);
                  }),
              IDCANCEL);

    CAll_Link_Dlg escaped;
    EXPECT_EQ(Run(escaped, [](CAll_Link_Dlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
              IDCANCEL);
}

TEST_F(LrLinkDialogTest, TextsAndCaptionInTheInterfaceLanguage)
{
    const struct
    {
        int bChinese;
        const char *pszCaption, *pszPrompt, *pszLeft, *pszRight, *pszOk, *pszCancel;
    } rows[] = {
        {0, "Prompting", "Need to synchronize the data transfer, \nplease select sync mode",
         "Copy from left to right", "Copy from right to left ", "OK", "Cancel"},
        {1, "提示", "需要同步数据传输，\n请选择同步方式", "从左复制到右", "从右复制到左", "确定",
         "取消"},
    };
    for (const auto& row : rows) {
        // The language flag is set before the dialog is constructed, so each row checks a dialog
        // built under that language.
        g_bChineseUi = row.bChinese;
        CAll_Link_Dlg dialog;
        Run(dialog, [&](CAll_Link_Dlg& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(row.pszCaption));
            EXPECT_EQ(LrLinkControl<CTransparentStatic>(d, IDC_LRLINK_PROMPT).text(),
                      QString::fromUtf8(row.pszPrompt));
            EXPECT_EQ(LrLinkControl<CButtonRadio>(d, IDC_LRLINK_LEFT_TO_RIGHT).text(),
                      QString::fromUtf8(row.pszLeft));
            EXPECT_EQ(LrLinkControl<CButtonRadio>(d, IDC_LRLINK_RIGHT_TO_LEFT).text(),
                      QString::fromUtf8(row.pszRight));
            EXPECT_EQ(LrLinkControl<QPushButton>(d, IDOK).text(), QString::fromUtf8(row.pszOk));
            EXPECT_EQ(LrLinkControl<QPushButton>(d, IDCANCEL).text(),
                      QString::fromUtf8(row.pszCancel));
            // Cancel ends each run so that DoModal returns; the result is not checked in this
            // test.
            QTest::mouseClick(&LrLinkControl<QPushButton>(d, IDCANCEL), Qt::LeftButton);
        });
    }
}

} // namespace
