// Runs every file dialog of the program (open, save, and the folder chooser). The name typed
// into an open or save dialog for one file is that one file in the folder shown, or refused
// with a message (CFileNameDialog, CTypedFileName). A test installs a hook that gets the
// request (kind, title, folder, proposed name, filter, default suffix, multiple selection)
// and returns the chosen paths (a single path converts to an answer), or nothing for Cancel;
// no dialog is shown then. Tests install it through ScopedHook, which puts the hook before
// it back when it goes.
#pragma once

#include "res/CScopedHook.h"

#include <QString>
#include <QStringList>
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
    // Save: the suffix goes to every name that does not end in exactly "." + it (x.txt gives
    // x.txt.kzas); without this only to a name that has no dot.
    bool bAlwaysSuffix = false;
    bool bMultiple = false; // an open dialog that takes several files
    bool bFolder = false;   // choose a folder (strFolder is the one it starts at)
};

// The paths chosen; empty for Cancel.
struct FileDialogAnswer
{
    QStringList paths;

    FileDialogAnswer() = default;
    FileDialogAnswer(const QString& strPath) // NOLINT: a hook may answer with one path
    {
        if (!strPath.isEmpty())
            paths << strPath;
    }
    FileDialogAnswer(const QStringList& chosen) : paths(chosen) {} // NOLINT
};

class CFileDialogRunner
{
public:
    using Hook = std::function<FileDialogAnswer(const FileDialogRequest& request)>;

private:
    // Returns the hook that was installed before. Tests install through ScopedHook.
    static Hook SetHook(Hook hook);

public:
    using ScopedHook = CScopedHook<Hook, &CFileDialogRunner::SetHook>;

    // The chosen path (the first one); empty when the user cancelled.
    static QString Run(const FileDialogRequest& request, QWidget* pParent);
    // Every chosen path (one for a single choice or a folder); empty when cancelled.
    static QStringList RunMany(const FileDialogRequest& request, QWidget* pParent);
};
