// Whether the user may list a folder or pass through it, as the system says it: listing
// takes read and search permission, reaching an entry by its name search permission alone,
// so a folder without search permission, or behind one that may not be searched, takes
// neither; nothing there, or a file, is no folder. Asked with file modes binding the test's
// thread (CFileModesBind): root reads every folder whatever its modes.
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
using Use = CFolderAccess::Use;

TEST(FolderAccess, ListingTakesReadAndSearchPermissionPassingThroughSearchAlone)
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
        State eList;
        State ePass;
    };
    const Row rows[] = {
        {"open", 0755, State::Readable, State::Readable},
        {"unlisted", 0311, State::Unreadable, State::Readable},       // search, no read
        {"unsearchable", 0644, State::Unreadable, State::Unreadable}, // read, no search
        {"shut", 0, State::Unreadable, State::Unreadable},
        // behind a folder not to be searched
        {"unsearchable/inner", -1, State::Unreadable, State::Unreadable},
        {"open/../open", -1, State::Readable, State::Readable},
        {"missing", -1, State::Missing, State::Missing},
        {"plain", -1, State::Missing, State::Missing}, // a file
        {"", -1, State::Missing, State::Missing},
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
        EXPECT_EQ(CFolderAccess::Of(strFolder, Use::List), row.eList) << row.pszFolder;
        EXPECT_EQ(CFolderAccess::Of(strFolder, Use::PassThrough), row.ePass) << row.pszFolder;
        EXPECT_EQ(CFolderAccess::IsReadable(strFolder, Use::List), row.eList == State::Readable)
            << row.pszFolder;
    }
}

} // namespace
