#include "res/CFileDialogRunner.h"

#include <QDir>
#include <QFileDialog>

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
    if (TheHook()) {
        const Hook hook = TheHook();
        return hook(request);
    }
    QFileDialog dialog(pParent, request.strTitle, request.strFolder, request.strFilter);
    dialog.setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.strDefaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.strDefaultSuffix);
    if (!request.strFileName.isEmpty())
        dialog.selectFile(QDir(request.strFolder).filePath(request.strFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
