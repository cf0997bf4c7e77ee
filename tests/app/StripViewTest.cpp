// The output-map reset question driven through its real buttons by the modal runner's
// hook: the dialog result and the choice the output page reads, and its texts in both
// languages.
#include "QtPrinters.h"
#include "app/CReMap_Dlg.h"
#include "model/image/ModelGlobals.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class RemapDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateProgramFonts(); }
    void TearDown() override
    {
        CModalRunner::SetHook({});
        g_bChineseUi = 0;
    }

    int Run(CReMap_Dlg& dialog, const std::function<void(CReMap_Dlg&)>& drive)
    {
        CModalRunner::SetHook([&](QDialog& shown) {
            drive(dynamic_cast<CReMap_Dlg&>(shown));
            return shown.result();
        });
        return dialog.DoModal();
    }
};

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
    for (const auto& row : rows) {
        CReMap_Dlg dialog;
        EXPECT_EQ(Run(dialog, row.answer), row.nResult) << row.pszName;
        EXPECT_EQ(dialog.m_nChoice, row.nChoice) << row.pszName;
    }
}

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
