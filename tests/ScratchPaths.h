// The file tests' hostile paths: a scratch folder of the test's own, the things a save must
// not destroy made in it (a named pipe, a character device node, links, an unreadable
// file), and what every entry of the folder is, taken before and after: its type, its
// content (a regular file's bytes, a link's target), its permissions and device number.
// No test touches anything outside its folder.
#pragma once

#include "FileModesBind.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace scratch {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, removed with everything in it.
class CFolder
{
public:
    CFolder()
    {
        std::string strTemplate = (fs::temp_directory_path() / "vxm350-scratch-XXXXXX").string();
        if (::mkdtemp(strTemplate.data()) != nullptr)
            m_path = strTemplate;
    }
    ~CFolder()
    {
        std::error_code ec;
        if (!m_path.empty()) {
            fs::permissions(m_path, fs::perms::owner_all, ec);
            fs::remove_all(m_path, ec);
        }
    }
    CFolder(const CFolder&) = delete;
    CFolder& operator=(const CFolder&) = delete;

    bool IsValid() const { return !m_path.empty(); }
    const fs::path& Path() const { return m_path; }
    fs::path operator/(const std::string& strName) const { return m_path / strName; }

private:
    fs::path m_path;
};

struct EntryState
{
    std::string strType;    // "regular", "fifo", "char device", "folder", "link", "socket", ...
    std::string strContent; // a regular file's bytes, a link's target
    unsigned nMode = 0;     // permission bits
    unsigned nMajor = 0;    // a device node's number
    unsigned nMinor = 0;
    bool operator==(const EntryState&) const = default;
};

inline void PrintTo(const EntryState& s, std::ostream* pOut)
{
    *pOut << s.strType << " mode " << std::oct << s.nMode << std::dec;
    if (s.strType == "char device")
        *pOut << " " << s.nMajor << ":" << s.nMinor;
    if (s.strType == "link")
        *pOut << " -> " << s.strContent;
    else if (s.strType == "regular")
        *pOut << ", " << s.strContent.size() << " bytes"
              << (s.strContent.size() <= 60 ? " \"" + s.strContent + "\"" : std::string());
}

// A regular file's bytes; one the test cannot read (mode 200 to a user) is opened to its
// owner for the read and closed again.
inline std::string Content(const fs::path& path, unsigned nMode)
{
    auto read = [&](std::string& str) {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        std::ostringstream text;
        text << in.rdbuf();
        str = text.str();
        return true;
    };
    std::string str;
    if (read(str))
        return str;
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::add, ec);
    if (!read(str))
        str = "<unreadable>";
    fs::permissions(path, static_cast<fs::perms>(nMode), ec);
    return str;
}

inline EntryState Entry(const fs::path& path)
{
    EntryState s;
    struct stat st = {};
    if (::lstat(path.c_str(), &st) != 0) {
        s.strType = "missing";
        return s;
    }
    s.nMode = st.st_mode & 07777;
    switch (st.st_mode & S_IFMT) {
    case S_IFREG:
        s.strType = "regular";
        s.strContent = Content(path, s.nMode);
        break;
    case S_IFLNK:
        s.strType = "link";
        s.strContent = fs::read_symlink(path).string();
        s.nMode = 0; // a link's own mode means nothing
        break;
    case S_IFIFO:
        s.strType = "fifo";
        break;
    case S_IFCHR:
        s.strType = "char device";
        s.nMajor = major(st.st_rdev);
        s.nMinor = minor(st.st_rdev);
        break;
    case S_IFDIR:
        s.strType = "folder";
        break;
    case S_IFSOCK:
        s.strType = "socket";
        break;
    default:
        s.strType = "other";
        break;
    }
    return s;
}

// Every entry of the folder by name (not descending into folders).
using FolderState = std::map<std::string, EntryState>;

inline FolderState Folder(const fs::path& folder)
{
    FolderState state;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        state[entry.path().filename().string()] = Entry(entry.path());
    return state;
}

// Makes a character device node at path with the null device's number; false, with the
// reason in *pstrWhy, where this user cannot (making device nodes is root's).
inline bool MakeDeviceNode(const fs::path& path, std::string* pstrWhy)
{
    if (::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0)
        return true;
    *pstrWhy = "device nodes cannot be made here (" + std::string(std::strerror(errno)) +
               "; making them takes root)";
    return false;
}

// What a save must refuse and leave as it is, each made as folder/strName: a named pipe, a
// character device node (root only), a folder, a link to each of those, a link to nothing
// and a loop of links. make returns false, with the reason, where it cannot be made.
struct HostileKind
{
    const char* pszName;
    std::function<bool(const fs::path& folder, const std::string& strName, std::string* pstrWhy)>
        make;
};

inline const std::vector<HostileKind>& HostileKinds()
{
    static const std::vector<HostileKind> kinds = [] {
        auto fifo = [](const fs::path& path, std::string* pstrWhy) {
            if (::mkfifo(path.c_str(), 0640) == 0)
                return true;
            *pstrWhy = std::strerror(errno);
            return false;
        };
        auto folder = [](const fs::path& path, std::string* pstrWhy) {
            if (::mkdir(path.c_str(), 0750) == 0)
                return true;
            *pstrWhy = std::strerror(errno);
            return false;
        };
        auto link = [](const std::string& strTarget, const fs::path& path) {
            return ::symlink(strTarget.c_str(), path.c_str()) == 0;
        };
        auto linked = [link](auto make) {
            return [make, link](const fs::path& dir, const std::string& strName, std::string* p) {
                return make(dir / ("named-" + strName), p) &&
                       link("named-" + strName, dir / strName);
            };
        };
        auto at = [](auto make) {
            return [make](const fs::path& dir, const std::string& strName, std::string* p) {
                return make(dir / strName, p);
            };
        };
        return std::vector<HostileKind>{
            {"named pipe", at(fifo)},
            {"character device", at(MakeDeviceNode)},
            {"folder", at(folder)},
            {"link to a named pipe", linked(fifo)},
            {"link to a character device", linked(MakeDeviceNode)},
            {"link to a folder", linked(folder)},
            {"link to nothing",
             [link](const fs::path& dir, const std::string& strName, std::string*) {
                 return link("nothing-" + strName, dir / strName);
             }},
            {"loop of links",
             [link](const fs::path& dir, const std::string& strName, std::string*) {
                 return link("loop-" + strName, dir / strName) &&
                        link(strName, dir / ("loop-" + strName));
             }},
        };
    }();
    return kinds;
}

// Runs fn on a thread of its own that file modes bind as they bind any user
// (CFileModesBind), so a mode-200 file is as unreadable to the code under test as it is to
// a user. False, with the reason, when root's capabilities could not be dropped.
inline bool RunBoundByFileModes(const std::function<void()>& fn, std::string* pstrWhy)
{
    bool bDropped = false;
    std::thread([&] {
        const CFileModesBind bind;
        if (!bind.Bound()) {
            *pstrWhy = bind.Why();
            return;
        }
        bDropped = true;
        fn();
    }).join();
    return bDropped;
}

} // namespace scratch
