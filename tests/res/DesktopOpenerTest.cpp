// The desktop opener given a file, without a hook: the opener is a script of the test's own
// found through PATH, and its end tells whether anything on the desktop took the file. Only
// a failure within the opener's wait is a refusal; an opener that keeps running is a viewer
// in its foreground, and its later status is not looked at.
#include "FakeDesktopOpener.h"
#include "WaitFor.h"
#include "platform/CTiming.h"
#include "res/CDesktopOpener.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// The opener's process object has gone: its end has been handled.
bool OpenerGone()
{
    return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
}

TEST(DesktopOpener, AFileIsRefusedOnlyWhenTheOpenerFailsWithinItsWait)
{
    // Half a second past the wait, on the clock the fake opener sets.
    const double dWaitS = std::max(CTiming::Scale(), CFakeDesktopOpener::MIN_SCALE) *
                          CDesktopOpener::OPENER_WAIT_MS / 1000;
    const std::string strForeground =
        "/bin/sleep " + std::to_string(dWaitS + 0.5) + "; : > \"${0%/*}/ended\"; exit 4";
    struct Row
    {
        const char* pszName;
        const char* pszBody; // nullptr: no opener on the desktop
        bool bRefused;
        bool bForeground = false; // ends (in failure) well after the wait
    };
    const Row rows[] = {
        {"a program took it", "printf '%s' \"$1\" > \"${0%/*}/argument\"; exit 0", false},
        {"no program for its type", "exit 3", true},
        {"the program failed", "exit 4", true},
        {"the opener was killed", "kill -9 $$", true},
        {"no opener on the desktop", nullptr, true},
        {"a viewer in the opener's foreground", strForeground.c_str(), false, true},
    };
    const QString strFile = QStringLiteral("/nonexistent folder/EN_Help.chm");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CFakeDesktopOpener opener(row.pszBody);
        ASSERT_TRUE(opener.IsValid());
        int nRefused = 0;
        CDesktopOpener::OpenFile(strFile, [&] { ++nRefused; });
        if (row.bForeground) {
            ASSERT_TRUE(WaitFor([&] { return QFile::exists(opener.FilePath("ended")); }, 60000));
        }
        ASSERT_TRUE(WaitFor(OpenerGone, 10000));
        KeepRunning(10);
        EXPECT_EQ(nRefused, row.bRefused ? 1 : 0);
        if (row.bRefused || row.bForeground)
            continue;
        // The file is the opener's one argument, as it stands.
        QFile argument(opener.FilePath("argument"));
        ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(argument.readAll()), strFile);
    }
}

} // namespace
