/*
 * Implements IFileSystem with the real system calls, through one shared instance. Each method
 * forwards to its namesake and passes the return value and errno through unchanged.
 */
#include "platform/IFileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/magic.h>
#include <memory>
#include <sys/file.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

class CPosixFileSystem final : public IFileSystem
{
public:
    int Lstat(const char* pszPath, struct stat& st) override
    {
        // AT_SYMLINK_NOFOLLOW reports on a link itself rather than on its target, as lstat does.
        return ::fstatat(AT_FDCWD, pszPath, &st, AT_SYMLINK_NOFOLLOW);
    }
    int Stat(const char* pszPath, struct stat& st) override { return ::stat(pszPath, &st); }
    std::string RealPath(const char* pszPath) override
    {
        // With a null buffer, realpath allocates the result with malloc. The unique_ptr frees it
        // on every path, and a null result gives an empty string with realpath's errno left in
        // place.
        const std::unique_ptr<char, decltype(&std::free)> pszReal(::realpath(pszPath, nullptr),
                                                                  &std::free);
        return pszReal == nullptr ? std::string() : std::string(pszReal.get());
    }
    int AccessWrite(const char* pszPath) override
    {
        // AT_EACCESS checks with the effective user and group ids, not the real ones.
        return ::faccessat(AT_FDCWD, pszPath, W_OK, AT_EACCESS);
    }
    int Open(const char* pszPath, int nFlags, mode_t nMode) override
    {
        return ::open(pszPath, nFlags, nMode);
    }
    int Fstat(int fd, struct stat& st) override { return ::fstat(fd, &st); }
    bool OnDisk(int fd) override
    {
        struct statfs fs = {};
        // A failed fstatfs counts as on disk, so the caller syncs anyway.
        if (::fstatfs(fd, &fs) != 0)
            return true; // when it cannot be told, sync
        // Only tmpfs and ramfs count as memory-held; every other type, unknown ones included,
        // counts as disk.
        return fs.f_type != TMPFS_MAGIC && fs.f_type != RAMFS_MAGIC;
    }
    ssize_t Read(int fd, void* pBuffer, std::size_t nBytes) override
    {
        return ::read(fd, pBuffer, nBytes);
    }
    ssize_t Write(int fd, const void* pBytes, std::size_t nBytes) override
    {
        return ::write(fd, pBytes, nBytes);
    }
    int Fchmod(int fd, mode_t nMode) override { return ::fchmod(fd, nMode); }
    int Fchown(int fd, uid_t uid, gid_t gid) override { return ::fchown(fd, uid, gid); }
    int Fsync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int Flock(int fd, int nOperation) override { return ::flock(fd, nOperation); }
    int Rename(const char* pszFrom, const char* pszTo) override { return ::rename(pszFrom, pszTo); }
    int RenameNoReplace(const char* pszFrom, const char* pszTo) override
    {
        // RENAME_NOREPLACE makes the existence check and the rename one atomic step.
        return ::renameat2(AT_FDCWD, pszFrom, AT_FDCWD, pszTo, RENAME_NOREPLACE);
    }
    int Link(const char* pszFrom, const char* pszTo) override { return ::link(pszFrom, pszTo); }
    int Unlink(const char* pszPath) override { return ::unlink(pszPath); }
    void CreateDirectories(const std::filesystem::path& folder) override
    {
        std::error_code ec;
        // The error_code overload keeps create_directories from throwing; the error is then
        // dropped.
        std::filesystem::create_directories(folder, ec);
    }
};

} // namespace

IFileSystem& PosixFileSystem()
{
    static CPosixFileSystem s_fs;
    return s_fs;
}
