// The file system calls of the safe save and the settings store, behind one interface, so
// that the fuzz target can run them over files held in memory (a system call costs more
// than the parsing of a small settings file). The program uses PosixFileSystem(), which
// makes the system calls of the same names. Every call answers as its system call does:
// -1 (or false, or an empty string) with errno set on failure.
#pragma once

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class IFileSystem
{
public:
    virtual ~IFileSystem() = default;

    // fstatat without following a link (lstat), and stat.
    virtual int Lstat(const char* pszPath, struct stat& st) = 0;
    virtual int Stat(const char* pszPath, struct stat& st) = 0;
    // The path with every link resolved; empty on failure.
    virtual std::string RealPath(const char* pszPath) = 0;
    // faccessat(W_OK, AT_EACCESS): 0 when the caller may write the file.
    virtual int AccessWrite(const char* pszPath) = 0;
    virtual int Open(const char* pszPath, int nFlags, mode_t nMode = 0) = 0;
    virtual int Fstat(int fd, struct stat& st) = 0;
    // False for a file system held only in memory, where a sync does nothing.
    virtual bool OnDisk(int fd) = 0;
    virtual ssize_t Read(int fd, void* pBuffer, std::size_t nBytes) = 0;
    virtual ssize_t Write(int fd, const void* pBytes, std::size_t nBytes) = 0;
    virtual int Fchmod(int fd, mode_t nMode) = 0;
    virtual int Fchown(int fd, uid_t uid, gid_t gid) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Flock(int fd, int nOperation) = 0;
    virtual int Rename(const char* pszFrom, const char* pszTo) = 0;
    // rename that fails with EEXIST where something is at pszTo already.
    virtual int RenameNoReplace(const char* pszFrom, const char* pszTo) = 0;
    virtual int Link(const char* pszFrom, const char* pszTo) = 0;
    virtual int Unlink(const char* pszPath) = 0;
    // Creates the folder and the ones above it that are missing; errors are ignored.
    virtual void CreateDirectories(const std::filesystem::path& folder) = 0;
};

// The system's own file system.
IFileSystem& PosixFileSystem();

// A descriptor of a file system, closed there when it goes out of scope.
class CFileSystemFd
{
public:
    explicit CFileSystemFd(IFileSystem& fs, int fd = -1) : m_fs(fs), m_fd(fd) {}
    ~CFileSystemFd()
    {
        if (m_fd >= 0)
            m_fs.Close(m_fd);
    }
    CFileSystemFd(const CFileSystemFd&) = delete;
    CFileSystemFd& operator=(const CFileSystemFd&) = delete;

    int Get() const { return m_fd; }
    // Closes the one held and holds fd.
    void Reset(int fd)
    {
        if (m_fd >= 0)
            m_fs.Close(m_fd);
        m_fd = fd;
    }
    // Closes now; false when the close reported an error.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || m_fs.Close(fd) == 0;
    }

private:
    IFileSystem& m_fs;
    int m_fd;
};
