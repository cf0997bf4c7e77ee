/*
 * Tests three shell windows without starting the program: the lock-data monitor's write and read
 * logs with their time stamps and clear button, when the splash window shows and the two ways it
 * hides, and the warning dialog's text, button caption and size in both languages. Each test
 * builds the widget itself and drives it with QTest clicks and keys. The warning dialog is also
 * run through the modal runner, whose hook answers it in place of a user. The globals g_liPerfFreq
 * and g_bChineseUi are set before the windows that read them are built.
 */
#include "QtPrinters.h"
#include "WaitFor.h"
#include "app/CLockDataDlg.h"
#include "app/CSplashWnd.h"
#include "app/CWarnDlg.h"
#include "model/image/ModelGlobals.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(LockDataDlg, LogLinesTimeStampsAndClear)
{
    // At 1,000,000 counts a second, 500,000 counts give the stamp 0.500000 seconds.
    g_liPerfFreq = 1000000;
    EXPECT_EQ(CLockDataDlg::TimeStamp(500000), QString::fromUtf8(" (延时(秒)=0.500000 )"));

    CLockDataDlg dlg(nullptr);
    EXPECT_FALSE(dlg.isVisible());
    // The write call with both flags set comes out stamped and ended with CRLF. The read call "x"
    // with the last flag clear is joined to "y", and only "y", with that flag set, closes the
    // line, with no stamp.
    dlg.AppendWriteLog(QStringLiteral("82 82 82 EE"), true, true);
    dlg.AppendReadLog(QStringLiteral("x"), false, false);
    dlg.AppendReadLog(QStringLiteral("y"), false, true);
    const QRegularExpression line(
        QString::fromUtf8(R"(^82 82 82 EE \(延时\(秒\)=\d+\.\d{6} \)\r\n$)"));
    EXPECT_TRUE(line.match(dlg.GetWriteLog()).hasMatch()) << dlg.GetWriteLog().toStdString();
    EXPECT_EQ(dlg.GetReadLog(), QStringLiteral("xy\r\n"));
    auto* pReadEdit = qobject_cast<QPlainTextEdit*>(CDialogBuilder::GetDlgItem(&dlg, IDC_READ_LOG));
    ASSERT_NE(pReadEdit, nullptr);
    // The edit shows a plain newline where the stored log holds CRLF.
    EXPECT_EQ(pReadEdit->toPlainText(), QStringLiteral("xy\n"));

    auto* pClear = qobject_cast<QPushButton*>(CDialogBuilder::GetDlgItem(&dlg, IDC_CLEAR_LOGS));
    ASSERT_NE(pClear, nullptr);
    QTest::mouseClick(pClear, Qt::LeftButton);
    EXPECT_TRUE(dlg.GetWriteLog().isEmpty());
    EXPECT_TRUE(dlg.GetReadLog().isEmpty());
    EXPECT_TRUE(pReadEdit->toPlainText().isEmpty());

    // The write log is empty after ShowMonitor, so text appended while the monitor is hidden is
    // not kept once it is shown.
    dlg.AppendWriteLog(QStringLiteral("z"), false, false);
    dlg.ShowMonitor();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.GetWriteLog().isEmpty());
}

TEST(SplashWnd, ShowsOnlyWhenEnabledWithAFileAndHidesOnAKey)
{
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("splash.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(strFile));

    // Each of the refusals below returns false and leaves no window: disabled, an empty path, a
    // zero time-out, a file that does not exist.
    CSplashWnd::EnableSplashScreen(false);
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(1000, strFile));
    CSplashWnd::EnableSplashScreen(true);
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(1000, QString()));
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(0, strFile));
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(1000, dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(100000, strFile));
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // The window takes the size of the 40 by 30 image it shows.
    EXPECT_EQ(CSplashWnd::Current()->size(), QSize(40, 30));
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(1000, strFile)); // one at a time

    QWidget other;
    other.show();
    // A key sent to an unrelated widget is enough to close the splash.
    QTest::keyClick(&other, Qt::Key_A);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    // The time-out hides it too.
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(500, strFile));
    // A 500 ms time-out, waited for within 500 ms.
    ASSERT_TRUE(WaitFor([] { return CSplashWnd::Current() == nullptr; }, 500));
}

TEST(WarnDlg, TextAndQuitButton)
{
    for (int bChinese : {1, 0}) {
        g_bChineseUi = bChinese;
        CWarnDlg dlg;
        dlg.m_strText = QStringLiteral("Notice");
        // The click is queued on a zero-delay timer so that it runs inside the modal loop that
        // DoModal starts; the Quit button ends that loop with 1.
        QTimer::singleShot(0, [&dlg] { QTest::mouseClick(dlg.m_btnOk, Qt::LeftButton); });
        EXPECT_EQ(dlg.DoModal(), 1);
        EXPECT_EQ(dlg.m_staticText->text(), QStringLiteral("Notice"));
        EXPECT_EQ(dlg.m_btnOk->text(),
                  bChinese ? QString::fromUtf8("退出") : QStringLiteral("Quit"));
        // The size stays 245 by 95 in both languages.
        EXPECT_EQ(dlg.size(), QSize(245, 95));
    }
    // Puts the language back to English for the dialog below and for later tests.
    g_bChineseUi = 0;

    // Run, like every modal of the program, through the modal runner: its hook answers.
    CWarnDlg dlg;
    std::string strSeen;
    // The hook gets the dialog in place of a modal loop, and what it returns becomes the DoModal
    // result; the recorded class name shows that the hook is handed the CWarnDlg itself.
    CModalRunner::ScopedHook modalHook([&strSeen](QDialog& dialog) {
        strSeen = dialog.metaObject()->className();
        QTest::mouseClick(static_cast<CWarnDlg&>(dialog).m_btnOk, Qt::LeftButton);
        return dialog.result();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(strSeen, "CWarnDlg");
}

} // namespace
