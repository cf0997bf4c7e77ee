// Regular files held in memory, answering the calls of IFileSystem as the system does for
// regular files in one folder: the settings store and the safe save run over it without a
// system call (the settings fuzz target's inputs; the corpus replay runs each over the real
// file system too and requires the same). No folders, links or special files: a path names
// a regular file or nothing. Permissions are those of the files' owner, the umask is 022,
// and every change moves the clock on by a nanosecond, so that no two changes share a time.
#pragma once

#include "platform/IFileSystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CMemoryFileSystem final : public IFileSystem
{
public:
    int Lstat(const char* pszPath, struct stat& st) override;
    int Stat(const char* pszPath, struct stat& st) override;
    std::string RealPath(const char* pszPath) override;
    int AccessWrite(const char* pszPath) override;
    int Open(const char* pszPath, int nFlags, mode_t nMode) override;
    int Fstat(int fd, struct stat& st) override;
    bool OnDisk(int fd) override;
    ssize_t Read(int fd, void* pBuffer, std::size_t nBytes) override;
    ssize_t Write(int fd, const void* pBytes, std::size_t nBytes) override;
    int Fchmod(int fd, mode_t nMode) override;
    int Fchown(int fd, uid_t uid, gid_t gid) override;
    int Fsync(int fd) override;
    int Close(int fd) override;
    int Flock(int fd, int nOperation) override;
    int Rename(const char* pszFrom, const char* pszTo) override;
    int RenameNoReplace(const char* pszFrom, const char* pszTo) override;
    int Link(const char* pszFrom, const char* pszTo) override;
    int Unlink(const char* pszPath) override;
    void CreateDirectories(const std::filesystem::path& folder) override;

    // The paths where a file is, in order, and how many descriptors are open.
    std::vector<std::string> Paths() const;
    std::size_t OpenCount() const { return m_open.size(); }

private:
    struct Inode
    {
        std::string bytes;
        mode_t nMode = 0;
        ino_t ino = 0;
        uid_t uid = 0;
        gid_t gid = 0;
        nlink_t nLinks = 0;
        timespec mtime{};
        timespec ctime{};
    };
    struct Handle
    {
        std::shared_ptr<Inode> pInode;
        std::size_t nOffset = 0;
        bool bRead = false;
        bool bWrite = false;
    };

    timespec Tick();
    Handle* Find(int fd);
    int StatOf(const char* pszPath, struct stat& st);
    static void Fill(const Inode& inode, struct stat& st);
    int Move(const char* pszFrom, const char* pszTo, bool bReplace);

    std::map<std::string, std::shared_ptr<Inode>> m_files;
    std::map<int, Handle> m_open;
    int m_nNextFd = 3;
    ino_t m_nNextIno = 1;
    long long m_nClock = 0;
};
