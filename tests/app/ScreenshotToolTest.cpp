// The screenshot tool lists the windows that registered an entry and refuses a name it
// does not know.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ScreenshotTool, ListsTheRegisteredWindowsAndRefusesAnUnknownOne)
{
    QProcess list;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    list.setProcessEnvironment(env);
    list.start(QStringLiteral(VXM350_SCREENSHOT_TOOL), {QStringLiteral("--list")});
    ASSERT_TRUE(list.waitForFinished(30000));
    EXPECT_EQ(list.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n');
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^main\\s"))).size() == 1);

    QTemporaryDir dir;
    QProcess unknown;
    unknown.setProcessEnvironment(env);
    unknown.start(QStringLiteral(VXM350_SCREENSHOT_TOOL),
                  {QStringLiteral("--window"), QStringLiteral("no-such-window"),
                   dir.filePath(QStringLiteral("x.png"))});
    ASSERT_TRUE(unknown.waitForFinished(30000));
    EXPECT_EQ(unknown.exitCode(), 2);
    EXPECT_TRUE(
        QString::fromUtf8(unknown.readAllStandardError()).contains(QStringLiteral("--list")));
}

} // namespace
