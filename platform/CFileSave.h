// Saving a whole file so that it is never destroyed by what the save cannot handle: the PC
// preset files and the settings file.
//
// What is at the path is examined without opening it (lstat, then stat for what a link
// names, so that a device node or a named pipe is never opened for reading or writing),
// and again just before the rename: a regular file is replaced through a temporary beside
// it, written whole and synced to disk before the rename (a file system held in memory has
// no disk to sync to), so a reader sees the old file or the new one and never half of one;
// a path where nothing is yet is created the same way.
// A symbolic link is followed to the regular file it names, which is replaced while the
// link stays a link. Anything else is refused before anything is written: a named pipe, a
// device node, a folder, a socket, a link to one of those, a link to nothing and a loop of
// links. So is a file that its user may not write. The replaced file's permissions (and,
// for root, its owner) carry over to the new one.
#pragma once

#include "platform/IFileSystem.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>

class CFileSave
{
public:
    // What a save of a path would replace.
    struct Target
    {
        enum class Kind {
            Missing, // nothing there yet: the save creates the file
            Regular, // a regular file, or a link to one
            Refused, // anything else: never written
        };
        Kind eKind = Kind::Missing;
        std::filesystem::path file; // what is written: the path, or the file its link names
        struct stat st = {};        // the regular file's (Kind::Regular)
        std::string strReason;      // why it is refused ("is not a regular file")
    };
    static Target Examine(const std::filesystem::path& path,
                          IFileSystem& files = PosixFileSystem());

    struct Result
    {
        bool bSaved = false;
        bool bRefused = false;       // the target is not a regular file: nothing was written
        std::string strError;        // what went wrong: the reason, or the step and its error
        struct stat written = {};    // the new file as written (bSaved)
        std::filesystem::path aside; // where the old file was set aside, if it was
    };
    // Writes bytes as the whole file at path. With strAsideSuffix, a file that is there is
    // kept under its name followed by the suffix (never over another file: "-2", "-3" ...
    // are added until the name is free) when the new one takes its place, and the new one
    // is made readable and writable to its owner.
    // The calls go to files (the system's own file system unless a test gives another).
    static Result Write(const std::filesystem::path& path, std::string_view bytes,
                        const std::string& strAsideSuffix = {},
                        IFileSystem& files = PosixFileSystem());
};
