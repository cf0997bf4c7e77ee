// The file dialog wrapper through the file-dialog runner's hook: what it asks for, the
// path parts, the walk over a multiple selection and the folder choice.
#include "controls/base/CFileDialogST.h"
#include "res/CFileDialogRunner.h"

#include <gtest/gtest.h>

namespace {

// Answers every dialog with a fixed answer and keeps the last request.
class CDialogAnswer
{
public:
    // The hook is installed for this object's lifetime; each dialog run stores the request, counts
    // the run and returns the fixed answer.
    explicit CDialogAnswer(FileDialogAnswer answer)
        : m_hook([this, answer](const FileDialogRequest& request) {
              m_request = request;
              ++m_nRuns;
              return answer;
          })
    {
    }

    FileDialogRequest m_request;
    int m_nRuns = 0;

private:
    CFileDialogRunner::ScopedHook m_hook;
};

// Starts at the start position and lets GetNextPathName advance nPos until it reports no position;
// the cap of ten calls ends a walk that would never stop, and the check after the loop then fails.
std::vector<QString> Walk(const CFileDialogST& dialog)
{
    std::vector<QString> paths;
    int nPos = CFileDialogST::kStartPosition;
    for (int i = 0; i < 10 && nPos != CFileDialogST::kNoPosition; ++i)
        paths.push_back(dialog.GetNextPathName(nPos));
    EXPECT_EQ(nPos, CFileDialogST::kNoPosition);
    return paths;
}

constexpr DWORD kMulti = CFileDialogST::OFN_ALLOWMULTISELECT;

} // namespace

TEST(FileDialogST, SingleFileAndItsParts)
{
    const CDialogAnswer answer(QStringLiteral("/home/user/tunings/car.2.kzas"));
    // Open mode, a default suffix, an initial path that is split into folder and file name, and a
    // pipe-separated filter.
    CFileDialogST dialog(TRUE, QStringLiteral("kzas"), QStringLiteral("/home/user/old.kzas"),
                         kMulti, QStringLiteral("Presets (*.kzas)|*.kzas|All files|*.*;*||"));
    ASSERT_EQ(dialog.DoModal(), CFileDialogST::IDOK);
    EXPECT_TRUE(answer.m_request.bOpen);
    EXPECT_TRUE(answer.m_request.bMultiple);
    EXPECT_EQ(answer.m_request.strFolder, QStringLiteral("/home/user"));
    EXPECT_EQ(answer.m_request.strFileName, QStringLiteral("old.kzas"));
    EXPECT_EQ(answer.m_request.strDefaultSuffix, QStringLiteral("kzas"));
    // The filter is rewritten with ";;" between entries, "*.*;*" becomes "*.* *", and the trailing
    // empty entry is dropped.
    EXPECT_EQ(answer.m_request.strFilter, QStringLiteral("Presets (*.kzas);;All files (*.* *)"));

    EXPECT_EQ(dialog.GetPathName(), QStringLiteral("/home/user/tunings/car.2.kzas"));
    // The title is the whole file name, while the name stops at the last dot, so "car.2.kzas"
    // gives "car.2" and ".kzas".
    EXPECT_EQ(dialog.GetFileTitle(), QStringLiteral("car.2.kzas"));
    EXPECT_EQ(dialog.GetFileName(), QStringLiteral("car.2"));
    EXPECT_EQ(dialog.GetFileExt(), QStringLiteral(".kzas"));
    // The folder keeps its trailing slash, and a path with no drive part gives an empty drive.
    EXPECT_EQ(dialog.GetFileDir(), QStringLiteral("/home/user/tunings/"));
    EXPECT_EQ(dialog.GetFileDrive(), QString());
    // One file with multiple selection allowed: the whole path, and the walk ends.
    EXPECT_EQ(Walk(dialog), std::vector<QString>{QStringLiteral("/home/user/tunings/car.2.kzas")});
}

TEST(FileDialogST, MultipleSelectionWalksFolderAndNames)
{
    const CDialogAnswer answer(QStringList{QStringLiteral("/data/a.kzas"),
                                           QStringLiteral("/data/b.kzas"),
                                           QStringLiteral("/data/c.kzas")});
    CFileDialogST dialog(TRUE, {}, {}, kMulti);
    ASSERT_EQ(dialog.DoModal(), CFileDialogST::IDOK);
    // With several files chosen, the path name is only the shared folder, and the walk joins that
    // folder with each name.
    EXPECT_EQ(dialog.GetPathName(), QStringLiteral("/data"));
    const std::vector<QString> expected = {QStringLiteral("/data/a.kzas"),
                                           QStringLiteral("/data/b.kzas"),
                                           QStringLiteral("/data/c.kzas")};
    EXPECT_EQ(Walk(dialog), expected);

    // A long path is kept whole (no fixed buffer).
    const QString strLong =
        QStringLiteral("/") + QString(400, QLatin1Char('x')) + QStringLiteral("/f.kzas");
    // This second hook is the one that answers the second run, and the path replaces the previous
    // multiple selection on the same dialog.
    const CDialogAnswer longAnswer(strLong);
    ASSERT_EQ(dialog.DoModal(), CFileDialogST::IDOK);
    // The 400-character folder is returned whole.
    EXPECT_EQ(dialog.GetPathName(), strLong);
}

TEST(FileDialogST, RootFolderIsJoinedWithoutASecondSeparator)
{
    // With the root folder, "/" joined with "a" must give "/a", not "//a".
    const CDialogAnswer answer(QStringList{QStringLiteral("/a"), QStringLiteral("/b")});
    CFileDialogST dialog(TRUE, {}, {}, kMulti);
    ASSERT_EQ(dialog.DoModal(), CFileDialogST::IDOK);
    const std::vector<QString> expected = {QStringLiteral("/a"), QStringLiteral("/b")};
    EXPECT_EQ(Walk(dialog), expected);
}

TEST(FileDialogST, WithoutMultipleSelectionTheBufferIsOnePath)
{
    const CDialogAnswer answer(QStringLiteral("/data/one.jnvc"));
    // Save mode and no multiple-selection flag: the request says neither open nor multiple, and
    // the walk yields the single path.
    CFileDialogST dialog(FALSE, QStringLiteral("jnvc"));
    ASSERT_EQ(dialog.DoModal(), CFileDialogST::IDOK);
    EXPECT_FALSE(answer.m_request.bOpen);
    EXPECT_FALSE(answer.m_request.bMultiple);
    EXPECT_EQ(Walk(dialog), std::vector<QString>{QStringLiteral("/data/one.jnvc")});
}

TEST(FileDialogST, CancelledDialogsKeepWhatWasThere)
{
    CFileDialogST dialog;
    {
        // This hook lives only within the block, so it is gone before the cancelling hook below is
        // installed.
        const CDialogAnswer answer(QStringLiteral("/music"));
        EXPECT_EQ(dialog.SelectFolder(QStringLiteral("Folder"), QStringLiteral("/home")),
                  CFileDialogST::IDOK);
        EXPECT_TRUE(answer.m_request.bFolder);
        EXPECT_EQ(answer.m_request.strFolder, QStringLiteral("/home"));
        EXPECT_EQ(answer.m_request.strTitle, QStringLiteral("Folder"));
    }
    // The chosen folder stays readable after the dialog and its hook are gone.
    EXPECT_EQ(dialog.GetSelectedFolder(), QStringLiteral("/music"));
    // A default answer is a cancel.
    const CDialogAnswer cancel{FileDialogAnswer()};
    EXPECT_EQ(dialog.SelectFolder(QStringLiteral("Folder")), CFileDialogST::IDCANCEL);
    // The cancelled folder choice leaves the earlier "/music" in place.
    EXPECT_EQ(dialog.GetSelectedFolder(), QStringLiteral("/music"));
    EXPECT_EQ(dialog.DoModal(), CFileDialogST::IDCANCEL);
    // This dialog has never had a confirmed file, so a cancelled run leaves its path name empty.
    EXPECT_EQ(dialog.GetPathName(), QString());
}
