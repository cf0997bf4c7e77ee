// Screenshot entries of the file dialog as the runner shows it (Qt's own, its texts in the
// interface language): opening and saving a one-preset file in a folder of preset files from
// a few bytes to a hundred mebibytes, so that the list shows sizes of every width.
#include "res/CFileDialogRunner.h"
#include "res/CWindowShots.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <iterator>

namespace {

constexpr int kListWaitMs = 5000;

// Qt keeps what its file dialog showed (the folder, its history, the list's header) for the
// user's next one, and starts from what it kept: while it lives, Qt's settings are read and
// kept in a folder of the picture's own, so that the dialog starts from Qt's defaults and the
// user's settings stay as they were.
class CScratchQtSettings
{
public:
    explicit CScratchQtSettings(const QString& strFolder)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, strFolder);
    }
    ~CScratchQtSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    CScratchQtSettings(const CScratchQtSettings&) = delete;
    CScratchQtSettings& operator=(const CScratchQtSettings&) = delete;
};

struct PresetFile
{
    const char* pszName;
    qint64 nSize;
};
constexpr PresetFile kFiles[] = {
    {"Club.kzas", 5017},     {"Concert.kzas", 35328},     {"Quiet.kzas", 999},
    {"Stage.kzas", 1572864}, {"Archive.kzas", 129446707},
};
constexpr int kFileCount = static_cast<int>(std::size(kFiles));

// Sparse files: the large ones take no room on the disk. One modification time for all, so
// that every picture shows the same dates.
bool MakeFolder(const QTemporaryDir& dir)
{
    const QDateTime when(QDate(2024, 5, 14), QTime(9, 41));
    for (const PresetFile& file : kFiles) {
        QFile out(QDir(dir.path()).filePath(QString::fromUtf8(file.pszName)));
        if (!out.open(QIODevice::WriteOnly) || !out.resize(file.nSize) ||
            !out.setFileTime(when, QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

// Whether the dialog's list shows every file with its size.
bool ListShown(const QFileDialog& dialog)
{
    const auto* pList = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    if (pList == nullptr || pList->model() == nullptr)
        return false;
    const QModelIndex root = pList->rootIndex();
    if (pList->model()->rowCount(root) != kFileCount)
        return false;
    for (int nRow = 0; nRow < kFileCount; ++nRow) {
        if (pList->model()->index(nRow, 1, root).data().toString().isEmpty())
            return false;
    }
    return true;
}

QImage DrawFileDialog(bool bOpen)
{
    QTemporaryDir dir;
    if (!dir.isValid() || !MakeFolder(dir)) {
        std::fprintf(stderr, "no folder of preset files\n");
        return {};
    }
    const CScratchQtSettings settings(dir.path());
    FileDialogRequest request;
    request.bOpen = bOpen;
    request.strFolder = dir.path();
    request.strFilter = QStringLiteral(".kzas (*.kzas)");
    request.strDefaultSuffix = QStringLiteral("kzas");
    QImage image;
    QTimer::singleShot(0, [&] {
        auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (pDialog == nullptr)
            return;
        QElapsedTimer timer;
        timer.start();
        while (!ListShown(*pDialog) && timer.elapsed() < kListWaitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!ListShown(*pDialog))
            std::fprintf(stderr, "the folder's files were not listed in time\n");
        pDialog->setFocus(); // no field highlighted
        image = CWindowShots::Grab(*pDialog);
        pDialog->reject();
    });
    CFileDialogRunner::Run(request, nullptr);
    return image;
}

QImage DrawOpen(const ShotContext&)
{
    return DrawFileDialog(true);
}

QImage DrawSave(const ShotContext&)
{
    return DrawFileDialog(false);
}

const CWindowShots::Registrar
    s_open({"file-dialog-open", "the file dialog opening a preset file, sizes listed", &DrawOpen});
const CWindowShots::Registrar
    s_save({"file-dialog-save", "the file dialog saving a preset file, sizes listed", &DrawSave});

} // namespace
