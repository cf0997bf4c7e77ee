/*
 * Classifies a folder path for one use by first statting it and then checking the needed
 * permission against the thread's effective rights.
 */
#include "res/CFolderAccess.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFolderAccess::State CFolderAccess::Of(const QString& strFolder, Use eUse)
{
    if (strFolder.isEmpty())
        return State::Missing;
    const QByteArray path = QFile::encodeName(strFolder);
    struct stat info
    {
    };
    // EACCES means a folder on the way may not be searched, so the result is Unreadable; any other
    // failure counts as Missing.
    if (::stat(path.constData(), &info) != 0)
        return errno == EACCES ? State::Unreadable : State::Missing;
    if (!S_ISDIR(info.st_mode))
        return State::Missing;
    const int nNeeded = eUse == Use::List ? R_OK | X_OK : X_OK;
    return ::faccessat(AT_FDCWD, path.constData(), nNeeded, AT_EACCESS) == 0 ? State::Readable
                                                                             : State::Unreadable;
}
