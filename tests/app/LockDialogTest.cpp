// The tuning lock's password dialog driven through its widgets: texts by mode and
// language, what an entry must be to be taken, and what button 3 does in each mode.
#include "LockTyping.h"
#include "app/CUnEncryption.h"
#include "controls/labels/CTransparentStatic.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ProgramTexts.h"
#include "res/AfxMessageBox.h"
#include "res/CModalRunner.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture: resets the model globals around each test and swaps the message-box handler for one
// that records each box's text and value and answers IDOK, so a refused entry leaves a trace
// instead of blocking the test.
class LockDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset here and again in TearDown so that globals set by a row, such as g_bChineseUi or
        // g_bDeviceLocked, do not carry into the next test.
        ResetModelState();
        // The previous handler is kept so TearDown can put it back.
        m_previousBox = SetMessageBoxHandler([this](const QString& strText, UINT, int nValue) {
            m_boxes.emplace_back(strText.toStdString(), nValue);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(std::move(m_previousBox));
        ResetModelState();
    }

    MessageBoxHandler m_previousBox;
    // One entry per box shown: its text as std::string and the int value passed to the handler,
    // which the checks expect to be 2000.
    std::vector<std::pair<std::string, int>> m_boxes;
};

TEST_F(LockDialogTest, TextsFollowTheModeAndTheLanguage)
{
    struct Row
    {
        bool bChinese;
        int nMode;
        const char* pszCaption;
        const char* pszOk;
        const char* pszButton3;
        const char* pszPrompt;
    };
    // Two modes by two languages. In English the unlock mode renames both OK and button 3. In
    // Chinese only button 3 changes between modes, and the caption and prompt stay the same in
    // each language.
    const Row rows[] = {
        {false, CUnEncryption::MODE_SET, "Prompted", "OK", "Cancel", "Enter password(6-digit):"},
        {false, CUnEncryption::MODE_UNLOCK, "Prompted", "Unlock", "reset",
         "Enter password(6-digit):"},
        {true, CUnEncryption::MODE_SET, "提示", "确定", "取消", "请输入6位数密码:"},
        {true, CUnEncryption::MODE_UNLOCK, "提示", "确定", "清除数据", "请输入6位数密码:"},
    };
    for (const Row& row : rows) {
        // The OK and button-3 texts together differ on every row, so a failure names its row.
        SCOPED_TRACE(std::string(row.pszOk) + " " + row.pszButton3);
        g_bChineseUi = row.bChinese ? 1 : 0;
        CUnEncryption dialog;
        dialog.m_nMode = row.nMode;
        // The hook runs while the dialog is shown modally. It checks the widgets, presses button
        // 3, and returns dialog.result() as the modal result.
        CModalRunner::ScopedHook modalHook([&](QDialog&) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), row.pszCaption);
            EXPECT_EQ(dialog.m_btnOk->text().toStdString(), row.pszOk);
            EXPECT_EQ(dialog.m_btnReset->text().toStdString(), row.pszButton3);
            EXPECT_EQ(dialog.m_staticPrompt->text().toStdString(), row.pszPrompt);
            EXPECT_EQ(dialog.m_editPassword->maxLength(), 6);
            EXPECT_EQ(dialog.m_editPassword->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(dialog.m_editPassword->alignment() & Qt::AlignHCenter);
            EXPECT_TRUE(dialog.m_editPassword->text().isEmpty());
            // Button 3 closes the dialog in both modes, so DoModal returns IDCANCEL on every row.
            QTest::mouseClick(dialog.m_btnReset, Qt::LeftButton);
            return dialog.result();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(LockDialogTest, OnlySixBytesOfTheDevicesCodePageWithoutEndBlanksAreTaken)
{
    struct Row
    {
        const char* pszName;
        QString strTyped;
        bool bTaken;
    };
    // Length is counted in bytes of the device's code page, not in characters. "密码锁" is three
    // characters but six bytes, so it is taken, while six such characters make twelve bytes and
    // are refused. Leading or trailing blanks, control characters and characters the code page
    // lacks are refused; a blank inside is taken.
    const Row rows[] = {
        {"six digits", QStringLiteral("123456"), true},
        {"six letters and signs", QStringLiteral("aB3$%z"), true},
        {"three Chinese characters (six bytes)", QStringLiteral("密码锁"), true},
        {"blank inside", QStringLiteral("12 456"), true},
        {"five characters", QStringLiteral("12345"), false},
        {"nothing", QString(), false},
        {"six Chinese characters (twelve bytes)", QStringLiteral("输入六位密码"), false},
        {"trailing blank", QStringLiteral("12345 "), false},
        {"leading blank", QStringLiteral(" 12345"), false},
        {"control character", QStringLiteral("123\t45"), false},
        {"a character the code page lacks", QStringLiteral("12345ก"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        m_boxes.clear();
        CUnEncryption dialog;
        bool bOpenAfterOk = false;
        QString strLeft;
        // The hook types the row's text and presses OK. It then records whether the dialog stayed
        // open and what the edit still holds.
        CModalRunner::ScopedHook modalHook([&](QDialog&) {
            dialog.m_editPassword->setFocus();
            LockTypeText(dialog.m_editPassword, row.strTyped);
            QTest::mouseClick(dialog.m_btnOk, Qt::LeftButton);
            // Still open means the dialog is visible and its result is not yet IDOK.
            bOpenAfterOk = dialog.isVisible() && dialog.result() != IDOK;
            strLeft = dialog.m_editPassword->text();
            // A refused entry leaves the dialog open, so button 3 is pressed to end the modal loop
            // with IDCANCEL.
            if (bOpenAfterOk)
                QTest::mouseClick(dialog.m_btnReset, Qt::LeftButton);
            return dialog.result();
        });
        const int nResult = dialog.DoModal();
        if (row.bTaken) {
            EXPECT_EQ(nResult, IDOK);
            EXPECT_EQ(dialog.m_strPassword, row.strTyped);
            EXPECT_TRUE(dialog.m_bHasPassword);
            EXPECT_TRUE(m_boxes.empty());
        } else {
            EXPECT_TRUE(bOpenAfterOk) << "the dialog stays open";
            EXPECT_TRUE(strLeft.isEmpty()) << "the edit is emptied";
            ASSERT_EQ(m_boxes.size(), 1u);
            // Every refusal shows the same English length message, whatever the cause, and only
            // once.
            EXPECT_EQ(m_boxes[0].first, g_strPasswordLengthEn);
            EXPECT_EQ(m_boxes[0].second, 2000);
            EXPECT_EQ(nResult, IDCANCEL);
            EXPECT_FALSE(dialog.m_bHasPassword);
        }
    }
}

TEST_F(LockDialogTest, ButtonThreeCancelsAndArmsTheResetOnlyWhileLocked)
{
    // Each row gives the mode, the device lock flag and the expected m_bReset. Only the unlock
    // mode with the device locked arms the reset.
    const std::tuple<int, int, BOOL> rows[] = {
        {CUnEncryption::MODE_SET, 0, FALSE},
        {CUnEncryption::MODE_UNLOCK, 1, TRUE},
        {CUnEncryption::MODE_UNLOCK, 0, FALSE},
    };
    for (const auto& [nMode, bLocked, bReset] : rows) {
        SCOPED_TRACE(std::to_string(nMode) + " locked " + std::to_string(bLocked));
        g_bDeviceLocked = bLocked;
        CUnEncryption dialog;
        dialog.m_nMode = nMode;
        CModalRunner::ScopedHook modalHook([&](QDialog&) {
            // A valid six-digit entry is typed first, so the row also shows that button 3 discards
            // it and m_bHasPassword stays false.
            QTest::keyClicks(dialog.m_editPassword, QStringLiteral("123456"));
            QTest::mouseClick(dialog.m_btnReset, Qt::LeftButton);
            return dialog.result();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_bReset, bReset);
        EXPECT_FALSE(dialog.m_bHasPassword);
    }
}

} // namespace
