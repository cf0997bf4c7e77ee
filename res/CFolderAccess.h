// Whether the user can read a folder: list what is in it (read permission) and reach the
// entries in it (search permission). The file dialogs (the folder they start in and every
// folder they move to), the names and paths typed into them, the remembered folders of the
// PC files and the firmware, and the firmware dialog's file field all ask here, so that a
// folder the user cannot read is told as such everywhere and never taken for a missing one.
//
// stat(2) says whether a folder is there; faccessat(2) with AT_EACCESS whether this thread
// may read and search it, with its effective ids and capabilities (plain access(2) would give
// a root process back every capability it holds, whatever the thread dropped). A folder
// behind one that may not be searched cannot be read either: whether it is there cannot be
// told. Root reads and searches every folder of a local file system whatever its mode bits.
#pragma once

#include <QString>

class CFolderAccess
{
public:
    enum class State {
        Readable,
        Unreadable, // there (or behind a folder that may not be searched), not to be read
        Missing,    // nothing there, or not a folder
    };

    static State Of(const QString& strFolder);
    static bool IsReadable(const QString& strFolder) { return Of(strFolder) == State::Readable; }
};
