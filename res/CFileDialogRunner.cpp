/*
 * Chooses between a test hook and a real file dialog. When a hook is installed, the request goes
 * to it and no dialog appears. Otherwise a CFileNameDialog is set up from the request, run
 * modally, and its chosen paths are returned. Run returns only the first of RunMany's paths.
 */
#include "res/CFileDialogRunner.h"

#include "res/CFileNameDialog.h"

#include <QDir>

namespace {

CFileDialogRunner::Hook& TheHook()
{
    static CFileDialogRunner::Hook hook;
    return hook;
}

} // namespace

CFileDialogRunner::Hook CFileDialogRunner::SetHook(Hook hook)
{
    Hook previous = std::move(TheHook());
    TheHook() = std::move(hook);
    return previous;
}

QString CFileDialogRunner::Run(const FileDialogRequest& request, QWidget* pParent)
{
    const QStringList paths = RunMany(request, pParent);
    return paths.isEmpty() ? QString() : paths.constFirst();
}

QStringList CFileDialogRunner::RunMany(const FileDialogRequest& request, QWidget* pParent)
{
    if (TheHook()) {
        // The hook is copied before the call, so a hook that installs another while it runs does
        // not destroy the function being executed.
        const Hook hook = TheHook();
        return hook(request).paths;
    }
    CFileNameDialog dialog(pParent, request.strTitle, request.strFolder, request.strFilter);
    if (request.bFolder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        if (!request.bOpen)
            dialog.setFileMode(QFileDialog::AnyFile);
        else
            dialog.setFileMode(request.bMultiple ? QFileDialog::ExistingFiles
                                                 : QFileDialog::ExistingFile);
        if (!request.strDefaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.strDefaultSuffix);
        if (!request.strFileName.isEmpty())
            dialog.selectFile(QDir(CFileNameDialog::StartFolder(request.strFolder))
                                  .filePath(request.strFileName));
        // Only single-file dialogs read the typed name by the rules; a multiple-file open keeps
        // Qt's own handling of the field.
        if (!request.bMultiple)
            dialog.ReadNameBy({request.bOpen, request.strDefaultSuffix, request.bAlwaysSuffix});
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.ChosenFiles();
}
