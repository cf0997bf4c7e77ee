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
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <tuple>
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
        {"icon: the set's YES and NO, YES", 1, MB_YESNO | MB_ICONQUESTION, 0, Act::ClickOk,
         "Given caption", "是", "否", IDYES},
        {"icon: one OK, Escape", 0, MB_OK | MB_ICONHAND, 0, Act::Escape, "Given caption", "OK",
         nullptr, IDOK},
        {"failure with the warning icon, times out", 1, MB_OK | MB_ICONEXCLAMATION, 2001, Act::None,
         "警告", "确定", nullptr, IDOK},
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

// An icon bit changes nothing the user sees or the caller gets: for every icon, button set
// and language the box shows the buttons, words and places of the box without it, and
// answers Enter and Escape alike (the program raises its failures with the warning icon
// and its notices with the information icon).
TEST(MessageBoxTable, AnIconChangesNeitherTheButtonsNorTheAnswers)
{
    const auto seen = [](const Seen& s) {
        return std::tuple(s.bOkShown, s.bCancelShown, s.strOk, s.strCancel, s.nOkX, s.nCancelX);
    };
    for (const int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        for (const UINT nSet : {MB_OK, MB_OKCANCEL, MB_YESNO, MB_QUIT}) {
            for (const Act act : {Act::Enter, Act::Escape}) {
                Seen plain;
                const int nPlain = RunBox(QStringLiteral("The text"), nSet, 0, act, plain);
                for (const UINT nIcon :
                     {MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK}) {
                    SCOPED_TRACE(testing::Message()
                                 << "Chinese " << bChinese << ", set " << nSet << ", icon " << nIcon
                                 << ", act " << static_cast<int>(act));
                    Seen withIcon;
                    EXPECT_EQ(RunBox(QStringLiteral("The text"), nSet | nIcon, 0, act, withIcon),
                              nPlain);
                    EXPECT_EQ(seen(withIcon), seen(plain));
                }
            }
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

// A word too wide for a line of the box (a long file name, which no line break splits) is
// shortened in its middle: its start and its end (the extension) show, and no line is cut at
// the box's sides. Paths break after their slashes and show whole; short names stay whole.
TEST(MessageBoxTable, AWordTooWideForALineIsShortenedInItsMiddle)
{
    const QString strLong = QStringLiteral("Club_Competition_Setup_2024_front_stage_tweeters_"
                                           "time_aligned_final_version_3.kzas");
    const QString strFolder = QStringLiteral("/media/usb/Presets/Car audio/Competition/"
                                             "Front stage/Tweeters/Time aligned/Final");
    const struct
    {
        const char* pszCase;
        QString strText;
        QString strWord; // the run to find shortened; empty: the text shows whole
    } rows[] = {
        {"replace, English",
         QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(strLong), strLong},
        {"replace, Chinese", QString::fromUtf8("%1 已存在。\n要替换它吗?").arg(strLong), strLong},
        {"not found", QStringLiteral("%1\nThis folder has no such file.").arg(strLong), strLong},
        {"in a path", strFolder + QLatin1Char('/') + strLong, strLong},
        {"after words", QStringLiteral("Export failed: %1: Permission denied").arg(strLong),
         strLong + QLatin1Char(':')},
        {"a long path", QStringLiteral("%1\nThere is no such folder.").arg(strFolder), QString()},
        {"a short name", QStringLiteral("Club.kzas already exists.\nDo you want to replace it?"),
         QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszCase);
        QString strShown;
        int nWidth = 0;
        QFont font;
        CMessageBox::ScopedHook guard([&](CMessageBox& box) {
            strShown = box.TextLabel()->text();
            nWidth = box.TextLabel()->contentsRect().width();
            font = box.TextLabel()->font();
            return IDOK;
        });
        CMessageBox(row.strText, MB_YESNO, QString(), -3).DoModal();
        if (row.strWord.isEmpty()) {
            EXPECT_EQ(strShown, row.strText);
            continue;
        }
        // The lines as the label wraps them (a line end in the text is a line separator to
        // the layout): each fits, and one holds the shortened word.
        QTextLayout layout(QString(strShown).replace(QLatin1Char('\n'), QChar::LineSeparator),
                           font);
        QTextOption option(Qt::AlignCenter);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QString strShortened;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(nWidth);
            const QString strLine = strShown.mid(line.textStart(), line.textLength()).trimmed();
            EXPECT_LE(line.naturalTextWidth(), nWidth) << strLine.toStdString();
            if (strLine.contains(QChar(0x2026)))
                strShortened = strLine;
        }
        layout.endLayout();
        // The word keeps its start and its extension; the rest of the text is as it was.
        EXPECT_TRUE(strShortened.startsWith(row.strWord.left(12))) << strShortened.toStdString();
        EXPECT_TRUE(strShortened.endsWith(row.strWord.right(6))) << strShortened.toStdString();
        EXPECT_EQ(QString(strShown).replace(strShortened, row.strWord).remove(QLatin1Char('\n')),
                  QString(row.strText).remove(QLatin1Char('\n')));
    }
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
