// CFileDialogST: one small object around the program's open and save file dialogs and its
// folder chooser (all run through CFileDialogRunner, whose hook answers in tests). It runs
// the dialog, then hands out the chosen path and its parts, walks a multiple selection,
// and separately lets the user choose a folder.
//
// Paths have no fixed length. A multiple selection is kept as the folder followed by the
// names chosen in it; GetNextPathName walks it and joins folder and name with '/', unless
// the folder already ends in '/' (a root folder). A single file chosen with multiple
// selection allowed is kept as its whole path. There are no drives: GetFileDrive is empty.
//
// The filter is given as description|pattern pairs ("Presets|*.kzas|All files|*.*||"),
// a pattern list separated by ';'; the pairs become the dialog's name filters.
#pragma once

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

class QWidget;

class CFileDialogST
{
public:
    // Flags as the owner passes them; only these two change what the wrapper does.
    static constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
    static constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
    static constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
    static constexpr DWORD OFN_EXPLORER = 0x00080000;

    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    // The walk's position: kStartPosition before the first name, kNoPosition at the end.
    static constexpr int kStartPosition = 0;
    static constexpr int kNoPosition = -1;

    // An open (bOpenFileDialog) or save dialog; strFileName is the name it starts with.
    CFileDialogST(BOOL bOpenFileDialog, const QString& strDefExt = QString(),
                  const QString& strFileName = QString(),
                  DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  const QString& strFilter = QString(), QWidget* pParentWnd = nullptr);
    // An open dialog without settings.
    CFileDialogST();
    virtual ~CFileDialogST() = default;

    // Runs the dialog: IDOK when the user confirmed a choice, IDCANCEL otherwise.
    virtual int DoModal();

    // The whole path of a single choice; the folder of a multiple one.
    QString GetPathName() const;
    // The chosen file's name with its extension.
    QString GetFileTitle() const { return m_strFileTitle; }
    // Parts of GetPathName: the name without its extension, the extension with its dot,
    // the folder ending in '/', and the drive (always empty here).
    QString GetFileName() const;
    QString GetFileExt() const;
    QString GetFileDir() const;
    QString GetFileDrive() const { return {}; }

    // The next path of the selection from nPosition (start with kStartPosition); the
    // position moves on and becomes kNoPosition after the last one.
    QString GetNextPathName(int& nPosition) const;

    // Runs the folder chooser starting at strInitialFolder (none when empty): IDOK and the
    // folder stored when one was chosen; IDCANCEL and the folder kept otherwise.
    int SelectFolder(const QString& strTitle, const QString& strInitialFolder = QString(),
                     UINT nFlags = 0, QWidget* pParentWnd = nullptr);
    QString GetSelectedFolder() const { return m_strFolder; }

    // The dialog's name filters of a description|pattern filter.
    static QString NameFilters(const QString& strFilter);

private:
    // Keeps the answer: one path whole, several as folder + names.
    void StoreSelection(const QStringList& paths);

    BOOL m_bOpen = TRUE;
    DWORD m_dwFlags = 0;
    QString m_strDefExt;
    QString m_strFilter;
    QWidget* m_pParent = nullptr;
    QStringList m_buffer; // the path, or the folder followed by the names
    QString m_strFileTitle;
    QString m_strFolder;
};
