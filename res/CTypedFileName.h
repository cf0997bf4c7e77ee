// What the name typed into a file dialog's name field stands for: one entry of the folder the
// dialog shows, taken as it stands, or a folder to show instead, or a refusal with its reason.
//
// Qt's own dialog reads the field as a list when it holds a double quote: only the quoted
// parts count, so `all; "x" ü.kzaa` becomes x.kzaa, `a"` becomes the hidden ".kzaa", and a
// leading "~/" or a slash puts the file in another folder. Here every character the user
// typed is part of the one name (quotes, semicolons, letters of any script, blanks inside),
// with these rules:
//   - A slash cannot be part of a file name: text with one is a path. Up to its last slash it
//     names a folder (absolute, from the home folder with a leading "~/", else from the
//     folder shown); the rest is read in that folder by the rules below, as if typed
//     there. A folder that is not there is refused, named in the message. Nothing after
//     the last slash (or only blanks): the path names that folder, which is shown.
//   - A folder the user's rights refuse (CFolderAccess) is refused, named in the message:
//     the one a folder's name or path would show unless the user may list it, and the one
//     a file's name or path is read in unless the user may pass through it. So a path to
//     a file in a folder the user may enter but not list (mode 311) names that file.
//   - Blanks (and other white space) at either end are dropped, unless the name with them is
//     there as it stands (a file the user picked in the list); only blanks: refused.
//   - The name of a folder that is there ("..", a subfolder) shows that folder.
//   - Open: the name as it stands, or with "." + the default suffix when it has no dot and
//     is not there itself; a name that is not there is refused.
//   - Save: the default suffix goes to a name without a dot, or, with bAlwaysSuffix, to every
//     name that does not end in exactly "." + the suffix (x.txt -> x.txt.kzas); a name over
//     NAME_MAX bytes is refused; bExists says the file is there (the dialog asks before it is
//     replaced).
#pragma once

#include "platform/WinTypes.h"

#include <QString>

class CTypedFileName
{
public:
    struct Rules
    {
        bool bOpen = true;
        QString strSuffix;          // the default suffix, without its dot; may be empty
        bool bAlwaysSuffix = false; // save: every name gets it unless it ends in "." + it
    };

    enum class Kind { File, Folder, Refused };
    enum class Refusal { None, Blank, NoFolder, Unreadable, TooLong, NotFound };

    // strFolder: the folder the dialog shows; strTyped: the field's text, not empty.
    static CTypedFileName Read(const QString& strFolder, const QString& strTyped,
                               const Rules& rules);

    // The message of a refusal, in the interface language; empty for none.
    QString RefusalText() const;

    Kind eKind = Kind::Refused;
    QString strPath;                   // File: the file; Folder: the folder to show
    QString strName;                   // the name as it is taken (also in a refusal)
    QString strFolder;                 // the folder the name was read in; NoFolder: the
                                       // folder that is not there; Unreadable: the
                                       // folder that cannot be read (listed or passed)
    bool bExists = false;              // File: something is there under that name
    Refusal eRefusal = Refusal::Blank; // Refused: why

    // Longest file name the file systems take, in bytes (UTF-8).
    static constexpr int kMaxNameBytes = 255;
};
