// Runs every file dialog of the program (open and save). A test installs a hook that gets
// the request (kind, title, folder, proposed name, filter, default suffix) and returns the
// chosen path, or an empty string for Cancel; no dialog is shown then.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct FileDialogRequest
{
    bool bOpen = true; // an open dialog (the file must exist); false: a save dialog
    QString strTitle;
    QString strFolder;   // the folder it starts in
    QString strFileName; // the proposed name (save)
    QString strFilter;   // "Presets (*.kzas)" ...
    QString strDefaultSuffix;
};

class CFileDialogRunner
{
public:
    using Hook = std::function<QString(const FileDialogRequest& request)>;

    // Returns the hook that was installed before.
    static Hook SetHook(Hook hook);

    // The chosen path; empty when the user cancelled.
    static QString Run(const FileDialogRequest& request, QWidget* pParent);
};
