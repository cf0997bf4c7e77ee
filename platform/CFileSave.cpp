#include "platform/CFileSave.h"

#include "platform/IFileSystem.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Kind = CFileSave::Target::Kind;

std::string ErrorText(int nError)
{
    return std::strerror(nError);
}

CFileSave::Target Refused(CFileSave::Target target, std::string strReason)
{
    target.eKind = Kind::Refused;
    target.strReason = std::move(strReason);
    return target;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What is at path itself, a link not followed (lstat: nothing is opened).
CFileSave::Target ExamineName(IFileSystem& files, const fs::path& path)
{
    CFileSave::Target target;
    if (files.Lstat(path.c_str(), target.st) != 0) {
        if (errno != ENOENT)
            return Refused(target, "cannot be examined (" + ErrorText(errno) + ")");
        target.file = path;
        return target;
    }
    if (!S_ISREG(target.st.st_mode))
        return Refused(target, {}); // a link here is for the caller to follow
    target.eKind = Kind::Regular;
    target.file = path;
    return target;
}

bool WriteAll(IFileSystem& files, int fd, std::string_view bytes)
{
    std::size_t nDone = 0;
    while (nDone < bytes.size()) {
        const ssize_t n = files.Write(fd, bytes.data() + nDone, bytes.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        nDone += static_cast<std::size_t>(n);
    }
    return true;
}

// Keeps the file at file under a free name of aside's (aside, aside-2, ...) while it stays
// at file too: a second link where the file system has them, so that file is never missing.
// The name kept, or empty when it could not be done (errno says why).
fs::path KeepAside(IFileSystem& files, const fs::path& file, const std::string& strAside)
{
    for (int n = 1; n <= 100; ++n) {
        const std::string strName = n == 1 ? strAside : strAside + "-" + std::to_string(n);
        if (files.Link(file.c_str(), strName.c_str()) == 0)
            return strName;
        if (errno == EEXIST)
            continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK)
            return {};
        // No hard links here: the file itself moves aside, never over another one.
        if (files.RenameNoReplace(file.c_str(), strName.c_str()) == 0)
            return strName;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

} // namespace

CFileSave::Target CFileSave::Examine(const fs::path& path, IFileSystem& files)
{
    Target target = ExamineName(files, path);
    if (target.eKind != Kind::Refused || !target.strReason.empty())
        return target;
    if (!S_ISLNK(target.st.st_mode))
        return Refused(target, "is not a regular file");

    // A link: what it names at the end of the chain.
    struct stat st = {};
    if (files.Stat(path.c_str(), st) != 0) {
        if (errno == ENOENT)
            return Refused(target, "is a link to nothing");
        if (errno == ELOOP)
            return Refused(target, "is a loop of links");
        return Refused(target, "cannot be examined (" + ErrorText(errno) + ")");
    }
    if (!S_ISREG(st.st_mode))
        return Refused(target, "links to something that is not a regular file");
    const std::string strReal = files.RealPath(path.c_str());
    if (strReal.empty())
        return Refused(target, "cannot be examined (" + ErrorText(errno) + ")");
    Target file = ExamineName(files, strReal);
    if (file.eKind != Kind::Regular || !SameFile(file.st, st))
        return Refused(target, "changed while it was examined");
    return file;
}

CFileSave::Result CFileSave::Write(const fs::path& path, std::string_view bytes,
                                   const std::string& strAsideSuffix, IFileSystem& files)
{
    Result result;
    const Target target = Examine(path, files);
    if (target.eKind == Kind::Refused) {
        result.bRefused = true;
        result.strError = target.strReason;
        return result;
    }
    const fs::path& file = target.file;
    // A file its user may not write is not replaced, although the folder would allow it.
    if (target.eKind == Kind::Regular && files.AccessWrite(file.c_str()) != 0) {
        result.strError = "cannot write " + file.string() + " (" + ErrorText(errno) + ")";
        return result;
    }

    // A file set aside is replaced by one its owner can read and write again (it may have
    // been set aside because the program could not read it); a replaced one keeps its
    // permissions. The temporary is created with them, so that it is never readable to more
    // users than the file was, and is changed below only where the umask took bits away.
    const bool bKeepMode = target.eKind == Kind::Regular;
    const mode_t nMode =
        bKeepMode ? (target.st.st_mode & 0777) | (strAsideSuffix.empty() ? 0 : 0600) : 0666;

    // A fresh temporary beside the file: created here, never one that was left there.
    static std::atomic<unsigned> s_nCounter{0};
    std::string strTmp;
    CFileSystemFd fd(files);
    for (int nTry = 0; nTry < 100 && fd.Get() < 0; ++nTry) {
        strTmp = file.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                 std::to_string(s_nCounter++);
        fd.Reset(files.Open(strTmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            nMode));
        if (fd.Get() < 0 && errno != EEXIST)
            break;
    }
    auto fail = [&](const std::string& strWhat, int nError) {
        result.strError = strWhat + " (" + ErrorText(nError) + ")";
        files.Unlink(strTmp.c_str());
        return result;
    };
    if (fd.Get() < 0) {
        result.strError = "cannot create " + strTmp + " (" + ErrorText(errno) + ")";
        return result;
    }
    if (!WriteAll(files, fd.Get(), bytes))
        return fail("cannot write " + strTmp, errno);
    // Its size and modification time are final once written (the permissions and the owner
    // below change neither).
    if (files.Fstat(fd.Get(), result.written) != 0)
        return fail("cannot examine " + strTmp, errno);
    if (bKeepMode && (result.written.st_mode & 0777) != nMode) {
        if (files.Fchmod(fd.Get(), nMode) != 0)
            return fail("cannot set the permissions of " + strTmp, errno);
        result.written.st_mode = (result.written.st_mode & ~mode_t{0777}) | nMode;
    }
    // Only root can give a file to its owner, and only a file that is not its owner's yet
    // needs it; others keep their own. Before the sync, so that the owner is on disk too.
    if (target.eKind == Kind::Regular &&
        (result.written.st_uid != target.st.st_uid || result.written.st_gid != target.st.st_gid) &&
        ::geteuid() == 0 && files.Fchown(fd.Get(), target.st.st_uid, target.st.st_gid) == 0) {
        result.written.st_uid = target.st.st_uid;
        result.written.st_gid = target.st.st_gid;
    }
    // A file system in memory loses everything at a restart anyway: nothing to sync there.
    const bool bDurable = files.OnDisk(fd.Get());
    if (bDurable && files.Fsync(fd.Get()) != 0)
        return fail("cannot sync " + strTmp, errno);
    if (!fd.Close())
        return fail("cannot close " + strTmp, errno);

    // What is at the file now must still be a regular file or nothing: the rename would
    // replace anything else.
    const Target now = ExamineName(files, file);
    if (now.eKind == Kind::Refused) {
        files.Unlink(strTmp.c_str());
        result.bRefused = true;
        result.strError = now.strReason.empty() ? "is no longer a regular file" : now.strReason;
        return result;
    }
    if (!strAsideSuffix.empty() && now.eKind == Kind::Regular) {
        result.aside = KeepAside(files, file, file.string() + strAsideSuffix);
        if (result.aside.empty())
            return fail("cannot set " + file.string() + " aside", errno);
    }
    if (files.Rename(strTmp.c_str(), file.c_str()) != 0) {
        const int nError = errno;
        if (!result.aside.empty()) {
            // Back where it was if it moved; a second link is only a name too many.
            if (files.Link(result.aside.c_str(), file.c_str()) == 0 || errno == EEXIST)
                files.Unlink(result.aside.c_str());
            else
                files.RenameNoReplace(result.aside.c_str(), file.c_str());
            result.aside.clear();
        }
        return fail("cannot rename " + strTmp, nError);
    }
    // The rename itself reaches the disk with the folder.
    if (bDurable) {
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (const CFileSystemFd dir(files,
                                    files.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            dir.Get() >= 0)
            files.Fsync(dir.Get());
    }
    result.bSaved = true;
    return result;
}
