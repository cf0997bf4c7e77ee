// The file dialog the runner shows: Qt's own (never the desktop's, so that every desktop
// gives the same rules), where the name typed into the name field of an open or save dialog
// for one file is read by CTypedFileName and not by the dialog's list parsing: the chosen
// file is the one that name stands for in the folder shown, a path names a file in the
// folder it leads to (which the dialog then shows), a folder name or path shows that
// folder, and a name that cannot be taken is refused with a message that says why, the
// dialog staying open. Its Open or Save button stays usable while the field holds text
// (Qt would grey it for a name it reads otherwise). A save onto a file that is there asks
// first. With nothing typed, the list's choice counts as Qt has it (a folder opens). Folder
// choosers and open dialogs for several files keep Qt's reading ("a" "b" names two files
// there).
//
// The dialog shows only folders the user can list (CFolderAccess): one it is asked to start
// in that cannot be listed gives way to the nearest readable folder above it, and a move to
// one (through the list, the side bar, the folder box, the back, forward and up buttons) is
// undone with a message that names it, the dialog showing the folder it came from. A typed
// name or path that leads into a folder the user cannot pass through is refused
// (CTypedFileName) and moves nothing; a path to a file in a folder the user may pass through
// but not list is taken (or refused as any name is) without the dialog going there.
//
// The list's Type column names a file by its suffix, in the interface language
// (CFileTypeProvider). Messages and the question go through the program's message box.
#pragma once

#include "res/CTypedFileName.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QLineEdit;

class CFileNameDialog : public QFileDialog
{
public:
    CFileNameDialog(QWidget* pParent, const QString& strTitle, const QString& strFolder,
                    const QString& strFilter);
    ~CFileNameDialog() override;

    // The folder a dialog asked to start in shows: the folder itself, unless the user cannot
    // list it; then the nearest readable one above it (the home folder when there is none).
    static QString StartFolder(const QString& strFolder);

    // One file to open or save, read from the name field by these rules.
    void ReadNameBy(const CTypedFileName::Rules& rules);

    // The name field.
    QLineEdit* NameEdit() const;
    // What the accepted dialog chose.
    QStringList ChosenFiles() const;

protected:
    void accept() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    // The accept button enabled while the name field holds text.
    void KeepAcceptUsable();
    // While the dialog shows (bFit), the list's size, type and date columns as wide as their
    // widest entry, the name taking the rest; what Qt keeps of the list for the next dialog
    // is the widths alone.
    void FitColumns(bool bFit);
    // The places list (the sidebar) at least as wide as its widest place.
    void FitPlaces();
    // Shows the folder, with the name in the name field.
    void ShowFolder(const QString& strFolder, const QString& strName);
    // After a move to another folder: one the user cannot list is left again for the last
    // readable one, with the message.
    void CheckShownFolder(const QString& strShown);

    bool m_bReadName = false;
    QAbstractButton* m_pAcceptButton = nullptr;
    bool m_bWatchingFolders = false;
    QString m_strReadable; // the last folder shown that the user can read
    CTypedFileName::Rules m_rules;
    QString m_strChosen;
};
