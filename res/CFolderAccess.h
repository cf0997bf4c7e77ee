// Whether the user's rights let a folder be used as asked: listed (what is in it shown, which
// takes read and search permission) or passed through (an entry in it reached by its name,
// which takes search permission alone). The file dialogs (the folder they start in and every
// folder they move to), the names and paths typed into them, the remembered folders of the PC
// files and the firmware, and the firmware dialog's file field all ask here, so that a folder
// the user cannot read is told as such everywhere and never taken for a missing one, and a
// folder the user may enter but not list (mode 311) still takes a path typed to a file in it.
//
// stat(2) says whether a folder is there; faccessat(2) with AT_EACCESS whether this thread
// may read and search it, with its effective ids and capabilities (plain access(2) would give
// a root process back every capability it holds, whatever the thread dropped). A folder
// behind one that may not be searched cannot be used either way: whether it is there cannot
// be told. Root reads and searches every folder of a local file system whatever its mode bits.
#pragma once

#include <QString>

class CFolderAccess
{
public:
    enum class Use {
        List,        // show what is in it: read and search permission
        PassThrough, // reach an entry in it by its name: search permission
    };
    enum class State {
        Readable,   // the user may use it so
        Unreadable, // there (or behind a folder that may not be searched), not to be used so
        Missing,    // nothing there, or not a folder
    };

    static State Of(const QString& strFolder, Use eUse);
    static bool IsReadable(const QString& strFolder, Use eUse)
    {
        return Of(strFolder, eUse) == State::Readable;
    }
};
