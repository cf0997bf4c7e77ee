/*
 * Holds a folder of regular files as a map from path to shared Inode, with open descriptors kept
 * apart in a map from number to Handle. A Handle holds its own shared pointer to the Inode, so a
 * file renamed over or unlinked while open stays readable and writable through that descriptor, as
 * on a real system. Each call that changes bytes, mode, owner or names takes a fresh time from
 * Tick. Errors come back as -1 with errno set, the shape of a failing system call.
 */
#include "CMemoryFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace {

// Applied only to files that Open creates; Fchmod masks the mode it is given to 0777 and nothing
// more.
constexpr mode_t UMASK = 022;

int Fail(int nError)
{
    errno = nError;
    return -1;
}

} // namespace

// The first call gives {1700000000, 1}; a clock of 1'000'000'001 gives {1700000001, 1}, so the
// times rise strictly however many changes come.
timespec CMemoryFileSystem::Tick()
{
    ++m_nClock;
    return timespec{static_cast<time_t>(1'700'000'000 + m_nClock / 1'000'000'000),
                    static_cast<long>(m_nClock % 1'000'000'000)};
}

CMemoryFileSystem::Handle* CMemoryFileSystem::Find(int fd)
{
    const auto it = m_open.find(fd);
    return it == m_open.end() ? nullptr : &it->second;
}

// Every file reports S_IFREG on device 1. The access time copies mtime because reads never call
// Tick.
void CMemoryFileSystem::Fill(const Inode& inode, struct stat& st)
{
    st = {};
    st.st_dev = 1;
    st.st_ino = inode.ino;
    st.st_mode = S_IFREG | inode.nMode;
    st.st_nlink = inode.nLinks;
    st.st_uid = inode.uid;
    st.st_gid = inode.gid;
    st.st_size = static_cast<off_t>(inode.bytes.size());
    st.st_mtim = inode.mtime;
    st.st_ctim = inode.ctime;
    st.st_atim = inode.mtime;
}

// Lstat and Stat both end here; with no links of the symbolic kind the two answer alike.
int CMemoryFileSystem::StatOf(const char* pszPath, struct stat& st)
{
    const auto it = m_files.find(pszPath);
    if (it == m_files.end())
        return Fail(ENOENT);
    Fill(*it->second, st);
    return 0;
}

int CMemoryFileSystem::Lstat(const char* pszPath, struct stat& st)
{
    return StatOf(pszPath, st);
}

int CMemoryFileSystem::Stat(const char* pszPath, struct stat& st)
{
    return StatOf(pszPath, st);
}

// A present path comes back unchanged; a missing one gives an empty string with errno ENOENT.
std::string CMemoryFileSystem::RealPath(const char* pszPath)
{
    if (m_files.count(pszPath) == 0) {
        errno = ENOENT;
        return {};
    }
    return pszPath;
}

int CMemoryFileSystem::AccessWrite(const char* pszPath)
{
    const auto it = m_files.find(pszPath);
    if (it == m_files.end())
        return Fail(ENOENT);
    return (it->second->nMode & S_IWUSR) != 0 ? 0 : Fail(EACCES);
}

// Only the owner's read and write bits are checked, and O_RDWR needs both. Descriptors are
// numbered from 3 up and never reused.
int CMemoryFileSystem::Open(const char* pszPath, int nFlags, mode_t nMode)
{
    const int nAccess = nFlags & O_ACCMODE;
    auto it = m_files.find(pszPath);
    // O_DIRECTORY always fails: ENOTDIR when the path names a file, ENOENT when it names nothing.
    if ((nFlags & O_DIRECTORY) != 0)
        return Fail(it == m_files.end() ? ENOENT : ENOTDIR);
    if (it == m_files.end()) {
        if ((nFlags & O_CREAT) == 0)
            return Fail(ENOENT);
        auto pInode = std::make_shared<Inode>();
        // With the umask of 022, a mode of 0666 becomes 0644 and 0777 becomes 0755.
        pInode->nMode = nMode & 0777 & ~UMASK;
        pInode->ino = m_nNextIno++;
        pInode->nLinks = 1;
        pInode->mtime = pInode->ctime = Tick();
        it = m_files.emplace(pszPath, std::move(pInode)).first;
    } else {
        // O_EXCL counts only together with O_CREAT.
        if ((nFlags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL))
            return Fail(EEXIST);
        const Inode& inode = *it->second;
        if ((nAccess != O_WRONLY && (inode.nMode & S_IRUSR) == 0) ||
            (nAccess != O_RDONLY && (inode.nMode & S_IWUSR) == 0))
            return Fail(EACCES);
        // Truncating an empty file changes nothing, so its times stay as they were.
        if ((nFlags & O_TRUNC) != 0 && nAccess != O_RDONLY && !inode.bytes.empty()) {
            it->second->bytes.clear();
            it->second->mtime = it->second->ctime = Tick();
        }
    }
    const int fd = m_nNextFd++;
    m_open[fd] = Handle{it->second, 0, nAccess != O_WRONLY, nAccess != O_RDONLY};
    return fd;
}

int CMemoryFileSystem::Fstat(int fd, struct stat& st)
{
    const Handle* pOpen = Find(fd);
    if (pOpen == nullptr)
        return Fail(EBADF);
    Fill(*pOpen->pInode, st);
    return 0;
}

bool CMemoryFileSystem::OnDisk(int)
{
    return false;
}

// An offset past the end is clamped: with 10 bytes at offset 8, a read of 5 gives 2 and leaves the
// offset at 10; at the end it gives 0.
ssize_t CMemoryFileSystem::Read(int fd, void* pBuffer, std::size_t nBytes)
{
    Handle* pOpen = Find(fd);
    if (pOpen == nullptr || !pOpen->bRead)
        return Fail(EBADF);
    const std::string& bytes = pOpen->pInode->bytes;
    const std::size_t nAt = std::min(pOpen->nOffset, bytes.size());
    const std::size_t n = std::min(nBytes, bytes.size() - nAt);
    if (n > 0)
        std::memcpy(pBuffer, bytes.data() + nAt, n);
    pOpen->nOffset = nAt + n;
    return static_cast<ssize_t>(n);
}

ssize_t CMemoryFileSystem::Write(int fd, const void* pBytes, std::size_t nBytes)
{
    Handle* pOpen = Find(fd);
    if (pOpen == nullptr || !pOpen->bWrite)
        return Fail(EBADF);
    std::string& bytes = pOpen->pInode->bytes;
    // Writing past the end fills the gap with zero bytes, as a seek beyond the end does on a real
    // file.
    if (bytes.size() < pOpen->nOffset + nBytes)
        bytes.resize(pOpen->nOffset + nBytes);
    if (nBytes > 0)
        std::memcpy(bytes.data() + pOpen->nOffset, pBytes, nBytes);
    pOpen->nOffset += nBytes;
    // Even a write of zero bytes moves the times on.
    pOpen->pInode->mtime = pOpen->pInode->ctime = Tick();
    return static_cast<ssize_t>(nBytes);
}

int CMemoryFileSystem::Fchmod(int fd, mode_t nMode)
{
    Handle* pOpen = Find(fd);
    if (pOpen == nullptr)
        return Fail(EBADF);
    pOpen->pInode->nMode = nMode & 0777;
    pOpen->pInode->ctime = Tick();
    return 0;
}

int CMemoryFileSystem::Fchown(int fd, uid_t uid, gid_t gid)
{
    Handle* pOpen = Find(fd);
    if (pOpen == nullptr)
        return Fail(EBADF);
    pOpen->pInode->uid = uid;
    pOpen->pInode->gid = gid;
    pOpen->pInode->ctime = Tick();
    return 0;
}

int CMemoryFileSystem::Fsync(int fd)
{
    return Find(fd) == nullptr ? Fail(EBADF) : 0;
}

// The Inode lives on while a path or another Handle still holds it.
int CMemoryFileSystem::Close(int fd)
{
    return m_open.erase(fd) == 0 ? Fail(EBADF) : 0;
}

int CMemoryFileSystem::Flock(int fd, int)
{
    return Find(fd) == nullptr ? Fail(EBADF) : 0; // one process: the lock is always free
}

int CMemoryFileSystem::Move(const char* pszFrom, const char* pszTo, bool bReplace)
{
    const auto itFrom = m_files.find(pszFrom);
    if (itFrom == m_files.end())
        return Fail(ENOENT);
    const auto itTo = m_files.find(pszTo);
    if (itTo != m_files.end()) {
        if (!bReplace)
            return Fail(EEXIST);
        // Both names stay in place and 0 comes back.
        if (itTo->second == itFrom->second)
            return 0; // two names of one file: nothing happens
        // The replaced Inode loses its link here; a descriptor still open on it keeps its bytes.
        --itTo->second->nLinks;
    }
    // The name moves rather than the file gaining one, so nLinks is left alone.
    std::shared_ptr<Inode> pInode = std::move(itFrom->second);
    m_files.erase(itFrom);
    pInode->ctime = Tick();
    m_files[pszTo] = std::move(pInode);
    return 0;
}

int CMemoryFileSystem::Rename(const char* pszFrom, const char* pszTo)
{
    return Move(pszFrom, pszTo, true);
}

int CMemoryFileSystem::RenameNoReplace(const char* pszFrom, const char* pszTo)
{
    return Move(pszFrom, pszTo, false);
}

int CMemoryFileSystem::Link(const char* pszFrom, const char* pszTo)
{
    const auto itFrom = m_files.find(pszFrom);
    if (itFrom == m_files.end())
        return Fail(ENOENT);
    if (m_files.count(pszTo) != 0)
        return Fail(EEXIST);
    ++itFrom->second->nLinks;
    itFrom->second->ctime = Tick();
    // Both names share one Inode, so a write through either shows under the other.
    m_files.emplace(pszTo, itFrom->second);
    return 0;
}

int CMemoryFileSystem::Unlink(const char* pszPath)
{
    const auto it = m_files.find(pszPath);
    if (it == m_files.end())
        return Fail(ENOENT);
    // Descriptors open on the file keep it readable after its name is gone.
    --it->second->nLinks;
    it->second->ctime = Tick();
    m_files.erase(it);
    return 0;
}

void CMemoryFileSystem::CreateDirectories(const std::filesystem::path&) {}

// In the map's sorted order of paths.
std::vector<std::string> CMemoryFileSystem::Paths() const
{
    std::vector<std::string> paths;
    paths.reserve(m_files.size());
    for (const auto& [strPath, pInode] : m_files)
        paths.push_back(strPath);
    return paths;
}
