// The screenshot tool lists the windows that registered an entry, refuses a name it does
// not know, and draws every listed window in both languages with --all.
#include "LiveLinkScale.h"

#include <QDir>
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

// --all DIR: NAME.en.png and NAME.zh.png for every listed window, and nothing else.
TEST(ScreenshotTool, AllDrawsEveryListedWindowInBothLanguages)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess list;
    list.setProcessEnvironment(env);
    list.start(QStringLiteral(VXM350_SCREENSHOT_TOOL), {QStringLiteral("--list")});
    ASSERT_TRUE(list.waitForFinished(30000));
    QStringList expected;
    for (const QString& strLine : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n')) {
        const QString strName = strLine.section(u' ', 0, 0);
        if (!strName.isEmpty())
            expected << strName + QStringLiteral(".en.png") << strName + QStringLiteral(".zh.png");
    }
    ASSERT_GT(expected.size(), 60);

    QTemporaryDir dir;
    QProcess all;
    // The windows drawn over the program connected to the simulator keep their link up.
    env.insert(QStringLiteral("VXM350_TIME_SCALE"), QString::number(LIVE_LINK_SCALE));
    all.setProcessEnvironment(env);
    all.start(QStringLiteral(VXM350_SCREENSHOT_TOOL),
              {QStringLiteral("--all"), dir.filePath(QStringLiteral("shots"))});
    // Every window of the program twice, several of them over a started program.
    ASSERT_TRUE(all.waitForFinished(900000));
    EXPECT_EQ(all.exitCode(), 0) << all.readAllStandardError().toStdString();
    QStringList written = QDir(dir.filePath(QStringLiteral("shots"))).entryList(QDir::Files);
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);
}

} // namespace
