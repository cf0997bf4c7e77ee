#include "AppFixture.h"
#include "QtPrinters.h"
#include "ScopedHookCases.h"
#include "app/CMessageBox.h"
#include "model/image/IModelNotifier.h"
#include "platform/CTiming.h"
#include "res/AfxMessageBox.h"
#include "res/ResourceIds.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

enum class Act { None, Enter, Escape, ClickOk, ClickCancel, Close };

struct Seen
{
    QString strCaption;
    bool bOkShown = false;
    bool bCancelShown = false;
    QString strOk;
    QString strCancel;
    int nOkX = 0;
    int nCancelX = 0;
    int nWidth = 0;
    QString strText;
};

// Shows a real box (offscreen) and acts on it from inside its modal loop.
int RunBox(const QString& strText, UINT nType, int nValue, Act act, Seen& seen)
{
    CMessageBox box(strText, nType, QStringLiteral("Given caption"), nValue);
    QTimer::singleShot(0, [&] {
        auto* pBox = qobject_cast<CMessageBox*>(QApplication::activeModalWidget());
        ASSERT_EQ(pBox, &box);
        seen = {pBox->windowTitle(),
                pBox->OkButton()->isVisible(),
                pBox->CancelButton()->isVisible(),
                pBox->OkButton()->text(),
                pBox->CancelButton()->text(),
                pBox->OkButton()->x(),
                pBox->CancelButton()->x(),
                pBox->width(),
                pBox->TextLabel()->text()};
        switch (act) {
        case Act::None:
            break;
        case Act::Enter:
            QTest::keyClick(pBox, Qt::Key_Return);
            break;
        case Act::Escape:
            QTest::keyClick(pBox, Qt::Key_Escape);
            break;
        case Act::ClickOk:
            QTest::mouseClick(pBox->OkButton(), Qt::LeftButton);
            break;
        case Act::ClickCancel:
            QTest::mouseClick(pBox->CancelButton(), Qt::LeftButton);
            break;
        case Act::Close:
            pBox->close();
            break;
        }
    });
    return box.DoModal();
}

// Captions, buttons and answers by language, button set and value; time-outs run on
// the test's scaled clock.
TEST(MessageBoxTable, CaptionsButtonsAndAnswers)
{
    struct Case
    {
        const char* pszName;
        int bChinese;
        UINT nType;
        int nValue;
        Act act;
        const char* pszCaption;
        const char* pszOk;     // nullptr: hidden
        const char* pszCancel; // nullptr: hidden
        int nAnswer;
    };
    const Case cases[] = {
        {"notice, Chinese, times out", 1, MB_OK, 2000, Act::None, "提示", "确定", nullptr, IDOK},
        {"failure, English, times out", 0, MB_OK, 2001, Act::None, "Warning", "OK", nullptr, IDOK},
        {"OK box, Escape", 0, MB_OK, 0, Act::Escape, "Given caption", "OK", nullptr, IDOK},
        {"OK/Cancel, Enter", 0, MB_OKCANCEL, 0, Act::Enter, "Given caption", "OK", "Cancel", IDOK},
        {"OK/Cancel, Cancel", 1, MB_OKCANCEL, 0, Act::ClickCancel, "Given caption", "确定", "取消",
         IDCANCEL},
        {"OK/Cancel times out", 0, MB_OKCANCEL, 500, Act::None, "Given caption", "OK", "Cancel",
         IDCANCEL},
        {"yes/no, Enter", 0, MB_YESNO, 0, Act::Enter, "Given caption", "YES", "NO", IDYES},
        {"yes/no, Escape", 0, MB_YESNO, 0, Act::Escape, "Given caption", "YES", "NO", IDNO},
        {"yes/no, close box", 1, MB_YESNO, -2, Act::Close, "提示", "是", "否", IDNO},
        {"yes/no times out", 1, MB_YESNO, 2000, Act::None, "提示", "是", "否", IDNO},
        {"quit, Escape", 1, MB_QUIT, 0, Act::Escape, "Given caption", nullptr, "退出", IDCANCEL},
        {"quit, Enter", 0, MB_QUIT, -5, Act::Enter, "Warning", nullptr, "Quit", IDCANCEL},
        {"fixed Chinese warning in English", 0, MB_OK, -4, Act::Enter, "警告", "OK", nullptr, IDOK},
        {"fixed English prompt in Chinese", 1, MB_OK, -3, Act::ClickOk, "Prompting", "确定",
         nullptr, IDOK},
        {"icon: template buttons, OK", 1, MB_YESNO | MB_ICONQUESTION, 0, Act::ClickOk,
         "Given caption", "确定", "取消", IDOK},
        {"icon: template buttons, Escape", 0, MB_OK | MB_ICONHAND, 0, Act::Escape, "Given caption",
         "OK", "Cancel", IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        g_bChineseUi = c.bChinese;
        Seen seen;
        const std::int64_t nStart = CTiming::PerfCounter();
        EXPECT_EQ(RunBox(QStringLiteral("The text"), c.nType, c.nValue, c.act, seen), c.nAnswer);
        EXPECT_EQ(seen.strCaption, QString::fromUtf8(c.pszCaption));
        EXPECT_EQ(seen.strText, QStringLiteral("The text"));
        EXPECT_EQ(seen.bOkShown, c.pszOk != nullptr);
        EXPECT_EQ(seen.bCancelShown, c.pszCancel != nullptr);
        if (c.pszOk != nullptr) {
            EXPECT_EQ(seen.strOk, QString::fromUtf8(c.pszOk));
        }
        if (c.pszCancel != nullptr) {
            EXPECT_EQ(seen.strCancel, QString::fromUtf8(c.pszCancel));
        }
        // A single button sits in the middle.
        if (c.pszOk != nullptr && c.pszCancel == nullptr) {
            EXPECT_EQ(seen.nOkX, (seen.nWidth - 87) / 2);
        }
        if (c.pszOk == nullptr) {
            EXPECT_EQ(seen.nCancelX, (seen.nWidth - 87) / 2);
        }
        if (c.act == Act::None) {
            EXPECT_GE(CTiming::ElapsedNominalMs(nStart), c.nValue * 0.95);
        }
    }
    ResetModelState();
}

TEST(MessageBoxTable, AFixedCaptionBoxStaysOpenUntilAnswered)
{
    g_bChineseUi = 0;
    CMessageBox box(QStringLiteral("x"), MB_OK, QStringLiteral("c"), -4);
    bool bOpenAfter3s = false;
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(3000)),
                       [&] {
                           bOpenAfter3s = box.isVisible();
                           QTest::keyClick(&box, Qt::Key_Return);
                       });
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_TRUE(bOpenAfter3s);
    EXPECT_EQ(box.TimeoutMs(), 0);
}

TEST(MessageBoxTable, TheHookAnswersWithoutAWindow)
{
    bool bVisible = true;
    CMessageBox::ScopedHook guard([&bVisible](CMessageBox& box) {
        bVisible = box.isVisible();
        return 42;
    });
    CMessageBox box(QStringLiteral("x"), MB_OK, QStringLiteral("c"), 0);
    EXPECT_EQ(box.DoModal(), 42);
    EXPECT_EQ(box.GetResult(), 42);
    EXPECT_FALSE(bVisible);
}

using FrameworkBoxTest = AppFixture;

// The program's framework boxes reach CMessageBox with the application's name as caption
// and their value as the time-out or caption selector.
TEST_F(FrameworkBoxTest, ProgramBoxesGoThroughTheMessageBox)
{
    ASSERT_TRUE(Start());
    struct Shown
    {
        QString strText, strCaption;
        int nTimeout;
        UINT nType;
    };
    std::vector<Shown> shown;
    CMessageBox::ScopedHook guard([&shown](CMessageBox& box) {
        shown.push_back({box.TextLabel()->text(), box.windowTitle(), box.TimeoutMs(), 0});
        return 7;
    });

    EXPECT_EQ(AfxMessageBox(QStringLiteral("Plain"), MB_YESNO, 0), 7);
    AfxMessageBox(IDS_SOCKET_INIT_FAILED); // a string id without a value: the id is the time-out
    MessageBoxTimeout(nullptr, QStringLiteral("Later"), QStringLiteral("ignored"), MB_OK, 1, 2001);
    NotifyModelMessage("Char len error!"); // from the model, raised on the interface thread
    EXPECT_EQ(shown.size(), 3u);
    QApplication::processEvents();

    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].strCaption, QStringLiteral("RKV 20417 B"));
    EXPECT_EQ(shown[0].nTimeout, 0);
    EXPECT_EQ(shown[1].nTimeout, 105);
    EXPECT_FALSE(shown[1].strText.isEmpty());
    EXPECT_EQ(shown[2].strCaption, QStringLiteral("Warning"));
    EXPECT_EQ(shown[2].nTimeout, 2001);
    EXPECT_EQ(shown[3].strText, QStringLiteral("Char len error!"));
}

std::vector<QString> g_logged;

void KeepLogged(QtMsgType, const QMessageLogContext&, const QString& strMessage)
{
    g_logged.push_back(strMessage);
}

// A box of the program carries no icon: the framework's trace that says so is a developer's
// trace, written only where it is switched on, never on the program's output.
TEST_F(FrameworkBoxTest, TheNoIconTraceIsWrittenOnlyWhereSwitchedOn)
{
    ASSERT_TRUE(Start());
    CMessageBox::ScopedHook guard([](CMessageBox&) { return IDOK; });
    const auto tracesOfOneBox = [] {
        g_logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(KeepLogged);
        AfxMessageBox(QStringLiteral("Plain"), MB_OK, 0);
        qInstallMessageHandler(previous);
        return std::count_if(g_logged.begin(), g_logged.end(), [](const QString& str) {
            return str.contains(QStringLiteral("no icon specified"));
        });
    };
    EXPECT_EQ(tracesOfOneBox(), 0);
    QLoggingCategory::setFilterRules(QStringLiteral("vxm350.app.debug=true"));
    EXPECT_EQ(tracesOfOneBox(), 1);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(tracesOfOneBox(), 0);
}

// The message box's hook guard passes the cases of every runner's guard.
struct MessageBoxRunner
{
    using Guard = CMessageBox::ScopedHook;
    static CMessageBox::ModalHook Hook(int nTag)
    {
        return [nTag](CMessageBox&) { return scoped_hook_cases::Heard(nTag), IDOK; };
    }
    // A box that would close itself on its time-out were the hook lost.
    static void Ask() { CMessageBox(QStringLiteral("x"), MB_OK, QString(), 2000).DoModal(); }
};

using namespace scoped_hook_cases;
INSTANTIATE_TYPED_TEST_SUITE_P(MessageBox, ScopedHookTest, MessageBoxRunner);

} // namespace
