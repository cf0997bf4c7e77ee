// Whether the user can read a folder, as the system says it: listing takes read permission
// and reaching what is in it search permission, so a folder without either cannot be read,
// nor can one behind a folder that may not be searched; nothing there, or a file, is no
// folder. Asked with file modes binding the test's thread (CFileModesBind): root reads every
// folder whatever its modes.
#include "FileModesBind.h"
#include "res/CFolderAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using State = CFolderAccess::State;

TEST(FolderAccess, AFolderIsReadWithReadAndSearchPermission)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    for (const char* pszFolder : {"open", "unlisted", "unsearchable", "shut", "unsearchable/inner"})
        ASSERT_TRUE(root.mkdir(QString::fromLatin1(pszFolder)));
    QFile plain(root.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    struct Row
    {
        const char* pszFolder;
        int nMode; // -1: as made
        State eState;
    };
    const Row rows[] = {
        {"open", 0755, State::Readable},
        {"unlisted", 0311, State::Unreadable},     // search, no read
        {"unsearchable", 0644, State::Unreadable}, // read, no search
        {"shut", 0, State::Unreadable},
        {"unsearchable/inner", -1, State::Unreadable}, // behind a folder not to be searched
        {"open/../open", -1, State::Readable},
        {"missing", -1, State::Missing},
        {"plain", -1, State::Missing}, // a file
        {"", -1, State::Missing},
    };
    std::vector<std::unique_ptr<CScopedMode>> modes;
    for (const Row& row : rows) {
        if (row.nMode >= 0)
            modes.push_back(std::make_unique<CScopedMode>(
                root.filePath(QString::fromLatin1(row.pszFolder)).toStdString(),
                static_cast<mode_t>(row.nMode)));
    }
    const CFileModesBind bind;
    if (!bind.Bound())
        GTEST_SKIP() << "file modes cannot bind this thread: " << bind.Why();
    for (const Row& row : rows) {
        const QString strFolder =
            *row.pszFolder != '\0' ? root.filePath(QString::fromLatin1(row.pszFolder)) : QString();
        EXPECT_EQ(CFolderAccess::Of(strFolder), row.eState) << row.pszFolder;
        EXPECT_EQ(CFolderAccess::IsReadable(strFolder), row.eState == State::Readable)
            << row.pszFolder;
    }
}

} // namespace
