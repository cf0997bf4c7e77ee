// The list of the file dialog the runner shows: its Size column fits the sizes while the
// dialog shows, and what Qt keeps of the list for the next file dialog (of this program and of
// every other Qt program of the user, in QtProject.conf) is a width, as after a drag, not the
// fitting.
#include "FileDialogTyping.h"
#include "WaitFor.h"
#include "res/CFileDialogRunner.h"

#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(FileDialogListTest, QtKeepsTheSizeColumnsWidthNotItsFitting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Archive.kzas")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(129446707)); // sparse
    file.close();
    FileDialogRequest request;
    request.strFolder = dir.path();
    request.strFilter = QStringLiteral(".kzas (*.kzas)");
    int nShownWidth = 0;
    ActInFileDialog(
        [&](CFileNameDialog& dialog) {
            auto* pList = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(pList, nullptr);
            // The file's row, once the list has it.
            const auto size = [&] { return pList->model()->index(0, 1, pList->rootIndex()); };
            ASSERT_TRUE(WaitFor(
                [&] {
                    return !size().data().toString().isEmpty() &&
                           pList->header()->sectionSize(1) >=
                               pList->sizeHintForIndex(size()).width();
                },
                1000))
                << size().data().toString().toStdString();
            nShownWidth = pList->header()->sectionSize(1);
        },
        [&] { CFileDialogRunner::Run(request, nullptr); });
    ASSERT_GT(nShownWidth, 0);

    QSettings kept(QSettings::UserScope, QStringLiteral("QtProject"));
    QStandardItemModel columns(0, 4);
    QHeaderView header(Qt::Horizontal);
    header.setModel(&columns);
    ASSERT_TRUE(header.restoreState(kept.value("FileDialog/treeViewHeader").toByteArray()));
    EXPECT_EQ(header.sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_EQ(header.sectionSize(1), nShownWidth);
}

} // namespace
