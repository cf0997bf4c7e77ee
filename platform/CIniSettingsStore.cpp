#include "platform/CIniSettingsStore.h"

#include "platform/CFileSave.h"
#include "platform/CLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unordered_set>

namespace {

// A file of ours holds printable text: every control character is %-escaped. One scan by
// the C library over the text (which ends in a NUL, itself a control character).
bool IsText(const std::string& strText)
{
    static constexpr char kControls[] = "\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F"
                                        "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B"
                                        "\x1C\x1D\x1E\x1F\x7F";
    return std::strcspn(strText.c_str(), kControls) == strText.size();
}

std::string ErrorText(int nError)
{
    return std::strerror(nError);
}

} // namespace

// Holds the store's locks for one operation; the outermost one reloads the file.
class CIniSettingsStore::CSession
{
public:
    explicit CSession(CIniSettingsStore& store) : m_store(store), m_lock(store.m_mutex)
    {
        if (m_store.m_nDepth++ == 0) {
            m_store.Open();
            m_store.Load();
        }
    }
    ~CSession()
    {
        if (--m_store.m_nDepth == 0) {
            if (m_store.m_bDirty) // left unsaved (an exception): read the file again next time
                m_store.m_bHaveStamp = false;
            m_store.m_bDirty = false;
            if (m_store.m_nLockFd >= 0)
                m_store.m_files.Flock(m_store.m_nLockFd, LOCK_UN);
        }
    }
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

private:
    CIniSettingsStore& m_store;
    std::scoped_lock<std::recursive_mutex> m_lock;
};

bool CIniSettingsStore::Stamp::operator==(const Stamp& other) const
{
    return dev == other.dev && ino == other.ino && size == other.size &&
           mtime.tv_sec == other.mtime.tv_sec && mtime.tv_nsec == other.mtime.tv_nsec;
}

bool CIniSettingsStore::Stamp::Untouched(const Stamp& other) const
{
    return *this == other && ctime.tv_sec == other.ctime.tv_sec &&
           ctime.tv_nsec == other.ctime.tv_nsec;
}

CIniSettingsStore::CIniSettingsStore(std::filesystem::path path, IFileSystem& files)
    : m_files(files), m_path(std::move(path)), m_strLockPath(m_path.string() + ".lock")
{
}

std::filesystem::path CIniSettingsStore::DefaultPath()
{
    if (const char* pszPath = std::getenv("VXM350_CONFIG"); pszPath != nullptr && *pszPath != '\0')
        return pszPath;
    std::filesystem::path base;
    if (const char* pszXdg = std::getenv("XDG_CONFIG_HOME"); pszXdg != nullptr && *pszXdg == '/')
        base = pszXdg;
    else if (const char* pszHome = std::getenv("HOME"); pszHome != nullptr && *pszHome != '\0')
        base = std::filesystem::path(pszHome) / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return base / "vxm350" / "vxm350.ini";
}

std::string CIniSettingsStore::Escape(const std::string& str, bool bValue)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        const auto ch = static_cast<unsigned char>(str[i]);
        const bool bEdgeSpace = ch == ' ' && (i == 0 || i + 1 == str.size());
        const bool bSyntax = !bValue && (ch == '=' || ch == '[' || ch == ']' || ch == ';' ||
                                         ch == '#' || ch == '/' || ch == '\\');
        if (ch < 0x20 || ch == 0x7F || ch == '%' || bEdgeSpace || bSyntax) {
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 0xF];
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

std::string CIniSettingsStore::Unescape(std::string_view str)
{
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::size_t nPercent = str.find('%');
    if (nPercent == std::string_view::npos)
        return std::string(str); // most names and values: nothing escaped
    std::string out(str.substr(0, nPercent));
    out.reserve(str.size());
    for (std::size_t i = nPercent; i < str.size(); ++i) {
        if (str[i] == '%' && i + 2 < str.size()) {
            const int hi = hexValue(str[i + 1]);
            const int lo = hexValue(str[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += str[i];
    }
    return out;
}

CIniSettingsStore::~CIniSettingsStore()
{
    CloseLock();
}

void CIniSettingsStore::Open()
{
    if (m_eFile == FileState::InMemory)
        return;
    // A file read or written in the last operation was a regular file, and its lock is
    // there: Load checks again what it opens. Anything else is examined before a lock is
    // made beside it.
    if (m_eFile == FileState::Normal && m_bHaveStamp && Lock(false))
        return;
    const CFileSave::Target target = CFileSave::Examine(m_path, m_files);
    if (target.eKind == CFileSave::Target::Kind::Refused)
        return KeepInMemory(m_path.string(), target.strReason);
    if (target.eKind == CFileSave::Target::Kind::Missing)
        m_files.CreateDirectories(m_path.parent_path());
    Lock(true);
}

bool CIniSettingsStore::Lock(bool bMayCreate)
{
    // The lock file is the store's own: only ever a regular file, never followed through a
    // link, and a device node is not even opened. It stays open between operations while
    // it is the file at its name.
    const std::string& strLock = m_strLockPath;
    struct stat st = {};
    const bool bThere = m_files.Lstat(strLock.c_str(), st) == 0;
    if (bThere && !S_ISREG(st.st_mode)) {
        KeepInMemory(strLock, "is not a regular file");
        return true;
    }
    if (m_nLockFd >= 0 && !(bThere && st.st_dev == m_lockDev && st.st_ino == m_lockIno))
        CloseLock(); // removed or replaced since: the one at the name is the lock
    if (m_nLockFd < 0) {
        if (!bThere && !bMayCreate)
            return false;
        m_nLockFd = m_files.Open(strLock.c_str(),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (m_nLockFd < 0) {
            if (errno == ELOOP)
                KeepInMemory(strLock, "is not a regular file");
            return true; // a folder that cannot be written: no lock, and the save will say why
        }
        if (m_files.Fstat(m_nLockFd, st) != 0 || !S_ISREG(st.st_mode)) {
            KeepInMemory(strLock, "is not a regular file");
            return true;
        }
        m_lockDev = st.st_dev;
        m_lockIno = st.st_ino;
    }
    m_files.Flock(m_nLockFd, LOCK_EX);
    return true;
}

void CIniSettingsStore::CloseLock()
{
    if (m_nLockFd >= 0)
        m_files.Close(m_nLockFd);
    m_nLockFd = -1;
}

void CIniSettingsStore::Load()
{
    if (m_eFile == FileState::InMemory)
        return;
    // The file as last read or refused, untouched since (its contents, permissions and
    // owner): nothing to open. Anything else is opened and examined by its descriptor below.
    if ((m_eFile == FileState::Normal && m_bHaveStamp) ||
        (m_eFile == FileState::Kept && m_bHaveRefusedStamp)) {
        struct stat st = {};
        if (m_files.Stat(m_path.c_str(), st) == 0 && S_ISREG(st.st_mode)) {
            const Stamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
            if (stamp.Untouched(m_eFile == FileState::Normal ? m_stamp : m_refusedStamp))
                return;
        }
    }
    // Non-blocking, so that a named pipe put there since Open returns at once; fstat then
    // refuses it.
    const CFileSystemFd fd(
        m_files, m_files.Open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) { // not written yet: the defaults, nothing to report
            m_bHaveStamp = false;
            m_strRefusal.clear();
            m_lines.clear();
            if (m_eFile == FileState::Kept)
                m_eFile = FileState::Normal; // the kept file is gone: memory is saved next
            else
                m_cache.Replace({});
        } else if (errno == ENXIO || errno == ELOOP) { // a socket, a loop of links
            KeepInMemory(m_path.string(), "is not a regular file");
        } else {
            Keep("cannot be opened (" + ErrorText(errno) + ")", nullptr);
        }
        return;
    }
    struct stat st = {};
    if (m_files.Fstat(fd.Get(), st) != 0)
        return Keep("cannot be examined (" + ErrorText(errno) + ")", nullptr);
    if (!S_ISREG(st.st_mode))
        return KeepInMemory(m_path.string(), "is not a regular file");
    const Stamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    if (m_eFile == FileState::Kept && m_bHaveRefusedStamp && stamp == m_refusedStamp)
        return; // as it was refused
    if (m_eFile == FileState::Normal && m_bHaveStamp && stamp == m_stamp) {
        // As last read or written. A save's stamp has no change time (the rename changes
        // it): taken here, so that the next operations find the file untouched by a stat.
        m_stamp = stamp;
        return;
    }
    if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > MAX_FILE_BYTES)
        return Keep("is larger than 1 MiB", &stamp);

    // At most one byte more than allowed: a file that grew since fstat is refused too.
    // Read straight into the text, which has room for one byte more than fstat gave: a read
    // that returns less than asked for, once all of those bytes are in, has met the end, and
    // a file that grew since is read on until it ends or passes the limit.
    std::string strText;
    std::size_t nHave = 0;
    std::size_t nRoom = static_cast<std::size_t>(st.st_size) + 1;
    for (;;) {
        strText.resize(nRoom);
        const ssize_t n = m_files.Read(fd.Get(), strText.data() + nHave, nRoom - nHave);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Keep("cannot be read (" + ErrorText(errno) + ")", &stamp);
        const std::size_t nAsked = nRoom - nHave;
        nHave += static_cast<std::size_t>(n);
        if (n == 0 || nHave > MAX_FILE_BYTES ||
            (static_cast<std::size_t>(n) < nAsked && nHave >= static_cast<std::size_t>(st.st_size)))
            break;
        if (nHave == nRoom)
            nRoom = std::min(nRoom * 2, MAX_FILE_BYTES + 1);
    }
    strText.resize(nHave);
    if (strText.size() > MAX_FILE_BYTES)
        return Keep("is larger than 1 MiB", &stamp);
    if (!IsText(strText))
        return Keep("holds binary bytes", &stamp);
    Parse(strText);
    m_eFile = FileState::Normal;
    m_stamp = stamp;
    m_bHaveStamp = true;
    m_bHaveRefusedStamp = false;
    m_strRefusal.clear();
}

void CIniSettingsStore::Keep(const std::string& strReason, const Stamp* pStamp)
{
    m_bHaveStamp = false;
    if (m_eFile != FileState::Kept) {
        // What was read before is not what the file holds now: the defaults.
        m_eFile = FileState::Kept;
        m_lines.clear();
        m_cache.Replace({});
    }
    m_bHaveRefusedStamp = pStamp != nullptr;
    if (pStamp != nullptr)
        m_refusedStamp = *pStamp;
    if (strReason != m_strRefusal) // once, not on every call while the file stays so
        CLog::Line("settings: " + m_path.string() + " " + strReason +
                   "; using the defaults, in memory, and keeping the file as it is");
    m_strRefusal = strReason;
}

void CIniSettingsStore::KeepInMemory(const std::string& strName, const std::string& strReason)
{
    CloseLock();
    m_eFile = FileState::InMemory;
    m_bHaveStamp = false;
    m_lines.clear();
    const std::string strWhat = strName == m_path.string() ? "it" : m_path.string();
    CLog::Line("settings: " + strName + " " + strReason + ": " + strWhat +
               " will not be written; the settings stay in memory");
}

void CIniSettingsStore::Parse(const std::string& strText)
{
    CMemorySettingsStore::SectionMap sections;
    LineList lines;
    std::string strSection;
    // The current section's values, looked up at its first value line rather than at each.
    std::map<std::string, std::string>* pSection = nullptr;
    std::size_t nStart = 0;
    while (nStart < strText.size()) {
        std::size_t nEnd = strText.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        // Views into the text: only what a line keeps is copied.
        std::string_view str(strText.data() + nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (!str.empty() && str.back() == '\r')
            str.remove_suffix(1);
        Line& line = lines.emplace_back();
        line.strText.assign(str);
        if (!str.empty() && str[0] == '[') {
            if (const std::size_t nClose = str.find(']'); nClose != std::string_view::npos) {
                strSection = Unescape(str.substr(1, nClose - 1));
                pSection = nullptr;
            }
        } else if (const std::size_t nEq = str.find('='); !str.empty() && str[0] != ';' &&
                                                          str[0] != '#' &&
                                                          nEq != std::string_view::npos) {
            line.bValue = true;
            line.strSection = strSection;
            line.strKey = Unescape(str.substr(0, nEq));
            line.strValue = Unescape(str.substr(nEq + 1));
            if (pSection == nullptr)
                pSection = &sections[strSection];
            (*pSection)[line.strKey] = line.strValue; // a later duplicate wins
        }
    }
    m_lines = std::move(lines);
    m_cache.Replace(std::move(sections));
}

std::string CIniSettingsStore::Render(const CMemorySettingsStore::SectionMap& sections,
                                      LineList& lines)
{
    auto valueLine = [](const std::string& strSection, const std::string& strKey,
                        const std::string& strValue) {
        return Line{Escape(strKey, false) + '=' + Escape(strValue, true), true, strSection, strKey,
                    strValue};
    };
    auto textLine = [](std::string str) {
        Line line;
        line.strText = std::move(str);
        return line;
    };
    lines.clear();
    if (m_lines.empty() && !sections.empty())
        lines.push_back(
            textLine("; vxm350 settings: section names, keys and values are %-escaped"));
    // The file's lines in their order: values still set (rewritten only when they changed),
    // everything else as it was. New keys go after the last line of their section.
    // Views of the names in lines, where each value line is moved before its names are
    // taken: a block of lines never moves its elements, and the views are last used before
    // lines is merged below.
    struct NameHash
    {
        std::size_t operator()(const std::pair<std::string_view, std::string_view>& name) const
        {
            const std::hash<std::string_view> hash;
            return hash(name.first) * 31 + hash(name.second);
        }
    };
    std::unordered_set<std::pair<std::string_view, std::string_view>, NameHash> written;
    std::map<std::string, std::size_t> lastOfSection;
    std::string strSection;
    m_lines.ForEachMutable([&](Line& line) {
        if (line.bValue) {
            const auto itSection = sections.find(line.strSection);
            if (itSection == sections.end())
                return;
            const auto itKey = itSection->second.find(line.strKey);
            if (itKey == itSection->second.end() ||
                written.count({std::string_view(line.strSection), std::string_view(line.strKey)}))
                return; // deleted, or a duplicate of a line already written
            if (itKey->second == line.strValue)
                lines.push_back(std::move(line));
            else
                lines.push_back(valueLine(line.strSection, line.strKey, itKey->second));
            const Line& kept = lines.back();
            written.emplace(kept.strSection, kept.strKey);
            lastOfSection[kept.strSection] = lines.size();
            return;
        }
        lines.push_back(std::move(line));
        const std::string_view str = lines.back().strText;
        if (!str.empty() && str[0] == '[') {
            if (const std::size_t nClose = str.find(']'); nClose != std::string_view::npos) {
                strSection = Unescape(str.substr(1, nClose - 1));
                lastOfSection[strSection] = lines.size();
            }
        }
    });
    // Keys the file does not have yet: into their section, or a new section at the end.
    std::map<std::size_t, std::vector<Line>> inserts;
    std::vector<Line> appended;
    for (const auto& [strName, keys] : sections) {
        std::vector<Line> added;
        for (const auto& [strKey, strValue] : keys)
            if (!written.count({std::string_view(strName), std::string_view(strKey)}))
                added.push_back(valueLine(strName, strKey, strValue));
        if (added.empty())
            continue;
        if (const auto it = lastOfSection.find(strName); it != lastOfSection.end()) {
            auto& at = inserts[it->second];
            at.insert(at.end(), added.begin(), added.end());
        } else {
            if (!(lines.empty() && appended.empty()) &&
                !(appended.empty() ? lines.back() : appended.back()).strText.empty())
                appended.push_back(textLine({}));
            appended.push_back(textLine('[' + Escape(strName, false) + ']'));
            appended.insert(appended.end(), added.begin(), added.end());
        }
    }
    if (!inserts.empty()) {
        LineList merged;
        for (std::size_t i = 0; i <= lines.size(); ++i) {
            if (const auto it = inserts.find(i); it != inserts.end())
                for (Line& line : it->second)
                    merged.push_back(std::move(line));
            if (i < lines.size())
                merged.push_back(std::move(lines[i]));
        }
        lines = std::move(merged);
    }
    for (Line& line : appended)
        lines.push_back(std::move(line));

    // A line read from "...\r\r\n" still ends in '\r': it gets a CR line end, so that the
    // next read, which takes a CR before the LF as part of the line end, finds it unchanged.
    std::size_t nBytes = 0;
    lines.ForEach([&](const Line& line) { nBytes += line.strText.size() + 2; });
    std::string strText;
    strText.reserve(nBytes);
    lines.ForEach([&](const Line& line) {
        strText += line.strText;
        strText += !line.strText.empty() && line.strText.back() == '\r' ? "\r\n" : "\n";
    });
    return strText;
}

bool CIniSettingsStore::Save()
{
    if (m_eFile != FileState::Normal)
        return false; // kept in memory; said when the file was refused
    return WriteFile({});
}

bool CIniSettingsStore::WriteFile(const std::string& strAsideSuffix)
{
    // Render takes the lines over: until the save succeeds, the next operation reads the
    // file again (an exception included).
    m_bHaveStamp = false;
    LineList lines;
    std::string strText;
    m_cache.Visit([&](const CMemorySettingsStore::SectionMap& sections) {
        strText = Render(sections, lines);
    });
    m_lines.clear();
    const CFileSave::Result result = CFileSave::Write(m_path, strText, strAsideSuffix, m_files);
    if (result.bRefused) { // something else is there now: never touched again
        KeepInMemory(m_path.string(), result.strError);
        return false;
    }
    if (!result.bSaved) {
        CLog::Line("settings: cannot save " + m_path.string() + ": " + result.strError);
        m_bHaveStamp = false; // what is in memory was not saved: read the file again
        return false;
    }
    if (!result.aside.empty())
        CLog::Line("settings: " + m_path.string() + " was set aside as " + result.aside.string() +
                   " and written anew");
    m_lines = std::move(lines);
    m_eFile = FileState::Normal;
    m_stamp = Stamp{result.written.st_dev, result.written.st_ino, result.written.st_size,
                    result.written.st_mtim};
    m_bHaveStamp = true;
    m_bHaveRefusedStamp = false;
    m_strRefusal.clear();
    return true;
}

bool CIniSettingsStore::Changed()
{
    if (m_nDepth > 1) {
        m_bDirty = true; // saved when the outermost operation ends
        return true;
    }
    m_bDirty = false;
    return Save();
}

std::string CIniSettingsStore::GetString(const std::string& strSection, const std::string& strKey,
                                         const std::string& strDefault)
{
    CSession session(*this);
    return m_cache.GetString(strSection, strKey, strDefault);
}

bool CIniSettingsStore::WriteString(const std::string& strSection, const std::string& strKey,
                                    const std::string& strValue)
{
    CSession session(*this);
    if (m_cache.GetString(strSection, strKey, strValue + '\x01') == strValue)
        return true; // already so: nothing to save
    m_cache.WriteString(strSection, strKey, strValue);
    return Changed();
}

bool CIniSettingsStore::DeleteValue(const std::string& strSection, const std::string& strKey)
{
    CSession session(*this);
    return m_cache.DeleteValue(strSection, strKey) && Changed();
}

std::vector<std::string> CIniSettingsStore::GetKeys(const std::string& strSection)
{
    CSession session(*this);
    return m_cache.GetKeys(strSection);
}

void CIniSettingsStore::Exclusive(const std::function<void()>& fn)
{
    CSession session(*this);
    fn();
    // A failed save has been logged; the interface gives Exclusive no result to return.
    if (m_nDepth == 1 && m_bDirty) {
        m_bDirty = false;
        static_cast<void>(Save());
    }
}

bool CIniSettingsStore::SaveByUser()
{
    CSession session(*this);
    if (m_eFile == FileState::InMemory)
        return false;
    if (m_eFile == FileState::Normal)
        return true; // every change has been saved already
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    char szDate[32] = {};
    ::localtime_r(&now, &local);
    std::strftime(szDate, sizeof szDate, "%Y%m%d-%H%M%S", &local);
    return WriteFile(std::string(".bad-") + szDate);
}
